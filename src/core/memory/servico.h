// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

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
// its thread), so a test or another kind of store can stand in.
namespace vr::memoria {

class ServicoMemoria : public QObject {
    Q_OBJECT

public:
    using Fabrica = std::function<std::unique_ptr<Armazem>()>;

    explicit ServicoMemoria(Fabrica fabrica, QObject* parent = nullptr);
    // Waits for the lookup in progress and for every write asked for (a save's pairs are
    // stored even when the window closes right after the save); waiting lookups are dropped.
    ~ServicoMemoria() override;

    // The matches for an English line; returns the request's number, as `encontradas` carries.
    quint64 procura(Alvo alvo, const QString& ingles, int limiar = 70, int maximo = 5);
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
    void importaTmx(const QString& caminho);
    void exportaTmx(const QString& caminho);

signals:
    void encontradas(quint64 pedido, const QString& ingles,
                     const QList<vr::memoria::Correspondencia>& correspondencias);
    void pesquisada(quint64 pedido, const QString& termo, const QList<vr::memoria::Par>& pares);
    void gravado(const vr::memoria::Gravacao& gravacao);
    void parAlterado(bool ok);
    void importado(const QString& caminho, const vr::memoria::RelatorioTmx& relatorio);
    void exportado(const QString& caminho, const vr::memoria::RelatorioTmx& relatorio);
    // A failure of the memory, in Portuguese, once (see Armazem::avisoPendente).
    void aviso(const QString& mensagem);
    // The state of the store behind lookups or writes changed (first known after opening).
    void estadoMudou(vr::memoria::Armazem::Estado estado);

private:
    class Fila;
    void entrega(std::function<void()> f);
    void confere(Armazem& a);

    std::unique_ptr<Fila> m_leitura;
    std::unique_ptr<Fila> m_escrita;
    std::atomic<quint64> m_ultimaProcura{0};
    std::atomic<quint64> m_ultimaPesquisa{0};
    std::atomic<quint64> m_numero{0};
    std::atomic<int> m_estado{-1};
    std::mutex m_mutexAviso;
    QString m_ultimoAviso;
};

} // namespace vr::memoria
