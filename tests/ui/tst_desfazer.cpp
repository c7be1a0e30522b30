// SPDX-License-Identifier: GPL-3.0-or-later
// A whole-pane rewrite (the sort, the two layout fixes) is one step of the pane's undo history;
// a load and a close start a new history, so undo never brings back another file's text.
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <optional>

#include "janelateste.h"

using namespace vr;
using teste::Janela;

namespace {
const QStringList Entradas{"7: Bom dia,", "   viajante.", "", "5 : Adeus.", "6: Ouro"};
} // namespace

class TstDesfazer : public QObject {
    Q_OBJECT

    std::optional<Janela> m_j;
    Janela& j() { return *m_j; }

    void comando(const char* nome) {
        QAction* a = j().w().findChild<QAction*>(QLatin1String(nome));
        QVERIFY(a);
        a->trigger();
    }
    void tecla(Memo* m, QKeySequence k) {
        j().foca(m, 0, 0);
        QTest::keySequence(m, k);
    }

private slots:
    void init() { m_j.emplace(); }
    void cleanup() { m_j.reset(); }

    void reescritaDesfeitaERefeita_data() {
        QTest::addColumn<QString>("reescrita");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QString>("refazer"); // the redo key
        QTest::newRow("sort, Ctrl+Y") << "ordena" << QStringList{"c", "a", "b"} << "Ctrl+Y";
        QTest::newRow("sort, Ctrl+Shift+Z")
            << "ordena" << QStringList{"c", "a", "b"} << "Ctrl+Shift+Z";
        QTest::newRow("Oblivion fix")
            << "mnuOblivionCorrigirArquivos"
            << QStringList{"  xx FULL\tARMA01   Espada01\t0\tEspada longa  ", "FULL ARMA\tX7\t3\tArco"}
            << "Ctrl+Y";
        QTest::newRow("NwN fix") << "mnuNwNCorrigirArquivo" << Entradas << "Ctrl+Shift+Z";
    }
    void reescritaDesfeitaERefeita() {
        QFETCH(QString, reescrita);
        QFETCH(QStringList, linhas);
        QFETCH(QString, refazer);
        j().carrega(Portugues, linhas);
        Memo* const pt = j().mmo(Portugues);
        const QString antes = pt->wholeText();
        if (reescrita == "ordena")
            j().w().painel(Portugues).btnOrdenaArq()->click();
        else
            comando(reescrita.toLatin1().constData());
        const QString depois = pt->wholeText();
        QVERIFY(depois != antes);
        QVERIFY(j().marcado(Portugues));

        tecla(pt, QKeySequence(QStringLiteral("Ctrl+Z")));
        QCOMPARE(pt->wholeText(), antes);
        // One step: a second undo finds nothing more (the load started the history).
        QTest::keySequence(pt, QKeySequence(QStringLiteral("Ctrl+Z")));
        QCOMPARE(pt->wholeText(), antes);
        QTest::keySequence(pt, QKeySequence(refazer));
        QCOMPARE(pt->wholeText(), depois);
        // The strip follows the undone and redone text like any edit.
        QVERIFY(j().marcado(Portugues));
    }

    // An edit typed after the rewrite is undone first, then the rewrite.
    void edicaoDepoisDaReescrita() {
        j().carrega(Ingles, {"b", "a"});
        Memo* const en = j().mmo(Ingles);
        j().w().painel(Ingles).btnOrdenaArq()->click();
        j().foca(en, 0, 0);
        QTest::keyClick(en, Qt::Key_X);
        QCOMPARE(en->wholeText(), QStringLiteral("xa\r\nb\r\n"));
        QTest::keySequence(en, QKeySequence(QStringLiteral("Ctrl+Z")));
        QCOMPARE(en->wholeText(), QStringLiteral("a\r\nb\r\n"));
        QTest::keySequence(en, QKeySequence(QStringLiteral("Ctrl+Z")));
        QCOMPARE(en->wholeText(), QStringLiteral("b\r\na\r\n"));
    }

    // The NwN fix on a pane with no keys empties it: one undo step like any rewrite, the pane
    // marked so closing asks, and Ctrl+Z brings back the exact text, the typed edit included.
    // A save of the emptied pane, undone, writes the text back byte for byte.
    void esvaziamentoDesfeito() {
        j().carrega(Ingles, {"1: one", "2: two"});
        const QString br = j().carrega(Portugues, {"um sem chave", "dois sem chave"});
        Memo* const pt = j().mmo(Portugues);
        j().foca(pt, 0, 12);
        QTest::keyClicks(pt, " (revisado)");
        const QString editado = pt->wholeText();
        QCOMPARE(editado, QStringLiteral("um sem chave (revisado)\r\ndois sem chave\r\n"));

        comando("mnuNwNCorrigirArquivo");
        QCOMPARE(pt->wholeText(), QString());
        QVERIFY(j().marcado(Portugues));
        QVERIFY(pt->podeDesfazer());

        tecla(pt, QKeySequence(QStringLiteral("Ctrl+Z")));
        QCOMPARE(pt->wholeText(), editado);
        QVERIFY(j().marcado(Portugues));
        comando("actSalvarTodos");
        QCOMPARE(Janela::ler(br), QByteArray("um sem chave (revisado)\r\ndois sem chave\r\n"));
        // The fix can be redone and undone again.
        QTest::keySequence(pt, QKeySequence(QStringLiteral("Ctrl+Y")));
        QCOMPARE(pt->wholeText(), QString());
        QTest::keySequence(pt, QKeySequence(QStringLiteral("Ctrl+Z")));
        QCOMPARE(pt->wholeText(), editado);
    }

    // Redo after undoing a sort redoes the sort; an edit undone before the sort never comes
    // back, not by redo and not by undo from the sorted text.
    void refazerDepoisDeDesfazerReescrita() {
        j().carrega(Ingles, {"c", "b", "a"});
        Memo* const en = j().mmo(Ingles);
        j().foca(en, 0, 1);
        QTest::keyClicks(en, "XYZ");
        QTest::keySequence(en, QKeySequence(QStringLiteral("Ctrl+Z")));
        QCOMPARE(en->wholeText(), QStringLiteral("c\r\nb\r\na\r\n"));
        j().w().painel(Ingles).btnOrdenaArq()->click();
        QCOMPARE(en->wholeText(), QStringLiteral("a\r\nb\r\nc\r\n"));
        tecla(en, QKeySequence(QStringLiteral("Ctrl+Z")));
        QCOMPARE(en->wholeText(), QStringLiteral("c\r\nb\r\na\r\n"));
        QTest::keySequence(en, QKeySequence(QStringLiteral("Ctrl+Y")));
        QCOMPARE(en->wholeText(), QStringLiteral("a\r\nb\r\nc\r\n"));
        for (int k = 0; k < 3; ++k)
            QTest::keySequence(en, QKeySequence(QStringLiteral("Ctrl+Z")));
        QCOMPARE(en->wholeText(), QStringLiteral("c\r\nb\r\na\r\n"));
        QVERIFY(!en->podeDesfazer());
    }

    // Undo and redo that bring back the text as loaded or saved leave the pane unmodified
    // again, also across a sort, and closing then asks nothing. Steps: x types a letter, s
    // saves (Ctrl+S), o sorts, z undoes, y redoes; after each step the pane
    // is marked (M) or not (-).
    void desfazerAteOSalvo_data() {
        QTest::addColumn<QString>("passos");
        QTest::addColumn<QString>("marcas");
        QTest::newRow("type, undo") << "xz"
                                    << "M-";
        QTest::newRow("type, save, type, undo") << "xsxz"
                                                << "M-M-";
        QTest::newRow("sort, undo") << "oz"
                                    << "M-";
        QTest::newRow("type, sort, undo both") << "xozz"
                                               << "MMM-";
        QTest::newRow("undo past the save point, redo back") << "xszy"
                                                             << "M-M-";
        QTest::newRow("sort, save, undo, redo back") << "oszy"
                                                     << "M-M-";
        QTest::newRow("type, undo, redo, undo") << "xzyz"
                                                << "M-M-";
    }
    void desfazerAteOSalvo() {
        QFETCH(QString, passos);
        QFETCH(QString, marcas);
        QFile f(QStringLiteral(VELARUNE_TEST_DATA "/amostra_ptbr.txt"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList texto = QString::fromLatin1(f.readAll()).split("\r\n").mid(0, 20);
        j().carrega(Portugues, texto, "jogo_BR.txt");
        PainelIdioma& painel = j().w().painel(Portugues);
        Memo* const pt = j().mmo(Portugues);
        QString salvo = pt->wholeText();
        j().foca(pt, 0, 0);
        for (qsizetype k = 0; k < passos.size(); ++k) {
            switch (passos[k].toLatin1()) {
            case 'x':
                QTest::keyClick(pt, Qt::Key_A);
                break;
            case 's':
                comando("actSalvarArquivo");
                salvo = pt->wholeText();
                break;
            case 'o':
                painel.btnOrdenaArq()->click();
                break;
            case 'z':
                QTest::keySequence(pt, QKeySequence(QStringLiteral("Ctrl+Z")));
                break;
            case 'y':
                QTest::keySequence(pt, QKeySequence(QStringLiteral("Ctrl+Y")));
                break;
            }
            const bool marcado = marcas[k] == u'M';
            QVERIFY2(painel.FModArq() == marcado, qPrintable(QStringLiteral("step %1").arg(k)));
            QCOMPARE(j().marcado(Portugues), marcado);
            QCOMPARE(pt->wholeText() == salvo, !marcado);
        }
        teste::Respostas r;
        QVERIFY(j().w().close());
        QCOMPARE(r.inesperadas(), 0);
    }

    // After a load or a close, undo has nothing to bring back: not the rewritten text, not the
    // previous file's.
    void cargaEFechamentoEsvaziamOHistorico_data() {
        QTest::addColumn<bool>("fecha");
        QTest::newRow("load") << false;
        QTest::newRow("close") << true;
    }
    void cargaEFechamentoEsvaziamOHistorico() {
        QFETCH(bool, fecha);
        j().carrega(Ingles, {"b", "a"});
        Memo* const en = j().mmo(Ingles);
        j().w().painel(Ingles).btnOrdenaArq()->click();
        QVERIFY(en->podeDesfazer());
        QString esperado;
        if (fecha) {
            j().w().btnFechaArqClick(Ingles);
        } else {
            j().carrega(Ingles, {"outro"}, "outro_EN.txt");
            esperado = QStringLiteral("outro\r\n");
        }
        QVERIFY(!en->podeDesfazer());
        tecla(en, QKeySequence(QStringLiteral("Ctrl+Z")));
        QCOMPARE(en->wholeText(), esperado);
    }
};

VELARUNE_TESTE_JANELA_MAIN(TstDesfazer)
#include "tst_desfazer.moc"
