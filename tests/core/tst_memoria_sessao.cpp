// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/memory/abertura.h"
#include "core/memory/sessao.h"

using namespace vr::memoria;

namespace {

// A store in memory, as a second kind of store would be: storage only, no session record.
class ArmazemEmMemoria final : public Armazem {
public:
    // Public so a test can change the store directly. A pair's identity is its target, English and
    // translation; arquivo only says who saved it last.
    QList<Par> pares;
    quint64 geracaoAtual = 0;
    bool falhaProxima = false;

    Estado estado() const override { return Estado::Pronto; }
    QString avisoPendente() override { return {}; }
    Gravacao grava(const QList<Par>& l) override {
        Gravacao g;
        // The flag is cleared as it is read, so exactly one write fails, and it returns before
        // pares is touched.
        if (std::exchange(falhaProxima, false)) {
            g.ok = false;
            return g;
        }
        for (const Par& p : l) {
            // A pair with an empty side is counted nowhere. inalterados is never set in this
            // store, so a third number in a result comes from ArmazemDaSessao.
            if (p.ingles.isEmpty() || p.traducao.isEmpty())
                continue;
            const qsizetype k = indice(p);
            if (k >= 0) {
                pares[k].arquivo = p.arquivo;
                ++g.atualizados;
            } else {
                pares << p;
                ++g.novos;
            }
        }
        return g;
    }
    QList<Correspondencia> procura(Alvo, const QString&, int, int) override { return {}; }
    QList<Par> pesquisa(const QString&, int) override { return {}; }
    bool apaga(const Par& par) override {
        // Deleting a pair that isn't there still answers true, unlike corrige, which answers
        // false.
        if (const qsizetype k = indice(par); k >= 0)
            pares.removeAt(k);
        return true;
    }
    bool corrige(const Par& par, const QString& traducao) override {
        const qsizetype k = indice(par);
        if (k < 0)
            return false;
        pares[k].traducao = traducao;
        return true;
    }
    bool percorre(const std::function<bool(const Par&)>& cada) override {
        for (const Par& p : std::as_const(pares))
            if (!cada(p))
                break;
        return true;
    }
    qint64 total() override { return pares.size(); }
    quint64 geracao() override { return geracaoAtual; }

private:
    // Leaves arquivo out of the comparison, so a pair built with an empty file name still finds
    // the stored one.
    qsizetype indice(const Par& p) const {
        for (qsizetype k = 0; k < pares.size(); ++k)
            if (pares[k].alvo == p.alvo && pares[k].ingles == p.ingles &&
                pares[k].traducao == p.traducao)
                return k;
        return -1;
    }
};

// "A=a" -> a Portuguese pair from `arquivo`.
QList<Par> pares(const QString& arquivo, const QStringList& textos) {
    QList<Par> l;
    for (const QString& t : textos) {
        // Cut at the first '=': "A=a" gives "A" and "a", while "A=" gives an empty translation.
        const qsizetype igual = t.indexOf(u'=');
        l << Par{Alvo::Portugues, t.left(igual), t.mid(igual + 1), arquivo, QDateTime()};
    }
    return l;
}

QString resultado(const Gravacao& g) {
    return g.ok ? QStringLiteral("%1+%2 %3").arg(g.novos).arg(g.atualizados).arg(g.inalterados)
                : QStringLiteral("falhou");
}

} // namespace

class TestMemoriaSessao : public QObject {
    Q_OBJECT

private slots:
    // Each step: "f1 A=a B=b" stores pairs from file f1 (answering "novos+atualizados
    // inalterados"), "partes f1 A=a | B=b" the same in parts, "-A=a" deletes a pair, "~A=a>c"
    // corrects it, "reabre" has the store open a new file at its place, "falha" makes the next
    // write fail.
    void sessao_data() {
        QTest::addColumn<QStringList>("passos");
        QTest::addColumn<QStringList>("esperado");
        // The second save hands only C to the store; A and B are counted as unchanged, hence "1+0
        // 2".
        QTest::newRow("a repeated save skips what the file stored")
            << QStringList{"f1 A=a B=b", "f1 A=a B=b C=c"} << QStringList{"2+0 0", "1+0 2"};
        // What was stored is remembered per file: f2's first save still reaches the store, which
        // only updates arquivo ("0+1 0").
        QTest::newRow("another file stores them again")
            << QStringList{"f1 A=a", "f2 A=a", "f2 A=a"} << QStringList{"1+0 0", "0+1 0", "0+0 1"};
        QTest::newRow("another translation is a pair of its own")
            << QStringList{"f1 A=a", "f1 A=b"} << QStringList{"1+0 0", "1+0 0"};
        // Deleting must also drop the pair from the session's record, or the last save would
        // answer "0+0 2" and A would stay lost.
        QTest::newRow("a deleted pair comes back with the next save")
            << QStringList{"f1 A=a B=b", "-A=a", "f1 A=a B=b"}
            << QStringList{"2+0 0", "ok", "1+0 1"};
        // After the correction the store holds A=c, so A=a is new again and is stored beside it.
        QTest::newRow("a corrected pair comes back with the next save")
            << QStringList{"f1 A=a", "~A=a>c", "f1 A=a"} << QStringList{"1+0 0", "ok", "1+0 0"};
        QTest::newRow("a store opened anew forgets the session")
            << QStringList{"f1 A=a", "reabre", "f1 A=a"} << QStringList{"1+0 0", "", "1+0 0"};
        // Had the failed write been recorded, the second save would answer "0+0 1" with nothing
        // stored.
        QTest::newRow("a failed write is not remembered")
            << QStringList{"falha", "f1 A=a", "f1 A=a", "f1 A=a"}
            << QStringList{"", "falhou", "1+0 0", "0+0 1"};
        // C and D are new, A and B already known: "2+0 2" summed over both parts. The last save
        // shows that pairs stored in parts are remembered too.
        QTest::newRow("in parts, each part filtered")
            << QStringList{"f1 A=a B=b", "partes f1 C=c A=a | B=b D=d", "f1 C=c D=d"}
            << QStringList{"2+0 0", "2+0 2", "0+0 2"};
        // The empty pair is not remembered either: the repeat counts one unchanged, not two.
        QTest::newRow("empty pairs are left to the store")
            << QStringList{"f1 A= B=b", "f1 A= B=b"} << QStringList{"1+0 0", "0+0 1"};
    }
    void sessao() {
        QFETCH(QStringList, passos);
        auto dono = std::make_unique<ArmazemEmMemoria>();
        // Taken before the move, which hands over ownership but leaves the object where it is, so
        // the steps can still reach it behind the session.
        ArmazemEmMemoria& interno = *dono;
        ArmazemDaSessao a(std::move(dono));
        QStringList r;
        for (const QString& passo : passos) {
            QStringList partes = passo.split(u' ', Qt::SkipEmptyParts);
            const QString primeiro = partes.takeFirst();
            if (primeiro == "reabre") {
                interno.pares.clear();
                // The changed generation is what tells the session that its record no longer
                // holds; clearing the pairs alone goes unannounced.
                ++interno.geracaoAtual;
                r << QString();
            } else if (primeiro == "falha") {
                interno.falhaProxima = true;
                r << QString();
            } else if (primeiro.startsWith(u'-')) {
                r << (a.apaga(pares("", {primeiro.mid(1)}).first()) ? "ok" : "falhou");
            } else if (primeiro.startsWith(u'~')) {
                const QStringList lados = primeiro.mid(1).split(u'>');
                r << (a.corrige(pares("", {lados[0]}).first(), lados[1]) ? "ok" : "falhou");
            } else if (primeiro == "partes") {
                const QString arquivo = partes.takeFirst();
                // Joined again because the '|' was split off as a word of its own; the blanks left
                // around each group are skipped below.
                const QStringList grupos = partes.join(u' ').split(u'|');
                qsizetype k = 0;
                r << resultado(a.gravaEmPartes([&](QList<Par>& parte) {
                    // Checked before indexing, so the call after the last group ends the write.
                    if (k == grupos.size())
                        return Armazem::Parte::Fim;
                    parte = pares(arquivo, grupos[k++].split(u' ', Qt::SkipEmptyParts));
                    return Armazem::Parte::Uma;
                }));
            } else {
                r << resultado(a.grava(pares(primeiro, partes)));
            }
        }
        // Each step adds one answer, empty for "reabre" and "falha", so both lists line up by
        // position.
        QTEST(r, "esperado");
    }

    // The program's store: the memory file replaced under it while the program runs is a new
    // memory, and the next save of a file stores all its pairs in it.
    void arquivoTrocadoGravaTudo() {
        QTemporaryDir dir;
        const QString c = dir.filePath("memoria.sqlite");
        const auto a = abreArmazem(c);
        const QList<Par> l = pares("x_PT.txt", {"Iron=Ferro", "Gold=Ouro"});
        QCOMPARE(resultado(a->grava(l)), QString("2+0 0"));
        QCOMPARE(resultado(a->grava(l)), QString("0+0 2"));
        QVERIFY(QFile::remove(c));
        // SQLite's side files may not exist, so these results go unchecked; left behind, they
        // would belong to the removed database.
        QFile::remove(c + "-wal");
        QFile::remove(c + "-shm");
        // The same store object is used without being reopened by the test. A session record that
        // outlived the file would answer "0+0 2" and leave the new memory empty.
        QCOMPARE(resultado(a->grava(l)), QString("2+0 0"));
        QCOMPARE(a->total(), 2);
        QVERIFY(a->avisoPendente().contains("apagada"));
    }
};

QTEST_GUILESS_MAIN(TestMemoriaSessao)
#include "tst_memoria_sessao.moc"
