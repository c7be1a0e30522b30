// SPDX-License-Identifier: GPL-3.0-or-later
// Files named on the command line, opened into the real window.
#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTest>

#include "janelateste.h"
#include "ui/app/frmprincipal.h"
#include "ui/panes/painelidioma.h"

using namespace vr;

class TstAbrirLinhaComando : public QObject {
    Q_OBJECT

    static QStringList recentes(TfrmPrincipal& w) {
        QStringList nomes;
        for (QAction* a : teste::menuNomeado(w, "mnuRecentes")->actions())
            nomes << a->data().toString();
        return nomes;
    }

private slots:
    // Each argument into its pane; companions only where no argument goes; what fails is
    // reported in its box and the rest still opens; only what opened is remembered.
    void abreCadaArgumento_data() {
        QTest::addColumn<QStringList>("existem");    // files made before the start
        QTest::addColumn<QStringList>("argumentos"); // names given, relative to the folder
        QTest::addColumn<QStringList>("paineis");    // each pane's file afterwards ("" empty)
        QTest::addColumn<int>("caixas");             // error boxes shown
        QTest::addColumn<QStringList>("lembrados");  // the recent list, newest first

        QTest::newRow("marked file brings its companions")
            << QStringList{"a_EN.txt", "a_SP.txt", "a_BR.txt"} << QStringList{"a_EN.txt"}
            << QStringList{"a_EN.txt", "a_SP.txt", "a_BR.txt"} << 0 << QStringList{"a_EN.txt"};
        // b_BR.txt is named, so a_EN's companion a_BR stays out of the Portuguese pane.
        QTest::newRow("an argument wins over a companion")
            << QStringList{"a_EN.txt", "a_SP.txt", "a_BR.txt", "b_BR.txt"}
            << QStringList{"a_EN.txt", "b_BR.txt"}
            << QStringList{"a_EN.txt", "a_SP.txt", "b_BR.txt"} << 0
            << QStringList{"b_BR.txt", "a_EN.txt"};
        QTest::newRow("unmarked files fill the free panes")
            << QStringList{"x.txt", "y.txt", "c_BR.txt"}
            << QStringList{"x.txt", "c_BR.txt", "y.txt"}
            << QStringList{"x.txt", "y.txt", "c_BR.txt"} << 0
            << QStringList{"y.txt", "c_BR.txt", "x.txt"};
        QTest::newRow("a missing file and a folder do not stop the others")
            << QStringList{"a_SP.txt", "pasta_BR/"}
            << QStringList{"falta_EN.txt", "pasta_BR", "a_SP.txt"}
            << QStringList{"", "a_SP.txt", ""} << 2 << QStringList{"a_SP.txt"};
        QTest::newRow("a fourth file is reported")
            << QStringList{"1.txt", "2.txt", "3.txt", "4.txt"}
            << QStringList{"1.txt", "2.txt", "3.txt", "4.txt"}
            << QStringList{"1.txt", "2.txt", "3.txt"} << 1
            << QStringList{"3.txt", "2.txt", "1.txt"};
    }
    void abreCadaArgumento() {
        QFETCH(QStringList, existem);
        QFETCH(QStringList, argumentos);
        QFETCH(QStringList, paineis);
        QFETCH(int, caixas);
        QFETCH(QStringList, lembrados);

        QTemporaryDir dir;
        const auto caminho = [&](const QString& n) {
            return QDir::toNativeSeparators(dir.filePath(n));
        };
        for (const QString& n : existem) {
            if (n.endsWith(u'/')) {
                QVERIFY(QDir().mkpath(dir.filePath(n)));
                continue;
            }
            QFile f(dir.filePath(n));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(n.toLatin1() + "\r\n");
        }
        // Relative names, as a shell passes them, from the folder the program starts in.
        const QString antes = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        const auto volta = qScopeGuard([&] { QDir::setCurrent(antes); });

        auto w = teste::abreJanela(dir.filePath("Config.ini"));
        QVERIFY(w);
        teste::Respostas r;
        for (int k = 0; k < caixas; ++k)
            r.caixa();
        w->AbreArquivosDaLinhaDeComando(argumentos);
        QTRY_VERIFY(r.todasUsadas());
        QCOMPARE(r.inesperadas(), 0);
        for (Idioma i : Idiomas) {
            const QString esperado = paineis[i];
            if (esperado.isEmpty()) {
                QVERIFY2(!w->painel(i).temCaminho(), qPrintable(w->painel(i).legenda()));
                QCOMPARE(w->painel(i).count(), 0);
            } else {
                QCOMPARE(w->painel(i).legenda(), caminho(esperado));
            }
        }
        QStringList esperados;
        for (const QString& n : lembrados)
            esperados << caminho(n);
        QCOMPARE(recentes(*w), esperados);
    }
};

VELARUNE_TESTE_JANELA_MAIN(TstAbrirLinhaComando)
#include "tst_abrirlinhacomando.moc"
