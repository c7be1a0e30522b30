// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a screen smaller than its usual minimum: 1600 × 1000 pixels at a scale of 2,
// which leaves 800 × 500 for the window (below the usual 606 of height). The whole window, the
// strip and the status bar included, must be on the screen, at any layout and at its minimum.
#include <QAction>
#include <QFile>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include "arquivosteste.h"
#include "core/app/layout.h"
#include "janelateste.h"
#include "ui/app/frmprincipal.h"
#include "ui/panes/painelidioma.h"
#include "ui/platform/memo.h"
#include "ui/sync/sincroniapaineis.h"

using namespace vr;

class TstTelaPequena : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;

    // Where a child widget is, in the window's coordinates.
    static QRect noJanela(const TfrmPrincipal& w, const QWidget* c) {
        return QRect(c->mapTo(&w, QPoint(0, 0)), c->size());
    }
    // Everything the translator needs is inside the window and the window inside the screen.
    static void confereTudoVisivel(TfrmPrincipal& w, int areas, bool barra) {
        const QRect area = w.screen()->availableGeometry();
        QVERIFY2(area.contains(w.frameGeometry()),
                 qPrintable(QStringLiteral("window %1,%2 %3x%4 outside the screen's %5x%6")
                                .arg(w.frameGeometry().x())
                                .arg(w.frameGeometry().y())
                                .arg(w.frameGeometry().width())
                                .arg(w.frameGeometry().height())
                                .arg(area.width())
                                .arg(area.height())));
        const QSize moldura = w.frameGeometry().size() - w.size();
        QVERIFY(w.minimumSize().width() <= area.width() - moldura.width());
        QVERIFY(w.minimumSize().height() <= area.height() - moldura.height());

        const QRect cliente = noJanela(w, w.centralWidget());
        QVERIFY(w.rect().contains(cliente));
        const QRect faixa = noJanela(w, w.sincronia().mmoComparacao());
        QVERIFY2(cliente.contains(faixa), "the strip is out of the client area");
        QCOMPARE(faixa.height(), layout::StripHeight);
        // The panes the layout shows stack above the strip, each editor with room for lines.
        const bool mostrado[] = {true, areas == 3, areas >= 2};
        int acima = cliente.top();
        for (Idioma i : Idiomas) {
            if (!mostrado[i])
                continue;
            const QRect editor = noJanela(w, w.painel(i).mmoArq());
            QVERIFY2(editor.top() >= acima && editor.height() > 40,
                     qPrintable(QStringLiteral("pane %1: top %2, height %3")
                                    .arg(int(i))
                                    .arg(editor.top())
                                    .arg(editor.height())));
            acima = editor.bottom();
        }
        QVERIFY(acima < faixa.top());
        if (barra) {
            const QWidget* campo = w.findChild<QWidget*>("edtOriginal");
            QVERIFY(campo && campo->isVisible());
            const QRect r = noJanela(w, campo);
            QVERIFY(cliente.contains(r));
            QVERIFY(r.top() > faixa.bottom());
        }
        QStatusBar* estado = w.findChild<QStatusBar*>();
        QVERIFY(estado && estado->isVisible());
        const QRect r = noJanela(w, estado);
        QVERIFY2(w.rect().contains(r), "the status bar is out of the window");
        QVERIFY(r.top() > cliente.bottom() - 1);
    }

private slots:
    void screen() {
        // The premise: a screen that cannot hold the usual minimum.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(area.size(), QSize(800, 500));
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
    }

    void cabeNaTela_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("areas");
        QTest::addColumn<bool>("barra");
        QTest::newRow("first start") << QByteArray() << 3 << false;
        QTest::newRow("three panes, substitution bar") << QByteArray() << 3 << true;
        QTest::newRow("two panes") << QByteArray("NumAreasTrabalho=2\r\n") << 2 << false;
        QTest::newRow("one pane, substitution bar")
            << QByteArray("NumAreasTrabalho=1\r\n") << 1 << true;
        QTest::newRow("stored size larger than the screen")
            << QByteArray("WindowWidth=1900\r\nWindowHeight=1300\r\n") << 3 << false;
    }
    void cabeNaTela() {
        QFETCH(QByteArray, ini);
        QFETCH(int, areas);
        QFETCH(bool, barra);
        const QString config = m_dir.filePath("Config.ini");
        QFile::remove(config);
        teste::gravaArquivo(config, "[Config]\r\nMostraBarraEstado=1\r\n" + ini);
        auto w = teste::abreJanela(config);
        QVERIFY(w);
        QCOMPARE(w->numAreasTrabalho(), areas);
        if (barra)
            teste::acaoNomeada(*w, "actSubstituicao")->trigger();
        QCoreApplication::processEvents();
        confereTudoVisivel(*w, areas, barra);
        if (QTest::currentTestFailed())
            return;
        // At its smallest the window still shows everything.
        w->resize(w->minimumSize());
        QTRY_COMPARE(w->size(), w->minimumSize());
        confereTudoVisivel(*w, areas, barra);
    }
};

// A settings folder of its own, as every window test has, and the small screen: the
// offscreen platform's screen of 1600 × 1000 pixels, at a scale of 2.
int main(int argc, char** argv) {
    QTemporaryDir configuracoes;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuracoes.path()));
    const QString tela = configuracoes.filePath("tela.json");
    teste::gravaArquivo(tela, R"({"screens": [{"name": "hidpi", "x": 0, "y": 0, "width": 1600,
                                  "height": 1000, "logicalDpi": 96, "logicalBaseDpi": 96}]})");
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(tela));
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TstTelaPequena teste;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&teste, argc, argv);
}
#include "tst_telapequena.moc"
