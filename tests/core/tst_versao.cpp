// SPDX-License-Identifier: GPL-3.0-or-later
#include <QJsonDocument>
#include <QtTest>

#include "arquivosteste.h"
#include "core/text/arquivopainel.h"
#include "core/versao/atualizacao.h"
#include "core/versao/diferencapalavras.h"

using namespace vr::versao;

namespace {

// Builds the lines of a test text from a compact string, one UTF-8 line per part between bars.
// Empty parts are kept: "Start||Quit" gives three lines, the middle one empty, and a leading bar
// gives an empty first line.
QByteArrayList linhas(const QString& s) {
    QByteArrayList l;
    // Splitting an empty string gives one empty part, so without this return "" would stand for a
    // text of one empty line instead of a text with no lines, and the rows "vazios", "tudo novo"
    // and "tudo removido" would change meaning.
    if (s.isEmpty())
        return l;
    for (const QString& x : s.split(u'|'))
        l << x.toUtf8();
    return l;
}

// A new line as the tables write it: "=3" unchanged from old line 3 (in place), "m3" moved
// from 3, "~3" changed from 3, "+" new.
QString descreve(const LinhaNova& l) {
    // The moved flag is read only for unchanged lines, so a changed line that also moved would
    // still be written "~".
    switch (l.estado) {
    case Estado::Inalterada:
        return (l.movida ? u'm' : u'=') + QString::number(l.antiga);
    case Estado::Alterada:
        return u'~' + QString::number(l.antiga);
    case Estado::Nova:
        return QStringLiteral("+");
    }
    return {};
}

// Fixture bytes go through toEditorText before they are split, so the comparison gets lines of
// editor text and not of the raw file.
QByteArrayList leFixture(const QString& nome) {
    return linhasDoTexto(vr::arquivopainel::toEditorText(
        teste::lerArquivo(QStringLiteral(VELARUNE_TEST_DATA "/versao/") + nome)));
}

} // namespace

// Qt Test runs each slot once for every row of the slot named after it with _data. Several slots
// share their name with the function they exercise, and inside the class the slot hides that
// function; this is why the bodies write vr::versao::compara, vr::versao::levaNumeros and
// vr::versao::linhasDoTexto in full.
class TestVersao : public QObject {
    Q_OBJECT

private slots:
    void compara_data();
    void compara();
    void atualizacoesReais_data();
    void atualizacoesReais();
    void levaNumeros_data();
    void levaNumeros();
    void traducoesLevadas();
    void relatorio();
    void linhasDoTexto_data();
    void linhasDoTexto();
    void palavras_data();
    void palavras();
};

void TestVersao::compara_data() {
    QTest::addColumn<QString>("antigo");
    QTest::addColumn<QString>("novo");
    QTest::addColumn<QString>("esperado");  // one entry per new line, see descreve()
    QTest::addColumn<QString>("removidas"); // old lines, comma-separated

    QTest::newRow("iguais") << "Start|Load game|Quit" << "Start|Load game|Quit" << "=0 =1 =2"
                            << "";
    QTest::newRow("vazios") << "" << "" << "" << "";
    QTest::newRow("tudo novo") << "" << "Start|Quit" << "+ +" << "";
    // With no new lines there is nothing to describe, and the old lines show up only in the
    // removed list.
    QTest::newRow("tudo removido") << "Start|Quit" << "" << "" << "0,1";
    QTest::newRow("inserida no alto desloca o resto")
        << "Start|Load game|Options|Quit" << "Credits|Start|Load game|Options|Quit"
        << "+ =0 =1 =2 =3" << "";
    QTest::newRow("apagada") << "Start|Load game|Options|Quit" << "Start|Options|Quit"
                             << "=0 =2 =3" << "1";
    // Either block could be said to have moved. The shorter one is expected to carry the mark:
    // Shield and Helmet (old 6 and 7) are "m", while the three spells (old 3 to 5) count as in
    // place.
    QTest::newRow("bloco movido")
        << "Sword|Axe|Bow|Fire spell|Ice spell|Heal spell|Shield|Helmet"
        << "Sword|Axe|Bow|Shield|Helmet|Fire spell|Ice spell|Heal spell"
        << "=0 =1 =2 m6 m7 =3 =4 =5" << "";
    // A reworded line still refers to its old line, so it is neither new nor leaves its old line
    // among the removed.
    QTest::newRow("linha reescrita no lugar")
        << "Start|Load the saved game|Quit" << "Start|Load a saved game|Quit" << "=0 ~1 =2" << "";
    QTest::newRow("número mudou")
        << "Start|Level 3|Quit" << "Start|Level 4|Quit" << "=0 ~1 =2" << "";
    // An unrelated line in the place of another is new; the old one is removed.
    QTest::newRow("outra linha no lugar, muitas")
        << "Start|Load the saved game|Delete the saved game|Quit"
        << "Start|Xyz|Load the saved games|Quit" << "=0 + ~1 =3" << "2";
    QTest::newRow("reescrita e inserida no mesmo trecho")
        << "Start|You have no gold left.|Quit"
        << "Start|Buy more in the shop.|You have no gold left now.|Quit" << "=0 + ~1 =2" << "";
    // Repeated short lines follow their neighbours, never the first occurrence.
    QTest::newRow("repetidas seguem os vizinhos")
        << "Save game|Yes|No|Load game|Yes|No|Quit game|Yes|No"
        << "Save game|Yes|No|Quit game|Yes|No" << "=0 =1 =2 =6 =7 =8" << "3,4,5";
    QTest::newRow("repetida apagada entre únicas")
        << "Save game|Back|Load game|Back|Options|Back|Quit"
        << "Save game|Back|Load game|Options|Back|Quit" << "=0 =1 =2 =4 =5 =6" << "3";
    QTest::newRow("bloco com repetidas movido")
        << "Title|Save game|Back|Load game|Back|Options|Back|Credits|Back|End"
        << "Title|Credits|Back|Save game|Back|Load game|Back|Options|Back|End"
        << "=0 m7 m8 =1 =2 =3 =4 =5 =6 =9" << "";
    // One copy removed here and one added there: no move, the memory has its translation.
    QTest::newRow("repetida removida e outra acrescentada longe")
        << "Start|OK|Load game|Options|Credits|OK|Quit|End"
        << "Start|Load game|Options|OK|Credits|OK|Quit|End" << "=0 =2 =3 + =4 =5 =6 =7" << "1";
    // No line is unique here, so there are no neighbours to follow: the copies pair in order and
    // the one left over, the last, is new.
    QTest::newRow("só repetidas, uma a mais")
        << "OK|OK|OK" << "OK|OK|OK|OK" << "=0 =1 =2 +" << "";
    QTest::newRow("linhas vazias contam como linhas")
        << "Start||Quit" << "Start|New line||Quit" << "=0 + =1 =2" << "";
}

// Comparing the joined strings checks the number and order of the entries as well as their values,
// and a failure prints the whole mapping. The removed lines are expected in ascending order.
void TestVersao::compara() {
    QFETCH(QString, antigo);
    QFETCH(QString, novo);
    QFETCH(QString, esperado);
    QFETCH(QString, removidas);
    const Comparacao c = vr::versao::compara(linhas(antigo), linhas(novo));
    QStringList obtido;
    for (const LinhaNova& l : c.linhas)
        obtido << descreve(l);
    QCOMPARE(obtido.join(u' '), esperado);
    QStringList rem;
    for (int j : c.removidas)
        rem << QString::number(j);
    QCOMPARE(rem.join(u','), removidas);
}

// Each row is the prefix of five fixture files: the old text in three languages, the new English
// one and the expected result.
void TestVersao::atualizacoesReais_data() {
    QTest::addColumn<QString>("jogo");
    QTest::newRow("freeciv") << "freeciv";
    QTest::newRow("wesnoth") << "wesnoth";
}

// Updates built from real game text (tests/data/versao/gera_versoes.py): every unchanged entry
// carried to its new line, every reworded one a candidate from its own old line, every new one
// empty; the translations carried are the old ones, byte for byte.
void TestVersao::atualizacoesReais() {
    QFETCH(QString, jogo);
    const QByteArrayList en = leFixture(jogo + "_antigo_EN.txt");
    const QByteArrayList sp = leFixture(jogo + "_antigo_SP.txt");
    const QByteArrayList br = leFixture(jogo + "_antigo_BR.txt");
    const QByteArrayList novo = leFixture(jogo + "_novo_EN.txt");
    // One entry per new line, such as "inalterada 12" or "nova -". Empty parts are skipped, so the
    // line break that ends the file does not add an entry.
    const QStringList esperado =
        QString::fromLatin1(teste::lerArquivo(QStringLiteral(VELARUNE_TEST_DATA "/versao/") +
                                              jogo + "_esperado.txt"))
            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The sizes are settled before the loop, which uses one index for all the lists; a failed
    // check leaves the test here. The minimum keeps an empty or truncated fixture from passing
    // with nothing compared.
    QVERIFY(en.size() > 2000);
    QCOMPARE(esperado.size(), novo.size());
    QCOMPARE(sp.size(), en.size());

    const Atualizacao a = atualiza(en, novo, sp, br);
    QCOMPARE(qsizetype(a.comparacao.linhas.size()), novo.size());
    QCOMPARE(a.portugues.size(), novo.size());
    QSet<int> usadas;
    for (qsizetype i = 0; i < novo.size(); ++i) {
        const LinhaNova& l = a.comparacao.linhas[size_t(i)];
        const QStringList e = esperado[i].split(u' ');
        // Rebuilds the entry in the form of the expected file, with "-" for a negative old line,
        // so state and origin are checked by one string comparison.
        const QString obtido = QStringLiteral("%1 %2").arg(
            l.estado == Estado::Inalterada ? "inalterada"
            : l.estado == Estado::Alterada ? "alterada"
                                           : "nova",
            l.antiga < 0 ? QStringLiteral("-") : QString::number(l.antiga));
        if (obtido != esperado[i])
            QFAIL(qPrintable(QStringLiteral("linha %1 \"%2\": %3, esperado %4")
                                 .arg(i)
                                 .arg(QString::fromUtf8(novo[i]), obtido, esperado[i])));
        if (l.antiga >= 0)
            usadas.insert(l.antiga);
        // Only unchanged lines must match the old translation exactly. A changed line may have had
        // its numbers replaced, so it is only required to have a candidate.
        if (e[0] == u"inalterada") {
            QCOMPARE(a.portugues[i], br[l.antiga]);
            QCOMPARE(a.espanhol[i], sp[l.antiga]);
        } else if (e[0] == u"nova") {
            QVERIFY(a.portugues[i].isEmpty());
        } else {
            QVERIFY(!a.portugues[i].isEmpty());
        }
    }
    // An old line is either used by a new one or reported as removed. The first check rules out
    // both at once, and the total that follows catches an old line missing from both.
    for (int j : a.comparacao.removidas)
        QVERIFY(!usadas.contains(j));
    QCOMPARE(qsizetype(usadas.size() + a.comparacao.removidas.size()), en.size());
    const Contagem n = conta(a.comparacao);
    // The one count serves both rows, so the two sets of fixtures must keep the same number of
    // moved lines.
    QCOMPARE(n.movidas, 15);
}

void TestVersao::levaNumeros_data() {
    QTest::addColumn<QString>("antigo");
    QTest::addColumn<QString>("novo");
    QTest::addColumn<QString>("traducao");
    QTest::addColumn<QString>("esperada");
    QTest::newRow("um número") << "Level 3" << "Level 4" << "Nível 3" << "Nível 4";
    // Numbers are matched by value, not by position: 5 becomes 7 and 2 becomes 3, although the
    // translation mentions the 2 first.
    QTest::newRow("dois, trocados de ordem na tradução")
        << "Deals 5 damage for 2 turns" << "Deals 7 damage for 3 turns"
        << "Por 2 turnos causa 5 de dano" << "Por 3 turnos causa 7 de dano";
    // When the same old value has two new ones, order decides: the first 8 becomes 9 and the
    // second becomes 12.
    QTest::newRow("o mesmo número duas vezes")
        << "Size 8 to 8" << "Size 9 to 12" << "Tamanho 8 a 8" << "Tamanho 9 a 12";
    // The words around the number differ too, so the 3 is not replaced even though the translation
    // contains it.
    QTest::newRow("texto também mudou: tradução como estava")
        << "Level 3" << "Stage 4" << "Nível 3" << "Nível 3";
    QTest::newRow("sem números") << "Start" << "Begin" << "Iniciar" << "Iniciar";
    // The old 3 is written as a word in the translation, so there are no digits to replace and the
    // text comes back unchanged.
    QTest::newRow("número que a tradução não tem")
        << "Level 3" << "Level 4" << "Nível três" << "Nível três";
    // Only the number equal to the old value changes; the 1 has no counterpart in the English line
    // and stays.
    QTest::newRow("outro número da tradução fica")
        << "Level 3" << "Level 4" << "Fase 1, nível 3" << "Fase 1, nível 4";
    QTest::newRow("número com mais dígitos") << "1453 AD" << "1454 AD" << "1453 d.C." << "1454 d.C.";
}

void TestVersao::levaNumeros() {
    QFETCH(QString, antigo);
    QFETCH(QString, novo);
    QFETCH(QString, traducao);
    QFETCH(QString, esperada);
    QCOMPARE(QString::fromUtf8(vr::versao::levaNumeros(antigo.toUtf8(), novo.toUtf8(),
                                                      traducao.toUtf8())),
             esperada);
}

// The translations move with their lines; a changed line keeps the old one as its candidate
// (its numbers carried), a new one is empty, and short translation files give empty lines.
void TestVersao::traducoesLevadas() {
    // The Spanish list has two lines for four old ones, and "Yes" and "Quit" trade places, which
    // tests a move and a short file together.
    const Atualizacao a =
        atualiza(linhas("Start|Level 3|Yes|Quit"), linhas("Credits|Start|Level 4|Quit|Yes"),
                 linhas("Iniciar|Nivel 3"), linhas("Começar|Nível 3|Sim|Sair"));
    QCOMPARE(a.portugues, linhas("|Começar|Nível 4|Sair|Sim"));
    QCOMPARE(a.espanhol, linhas("|Iniciar|Nivel 4||"));
}

void TestVersao::relatorio() {
    const QByteArrayList antigo = linhas("Start|Old entry|Level 3|Quit");
    const Comparacao c = vr::versao::compara(antigo, linhas("Start|Level 4|New entry here|Quit"));
    // The exact bytes are compared, including key order, spacing and the final line break. Lines
    // count from 0 and a new line has null as its old one.
    QCOMPARE(relatorioJson(c),
             QByteArray("{\"linhas\": [{\"linha\": 0, \"estado\": \"inalterada\", \"antiga\": 0}, "
                        "{\"linha\": 1, \"estado\": \"alterada\", \"antiga\": 2}, "
                        "{\"linha\": 2, \"estado\": \"nova\", \"antiga\": null}, "
                        "{\"linha\": 3, \"estado\": \"inalterada\", \"antiga\": 3}], "
                        "\"removidas\": [1]}\n"));
    const QJsonDocument doc = QJsonDocument::fromJson(relatorioJson(c));
    QVERIFY(doc.isObject());
    const QString texto = relatorioTexto(c, antigo, linhas("Começar|Entrada antiga|Nível 3|Sair"));
    QVERIFY2(texto.contains(QStringLiteral("Removidas: 1")), qPrintable(texto));
    QVERIFY2(texto.contains(QStringLiteral("Linha 2\n  Inglês: Old entry\n  Português: Entrada "
                                           "antiga")),
             qPrintable(texto));
}

void TestVersao::linhasDoTexto_data() {
    QTest::addColumn<QByteArray>("texto");
    QTest::addColumn<QByteArrayList>("linhas");
    // A final break ends the last line and does not start another, so this row and the next give
    // the same two lines.
    QTest::newRow("quebra final") << QByteArray("a\r\nb\r\n") << QByteArrayList{"a", "b"};
    QTest::newRow("sem quebra final") << QByteArray("a\r\nb") << QByteArrayList{"a", "b"};
    // No bytes mean no lines, while a single break, in the next row, means one empty line.
    QTest::newRow("vazio") << QByteArray() << QByteArrayList{};
    QTest::newRow("uma linha vazia") << QByteArray("\r\n") << QByteArrayList{""};
    // A lone CR and a lone LF each end a line, so the two LFs in a row leave an empty line between
    // "b" and "c".
    QTest::newRow("CR e LF sozinhos") << QByteArray("a\rb\n\nc") << QByteArrayList{"a", "b", "", "c"};
}

void TestVersao::linhasDoTexto() {
    QFETCH(QByteArray, texto);
    // The fetched name must equal the column name; inside this slot it hides the helper linhas().
    QFETCH(QByteArrayList, linhas);
    QCOMPARE(vr::versao::linhasDoTexto(texto), linhas);
}

void TestVersao::palavras_data() {
    QTest::addColumn<QString>("antigo");
    QTest::addColumn<QString>("novo");
    QTest::addColumn<QString>("marcadoAntigo");
    QTest::addColumn<QString>("marcadoNovo");
    QTest::newRow("uma palavra trocada")
        << "Load the saved game" << "Load a saved game" << "Load <b><u>the</u></b> saved game"
        << "Load <b><u>a</u></b> saved game";
    // A word that was only added marks the new side; the old text comes back without any mark.
    QTest::newRow("palavra acrescentada")
        << "You cannot research this." << "You cannot now research this."
        << "You cannot research this." << "You cannot <b><u>now</u></b> research this.";
    // Digit and sign both changed and touch each other, so they share one marked stretch instead
    // of getting one each.
    QTest::newRow("número e sinal") << "Level 3!" << "Level 4?"
                                    << "Level <b><u>3!</u></b>" << "Level <b><u>4?</u></b>";
    // The tags of the text itself are escaped while the marks are real markup, and only the word
    // between the tags is marked because the tags are equal on both sides.
    QTest::newRow("marcação escapada")
        << "<b>Gold</b> & more" << "<b>Silver</b> & more"
        << "&lt;b&gt;<b><u>Gold</u></b>&lt;/b&gt; &amp; more"
        << "&lt;b&gt;<b><u>Silver</u></b>&lt;/b&gt; &amp; more";
}

void TestVersao::palavras() {
    QFETCH(QString, antigo);
    QFETCH(QString, novo);
    QFETCH(QString, marcadoAntigo);
    QFETCH(QString, marcadoNovo);
    // One call gives the stretches of both texts. Each list belongs to its own text and must be
    // applied to that one.
    const DiferencaPalavras d = diferencaPalavras(antigo, novo);
    QCOMPARE(marcaTrechos(antigo, d.antigo), marcadoAntigo);
    QCOMPARE(marcaTrechos(novo, d.novo), marcadoNovo);
}

// This main creates a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestVersao)
#include "tst_versao.moc"
