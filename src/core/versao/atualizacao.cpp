// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/versao/atualizacao.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <set>

namespace vr::versao {

namespace {

// Each distinct line gets a number, so the comparison compares integers.
struct Numeros {
    std::vector<int> a; // old lines
    std::vector<int> b; // new lines
    // Ids run from 0 to distintos - 1, so this is also the size of every table indexed by id.
    int distintos = 0;
};

// Numbers go out by first appearance, old lines first: old {x, y, x} and new {y, z} give a = {0,
// 1, 0}, b = {1, 2} and distintos = 3. The hash keys are views into the lists' own bytes, so both
// lists must stay unchanged while it runs.
Numeros numera(const QByteArrayList& antigo, const QByteArrayList& novo) {
    Numeros n;
    QHash<QByteArrayView, int> ids;
    ids.reserve(antigo.size() + novo.size());
    auto id = [&](const QByteArray& linha) {
        auto it = ids.constFind(QByteArrayView(linha));
        if (it != ids.constEnd())
            return *it;
        ids.insert(QByteArrayView(linha), n.distintos);
        return n.distintos++;
    };
    n.a.reserve(size_t(antigo.size()));
    n.b.reserve(size_t(novo.size()));
    for (const QByteArray& l : antigo)
        n.a.push_back(id(l));
    for (const QByteArray& l : novo)
        n.b.push_back(id(l));
    return n;
}

// The patience diff: fills novoParaAntigo / antigoParaNovo with the pairs of equal lines it
// keeps (all in the same order in both files).
class Diferenca {
public:
    // Keeps references to the numbers and to both maps, so all of them must outlive the object.
    // The maps must already have one entry per line, with -1 for unpaired: par only overwrites
    // entries and never grows them.
    Diferenca(const Numeros& n, std::vector<int>& novoParaAntigo, std::vector<int>& antigoParaNovo)
        : m_a(n.a), m_b(n.b), m_na(novoParaAntigo), m_an(antigoParaNovo),
          m_contaA(size_t(n.distintos), 0), m_contaB(size_t(n.distintos), 0),
          m_posA(size_t(n.distintos), -1), m_posB(size_t(n.distintos), -1) {}

    // Works from an explicit stack, so the many nested stretches of a long file do not deepen the
    // call stack. The stretches waiting in it never overlap, so the order they are taken in does
    // not change the pairs.
    void executa() {
        std::vector<Faixa> pilha{{0, int(m_a.size()), 0, int(m_b.size())}};
        while (!pilha.empty()) {
            Faixa f = pilha.back();
            pilha.pop_back();
            faixa(f, pilha);
        }
    }

private:
    // Half-open ranges: old lines a0 to a1 - 1 against new lines b0 to b1 - 1.
    struct Faixa {
        int a0, a1, b0, b1;
    };

    // Old index first, new index second. Both maps change together, so that na[i] == j holds
    // exactly when an[j] == i.
    void par(int j, int i) {
        m_na[size_t(i)] = j;
        m_an[size_t(j)] = i;
    }

    void faixa(Faixa f, std::vector<Faixa>& pilha) {
        // Equal lines at both ends pair at once: this is also what grows an anchor into its
        // neighbours, the lines found more than once among them.
        while (f.a0 < f.a1 && f.b0 < f.b1 && m_a[size_t(f.a0)] == m_b[size_t(f.b0)])
            par(f.a0++, f.b0++);
        while (f.a0 < f.a1 && f.b0 < f.b1 && m_a[size_t(f.a1 - 1)] == m_b[size_t(f.b1 - 1)])
            par(--f.a1, --f.b1);
        // With one side used up, whatever remains on the other has no partner here and keeps its
        // -1 for the later steps.
        if (f.a0 >= f.a1 || f.b0 >= f.b1)
            return;

        // The ids seen in this stretch, each entered once: the first loop enters those of the old
        // side, the second only those the old side lacked. They are what has to be zeroed again
        // below.
        std::vector<int> tocados;
        for (int j = f.a0; j < f.a1; ++j) {
            const int id = m_a[size_t(j)];
            if (m_contaA[size_t(id)]++ == 0 && m_contaB[size_t(id)] == 0)
                tocados.push_back(id);
            // Holds the last position seen, so it means something only where the count is 1. That
            // is also why it needs no reset between stretches.
            m_posA[size_t(id)] = j;
        }
        for (int i = f.b0; i < f.b1; ++i) {
            const int id = m_b[size_t(i)];
            if (m_contaB[size_t(id)]++ == 0 && m_contaA[size_t(id)] == 0)
                tocados.push_back(id);
            m_posB[size_t(id)] = i;
        }
        // Lines found once on each side, in the new file's order: (old, new).
        std::vector<std::pair<int, int>> unicas;
        for (int i = f.b0; i < f.b1; ++i) {
            const int id = m_b[size_t(i)];
            if (m_contaA[size_t(id)] == 1 && m_contaB[size_t(id)] == 1)
                unicas.emplace_back(m_posA[size_t(id)], i);
        }
        // The counts must be all zero when the next stretch starts. Clearing only the touched ids
        // keeps the cost in step with the stretch instead of with the number of distinct lines in
        // both files.
        for (int id : tocados) {
            m_contaA[size_t(id)] = 0;
            m_contaB[size_t(id)] = 0;
        }

        if (unicas.empty()) {
            subsequencia(f);
            return;
        }
        // The longest run of anchors whose old lines are in order too (patience sorting).
        std::vector<int> topos;           // per pile: index into unicas of its top
        // For each anchor, the index in unicas of the one before it in its chain; -1 starts a
        // chain.
        std::vector<int> anterior(unicas.size(), -1);
        for (size_t k = 0; k < unicas.size(); ++k) {
            const int j = unicas[k].first;
            auto it = std::lower_bound(topos.begin(), topos.end(), j, [&](int t, int v) {
                return unicas[size_t(t)].first < v;
            });
            if (it != topos.begin())
                anterior[k] = *(it - 1);
            if (it == topos.end())
                topos.push_back(int(k));
            else
                *it = int(k);
        }
        std::vector<std::pair<int, int>> ancoras;
        // The top of the last pile ends a longest chain. The links lead from its end to its start,
        // hence the reversal. There is at least one pile, since unicas is not empty here.
        for (int k = topos.back(); k >= 0; k = anterior[size_t(k)])
            ancoras.push_back(unicas[size_t(k)]);
        std::reverse(ancoras.begin(), ancoras.end());

        int a = f.a0, b = f.b0;
        for (const auto& [j, i] : ancoras) {
            par(j, i);
            // The gap before the anchor becomes a stretch of its own, in which lines repeated in
            // the larger one may now be unique. The anchor itself is left out, so stretches keep
            // shrinking and the loop in executa ends.
            if (a < j || b < i)
                pilha.push_back({a, j, b, i});
            a = j + 1;
            b = i + 1;
        }
        if (a < f.a1 || b < f.b1)
            pilha.push_back({a, f.a1, b, f.b1});
    }

    // A stretch without anchors: the longest common subsequence when it is short; a long one
    // is left to the moves and the pairing of changed lines.
    void subsequencia(const Faixa& f) {
        const int n = f.a1 - f.a0, m = f.b1 - f.b0;
        // The product is taken in 64 bits, as two long stretches would overflow an int. The limit
        // also keeps the cells within 16 bits: the common length is at most the shorter side,
        // which cannot exceed 2000 when the product is at most 4,000,000.
        if (qint64(n) * m > 4'000'000)
            return;
        // One row and one column more than there are lines; they stay zero and stand for an
        // exhausted side, so at(x + 1, y + 1) is valid for every real line.
        std::vector<quint16> t(size_t(n + 1) * size_t(m + 1), 0);
        auto at = [&](int x, int y) -> quint16& { return t[size_t(x) * size_t(m + 1) + size_t(y)]; };
        // Filled from the end, so at(x, y) is the longest common length of what follows from x and
        // y on. That lets the walk below go forward from the start.
        for (int x = n - 1; x >= 0; --x)
            for (int y = m - 1; y >= 0; --y)
                at(x, y) = m_a[size_t(f.a0 + x)] == m_b[size_t(f.b0 + y)]
                               ? quint16(at(x + 1, y + 1) + 1)
                               : std::max(at(x + 1, y), at(x, y + 1));
        int x = 0, y = 0;
        // An equal pair can be taken at once without losing length. Otherwise the walk drops the
        // line whose loss costs nothing; on a tie the old line goes first.
        while (x < n && y < m) {
            if (m_a[size_t(f.a0 + x)] == m_b[size_t(f.b0 + y)]) {
                par(f.a0 + x, f.b0 + y);
                ++x;
                ++y;
            } else if (at(x + 1, y) >= at(x, y + 1)) {
                ++x;
            } else {
                ++y;
            }
        }
    }

    const std::vector<int>& m_a;
    const std::vector<int>& m_b;
    std::vector<int>& m_na;
    std::vector<int>& m_an;
    // Indexed by line id. Both counts are all zero between calls of faixa.
    std::vector<int> m_contaA, m_contaB, m_posA, m_posB;
};

// How many lines the old copy of a repeated line may stand from where the pair above it predicts,
// and still be linked by achaMovidas.
constexpr int kVizinhanca = 2;

// Lines the diff left over on both sides with the same text: moves.
void achaMovidas(const Numeros& n, std::vector<int>& na, std::vector<int>& an) {
    const int N = int(n.b.size()), M = int(n.a.size());
    // The conta tables count only the lines still unpaired, the total tables every line of the
    // file. An anchor needs both: a text that is unique among the leftovers may still have other
    // copies that the diff paired.
    std::vector<int> contaA(size_t(n.distintos), 0), contaB(size_t(n.distintos), 0),
        posA(size_t(n.distintos), -1), totalA(size_t(n.distintos), 0),
        totalB(size_t(n.distintos), 0);
    for (int id : n.a)
        ++totalA[size_t(id)];
    for (int id : n.b)
        ++totalB[size_t(id)];
    for (int j = 0; j < M; ++j)
        if (an[size_t(j)] < 0) {
            ++contaA[size_t(n.a[size_t(j)])];
            posA[size_t(n.a[size_t(j)])] = j;
        }
    bool algum = false;
    for (int i = 0; i < N; ++i)
        if (na[size_t(i)] < 0 && contaA[size_t(n.b[size_t(i)])] > 0) {
            ++contaB[size_t(n.b[size_t(i)])];
            algum = true;
        }
    // No unpaired new line has an unpaired old line of the same text, so neither step below could
    // link anything.
    if (!algum)
        return;
    auto liga = [&](int j, int i) {
        na[size_t(i)] = j;
        an[size_t(j)] = i;
    };
    // Anchors of the moved blocks: lines found once in each file; each grown into its equal
    // leftover neighbours, the repeated lines of the block with it. A repeated line is never
    // an anchor: one copy removed here and one added there are not a move.
    for (int i = 0; i < N; ++i) {
        const int id = n.b[size_t(i)];
        if (na[size_t(i)] >= 0 || totalA[size_t(id)] != 1 || totalB[size_t(id)] != 1 ||
            contaA[size_t(id)] != 1)
            continue;
        const int j0 = posA[size_t(id)];
        if (an[size_t(j0)] >= 0)
            continue;
        liga(j0, i);
        // Upwards, then downwards below, until the file ends, the texts differ or a line is
        // already paired. Existing pairs are never taken over here.
        for (int d = 1; i - d >= 0 && j0 - d >= 0 && na[size_t(i - d)] < 0 &&
                        an[size_t(j0 - d)] < 0 && n.b[size_t(i - d)] == n.a[size_t(j0 - d)];
             ++d)
            liga(j0 - d, i - d);
        for (int d = 1; i + d < N && j0 + d < M && na[size_t(i + d)] < 0 &&
                        an[size_t(j0 + d)] < 0 && n.b[size_t(i + d)] == n.a[size_t(j0 + d)];
             ++d)
            liga(j0 + d, i + d);
    }
    // What repeats and is left: the old copy where the line above puts it, or next to it;
    // a copy farther away is no neighbour of it.
    std::map<int, std::set<int>> livres;
    // The unpaired old lines by text, in rising order so that the nearest can be searched for. The
    // blocks linked above have changed the map, so it is read anew.
    for (int j = 0; j < M; ++j)
        if (an[size_t(j)] < 0 && contaB[size_t(n.a[size_t(j)])] > 0)
            livres[n.a[size_t(j)]].insert(j);
    if (livres.empty())
        return;
    int acimaNovo = -1, acimaAntigo = -1;
    for (int i = 0; i < N; ++i) {
        if (na[size_t(i)] >= 0) {
            acimaNovo = i;
            acimaAntigo = na[size_t(i)];
            continue;
        }
        auto it = livres.find(n.b[size_t(i)]);
        if (it == livres.end() || it->second.empty())
            continue;
        const int esperado = acimaAntigo + (i - acimaNovo);
        std::set<int>& s = it->second;
        // The nearest free copy on either side of the expected line, the earlier one on a tie:
        // expecting 9 with 7 and 11 free takes 7. The set is not empty here, so when nothing lies
        // at or after the expected line there is a previous element.
        auto depois = s.lower_bound(esperado);
        auto escolhido = depois;
        if (depois == s.end() ||
            (depois != s.begin() && esperado - *std::prev(depois) <= *depois - esperado))
            escolhido = std::prev(depois);
        const int j = *escolhido;
        if (std::abs(j - esperado) > kVizinhanca)
            continue;
        // Taken out of the set so that no later new line can claim the same old one. The new pair
        // then becomes the reference for the lines below it.
        s.erase(escolhido);
        liga(j, i);
        acimaNovo = i;
        acimaAntigo = j;
    }
}

// How many neighbours of new line i stand beside its old line j too.
int apoio(const std::vector<int>& na, int i, int j) {
    const int N = int(na.size());
    // The result is 0, 1 or 2. The test j > 0 matters because an unpaired neighbour holds -1,
    // which would otherwise pass for old line j - 1 when j is 0.
    return (i > 0 && j >= 0 && na[size_t(i - 1)] == j - 1 && j > 0) +
           (i + 1 < N && j >= 0 && na[size_t(i + 1)] == j + 1);
}

// A repeated line the diff paired at one end of a stretch may belong to a moved block instead
// (its copy beside the block's other lines): pairs of the same text trade their old lines
// when more neighbours agree afterwards.
void acertaRepetidas(const Numeros& n, std::vector<int>& na, std::vector<int>& an) {
    const int N = int(na.size()), M = int(an.size());
    // A trade can make another one worthwhile further up, so the file is gone over again, at most
    // four times and only while something changes.
    for (int passo = 0; passo < 4; ++passo) {
        bool mudou = false;
        for (int i = 0; i < N; ++i) {
            const int j = na[size_t(i)];
            if (j < 0)
                continue;
            for (int lado : {-1, 1}) {
                const int vizinho = i + lado;
                if (vizinho < 0 || vizinho >= N || na[size_t(vizinho)] < 0)
                    continue;
                const int jj = na[size_t(vizinho)] - lado; // where the neighbour puts line i
                // Only an old line with the same text qualifies, so a trade never pairs different
                // texts. Leaving out jj == j also means that k below is never i itself.
                if (jj < 0 || jj >= M || jj == j || n.a[size_t(jj)] != n.b[size_t(i)])
                    continue;
                const int k = an[size_t(jj)]; // the new line holding it now, or none
                // The support of both affected new lines is summed, so a gain for line i cannot
                // hide a greater loss for line k. The trade is made in the maps first and measured
                // afterwards, because apoio reads the map.
                const int antes = apoio(na, i, j) + (k >= 0 ? apoio(na, k, jj) : 0);
                na[size_t(i)] = jj;
                an[size_t(jj)] = i;
                if (k >= 0) {
                    na[size_t(k)] = j;
                    an[size_t(j)] = k;
                } else {
                    an[size_t(j)] = -1;
                }
                const int depois = apoio(na, i, jj) + (k >= 0 ? apoio(na, k, j) : 0);
                // Strictly better only: on a tie the trade is undone, or two equal choices could
                // swap back and forth on every pass. After a trade the loop must stop, since j no
                // longer is the old line of i.
                if (depois > antes) {
                    mudou = true;
                    break;
                }
                // No better: as it was.
                na[size_t(i)] = j;
                an[size_t(j)] = i;
                if (k >= 0) {
                    na[size_t(k)] = jj;
                    an[size_t(jj)] = k;
                } else {
                    an[size_t(jj)] = -1;
                }
            }
        }
        if (!mudou)
            break;
    }
}

// Which pairs (new line i, old line na[i]) make the longest chain in the same order on both
// sides.
std::vector<char> emOrdem(const std::vector<int>& na) {
    std::vector<int> is;
    for (int i = 0; i < int(na.size()); ++i)
        if (na[size_t(i)] >= 0)
            is.push_back(i);
    std::vector<int> topos;
    std::vector<int> anterior(is.size(), -1);
    for (size_t k = 0; k < is.size(); ++k) {
        const int j = na[size_t(is[k])];
        auto it = std::lower_bound(topos.begin(), topos.end(), j,
                                   [&](int t, int v) { return na[size_t(is[size_t(t)])] < v; });
        if (it != topos.begin())
            anterior[k] = *(it - 1);
        if (it == topos.end())
            topos.push_back(int(k));
        else
            *it = int(k);
    }
    // With no pair at all there are no piles and every flag stays 0.
    std::vector<char> r(na.size(), 0);
    if (!topos.empty())
        for (int k = topos.back(); k >= 0; k = anterior[size_t(k)])
            r[size_t(is[size_t(k)])] = 1;
    return r;
}

// Least likeness for a changed pair when the stretch has different numbers of unpaired old and new
// lines.
constexpr double kLimiar = 0.5;
// The lower bar used when both numbers are equal, where a line-by-line replacement is likely.
constexpr double kLimiarLugar = 0.34;
// Largest product of new and old lines weighed in full, for example 200 by 200.
constexpr qint64 kMaximoAlinhamento = 40'000;

// Between two lines the diff kept, the unpaired new lines `novos` and old lines `antigos`
// (both in order) paired as changed lines.
void pareiaAlteradas(const QByteArrayList& antigo, const QByteArrayList& novo,
                     const std::vector<int>& antigos, const std::vector<int>& novos,
                     std::vector<int>& na, std::vector<int>& an) {
    const int n = int(novos.size()), m = int(antigos.size());
    if (n == 0 || m == 0)
        return;
    const double limiar = n == m ? kLimiarLugar : kLimiar;
    // Here x and y are positions in novos and antigos, not line numbers; the lookups turn them
    // into line numbers.
    auto liga = [&](int x, int y) {
        na[size_t(novos[size_t(x)])] = antigos[size_t(y)];
        an[size_t(antigos[size_t(y)])] = novos[size_t(x)];
    };
    if (qint64(n) * m > kMaximoAlinhamento) {
        // Too long to weigh every pairing: by place.
        for (int k = 0; k < std::min(n, m); ++k)
            if (semelhanca(antigo[antigos[size_t(k)]], novo[novos[size_t(k)]]) >= limiar)
                liga(k, k);
        return;
    }
    // The order-keeping pairing with the greatest total likeness (pairs under the threshold
    // are not allowed).
    std::vector<double> s(size_t(n) * size_t(m));
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < m; ++y)
            s[size_t(x) * size_t(m) + size_t(y)] =
                semelhanca(antigo[antigos[size_t(y)]], novo[novos[size_t(x)]]);
    // at(x, y) is the best total reachable with the new lines from x on and the old lines from y
    // on. The extra row and column stay 0 for an exhausted side.
    std::vector<double> t(size_t(n + 1) * size_t(m + 1), 0.0);
    auto at = [&](int x, int y) -> double& { return t[size_t(x) * size_t(m + 1) + size_t(y)]; };
    for (int x = n - 1; x >= 0; --x)
        for (int y = m - 1; y >= 0; --y) {
            double v = std::max(at(x + 1, y), at(x, y + 1));
            const double sim = s[size_t(x) * size_t(m) + size_t(y)];
            if (sim >= limiar)
                v = std::max(v, at(x + 1, y + 1) + sim);
            at(x, y) = v;
        }
    int x = 0, y = 0;
    while (x < n && y < m) {
        const double sim = s[size_t(x) * size_t(m) + size_t(y)];
        // Comparing doubles for equality works here because the sum repeats the very operation
        // that filled the cell, on the same operands. If neither this nor skipping the new line
        // explains the value, it came from skipping the old line.
        if (sim >= limiar && at(x, y) == at(x + 1, y + 1) + sim) {
            liga(x, y);
            ++x;
            ++y;
        } else if (at(x, y) == at(x + 1, y)) {
            ++x;
        } else {
            ++y;
        }
    }
}

// ASCII digits only, whatever the locale; bytes of longer UTF-8 sequences are above this range.
bool digito(char c) { return c >= '0' && c <= '9'; }

// The digit runs of a line, and the line with each run replaced by one mark.
void numerosDe(QByteArrayView linha, std::vector<QByteArrayView>& numeros, QByteArray& resto) {
    // "Lv 12 of 30" gives the runs 12 and 30 and a rest with one mark in place of each. Signs and
    // decimal points stay in the rest, so "1.5" counts as two runs. The runs are views into linha
    // and are valid only as long as its bytes.
    qsizetype k = 0;
    while (k < linha.size()) {
        if (digito(linha[k])) {
            const qsizetype ini = k;
            while (k < linha.size() && digito(linha[k]))
                ++k;
            numeros.push_back(linha.sliced(ini, k - ini));
            resto += '\x01';
        } else {
            resto += linha[k++];
        }
    }
}

// Brazilian digit grouping: 1234 is written 1.234.
QString numero(int n) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n);
}

} // namespace

// Twice the shared neighbouring byte pairs over the pairs of both lines, from 0 to 1. "abc" has
// ab, bc and "abd" has ab, bd: one shared, so 2 * 1 / 4 = 0.5. ASCII case is ignored, so lines
// that differ only in case reach 1 without being equal.
double semelhanca(QByteArrayView a, QByteArrayView b) {
    if (a == b)
        return 1.0;
    auto pares = [](QByteArrayView s) {
        std::vector<quint16> v;
        // A single byte has no pair, so its own code stands in for one, without lowering its case;
        // an empty line gives nothing.
        if (s.size() < 2) {
            if (!s.isEmpty())
                v.push_back(quint16(quint8(s[0])));
            return v;
        }
        v.reserve(size_t(s.size() - 1));
        auto baixa = [](char c) { return quint8(c >= 'A' && c <= 'Z' ? c + 32 : c); };
        for (qsizetype k = 0; k + 1 < s.size(); ++k)
            v.push_back(quint16(baixa(s[k]) << 8 | baixa(s[k + 1])));
        std::sort(v.begin(), v.end());
        return v;
    };
    const std::vector<quint16> pa = pares(a), pb = pares(b);
    // Two empty lines were equal above; an empty one against any other text has no likeness.
    if (pa.empty() || pb.empty())
        return 0.0;
    // Both lists are sorted, so one merge pass counts the common pairs. Each match uses up one
    // entry on each side, so a pair found three times in one line and once in the other counts
    // once.
    size_t x = 0, y = 0, comuns = 0;
    while (x < pa.size() && y < pb.size()) {
        if (pa[x] == pb[y]) {
            ++comuns;
            ++x;
            ++y;
        } else if (pa[x] < pb[y]) {
            ++x;
        } else {
            ++y;
        }
    }
    return 2.0 * double(comuns) / double(pa.size() + pb.size());
}

// The order of the steps matters: the diff fixes what stays in sequence, the moves use only what
// it left over, acertaRepetidas corrects both, and only then are leftovers with different text
// paired as changed lines between the pairs that stand in order.
Comparacao compara(const QByteArrayList& antigo, const QByteArrayList& novo) {
    const Numeros n = numera(antigo, novo);
    const int N = int(novo.size()), M = int(antigo.size());
    std::vector<int> na(size_t(N), -1), an(size_t(M), -1);
    Diferenca(n, na, an).executa();
    std::vector<char> movida(size_t(N), 0);
    achaMovidas(n, na, an);
    acertaRepetidas(n, na, an);

    // The pairs in the same order on both sides stand in place; the others moved. They fence
    // the stretches where changed lines are looked for.
    std::vector<char> noLugar = emOrdem(na);
    // Artificial fences before the first and after the last line, so that the stretches at both
    // ends of the files are searched too. The fences rise on both sides, as emOrdem picks a chain
    // in order.
    std::vector<std::pair<int, int>> cercas{{-1, -1}};
    for (int i = 0; i < N; ++i) {
        movida[size_t(i)] = na[size_t(i)] >= 0 && !noLugar[size_t(i)];
        if (noLugar[size_t(i)])
            cercas.emplace_back(i, na[size_t(i)]);
    }
    cercas.emplace_back(N, M);

    std::vector<int> novos, antigos;
    for (size_t k = 0; k + 1 < cercas.size(); ++k) {
        const auto [i0, j0] = cercas[k];
        const auto [i1, j1] = cercas[k + 1];
        // Nothing to pair unless at least one line lies between the fences on each side.
        if (i1 - i0 <= 1 || j1 - j0 <= 1)
            continue;
        novos.clear();
        antigos.clear();
        // Lines between the fences that already have a partner, the moved ones, are passed over.
        for (int i = i0 + 1; i < i1; ++i)
            if (na[size_t(i)] < 0)
                novos.push_back(i);
        for (int j = j0 + 1; j < j1; ++j)
            if (an[size_t(j)] < 0)
                antigos.push_back(j);
        pareiaAlteradas(antigo, novo, antigos, novos, na, an);
    }

    Comparacao c;
    c.linhas.resize(size_t(N));
    for (int i = 0; i < N; ++i) {
        LinhaNova& l = c.linhas[size_t(i)];
        l.antiga = na[size_t(i)];
        // The text decides the state, not the step that made the pair: pareiaAlteradas may join
        // two leftover copies of the same text, and these count as unchanged and not as moved.
        if (l.antiga < 0)
            l.estado = Estado::Nova;
        else if (n.a[size_t(l.antiga)] == n.b[size_t(i)])
            l.estado = Estado::Inalterada, l.movida = movida[size_t(i)] != 0;
        else
            l.estado = Estado::Alterada;
    }
    // Old lines that no new line took, as indices from 0 in rising order.
    for (int j = 0; j < M; ++j)
        if (an[size_t(j)] < 0)
            c.removidas.push_back(j);
    return c;
}

// Moved lines are counted within the unchanged ones, so unchanged, changed and new add up to the
// number of new lines.
Contagem conta(const Comparacao& c) {
    Contagem n;
    for (const LinhaNova& l : c.linhas) {
        switch (l.estado) {
        case Estado::Inalterada:
            ++n.inalteradas;
            n.movidas += l.movida ? 1 : 0;
            break;
        case Estado::Alterada:
            ++n.alteradas;
            break;
        case Estado::Nova:
            ++n.novas;
            break;
        }
    }
    n.removidas = int(c.removidas.size());
    return n;
}

// Old "Costs 10 gold", new "Costs 15 gold" and the translation "Custa 10 moedas" give "Custa 15
// moedas". If the old line has no digits, or the wording around them changed, the translation
// comes back as it was.
QByteArray levaNumeros(QByteArrayView inglesAntigo, QByteArrayView inglesNovo,
                       QByteArrayView traducao) {
    std::vector<QByteArrayView> velhos, novos;
    QByteArray restoVelho, restoNovo;
    numerosDe(inglesAntigo, velhos, restoVelho);
    numerosDe(inglesNovo, novos, restoNovo);
    if (velhos.empty() || restoVelho != restoNovo)
        return traducao.toByteArray();
    // Each old number is spent once, so equal ones are matched from left to right: from "1 to 1"
    // to "1 to 5", the translation "1 a 1" becomes "1 a 5".
    std::vector<char> usado(velhos.size(), 0);
    QByteArray saida;
    saida.reserve(traducao.size() + 8);
    qsizetype k = 0;
    while (k < traducao.size()) {
        if (!digito(traducao[k])) {
            saida += traducao[k++];
            continue;
        }
        // The whole run is read before the search, so 10 is never replaced inside 100. Runs are
        // compared as text: 05 does not match 5.
        const qsizetype ini = k;
        while (k < traducao.size() && digito(traducao[k]))
            ++k;
        const QByteArrayView run = traducao.sliced(ini, k - ini);
        size_t achado = velhos.size();
        for (size_t v = 0; v < velhos.size(); ++v)
            if (!usado[v] && velhos[v] == run) {
                achado = v;
                break;
            }
        // A number that the old English line does not have, or has no unused copy of, stays as the
        // translator wrote it.
        if (achado == velhos.size()) {
            saida += run;
        } else {
            usado[achado] = 1;
            saida += novos[achado];
        }
    }
    return saida;
}

// Both translations get exactly one entry per new English line, so the index stays common to all
// three. The old translations are looked up by the old English index.
Atualizacao atualiza(const QByteArrayList& antigoIngles, const QByteArrayList& novoIngles,
                     const QByteArrayList& antigoEspanhol, const QByteArrayList& antigoPortugues) {
    Atualizacao a;
    a.comparacao = compara(antigoIngles, novoIngles);
    a.espanhol.reserve(novoIngles.size());
    a.portugues.reserve(novoIngles.size());
    auto leva = [&](const QByteArrayList& traducoes, const LinhaNova& l, qsizetype i) {
        // A new line has no translation to carry over, and an old translation file may be shorter
        // than the English one; both give an empty line.
        if (l.antiga < 0 || l.antiga >= traducoes.size())
            return QByteArray();
        const QByteArray& velha = traducoes[l.antiga];
        if (l.estado == Estado::Inalterada)
            return velha;
        // A changed line keeps its old translation as a starting point, with only the numbers
        // brought up to date where levaNumeros can.
        return levaNumeros(antigoIngles[l.antiga], novoIngles[i], velha);
    };
    for (qsizetype i = 0; i < novoIngles.size(); ++i) {
        const LinhaNova& l = a.comparacao.linhas[size_t(i)];
        a.espanhol << leva(antigoEspanhol, l, i);
        a.portugues << leva(antigoPortugues, l, i);
    }
    return a;
}

// Indices count from 0 here, unlike in the text report. Only numbers and fixed words are written,
// so nothing needs JSON escaping.
QByteArray relatorioJson(const Comparacao& c) {
    QByteArray s;
    s.reserve(qsizetype(c.linhas.size()) * 48 + 64);
    s += "{\"linhas\": [";
    for (size_t i = 0; i < c.linhas.size(); ++i) {
        const LinhaNova& l = c.linhas[i];
        if (i)
            s += ", ";
        s += "{\"linha\": ";
        s += QByteArray::number(qulonglong(i));
        s += ", \"estado\": \"";
        s += l.estado == Estado::Inalterada ? "inalterada"
             : l.estado == Estado::Alterada ? "alterada"
                                            : "nova";
        s += "\", \"antiga\": ";
        s += l.antiga < 0 ? QByteArray("null") : QByteArray::number(l.antiga);
        s += '}';
    }
    s += "], \"removidas\": [";
    for (size_t k = 0; k < c.removidas.size(); ++k) {
        if (k)
            s += ", ";
        s += QByteArray::number(c.removidas[k]);
    }
    s += "]}\n";
    return s;
}

QString resumo(const Contagem& n) {
    // All five texts go into one arg call, which replaces the markers in a single pass.
    return QStringLiteral("%1 inalteradas (%2 movidas), %3 alteradas a revisar, %4 novas, "
                          "%5 removidas")
        .arg(numero(n.inalteradas), numero(n.movidas), numero(n.alteradas), numero(n.novas),
             numero(n.removidas));
}

QString relatorioTexto(const Comparacao& c, const QByteArrayList& antigoIngles,
                       const QByteArrayList& antigoPortugues) {
    const Contagem n = conta(c);
    QString s = QStringLiteral("Atualização para a nova versão\n\n");
    s += QStringLiteral("Inalteradas: %1\n").arg(numero(n.inalteradas));
    s += QStringLiteral("Movidas (entre as inalteradas): %1\n").arg(numero(n.movidas));
    s += QStringLiteral("Alteradas (a revisar): %1\n").arg(numero(n.alteradas));
    s += QStringLiteral("Novas: %1\n").arg(numero(n.novas));
    s += QStringLiteral("Removidas: %1\n").arg(numero(n.removidas));
    if (!c.removidas.empty())
        s += QStringLiteral("\nLinhas removidas (número da linha no arquivo antigo):\n");
    for (int j : c.removidas) {
        // Shown counting from 1, as an editor does.
        s += QStringLiteral("\nLinha %1\n").arg(numero(j + 1));
        // value gives an empty line when the index is past the end, so a Portuguese file shorter
        // than the English one is no problem.
        s += QStringLiteral("  Inglês: %1\n").arg(QString::fromUtf8(antigoIngles.value(j)));
        s += QStringLiteral("  Português: %1\n").arg(QString::fromUtf8(antigoPortugues.value(j)));
    }
    return s;
}

// CR LF, a lone CR and a lone LF each end a line. A final line end adds no empty line, while an
// empty line in the middle is kept: a, CR LF, CR LF, b gives three lines.
QByteArrayList linhasDoTexto(QByteArrayView texto) {
    QByteArrayList linhas;
    qsizetype ini = 0, k = 0;
    while (k < texto.size()) {
        const char c = texto[k];
        if (c == '\r' || c == '\n') {
            linhas << texto.sliced(ini, k - ini).toByteArray();
            // CR LF is skipped as one; otherwise its LF would add an empty line.
            k += (c == '\r' && k + 1 < texto.size() && texto[k + 1] == '\n') ? 2 : 1;
            ini = k;
        } else {
            ++k;
        }
    }
    if (ini < texto.size())
        linhas << texto.sliced(ini).toByteArray();
    return linhas;
}

// Every line gets a CR LF, the last one too, so text split by linhasDoTexto comes back with
// uniform line ends and a final one even if it had none.
QByteArray textoDasLinhas(const QByteArrayList& linhas) {
    qsizetype total = 0;
    for (const QByteArray& l : linhas)
        total += l.size() + 2;
    QByteArray s;
    s.reserve(total);
    for (const QByteArray& l : linhas) {
        s += l;
        s += "\r\n";
    }
    return s;
}

} // namespace vr::versao
