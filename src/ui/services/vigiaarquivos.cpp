// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/services/vigiaarquivos.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>

#include "core/text/identidadearquivo.h"
#include "ui/panes/painelidioma.h"
#include "ui/platform/errorbox.h"

namespace vr {

namespace {

// A change is looked at this long after the last event of its burst.
constexpr int EsperaMudancaMs = 300;
// A folder that never stays still (a game writing its logs beside the file) still gets a look
// this long after the first change.
constexpr int EsperaMaximaMs = 2000;
// While a modal window is up the look is put off, and tried again this often.
constexpr int EsperaModalMs = 500;

QString absoluto(const QString& caminho) {
    return QFileInfo(caminho).absoluteFilePath();
}

} // namespace

VigiaArquivos::VigiaArquivos(const Paineis& paineis, Ligacoes ligacoes, QObject* parent)
    : QObject(parent), m_paineis(paineis), m_lig(std::move(ligacoes)) {
    m_vigia = new QFileSystemWatcher(this);
    m_espera = new QTimer(this);
    m_espera->setObjectName(QStringLiteral("esperaVigiaArquivos"));
    m_espera->setSingleShot(true);
    connect(m_espera, &QTimer::timeout, this, [this] { verifica(); });
    // The file tells of a change written into it; its folder, of the file deleted, moved away,
    // or put back by a rename (how most editors and this program save).
    connect(m_vigia, &QFileSystemWatcher::fileChanged, this, &VigiaArquivos::mudou);
    connect(m_vigia, &QFileSystemWatcher::directoryChanged, this, &VigiaArquivos::mudou);
    for (PainelIdioma* p : m_paineis) {
        connect(p, &PainelIdioma::carregado, this, &VigiaArquivos::atualizaVigia);
        connect(p, &PainelIdioma::salvo, this, &VigiaArquivos::atualizaVigia);
        connect(p, &PainelIdioma::fechado, this, &VigiaArquivos::atualizaVigia);
        p->setConfirmaSobrescrita([this](PainelIdioma& painel) { return confirmaSobrescrita(painel); });
    }
}

QStringList VigiaArquivos::vigiados() const {
    return m_vigia->files() + m_vigia->directories();
}

void VigiaArquivos::atualizaVigia() {
    QStringList arquivos, pastas;
    for (PainelIdioma* p : m_paineis) {
        if (!p->temCaminho())
            continue;
        const QString arquivo = absoluto(p->caminho());
        const QString pasta = QFileInfo(arquivo).absolutePath();
        if (QFileInfo(pasta).isDir())
            pastas << pasta;
        // A file replaced by a rename is a new file: its watch went with the old one.
        if (QFileInfo::exists(arquivo))
            arquivos << arquivo;
    }
    const QStringList atuais = vigiados();
    QStringList fora;
    for (const QString& c : atuais) {
        if (!arquivos.contains(c) && !pastas.contains(c))
            fora << c;
    }
    if (!fora.isEmpty())
        m_vigia->removePaths(fora);
    QStringList novos;
    for (const QString& c : arquivos + pastas) {
        if (!atuais.contains(c) && !novos.contains(c))
            novos << c;
    }
    if (!novos.isEmpty())
        m_vigia->addPaths(novos);
}

void VigiaArquivos::mudou(const QString& caminho) {
    bool algum = false;
    for (Idioma i : Idiomas) {
        PainelIdioma* p = m_paineis[i];
        if (!p->temCaminho())
            continue;
        const QString arquivo = absoluto(p->caminho());
        if (arquivo == caminho || QFileInfo(arquivo).absolutePath() == caminho) {
            m_pendente[i] = true;
            algum = true;
        }
    }
    if (!algum)
        return;
    if (!m_espera->isActive())
        m_desde.start();
    else if (m_desde.elapsed() >= EsperaMaximaMs)
        return;
    m_espera->start(EsperaMudancaMs);
}

void VigiaArquivos::verifica() {
    // Never a question over another one, nor over a dialog the translator is working in: the
    // look waits for it to close.
    if (m_perguntando || QApplication::activeModalWidget()) {
        m_espera->start(EsperaModalMs);
        return;
    }
    for (Idioma i : Idiomas) {
        if (!std::exchange(m_pendente[i], false))
            continue;
        guarded([&] { verificaPainel(i); });
        // The answer to one pane's question may have let new changes in.
        if (m_espera->isActive())
            break;
    }
    atualizaVigia();
}

void VigiaArquivos::verificaPainel(Idioma i) {
    PainelIdioma& p = *m_paineis[i];
    if (!p.temCaminho())
        return;
    const QString nome = p.caminho();
    switch (arquivopainel::comparaComDisco(p.noDisco(), nome)) {
    case arquivopainel::NoDisco::Igual:
        return;
    case arquivopainel::NoDisco::Apagado: {
        // Reported once: what the pane knows of the file is now that there is none.
        p.noDisco() = arquivopainel::Identidade{};
        p.SetModArq(true);
        const QScopedValueRollback<bool> perguntando(m_perguntando, true);
        QMessageBox caixa(QMessageBox::Warning, QStringLiteral("Velarune"),
                          QStringLiteral("O arquivo %1 foi apagado ou movido por outro programa.\n"
                                         "O texto continua no painel, marcado como modificado; "
                                         "salve-o para gravá-lo de novo.")
                              .arg(QDir::toNativeSeparators(nome)),
                          QMessageBox::Ok, m_lig.janela);
        caixa.setObjectName(QStringLiteral("ArquivoApagado"));
        caixa.setTextFormat(Qt::PlainText);
        caixa.exec();
        return;
    }
    case arquivopainel::NoDisco::Mudou:
        break;
    }
    if (!p.FModArq()) {
        m_lig.recarrega(i);
        emit aviso(QStringLiteral("O arquivo %1 foi alterado por outro programa e foi recarregado.")
                       .arg(QDir::toNativeSeparators(nome)));
        return;
    }
    const QScopedValueRollback<bool> perguntando(m_perguntando, true);
    QMessageBox caixa(QMessageBox::Question, QStringLiteral("Velarune"),
                      QStringLiteral("O arquivo %1 foi alterado por outro programa.\n"
                                     "Recarregar mostra o texto dele e descarta as suas "
                                     "alterações; Manter o meu deixa o seu texto no painel.")
                          .arg(QDir::toNativeSeparators(nome)),
                      QMessageBox::NoButton, m_lig.janela);
    caixa.setObjectName(QStringLiteral("ArquivoAlterado"));
    caixa.setTextFormat(Qt::PlainText);
    QPushButton* recarregar =
        caixa.addButton(QStringLiteral("Recarregar"), QMessageBox::DestructiveRole);
    QPushButton* manter = caixa.addButton(QStringLiteral("Manter o meu"), QMessageBox::RejectRole);
    caixa.setDefaultButton(manter);
    caixa.setEscapeButton(manter);
    caixa.exec();
    if (caixa.clickedButton() == recarregar && p.temCaminho() && p.caminho() == nome) {
        m_lig.recarrega(i);
        return;
    }
    // The translator's text stays, and this state of the file counts as seen: a later save
    // writes over it without asking again, a later change asks again.
    if (p.caminho() == nome)
        p.noDisco() = arquivopainel::identidadeNoDisco(nome);
}

bool VigiaArquivos::confirmaSobrescrita(PainelIdioma& p) {
    const QScopedValueRollback<bool> perguntando(m_perguntando, true);
    QMessageBox caixa(QMessageBox::Warning, QStringLiteral("Velarune"),
                      QStringLiteral("O arquivo %1 foi alterado por outro programa depois que foi "
                                     "aberto ou salvo aqui.\nSubstituir grava o seu texto sobre "
                                     "o dele; Cancelar deixa o arquivo como está.")
                          .arg(QDir::toNativeSeparators(p.caminho())),
                      QMessageBox::NoButton, m_lig.janela);
    caixa.setObjectName(QStringLiteral("SubstituirAlterado"));
    caixa.setTextFormat(Qt::PlainText);
    QPushButton* substituir =
        caixa.addButton(QStringLiteral("Substituir"), QMessageBox::DestructiveRole);
    QPushButton* cancelar = caixa.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
    caixa.setDefaultButton(cancelar);
    caixa.setEscapeButton(cancelar);
    caixa.exec();
    return caixa.clickedButton() == substituir;
}

} // namespace vr
