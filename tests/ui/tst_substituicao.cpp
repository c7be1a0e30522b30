// SPDX-License-Identifier: GPL-3.0-or-later
// The substitution bar: a word replaced throughout the Portuguese pane, then the Portuguese
// pane brought to the English pane's first line.
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <optional>

#include "janelateste.h"

using namespace vr;
using teste::Janela;

// Drives the substitution bar of a real window with simulated keys and clicks, then checks text,
// modified state, undo steps and scroll positions. The window lives in an optional that is filled
// before each test function or data row and emptied afterwards, so no text, undo history or
// tracked line carries over. The tests load panes through it, run the replacement through one
// shared helper, and compare what the panes hold with what they held before.
class TestSubstituicao : public QObject {
    Q_OBJECT

    std::optional<Janela> m_j;
    // Valid only between init() and cleanup(); dereferencing the empty optional is undefined
    // behaviour.
    Janela& j() { return *m_j; }

    // Presses the button and answers the box that tells what it did; returns the box's text.
    QString substitui(const QString& original, const QString& nova) {
        QLineEdit* o = j().w().barra().edtOriginal();
        QLineEdit* n = j().w().barra().edtNovaPalavra();
        // keyClicks adds to what a field already holds, so both fields are emptied first. An empty
        // argument then leaves its field empty, which the deletion and empty-search rows depend
        // on.
        o->clear();
        n->clear();
        QTest::keyClicks(o, original);
        QTest::keyClicks(n, nova);
        // The answer has to be queued before the click: the texts are read right after mouseClick
        // returns, with no waiting, so the box must open and close within that call.
        teste::Respostas r;
        r.caixa();
        QTest::mouseClick(j().w().barra().btnSubstituir(), Qt::LeftButton);
        // QVERIFY does a bare return and cannot be used in a function that returns a QString. The
        // marker text matches no expected result, so a caller that compares it fails there.
        if (!r.todasUsadas() || r.inesperadas() != 0)
            return QStringLiteral("<no single box>");
        return r.textos().value(0);
    }

private slots:
    void init() {
        m_j.emplace();
        // Ctrl+F11 brings up the bar; the wait makes sure the button is visible before a test
        // clicks it.
        QTest::keyClick(&j().w(), Qt::Key_F11, Qt::ControlModifier);
        QTRY_VERIFY(j().w().barra().btnSubstituir()->isVisible());
    }
    void cleanup() { m_j.reset(); }

    void substituicao_data() {
        QTest::addColumn<QString>("original");
        QTest::addColumn<QString>("nova");
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("depois");
        // What the box says afterwards (the pane holds the line twice).
        QTest::addColumn<QString>("resultado");
        QTest::newRow("case matters") << "casa"
                                      << "lar"
                                      << "casa Casa CASA"
                                      << "lar Casa CASA"
                                      << "2 ocorrências substituídas.";
        QTest::newRow("accents match only themselves") << "a"
                                                       << "e"
                                                       << "á a"
                                                       << "á e"
                                                       << "2 ocorrências substituídas.";
        // Matches are taken at positions 0 and 2 of "aaaa", not at 1, so each line gives two and
        // the pane's two lines give four.
        QTest::newRow("no overlap") << "aa"
                                    << "a"
                                    << "aaaa"
                                    << "aa"
                                    << "4 ocorrências substituídas.";
        // Each of the three letters "a" in "banana" doubles once. Searching the inserted "aa"
        // again would never end.
        QTest::newRow("inserted text not searched again") << "a"
                                                          << "aa"
                                                          << "banana"
                                                          << "baanaanaa"
                                                          << "6 ocorrências substituídas.";
        // "ana" is removed at position 1, leaving "b" and "na". The second "ana", at position 3,
        // shared a letter with the first and is not counted, so there is one match per line.
        QTest::newRow("empty replacement deletes") << "ana"
                                                   << ""
                                                   << "banana"
                                                   << "bna"
                                                   << "2 ocorrências substituídas.";
        QTest::newRow("not found") << "xyz"
                                   << "x"
                                   << "banana"
                                   << "banana"
                                   << "Nenhuma ocorrência encontrada no painel em português.";
        QTest::newRow("empty search text finds nothing") << ""
                                                         << "x"
                                                         << "banana"
                                                         << "banana"
                                                         << "Escreva a palavra a substituir.";
    }
    void substituicao() {
        QFETCH(QString, original);
        QFETCH(QString, nova);
        QFETCH(QString, antes);
        QFETCH(QString, depois);
        QFETCH(QString, resultado);
        // The English text also holds "casa", so in the first row a replacement that strayed into
        // this pane would show.
        const QStringList en{"english", "casa"};
        j().carrega(Ingles, en);
        j().carrega(Portugues, {antes, antes});
        const QString ingles = j().mmo(Ingles)->wholeText();
        QCOMPARE(substitui(original, nova), resultado);
        QCOMPARE(j().mmo(Portugues)->wholeText(), depois + "\r\n" + depois + "\r\n");
        // Modified flag and marker are expected only when the text changed; the last two rows,
        // where "antes" equals "depois", must leave both off.
        QCOMPARE(j().w().painel(Portugues).FModArq(), antes != depois);
        QCOMPARE(j().marcado(Portugues), antes != depois);
        QCOMPARE(j().mmo(Ingles)->wholeText(), ingles);
        QVERIFY(!j().w().painel(Ingles).FModArq());
    }

    // The replacement is one step of the pane's undo history, which keeps what came before
    // it: undo gives back the text before the replacement, then the typing before that, and
    // redo goes forward again (a game's text, where "jogo" stands three times).
    void desfazer() {
        QFile f(QStringLiteral(VELARUNE_TEST_DATA "/amostra_ptbr.txt"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList pt = QString::fromLatin1(f.readAll()).split("\r\n").mid(0, 40);
        j().carrega(Ingles, pt);
        j().carrega(Portugues, pt);
        // Read back from the pane rather than joined from the list, so that line ends have the
        // same form in the later comparisons.
        const QString doArquivo = j().mmo(Portugues)->wholeText();
        j().foca(j().mmo(Portugues), 1, 0);
        QTest::keyClicks(j().mmo(Portugues), "Agora ");
        const QString digitado = j().mmo(Portugues)->wholeText();
        QCOMPARE(j().mmo(Portugues)->getLine(1), "Agora " + pt[1]);

        QCOMPARE(substitui("jogo", "partida"), "3 ocorrências substituídas.");
        const QString substituido = j().mmo(Portugues)->wholeText();
        // QString::replace, case-sensitive by default, serves as an independent reference. It
        // changes its object in place, hence the copy that keeps "digitado" for the undo check.
        QCOMPARE(substituido, QString(digitado).replace("jogo", "partida"));
        QVERIFY(j().w().painel(Portugues).FModArq());

        // The offscreen platform leaves no window active after a box.
        j().w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&j().w()));
        Memo* m = j().mmo(Portugues);
        m->setFocus();
        QTRY_VERIFY(m->hasFocus());
        // One undo must take back all three replacements together; the next takes back the six
        // typed characters of "Agora " as a single step.
        QTest::keyClick(m, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m->wholeText(), digitado);
        QTest::keyClick(m, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m->wholeText(), doArquivo);
        QTest::keyClick(m, Qt::Key_Y, Qt::ControlModifier);
        QTest::keyClick(m, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(m->wholeText(), substituido);
        QCOMPARE(j().mmo(Ingles)->wholeText(), doArquivo);
    }

    // Afterwards the Portuguese pane opens on the English pane's first line.
    void rolagemDepois_data() {
        QTest::addColumn<int>("linhaRastreada");
        QTest::addColumn<int>("topo");
        QTest::newRow("tracked line 0: to the English first line") << 0 << 40;
        QTest::newRow("tracked line 5: everything back to the top") << 5 << 0;
    }
    void rolagemDepois() {
        QFETCH(int, linhaRastreada);
        QFETCH(int, topo);
        QStringList pt;
        for (int k = 0; k < 100; ++k)
            pt << QStringLiteral("palavra %1").arg(k);
        for (Idioma i : Idiomas)
            j().carrega(i, pt);
        if (linhaRastreada > 0)
            j().clica(Portugues, linhaRastreada, 0);
        QCOMPARE(j().w().sincronia().FLinhaArq(Portugues), linhaRastreada);
        // lineScroll takes a distance, not a target, so the current first line is subtracted to
        // land on 40 from any start.
        j().mmo(Ingles)->lineScroll(0, 40 - j().mmo(Ingles)->firstVisibleLine());
        QCOMPARE(j().mmo(Ingles)->firstVisibleLine(), 40);

        substitui("palavra", "termo");
        QCOMPARE(j().mmo(Portugues)->getLine(99), "termo 99");
        QCOMPARE(j().w().sincronia().FLinhaArq(Portugues), 0);
        QCOMPARE(j().mmo(Portugues)->firstVisibleLine(), topo);
        QCOMPARE(j().mmo(Ingles)->firstVisibleLine(), topo);
        if (linhaRastreada > 0) {
            QCOMPARE(j().mmo(Espanhol)->firstVisibleLine(), 0);
            // The whole first English line is selected, "palavra 0", 9 characters. The cast is
            // there because QCOMPARE wants both sides of the same type.
            QCOMPARE(j().mmo(Ingles)->selLength(), int(j().mmo(Ingles)->getLine(0).size()));
            QCOMPARE(j().mmo(Espanhol)->selStart(), 0);
        }
    }

    // Nothing found: text, marker and caret stay; the scroll still happens, counted from
    // where the Portuguese pane stands.
    void nadaEncontrado() {
        QStringList l;
        for (int k = 0; k < 100; ++k)
            l << QStringLiteral("linha %1").arg(k);
        j().carrega(Ingles, l);
        j().carrega(Portugues, l);
        j().mmo(Portugues)->lineScroll(0, 5);
        // A caret away from the start of the text makes an unwanted reset to 0 noticeable.
        vr::editorBruto(*j().mmo(Portugues)).setCursorPosition(7, 2);
        const int cursor = j().mmo(Portugues)->selStart();
        j().mmo(Ingles)->lineScroll(0, 10);
        substitui("inexistente", "x");
        QVERIFY(!j().w().painel(Portugues).FModArq());
        QCOMPARE(j().mmo(Portugues)->selStart(), cursor);
        QCOMPARE(j().mmo(Portugues)->firstVisibleLine(), 15);
    }
};

VELARUNE_TESTE_JANELA_MAIN(TestSubstituicao)
#include "tst_substituicao.moc"
