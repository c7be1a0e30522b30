// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

#include "core/memory/armazem.h"

// How the translation memory chooses which remembered lines to score for a lookup, and in
// which order it gives the matches, apart from any store: a store keeps the pairs and answers
// "which lines hold this key", and these functions do the rest.
//
// A line is looked up by its keys: its words, and its sequences (each two adjacent words). A
// memory of millions of lines holds its common words ("the", "you", "lord") in hundreds of
// thousands of lines each, too many to read at every lookup; two adjacent words are much
// rarer ("my_lord" in few lines, "lord_yes" in fewer), so a line whose every word is common
// still has keys that single out its near-identical lines. The lines holding the keys are
// weighed by how rare each key is (a key in few lines weighs more), and the heaviest lines are
// the candidates: the one that shares most of the line's rare keys first.
namespace vr::memoria {

// A key folded as the indexes fold it: lower case, no diacritics.
QString dobraChave(const QString& termo);

struct Chaves {
    QStringList palavras;   // distinct, folded, in the line's order
    QStringList sequencias; // distinct "a_b" of adjacent folded words, in the line's order
};

// The keys of a line.
Chaves chavesDe(const QString& linha);

// The order in which to read a line's `n` keys when only some can be read: spread over the line
// (its middle, then its quarters, then its eighths...), so a line joined from two sentences has
// keys of both read before the budget runs out, whatever their lengths.
std::vector<int> ordemEspalhada(int n);

// The text the sequence index holds for a line given in UTF-8: its sequences, separated by
// blanks (empty for a line of fewer than two words), repeats kept or not (the index holds a key
// once per line). Called for every row a write indexes, so a line of plain ASCII is read
// straight from its bytes.
QByteArray textoDasSequencias(QByteArrayView linhaUtf8);

// The lines holding the keys read so far, weighed. A key held by `n` of the memory's
// `totalLinhas` lines weighs log(1 + totalLinhas / n): the rarer the key, the more a line
// holding it is likely to be the one looked for.
class Selecao {
public:
    explicit Selecao(qint64 totalLinhas) : m_total(std::max<qint64>(totalLinhas, 1)) {}

    // The lines (their numbers, each once, in any order) that hold one key.
    void adiciona(std::vector<qint64> linhas);

    // Lines read so far, over all keys.
    qsizetype lidas() const { return m_lidas; }
    bool vazia() const { return m_lidas == 0; }

    // At most `maximo` lines, the heaviest first; among equal weights the newest (the highest
    // number) first.
    std::vector<qint64> melhores(int maximo) const;

private:
    qint64 m_total;
    qsizetype m_lidas = 0;
    // Each key's lines, with the key's weight.
    std::vector<std::pair<std::vector<qint64>, float>> m_listas;
};

// What a store answers for a fuzzy lookup: its candidate queries and its rows. Each returns
// false when the store failed (it has said why), and the lookup then gives up.
class FonteDeCandidatos {
public:
    virtual ~FonteDeCandidatos() = default;
    // The number of the newest line (how many lines the memory holds, near enough to weigh keys).
    virtual bool ultimaLinha(qint64& linha) = 0;
    // Into `linhas`, the lines holding a key of the word index, or of the sequence index when
    // `sequencia`: at most `limite` + 1 of them.
    virtual bool linhasCom(const QString& chave, bool sequencia, int limite,
                           std::vector<qint64>& linhas) = 0;
    // Into `linhas`, the newest `maximo` lines holding every one of `palavras`.
    virtual bool linhasComTodas(const QStringList& palavras, int maximo,
                                std::vector<qint64>& linhas) = 0;
    // The pair stored as line `linha`, into `achado` when it is a pair into `alvo` (otherwise
    // `achado` is left false).
    virtual bool par(qint64 linha, Alvo alvo, Par& par, bool& achado) = 0;
};

// How much a fuzzy lookup reads: a key in more lines than `comum` is too common to find
// candidates by (reading its list would cost more than the rest of the lookup, and the rarer
// keys single out the same lines); at most `orcamento` lines of the indexes are read in all,
// so a line of a hundred words costs what a line of twenty does; at most `candidatos` lines
// are scored. Without `sequencias` (a store that has no sequence index) words alone are read.
struct LimitesDaBusca {
    int comum = 8000;
    int orcamento = 40000;
    int candidatos = 100;
    bool sequencias = true;
};

// The fuzzy matches of `ingles` into `alvo` scoring at least `limiar` (1-100), in `achadas`
// (unordered; the line itself left out: it is an exact match). Candidates: the lines holding
// the line's keys, weighed by how rare each key is: the sequences read first, as they are the
// rarer keys, then the words, each kind spread over the line; keys found too common are added
// to `comuns`, which the caller keeps for the session (a common key stays common as a memory
// grows) and which are not read again. A line whose every key is common ("Yes, my lord.") has
// for candidates the newest lines holding all of its words. False when the store failed.
bool aproximadas(FonteDeCandidatos& fonte, Alvo alvo, const QString& ingles, int limiar,
                 const LimitesDaBusca& limites, QSet<QString>& comuns,
                 QList<Correspondencia>& achadas);

// The matches as a lookup gives them: the exact ones first (in the order given: the store's
// newest first), then the fuzzy ones, best score first and the newest first among equal
// scores (and in the order given among equal times); at most `maximo` in all.
QList<Correspondencia> ordena(QList<Correspondencia> exatas, QList<Correspondencia> aproximadas,
                              int maximo);

} // namespace vr::memoria
