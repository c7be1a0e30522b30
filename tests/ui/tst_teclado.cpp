// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard's way round the window: between the editors, and to the pane commands.
#include <QAction>
#include <QFileDialog>
#include <QTest>

#include "janelateste.h"
#include "ui/app/frmprincipal.h"
#include "ui/panes/painelidioma.h"

using namespace vr;

namespace {

// Which editor has the focus: "0", "1", "2" for the panes, "F" for the strip, "-" otherwise.
QString foco(teste::Janela& j) {
    for (Idioma i : Idiomas) {
        if (j.mmo(i)->hasFocus())
            return QString::number(int(i));
    }
    return j.faixa()->hasFocus() ? QStringLiteral("F") : QStringLiteral("-");
}

} // namespace

class TstTeclado : public QObject {
    Q_OBJECT

private slots:
    // Ctrl+Tab round the visible editors, Ctrl+Shift+Tab back, in every layout; the typed
    // text is left alone.
    void ctrlTabVaiPelosEditores_data() {
        QTest::addColumn<int>("areas");
        QTest::addColumn<QString>("adiante"); // focus after each Ctrl+Tab, from the English pane
        QTest::addColumn<QString>("atras");   // after each Ctrl+Shift+Tab, from the English pane
        QTest::newRow("three panes") << 3 << "12F0"
                                     << "F210";
        QTest::newRow("two panes") << 2 << "2F0"
                                   << "F20";
        QTest::newRow("one pane") << 1 << "F0"
                                  << "F0";
    }
    void ctrlTabVaiPelosEditores() {
        QFETCH(int, areas);
        QFETCH(QString, adiante);
        QFETCH(QString, atras);
        teste::Janela j;
        for (Idioma i : Idiomas)
            j.carrega(i, {"um", "dois"});
        QAction* layouts[] = {teste::acaoNomeada(j.w(), "actSeta1AreaTrabalho"), teste::acaoNomeada(j.w(), "actSeta2AreaTrabalho"),
                              teste::acaoNomeada(j.w(), "actSeta3AreaTrabalho")};
        layouts[areas - 1]->trigger();
        for (bool paraTras : {false, true}) {
            j.foca(j.mmo(Ingles), 0, 0);
            QString visto;
            for (int k = 0; k < (paraTras ? atras : adiante).size(); ++k) {
                QWidget* alvo = QApplication::focusWidget();
                QTest::keyClick(alvo, paraTras ? Qt::Key_Backtab : Qt::Key_Tab,
                                paraTras ? Qt::ControlModifier | Qt::ShiftModifier
                                         : Qt::ControlModifier);
                visto += foco(j);
            }
            QCOMPARE(visto, paraTras ? atras : adiante);
        }
        for (Idioma i : Idiomas)
            QVERIFY2(!j.mmo(i)->wholeText().contains(u'\t'), "Ctrl+Tab typed a tab");
        QVERIFY(!j.faixa()->wholeText().contains(u'\t'));
        // Tab alone still types one.
        j.foca(j.mmo(Ingles), 0, 0);
        QTest::keyClick(j.mmo(Ingles), Qt::Key_Tab);
        QVERIFY(j.mmo(Ingles)->wholeText().startsWith(u'\t'));
        QCOMPARE(foco(j), QString("0"));
    }

    void altNumeroVaiAoPainel() {
        teste::Janela j;
        j.foca(j.faixa(), 0, 0);
        for (Idioma i : {Portugues, Ingles, Espanhol}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(Qt::Key_1 + int(i)),
                            Qt::AltModifier);
            QCOMPARE(foco(j), QString::number(int(i)));
        }
        QVERIFY(j.mmo(Ingles)->wholeText().isEmpty());
        // A hidden pane is no target: the focus stays.
        teste::acaoNomeada(j.w(), "actSeta1AreaTrabalho")->trigger();
        j.foca(j.mmo(Ingles), 0, 0);
        QTest::keyClick(j.mmo(Ingles), Qt::Key_3, Qt::AltModifier);
        QCOMPARE(foco(j), QString("0"));
    }

    // The pane buttons' commands reach the focused pane, and only it.
    void comandosDoPainelComFoco_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<QStringList>("esperado"); // the Spanish pane's lines afterwards
        QTest::newRow("Ctrl+Shift+O sorts")
            << int(Qt::Key_O) << int(Qt::ControlModifier | Qt::ShiftModifier)
            << QStringList{"a", "b", "c"};
        QTest::newRow("Ctrl+W closes")
            << int(Qt::Key_W) << int(Qt::ControlModifier) << QStringList{};
    }
    void comandosDoPainelComFoco() {
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(QStringList, esperado);
        teste::Janela j;
        for (Idioma i : Idiomas)
            j.carrega(i, {"c", "b", "a"});
        j.foca(j.mmo(Espanhol), 0, 0);
        QTest::keyClick(j.mmo(Espanhol), Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
        QStringList linhas;
        for (int k = 0; k < j.w().painel(Espanhol).count(); ++k)
            linhas << j.mmo(Espanhol)->getLine(k);
        QCOMPARE(linhas, esperado);
        for (Idioma i : {Ingles, Portugues}) {
            QCOMPARE(j.w().painel(i).count(), 3);
            QCOMPARE(j.mmo(i)->getLine(0), QString("c"));
        }
    }

    // Like the button, the key asks before a modified text is dropped.
    void ctrlWPerguntaSeModificado() {
        teste::Janela j;
        const QString nome = j.carrega(Portugues, {"um"});
        j.foca(j.mmo(Portugues), 0, 0);
        QTest::keyClick(j.mmo(Portugues), Qt::Key_X);
        teste::Respostas r;
        r.caixa(QMessageBox::Cancel).caixa(QMessageBox::Discard);
        QTest::keyClick(j.mmo(Portugues), Qt::Key_W, Qt::ControlModifier);
        QTRY_COMPARE(r.textos().size(), 1);
        QVERIFY(r.textos().first().contains(nome));
        QCOMPARE(j.mmo(Portugues)->wholeText(), QString("xum\r\n"));
        // Shortcuts reach an active window only; the offscreen platform does not give the
        // activation back when a box closes, as a window manager does.
        j.w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&j.w()));
        QTest::keyClick(j.mmo(Portugues), Qt::Key_W, Qt::ControlModifier);
        QTRY_VERIFY(r.todasUsadas());
        QTRY_COMPARE(j.w().painel(Portugues).count(), 0);
        QVERIFY(!j.w().painel(Portugues).temCaminho());
    }

    // Ctrl+O opens into the focused pane, Ctrl+Shift+S saves it under a new name.
    void abrirESalvarPeloTeclado() {
        teste::Janela j;
        const QString novo = j.arquivo("novo.txt", "linha\r\n");
        teste::Respostas r;
        r.depois([novo](QWidget* m) {
            auto* d = qobject_cast<QFileDialog*>(m);
            QVERIFY(d && d->objectName() == "OpenDialog");
            teste::Respostas::escolhe(d, novo);
            static_cast<QDialog*>(d)->accept();
        });
        j.foca(j.mmo(Portugues), 0, 0);
        QTest::keyClick(j.mmo(Portugues), Qt::Key_O, Qt::ControlModifier);
        QTRY_VERIFY(r.todasUsadas());
        QTRY_COMPARE(j.w().painel(Portugues).legenda(), QDir::toNativeSeparators(novo));
        QVERIFY(!j.w().painel(Ingles).temCaminho());

        j.w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&j.w()));
        QTest::keyClick(j.mmo(Portugues), Qt::Key_X);
        const QString copia = j.caminho("copia.txt");
        r.salvarComo(copia).caixa(QMessageBox::Yes); // "does not exist, create it?"
        QTest::keyClick(j.mmo(Portugues), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_VERIFY(r.todasUsadas());
        QTRY_COMPARE(teste::Janela::ler(copia), QByteArray("xlinha\r\n"));
        QVERIFY(!j.w().painel(Portugues).FModArq());
    }

    // Every command the keyboard reaches is in a menu, with its keys shown.
    void comandosNoMenu() {
        teste::Janela j;
        for (const char* nome :
             {"mnuCarregaArqPainel", "mnuSalvaArqPainel", "mnuFechaArqPainel", "mnuOrdenaArqPainel",
              "mnuProximoPainel", "mnuPainelAnterior", "mnuIrParaPainelIngles",
              "mnuIrParaPainelEspanhol", "mnuIrParaPainelPortugues"}) {
            auto* e = j.w().findChild<QAction*>(QLatin1String(nome));
            QVERIFY2(e, nome);
            QVERIFY2(e->text().contains(u'\t'), nome);
        }
    }
};

VELARUNE_TESTE_JANELA_MAIN(TstTeclado)
#include "tst_teclado.moc"
