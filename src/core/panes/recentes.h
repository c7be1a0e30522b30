// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace vr::recentes {

// The five most recently opened names; index 0 is slot 1, the most recent. An empty string
// is an empty slot.
constexpr int SlotCount = 5;
using Slots = std::array<QString, SlotCount>;

// The list after recording `name` at the top. Names match exactly, letter case included, so
// two spellings of one path are two entries. A name already in slots 2 to 5 moves to slot 1
// and the names above it move down one; a name in slot 1 moves nothing; a new name pushes
// every name down and the fifth one out. An empty name changes nothing.
Slots record(const Slots& list, const QString& name);

// The number of non-empty slots, stored beside the names.
int countNonEmpty(const Slots& list);

// The names the submenu shows, in key order: the first `numRecentes` of the five stored values
// (at most five, none for zero or less), leaving out empty ones, so a hand-edited list with
// gaps still shows every name it holds.
QStringList entriesToShow(int numRecentes, const Slots& values);

// The caption of a submenu entry: "&" doubled so the menu shows it instead of taking it for an
// accelerator mark, and a tab (which would start the shortcut column) shown as a blank. The
// entry keeps the exact path apart from its caption, so it reopens that very file.
QString menuCaption(const QString& path);

} // namespace vr::recentes

namespace vr {
class IniFile;
}

namespace vr::recentes {

// The five slots as the settings file holds them (section "Recentes", keys "1" to "5").
Slots read(IniFile& ini);
// The number of names the submenu shows ("NumRecentes").
int readCount(IniFile& ini);
// Writes the non-empty slots under their keys and their number as "NumRecentes". An empty slot
// is not written: whatever the file holds under its key stays.
void write(IniFile& ini, const Slots& list);

} // namespace vr::recentes
