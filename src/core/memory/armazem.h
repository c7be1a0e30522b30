// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

#include "core/memory/pontuacao.h"

// The translation memory as the rest of the program sees it: pairs of an English line and its
// translation, stored and looked up through one interface, so another kind of store (a server
// shared by a team) can stand behind it later. A store is used from one thread at a time; the
// lookup service opens its own on its worker thread.
namespace vr::memoria {

// The language an English line is translated into. The numbers are stored in the memory file.
enum class Alvo : int { Portugues = 1, Espanhol = 2 };

struct Par {
    Alvo alvo = Alvo::Portugues;
    QString ingles;
    QString traducao;
    QString arquivo;  // the file the pair was saved from (its name, or the TMX it came in)
    QDateTime quando; // when it was stored, UTC
    friend bool operator==(const Par&, const Par&) = default;
};

struct Correspondencia {
    Par par;
    int pontos = 0;
    bool exata = false; // the English line is the same character for character
    // The words of the remembered English line (par.ingles) and of the current one that differ.
    QList<Trecho> naMemoria;
    QList<Trecho> naConsulta;
};

// What a write did. A failed write changed nothing: every write is one transaction.
struct Gravacao {
    bool ok = true;
    int novos = 0;       // pairs added
    int atualizados = 0; // pairs already there, their file and time brought up to date
    // Pairs skipped: repeated inside the write, or stored earlier from the same file in this
    // session (see ArmazemDaSessao).
    int inalterados = 0;
    // A save's pairs: the first line left out because the English text and the Portuguese
    // (Spanish) one do not line up, -1 when they do (see paresDoSalvamento).
    int desalinhadaPortugues = -1;
    int desalinhadaEspanhol = -1;
};

class Armazem {
public:
    enum class Estado {
        Pronto,         // lookups and writes
        SomenteLeitura, // lookups only: the file or its folder cannot be written
        Indisponivel,   // nothing: the file is corrupt, not a memory, or from a newer program
    };

    virtual ~Armazem() = default;

    virtual Estado estado() const = 0;

    // A failure the user should hear about (in Portuguese), handed out once: a second call
    // returns an empty string until something new goes wrong. The same kind of failure is
    // reported once until an operation that could meet it succeeds again, so a memory that
    // stays locked or a disk that stays full does not raise a box at every save, and one that
    // is locked again after it was free is said again.
    virtual QString avisoPendente() = 0;

    // Why the last operation failed (in Portuguese), every time, whether or not it was handed
    // out by avisoPendente; empty when it went through.
    virtual QString ultimaFalha() const { return {}; }

    // Stores the pairs, each with its own file and time, in one transaction. Pairs with an
    // empty English line or an empty translation are left out.
    //
    // A pair is its language, English line and translation: storing the same pair again
    // brings its file and time up to date; the same English line with another translation is
    // a pair of its own, as a translator wants to see how a line was translated in each place
    // (the newest first among equal scores).
    virtual Gravacao grava(const QList<Par>& pares) = 0;

    // The same write given in parts, for pairs that are still being read while the first ones
    // are stored (a TMX import): still one transaction, all or nothing. `proxima` is called
    // for each part with an empty list to fill and answers Parte::Uma (a part is in the list),
    // Parte::Fim (there is no more) or Parte::Desiste (the source failed: nothing of the write
    // is kept, and the result is a failed write with no warning). A write that fails stops
    // asking. `segue`, when given, is asked now and then, also inside the write's long steps,
    // whether to go on: false gives the write up as Parte::Desiste does (it may be asked from
    // the store's thread only). This default gathers the parts and hands them to grava in one
    // list.
    enum class Parte { Uma, Fim, Desiste };
    using Partes = std::function<Parte(QList<Par>& parte)>;
    virtual Gravacao gravaEmPartes(const Partes& proxima, const std::function<bool()>& segue = {}) {
        QList<Par> todos, parte;
        for (;;) {
            parte.clear();
            if (segue && !segue())
                return Gravacao{false, 0, 0, 0};
            switch (proxima(parte)) {
            case Parte::Uma:
                todos += parte;
                break;
            case Parte::Fim:
                return grava(todos);
            case Parte::Desiste:
                return Gravacao{false, 0, 0, 0};
            }
        }
    }

    // The best matches for an English line: exact ones first, then fuzzy ones scoring at
    // least `limiar` (0-100), best score first and the newest first among equal scores; at
    // most `maximo`.
    virtual QList<Correspondencia> procura(Alvo alvo, const QString& ingles, int limiar = 70,
                                           int maximo = 5) = 0;

    // Pairs whose English line or translation holds `termo` (any letter case), newest first.
    virtual QList<Par> pesquisa(const QString& termo, int maximo = 200) = 0;

    // Removes a pair (its language, English line and translation), in one transaction. True
    // when the memory no longer holds it (it may have been gone already); false on a failure,
    // with the warning pending.
    virtual bool apaga(const Par& par) = 0;

    // Gives a pair another translation, in one transaction: the pair keeps its file and takes
    // the time of the correction; when the English line already has that translation the two
    // become one. False when the pair is not there, the new translation is empty, or on a
    // failure (with the warning pending).
    virtual bool corrige(const Par& par, const QString& traducao) = 0;

    // Every pair, oldest first, until `cada` returns false. Returns false on a read failure.
    virtual bool percorre(const std::function<bool(const Par&)>& cada) = 0;

    virtual qint64 total() = 0;

    // The store's generation: it grows each time the store finds its file deleted or replaced
    // (and opens a memory anew at its place), so what a session remembers of the pairs written
    // before no longer holds. Asking may check the file. A store whose place never changes
    // stays at 0.
    virtual quint64 geracao() { return 0; }
};

} // namespace vr::memoria
