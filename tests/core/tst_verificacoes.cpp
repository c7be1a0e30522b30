// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "core/checks/verificacoes.h"

using namespace vr::checks;

// Lets a Fecho travel through the QVariant cells of a test table, which addColumn<Fecho>() and
// QFETCH(Fecho, ...) in fecho() depend on. The macro has to stand at global scope, ahead of those
// uses, so the type is spelled with its full namespace.
Q_DECLARE_METATYPE(vr::checks::Fecho)

class TestVerificacoes : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs a slot ending in _data first, then calls the slot of the same name once for
    // each row. The column names given here must match the QFETCH names exactly, and the cells of
    // a row follow the order of the columns: Portuguese, English, expected result.
    void marcadores_data() {
        QTest::addColumn<QByteArray>("pt");
        QTest::addColumn<QByteArray>("en");
        QTest::addColumn<bool>("passa");
        QTest::newRow("same tokens")
            << QByteArray("{0} tem %d moedas") << QByteArray("{0} has %d coins") << true;
        QTest::newRow("tags moved")
            << QByteArray("<b>Oi</b>, {name}") << QByteArray("{name}, <b>hi</b>") << true;
        // A positional conversion names its own argument, so %2$s may come before %1$s without
        // changing what is printed. Compare the "sequential swapped" row, where the same kind of
        // move fails.
        QTest::newRow("positional reordered")
            << QByteArray("%2$s de %1$s") << QByteArray("%1$s's %2$s") << true;
        QTest::newRow("no tokens") << QByteArray("Ol\xc3\xa1") << QByteArray("Hello") << true;
        // This row and the next go in opposite directions: a token the Portuguese lacks fails, and
        // so does one it adds.
        QTest::newRow("missing brace")
            << QByteArray("Ol\xc3\xa1") << QByteArray("Hello {STRING}") << false;
        QTest::newRow("extra tag") << QByteArray("Ol\xc3\xa1<br>") << QByteArray("Hello") << false;
        // Tokens are matched by count: one %s covers one of the two in the English line and the
        // other stays unmatched.
        QTest::newRow("one of two") << QByteArray("%s") << QByteArray("%s and %s") << false;
        QTest::newRow("token changed") << QByteArray("{nome}") << QByteArray("{name}") << false;
        QTest::newRow("conversion changed")
            << QByteArray("%s moedas") << QByteArray("%d coins") << false;
        // The doubled backslash puts two characters in the English text, a backslash and an n, and
        // that pair is the token. It is not a line break byte.
        QTest::newRow("escape lost")
            << QByteArray("Linha um linha dois") << QByteArray("Line one\\nline two") << false;
        // Arguments taken in turn: swapping them feeds a number to a "%s".
        QTest::newRow("sequential swapped")
            << QByteArray("%d de %s") << QByteArray("%s has %d") << false;
        // Just the order among the conversions counts. Both sides read %s then %d, so the tags may
        // move around them freely.
        QTest::newRow("sequential with other tokens moved")
            << QByteArray("<b>%s</b> %d") << QByteArray("%s %d <b></b>") << true;
        // Each side has 41 tokens, and {x} goes from last place to first. The 40 conversions keep
        // their order, so the lines still match.
        QTest::newRow("many tokens (beyond the stack room)")
            << QByteArray("%s").repeated(40) + "{x}"
            << QByteArray("{x}") + QByteArray("%s").repeated(40) << true;
        // The same 41 tokens with one different name. It fails only if the comparison still looks
        // at every token when there are this many.
        QTest::newRow("many tokens, one changed")
            << QByteArray("%s").repeated(40) + "{x}"
            << QByteArray("{y}") + QByteArray("%s").repeated(40) << false;
    }
    void marcadores() {
        QFETCH(QByteArray, pt);
        QFETCH(QByteArray, en);
        QFETCH(bool, passa);
        QCOMPARE(marcadoresIguais(pt, en), passa);
    }

    // Numbers may change places, and the separator may be a point or a comma, but the digits and
    // the number of occurrences must agree.
    void numeros_data() {
        QTest::addColumn<QByteArray>("pt");
        QTest::addColumn<QByteArray>("en");
        QTest::addColumn<bool>("passa");
        QTest::newRow("same numbers moved")
            << QByteArray("3 de 10") << QByteArray("10 of 3") << true;
        QTest::newRow("thousands separator")
            << QByteArray("1.000 moedas") << QByteArray("1,000 coins") << true;
        QTest::newRow("decimal comma") << QByteArray("2,5 kg") << QByteArray("2.5 kg") << true;
        QTest::newRow("digits in tokens are the tokens' business")
            << QByteArray("{0} e %5.2f") << QByteArray("{0} and %5.2f") << true;
        // The English has a 1 inside the token and another outside it. The Portuguese has the
        // inner one alone, so the outer 1 has no partner.
        QTest::newRow("token digits do not stand in for numbers")
            << QByteArray("{1}") << QByteArray("{1} 1") << false;
        QTest::newRow("number written out")
            << QByteArray("tr\xc3\xaas vidas") << QByteArray("3 lives") << false;
        QTest::newRow("number changed") << QByteArray("5 vidas") << QByteArray("3 lives") << false;
        // Digits are compared as written, not by value: 05 and 5 are both five, yet they differ
        // here.
        QTest::newRow("leading zero counts") << QByteArray("05") << QByteArray("5") << false;
        QTest::newRow("twice against once") << QByteArray("7 e 7") << QByteArray("7") << false;
        QTest::newRow("no numbers") << QByteArray("Ol\xc3\xa1") << QByteArray("Hello") << true;
    }
    void numeros() {
        QFETCH(QByteArray, pt);
        QFETCH(QByteArray, en);
        QFETCH(bool, passa);
        QCOMPARE(numerosIguais(pt, en), passa);
    }

    // The runs of blanks at the two ends must be the same characters in the same number; what lies
    // between them is ignored.
    void brancos_data() {
        QTest::addColumn<QByteArray>("pt");
        QTest::addColumn<QByteArray>("en");
        QTest::addColumn<bool>("passa");
        QTest::newRow("none") << QByteArray("Oi") << QByteArray("Hi") << true;
        QTest::newRow("same both ends") << QByteArray("  Oi\t") << QByteArray("  Hi\t") << true;
        QTest::newRow("leading lost") << QByteArray("Oi") << QByteArray(" Hi") << false;
        QTest::newRow("trailing added") << QByteArray("Oi ") << QByteArray("Hi") << false;
        QTest::newRow("tab for space") << QByteArray("\tOi") << QByteArray(" Hi") << false;
        QTest::newRow("inner blanks do not count")
            << QByteArray("O  i") << QByteArray("H i") << true;
        // The bytes C2 A0 are the UTF-8 no-break space. Were it taken for a blank, the Portuguese
        // would have one at the end that the English lacks, and the row would fail.
        QTest::newRow("no-break space is text")
            << QByteArray("Oi\xc2\xa0") << QByteArray("Hi") << true;
    }
    void brancos() {
        QFETCH(QByteArray, pt);
        QFETCH(QByteArray, en);
        QFETCH(bool, passa);
        QCOMPARE(brancosIguais(pt, en), passa);
    }

    void fecho_data() {
        QTest::addColumn<QByteArray>("linha");
        QTest::addColumn<Fecho>("esperado");
        QTest::newRow("full stop") << QByteArray("Done.") << Fecho::Ponto;
        QTest::newRow("exclamation") << QByteArray("Go!") << Fecho::Exclamacao;
        QTest::newRow("question") << QByteArray("Why?") << Fecho::Interrogacao;
        QTest::newRow("colon") << QByteArray("Items:") << Fecho::DoisPontos;
        // The three dots must be recognised before the single one, or this line would come out as
        // Ponto.
        QTest::newRow("three dots") << QByteArray("Wait...") << Fecho::Reticencias;
        QTest::newRow("ellipsis character")
            << QByteArray("Espere\xe2\x80\xa6") << Fecho::Reticencias;
        QTest::newRow("none") << QByteArray("Sword") << Fecho::Nenhum;
        QTest::newRow("comma is none") << QByteArray("and,") << Fecho::Nenhum;
        QTest::newRow("interrobang takes the last") << QByteArray("What?!") << Fecho::Exclamacao;
        QTest::newRow("trailing blanks") << QByteArray("Done. \t") << Fecho::Ponto;
        QTest::newRow("closing quote") << QByteArray("\"Done.\"") << Fecho::Ponto;
        // Two closing marks of different byte lengths, three and two, have to be passed over
        // before the exclamation mark is reached.
        QTest::newRow("curly quote and guillemet")
            << QByteArray("\xe2\x80\x9cSim!\xe2\x80\x9d\xc2\xbb") << Fecho::Exclamacao;
        QTest::newRow("parenthesis") << QByteArray("(maybe?)") << Fecho::Interrogacao;
        QTest::newRow("tag at the end") << QByteArray("Done.<br>") << Fecho::Ponto;
        // Passing over repeats until text is met: first the escape, then the closing tag, then the
        // mark itself.
        QTest::newRow("tags and escape at the end")
            << QByteArray("<i>Done!</i>\\n") << Fecho::Exclamacao;
        QTest::newRow("markup closing bracket") << QByteArray("[b]Stop.[/b]") << Fecho::Ponto;
        // A placeholder stands for text that will be shown, so the search stops there. Skipping it
        // like a tag would reach the colon and give DoisPontos.
        QTest::newRow("placeholder at the end") << QByteArray("Name: %s") << Fecho::Nenhum;
        QTest::newRow("brace at the end") << QByteArray("Gold: {0}") << Fecho::Nenhum;
        QTest::newRow("markup name at the end") << QByteArray("Press [A]") << Fecho::Nenhum;
        // In this row and the two after it no text is left to judge, so the backward search must
        // end at the start of the line and answer Nenhum.
        QTest::newRow("only a token") << QByteArray("{0}") << Fecho::Nenhum;
        QTest::newRow("only quotes") << QByteArray("\"\"") << Fecho::Nenhum;
        QTest::newRow("empty") << QByteArray() << Fecho::Nenhum;
    }
    void fecho() {
        QFETCH(QByteArray, linha);
        QFETCH(Fecho, esperado);
        QCOMPARE(pontuacaoFinal(linha), esperado);
    }

    void comprimento_data() {
        QTest::addColumn<QByteArray>("pt");
        QTest::addColumn<QByteArray>("en");
        QTest::addColumn<double>("razao");
        QTest::addColumn<bool>("passa");
        // A ratio of 0 turns the limit off: 100 characters against 1 pass.
        QTest::newRow("off") << QByteArray(100, 'a') << QByteArray("a") << 0.0 << true;
        // The limit itself is accepted: 10 x 1.5 = 15, so 15 characters pass and the 16 of the
        // next row do not.
        QTest::newRow("at the limit") << QByteArray(15, 'a') << QByteArray(10, 'b') << 1.5 << true;
        QTest::newRow("one beyond") << QByteArray(16, 'a') << QByteArray(10, 'b') << 1.5 << false;
        // Characters, not bytes: ten "ã" are twenty bytes.
        QTest::newRow("accents count once")
            << QByteArray("\xc3\xa3").repeated(10) << QByteArray(10, 'b') << 1.0 << true;
    }
    void comprimento() {
        QFETCH(QByteArray, pt);
        QFETCH(QByteArray, en);
        QFETCH(double, razao);
        QFETCH(bool, passa);
        QCOMPARE(comprimentoAceito(pt, en, razao), passa);
    }

    // The combined call: what each switch lets through, and the lines it never judges.
    void verificaTudo_data() {
        QTest::addColumn<QByteArray>("pt");
        QTest::addColumn<QByteArray>("en");
        QTest::addColumn<uint>("ligadas");
        QTest::addColumn<double>("razao");
        QTest::addColumn<uint>("falhas");
        // The default switches leave Comprimento out, as the "usual" row of opcoesDoTexto_data()
        // shows by listing the other four names.
        const uint padrao = Opcoes{}.ligadas;
        QTest::newRow("good line") << QByteArray("Voc\xc3\xaa tem %d moedas.")
                                   << QByteArray("You have %d coins.") << padrao << 0.0 << 0u;
        // Every check fails at once: the Portuguese lacks %d and the 3, adds a leading space and
        // drops the full stop. Both lines have 21 characters, and a ratio of 0.5 allows 10.5.
        QTest::newRow("everything wrong")
            << QByteArray(" Voc\xc3\xaa tem tr\xc3\xaas moedas")
            << QByteArray("You have %d coins: 3.") << uint(TodasVerificacoes) << 0.5
            << uint(TodasVerificacoes);
        QTest::newRow("switched off")
            << QByteArray(" Oi") << QByteArray("Hi {0} 3.") << 0u << 0.0 << 0u;
        // The token and the full stop are missing as well, but a check that is switched off must
        // leave its bit clear.
        QTest::newRow("only numbers on")
            << QByteArray("Oi") << QByteArray("Hi {0} 3.") << uint(Numeros) << 0.0 << uint(Numeros);
        // The length check needs both its bit and a ratio above 0. Here 9 characters against 2
        // pass because the ratio is 0.
        QTest::newRow("length bit without ratio")
            << QByteArray("Ol\xc3\xa1 mundo") << QByteArray("Hi") << uint(Comprimento) << 0.0 << 0u;
        // A line made of blanks counts as empty. Without that rule the missing token, the blanks
        // and the full stop would all be reported.
        QTest::newRow("empty Portuguese: untranslated, not checked")
            << QByteArray("  ") << QByteArray("Hi {0}.") << padrao << 0.0 << 0u;
        QTest::newRow("no English line")
            << QByteArray("Oi {0}.") << QByteArray() << padrao << 0.0 << 0u;
    }
    void verificaTudo() {
        QFETCH(QByteArray, pt);
        QFETCH(QByteArray, en);
        QFETCH(uint, ligadas);
        QFETCH(double, razao);
        QFETCH(uint, falhas);
        const Opcoes o{ligadas, razao};
        QCOMPARE(uint(verifica(pt, en, o)), falhas);
        // The wording covers exactly the checks that failed.
        uint vistas = 0;
        for (const Aviso& a : avisos(pt, en, o)) {
            QVERIFY(!a.texto.isEmpty());
            vistas |= a.verificacao;
        }
        // Equality catches both a failed check with no notice and a notice for a check that
        // passed. Several notices for one check are fine, since their bits are merged with OR.
        QCOMPARE(vistas, falhas);
    }

    // A token, a number or an accented letter is seen wherever it stands in the line: lines
    // are read several bytes at a time, and each position of those words and of the bytes
    // after them must count.
    void emQualquerPosicao_data() {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<uint>("falha");
        QTest::newRow("brace token") << QByteArray("{0}") << uint(Marcadores);
        QTest::newRow("printf") << QByteArray("%d") << uint(Marcadores);
        QTest::newRow("tag") << QByteArray("<i>") << uint(Marcadores);
        QTest::newRow("bracket") << QByteArray("[b]") << uint(Marcadores);
        QTest::newRow("escape") << QByteArray("\\n") << uint(Marcadores);
        QTest::newRow("digit 0") << QByteArray("0") << uint(Numeros);
        QTest::newRow("digit 9") << QByteArray("9") << uint(Numeros);
    }
    void emQualquerPosicao() {
        QFETCH(QByteArray, item);
        QFETCH(uint, falha);
        // With just these two switches on, the result must be exactly the one bit of the row. For
        // {0} this also shows that the digit inside a token is not reported as a number.
        const Opcoes o{uint(Marcadores | Numeros), 0.0};
        // Bytes next to the ranges looked for: '/' and ':' around the digits, 'z' and '~'.
        const QByteArray texto("abc/:z~xyzw/:abcz~xywv:/qrstuvwxyzab");
        // The end is included, so the item is also tried after the last character: 36 characters
        // give 37 positions.
        for (qsizetype k = 0; k <= texto.size(); ++k) {
            // insert() changes the array it is called on, so each round starts from a fresh copy
            // of the constant text.
            const QByteArray com = QByteArray(texto).insert(k, item);
            QCOMPARE(uint(verifica(com, texto, o)), falha);
            // With the item on both sides nothing may be reported, wherever it stands.
            QCOMPARE(uint(verifica(com, com, o)), 0u);
        }
    }
    // Characters, not bytes, at every length: n two-byte letters against n ASCII letters fit a
    // ratio of 1, one more does not.
    void comprimentoEmQualquerTamanho() {
        const Opcoes o{uint(Comprimento), 1.0};
        for (int n = 1; n <= 40; ++n) {
            const QByteArray pt = QByteArray("\xc3\xa3").repeated(n);
            // The Portuguese takes 2n bytes for n characters, so a count of bytes would fail here
            // from n = 1 on.
            QCOMPARE(uint(verifica(pt, QByteArray(n, 'b'), o)), 0u);
            QCOMPARE(uint(verifica(pt + "a", QByteArray(n, 'b'), o)), uint(Comprimento));
            // Three-byte characters (the euro sign) with ASCII between them.
            const QByteArray misto = QByteArray("\xe2\x82\xac" "a").repeated(n);
            // Each repeat is four bytes but two characters, so 2n letters fit exactly and 2n - 1
            // are one too few. The literal above is split because an "a" right after \xac would be
            // read as part of the hex escape.
            QCOMPARE(uint(verifica(misto, QByteArray(2 * n, 'b'), o)), 0u);
            QCOMPARE(uint(verifica(misto, QByteArray(2 * n - 1, 'b'), o)), uint(Comprimento));
        }
    }

    // The whole list is compared, so wording, number and order of the notices are all fixed:
    // missing tokens before extra ones, the start of the line before its end. A row's two lines
    // must not differ in any other way, or a further notice would appear.
    void textosDosAvisos_data() {
        QTest::addColumn<QByteArray>("pt");
        QTest::addColumn<QByteArray>("en");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("missing and extra token")
            << QByteArray("Ol\xc3\xa1 {nome}") << QByteArray("Hello {STRING}")
            << QStringList{"Falta o marcador {STRING} da linha em inglês",
                           "Sobra o marcador {nome}, que não está na linha em inglês"};
        QTest::newRow("one of two missing")
            << QByteArray("%s") << QByteArray("%s, %s")
            << QStringList{"Falta o marcador %s da linha em inglês"};
        // Nothing is missing or extra here, so a single notice gives both sequences, the
        // Portuguese one first.
        QTest::newRow("order") << QByteArray("%d de %s") << QByteArray("%s has %d")
                               << QStringList{
                                      "Os marcadores de formato estão em outra ordem que na "
                                      "linha em inglês: %d, %s no lugar de %s, %d"};
        QTest::newRow("number") << QByteArray("tr\xc3\xaas") << QByteArray("3")
                                << QStringList{"Falta o número 3 da linha em inglês"};
        // Two spaces against a tab at the start, one space against nothing at the end. The wording
        // has to cover singular, plural and none.
        QTest::newRow("blanks both ends")
            << QByteArray("\tOi") << QByteArray("  Hi ")
            << QStringList{"Os brancos no início diferem da linha em inglês: 2 espaços no inglês, "
                           "1 tabulação no português",
                           "Os brancos no fim diferem da linha em inglês: 1 espaço no inglês, "
                           "nenhum branco no português"};
        QTest::newRow("punctuation")
            << QByteArray("Oi") << QByteArray("Hi!")
            << QStringList{"A pontuação final difere da linha em inglês: ponto "
                           "de exclamação no inglês, nenhuma pontuação no português"};
    }
    void textosDosAvisos() {
        QFETCH(QByteArray, pt);
        QFETCH(QByteArray, en);
        QFETCH(QStringList, esperado);
        QStringList textos;
        for (const Aviso& a : avisos(pt, en, Opcoes{}))
            textos << a.texto;
        QCOMPARE(textos, esperado);
    }

    void textoDoComprimento() {
        const auto a = avisos(QByteArray(16, 'a'), QByteArray(10, 'b'), Opcoes{Comprimento, 1.5});
        // A failed QCOMPARE leaves the function, so a[0] is not touched when the list is empty.
        QCOMPARE(a.size(), 1);
        QCOMPARE(a[0].texto,
                 QStringLiteral("A linha em português tem 16 caracteres, mais de 1,5 vezes "
                                "os 10 da linha em inglês"));
    }

    void opcoesDoTexto_data() {
        QTest::addColumn<QString>("ligadas");
        QTest::addColumn<QString>("razao");
        QTest::addColumn<uint>("bits");
        QTest::addColumn<double>("razaoLida");
        QTest::newRow("usual") << "marcadores,numeros,brancos,pontuacao"
                               << "" << uint(Opcoes{}.ligadas) << 0.0;
        // Blanks around a name are trimmed, and empty or unknown names are skipped without
        // spoiling the rest. The ratio is read with a decimal comma as well as a point.
        QTest::newRow("blanks and unknown names") << " numeros , ortografia,,comprimento "
                                                  << "1,5" << uint(Numeros | Comprimento) << 1.5;
        // The ratio is read on its own, even when no check is switched on.
        QTest::newRow("none") << ""
                              << "2" << 0u << 2.0;
        QTest::newRow("decimal point") << "comprimento"
                                       << "1.25" << uint(Comprimento) << 1.25;
        // A ratio that cannot be used, whether not a number, negative or infinite, becomes 0. The
        // Comprimento bit stays set, but with a ratio of 0 the check reports nothing.
        QTest::newRow("not a number") << "comprimento"
                                      << "muito" << uint(Comprimento) << 0.0;
        QTest::newRow("negative") << "comprimento"
                                  << "-2" << uint(Comprimento) << 0.0;
        QTest::newRow("infinite") << "comprimento"
                                  << "inf" << uint(Comprimento) << 0.0;
    }
    void opcoesDoTexto() {
        QFETCH(QString, ligadas);
        QFETCH(QString, razao);
        QFETCH(uint, bits);
        QFETCH(double, razaoLida);
        // The namespace is needed: inside the class the plain name finds this test slot, which
        // hides the function being tested.
        const Opcoes o = vr::checks::opcoesDoTexto(ligadas, razao);
        QCOMPARE(uint(o.ligadas), bits);
        QCOMPARE(o.razaoMaxima, razaoLida);
        // Written back and read again, the switches are the same.
        QCOMPARE(vr::checks::opcoesDoTexto(textoDasLigadas(o.ligadas), u"").ligadas, o.ligadas);
    }

    void nomes() {
        // Each name must lead back to its own bit. The list is written by hand, so a new check has
        // to be added here to be covered.
        for (Verificacao v : {Marcadores, Numeros, Brancos, Pontuacao, Comprimento})
            QCOMPARE(verificacaoDoNome(nomeVerificacao(v)), Verificacoes(v));
        // An unknown name gives an empty set of flags.
        QCOMPARE(verificacaoDoNome(u"outra"), Verificacoes(0));
    }
};

// Makes a main() that needs no display. The moc file must be included after it because the
// Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TestVerificacoes)
#include "tst_verificacoes.moc"
