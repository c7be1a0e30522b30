// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace vr {

class LineCollator;

// Neverwinter Nights text is one entry per line: "key: value", with the value's own line
// breaks written as the four characters "{\n}". Hand-edited files spread values over several
// lines; these functions put each entry back on one line.
//
// An entry starts at a line whose text before its first colon is a key of 1 to 6 characters
// ending in a digit and at least as long as the key of the entry being collected (so
// "9: ..." inside the value of entry "10" stays part of it). Every other non-blank line
// continues the current entry; text before the first entry start opens the first entry's
// value, and a text with no entry start at all gives no lines.

// The entries in the order they appear, one line each, unsorted.
QStringList ColetaEntradasNwN(const QStringList& linhas);

// The entries sorted as the pane's sort orders lines (a text order: "10: a" before "2: b").
// Pure: the caller replaces the pane's text with the result only when it succeeds.
QStringList CorrigeFormatacaoNwN(const QStringList& linhas, const LineCollator& collator);

} // namespace vr
