// SPDX-License-Identifier: GPL-3.0-or-later
#include <QMutex>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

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
    // The writes' results in turn (true: goes through; false: the file is busy), then as
    // gravacaoFalha says.
    QList<bool> gravacoes;
    // Where the store throws: "fabrica", "grava", "procura".
    QString lanca;
};

class ArmazemFalso final : public Armazem {
public:
    explicit ArmazemFalso(std::shared_ptr<Palco> p) : m_p(std::move(p)) {}
    Estado estado() const override { return m_estado; }
    QString avisoPendente() override { return std::exchange(m_aviso, QString()); }
    QString ultimaFalha() const override { return m_falha; }
    Gravacao grava(const QList<Par>& pares) override {
        espera();
        if (m_p->lanca == "grava")
            throw std::runtime_error("grava");
        Gravacao g;
        m_falha.clear();
        bool vez = true;
        {
            QMutexLocker l(&m_p->mutex);
            if (!m_p->gravacoes.isEmpty())
                vez = m_p->gravacoes.takeFirst();
        }
        if (!vez) {
            // As the real store does: the same failure is said once until a write succeeds.
            g.ok = false;
            m_falha = "ocupada";
            if (!std::exchange(m_ocupadaDita, true))
                m_aviso = m_falha;
            return g;
        }
        m_ocupadaDita = false;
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
        if (m_p->lanca == "procura")
            throw std::bad_alloc();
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
    QString m_falha;
    bool m_ocupadaDita = false;
};

ServicoMemoria::Fabrica fabrica(const std::shared_ptr<Palco>& p) {
    return [p]() -> std::unique_ptr<Armazem> {
        if (p->lanca == "fabrica")
            throw std::runtime_error("fabrica");
        return std::make_unique<ArmazemFalso>(p);
    };
}

} // namespace

class TestMemoriaServico : public QObject {
    Q_OBJECT

private slots:
    // Every line looked up, the answers in line order, whatever reader found each; the
    // panel's own lookups are answered meanwhile.
    void preTraducaoEmOrdem() {
        auto palco = std::make_shared<Palco>();
        ServicoMemoria s(fabrica(palco));
        QSignalSpy fim(&s, &ServicoMemoria::preTraduzido);
        QSignalSpy respostas(&s, &ServicoMemoria::encontradas);
        QList<QPair<int, QString>> linhas;
        for (int i = 0; i < 500; ++i)
            linhas.append({2 * i, QStringLiteral("line %1").arg(i)});
        const quint64 n = s.preTraduz(linhas, 70);
        s.procura(Alvo::Portugues, "panel");
        QVERIFY(fim.wait(10000));
        QVERIFY(respostas.size() == 1 || respostas.wait(10000));
        QCOMPARE(fim.first().at(0).toULongLong(), n);
        QCOMPARE(fim.first().at(2).toBool(), false);
        const auto achadas = fim.first().at(1).value<QList<PreTraducao>>();
        QCOMPARE(achadas.size(), 500);
        for (int i = 0; i < 500; ++i) {
            QCOMPARE(achadas[i].linha, 2 * i);
            QCOMPARE(achadas[i].traducao, QStringLiteral("LINE %1").arg(i));
        }
    }
    // Cancelled while the readers are held inside a lookup: each reader stops after the one
    // it is in, and the answer is a cancellation with nothing in it.
    void preTraducaoCancelada() {
        auto palco = std::make_shared<Palco>();
        palco->segura = true;
        ServicoMemoria s(fabrica(palco));
        QSignalSpy fim(&s, &ServicoMemoria::preTraduzido);
        QList<QPair<int, QString>> linhas;
        for (int i = 0; i < 100; ++i)
            linhas.append({i, QStringLiteral("line %1").arg(i)});
        const quint64 n = s.preTraduz(linhas, 70);
        palco->entrou.acquire(); // a reader is inside its first lookup
        s.cancelaPreTraducao(n);
        {
            QMutexLocker l(&palco->mutex);
            palco->segura = false;
        }
        palco->solta.release(100);
        QVERIFY(fim.wait(10000));
        QCOMPARE(fim.first().at(2).toBool(), true);
        QVERIFY(fim.first().at(1).value<QList<PreTraducao>>().isEmpty());
        QMutexLocker l(&palco->mutex);
        QVERIFY2(palco->procuras.size() <= 4, qPrintable(QString::number(palco->procuras.size())));
    }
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
            // Lets the coming lookup run freely while the write stays blocked on solta.
            palco->segura = false;
        }
        s.procura(Alvo::Portugues, "line");
        QTRY_COMPARE(respostas.size(), 1);
        // No write has been reported yet, which proves that the answer came while the write was
        // still held.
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
        // Checks the last state announced and not the number of changes, so an earlier
        // announcement does no harm.
        QCOMPARE(estados.last()[0].value<Armazem::Estado>(), Armazem::Estado::SomenteLeitura);
    }

    // A memory that fails, then takes a write, then fails again: the second failure is news
    // and comes as a warning of its own.
    void avisoVoltaDepoisDeSucesso() {
        auto palco = std::make_shared<Palco>();
        palco->gravacoes = {false, false, true, false};
        ServicoMemoria s(fabrica(palco));
        QSignalSpy avisos(&s, &ServicoMemoria::aviso);
        QSignalSpy gravado(&s, &ServicoMemoria::gravado);
        for (int i = 0; i < 4; ++i)
            s.grava({{Alvo::Portugues, "a", "b", "f", QDateTime()}});
        QTRY_COMPARE(gravado.size(), 4);
        QTRY_COMPARE(avisos.size(), 2);
        QCOMPARE(avisos[0][0].toString(), QString("ocupada"));
        QCOMPARE(avisos[1][0].toString(), QString("ocupada"));
    }

    // The writes' store becomes read-only; the lookups' store, still ready, answers after it:
    // the state shown stays read-only instead of following whichever store answered last.
    void estadoDeCadaArmazem() {
        auto palco = std::make_shared<Palco>();
        palco->gravacaoFalha = true;
        ServicoMemoria s(fabrica(palco));
        QSignalSpy estados(&s, &ServicoMemoria::estadoMudou);
        QSignalSpy gravado(&s, &ServicoMemoria::gravado);
        QSignalSpy respostas(&s, &ServicoMemoria::encontradas);
        s.grava({{Alvo::Portugues, "a", "b", "f", QDateTime()}});
        QTRY_COMPARE(gravado.size(), 1);
        s.procura(Alvo::Portugues, "one");
        QTRY_COMPARE(respostas.size(), 1);
        s.procura(Alvo::Portugues, "two");
        QTRY_COMPARE(respostas.size(), 2);
        QCoreApplication::processEvents();
        QCOMPARE(estados.size(), 1);
        QCOMPARE(estados[0][0].value<Armazem::Estado>(), Armazem::Estado::SomenteLeitura);
    }

    // A store that throws, or cannot even be made: the job still answers, the failure comes
    // as a warning, and the service goes on taking work.
    void excecoes_data() {
        QTest::addColumn<QString>("onde");
        QTest::newRow("making the store") << "fabrica";
        QTest::newRow("a write") << "grava";
        QTest::newRow("a TMX import's write") << "importa";
        QTest::newRow("a lookup") << "procura";
    }
    void excecoes() {
        QFETCH(QString, onde);
        auto palco = std::make_shared<Palco>();
        palco->lanca = onde == "importa" ? QStringLiteral("grava") : onde;
        QTemporaryDir dir;
        const QString tmx = dir.filePath("x.tmx");
        {
            QFile f(tmx);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(escreveTmx({{Alvo::Portugues, "a", "b", "f", QDateTime()}}));
        }
        ServicoMemoria s(fabrica(palco));
        QSignalSpy avisos(&s, &ServicoMemoria::aviso);
        QSignalSpy gravado(&s, &ServicoMemoria::gravado);
        QSignalSpy importado(&s, &ServicoMemoria::importado);
        QSignalSpy respostas(&s, &ServicoMemoria::encontradas);
        for (int vez = 1; vez <= 2; ++vez) {
            s.procura(Alvo::Portugues, "line");
            s.grava({{Alvo::Portugues, "a", "b", "f", QDateTime()}});
            s.importaTmx(tmx);
            QTRY_COMPARE(respostas.size(), vez);
            QTRY_COMPARE(gravado.size(), vez);
            QTRY_COMPARE(importado.size(), vez);
        }
        QCOMPARE(respostas[0][2].value<QList<Correspondencia>>().isEmpty(),
                 onde == "fabrica" || onde == "procura");
        QCOMPARE(gravado[0][0].value<Gravacao>().ok, onde == "procura");
        QCOMPARE(importado[0][1].value<RelatorioTmx>().ok, onde == "procura");
        QTRY_VERIFY(!avisos.isEmpty());
        const QString aviso = avisos[0][0].toString();
        QVERIFY2(aviso.contains(onde == "fabrica"   ? "não pôde ser aberta (fabrica)"
                                : onde == "procura" ? "falhou (falta de memória)"
                                                    : "falhou (grava)"),
                 qPrintable(aviso));
    }

    // A damaged memory file: one warning, though both threads open it.
    void arquivoDanificadoAvisaUmaVez() {
        QTemporaryDir dir;
        const QString c = dir.filePath("m.sqlite");
        QFile f(c);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 6500 bytes without the header that an SQLite file starts with, so it cannot be opened as
        // a database.
        f.write(QByteArray("not a memory\n").repeated(500));
        f.close();
        ServicoMemoria s([c] { return std::make_unique<ArmazemSqlite>(c); });
        QSignalSpy avisos(&s, &ServicoMemoria::aviso);
        QSignalSpy gravado(&s, &ServicoMemoria::gravado);
        QSignalSpy respostas(&s, &ServicoMemoria::encontradas);
        s.procura(Alvo::Portugues, "Open the door");
        s.grava({{Alvo::Portugues, "a", "b", "f", QDateTime()}});
        // Both answers are awaited before the warnings are counted, since a second warning could
        // otherwise still be on its way.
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
            // One pair from two lines: "Go" is the same in both texts and is not stored.
            QCOMPARE(gravado[0][0].value<Gravacao>().novos, 1);
            s.procura(Alvo::Portugues, "Open the door now");
            QTRY_COMPARE(respostas.size(), 1);
            const auto r = respostas[0][2].value<QList<Correspondencia>>();
            QCOMPARE(r.size(), 1);
            QCOMPARE(r[0].par.traducao, QString("Abra a porta"));
            QCOMPARE(r[0].par.arquivo, QString("x_PT.txt"));
            // Found in the translation and despite the case: the stored text has "porta".
            s.pesquisa("PORTA");
            QTRY_COMPARE(pesquisada.size(), 1);
            QCOMPARE(pesquisada[0][2].value<QList<Par>>().size(), 1);
        }
        {
            // Closed at once with work queued: the lookups are dropped, the saves are stored.
            ServicoMemoria s([c] { return std::make_unique<ArmazemSqlite>(c); });
            for (int i = 0; i < 50; ++i) {
                s.procura(Alvo::Portugues, QStringLiteral("Open the door %1").arg(i));
                // The English is the same each time but the translation differs, a0 to a49, so
                // every save adds a pair of its own.
                s.guardaSalvamento("A\r\n", "a" + QByteArray::number(i), {}, "y");
            }
        }
        ArmazemSqlite a(c);
        // 50 pairs from the loop and one from the first block. The count is right here because
        // leaving the block has destroyed the service, which finishes its saves first.
        QCOMPARE(a.total(), 51);
    }
};

QTEST_GUILESS_MAIN(TestMemoriaServico)
#include "tst_memoria_servico.moc"
