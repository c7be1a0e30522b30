// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "core/app/linhacomando.h"
#include "core/glossary/armazemglossario.h"

namespace vr {

// The glossary's import and export, as the window's commands and the command line run them:
// the report for the user, or the reason a file was refused (thrown as vr::Error; nothing of a
// refused file is kept).
QString importaGlossario(glossario::ArmazemGlossario& armazem, const QString& arquivo);
QString exportaGlossario(glossario::ArmazemGlossario& armazem, const QString& arquivo);

// --importar-glossario / --exportar-glossario: the glossary the window would use, without a
// window (and without a display). The report goes to the standard output with status 0; a
// failure to the error output with status 1.
int trocaGlossario(int argc, char* argv[], const linhacomando::Pedido& pedido);

} // namespace vr
