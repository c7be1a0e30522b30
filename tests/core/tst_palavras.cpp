// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "core/spelling/palavras.h"

using namespace vr::spelling;

namespace {

// The words of a line as "word" (checked), "=WORD" (capitals, skipped) or "#w0rd" (digits or
// "_", skipped), separated by "|".
QString palavras(const QByteArray& linha) {
    // The line itself is needed twice: once to build the splitter, and again in em, which takes
    // the word's text out of it. proxima refills the same Palavra on each round, so its text and
    // tipo are read before the next call.
    QStringList out;
    Palavras ps(linha);
    Palavra p;
    while (ps.proxima(p)) {
        const QString t = QString::fromUtf8(p.em(linha));
        // The mark in front belongs to the helper, not to the line. "MSG_12= tem" gives
        // "#MSG_12|tem": the "#" is the mark for digits, and the "=" that stood in the line is
        // gone.
        out << (p.tipo == TipoPalavra::Verificar    ? t
                : p.tipo == TipoPalavra::Maiusculas ? u'=' + t
                                                    : u'#' + t);
    }
    // A line without words leaves the list empty, and joining it gives an empty string, as the row
    // "empty" expects.
    return out.join(u'|');
}

} // namespace

// Table-driven tests of how a line of UTF-8 is cut into words for spelling. Qt Test calls each
// slot ending in _data first and then runs its partner once per row. The split is checked through
// the helper above; the other two pairs check the conversion between byte and character counts and
// the search for the word at the caret. Offsets into a line count bytes, so an accented letter
// moves them by two.
class TestPalavras : public QObject {
    Q_OBJECT

private slots:
    void divide_data() {
        QTest::addColumn<QByteArray>("linha");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("plain") << QByteArray("Ol\xc3\xa1, mundo!")
                               << QString::fromUtf8("Olá|mundo");
        QTest::newRow("Portuguese letters")
            << QByteArray("cora\xc3\xa7\xc3\xa3o p\xc3\xa9 \xc3\xa0s Ma\xc3\xa7\xc3\xa3")
            << QString::fromUtf8("coração|pé|às|Maçã");
        // "c" followed by the combining cedilla (\xcc\xa7) must not end the word, and the two code
        // points come back as they were, not composed into one letter.
        QTest::newRow("decomposed accent stays in the word")
            << QByteArray("ac\xcc\xa7\xc3\xa3o mar")
            << QString::fromUtf8("ac\xcc\xa7\xc3\xa3o|mar");
        QTest::newRow("hyphenated words") << QByteArray("um guarda-chuva, d\xc3\xa1-lo")
                                          << QString::fromUtf8("um|guarda-chuva|dá-lo");
        // Both the ASCII apostrophe and the curly one (\xe2\x80\x99) join when a letter stands on
        // each side.
        QTest::newRow("apostrophes inside")
            << QByteArray("copo d'\xc3\xa1gua, d\xe2\x80\x99\xc3\xa1gua")
            << QString::fromUtf8("copo|d'água|d’água");
        QTest::newRow("quotes around")
            << QByteArray("'Sim' -n\xc3\xa3o- \"ok\"") << QString::fromUtf8("Sim|não|ok");
        // Neither hyphen has a letter on both sides, so neither joins.
        QTest::newRow("double hyphen splits")
            << QByteArray("sim--n\xc3\xa3o") << QString::fromUtf8("sim|não");
        QTest::newRow("trailing joiner")
            << QByteArray("guarda- e d'") << QStringLiteral("guarda|e|d");
        // A single capital such as "A" also counts as a word in capitals.
        QTest::newRow("capitals skipped")
            << QByteArray("Aperte ESC ou OK. A") << QStringLiteral("Aperte|=ESC|ou|=OK|=A");
        QTest::newRow("capitals with accents")
            << QByteArray("ATEN\xc3\x87\xc3\x83O") << QString::fromUtf8("=ATENÇÃO");
        QTest::newRow("digits and underscore skipped")
            << QByteArray("MSG_12= tem 42 MP3 e 2x")
            << QStringLiteral("#MSG_12|tem|#42|#MP3|e|#2x");
        // The comma does not join, so "2,5" is two skipped words and not one.
        QTest::newRow("decimal number") << QByteArray("2,5 kg") << QStringLiteral("#2|#5|kg");
        // One small letter is enough for a word to be checked.
        QTest::newRow("mixed case checked")
            << QByteArray("McDonald iPhone") << QStringLiteral("McDonald|iPhone");
        // Tokens are never words, and end the word they touch.
        QTest::newRow("tokens") << QByteArray(
                                       "Ol\xc3\xa1 {playerName}, <color=red>veja</color> %s\\nfim")
                                << QString::fromUtf8("Olá|veja|fim");
        QTest::newRow("token glued to a word")
            << QByteArray("espada{0}s") << QStringLiteral("espada|s");
        // Brackets alone do not make a token: "[b]" and "[/b]" vanish, while "sic" is still given
        // as a word.
        QTest::newRow("markup name")
            << QByteArray("[b]forte[/b] [sic]") << QStringLiteral("forte|sic");
        // \xff cannot occur in UTF-8, and the \xc3 at the end lacks its second byte. The literal
        // is split because a \x escape takes in all hex digits after it, and "cd" would become
        // part of it.
        QTest::newRow("invalid bytes are no letters") << QByteArray("ab\xff"
                                                                    "cd\xc3")
                                                      << QStringLiteral("ab|cd");
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void divide() {
        QFETCH(QByteArray, linha);
        QFETCH(QString, esperado);
        QCOMPARE(palavras(linha), esperado);
    }

    void caracteres_data() {
        QTest::addColumn<QByteArray>("linha");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("esperado");
        QTest::newRow("ascii") << QByteArray("abc") << 2 << 2;
        QTest::newRow("accents") << QByteArray("\xc3\xa1\xc3\xa9x") << 4 << 2;
        // The count stops at the end of the line: 10 bytes are asked for, the line has 2, and they
        // make 1 character.
        QTest::newRow("past the end") << QByteArray("\xc3\xa1") << 10 << 1;
        QTest::newRow("invalid byte is one") << QByteArray("\xff"
                                                           "a")
                                             << 2 << 2;
    }
    void caracteres() {
        QFETCH(QByteArray, linha);
        QFETCH(int, bytes);
        QFETCH(int, esperado);
        QCOMPARE(caracteresAte(linha, bytes), qsizetype(esperado));
        // And back, where the count ends on a character's start.
        QCOMPARE(bytesAte(linha, esperado), qMin(qsizetype(bytes), qsizetype(linha.size())));
    }

    // The word being typed: the caret inside it or right after it, never before it.
    void noCursor_data() {
        QTest::addColumn<QByteArray>("linha");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QByteArray>("esperado"); // the word, or "-" for none
        QTest::newRow("inside") << QByteArray("espada de") << 3 << QByteArray("espada");
        QTest::newRow("right after") << QByteArray("espada de") << 6 << QByteArray("espada");
        // Offset 6 is the end of "espada" and still finds it; offset 7, one blank later, stands
        // before the "d" of "de" and finds nothing.
        QTest::newRow("before the first letter") << QByteArray("espada de") << 7 << QByteArray("-");
        QTest::newRow("line start") << QByteArray("espada") << 0 << QByteArray("-");
        QTest::newRow("after a blank") << QByteArray("espada ") << 7 << QByteArray("-");
        QTest::newRow("last word") << QByteArray("espada de") << 9 << QByteArray("de");
        // Six bytes for four letters: the two accented ones take two each, so 6 is right after the
        // word.
        QTest::newRow("accents") << QByteArray("a\xc3\xa7\xc3\xa3o x") << 6
                                 << QByteArray("a\xc3\xa7\xc3\xa3o");
        QTest::newRow("joined by a hyphen") << QByteArray("guarda-chuva") << 8
                                            << QByteArray("guarda-chuva");
        QTest::newRow("inside a placeholder") << QByteArray("{nome} x") << 3 << QByteArray("-");
        // An offset beyond the line finds no word; it is not pulled back to the end, where "ab"
        // would be found.
        QTest::newRow("past the end") << QByteArray("ab") << 9 << QByteArray("-");
    }
    void noCursor() {
        QFETCH(QByteArray, linha);
        QFETCH(int, cursor);
        QFETCH(QByteArray, esperado);
        const std::optional<Palavra> p = palavraNoCursor(linha, cursor);
        // "-" stands for an empty optional, so a search without result differs from any word in
        // the table.
        QCOMPARE(p ? p->em(linha).toByteArray() : QByteArray("-"), esperado);
    }
};

QTEST_GUILESS_MAIN(TestPalavras)
#include "tst_palavras.moc"
