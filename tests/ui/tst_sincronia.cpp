// SPDX-License-Identifier: GPL-3.0-or-later
// Line tracking, the panes following the Portuguese pane, and the comparison strip, driven
// through real clicks and keys on the main window.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <optional>

#include "core/memory/armazemsqlite.h"
#include "core/sync/comparacao.h"
#include "janelateste.h"
#include "ui/memory/memoriatraducao.h"

using namespace vr;
using teste::Janela;

namespace {

// Lines with blanks at both ends, so trimmed and untrimmed strip texts differ.
QStringList linhas(const QString& prefixo, int n, int largura = 0) {
    QStringList l;
    for (int k = 0; k < n; ++k)
        l << QStringLiteral("  %1 linha %2 ").arg(prefixo).arg(k).leftJustified(largura, u'.');
    return l;
}

// Lines of a game's Portuguese text (Windows-1252 in its file), as a translator has them.
QStringList textoDeJogo(int n) {
    QFile f(QStringLiteral(VELARUNE_TEST_DATA "/amostra_ptbr.txt"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read the sample text");
    QStringList l = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    return l.mid(0, n);
}

// Where the focus is when a command runs: a pane, or a line of the strip.
enum class Foco { PainelPortugues, PainelIngles, FaixaPortugues, FaixaIngles };

} // namespace

Q_DECLARE_METATYPE(Foco)

class TestSincronia : public QObject {
    Q_OBJECT

    std::optional<Janela> m_j;
    Janela& j() { return *m_j; }

    // The pane's line n is selected, and nothing else.
    void verificaSelecionada(Idioma i, int n) {
        Memo* m = j().mmo(i);
        QCOMPARE(m->selStart(), m->lineIndex(n));
        QCOMPARE(m->selLength(), int(m->getLine(n).size()));
    }
    void carregaTres(int n = 30, int largura = 0) {
        j().carrega(Ingles, linhas("EN", n, largura));
        j().carrega(Espanhol, linhas("ES", n, largura));
        j().carrega(Portugues, linhas("PT", n, largura));
    }
    // Number of characters the English pane shows across, as the automatic scroll counts them.
    int visiveis() {
        return sincronia::caracteresVisiveis(j().mmo(Ingles)->width(),
                                             j().mmo(Ingles)->charWidth());
    }

private slots:
    void init() { m_j.emplace(); }
    void cleanup() { m_j.reset(); }

    // The sequence a translator goes through: click, arrow along the line, a look at the
    // English pane, arrow down.
    void exemploDeUso() {
        carregaTres();
        Memo* pt = j().mmo(Portugues);

        j().clica(Portugues, 4, 3);
        QCOMPARE(j().rotuloLinha(Ingles), "Linha: 5");
        QCOMPARE(j().rotuloLinha(Espanhol), "Linha: 5");
        QCOMPARE(j().rotuloLinha(Portugues), "Ln: 5 Cl: 3");
        verificaSelecionada(Ingles, 4);
        verificaSelecionada(Espanhol, 4);
        QCOMPARE(j().mmo(Ingles)->firstVisibleLine(), pt->firstVisibleLine());
        QCOMPARE(j().mmo(Espanhol)->firstVisibleLine(), pt->firstVisibleLine());
        // Sources untrimmed, the Portuguese line trimmed.
        QCOMPARE(j().faixa()->getLine(0), "  EN linha 4 ");
        QCOMPARE(j().faixa()->getLine(1), "  ES linha 4 ");
        QCOMPARE(j().faixa()->getLine(2), "PT linha 4");

        QTest::keyClick(pt, Qt::Key_Right);
        QCOMPARE(j().rotuloLinha(Ingles), "Ln: 5");
        QCOMPARE(j().rotuloLinha(Espanhol), "Ln: 5");
        QCOMPARE(j().rotuloLinha(Portugues), "Ln: 5 Cl: 4");
        verificaSelecionada(Ingles, 4);

        j().clica(Ingles, 7, 2);
        QCOMPARE(j().rotuloLinha(Ingles), "Linha: 8");
        QCOMPARE(j().rotuloLinha(Espanhol), "Ln: 5");
        QCOMPARE(j().rotuloLinha(Portugues), "Ln: 5 Cl: 4");
        QCOMPARE(j().faixa()->getLine(0), "EN linha 7");

        pt->setFocus();
        QTRY_VERIFY(pt->hasFocus());
        QTest::keyClick(pt, Qt::Key_Down);
        QCOMPARE(j().rotuloLinha(Ingles), "Linha: 6");
        QCOMPARE(j().rotuloLinha(Espanhol), "Linha: 6");
        QCOMPARE(j().rotuloLinha(Portugues), "Ln: 6 Cl: 4");
        verificaSelecionada(Ingles, 5);
        verificaSelecionada(Espanhol, 5);
        QCOMPARE(j().faixa()->getLine(0), "  EN linha 5 ");
        QCOMPARE(j().w().sincronia().FLinhaArq(Portugues), 5);
    }

    // The followers take the Portuguese pane's first visible line, wherever they stood.
    void acompanhaARolagem() {
        carregaTres(60);
        j().mmo(Ingles)->lineScroll(0, 40);
        j().mmo(Portugues)->lineScroll(0, 20);
        QCOMPARE(j().mmo(Portugues)->firstVisibleLine(), 20);

        j().clica(Portugues, 22, 0);
        QCOMPARE(j().w().sincronia().FLinhaArq(Portugues), 22);
        QCOMPARE(j().mmo(Ingles)->firstVisibleLine(), 20);
        QCOMPARE(j().mmo(Espanhol)->firstVisibleLine(), 20);
        verificaSelecionada(Ingles, 22);
        verificaSelecionada(Espanhol, 22);
    }

    // Only caret keys track; text keys are tracked by the change, a right button tracks the
    // caret where it was.
    void teclasEBotoes() {
        carregaTres();
        Memo* pt = j().mmo(Portugues);
        j().clica(Portugues, 2, 1);
        vr::editorBruto(*pt).setCursorPosition(6,
                                               1); // the caret moves without any event of its own
        QTest::keyClick(pt, Qt::Key_Shift);
        QCOMPARE(j().w().sincronia().FLinhaArq(Portugues), 2);
        QTest::keyClick(pt, Qt::Key_Insert);
        QCOMPARE(j().w().sincronia().FLinhaArq(Portugues), 6);
        QCOMPARE(j().rotuloLinha(Portugues), "Ln: 7 Cl: 1");

        vr::editorBruto(*pt).setCursorPosition(9, 0);
        j().clica(Portugues, 3, 0, Qt::RightButton);
        if (QWidget* menu = QApplication::activePopupWidget())
            menu->close();
        QCOMPARE(j().w().sincronia().FLinhaArq(Portugues), 9);
        verificaSelecionada(Ingles, 9);

        // Typing changes the text and tracks at once, and marks the pane.
        vr::editorBruto(*pt).setCursorPosition(12, 0);
        QTest::keyClick(pt, Qt::Key_X);
        QCOMPARE(j().w().sincronia().FLinhaArq(Portugues), 12);
        QVERIFY(j().w().painel(Portugues).FModArq());
        QVERIFY(j().marcado(Portugues));
        QVERIFY(!j().w().painel(Ingles).FModArq());
    }

    // Holding Down moves the Portuguese caret many lines; the other panes follow once, when
    // the key is really released (the repeated releases of a held key do not count).
    void teclaSegura() {
        carregaTres();
        Memo* pt = j().mmo(Portugues);
        j().clica(Portugues, 1, 0);
        QCOMPARE(j().w().sincronia().FLinhaArq(Ingles), 1);
        for (int k = 0; k < 5; ++k) {
            QTest::sendKeyEvent(QTest::Press, pt, Qt::Key_Down, QString(), Qt::NoModifier);
            QKeyEvent repetida(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(pt, &repetida);
        }
        QCOMPARE(pt->lineFromChar(pt->selStart()), 6);
        QCOMPARE(j().w().sincronia().FLinhaArq(Ingles), 1); // not yet
        QCOMPARE(j().rotuloLinha(Ingles), QStringLiteral("Linha: 2"));
        QTest::sendKeyEvent(QTest::Release, pt, Qt::Key_Down, QString(), Qt::NoModifier);
        QCOMPARE(j().w().sincronia().FLinhaArq(Portugues), 6);
        QCOMPARE(j().w().sincronia().FLinhaArq(Ingles), 6);
        verificaSelecionada(Ingles, 6);
        verificaSelecionada(Espanhol, 6);
        QCOMPARE(j().rotuloLinha(Portugues), QStringLiteral("Ln: 7 Cl: 0"));
    }

    // A selection dragged downwards is measured from its start: a negative column.
    void selecaoParaBaixo() {
        carregaTres();
        Memo* pt = j().mmo(Portugues);
        j().clica(Portugues, 3, 2);
        QTest::keyClick(pt, Qt::Key_Down, Qt::ShiftModifier);
        const int comprimento3 = int(pt->getLine(3).size());
        QCOMPARE(j().w().sincronia().FLinhaArq(Portugues), 3);
        QCOMPARE(j().w().sincronia().FColunaArqPortugues(), -comprimento3);
        QCOMPARE(j().rotuloLinha(Portugues), QStringLiteral("Ln: 4 Cl: %1").arg(-comprimento3));
    }

    // A Portuguese line that the English pane does not have: nothing selected there, the
    // caret left where it was, an empty strip line; the line is tracked all the same.
    void linhaAlemDoIngles() {
        j().carrega(Ingles, linhas("EN", 5));
        j().carrega(Espanhol, linhas("ES", 30));
        j().carrega(Portugues, linhas("PT", 30));
        Memo* en = j().mmo(Ingles);
        j().clica(Ingles, 2, 1);
        const int cursor = en->selStart();
        QCOMPARE(cursor, en->lineIndex(2) + 1);

        j().clica(Portugues, 8, 0);
        QCOMPARE(en->selStart(), cursor);
        QCOMPARE(en->selLength(), 0);
        QCOMPARE(j().w().sincronia().FLinhaArq(Ingles), 8);
        QCOMPARE(j().rotuloLinha(Ingles), "Linha: 9");
        QCOMPARE(j().faixa()->getLine(0), "");
        verificaSelecionada(Espanhol, 8);
    }

    // An empty Portuguese pane is line 0, column 0, and brings the others back to the top.
    void portuguesVazio() {
        carregaTres();
        j().clica(Portugues, 7, 2);
        QTest::mouseClick(j().w().painel(Portugues).btnFechaArq(), Qt::LeftButton);
        QCOMPARE(j().w().sincronia().FLinhaArq(Portugues), 7); // a close keeps the tracked line

        j().clica(Portugues, 0, 0);
        QCOMPARE(j().rotuloLinha(Portugues), "Ln: 1 Cl: 0");
        QCOMPARE(j().w().sincronia().FLinhaArq(Portugues), 0);
        QCOMPARE(j().rotuloLinha(Ingles), "Linha: 1");
        verificaSelecionada(Ingles, 0);
        verificaSelecionada(Espanhol, 0);
    }

    // Panes hidden by the layout follow too, so they show the right line when shown again.
    void paineisOcultos() {
        carregaTres(60);
        teste::acaoNomeada(j().w(), "actSeta2AreaTrabalho")->trigger();
        QVERIFY(!j().mmo(Espanhol)->isVisible());
        j().mmo(Portugues)->lineScroll(0, 10);
        j().clica(Portugues, 12, 0);
        verificaSelecionada(Espanhol, 12);
        QCOMPARE(j().mmo(Espanhol)->firstVisibleLine(), 10);
        QCOMPARE(j().rotuloLinha(Espanhol), "Linha: 13");

        // One pane: the Portuguese pane is hidden as well; loading a file into it tracks its
        // line 0, which moves both others back to their first line.
        teste::acaoNomeada(j().w(), "actSeta1AreaTrabalho")->trigger();
        QVERIFY(!j().mmo(Portugues)->isVisible());
        j().carrega(Portugues, linhas("BR", 60), "outro.txt");
        QCOMPARE(j().w().sincronia().FLinhaArq(Portugues), 0);
        verificaSelecionada(Ingles, 0);
        verificaSelecionada(Espanhol, 0);
        QCOMPARE(j().w().sincronia().FLinhaArq(Espanhol), 0);
        // The load tracks line 0 a second time, which rewrites the labels in their short form.
        QCOMPARE(j().rotuloLinha(Espanhol), "Ln: 1");
        QCOMPARE(j().faixa()->getLine(2), "BR linha 0");
    }

    // The automatic sideways scroll steps by one screen less the overlap.
    void rolagemHorizontal_data() {
        QTest::addColumn<int>("telasAntes"); // -1: start at column 0
        QTest::addColumn<int>("telas");
        QTest::addColumn<int>("resto");
        QTest::newRow("below one screen, coming back from far right") << 2 << 1 << -1;
        QTest::newRow("exactly one screen") << -1 << 1 << 0;
        QTest::newRow("past two screens") << -1 << 2 << 3;
    }
    void rolagemHorizontal() {
        QFETCH(int, telasAntes);
        QFETCH(int, telas);
        QFETCH(int, resto);
        carregaTres(30, 1200);
        teste::acaoNomeada(j().w(), "mnuAutoRolarHorizontal")->trigger();
        QVERIFY(teste::acaoNomeada(j().w(), "mnuAutoRolarHorizontal")->isChecked());
        Memo* pt = j().mmo(Portugues);
        const int v = visiveis();
        QVERIFY(v > 15);
        j().clica(Portugues, 3, 0);
        auto vaiParaColuna = [&](int coluna) {
            // Placed one short, then a real Right key release tracks it.
            vr::editorBruto(*pt).setCursorPosition(3, coluna - 1);
            QTest::keyClick(pt, Qt::Key_Right);
            QCOMPARE(j().w().sincronia().FColunaArqPortugues(), coluna);
        };
        if (telasAntes >= 0)
            vaiParaColuna(telasAntes * v + 5);
        const int coluna = telas * v + resto;
        vaiParaColuna(coluna);
        // The step itself is the core's; here: the window takes it, and all panes follow.
        const int esperado = sincronia::deslocamentoHorizontal(coluna, v);
        QVERIFY(esperado <= coluna && coluna < esperado + v); // the caret stays in view
        QCOMPARE(j().w().sincronia().FRolagemHorizontal(), esperado);
        QCOMPARE(j().mmo(Ingles)->horizontalOffsetChars(), esperado);
        QCOMPARE(j().mmo(Espanhol)->horizontalOffsetChars(), esperado);
        QCOMPARE(j().faixa()->horizontalOffsetChars(), esperado);
    }

    // An offset that stays the same is not applied again: a change of line leaves the
    // followers at the start of their line.
    void rolagemNaoReaplicada() {
        carregaTres(30, 1200);
        teste::acaoNomeada(j().w(), "mnuAutoRolarHorizontal")->trigger();
        Memo* pt = j().mmo(Portugues);
        const int v = visiveis();
        j().clica(Portugues, 3, 0);
        vr::editorBruto(*pt).setCursorPosition(3, v + 1);
        QTest::keyClick(pt, Qt::Key_Right);
        QCOMPARE(j().mmo(Ingles)->horizontalOffsetChars(), v - sincronia::SobreposicaoHorizontal);

        QTest::keyClick(pt, Qt::Key_Down);
        QCOMPARE(j().w().sincronia().FRolagemHorizontal(), v - sincronia::SobreposicaoHorizontal);
        QCOMPARE(j().mmo(Ingles)->horizontalOffsetChars(), 0);
        QCOMPARE(j().mmo(Espanhol)->horizontalOffsetChars(), 0);
    }

    // ---- the comparison strip --------------------------------------------------------------

    // A character typed in the Portuguese pane rewrites the strip's Portuguese line, and only
    // that line is drawn again: the strip already at its left edge is not scrolled there anew
    // (which redraws the whole strip at every key).
    void teclaRedesenhaSoALinhaDaFaixa() {
        j().carrega(Ingles, linhas("EN", 30));
        j().carrega(Espanhol, linhas("ES", 30));
        j().carrega(Portugues, textoDeJogo(30));
        Memo* pt = j().mmo(Portugues);
        j().foca(pt, 6, 4);
        QWidget* vista = vr::editorBruto(*j().faixa()).viewport();
        struct Pinturas : QObject {
            QRegion pintada;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Paint)
                    pintada += static_cast<QPaintEvent*>(e)->region();
                return false;
            }
        } pinturas;
        // The click's own drawing done first.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        vista->installEventFilter(&pinturas);
        QTest::keyClick(pt, Qt::Key_A);
        QCOMPARE(j().faixa()->getLine(2), pt->getLine(6).trimmed());
        QTRY_VERIFY(!pinturas.pintada.isEmpty());
        QCoreApplication::processEvents();
        const int altura = int(vr::editorBruto(*j().faixa()).SendScintilla(
            QsciScintillaBase::SCI_TEXTHEIGHT, 2UL));
        const QRect r = pinturas.pintada.boundingRect();
        QVERIFY2(r.height() <= altura, qPrintable(QStringLiteral("%1 px drawn, a line is %2")
                                                      .arg(r.height()).arg(altura)));
        QCOMPARE(r.top(), int(vr::editorBruto(*j().faixa()).SendScintilla(
                              QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL,
                              vr::editorBruto(*j().faixa()).SendScintilla(
                                  QsciScintillaBase::SCI_POSITIONFROMLINE, 2UL))));
    }

    // A keystroke in a strip line writes that whole line over the pane's tracked line; the
    // change it raises in the pane does not come back into the strip.
    void faixaEscreveNoPainel_data() {
        QTest::addColumn<int>("linhaFaixa");
        QTest::newRow("English") << 0;
        QTest::newRow("Spanish") << 1;
        QTest::newRow("Portuguese") << 2;
        QTest::newRow("fourth line: no pane") << 3;
    }
    void faixaEscreveNoPainel() {
        QFETCH(int, linhaFaixa);
        carregaTres();
        j().clica(Portugues, 6, 0);
        Memo* faixa = j().faixa();
        QCOMPARE(faixa->count(), 3);
        const QStringList antes{faixa->getLine(0), faixa->getLine(1), faixa->getLine(2)};
        QStringList textos;
        for (Idioma i : Idiomas)
            textos << j().mmo(i)->wholeText();

        j().foca(faixa, 0, 0);
        QVERIFY(j().w().sincronia().FEditandoComparacao());
        vr::editorBruto(*faixa).setCursorPosition(linhaFaixa, 0);
        QTest::keyClick(faixa, 'Z');

        for (Idioma i : Idiomas) {
            if (i != linhaFaixa) {
                QCOMPARE(j().mmo(i)->wholeText(), textos[i]);
                QVERIFY(!j().w().painel(i).FModArq());
                QCOMPARE(faixa->getLine(i), antes[i]);
                continue;
            }
            QCOMPARE(j().mmo(i)->getLine(6), "Z" + antes[i]);
            QCOMPARE(j().mmo(i)->count(), 30);
            QVERIFY(j().marcado(i));
            QCOMPARE(faixa->getLine(i), "Z" + antes[i]);
        }
        QCOMPARE(j().w().sincronia().FLinhaArq(Portugues), 6);
        if (linhaFaixa == Portugues)
            QCOMPARE(j().rotuloLinha(Portugues),
                     QStringLiteral("Ln: 7 Cl: %1").arg(antes[2].size() + 1));

        // Once the strip lets the focus go, the trackers write into it again.
        j().clica(Portugues, 8, 0);
        QVERIFY(!j().w().sincronia().FEditandoComparacao());
        QCOMPARE(faixa->getLine(2), "PT linha 8");
    }

    // The strip stays three lines, one per pane: an edit that would join or split them is
    // taken back, nothing reaches a pane, and the next keystroke goes into its own pane.
    void faixaGuardaTresLinhas_data() {
        QTest::addColumn<int>("linha");
        QTest::addColumn<int>("coluna"); // -1: the line's end
        QTest::addColumn<int>("ateLinha"); // a selection to there, column 2 (-1: none)
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("colado");
        QTest::newRow("Delete at the English line's end") << 0 << -1 << -1 << int(Qt::Key_Delete)
                                                          << QString();
        QTest::newRow("Backspace at the Spanish line's start")
            << 1 << 0 << -1 << int(Qt::Key_Backspace) << QString();
        QTest::newRow("Backspace at the Portuguese line's start")
            << 2 << 0 << -1 << int(Qt::Key_Backspace) << QString();
        QTest::newRow("Enter in the Portuguese line") << 2 << 3 << -1 << int(Qt::Key_Return)
                                                      << QString();
        QTest::newRow("typing over two lines") << 1 << 2 << 2 << int(Qt::Key_Z) << QString();
        QTest::newRow("pasting two lines") << 2 << 1 << -1 << 0 << QStringLiteral("um\r\ndois");
    }
    void faixaGuardaTresLinhas() {
        QFETCH(int, linha);
        QFETCH(int, coluna);
        QFETCH(int, ateLinha);
        QFETCH(int, tecla);
        QFETCH(QString, colado);
        carregaTres();
        j().clica(Portugues, 6, 0);
        Memo* faixa = j().faixa();
        const QStringList antes{faixa->getLine(0), faixa->getLine(1), faixa->getLine(2)};
        QStringList textos;
        for (Idioma i : Idiomas)
            textos << j().mmo(i)->wholeText();

        j().foca(faixa, 0, 0);
        QsciScintilla& bruto = vr::editorBruto(*faixa);
        bruto.setCursorPosition(linha, coluna < 0 ? int(antes[linha].size()) : coluna);
        if (ateLinha >= 0)
            bruto.setSelection(linha, coluna, ateLinha, 2);
        if (colado.isEmpty()) {
            QTest::keyClick(faixa, Qt::Key(tecla));
        } else {
            QApplication::clipboard()->setText(colado);
            QTest::keyClick(faixa, Qt::Key_V, Qt::ControlModifier);
        }

        QCOMPARE(faixa->count(), 3);
        for (Idioma i : Idiomas) {
            QCOMPARE(faixa->getLine(i), antes[i]);
            QCOMPARE(j().mmo(i)->wholeText(), textos[i]);
            QVERIFY(!j().w().painel(i).FModArq());
        }
        // A key that would break or join lines leaves the caret where it was.
        if (colado.isEmpty() && ateLinha < 0)
            QCOMPARE(faixa->lineFromChar(-1), linha);
        bruto.setCursorPosition(Espanhol, 0);
        QTest::keyClick(faixa, 'Z');
        QCOMPARE(j().mmo(Espanhol)->getLine(6), "Z" + antes[Espanhol]);
        QCOMPARE(j().mmo(Ingles)->wholeText(), textos[Ingles]);
        QCOMPARE(j().mmo(Portugues)->wholeText(), textos[Portugues]);
    }

    // A box or a dialog taking the keyboard for a while does not end the strip's editing: a load
    // started from a dialog while the strip had the focus leaves the strip alone, and typing
    // in the strip afterwards is written back. Only the focus moving to another control of the
    // window ends it.
    void edicaoDaFaixaSobreviveACaixas() {
        carregaTres();
        j().clica(Portugues, 6, 0);
        Memo* faixa = j().faixa();
        j().foca(faixa, 2, 0);
        QVERIFY(j().w().sincronia().FEditandoComparacao());
        const QString linhaFaixa = faixa->getLine(2);

        bool durante = false;
        teste::Respostas r;
        r.depois([&](QWidget* m) {
            durante = j().w().sincronia().FEditandoComparacao();
            qobject_cast<QMessageBox*>(m)->button(QMessageBox::Ok)->click();
        });
        QMessageBox::information(&j().w(), "Velarune", "caixa");
        QVERIFY(r.todasUsadas());
        QVERIFY(durante);
        QVERIFY(j().w().sincronia().FEditandoComparacao());

        // A load meanwhile: the strip keeps what the user sees there.
        j().carrega(Ingles, linhas("EN novo", 30), "novo_EN.txt");
        QCOMPARE(faixa->getLine(2), linhaFaixa);
        QVERIFY(j().w().sincronia().FEditandoComparacao());

        // The focus moving to a pane ends the editing (the offscreen platform leaves no window
        // active after a box).
        j().w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&j().w()));
        j().foca(j().mmo(Portugues), 8, 0);
        QVERIFY(!j().w().sincronia().FEditandoComparacao());
    }

    // A command that moves the tracked line or rewrites the tracked entry leaves each strip line
    // showing its pane's tracked line, wherever the focus was; an edit in the strip then goes
    // into that very entry, and undo in the strip takes back the edit and nothing before it.
    void faixaSegueOsComandos_data() {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<Foco>("foco");
        const std::pair<const char*, Foco> focos[] = {
            {"Portuguese pane", Foco::PainelPortugues},
            {"English pane", Foco::PainelIngles},
            {"strip, Portuguese line", Foco::FaixaPortugues},
            {"strip, English line", Foco::FaixaIngles},
        };
        for (const char* comando : {"Ctrl+G", "F6", "Ctrl+B", "Ctrl+1"})
            for (const auto& [nome, foco] : focos)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(comando, nome)))
                    << QString::fromLatin1(comando) << foco;
    }
    void faixaSegueOsComandos() {
        QFETCH(QString, comando);
        QFETCH(Foco, foco);
        QStringList pt = textoDeJogo(60);
        QStringList en;
        for (int k = 0; k < pt.size(); ++k)
            en << QStringLiteral("Entry %1 of the game").arg(k);
        pt[49] = en[49]; // the next untranslated line after line 3
        j().carrega(Ingles, en);
        j().carrega(Espanhol, linhas("ES", 60));
        j().carrega(Portugues, pt);
        teste::acaoNomeada(j().w(), "mnuCopiaLinhaOrigem")->trigger();
        MemoriaTraducao& memoria = j().w().memoria();
        if (comando == "Ctrl+1") {
            {
                memoria::ArmazemSqlite a(memoria.caminho());
                QVERIFY(a.grava({{memoria::Alvo::Portugues, en[3], "Entrada 3 do jogo",
                                  "velho_BR.txt", QDateTime::currentDateTimeUtc()}})
                            .ok);
            }
            teste::acaoNomeada(j().w(), "mnuMostraMemoria")->trigger();
        }
        QSignalSpy sugestoes(&memoria, &MemoriaTraducao::sugestoesMostradas);
        j().clica(Portugues, 3, 0);
        if (comando == "Ctrl+1") {
            QVERIFY(sugestoes.size() > 0 || sugestoes.wait(10000));
            QCOMPARE(memoria.sugestoes().size(), 1);
        }
        Memo* faixa = j().faixa();
        switch (foco) {
        case Foco::PainelPortugues:
            j().foca(j().mmo(Portugues), 3, 0);
            break;
        case Foco::PainelIngles:
            j().foca(j().mmo(Ingles), 3, 0);
            break;
        case Foco::FaixaPortugues:
            j().foca(faixa, Portugues, 0);
            break;
        case Foco::FaixaIngles:
            j().foca(faixa, Ingles, 0);
            break;
        }

        teste::Respostas r;
        if (comando == "Ctrl+G") {
            r.depois([](QWidget* m) {
                auto* d = qobject_cast<QInputDialog*>(m);
                QVERIFY(d);
                d->setIntValue(50);
                d->accept();
            });
            teste::acaoNomeada(j().w(), "actIrParaLinha")->trigger();
            QTRY_VERIFY(r.todasUsadas());
        } else if (comando == "F6") {
            teste::acaoNomeada(j().w(), "actProximaNaoTraduzida")->trigger();
            QCOMPARE(j().w().sincronia().FLinhaArq(Portugues), 49);
        } else if (comando == "Ctrl+B") {
            teste::acaoNomeada(j().w(), "actCopiaIngles")->trigger();
            QCOMPARE(j().mmo(Portugues)->getLine(3), en[3]);
        } else {
            teste::acaoNomeada(j().w(), "actSugestaoMemoria1")->trigger();
            QCOMPARE(j().mmo(Portugues)->getLine(3), "Entrada 3 do jogo");
        }
        QCOMPARE(r.inesperadas(), 0);
        // The window comes back to the front after a dialog, as a window manager brings it.
        j().w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&j().w()));
        QApplication::processEvents();

        for (Idioma i : Idiomas) {
            const QString linha = j().mmo(i)->getLine(j().w().sincronia().FLinhaArq(i));
            QCOMPARE(faixa->getLine(i).trimmed(), linha.trimmed());
        }

        // The edit goes into the entry the strip shows, and nowhere else.
        const int alvo = j().w().sincronia().FLinhaArq(Portugues);
        const QString antes = j().mmo(Portugues)->wholeText();
        const QString linhaAntes = j().mmo(Portugues)->getLine(alvo);
        j().foca(faixa, Portugues, 0);
        QTest::keyClick(faixa, Qt::Key_Home);
        QTest::keyClick(faixa, Qt::Key_X);
        QCOMPARE(j().mmo(Portugues)->getLine(alvo), "x" + linhaAntes);
        QStringList esperadas = antes.split("\r\n");
        esperadas[alvo] = "x" + linhaAntes;
        QCOMPARE(j().mmo(Portugues)->wholeText(), esperadas.join("\r\n"));

        // Undo in the strip: the entry as it was, and a second undo has nothing left to undo
        // (what the program put into the strip is no edit of the user's).
        QTest::keyClick(faixa, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(j().mmo(Portugues)->wholeText(), antes);
        QTest::keyClick(faixa, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(j().mmo(Portugues)->wholeText(), antes);
        QCOMPARE(faixa->getLine(Portugues), linhaAntes);
    }

    // An empty pane still has its line 0: the strip's text becomes its first line.
    void faixaEmPainelVazio() {
        j().carrega(Portugues, linhas("PT", 10));
        Memo* faixa = j().faixa();
        QCOMPARE(faixa->getLine(0), "Inglês");
        j().foca(faixa, 0, 0);
        vr::editorBruto(*faixa).setCursorPosition(0, 6);
        QTest::keyClick(faixa, '!');
        QCOMPARE(j().mmo(Ingles)->wholeText(), "Inglês!");
        QVERIFY(j().marcado(Ingles));
    }

    // The tracked line lies past the pane's end: the edit stays in the strip.
    void faixaAlemDoPainel() {
        j().carrega(Ingles, linhas("EN", 3));
        j().carrega(Portugues, linhas("PT", 30));
        j().clica(Portugues, 10, 0);
        QCOMPARE(j().w().sincronia().FLinhaArq(Ingles), 10);
        const QString texto = j().mmo(Ingles)->wholeText();
        Memo* faixa = j().faixa();
        j().foca(faixa, 0, 0);
        QTest::keyClick(faixa, 'Z');
        QCOMPARE(faixa->getLine(0), "Z");
        QCOMPARE(j().mmo(Ingles)->wholeText(), texto);
        QVERIFY(!j().w().painel(Ingles).FModArq());
    }

    // The strip holds the first 4096 characters of a longer line: editing it there keeps the
    // rest of the line, blanks at the cut included, edit after edit.
    void faixaLinhaLonga() {
        QString longa = QStringLiteral("palavra ").repeated(600); // 4800 characters
        QCOMPARE(longa.at(4095), u' ');
        QStringList pt = linhas("PT", 6);
        pt[3] = longa;
        j().carrega(Portugues, pt);
        j().clica(Portugues, 3, 0);
        Memo* faixa = j().faixa();
        QCOMPARE(faixa->getLine(2), longa.left(4095));

        j().foca(faixa, 2, 0);
        vr::editorBruto(*faixa).setCursorPosition(2, 0);
        QTest::keyClick(faixa, 'A');
        QCOMPARE(j().mmo(Portugues)->getFullLine(3), "A" + longa);
        QTest::keyClick(faixa, Qt::Key_Backspace);
        QCOMPARE(j().mmo(Portugues)->getFullLine(3), longa);
        QTest::keyClick(faixa, Qt::Key_Delete);
        QCOMPARE(j().mmo(Portugues)->getFullLine(3), longa.mid(1));
        QCOMPARE(j().mmo(Portugues)->count(), 6);
    }
};

VELARUNE_TESTE_JANELA_MAIN(TestSincronia)
#include "tst_sincronia.moc"
