// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// A pane's whole text as the editor holds it (every line break CR LF) and its list of lines.
namespace vr::textopainel {

// The lines of the text, as the editor counts them: a final line break adds no line and the
// empty text has none.
QStringList splitLines(const QString& crlfText);

// The text a line-by-line refill leaves: every line followed by CR LF (the empty list gives
// the empty text).
QString joinLines(const QStringList& lines);

// Editor positions count characters (code points); QString sizes count UTF-16 units. They
// differ for a character outside the Basic Multilingual Plane, which takes two units.
qsizetype characterCount(QStringView text);

// The first `characters` characters of the text (all of it when it is shorter), never ending
// in half a surrogate pair.
QStringView leftCharacters(QStringView text, qsizetype characters);

} // namespace vr::textopainel
