// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace vr::memoria {

// Where the translation memory lives: `memoria.sqlite` in `pastaPortatil` when one is given
// (a portable copy keeps it beside its settings), otherwise in the user's data folder,
// $XDG_DATA_HOME/Velarune (~/.local/share/Velarune when XDG_DATA_HOME is unset or not an
// absolute path, as the XDG rules say). The caller decides which applies.
QString caminhoMemoria(const QString& pastaPortatil = QString());

} // namespace vr::memoria
