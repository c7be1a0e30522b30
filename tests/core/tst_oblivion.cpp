// SPDX-License-Identifier: GPL-3.0-or-later
#include "../comum/erros.h"
#include "core/tools/oblivion.h"

#include <QTest>

namespace {

// Lines are written with ⇥ for a tab and · for a blank, so the columns can be seen.
QString t(QString s) {
    // The argument is taken by value, so the replacements change a local copy and the caller's
    // string stays as it was.
    return s.replace(QStringLiteral("⇥"), QStringLiteral("\t"))
        .replace(QStringLiteral("·"), QStringLiteral(" "));
}
// Converts line by line through the overload above, so a whole input or expected list can be
// written in the visible notation.
QStringList t(const QStringList& l) {
    QStringList out;
    for (const QString& s : l)
        out << t(s);
    return out;
}

} // namespace

// Qt Test runs each private slot as a test and calls a slot once per row of the slot with the same
// name plus _data. The rows hold the visible notation; the test slots convert it with t() just
// before the call or the comparison, so failures in the result show real tabs.
class TestOblivion : public QObject {
    Q_OBJECT

private slots:
    // The default widths 24 and 8 (empty boxes).
    void layout_data() {
        QTest::addColumn<QStringList>("input");
        QTest::addColumn<QStringList>("expected");
        // A fixed file is fixed for good, except where a line reads differently once fixed.
        QTest::addColumn<bool>("stable");
        // Everything before the F is dropped. ARMA01 has 6 characters, so (24 - 6 - 1) / 8 = 2
        // padding tabs plus the separator give three; Espada01 fills its 8 columns and gets only
        // the separator.
        QTest::newRow("full entry, text in front and blanks around")
            << QStringList{"··xx·FULL⇥ARMA01···Espada01⇥0⇥Espada·longa··"}
            << QStringList{"FULL⇥ARMA01⇥⇥⇥Espada01⇥0⇥Espada·longa"} << true;
        // A blank does not end field 1, only the tab does. With field 3 missing, its padding and
        // its separator are both left out, so 3 follows the tabs of field 2 directly.
        QTest::newRow("blank in field 1, no field 3")
            << QStringList{"FULL·ARMA⇥X7⇥3⇥Arco"} << QStringList{"FULL·ARMA⇥X7⇥⇥⇥3⇥Arco"} << true;
        // Control characters such as \x01 and a carriage return count as blank too. The full line
        // comes first to show that none of its fields carry over into the empty ones.
        QTest::newRow("empty and blank lines stay empty after a full one")
            << QStringList{"FULL⇥A1⇥5⇥x", "", "·⇥·", "\x01\r·"}
            << QStringList{"FULL⇥A1⇥⇥⇥5⇥x", "", "", ""} << true;
        QTest::newRow("text before the first capital F")
            << QStringList{"DESC⇥FULL⇥A1⇥5⇥x"} << QStringList{"FULL⇥A1⇥⇥⇥5⇥x"} << true;
        // All fields come out empty but the separators remain: one after field 1, two for padding,
        // one after field 2 and one after field 4. A second pass sees only tabs, takes the line as
        // blank and empties it, hence not stable.
        QTest::newRow("no capital F at all")
            << QStringList{"descrição·sem·efe"} << QStringList{"⇥⇥⇥⇥⇥"} << false;
        QTest::newRow("only field 1")
            << QStringList{"FULL·Espada"} << QStringList{"FULL·Espada⇥⇥⇥⇥⇥"} << true;
        QTest::newRow("colon in field 1")
            << QStringList{"FULL:2·X⇥A⇥0⇥r"} << QStringList{"FULL:2·X⇥A⇥⇥⇥0⇥r"} << true;
        // Field 4 holds a single digit, so 12 becomes field 3 and field 4 stays empty between its
        // two separators.
        QTest::newRow("two-digit field 4 is read as field 3")
            << QStringList{"FULL⇥ARMA⇥12⇥Arco"} << QStringList{"FULL⇥ARMA⇥⇥⇥12⇥⇥Arco"} << true;
        QTest::newRow("text ends after field 2")
            << QStringList{"FULL⇥ARMA"} << QStringList{"FULL⇥ARMA⇥⇥⇥⇥"} << true;
        // E followed by a tab is neither field 3 nor a digit for field 4, so it starts the
        // remainder, after the separator of the empty field 4.
        QTest::newRow("one character and a tab is not field 3")
            << QStringList{"FULL⇥ARMA⇥E⇥0⇥x"} << QStringList{"FULL⇥ARMA⇥⇥⇥⇥E⇥0⇥x"} << true;
        QTest::newRow("one character at the end is field 3")
            << QStringList{"FULL⇥ARMA⇥7"} << QStringList{"FULL⇥ARMA⇥⇥⇥7⇥⇥"} << true;
        // The blank after E is rewritten as a tab. On a second pass E is followed by a tab, as in
        // the row before last, and moves to the remainder, so the result is not stable.
        QTest::newRow("one character and a blank is field 3")
            << QStringList{"FULL⇥ARMA⇥E·0⇥x"} << QStringList{"FULL⇥ARMA⇥⇥⇥E⇥0⇥x"} << false;
        // Field 2 stops at the ç, and the rest of the word goes to the remainder with nothing
        // lost.
        QTest::newRow("accented letters end a field")
            << QStringList{"FULL⇥ARMAção⇥1⇥x"} << QStringList{"FULL⇥ARMA⇥⇥⇥⇥ção⇥1⇥x"} << true;
        // The lengths sit on both sides of each step: 7 gives two padding tabs, 8 and 15 give one,
        // 16 and 26 give none. The separator is added in every case, so a long field never touches
        // the next one.
        QTest::newRow("padding by field 2's length")
            << QStringList{"FULL⇥ABCDEFG⇥0⇥r", "FULL⇥ABCDEFGH⇥0⇥r", "FULL⇥ABCDEFGHIJKLMNO⇥0⇥r",
                           "FULL⇥ABCDEFGHIJKLMNOP⇥0⇥r", "FULL⇥ABCDEFGHIJKLMNOPQRSTUVWXYZ⇥0⇥r"}
            << QStringList{"FULL⇥ABCDEFG⇥⇥⇥0⇥r", "FULL⇥ABCDEFGH⇥⇥0⇥r", "FULL⇥ABCDEFGHIJKLMNO⇥⇥0⇥r",
                           "FULL⇥ABCDEFGHIJKLMNOP⇥0⇥r", "FULL⇥ABCDEFGHIJKLMNOPQRSTUVWXYZ⇥0⇥r"}
            << true;
        // Only the blank in front of the remainder is removed; its inner tabs and double blanks
        // survive.
        QTest::newRow("remainder kept as it is")
            << QStringList{"FULL⇥A⇥Bb⇥1⇥·x⇥⇥y··z"} << QStringList{"FULL⇥A⇥⇥⇥Bb⇥1⇥x⇥⇥y··z"} << true;
        QTest::newRow("no lines") << QStringList{} << QStringList{} << true;
    }
    void layout() {
        QFETCH(QStringList, input);
        QFETCH(QStringList, expected);
        // Empty boxes stand for 24 and 8 here, so the rows need no width columns.
        const vr::ResultadoOblivion r = vr::CorrigeFormatacaoOblivion(t(input), "", "");
        QVERIFY(!r.erro);
        QCOMPARE(r.linhas, t(expected));
        // The second pass feeds the result back in, which catches tabs that would pile up each
        // time a file is fixed.
        QFETCH(bool, stable);
        if (stable)
            QCOMPARE(vr::CorrigeFormatacaoOblivion(r.linhas, "", "").linhas, r.linhas);
    }

    void widths_data() {
        QTest::addColumn<QString>("original");
        QTest::addColumn<QString>("novaPalavra");
        QTest::addColumn<QString>("expected"); // from FULL⇥ARMA⇥Esp⇥0⇥r
        QTest::newRow("defaults") << ""
                                  << ""
                                  << "FULL⇥ARMA⇥⇥⇥Esp⇥0⇥r";
        // Zero is a real width, not a request for the default: the padding drops to nothing and
        // only the separators remain.
        QTest::newRow("zero") << "0"
                              << "0"
                              << "FULL⇥ARMA⇥Esp⇥0⇥r";
        QTest::newRow("negative") << "-5"
                                  << "-100"
                                  << "FULL⇥ARMA⇥Esp⇥0⇥r";
        // Subtracting the length and 1 in 32 bits would wrap to a huge positive number and ask for
        // millions of tabs.
        QTest::newRow("smallest integer does not wrap") << "-2147483648"
                                                        << "-2147483648"
                                                        << "FULL⇥ARMA⇥Esp⇥0⇥r";
        // Both prefixes mean hexadecimal: $10 is 16, so (16 - 4 - 1) / 8 = 1 padding tab, and x18
        // is 24, so (24 - 3 - 1) / 8 = 2.
        QTest::newRow("hex with dollar and x") << "$10"
                                               << "x18"
                                               << "FULL⇥ARMA⇥⇥Esp⇥⇥⇥0⇥r";
        QTest::newRow("leading blank and 0X") << " 16"
                                              << "0X8"
                                              << "FULL⇥ARMA⇥⇥Esp⇥0⇥r";
        // The division rounds down: (33 - 4 - 1) / 8 = 3 and (14 - 3 - 1) / 8 = 1, each followed
        // by the separator.
        QTest::newRow("plus, not multiples of 8") << "+33"
                                                  << "14"
                                                  << "FULL⇥ARMA⇥⇥⇥⇥Esp⇥⇥0⇥r";
        // Each box falls back to its default on its own, so the empty second one means 8 while the
        // first keeps 32.
        QTest::newRow("one box empty") << "32"
                                       << ""
                                       << "FULL⇥ARMA⇥⇥⇥⇥Esp⇥0⇥r";
    }
    void widths() {
        QFETCH(QString, original);
        QFETCH(QString, novaPalavra);
        QFETCH(QString, expected);
        const vr::ResultadoOblivion r =
            vr::CorrigeFormatacaoOblivion({t("FULL⇥ARMA⇥Esp⇥0⇥r")}, original, novaPalavra);
        QVERIFY(!r.erro);
        QCOMPARE(r.linhas, QStringList{t(expected)});
    }

    // The widest accepted column still pads, by a bounded number of tabs.
    void widestColumn() {
        const vr::ResultadoOblivion r =
            vr::CorrigeFormatacaoOblivion({t("FULL⇥A⇥Bcd⇥0")}, "2048", "2048");
        QVERIFY(!r.erro);
        // One character: (2048 - 1 - 1) / 8 = 255 tabs; three: (2048 - 3 - 1) / 8 = 255.
        const QString tabs(255, u'\t');
        QCOMPARE(r.linhas, QStringList{"FULL\tA" + tabs + "\tBcd" + tabs + "\t0\t"});
    }

    // A box that does not hold a number, or one wider than any column, stops the fix at the
    // first line that needs it; the
    // lines before keep their new form, that line and the later ones stay as they were.
    void notANumber_data() {
        QTest::addColumn<QString>("original");
        QTest::addColumn<QString>("novaPalavra");
        QTest::addColumn<QStringList>("input");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("error");
        // Blank lines need no width, so the first two are still emptied before the error. The
        // third keeps even the text in front of its F.
        QTest::newRow("word in the first box: no non-blank line changes")
            << "Espada"
            << "8" << QStringList{"··", "", "x·FULL⇥A⇥0⇥x", "FULL⇥B⇥0⇥y"}
            << QStringList{"", "", "x·FULL⇥A⇥0⇥x", "FULL⇥B⇥0⇥y"}
            << "'Espada' is not a valid integer value";
        // The first line has no field 3 and is fixed with the first box alone. The second line
        // could use that width too, but it is left whole rather than half fixed.
        QTest::newRow("word in the second box: up to the first field 3")
            << "24"
            << "palavra" << QStringList{"x·FULL⇥A⇥5⇥x", "FULL⇥B⇥Esp⇥0⇥y", "FULL⇥C⇥5⇥z"}
            << QStringList{"FULL⇥A⇥⇥⇥5⇥x", "FULL⇥B⇥Esp⇥0⇥y", "FULL⇥C⇥5⇥z"}
            << "'palavra' is not a valid integer value";
        // Blanks are accepted in front of a number, as in the widths test, but not after it.
        QTest::newRow("trailing blank")
            << "16 "
            << "8" << QStringList{"FULL⇥A⇥0⇥x"} << QStringList{"FULL⇥A⇥0⇥x"}
            << "'16 ' is not a valid integer value";
        QTest::newRow("beyond 32 bits is no number, not a wide column")
            << "99999999999"
            << "8" << QStringList{"FULL⇥A⇥0⇥x"} << QStringList{"FULL⇥A⇥0⇥x"}
            << "'99999999999' is not a valid integer value";
        // Only a truly empty box gets the default; a single blank is read as a number and fails.
        QTest::newRow("a blank box is not empty")
            << "24"
            << " " << QStringList{"FULL⇥A⇥Bc⇥0"} << QStringList{"FULL⇥A⇥Bc⇥0"}
            << "' ' is not a valid integer value";
        // A number wider than any column (often left in a box by a substitution) is refused
        // the same way, where a line would pad to it.
        QTest::newRow("huge first box, blank lines before")
            << "99999999"
            << "8" << QStringList{"··", "FULL⇥A⇥0⇥x"} << QStringList{"", "FULL⇥A⇥0⇥x"}
            << "A largura de coluna '99999999' é grande demais; o máximo é 2048";
        // $7FFFFFFF is a valid 32-bit number, so it fails for its size and not as text. The
        // message quotes the box as typed, not its decimal value.
        QTest::newRow("huge second box, hex, at the first field 3")
            << "24"
            << "$7FFFFFFF" << QStringList{"FULL⇥A⇥0⇥x", "FULL⇥B⇥Cd⇥0⇥y"}
            << QStringList{"FULL⇥A⇥⇥⇥0⇥x", "FULL⇥B⇥Cd⇥0⇥y"}
            << "A largura de coluna '$7FFFFFFF' é grande demais; o máximo é 2048";
        // Together with widestColumn this pins the limit: 2048 is accepted and 2049 refused. The
        // leading blank stays in the quoted text.
        QTest::newRow("one past the widest")
            << " 2049"
            << "8" << QStringList{"FULL⇥A⇥0⇥x"} << QStringList{"FULL⇥A⇥0⇥x"}
            << "A largura de coluna ' 2049' é grande demais; o máximo é 2048";
    }
    void notANumber() {
        QFETCH(QString, original);
        QFETCH(QString, novaPalavra);
        QFETCH(QStringList, input);
        QFETCH(QStringList, expected);
        QFETCH(QString, error);
        const vr::ResultadoOblivion r =
            vr::CorrigeFormatacaoOblivion(t(input), original, novaPalavra);
        // This must come before the message is read: QVERIFY leaves the test on failure, so a
        // missing error is never dereferenced.
        QVERIFY(r.erro);
        QCOMPARE(r.erro->message(), error);
        QCOMPARE(r.linhas, t(expected));
    }

    // A width that is never needed is never read.
    void unusedWidthIsNotRead_data() {
        QTest::addColumn<QString>("original");
        QTest::addColumn<QString>("novaPalavra");
        QTest::addColumn<QStringList>("input");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("second box, no field 3") << "24"
                                                << "palavra" << QStringList{"FULL⇥A⇥0⇥x", "FULL⇥B"}
                                                << QStringList{"FULL⇥A⇥⇥⇥0⇥x", "FULL⇥B⇥⇥⇥⇥"};
        QTest::newRow("first box, blank lines only")
            << "palavra"
            << "palavra" << QStringList{"", "·⇥"} << QStringList{"", ""};
        // The size limit is also checked only when a field 3 has to be padded, so 5000 passes
        // unnoticed here.
        QTest::newRow("huge second box, no field 3")
            << "24"
            << "5000" << QStringList{"FULL⇥A⇥0⇥x"} << QStringList{"FULL⇥A⇥⇥⇥0⇥x"};
        QTest::newRow("huge boxes, blank lines only")
            << "99999"
            << "5000" << QStringList{"·", ""} << QStringList{"", ""};
        QTest::newRow("huge boxes, no lines") << "99999"
                                              << "5000" << QStringList{} << QStringList{};
    }
    void unusedWidthIsNotRead() {
        QFETCH(QString, original);
        QFETCH(QString, novaPalavra);
        QFETCH(QStringList, input);
        QFETCH(QStringList, expected);
        const vr::ResultadoOblivion r =
            vr::CorrigeFormatacaoOblivion(t(input), original, novaPalavra);
        QVERIFY(!r.erro);
        QCOMPARE(r.linhas, t(expected));
    }

    // These counts are padding only, without the separator the line formatter adds: (width -
    // length - 1) / 8, and never below zero.
    void completaComTabs_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("tabs");
        QTest::newRow("empty, 24") << "" << 24 << 2;
        QTest::newRow("7 of 24") << "ABCDEFG" << 24 << 2;
        QTest::newRow("8 of 24") << "ABCDEFGH" << 24 << 1;
        QTest::newRow("15 of 24") << "ABCDEFGHIJKLMNO" << 24 << 1;
        QTest::newRow("16 of 24") << "ABCDEFGHIJKLMNOP" << 24 << 0;
        // An empty text in 8 columns gives 7 / 8 = 0, while 9 columns give 8 / 8 = 1, so the step
        // lies just past a multiple of 8.
        QTest::newRow("empty, 8") << "" << 8 << 0;
        QTest::newRow("empty, 9") << "" << 9 << 1;
        QTest::newRow("wider than the column") << "ABCDEFGHIJ" << 4 << 0;
        // Written as a subtraction because 2147483648 does not fit in an int; the value must have
        // the type int that the column declares.
        QTest::newRow("smallest integer") << "A" << int(-2147483647 - 1) << 0;
    }
    void completaComTabs() {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, tabs);
        QCOMPARE(vr::CompletaComTabs(text, width), text + QString(tabs, u'\t'));
    }
    // Without the limit an empty text would get 2147483646 / 8 = 268435455 tabs. The function
    // receives a number, so the message shows it in decimal.
    void completaComTabsRefusesHugeWidth() {
        QCOMPARE(
            teste::erroDe([] { vr::CompletaComTabs("", 2147483647); }),
            QStringLiteral("A largura de coluna '2147483647' é grande demais; o máximo é 2048"));
    }

    // The defaults are written into the caller's strings. A blank or a word is left alone, since
    // the check for a number happens later, when a line needs the width.
    void defaults() {
        QString a, b;
        vr::AplicaLargurasPadrao(a, b);
        QCOMPARE(a, QStringLiteral("24"));
        QCOMPARE(b, QStringLiteral("8"));
        QString c = " ", d = "x";
        vr::AplicaLargurasPadrao(c, d);
        QCOMPARE(c, QStringLiteral(" "));
        QCOMPARE(d, QStringLiteral("x"));
    }
};

// Builds a main without a GUI application, so the test runs without a display. The moc include
// below is needed because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestOblivion)
#include "tst_oblivion.moc"
