// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sync/comparacao.h"

#include <cmath>

#include "core/text/textopainel.h"

namespace vr::sincronia {

// Splits a pane line into the strip's head and the tail kept for write-back, and computes the
// sideways scrolling of the panes in whole characters.
PartesLinha divideLinha(QStringView linhaInteira, bool aparada, int limite) {
    const QStringView cabeca = textopainel::leftCharacters(linhaInteira, limite);
    PartesLinha partes{cabeca.toString(), {}};
    if (cabeca.size() == linhaInteira.size())
        return partes;
    qsizetype corte = cabeca.size();
    if (aparada) {
        // Only the tail's start moves back: "abc def" with limit 4 gives "abc " and " def".
        while (corte > 0 && cabeca.at(corte - 1).unicode() <= 32)
            --corte;
    }
    partes.cauda = linhaInteira.mid(corte).toString();
    return partes;
}

int caracteresVisiveis(double largura, double larguraCaractere) {
    if (largura <= 0 || larguraCaractere <= 0)
        return 0;
    return int(std::ceil(largura / larguraCaractere));
}

int deslocamentoHorizontal(int coluna, int visiveis) {
    // With 80 visible, column 170 gives 2 * 65 = 130.
    return int((qint64(coluna) / visiveis) * (visiveis - SobreposicaoHorizontal));
}

} // namespace vr::sincronia
