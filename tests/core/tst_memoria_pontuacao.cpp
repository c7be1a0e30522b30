// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "core/memory/pontuacao.h"

using vr::memoria::Trecho;

// Pins four results of comparing a line with a remembered one: the score, the ceiling taken from
// lengths alone, the stretches that differ, and the words given to the index. A slot runs once for
// each row of the _data slot that shares its name, so a new case is a new row. The expected scores
// fit one rule: a word weighs 10, a mark 1, and the score is the rounded share of the heavier line
// that the edits leave over. A change of weight therefore moves the score and ceiling tables
// together.
class TestMemoriaPontuacao : public QObject {
    Q_OBJECT

private slots:
    void pontos_data() {
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<QString>("memoria");
        QTest::addColumn<int>("esperado");

        QTest::newRow("equal") << "Open the door."
                               << "Open the door." << 100;
        // Two empty lines leave 0 over 0, which no division answers, so the result is fixed here:
        // 100, while one empty side against text gives 0.
        QTest::newRow("both empty") << ""
                                    << "" << 100;
        QTest::newRow("empty against text") << ""
                                            << "Open" << 0;
        QTest::newRow("text against empty") << "Open"
                                            << "" << 0;
        QTest::newRow("nothing in common") << "Yes"
                                           << "No" << 0;
        // Case and punctuation cost a tenth of a word.
        QTest::newRow("letter case of one word") << "Open the door."
                                                 << "open the door." << 97;
        // The line weighs 11, a word and a mark. Swapping the mark costs 1, and 10 of 11 is 90.9,
        // rounded to 91.
        QTest::newRow("another mark") << "Hello."
                                      << "Hello!" << 91;
        QTest::newRow("a mark less") << "Hello."
                                     << "Hello" << 91;
        // The quoted line weighs 23 (two words, three marks) and loses two marks: 21 of 23 is
        // 91.3.
        QTest::newRow("quotes around a line") << "\"Watch out!\""
                                              << "Watch out!" << 91;
        // Blanks only separate: equal tokens with other spacing are not an exact match.
        QTest::newRow("two blanks for one") << "Open the door"
                                            << "Open the  door" << 99;
        QTest::newRow("a tab for a blank") << "Open\tthe door"
                                           << "Open the door" << 99;
        // Words.
        QTest::newRow("one word in three replaced") << "Open the door"
                                                    << "Open the gate" << 67;
        QTest::newRow("one word in four left out") << "Take the red sword"
                                                   << "Take the sword" << 75;
        // The heavier line is the divisor: 13 words weigh 130, two of them cost 20, and 110 of 130
        // is 84.6. Dividing by the lighter line would give 90 of 110, or 82.
        QTest::newRow("two words more in eleven")
            << "The old guard at the north gate has seen nothing tonight"
            << "The old guard at the north gate has seen nothing at all tonight" << 85;
        QTest::newRow("a word in eleven replaced")
            << "The old guard at the north gate has seen nothing tonight"
            << "The old guard at the south gate has seen nothing tonight" << 91;
        // The cheapest way is to take "open" off one end and add it at the other, 20 of 30.
        // Replacing word by word would cost 30 and give 0.
        QTest::newRow("order matters") << "the door open"
                                       << "open the door" << 33;
        // "Don't" is replaced by "Do" and "not" is added, 20 of 30.
        QTest::newRow("an apostrophe keeps the word whole") << "Don't go"
                                                            << "Do not go" << 33;
        QTest::newRow("a number is a word") << "Take 5 swords"
                                            << "Take 6 swords" << 67;
        // Letters beyond ASCII: accents count as other letters, case folds as usual.
        QTest::newRow("accented word in other case") << "Café aberto"
                                                     << "CAFÉ aberto" << 95;
        // Losing the accent makes another word, so the full 10 of 20 is paid, where the change of
        // case in the row before costs 1 of 20.
        QTest::newRow("accent dropped") << "Café aberto"
                                        << "Cafe aberto" << 50;
        // A symbol (here outside the BMP) is a mark: cheap.
        QTest::newRow("characters outside the BMP") << "Take the \U0001F5E1 now"
                                                    << "Take the \U0001F5E1 later" << 68;
    }
    void pontos() {
        QFETCH(QString, consulta);
        QFETCH(QString, memoria);
        QFETCH(int, esperado);
        // The name has to be qualified: inside the class a bare pontos finds this slot, which
        // takes no arguments and hides the function.
        QCOMPARE(vr::memoria::pontos(consulta, memoria), esperado);
        // The score does not depend on which line is the remembered one.
        QCOMPARE(vr::memoria::pontos(memoria, consulta), esperado);
    }

    // The ceiling from the lengths alone, which lets a lookup skip a line before scoring it:
    // exact where one line is the other with tokens added, never under the score.
    void tetoDePontos_data() {
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<QString>("memoria");
        QTest::addColumn<int>("teto");
        // Trimming drops the last blank, which leaves 3000 words, a weight of 30000.
        const QString longa = QStringLiteral("word ").repeated(3000).trimmed();
        QTest::newRow("equal") << "Open the door."
                               << "Open the door." << 100;
        // Blanks weigh nothing, so the lengths are equal and the ceiling is 100, one above the 99
        // that such a pair scores.
        QTest::newRow("blanks only") << "Open the door"
                                     << "Open  the door" << 100;
        QTest::newRow("both empty") << ""
                                    << "" << 100;
        QTest::newRow("empty against text") << ""
                                            << "Open" << 0;
        // The ceiling is the lighter length over the heavier: 30 of 40 is 75, the same as the
        // score, since the added word is the sole cost.
        QTest::newRow("a word added: tight") << "Take the sword"
                                             << "Take the red sword" << 75;
        QTest::newRow("a mark added: tight") << "Hello"
                                             << "Hello." << 91;
        // Lengths say nothing about content: 10 against 10 gives 100 although the score is 0. A
        // high ceiling means that the line still has to be scored, not that it matches.
        QTest::newRow("same length, nothing in common: loose") << "Yes"
                                                               << "No" << 100;
        // A word replaced by a mark changes the length by 9 and costs 10.
        QTest::newRow("a word for a mark") << "Stop now"
                                           << "Stop !" << 55;
        QTest::newRow("case differs: loose") << "OPEN THE DOOR"
                                             << "open the door" << 100;
        QTest::newRow("long line against one half as long")
            << longa << QStringLiteral("word ").repeated(1500).trimmed() << 50;
        // 30000 of 30010 is 99.97, which rounds up to 100, so a ceiling of 100 does not prove
        // equal lengths.
        QTest::newRow("long line against one word more")
            << longa << longa + QStringLiteral(" more") << 100;
    }
    void tetoDePontos() {
        QFETCH(QString, consulta);
        QFETCH(QString, memoria);
        QFETCH(int, teto);
        using namespace vr::memoria;
        const int t = vr::memoria::tetoDePontos(comprimento(consulta), comprimento(memoria));
        QCOMPARE(t, teto);
        QCOMPARE(vr::memoria::tetoDePontos(comprimento(memoria), comprimento(consulta)), teto);
        QCOMPARE_LE(vr::memoria::pontos(consulta, memoria), t);
    }
    // Every scored pair above: the ceiling is never under the score, so a line skipped for its
    // ceiling could not have reached the threshold.
    void tetoNuncaAbaixoDosPontos_data() { pontos_data(); }
    // Compares with the table's score and not with a fresh call, so it relies on pontos() to show
    // that the table holds what the scoring returns.
    void tetoNuncaAbaixoDosPontos() {
        QFETCH(QString, consulta);
        QFETCH(QString, memoria);
        QFETCH(int, esperado);
        using namespace vr::memoria;
        QCOMPARE_GE(vr::memoria::tetoDePontos(comprimento(consulta), comprimento(memoria)),
                    esperado);
    }

    void diferencas_data() {
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<QString>("memoria");
        // A Trecho is a start and a length. Those in naMemoria count from the start of the
        // remembered line, those in naConsulta from the start of the current one.
        QTest::addColumn<QList<Trecho>>("naMemoria");
        QTest::addColumn<QList<Trecho>>("naConsulta");

        QTest::newRow("equal") << "Open the door"
                               << "Open the door" << QList<Trecho>{} << QList<Trecho>{};
        QTest::newRow("replaced word")
            << "Open the door"
            << "Open the gate" << QList<Trecho>{{9, 4}} << QList<Trecho>{{9, 4}};
        QTest::newRow("word only in memory")
            << "Take the sword"
            << "Take the red sword" << QList<Trecho>{{9, 3}} << QList<Trecho>{};
        QTest::newRow("word only in the current line")
            << "Take the red sword"
            << "Take the sword" << QList<Trecho>{} << QList<Trecho>{{9, 3}};
        // A change of case marks the whole word, 0 to 4, and not just the letter, even though it
        // scores as cheaply as a mark.
        QTest::newRow("case and mark")
            << "open it."
            << "Open it!" << QList<Trecho>{{0, 4}, {7, 1}} << QList<Trecho>{{0, 4}, {7, 1}};
        // Positions are UTF-16 units of the QString: a surrogate pair is two.
        QTest::newRow("after a character outside the BMP")
            << "\U0001F5E1 red"
            << "\U0001F5E1 blue" << QList<Trecho>{{3, 4}} << QList<Trecho>{{3, 3}};
    }
    void diferencas() {
        QFETCH(QString, consulta);
        QFETCH(QString, memoria);
        const auto c = vr::memoria::compara(consulta, memoria);
        QTEST(c.naMemoria, "naMemoria");
        QTEST(c.naConsulta, "naConsulta");
    }

    void palavrasDoIndice_data() {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("words and marks") << "Open, the DOOR!" << QStringList{"open", "the", "door"};
        // The index cuts at the apostrophe, unlike the scoring, where "Don't" stays one word. The
        // two splits must not be swapped for each other.
        QTest::newRow("apostrophe splits") << "Don't" << QStringList{"don", "t"};
        // Quotes, star and brackets drop out, while OR and NEAR come through in lower case as
        // plain words like the rest.
        QTest::newRow("query syntax is only marks")
            << "\"a\" OR b* NEAR(c)" << QStringList{"a", "or", "b", "near", "c"};
        // A line of marks alone yields no words, so whoever builds a query from the list has to
        // cope with an empty one.
        QTest::newRow("none") << "...!" << QStringList{};
    }
    void palavrasDoIndice() {
        QFETCH(QString, linha);
        QTEST(vr::memoria::palavrasDoIndice(linha), "esperado");
    }
};

QTEST_GUILESS_MAIN(TestMemoriaPontuacao)
#include "tst_memoria_pontuacao.moc"
