// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

#include "core/panes/idioma.h"

namespace vr::companheiros {

// The files of one text in its three languages differ only by a marker in their names
// ("_EN", "_SP", "_BR"; its form "_EN.txt" ... is the part of the name that differs).

// Whether the language marker occurs anywhere in the full name, letter case included
// ("dialogos_en.txt" has none).
bool hasMarker(const QString& fileName, Idioma lang);

// The name with every occurrence of `fromLang`'s marker form, in any letter case and also
// inside folder names, replaced by `toLang`'s marker form written exactly as "_XX.txt".
QString companionName(const QString& fileName, Idioma fromLang, Idioma toLang);

// The companion that a file loaded into `fromLang`'s pane brings into `toLang`'s pane, or
// nullopt when it brings none: the name lacks `fromLang`'s marker, or the companion name is
// the loaded name itself (a marker without its marker form, as in "a_EN.dat" or a folder
// "MY_ENTRIES"), which would only load the same file a second time into another language.
// Whether the file exists and the pane is free is the caller's concern.
std::optional<QString> companionToOpen(const QString& fileName, Idioma fromLang, Idioma toLang);

// The language whose pane receives a recent file: the first of "_EN", "_SP", "_BR" found in
// the name, letter case included; nullopt when none is.
std::optional<Idioma> languageOfRecent(const QString& name);

} // namespace vr::companheiros
