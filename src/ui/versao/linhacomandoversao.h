// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/app/linhacomando.h"

namespace vr {

// --atualizar-versao ANTIGO_EN NOVO_EN [--saida PASTA] [--relatorio ARQ.json], with no window
// and no display: the counts and the files written on the standard output, the reason for
// doing nothing on the error output; exit status 0 or 1.
int atualizaVersaoSemJanela(const linhacomando::Pedido& pedido);

} // namespace vr
