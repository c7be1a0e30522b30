// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/app/linhacomando.h"

namespace vr {

// --verificar and --estatisticas: a translation folder (or one English file with its
// companions) examined without a window and without a display; the answer on the standard
// output in the form asked for, a path that cannot be used on the error output.
int executaProjetoNaLinhaDeComando(int argc, char* argv[], const linhacomando::Pedido& pedido);

} // namespace vr
