// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>
#include <optional>

#include "core/error.h"

namespace vr {

// Reads a whole text as a signed 32-bit integer the way the width boxes have always been read:
// blanks (code 32) in front, an optional "+" or "-", then decimal digits, or hexadecimal
// digits (either case) after "$", "x", "X", "0x" or "0X". Anything else in the text, trailing
// blanks included, or a value outside -2147483648..2147483647, makes it no number.
std::optional<qint32> tryStrToInt(QStringView text);

// The error of a text that is no number: "'<text>' is not a valid integer value".
Error invalidIntegerError(const QString& text);

// As above; a text that is no number raises the error "'<text>' is not a valid integer value".
qint32 StrToInt(const QString& text);

} // namespace vr
