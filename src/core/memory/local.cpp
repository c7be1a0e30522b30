// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/memory/local.h"

#include <QDir>

namespace vr::memoria {

// Computes the path only, touching no disk; ArmazemSqlite creates a missing folder when it opens
// the file.
QString caminhoMemoria(const QString& pastaPortatil) {
    const QString nome = QStringLiteral("memoria.sqlite");
    // A relative folder is resolved against the current directory.
    if (!pastaPortatil.isEmpty())
        return QDir(pastaPortatil).absoluteFilePath(nome);
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    // With XDG_DATA_HOME=/dados this gives /dados/Velarune/memoria.sqlite.
    return QDir(base).absoluteFilePath(QStringLiteral("Velarune/") + nome);
}

} // namespace vr::memoria
