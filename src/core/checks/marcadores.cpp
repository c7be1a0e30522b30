// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/checks/marcadores.h"
#include "core/checks/varredura.h"

#include <array>
#include <cstring>

namespace vr::checks {

namespace {

constexpr qsizetype MaxChave = 64; // "{...}" and "[...]", brackets included
constexpr qsizetype MaxTag = 128;  // "<...>"

inline unsigned char u(char c) {
    return static_cast<unsigned char>(c);
}
inline bool digito(char c) {
    return c >= '0' && c <= '9';
}
inline bool letraAscii(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
inline bool hex(char c) {
    return digito(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
inline bool comprimentoPrintf(char c) {
    return c == 'h' || c == 'l' || c == 'L' || c == 'z' || c == 'j' || c == 't' || c == 'q';
}
inline bool conversaoPrintf(char c) {
    switch (c) {
    case 'd': case 'i': case 'u': case 'o': case 'x': case 'X': case 'e': case 'E': case 'f':
    case 'F': case 'g': case 'G': case 'a': case 'A': case 'c': case 's': case 'p':
        return true;
    default:
        return false;
    }
}
inline bool bandeiraPrintf(char c) {
    return c == '-' || c == '+' || c == '0' || c == '#';
}
inline bool branco(char c) {
    return u(c) <= 32;
}

// The bytes that can open a token: the scan skips everything else at one table look-up a byte.
constexpr std::array<bool, 256> abre = [] {
    std::array<bool, 256> t{};
    for (unsigned char c : {'%', '{', '<', '[', '\\'})
        t[c] = true;
    return t;
}();

qsizetype printfEm(QByteArrayView s, qsizetype i) {
    const qsizetype n = s.size();
    qsizetype p = i + 1;
    if (p >= n)
        return 0;
    if (s[p] == '%')
        return 2;
    // Numbered argument: "%1$..." of printf, or "%1" .. "%99" of Qt and Windows messages.
    qsizetype d = p;
    while (d < n && digito(s[d]) && d - p < 3)
        ++d;
    if (d > p && s[p] != '0') {
        if (d < n && s[d] == '$') {
            p = d + 1;
        } else if (d - p <= 2) {
            // A width followed by a conversion ("%5d") is printf, read below.
            qsizetype q = d;
            if (q < n && s[q] == '.') {
                ++q;
                while (q < n && digito(s[q]))
                    ++q;
            }
            while (q < n && comprimentoPrintf(s[q]))
                ++q;
            if (!(q < n && conversaoPrintf(s[q])))
                return d - i;
        }
    }
    while (p < n && bandeiraPrintf(s[p]))
        ++p;
    if (p < n && s[p] == '*')
        ++p;
    else
        while (p < n && digito(s[p]))
            ++p;
    if (p < n && s[p] == '.') {
        ++p;
        if (p < n && s[p] == '*')
            ++p;
        else
            while (p < n && digito(s[p]))
                ++p;
    }
    for (int k = 0; k < 2 && p < n && comprimentoPrintf(s[p]); ++k)
        ++p;
    if (p < n && conversaoPrintf(s[p]))
        return p + 1 - i;
    return 0;
}

qsizetype chaveEm(QByteArrayView s, qsizetype i) {
    const qsizetype fim = qMin(s.size(), i + MaxChave);
    for (qsizetype p = i + 1; p < fim; ++p) {
        const char c = s[p];
        if (c == '}')
            return p + 1 - i;
        if (c == '{' || branco(c))
            return 0;
    }
    return 0;
}

inline bool nomeTag(char c) {
    return letraAscii(c) || digito(c) || c == '_' || c == '-' || c == ':' || c == '.';
}

qsizetype tagEm(QByteArrayView s, qsizetype i) {
    const qsizetype n = s.size();
    qsizetype p = i + 1;
    if (p < n && s[p] == '/')
        ++p;
    if (!(p < n && letraAscii(s[p])))
        return 0;
    while (p < n && nomeTag(s[p]))
        ++p;
    if (p >= n)
        return 0;
    if (s[p] == '>')
        return p + 1 - i;
    if (s[p] == '/')
        return p + 1 < n && s[p + 1] == '>' ? p + 2 - i : 0;
    if (s[p] != '=' && s[p] != ' ' && s[p] != '\t')
        return 0;
    const qsizetype fim = qMin(n, i + MaxTag);
    for (; p < fim; ++p) {
        if (s[p] == '>')
            return p + 1 - i;
        if (s[p] == '<')
            return 0;
    }
    return 0;
}

bool nomeMarcacao(QByteArrayView nome) {
    static constexpr const char* nomes[] = {"b",   "i",   "u",     "s",    "color",  "size",
                                            "url", "img", "quote", "code", "center", "font",
                                            "sup", "sub", "br",    "hr",   "list",   "*"};
    for (const char* m : nomes) {
        const qsizetype len = qsizetype(std::strlen(m));
        if (nome.size() != len)
            continue;
        bool igual = true;
        for (qsizetype k = 0; k < len && igual; ++k) {
            char c = nome[k];
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
            igual = c == m[k];
        }
        if (igual)
            return true;
    }
    return false;
}

qsizetype colcheteEm(QByteArrayView s, qsizetype i) {
    const qsizetype fim = qMin(s.size(), i + MaxChave);
    qsizetype p = i + 1;
    for (; p < fim; ++p) {
        const char c = s[p];
        if (c == ']')
            break;
        if (c == '[' || branco(c))
            return 0;
    }
    if (p >= fim || p == i + 1)
        return 0;
    const QByteArrayView dentro = s.sliced(i + 1, p - i - 1);
    const qsizetype tamanho = p + 1 - i;
    if (dentro[0] == '/')
        return dentro.size() > 1 ? tamanho : 0;
    const qsizetype igual = dentro.indexOf('=');
    if (igual > 0)
        return tamanho;
    if (igual == 0)
        return 0;
    if (nomeMarcacao(dentro))
        return tamanho;
    for (char c : dentro)
        if (!((c >= 'A' && c <= 'Z') || digito(c) || c == '_'))
            return 0;
    return tamanho;
}

qsizetype escapeEm(QByteArrayView s, qsizetype i) {
    if (i + 1 >= s.size())
        return 0;
    switch (s[i + 1]) {
    case 'n':
    case 'r':
    case 't':
    case '\\':
    case '"':
    case '\'':
        return 2;
    case 'u':
        if (i + 6 <= s.size() && hex(s[i + 2]) && hex(s[i + 3]) && hex(s[i + 4]) && hex(s[i + 5]))
            return 6;
        return 0;
    default:
        return 0;
    }
}

} // namespace

bool marcadorEm(QByteArrayView linha, qsizetype pos, Marcador& m) {
    qsizetype t = 0;
    TipoMarcador tipo{};
    switch (linha[pos]) {
    case '%':
        t = printfEm(linha, pos);
        tipo = TipoMarcador::Printf;
        break;
    case '{':
        t = chaveEm(linha, pos);
        tipo = TipoMarcador::Chave;
        break;
    case '<':
        t = tagEm(linha, pos);
        tipo = TipoMarcador::Tag;
        break;
    case '[':
        t = colcheteEm(linha, pos);
        tipo = TipoMarcador::Colchete;
        break;
    case '\\':
        t = escapeEm(linha, pos);
        tipo = TipoMarcador::Escape;
        break;
    default:
        return false;
    }
    if (t == 0)
        return false;
    m.inicio = pos;
    m.tamanho = t;
    m.tipo = tipo;
    return true;
}

bool proximoMarcador(QByteArrayView linha, qsizetype de, Marcador& m) {
    const char* d = linha.data();
    const qsizetype n = linha.size();
    qsizetype i = qMax<qsizetype>(de, 0);
    while (i < n) {
        // Past eight bytes at a time while none can open a token.
        while (i + 8 <= n && !varredura::algumQueAbre(varredura::palavra(d + i)))
            i += 8;
        for (const qsizetype ate = qMin(n, i + 8); i < ate; ++i)
            if (abre[u(d[i])] && marcadorEm(linha, i, m))
                return true;
    }
    return false;
}

bool printfSequencial(QByteArrayView token) {
    if (token.size() < 2 || token[0] != '%' || token[1] == '%')
        return false;
    qsizetype p = 1;
    while (p < token.size() && digito(token[p]))
        ++p;
    if (p == token.size())
        return false; // "%1"
    return !(p > 1 && token[p] == '$' && token[1] != '0');
}

} // namespace vr::checks
