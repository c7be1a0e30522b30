// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/linhaunica.h"

#include <algorithm>

namespace vr::linhaunica {

namespace {

// Puts one character, a blank or a visible mark, in place of each line break. Both public
// conversions go through troca and differ only in that character; quebra alone decides what counts
// as a break.
bool quebra(char16_t c) {
    return c == u'\r' || c == u'\n' || c == u'\u0085' || c == u'\u2028' || c == u'\u2029';
}

QString troca(QStringView texto, QChar por) {
    if (!temQuebra(texto))
        return texto.toString();
    QString out;
    out.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        if (!quebra(c)) {
            out += texto[i];
            continue;
        }
        // Without this step "a\r\nb" would give two blanks; "a\n\rb" still does, being two breaks.
        if (c == u'\r' && i + 1 < texto.size() && texto[i + 1] == u'\n')
            ++i; // CR LF is one break
        out += por;
    }
    return out;
}

} // namespace

bool temQuebra(QStringView texto) {
    return std::any_of(texto.begin(), texto.end(), [](QChar c) { return quebra(c.unicode()); });
}

QString emUmaLinha(QStringView texto) {
    return troca(texto, QLatin1Char(' '));
}

QString comMarcaDeQuebra(QStringView texto) {
    return troca(texto, QChar(MarcaQuebra));
}

} // namespace vr::linhaunica
