// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace vr::memoria {

// Where the translation memory lives: `memoria.sqlite` in `pastaPortatil` when one is given
// (a portable copy keeps it beside its settings), otherwise in the user's data folder,
// $XDG_DATA_HOME/Velarune (~/.local/share/Velarune when XDG_DATA_HOME is unset or not an
// absolute path, as the XDG rules say).
QString caminhoMemoria(const QString& pastaPortatil = QString());

// The program's one rule for which of the two applies: an installed program (the executable in
// `pastaExecutavel`, see copiaInstalada) keeps its memory in the user's data folder; a copy
// that carries its settings along keeps it beside its settings file `arquivoConfig`.
QString localDaMemoria(const QString& pastaExecutavel, const QString& arquivoConfig);

} // namespace vr::memoria
