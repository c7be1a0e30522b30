// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/memory/candidatos.h"

#include <algorithm>
#include <cmath>

#include "core/memory/pontuacao.h"

namespace vr::memoria {

// Finds the remembered lines that resemble an English line and scores them. chavesDe folds the
// line into word and sequence keys, and textoDasSequencias builds the text a store indexes from
// the same sequences, so the two must agree. aproximadas drives a lookup: it reads each key's
// lines from the FonteDeCandidatos within a budget, weighs them in a Selecao, and compares only
// the heaviest with the query. What outlasts a call is the caller's set of common keys. ordena
// then joins those matches with the exact ones.
QString dobraChave(const QString& termo) {
    // Decomposition splits an accented letter into its base and its marks, so dropping the marks
    // leaves the base: "É" becomes "e".
    const QString d = termo.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(d.size());
    for (const QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing)
            out += c;
    return out.toLower();
}

// Keys are listed once, but a repeated word still starts the next sequence: "no no my" gives the
// words no, my and the sequences no_no, no_my.
Chaves chavesDe(const QString& linha) {
    Chaves c;
    QString anterior;
    for (const QString& p : palavrasDoIndice(linha)) {
        const QString d = dobraChave(p);
        if (d.isEmpty())
            continue;
        if (!c.palavras.contains(d))
            c.palavras.append(d);
        if (!anterior.isEmpty()) {
            const QString s = anterior + u'_' + d;
            if (!c.sequencias.contains(s))
                c.sequencias.append(s);
        }
        anterior = d;
    }
    return c;
}

// Both branches must yield the keys chavesDe makes at lookup, or a line could not be found by its
// sequences. "My lord, yes" gives "my_lord lord_yes".
QByteArray textoDasSequencias(QByteArrayView linha) {
    const bool ascii =
        std::all_of(linha.begin(), linha.end(), [](char c) { return (uchar(c) & 0x80) == 0; });
    if (!ascii)
        return chavesDe(QString::fromUtf8(linha)).sequencias.join(u' ').toUtf8();
    // In ASCII the words are the runs of letters and digits, as palavrasDoIndice has them, and
    // folding is lowering.
    QByteArray out;
    // A word is written at most twice, once on each side of an underscore, so twice the line's
    // size is enough.
    out.reserve(linha.size() * 2);
    const auto alnum = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    const auto baixa = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    const qsizetype n = linha.size();
    qsizetype anterior = -1, fimAnterior = -1; // the previous word
    for (qsizetype i = 0; i < n;) {
        if (!alnum(linha[i])) {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < n && alnum(linha[j]))
            ++j;
        if (anterior >= 0) {
            if (!out.isEmpty())
                out += ' ';
            for (qsizetype k = anterior; k < fimAnterior; ++k)
                out += baixa(linha[k]);
            out += '_';
            for (qsizetype k = i; k < j; ++k)
                out += baixa(linha[k]);
        }
        anterior = i;
        fimAnterior = j;
        i = j;
    }
    return out;
}

std::vector<int> ordemEspalhada(int n) {
    std::vector<int> out;
    if (n <= 0)
        return out;
    out.reserve(size_t(n));
    std::vector<bool> visto(size_t(n), false);
    // The middles of ever finer halvings of [0, n): each stretch's middle, then its halves'.
    std::vector<std::pair<int, int>> trechos{{0, n}};
    // For n = 7 the rounds give 3, then 1 and 5, then 0, 2, 4 and 6. The middle belongs to neither
    // half, so the stretches shrink until none is left.
    while (!trechos.empty()) {
        std::vector<std::pair<int, int>> proximos;
        for (const auto& [a, b] : trechos) {
            if (a >= b)
                continue;
            const int m = a + (b - a) / 2;
            if (!visto[size_t(m)]) {
                visto[size_t(m)] = true;
                out.push_back(m);
            }
            proximos.emplace_back(a, m);
            proximos.emplace_back(m + 1, b);
        }
        trechos = std::move(proximos);
    }
    return out;
}

void Selecao::adiciona(std::vector<qint64> linhas) {
    // An empty list would divide by zero below.
    if (linhas.empty())
        return;
    // Of 1,000,000 lines, a key in 10 weighs about 11.5 and one in 8,000 about 4.8.
    const float peso = float(std::log1p(double(m_total) / double(linhas.size())));
    m_lidas += qsizetype(linhas.size());
    m_listas.emplace_back(std::move(linhas), peso);
}

std::vector<qint64> Selecao::melhores(int maximo) const {
    // Each line's weights summed in a table of open addressing, at most half full.
    size_t capacidade = 16;
    // m_lidas counts a line once per key, so it is never below the number of distinct lines, and
    // probing always meets a free slot. A power of two lets the mask replace a modulo: 40,000
    // lines read give 131,072 slots.
    while (capacidade < size_t(m_lidas) * 2)
        capacidade *= 2;
    const size_t mascara = capacidade - 1;
    // -1 marks a free slot, so no line may have that number.
    std::vector<std::pair<qint64, float>> tabela(capacidade, {-1, 0.0f}); // (line, weight)
    std::vector<size_t> usadas;
    usadas.reserve(size_t(m_lidas));
    for (const auto& [lista, peso] : m_listas)
        for (const qint64 linha : lista) {
            size_t h = size_t(quint64(linha) * 0x9E3779B97F4A7C15ull >> 17) & mascara;
            while (tabela[h].first != linha && tabela[h].first != -1)
                h = (h + 1) & mascara;
            if (tabela[h].first == -1) {
                tabela[h].first = linha;
                usadas.push_back(h);
            }
            tabela[h].second += peso;
        }
    std::vector<std::pair<float, qint64>> somas; // (weight, line)
    somas.reserve(usadas.size());
    for (const size_t h : usadas)
        somas.emplace_back(tabela[h].second, tabela[h].first);
    const size_t quantos = std::min(somas.size(), size_t(std::max(maximo, 0)));
    std::partial_sort(somas.begin(), somas.begin() + qsizetype(quantos), somas.end(),
                      [](const auto& x, const auto& y) { return x > y; });
    std::vector<qint64> out;
    out.reserve(quantos);
    for (size_t i = 0; i < quantos; ++i)
        out.push_back(somas[i].second);
    return out;
}

bool aproximadas(FonteDeCandidatos& fonte, Alvo alvo, const QString& ingles, int limiar,
                 const LimitesDaBusca& limites, QSet<QString>& comuns,
                 QList<Correspondencia>& achadas) {
    achadas.clear();
    const Chaves chaves = chavesDe(ingles);
    if (chaves.palavras.isEmpty())
        return true;
    // At 100 nothing is returned: only an identical line scores 100, and those are left out below.
    limiar = std::clamp(limiar, 1, 100);
    qint64 linhas = 0;
    if (!fonte.ultimaLinha(linhas))
        return false;
    std::vector<std::pair<const QString*, bool>> ordem; // (key, of the sequence index)
    if (limites.sequencias)
        for (const int i : ordemEspalhada(int(chaves.sequencias.size())))
            ordem.emplace_back(&chaves.sequencias[i], true);
    for (const int i : ordemEspalhada(int(chaves.palavras.size())))
        ordem.emplace_back(&chaves.palavras[i], false);

    Selecao selecao(linhas);
    std::vector<qint64> ids;
    for (const auto& [chave, sequencia] : ordem) {
        if (comuns.contains(*chave))
            continue;
        const int resta = limites.orcamento - int(selecao.lidas());
        if (resta <= 0)
            break;
        const int limite = std::min(limites.comum, resta);
        if (!fonte.linhasCom(*chave, sequencia, limite, ids))
            return false;
        // With 35,000 of 40,000 lines read, limite falls to 5,000: a key returning 5,001 is
        // skipped, but may be in fewer than 8,000 lines, so it is not remembered as common.
        if (ids.size() > size_t(limite)) {
            // Too many for what is left of the budget: common only past the limit itself.
            if (limite == limites.comum)
                comuns.insert(*chave);
            ids.clear();
            continue;
        }
        selecao.adiciona(std::move(ids));
        ids = {};
    }
    std::vector<qint64> candidatos = selecao.melhores(limites.candidatos);
    // No list was kept, for instance because every key is too common, so the words are asked for
    // together instead.
    if (candidatos.empty() &&
        !fonte.linhasComTodas(chaves.palavras, limites.candidatos, candidatos))
        return false;

    const int comprimentoConsulta = comprimento(ingles);
    for (const qint64 id : candidatos) {
        Correspondencia m;
        bool achado = false;
        // A failure here leaves the matches found so far in achadas; only a true return means the
        // list is whole.
        if (!fonte.par(id, alvo, m.par, achado))
            return false;
        if (!achado || m.par.ingles == ingles)
            continue; // a pair into the other language; or among the exact ones already
        // A line too much longer or shorter to reach the threshold is left out before its
        // table is filled: for lines of thousands of characters the table is most of the cost.
        if (tetoDePontos(comprimentoConsulta, comprimento(m.par.ingles)) < limiar)
            continue;
        Comparacao c = compara(ingles, m.par.ingles);
        if (c.pontos < limiar)
            continue;
        m.pontos = c.pontos;
        m.naMemoria = std::move(c.naMemoria);
        m.naConsulta = std::move(c.naConsulta);
        achadas.append(std::move(m));
    }
    return true;
}

QList<Correspondencia> ordena(QList<Correspondencia> exatas, QList<Correspondencia> aproximadas,
                              int maximo) {
    std::stable_sort(aproximadas.begin(), aproximadas.end(),
                     [](const Correspondencia& a, const Correspondencia& b) {
                         if (a.pontos != b.pontos)
                             return a.pontos > b.pontos;
                         return a.par.quando > b.par.quando;
                     });
    QList<Correspondencia> out;
    maximo = std::max(maximo, 0);
    // Exact matches take their places first: with maximo 5 and two of them, three are left for the
    // fuzzy ones.
    for (Correspondencia& m : exatas) {
        if (out.size() >= maximo)
            return out;
        out.append(std::move(m));
    }
    for (Correspondencia& m : aproximadas) {
        if (out.size() >= maximo)
            break;
        out.append(std::move(m));
    }
    return out;
}

} // namespace vr::memoria
