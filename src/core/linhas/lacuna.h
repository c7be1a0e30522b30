// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace vr::linhas {

// A per-line array that takes insertions and removals in O(1) amortised where the previous
// one was: the elements sit in one buffer around a gap, and only the elements between the
// gap and the new place move. Editing keeps happening near the caret, so a line added at line
// 100,000 of 200,000 moves a few elements, not 100,000.
template <class T> class Lacuna {
public:
    std::size_t size() const { return m_dados.size() - m_tamLacuna; }
    bool empty() const { return size() == 0; }

    T operator[](std::size_t i) const { return m_dados[i < m_inicio ? i : i + m_tamLacuna]; }
    T& operator[](std::size_t i) { return m_dados[i < m_inicio ? i : i + m_tamLacuna]; }

    void clear() {
        m_dados.clear();
        m_inicio = m_tamLacuna = 0;
    }
    // Replaces everything; the gap goes to the end.
    void assign(std::vector<T>&& v) {
        m_dados = std::move(v);
        m_inicio = m_dados.size();
        m_tamLacuna = 0;
    }

    void insert(std::size_t em, std::size_t n, T valor) {
        if (n == 0)
            return;
        if (m_tamLacuna < n)
            cresce(n);
        moveLacuna(em);
        std::fill_n(m_dados.begin() + std::ptrdiff_t(m_inicio), n, valor);
        m_inicio += n;
        m_tamLacuna -= n;
    }
    void erase(std::size_t em, std::size_t n) {
        if (n == 0)
            return;
        moveLacuna(em);
        m_tamLacuna += n;
    }

private:
    void moveLacuna(std::size_t em) {
        T* d = m_dados.data();
        if (em < m_inicio) {
            std::move_backward(d + em, d + m_inicio, d + m_inicio + m_tamLacuna);
        } else if (em > m_inicio) {
            std::move(d + m_inicio + m_tamLacuna, d + em + m_tamLacuna, d + m_inicio);
        }
        m_inicio = em;
    }
    void cresce(std::size_t n) {
        // Room for the request and a quarter of the array again, so a run of insertions
        // grows the buffer a logarithmic number of times.
        const std::size_t extra = std::max<std::size_t>(n, size() / 4 + 64);
        m_dados.insert(m_dados.begin() + std::ptrdiff_t(m_inicio + m_tamLacuna), extra, T{});
        m_tamLacuna += extra;
    }

    std::vector<T> m_dados;
    std::size_t m_inicio = 0;    // where the gap starts
    std::size_t m_tamLacuna = 0; // how many free elements it holds
};

} // namespace vr::linhas
