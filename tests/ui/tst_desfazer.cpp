// A whole-pane rewrite (the sort, the two layout fixes) is one step of the pane's undo history;
// a load and a close start a new history, so undo never brings back another file's text.
#include <QAction>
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
