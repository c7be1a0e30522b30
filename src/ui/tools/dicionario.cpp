// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/dicionario.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>

#include "core/error.h"
#include "core/services/textosobre.h"

// A build may name the dictionary's download address (cmake/tools.cmake); without one, the
// message sends the user to the dictionary's section of the help page the program ships.
#ifndef VELARUNE_DICIONARIO_URL
#define VELARUNE_DICIONARIO_URL ""
#endif

namespace vr {

namespace {
const QString kValor = QStringLiteral("InstallPath");
const QString kExecutavel = QStringLiteral("Glossavel.exe");
} // namespace

QString enderecoDicionario() {
    const QString daCompilacao = QStringLiteral(VELARUNE_DICIONARIO_URL);
    if (!daCompilacao.isEmpty())
        return daCompilacao;
    return paginaAjuda(QCoreApplication::applicationDirPath()) + QStringLiteral("#dicionario");
}

QString mensagemDicionarioNaoInstalado() {
    return QStringLiteral("O dicionário não está instalado.\nVocê pode baixá-lo no endereço \"") +
           enderecoDicionario() + u'"';
}

QString mensagemNomeExecutavelDiferente() {
    return QStringLiteral("O nome do executável está diferente do original (Glossavel.exe).");
}

QString PastaDicionario() {
    // Read anew on every call, so a dictionary installed while we run is found at once.
    const QSettings registro(QSettings::NativeFormat, QSettings::SystemScope,
                             QStringLiteral("Glossavel"));
    if (!registro.contains(kValor))
        return {};
    const QVariant valor = registro.value(kValor);
    // Texts only (REG_SZ and REG_EXPAND_SZ, unexpanded, or a plain INI value); a list
    // (REG_MULTI_SZ, or an INI value with an unquoted comma), bytes or any other typed value
    // is not a folder.
    if (valor.typeId() != QMetaType::QString)
        throw Error(QStringLiteral("Invalid data type for '%1'").arg(kValor));
    QString pasta = valor.toString();
    if (const qsizetype nul = pasta.indexOf(QChar(0)); nul >= 0)
        pasta.truncate(nul);
    return pasta;
}

void AbreDicionario(const MostraMensagem& mostra) {
    const QString pasta = PastaDicionario();
    if (pasta.isEmpty()) {
        mostra(mensagemDicionarioNaoInstalado());
        return;
    }
    // Used as formed: the installer wrote the folder, and a trailing separator only doubles one.
    const QString caminho = pasta + QDir::separator() + kExecutavel;
    if (!QFileInfo(caminho).isFile()) {
        mostra(mensagemNomeExecutavelDiferente());
        return;
    }
    // The path is the program itself, never a command line: blanks in the folder stay in it,
    // and nothing in the folder's name can reach a shell.
    QProcess processo;
    processo.setProgram(caminho);
    processo.setArguments({});
    if (!processo.startDetached())
        mostra(QStringLiteral("Não foi possível iniciar o dicionário \"%1\":\n%2")
                   .arg(caminho, processo.errorString()));
}

void MensagemErro(const QString& texto, QWidget* parent) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), texto, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("MensagemErro"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void mnuNwnAbrirDicionarioClick(QWidget* parent) {
    AbreDicionario([parent](const QString& texto) { MensagemErro(texto, parent); });
}

} // namespace vr
