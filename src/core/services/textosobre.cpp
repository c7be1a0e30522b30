// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/services/textosobre.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

#include "core/settings/caminhoconfig.h"

// A build that does not go through cmake/version.cmake still credits the team.
#ifndef VELARUNE_AUTORIA
#define VELARUNE_AUTORIA "pela equipe do Velarune"
#endif
#ifndef VELARUNE_CONTATO
#define VELARUNE_CONTATO ""
#endif
#ifndef VELARUNE_AJUDA_FONTE
#define VELARUNE_AJUDA_FONTE ""
#endif

namespace vr {

QString paginaAjuda(const QString& exeDir) {
    // The path set at build time stands unless the program proves to be installed; an empty
    // `exeDir` keeps it too.
    QString arquivo = QStringLiteral(VELARUNE_AJUDA_FONTE);
    // For an installed program in "/usr/bin" this gives "/usr/share/doc/velarune/ajuda.html".
    if (!exeDir.isEmpty() && copiaInstalada(exeDir))
        arquivo = QDir(pastaDocumentacao(exeDir)).filePath(QStringLiteral("ajuda.html"));
    // A relative path is resolved against the current folder first, since a file: URL needs an
    // absolute one.
    return QUrl::fromLocalFile(QFileInfo(arquivo).absoluteFilePath()).toString();
}

Creditos creditosDaCompilacao(const QString& exeDir) {
    // The values follow the field order of Creditos; all three are strings, so the compiler would
    // not notice a swap.
    return {QStringLiteral(VELARUNE_AUTORIA), QStringLiteral(VELARUNE_CONTATO),
            paginaAjuda(exeDir)};
}

QString TextoSobre(const QString& versao, const Creditos& creditos) {
    QString linhaCreditos = QStringLiteral("Desenvolvido ") + creditos.autoria;
    if (!creditos.email.isEmpty())
        linhaCreditos += QStringLiteral(" <%1>").arg(creditos.email);
    // The two empty entries become the blank lines: six entries, five line breaks.
    return QStringList{
        QStringLiteral("Velarune"),
        QStringLiteral("Versão ") + versao,
        QString(),
        linhaCreditos,
        QString(),
        QStringLiteral("Mais informações em: ") + creditos.pagina,
    }
        .join(QStringLiteral("\r\n"));
}

} // namespace vr
