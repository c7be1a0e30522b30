// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/memory/local.h"

#include <QDir>
#include <QFileInfo>

#include "core/settings/caminhoconfig.h"

namespace vr::memoria {

// Works out the path of the memory's database file and creates nothing; localDaMemoria picks the
// branch by passing an empty folder for an installed copy, or the settings file's folder
// otherwise.
QString caminhoMemoria(const QString& pastaPortatil) {
    const QString nome = QStringLiteral("memoria.sqlite");
    if (!pastaPortatil.isEmpty())
        return QDir(pastaPortatil).absoluteFilePath(nome);
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative base would make the file's place depend on the working directory.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir(base).absoluteFilePath(QStringLiteral("Velarune/") + nome);
}

QString localDaMemoria(const QString& pastaExecutavel, const QString& arquivoConfig) {
    return caminhoMemoria(copiaInstalada(pastaExecutavel)
                              ? QString()
                              : QFileInfo(arquivoConfig).absolutePath());
}

} // namespace vr::memoria
