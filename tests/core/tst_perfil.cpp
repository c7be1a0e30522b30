// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/checks/marcadores.h"
#include "core/checks/perfil.h"
#include "core/checks/verificacoes.h"
#include "core/error.h"
#include "core/text/arquivopainel.h"

using namespace vr::checks;

namespace {

// An unknown name stops the whole program, since a helper that returns a value cannot use QVERIFY.
// The profile is returned by value, so callers can keep it for as long as their options point to
// it.
Perfil perfil(const QString& nome) {
    const std::optional<Perfil> p = perfilDoNome(nome);
    if (!p)
        qFatal("no profile %s", qPrintable(nome));
    return *p;
}

// The bar between tokens can also be part of one: "$unit.name|" followed by another token gives
// two bars in a row. Expected values have to be read with that in mind.
QByteArray tokens(const Perfil& p, const QByteArray& linha) {
    QByteArrayList out;
    paraCadaMarcador(p, linha, [&](const Marcador& m) { out << m.em(linha).toByteArray(); });
    return out.join('|');
}

// The English lines of a fixture of real game text, as the editors hold them (UTF-8).
QByteArrayList linhasDe(const QString& arquivo) {
    // A CR at the end of a line is dropped, so fixtures with either kind of line break give the
    // same lines. Text that ends in a line break yields one last empty line, in both languages
    // alike.
    QByteArrayList out;
    for (const QByteArray& l :
         vr::arquivopainel::loadEditorText(QStringLiteral(VELARUNE_TEST_DATA "/jogos/") + arquivo)
             .split('\n'))
        out << (l.endsWith('\r') ? l.chopped(1) : l);
    return out;
}

// The options hold a pointer to the profile, not a copy, so p must outlive them. Callers therefore
// keep the profile in a local variable and do not pass a temporary. Without a second argument the
// checks are those a new Opcoes has switched on.
Opcoes com(const Perfil& p, Verificacoes ligadas = Opcoes{}.ligadas) {
    Opcoes o;
    o.ligadas = ligadas;
    o.perfil = &p;
    return o;
}

} // namespace

// Checks how a profile changes the comparison of a Portuguese line with its English one: which
// codes count as tokens, which differences are allowed and how failures are worded. It then covers
// reading a profile from text, the user's folder of profiles and the guess of a profile from a
// game's lines. Profiles are found by name through a folder setting that the whole program shares,
// so tests that set it clear it again at the end. Most tests take a shipped profile by name; those
// for rules of the user's own build one from a few lines of text.
class TestPerfil : public QObject {
    Q_OBJECT

private slots:
    // Starts with no user folder, so the names used in the tests lead to the shipped profiles and
    // not to files on the machine running them.
    void initTestCase() { definePastaPerfis({}); }

    // What each shipped profile reads as a token, and what it leaves as prose.
    void formas_data() {
        // Expected tokens are joined with bars, and an empty value means the whole line is prose.
        // Rows where a profile must find nothing count as much as the others, since a false token
        // would be demanded of the translation.
        QTest::addColumn<QString>("perfil");
        QTest::addColumn<QByteArray>("linha");
        QTest::addColumn<QByteArray>("esperado");
        // A token may hold blanks and quotes as long as the brace is followed directly by its
        // code. The next row has a blank right after the brace and is prose.
        QTest::newRow("string codes with blanks")
            << "chaves" << QByteArray("{G=f}{P \"\" s} de {STRING.gen}")
            << QByteArray("{G=f}|{P \"\" s}|{STRING.gen}");
        QTest::newRow("a brace and a blank is prose")
            << "chaves" << QByteArray("a { b } c") << QByteArray();
        QTest::newRow("gender words and colours")
            << "nwn" << QByteArray("<StartAction>Oi</Start> <boy/girl> <c\xc3\xbf\xc3\xbf\xc3\xbf>x</c>")
            << QByteArray("<StartAction>|</Start>|<boy/girl>|<c\xc3\xbf\xc3\xbf\xc3\xbf>|</c>");
        // Four near misses: no angle brackets, no words around the slash, two slashes instead of
        // one, and a closing tag that never ends.
        QTest::newRow("a slash between words is no token")
            << "nwn" << QByteArray("e/ou <-/-> <a/b/c> </x") << QByteArray();
        // "$COUNT|Y$" is one token with a bar inside. The colour code takes just the letter after
        // its sign, so "ouro" stays prose, and "[sic]" is left alone although "[Root.GetName]" is
        // a token.
        QTest::newRow("variables, colours, icons, commands")
            << "paradox" << QByteArray("$COUNT|Y$ \xc2\xa7Youro\xc2\xa7! \xc2\xa3gold\xc2\xa3 [Root.GetName] [sic]\\n")
            << QByteArray("$COUNT|Y$|\xc2\xa7Y|\xc2\xa7!|\xc2\xa3gold\xc2\xa3|[Root.GetName]|\\n");
        QTest::newRow("a price in dollars is prose")
            << "paradox" << QByteArray("custa $ 5 ou $5 e $") << QByteArray();
        // The bar that ends the variable belongs to it, hence the two bars in the expected value:
        // the token's own and the separator. A dollar sign before a blank is a price.
        QTest::newRow("wesnoth variables end at the bar")
            << "wesnoth" << QByteArray("$unit.name| e ${x} custa $ 5 %H:%M")
            << QByteArray("$unit.name||${x}|%H|%M");
        // A name in parentheses is not enough; a conversion letter must follow. "%(sic)" ends
        // without one and is prose, while the doubled percent sign is a token of its own.
        QTest::newRow("python's named arguments")
            << "printf" << QByteArray("%(count)d of %(name)s, %(x)5.1f%%, 100%(sic)")
            << QByteArray("%(count)d|%(name)s|%(x)5.1f|%%");
        QTest::newRow("only the profile's escapes")
            << "paradox" << QByteArray("a\\tb\\nc") << QByteArray("\\n");
    }
    void formas() {
        QFETCH(QString, perfil);
        QFETCH(QByteArray, linha);
        QFETCH(QByteArray, esperado);
        // The column variable has the same name as the helper and hides it, which is why the call
        // is qualified.
        QCOMPARE(tokens(::perfil(perfil), linha), esperado);
    }

    // The rules of each profile on lines a translator writes: what it lets a translation add,
    // drop or change, and what it still finds.
    void regras_data() {
        // The last column is a set of bits, one for each check that must fail, and 0 means the
        // pair is accepted. It is compared whole, so a check that fails without being expected
        // breaks the row as well.
        QTest::addColumn<QString>("perfil");
        QTest::addColumn<QByteArray>("pt");
        QTest::addColumn<QByteArray>("en");
        QTest::addColumn<uint>("falhas");
        const uint M = Marcadores, P = Pontuacao;
        // Curly-brace string codes.
        QTest::newRow("gender code added")
            << "chaves" << QByteArray("{G=f}Estrada de ferro") << QByteArray("Railway") << 0u;
        // The forms inside {P ...} differ in content, as they must between languages, and the row
        // expects no fault. {COMMA} is present on both sides, so the plural code is the one
        // difference being tried.
        QTest::newRow("plural forms changed")
            << "chaves" << QByteArray("{COMMA} vag{P \u00e3o \u00f5es}")
            << QByteArray("{COMMA} wagon{P \"\" s}") << 0u;
        // A case suffix does not make another code: {STRING.gen} answers for {STRING}. {STRING1}
        // two rows below does not, so the comparison is not just by how the name begins.
        QTest::newRow("case of a string asked")
            << "chaves" << QByteArray("Trem de {STRING.gen}") << QByteArray("{STRING} train") << 0u;
        QTest::newRow("string code dropped")
            << "chaves" << QByteArray("Trem de") << QByteArray("{STRING} train") << M;
        QTest::newRow("string code renamed")
            << "chaves" << QByteArray("{STRING1} trem") << QByteArray("{STRING} train") << M;
        // The same pair as the first row under the general profile. It fails here, which shows
        // that the leniency comes from the "chaves" profile and not from the checks.
        QTest::newRow("the general rules take the gender code for a fault")
            << "geral" << QByteArray("{G=f}Estrada de ferro") << QByteArray("Railway") << M;
        // Neverwinter Nights.
        QTest::newRow("gender words where Portuguese needs them")
            << "nwn" << QByteArray("Ol\xc3\xa1, <menino/menina>.") << QByteArray("Hello, traveller.") << 0u;
        QTest::newRow("highlight closed in turn")
            << "nwn" << QByteArray("<StartAction>[Atacar]</Start> <FirstName>")
            << QByteArray("<FirstName> <StartAction>[Attack]</Start>") << 0u;
        // The highlight closes later than in English and now has <FirstName> inside it. That is
        // accepted: the pair still opens before it closes, and where it ends in the text is the
        // translator's choice.
        QTest::newRow("highlight left open")
            << "nwn" << QByteArray("<StartAction>[Atacar] <FirstName></Start>x")
            << QByteArray("<StartAction>[Attack]</Start> <FirstName>x") << 0u;
        // Both sides have the same two tags, so counting them would find nothing. The fault is in
        // the order, as the closing one comes first.
        QTest::newRow("highlight closed before it opens")
            << "nwn" << QByteArray("</Start>[Atacar]<StartAction>")
            << QByteArray("<StartAction>[Attack]</Start>") << M;
        QTest::newRow("custom token lost")
            << "nwn" << QByteArray("Voc\xc3\xaa tem ouro.") << QByteArray("You have <CUSTOM0> gold.") << M;
        // Bethesda.
        QTest::newRow("alias moved")
            << "bethesda" << QByteArray("Leve <Alias=Item> at\xc3\xa9 <Alias.ShortName=Target>.")
            << QByteArray("Take <Alias=Item> to <Alias.ShortName=Target>.") << 0u;
        // The value after the equals sign is part of the token, so translating "Item" loses one
        // token and adds another.
        QTest::newRow("alias translated")
            << "bethesda" << QByteArray("Leve <Alias=Objeto>.") << QByteArray("Take <Alias=Item>.") << M;
        // Every tag is present, but </font> closes while <b> is still open. Pairs have to nest, as
        // in the crossed rows of the other profiles.
        QTest::newRow("book font left open")
            << "bethesda" << QByteArray("<font face='$HandwrittenFont'>Querido <b>irm\xc3\xa3o</font></b>")
            << QByteArray("<font face='$HandwrittenFont'>Dear <b>brother</b></font>") << M;
        // Paradox.
        QTest::newRow("colour closed")
            << "paradox" << QByteArray("\xc2\xa7YOuro\xc2\xa7!: $GOLD$") << QByteArray("\xc2\xa7YGold\xc2\xa7!: $GOLD$") << 0u;
        // The closing sign comes before the colour it should close. The tokens are the same as in
        // English, so this too is found by order alone.
        QTest::newRow("colour left open")
            << "paradox" << QByteArray("\xc2\xa7!Ouro\xc2\xa7Y: $GOLD$") << QByteArray("\xc2\xa7YGold\xc2\xa7!: $GOLD$") << M;
        QTest::newRow("variable translated")
            << "paradox" << QByteArray("$OURO$ moedas") << QByteArray("$GOLD$ coins") << M;
        // Unity rich text.
        QTest::newRow("tags moved, still nested")
            << "unity" << QByteArray("<b>Vida</b> <color=#f00>{0}</color>")
            << QByteArray("<color=#f00>{0}</color> <b>health</b>") << 0u;
        QTest::newRow("tags crossed")
            << "unity" << QByteArray("<b><i>Vida</b></i>") << QByteArray("<b><i>Health</i></b>") << M;
        // printf and .NET.
        QTest::newRow(".NET arguments reordered")
            << "printf" << QByteArray("{1} de {0:N2}") << QByteArray("{0:N2} of {1}") << 0u;
        // A named argument is found by its name, and a .NET one by its number, so both may move.
        // Plain %d and %s, two rows below, are taken by position, and swapping them would give
        // each the wrong value.
        QTest::newRow("python's named arguments reordered")
            << "printf" << QByteArray("%(count)d de %(name)s") << QByteArray("%(name)s has %(count)d")
            << 0u;
        QTest::newRow("python's named argument lost")
            << "printf" << QByteArray("%(name)s tem") << QByteArray("%(name)s has %(count)d") << M;
        QTest::newRow("printf arguments swapped")
            << "printf" << QByteArray("%d de %s") << QByteArray("%s of %d") << M;
        // Wesnoth.
        QTest::newRow("variable kept")
            << "wesnoth" << QByteArray("$name| venceu.") << QByteArray("$name| won.") << 0u;
        QTest::newRow("variable translated (wesnoth)")
            << "wesnoth" << QByteArray("$nome venceu.") << QByteArray("$name won.") << M;
        QTest::newRow("help markup crossed")
            << "wesnoth" << QByteArray("<italic>text='a'<ref>dst='b'</italic></ref>")
            << QByteArray("<italic>text='a'</italic><ref>dst='b'</ref>") << M;
        // Words in angle brackets that stand for a value to type may be translated. The next row
        // keeps this from going too far: <bold> is real markup, and leaving it out is a fault.
        QTest::newRow("value names in command help translated")
            << "wesnoth" << QByteArray("<apelido> <mensagem>") << QByteArray("<nickname> <message>")
            << 0u;
        QTest::newRow("help markup is no value name")
            << "wesnoth" << QByteArray("Unidades fortes.") << QByteArray("<bold>text='Strong'</bold> units.")
            << M;
        // Freeciv.
        // Real lines of freeciv's catalogue: the context is no part of the blanks at the start.
        QTest::newRow("context before a blank")
            << "freeciv" << QByteArray(" com ") << QByteArray("?blistbegin: with ") << 0u;
        // What stands between the question mark and the colon is a note to the translator, so
        // "Jogador" is compared with "Name" alone. The blank after the colon in the row above is
        // real text and has to be matched.
        QTest::newRow("context of the English left out")
            << "freeciv" << QByteArray("Jogador") << QByteArray("?Player:Name") << 0u;
        QTest::newRow("context does not hide a lost argument")
            << "freeciv" << QByteArray("Jogador") << QByteArray("?player:Name %s") << M;
        QTest::newRow("value names translated")
            << "freeciv" << QByteArray("Uso: /kick <nome-de-jogador>")
            << QByteArray("Usage: /kick <player-name>") << 0u;
        QTest::newRow("markup still counts")
            << "freeciv" << QByteArray("Uso: kick") << QByteArray("Usage:<br>kick") << M;
        // Only the punctuation bit is expected: once the context is set aside, "Gold!" ends in a
        // mark that "Ouro" lacks.
        QTest::newRow("context then punctuation")
            << "freeciv" << QByteArray("Ouro") << QByteArray("?gold:Gold!") << P;
    }
    // Asks the same question in two ways: verifica() gives the failing checks as bits and avisos()
    // as messages. The two must agree on every row.
    void regras() {
        QFETCH(QString, perfil);
        QFETCH(QByteArray, pt);
        QFETCH(QByteArray, en);
        QFETCH(uint, falhas);
        const Perfil p = ::perfil(perfil);
        const Opcoes o = com(p);
        QCOMPARE(uint(verifica(pt, en, o)), falhas);
        // Every failure is worded, and only failures.
        uint vistas = 0;
        for (const Aviso& a : avisos(pt, en, o)) {
            QVERIFY2(!a.texto.isEmpty(), qPrintable(QString::number(a.verificacao)));
            // One check may give several messages, so their bits are merged before the comparison.
            // A check that failed without a message, or a message for a check that passed, would
            // make the sets differ.
            vistas |= a.verificacao;
        }
        QCOMPARE(vistas, falhas);
    }

    // Each list is the complete set of messages, so a single slip must not be reported twice, such
    // as once for each of two crossed tags.
    void textos_data() {
        QTest::addColumn<QString>("perfil");
        QTest::addColumn<QByteArray>("pt");
        QTest::addColumn<QByteArray>("en");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("closed before")
            << "unity" << QByteArray("<b><i>Vida</b></i>") << QByteArray("<b><i>Health</i></b>")
            << QStringList{"A etiqueta </b> fecha antes de <i>"};
        // A tag that English closes and the translation does not is worded as a missing token, not
        // as a nesting fault.
        QTest::newRow("never closed")
            << "nwn" << QByteArray("<StartCheck>[Persuadir]") << QByteArray("<StartCheck>[Persuade]</Start>")
            << QStringList{"Falta o marcador </Start> da linha em inglês"};
        QTest::newRow("closing nothing")
            << "paradox" << QByteArray("\xc2\xa7!Ouro\xc2\xa7Y") << QByteArray("\xc2\xa7YGold\xc2\xa7!")
            << QStringList{"A etiqueta \xc2\xa7! fecha o que não foi aberto"};
        // {G=m} is in the Portuguese line alone and is optional in this profile, so the message
        // names {STRING} and says nothing of an extra code.
        QTest::newRow("optional codes are no part of the difference")
            << "chaves" << QByteArray("{G=m}Trem") << QByteArray("{STRING} train")
            << QStringList{"Falta o marcador {STRING} da linha em inglês"};
    }
    void textos() {
        QFETCH(QString, perfil);
        QFETCH(QByteArray, pt);
        QFETCH(QByteArray, en);
        QFETCH(QStringList, esperado);
        const Perfil p = ::perfil(perfil);
        QStringList t;
        // Just the token check is on; otherwise differences in punctuation or length could add
        // messages to the list.
        for (const Aviso& a : avisos(pt, en, com(p, Marcadores)))
            t << a.texto;
        QCOMPARE(t, esperado);
    }

    // The general profile is the checks' own rules, exactly: on real game text every line
    // gets the same answer with it as without a profile.
    void geralIgualAsRegras() {
        const Perfil g = perfil(QStringLiteral("geral"));
        QVERIFY(g.geral());
        QVERIFY(perfilPadrao().geral());
        for (const QString& jogo : {QStringLiteral("wesnoth"), QStringLiteral("freeciv")}) {
            const QByteArrayList en = linhasDe(jogo + QStringLiteral("_EN.txt"));
            const QByteArrayList pt = linhasDe(jogo + QStringLiteral("_BR.txt"));
            // The loop below uses one index for both files, so they must have the same number of
            // lines. It is checked first because a shorter translation would be read past its end.
            QCOMPARE(pt.size(), en.size());
            // The two sets of options have the same checks and the same 1.2, so the profile is the
            // one thing that can make an answer differ. All checks are on, to cover more than the
            // default ones.
            Opcoes sem{TodasVerificacoes, 1.2};
            const Opcoes comGeral{TodasVerificacoes, 1.2, &g};
            for (qsizetype i = 0; i < en.size(); ++i) {
                QCOMPARE(verifica(pt[i], en[i], comGeral), verifica(pt[i], en[i], sem));
                QCOMPARE(avisos(pt[i], en[i], comGeral).size(), avisos(pt[i], en[i], sem).size());
            }
        }
    }

    // The context wesnoth strips ("female^") is no part of the English line's length.
    void contextoForaDoComprimento() {
        const Perfil p = perfil(QStringLiteral("wesnoth"));
        Opcoes o = com(p, Comprimento);
        // With a ratio of 2, "Hi" allows 4 characters. "Olá, moça" has 9 and fails, "Olá" has 3
        // and passes. If "female^" were counted, the English would also have 9 characters and the
        // first line would pass.
        o.razaoMaxima = 2.0;
        QCOMPARE(uint(verifica("Ol\xc3\xa1, mo\xc3\xa7" "a", "female^Hi", o)), uint(Comprimento));
        QCOMPARE(uint(verifica("Ol\xc3\xa1", "female^Hi", o)), 0u);
    }

    // The rules a profile may set that no shipped one uses: every token in order, a length
    // ratio of its own.
    void regrasDoUsuario() {
        const Perfil p = lePerfil(QStringLiteral("x"), "[Perfil]\nOrdem=todos\nRazao=1,5\n");
        QCOMPARE(uint(verifica("{1} e {0}", "{0} and {1}", com(p, Marcadores))), uint(Marcadores));
        QCOMPARE(avisos("{1} e {0}", "{0} and {1}", com(p, Marcadores)).value(0).texto,
                 QStringLiteral("Os marcadores estão em outra ordem que na linha em inglês: "
                                "{1}, {0} no lugar de {0}, {1}"));
        QCOMPARE(uint(verifica("{0} e {1}", "{0} and {1}", com(p, Marcadores))), 0u);
        // 4 characters times 1.5 allow 6: seven fail, and exactly six pass in the next line, so
        // the limit itself is still allowed.
        QCOMPARE(uint(verifica("abcdefg", "abcd", com(p, Comprimento))), uint(Comprimento));
        QCOMPARE(uint(verifica("abcdef", "abcd", com(p, Comprimento))), 0u);
        // The ratio of the settings wins over the profile's.
        Opcoes o = com(p, Comprimento);
        // The ratio set in the options is now 2, which allows 8 characters, so the seven that
        // failed under the profile's 1.5 pass.
        o.razaoMaxima = 2.0;
        QCOMPARE(uint(verifica("abcdefg", "abcd", o)), 0u);
    }

    void comprimento() {
        // The limit is inclusive: 10 characters pass and 11 fail, and the length of the English
        // line plays no part in it. A profile that sets just this one key already stops counting
        // as the general one.
        Perfil p = lePerfil(QStringLiteral("console"), "[Perfil]\nMaximo=10\n");
        QVERIFY(!p.geral());
        const Opcoes o = com(p, Comprimento);
        QCOMPARE(uint(verifica("0123456789", "abc", o)), 0u);
        QCOMPARE(uint(verifica("01234567890", "abc", o)), uint(Comprimento));
        // A single message is expected, and it gives the length found, the limit and the profile's
        // name, so the user can tell where the limit comes from.
        const auto a = avisos("01234567890", "abc", o);
        QCOMPARE(a.size(), 1);
        QCOMPARE(a[0].texto, QStringLiteral("A linha em português tem 11 caracteres, mais que os "
                                            "10 que o perfil console permite"));
        // With the length check off the limit says nothing.
        QCOMPARE(uint(verifica("01234567890", "abc", com(p, Marcadores))), 0u);
    }

    // A user's edit that does not read is refused with its line, never taken half.
    void erros_data() {
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("pattern") << QByteArray("[Perfil]\n\nOpcional=\\{G=(\n")
                                 << "O perfil \"x\" tem um erro na linha 3: \"\\{G=(\" não é uma "
                                    "expressão regular (missing closing parenthesis).";
        // One unknown form among good ones refuses the whole profile, and the message names the
        // unknown one alone.
        QTest::newRow("form") << QByteArray("[Perfil]\nFormas=printf xml\n")
                              << "O perfil \"x\" tem um erro na linha 2: \"xml\" não é uma forma "
                                 "de código conhecida.";
        QTest::newRow("order") << QByteArray("[Perfil]\nOrdem=alguma\n")
                               << "O perfil \"x\" tem um erro na linha 2: a ordem \"alguma\" não "
                                  "é printf, todos nem nenhuma.";
        QTest::newRow("escape") << QByteArray("[Perfil]\nEscapes=n\n")
                                << "O perfil \"x\" tem um erro na linha 2: \"n\" não é um escape "
                                   "(uma barra e uma letra).";
        // The file has CR LF breaks, so the CR must be gone before the value is quoted; otherwise
        // the message would hold it after "muito".
        QTest::newRow("number") << QByteArray("[Perfil]\r\nMaximo=muito\r\n")
                                << "O perfil \"x\" tem um erro na linha 2: \"muito\" não é um "
                                   "número.";
        QTest::newRow("no equals sign") << QByteArray("[Perfil]\nFormas printf\n")
                                        << "O perfil \"x\" tem um erro na linha 2: falta o sinal "
                                           "de igual.";
    }
    // Reaching the line after the call means nothing was thrown, which is itself a failure. The
    // full text is compared, including the line number and the offending value.
    void erros() {
        QFETCH(QByteArray, texto);
        QFETCH(QString, mensagem);
        try {
            lePerfil(QStringLiteral("x"), texto);
            QFAIL("no error");
        } catch (const vr::Error& e) {
            QCOMPARE(e.message(), mensagem);
        }
    }

    // Other sections, comments and unknown keys are passed over.
    void leituraTolerante() {
        // Formas=nada would be an error inside [Perfil]; under [Outro] it is not even read. The
        // byte order mark must not spoil the first line, and both comment signs are tried.
        const Perfil p = lePerfil(QStringLiteral("x"), "\xef\xbb\xbf; comentário\n[Outro]\nFormas=nada\n"
                                                      "[Perfil]\nTitulo=Meu jogo\nCor=azul\n"
                                                      "Formas=dolares\n# fim\n");
        QCOMPARE(p.titulo, QStringLiteral("Meu jogo"));
        // The set must be exactly the dollar form, so nothing is added by default or carried over
        // from the other section.
        QCOMPARE(p.formas, Formas(FormaDolar));
    }

    // A user's file of the same name takes the shipped one's place; a new name is a new profile;
    // a name is never a path.
    void pastaDoUsuario() {
        // Four files cover the cases: one that takes a shipped name, one with a new name, one that
        // does not read, and one whose extension is not that of a profile. Expectations about the
        // list, the lookup and the guess all follow from these.
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        auto escreve = [&](const QString& nome, const QByteArray& texto) {
            QFile f(pasta.filePath(nome));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(texto);
        };
        escreve(QStringLiteral("chaves.ini"), "[Perfil]\nTitulo=Minhas chaves\nFormas=chaves\n");
        escreve(QStringLiteral("meujogo.ini"), "[Perfil]\nTitulo=Meu jogo\nFormas=dolares\n");
        escreve(QStringLiteral("quebrado.ini"), "[Perfil]\nFormas=xml\n");
        escreve(QStringLiteral("leiame.txt"), "nada");
        definePastaPerfis(pasta.path());
        const QStringList nomes = nomesPerfis();
        QCOMPARE(nomes.first(), QStringLiteral("geral"));
        QVERIFY(nomes.contains(QStringLiteral("meujogo")));
        QVERIFY(nomes.contains(QStringLiteral("paradox")));
        // The shipped and the user's profile of the same name must appear as one entry, not two.
        QCOMPARE(nomes.count(QStringLiteral("chaves")), 1);
        QVERIFY(!nomes.contains(QStringLiteral("leiame")));
        QCOMPARE(perfil(QStringLiteral("chaves")).titulo, QStringLiteral("Minhas chaves"));
        QCOMPARE(perfil(QStringLiteral("meujogo")).formas, Formas(FormaDolar));
        // A profile that is there but does not read throws, while a name that leads to none
        // returns an empty value, as the two checks below want. Callers have to handle the two
        // cases separately.
        QVERIFY_THROWS_EXCEPTION(vr::Error, perfilDoNome(QStringLiteral("quebrado")));
        QVERIFY(!perfilDoNome(QStringLiteral("../perfis/meujogo")));
        QVERIFY(!perfilDoNome(QStringLiteral("nenhum")));
        // A damaged file of the user's does not stop the guess.
        QCOMPARE(adivinhaPerfil({"$A$ e $B$", "$C$"}), QStringLiteral("paradox"));
        // The folder setting outlives this test, so it is cleared before the end. The title of the
        // shipped profile coming back shows that the user's version is not remembered.
        definePastaPerfis({});
        QCOMPARE(perfil(QStringLiteral("chaves")).titulo,
                 QStringLiteral("Códigos entre chaves (gênero e plural)"));
    }

    // A shipped profile copied out to be changed: the copy is the shipped text, read back as the
    // user's; a copy already there is never overwritten.
    void copiaParaOUsuario() {
        QTemporaryDir raiz;
        // Just the parent exists, so the copy has to create the folder. The call before the folder
        // is set must throw, which relies on the setting having been left empty by the tests
        // before.
        const QString pasta = raiz.filePath(QStringLiteral("perfis"));
        QVERIFY_THROWS_EXCEPTION(vr::Error, copiaPerfilParaUsuario(QStringLiteral("paradox")));
        definePastaPerfis(pasta);
        const QString caminho = copiaPerfilParaUsuario(QStringLiteral("paradox"));
        QCOMPARE(caminho, pasta + QStringLiteral("/paradox.ini"));
        // The shipped profiles are read from the program's built-in resources, and the copy must
        // match them byte for byte.
        QFile copia(caminho), original(QStringLiteral(":/perfis/paradox.ini"));
        QVERIFY(copia.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
        QCOMPARE(copia.readAll(), original.readAll());
        copia.close();
        // Opening for writing empties the copy and stands for the user's edit. It is closed before
        // the next call so that the new text is on disk when the profile is read again.
        QVERIFY(copia.open(QIODevice::WriteOnly));
        copia.write("[Perfil]\nTitulo=Meu Paradox\n");
        copia.close();
        // Asking again is not an error: the same path comes back and the edited file is left as it
        // is, which the title checked next confirms.
        QCOMPARE(copiaPerfilParaUsuario(QStringLiteral("paradox")), caminho);
        QCOMPARE(perfil(QStringLiteral("paradox")).titulo, QStringLiteral("Meu Paradox"));
        QVERIFY_THROWS_EXCEPTION(vr::Error, copiaPerfilParaUsuario(QStringLiteral("nenhum")));
        definePastaPerfis({});
    }

    // The guess from the codes the English file uses.
    void adivinha_data() {
        // In each row that expects a profile of its own, at least two lines hold its codes. The
        // rows below it that expect "geral" show what is too little evidence.
        QTest::addColumn<QByteArrayList>("linhas");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("string codes") << QByteArrayList{"{BLACK}Train {COMMA}", "Road", "{STRING} built"}
                                      << "chaves";
        QTest::newRow("Bethesda") << QByteArrayList{"Take <Alias=Item> to <Alias=Target>.", "Iron", "<mag> points for <dur> seconds"}
                                  << "bethesda";
        QTest::newRow("NwN") << QByteArrayList{"Well met, <FirstName>.", "<StartAction>[Attack]</Start>", "No."}
                             << "nwn";
        QTest::newRow("Paradox") << QByteArrayList{" KEY:0 \"\xc2\xa7Y$NAME$\xc2\xa7!\"", " K:0 \"[Root.GetName] won\""}
                                 << "paradox";
        QTest::newRow("TextMeshPro") << QByteArrayList{"<color=#ff0>Gold</color>", "<size=80%>small</size>", "x"}
                                     << "unity";
        QTest::newRow(".NET") << QByteArrayList{"{0} of {1}", "Total: {0:N2}"} << "printf";
        // A single brace token among three lines, and one in lower case, is not enough to leave
        // the general profile; nor is a single dollar variable in the next row.
        QTest::newRow("plain prose") << QByteArrayList{"Hello.", "Goodbye.", "A {thing}."} << "geral";
        QTest::newRow("one line is no trend")
            << QByteArrayList{"Hello.", "$A$", "Goodbye."} << "geral";
        QTest::newRow("nothing") << QByteArrayList{} << "geral";
    }
    void adivinha() {
        QFETCH(QByteArrayList, linhas);
        QFETCH(QString, esperado);
        QCOMPARE(adivinhaPerfil(linhas), esperado);
    }
    // Tries the guess on whole files, where lines without a single code are mixed with the ones
    // that give the game away, and not on a few chosen lines.
    void adivinhaJogosReais() {
        QCOMPARE(adivinhaPerfil(linhasDe(QStringLiteral("wesnoth_EN.txt"))), QStringLiteral("wesnoth"));
        QCOMPARE(adivinhaPerfil(linhasDe(QStringLiteral("freeciv_EN.txt"))), QStringLiteral("freeciv"));
    }
};

// Supplies main() without needing a display. The moc file has to be included after the class
// because the class is declared in this source file.
QTEST_GUILESS_MAIN(TestPerfil)
#include "tst_perfil.moc"
