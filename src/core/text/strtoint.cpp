// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/strtoint.h"

#include "core/error.h"

#include <limits>

namespace vr {

namespace {

// Gives -1 for whatever is no digit in this base, so letters count only in base 16 and digits of
// other scripts never do.
int digitValue(QChar c, int base) {
    const char16_t u = c.unicode();
    int v = -1;
    if (u >= u'0' && u <= u'9')
        v = u - u'0';
    else if (base == 16 && u >= u'a' && u <= u'f')
        v = u - u'a' + 10;
    else if (base == 16 && u >= u'A' && u <= u'F')
        v = u - u'A' + 10;
    return v;
}

} // namespace

std::optional<qint32> tryStrToInt(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    // The prefix is looked for after the sign, so "-$10" gives -16.
    if (i < n && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // Catches an empty text, a lone sign and a bare prefix such as "0x", which would otherwise
    // read as 0.
    if (i == n)
        return std::nullopt; // no digits at all
    // The magnitude stays within 2^31 + base, far inside 64 bits, because it is checked
    // after every digit.
    constexpr qint64 limit = qint64(1) << 31;
    qint64 magnitude = 0;
    for (; i < n; ++i) {
        const int d = digitValue(text[i], base);
        if (d < 0)
            return std::nullopt;
        magnitude = magnitude * base + d;
        // The limit itself is let through because -2147483648 needs it; the same magnitude without
        // a minus is turned away below. Stopping here also keeps a long run of digits from
        // overflowing.
        if (magnitude > limit)
            return std::nullopt;
    }
    const qint64 value = negative ? -magnitude : magnitude;
    // Hexadecimal follows the same range and does not wrap into negatives: "$80000000" is refused,
    // "-$80000000" is the lowest value.
    if (value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(value);
}

Error invalidIntegerError(const QString& text) {
    return Error(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

qint32 StrToInt(const QString& text) {
    if (const auto v = tryStrToInt(text))
        return *v;
    throw invalidIntegerError(text);
}

} // namespace vr
