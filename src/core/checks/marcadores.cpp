// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/checks/marcadores.h"
#include "core/checks/perfil.h"
#include "core/checks/varredura.h"

#include <array>
#include <cstring>

namespace vr::checks {

namespace {

// Finds the tokens of a line by trying small recognisers at the bytes that can open one. The
// functions ending in "Em" that return a qsizetype take the line and a position and give the
// token's length in bytes, 0 when none starts there. The two marcadorEm choose recognisers by the
// byte at the position and fill a Marcador, one with five fixed kinds, the other with the kinds a
// profile turns on. proximoMarcador walks forward to the first success, and the caller resumes at
// fim(), so the inside of a token is not scanned again.
constexpr qsizetype MaxChave = 64; // "{...}" and "[...]", brackets included
// Both limits count from the opening byte. The kinds that only a profile reads borrow them too.
constexpr qsizetype MaxTag = 128;  // "<...>"

// char may be signed; without the cast a byte such as 0xC2 could become a negative table index or
// compare as less than 32.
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
// Control bytes count as blanks. The bytes of a UTF-8 character beyond ASCII are 0x80 or more, so
// they do not.
inline bool branco(char c) {
    return u(c) <= 32;
}

// The bytes that can open a token: the scan skips everything else at one table look-up a byte.
constexpr std::array<bool, 256> abre = [] {
    std::array<bool, 256> t{};
    // These are the same five bytes that the marcadorEm without a profile switches on. A byte
    // added there but not here, or not in varredura::algumQueAbre, would not be reached by the
    // scan.
    for (unsigned char c : {'%', '{', '<', '[', '\\'})
        t[c] = true;
    return t;
}();

// Expects '%' at i. The numbered forms are settled first, then the printf parts are read in their
// fixed order: flags, width, precision, length, conversion. If the conversion is missing, the
// result is 0.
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
    // A leading zero is a flag, as in "%05d", and not an argument number.
    if (d > p && s[p] != '0') {
        // For "%1$s", d stops at index 2 and p moves to 3, where the common code below finds the
        // 's' and returns 4.
        if (d < n && s[d] == '$') {
            p = d + 1;
        } else if (d - p <= 2) {
            // A width followed by a conversion ("%5d") is printf, read below.
            qsizetype q = d;
            // Looks ahead without moving p. In "%5.2f" q passes ".2" and meets 'f', so the 5 is a
            // width and the token is read below as 5 bytes. In "%1 de" q stops at the blank, so
            // "%1" is returned with length 2.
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
    // Two rounds are enough for "hh" and "ll".
    for (int k = 0; k < 2 && p < n && comprimentoPrintf(s[p]); ++k)
        ++p;
    if (p < n && conversaoPrintf(s[p]))
        return p + 1 - i;
    return 0;
}

// A second '{' gives up, so "{{0}}" fails at its first brace and the scan then finds "{0}" at the
// next byte. "{}" gives 2.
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
    // Asking for a letter here is what leaves "<3" and "<-" as prose.
    if (!(p < n && letraAscii(s[p])))
        return 0;
    while (p < n && nomeTag(s[p]))
        ++p;
    if (p >= n)
        return 0;
    if (s[p] == '>')
        return p + 1 - i;
    // For "<br/>" p is 3 at the slash, and 3 + 2 gives the 5 bytes.
    if (s[p] == '/')
        return p + 1 < n && s[p + 1] == '>' ? p + 2 - i : 0;
    if (s[p] != '=' && s[p] != ' ' && s[p] != '\t')
        return 0;
    const qsizetype fim = qMin(n, i + MaxTag);
    // The first '>' ends the tag, even inside a quoted attribute value.
    for (; p < fim; ++p) {
        if (s[p] == '>')
            return p + 1 - i;
        if (s[p] == '<')
            return 0;
    }
    return 0;
}

// Compares whole names, ignoring ASCII case. Only the line's letter is lowered, so the names in
// the table must stay in lower case. "Color" matches and "colors" does not.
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
    // Refuses a bracket not closed within the limit and also "[]", so dentro has at least one byte
    // when dentro[0] is read.
    if (p >= fim || p == i + 1)
        return 0;
    const QByteArrayView dentro = s.sliced(i + 1, p - i - 1);
    const qsizetype tamanho = p + 1 - i;
    if (dentro[0] == '/')
        return dentro.size() > 1 ? tamanho : 0;
    // In "[color=red]" the sign is at 5 and the 11 bytes are a token; "[=x]" has no name before
    // the sign and is refused.
    const qsizetype igual = dentro.indexOf('=');
    if (igual > 0)
        return tamanho;
    if (igual == 0)
        return 0;
    // Must come before the capitals test, which would turn away lower-case names such as "b".
    if (nomeMarcacao(dentro))
        return tamanho;
    // "[PLAYER]" passes with 8 bytes, while "[sic]" stops at its first letter.
    for (char c : dentro)
        if (!((c >= 'A' && c <= 'Z') || digito(c) || c == '_'))
            return 0;
    return tamanho;
}

// A pair of backslashes is one token, so an 'n' after the pair is plain text. A backslash at the
// end of the line gives 0.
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
        // The length test comes first because the four digits are read up to index i + 5.
        if (i + 6 <= s.size() && hex(s[i + 2]) && hex(s[i + 3]) && hex(s[i + 4]) && hex(s[i + 5]))
            return 6;
        return 0;
    default:
        return 0;
    }
}

// ---- the kinds only a profile reads ----------------------------------------------------------

inline bool letraOuByteAlto(char c) {
    // Lets accented letters through without decoding them; other characters beyond ASCII pass as
    // well.
    return letraAscii(c) || u(c) >= 0x80;
}
inline bool nomeVariavel(char c) {
    return letraAscii(c) || digito(c) || c == '_';
}

// "%H", "%M", "%Y", "%-d", "%Ey": the fields of a date or time.
qsizetype strftimeEm(QByteArrayView s, qsizetype i) {
    qsizetype p = i + 1;
    // None of these modifiers is in the list of fields, so "%E" without a field after it is
    // refused. "%-d" gives 3 and "%H" gives 2.
    if (p < s.size() && (s[p] == '-' || s[p] == 'E' || s[p] == 'O' || s[p] == '#'))
        ++p;
    if (p >= s.size())
        return 0;
    static constexpr char campos[] = "aAbBcCdDeFgGhHIjklmMnprRsStTuUVwWxXyYzZ";
    // The count leaves out the string's closing zero, which a zero byte in the line would
    // otherwise match.
    return std::memchr(campos, s[p], sizeof campos - 1) ? p + 1 - i : 0;
}

// Python's named arguments: "%(name)s", "%(count)5.2f".
qsizetype pythonEm(QByteArrayView s, qsizetype i) {
    const qsizetype n = s.size();
    qsizetype p = i + 1;
    if (!(p < n && s[p] == '('))
        return 0;
    ++p;
    const qsizetype nome = p;
    while (p < n && p - i < MaxChave && (letraAscii(s[p]) || digito(s[p]) || s[p] == '_'))
        ++p;
    if (p == nome || !(p < n && s[p] == ')'))
        return 0;
    ++p;
    // A blank is accepted here, unlike in printfEm, since the name in parentheses already sets the
    // token apart from prose.
    while (p < n && (bandeiraPrintf(s[p]) || s[p] == ' '))
        ++p;
    while (p < n && digito(s[p]))
        ++p;
    if (p < n && s[p] == '.') {
        ++p;
        while (p < n && digito(s[p]))
            ++p;
    }
    return p < n && (conversaoPrintf(s[p]) || s[p] == 'r') ? p + 1 - i : 0;
}

// A curly-brace string code: blanks and quotes inside ("{P "" s}", "{G 0 "o" "a"}"), not a
// blank first, no brace inside, no line break.
qsizetype codigoEm(QByteArrayView s, qsizetype i) {
    const qsizetype fim = qMin(s.size(), i + MaxTag);
    // "{}" is refused here and left to chaveEm.
    if (i + 1 >= fim || branco(s[i + 1]) || s[i + 1] == '}')
        return 0;
    for (qsizetype p = i + 1; p < fim; ++p) {
        const char c = s[p];
        if (c == '}')
            return p + 1 - i;
        if (c == '{' || c == '\n' || c == '\r')
            return 0;
    }
    return 0;
}

// "<boy/girl>", "<he/she>": a word for each gender, no blanks.
qsizetype barraEm(QByteArrayView s, qsizetype i) {
    const qsizetype fim = qMin(s.size(), i + MaxChave);
    qsizetype p = i + 1, barras = 0;
    if (!(p < fim && letraOuByteAlto(s[p])))
        return 0;
    for (; p < fim; ++p) {
        const char c = s[p];
        // Exactly one slash, and not just before the '>': "<boy/girl>" gives 10, while "<br/>" and
        // "<a/b/c>" give 0.
        if (c == '>')
            return barras == 1 && s[p - 1] != '/' ? p + 1 - i : 0;
        if (c == '/')
            ++barras;
        else if (!letraOuByteAlto(c) && c != '-' && c != '\'')
            return 0;
    }
    return 0;
}

// "<cÿÿÿ>": a colour as three characters, whatever they are.
qsizetype corNwnEm(QByteArrayView s, qsizetype i) {
    qsizetype p = i + 1;
    if (!(p < s.size() && s[p] == 'c'))
        return 0;
    ++p;
    // Each round takes one character: its first byte, then the UTF-8 continuation bytes, whose top
    // bits are 10. In "<cÿÿÿ>" each ÿ has two bytes, so the token has 2 + 6 + 1 = 9.
    for (int k = 0; k < 3; ++k) {
        if (p >= s.size())
            return 0;
        ++p;
        while (p < s.size() && (u(s[p]) & 0xC0) == 0x80)
            ++p;
    }
    return p < s.size() && s[p] == '>' ? p + 1 - i : 0;
}

// "[Root.GetName]", "[GetDateText]", "[This.GetSheHe|U]": a name or a chain of calls, without
// blanks, that starts with a capital or holds a dot ("[sic]" stays a remark).
qsizetype comandoEm(QByteArrayView s, qsizetype i) {
    const qsizetype fim = qMin(s.size(), i + MaxTag);
    qsizetype p = i + 1;
    if (!(p < fim && letraAscii(s[p])))
        return 0;
    const bool maiuscula = s[p] >= 'A' && s[p] <= 'Z';
    bool ponto = false;
    for (; p < fim; ++p) {
        const char c = s[p];
        // "[Root.GetName]" has both the capital and the dot; "[risos]" has neither and gives 0.
        if (c == ']')
            return maiuscula || ponto ? p + 1 - i : 0;
        if (c == '.')
            ponto = true;
        else if (!(nomeVariavel(c) || c == '|' || c == '\'' || c == '(' || c == ')' ||
                   c == ',' || c == ':'))
            return 0;
    }
    return 0;
}

// "$VAR$", "$VALUE|Y$": up to the next dollar, no blanks.
qsizetype dolarEm(QByteArrayView s, qsizetype i) {
    const qsizetype fim = qMin(s.size(), i + MaxChave);
    qsizetype p = i + 1;
    if (!(p < fim && (nomeVariavel(s[p]))))
        return 0;
    for (; p < fim; ++p) {
        const char c = s[p];
        if (c == '$')
            return p + 1 - i;
        // The blank keeps two prices apart: "$5 e $10" is not a token.
        if (branco(c))
            return 0;
    }
    return 0;
}

// "$name", "$unit.name", "$name|" (the bar ends the name and belongs to it), "${name}".
qsizetype variavelEm(QByteArrayView s, qsizetype i) {
    const qsizetype n = s.size();
    qsizetype p = i + 1;
    if (p < n && s[p] == '{') {
        // chaveEm counts both braces, so "${name}" is 6 plus the dollar, 7. A count of 2 means
        // empty braces, which are refused.
        const qsizetype t = chaveEm(s, p);
        return t > 2 ? t + 1 : 0;
    }
    if (!(p < n && (letraAscii(s[p]) || s[p] == '_')))
        return 0;
    // A dot belongs to the name only when a letter or '_' follows, so in "$name." the full stop
    // stays outside and the length is 5.
    while (p < n && (nomeVariavel(s[p]) ||
                     (s[p] == '.' && p + 1 < n && (letraAscii(s[p + 1]) || s[p + 1] == '_'))))
        ++p;
    if (p < n && s[p] == '|')
        ++p;
    return p - i;
}

// Paradox's colours "§Y" ... "§!" and icons "£gold£" (the closing pound may be left out).
qsizetype corEm(QByteArrayView s, qsizetype i) {
    const qsizetype n = s.size();
    if (i + 2 >= n || u(s[i]) != 0xC2)
        return 0;
    if (u(s[i + 1]) == 0xA7) // §
        return u(s[i + 2]) > 32 && u(s[i + 2]) < 0x80 ? 3 : 0;
    if (u(s[i + 1]) != 0xA3) // £
        return 0;
    qsizetype p = i + 2;
    while (p < n && p - i < MaxChave && (nomeVariavel(s[p]) || s[p] == '|'))
        ++p;
    if (p == i + 2)
        return 0;
    if (p + 1 < n && u(s[p]) == 0xC2 && u(s[p + 1]) == 0xA3)
        p += 2;
    return p - i;
}

bool escapeAceito(const Perfil& perfil, QByteArrayView token) {
    if (perfil.escapes.isEmpty())
        return true;
    const QByteArrayView chave = token.first(2);
    for (const QByteArray& e : perfil.escapes)
        if (chave == QByteArrayView(e))
            return true;
    return false;
}

} // namespace

// pos must lie inside the line, since its byte is read unchecked. Where two forms share an opening
// byte, the first to match wins, so the order inside a case decides the kind.
bool marcadorEm(const Perfil& perfil, QByteArrayView linha, qsizetype pos, Marcador& m) {
    const Formas f = perfil.formas;
    qsizetype t = 0;
    TipoMarcador tipo{};
    // Arguments are evaluated before the call, so the tests outside tenta are what spare the
    // recogniser from running for nothing.
    auto tenta = [&](Formas forma, qsizetype tamanho, TipoMarcador qual) {
        if (t == 0 && (f & forma) && tamanho > 0) {
            t = tamanho;
            tipo = qual;
        }
    };
    switch (linha[pos]) {
    case '%':
        if (f & FormaPrintf)
            tenta(FormaPrintf, printfEm(linha, pos), TipoMarcador::Printf);
        if (t == 0 && (f & FormaPython))
            tenta(FormaPython, pythonEm(linha, pos), TipoMarcador::Printf);
        // With both forms on, "%d" is Printf and only what printfEm refuses, such as "%H", becomes
        // Strftime.
        if (t == 0 && (f & FormaStrftime))
            tenta(FormaStrftime, strftimeEm(linha, pos), TipoMarcador::Strftime);
        break;
    case '{':
        if (f & FormaChave)
            tenta(FormaChave, chaveEm(linha, pos), TipoMarcador::Chave);
        if (t == 0 && (f & FormaCodigo))
            tenta(FormaCodigo, codigoEm(linha, pos), TipoMarcador::Codigo);
        break;
    case '<':
        if (f & FormaTag)
            tenta(FormaTag, tagEm(linha, pos), TipoMarcador::Tag);
        if (t == 0 && (f & FormaBarra))
            tenta(FormaBarra, barraEm(linha, pos), TipoMarcador::Barra);
        // Comes last, so with FormaTag on "<cabc>" is already a Tag.
        if (t == 0 && (f & FormaCorNwn))
            tenta(FormaCorNwn, corNwnEm(linha, pos), TipoMarcador::CorNwn);
        break;
    case '[':
        if (f & FormaColchete)
            tenta(FormaColchete, colcheteEm(linha, pos), TipoMarcador::Colchete);
        if (t == 0 && (f & FormaComando))
            tenta(FormaComando, comandoEm(linha, pos), TipoMarcador::Comando);
        break;
    case '\\':
        if (f & FormaEscape) {
            const qsizetype e = escapeEm(linha, pos);
            if (e > 0 && escapeAceito(perfil, linha.sliced(pos, e)))
                tenta(FormaEscape, e, TipoMarcador::Escape);
        }
        break;
    case '$':
        if (f & FormaDolar)
            tenta(FormaDolar, dolarEm(linha, pos), TipoMarcador::Dolar);
        // "$VAR$" is taken whole by dolarEm when that form is on; read as a variable it would be
        // "$VAR", without the closing dollar.
        if (t == 0 && (f & FormaVariavel))
            tenta(FormaVariavel, variavelEm(linha, pos), TipoMarcador::Variavel);
        break;
    // First byte of both § and £. It also starts other characters, which corEm refuses.
    case '\xC2':
        if (f & FormaCor)
            tenta(FormaCor, corEm(linha, pos), TipoMarcador::Cor);
        break;
    default:
        break;
    }
    // On failure m is left as it was.
    if (t == 0)
        return false;
    m.inicio = pos;
    m.tamanho = t;
    m.tipo = tipo;
    return true;
}

bool proximoMarcador(const Perfil& perfil, QByteArrayView linha, qsizetype de, Marcador& m) {
    const char* d = linha.data();
    const qsizetype n = linha.size();
    for (qsizetype i = qMax<qsizetype>(de, 0); i < n; ++i)
        if (perfil.abre[u(d[i])] && marcadorEm(perfil, linha, i, m))
            return true;
    return false;
}


// Each opening byte has a single kind here, so no order of forms matters. As in the version with a
// profile, pos must be inside the line.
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
        // Tries at most eight bytes one by one, then returns to the fast skip. With a token at 13
        // in a line of 20 bytes, 0 to 7 are skipped and 8 to 13 are tried. The last bytes, too few
        // for a whole word, are also handled here.
        for (const qsizetype ate = qMin(n, i + 8); i < ate; ++i)
            if (abre[u(d[i])] && marcadorEm(linha, i, m))
                return true;
    }
    return false;
}

bool printfSequencial(QByteArrayView token) {
    // "%(name)s" is taken by its name, wherever it stands.
    if (token.size() < 2 || token[0] != '%' || token[1] == '%' || token[1] == '(')
        return false;
    qsizetype p = 1;
    while (p < token.size() && digito(token[p]))
        ++p;
    if (p == token.size())
        return false; // "%1"
    // Digits followed by '$' name a position: "%1$s" gives false. In "%5d" the digits are a width,
    // so the token takes the next argument and gives true.
    return !(p > 1 && token[p] == '$' && token[1] != '0');
}

} // namespace vr::checks
