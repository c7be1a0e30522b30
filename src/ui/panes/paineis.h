// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "core/panes/idioma.h"

namespace vr {

class PainelIdioma;

// The window's three language panes, indexed by Idioma; the rooms that work over all of them
// take this array.
using Paineis = std::array<PainelIdioma*, NumIdiomas>;

} // namespace vr
