// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vr {

// The rooms' line marks, one each (the editor has 25, numbered 0 to 24). Adding a room that
// marks lines adds its name here.
enum MarcaLinha : int {
    MarcaNaoTraduzida = 20,
    MarcaProblema = 21,
    MarcaARevisar = 22,
};
// The rooms' underlines, one each (the editor's free ones are 8 to 23).
enum Sublinhado : int {
    SublinhadoOrtografia = 12,
    SublinhadoGlossario = 13,
};
// How an underline is drawn: a squiggle says something is wrong (spelling), a straight line
// only points something out (a glossary term).
enum class EstiloSublinhado { Ondulado, Reto };

} // namespace vr
