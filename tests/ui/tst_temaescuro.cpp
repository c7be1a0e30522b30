// SPDX-License-Identifier: GPL-3.0-or-later
// Readable text over the backgrounds the program fixes, in a light and in a dark theme, and
// Portuguese for Qt's and QScintilla's own texts.
#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "janelateste.h"
#include "ui/app/application.h"
#include "ui/app/frmprincipal.h"
#include "ui/platform/aparencia.h"

using namespace vr;

namespace {

QColor corDoEstilo(Memo* m, int mensagem, int estilo) {
    const long bgr = vr::editorBruto(*m).SendScintilla(mensagem, (unsigned long)estilo);
    return QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
}

// The colour drawn at the far right of a line, where no character is.
QColor fundoDaLinha(Memo* m, int linha) {
    const QImage img = vr::editorBruto(*m).viewport()->grab().toImage();
    const QPoint p = teste::Janela::ponto(m, linha, 0);
    return img.pixelColor(img.width() - 5, p.y());
}

} // namespace

class TstTemaEscuro : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QApplication::setPalette(QPalette()); }

    void textoLegivelNosFundosFixos_data() {
        QTest::addColumn<bool>("escuro");
        QTest::newRow("light theme") << false;
        QTest::newRow("dark theme") << true;
    }
    void textoLegivelNosFundosFixos() {
        QFETCH(bool, escuro);
        if (escuro)
            QApplication::setPalette(teste::paletaEscura());
        teste::Janela j;
        j.carrega(Ingles, {"same line", "other"});
        j.carrega(Portugues, {"same line", "outra"});
        teste::acaoNomeada(j.w(), "mnuMarcaNaoTraduzidas")->trigger();
        QVERIFY(teste::acaoNomeada(j.w(), "mnuMarcaNaoTraduzidas")->isChecked());
        j.foca(j.mmo(Portugues), 1, 0);

        // The strip: its text over its green, as the editor draws them.
        using S = QsciScintillaBase;
        Memo* faixa = j.faixa();
        const QColor fundoFaixa = fundoDaLinha(faixa, 0);
        QCOMPARE(fundoFaixa, coresFaixa().fundo);
        // Without a lexer every character is drawn in style 0.
        const QColor textoFaixa = corDoEstilo(faixa, S::SCI_STYLEGETFORE, 0);
        QVERIFY2(contraste(textoFaixa, fundoFaixa) >= 4.5,
                 qPrintable(textoFaixa.name() + " on " + fundoFaixa.name()));
        // The untranslated line's mark under the pane's text colour, against an ordinary line.
        Memo* pt = j.mmo(Portugues);
        QTRY_VERIFY2(fundoDaLinha(pt, 0) != fundoDaLinha(pt, 1), "the line is not marked");
        const QColor marca = fundoDaLinha(pt, 0);
        const QColor textoPt = corDoEstilo(pt, S::SCI_STYLEGETFORE, 0);
        QVERIFY2(contraste(textoPt, marca) >= 4.5,
                 qPrintable(textoPt.name() + " on " + marca.name()));

        // For a look with one's own eyes.
        const QString captura = QStringLiteral("tema_%1.png").arg(escuro ? "escuro" : "claro");
        j.w().grab().save(captura);
        qInfo("screenshot: %s", qPrintable(QFileInfo(captura).absoluteFilePath()));
    }

    // The status bar's warning over the window's background, in the theme the window opened
    // with and after the theme changed under it.
    void avisoLegivel_data() {
        QTest::addColumn<bool>("escuro");
        QTest::newRow("light, then dark") << false;
        QTest::newRow("dark, then light") << true;
    }
    void avisoLegivel() {
        QFETCH(bool, escuro);
        QApplication::setPalette(escuro ? teste::paletaEscura() : QPalette());
        teste::Janela j;
        j.carrega(Ingles, {"a", "b"});
        j.carrega(Portugues, {"a", "b", "c"});
        teste::acaoNomeada(j.w(), "mnuMostraBarraEstado")->trigger();
        auto* aviso = j.w().findChild<QLabel*>("lblAvisoLinhas");
        QVERIFY(aviso);
        QTRY_VERIFY(!aviso->text().isEmpty());
        auto legivel = [&] {
            const QPalette p = aviso->palette();
            return contraste(p.color(QPalette::WindowText), p.color(QPalette::Window)) >= 4.5;
        };
        QVERIFY2(legivel(), qPrintable(aviso->palette().color(QPalette::WindowText).name()));
        const QPalette outra = escuro ? QPalette() : teste::paletaEscura();
        QApplication::setPalette(outra);
        QTRY_COMPARE(aviso->palette().color(QPalette::Window), outra.color(QPalette::Window));
        QVERIFY2(legivel(), qPrintable(aviso->palette().color(QPalette::WindowText).name()));
    }

    // Qt's buttons and QScintilla's menu in Portuguese whatever the system language (the test
    // runs under LANG=C).
    void traducoesSempreCarregadas() {
        QCOMPARE(instalaTraducoes(), 2);
        QMessageBox box(QMessageBox::Question, "Velarune", "?", QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::Yes)->text().remove(u'&'), QString("Sim"));
        QCOMPARE(box.button(QMessageBox::No)->text().remove(u'&'), QString("Não"));
        // The editors' context menu, as a pane shows it.
        Memo editor;
        std::unique_ptr<QMenu> menu(vr::editorBruto(editor).createStandardContextMenu());
        QStringList entradas;
        for (QAction* a : menu->actions()) {
            if (!a->isSeparator())
                entradas << a->text().remove(u'&');
        }
        QCOMPARE(entradas, QStringList({"Desfazer", "Refazer", "Recortar", "Copiar", "Colar",
                                        "Excluir", "Selecionar tudo"}));
        // A command name from QScintilla's own file.
        QCOMPARE(QCoreApplication::translate("QsciCommand", "Delete current line"),
                 QString("Excluir linha atual"));
    }
};

VELARUNE_TESTE_JANELA_MAIN(TstTemaEscuro)
#include "tst_temaescuro.moc"
