// SPDX-License-Identifier: GPL-3.0-or-later
#include <QMutex>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/memory/armazemsqlite.h"
#include "core/memory/servico.h"

using namespace vr::memoria;

namespace {

// A store that can hold a lookup or a write until the test lets it go, and records what ran.
struct Palco {
    QMutex mutex;
    QStringList procuras;
    QSemaphore entrou;
    QSemaphore solta;
    bool segura = false;
    bool gravacaoFalha = false;
};

class ArmazemFalso final : public Armazem {
public:
    explicit ArmazemFalso(std::shared_ptr<Palco> p) : m_p(std::move(p)) {}
    Estado estado() const override { return m_estado; }
    QString avisoPendente() override { return std::exchange(m_aviso, QString()); }
    Gravacao grava(const QList<Par>& pares) override {
        espera();
        Gravacao g;
        if (m_p->gravacaoFalha) {
            g.ok = false;
            m_estado = Estado::SomenteLeitura;
            m_aviso = "só leitura";
            return g;
        }
        g.novos = int(pares.size());
        return g;
    }
    QList<Correspondencia> procura(Alvo, const QString& ingles, int, int) override {
        {
            QMutexLocker l(&m_p->mutex);
            m_p->procuras << ingles;
        }
        espera();
        Correspondencia c;
        c.par.ingles = ingles;
        c.par.traducao = ingles.toUpper();
        return {c};
    }
    QList<Par> pesquisa(const QString&, int) override { return {}; }
    bool apaga(const Par&) override { return !m_p->gravacaoFalha; }
    bool corrige(const Par&, const QString&) override { return !m_p->gravacaoFalha; }
    bool percorre(const std::function<bool(const Par&)>&) override { return true; }
    qint64 total() override { return 0; }

private:
    void espera() {
        bool segura;
        {
            QMutexLocker l(&m_p->mutex);
            segura = m_p->segura;
        }
        if (segura) {
            m_p->entrou.release();
            m_p->solta.acquire();
        }
    }
    std::shared_ptr<Palco> m_p;
    Estado m_estado = Estado::Pronto;
    QString m_aviso;
};

ServicoMemoria::Fabrica fabrica(const std::shared_ptr<Palco>& p) {
    return [p] { return std::make_unique<ArmazemFalso>(p); };
}

} // namespace

class TestMemoriaServico : public QObject {
    Q_OBJECT

private slots:
    // Lines the translator passed while a lookup ran are never looked up; only the newest
    // answer arrives.
    void aMaisNovaVence() {
        auto palco = std::make_shared<Palco>();
        palco->segura = true;
        ServicoMemoria s(fabrica(palco));
        QSignalSpy respostas(&s, &ServicoMemoria::encontradas);
        s.procura(Alvo::Portugues, "one");
        palco->entrou.acquire(); // "one" is running
        {
            QMutexLocker l(&palco->mutex);
            palco->segura = false;
        }
        s.procura(Alvo::Portugues, "two");
        const quint64 ultima = s.procura(Alvo::Portugues, "three");
        palco->solta.release();
        QTRY_COMPARE(respostas.size(), 1);
        QCOMPARE(respostas[0][0].toULongLong(), ultima);
        QCOMPARE(respostas[0][1].toString(), QString("three"));
        const auto r = respostas[0][2].value<QList<Correspondencia>>();
        QCOMPARE(r.value(0).par.traducao, QString("THREE"));
        // "one" ran before "three" on the same thread: its answer would have come first.
        QMutexLocker l(&palco->mutex);
        QCOMPARE(palco->procuras, QStringList({"one", "three"}));
    }

    // A write that takes long does not hold up lookups.
    void escritaNaoSeguraLeitura() {
        auto palco = std::make_shared<Palco>();
        palco->segura = true;
        ServicoMemoria s(fabrica(palco));
        QSignalSpy gravado(&s, &ServicoMemoria::gravado);
        QSignalSpy respostas(&s, &ServicoMemoria::encontradas);
        s.grava({{Alvo::Portugues, "a", "b", "f", QDateTime()}});
        palco->entrou.acquire(); // the write is running, held
        {
            QMutexLocker l(&palco->mutex);
            palco->segura = false;
        }
        s.procura(Alvo::Portugues, "line");
        QTRY_COMPARE(respostas.size(), 1);
        QCOMPARE(gravado.size(), 0);
        palco->solta.release();
        QTRY_COMPARE(gravado.size(), 1);
        QCOMPARE(gravado[0][0].value<Gravacao>().novos, 1);
    }

    // A failure reaches the window as one warning and a change of state.
    void avisoEEstado() {
        auto palco = std::make_shared<Palco>();
        palco->gravacaoFalha = true;
        ServicoMemoria s(fabrica(palco));
        QSignalSpy avisos(&s, &ServicoMemoria::aviso);
        QSignalSpy estados(&s, &ServicoMemoria::estadoMudou);
        QSignalSpy gravado(&s, &ServicoMemoria::gravado);
        s.grava({{Alvo::Portugues, "a", "b", "f", QDateTime()}});
        QTRY_COMPARE(gravado.size(), 1);
        QVERIFY(!gravado[0][0].value<Gravacao>().ok);
        QTRY_COMPARE(avisos.size(), 1);
        QCOMPARE(avisos[0][0].toString(), QString("só leitura"));
        QTRY_VERIFY(!estados.isEmpty());
        QCOMPARE(estados.last()[0].value<Armazem::Estado>(), Armazem::Estado::SomenteLeitura);
    }

    // A damaged memory file: one warning, though both threads open it.
    void arquivoDanificadoAvisaUmaVez() {
        QTemporaryDir dir;
        const QString c = dir.filePath("m.sqlite");
        QFile f(c);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("not a memory\n").repeated(500));
        f.close();
        ServicoMemoria s([c] { return std::make_unique<ArmazemSqlite>(c); });
        QSignalSpy avisos(&s, &ServicoMemoria::aviso);
        QSignalSpy gravado(&s, &ServicoMemoria::gravado);
        QSignalSpy respostas(&s, &ServicoMemoria::encontradas);
        s.procura(Alvo::Portugues, "Open the door");
        s.grava({{Alvo::Portugues, "a", "b", "f", QDateTime()}});
        QTRY_COMPARE(respostas.size(), 1);
        QTRY_COMPARE(gravado.size(), 1);
        QVERIFY(respostas[0][2].value<QList<Correspondencia>>().isEmpty());
        QCOMPARE(avisos.size(), 1);
    }

    // The real store behind the service: a save's pairs are found afterwards; a service
    // destroyed with work queued goes without a crash.
    void comOArmazemReal() {
        QTemporaryDir dir;
        const QString c = dir.filePath("m.sqlite");
        {
            ServicoMemoria s([c] { return std::make_unique<ArmazemSqlite>(c); });
            QSignalSpy gravado(&s, &ServicoMemoria::gravado);
            QSignalSpy respostas(&s, &ServicoMemoria::encontradas);
            QSignalSpy pesquisada(&s, &ServicoMemoria::pesquisada);
            s.guardaSalvamento("Open the door\r\nGo\r\n", "Abra a porta\r\nGo\r\n", {}, "x_PT.txt");
            QTRY_COMPARE(gravado.size(), 1);
            QCOMPARE(gravado[0][0].value<Gravacao>().novos, 1);
            s.procura(Alvo::Portugues, "Open the door now");
            QTRY_COMPARE(respostas.size(), 1);
            const auto r = respostas[0][2].value<QList<Correspondencia>>();
            QCOMPARE(r.size(), 1);
            QCOMPARE(r[0].par.traducao, QString("Abra a porta"));
            QCOMPARE(r[0].par.arquivo, QString("x_PT.txt"));
            s.pesquisa("PORTA");
            QTRY_COMPARE(pesquisada.size(), 1);
            QCOMPARE(pesquisada[0][2].value<QList<Par>>().size(), 1);
        }
        {
            // Closed at once with work queued: the lookups are dropped, the saves are stored.
            ServicoMemoria s([c] { return std::make_unique<ArmazemSqlite>(c); });
            for (int i = 0; i < 50; ++i) {
                s.procura(Alvo::Portugues, QStringLiteral("Open the door %1").arg(i));
                s.guardaSalvamento("A\r\n", "a" + QByteArray::number(i), {}, "y");
            }
        }
        ArmazemSqlite a(c);
        QCOMPARE(a.total(), 51);
    }
};

QTEST_GUILESS_MAIN(TestMemoriaServico)
#include "tst_memoria_servico.moc"
