// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace vr {

// Removes every character whose code is 32 or less from both ends; characters above 127,
// such as the no-break space, stay.
inline QString trimControls(const QString& s) {
    qsizetype begin = 0, end = s.size();
    while (begin < end && s.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && s.at(end - 1).unicode() <= 32)
        --end;
    return (begin == 0 && end == s.size()) ? s : s.mid(begin, end - begin);
}

} // namespace vr
