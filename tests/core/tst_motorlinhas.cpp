// SPDX-License-Identifier: GPL-3.0-or-later
#include <QRandomGenerator>
#include <QTest>

#include <vector>

#include "core/linhas/divisor.h"
#include "core/linhas/lacuna.h"
#include "core/linhas/motorlinhas.h"
#include "core/tools/traducao.h"

using namespace vr::linhas;

// Checks an engine that holds state bits for the lines of a Portuguese pane paired by index with
// an English one, and keeps them right while either pane is edited. The usual path is to load both
// texts with carrega, change a copy of the lines, tell the engine with substitui, and compare its
// answers with a plain line-by-line evaluation of the copy. Some bits are worked out by the
// engine, while others are set from outside and must move, stay or lapse with their lines. The
// line splitter, the gap array and two searches that need no engine are tested beside it.
Q_DECLARE_METATYPE(std::vector<int>)
Q_DECLARE_METATYPE(Lado)

namespace {

// "a|b|c" is three lines; "" is the one empty line of an empty text.
QByteArrayList lista(const char* s) {
    return QByteArray(s).split('|');
}

// The reverse of lista for the engine: lines joined by CR LF are split back into the same list,
// provided no line holds a CR or LF of its own.
QByteArray junta(const QByteArrayList& linhas) {
    return linhas.join("\r\n");
}

// The reader keeps a reference to the list, so the list must outlive it and must already hold the
// text as it is after the edit. An index outside the list gives a null view instead of an access
// out of range.
LeitorLinha leitorDe(const QByteArrayList& linhas) {
    return [&linhas](int i) {
        return i >= 0 && i < linhas.size() ? QByteArrayView(linhas[i]) : QByteArrayView();
    };
}

// Copies every line out of the splitter, so the result does not depend on the text staying alive.
// An empty text gives one empty line, never an empty list.
QByteArrayList divide(QByteArrayView texto) {
    QByteArrayList r;
    DivisorLinhas d(texto);
    while (d.temMais())
        r << d.proxima().toByteArray();
    return r;
}

// The untranslated lines worked out line by line from the texts, as the rule says.
std::vector<int> esperadas(const QByteArrayList& en, const QByteArrayList& pt) {
    std::vector<int> v;
    for (int i = 0; i < pt.size(); ++i) {
        // A Portuguese line past the end of the English text is judged against a null view, which
        // leaves only its own emptiness to make it untranslated.
        if (vr::traducao::naoTraduzida(pt[i],
                                       i < en.size() ? QByteArrayView(en[i]) : QByteArrayView()))
            v.push_back(i);
    }
    return v;
}

std::vector<int> doMotor(const MotorLinhas& m) {
    std::vector<int> v;
    // Asks from one line before the start to past the end on purpose: for three lines it asks -1
    // to 4. The engine has to answer those indices without the bit, or the list would not match.
    for (int i = -1; i <= m.linhas(Lado::Portugues) + 1; ++i) {
        if (m.estado(i) & NaoTraduzida)
            v.push_back(i);
    }
    return v;
}

// Line of a byte position and line count, as the editor counts them.
int linhaDe(QByteArrayView texto, qsizetype pos) {
    // Counts the lines of the text up to the position and takes one off. In "a\r\nb" position 3
    // leaves "a\r\n", two lines, so the answer is 1. Position 2, between CR and LF, leaves "a\r"
    // and also gives 1, because a CR at the end of the prefix is a break of its own.
    return int(divide(texto.first(pos)).size()) - 1;
}

} // namespace

// Only the private slots are run as tests. The helpers confere and aplica are plain static
// members, so Qt Test does not call them.
class TestMotorLinhas : public QObject {
    Q_OBJECT

    // Everything the engine answers agrees with a line-by-line evaluation of the texts.
    static void confere(const MotorLinhas& m, const QByteArrayList& en, const QByteArrayList& pt) {
        // The reference is worked out from the texts on each call and shares no state with the
        // engine. A failed comparison here returns from this helper only, not from the test that
        // called it.
        const std::vector<int> e = esperadas(en, pt);
        QCOMPARE(m.linhas(Lado::Ingles), int(en.size()));
        QCOMPARE(m.linhas(Lado::Portugues), int(pt.size()));
        QCOMPARE(doMotor(m), e);
        QCOMPARE(m.contagem(NaoTraduzida), int(e.size()));
        const int primeira = e.empty() ? -1 : e.front();
        const int ultima = e.empty() ? -1 : e.back();
        // Both searches leave out the line they start from, so starting just outside the pane
        // finds the first and the last untranslated line. With none, both must give -1.
        QCOMPARE(m.proxima(NaoTraduzida, -1), primeira);
        QCOMPARE(m.anterior(NaoTraduzida, int(pt.size())), ultima);
    }

private slots:
    // ---- the editor's lines --------------------------------------------------------------

    void divisor_data() {
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<QByteArrayList>("linhas");
        QTest::newRow("empty text: one empty line") << QByteArray() << QByteArrayList{""};
        QTest::newRow("CR LF") << QByteArray("a\r\nb") << QByteArrayList{"a", "b"};
        QTest::newRow("final break: an empty last line")
            << QByteArray("a\r\n") << QByteArrayList{"a", ""};
        QTest::newRow("lone CR ends a line")
            << QByteArray("a\rb\r\nc") << QByteArrayList{"a", "b", "c"};
        QTest::newRow("lone LF ends a line") << QByteArray("a\nb") << QByteArrayList{"a", "b"};
        // Only CR followed by LF joins into one break; in the other order each character ends a
        // line, with an empty line between them.
        QTest::newRow("LF CR is two breaks")
            << QByteArray("a\n\rb") << QByteArrayList{"a", "", "b"};
        // The first CR is not followed by LF and so ends a line alone; the second pairs with the
        // LF. That makes "a", an empty line and "b".
        QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb") << QByteArrayList{"a", "", "b"};
        QTest::newRow("lone CR at the end") << QByteArray("a\r") << QByteArrayList{"a", ""};
        QTest::newRow("blank lines kept as they are")
            << QByteArray(" \t\r\n\r\n") << QByteArrayList{" \t", "", ""};
    }
    void divisor() {
        QFETCH(QByteArray, texto);
        QFETCH(QByteArrayList, linhas);
        QCOMPARE(divide(texto), linhas);
    }

    // ---- whole texts ---------------------------------------------------------------------

    void carrega_data() {
        QTest::addColumn<QByteArray>("ingles");
        QTest::addColumn<QByteArray>("portugues");
        QTest::addColumn<std::vector<int>>("nao");
        QTest::newRow("empty, equal, translated")
            << QByteArray("Hello\r\nYes\r\nNo") << QByteArray("\r\nYes\r\nN\xc3\xa3o")
            << std::vector<int>{0, 1};
        QTest::newRow("blanks at the ends do not count")
            << QByteArray("Hello\r\nYes") << QByteArray("Hello  \r\n\tYes ")
            << std::vector<int>{0, 1};
        QTest::newRow("shorter English pane: only empty lines past its end")
            << QByteArray("a\r\nb") << QByteArray("a\r\nB\r\nc\r\n\r\nd") << std::vector<int>{0, 3};
        QTest::newRow("shorter Portuguese pane")
            << QByteArray("a\r\nb\r\nc") << QByteArray("A\r\nb") << std::vector<int>{1};
        // The lone CR gives the Portuguese lines x, a, b against a, b, c. Each one faces a
        // different text, so none is left untranslated although two of them occur in the English.
        QTest::newRow("lone CR splits the Portuguese line")
            << QByteArray("a\r\nb\r\nc") << QByteArray("x\ra\r\nb") << std::vector<int>{};
        QTest::newRow("lone CR splits the English line")
            << QByteArray("x\ra\r\nb") << QByteArray("y\r\na\r\nb") << std::vector<int>{1, 2};
        QTest::newRow("final break: the last empty line")
            << QByteArray("a\r\n") << QByteArray("b\r\n") << std::vector<int>{1};
        QTest::newRow("a prefix of the English line is a translation")
            << QByteArray("Hello there") << QByteArray("Hello") << std::vector<int>{};
    }
    void carrega() {
        QFETCH(QByteArray, ingles);
        QFETCH(QByteArray, portugues);
        QFETCH(std::vector<int>, nao);
        MotorLinhas m;
        m.carrega(Lado::Ingles, ingles);
        m.carrega(Lado::Portugues, portugues);
        QCOMPARE(doMotor(m), nao);
        // The literal list and the reference must both agree with the engine, so an error shared
        // by the engine and the rule it is checked against would still show in the row.
        confere(m, divide(ingles), divide(portugues));
    }

    // ---- line events ---------------------------------------------------------------------

    void substitui_data() {
        QTest::addColumn<QByteArray>("ingles");
        QTest::addColumn<QByteArray>("portugues");
        QTest::addColumn<Lado>("lado");
        QTest::addColumn<int>("de");
        QTest::addColumn<int>("removidas");
        QTest::addColumn<QByteArray>("novas");
        QTest::addColumn<std::vector<int>>("nao");
        const Lado pt = Lado::Portugues, en = Lado::Ingles;
        QTest::newRow("a line translated") << QByteArray("a|b|c") << QByteArray("a|b|c") << pt << 1
                                           << 1 << QByteArray("B") << std::vector<int>{0, 2};
        QTest::newRow("a line typed back into its English text")
            << QByteArray("a|b") << QByteArray("A|B") << pt << 1 << 1 << QByteArray(" b ")
            << std::vector<int>{1};
        QTest::newRow("Enter at the touched line moves every later pair")
            << QByteArray("a|b|c|d") << QByteArray("A|b|C|d") << pt << 0 << 1 << QByteArray("|A")
            << std::vector<int>{0};
        QTest::newRow("lines joined at the touched line")
            << QByteArray("a|b|c|d") << QByteArray("|A|b|C|d") << pt << 0 << 2 << QByteArray("A")
            << std::vector<int>{1, 3};
        QTest::newRow("several lines removed in the middle")
            << QByteArray("a|b|c|d|e") << QByteArray("A|x|y|z|c|d|e") << pt << 1 << 3
            << QByteArray("b") << std::vector<int>{1, 2, 3, 4};
        // The English becomes "", a, b, c, d, so the Portuguese b faces a and d faces c. An edit
        // in one pane has to clear states on lines of the other that were not touched.
        QTest::newRow("English Enter pairs every later Portuguese line anew")
            << QByteArray("a|b|c|d") << QByteArray("A|b|C|d") << en << 0 << 1 << QByteArray("|a")
            << std::vector<int>{};
        QTest::newRow("English line removed: the Portuguese lines pair up again")
            << QByteArray("x|a|b|c") << QByteArray("a|b|c") << en << 0 << 2 << QByteArray("a")
            << std::vector<int>{0, 1, 2};
        QTest::newRow("English line changed under a Portuguese one")
            << QByteArray("a|b") << QByteArray("A|B") << en << 1 << 1 << QByteArray("B")
            << std::vector<int>{1};
        QTest::newRow("English change past the Portuguese end")
            << QByteArray("a|b|c") << QByteArray("A") << en << 2 << 1 << QByteArray("|C")
            << std::vector<int>{};
        QTest::newRow("Enter at the end of the Portuguese pane")
            << QByteArray("a|b") << QByteArray("A|B") << pt << 1 << 1 << QByteArray("B|")
            << std::vector<int>{2};
        QTest::newRow("a line added at the end of the English pane meets its Portuguese line")
            << QByteArray("a") << QByteArray("A|b") << en << 0 << 1 << QByteArray("a|b")
            << std::vector<int>{1};
        // The English is left with one line. The Portuguese b and c lose the partners they were
        // equal to, and since they are not empty they count as translated.
        QTest::newRow("the last English lines removed: Portuguese lines past the end")
            << QByteArray("a|b|c") << QByteArray("A|b|c") << en << 0 << 3 << QByteArray("a")
            << std::vector<int>{};
        QTest::newRow("the last Portuguese lines removed")
            << QByteArray("a|b|c") << QByteArray("A|b|c") << pt << 1 << 2 << QByteArray("")
            << std::vector<int>{1};
        QTest::newRow("indices past the pane are clamped")
            << QByteArray("a|b") << QByteArray("A|b") << pt << 7 << 4 << QByteArray("x")
            << std::vector<int>{1};
    }
    void substitui() {
        QFETCH(QByteArray, ingles);
        QFETCH(QByteArray, portugues);
        QFETCH(Lado, lado);
        QFETCH(int, de);
        QFETCH(int, removidas);
        QFETCH(QByteArray, novas);
        QFETCH(std::vector<int>, nao);
        // Index 0 is English and 1 is Portuguese, the same order as the values of Lado, which is
        // cast to int to pick the pane being edited.
        QByteArrayList linhas[2] = {lista(ingles), lista(portugues)};
        MotorLinhas m;
        m.carrega(Lado::Ingles, junta(linhas[0]));
        m.carrega(Lado::Portugues, junta(linhas[1]));
        // The count is at hand before the change, so a change that keeps the pairing has to
        // keep it right on its own.
        QCOMPARE(m.contagem(NaoTraduzida), int(esperadas(linhas[0], linhas[1]).size()));
        QByteArrayList& alvo = linhas[int(lado)];
        const QByteArrayList novasLinhas = lista(novas);
        // The copy is clamped to the pane by hand: start 7 in a pane of two lines becomes 2, and
        // the 4 lines to remove become 0. The engine is given the raw numbers below, so it has to
        // reach the same result by itself.
        const int d = std::min<int>(de, alvo.size());
        const int r = std::min<int>(removidas, alvo.size() - d);
        alvo.remove(d, r);
        for (int k = 0; k < novasLinhas.size(); ++k)
            alvo.insert(d + k, novasLinhas[k]);
        // The reader shows the pane after the change, so the copy must be edited before this call.
        // The engine reads the new lines from it and, when the pairing shifts, may need later ones
        // too.
        m.substitui(lado, de, removidas, int(novasLinhas.size()), leitorDe(alvo));
        QCOMPARE(doMotor(m), nao);
        confere(m, linhas[0], linhas[1]);
    }

    // Edits of the bytes, told to the engine as the editor tells them: the line where the
    // change starts, and the difference of the line counts before and after. Whatever the
    // breaks around the change (a lone CR made or joined into CR LF), that is enough.
    void edicaoDeBytes_data() {
        QTest::addColumn<QByteArray>("ingles");
        QTest::addColumn<QByteArray>("portugues");
        QTest::addColumn<Lado>("lado");
        QTest::addColumn<int>("posicao");
        QTest::addColumn<int>("apagados");
        QTest::addColumn<QByteArray>("inseridos");
        const Lado pt = Lado::Portugues, en = Lado::Ingles;
        QTest::newRow("lone CR typed at the start")
            << QByteArray("a\r\nb\r\nc") << QByteArray("a\r\nb\r\nc") << pt << 0 << 0
            << QByteArray("y\r");
        QTest::newRow("LF after a lone CR joins the break")
            << QByteArray("a\r\nb") << QByteArray("a\rb") << pt << 2 << 0 << QByteArray("\n");
        QTest::newRow("LF of a CR LF removed leaves a lone CR")
            << QByteArray("a\r\nb") << QByteArray("A\r\nb") << pt << 2 << 1 << QByteArray();
        QTest::newRow("text between CR and LF")
            << QByteArray("a\r\nb\r\nc") << QByteArray("A\r\nb") << pt << 2 << 0 << QByteArray("x");
        QTest::newRow("a line between a lone CR and a CR LF removed")
            << QByteArray("a\r\nb") << QByteArray("a\rx\nb") << pt << 2 << 1 << QByteArray();
        QTest::newRow("a CR of CR CR LF removed")
            << QByteArray("a\r\nb") << QByteArray("a\r\r\nb") << pt << 1 << 1 << QByteArray();
        QTest::newRow("lines pasted at the end")
            << QByteArray("a\r\nb\r\nc\r\nd") << QByteArray("A\r\n") << pt << 3 << 0
            << QByteArray("b\r\nc\r\nD");
        // An emptied pane still has one line, so two removed lines are replaced by one empty line,
        // not by none.
        QTest::newRow("everything removed")
            << QByteArray("a\r\nb") << QByteArray("A\r\nb") << pt << 0 << 4 << QByteArray();
        QTest::newRow("lone CR in English")
            << QByteArray("a\r\nb\r\nc") << QByteArray("q\r\na\r\nb") << en << 0 << 0
            << QByteArray("q\r");
        QTest::newRow("English lines removed across lone CRs")
            << QByteArray("a\rb\rc\r\nd") << QByteArray("a\r\nd") << en << 1 << 4 << QByteArray();
    }
    void edicaoDeBytes() {
        QFETCH(QByteArray, ingles);
        QFETCH(QByteArray, portugues);
        QFETCH(Lado, lado);
        QFETCH(int, posicao);
        QFETCH(int, apagados);
        QFETCH(QByteArray, inseridos);
        QByteArray textos[2] = {ingles, portugues};
        MotorLinhas m;
        m.carrega(Lado::Ingles, textos[0]);
        m.carrega(Lado::Portugues, textos[1]);
        // The value does not matter here; asking for it makes the engine have a count before the
        // edit, so that the edit must keep it right.
        QVERIFY(m.contagem(NaoTraduzida) >= 0);
        aplica(m, textos, lado, posicao, apagados, inseridos);
        confere(m, divide(textos[0]), divide(textos[1]));
    }

    // Random edits of both texts, breaks of every kind, each checked against the texts.
    void edicoesAleatorias() {
        QByteArray textos[2];
        for (int i = 0; i < 30; ++i) {
            textos[0] += "L" + QByteArray::number(i % 7) + "\r\n";
            textos[1] += "L" + QByteArray::number(i % 5) + "\r\n";
        }
        MotorLinhas m;
        m.carrega(Lado::Ingles, textos[0]);
        m.carrega(Lado::Portugues, textos[1]);
        // The fixed seed gives the same edits on every run, so the step named in a failure can be
        // reached again.
        QRandomGenerator rng(20261216);
        // The bound in the call to aplica must equal the number of pieces here, nine. The empty
        // piece yields steps that only delete, or do nothing at all.
        const char* const pedacos[] = {"x", "L1", "\r\n", "L3\r\nL4", " ", "\r", "\n", "", "L2\r"};
        for (int passo = 0; passo < 1500; ++passo) {
            const Lado lado = rng.bounded(3) == 0 ? Lado::Ingles : Lado::Portugues;
            const int tam = int(textos[int(lado)].size());
            // The + 1 lets an edit fall at the very end, and keeps the bound above zero once the
            // text is empty. The deletion below uses the same device: at the end of the text the
            // bound is 1, so 0 bytes are removed.
            const int pos = int(rng.bounded(tam + 1));
            const int apagados =
                rng.bounded(3) == 0 ? int(rng.bounded(std::min(9, tam - pos) + 1)) : 0;
            aplica(m, textos, lado, pos, apagados, pedacos[rng.bounded(9)]);
            // Asking for the count now and then: both kept and worked out anew are checked.
            if (passo % 3 == 0 || passo % 5 == 0) {
                confere(m, divide(textos[0]), divide(textos[1]));
                // A failure inside confere ends only that helper, so without this test the loop
                // would go on editing and report later steps as well.
                if (QTest::currentTestFailed())
                    QFAIL(qPrintable(QStringLiteral("step %1").arg(passo)));
            }
        }
    }

    // ---- the states the other rooms set --------------------------------------------------

    void corretas_data() {
        QTest::addColumn<Lado>("lado");
        QTest::addColumn<int>("de");
        QTest::addColumn<int>("removidas");
        QTest::addColumn<QByteArrayList>("novas");
        // A line "Novo" added at the top of the Portuguese pane as well, first.
        QTest::addColumn<bool>("novoNoTopo");
        // The Portuguese lines still untranslated after the change, with "OK"/"OK" and the
        // empty pair marked correct (lines 1 and 3 hold "OK", line 5 is empty).
        QTest::addColumn<std::vector<int>>("depois");
        QTest::newRow("no change")
            << Lado::Portugues << 0 << 0 << QByteArrayList() << false << std::vector<int>{2};
        QTest::newRow("Portuguese edited: translated")
            << Lado::Portugues << 1 << 1 << QByteArrayList{"OKs"} << false << std::vector<int>{2};
        QTest::newRow("English edited: that line lapses")
            << Lado::Ingles << 5 << 1 << QByteArrayList{"Bye"} << false
            << std::vector<int>{2, 5};
        QTest::newRow("a line added above in both: the marks move with their lines")
            << Lado::Ingles << 0 << 0 << QByteArrayList{"New"} << true << std::vector<int>{3};
        QTest::newRow("a line added in the English only: paired anew")
            << Lado::Ingles << 2 << 0 << QByteArrayList{"OK"} << false << std::vector<int>{5};
    }
    // A pair marked correct is no longer untranslated on any line holding it, wherever it
    // moves, and lapses when either of its lines changes.
    void corretas() {
        QFETCH(Lado, lado);
        QFETCH(int, de);
        QFETCH(int, removidas);
        QFETCH(QByteArrayList, novas);
        QFETCH(std::vector<int>, depois);
        QByteArrayList linhas[2] = {lista("Fire|OK|Wall|OK|Iron|"),
                                    lista("Fogo|OK|Wall|OK|Ferro|")};
        MotorLinhas m;
        m.carrega(Lado::Ingles, junta(linhas[0]));
        m.carrega(Lado::Portugues, junta(linhas[1]));
        QCOMPARE(m.contagem(NaoTraduzida), 4);
        m.defineParCorreto("OK", "OK", true);
        m.defineParCorreto("", "", true);
        QCOMPARE(m.contagem(NaoTraduzida), 1);
        QCOMPARE(m.contagem(Correta), 3);
        // The whole state is compared: the correct mark takes the place of the untranslated bit
        // and does not stand beside it.
        QCOMPARE(m.estado(3), quint8(Correta));
        QCOMPARE(m.proxima(NaoTraduzida, -1), 2);
        QCOMPARE(m.anterior(NaoTraduzida, 6), 2);

        QByteArrayList& l = linhas[int(lado)];
        // Removing at the same index again and again takes consecutive lines, because the list
        // closes up after each removal.
        for (int k = 0; k < removidas; ++k)
            l.removeAt(de);
        for (int k = 0; k < novas.size(); ++k)
            l.insert(de + k, novas[k]);
        QFETCH(bool, novoNoTopo);
        // The Portuguese pane is edited first and told on its own, so for a moment every line
        // faces the wrong partner. The marks have to be back once the English edit restores the
        // pairs.
        if (novoNoTopo) {
            linhas[1].insert(0, "Novo");
            m.substitui(Lado::Portugues, 0, 0, 1, leitorDe(linhas[1]));
        }
        if (removidas || !novas.isEmpty())
            m.substitui(lado, de, removidas, int(novas.size()), leitorDe(l));
        std::vector<int> naoTraduzidas;
        for (int i = 0; i < m.linhas(Lado::Portugues); ++i) {
            if (m.estado(i) & NaoTraduzida)
                naoTraduzidas.push_back(i);
        }
        QCOMPARE(naoTraduzidas, depois);
        QCOMPARE(m.contagem(NaoTraduzida), int(depois.size()));

        // Unmarked, or forgotten with its file, the rule alone speaks again.
        m.defineParCorreto("OK", "OK", false);
        m.esqueceParesCorretos();
        QCOMPARE(m.contagem(Correta), 0);
        QCOMPARE(m.contagem(NaoTraduzida),
                 int(esperadas(linhas[0], linhas[1]).size()));
    }

    void estadosDeOutros() {
        QByteArrayList en = lista("a|b|c|d"), pt = lista("A|b|C|D");
        MotorLinhas m;
        m.carrega(Lado::Ingles, junta(en));
        m.carrega(Lado::Portugues, junta(pt));
        // Loading leaves every line pending for every kind, so this confirmation is needed before
        // later spans can be told from that first one.
        m.confirmaPendentes(Problema);
        m.define(2, Problema, true);
        m.define(1, NaMemoria, true);
        // Untranslated is the engine's own to say.
        m.define(0, NaoTraduzida, true);
        QCOMPARE(m.estado(0), quint8(0));
        QCOMPARE(m.estado(1), quint8(NaoTraduzida | NaMemoria));
        QCOMPARE(m.proxima(Problema | NaMemoria, -1), 1);
        QCOMPARE(m.contagem(Problema), 1);
        // A line added above moves them with their lines, and everything below is pending.
        pt.insert(0, "novo");
        m.substitui(Lado::Portugues, 0, 1, 2, leitorDe(pt));
        QCOMPARE(m.estado(3), quint8(Problema));
        QCOMPARE(m.estado(2) & NaMemoria, NaMemoria);
        QCOMPARE(m.anterior(Problema, 100), 3);
        QCOMPARE(m.pendentes(Problema), (std::pair<int, int>{0, INT_MAX}));
        m.confirmaPendentes(Problema);
        // A change inside a line leaves only that line pending; clearing a bit clears it.
        pt[3] = "d";
        m.substitui(Lado::Portugues, 3, 1, 1, leitorDe(pt));
        QCOMPARE(m.pendentes(Problema), (std::pair<int, int>{3, 4}));
        m.define(3, Problema, false);
        QCOMPARE(m.contagem(Problema), 0);
        QCOMPARE(m.estado(3), quint8(NaoTraduzida));
        // A new text forgets them.
        m.carrega(Lado::Portugues, junta(pt));
        QCOMPARE(m.proxima(NaMemoria, -1), -1);
    }

    // Two rooms follow the same lines, each confirming what it looked at again: one kind's
    // confirmation leaves the other's lines due, and an edit makes lines due for both. Steps:
    // "pt de rem ins" / "en de rem ins" an edit of that pane, "ok P" / "ok M" a kind confirmed,
    // "due P de ate" lines made due for one kind, "off P" a kind turned off.
    void pendentesPorTipo_data() {
        QTest::addColumn<QStringList>("passos");
        QTest::addColumn<int>("problemaDe");
        QTest::addColumn<int>("problemaAte");
        QTest::addColumn<int>("memoriaDe");
        QTest::addColumn<int>("memoriaAte");
        QTest::newRow("one line edited, neither confirmed")
            << QStringList{"pt 2 1 1"} << 2 << 3 << 2 << 3;
        QTest::newRow("one confirms, the other's stays")
            << QStringList{"pt 2 1 1", "ok P"} << 0 << 0 << 2 << 3;
        QTest::newRow("edits on both sides of a confirmation")
            << QStringList{"pt 4 1 1", "ok M", "en 1 1 1"} << 1 << 5 << 1 << 2;
        // One line became two, so every line from 3 on has moved or faces another partner. The
        // span therefore runs to INT_MAX and not just over the two new lines.
        QTest::newRow("a line added: to the end, for both")
            << QStringList{"ok P", "ok M", "pt 3 1 2"} << 3 << INT_MAX << 3 << INT_MAX;
        QTest::newRow("one kind's rule changed")
            << QStringList{"due P 0 2147483647", "pt 1 1 1"} << 0 << INT_MAX << 1 << 2;
        QTest::newRow("a kind turned off forgets its lines, not the other's")
            << QStringList{"pt 5 1 1", "off P"} << 0 << 0 << 5 << 6;
        QTest::newRow("a new text is due for both")
            << QStringList{"ok P", "load"} << 0 << INT_MAX << 0 << INT_MAX;
    }
    void pendentesPorTipo() {
        QFETCH(QStringList, passos);
        QByteArrayList en = lista("a|b|c|d|e|f"), pt = lista("A|b|C|D|E|F");
        MotorLinhas m;
        m.carrega(Lado::Ingles, junta(en));
        m.carrega(Lado::Portugues, junta(pt));
        m.confirmaPendentes(Problema);
        m.confirmaPendentes(NaMemoria);
        // Gives the "off" step a bit to clear; without it the zero count checked after apaga would
        // prove nothing.
        m.define(0, Problema, true);
        const auto tipo = [](const QString& t) { return t == "P" ? Problema : NaMemoria; };
        for (const QString& passo : passos) {
            const QStringList p = passo.split(' ');
            if (p[0] == "pt" || p[0] == "en") {
                QByteArrayList& linhas = p[0] == "pt" ? pt : en;
                const int de = p[1].toInt(), rem = p[2].toInt(), ins = p[3].toInt();
                // The copy is brought to its final form first, removals and then insertions,
                // because the reader passed to substitui shows the engine the new text.
                for (int k = 0; k < rem; ++k)
                    linhas.removeAt(de);
                for (int k = 0; k < ins; ++k)
                    linhas.insert(de, "novo");
                m.substitui(p[0] == "pt" ? Lado::Portugues : Lado::Ingles, de, rem, ins,
                            leitorDe(linhas));
            } else if (p[0] == "ok") {
                m.confirmaPendentes(tipo(p[1]));
            } else if (p[0] == "due") {
                m.marcaPendentes(tipo(p[1]), p[2].toInt(), p[3].toInt());
            } else if (p[0] == "off") {
                m.apaga(tipo(p[1]));
                QCOMPARE(m.contagem(tipo(p[1])), 0);
            } else {
                m.carrega(Lado::Portugues, junta(pt));
            }
        }
        QFETCH(int, problemaDe);
        QFETCH(int, problemaAte);
        QFETCH(int, memoriaDe);
        QFETCH(int, memoriaAte);
        // A span whose start is not below its end is empty whatever its numbers, so rows expecting
        // nothing are checked for emptiness and not for an exact pair of values.
        const auto vazio = [](std::pair<int, int> p) { return p.first >= p.second; };
        const std::pair<int, int> problema{problemaDe, problemaAte}, memoria{memoriaDe, memoriaAte};
        if (vazio(problema))
            QVERIFY(vazio(m.pendentes(Problema)));
        else
            QCOMPARE(m.pendentes(Problema), problema);
        if (vazio(memoria))
            QVERIFY(vazio(m.pendentes(NaMemoria)));
        else
            QCOMPARE(m.pendentes(NaMemoria), memoria);
    }

    // The spelling's bit lapses on the lines an edit touches, and only there: an Enter in the
    // Portuguese pane costs the spelling its two new lines, never the screen below, while the
    // checks' bit stays until their room looks again. Steps as in pendentesPorTipo; "load en" a new English text.
    void ortografiaCaduca_data() {
        QTest::addColumn<QStringList>("passos");
        QTest::addColumn<QString>("verificadas"); // lines still holding the spelling's bit
        QTest::addColumn<QString>("problema");    // lines holding the checks' bit
        QTest::newRow("typing in a line") << QStringList{"pt 3 1 1"} << "0 1 2 4 5"
                                          << "0 1 2 3 4 5";
        QTest::newRow("Enter: two new lines, the rest moved")
            << QStringList{"pt 2 1 2"} << "0 1 4 5 6"
            << "0 1 4 5 6";
        QTest::newRow("two lines joined") << QStringList{"pt 1 2 1"} << "0 2 3 4"
                                          << "0 2 3 4";
        QTest::newRow("a line deleted") << QStringList{"pt 0 2 1"} << "1 2 3 4"
                                        << "1 2 3 4";
        QTest::newRow("the English partner changed") << QStringList{"en 4 1 1"} << "0 1 2 3 5"
                                                     << "0 1 2 3 4 5";
        QTest::newRow("Enter in the English pane: the later lines face others")
            << QStringList{"en 1 1 2"} << "0"
            << "0 1 2 3 4 5";
        QTest::newRow("an English edit past the Portuguese end")
            << QStringList{"en 6 0 3"} << "0 1 2 3 4 5"
            << "0 1 2 3 4 5";
        QTest::newRow("a new English text") << QStringList{"load en"} << ""
                                            << "0 1 2 3 4 5";
        QTest::newRow("a new Portuguese text") << QStringList{"load pt"} << ""
                                               << "";
        QTest::newRow("confirming the checks' lines keeps it")
            << QStringList{"pt 5 1 1", "ok P"} << "0 1 2 3 4"
            << "0 1 2 3 4 5";
    }
    void ortografiaCaduca() {
        QFETCH(QStringList, passos);
        QByteArrayList en = lista("a|b|c|d|e|f|g"), pt = lista("A|B|C|D|E|F");
        MotorLinhas m;
        m.carrega(Lado::Ingles, junta(en));
        m.carrega(Lado::Portugues, junta(pt));
        for (int i = 0; i < pt.size(); ++i) {
            m.define(i, Ortografia, true);
            m.define(i, Problema, true);
        }
        for (const QString& passo : passos) {
            const QStringList p = passo.split(' ');
            if (p[0] == "load") {
                m.carrega(p[1] == "en" ? Lado::Ingles : Lado::Portugues,
                          junta(p[1] == "en" ? en : pt));
            } else if (p[0] == "ok") {
                m.confirmaPendentes(Problema);
            } else {
                QByteArrayList& linhas = p[0] == "pt" ? pt : en;
                const int de = p[1].toInt(), rem = p[2].toInt(), ins = p[3].toInt();
                for (int k = 0; k < rem; ++k)
                    linhas.removeAt(de);
                for (int k = 0; k < ins; ++k)
                    linhas.insert(de, "novo");
                m.substitui(p[0] == "pt" ? Lado::Portugues : Lado::Ingles, de, rem, ins,
                            leitorDe(linhas));
            }
        }
        // Lists the lines holding a bit as numbers parted by blanks, "0 1 4", the form the table
        // uses; no line at all gives an empty text.
        const auto com = [&](Estado e) {
            QStringList r;
            for (int i = 0; i < m.linhas(Lado::Portugues); ++i)
                if (m.estado(i) & e)
                    r << QString::number(i);
            return r.join(' ');
        };
        QTEST(com(Ortografia), "verificadas");
        QTEST(com(Problema), "problema");
    }

    // ---- the gap array -------------------------------------------------------------------

    void lacuna() {
        // The same random operations are applied to the gap array and to a std::vector, which
        // serves as the reference. Sizes and all elements are compared after every step, so an
        // error shows at the step that made it.
        Lacuna<int> l;
        std::vector<int> v;
        QRandomGenerator rng(7);
        for (int passo = 0; passo < 3000; ++passo) {
            const int em = int(rng.bounded(int(v.size()) + 1));
            if (rng.bounded(2) == 0) {
                // Insertions of zero elements are included, as are removals of none or of
                // everything after the position, so these edge cases come up along the way.
                const int n = int(rng.bounded(20));
                l.insert(size_t(em), size_t(n), passo);
                v.insert(v.begin() + em, size_t(n), passo);
            } else {
                const int n = int(rng.bounded(int(v.size()) - em + 1));
                l.erase(size_t(em), size_t(n));
                v.erase(v.begin() + em, v.begin() + em + n);
            }
            if (!v.empty()) {
                const size_t k = rng.bounded(int(v.size()));
                // Writes through the index operator as well, so a wrong mapping around the gap
                // shows on writing and not only on reading.
                l[k] = v[k] = -passo;
            }
            QCOMPARE(l.size(), v.size());
            for (size_t i = 0; i < v.size(); ++i)
                QCOMPARE(l[i], v[i]);
        }
    }

    // ---- panes with an empty line where another has text ---------------------------------

    void diferencaVazia_data() {
        QTest::addColumn<QByteArray>("en");
        QTest::addColumn<QByteArray>("es");
        QTest::addColumn<QByteArray>("pt");
        QTest::addColumn<int>("esperada");
        // A Portuguese line holding one blank counts as empty, so it agrees with the empty lines
        // of the other two panes.
        QTest::newRow("parallel") << QByteArray("a\r\n\r\nb") << QByteArray("c\r\n\r\nd")
                                  << QByteArray("e\r\n \r\nf") << -1;
        QTest::newRow("Portuguese empty where the others are not")
            << QByteArray("a\r\nb\r\nc") << QByteArray("a\r\nb\r\nc") << QByteArray("a\r\n\r\nc")
            << 1;
        QTest::newRow("a pane ends early")
            << QByteArray("a\r\nb\r\nc") << QByteArray() << QByteArray("a\r\nb") << 2;
        // Lines missing at the end of a pane equal empty lines in another, so there is no
        // difference to report.
        QTest::newRow("a pane ends early with empty lines")
            << QByteArray("a\r\nb\r\n\r\n") << QByteArray() << QByteArray("a\r\nb") << -1;
        QTest::newRow("a lone CR shifts the lines")
            << QByteArray("a\rb\r\nc") << QByteArray() << QByteArray("a\r\n\r\nc") << 1;
        // With a single pane holding text there is nothing to compare it with, hence -1 despite
        // its empty line.
        QTest::newRow("only one pane holds text")
            << QByteArray("a\r\n\r\nb") << QByteArray() << QByteArray() << -1;
    }
    void diferencaVazia() {
        QFETCH(QByteArray, en);
        QFETCH(QByteArray, es);
        QFETCH(QByteArray, pt);
        QFETCH(int, esperada);
        QCOMPARE(primeiraDiferencaVazia({en, es, pt}), esperada);
    }

    // ---- a question asked with the engine off --------------------------------------------

    void procuraUmaVez_data() {
        QTest::addColumn<int>("de");
        QTest::addColumn<int>("proxima");
        QTest::addColumn<int>("anterior");
        // Untranslated: 0, 2, 5 of 7 lines (5 only because the English pane ends at 4).
        QTest::newRow("from before the start") << -1 << 0 << -1;
        QTest::newRow("from between") << 3 << 5 << 2;
        // The starting line is left out in both directions: from 5 nothing follows, and the one
        // before is 2, not 5 itself.
        QTest::newRow("from the last untranslated") << 5 << -1 << 2;
        // A start far outside the pane acts like one just past its edge, so the last untranslated
        // line is still found going back.
        QTest::newRow("from far past the end") << 1000 << -1 << 5;
        QTest::newRow("from far before the start") << -1000 << 0 << -1;
    }
    void procuraUmaVez() {
        QFETCH(int, de);
        QFETCH(int, proxima);
        QFETCH(int, anterior);
        const QByteArrayList en = lista("a|b|c|d|e"), pt = lista("|B|c|D|E| |G");
        // The last argument gives the direction: true searches forward, false backward. The
        // readers refer to the two local lists, which live until the end of the test.
        QCOMPARE(procuraNaoTraduzida(leitorDe(pt), int(pt.size()), leitorDe(en), int(en.size()), de,
                                     true),
                 proxima);
        QCOMPARE(procuraNaoTraduzida(leitorDe(pt), int(pt.size()), leitorDe(en), int(en.size()), de,
                                     false),
                 anterior);
        // The engine gives the same answers from its kept state.
        MotorLinhas m;
        m.carrega(Lado::Ingles, junta(en));
        m.carrega(Lado::Portugues, junta(pt));
        QCOMPARE(m.proxima(NaoTraduzida, de), proxima);
        QCOMPARE(m.anterior(NaoTraduzida, de), anterior);
    }

private:
    // Applies a byte edit to one text and tells the engine as the editor does.
    static void aplica(MotorLinhas& m, QByteArray* textos, Lado lado, int pos, int apagados,
                       const QByteArray& inseridos) {
        // A reference to the caller's text, so edits add up from one call to the next and the text
        // stays in step with the engine.
        QByteArray& t = textos[int(lado)];
        // Deletion, then insertion: the editor tells each on its own.
        if (apagados > 0) {
            // The line and the old count must be taken before the bytes change, since the position
            // is only meaningful in the text as it was.
            const int linha = linhaDe(t, pos);
            const int antes = int(divide(t).size());
            t.remove(pos, apagados);
            const int dif = int(divide(t).size()) - antes;
            const QByteArrayList linhas = divide(t);
            // The touched line is always reported as replaced, even when the count stays the same.
            // A difference of -2 gives 3 removed and 1 inserted, +2 gives 1 and 3, and 0 gives 1
            // and 1. The list of new lines is a local variable because the reader refers to it
            // during the call.
            m.substitui(lado, linha, 1 - std::min(dif, 0), 1 + std::max(dif, 0), leitorDe(linhas));
        }
        if (!inseridos.isEmpty()) {
            // Worked out again on the text after the deletion, which may have moved the position
            // to another line or changed the count.
            const int linha = linhaDe(t, pos);
            const int antes = int(divide(t).size());
            t.insert(pos, inseridos);
            const int dif = int(divide(t).size()) - antes;
            const QByteArrayList linhas = divide(t);
            m.substitui(lado, linha, 1 - std::min(dif, 0), 1 + std::max(dif, 0), leitorDe(linhas));
        }
    }
};

// No window is needed, so the tests run under a QCoreApplication. The included moc file holds the
// code for the Q_OBJECT class defined above, which has no header of its own.
QTEST_GUILESS_MAIN(TestMotorLinhas)
#include "tst_motorlinhas.moc"
