// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/caminhoconfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace vr {

namespace {

const QString kConfigName = QStringLiteral("Config.ini");

// Only an attempt tells: access() asks about the real user rather than the effective one, and
// permission bits say nothing about read-only mounts or what root may do anyway.
bool canUpdateInPlace(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly);
}

bool canCreateIn(const QString& dir) {
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral(".velarune-XXXXXX")));
    return probe.open(); // removed again when the probe goes
}

} // namespace

QString configFilePath(const QString& exeDir, const QString& userDir) {
    if (copiaInstalada(exeDir)) {
        QDir().mkpath(userDir);
        return QDir(userDir).filePath(kConfigName);
    }
    const QString beside = QDir(exeDir).filePath(kConfigName);
    const QFileInfo info(beside);
    const bool usable =
        info.exists() ? info.isFile() && canUpdateInPlace(beside) : canCreateIn(exeDir);
    if (usable)
        return beside;
    QDir().mkpath(userDir);
    return QDir(userDir).filePath(kConfigName);
}

QString pastaDocumentacao(const QString& exeDir) {
    return QDir::cleanPath(exeDir + QStringLiteral("/../share/doc/velarune"));
}

bool copiaInstalada(const QString& exeDir) {
    const QFileInfo bin(QDir::cleanPath(exeDir));
    return bin.fileName() == QStringLiteral("bin") && QFileInfo(pastaDocumentacao(exeDir)).isDir();
}

QString userConfigDir() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Velarune"));
}

} // namespace vr
