// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "core/text/linhaunica.h"

using namespace vr;

// Checks that text with line breaks is turned into a single line in two ways: emUmaLinha puts a
// blank in place of each break, comMarcaDeQuebra the mark U+23CE. Each data row gives a text and
// both results, and the test runs once per row. temQuebra has to agree: true exactly when the
// blank version differs from the text, and false for that version.
class TestLinhaUnica : public QObject {
    Q_OBJECT

private slots:
    void emUmaLinha_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("umaLinha");
        QTest::addColumn<QString>("marcado");
        // The tab and double blank guard against whitespace being trimmed or collapsed along with
        // the breaks.
        QTest::newRow("no break: unchanged, blanks and all") << " Ouro  e prata\t"
                                                             << " Ouro  e prata\t"
                                                             << " Ouro  e prata\t";
        QTest::newRow("CR LF of a TMX unit is one blank")
            << "Linha um\r\nlinha dois"
            << "Linha um linha dois" << QString("Linha um") + QChar(0x23CE) + "linha dois";
        QTest::newRow("lone LF and lone CR")
            << "a\nb\rc"
            << "a b c" << QString("a") + QChar(0x23CE) + "b" + QChar(0x23CE) + "c";
        // Only CR followed by LF merges into one break; reversed, each counts alone, so two blanks
        // stand between a and b.
        QTest::newRow("LF CR is two breaks")
            << "a\n\rb"
            << "a  b" << QString("a") + QChar(0x23CE) + QChar(0x23CE) + "b";
        QTest::newRow("Unicode breaks")
            << QString("a") + QChar(0x2028) + "b" + QChar(0x2029) + "c" + QChar(0x85) + "d"
            << "a b c d"
            << QString("a") + QChar(0x23CE) + "b" + QChar(0x23CE) + "c" + QChar(0x23CE) + "d";
        // Breaks at the ends are replaced, not trimmed, so one blank stays on each side.
        QTest::newRow("breaks at both ends")
            << "\r\nFim\r\n"
            << " Fim " << QString(QChar(0x23CE)) + "Fim" + QChar(0x23CE);
        QTest::newRow("game markers kept")
            << "<Alias=Player>\r\n%s ouro"
            << "<Alias=Player> %s ouro" << QString("<Alias=Player>") + QChar(0x23CE) + "%s ouro";
    }
    void emUmaLinha() {
        QFETCH(QString, texto);
        QTEST(linhaunica::emUmaLinha(texto), "umaLinha");
        QTEST(linhaunica::comMarcaDeQuebra(texto), "marcado");
        QFETCH(QString, umaLinha);
        QCOMPARE(linhaunica::temQuebra(texto), umaLinha != texto);
        QVERIFY(!linhaunica::temQuebra(linhaunica::emUmaLinha(texto)));
    }
};

QTEST_GUILESS_MAIN(TestLinhaUnica)
#include "tst_linhaunica.moc"
