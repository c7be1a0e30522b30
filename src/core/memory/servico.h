// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "core/memory/armazem.h"
#include "core/memory/salvamento.h"
#include "core/memory/tmx.h"

// The translation memory for a window: every call returns at once, the work runs on two
// threads of the service's own, and the answers come back as signals on the thread that owns
// the service.
//
// Lookups (procura, pesquisa) run on a reading thread; the newest request wins: a request not
// yet started when a newer one arrives is never run, and an answer that arrives after a newer
// request was made is dropped, so the panel only ever shows the matches of the line the
// translator is on. Writes (a save's pairs, a TMX import) run one after the other on a writing
// thread with a store of its own, so a long write never holds up a lookup (the file is in WAL
// mode: readers do not wait for the writer).
//
// The stores are made by `fabrica` on the thread that uses them (an SQLite connection stays on
// its thread), so a test or another kind of store can stand in. Each store's state and
// warnings are its own: a warning is shown when either store meets a new failure (one that
// follows a success is new again), once when both meet the same at the same time; the state
// shown is the worse of the two. Nothing thrown by a store or a job ends a thread or the
// program: it is reported as a warning, and the job's answer still comes (as a failure).
namespace vr::memoria {

// The best match of one line of a pre-translation.
struct PreTraducao {
    int linha = -1;
    QString traducao;
    QString ingles; // the remembered English line it was stored for
    bool exata = false;
    int pontos = 0;
};

class ServicoMemoria : public QObject {
    Q_OBJECT

public:
    using Fabrica = std::function<std::unique_ptr<Armazem>()>;

    explicit ServicoMemoria(Fabrica fabrica, QObject* parent = nullptr);
    // Waits for the lookup in progress and for every write asked for (a save's pairs are
    // stored even when the window closes right after the save); waiting lookups are dropped,
    // and TMX imports not yet done are cancelled (nothing of them is kept).
    ~ServicoMemoria() override;

    // The matches for an English line; returns the request's number, as `encontradas` carries.
    quint64 procura(Alvo alvo, const QString& ingles, int limiar = 70, int maximo = 5);
    // The best match at or above `limiar` for each of many lines (line number, English text),
    // for filling the untranslated lines at once. Runs on reading threads of its own (each with
    // its store from `fabrica`; the file is in WAL mode, so readers share it), so the panel's
    // lookups never wait behind it; `progressoPreTraducao` tells how far it went and
    // `preTraduzido` brings the lines that found one, in line order (nothing when cancelled).
    quint64 preTraduz(const QList<QPair<int, QString>>& linhas, int limiar);
    void cancelaPreTraducao(quint64 numero);
    // Pairs holding a word or phrase, for "Procurar na memória".
    quint64 pesquisa(const QString& termo, int maximo = 200);

    // A saved file's pairs, from the pane texts as the save left them (see paresDoSalvamento
    // and TextoSalvo: files handed over open are read here, on the writing thread). When a file
    // turns out to have been written over in place before it was read, nothing of that save is
    // stored: what was saved can no longer be read (the next save stores its pairs).
    void guardaSalvamento(const TextoSalvo& ingles, const TextoSalvo& portugues,
                          const TextoSalvo& espanhol, const QString& arquivo);
    void guardaSalvamento(const QByteArray& ingles, const QByteArray& portugues,
                          const QByteArray& espanhol, const QString& arquivo) {
        guardaSalvamento(TextoSalvo(ingles), TextoSalvo(portugues), TextoSalvo(espanhol), arquivo);
    }
    void grava(const QList<Par>& pares);
    // Removes a pair, or gives it another translation, on the writing thread (see Armazem);
    // `parAlterado` tells how it went.
    void apaga(const Par& par);
    void corrige(const Par& par, const QString& traducao);
    // Returns the import's number, as `progressoImportacao` carries and cancelaImportacao takes.
    quint64 importaTmx(const QString& caminho);
    // Gives up import `numero` (and any asked for before it) if it is not done yet: nothing of
    // it is kept, and its report says it was cancelled.
    void cancelaImportacao(quint64 numero);
    void exportaTmx(const QString& caminho);

signals:
    void encontradas(quint64 pedido, const QString& ingles,
                     const QList<vr::memoria::Correspondencia>& correspondencias);
    void pesquisada(quint64 pedido, const QString& termo, const QList<vr::memoria::Par>& pares);
    void progressoPreTraducao(quint64 numero, int feitas, int total);
    void preTraduzido(quint64 numero, const QList<vr::memoria::PreTraducao>& achadas, bool cancelada);
    void gravado(const vr::memoria::Gravacao& gravacao);
    void parAlterado(bool ok);
    void importado(const QString& caminho, const vr::memoria::RelatorioTmx& relatorio);
    // How much of the file import `numero` has read (0-1000), as it changes.
    void progressoImportacao(quint64 numero, int permil);
    void exportado(const QString& caminho, const vr::memoria::RelatorioTmx& relatorio);
    // A failure of the memory, in Portuguese, once (see Armazem::avisoPendente).
    void aviso(const QString& mensagem);
    // The memory's state as the window shows it changed: the worse of the two stores' (first
    // known after opening).
    void estadoMudou(vr::memoria::Armazem::Estado estado);

private:
    class Fila;
    enum Lado { Leitura = 0, Escrita = 1 };
    void entrega(std::function<void()> f);
    void confere(Armazem& a, Lado lado);
    // Runs `f`; anything it throws becomes a warning, and false.
    bool protege(const std::function<void()>& f) noexcept;

    struct EstadoArmazem {
        int estado = -1;      // unknown until its first job
        QString aviso;        // the last warning it gave
        bool vigente = false; // ... and no operation of either store has gone through since
    };

    std::unique_ptr<Fila> m_leitura;
    Fabrica m_fabrica;
    std::vector<std::unique_ptr<Fila>> m_preTradutores;
    std::unique_ptr<Fila> m_escrita;
    std::atomic<quint64> m_ultimaProcura{0};
    std::atomic<quint64> m_ultimaPesquisa{0};
    std::atomic<quint64> m_numero{0};
    std::atomic<quint64> m_canceladaAte{0};
    std::atomic<quint64> m_preCanceladaAte{0};
    std::mutex m_mutexEstado;
    EstadoArmazem m_armazens[2];
    int m_estadoMostrado = -1;
};

} // namespace vr::memoria

Q_DECLARE_METATYPE(vr::memoria::PreTraducao)
