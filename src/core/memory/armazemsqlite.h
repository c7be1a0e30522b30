// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <memory>

#include "core/memory/armazem.h"

struct sqlite3;
struct sqlite3_stmt;

// The translation memory in one SQLite file.
//
// The file is in WAL mode, so two running copies of the program share it: readers never wait
// for a writer, and a writer waits for another, then gives up with a warning rather than
// freeze. However many statements an operation (a lookup, a write, an import, an export) runs,
// it waits for a busy file at most `esperaMs` in all, then gives up with the "busy" warning;
// opening the store does not wait at all: what it could not read is read by the first
// operation, within that operation's wait. Every write is one transaction, so a crash, a kill
// or a full disk loses at most the write in progress.
//
// A file deleted or replaced by another program while it is open is noticed at the next use
// (its device and inode changed) and opened anew at its place, so a save's pairs never go into
// a file nobody will see again.
//
// Layout (schema version 3, in PRAGMA user_version):
//   pares(id, lingua, origem, destino, arquivo, quando, chave_origem)
//     lingua: 1 Portuguese, 2 Spanish; quando: milliseconds since 1970, UTC;
//     chave_origem: 64-bit FNV-1a of the English line, indexed: the exact lookup and the
//     "already stored?" check read an index of small integers instead of a second copy of
//     every text (the few rows of one key are then compared as text);
//   pares_fts: an FTS5 word index (unicode61, diacritics folded, rowids only) over the English
//     lines, kept by triggers, through which the fuzzy lookup finds its candidates (a large
//     write into an empty memory builds it in one pass after its rows instead);
//   pares_seq: an FTS5 index of the English lines' sequences of two adjacent words ("my_lord",
//     folded; contentless, rowids only), kept by the same triggers through the SQL function
//     vr_sequencias, which every connection that writes the file must have (registraFuncoes).
// Version 2 (the same without pares_seq) gains the sequence index on open, in one transaction;
// a version 2 file that may only be read is looked up through its word index alone. Version 1
// (an earlier layout: English -> Portuguese pairs only, in a table `memoria` with the time as
// ISO text) is migrated on open, in one transaction.
namespace vr::memoria {

class ArmazemSqlite final : public Armazem {
public:
    static constexpr int VersaoEsquema = 3;
    static constexpr int EsperaMs = 2000; // the most an operation waits for a busy file
    // The fuzzy lookup's limits (LimitesDaBusca in candidatos.h): a key (a word, a sequence of
    // two) in more lines than this is too common to find candidates by; at most this many
    // entries of the indexes are read; at most this many lines scored.
    static constexpr int LimiteComum = 8000;
    static constexpr int OrcamentoCandidatos = 40000;
    static constexpr int MaximoCandidatos = 100;
    // A write of at least this many pairs into an empty memory (a first save of a large file, a
    // TMX import into a new memory) builds the word index in one pass after the rows.
    static constexpr int LoteEmMassa = 2000;

    // Opens (creating it and its folder when missing) the memory at `caminho`. Never throws:
    // a file that cannot be used gives a store in the state Indisponivel or SomenteLeitura,
    // with its warning pending.
    explicit ArmazemSqlite(const QString& caminho, int esperaMs = EsperaMs);
    ~ArmazemSqlite() override;
    ArmazemSqlite(const ArmazemSqlite&) = delete;
    ArmazemSqlite& operator=(const ArmazemSqlite&) = delete;

    Estado estado() const override { return m_estado; }
    QString avisoPendente() override;
    QString ultimaFalha() const override { return m_ultimaFalha; }
    Gravacao grava(const QList<Par>& pares) override;
    Gravacao gravaEmPartes(const Partes& proxima, const std::function<bool()>& segue = {}) override;
    QList<Correspondencia> procura(Alvo alvo, const QString& ingles, int limiar = 70,
                                   int maximo = 5) override;
    QList<Par> pesquisa(const QString& termo, int maximo = 200) override;
    bool apaga(const Par& par) override;
    bool corrige(const Par& par, const QString& traducao) override;
    bool percorre(const std::function<bool(const Par&)>& cada) override;
    qint64 total() override;
    quint64 geracao() override {
        confereArquivo();
        return m_geracao;
    }

    const QString& caminho() const { return m_caminho; }

    // The key of an English line, as stored in chave_origem, and the key of a pair (see
    // chaveDoPar), by which a write finds the pairs it repeats.
    static qint64 chaveOrigem(const QString& ingles);
    static qint64 chavePar(Alvo alvo, const QString& ingles, const QString& traducao);

    // Gives a connection to a memory file the SQL functions its triggers call: any other
    // connection that writes rows of the file (a tool, a test) needs them.
    static bool registraFuncoes(sqlite3* db);

private:
    enum class Falha { Corrompido, Ocupado, SomenteLeitura, DiscoCheio, Versao, Outra, Trocado };

    // Which file the connection has open: its device and inode (on systems without them,
    // only whether it exists).
    struct Identidade {
        bool existe = false;
        quint64 dispositivo = 0;
        quint64 inode = 0;
        friend bool operator==(const Identidade&, const Identidade&) = default;
    };
    static Identidade identidadeDe(const QString& caminho);

    void abre();
    // Before every use: when the file at the path is no longer the one open (deleted, or
    // replaced by a sync tool or a restore), the connection is closed and the memory opened
    // anew at that place (created when gone), and the change is reported.
    void confereArquivo();
    // The id of a stored pair, 0 when it is not there, -1 on a failure.
    qint64 idDoPar(const Par& par, const QString& traducao);
    bool legivel();
    bool preparaEsquema();
    void esquemaPronto();
    // Begins an operation: its wait starts anew, and the layout is read if the opening could
    // not. False when the operation cannot go on.
    bool inicia();
    // Ends one: one that went through makes a later failure of the same kind news again.
    void termina();
    static int ocupado(void* armazem, int vezes);
    static int interrompe(void* armazem);
    bool migraDe1();
    bool executa(const char* sql);
    sqlite3_stmt* comando(const char* sql);
    void falhou(int codigo, const QString& contexto);
    void avisa(Falha tipo, const QString& mensagem);
    QList<Correspondencia> exatas(Alvo alvo, const QString& ingles, int maximo);

    QString m_caminho;
    int m_esperaMs = EsperaMs;
    Identidade m_identidade;
    sqlite3* m_db = nullptr;
    Estado m_estado = Estado::Indisponivel;
    QString m_aviso;
    QString m_ultimaFalha;
    QString m_motivoEstado; // why the state is not Pronto
    bool m_abrindo = false;
    bool m_esquemaPendente = false; // the opening found the file busy
    bool m_achouOcupado = false;
    int m_esperado = 0; // ms this operation has waited for a busy file
    const std::function<bool()>* m_segue = nullptr;
    bool m_desistiu = false;
    QSet<int> m_avisados;
    QHash<QString, sqlite3_stmt*> m_comandos;
    quint64 m_geracao = 0; // see geracao
    // Keys found too common to find candidates by, for the session.
    QSet<QString> m_comuns;
    // The file has no sequence index (an older layout that may only be read).
    bool m_semSequencias = false;
};

} // namespace vr::memoria
