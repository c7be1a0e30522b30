#pragma once

#include <QString>
#include <optional>

namespace vr::companion {

// The files of one text in its three languages differ only by a marker in their names.
// Languages are indexed 0 English, 1 Spanish, 2 Portuguese; any other index throws
// std::out_of_range (a programming error, not a user's one).
constexpr int LanguageCount = 3;

// "_EN", "_SP", "_BR": decides whether a name belongs to a language at all.
QString marker(int lang);
// "_EN.txt", "_SP.txt", "_BR.txt": the part of the name that differs between the versions.
QString markerForm(int lang);

// Whether the language marker occurs anywhere in the full name, letter case included
// ("dialogos_en.txt" has none).
bool hasMarker(const QString& fileName, int lang);

// The name with every occurrence of `fromLang`'s marker form, in any letter case and also
// inside folder names, replaced by `toLang`'s marker form written exactly as "_XX.txt".
QString companionName(const QString& fileName, int fromLang, int toLang);

// The companion that a file loaded into `fromLang`'s pane brings into `toLang`'s pane, or
// nullopt when it brings none: the name lacks `fromLang`'s marker, or the companion name is
// the loaded name itself (a marker without its marker form, as in "a_EN.dat" or a folder
// "MY_ENTRIES"), which would only load the same file a second time into another language.
// Whether the file exists and the pane is free is the caller's concern.
std::optional<QString> companionToOpen(const QString& fileName, int fromLang, int toLang);

// The language whose pane receives a recent file: the first of "_EN", "_SP", "_BR" found in
// the name, letter case included; nullopt when none is.
std::optional<int> languageOfRecent(const QString& name);

} // namespace vr::companion
