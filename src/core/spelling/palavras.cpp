// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spelling/palavras.h"

#include <QChar>

namespace vr::spelling {

namespace {

// Stands for a byte that could not be decoded. A real U+FFFD in the text gives the same value and
// is likewise no letter.
constexpr char32_t Invalido = 0xFFFD;

// One character of UTF-8 at `i`: its code and its length. A byte that does not start a valid
// sequence (a stray continuation byte, an overlong form, a surrogate, a code past U+10FFFF, a
// sequence cut short) is one character of its own that is no letter.
qsizetype decodifica(QByteArrayView s, qsizetype i, char32_t& cp) {
    // Where char is signed, a byte such as 0xC3 would be negative and pass for ASCII in the
    // comparison below.
    const auto b = [&](qsizetype k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    qsizetype n;
    char32_t v, minimo;
    // The first byte tells the length and gives the top bits; `minimo` is the smallest code that
    // needs that length. For C3 A3, v starts at 3 and becomes (3 << 6) | 0x23 = 0xE3.
    if ((c & 0xE0) == 0xC0) {
        n = 2, v = c & 0x1F, minimo = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3, v = c & 0x0F, minimo = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4, v = c & 0x07, minimo = 0x10000;
    } else {
        cp = Invalido;
        return 1;
    }
    if (i + n > s.size()) {
        cp = Invalido;
        return 1;
    }
    for (qsizetype k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) {
            cp = Invalido;
            return 1;
        }
        v = (v << 6) | (b(i + k) & 0x3F);
    }
    // C0 80 would give 0, below the minimum of 0x80 for two bytes, and so is refused as overlong.
    if (v < minimo || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) {
        cp = Invalido;
        return 1;
    }
    cp = v;
    return n;
}

inline bool letra(char32_t c) {
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return c != Invalido && QChar::isLetter(c);
}
// A combining mark carries a word on but cannot start one: "a" followed by U+0303 stays in one
// word.
inline bool marca(char32_t c) {
    return c >= 0x300 && c != Invalido && QChar::isMark(c);
}
inline bool digitoOuSublinhado(char32_t c) {
    if (c < 0x80)
        return (c >= '0' && c <= '9') || c == '_';
    return c != Invalido && QChar::isDigit(c);
}
inline bool juncao(char32_t c) {
    return c == '\'' || c == '-' || c == 0x2019 || c == 0x2010;
}

} // namespace

// The first marker is looked up ahead; while m_temMarca holds, m_marca is the next one proxima has
// to jump over.
Palavras::Palavras(QByteArrayView linha) : m_linha(linha) {
    m_temMarca = checks::proximoMarcador(m_linha, 0, m_marca);
}

bool Palavras::proxima(Palavra& p) {
    const qsizetype n = m_linha.size();
    while (m_pos < n) {
        if (m_temMarca && m_pos >= m_marca.inicio) {
            m_pos = m_marca.fim();
            m_temMarca = checks::proximoMarcador(m_linha, m_pos, m_marca);
            continue;
        }
        // A word ends where a marker begins, even when letters follow right after the marker.
        const qsizetype limite = m_temMarca ? m_marca.inicio : n;
        char32_t c;
        qsizetype len = decodifica(m_linha, m_pos, c);
        if (!letra(c) && !digitoOuSublinhado(c)) {
            m_pos += len;
            continue;
        }
        const qsizetype inicio = m_pos;
        bool comDigitos = false, minuscula = false, maiuscula = false;
        for (;;) {
            comDigitos |= digitoOuSublinhado(c);
            if (c >= 0x80) {
                minuscula |= QChar::isLower(c);
                maiuscula |= QChar::isUpper(c) || QChar::isTitleCase(c);
            } else {
                minuscula |= c >= 'a' && c <= 'z';
                maiuscula |= c >= 'A' && c <= 'Z';
            }
            // m_pos moves only past characters already accepted, so on leaving the loop it is the
            // word's end.
            m_pos += len;
            if (m_pos >= limite)
                break;
            len = decodifica(m_linha, m_pos, c);
            if (letra(c) || marca(c) || digitoOuSublinhado(c))
                continue;
            if (!juncao(c) || m_pos + len >= limite)
                break;
            // A joiner belongs to the word only with a letter or digit after it.
            char32_t depois;
            // "guarda-chuva" is one word, "casa-" ends before the hyphen, and "a--b" gives two
            // words, since the second hyphen is no letter.
            const qsizetype lenDepois = decodifica(m_linha, m_pos + len, depois);
            if (!letra(depois) && !digitoOuSublinhado(depois))
                break;
            // Only the joiner is passed here; the next turn takes in `depois`, with its case and
            // digit flags.
            m_pos += len;
            c = depois;
            len = lenDepois;
        }
        p.inicio = inicio;
        p.tamanho = m_pos - inicio;
        // Digits or underscores decide before case: "A1" is ComDigitos, "ABC" Maiusculas, "Abc"
        // Verificar. Letters without case also go to Verificar.
        p.tipo = comDigitos                ? TipoPalavra::ComDigitos
                 : maiuscula && !minuscula ? TipoPalavra::Maiusculas
                                           : TipoPalavra::Verificar;
        return true;
    }
    return false;
}

// A position inside a character counts that character: for the two bytes of "ã", both 1 and 2 give
// 1. Bytes past the line's end are not counted.
qsizetype caracteresAte(QByteArrayView linha, qsizetype bytes) {
    qsizetype n = 0;
    for (qsizetype i = 0, fim = qMin(bytes, linha.size()); i < fim;) {
        char32_t c;
        i += decodifica(linha, i, c);
        ++n;
    }
    return n;
}

// Goes the other way, with the same decoding, so invalid bytes count one each in both: 2
// characters of "ação" are 3 bytes. Past the end, the line's size is returned.
qsizetype bytesAte(QByteArrayView linha, qsizetype caracteres) {
    qsizetype i = 0;
    for (qsizetype n = 0; n < caracteres && i < linha.size(); ++n) {
        char32_t c;
        i += decodifica(linha, i, c);
    }
    return i;
}

// The cursor is a byte offset and must be after the word's start, up to and including its end: in
// "a casa", 3 to 6 find "casa", while 2 finds nothing. The search stops at the first word starting
// at or after the cursor.
std::optional<Palavra> palavraNoCursor(QByteArrayView linha, qsizetype cursor) {
    Palavras ps(linha);
    Palavra p;
    while (ps.proxima(p) && p.inicio < cursor) {
        if (cursor <= p.fim())
            return p;
    }
    return std::nullopt;
}

QString primeiraMinuscula(const QString& p) {
    if (p.isEmpty() || !p.front().isUpper())
        return p;
    QString s = p;
    s[0] = s[0].toLower();
    return s;
}

} // namespace vr::spelling
