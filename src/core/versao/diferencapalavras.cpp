// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/versao/diferencapalavras.h"

#include <algorithm>

namespace vr::versao {

namespace {

// Finds the words that differ between two lines and renders them. palavras cuts each line into
// words, diferencaPalavras marks those of a longest common subsequence as kept, and trechos turns
// the marks into pieces. Words and pieces hold only offsets, so marcaTrechos must get the very
// line its pieces were cut from.
struct Palavra {
    qsizetype inicio;
    qsizetype tamanho;
};

std::vector<Palavra> palavras(QStringView s) {
    std::vector<Palavra> v;
    qsizetype k = 0;
    while (k < s.size()) {
        if (s[k].isSpace()) {
            ++k;
            continue;
        }
        const qsizetype ini = k;
        if (s[k].isLetterOrNumber() || s[k].isMark()) {
            // A letter outside the basic plane takes two UTF-16 units, neither a letter by itself;
            // accepting surrogates keeps the word whole.
            while (k < s.size() && (s[k].isLetterOrNumber() || s[k].isMark() || s[k].isSurrogate()))
                ++k;
        } else {
            // A surrogate pair is stepped over whole, so it is never split between two pieces.
            // "+10%" gives "+", "10" and "%".
            k += (s[k].isHighSurrogate() && k + 1 < s.size()) ? 2 : 1;
        }
        v.push_back({ini, k - ini});
    }
    return v;
}

// Pieces of one side from its words and which of them are kept.
std::vector<Trecho> trechos(QStringView s, const std::vector<Palavra>& p,
                            const std::vector<char>& mantida) {
    std::vector<Trecho> t;
    auto junta = [&](qsizetype ini, qsizetype fim, bool mudou) {
        if (fim <= ini)
            return;
        // Spans must come in order and without gaps, as the last piece is stretched to the new
        // end.
        if (!t.empty() && t.back().mudou == mudou)
            t.back().tamanho = fim - t.back().inicio;
        else
            t.push_back({ini, fim - ini, mudou});
    };
    qsizetype pos = 0;
    for (size_t k = 0; k < p.size(); ++k) {
        const bool mudou = !mantida[k];
        // A blank before a word goes with what is around it: changed only between two changed
        // words.
        const bool antesMudou = mudou && k > 0 && !mantida[k - 1];
        junta(pos, p[k].inicio, antesMudou);
        junta(p[k].inicio, p[k].inicio + p[k].tamanho, mudou);
        pos = p[k].inicio + p[k].tamanho;
    }
    // A line with no words becomes one unchanged piece, and an empty line gives none.
    junta(pos, s.size(), false);
    return t;
}

} // namespace

DiferencaPalavras diferencaPalavras(QStringView antigo, QStringView novo) {
    const std::vector<Palavra> a = palavras(antigo), b = palavras(novo);
    const size_t n = a.size(), m = b.size();
    std::vector<char> ma(n, 0), mb(m, 0);
    // Lines are short: the full longest common subsequence of their words.
    std::vector<int> t((n + 1) * (m + 1), 0);
    auto at = [&](size_t x, size_t y) -> int& { return t[x * (m + 1) + y]; };
    auto igual = [&](size_t x, size_t y) {
        return antigo.sliced(a[x].inicio, a[x].tamanho) == novo.sliced(b[y].inicio, b[y].tamanho);
    };
    // at(x, y) is the longest match from those words on; filling from the end has the cells it
    // needs ready.
    for (size_t x = n; x-- > 0;)
        for (size_t y = m; y-- > 0;)
            at(x, y) = igual(x, y) ? at(x + 1, y + 1) + 1 : std::max(at(x + 1, y), at(x, y + 1));
    size_t x = 0, y = 0;
    while (x < n && y < m) {
        if (igual(x, y)) {
            ma[x++] = 1;
            mb[y++] = 1;
        } else if (at(x + 1, y) >= at(x, y + 1)) {
            ++x;
        } else {
            ++y;
        }
    }
    return {trechos(antigo, a, ma), trechos(novo, b, mb)};
}

QString marcaTrechos(QStringView linha, const std::vector<Trecho>& trechos) {
    QString s;
    for (const Trecho& t : trechos) {
        // Escaped piece by piece, since the offsets count characters of the raw line.
        const QString parte = linha.sliced(t.inicio, t.tamanho).toString().toHtmlEscaped();
        s += t.mudou ? QStringLiteral("<b><u>") + parte + QStringLiteral("</u></b>") : parte;
    }
    return s;
}

} // namespace vr::versao
