// SPDX-License-Identifier: GPL-3.0-or-later
// The width boxes' integer reading: never crashes; a number read is written back and read
// again as the same number, and a plain decimal text reads as the value its digits spell
// whenever that fits 32 bits. The settings file's own conversion gets the same text.
#include "fuzz_common.h"

#include "core/error.h"
#include "core/settings/inifile.h"
#include "core/text/strtoint.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

    const std::optional<qint32> v = vr::tryStrToInt(texto);
    try {
        const qint32 w = vr::StrToInt(texto);
        FUZZ_CHECK(v && *v == w);
    } catch (const vr::Error&) {
        FUZZ_CHECK(!v);
    }
    if (v) {
        FUZZ_CHECK(vr::tryStrToInt(QString::number(*v)) == v);
        if (*v >= 0)
            FUZZ_CHECK(vr::tryStrToInt(QLatin1Char('$') + QString::number(*v, 16)) == v);
    }

    // Blanks, an optional sign and decimal digits: the plain reading of the digits.
    qsizetype i = 0;
    while (i < texto.size() && texto[i] == u' ')
        ++i;
    qsizetype j = i;
    if (j < texto.size() && (texto[j] == u'+' || texto[j] == u'-'))
        ++j;
    const qsizetype digitos = j;
    while (j < texto.size() && texto[j].unicode() >= u'0' && texto[j].unicode() <= u'9')
        ++j;
    if (j == texto.size() && j > digitos && j - digitos <= 18) {
        const qint64 n = QStringView(texto).sliced(i).toLongLong();
        const bool cabe = n >= INT32_MIN && n <= INT32_MAX;
        FUZZ_CHECK(cabe ? (v && *v == n) : !v);
    }

    (void)vr::IniFile::parseInteger(texto);
    return 0;
}
