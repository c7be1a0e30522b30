// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "core/tools/traducao.h"

namespace tr = vr::traducao;

// Tests the rule that says whether a Portuguese line still waits for translation: it does when it
// is empty, or equal to the English line, once blanks are cut from both ends of each. The first
// pair of slots checks that answer, and the second checks the trimming and the test for emptiness
// it can be understood by. Lines are compared as bytes, without regard to letter case rules or
// Unicode forms.
class TestTraducao : public QObject {
    Q_OBJECT

private slots:
    void naoTraduzida_data() {
        QTest::addColumn<QByteArray>("portugues");
        QTest::addColumn<QByteArray>("ingles");
        QTest::addColumn<bool>("esperado");

        // Empty Portuguese lines, whatever the English says.
        QTest::newRow("both empty") << QByteArray() << QByteArray() << true;
        QTest::newRow("empty against text") << QByteArray() << QByteArray("Hello") << true;
        QTest::newRow("blanks only") << QByteArray(" \t ") << QByteArray("Hello") << true;
        // Control characters count as blanks, so this line trims to nothing. The size is given by
        // hand and must match the literal: four bytes.
        QTest::newRow("control characters only")
            << QByteArray("\x01\x1f \r", 4) << QByteArray("x") << true;
        // Without the size the constructor would stop at the NUL and the row would test an empty
        // line instead.
        QTest::newRow("a NUL only") << QByteArray("\0", 1) << QByteArray("x") << true;

        // Equal lines.
        QTest::newRow("equal") << QByteArray("MSG_1= Hello") << QByteArray("MSG_1= Hello") << true;
        QTest::newRow("equal but for trailing blanks")
            << QByteArray("Hello  \t") << QByteArray("Hello") << true;
        QTest::newRow("equal but for leading blanks")
            << QByteArray("Hello") << QByteArray("\t Hello") << true;
        // A CR may remain when a line is cut at its LF; as a control character it is trimmed with
        // the blanks.
        QTest::newRow("equal but for a CR left at the end")
            << QByteArray("Hello\r") << QByteArray("Hello") << true;
        QTest::newRow("equal with accents")
            << QByteArray("caf\xc3\xa9") << QByteArray("caf\xc3\xa9") << true;
        QTest::newRow("equal with a NUL inside")
            << QByteArray("a\0b", 3) << QByteArray("a\0b", 3) << true;

        // Translated lines.
        QTest::newRow("different") << QByteArray("Ol\xc3\xa1") << QByteArray("Hello") << false;
        // Emptiness counts on the Portuguese side alone: text against an empty English line is
        // translated.
        QTest::newRow("English pane shorter: text against no line")
            << QByteArray("Ol\xc3\xa1") << QByteArray() << false;
        QTest::newRow("English line of blanks") << QByteArray("x") << QByteArray("   ") << false;
        QTest::newRow("case counts") << QByteArray("hello") << QByteArray("Hello") << false;
        QTest::newRow("accent counts") << QByteArray("Ola") << QByteArray("Ol\xc3\xa1") << false;
        // The bytes of one accented letter against another: a comparison that stopped at the
        // first byte of the sequence would take them as equal.
        QTest::newRow("same lead byte, other letter")
            << QByteArray("caf\xc3\xa9") << QByteArray("caf\xc3\xa8") << false;
        // Trimming works at the ends; blanks between words are part of the comparison.
        QTest::newRow("inner blanks count")
            << QByteArray("Hello  world") << QByteArray("Hello world") << false;
        // The comparison has to go by length: one that ended at the NUL would see "a" on both
        // sides.
        QTest::newRow("differs after a NUL")
            << QByteArray("a\0b", 3) << QByteArray("a\0c", 3) << false;
        QTest::newRow("English is a prefix")
            << QByteArray("Hello!") << QByteArray("Hello") << false;
        // The no-break space is text, not a blank: a line of it is not empty.
        QTest::newRow("no-break space only")
            << QByteArray("\xc2\xa0") << QByteArray("Hello") << false;
        // Its bytes \xc2\xa0 are both above the range of blanks, so the two lines differ in length
        // after trimming.
        QTest::newRow("no-break space at the end is kept")
            << QByteArray("Hello\xc2\xa0") << QByteArray("Hello") << false;
        // Bytes above 127 are never blanks, whatever a signed char makes of them.
        QTest::newRow("high bytes at both ends are kept")
            << QByteArray("\xc3\xa9x\xc3\xa9") << QByteArray("x") << false;
    }
    void naoTraduzida() {
        QFETCH(QByteArray, portugues);
        QFETCH(QByteArray, ingles);
        QFETCH(bool, esperado);
        // Portuguese goes first. Swapping the arguments would change the rows where one side is
        // empty.
        QCOMPARE(tr::naoTraduzida(QByteArrayView(portugues), QByteArrayView(ingles)), esperado);
    }

    void aparada_data() {
        QTest::addColumn<QByteArray>("linha");
        QTest::addColumn<QByteArray>("esperada");
        QTest::newRow("nothing to trim") << QByteArray("a b") << QByteArray("a b");
        QTest::newRow("both ends") << QByteArray("\t a b \r\n") << QByteArray("a b");
        // NUL is trimmed, but DEL (\x7f) stays although it is a control character too: being below
        // or equal to the space is what counts here.
        QTest::newRow("NUL and DEL") << QByteArray("\0a\x7f", 3) << QByteArray("a\x7f");
        QTest::newRow("all blanks") << QByteArray(" \t\x1f") << QByteArray();
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }
    void aparada() {
        QFETCH(QByteArray, linha);
        QFETCH(QByteArray, esperada);
        QCOMPARE(tr::aparada(QByteArrayView(linha)).toByteArray(), esperada);
        // vazia must agree with aparada: it is true exactly for the rows whose trimmed line has no
        // bytes, such as " \t\x1f".
        QCOMPARE(tr::vazia(QByteArrayView(linha)), esperada.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTraducao)
#include "tst_traducao.moc"
