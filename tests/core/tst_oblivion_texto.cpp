// SPDX-License-Identifier: GPL-3.0-or-later
// The Oblivion fix over a pane's whole text (UTF-16, and the editor's UTF-8 bytes) must give
// exactly what the fix over its list of lines gives once the lines are joined back, errors
// included: the whole-text forms exist only so a rewrite need not take the text apart.
#include "core/text/textopainel.h"
#include "core/tools/oblivion.h"

#include <QTest>

using namespace vr;

// Runs each table row through the list form of the Oblivion fix and through both whole-text
// overloads, and holds all three to one expected text and one error message. Qt Test calls a _data
// slot first to fill the table, then the slot of the same name once per row; QFETCH finds columns
// by name, so name and type must agree in both. A second table tries oversized widths on the UTF-8
// overload alone. An error comes back beside a text, not instead of it: lines ahead of the failing
// one are already fixed and the others are kept.
class TestOblivionTexto : public QObject {
    Q_OBJECT

private slots:
    void comoALista_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("original");
        QTest::addColumn<QString>("novaPalavra");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<QString>("erro");

        const QString ok;
        // No text means no lines, so nothing is written; the next row has one empty line, which
        // keeps its break.
        QTest::newRow("empty text") << ""
                                    << ""
                                    << ""
                                    << "" << ok;
        QTest::newRow("one empty line") << "\r\n"
                                        << ""
                                        << ""
                                        << "\r\n"
                                        << ok;
        QTest::newRow("last line without a break gains one") << "FULL\tA\t0\tx"
                                                             << ""
                                                             << ""
                                                             << "FULL\tA\t\t\t0\tx\r\n"
                                                             << ok;
        // What stands before the F is dropped and blanks at the end are cut, so a line of blanks
        // comes out empty but still keeps its CR LF.
        QTest::newRow("worked example, blank lines, blanks around")
            << "  xx FULL\tARMA01   Espada01\t0\tEspada longa  \r\n \t \r\n\r\nFULL "
               "ARMA\tX7\t3\tArco\r\n"
            << ""
            << ""
            << "FULL\tARMA01\t\t\tEspada01\t0\tEspada longa\r\n\r\n\r\nFULL "
               "ARMA\tX7\t\t\t3\tArco\r\n"
            << ok;
        QTest::newRow("accents before the F and in the remainder, a character outside the BMP")
            << QStringLiteral("ação FULL\tLIVRO\tTítulo\t1\tCoração \U0001F600 fim\r\nsem efe\r\n")
            << "16"
            << "8"
            << QStringLiteral("FULL\tLIVRO\t\tT\t\título\t1\tCoração \U0001F600 fim\r\n"
                              "\t\t\t\t\r\n")
            << ok;
        QTest::newRow("a CR before the line break belongs to its line")
            << "FULL\tA\t0\tx\r\r\nFULL\tB\t0\ty\r\n"
            << ""
            << ""
            << "FULL\tA\t\t\t0\tx\r\nFULL\tB\t\t\t0\ty\r\n"
            << ok;
        // The bad width is met at the first FULL line, not before the work starts: the blank line
        // above it is already emptied, while that line keeps its two leading spaces and the last
        // line still gains a break.
        QTest::newRow("first width a word: blank lines before are emptied, the rest as it was")
            << " \t\r\n  FULL\tA\t0\tx\r\nFULL\tB\t0\ty"
            << "abc"
            << ""
            << "\r\n  FULL\tA\t0\tx\r\nFULL\tB\t0\ty\r\n"
            << "'abc' is not a valid integer value";
        // The second width is read only when a line has a third field. Line A has none and is
        // padded; line B has Espada, so the error falls there, and B and C stay as they were.
        QTest::newRow("second width a word: fixed up to the first third field")
            << "FULL\tA\t0\tx\r\nFULL\tB\tEspada\t0\ty\r\nFULL\tC\t1\tz\r\n"
            << "24"
            << "q1"
            << "FULL\tA\t\t\t0\tx\r\nFULL\tB\tEspada\t0\ty\r\nFULL\tC\t1\tz\r\n"
            << "'q1' is not a valid integer value";
    }

    void comoALista() {
        QFETCH(QString, texto);
        QFETCH(QString, original);
        QFETCH(QString, novaPalavra);
        QFETCH(QString, esperado);
        QFETCH(QString, erro);

        // The list form, joined back, is the reference.
        const ResultadoOblivion lista =
            CorrigeFormatacaoOblivion(textopainel::splitLines(texto), original, novaPalavra);
        // QCOMPARE leaves the slot on failure, so a failure here points at the row or the list
        // form, and a later one at a whole-text form.
        QCOMPARE(textopainel::joinLines(lista.linhas), esperado);
        QCOMPARE(lista.erro ? lista.erro->message() : QString(), erro);

        const ResultadoTextoOblivion utf16 = CorrigeTextoOblivion(texto, original, novaPalavra);
        QCOMPARE(utf16.texto, esperado);
        QCOMPARE(utf16.erro ? utf16.erro->message() : QString(), erro);

        // The view passed below does not own its data, so the bytes need a named variable that
        // outlives the call.
        const QByteArray bytes = texto.toUtf8();
        const ResultadoUtf8Oblivion utf8 =
            CorrigeTextoOblivion(QByteArrayView(bytes), original, novaPalavra);
        QCOMPARE(utf8.textoUtf8, esperado.toUtf8());
        QCOMPARE(utf8.erro ? utf8.erro->message() : QString(), erro);
    }

    // A width no column could need is refused at the first line that pads to it, as by the
    // list form; a text with no such line passes.
    void larguraEnorme_data() {
        QTest::addColumn<QString>("original");
        QTest::addColumn<QString>("novaPalavra");
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<bool>("recusada");
        QTest::newRow("primeira caixa") << "99999"
                                        << "" << QByteArray("FULL\tA\t0\tx\r\n") << true;
        // The $ form is read as a number: the row expects the "too large" message, not the one for
        // an invalid integer.
        QTest::newRow("segunda caixa, campo 3")
            << "24"
            << "$7FFFFFFF" << QByteArray("FULL\tA\tBc\t0\tx\r\n") << true;
        QTest::newRow("segunda caixa, sem campo 3")
            << "24"
            << "5000" << QByteArray("FULL\tA\t0\tx\r\n") << false;
        QTest::newRow("texto vazio") << "99999"
                                     << "5000" << QByteArray() << false;
    }
    void larguraEnorme() {
        QFETCH(QString, original);
        QFETCH(QString, novaPalavra);
        QFETCH(QByteArray, texto);
        QFETCH(bool, recusada);
        const ResultadoUtf8Oblivion r =
            CorrigeTextoOblivion(QByteArrayView(texto), original, novaPalavra);
        // Testing r.erro first keeps message() from being reached when there is no error.
        QCOMPARE(r.erro && r.erro->message().contains(QStringLiteral("grande demais")), recusada);
        if (recusada)
            QCOMPARE(r.textoUtf8, texto);
    }
};

QTEST_GUILESS_MAIN(TestOblivionTexto)
#include "tst_oblivion_texto.moc"
