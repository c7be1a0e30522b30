// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <optional>
#include <stdexcept>

#include "../comum/usuariocomum.h"
#include "core/memory/armazemsqlite.h"
#include "core/memory/abertura.h"
#include "core/memory/local.h"
#include "core/memory/salvamento.h"
#include "core/memory/tmx.h"

#include <csignal>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vr::memoria;

namespace {

const QDateTime T1 = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);
const QDateTime T2 = T1.addSecs(3600);

Par pt(const QString& en, const QString& tr, const QString& arq = "a_PT.txt",
       const QDateTime& t = T1) {
    return {Alvo::Portugues, en, tr, arq, t};
}

QStringList traducoes(const QList<Correspondencia>& l) {
    QStringList out;
    for (const auto& c : l)
        out << c.par.traducao;
    return out;
}

// Runs SQL straight on a file, as an older program or another tool would have left it (with
// the functions the file's triggers call).
void sql(const QString& caminho, const char* comandos) {
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(caminho).constData(), &db), SQLITE_OK);
    QVERIFY(ArmazemSqlite::registraFuncoes(db));
    char* erro = nullptr;
    const int rc = sqlite3_exec(db, comandos, nullptr, nullptr, &erro);
    const QString msg = QString::fromUtf8(erro);
    sqlite3_free(erro);
    sqlite3_close(db);
    QVERIFY2(rc == SQLITE_OK, qPrintable(msg));
}

QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What the memory holds, in a form two states can be compared by.
QStringList tudo(Armazem& a) {
    QStringList out;
    a.percorre([&](const Par& p) {
        out << QString::number(int(p.alvo)) + '|' + p.ingles + '|' + p.traducao;
        return true;
    });
    return out;
}

QList<Par> muitos(int n, const QString& prefixo) {
    QList<Par> out;
    for (int i = 0; i < n; ++i)
        out << pt(QStringLiteral("%1 line number %2 of the test").arg(prefixo).arg(i),
                  QStringLiteral("%1 linha número %2 do teste").arg(prefixo).arg(i));
    return out;
}

} // namespace

class TestMemoriaArmazem : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_n = 0;
    QString novo() { return m_dir.filePath(QStringLiteral("m%1/memoria.sqlite").arg(++m_n)); }

private slots:
    void caminho_data() {
        QTest::addColumn<QString>("xdg");
        QTest::addColumn<QString>("portatil");
        QTest::addColumn<QString>("esperado");
        const QString home = QDir::homePath();
        QTest::newRow("XDG_DATA_HOME") << "/dados"
                                       << ""
                                       << "/dados/Velarune/memoria.sqlite";
        QTest::newRow("unset") << ""
                               << "" << home + "/.local/share/Velarune/memoria.sqlite";
        QTest::newRow("relative is ignored")
            << "dados"
            << "" << home + "/.local/share/Velarune/memoria.sqlite";
        QTest::newRow("portable copy") << "/dados"
                                       << "/opt/velarune"
                                       << "/opt/velarune/memoria.sqlite";
    }
    void caminho() {
        QFETCH(QString, xdg);
        QFETCH(QString, portatil);
        const QByteArray antes = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", xdg.toUtf8());
        const QString c = caminhoMemoria(portatil);
        qputenv("XDG_DATA_HOME", antes);
        QTEST(c, "esperado");
    }

    // Which place applies: an installed program's memory is the user's, a copy carrying its
    // settings along keeps it beside them (wherever the settings file was found).
    void localDaMemoria_data() {
        QTest::addColumn<bool>("instalada");
        QTest::newRow("installed") << true;
        QTest::newRow("build tree or portable folder") << false;
    }
    void localDaMemoria() {
        QFETCH(bool, instalada);
        const QString raiz = m_dir.filePath(QStringLiteral("local%1").arg(++m_n));
        QVERIFY(QDir().mkpath(raiz + "/bin"));
        if (instalada)
            QVERIFY(QDir().mkpath(raiz + "/share/doc/velarune"));
        const QString config = m_dir.filePath("cfg/Config.ini");
        const QByteArray antes = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", "/dados");
        const QString c = vr::memoria::localDaMemoria(raiz + "/bin", config);
        qputenv("XDG_DATA_HOME", antes);
        QCOMPARE(c, instalada ? QString("/dados/Velarune/memoria.sqlite")
                              : m_dir.filePath("cfg/memoria.sqlite"));
    }

    // Same pair again: one pair, its file and time brought up to date. Same English line with
    // another translation: a second pair, the newest first.
    void paresGuardadosEAtualizados() {
        const QString c = novo();
        {
            ArmazemSqlite a(c);
            QCOMPARE(a.estado(), Armazem::Estado::Pronto);
            QVERIFY(a.avisoPendente().isEmpty());
            const Gravacao g =
                a.grava({pt("Open the door", "Abra a porta"),
                         pt("Open the door", ""),
                         pt("", "Vazio"),
                         {Alvo::Espanhol, "Open the door", "Abre la puerta", "a_SP.txt", T1}});
            QVERIFY(g.ok);
            QCOMPARE(g.novos, 2);
            QCOMPARE(a.total(), 2);
        }
        ArmazemSqlite a(c); // reopened: what was written is there
        Gravacao g = a.grava({pt("Open the door", "Abra a porta", "b_PT.txt", T2)});
        QCOMPARE(g.novos, 0);
        QCOMPARE(g.atualizados, 1);
        QCOMPARE(a.total(), 2);
        auto r = a.procura(Alvo::Portugues, "Open the door");
        QCOMPARE(r.size(), 1);
        QVERIFY(r[0].exata);
        QCOMPARE(r[0].pontos, 100);
        QCOMPARE(r[0].par.arquivo, QString("b_PT.txt"));
        QCOMPARE(r[0].par.quando, T2);

        g = a.grava({pt("Open the door", "Abre a porta", "c_PT.txt", T2.addSecs(1))});
        QCOMPARE(g.novos, 1);
        QCOMPARE(traducoes(a.procura(Alvo::Portugues, "Open the door")),
                 QStringList({"Abre a porta", "Abra a porta"}));
        // The Spanish pair answers for Spanish only.
        QCOMPARE(traducoes(a.procura(Alvo::Espanhol, "Open the door")),
                 QStringList{"Abre la puerta"});
        // Exact means character for character.
        r = a.procura(Alvo::Portugues, "Open the door ");
        QVERIFY(!r.isEmpty());
        QVERIFY(!r[0].exata);
    }

    // A save repeated in the same session skips what it stored last time.
    void salvamentoRepetido() {
        const auto aberto = abreArmazem(novo());
        Armazem& a = *aberto;
        const QByteArray en = "MSG_1= Hello\r\nMSG_2= Bye\r\nMSG_3= Yes\r\n";
        const QByteArray pt1 = "MSG_1= Olá\r\nMSG_2= Bye\r\n\r\n";
        const QByteArray pt2 = "MSG_1= Olá\r\nMSG_2= Tchau\r\nMSG_3= Sim";
        Gravacao g = a.grava(vr::memoria::paresDoSalvamento(en, pt1, {}, "x_PT.txt", T1));
        QCOMPARE(g.novos, 1);
        g = a.grava(vr::memoria::paresDoSalvamento(en, pt2, {}, "x_PT.txt", T2));
        QCOMPARE(g.novos, 2);
        QCOMPARE(g.inalterados, 1);
        QCOMPARE(a.total(), 3);
    }

    void paresDoSalvamento_data() {
        QTest::addColumn<QByteArray>("en");
        QTest::addColumn<QByteArray>("pt");
        QTest::addColumn<QByteArray>("es");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("translated, untranslated, blank, equal")
            << QByteArray("A\r\nB\r\nC\r\nD\r\n") << QByteArray("a\r\n\r\n  \r\nD \r\n")
            << QByteArray() << QStringList{"1:A=a"};
        QTest::newRow("Portuguese longer than English")
            << QByteArray("A\r\n") << QByteArray("a\r\nb\r\n") << QByteArray()
            << QStringList{"1:A=a"};
        QTest::newRow("no final line break, UTF-8 kept")
            << QByteArray("Heart\r\nSword") << QByteArray("Cora\xc3\xa7\xc3\xa3o\r\nEspada")
            << QByteArray() << QStringList{"1:Heart=Coração", "1:Sword=Espada"};
        QTest::newRow("Spanish alongside")
            << QByteArray("A\r\nB\r\n") << QByteArray("a\r\nB\r\n") << QByteArray("x\r\ny\r\n")
            << QStringList{"1:A=a", "2:A=x", "2:B=y"};
        QTest::newRow("blanks kept inside the pair")
            << QByteArray(" A \r\n") << QByteArray("\ta\r\n") << QByteArray()
            << QStringList{"1: A =\ta"};
    }
    void paresDoSalvamento() {
        QFETCH(QByteArray, en);
        QFETCH(QByteArray, pt);
        QFETCH(QByteArray, es);
        QStringList r;
        for (const Par& p : vr::memoria::paresDoSalvamento(en, pt, es, "f", T1)) {
            QCOMPARE(p.arquivo, QString("f"));
            r << QString::number(int(p.alvo)) + ':' + p.ingles + '=' + p.traducao;
        }
        QTEST(r, "esperado");
    }

    void aproximadas_data() {
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<int>("limiar");
        QTest::addColumn<QStringList>("esperado"); // "score translation", best first

        // Among equal scores and times, the line sharing more of the query's rare words and
        // word pairs first ("the north door").
        QTest::newRow("exact first, then fuzzy")
            << "Open the north door" << 70
            << QStringList{"100 Abra a porta norte", "95 abra a porta norte!",
                           "75 Feche a porta norte", "75 Abra a porta sul"};
        QTest::newRow("threshold cuts")
            << "Open the north door" << 80
            << QStringList{"100 Abra a porta norte", "95 abra a porta norte!"};
        QTest::newRow("only fuzzy")
            << "Open the north door now" << 70
            << QStringList{"80 Abra a porta norte", "78 abra a porta norte!"};
        QTest::newRow("a word of the index with query syntax around it")
            << "\"Open\" the north* door OR NEAR(x)" << 50
            << QStringList{"53 Abra a porta norte", "52 abra a porta norte!"};
        QTest::newRow("nothing near") << "Dragons sleep under the mountain" << 70 << QStringList{};
        QTest::newRow("marks only") << "?!" << 70 << QStringList{};
        QTest::newRow("at most five") << "The guard number speaks" << 70
                                      << QStringList{"80 Guarda 1", "80 Guarda 2", "80 Guarda 3",
                                                     "80 Guarda 4", "80 Guarda 5"};
    }
    void aproximadas() {
        QFETCH(QString, consulta);
        QFETCH(int, limiar);
        static const QString c = novo();
        static bool feito = false;
        if (!feito) {
            ArmazemSqlite a(c);
            QList<Par> l{pt("Open the north door", "Abra a porta norte"),
                         pt("open the north door!", "abra a porta norte!"),
                         pt("Open the south door", "Abra a porta sul"),
                         pt("Close the north door", "Feche a porta norte"),
                         pt("Dragons of the north", "Dragões do norte")};
            for (int i = 1; i <= 7; ++i) // the newest first among equal scores
                l << pt(QStringLiteral("The guard number %1 speaks").arg(i),
                        QStringLiteral("Guarda %1").arg(i), "g", T1.addSecs(-i));
            QVERIFY(a.grava(l).ok);
            feito = true;
        }
        ArmazemSqlite a(c);
        QStringList r;
        for (const auto& m : a.procura(Alvo::Portugues, consulta, limiar)) {
            r << QString::number(m.pontos) + ' ' + m.par.traducao;
            QCOMPARE(m.exata, m.par.ingles == consulta);
            if (!m.exata)
                QVERIFY(!m.naMemoria.isEmpty() || !m.naConsulta.isEmpty());
        }
        QTEST(r, "esperado");
    }

    // A line of words so common that the index is not asked for their lists still finds
    // its near matches.
    void palavrasComuns() {
        ArmazemSqlite a(novo());
        QList<Par> l;
        for (int i = 0; i < ArmazemSqlite::LimiteComum + 100; ++i)
            l << pt(QStringLiteral("The guard speaks %1").arg(i),
                    QStringLiteral("Guarda %1").arg(i));
        QVERIFY(a.grava(l).ok);
        // Once to learn that the words are common, once knowing it.
        for (int vez = 0; vez < 2; ++vez) {
            const auto r = a.procura(Alvo::Portugues, "The guard speaks", 70);
            QCOMPARE(r.size(), 5);
            for (const auto& m : r)
                QCOMPARE(m.pontos, 75);
        }
    }

    // A large write into an empty memory takes the bulk path (no look-up, word index built
    // after the rows): it must leave what the row-by-row path leaves, the word index whole,
    // and the trigger that indexes later rows in place.
    void gravacaoEmMassa() {
        QList<Par> l = muitos(ArmazemSqlite::LoteEmMassa + 500, "Bulk");
        l << l[7]                                               // the same pair again
          << pt(l[8].ingles, "Outra tradução")                  // same English, other translation
          << Par{Alvo::Espanhol, l[9].ingles, "Línea", "b", T2} // same English, into Spanish
          << pt("", "vazio");
        const QString emMassa = novo();
        const QString aos_poucos = novo();
        Gravacao g1, g2;
        {
            ArmazemSqlite a(emMassa);
            g1 = a.grava(l);
            QVERIFY(g1.ok);
            ArmazemSqlite b(aos_poucos);
            for (qsizetype i = 0; i < l.size(); i += 1000) {
                const Gravacao g = b.grava(l.mid(i, 1000));
                QVERIFY(g.ok);
                g2.novos += g.novos;
                g2.atualizados += g.atualizados;
                g2.inalterados += g.inalterados;
            }
        }
        QCOMPARE(g1.novos, ArmazemSqlite::LoteEmMassa + 502);
        QCOMPARE(g1.novos, g2.novos);
        QCOMPARE(g1.inalterados + g1.atualizados, g2.inalterados + g2.atualizados);
        sql(emMassa, "INSERT INTO pares_fts(pares_fts) VALUES('integrity-check')");
        ArmazemSqlite a(emMassa), b(aos_poucos);
        QStringList ta = tudo(a), tb = tudo(b);
        ta.sort();
        tb.sort();
        QCOMPARE(ta, tb);
        for (const QString& q : {QStringLiteral("Bulk line number 17 of a test"),
                                 QStringLiteral("line number 8 of the test"), l[9].ingles}) {
            // Among equal scores and times the order follows the row numbers, which the two
            // ways of writing give out differently: the scores and the best match must agree.
            const auto ra = a.procura(Alvo::Portugues, q);
            const auto rb = b.procura(Alvo::Portugues, q);
            QVERIFY(!ra.isEmpty());
            QCOMPARE(ra.size(), rb.size());
            QCOMPARE(ra[0].par, rb[0].par);
            for (qsizetype i = 0; i < ra.size(); ++i)
                QCOMPARE(ra[i].pontos, rb[i].pontos);
        }
        QCOMPARE(traducoes(a.procura(Alvo::Espanhol, l[9].ingles)), QStringList{"Línea"});
        // Rows written later are indexed one by one again.
        QVERIFY(a.grava({pt("Dragons sleep under the old mountain", "Dragões")}).ok);
        QCOMPARE(traducoes(a.procura(Alvo::Portugues, "Dragons sleep under the mountain")),
                 QStringList{"Dragões"});
    }

    // A write given in parts is the write of all of them at once: repeats across parts are
    // caught, a large first part into an empty memory takes the bulk path; a source that gives
    // up after some parts leaves the memory as it was (word index and trigger included).
    void gravacaoEmPartes_data() {
        QTest::addColumn<bool>("vazia");
        QTest::addColumn<int>("desisteApos"); // parts given before the source gives up; -1 never
        QTest::newRow("into an empty memory") << true << -1;
        QTest::newRow("into a memory with pairs") << false << -1;
        QTest::newRow("given up, empty memory") << true << 2;
        QTest::newRow("given up, memory with pairs") << false << 2;
    }
    void gravacaoEmPartes() {
        QFETCH(bool, vazia);
        QFETCH(int, desisteApos);
        QList<Par> l = muitos(3 * ArmazemSqlite::LoteEmMassa, "Part");
        l << l[10] << pt(l[11].ingles, "Outra tradução") << pt("", "vazio");
        const QList<Par> antes = muitos(50, "Before");
        const QString emPartes = novo(), deUmaVez = novo();
        for (const QString& c : {emPartes, deUmaVez}) {
            ArmazemSqlite a(c);
            if (!vazia)
                QVERIFY(a.grava(antes + QList<Par>{l[5]}).ok);
        }
        Gravacao g1, g2;
        {
            ArmazemSqlite a(emPartes);
            qsizetype dadas = 0;
            int partes = 0;
            g1 = a.gravaEmPartes([&](QList<Par>& parte) {
                if (partes == desisteApos)
                    return Armazem::Parte::Desiste;
                if (dadas >= l.size())
                    return Armazem::Parte::Fim;
                // The first part large enough for the bulk path, the others small.
                const qsizetype n = partes++ == 0 ? ArmazemSqlite::LoteEmMassa : 700;
                parte = l.mid(dadas, n);
                dadas += parte.size();
                return Armazem::Parte::Uma;
            });
            QVERIFY(a.avisoPendente().isEmpty());
            ArmazemSqlite b(deUmaVez);
            if (desisteApos < 0)
                g2 = b.grava(l);
        }
        sql(emPartes, "INSERT INTO pares_fts(pares_fts) VALUES('integrity-check')");
        ArmazemSqlite a(emPartes), b(deUmaVez);
        QStringList ta = tudo(a), tb = tudo(b);
        ta.sort();
        tb.sort();
        QCOMPARE(ta, tb);
        QCOMPARE(g1.ok, desisteApos < 0);
        QCOMPARE(g1.novos, g2.novos);
        QCOMPARE(g1.atualizados, g2.atualizados);
        QCOMPARE(g1.inalterados, g2.inalterados);
        // The word index answers for what is there, and rows written later are indexed.
        QCOMPARE(traducoes(a.procura(Alvo::Portugues, "Part line number 4321 of a test"))
                     .contains(l[4321].traducao),
                 desisteApos < 0);
        QVERIFY(a.grava({pt("Dragons sleep under the old mountain", "Dragões")}).ok);
        QCOMPARE(traducoes(a.procura(Alvo::Portugues, "Dragons sleep under the mountain")),
                 QStringList{"Dragões"});
    }

    // A bulk write that fails half-way leaves the memory as it was, trigger included.
    void gravacaoEmMassaQueFalha() {
        const QString c = novo();
        { ArmazemSqlite a(c); }
        sql(c, "CREATE TRIGGER falha BEFORE INSERT ON pares WHEN new.origem = 'boom' "
               "BEGIN SELECT RAISE(ABORT, 'boom'); END;");
        {
            ArmazemSqlite a(c);
            QList<Par> l = muitos(ArmazemSqlite::LoteEmMassa + 10, "Bulk");
            l.insert(l.size() / 2, pt("boom", "bum"));
            QVERIFY(!a.grava(l).ok);
            QCOMPARE(a.total(), 0);
        }
        sql(c, "DROP TRIGGER falha");
        ArmazemSqlite a(c);
        QVERIFY(a.grava({pt("Dragons sleep under the old mountain", "Dragões")}).ok);
        QCOMPARE(traducoes(a.procura(Alvo::Portugues, "Dragons sleep under the mountain")),
                 QStringList{"Dragões"});
    }

    // Very long lines: a stored line too much shorter to reach the threshold is left out
    // unscored; one near enough is still found with its exact score.
    void linhasMuitoLongas() {
        ArmazemSqlite a(novo());
        const QString longa = QStringLiteral("the guard walks ").repeated(700).trimmed();
        QVERIFY(a.grava({pt(longa + " home", "casa"),
                         pt(QStringLiteral("the guard walks ").repeated(300).trimmed(), "curta")})
                    .ok);
        const auto r = a.procura(Alvo::Portugues, longa, 70);
        QCOMPARE(traducoes(r), QStringList{"casa"});
        QCOMPARE(r[0].pontos, pontos(longa, longa + " home"));
    }

    void pesquisa_data() {
        QTest::addColumn<QString>("termo");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("English word, any case") << "DOOR" << QStringList{"Abra a porta", "Porta"};
        QTest::newRow("Portuguese phrase with accents, any case")
            << "CORAÇÃO DE" << QStringList{"Coração de leão"};
        QTest::newRow("SQL and LIKE characters are text") << "%'_" << QStringList{"100%'_"};
        QTest::newRow("nothing") << "dragão" << QStringList{};
        QTest::newRow("blank term") << "  " << QStringList{};
    }
    void pesquisa() {
        QFETCH(QString, termo);
        ArmazemSqlite a(novo());
        QVERIFY(a.grava({pt("Door", "Porta", "a", T1), pt("Open the door", "Abra a porta", "a", T2),
                         pt("Lionheart", "Coração de leão"), pt("Full", "100%'_")})
                    .ok);
        QStringList r;
        for (const Par& p : a.pesquisa(termo))
            r << p.traducao;
        QTEST(r, "esperado");
    }

    // A file of the first layout is brought to the current one, its pairs kept.
    void migracaoDaVersao1() {
        const QString c = novo();
        QDir().mkpath(QFileInfo(c).path());
        sql(c, "CREATE TABLE memoria(id INTEGER PRIMARY KEY, ingles TEXT NOT NULL, portugues TEXT "
               "NOT NULL, arquivo TEXT, quando TEXT);"
               "INSERT INTO memoria(ingles, portugues, arquivo, quando) VALUES "
               "('Open the door', 'Abra a porta', 'v1_PT.txt', '2023-11-14T22:13:20Z'),"
               "('Close it', 'Feche', NULL, NULL);"
               "PRAGMA user_version = 1;");
        ArmazemSqlite a(c);
        QCOMPARE(a.estado(), Armazem::Estado::Pronto);
        QCOMPARE(a.total(), 2);
        const auto r = a.procura(Alvo::Portugues, "Open the door");
        QCOMPARE(traducoes(r), QStringList{"Abra a porta"});
        QCOMPARE(r[0].par.arquivo, QString("v1_PT.txt"));
        QCOMPARE(r[0].par.quando, T1);
        QCOMPARE(traducoes(a.procura(Alvo::Portugues, "Open the door now")),
                 QStringList{"Abra a porta"});
        QVERIFY(a.grava({pt("New", "Novo")}).ok);
        QCOMPARE(a.total(), 3);
    }

    // Files this program must not touch: reported once, kept byte for byte, no crash.
    void arquivoInutilizavel_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("comandos");
        QTest::newRow("not a database")
            << QByteArray("This is a text file, not a memory.\n").repeated(200) << QByteArray();
        QTest::newRow("from a newer program") << QByteArray()
                                              << QByteArray("CREATE TABLE x(a); "
                                                            "PRAGMA user_version = 9;");
        QTest::newRow("someone else's database")
            << QByteArray() << QByteArray("CREATE TABLE clientes(nome);");
    }
    void arquivoInutilizavel() {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, comandos);
        const QString c = novo();
        QDir().mkpath(QFileInfo(c).path());
        if (!bytes.isEmpty()) {
            QFile f(c);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        } else {
            sql(c, comandos.constData());
        }
        const QByteArray antes = conteudo(c);
        ArmazemSqlite a(c);
        QCOMPARE(a.estado(), Armazem::Estado::Indisponivel);
        QVERIFY(a.avisoPendente().contains(QDir::toNativeSeparators(c)));
        QVERIFY(a.procura(Alvo::Portugues, "Open the door").isEmpty());
        QVERIFY(!a.grava({pt("Open the door", "Abra a porta")}).ok);
        QVERIFY(a.pesquisa("door").isEmpty());
        QVERIFY(a.avisoPendente().isEmpty()); // once
        QCOMPARE(conteudo(c), antes);
    }

    // Damage inside a memory that opened well: the lookups stop, once reported, no crash.
    void danoNoMeio() {
        const QString c = novo();
        {
            ArmazemSqlite a(c);
            QVERIFY(a.grava(muitos(3000, "Open the door")).ok);
        }
        {
            QFile f(c);
            QVERIFY(f.open(QIODevice::ReadWrite));
            const qint64 n = f.size();
            QVERIFY(n > 16 * 4096);
            for (qint64 p = 4096; p < n; p += 4096 * 3) { // every third page but the first
                f.seek(p);
                f.write(QByteArray(4096, '\xA5'));
            }
        }
        ArmazemSqlite a(c);
        QList<Correspondencia> r;
        for (int i = 0; i < 5 && a.estado() != Armazem::Estado::Indisponivel; ++i)
            r = a.procura(Alvo::Portugues, QStringLiteral("Open the door line number %1").arg(i));
        a.pesquisa("door");
        QCOMPARE(a.estado(), Armazem::Estado::Indisponivel);
        QVERIFY(!a.avisoPendente().isEmpty());
        QVERIFY(a.avisoPendente().isEmpty());
        QVERIFY(!a.grava({pt("x", "y")}).ok);
    }

    // Read-only file and folder: lookups go on, writes are refused once with a warning, the
    // file is left as it was.
    void somenteLeitura() {
        const QString c = novo();
        {
            ArmazemSqlite a(c);
            QVERIFY(a.grava({pt("Open the door", "Abra a porta")}).ok);
        }
        const QByteArray antes = conteudo(c);
        QVERIFY(!QFile::exists(c + "-wal"));
        QFile::setPermissions(c, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        QFile::setPermissions(QFileInfo(c).path(), QFile::ReadOwner | QFile::ExeOwner |
                                                       QFile::ReadOther | QFile::ExeOther);
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ExeOther);
        {
            const teste::UsuarioComum user;
            if (!user.ok)
                QSKIP("cannot switch to an unprivileged user");
            ArmazemSqlite a(c);
            QCOMPARE(a.estado(), Armazem::Estado::SomenteLeitura);
            const QString aviso = a.avisoPendente();
            QVERIFY2(aviso.contains("só pode ser lida"), qPrintable(aviso));
            QCOMPARE(traducoes(a.procura(Alvo::Portugues, "Open the door")),
                     QStringList{"Abra a porta"});
            QCOMPARE(traducoes(a.procura(Alvo::Portugues, "Open the door now")),
                     QStringList{"Abra a porta"});
            QVERIFY(!a.grava({pt("New", "Novo")}).ok);
            QVERIFY(!a.apaga(pt("Open the door", "Abra a porta")));
            QVERIFY(!a.corrige(pt("Open the door", "Abra a porta"), "Abre a porta"));
            QVERIFY(a.avisoPendente().isEmpty());
        }
        QFile::setPermissions(QFileInfo(c).path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(conteudo(c), antes);
    }

    // Another program holds the write lock past the timeout: the write gives up (nothing
    // half-done), reported once; lookups are not held up; the next write goes through.
    void ocupadaPorOutro() {
        const QString c = novo();
        {
            ArmazemSqlite a(c);
            QVERIFY(a.grava({pt("Open the door", "Abra a porta")}).ok);
        }
        sqlite3* outro = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(c).constData(), &outro), SQLITE_OK);
        QVERIFY(ArmazemSqlite::registraFuncoes(outro));
        QCOMPARE(sqlite3_exec(outro,
                              "BEGIN IMMEDIATE; INSERT INTO pares(lingua, origem, destino, "
                              "quando, chave_origem) VALUES (1,'a','b',0,0)",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        ArmazemSqlite a(c, 100);
        QVERIFY(!a.grava({pt("New", "Novo")}).ok);
        QVERIFY(a.avisoPendente().contains("ocupada"));
        QVERIFY(!a.grava({pt("New", "Novo")}).ok);
        QVERIFY(a.avisoPendente().isEmpty());
        QCOMPARE(traducoes(a.procura(Alvo::Portugues, "Open the door")),
                 QStringList{"Abra a porta"});
        QCOMPARE(a.estado(), Armazem::Estado::Pronto);
        QCOMPARE(sqlite3_exec(outro, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(outro);
        QVERIFY(a.grava({pt("New", "Novo")}).ok);
        QCOMPARE(a.total(), 2);
    }

    // Another program holds the file in exclusive locking mode with a write of its own (lookups
    // wait for it too). Every operation gives up within the store's one wait and says the
    // memory is busy: in its report (import, export) or as its failure, every time, even after
    // the box was shown for an earlier save; the file is left as it was. Once an operation went
    // through, the next lock is news again: a save that meets it raises the box again.
    void bloqueioExclusivo_data() {
        QTest::addColumn<QString>("operacao");
        for (const char* o : {"grava", "importa", "exporta", "procura", "pesquisa", "total"})
            QTest::newRow(o) << QString::fromLatin1(o);
    }
    void bloqueioExclusivo() {
        QFETCH(QString, operacao);
        const QString c = novo();
        {
            ArmazemSqlite a(c);
            QVERIFY(a.grava({pt("Open the door", "Abra a porta")}).ok);
        }
        const QString pasta = QFileInfo(c).path();
        {
            QFile f(pasta + "/entrada.tmx");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(escreveTmx({pt("New", "Novo")}));
        }
        // Another program's write in progress; in exclusive locking mode it keeps every other
        // connection out, readers too (it can take that lock only while no other one is open).
        struct Trava {
            sqlite3* db = nullptr;
            bool ok = false;
            Trava(const QString& c, bool exclusiva) {
                sqlite3_open(QFile::encodeName(c).constData(), &db);
                ArmazemSqlite::registraFuncoes(db);
                ok = (!exclusiva || sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr,
                                                 nullptr, nullptr) == SQLITE_OK) &&
                     sqlite3_exec(db,
                                  "BEGIN IMMEDIATE; INSERT INTO pares(lingua, origem, destino, "
                                  "quando, chave_origem) VALUES (1,'a','b',0,0)",
                                  nullptr, nullptr, nullptr) == SQLITE_OK;
            }
            ~Trava() {
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                sqlite3_close(db);
            }
        };
        // The operation; true when it went through, its failure's words in `falha`.
        const auto faz = [&](ArmazemSqlite& a, QString& falha) {
            bool ok = false;
            falha.clear();
            if (operacao == "grava") {
                ok = a.grava({pt("Go", "Vai")}).ok;
            } else if (operacao == "importa") {
                const RelatorioTmx r = importaTmx(a, pasta + "/entrada.tmx");
                ok = r.ok;
                falha = r.erro;
            } else if (operacao == "exporta") {
                const RelatorioTmx r = exportaTmx(a, pasta + "/saida.tmx");
                ok = r.ok;
                falha = r.erro;
            } else if (operacao == "procura") {
                ok = !a.procura(Alvo::Portugues, "Open the door").isEmpty();
            } else if (operacao == "pesquisa") {
                ok = !a.pesquisa("door").isEmpty();
            } else {
                ok = a.total() > 0;
            }
            if (falha.isEmpty())
                falha = a.ultimaFalha();
            return ok;
        };
        const QString ocupada = QStringLiteral("ocupada por outro programa");
        QString falha;
        std::optional<Trava> t(std::in_place, c, true);
        QVERIFY(t->ok);
        ArmazemSqlite a(c, 300);
        QVERIFY(!a.grava({pt("Saved", "Salvo")}).ok);
        QVERIFY2(a.avisoPendente().contains(ocupada), qPrintable(a.ultimaFalha()));
        QVERIFY(!faz(a, falha));
        QVERIFY2(falha.contains(ocupada), qPrintable(falha));
        QVERIFY(a.avisoPendente().isEmpty()); // the box was shown for the save
        QCOMPARE(a.estado(), Armazem::Estado::Pronto);
        t.reset();
        QCOMPARE(tudo(a), QStringList{"1|Open the door|Abra a porta"});

        QVERIFY2(faz(a, falha), qPrintable(falha));
        QVERIFY(a.ultimaFalha().isEmpty());
        t.emplace(c, false);
        QVERIFY(t->ok);
        QVERIFY(!a.grava({pt("Saved", "Salvo")}).ok);
        QVERIFY2(a.avisoPendente().contains(ocupada), qPrintable(a.ultimaFalha()));
    }

    // The window's two threads (lookups and writes) open their stores at the same moment, and
    // the first time the file does not exist yet: both end up with a ready memory, and no
    // "busy" box, however their first steps interleave.
    void duasConexoesNumArquivoNovo() {
        for (int vez = 0; vez < 40; ++vez) {
            const QString c = novo();
            std::atomic<int> prontos{0};
            QString avisos[2];
            Armazem::Estado estados[2];
            auto abre = [&](int i) {
                ++prontos;
                while (prontos < 2) {
                }
                ArmazemSqlite a(c);
                if (i == 1)
                    a.grava({pt("Open the door", "Abra a porta")});
                else
                    a.procura(Alvo::Portugues, "Open the door");
                avisos[i] = a.avisoPendente();
                estados[i] = a.estado();
            };
            std::unique_ptr<QThread> t0(QThread::create(abre, 0));
            std::unique_ptr<QThread> t1(QThread::create(abre, 1));
            t0->start();
            t1->start();
            QVERIFY(t0->wait(30000) && t1->wait(30000));
            for (int i : {0, 1}) {
                QVERIFY2(avisos[i].isEmpty(), qPrintable(QString::number(vez) + ": " + avisos[i]));
                QCOMPARE(estados[i], Armazem::Estado::Pronto);
            }
            ArmazemSqlite a(c);
            QCOMPARE(a.total(), 1);
        }
    }

    // The source of a write's parts throws after the first part was stored: nothing of the
    // write stays, and no transaction is left open (the next write goes through, and another
    // program can write too).
    void excecaoNoMeioDaGravacao() {
        const QString c = novo();
        ArmazemSqlite a(c);
        QVERIFY(a.grava({pt("Open the door", "Abra a porta")}).ok);
        int vez = 0;
        bool lancou = false;
        try {
            a.gravaEmPartes([&](QList<Par>& parte) {
                if (vez++ > 0)
                    throw std::runtime_error("fonte");
                parte = muitos(3000, "Part");
                return Armazem::Parte::Uma;
            });
        } catch (const std::runtime_error&) {
            lancou = true;
        }
        QVERIFY(lancou);
        QCOMPARE(tudo(a), QStringList{"1|Open the door|Abra a porta"});
        QVERIFY2(a.grava({pt("Go", "Vai")}).ok, qPrintable(a.avisoPendente()));
        sql(c, "INSERT INTO pares(lingua, origem, destino, quando, chave_origem) VALUES "
               "(1,'x','y',0,0)");
        QCOMPARE(a.total(), 3);
    }

    // A process killed in the middle of a write: the memory opens with what it held before.
    void mortoDuranteGravacao() {
        const QString c = novo();
        {
            ArmazemSqlite a(c);
            QVERIFY(a.grava(muitos(100, "Before")).ok);
        }
        QStringList antes;
        {
            ArmazemSqlite a(c);
            antes = tudo(a);
        }
        int aviso[2];
        QCOMPARE(::pipe(aviso), 0);
        const pid_t filho = ::fork();
        QVERIFY(filho >= 0);
        if (filho == 0) {
            ::close(aviso[0]);
            // Tell the parent once the write transaction holds its lock, then keep writing.
            sqlite3* db = nullptr;
            sqlite3_open(QFile::encodeName(c).constData(), &db);
            ArmazemSqlite::registraFuncoes(db);
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            sqlite3_exec(db,
                         "INSERT INTO pares(lingua, origem, destino, quando, chave_origem) "
                         "VALUES (1,'x','y',0,0)",
                         nullptr, nullptr, nullptr);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            ArmazemSqlite a(c);
            [[maybe_unused]] auto w = ::write(aviso[1], "1", 1);
            for (;;)
                a.grava(muitos(20000, QStringLiteral("Killed %1").arg(qrand_aleatorio())));
            ::_exit(0);
        }
        ::close(aviso[1]);
        // The child writes for ever: whatever ends this test, it is killed and reaped (left
        // behind, it would hold the test runner's output open and keep writing).
        struct Encerra {
            pid_t pid;
            int estado = 0;
            bool feito = false;
            void agora() {
                if (feito)
                    return;
                feito = true;
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &estado, 0);
            }
            ~Encerra() { agora(); }
        } encerra{filho};
        char b = 0;
        QCOMPARE(::read(aviso[0], &b, 1), ssize_t(1));
        ::close(aviso[0]);
        // The child is now inside a large write, about a second on a quiet machine and many
        // times that under the sanitizers on a busy one: kill it once that write has put a good
        // part of itself in the log. The limit only ends a child that never writes.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(c + "-wal").size() > 1024 * 1024, 120000);
        encerra.agora();
        QVERIFY(WIFSIGNALED(encerra.estado));
        ArmazemSqlite a(c);
        QCOMPARE(a.estado(), Armazem::Estado::Pronto);
        QStringList depois = tudo(a);
        // The child's one committed pair is there, and its writes are there whole or not at
        // all: the one the kill cut leaves nothing behind.
        QVERIFY(depois.removeOne("1|x|y"));
        const qsizetype mortos =
            depois.removeIf([](const QString& s) { return s.contains("Killed"); });
        QCOMPARE(mortos % 20000, 0);
        QCOMPARE(depois, antes);
        QVERIFY(a.grava({pt("After", "Depois")}).ok);
    }

    // A full disk: the write fails, reported once; the memory keeps what it had.
    void discoCheio() {
        if (::geteuid() != 0)
            QSKIP("mounting a small file system needs root");
        const QString ponto = m_dir.filePath("pequeno");
        QVERIFY(QDir().mkpath(ponto));
        if (::mount("tmpfs", QFile::encodeName(ponto).constData(), "tmpfs", 0, "size=1m") != 0)
            QSKIP("cannot mount a small tmpfs here");
        struct Desmonta {
            QByteArray p;
            ~Desmonta() { ::umount2(p.constData(), MNT_DETACH); }
        } desmonta{QFile::encodeName(ponto)};
        const QString c = ponto + "/memoria.sqlite";
        QStringList antes;
        {
            ArmazemSqlite a(c);
            QVERIFY(a.grava(muitos(200, "Before")).ok);
            antes = tudo(a);
            const Gravacao g = a.grava(muitos(40000, "Too much"));
            QVERIFY(!g.ok);
            QVERIFY(a.avisoPendente().contains("Disco cheio"));
            QCOMPARE(tudo(a), antes);
            QVERIFY(!a.grava(muitos(40000, "Again")).ok);
            QVERIFY(a.avisoPendente().isEmpty());
            QCOMPARE(a.estado(), Armazem::Estado::Pronto);
            QVERIFY(a.grava({pt("Small", "Pequeno")}).ok); // what fits still goes in
        }
        ArmazemSqlite a(c);
        QStringList depois = tudo(a);
        QVERIFY(depois.removeOne("1|Small|Pequeno"));
        QCOMPARE(depois, antes);
    }

    // A save whose English and Portuguese files part somewhere pairs only the lines above the
    // first line where one is empty and the other is not; a final line break is no line.
    void salvamentoDesalinhado_data() {
        QTest::addColumn<QByteArray>("en");
        QTest::addColumn<QByteArray>("pt");
        QTest::addColumn<QByteArray>("es");
        QTest::addColumn<QStringList>("esperado");
        QTest::addColumn<int>("cortePortugues");
        QTest::addColumn<int>("corteEspanhol");
        QTest::newRow("new English version, two lines inserted above a blank")
            << QByteArray("Gold coin\r\nSilver coin\r\nCopper coin\r\nIron coin\r\n\r\n"
                          "Imperial\r\nNord\r\n")
            << QByteArray("Moeda de ouro\r\nMoeda de prata\r\n\r\nImperial\r\nN\xc3\xb3rdico\r\n")
            << QByteArray()
            << QStringList{"1:Gold coin=Moeda de ouro", "1:Silver coin=Moeda de prata"} << 2 << -1;
        QTest::newRow("English grown at its end")
            << QByteArray("Yes, my lord.\r\nBegone!\r\nWait.\r\n")
            << QByteArray("Sim, meu senhor.\r\nSuma!") << QByteArray()
            << QStringList{"1:Yes, my lord.=Sim, meu senhor.", "1:Begone!=Suma!"} << 2 << -1;
        QTest::newRow("translation missing from the first line on")
            << QByteArray("Open\r\nClose\r\n") << QByteArray("\r\nFechar\r\nSair\r\n")
            << QByteArray() << QStringList{} << 0 << -1;
        QTest::newRow("only blank lines beyond the end: the lines line up")
            << QByteArray("Open\r\nClose\r\n\r\n  \r\n") << QByteArray("Abrir\r\nFechar")
            << QByteArray() << QStringList{"1:Open=Abrir", "1:Close=Fechar"} << -1 << -1;
        QTest::newRow("a final line break is no line")
            << QByteArray("Open\r\nClose") << QByteArray("Abrir\r\nFechar\r\n") << QByteArray()
            << QStringList{"1:Open=Abrir", "1:Close=Fechar"} << -1 << -1;
        QTest::newRow("Spanish cut on its own")
            << QByteArray("Open\r\nClose\r\nQuit\r\n") << QByteArray("Abrir\r\nFechar\r\nSair\r\n")
            << QByteArray("Abrir\r\n\r\nCerrar\r\nSalir\r\n")
            << QStringList{"1:Open=Abrir", "1:Close=Fechar", "1:Quit=Sair", "2:Open=Abrir"} << -1
            << 1;
    }
    void salvamentoDesalinhado() {
        QFETCH(QByteArray, en);
        QFETCH(QByteArray, pt);
        QFETCH(QByteArray, es);
        Corte corte;
        QStringList r;
        for (const Par& p : vr::memoria::paresDoSalvamento(en, pt, es, "f", T1, &corte))
            r << QString::number(int(p.alvo)) + ':' + p.ingles + '=' + p.traducao;
        QTEST(r, "esperado");
        QTEST(corte.portugues, "cortePortugues");
        QTEST(corte.espanhol, "corteEspanhol");
        QTEST(primeiraLinhaDesalinhada(en, pt), "cortePortugues");
    }

    // Deleting a pair and correcting its translation: each one transaction, the rest of the
    // memory untouched.
    void apagaECorrige_data() {
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<QString>("ingles");
        QTest::addColumn<QString>("traducao");
        QTest::addColumn<QString>("nova");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("depois");
        const QStringList base{"1|Septim|Septim", "1|Septim|Moeda de ouro", "2|Septim|Moneda",
                               "1|Drake|Dracma"};
        QTest::newRow("delete one of two translations")
            << "apaga"
            << "Septim"
            << "Septim"
            << "" << true
            << QStringList{"1|Septim|Moeda de ouro", "2|Septim|Moneda", "1|Drake|Dracma"};
        QTest::newRow("delete a pair that is not there") << "apaga"
                                                         << "Septim"
                                                         << "Moneda"
                                                         << "" << true << base;
        QTest::newRow("correct a translation")
            << "corrige"
            << "Drake"
            << "Dracma"
            << "Draco" << true
            << QStringList{"1|Septim|Septim", "1|Septim|Moeda de ouro", "2|Septim|Moneda",
                           "1|Drake|Draco"};
        QTest::newRow("correct into a translation already there: one pair")
            << "corrige"
            << "Septim"
            << "Septim"
            << "Moeda de ouro" << true
            << QStringList{"1|Septim|Moeda de ouro", "2|Septim|Moneda", "1|Drake|Dracma"};
        QTest::newRow("correct a pair that is not there") << "corrige"
                                                          << "Drake"
                                                          << "Draco"
                                                          << "Dragão" << false << base;
        QTest::newRow("correct to an empty translation") << "corrige"
                                                         << "Drake"
                                                         << "Dracma"
                                                         << "" << false << base;
    }
    void apagaECorrige() {
        QFETCH(QString, operacao);
        QFETCH(QString, ingles);
        QFETCH(QString, traducao);
        QFETCH(QString, nova);
        ArmazemSqlite a(novo());
        QVERIFY(a.grava({pt("Septim", "Septim", "a", T1),
                         pt("Septim", "Moeda de ouro", "a", T1),
                         {Alvo::Espanhol, "Septim", "Moneda", "a", T1},
                         pt("Drake", "Dracma", "a", T1)})
                    .ok);
        const Par par = pt(ingles, traducao);
        const bool ok = operacao == "apaga" ? a.apaga(par) : a.corrige(par, nova);
        QTEST(ok, "ok");
        QTEST(tudo(a), "depois");
        QVERIFY(a.avisoPendente().isEmpty());
        // The lookups see the change at once: the exact lookup and the word index agree.
        if (ok && operacao == "corrige")
            QCOMPARE(traducoes(a.procura(Alvo::Portugues, ingles)).first(), nova);
        if (ok && operacao == "apaga")
            QVERIFY(!traducoes(a.procura(Alvo::Portugues, ingles)).contains(traducao));
    }

    // A wrong pair deleted comes back only when a file really holds it again: the session's
    // record of what each file stored must not skip it.
    void apagadoVoltaNoProximoSalvamento() {
        const auto aberto = abreArmazem(novo());
        Armazem& a = *aberto;
        const QList<Par> pares{pt("Septim", "Moeda de ouro", "x_PT.txt")};
        QCOMPARE(a.grava(pares).novos, 1);
        QVERIFY(a.apaga(pares.first()));
        QCOMPARE(a.total(), 0);
        const Gravacao g = a.grava(pares);
        QCOMPARE(g.novos, 1);
        QCOMPARE(a.total(), 1);
    }

    // The memory file deleted or replaced while two stores of the program (the lookups' and
    // the writes') have it open: the next write goes to the file now at the path, both stores
    // see it, and the change is reported.
    void arquivoApagadoOuTrocado_data() {
        QTest::addColumn<QString>("como");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("deleted with its log files")
            << "tudo" << QStringList{"1|Iron|Ferro", "1|Copper|Cobre"};
        QTest::newRow("deleted, its log left behind")
            << "principal" << QStringList{"1|Iron|Ferro", "1|Copper|Cobre"};
        QTest::newRow("replaced by a restored copy")
            << "troca" << QStringList{"1|Steel|A\xc3\xa7o", "1|Iron|Ferro", "1|Copper|Cobre"};
    }
    void arquivoApagadoOuTrocado() {
        QFETCH(QString, como);
        const QString c = novo();
        ArmazemSqlite escrita(c);
        ArmazemSqlite leitura(c);
        // A write big enough that its pages sit in the log, not yet in the file.
        QVERIFY(escrita.grava(muitos(50, "Old")).ok);
        QVERIFY(escrita.grava({pt("Gold", "Ouro")}).ok);
        QCOMPARE(leitura.procura(Alvo::Portugues, "Gold").size(), 1);
        QVERIFY(QFileInfo::exists(c + "-wal"));
        if (como == "troca") {
            const QString outro = m_dir.filePath("restaurada.sqlite");
            {
                ArmazemSqlite r(outro);
                QVERIFY(r.grava({pt("Steel", "Aço")}).ok);
            }
            QVERIFY(::rename(QFile::encodeName(outro).constData(),
                             QFile::encodeName(c).constData()) == 0);
        } else {
            QVERIFY(QFile::remove(c));
            if (como == "tudo") {
                QFile::remove(c + "-wal");
                QFile::remove(c + "-shm");
            }
        }
        QVERIFY(escrita.grava({pt("Iron", "Ferro")}).ok);
        const QString aviso = escrita.avisoPendente();
        QVERIFY2(aviso.contains(como == "troca" ? "substituída" : "apagada"), qPrintable(aviso));
        QVERIFY(escrita.avisoPendente().isEmpty()); // once
        QCOMPARE(traducoes(leitura.procura(Alvo::Portugues, "Iron")), QStringList{"Ferro"});
        QVERIFY(leitura.procura(Alvo::Portugues, "Gold").isEmpty());
        QVERIFY(!leitura.avisoPendente().isEmpty());
        QCOMPARE(leitura.estado(), Armazem::Estado::Pronto);
        QVERIFY(escrita.grava({pt("Copper", "Cobre")}).ok);
        QVERIFY(escrita.avisoPendente().isEmpty());
        // What another copy of the program opening the file now finds.
        ArmazemSqlite depois(c);
        QCOMPARE(depois.avisoPendente(), QString());
        QTEST(tudo(depois), "esperado");
        QTEST(tudo(leitura), "esperado");
    }

private:
    static int qrand_aleatorio() {
        static int n = 0;
        return ++n;
    }
};

QTEST_GUILESS_MAIN(TestMemoriaArmazem)
#include "tst_memoria_armazem.moc"
