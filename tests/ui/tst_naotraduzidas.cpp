// SPDX-License-Identifier: GPL-3.0-or-later
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <Qsci/qsciscintilla.h>

#include <memory>
#include <vector>

#include "core/tools/traducao.h"
#include "ui/platform/memo.h"
#include "ui/platform/memobruto.h"
#include "ui/tools/naotraduzidas.h"

using vr::Memo;
using vr::NaoTraduzidas;
using S = QsciScintillaBase;

// The editor inside a memo: what it draws, its marks, changes past the memo's operations.
QsciScintilla& sci(Memo* m) {
    return vr::editorBruto(*m);
}

Q_DECLARE_METATYPE(std::vector<int>)

// An English and a Portuguese editor shown one above the other, as in the window, and the
// engine over them, on.
class TestNaoTraduzidas : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> m_janela;
    Memo* m_en = nullptr;
    Memo* m_pt = nullptr;
    NaoTraduzidas* m_nt = nullptr;

    // The state the engine must hold, worked out line by line from the editors' own lines.
    std::vector<int> esperadas() const {
        std::vector<int> v;
        for (int i = 0; i < m_pt->count(); ++i) {
            if (vr::traducao::naoTraduzida(m_pt->getFullLine(i).toUtf8(),
                                           m_en->getFullLine(i).toUtf8()))
                v.push_back(i);
        }
        return v;
    }
    std::vector<int> doMotor() const {
        std::vector<int> v;
        for (int i = 0; i < m_pt->count() + 2; ++i) {
            if (m_nt->naoTraduzida(i))
                v.push_back(i);
        }
        return v;
    }
    // Everything the engine tells agrees with the editors.
    void confere(const char* onde) {
        const std::vector<int> e = esperadas();
        QVERIFY2(doMotor() == e, onde);
        QCOMPARE(m_nt->linhasPortugues(), m_pt->count());
        QCOMPARE(m_nt->linhasIngles(), m_en->count());
        QCOMPARE(m_nt->traduzidas(), m_pt->count() - int(e.size()));
    }
    bool marcada(int linha) const {
        return sci(m_pt).SendScintilla(S::SCI_MARKERGET, (unsigned long)linha) &
               (1L << NaoTraduzidas::Marcador);
    }
    // The colour drawn near the right edge of a line on screen.
    QColor fundo(int linha) const {
        const long pos = sci(m_pt).SendScintilla(S::SCI_POSITIONFROMLINE, (unsigned long)linha);
        const int y = int(sci(m_pt).SendScintilla(S::SCI_POINTYFROMPOSITION, 0UL, pos)) +
                      int(sci(m_pt).SendScintilla(S::SCI_TEXTHEIGHT, (unsigned long)linha)) / 2;
        const QImage imagem = sci(m_pt).viewport()->grab().toImage();
        return imagem.pixelColor(imagem.width() - 4, y);
    }
    void caretEm(int linha, int coluna) {
        m_pt->setFocus();
        QTRY_VERIFY(m_pt->hasFocus());
        sci(m_pt).setCursorPosition(linha, coluna);
    }
    static QString linhas(int n, const char* prefixo) {
        QString t;
        for (int i = 0; i < n; ++i)
            t += QStringLiteral("%1 %2\r\n").arg(QLatin1String(prefixo)).arg(i);
        return t;
    }

private slots:
    void init() {
        m_janela = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(m_janela.get());
        m_en = new Memo(m_janela.get());
        m_pt = new Memo(m_janela.get());
        layout->addWidget(m_en);
        layout->addWidget(m_pt);
        m_janela->resize(500, 400);
        m_janela->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_janela.get()));
        m_janela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_janela.get()));
        m_nt = new NaoTraduzidas(m_en, m_pt, m_janela.get());
        m_nt->setAtivo(true);
    }
    void cleanup() { m_janela.reset(); }

    // ---- counts after whole assignments --------------------------------------------------

    void atribuicao_data() {
        QTest::addColumn<QString>("ingles");
        QTest::addColumn<QString>("portugues");
        QTest::addColumn<std::vector<int>>("nao");
        QTest::addColumn<int>("traduzidas");

        QTest::newRow("empty, equal, translated") << "Hello\r\nYes\r\nNo\r\n"
                                                  << "\r\nYes\r\nN\xe3o\r\n"
                                                  << std::vector<int>{0, 1} << 1;
        QTest::newRow("equal but for blanks at the ends")
            << "Hello\r\nYes"
            << "Hello  \r\n\tYes " << std::vector<int>{0, 1} << 0;
        QTest::newRow("a line of blanks is empty") << "a\r\nb"
                                                   << "  \t\r\nB" << std::vector<int>{0} << 1;
        QTest::newRow("Portuguese longer than English: only its empty lines")
            << "a\r\nb"
            << "a\r\nB\r\nc\r\n\r\nd" << std::vector<int>{0, 3} << 3;
        QTest::newRow("empty English pane: only empty lines")
            << ""
            << "a\r\n\r\nb" << std::vector<int>{1} << 2;
        QTest::newRow("English longer than Portuguese") << "a\r\nb\r\nc\r\nd"
                                                        << "A\r\nb" << std::vector<int>{1} << 1;
        QTest::newRow("accents count") << "Ola\r\nOl\xe1"
                                       << "Ol\xe1\r\nOl\xe1" << std::vector<int>{1} << 1;
        QTest::newRow("empty Portuguese pane") << "a\r\nb"
                                               << "" << std::vector<int>{} << 0;
        QTest::newRow("final break adds no line") << "a\r\n"
                                                  << "b\r\n\r\n"
                                                  << std::vector<int>{1} << 1;
    }
    void atribuicao() {
        QFETCH(QString, ingles);
        QFETCH(QString, portugues);
        QFETCH(std::vector<int>, nao);
        QFETCH(int, traduzidas);
        QSignalSpy contagem(m_nt, &NaoTraduzidas::contagemMudou);
        m_en->assignText(ingles);
        m_pt->assignText(portugues);
        QCOMPARE(doMotor(), nao);
        QCOMPARE(m_nt->traduzidas(), traduzidas);
        QCOMPARE(m_nt->linhasPortugues(), m_pt->count());
        QCOMPARE(m_nt->linhasIngles(), m_en->count());
        if (!ingles.isEmpty() || !portugues.isEmpty())
            QVERIFY(contagem.count() >= 1);
        // The same once more, read from scratch with the engine turned off and on.
        m_nt->setAtivo(false);
        QCOMPARE(m_nt->traduzidas(), 0);
        m_nt->setAtivo(true);
        QCOMPARE(doMotor(), nao);
        QCOMPARE(m_nt->traduzidas(), traduzidas);
    }

    // ---- edits ----------------------------------------------------------------------------

    void digitacao() {
        m_en->assignText("Hello\r\nYes\r\nNo\r\n");
        m_pt->assignText("\r\nYes\r\nNo\r\n");
        QCOMPARE(m_nt->traduzidas(), 0);
        QSignalSpy contagem(m_nt, &NaoTraduzidas::contagemMudou);
        caretEm(0, 0);
        QTest::keyClicks(m_pt, "Ol");
        QCOMPARE(m_nt->traduzidas(), 1);
        QCOMPARE(contagem.count(), 1);
        // Still translated: no new count.
        QTest::keyClick(m_pt, Qt::Key_A);
        QCOMPARE(contagem.count(), 1);
        // Typing a line back into its English text makes it untranslated again.
        caretEm(1, 3);
        QTest::keyClick(m_pt, Qt::Key_S);
        QCOMPARE(m_nt->traduzidas(), 2);
        QTest::keyClick(m_pt, Qt::Key_Backspace);
        QCOMPARE(m_nt->traduzidas(), 1);
        QVERIFY(m_nt->naoTraduzida(1));
        confere("after typing");
    }

    // A line break moves every later Portuguese line against another English line.
    void enterDesloca() {
        m_en->assignText("a\r\nb\r\nc\r\nd");
        m_pt->assignText("A\r\nb\r\nC\r\nd");
        QCOMPARE(doMotor(), (std::vector<int>{1, 3}));
        caretEm(0, 0);
        QTest::keyClick(m_pt, Qt::Key_Return);
        // "", "A", "b", "C", "d" against "a", "b", "c", "d".
        QCOMPARE(doMotor(), (std::vector<int>{0}));
        QCOMPARE(m_nt->linhasPortugues(), 5);
        QCOMPARE(m_nt->traduzidas(), 4);
        QTest::keyClick(m_pt, Qt::Key_Backspace);
        QCOMPARE(doMotor(), (std::vector<int>{1, 3}));
        QCOMPARE(m_nt->traduzidas(), 2);
        // The same shift from the English side.
        sci(m_en).setCursorPosition(0, 0);
        m_en->insert("\r\n");
        QCOMPARE(doMotor(), (std::vector<int>{}));
        QCOMPARE(m_nt->linhasIngles(), 5);
        m_en->undo();
        QCOMPARE(doMotor(), (std::vector<int>{1, 3}));
        confere("after the English undo");
    }

    void linhasDoPrograma() {
        m_en->assignText(linhas(50, "EN"));
        m_pt->assignText(linhas(50, "EN"));
        QCOMPARE(m_nt->traduzidas(), 0);
        m_pt->putLine(10, "PT 10");
        m_pt->addLine("novo");
        QCOMPARE(m_nt->traduzidas(), 2);
        QCOMPARE(m_nt->linhasPortugues(), 51);
        // A rewrite of the whole pane, and its undo.
        m_pt->refill(linhas(50, "PT"));
        QCOMPARE(m_nt->traduzidas(), 50);
        m_pt->undo();
        QCOMPARE(m_nt->traduzidas(), 2);
        confere("after the undo of a rewrite");
    }

    // Emptying a pane swaps in a new document and raises no change signal.
    void painelEsvaziado() {
        m_en->assignText("a\r\nb\r\nc");
        m_pt->assignText("a\r\nB\r\n");
        QCOMPARE(m_nt->traduzidas(), 1);
        m_en->clearLines();
        QCOMPARE(m_nt->linhasIngles(), 0);
        QCOMPARE(m_nt->traduzidas(), 2);
        QVERIFY(!m_nt->naoTraduzida(0));
        QSignalSpy contagem(m_nt, &NaoTraduzidas::contagemMudou);
        m_pt->clearLines();
        m_nt->reavalia();
        QCOMPARE(contagem.count(), 1);
        QCOMPARE(m_nt->linhasPortugues(), 0);
        QCOMPARE(m_nt->traduzidas(), 0);
        QCOMPARE(m_nt->proxima(-1), -1);
        // Unasked, the window hears of an emptied pane on its next paint.
        m_pt->assignText("x\r\n\r\n");
        QCOMPARE(m_nt->traduzidas(), 1);
        contagem.clear();
        m_pt->clearLines();
        QTRY_VERIFY(contagem.count() >= 1);
        QCOMPARE(m_nt->linhasPortugues(), 0);
    }

    // A change sent to Scintilla past the editor's own operations (its change signal comes
    // later, from the event loop) is already counted by the next query; a lone CR splits a
    // line for Scintilla and so for the pairing.
    void mudancaCruaELoneCR() {
        // Enough lines for the pass over the buffers rather than line by line.
        const QString comum = linhas(30, "L");
        m_en->assignText("a\r\n" + comum);
        m_pt->assignText("x\r\n" + comum);
        QCOMPARE(doMotor().size(), size_t(30));
        sci(m_pt).SendScintilla(S::SCI_INSERTTEXT, 0UL, "y\r");
        QCOMPARE(m_nt->linhasPortugues(), 32);
        // "y", "x", "L 0" ... against "a", "L 0", "L 1" ...: nothing lines up.
        QCOMPARE(doMotor(), (std::vector<int>{}));
        confere("after a lone CR");
        sci(m_en).SendScintilla(S::SCI_INSERTTEXT, 0UL, "q\r");
        // "q", "a", "L 0" ...: lines 2 to 31 line up again.
        QCOMPARE(doMotor().size(), size_t(30));
        QVERIFY(m_nt->naoTraduzida(2) && m_nt->naoTraduzida(31));
        confere("after a lone CR in English");
    }

    // Random edits in both panes, each checked against a line-by-line evaluation.
    void edicoesAleatorias() {
        m_en->assignText(linhas(40, "L"));
        m_pt->assignText(linhas(40, "L"));
        QRandomGenerator rng(20260101);
        const char* const pedacos[] = {"x", "L 1", "\r\n", "L 3\r\nL 4", " ", "\r\n\r\n", ""};
        for (int passo = 0; passo < 400; ++passo) {
            Memo* m = rng.bounded(3) == 0 ? m_en : m_pt;
            const long tam = sci(m).SendScintilla(S::SCI_GETLENGTH);
            long pos = tam ? long(rng.bounded(int(tam + 1))) : 0;
            // Never between a CR and its LF: the editor's own operations keep breaks whole.
            if (pos > 0 && pos < tam && sci(m).SendScintilla(S::SCI_GETCHARAT, pos) == '\n')
                --pos;
            switch (rng.bounded(5)) {
            case 0:
            case 1:
                m->setSelStart(m->wholeText().left(int(pos)).size());
                m->insert(QString::fromLatin1(pedacos[rng.bounded(7)]));
                break;
            case 2: {
                const int linha = int(rng.bounded(m->count() + 1));
                m->putLine(linha, QString::fromLatin1(pedacos[rng.bounded(2)]));
                break;
            }
            case 3: {
                // A selection across lines replaced: a deletion and an insertion in one
                // change, the first adding or removing lines and the second maybe not.
                const int de = m->lineIndex(int(rng.bounded(std::max(1, m->count()))));
                if (de < 0)
                    break;
                m->setSelStart(de);
                m->setSelLength(int(rng.bounded(12)));
                m->replaceSelectedText(QString::fromLatin1(pedacos[rng.bounded(7)]));
                break;
            }
            default: {
                // Deletes a few characters at the caret, breaks included.
                const int de = m->lineIndex(int(rng.bounded(std::max(1, m->count()))));
                if (de < 0)
                    break;
                m->setSelStart(de);
                m->setSelLength(int(rng.bounded(8)));
                m->removeSelectedText();
            }
            }
            const QByteArray onde = "step " + QByteArray::number(passo);
            confere(onde.constData());
            if (QTest::currentTestFailed())
                return;
        }
    }

    // ---- next and previous ---------------------------------------------------------------

    void proximaAnterior_data() {
        QTest::addColumn<int>("de");
        QTest::addColumn<int>("proxima");
        QTest::addColumn<int>("anterior");
        // Untranslated: 0, 2, 5 of 7 lines.
        QTest::newRow("from before the start") << -1 << 0 << -1;
        QTest::newRow("from the first line") << 0 << 2 << -1;
        QTest::newRow("from between") << 3 << 5 << 2;
        QTest::newRow("from the last untranslated") << 5 << -1 << 2;
        QTest::newRow("from the last line") << 6 << -1 << 5;
        QTest::newRow("from past the end") << 7 << -1 << 5;
        QTest::newRow("from far past the end") << 1000 << -1 << 5;
        QTest::newRow("from far before the start") << -1000 << 0 << -1;
    }
    void proximaAnterior() {
        QFETCH(int, de);
        QFETCH(int, proxima);
        QFETCH(int, anterior);
        m_en->assignText("a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng");
        m_pt->assignText("\r\nB\r\nc\r\nD\r\nE\r\n \r\nG");
        QCOMPARE(m_nt->proxima(de), proxima);
        QCOMPARE(m_nt->anterior(de), anterior);
        QCOMPARE(m_nt->procuraProxima(de), proxima);
        QCOMPARE(m_nt->procuraAnterior(de), anterior);
        // Off, the one-shot question reads the lines and leaves the engine off and unmarked.
        m_nt->setAtivo(false);
        QCOMPARE(m_nt->procuraProxima(de), proxima);
        QCOMPARE(m_nt->procuraAnterior(de), anterior);
        QVERIFY(!m_nt->ativo());
        QCOMPARE(m_nt->proxima(de), -1);
        QVERIFY(!marcada(0));
    }

    // ---- marks ---------------------------------------------------------------------------

    void marcas() {
        QSignalSpy mudancas(m_pt, &Memo::memoChanged);
        m_en->assignText(linhas(2000, "EN"));
        QString pt = linhas(2000, "EN");
        pt.replace("EN 1\r\n", "PT 1\r\n");
        pt.replace("EN 3\r\n", "\r\n");
        m_pt->assignText(pt);
        mudancas.clear();
        QVERIFY(marcada(0));
        QVERIFY(!marcada(1));
        // An empty untranslated line is marked too.
        QVERIFY(marcada(3));
        QVERIFY(marcada(2));
        // Drawn across the whole width, also where an empty line has no text to box.
        QCOMPARE(fundo(3), QColor(255, 236, 196));
        QCOMPARE(fundo(0), QColor(255, 236, 196));
        QVERIFY(fundo(1) != QColor(255, 236, 196));
        // Only the lines on screen: a line far below is not marked until it comes into view.
        QVERIFY(!marcada(1500));
        m_pt->lineScroll(0, 1490);
        QTRY_VERIFY(marcada(1500));
        QVERIFY(marcada(1490));
        // Typing marks and unmarks the line at once.
        caretEm(1500, 0);
        QTest::keyClick(m_pt, Qt::Key_X);
        QVERIFY(!marcada(1500));
        QTest::keyClick(m_pt, Qt::Key_Backspace);
        QVERIFY(marcada(1500));
        mudancas.clear();
        const bool antes = sci(m_pt).isModified();
        // Marks are no text: no change for them, and the text stays as it was.
        m_nt->reavalia();
        m_pt->lineScroll(0, -1490);
        QTRY_VERIFY(marcada(0));
        QCOMPARE(mudancas.count(), 0);
        QCOMPARE(sci(m_pt).isModified(), antes);
        // Turned off, every mark goes.
        m_nt->setAtivo(false);
        QVERIFY(!marcada(0));
        QVERIFY(!marcada(3));
        QCOMPARE(
            sci(m_pt).SendScintilla(S::SCI_MARKERNEXT, 0L, long(1L << NaoTraduzidas::Marcador)),
            -1L);
        QCOMPARE(mudancas.count(), 0);
        // Off, nothing is followed or drawn.
        caretEm(1, 0);
        QTest::keyClick(m_pt, Qt::Key_Delete);
        QVERIFY(!marcada(0));
        QCOMPARE(m_nt->traduzidas(), 0);
        QCOMPARE(m_nt->proxima(-1), -1);
        // On again, it reads the panes as they are now.
        m_nt->setAtivo(true);
        QVERIFY(marcada(2));
        QVERIFY(marcada(3));
        QVERIFY(!marcada(1));
        confere("after turning back on");
    }

    // ---- panes with an empty line where another has text ---------------------------------

    void diferencaVazia_data() {
        QTest::addColumn<QString>("en");
        QTest::addColumn<QString>("es");
        QTest::addColumn<QString>("pt");
        QTest::addColumn<int>("esperada");
        QTest::newRow("parallel") << "a\r\n\r\nb"
                                  << "c\r\n\r\nd"
                                  << "e\r\n \r\nf" << -1;
        QTest::newRow("Portuguese empty where the others are not") << "a\r\nb\r\nc"
                                                                   << "a\r\nb\r\nc"
                                                                   << "a\r\n\r\nc" << 1;
        QTest::newRow("English empty, only it") << "a\r\n\t\r\nc"
                                                << ""
                                                << "a\r\nb\r\nc" << 1;
        QTest::newRow("a pane ends early") << "a\r\nb\r\nc"
                                           << ""
                                           << "a\r\nb" << 2;
        QTest::newRow("a pane ends early with empty lines") << "a\r\nb\r\n\r\n"
                                                            << ""
                                                            << "a\r\nb" << -1;
        QTest::newRow("only one pane holds text") << "a\r\n\r\nb"
                                                  << ""
                                                  << "" << -1;
        QTest::newRow("no pane holds text") << ""
                                            << ""
                                            << "" << -1;
    }
    void diferencaVazia() {
        QFETCH(QString, en);
        QFETCH(QString, es);
        QFETCH(QString, pt);
        QFETCH(int, esperada);
        Memo esp;
        m_en->assignText(en);
        esp.assignText(es);
        m_pt->assignText(pt);
        QCOMPARE(vr::primeiraDiferencaVazia({m_en, &esp, m_pt}), esperada);
        QCOMPARE(vr::primeiraDiferencaVazia({m_en, nullptr, m_pt}),
                 es.isEmpty() ? esperada : vr::primeiraDiferencaVazia({m_en, m_pt, nullptr}));
    }
};

QTEST_MAIN(TestNaoTraduzidas)
#include "tst_naotraduzidas.moc"
