// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/strtoint.h"

#include <QTest>

// Tests the reading of a 32-bit signed integer from text, in decimal or in hex with a "$", "x" or
// "0x" prefix. Each row goes through both entry points, which must agree: tryStrToInt answers with
// an optional, and StrToInt gives the number or throws vr::Error.
class TestStrToInt : public QObject {
    Q_OBJECT

private slots:
    void conversion_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("expected");
        QTest::newRow("zero") << "0" << true << 0;
        QTest::newRow("decimal") << "24" << true << 24;
        // The value decides, not the number of digits: zeros in front never overflow.
        QTest::newRow("leading zeros") << "000000000000000000024" << true << 24;
        // Spaces are skipped in front, but not at the end or after the sign, and a leading tab is
        // refused.
        QTest::newRow("leading blanks") << "   16" << true << 16;
        QTest::newRow("plus") << "+8" << true << 8;
        QTest::newRow("minus after blanks") << "  -7" << true << -7;
        QTest::newRow("largest") << "2147483647" << true << 2147483647;
        // Written as a subtraction because 2147483648 does not fit an int, so the minus sign would
        // apply to a wider type.
        QTest::newRow("smallest") << "-2147483648" << true << int(-2147483647 - 1);
        QTest::newRow("dollar hex") << "$10" << true << 16;
        // Read in base 16: 1 * 16 + 8 = 24.
        QTest::newRow("x hex") << "x18" << true << 24;
        QTest::newRow("X hex, mixed case digits") << "X1f" << true << 31;
        QTest::newRow("0x hex") << "0x10" << true << 16;
        QTest::newRow("0X hex") << "0XfF" << true << 255;
        // The order is blanks, sign, prefix, digits; "$-1" below, with the sign after the prefix,
        // is refused.
        QTest::newRow("sign before the prefix") << "-$10" << true << -16;
        QTest::newRow("largest hex") << "$7FFFFFFF" << true << 2147483647;
        // The magnitude 80000000 in hex is one more than the largest int, so it is valid with a
        // minus sign and refused without one.
        QTest::newRow("smallest hex") << "-$80000000" << true << int(-2147483647 - 1);

        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("blanks only") << "   " << false << 0;
        QTest::newRow("word") << "palavra" << false << 0;
        QTest::newRow("trailing blank") << "16 " << false << 0;
        QTest::newRow("leading tab") << "\t16" << false << 0;
        QTest::newRow("blank inside") << "1 6" << false << 0;
        QTest::newRow("blank after sign") << "- 5" << false << 0;
        QTest::newRow("sign only") << "-" << false << 0;
        QTest::newRow("prefix only") << "$" << false << 0;
        QTest::newRow("0x only") << "0x" << false << 0;
        QTest::newRow("sign after the prefix") << "$-1" << false << 0;
        QTest::newRow("two signs") << "--1" << false << 0;
        QTest::newRow("hex digit without prefix") << "1f" << false << 0;
        // The prefix is taken once; the second "x" is then no hex digit.
        QTest::newRow("0x twice") << "0x0x1" << false << 0;
        QTest::newRow("exponent") << "1e3" << false << 0;
        QTest::newRow("decimal point") << "2.5" << false << 0;
        QTest::newRow("one past largest") << "2147483648" << false << 0;
        QTest::newRow("one past smallest") << "-2147483649" << false << 0;
        QTest::newRow("hex past largest") << "$80000000" << false << 0;
        // Hex is a magnitude and not a bit pattern: this does not become -1.
        QTest::newRow("all bits") << "$FFFFFFFF" << false << 0;
        QTest::newRow("far too long") << "99999999999999999999999999" << false << 0;
        // Being a digit in Unicode is not enough for this character or the next.
        QTest::newRow("fullwidth digits") << QStringLiteral("１６") << false << 0;
        QTest::newRow("arabic-indic digit") << QStringLiteral("٣") << false << 0;
        QTest::newRow("no-break space in front") << QStringLiteral("\u00a016") << false << 0;
    }
    void conversion() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, expected);
        const std::optional<qint32> v = vr::tryStrToInt(text);
        QCOMPARE(v.has_value(), valid);
        if (valid) {
            QCOMPARE(*v, expected);
            QCOMPARE(vr::StrToInt(text), expected);
        } else {
            // QFAIL leaves the test function when no exception came. In invalid rows the column
            // expected is not looked at.
            try {
                vr::StrToInt(text);
                QFAIL("no error raised");
            } catch (const vr::Error& e) {
                // The text is quoted as it was given, blanks included: '16 ' keeps its last blank.
                QCOMPARE(e.message(),
                         QStringLiteral("'%1' is not a valid integer value").arg(text));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestStrToInt)
#include "tst_strtoint.moc"
