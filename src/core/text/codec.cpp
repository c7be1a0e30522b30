// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/codec.h"

#include "core/text/codec_p.h"

#include <array>
#include <cstring>

namespace vr::cp1252 {

namespace {

// Bytes 0x80..0x9F. The five bytes Microsoft leaves undefined keep their own number as a C1
// control, so every byte of a file survives a load and a save.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

constexpr char16_t unicodeOf(unsigned b) {
    return (b >= 0x80 && b < 0xA0) ? kHighControls[b - 0x80] : char16_t(b);
}

constexpr std::array<detail::Utf8Seq, 256> makeUtf8Table() {
    std::array<detail::Utf8Seq, 256> t{};
    for (unsigned b = 0; b < 256; ++b) {
        const char32_t u = unicodeOf(b);
        detail::Utf8Seq s{};
        if (u < 0x80) {
            s.bytes[0] = char(u);
            s.len = 1;
        } else if (u < 0x800) {
            s.bytes[0] = char(0xC0 | (u >> 6));
            s.bytes[1] = char(0x80 | (u & 0x3F));
            s.len = 2;
        } else {
            s.bytes[0] = char(0xE0 | (u >> 12));
            s.bytes[1] = char(0x80 | ((u >> 6) & 0x3F));
            s.bytes[2] = char(0x80 | (u & 0x3F));
            s.len = 3;
        }
        t[b] = s;
    }
    return t;
}

// The byte of every character below U+0800; only the three-byte characters of 0x80..0x9F
// (punctuation, euro, trade mark) fall outside it and go through a short search.
constexpr std::array<unsigned char, 0x800> makeByteTable() {
    std::array<unsigned char, 0x800> t{};
    for (auto& byte : t)
        byte = '?';
    for (unsigned b = 0; b < 256; ++b)
        if (unicodeOf(b) < 0x800)
            t[unicodeOf(b)] = static_cast<unsigned char>(b);
    return t;
}

constexpr auto kByteOf = makeByteTable();

// Skips the run of ASCII bytes at p eight at a time (text files are mostly ASCII); the last few
// bytes of a run are left to the caller's byte-by-byte path.
inline const unsigned char* skipPlainAscii(const unsigned char* p, const unsigned char* end) {
    while (end - p >= 8) {
        quint64 w;
        std::memcpy(&w, p, 8);
        if (w & 0x8080808080808080ULL)
            break;
        p += 8;
    }
    return p;
}

} // namespace

namespace detail {

constinit const std::array<Utf8Seq, 256> kUtf8Of = makeUtf8Table();

unsigned char byteOf(char32_t ch) {
    if (ch < 0x800)
        return kByteOf[ch];
    for (unsigned i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == ch)
            return static_cast<unsigned char>(0x80 + i);
    return '?';
}

} // namespace detail

QChar toUnicode(unsigned char byte) {
    return QChar(unicodeOf(byte));
}

unsigned char fromUnicode(char32_t ch) {
    return detail::byteOf(ch);
}

QString decode(QByteArrayView bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        o[i] = unicodeOf(static_cast<unsigned char>(bytes[i]));
    return out;
}

QByteArray encode(QStringView text) {
    QByteArray out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode()))
            ++i; // a supplementary-plane character is one character, so one '?'
        out.append(char(detail::byteOf(QChar::isSurrogate(c) ? U'?' : char32_t(c))));
    }
    return out;
}

QByteArray toUtf8(QByteArrayView bytes) {
    // Worst case three UTF-8 bytes a byte, plus room for the fixed four-byte stores.
    QByteArray out(bytes.size() * 3 + 4, Qt::Uninitialized);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    char* o = out.data();
    while (p < end) {
        if (!detail::copyRun(p, end, o, skipPlainAscii))
            break;
        const detail::Utf8Seq& s = detail::kUtf8Of[*p++];
        std::memcpy(o, s.bytes, 4);
        o += s.len;
    }
    out.truncate(o - out.data());
    if (out.capacity() > out.size() + out.size() / 4 + 64)
        out.squeeze();
    return out;
}

QByteArray fromUtf8(QByteArrayView utf8) {
    QByteArray out(utf8.size(), Qt::Uninitialized);
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    char* o = out.data();
    while (p < end) {
        if (!detail::copyRun(p, end, o, skipPlainAscii))
            break;
        *o++ = char(detail::byteOf(detail::decodeUtf8(p, end)));
    }
    out.truncate(o - out.data());
    return out;
}

namespace {

bool holds(char32_t ch) {
    return ch == U'?' || detail::byteOf(ch) != '?';
}

} // namespace

bool isRepresentable(QStringView text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            continue;
        if (c.isSurrogate() || !holds(c.unicode()))
            return false;
    }
    return true;
}

QString representable(const QString& text) {
    if (isRepresentable(text))
        return text;
    return decode(encode(text));
}

QByteArray representableUtf8(const QByteArray& utf8) {
    const auto* begin = reinterpret_cast<const unsigned char*>(utf8.constData());
    const auto* end = begin + utf8.size();
    const auto* p = begin;
    // Most text passes unchanged: only look for the first character that needs a change.
    for (;;) {
        p = skipPlainAscii(p, end);
        if (p == end)
            return utf8;
        const unsigned char* at = p;
        if (*p < 0x80) {
            ++p;
            continue;
        }
        const char32_t ch = detail::decodeUtf8(p, end);
        // An ill-formed sequence decodes as '?' without being one.
        if (holds(ch) && !(ch == U'?' && *at != '?'))
            continue;
        p = at;
        break;
    }
    QByteArray out;
    out.reserve(utf8.size());
    out.append(utf8.constData(), p - begin);
    while (p < end) {
        if (*p < 0x80) {
            out.append(char(*p++));
            continue;
        }
        const detail::Utf8Seq& s = detail::kUtf8Of[detail::byteOf(detail::decodeUtf8(p, end))];
        out.append(s.bytes, s.len);
    }
    return out;
}

} // namespace vr::cp1252

namespace vr::cp850 {

namespace {

// Code page 850 ("Multilingual Latin 1", the DOS console code page of Western Europe), bytes
// 0x80..0xFF as IBM and Microsoft publish it; 0x00..0x7F is ASCII. It holds every character of
// Latin-1 (U+00A0..U+00FF) plus ƒ, dotless ı, the double low line and box drawing, so all
// Spanish and Portuguese letters and ¿ ¡ « » survive the console round trip.
constexpr std::array<char16_t, 128> kCp850High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, // 80..87
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, // 88..8F
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, // 90..97
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, // 98..9F
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, // A0..A7
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, // A8..AF
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, // B0..B7
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, // B8..BF
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, // C0..C7
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, // C8..CF
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, // D0..D7
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, // D8..DF
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, // E0..E7
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, // E8..EF
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8, // F0..F7
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0, // F8..FF
};

// Where code page 850 lacks a Windows-1252 character, the ANSI-to-OEM conversion picks the
// nearest character it has: letters lose their caron or diaeresis, typographic quotes and
// dashes become the plain ASCII ones, the ellipsis its first dot, single guillemets < and >,
// the bullet the middle dot. The euro (850 predates it; 858 has it), the daggers, the trade
// mark and the five undefined bytes have no sensible stand-in and become '?'.
struct BestFit {
    char16_t from;
    char16_t to;
};
constexpr std::array<BestFit, 22> kBestFit = {{
    {0x201A, u','},   // single low-9 quote
    {0x201E, u'"'},   // double low-9 quote
    {0x2026, u'.'},   // ellipsis
    {0x02C6, u'^'},   // modifier circumflex
    {0x2030, u'%'},   // per mille
    {0x0160, u'S'},   // Š
    {0x2039, u'<'},   // single left guillemet
    {0x0152, u'O'},   // Œ
    {0x017D, u'Z'},   // Ž
    {0x2018, u'\''},  // left single quote
    {0x2019, u'\''},  // right single quote
    {0x201C, u'"'},   // left double quote
    {0x201D, u'"'},   // right double quote
    {0x2022, 0x00B7}, // bullet -> middle dot
    {0x2013, u'-'},   // en dash
    {0x2014, u'-'},   // em dash
    {0x02DC, u'~'},   // small tilde
    {0x0161, u's'},   // š
    {0x203A, u'>'},   // single right guillemet
    {0x0153, u'o'},   // œ
    {0x017E, u'z'},   // ž
    {0x0178, u'Y'},   // Ÿ
}};

constexpr bool inCp850(char16_t u) {
    if (u < 0x80)
        return true;
    for (char16_t c : kCp850High)
        if (c == u)
            return true;
    return false;
}

// What each Windows-1252 byte comes back as after ANSI -> OEM -> ANSI.
constexpr std::array<char16_t, 256> makeRoundTrip() {
    std::array<char16_t, 256> t{};
    for (unsigned b = 0; b < 256; ++b) {
        const char16_t u = cp1252::unicodeOf(b);
        char16_t r = u'?';
        if (inCp850(u)) {
            r = u;
        } else {
            for (const BestFit& f : kBestFit)
                if (f.from == u && inCp850(f.to))
                    r = f.to;
        }
        t[b] = r;
    }
    return t;
}

constexpr auto kRoundTrip = makeRoundTrip();

} // namespace

char32_t roundTrip(char32_t ch) {
    if (ch < 0x80)
        return ch;
    const unsigned char b = cp1252::fromUnicode(ch);
    // The ANSI step already turned a character outside Windows-1252 into '?'.
    if (b == '?')
        return U'?';
    return kRoundTrip[b];
}

QString roundTrip(QStringView text) {
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isSurrogate(c)) {
            if (QChar::isHighSurrogate(c) && i + 1 < n &&
                QChar::isLowSurrogate(text[i + 1].unicode()))
                ++i;
            out.append(u'?');
            continue;
        }
        out.append(QChar(char16_t(roundTrip(char32_t(c)))));
    }
    return out;
}

} // namespace vr::cp850
