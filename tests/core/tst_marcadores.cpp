// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "core/checks/marcadores.h"

using namespace vr::checks;

namespace {

// The tokens of a line, written "text" one after the other, separated by "|".
QByteArray tokens(const QByteArray& linha) {
    // Each marker is cut out of the line it was found in and copied, since the list outlives the
    // callback. A line without markers gives an empty result, which the rows for prose expect.
    QByteArrayList out;
    paraCadaMarcador(linha, [&](const Marcador& m) { out << m.em(linha).toByteArray(); });
    return out.join('|');
}

} // namespace

// Checks which parts of a text line paraCadaMarcador reports as markers, and what it leaves alone
// as prose. Most rows go through tokens, which joins the markers found; the last two tests look at
// their kinds and at the printf forms that take arguments in order.
class TestMarcadores : public QObject {
    Q_OBJECT

private slots:
    void encontra_data() {
        QTest::addColumn<QByteArray>("linha");
        QTest::addColumn<QByteArray>("esperado");

        // printf forms.
        QTest::newRow("string and integer") << QByteArray("%s has %d gold") << QByteArray("%s|%d");
        QTest::newRow("width and precision") << QByteArray("Cost: %5.2f") << QByteArray("%5.2f");
        // The square brackets around the list are no token themselves, and the search goes on
        // inside them. The bars are part of the text here.
        QTest::newRow("flags") << QByteArray("[%-3d|%+d|%05d|%#x]")
                               << QByteArray("%-3d|%+d|%05d|%#x");
        QTest::newRow("positional") << QByteArray("%2$s by %1$s") << QByteArray("%2$s|%1$s");
        QTest::newRow("length modifiers")
            << QByteArray("%lld %hu %zu %ls") << QByteArray("%lld|%hu|%zu|%ls");
        QTest::newRow("star width") << QByteArray("%*d and %.*s") << QByteArray("%*d|%.*s");
        QTest::newRow("literal percent") << QByteArray("100%% sure") << QByteArray("%%");
        // The pair is consumed as a whole, so the d after it is text. A search resuming at the
        // second percent sign would find %d.
        QTest::newRow("percent percent then letter") << QByteArray("%%d") << QByteArray("%%");
        QTest::newRow("Qt numbered arguments")
            << QByteArray("%1 beats %2, %10 wins") << QByteArray("%1|%2|%10");
        QTest::newRow("numbered then a letter") << QByteArray("%1venceu") << QByteArray("%1");
        // Prose with a percent sign.
        QTest::newRow("percent then blank word") << QByteArray("100% certo") << QByteArray();
        // C's printf would accept "% d", with the blank as a flag. Here a blank after the sign
        // makes it prose.
        QTest::newRow("percent and de") << QByteArray("50% de desconto") << QByteArray();
        QTest::newRow("percent at the end") << QByteArray("Carregado: 100%") << QByteArray();
        // The dash and 60 could be a flag and a width, but no conversion letter follows.
        QTest::newRow("range of percents") << QByteArray("50%-60%") << QByteArray();
        QTest::newRow("percent zero") << QByteArray("%0 x") << QByteArray();
        // The number is refused whole, not read as %10 followed by a 0.
        QTest::newRow("three digits are not an argument") << QByteArray("%100") << QByteArray();

        // Braces.
        QTest::newRow("brace tokens") << QByteArray("{0} {name} {STRING1} {0:N2} {}")
                                      << QByteArray("{0}|{name}|{STRING1}|{0:N2}|{}");
        QTest::newRow("brace with a blank is prose") << QByteArray("{not a token}") << QByteArray();
        QTest::newRow("unclosed brace") << QByteArray("{name") << QByteArray();
        // A second opening brace gives up the first and starts over, so the inner pair is still
        // found.
        QTest::newRow("nested brace: the inner one") << QByteArray("{a{b}") << QByteArray("{b}");

        // Angle-bracket tags.
        QTest::newRow("tags") << QByteArray("<br>a<i>b</i><br/>")
                              << QByteArray("<br>|<i>|</i>|<br/>");
        QTest::newRow("tag with value")
            << QByteArray("Hi <Alias=Player>!") << QByteArray("<Alias=Player>");
        // Blanks are allowed inside a tag once its name has been read, unlike inside braces.
        QTest::newRow("tag with attributes") << QByteArray("<color value=\"red\">x</color>")
                                             << QByteArray("<color value=\"red\">|</color>");
        // A digit cannot start a tag name, nor can the blank or the dash in the next two rows.
        QTest::newRow("heart") << QByteArray("I <3 you") << QByteArray();
        QTest::newRow("comparison") << QByteArray("a < b and c > d") << QByteArray();
        QTest::newRow("arrow") << QByteArray("<- back") << QByteArray();
        QTest::newRow("unclosed tag") << QByteArray("<br") << QByteArray();
        QTest::newRow("a tag inside another's attributes")
            << QByteArray("<a x<b>") << QByteArray("<b>");

        // Square brackets.
        QTest::newRow("markup") << QByteArray("[color=red]x[/color] [b]y[/b] [*]")
                                << QByteArray("[color=red]|[/color]|[b]|[/b]|[*]");
        QTest::newRow("markup name in capitals")
            << QByteArray("[B]bold[/B]") << QByteArray("[B]|[/B]");
        QTest::newRow("names in capitals and digits")
            << QByteArray("Press [A] for [PLAYER_1] [0]") << QByteArray("[A]|[PLAYER_1]|[0]");
        // [sic] has the same shape as [b], which is a token, so being short and in lower case is
        // not enough.
        QTest::newRow("remarks in lower case")
            << QByteArray("He said [sic] [risos]") << QByteArray();
        QTest::newRow("blank inside") << QByteArray("[Press A]") << QByteArray();
        QTest::newRow("empty brackets") << QByteArray("[] [/] [=x]") << QByteArray();

        // Escapes.
        QTest::newRow("escapes") << QByteArray("a\\nb\\tc\\r\\\\d\\\"e\\'")
                                 << QByteArray("\\n|\\t|\\r|\\\\|\\\"|\\'");
        // Four hexadecimal digits must follow the u; g is none, so the second one is text.
        QTest::newRow("unicode escape") << QByteArray("\\u00e9 \\u00g1") << QByteArray("\\u00e9");
        // The line holds two backslashes and an n. The two form one token, and the n is not paired
        // with the second.
        QTest::newRow("escaped backslash before n") << QByteArray("\\\\n") << QByteArray("\\\\");
        QTest::newRow("other backslash is text") << QByteArray("C:\\jogos\\x") << QByteArray();
        QTest::newRow("backslash at the end") << QByteArray("fim\\") << QByteArray();

        // Mixed, with accented text around: the bytes of UTF-8 letters never open a token.
        QTest::newRow("mixed") << QByteArray("Ol\xc3\xa1 {0}, voc\xc3\xaa tem %d <b>itens</b>\\n")
                               << QByteArray("{0}|%d|<b>|</b>|\\n");
        QTest::newRow("empty line") << QByteArray() << QByteArray();
    }
    void encontra() {
        QFETCH(QByteArray, linha);
        QFETCH(QByteArray, esperado);
        QCOMPARE(tokens(linha), esperado);
    }

    // The kinds are what the spelling and the messages rely on.
    void tipos() {
        // One marker of each kind with nothing between them, so each must end exactly where the
        // next begins.
        const QByteArray l("%d{x}<b>[b]\\n");
        QList<TipoMarcador> t;
        paraCadaMarcador(l, [&](const Marcador& m) { t << m.tipo; });
        QCOMPARE(t,
                 (QList<TipoMarcador>{TipoMarcador::Printf, TipoMarcador::Chave, TipoMarcador::Tag,
                                      TipoMarcador::Colchete, TipoMarcador::Escape}));
    }

    void sequencial_data() {
        QTest::addColumn<QByteArray>("token");
        QTest::addColumn<bool>("esperado");
        QTest::newRow("%s") << QByteArray("%s") << true;
        QTest::newRow("%5.2f") << QByteArray("%5.2f") << true;
        QTest::newRow("%-3d") << QByteArray("%-3d") << true;
        // This form takes no argument, and the two below name theirs by number, so none depends on
        // its place among the others.
        QTest::newRow("%%") << QByteArray("%%") << false;
        QTest::newRow("%1$s") << QByteArray("%1$s") << false;
        QTest::newRow("%1") << QByteArray("%1") << false;
    }
    void sequencial() {
        QFETCH(QByteArray, token);
        QFETCH(bool, esperado);
        QCOMPARE(printfSequencial(token), esperado);
    }
};

QTEST_GUILESS_MAIN(TestMarcadores)
#include "tst_marcadores.moc"
