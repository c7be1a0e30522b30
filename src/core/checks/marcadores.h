// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

#include <cstdint>

// The placeholders, tags and escapes game texts carry, found in a line as the editors hold it
// (UTF-8 bytes, no line break). A game fills or interprets these, so a translation must keep
// every one of them; the checks compare them and the spelling skips them.
//
// What counts as a token, and what ordinary prose is left alone:
//   - printf forms: "%%", and "%" [position "N$"] [flags "-+0#"] [width] [".precision"]
//     [length hh h ll l L z j t q] conversion (d i u o x X e E f F g G a A c s p), such as
//     "%s", "%5.2f", "%-3d", "%1$s", "%lld"; and the numbered arguments of Qt and Windows
//     messages, "%1" to "%99". The blank flag of printf is not taken: "100% certo" and
//     "50% de desconto" are prose, and no game text writes "% d". A lone "%" ("100%") is text.
//   - brace tokens: "{" up to 64 bytes without blanks or braces "}", such as "{0}", "{name}",
//     "{STRING1}", "{0:N2}", "{player.name}", and the empty "{}" of format libraries.
//   - angle-bracket tags: "<" or "</", a name starting with an ASCII letter (letters, digits,
//     "_", "-", ":", "."), then ">" or "/>", or "=" / a blank and attributes up to the first
//     ">" (no "<" inside, at most 128 bytes in all): "<br>", "<br/>", "</i>", "<Alias=Player>",
//     '<color value="red">'. "<3", "a < b" and "<-" are prose.
//   - square-bracket tokens: "[" ... "]" (no blanks, no brackets, at most 64 bytes) that look
//     like markup rather than a remark: a closing "[/b]", a value "[color=red]", a markup name
//     ("[b]", "[i]", "[u]", "[s]", "[color]", "[size]", "[url]", "[img]", "[quote]", "[code]",
//     "[center]", "[font]", "[sup]", "[sub]", "[br]", "[hr]", "[list]", "[*]"), or a name in
//     capitals, digits and "_" ("[PLAYER]", "[A]", "[0]"). Lower-case words in brackets,
//     "[sic]", "[risos]", "[laughs]", are remarks the translator translates.
//   - backslash escapes written as text: "\n", "\r", "\t", "\\", "\"", "\'", and "\u" with four
//     hex digits. Another backslash is text.
// Tokens never overlap; the scan goes left to right and takes the first form that starts at a
// position, so "%%d" is "%%" and a "d".
namespace vr::checks {

enum class TipoMarcador : std::uint8_t {
    Printf,
    Chave,
    Tag,
    Colchete,
    Escape,
    // The kinds only a check profile reads (core/checks/perfil.h).
    Strftime, // %H %M
    Codigo,   // {P "" s}
    Barra,    // <boy/girl>
    CorNwn,   // <cÿÿÿ>
    Comando,  // [Root.GetName]
    Dolar,    // $VAR$
    Variavel, // $name
    Cor,      // §Y §! £gold£
};

struct Perfil;

struct Marcador {
    qsizetype inicio = 0;
    qsizetype tamanho = 0;
    TipoMarcador tipo = TipoMarcador::Printf;

    qsizetype fim() const { return inicio + tamanho; }
    QByteArrayView em(QByteArrayView linha) const { return linha.sliced(inicio, tamanho); }
};

// The first token that starts at or after `de`; false when there is none. No allocation.
// Walk a line with: for (qsizetype p = 0; proximoMarcador(linha, p, m); p = m.fim()) ...
bool proximoMarcador(QByteArrayView linha, qsizetype de, Marcador& m);

// The token that starts exactly at `pos`, if one does.
bool marcadorEm(QByteArrayView linha, qsizetype pos, Marcador& m);

// Calls f(const Marcador&) for every token of the line, in order.
template <class F> void paraCadaMarcador(QByteArrayView linha, F&& f) {
    Marcador m;
    for (qsizetype p = 0; proximoMarcador(linha, p, m); p = m.fim())
        f(static_cast<const Marcador&>(m));
}

// The same through a check profile: the kinds of token it names, its escapes. The general
// profile reads exactly the tokens above.
bool proximoMarcador(const Perfil& perfil, QByteArrayView linha, qsizetype de, Marcador& m);
bool marcadorEm(const Perfil& perfil, QByteArrayView linha, qsizetype pos, Marcador& m);
template <class F> void paraCadaMarcador(const Perfil& perfil, QByteArrayView linha, F&& f) {
    Marcador m;
    for (qsizetype p = 0; proximoMarcador(perfil, linha, p, m); p = m.fim())
        f(static_cast<const Marcador&>(m));
}

// Whether a printf token takes an argument in order (not "%%", not "%1$s", not "%1", not a
// named "%(name)s"): such arguments are consumed in the order they appear, so their order
// matters.
bool printfSequencial(QByteArrayView token);

} // namespace vr::checks
