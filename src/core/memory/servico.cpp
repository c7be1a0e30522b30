// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/memory/servico.h"

#include <QElapsedTimer>

#include <algorithm>

#include <QPointer>
#include <QThread>

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>

#include "core/memory/salvamento.h"

namespace vr::memoria {

namespace {

// Runs translation memory work on threads of its own and answers with signals on the service's
// thread. Each queue thread makes its own store and takes jobs in order: one queue for lookups,
// one for writes, and a few more for pre-translation, made when first needed. A job does its store
// work under protege, reports the store's condition through confere and posts its answer through
// entrega. Request numbers come from one rising counter, which lets a job tell that it was
// superseded or cancelled. The store conditions are shared between threads under m_mutexEstado.
QString textoDaExcecao(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::bad_alloc&) {
        return QStringLiteral("falta de memória");
    } catch (const std::exception& x) {
        return QString::fromLocal8Bit(x.what());
    } catch (...) {
        return QStringLiteral("erro desconhecido");
    }
}

// What a thread works with when its store could not even be made: nothing, said once.
class ArmazemAusente final : public Armazem {
public:
    explicit ArmazemAusente(QString motivo) : m_motivo(std::move(motivo)), m_aviso(m_motivo) {}
    Estado estado() const override { return Estado::Indisponivel; }
    // Hands the notice over once and leaves it empty, while ultimaFalha goes on giving the reason,
    // so confere keeps seeing a failure without announcing it again.
    QString avisoPendente() override { return std::exchange(m_aviso, QString()); }
    QString ultimaFalha() const override { return m_motivo; }
    Gravacao grava(const QList<Par>&) override { return Gravacao{false, 0, 0, 0}; }
    QList<Correspondencia> procura(Alvo, const QString&, int, int) override { return {}; }
    QList<Par> pesquisa(const QString&, int) override { return {}; }
    bool apaga(const Par&) override { return false; }
    bool corrige(const Par&, const QString&) override { return false; }
    bool percorre(const std::function<bool(const Par&)>&) override { return false; }
    qint64 total() override { return 0; }

private:
    // Declared before m_aviso, which is initialised from it; swapping the two would copy a string
    // not yet constructed.
    QString m_motivo;
    QString m_aviso;
};

} // namespace

// A thread with a store of its own and a queue of jobs. A job may be marked as replaceable:
// a newer replaceable job of the same kind takes its place while it waits.
class ServicoMemoria::Fila {
public:
    using Tarefa = std::function<void(Armazem&)>;

    // A queue that drains finishes its waiting jobs before it stops (writes: a save's pairs
    // are not lost because the window closed right after it); one that does not drops them
    // (lookups nobody waits for any more).
    Fila(Fabrica fabrica, bool esvazia) : m_fabrica(std::move(fabrica)), m_esvazia(esvazia) {
        // Started in the body, once the members are initialised: roda uses the mutex, the queue
        // and m_fim, which are declared after m_thread.
        m_thread.reset(QThread::create([this] { roda(); }));
        m_thread->start();
    }
    ~Fila() {
        {
            std::lock_guard l(m_mutex);
            // Set under the mutex so that the thread cannot test its condition, miss the change
            // and then sleep through the notification.
            m_fim = true;
            if (!m_esvazia)
                m_tarefas.clear();
        }
        m_cond.notify_all();
        // Blocks until the job in progress returns and, in a draining queue, until the waiting
        // ones are done. The members the thread uses must outlive it.
        m_thread->wait();
    }

    // With a kind of 0 or more, waiting jobs of that kind are removed first: three quick lookups
    // queued behind a running job leave only the third. A job already taken by the thread is not
    // affected, and kind -1 is never replaced.
    void poe(Tarefa t, int tipoSubstituivel = -1) {
        {
            std::lock_guard l(m_mutex);
            if (tipoSubstituivel >= 0)
                std::erase_if(m_tarefas,
                              [&](const auto& e) { return e.first == tipoSubstituivel; });
            m_tarefas.emplace_back(tipoSubstituivel, std::move(t));
        }
        m_cond.notify_one();
    }

private:
    void roda() {
        // Local to the thread's function, so the store is made, used and destroyed on the same
        // thread.
        std::unique_ptr<Armazem> armazem;
        try {
            armazem = m_fabrica();
        } catch (...) {
            armazem = std::make_unique<ArmazemAusente>(
                QStringLiteral("A memória de tradução não pôde ser aberta (%1). O programa segue "
                               "sem ela.")
                    .arg(textoDaExcecao(std::current_exception())));
        }
        for (;;) {
            Tarefa t;
            {
                std::unique_lock l(m_mutex);
                m_cond.wait(l, [this] { return m_fim || !m_tarefas.empty(); });
                // Tested on the queue and not on m_fim: a draining queue keeps running jobs after
                // the end is signalled, and one that does not drain was already cleared by the
                // destructor.
                if (m_tarefas.empty())
                    return;
                t = std::move(m_tarefas.front().second);
                m_tarefas.pop_front();
            }
            // Every job guards its own work and answers; this is the last guard of the thread.
            try {
                // Runs with the mutex released, so poe does not wait behind a slow job.
                t(*armazem);
            } catch (...) {
            }
        }
    }

    Fabrica m_fabrica;
    std::unique_ptr<QThread> m_thread;
    std::mutex m_mutex;
    std::condition_variable m_cond;
    std::deque<std::pair<int, Tarefa>> m_tarefas;
    bool m_esvazia;
    bool m_fim = false;
};

namespace {
// Kinds for replaceable jobs; they must not be negative, since poe takes a negative kind as not
// replaceable.
enum Tipo { Procura = 1, Pesquisa = 2 };
}

ServicoMemoria::ServicoMemoria(Fabrica fabrica, QObject* parent) : QObject(parent) {
    // Registered so that these types can be arguments of signals delivered through queued
    // connections.
    qRegisterMetaType<QList<Correspondencia>>();
    qRegisterMetaType<QList<Par>>();
    qRegisterMetaType<Gravacao>();
    qRegisterMetaType<RelatorioTmx>();
    qRegisterMetaType<Armazem::Estado>();
    m_fabrica = fabrica;
    // The factory is called on each queue's own thread, possibly at the same time, so it must
    // tolerate concurrent calls.
    m_leitura = std::make_unique<Fila>(fabrica, false);
    m_escrita = std::make_unique<Fila>(fabrica, true);
}

ServicoMemoria::~ServicoMemoria() {
    // The queues stop before the object goes: no job touches a half-destroyed service.
    // Lookups still waiting are dropped; writes still waiting are done first, but a TMX import
    // not yet done is cancelled (the window asked before closing during one).
    m_canceladaAte = m_numero.load();
    // No number handed out is above m_numero, so this cancels every pre-translation; a reader
    // stops before its next line instead of finishing the list.
    m_preCanceladaAte = m_numero.load();
    m_preTradutores.clear();
    m_leitura.reset();
    m_escrita.reset();
}

// Called from the queue threads. The service must still exist at the time of the call, which holds
// because the destructor joins the queues before the members go.
void ServicoMemoria::entrega(std::function<void()> f) {
    // Back on the service's thread; a service destroyed meanwhile gets nothing.
    QMetaObject::invokeMethod(
        this,
        [self = QPointer<ServicoMemoria>(this), f = std::move(f)] {
            if (self)
                f();
        },
        Qt::QueuedConnection);
}

// Runs f and turns an exception into a notice and a false result, so the calling job can still
// send its answer. The inner try covers building and posting the notice, which may fail too when
// memory is short; then the notice is lost but false is still returned.
bool ServicoMemoria::protege(const std::function<void()>& f) noexcept {
    try {
        f();
        return true;
    } catch (...) {
        try {
            const QString msg =
                QStringLiteral("A memória de tradução falhou (%1); esta operação ficou sem ela.")
                    .arg(textoDaExcecao(std::current_exception()));
            entrega([this, msg] { emit aviso(msg); });
        } catch (...) {
        }
        return false;
    }
}

// Called by a job after using its store; the pre-translation readers report under Leitura, as the
// lookup queue does. If the reader announces a notice and the writer then meets the same one, the
// second is recorded but not shown. Once either store works without failure, both records lapse
// and the same text would be shown again.
void ServicoMemoria::confere(Armazem& a, Lado lado) {
    const QString msg = a.avisoPendente();
    const bool falhou = !a.ultimaFalha().isEmpty();
    const int estado = int(a.estado());
    std::lock_guard l(m_mutexEstado);
    EstadoArmazem& eu = m_armazens[lado];
    // Relies on Lado having the values 0 and 1.
    EstadoArmazem& outro = m_armazens[1 - lado];
    eu.estado = estado;
    if (!msg.isEmpty()) {
        // The two stores meet the same damaged, read-only or locked file: one box, not two.
        if (!(outro.vigente && outro.aviso == msg))
            entrega([this, msg] { emit aviso(msg); });
        eu.aviso = msg;
        eu.vigente = true;
    } else if (!falhou && estado == int(Armazem::Estado::Pronto)) {
        // The file was usable a moment ago: the next failure of either store is news.
        eu.vigente = false;
        outro.vigente = false;
    }
    // The worse of the two (Pronto, SomenteLeitura, Indisponivel in that order), so the
    // window's label does not follow whichever store answered last.
    const int mostrado = std::max(eu.estado, outro.estado);
    // Compared and updated under the mutex, so the signal goes out on a change and not after each
    // job.
    if (mostrado != m_estadoMostrado) {
        m_estadoMostrado = mostrado;
        entrega([this, mostrado] { emit estadoMudou(Armazem::Estado(mostrado)); });
    }
}

// The request number is recorded before the job is queued and tested twice: when the job starts,
// to skip a search already superseded, and again on the service's thread, to drop an answer that
// went stale on its way. If the store fails, an empty list is still delivered.
quint64 ServicoMemoria::procura(Alvo alvo, const QString& ingles, int limiar, int maximo) {
    const quint64 n = ++m_numero;
    m_ultimaProcura = n;
    m_leitura->poe(
        [=, this](Armazem& a) {
            if (m_ultimaProcura != n)
                return;
            QList<Correspondencia> r;
            protege([&] {
                r = a.procura(alvo, ingles, limiar, maximo);
                confere(a, Leitura);
            });
            entrega([=, this] {
                if (m_ultimaProcura == n)
                    emit encontradas(n, ingles, r);
            });
        },
        Procura);
    return n;
}

quint64 ServicoMemoria::preTraduz(const QList<QPair<int, QString>>& linhas, int limiar) {
    const quint64 n = ++m_numero;
    if (m_preTradutores.empty()) {
        // One thread is left for the rest of the program, within 1 to 4 readers: an ideal count of
        // 2 gives 1, 8 gives 4, and 1 still gives 1.
        const int k = std::clamp(QThread::idealThreadCount() - 1, 1, 4);
        for (int i = 0; i < k; ++i)
            m_preTradutores.push_back(std::make_unique<Fila>(m_fabrica, false));
    }
    // Shared by the readers of one request and kept alive by their jobs. The list and threshold do
    // not change once the jobs are queued; the atomics hand out lines and count, and the mutex
    // guards achadas.
    struct Estado {
        QList<QPair<int, QString>> linhas;
        int limiar;
        std::atomic<qsizetype> proxima{0};
        std::atomic<int> feitas{0};
        std::atomic<int> ativos{0};
        std::mutex mutex;
        QList<PreTraducao> achadas;
    };
    auto e = std::make_shared<Estado>();
    e->linhas = linhas;
    e->limiar = limiar;
    // Set to the full number before the first job is queued; counted up as readers start, it could
    // reach zero early and answer twice.
    e->ativos = int(m_preTradutores.size());
    const int total = int(linhas.size());
    for (auto& fila : m_preTradutores) {
        fila->poe([this, n, e, total](Armazem& a) {
            QList<PreTraducao> minhas;
            QElapsedTimer aviso;
            aviso.start();
            protege([&] {
                for (;;) {
                    // Checked before each line, so a cancellation waits at most for the lookup in
                    // progress. A mark of n also stops the requests before n.
                    if (m_preCanceladaAte.load() >= n)
                        break;
                    // The atomic increment gives each index to a single reader, and faster readers
                    // simply take more lines. Each reader ends by drawing an index past the list,
                    // so an empty list still gets its answer.
                    const qsizetype k = e->proxima++;
                    if (k >= e->linhas.size())
                        break;
                    // at(): the list is shared with the caller's, and a non-const [] from
                    // several readers at once would detach it under their feet.
                    const auto& [linha, ingles] = e->linhas.at(k);
                    const QList<Correspondencia> r = a.procura(Alvo::Portugues, ingles, e->limiar, 1);
                    if (!r.isEmpty())
                        minhas.append({linha, r.first().par.traducao, r.first().par.ingles,
                                       r.first().exata, r.first().pontos});
                    const int feitas = ++e->feitas;
                    // Each reader keeps its own clock, so progress is posted at most about ten
                    // times a second per reader, and counts from different readers may arrive
                    // slightly out of order.
                    if (aviso.elapsed() >= 100) {
                        aviso.restart();
                        entrega([=, this] { emit progressoPreTraducao(n, feitas, total); });
                    }
                }
                confere(a, Leitura);
            });
            {
                // Results are gathered locally and merged once, so the readers do not contend for
                // the mutex on each line. What a reader found before a failure is merged too.
                std::lock_guard l(e->mutex);
                e->achadas.append(minhas);
            }
            // Counted down outside protege, so a reader that failed still counts as finished. One
            // reader alone sees zero, after the others have merged, which is why achadas is used
            // below without the mutex.
            if (--e->ativos > 0)
                return;
            // The last reader to finish answers.
            if (m_preCanceladaAte.load() >= n) {
                entrega([=, this] { emit preTraduzido(n, {}, true); });
                return;
            }
            QList<PreTraducao> achadas = std::move(e->achadas);
            // The readers merge in the order they finish, so the list is put back in line order.
            std::sort(achadas.begin(), achadas.end(),
                      [](const PreTraducao& x, const PreTraducao& y) { return x.linha < y.linha; });
            // The last count is sent regardless of the 100 ms spacing, ahead of the result.
            const int feitas = e->feitas.load();
            entrega([=, this] {
                emit progressoPreTraducao(n, feitas, total);
                emit preTraduzido(n, achadas, false);
            });
        });
    }
    return n;
}

// Raises the mark but never lowers it: with 5 stored, cancelling 3 changes nothing and cancelling
// 7 stores 7. A failed exchange reloads antes, so the test is repeated against the newest value.
// Imports have a mark of their own and are not touched.
void ServicoMemoria::cancelaPreTraducao(quint64 numero) {
    quint64 antes = m_preCanceladaAte.load();
    while (antes < numero && !m_preCanceladaAte.compare_exchange_weak(antes, numero)) {
    }
}

// Follows the same steps as procura, with its own latest number and job kind, so a search and a
// lookup do not supersede each other.
quint64 ServicoMemoria::pesquisa(const QString& termo, int maximo) {
    const quint64 n = ++m_numero;
    m_ultimaPesquisa = n;
    m_leitura->poe(
        [=, this](Armazem& a) {
            if (m_ultimaPesquisa != n)
                return;
            QList<Par> r;
            protege([&] {
                r = a.pesquisa(termo, maximo);
                confere(a, Leitura);
            });
            entrega([=, this] {
                if (m_ultimaPesquisa == n)
                    emit pesquisada(n, termo, r);
            });
        },
        Pesquisa);
    return n;
}

void ServicoMemoria::guardaSalvamento(const TextoSalvo& ingles, const TextoSalvo& portugues,
                                      const TextoSalvo& espanhol, const QString& arquivo) {
    // Taken at the call, so the pairs carry the time of the save however long the job waits in the
    // queue.
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    m_escrita->poe([=, this](Armazem& a) {
        Gravacao g;
        if (!protege([&] {
                // Read here, on the writing thread, so that the save does not wait for file
                // reading and decoding.
                const std::optional<QByteArray> en = ingles.texto();
                const std::optional<QByteArray> pt = portugues.texto();
                const std::optional<QByteArray> es = espanhol.texto();
                // All three texts must be readable, or no pair is stored. A Spanish text that was
                // not given comes back empty rather than absent, so it does not block the other
                // language.
                if (en && pt && es) {
                    Corte corte;
                    g = a.grava(paresDoSalvamento(*en, *pt, *es, arquivo, agora, &corte));
                    g.desalinhadaPortugues = corte.portugues;
                    g.desalinhadaEspanhol = corte.espanhol;
                    confere(a, Escrita);
                }
            }))
            g = Gravacao{false, 0, 0, 0};
        entrega([=, this] { emit gravado(g); });
    });
}

void ServicoMemoria::grava(const QList<Par>& pares) {
    m_escrita->poe([=, this](Armazem& a) {
        // Starts as a failure, so an exception from the store is still answered as one.
        Gravacao g{false, 0, 0, 0};
        protege([&] {
            g = a.grava(pares);
            confere(a, Escrita);
        });
        entrega([=, this] { emit gravado(g); });
    });
}

// The answer carries no request number; jobs on the writing queue run in order, so answers to
// apaga and corrige come in the order of the calls.
void ServicoMemoria::apaga(const Par& par) {
    m_escrita->poe([=, this](Armazem& a) {
        bool ok = false;
        protege([&] {
            ok = a.apaga(par);
            confere(a, Escrita);
        });
        entrega([=, this] { emit parAlterado(ok); });
    });
}

void ServicoMemoria::corrige(const Par& par, const QString& traducao) {
    m_escrita->poe([=, this](Armazem& a) {
        bool ok = false;
        protege([&] {
            ok = a.corrige(par, traducao);
            confere(a, Escrita);
        });
        entrega([=, this] { emit parAlterado(ok); });
    });
}

// Queued behind earlier writes. The number returned is the one that progress reports carry and
// that cancelaImportacao takes.
quint64 ServicoMemoria::importaTmx(const QString& caminho) {
    const quint64 n = ++m_numero;
    m_escrita->poe([=, this](Armazem& a) {
        RelatorioTmx r;
        AcompanhaImportacao acompanha;
        acompanha.progresso = [this, n](int permil) {
            entrega([=, this] { emit progressoImportacao(n, permil); });
        };
        // Polled from the writing thread while the window sets the mark, hence the atomic. An
        // import cancelled while still waiting does run its job, but finds itself cancelled at the
        // first poll.
        acompanha.cancelada = [this, n] { return m_canceladaAte.load() >= n; };
        if (!protege([&] {
                r = vr::memoria::importaTmx(a, caminho, acompanha);
                r.pares.clear(); // the window wants the counts, not a second copy of the file
                confere(a, Escrita);
            })) {
            // The exception may have left the report partly filled, so it is replaced whole before
            // the error is set.
            r = RelatorioTmx();
            r.ok = false;
            r.erro = QStringLiteral("Nada foi importado: a memória de tradução falhou.");
        }
        entrega([=, this] { emit importado(caminho, r); });
    });
    return n;
}

// Works as cancelaPreTraducao does, on the mark for imports; a number also cancels the imports
// asked for before it.
void ServicoMemoria::cancelaImportacao(quint64 numero) {
    quint64 antes = m_canceladaAte.load();
    while (antes < numero && !m_canceladaAte.compare_exchange_weak(antes, numero)) {
    }
}

void ServicoMemoria::exportaTmx(const QString& caminho) {
    // Exported from the writing queue, so that saves and corrections queued earlier are carried
    // out first.
    m_escrita->poe([=, this](Armazem& a) {
        RelatorioTmx r;
        if (!protege([&] {
                r = vr::memoria::exportaTmx(a, caminho);
                confere(a, Escrita);
            })) {
            r = RelatorioTmx();
            r.ok = false;
            r.erro = QStringLiteral("A exportação falhou: a memória de tradução falhou.");
        }
        entrega([=, this] { emit exportado(caminho, r); });
    });
}

} // namespace vr::memoria
