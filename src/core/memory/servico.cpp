// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/memory/servico.h"

#include <QPointer>
#include <QThread>

#include <condition_variable>
#include <deque>
#include <mutex>

#include "core/memory/salvamento.h"

namespace vr::memoria {

// A thread with a store of its own and a queue of jobs. A job may be marked as replaceable:
// a newer replaceable job of the same kind takes its place while it waits.
class ServicoMemoria::Fila {
public:
    using Tarefa = std::function<void(Armazem*)>;

    // A queue that drains finishes its waiting jobs before it stops (writes: a save's pairs
    // are not lost because the window closed right after it); one that does not drops them
    // (lookups nobody waits for any more).
    Fila(Fabrica fabrica, bool esvazia) : m_fabrica(std::move(fabrica)), m_esvazia(esvazia) {
        m_thread.reset(QThread::create([this] { roda(); }));
        m_thread->start();
    }
    ~Fila() {
        {
            std::lock_guard l(m_mutex);
            m_fim = true;
            if (!m_esvazia)
                m_tarefas.clear();
        }
        m_cond.notify_all();
        m_thread->wait();
    }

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
        std::unique_ptr<Armazem> armazem = m_fabrica();
        for (;;) {
            Tarefa t;
            {
                std::unique_lock l(m_mutex);
                m_cond.wait(l, [this] { return m_fim || !m_tarefas.empty(); });
                if (m_tarefas.empty())
                    return;
                t = std::move(m_tarefas.front().second);
                m_tarefas.pop_front();
            }
            t(armazem.get());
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
enum Tipo { Procura = 1, Pesquisa = 2 };
}

ServicoMemoria::ServicoMemoria(Fabrica fabrica, QObject* parent) : QObject(parent) {
    qRegisterMetaType<QList<Correspondencia>>();
    qRegisterMetaType<QList<Par>>();
    qRegisterMetaType<Gravacao>();
    qRegisterMetaType<RelatorioTmx>();
    qRegisterMetaType<Armazem::Estado>();
    m_leitura = std::make_unique<Fila>(fabrica, false);
    m_escrita = std::make_unique<Fila>(fabrica, true);
}

ServicoMemoria::~ServicoMemoria() {
    // The queues stop before the object goes: no job touches a half-destroyed service.
    // Lookups still waiting are dropped; writes still waiting are done first.
    m_leitura.reset();
    m_escrita.reset();
}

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

void ServicoMemoria::confere(Armazem& a) {
    const QString msg = a.avisoPendente();
    const int estado = int(a.estado());
    const int antes = m_estado.exchange(estado);
    if (!msg.isEmpty()) {
        // Both threads' stores meet the same damaged or read-only file: one box, not two.
        std::lock_guard l(m_mutexAviso);
        if (msg != m_ultimoAviso) {
            m_ultimoAviso = msg;
            entrega([this, msg] { emit aviso(msg); });
        }
    }
    if (antes != estado)
        entrega([this, estado] { emit estadoMudou(Armazem::Estado(estado)); });
}

quint64 ServicoMemoria::procura(Alvo alvo, const QString& ingles, int limiar, int maximo) {
    const quint64 n = ++m_numero;
    m_ultimaProcura = n;
    m_leitura->poe(
        [=, this](Armazem* a) {
            if (m_ultimaProcura != n)
                return;
            QList<Correspondencia> r = a->procura(alvo, ingles, limiar, maximo);
            confere(*a);
            entrega([=, this] {
                if (m_ultimaProcura == n)
                    emit encontradas(n, ingles, r);
            });
        },
        Procura);
    return n;
}

quint64 ServicoMemoria::pesquisa(const QString& termo, int maximo) {
    const quint64 n = ++m_numero;
    m_ultimaPesquisa = n;
    m_leitura->poe(
        [=, this](Armazem* a) {
            if (m_ultimaPesquisa != n)
                return;
            QList<Par> r = a->pesquisa(termo, maximo);
            confere(*a);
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
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    m_escrita->poe([=, this](Armazem* a) {
        const std::optional<QByteArray> en = ingles.texto();
        const std::optional<QByteArray> pt = portugues.texto();
        const std::optional<QByteArray> es = espanhol.texto();
        Gravacao g;
        if (en && pt && es) {
            Corte corte;
            g = a->grava(paresDoSalvamento(*en, *pt, *es, arquivo, agora, &corte));
            g.desalinhadaPortugues = corte.portugues;
            g.desalinhadaEspanhol = corte.espanhol;
            confere(*a);
        }
        entrega([=, this] { emit gravado(g); });
    });
}

void ServicoMemoria::grava(const QList<Par>& pares) {
    m_escrita->poe([=, this](Armazem* a) {
        const Gravacao g = a->grava(pares);
        confere(*a);
        entrega([=, this] { emit gravado(g); });
    });
}

void ServicoMemoria::apaga(const Par& par) {
    m_escrita->poe([=, this](Armazem* a) {
        const bool ok = a->apaga(par);
        confere(*a);
        entrega([=, this] { emit parAlterado(ok); });
    });
}

void ServicoMemoria::corrige(const Par& par, const QString& traducao) {
    m_escrita->poe([=, this](Armazem* a) {
        const bool ok = a->corrige(par, traducao);
        confere(*a);
        entrega([=, this] { emit parAlterado(ok); });
    });
}

void ServicoMemoria::importaTmx(const QString& caminho) {
    m_escrita->poe([=, this](Armazem* a) {
        RelatorioTmx r = vr::memoria::importaTmx(*a, caminho);
        r.pares.clear(); // the window wants the counts, not a second copy of the file
        confere(*a);
        entrega([=, this] { emit importado(caminho, r); });
    });
}

void ServicoMemoria::exportaTmx(const QString& caminho) {
    m_escrita->poe([=, this](Armazem* a) {
        const RelatorioTmx r = vr::memoria::exportaTmx(*a, caminho);
        confere(*a);
        entrega([=, this] { emit exportado(caminho, r); });
    });
}

} // namespace vr::memoria
