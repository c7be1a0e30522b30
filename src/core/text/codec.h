// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows-1252, bijective over all 256 byte values: the five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same number and back.
namespace vr::cp1252 {

QChar toUnicode(unsigned char byte);
// The byte for a character; characters the code page cannot hold give '?'.
unsigned char fromUnicode(char32_t ch);

QString decode(QByteArrayView bytes);
QByteArray encode(QStringView text);

// Straight between Windows-1252 bytes and UTF-8 bytes, without a QString in between: the
// file boundary of the editors works on UTF-8.
QByteArray toUtf8(QByteArrayView bytes);
QByteArray fromUtf8(QByteArrayView utf8);

// What a text becomes once saved and read back: every character the code page holds stays
// (NUL and the five C1 controls above included), every other one becomes the '?' encode()
// writes for it (a surrogate pair is one character, so one '?'). Text that needs no change
// comes back as it is, without a copy.
QString representable(const QString& text);
// The same over UTF-8 bytes, the form the editors hold.
QByteArray representableUtf8(const QByteArray& utf8);
// Whether representable() would leave the text as it is.
bool isRepresentable(QStringView text);

} // namespace vr::cp1252

namespace vr::cp850 {

// What a character typed into the Spanish editor becomes after the round trip through the
// console code page (850) and back: characters 850 holds come back unchanged, others come
// back as that conversion yields (a best-fit letter where one exists, else '?').
QString roundTrip(QStringView text);
char32_t roundTrip(char32_t ch);

} // namespace vr::cp850
