// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file: whatever a file holds, reading it never fails, and a value written into it
// reads back as written (up to its first line break or NUL, at most 2047 characters) while every
// other key keeps the value it had.
//
// Input: section NUL key NUL other key NUL value NUL file bytes. Section and key names are
// kept to letters, digits and '_' so that they are names the program would use.
#include "fuzz_common.h"

#include "core/error.h"
#include "core/settings/inifile.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

QString nome(const QByteArray& b) {
    QString s;
    for (char c : b) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')
            s += QLatin1Char(c);
    }
    return s.isEmpty() ? QStringLiteral("S") : s.left(20);
}

// What a written value reads back as.
QString lido(const QString& escrito) {
    qsizetype n = 0;
    while (n < escrito.size() && escrito[n] != u'\r' && escrito[n] != u'\n' && escrito[n] != u'\0')
        ++n;
    if (n > 2047)
        n = escrito[2046].isHighSurrogate() ? 2046 : 2047;
    return escrito.left(n);
}

const QString& caminho() {
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("config.ini"));
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Entrada in(data, size);
    const QString secao = nome(in.ate('\0'));
    const QString chave = nome(in.ate('\0'));
    const QString outra = nome(in.ate('\0'));
    const QString valor = QString::fromUtf8(in.ate('\0'));
    const QByteArray arquivo = in.resto();

    const QString& path = caminho();
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(arquivo);
    }
    vr::IniFile ini(path);
    const QString marca = QStringLiteral("\x01ausente");
    (void)ini.ReadInteger(secao, chave, 7);
    (void)ini.ReadBool(secao, outra, true);
    const QString outraAntes = ini.ReadString(secao, outra, marca);
    const QString outraSecaoAntes = ini.ReadString(outra, chave, marca);

    try {
        ini.WriteString(secao, chave, valor);
    } catch (const vr::Error&) {
        FUZZ_CHECK(false); // a readable, writable file in a writable folder
    }
    FUZZ_CHECK(ini.ReadString(secao, chave, marca) == lido(valor));
    if (outra.compare(chave, Qt::CaseInsensitive) != 0)
        FUZZ_CHECK(ini.ReadString(secao, outra, marca) == outraAntes);
    if (outra.compare(secao, Qt::CaseInsensitive) != 0)
        FUZZ_CHECK(ini.ReadString(outra, chave, marca) == outraSecaoAntes);

    // Writing the same value again changes nothing in the file.
    QFile f(path);
    FUZZ_CHECK(f.open(QIODevice::ReadOnly));
    const QByteArray depois = f.readAll();
    f.close();
    ini.WriteString(secao, chave, valor);
    FUZZ_CHECK(f.open(QIODevice::ReadOnly));
    FUZZ_CHECK(f.readAll() == depois);

    (void)vr::IniFile::parseInteger(valor);
    return 0;
}
