// SPDX-License-Identifier: GPL-3.0-or-later
// The translator's aids in the real window: untranslated lines marked and walked with F6 and
// Shift+F6, the status bar with the progress and the line counts, and going to a line. Each is
// off until turned on, and then the window is the window as it always was.
#include <QAction>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <optional>

#include "janelateste.h"
#include "ui/tools/barraestadotraducao.h"
#include "ui/tools/naotraduzidas.h"
#include "ui/tools/navegacaolinhas.h"

using namespace vr;
using teste::Janela;
using teste::Respostas;

namespace {
// English and Portuguese of a small text: lines 1, 3 and 5 (0-based) still wait for a
// translation (empty, equal, equal but for trailing blanks).
const QStringList TextoIngles{"Sword", "Shield", "Bow", "Arrow", "Helm", "Boots"};
const QStringList TextoPortugues{"Espada", "", "Arco", "Arrow ", "Elmo", "Boots"};
} // namespace

class TstAuxilios : public QObject {
    Q_OBJECT

    std::optional<Janela> m_j;
    Janela& j() { return *m_j; }

    bool marcada(int linha) {
        const long bits =
            vr::editorBruto(*j().mmo(Portugues))
                .SendScintilla(QsciScintillaBase::SCI_MARKERGET, (unsigned long)linha);
        return bits & (1L << NaoTraduzidas::Marcador);
    }
    void carregaTexto() {
        j().carrega(Ingles, TextoIngles, "t_EN.txt");
        j().carrega(Portugues, TextoPortugues, "t_BR.txt");
    }

private slots:
    void init() { m_j.emplace(); }
    void cleanup() { m_j.reset(); }

    // With every aid off nothing of them shows: no status bar, no marks, no work.
    void desligadosNaoMudamNada() {
        carregaTexto();
        QVERIFY(!j().w().findChild<QStatusBar*>());
        QVERIFY(!j().w().naoTraduzidas().ativo());
        QVERIFY(!teste::acaoNomeada(j().w(), "mnuMarcaNaoTraduzidas")->isChecked());
        QVERIFY(!teste::acaoNomeada(j().w(), "mnuMostraBarraEstado")->isChecked());
        for (int k = 0; k < TextoPortugues.size(); ++k)
            QVERIFY(!marcada(k));
    }

    // The marks follow the option, and the option is stored at once.
    void marcasDasNaoTraduzidas() {
        carregaTexto();
        teste::acaoNomeada(j().w(), "mnuMarcaNaoTraduzidas")->trigger();
        QCoreApplication::processEvents();
        for (int k = 0; k < TextoPortugues.size(); ++k)
            QCOMPARE(marcada(k), k == 1 || k == 3 || k == 5);
        QCOMPARE(IniFile(j().caminho("Config.ini")).ReadBool("Config", "MarcaNaoTraduzidas", false),
                 true);
        // Translating a line takes its mark away.
        j().foca(j().mmo(Portugues), 1, 0);
        QTest::keyClicks(j().mmo(Portugues), "Escudo");
        QCoreApplication::processEvents();
        QVERIFY(!marcada(1));
        teste::acaoNomeada(j().w(), "mnuMarcaNaoTraduzidas")->trigger();
        QVERIFY(!j().w().naoTraduzidas().ativo());
        QVERIFY(!marcada(3));
    }

    // F6 and Shift+F6 walk the untranslated lines from the Portuguese caret, the other panes
    // following; at either end a short message says there is none.
    void proximaEAnterior() {
        carregaTexto();
        Memo* const pt = j().mmo(Portugues);
        j().foca(pt, 0, 0);
        QList<int> visitadas;
        for (int k = 0; k < 3; ++k) {
            QTest::keyClick(pt, Qt::Key_F6);
            visitadas << pt->lineFromChar(-1);
            QCOMPARE(j().w().sincronia().FLinhaArq(Portugues), visitadas.last());
            QCOMPARE(j().mmo(Ingles)->lineFromChar(-1), visitadas.last());
        }
        QCOMPARE(visitadas, (QList<int>{1, 3, 5}));
        Respostas r;
        r.caixa();
        QTest::keyClick(pt, Qt::Key_F6);
        QVERIFY(r.todasUsadas());
        QCOMPARE(r.textos().value(0), QStringLiteral("Não há linha não traduzida abaixo."));
        QCOMPARE(pt->lineFromChar(-1), 5);
        j().w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&j().w()));
        j().foca(pt, 5, 0);
        QTest::keyClick(pt, Qt::Key_F6, Qt::ShiftModifier);
        QCOMPARE(pt->lineFromChar(-1), 3);
        QTest::keyClick(pt, Qt::Key_F6, Qt::ShiftModifier);
        QCOMPARE(pt->lineFromChar(-1), 1);
        r.caixa();
        QTest::keyClick(pt, Qt::Key_F6, Qt::ShiftModifier);
        QVERIFY(r.todasUsadas());
        QCOMPARE(r.textos().value(1), QStringLiteral("Não há linha não traduzida acima."));
        QCOMPARE(pt->lineFromChar(-1), 1);
    }

    // The status bar's counts after typing, sorting and closing.
    void barraDeEstado() {
        carregaTexto();
        teste::acaoNomeada(j().w(), "mnuMostraBarraEstado")->trigger();
        BarraEstadoTraducao& b = j().w().barraEstado();
        QVERIFY(j().w().findChild<QStatusBar*>());
        QCOMPARE(b.textoProgresso(), QStringLiteral("Traduzidas: 3 de 6 (50.0%)"));
        QCOMPARE(b.textoLinhas(), QStringLiteral("Linhas: EN 6 · SP 0 · BR 6"));
        QCOMPARE(b.textoAviso(), QString());
        // No marks with the bar alone.
        QVERIFY(!marcada(1));

        j().foca(j().mmo(Portugues), 5, 0);
        QTest::keyClick(j().mmo(Portugues), Qt::Key_End);
        QTest::keyClicks(j().mmo(Portugues), "s");
        QCOMPARE(b.textoProgresso(), QStringLiteral("Traduzidas: 4 de 6 (66.7%)"));

        // The sort pairs the lines anew.
        j().w().painel(Portugues).btnOrdenaArq()->click();
        QCOMPARE(j().mmo(Portugues)->wholeText(),
                 QStringLiteral("\r\nArco\r\nArrow \r\nBootss\r\nElmo\r\nEspada\r\n"));
        QCOMPARE(b.textoProgresso(), QStringLiteral("Traduzidas: 5 de 6 (83.3%)"));

        j().w().btnFechaArqClick(Portugues);
        QCOMPARE(b.textoProgresso(), QStringLiteral("Traduzidas: 0 de 6 (0.0%)"));
        QCOMPARE(b.textoLinhas(), QStringLiteral("Linhas: EN 6 · SP 0 · BR 0"));

        teste::acaoNomeada(j().w(), "mnuMostraBarraEstado")->trigger();
        QTRY_VERIFY(!j().w().findChild<QStatusBar*>());
        QVERIFY(!j().w().naoTraduzidas().ativo());
    }

    // Panes holding text with different line counts: a warning, with the first line where one
    // is empty and the other is not.
    void avisoDeLinhasDiferentes() {
        j().carrega(Ingles, {"a", "b", "c", "d"}, "d_EN.txt");
        j().carrega(Portugues, {"x", "y", "", "z", "w"}, "d_BR.txt");
        teste::acaoNomeada(j().w(), "mnuMostraBarraEstado")->trigger();
        QCOMPARE(j().w().barraEstado().textoAviso(),
                 QStringLiteral("Atenção: números de linhas diferentes "
                                "(linha vazia sem par a partir da linha 3)"));
        // At the window's smallest and default width the label shows the whole warning; when
        // it is too narrow it shows an elided text, never a cut one, with the whole text as
        // tooltip.
        QLabel* rotulo = j().w().barraEstado().rotuloAviso();
        j().w().resize(800, 606);
        QTRY_COMPARE(rotulo->text(), j().w().barraEstado().textoAviso());
        // The window is never narrower than 800 px; a label squeezed by wider counts is.
        rotulo->resize(150, rotulo->height());
        QVERIFY(rotulo->text().endsWith(QChar(0x2026)));
        QVERIFY(rotulo->fontMetrics().horizontalAdvance(rotulo->text()) <=
                rotulo->contentsRect().width());
        QCOMPARE(rotulo->toolTip(), j().w().barraEstado().textoAviso());
        // The same count again: no warning.
        j().foca(j().mmo(Portugues), 4, 0);
        QTest::keyClick(j().mmo(Portugues), Qt::Key_End);
        for (int k = 0; k < 3; ++k)
            QTest::keyClick(j().mmo(Portugues), Qt::Key_Backspace);
        QCOMPARE(j().mmo(Portugues)->count(), 4);
        QCOMPARE(j().w().barraEstado().textoAviso(), QString());
    }

    // Portuguese lines past the English pane's end are no progress on it: the figure stays
    // within the English lines, whatever the Portuguese pane holds beyond them.
    void progressoSoContaLinhasComIngles_data() {
        QTest::addColumn<QStringList>("ingles");
        QTest::addColumn<QStringList>("portugues");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("mais linhas em português")
            << QStringList{"a", "b"} << QStringList{"x", "y", "z", "w", "v", "u"}
            << "Traduzidas: 2 de 2 (100.0%)";
        QTest::newRow("excedentes vazias ou não")
            << QStringList{"a", "b", "c"} << QStringList{"x", "b", "", "w", ""}
            << "Traduzidas: 1 de 3 (33.3%)";
        QTest::newRow("inglês vazio conta o português")
            << QStringList{} << QStringList{"x", "", "z"} << "Traduzidas: 2 de 3 (66.7%)";
    }
    void progressoSoContaLinhasComIngles() {
        QFETCH(QStringList, ingles);
        QFETCH(QStringList, portugues);
        QFETCH(QString, esperado);
        if (!ingles.isEmpty())
            j().carrega(Ingles, ingles, "p_EN.txt");
        j().carrega(Portugues, portugues, "p_BR.txt");
        teste::acaoNomeada(j().w(), "mnuMostraBarraEstado")->trigger();
        QCOMPARE(j().w().barraEstado().textoProgresso(), esperado);
    }

    // Ctrl+G asks for a line within the pane's lines and moves the focused pane there, the
    // others following; a line past the end is taken as the last one.
    void irParaLinha() {
        carregaTexto();
        Memo* const pt = j().mmo(Portugues);
        j().foca(pt, 0, 0);
        Respostas r;
        int maximo = 0;
        r.depois([&maximo](QWidget* m) {
            auto* d = qobject_cast<QInputDialog*>(m);
            QVERIFY(d);
            auto* campo = d->findChild<QSpinBox*>();
            QVERIFY(campo);
            maximo = campo->maximum();
            campo->setValue(5);
            d->accept();
        });
        QTest::keySequence(pt, QKeySequence(Qt::CTRL | Qt::Key_G));
        QVERIFY(r.todasUsadas());
        QCOMPARE(maximo, 6);
        QCOMPARE(pt->lineFromChar(-1), 4);
        QCOMPARE(j().w().sincronia().FLinhaArq(Portugues), 4);
        QCOMPARE(j().mmo(Ingles)->lineFromChar(-1), 4);

        j().w().navegacao().vaiParaLinha(Portugues, 999);
        QCOMPARE(pt->lineFromChar(-1), 5);
        j().w().navegacao().vaiParaLinha(Portugues, -3);
        QCOMPARE(pt->lineFromChar(-1), 0);
    }
};

VELARUNE_TESTE_JANELA_MAIN(TstAuxilios)
#include "tst_auxilios.moc"
