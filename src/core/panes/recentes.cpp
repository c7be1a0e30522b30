// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/panes/recentes.h"

#include <algorithm>

namespace vr::recentes {

Slots record(const Slots& list, const QString& name) {
    if (name.isEmpty())
        return list;
    // The result starts as a copy and the caller's list is only read, so the search below always
    // compares against the order before the move.
    Slots result = list;
    // The search runs from the oldest slot up, so with a duplicated name (only a hand-edited
    // file holds one) the older copy is the one that moves.
    for (int k = SlotCount - 1; k >= 1; --k) {
        if (list[size_t(k)] == name) {
            // Rotating slots 0 to k by one lifts the found name to the top and shifts the ones
            // above it down. With A B C D E and C recorded, k is 2 and the list becomes C A B D E.
            std::rotate(result.begin(), result.begin() + k, result.begin() + k + 1);
            return result;
        }
    }
    // Tested last because the loop stops at slot 2: a second copy lower down has already been
    // moved up by then.
    if (list[0] == name)
        return result;
    // The rotation brings the oldest name round to index 0, where the next line overwrites it, and
    // that is how the fifth name drops out.
    std::rotate(result.begin(), result.end() - 1, result.end());
    result[0] = name;
    return result;
}

int countNonEmpty(const Slots& list) {
    return int(
        std::count_if(list.begin(), list.end(), [](const QString& s) { return !s.isEmpty(); }));
}

QStringList entriesToShow(int numRecentes, const Slots& values) {
    // A negative count needs no test of its own, since the loop then never runs.
    const int n = std::min(numRecentes, SlotCount);
    QStringList entries;
    for (int k = 0; k < n; ++k) {
        if (!values[size_t(k)].isEmpty())
            entries.append(values[size_t(k)]);
    }
    return entries;
}

QString menuCaption(const QString& path) {
    QString caption = path;
    caption.replace(QLatin1Char('&'), QLatin1String("&&"));
    caption.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return caption;
}

} // namespace vr::recentes

#include "core/settings/chaves.h"
#include "core/settings/inifile.h"

namespace vr::recentes {

Slots read(IniFile& ini) {
    Slots lista;
    for (int k = 0; k < SlotCount; ++k)
        lista[size_t(k)] = ini.ReadString(chaves::Recentes, QString::number(k + 1), QString());
    return lista;
}

int readCount(IniFile& ini) {
    return ini.ReadInteger(chaves::Recentes, chaves::NumRecentes, chaves::NumRecentesPadrao);
}

void write(IniFile& ini, const Slots& list) {
    for (int k = 0; k < SlotCount; ++k) {
        if (!list[size_t(k)].isEmpty())
            ini.WriteString(chaves::Recentes, QString::number(k + 1), list[size_t(k)]);
    }
    // The number counts the names in this list, not the keys in the file, which may still hold
    // names under slots skipped above.
    ini.WriteInteger(chaves::Recentes, chaves::NumRecentes, countNonEmpty(list));
}

} // namespace vr::recentes
