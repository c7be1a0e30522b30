// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "core/error.h"

// Checks vr::withFullStop, which adds a full stop to a message depending on its last character.
// The rows fit one rule: the stop is added when that character's code is above that of '.', 0x2E,
// and left out otherwise. "Above" and "below" in the row names refer to this order.
class TstError : public QObject {
    Q_OBJECT
private slots:
    void fullStop_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Stream write error"
                                << "Stream write error.";
        QTest::newRow("has full stop") << "Done."
                                       << "Done.";
        QTest::newRow("quote after path") << "Cannot open file \"/x/a.txt\""
                                          << "Cannot open file \"/x/a.txt\"";
        QTest::newRow("exclamation (below)") << "Pronto!"
                                             << "Pronto!";
        QTest::newRow("comma (below)") << "a,"
                                       << "a,";
        // The hyphen is 0x2D, one below the full stop, and the slash in the next row is 0x2F, one
        // above, so these two rows fix the boundary.
        QTest::newRow("hyphen (below)") << "a-"
                                        << "a-";
        QTest::newRow("slash (above)") << "a/"
                                       << "a/.";
        QTest::newRow("digit") << "Linha 5"
                               << "Linha 5.";
        QTest::newRow("accented letter") << "ação"
                                         << "ação.";
        QTest::newRow("closing paren (below)") << "(x)"
                                               << "(x)";
        QTest::newRow("question mark (above)") << "Salvar?"
                                               << "Salvar?.";
        // An empty message has no last character to look at and must stay empty.
        QTest::newRow("empty") << ""
                               << "";
    }
    void fullStop() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(vr::withFullStop(message), shown);
    }
};

QTEST_GUILESS_MAIN(TstError)
#include "tst_error.moc"
