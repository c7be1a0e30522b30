// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Eight bytes of a line at a time, for the scans of the checks: which of the bytes of a word
// are equal to a byte, are ASCII digits, or are UTF-8 continuation bytes (10xxxxxx). Each
// answer holds the high bit of such bytes. The first two only tell whether there is one: a
// borrow may also mark a byte past the first one found, never when there is none.

#include <QtGlobal>

#include <cstring>

namespace vr::checks::varredura {

inline constexpr quint64 Uns = 0x0101010101010101ull;
inline constexpr quint64 Altos = 0x8080808080808080ull;

inline quint64 palavra(const char* d) {
    quint64 x;
    std::memcpy(&x, d, sizeof x);
    return x;
}

inline quint64 algumIgual(quint64 x, unsigned char b) {
    const quint64 y = x ^ (Uns * b);
    return (y - Uns) & ~y & Altos;
}

// Any byte in '0'..'9': 7-bit sums per byte, so no carry crosses from one byte to the next.
inline quint64 algumDigito(quint64 x) {
    const quint64 baixos = x & (Uns * 127);
    return (Uns * (127 + ('9' + 1)) - baixos) & ~x & (baixos + Uns * (127 - ('0' - 1))) & Altos;
}

inline quint64 continuacoes(quint64 x) {
    return x & ~(x << 1) & Altos;
}

// How many bytes an exact answer (continuacoes) marks: one multiplication adds the eight
// bytes' flags into the top byte (no popcount instruction is assumed of the processor).
inline unsigned quantos(quint64 marcados) {
    return unsigned(((marcados >> 7) * Uns) >> 56);
}

// Any of the bytes that can open a token: % { < [ and the backslash.
inline quint64 algumQueAbre(quint64 x) {
    return algumIgual(x, '%') | algumIgual(x, '{') | algumIgual(x, '<') | algumIgual(x, '[') |
           algumIgual(x, '\\');
}

} // namespace vr::checks::varredura
