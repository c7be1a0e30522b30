// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "core/marcas/csv.h"

// Checks how one CSV record is turned into bytes: fields joined by commas, quoted only when their
// content requires it, encoded as UTF-8 and ended by CR LF.
class TestCsv : public QObject {
    Q_OBJECT

private slots:
    void registro_data() {
        QTest::addColumn<QStringList>("campos");
        QTest::addColumn<QByteArray>("esperado");
        QTest::newRow("plain") << QStringList{"12", "numeros"} << QByteArray("12,numeros\r\n");
        QTest::newRow("empty fields kept") << QStringList{"", "a", ""} << QByteArray(",a,\r\n");
        QTest::newRow("comma") << QStringList{"Fogo, água"} << QByteArray("\"Fogo, água\"\r\n");
        QTest::newRow("quotes doubled")
            << QStringList{"Diga \"olá\"", "x"} << QByteArray("\"Diga \"\"olá\"\"\",x\r\n");
        // A lone LF or a lone CR is enough to force quotes, and the break stays as it is inside
        // them.
        QTest::newRow("line breaks inside")
            << QStringList{"a\nb", "c\rd"} << QByteArray("\"a\nb\",\"c\rd\"\r\n");
        // Game codes that look like CSV's own marks only where they are.
        QTest::newRow("game codes")
            << QStringList{"%s; {0} <br> 'x'", "\\n"} << QByteArray("%s; {0} <br> 'x',\\n\r\n");
        // The expected bytes are spelled out as escapes, so the row checks the encoding itself and
        // not just equal text.
        QTest::newRow("UTF-8") << QStringList{"Ação…"}
                               << QByteArray("A\xc3\xa7\xc3\xa3o\xe2\x80\xa6\r\n");
    }
    void registro() {
        QFETCH(QStringList, campos);
        QFETCH(QByteArray, esperado);
        QCOMPARE(vr::csv::registro(campos), esperado);
    }
};

QTEST_GUILESS_MAIN(TestCsv)
#include "tst_csv.moc"
