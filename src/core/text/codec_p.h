// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Building blocks the pane file format shares with the codec, so both convert in one pass.

#include <QtGlobal>

#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vr::cp1252::detail {

// The UTF-8 form of one Windows-1252 byte. Always stored as four bytes (the fourth is the
// length) so a converter can copy it with one fixed-size store and advance by `len`.
struct Utf8Seq {
    char bytes[3];
    unsigned char len;
};
static_assert(sizeof(Utf8Seq) == 4);

extern const std::array<Utf8Seq, 256> kUtf8Of;

// The Windows-1252 byte of a character, '?' when the code page lacks it.
unsigned char byteOf(char32_t ch);

// Decodes one character at p (p < end) and moves p past it. Ill-formed input gives '?' for
// each maximal ill-formed subsequence (the usual replacement rule), consuming none of the byte
// that broke the sequence, so a valid character right after a cut-off one is kept.
inline char32_t decodeUtf8(const unsigned char*& p, const unsigned char* end) {
    const unsigned char b0 = *p++;
    if (b0 < 0x80)
        return b0;
    int need;
    char32_t cp;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        cp = b0 & 0x0F;
        if (b0 == 0xE0)
            lo = 0xA0; // overlong
        else if (b0 == 0xED)
            hi = 0x9F; // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0)
            lo = 0x90; // overlong
        else if (b0 == 0xF4)
            hi = 0x8F; // above U+10FFFF
    } else {
        return U'?';
    }
    for (int i = 0; i < need; ++i) {
        if (p == end || *p < lo || *p > hi)
            return U'?';
        cp = (cp << 6) | (*p++ & 0x3F);
        lo = 0x80;
        hi = 0xBF;
    }
    return cp;
}

// Skips the run of bytes 0x20..0x7F at p and returns the first byte outside it (or end): mostly
// the whole of a line. Sixteen bytes at a time where the processor has SSE2 (a signed compare
// with 0x20 flags both the control bytes and every byte with its top bit set), then eight at a
// time: a word holds only such bytes exactly when no byte has its top bit set and none is below
// 0x20 (the subtraction borrows, setting a top bit, at the lowest byte below 0x20; a borrow
// only runs upwards, so the lowest flagged byte is a true one).
inline const unsigned char* skipPrintableAscii(const unsigned char* p, const unsigned char* end) {
#if defined(__SSE2__)
    const __m128i below = _mm_set1_epi8(0x20);
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned flagged = unsigned(_mm_movemask_epi8(_mm_cmplt_epi8(v, below)));
        if (flagged != 0)
            return p + std::countr_zero(flagged);
        p += 16;
    }
#endif
    while (end - p >= 8) {
        quint64 w;
        std::memcpy(&w, p, 8);
        const quint64 flagged = ((w - 0x2020202020202020ULL) | w) & 0x8080808080808080ULL;
        if (flagged != 0) {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
            return p + std::countr_zero(flagged) / 8;
#else
            break;
#endif
        }
        p += 8;
    }
    while (p < end && *p >= 0x20 && *p < 0x80)
        ++p;
    return p;
}

// Copies the run of bytes that `skip` passes over from p to o, advancing both; false once the
// input is used up. Ordinary text is mostly such runs, so the conversions spend their time here.
template <class Skip>
inline bool copyRun(const unsigned char*& p, const unsigned char* end, char*& o, Skip skip) {
    const unsigned char* plain = skip(p, end);
    std::memcpy(o, p, size_t(plain - p));
    o += plain - p;
    p = plain;
    return p != end;
}

} // namespace vr::cp1252::detail
