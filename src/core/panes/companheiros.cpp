// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/panes/companheiros.h"

namespace vr::companheiros {

bool hasMarker(const QString& fileName, Idioma lang) {
    return fileName.contains(dadosIdioma(lang).marcador, Qt::CaseSensitive);
}

QString companionName(const QString& fileName, Idioma fromLang, Idioma toLang) {
    QString name = fileName;
    // Ignoring case here matters even though companionToOpen asks for an exact marker:
    // "MY_ENTRIES/a_en.txt" passes through its folder name, and towards Espanhol it becomes
    // "MY_ENTRIES/a_SP.txt".
    name.replace(dadosIdioma(fromLang).formaMarcador, dadosIdioma(toLang).formaMarcador,
                 Qt::CaseInsensitive);
    return name;
}

std::optional<QString> companionToOpen(const QString& fileName, Idioma fromLang, Idioma toLang) {
    if (!hasMarker(fileName, fromLang))
        return std::nullopt;
    QString name = companionName(fileName, fromLang, toLang);
    if (name == fileName)
        return std::nullopt;
    return name;
}

std::optional<Idioma> languageOfRecent(const QString& name) {
    // The order of Idiomas settles names with several markers: "a_BR_EN.txt" gives Ingles,
    // although "_BR" stands first in the name.
    for (Idioma lang : Idiomas) {
        if (hasMarker(name, lang))
            return lang;
    }
    return std::nullopt;
}

} // namespace vr::companheiros
