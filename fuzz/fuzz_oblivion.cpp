// SPDX-License-Identifier: GPL-3.0-or-later
// The Oblivion layout fix: never crashes, whatever the lines and the width boxes hold. A fixed
// text fixed again is the same text, except where a line reads differently once fixed, as the
// unit's tests show: a line with no capital F, and a field 3 of a single character (its padding
// turns it into field 4). So: fixing three times gives what fixing twice gives, and a line with
// a capital F and no single letter or digit standing alone stays as the first fix left it.
//
// Input: first box NUL second box NUL text (lines split at LF).
#include "fuzz_common.h"

#include "core/error.h"
#include "core/tools/oblivion.h"

namespace {

bool alnum(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
}

bool semCaractereIsolado(const QString& s) {
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (alnum(s[i]) && (i == 0 || !alnum(s[i - 1])) && (i + 1 == s.size() || !alnum(s[i + 1])))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Entrada in(data, size);
    const QString original = QString::fromUtf8(in.ate('\0'));
    const QString novaPalavra = QString::fromUtf8(in.ate('\0'));
    const QStringList linhas = fuzz::linhas(in.resto());

    // A refused width stops the fix at the line that needs it: the lines before it fixed, the
    // rest as they were, as many as there were.
    const vr::ResultadoOblivion r1 = vr::CorrigeFormatacaoOblivion(linhas, original, novaPalavra);
    FUZZ_CHECK(r1.linhas.size() == linhas.size());
    // The text-wide form agrees with the list form, error and all (lines without a CR of
    // their own, which the text form would read as a break).
    if (!linhas.join(QString()).contains(u'\r')) {
        const vr::ResultadoTextoOblivion t = vr::CorrigeTextoOblivion(
            QString(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")), original,
            novaPalavra);
        FUZZ_CHECK(t.erro.has_value() == r1.erro.has_value());
        if (!linhas.isEmpty())
            FUZZ_CHECK(t.texto == r1.linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }
    if (r1.erro)
        return 0;

    const vr::ResultadoOblivion r2 =
        vr::CorrigeFormatacaoOblivion(r1.linhas, original, novaPalavra);
    FUZZ_CHECK(!r2.erro);
    const vr::ResultadoOblivion r3 =
        vr::CorrigeFormatacaoOblivion(r2.linhas, original, novaPalavra);
    FUZZ_CHECK(!r3.erro);
    FUZZ_CHECK(r3.linhas == r2.linhas);
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (linhas[i].contains(u'F') && semCaractereIsolado(linhas[i]))
            FUZZ_CHECK(r2.linhas[i] == r1.linhas[i]);
    }
    return 0;
}
