/*
 * Works out from markers in file names which companion goes with a loaded file and which language
 * a recent file belongs to. Both answers start from the case-sensitive marker test; the
 * companion's name then comes from swapping the longer ".txt" form. The marker table is built on
 * first use and never changes.
 */
#include "core/panes/companion.h"

#include <array>

namespace vr::companion {

namespace {

const std::array<QString, LanguageCount>& markers() {
    static const std::array<QString, LanguageCount> table{
        QStringLiteral("_EN"), QStringLiteral("_SP"), QStringLiteral("_BR")};
    return table;
}

} // namespace

QString marker(int lang) {
    // A negative index becomes a huge size_t, so at() throws for it too.
    return markers().at(size_t(lang));
}

QString markerForm(int lang) {
    return marker(lang) + QStringLiteral(".txt");
}

bool hasMarker(const QString& fileName, int lang) {
    return fileName.contains(marker(lang), Qt::CaseSensitive);
}

QString companionName(const QString& fileName, int fromLang, int toLang) {
    QString name = fileName;
    name.replace(markerForm(fromLang), markerForm(toLang), Qt::CaseInsensitive);
    return name;
}

std::optional<QString> companionToOpen(const QString& fileName, int fromLang, int toLang) {
    if (!hasMarker(fileName, fromLang))
        return std::nullopt;
    QString name = companionName(fileName, fromLang, toLang);
    if (name == fileName)
        return std::nullopt;
    return name;
}

std::optional<int> languageOfRecent(const QString& name) {
    for (int lang = 0; lang < LanguageCount; ++lang) {
        if (hasMarker(name, lang))
            return lang;
    }
    return std::nullopt;
}

} // namespace vr::companion
