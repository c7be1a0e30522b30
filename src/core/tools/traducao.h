// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

namespace vr::traducao {

// When a Portuguese line still waits for its translation. The lines are compared as the
// editors hold them, UTF-8 bytes without their line break, so the check can run straight on
// an editor's buffer without building strings.
//
// The rule: a Portuguese line is untranslated when it is empty or when it equals the English
// line of the same index. Both lines are first trimmed at both ends of every character whose
// code is 32 or less (blank, tab, CR, LF, NUL and the other control characters), as the
// program's Trim does; in UTF-8 those characters are single bytes below 0x21 and no byte of a
// longer sequence falls there, so trimming bytes is trimming characters. So:
//   - a Portuguese line of blanks and control characters only counts as empty;
//   - lines that differ only in blanks at their ends count as equal ("Hello " and "Hello");
//   - the comparison is otherwise exact: case and accents count ("Ola" is a translation of
//     "Olá", and "hello" of "Hello"), and blanks inside a line count;
//   - the no-break space (U+00A0) and other characters above 127 are text, never trimmed;
//   - the whole line is compared, however long.
// Where the English pane has no line of that index (a shorter or an empty English pane) the
// English line counts as empty, so there only an empty Portuguese line is untranslated.

// The line without the characters <= 32 at its ends.
QByteArrayView aparada(QByteArrayView linha);

// Whether the line is empty once trimmed.
bool vazia(QByteArrayView linha);

// The rule above; `ingles` is the empty view where the English pane has no such line.
bool naoTraduzida(QByteArrayView portugues, QByteArrayView ingles);

} // namespace vr::traducao
