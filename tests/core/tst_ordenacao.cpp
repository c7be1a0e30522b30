// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/panes/ordenacao.h"

#include <QTest>

using vr::LineCollator;

// Checks vr::sortLines both with a plain comparison function and with a LineCollator, then the
// text that sortedText makes from the sorted lines. Order alone is not enough here: lines that
// compare equal must also end up in one exact arrangement, so results are compared as whole lists.
// The tables ending in _data feed the slots of the same name, one run per row. The slots build
// their own collators and share no state, so they can run in any order.
class TestLineSort : public QObject {
    Q_OBJECT

private:
    // The locale is fixed, so the expected orders do not depend on the language of the machine
    // that runs the test.
    static LineCollator portuguese() { return LineCollator(QLocale(QStringLiteral("pt_BR"))); }

private slots:
    // The arrangement of equal lines is the quicksort's own; these orders were worked out by
    // hand, step by step, with a comparison that looks at the first character only.
    void arrangementOfTies_data() {
        QTest::addColumn<QStringList>("input");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("empty") << QStringList{} << QStringList{};
        QTest::newRow("one") << QStringList{"a1"} << QStringList{"a1"};
        QTest::newRow("two equal swap") << QStringList{"a1", "a2"} << QStringList{"a2", "a1"};
        QTest::newRow("b, A, a") << QStringList{"b1", "a1", "a2"} << QStringList{"a2", "a1", "b1"};
        // The expected order is what swapping equal lines from both ends gives: first x4 x3 x2 x1,
        // then the same in each half, x3 x4 and x1 x2. A stable sort would leave the input as it
        // was and fail.
        QTest::newRow("four equal")
            << QStringList{"x1", "x2", "x3", "x4"} << QStringList{"x3", "x4", "x1", "x2"};
        // With c2 as the pivot, the first swap trades it with a4 and gives b1 a4 a3 c2. The
        // pivot's index has to move from 1 to 3 with it, or later comparisons would be made
        // against a4.
        QTest::newRow("pivot position follows the swap")
            << QStringList{"b1", "c2", "a3", "a4"} << QStringList{"a3", "a4", "b1", "c2"};
        QTest::newRow("pivot follows its line") << QStringList{"c1", "a1", "b1", "a2", "b2"}
                                                << QStringList{"a2", "a1", "b2", "b1", "c1"};
    }
    void arrangementOfTies() {
        QFETCH(QStringList, input);
        QFETCH(QStringList, expected);
        // Only the letter is compared, so the digit serves as a tag that shows where each equal
        // line started.
        vr::sortLines(input, [](const QString& a, const QString& b) {
            return QString::compare(a.left(1), b.left(1));
        });
        QCOMPARE(input, expected);
    }

    void collatedOrder_data() {
        QTest::addColumn<QStringList>("input");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("case ties in quicksort order")
            << QStringList{"b", "A", "a"} << QStringList{"a", "A", "b"};
        // No numeric ordering: "100 moedas" comes before "2" because 1 is less than 2, whatever
        // the size of the whole number.
        QTest::newRow("digits one at a time")
            << QStringList{"9 vidas", "10 moedas", "100 moedas", "2"}
            << QStringList{"10 moedas", "100 moedas", "2", "9 vidas"};
        QTest::newRow("empty lines first")
            << QStringList{"b", "", "a", ""} << QStringList{"", "", "a", "b"};
        QTest::newRow("prefix first") << QStringList{"espadas", "Espada longa", "espada"}
                                      << QStringList{"espada", "Espada longa", "espadas"};
        // An accent decides only between words whose letters tie: "cafés" follows "cafes", yet
        // precedes "cafeteria" because s comes before t.
        QTest::newRow("accents with their base letter")
            << QStringList{"cafeteria", "cafés", "café", "cafes", "cafe"}
            << QStringList{"cafe", "café", "cafes", "cafés", "cafeteria"};
        QTest::newRow("accented capital among the a's")
            << QStringList{"banco", "Ágil", "azul", "abrir"}
            << QStringList{"abrir", "Ágil", "azul", "banco"};
        QTest::newRow("e, é, f") << QStringList{"f", "é", "e"} << QStringList{"e", "é", "f"};
        // The hyphen is passed over at first, so "co-op" sorts as "coop", between "coa" and "cop";
        // it then puts "co-op" after the plain "coop".
        QTest::newRow("hyphen weighs only in ties") << QStringList{"cop", "co-op", "coa", "coop"}
                                                    << QStringList{"coa", "coop", "co-op", "cop"};
        QTest::newRow("apostrophe weighs only in ties")
            << QStringList{"itself", "it's", "its", "it"}
            << QStringList{"it", "its", "it's", "itself"};
        QTest::newRow("typographic apostrophe too")
            << QStringList{"dont", "don’t", "dona"} << QStringList{"dona", "dont", "don’t"};
        QTest::newRow("punctuation, digits, letters")
            << QStringList{"abc", "123", "(nota)", "!alerta"}
            << QStringList{"!alerta", "(nota)", "123", "abc"};
        QTest::newRow("leading blank counts") << QStringList{"a", " b"} << QStringList{" b", "a"};
        QTest::newRow("duplicates kept")
            << QStringList{"b", "a", "b", "a", "b"} << QStringList{"a", "a", "b", "b", "b"};
    }
    void collatedOrder() {
        QFETCH(QStringList, input);
        QFETCH(QStringList, expected);
        vr::sortLines(input, portuguese());
        QCOMPARE(input, expected);
    }

    // Case must give exactly 0, since such pairs count as ties and their arrangement is left to
    // the quicksort. Accents and hyphens must give a sign, and swapping the arguments must reverse
    // it.
    void caseIgnoredAccentsKept() {
        const LineCollator c = portuguese();
        QCOMPARE(c.compare("a", "A"), 0);
        QCOMPARE(c.compare("ÉPICO", "épico"), 0);
        QVERIFY(c.compare("e", "é") < 0);
        QVERIFY(c.compare("é", "f") < 0);
        QVERIFY(c.compare("coop", "co-op") < 0);
        QVERIFY(c.compare("co-op", "coop") > 0);
    }

    // "a" and "A" compare equal, and two equal lines trade places on every run, so sorting twice
    // restores the first order. Returning early on an already sorted list would break this.
    void secondSortSwapsEqualPair() {
        QStringList lines{"a", "A"};
        vr::sortLines(lines, portuguese());
        QCOMPARE(lines, (QStringList{"A", "a"}));
        vr::sortLines(lines, portuguese());
        QCOMPARE(lines, (QStringList{"a", "A"}));
    }

    // The fast path sorts precomputed keys, built by several threads for a long list; it must
    // give the very arrangement that the same quicksort gives when it compares the lines one
    // pair at a time.
    void keysKeepTheArrangement() {
        const QStringList words{"Olá", "olá", "OLA", "ola", "co-op", "coop", "it's", "its",
                                "",    "10",  "9",   "#x",  "Ação",  "acao", "ação", "b"};
        QStringList lines;
        // A fixed seed gives the same list on every run. The unsigned arithmetic wraps at 32 bits
        // by definition, and the shift takes the high bits because the low bits of such a
        // generator repeat quickly.
        quint32 seed = 12345;
        for (int i = 0; i < 50000; ++i) {
            seed = seed * 1103515245u + 12345u;
            lines.append(words[int((seed >> 16) % quint32(words.size()))]);
        }
        const LineCollator c = portuguese();
        QStringList byPairs = lines;
        // Passing a function selects the pair-by-pair sort; passing the collator itself, below,
        // selects the path with keys. With 16 words over 50000 lines, each word occurs about 3000
        // times, so ties are plentiful.
        vr::sortLines(byPairs, [&](const QString& a, const QString& b) { return c.compare(a, b); });
        QStringList byKeys = lines;
        vr::sortLines(byKeys, c);
        // Strings are matched exactly here, so "Olá" and "olá", equal to the collator, still
        // reveal a different arrangement.
        QCOMPARE(byKeys, byPairs);
        // Agreement alone would not show that the shared order is right, so each neighbouring pair
        // is checked too; a failure reports the index.
        for (qsizetype i = 1; i < byKeys.size(); ++i)
            QVERIFY2(c.compare(byKeys[i - 1], byKeys[i]) <= 0, qPrintable(QString::number(i)));
    }

    // Lines are carried whole however long they are; these two differ only after the first
    // 4096 characters.
    void longLinesSortedWhole() {
        // The first two lines part only at index 5000, in their last character, and "n" follows
        // both because m comes before n.
        const QString head(5000, QLatin1Char('m'));
        QStringList lines{head + "z", head + "a", "n"};
        vr::sortLines(lines, portuguese());
        QCOMPARE(lines, (QStringList{head + "a", head + "z", "n"}));
    }

    // Without a language, Qt's collator would compare code units, case-sensitively.
    void cLocaleStillCollates() {
        const LineCollator c{QLocale::c()};
        QCOMPARE(c.compare("a", "A"), 0);
        // By code units "B" (66) would come before "a" (97), and "é" (233) after "f" (102), so
        // both checks fail if collation is lost.
        QVERIFY(c.compare("B", "a") > 0);
        QVERIFY(c.compare("é", "f") < 0);
    }

    // The text a pane's sort leaves: every line followed by CR LF, a final empty line kept as
    // a line of its own, nothing at all for no lines.
    void sortedText_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no lines") << QStringList{} << QString();
        QTest::newRow("one empty line") << QStringList{""} << QStringLiteral("\r\n");
        // The empty line is last in the input but sorts first, so the text opens with a break;
        // four lines give four breaks.
        QTest::newRow("case and accents") << QStringList{"maçã", "Banana", "abacaxi", ""}
                                          << QStringLiteral("\r\nabacaxi\r\nBanana\r\nmaçã\r\n");
    }
    void sortedText() {
        QFETCH(QStringList, lines);
        QFETCH(QString, expected);
        QCOMPARE(vr::sortedText(lines, portuguese()), expected);
    }
};

QTEST_GUILESS_MAIN(TestLineSort)
#include "tst_ordenacao.moc"
