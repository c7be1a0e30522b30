// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading and writing the files a test sets up and checks, the same way in every suite.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>

namespace teste {

// The file's bytes. A file that cannot be read gives a text no real content has, so a
// comparison with the expected bytes fails and shows why.
inline QByteArray lerArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return "<unreadable: " + f.errorString().toUtf8() + ">";
    return f.readAll();
}

// Writes the bytes as the whole file, making its folder when needed. A fixture that cannot be
// written ends the run at once: a check inside a helper would only leave the helper, and the
// test would go on over a file that is not there.
inline void gravaArquivo(const QString& caminho, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() ||
        !f.flush())
        qFatal("cannot write %s: %s", qPrintable(caminho), qPrintable(f.errorString()));
}

} // namespace teste
