// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include "../comum/usuariocomum.h"
#include "core/memory/armazemsqlite.h"
#include "core/memory/candidatos.h"
#include "core/text/arquivopainel.h"

using namespace vr::memoria;

namespace {

// A fixed base time: the tests write every other time as an offset in seconds from it, so which
// pair is newer never depends on the clock.
const QDateTime T1 = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);

// The English is the same "x" in all of them, so the translation serves as the label by which a
// test tells one match from another.
Correspondencia corr(const QString& traducao, int pontos, qint64 segundos, bool exata = false) {
    Correspondencia c;
    c.par = {Alvo::Portugues, QStringLiteral("x"), traducao, QString(), T1.addSecs(segundos)};
    c.pontos = pontos;
    c.exata = exata;
    return c;
}

// One number of rows of the file, read straight with SQL.
qint64 numero(const QString& caminho, const char* consulta) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(caminho).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    // Stays -1 when the query can't be prepared or gives no row, so a failed query can't pass for
    // a count of 0, which some tests expect.
    qint64 n = -1;
    if (sqlite3_prepare_v2(db, consulta, -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    // Finalized before the close, since sqlite3_close refuses a connection that still has
    // statements. After a failed prepare st is null, which finalize takes as a no-op.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

// Runs one or more statements in a single call; sqlite3_exec stops at the first that fails and its
// message goes to the test log. The store's own SQL functions are registered on the connection
// first, because the tests change rows of pares through it and the indexes follow those changes.
bool executa(const QString& caminho, const char* comandos) {
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(caminho).constData(), &db);
    ArmazemSqlite::registraFuncoes(db);
    char* erro = nullptr;
    const int rc = sqlite3_exec(db, comandos, nullptr, nullptr, &erro);
    if (rc != SQLITE_OK)
        qWarning("%s", erro);
    sqlite3_free(erro);
    sqlite3_close(db);
    return rc == SQLITE_OK;
}

// Lines of the committed game catalogues (English with its Portuguese), of three to twelve
// words, each once.
struct Linha {
    QString en, pt;
};
// Pairs the two languages by position: line i of the EN file goes with line i of the BR file, as
// far as the shorter one reaches. An English line met again, in either game, is dropped, so its
// first translation is the one kept.
QList<Linha> linhasDosJogos() {
    QList<Linha> out;
    QSet<QString> vistas;
    for (const char* jogo : {"wesnoth", "freeciv"}) {
        const auto le = [&](const char* lingua) {
            return QString::fromUtf8(vr::arquivopainel::loadEditorText(
                                         QStringLiteral(VELARUNE_TEST_DATA "/jogos/%1_%2.txt")
                                             .arg(QLatin1String(jogo), QLatin1String(lingua))))
                .split(QStringLiteral("\r\n"));
        };
        const QStringList en = le("EN"), pt = le("BR");
        for (qsizetype i = 0; i < en.size() && i < pt.size(); ++i) {
            const QString e = en[i].trimmed(), p = pt[i].trimmed();
            // Empty parts are skipped, so a double space does not count as a word.
            const qsizetype palavras = e.split(u' ', Qt::SkipEmptyParts).size();
            if (p.isEmpty() || palavras < 3 || palavras > 12 || vistas.contains(e))
                continue;
            vistas.insert(e);
            out.append({e, p});
        }
    }
    return out;
}

// A store in memory: its lines' keys listed as the indexes would list them, every query it is
// asked written down.
class FonteNaMemoria final : public FonteDeCandidatos {
public:
    // A line written "es:..." becomes a Spanish pair without the prefix; the rest are Portuguese.
    // Each pair is one second newer than the one before it, so a higher line number also means
    // newer. Translations are t0, t1 and so on.
    explicit FonteNaMemoria(const QStringList& linhas) {
        for (const QString& l : linhas) {
            const bool espanhol = l.startsWith(QStringLiteral("es:"));
            m_pares.append({espanhol ? Alvo::Espanhol : Alvo::Portugues, espanhol ? l.mid(3) : l,
                            QStringLiteral("t%1").arg(m_pares.size()), QString(),
                            T1.addSecs(m_pares.size())});
        }
    }
    QStringList pedidas; // the keys asked for, in order; "+a b" for all of the words a and b
    QString falhaEm;     // a key whose query fails
    // Lines are numbered from 1, as row ids are, so the last line equals the number of pairs and
    // line n is m_pares[n - 1].
    bool ultimaLinha(qint64& linha) override {
        linha = m_pares.size();
        return true;
    }
    bool linhasCom(const QString& chave, bool sequencia, int limite,
                   std::vector<qint64>& linhas) override {
        pedidas << chave;
        linhas.clear();
        for (qsizetype i = 0; i < m_pares.size() && linhas.size() <= size_t(limite); ++i) {
            const Chaves c = chavesDe(m_pares[i].ingles);
            if ((sequencia ? c.sequencias : c.palavras).contains(chave))
                linhas.push_back(i + 1);
        }
        // The list is filled even for the failing key, so a caller has to go by the returned
        // value, not by an empty list.
        return chave != falhaEm;
    }
    // Walks from the newest line down and stops at exactly maximo, with no extra line as in
    // linhasCom. With a small maximo the older lines are the ones left out.
    bool linhasComTodas(const QStringList& palavras, int maximo,
                        std::vector<qint64>& linhas) override {
        pedidas << u'+' + palavras.join(u' ');
        linhas.clear();
        for (qsizetype i = m_pares.size() - 1; i >= 0 && linhas.size() < size_t(maximo); --i) {
            const QStringList p = chavesDe(m_pares[i].ingles).palavras;
            if (std::all_of(palavras.begin(), palavras.end(),
                            [&](const QString& w) { return p.contains(w); }))
                linhas.push_back(i + 1);
        }
        return true;
    }
    // A line in the other language is not a failure: the call returns true with achado false and
    // leaves par as it was. This is where languages are told apart, since the key queries list
    // both. linha must be a number those queries gave, from 1 to the last line.
    bool par(qint64 linha, Alvo alvo, Par& par, bool& achado) override {
        achado = m_pares[linha - 1].alvo == alvo;
        if (achado)
            par = m_pares[linha - 1];
        return true;
    }

private:
    QList<Par> m_pares;
};

} // namespace

// Qt Test runs each slot named x_data first and then x once for every row it added. The tests
// climb from the plain functions, through the lookup over FonteNaMemoria, to real SQLite files in
// m_dir. That folder is shared, so each test there uses a file or subfolder name of its own.
class TestMemoriaCandidatos : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void chaves_data() {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QStringList>("palavras");
        QTest::addColumn<QStringList>("sequencias");
        // Pairs run across punctuation: "Lord. Ação" still gives lord_acao.
        QTest::newRow("words and their pairs, folded")
            << "Yes, my Lord. Ação!" << QStringList{"yes", "my", "lord", "acao"}
            << QStringList{"yes_my", "my_lord", "lord_acao"};
        // The line has four pairs, the_cat, cat_and, and_the and the_cat again; the last is
        // dropped and the first keeps its place.
        QTest::newRow("repeats once, in the line's order")
            << "the cat and the cat" << QStringList{"the", "cat", "and"}
            << QStringList{"the_cat", "cat_and", "and_the"};
        QTest::newRow("apostrophes and digits split words")
            << "Don't take 25 gold" << QStringList{"don", "t", "take", "25", "gold"}
            << QStringList{"don_t", "t_take", "take_25", "25_gold"};
        // The underscore splits words like any other mark, so within a pair key it can stand for
        // nothing but the join between two words.
        QTest::newRow("ASCII: case, digits, underscores and marks between words")
            << "Gold_Coins: 25 (MAX)" << QStringList{"gold", "coins", "25", "max"}
            << QStringList{"gold_coins", "coins_25", "25_max"};
        QTest::newRow("one word: no pair") << "Hello!" << QStringList{"hello"} << QStringList{};
        QTest::newRow("marks only") << "?! ..." << QStringList{} << QStringList{};
        // Words that would read as query syntax are plain keys.
        QTest::newRow("query syntax")
            << "\"NEAR\" OR x*" << QStringList{"near", "or", "x"} << QStringList{"near_or", "or_x"};
    }
    void chaves() {
        QFETCH(QString, linha);
        const Chaves c = chavesDe(linha);
        QTEST(c.palavras, "palavras");
        QTEST(c.sequencias, "sequencias");
        // What the index holds for the line: the same keys, however the text is read.
        QFETCH(QStringList, sequencias);
        // textoDasSequencias gives the pair keys as UTF-8 text separated by spaces, and may repeat
        // a pair. Removing duplicates keeps the first of each, so the comparison checks the order
        // as well as the keys.
        QStringList indexadas =
            QString::fromUtf8(textoDasSequencias(linha.toUtf8())).split(u' ', Qt::SkipEmptyParts);
        indexadas.removeDuplicates();
        QCOMPARE(indexadas, sequencias);
    }

    // Every key once, the middle first and then ever finer: the first few read cover both ends
    // of a line.
    void ordemEspalhada_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<int>>("esperada");
        QTest::newRow("none") << 0 << QList<int>{};
        QTest::newRow("one") << 1 << QList<int>{0};
        QTest::newRow("two") << 2 << QList<int>{1, 0};
        QTest::newRow("seven") << 7 << QList<int>{3, 1, 5, 0, 2, 4, 6};
        // These orders come from taking the middle of a half-open range, then the middles of what
        // is left on either side, level by level. For ten: 0-9 gives 5; 0-4 and 6-9 give 2 and 8;
        // then 1, 4, 7, 9; then 0, 3, 6. With an even count the upper of the two middles is taken,
        // hence 1 before 0 for two.
        QTest::newRow("ten") << 10 << QList<int>{5, 2, 8, 1, 4, 7, 9, 0, 3, 6};
    }
    void ordemEspalhada() {
        QFETCH(int, n);
        // The full name is needed because the slot of the same name hides the function inside this
        // class; aproximadas and ordena below are called this way for the same reason.
        const std::vector<int> o = vr::memoria::ordemEspalhada(n);
        QTEST(QList<int>(o.begin(), o.end()), "esperada");
    }

    // The lines holding the most of the rarest keys first; among equal weights the newest.
    void selecao_data() {
        QTest::addColumn<QList<QList<qint64>>>("listas"); // each key's lines
        QTest::addColumn<int>("maximo");
        QTest::addColumn<QList<qint64>>("esperadas");
        // Line 7 holds two rare keys; lines 1-6 each hold one common key and one rare one.
        QTest::newRow("rare keys outweigh common ones")
            << QList<QList<qint64>>{{1, 2, 3, 4, 5, 6}, {7, 1}, {7, 2}} << 3
            << QList<qint64>{7, 2, 1};
        QTest::newRow("a line in many common lists beats one rare key")
            << QList<QList<qint64>>{{1, 2, 3, 4}, {1, 2, 3, 5}, {1, 2, 6, 7}, {9}} << 2
            << QList<qint64>{2, 1};
        // The list is out of order on purpose: the result goes by line number, the higher being
        // the newer, and not by the order in which lines were added.
        QTest::newRow("equal weights: newest first")
            << QList<QList<qint64>>{{3, 10, 5}} << 5 << QList<qint64>{10, 5, 3};
        QTest::newRow("at most maximo")
            << QList<QList<qint64>>{{1, 2, 3}, {2}} << 1 << QList<qint64>{2};
        QTest::newRow("nothing read") << QList<QList<qint64>>{} << 5 << QList<qint64>{};
        QTest::newRow("maximo zero") << QList<QList<qint64>>{{1}} << 0 << QList<qint64>{};
    }
    void selecao() {
        QFETCH(QList<QList<qint64>>, listas);
        QFETCH(int, maximo);
        Selecao s(100);
        qsizetype n = 0;
        for (const auto& l : listas) {
            s.adiciona(std::vector<qint64>(l.begin(), l.end()));
            n += l.size();
        }
        // lidas counts entries read, not distinct lines: the first row's lists of 6, 2 and 2 lines
        // make 10, though they name only 7 lines.
        QCOMPARE(s.lidas(), n);
        const std::vector<qint64> m = s.melhores(maximo);
        QTEST(QList<qint64>(m.begin(), m.end()), "esperadas");
    }

    // The reading of the keys: which are asked for, in which order, which are found common,
    // and the matches their lines give.
    void aproximadas_data() {
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<int>("limiar");
        QTest::addColumn<int>("comum");
        QTest::addColumn<int>("orcamento");
        // Keys already in the set of common ones when the lookup starts; comunsDepois is the same
        // set once it ends.
        QTest::addColumn<QStringList>("comunsAntes");
        QTest::addColumn<QStringList>("pedidas");
        QTest::addColumn<QStringList>("comunsDepois");
        QTest::addColumn<QStringList>("achadas"); // "score line", best first
        // The order of ordemEspalhada applied to the line's keys. Its pairs are open_the,
        // the_north, north_door, read as 1, 0, 2; its words are open, the, north, door, read as 2,
        // 1, 3, 0. A change in that order changes these two lists.
        const QStringList sequencias{"the_north", "open_the", "north_door"};
        const QStringList palavras{"north", "the", "door", "open"};
        QTest::newRow("pairs first, then words, each spread over the line")
            << "Open the north door!" << 70 << 100 << 100 << QStringList{} << sequencias + palavras
            << QStringList{}
            << QStringList{"98 Open the north door", "73 Close the north door",
                           "73 Open the south door"};
        QTest::newRow("threshold")
            << "Open the north door!" << 80 << 100 << 100 << QStringList{} << sequencias + palavras
            << QStringList{} << QStringList{"98 Open the north door"};
        // Every key in more lines than the limit: remembered, and the newest lines holding
        // all the words are the candidates.
        QTest::newRow("every key common")
            << "Open the north door!" << 70 << 2 << 100 << QStringList{}
            << sequencias + palavras + QStringList{"+open the north door"} << sequencias + palavras
            << QStringList{"98 Open the north door"};
        // A known common key is skipped without a query and stays in the set. The other keys still
        // reach all three Portuguese lines, so the matches equal those of the first row.
        QTest::newRow("keys known to be common are not asked for")
            << "Open the north door!" << 70 << 100 << 100 << QStringList{"the_north", "the"}
            << QStringList{"open_the", "north_door", "north", "door", "open"}
            << QStringList{"the_north", "the"}
            << QStringList{"98 Open the north door", "73 Close the north door",
                           "73 Open the south door"};
        // The budget spent on the first list: nothing more is read, and the south door,
        // which only other keys hold, is no candidate.
        QTest::newRow("budget spent")
            << "Open the north door!" << 70 << 100 << 3 << QStringList{} << QStringList{"the_north"}
            << QStringList{} << QStringList{"98 Open the north door", "73 Close the north door"};
        // A list longer than what is left of the budget is left out, but not as common.
        QTest::newRow("budget left too small for a list")
            << "Open the north door!" << 70 << 100 << 4 << QStringList{} << sequencias + palavras
            << QStringList{} << QStringList{"98 Open the north door", "73 Close the north door"};
        // With no keys there is nothing to look up: no query is made, not even the one for all the
        // words, and the lookup still succeeds with no match.
        QTest::newRow("marks only") << "?!" << 70 << 100 << 100 << QStringList{} << QStringList{}
                                    << QStringList{} << QStringList{};
    }
    void aproximadas() {
        QFETCH(QString, consulta);
        QFETCH(int, limiar);
        QFETCH(int, comum);
        QFETCH(int, orcamento);
        QFETCH(QStringList, comunsAntes);
        FonteNaMemoria fonte({"Open the north door", "Open the south door", "Close the north door",
                              "es:Open the north door now"});
        LimitesDaBusca limites;
        limites.comum = comum;
        limites.orcamento = orcamento;
        // Passed in and out: the lookup reads it to skip keys and adds those it finds common. The
        // comparison below is between sets, because a QSet has no fixed order.
        QSet<QString> comuns(comunsAntes.begin(), comunsAntes.end());
        QList<Correspondencia> achadas;
        QVERIFY(vr::memoria::aproximadas(fonte, Alvo::Portugues, consulta, limiar, limites, comuns,
                                         achadas));
        QTEST(fonte.pedidas, "pedidas");
        QFETCH(QStringList, comunsDepois);
        QCOMPARE(comuns, QSet<QString>(comunsDepois.begin(), comunsDepois.end()));
        QStringList r;
        // Sorted by ordena first, so the expected rows don't depend on the order in which
        // aproximadas appends its matches.
        for (const auto& m : vr::memoria::ordena({}, achadas, 10)) {
            r << QString::number(m.pontos) + ' ' + m.par.ingles;
            // Either of the two may be empty for a given match, but not both.
            QVERIFY(!m.naConsulta.isEmpty() || !m.naMemoria.isEmpty());
        }
        QTEST(r, "achadas");
    }

    // The line itself is an exact match, not a fuzzy one; a failing store ends the lookup.
    void aproximadasSemAExataESemFalha() {
        // Both lines hold every key of the query, so both are candidates; the one equal to the
        // query must be left out even though it would pass the threshold.
        FonteNaMemoria fonte({"Open the north door", "Open the north door now"});
        QSet<QString> comuns;
        QList<Correspondencia> achadas;
        QVERIFY(vr::memoria::aproximadas(fonte, Alvo::Portugues, "Open the north door", 70, {},
                                         comuns, achadas));
        QCOMPARE(achadas.size(), 1);
        QCOMPARE(achadas[0].par.ingles, QString("Open the north door now"));
        // open_the is the second key asked for, after the_north, so the failure comes when one
        // list has already been read; the whole lookup must still return false. The set of common
        // keys is carried over from the first call, and if open_the were in it the key would be
        // skipped and the failure never met.
        fonte.falhaEm = QStringLiteral("open_the");
        QVERIFY(!vr::memoria::aproximadas(fonte, Alvo::Portugues, "Open the north door", 70, {},
                                          comuns, achadas));
    }

    void ordena_data() {
        QTest::addColumn<QList<Correspondencia>>("exatas");
        QTest::addColumn<QList<Correspondencia>>("aproximadas");
        QTest::addColumn<int>("maximo");
        QTest::addColumn<QStringList>("esperadas");
        // e2 is 50 seconds newer than e1 and still stays second: exact matches are not sorted by
        // time.
        const QList<Correspondencia> exatas{corr("e1", 100, 0, true), corr("e2", 100, 50, true)};
        // a80nova and a80nova2 tie on both score and time, so keeping them as given takes a stable
        // sort. a80velha is given first but is older, and has to move behind them.
        const QList<Correspondencia> aprox{corr("a80velha", 80, 0), corr("a95", 95, 0),
                                           corr("a80nova", 80, 10), corr("a80nova2", 80, 10)};
        QTest::newRow("exact first as given, then score, then newest, then as given")
            << exatas << aprox << 10
            << QStringList{"e1", "e2", "a95", "a80nova", "a80nova2", "a80velha"};
        QTest::newRow("cut at maximo") << exatas << aprox << 3 << QStringList{"e1", "e2", "a95"};
        QTest::newRow("exact ones alone fill it") << exatas << aprox << 1 << QStringList{"e1"};
        QTest::newRow("fuzzy only")
            << QList<Correspondencia>{} << aprox << 2 << QStringList{"a95", "a80nova"};
        QTest::newRow("maximo zero") << exatas << aprox << 0 << QStringList{};
    }
    void ordena() {
        QFETCH(QList<Correspondencia>, exatas);
        QFETCH(QList<Correspondencia>, aproximadas);
        QFETCH(int, maximo);
        QStringList r;
        for (const auto& c : vr::memoria::ordena(exatas, aproximadas, maximo))
            r << c.par.traducao;
        QTEST(r, "esperadas");
    }

    // A memory where every line is met thousands of times, as in a memory of millions of pairs:
    // 60,000 pairs, each joining three lines of the games' catalogues out of 40, so each line
    // is in 4,500 pairs and nearly every word of it in more lines than the word index is read
    // for. For 150 slight edits of stored lines (a word changed, the punctuation changed, a
    // word added), the best match is the edited pair, unless the score itself puts another
    // line above it.
    void edicoesLevesDeLinhasDosJogos() {
        const QList<Linha> todas = linhasDosJogos();
        // Also keeps the step below at 25 or more, so that the 40 lines chosen are distinct and
        // far apart.
        QVERIFY(todas.size() > 1000);
        constexpr int N = 40, Pares = 60'000;
        QList<Linha> linhas;
        for (int i = 0; i < N; ++i) // spread over both games
            linhas.append(todas[qsizetype(i) * (todas.size() / N)]);
        // Reads k as a number in base 40 whose three digits pick the lines, so no two values of k
        // join the same three. For k = 7926 the digits are 6, 38 and 4, as 6 + 38 * 40 + 4 * 1600
        // = 7926. Pares must not exceed 40 * 40 * 40 = 64,000, or the last index would run past
        // the list; 59,999 gives 37.
        const auto par = [&](int k) {
            const Linha &a = linhas[k % N], &b = linhas[(k / N) % N], &c = linhas[k / (N * N)];
            return Par{Alvo::Portugues, a.en + u' ' + b.en + u' ' + c.en,
                       a.pt + u' ' + b.pt + u' ' + c.pt, QStringLiteral("jogo_BR.txt"),
                       T1.addSecs(k)};
        };
        const QString caminho = m_dir.filePath("jogos.sqlite");
        ArmazemSqlite a(caminho);
        {
            QList<Par> l;
            for (int k = 0; k < Pares; ++k)
                l.append(par(k));
            QVERIFY(a.grava(l).ok);
        }
        // A fixed seed: every run makes the same edits, so a failure can be repeated.
        quint32 sorteio = 12345;
        const auto ate = [&](int n) {
            // A linear congruential generator; the unsigned product wraps at 32 bits, which is
            // well defined. The low 8 bits are dropped because in such a generator they repeat
            // after short cycles. The result is from 0 to n - 1, and n must be above zero.
            sorteio = sorteio * 1103515245u + 12345u;
            return int((sorteio >> 8) % quint32(n));
        };
        // Draws again until the word has at least three characters with a letter at both ends,
        // which leaves out numbers and words with punctuation attached. The size is tested first
        // because the split can give empty parts, and front() must not be called on an empty
        // string.
        const auto palavra = [&] {
            for (;;) {
                const QStringList w = todas[ate(int(todas.size()))].en.split(u' ');
                const QString p = w[ate(int(w.size()))];
                if (p.size() > 2 && p.front().isLetter() && p.back().isLetter())
                    return p;
            }
        };
        int feitas = 0;
        // 7919 shares no factor with 60,000, so k would pass through every pair before coming back
        // to one. feitas counts the edits really made and also picks their kind: 50 of each, and a
        // skipped edit is tried again in the same kind on the next pair.
        for (int k = 7; feitas < 150; k = (k + 7919) % Pares) {
            const Par p = par(k);
            QStringList w = p.ingles.split(u' ');
            QString q;
            switch (feitas % 3) {
            case 0:
                w[ate(int(w.size()))] = palavra();
                q = w.join(u' ');
                break;
            case 1: {
                q = p.ingles;
                // The last mark anywhere in the line, not necessarily at its end. A full stop
                // becomes a semicolon and any other mark a full stop, so this edit changes the
                // line in every case.
                const qsizetype i = q.lastIndexOf(QRegularExpression(QStringLiteral("[.,;:!?]")));
                if (i < 0)
                    q += u'!';
                else
                    q[i] = q[i] == u'.' ? u';' : u'.';
                break;
            }
            default:
                // The + 1 lets the new word also go after the last one.
                w.insert(ate(int(w.size()) + 1), palavra());
                q = w.join(u' ');
            }
            // The word drawn may be the very one it replaces; the query would then be an exact
            // match, not an edit, and is not counted.
            if (q == p.ingles)
                continue;
            ++feitas;
            // The score the edited pair would have, worked out directly without the store. A first
            // result below it means the lookup lost the pair on the way to its candidates, which
            // is what this test is after. A higher score, or the same score on a pair at least as
            // new, is a fair win.
            const int devidos = pontos(q, p.ingles);
            const auto r = a.procura(Alvo::Portugues, q, 70, 5);
            const QString caso = QStringLiteral("%1\n  edit: %2\n  found: %3 (%4)")
                                     .arg(p.ingles, q, r.isEmpty() ? QString() : r[0].par.ingles)
                                     .arg(r.isEmpty() ? -1 : r[0].pontos);
            QVERIFY2(!r.isEmpty(), qPrintable(caso));
            if (r[0].par == p)
                continue;
            // Another line first: only a line the score itself ranks first.
            QVERIFY2(r[0].pontos > devidos ||
                         (r[0].pontos == devidos && r[0].par.quando >= p.quando),
                     qPrintable(caso));
        }
    }

    // A memory of the previous layout gains the word-pair index on open, its rows indexed,
    // and finds with it; one that may only be read is looked up through its words, untouched.
    void memoriaDaVersaoAnterior_data() {
        QTest::addColumn<bool>("somenteLeitura");
        QTest::newRow("writable: migrated") << false;
        QTest::newRow("read-only: words only") << true;
    }
    void memoriaDaVersaoAnterior() {
        QFETCH(bool, somenteLeitura);
        // A folder for each row, since the read-only case takes the write permission away from the
        // folder itself.
        const QString pasta = m_dir.filePath(somenteLeitura ? "v2ro" : "v2");
        QDir().mkpath(pasta);
        const QString c = pasta + "/memoria.sqlite";
        // The previous layout written out by hand: version 2, with the word index pares_fts and
        // its triggers but no pares_seq. It must stay as it is when the store's layout changes, as
        // it stands for files already on disk.
        QVERIFY(executa(c, R"(
PRAGMA journal_mode=WAL;
CREATE TABLE pares(id INTEGER PRIMARY KEY, lingua INTEGER NOT NULL, origem TEXT NOT NULL,
  destino TEXT NOT NULL, arquivo TEXT NOT NULL DEFAULT '', quando INTEGER NOT NULL,
  chave_origem INTEGER NOT NULL);
CREATE INDEX pares_chave_origem ON pares(chave_origem);
CREATE VIRTUAL TABLE pares_fts USING fts5(origem, content='pares', content_rowid='id',
  tokenize='unicode61 remove_diacritics 2', detail=none);
CREATE TRIGGER pares_ai AFTER INSERT ON pares BEGIN
  INSERT INTO pares_fts(rowid, origem) VALUES (new.id, new.origem);
END;
CREATE TRIGGER pares_ad AFTER DELETE ON pares BEGIN
  INSERT INTO pares_fts(pares_fts, rowid, origem) VALUES ('delete', old.id, old.origem);
END;
CREATE TRIGGER pares_au AFTER UPDATE OF origem ON pares BEGIN
  INSERT INTO pares_fts(pares_fts, rowid, origem) VALUES ('delete', old.id, old.origem);
  INSERT INTO pares_fts(rowid, origem) VALUES (new.id, new.origem);
END;
PRAGMA user_version = 2;
)"));
        // The key is the store's own: the exact lookup reads it.
        {
            const QByteArray inserir =
                QStringLiteral("INSERT INTO pares(lingua, origem, destino, quando, chave_origem) "
                               "VALUES (1, 'Yes, my lord.', 'Sim, meu senhor.', 0, %1), "
                               "(1, 'Open the north door', 'Abra a porta norte', 0, %2)")
                    .arg(ArmazemSqlite::chaveOrigem("Yes, my lord."))
                    .arg(ArmazemSqlite::chaveOrigem("Open the north door"))
                    .toUtf8();
            QVERIFY(executa(c, inserir.constData()));
            // Moves what is in the write-ahead log into the main file and empties the log, so the
            // rows are in the one file whose bytes are compared below.
            QVERIFY(executa(c, "PRAGMA wal_checkpoint(TRUNCATE)"));
        }
        // Joins the results of all three lookups in one list, so an unexpected extra match fails
        // the comparison as a missing one does. The first query gives its line once, as exact, and
        // not again as a fuzzy match.
        const auto procuras = [](ArmazemSqlite& a) {
            QStringList r;
            for (const QString& q :
                 {QStringLiteral("Yes, my lord."), QStringLiteral("Yes, my lord!"),
                  QStringLiteral("Open the north door now")})
                for (const auto& m : a.procura(Alvo::Portugues, q))
                    r << QString::number(m.pontos) + ' ' + m.par.traducao;
            return r;
        };
        const QStringList esperadas{"100 Sim, meu senhor.", "97 Sim, meu senhor.",
                                    "80 Abra a porta norte"};
        if (somenteLeitura) {
            QFile::setPermissions(c, QFile::ReadOwner | QFile::ReadOther);
            // Without write permission on the folder, SQLite can't create its side files next to
            // the database either, so nothing can be written there by the other user.
            QFile::setPermissions(pasta, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                             QFile::ExeOther);
            // A temporary folder is open to its owner alone; the other user needs the execute
            // permission on it to reach the folder inside.
            QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                    QFile::ExeOwner | QFile::ExeOther);
            QByteArray antes;
            {
                QFile f(c);
                QVERIFY(f.open(QIODevice::ReadOnly));
                antes = f.readAll();
            }
            {
                // Needed because a privileged user such as root passes over the file permissions,
                // and the store would then be able to write. The store is declared after it and so
                // is closed first, while the unprivileged user is still in force.
                const teste::UsuarioComum user;
                if (!user.ok)
                    QSKIP("cannot switch to an unprivileged user");
                ArmazemSqlite a(c);
                QCOMPARE(a.estado(), Armazem::Estado::SomenteLeitura);
                QCOMPARE(procuras(a), esperadas);
            }
            // Deleting a file takes write permission on its folder, so this lets the temporary
            // folder be removed at the end.
            QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QFile f(c);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), antes);
            return;
        }
        {
            // The block closes the store before the checks below open the file on connections of
            // their own.
            ArmazemSqlite a(c);
            QCOMPARE(a.estado(), Armazem::Estado::Pronto);
            QCOMPARE(procuras(a), esperadas);
            // Written after the migration: indexed by both indexes.
            QVERIFY(a.grava({{Alvo::Portugues, "Close the north gate", "Feche o portão norte", "f",
                              T1}})
                        .ok);
        }
        QCOMPARE(numero(c, "PRAGMA user_version"), qint64(ArmazemSqlite::VersaoEsquema));
        // This row was there before the store opened the file, so finding it shows that the
        // migration indexed the old rows; north_gate, next, was written after it.
        QCOMPARE(numero(c, "SELECT count(*) FROM pares_seq WHERE pares_seq MATCH 'my_lord'"), 1);
        QCOMPARE(numero(c, "SELECT count(*) FROM pares_seq WHERE pares_seq MATCH 'north_gate'"), 1);
        // FTS5 takes these inserts as commands and adds no row; an index found damaged makes the
        // statement fail, and executa then returns false.
        QVERIFY(executa(c, "INSERT INTO pares_seq(pares_seq) VALUES('integrity-check');"
                           "INSERT INTO pares_fts(pares_fts) VALUES('integrity-check')"));
    }

    // Rows written one by one into a memory that holds some (the indexes take them after the
    // rows) and rows deleted or changed by any connection that has the functions: both
    // indexes stay whole and find what the rows say.
    void indicesAcompanhamAsLinhas() {
        const QString c = m_dir.filePath("acompanha.sqlite");
        {
            ArmazemSqlite a(c);
            QVERIFY(
                a.grava({{Alvo::Portugues, "Open the north door", "Abra a porta norte", "f", T1}})
                    .ok);
            // The second call meets a memory that already has rows. Its second pair repeats the
            // first line and translation from another file and five seconds later, and the count
            // of 1 for north_door below expects a single row for both.
            QVERIFY(
                a.grava({{Alvo::Portugues, "Close the south gate", "Feche o portão sul", "f", T1},
                         {Alvo::Portugues, "Open the north door", "Abra a porta norte", "g",
                          T1.addSecs(5)}})
                    .ok);
        }
        // The old text's pairs must leave the index as the new ones enter: south_gate goes to 0
        // and west_gate to 1, while the row not touched keeps its north_door.
        QVERIFY(executa(c, "UPDATE pares SET origem = 'Close the west gate' WHERE origem = "
                           "'Close the south gate'"));
        QCOMPARE(numero(c, "SELECT count(*) FROM pares_seq WHERE pares_seq MATCH 'south_gate'"), 0);
        QCOMPARE(numero(c, "SELECT count(*) FROM pares_seq WHERE pares_seq MATCH 'west_gate'"), 1);
        QCOMPARE(numero(c, "SELECT count(*) FROM pares_seq WHERE pares_seq MATCH 'north_door'"), 1);
        QVERIFY(executa(c, "DELETE FROM pares WHERE origem = 'Open the north door'"));
        QCOMPARE(numero(c, "SELECT count(*) FROM pares_seq WHERE pares_seq MATCH 'north_door'"), 0);
        QVERIFY(executa(c, "INSERT INTO pares_seq(pares_seq) VALUES('integrity-check');"
                           "INSERT INTO pares_fts(pares_fts) VALUES('integrity-check')"));
        ArmazemSqlite a(c);
        const auto r = a.procura(Alvo::Portugues, "Close the west gate now");
        // Checked before r[0] is read: a failed QCOMPARE leaves the test, so an empty result is
        // not indexed. The translation is still the one first written, as the update changed just
        // the English.
        QCOMPARE(r.size(), 1);
        QCOMPARE(r[0].par.traducao, QString("Feche o portão sul"));
    }
};

// Runs with a QCoreApplication, so no display is needed. The .moc file is included after it
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestMemoriaCandidatos)
#include "tst_memoria_candidatos.moc"
