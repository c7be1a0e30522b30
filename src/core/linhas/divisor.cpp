// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/linhas/divisor.h"

#include <algorithm>
#include <cstring>

#include "core/tools/traducao.h"

namespace vr::linhas {

QByteArrayView DivisorLinhas::proxima() {
    if (m_acabou)
        return {};
    const char* const inicio = m_p;
    const std::size_t resta = std::size_t(m_fim - inicio);
    // The editors hold CR LF breaks: a search for LF finds the break, and a search for CR in
    // the same stretch tells whether a lone CR came first.
    // (memchr is never handed the null pointer of an empty view, even for no bytes.)
    const auto* lf =
        resta ? static_cast<const char*>(std::memchr(inicio, '\n', resta)) : nullptr;
    const char* const ate = lf ? lf : m_fim;
    const std::size_t antes = std::size_t(ate - inicio);
    const auto* cr =
        antes ? static_cast<const char*>(std::memchr(inicio, '\r', antes)) : nullptr;
    if (cr) {
        // A CR ends the line; it takes the LF right after it as part of the same break.
        m_p = (cr + 1 == lf) ? lf + 1 : cr + 1;
        return QByteArrayView(inicio, cr - inicio);
    }
    if (lf) {
        m_p = lf + 1;
        return QByteArrayView(inicio, lf - inicio);
    }
    m_acabou = true;
    m_p = m_fim;
    return QByteArrayView(inicio, m_fim - inicio);
}

int primeiraDiferencaVazia(const std::vector<QByteArrayView>& textos) {
    std::vector<DivisorLinhas> divisores;
    for (QByteArrayView t : textos) {
        if (!t.isEmpty())
            divisores.emplace_back(t);
    }
    if (divisores.size() < 2)
        return -1;
    for (int i = 0;; ++i) {
        bool algumaVazia = false, algumaCheia = false, restam = false;
        for (DivisorLinhas& d : divisores) {
            restam = restam || d.temMais();
            // Past its end a text gives the empty view: its lines there count as empty.
            (traducao::vazia(d.proxima()) ? algumaVazia : algumaCheia) = true;
        }
        if (!restam)
            return -1;
        if (algumaVazia && algumaCheia)
            return i;
    }
}

} // namespace vr::linhas
