// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVarLengthArray>

#include <string>
#include <string_view>
#include <deque>
#include <vector>

#include "core/glossary/entrada.h"

namespace vr::glossario {

class Lematizador;

// A word of a line: its start and end, in UTF-16 units of the line.
struct Trecho {
    qsizetype inicio = 0, fim = 0;
    bool operator==(const Trecho&) const = default;
};
// The words of a text: runs of letters, marks, digits and underscores (an identifier such as
// "Player_dlg" is one word), an apostrophe inside a word belonging to it ("worker's").
// Hyphens and every other character part words.
QList<Trecho> palavras(QStringView texto);

// A term found in an English line: where (UTF-16 units of the line) and the entries of the
// glossary for that term (an English term may have several, a noun and a verb), in the
// glossary's order.
struct Ocorrencia {
    Trecho trecho;
    QList<int> entradas;
};

// The glossary's entries made ready for finding them: each English term as the base forms of
// its words, indexed by its first word, so the terms of a line cost a few hash lookups a
// word, whatever the size of the glossary.
//
// A term's word matches a word of the line when the two share a base form (the lemmatiser's
// lower-case word or one of its stems): "Stations" finds "station", "oil rigs" finds "oil
// rig". Words are whole words: "ore" is not found in "more". Where found terms overlap, the
// one of more words wins, then the one further left.
//
// The Portuguese side is the same: a translation is used in a Portuguese line when its words
// appear there in a row, each in any form sharing a base form ("estações" for "estação",
// "guerreiras" for "guerreiro").
//
// Not safe to share between threads: the base forms of the words seen are remembered.
class Termos {
public:
    // The lemmatisers are not owned and must outlive this object.
    Termos(Lematizador* ingles, Lematizador* portugues);

    // The same entries again keep all that is known of the words seen.
    void define(QList<Entrada> entradas);
    const QList<Entrada>& entradas() const { return m_entradas; }
    bool vazio() const { return m_termos.isEmpty(); }

    // The terms of an English line, left to right.
    QList<Ocorrencia> procura(QStringView linhaIngles);
    // The same over the line as the editors hold it (UTF-8), for a pass over a whole file:
    // only the entries of each term found, without a conversion of the line, and a word seen
    // before costs one lookup of its bytes.
    // The terms found are given by their index (see entradasDoTermo).
    QVarLengthArray<int, 8> procuraUtf8(QByteArrayView linhaIngles);
    const QList<int>& entradasDoTermo(int termo) const { return m_termos[termo].entradas; }

    // Whether the Portuguese line holds the Portuguese text `forma` (a translation), in any
    // inflected form.
    bool usa(QStringView linhaPortugues, const QString& forma);

    // The Portuguese line made ready once for several `usa` questions.
    struct LinhaPreparada {
        // Each word's base forms, held by this object's caches (valid while it lives).
        QVarLengthArray<const QVarLengthArray<int, 4>*, 64> palavras;
    };
    LinhaPreparada prepara(QStringView linhaPortugues);
    LinhaPreparada preparaUtf8(QByteArrayView linhaPortugues);
    bool usa(const LinhaPreparada& linha, const QString& forma);
    // Which translation of entry `entrada` (or, with `proibidas`, which of its forbidden
    // ones) the prepared line uses: its index, or -1.
    int usada(const LinhaPreparada& linha, int entrada, bool proibidas);

private:
    using Lemas = QVarLengthArray<int, 4>;
    // Words by their UTF-8 bytes, ASCII letters lowered, in an open-addressing table: a pass
    // over a file looks up every word, and most of them were seen before. A slot holds a
    // word of up to eight bytes whole (its bytes are its key), so such a word is found
    // without reading anything else; a longer one by a hash of its bytes, compared with the
    // word kept. A slot also tells whether the word's base forms are none, so the many
    // English words that are in no term cost that one slot. The words themselves sit in a
    // deque, so what a lookup gives stays in place.
    struct PorBytes {
        struct Palavra {
            std::string texto;
            Lemas lemas;
        };
        struct Vaga {
            quint64 chave;
            quint32 indice; // index + 1 (0: empty)
            quint32 tam : 31;
            quint32 vazia : 1;
        };
        std::deque<Palavra> palavras;
        std::vector<Vaga> vagas;
        int deslocamento = 0; // 64 - log2(vagas.size())
        size_t posicao(quint64 chave, quint32 tam) const {
            return size_t(((chave + tam) * 0x9e3779b97f4a7c15ull) >> deslocamento);
        }
        void limpa() {
            palavras.clear();
            vagas.clear();
        }
    };
    struct Achado {
        qsizetype primeira, n;
        int termo;
    };
    // The terms found over a line's words, `lemas(i)` giving word i's base forms.
    template <typename F>
    QVarLengthArray<Achado, 8> acha(qsizetype palavras, F&& lemas) const;
    // The base forms of a word given as its UTF-8 bytes and its key (see PorBytes), through
    // the caches by bytes.
    const Lemas& lemasUtf8(QByteArrayView palavra, bool ingles, quint64 chave);
    // A word not in the cache yet: its base forms asked and kept, in slot `vaga` (the empty
    // slot its lookup ended on).
    const Lemas& novaPalavra(PorBytes& cache, QByteArrayView palavra, bool ingles,
                             quint64 chave, size_t vaga);
    struct Termo {
        QList<Lemas> palavras;
        QList<int> entradas;
    };

    // The ids of the base forms a word of the line shares with some term's word.
    const Lemas& lemasIngles(QStringView palavra);
    const Lemas& lemasPortugues(QStringView palavra);
    Lemas lemasDoTermo(QStringView palavra);
    const QList<Lemas>& formaPreparada(const QString& forma);

    Lematizador* m_lemIngles;
    Lematizador* m_lemPortugues;
    QList<Entrada> m_entradas;
    QList<Termo> m_termos;
    QHash<QString, int> m_idIngles;
    std::vector<QList<int>> m_porPrimeira; // lemma id → terms whose first word has it
    // Each entry's translations and forbidden ones as base forms, made on first use.
    struct Formas {
        bool prontas = false;
        QList<QList<Lemas>> traducoes, proibidas;
    };
    std::vector<Formas> m_formasDaEntrada;
    bool usa(const LinhaPreparada& linha, const QList<Lemas>& forma) const;
    QHash<QString, Lemas> m_palavrasIngles;
    QHash<QString, int> m_idPortugues;
    QHash<QString, Lemas> m_palavrasPortugues;
    QHash<QString, QList<Lemas>> m_formas;
    PorBytes m_bytesIngles, m_bytesPortugues;
    Lemas m_nenhum;
};

} // namespace vr::glossario
