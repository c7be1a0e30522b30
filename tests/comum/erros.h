// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The message of the error a call raises, the same way in every suite.

#include <QString>

#include "core/error.h"

namespace teste {

// The message of the vr::Error that f() throws; empty when it throws none. Any other
// exception goes on to the test, which then fails with it.
template <typename F> QString erroDe(F&& f) {
    try {
        f();
    } catch (const vr::Error& e) {
        return e.message();
    }
    return {};
}

} // namespace teste
