// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/versao/linhacomandoversao.h"

#include <cstdio>

#include "core/versao/atualizacaoarquivos.h"

namespace vr {

// Passes the request's paths to versao::atualizaArquivos, then turns its result into console text
// and an exit status.
int atualizaVersaoSemJanela(const linhacomando::Pedido& pedido) {
    // With fewer than two files in the request, value() yields an empty name instead of reading
    // past the list's end.
    const versao::ResultadoArquivos r = versao::atualizaArquivos(
        pedido.arquivos.value(0), pedido.arquivos.value(1), pedido.pastaSaida,
        pedido.arquivoRelatorio);
    if (!r.ok) {
        std::fputs(("velarune: " + r.texto).toLocal8Bit().constData(), stderr);
        return linhacomando::SaidaFalha;
    }
    std::fputs(r.texto.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
    return linhacomando::SaidaOk;
}

} // namespace vr
