// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/memory/repeticoes.h"

#include <vector>

#include "core/linhas/divisor.h"
#include "core/tools/traducao.h"

namespace vr::memoria {

namespace {

// Finds the untranslated lines whose English repeats that of a line just translated, then rebuilds
// the translation text with those lines filled in. Both steps split with DivisorLinhas, so an
// index found by the first names the same line in the second, as long as both are given the same
// translation text.
std::vector<QByteArrayView> linhasDe(QByteArrayView texto) {
    std::vector<QByteArrayView> linhas;
    linhas::DivisorLinhas d(texto);
    while (d.temMais())
        linhas.push_back(d.proxima());
    return linhas;
}

} // namespace

Repeticoes repeticoesDe(QByteArrayView ingles, QByteArrayView portugues, int linha) {
    Repeticoes r;
    if (linha < 0)
        return r;
    const std::vector<QByteArrayView> en = linhasDe(ingles);
    const std::vector<QByteArrayView> pt = linhasDe(portugues);
    if (size_t(linha) >= en.size() || size_t(linha) >= pt.size())
        return r;
    const QByteArrayView original = traducao::aparada(en[size_t(linha)]);
    const QByteArrayView traduzida = pt[size_t(linha)];
    // The translation is compared with the untrimmed English line, as in the loop below, so both
    // uses apply the same test.
    if (original.isEmpty() || traducao::naoTraduzida(traduzida, en[size_t(linha)]))
        return r;
    const size_t n = std::min(en.size(), pt.size());
    for (size_t k = 0; k < n; ++k)
        if (k != size_t(linha) && traducao::aparada(en[k]) == original &&
            traducao::naoTraduzida(pt[k], en[k]))
            r.linhas << int(k);
    if (r.linhas.isEmpty())
        return r;
    // Split where the editor splits, the line holds no break: filled in, it stays one line.
    r.traducao = traduzida.toByteArray();
    return r;
}

QByteArray preencheRepeticoes(QByteArrayView portugues, const Repeticoes& r) {
    QByteArray novo;
    novo.reserve(portugues.size() + r.linhas.size() * r.traducao.size());
    linhas::DivisorLinhas d(portugues);
    const char* const inicio = portugues.data();
    qsizetype lido = 0; // bytes of `portugues` already handled
    qsizetype proximo = 0;
    for (int k = 0; d.temMais(); ++k) {
        const QByteArrayView linha = d.proxima();
        // A view with null data has no offset from inicio, so the line is placed at lido; break
        // bytes not copied now go out with a later copy.
        const qsizetype comeco = linha.data() ? linha.data() - inicio : lido;
        novo += portugues.sliced(lido, comeco - lido); // the break before the line
        // One cursor suffices because r.linhas is ascending; an index out of order would stall it
        // and leave the rest unfilled.
        if (proximo < r.linhas.size() && r.linhas[proximo] == k) {
            novo += r.traducao;
            ++proximo;
        } else {
            novo += linha;
        }
        lido = comeco + linha.size();
    }
    // What follows the last line, such as a final break, is copied here.
    novo += portugues.sliced(lido);
    return novo;
}

} // namespace vr::memoria
