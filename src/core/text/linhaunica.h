// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

// A line of a pane is one entry of the game's file: whatever the program puts into a line (a
// memory suggestion, filled repetitions, a copied source line) must stay one line, or every
// later entry would pair with the wrong English line. Stored and imported translations may
// hold line breaks (a TMX unit written on two lines); these functions are how such a text is
// shown and inserted.
namespace vr::linhaunica {

// A line break as a text from outside may hold one: CR LF, a lone CR, a lone LF, and the
// Unicode breaks NEL (U+0085), LINE SEPARATOR (U+2028) and PARAGRAPH SEPARATOR (U+2029).
bool temQuebra(QStringView texto);

// The text as one line: every line break (CR LF counting as one) becomes one blank, so the
// words on both sides stay apart; the text without breaks is returned as it is.
QString emUmaLinha(QStringView texto);

// The text as a list shows it: every line break becomes the mark ⏎ (U+23CE), so the
// translator sees where the stored text broke before inserting it as one line.
inline constexpr char16_t MarcaQuebra = u'\u23CE';
QString comMarcaDeQuebra(QStringView texto);

} // namespace vr::linhaunica
