// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/panes/ordenacao.h"
#include "core/tools/nwn.h"

#include <QTest>

// Lines are written with · for a blank where blanks matter; "{\\n}" is the four-character
// line-break marker.
namespace {
// The list is taken by value, so the loop changes a copy and the caller's rows keep their dots.
QStringList b(QStringList l) {
    for (QString& s : l)
        s.replace(QStringLiteral("·"), QStringLiteral(" "));
    return l;
}
} // namespace

// Tests run rows of lines through the fix, which gathers entries, joins their continuation lines
// with the marker and sorts them. Gathering is also tested by itself, since its order differs from
// the sorted one.
class TestNwn : public QObject {
    Q_OBJECT

private:
    // A fixed locale keeps the expected order independent of the settings of the machine that runs
    // the tests.
    static vr::LineCollator portuguese() {
        return vr::LineCollator(QLocale(QStringLiteral("pt_BR")));
    }

private slots:
    void fix_data() {
        QTest::addColumn<QStringList>("input");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("entries spread over lines, blank before colon, sorted")
            << QStringList{"7:·Bom·dia,", "···viajante.", "", "5·:·Adeus.", "6:·Ouro"}
            << QStringList{"5:·Adeus.", "6:·Ouro", "7:·Bom·dia,{\\n}viajante."};
        QTest::newRow("single entry unchanged")
            << QStringList{"1:·Texto"} << QStringList{"1:·Texto"};
        QTest::newRow("entry already on one line unchanged")
            << QStringList{"12:·Ola{\\n}mundo"} << QStringList{"12:·Ola{\\n}mundo"};
        // A blank follows the colon even when the value is empty.
        QTest::newRow("nothing after the colon")
            << QStringList{"1:", "2:·b"} << QStringList{"1:·", "2:·b"};
        // "9" is shorter than the key "10" before it, so the line is taken as text of entry 10 and
        // not as a new entry.
        QTest::newRow("shorter key continues the entry")
            << QStringList{"10:·Lista", "9:·Adeus."} << QStringList{"10:·Lista{\\n}9:·Adeus."};
        QTest::newRow("six-character key starts, seven does not")
            << QStringList{"1:·a", "abcde6:·b", "1234567:·c"}
            << QStringList{"1:·a", "abcde6:·b{\\n}1234567:·c"};
        QTest::newRow("key must end in a digit")
            << QStringList{"1:·a", "ab:·c", "a1:·d"} << QStringList{"1:·a{\\n}ab:·c", "a1:·d"};
        // "Em 1500" has seven characters and ends in a digit, but is too long for a key.
        QTest::newRow("colon past the seventh character")
            << QStringList{"1:·x", "Em·1500:·algo"} << QStringList{"1:·x{\\n}Em·1500:·algo"};
        // Text found before any key is not lost; it goes in front of the first entry's value.
        QTest::newRow("text before the first entry")
            << QStringList{"Cabeçalho", "1:·Texto"} << QStringList{"1:·Cabeçalho{\\n}Texto"};
        QTest::newRow("only the first blank-colon closed up")
            << QStringList{"1:·a·:b·:·c"} << QStringList{"1:·a:b·:·c"};
        QTest::newRow("blank-colon closed up in a continuation")
            << QStringList{"1:·a", "b·:·c·:·d"} << QStringList{"1:·a{\\n}b:·c·:·d"};
        QTest::newRow("leading colon is a continuation")
            << QStringList{":x", "1:·y"} << QStringList{"1:·:x{\\n}y"};
        QTest::newRow("pieces trimmed of blanks and control characters")
            << QStringList{"\t1:\t·a·", "·\tb\x01·", "\x02"} << QStringList{"1:·a{\\n}b"};
        QTest::newRow("marker at the start of a value dropped")
            << QStringList{"3:·{\\n}Texto"} << QStringList{"3:·Texto"};
        // The four characters "{abc" are cut as if they were the marker, which leaves "} x".
        QTest::newRow("any leading brace costs four characters")
            << QStringList{"3:·{abc}·x"} << QStringList{"3:·}·x"};
        QTest::newRow("a lone brace leaves nothing") << QStringList{"1:·{"} << QStringList{"1:·"};
        QTest::newRow("no entry start gives nothing")
            << QStringList{"sem·chave", "ab:·c", ":1"} << QStringList{};
        QTest::newRow("blank lines only give nothing")
            << QStringList{"", "·\t", "\r"} << QStringList{};
        QTest::newRow("no lines") << QStringList{} << QStringList{};
        // Keys are compared as text, character by character, so "10" comes before "2".
        QTest::newRow("keys in text order")
            << QStringList{"2:·b", "10:·a"} << QStringList{"10:·a", "2:·b"};
        // The input is the sorted result of the row above. Running the fix on its own output can
        // therefore merge entries, as 2 is shorter than 10.
        QTest::newRow("second run joins a shorter key to the line above")
            << QStringList{"10:·a", "2:·b"} << QStringList{"10:·a{\\n}2:·b"};
    }
    void fix() {
        QFETCH(QStringList, input);
        QFETCH(QStringList, expected);
        QCOMPARE(vr::CorrigeFormatacaoNwN(b(input), portuguese()), b(expected));
    }

    // Entries come out in the order they were found; only the fix sorts them.
    void collectionKeepsOrder() {
        const QStringList input = b({"7:·Bom·dia,", "···viajante.", "", "5·:·Adeus.", "6:·Ouro"});
        QCOMPARE(vr::ColetaEntradasNwN(input),
                 b({"7:·Bom·dia,{\\n}viajante.", "5:·Adeus.", "6:·Ouro"}));
    }

    // The sort is the pane's, which ignores letter case.
    void sortedLikeThePane() {
        // "B2" comes last. An order by character code would put the capital before both small
        // letters.
        QCOMPARE(vr::CorrigeFormatacaoNwN({"b1: x", "a1: y", "B2: z"}, portuguese()),
                 (QStringList{"a1: y", "b1: x", "B2: z"}));
    }
};

QTEST_GUILESS_MAIN(TestNwn)
#include "tst_nwn.moc"
