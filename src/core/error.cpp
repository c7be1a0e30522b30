// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/error.h"

namespace vr {

// Adds a closing full stop judged by the last UTF-16 unit; empty stays empty.
QString withFullStop(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

} // namespace vr
