// SPDX-License-Identifier: GPL-3.0-or-later
// The list of every warning, in the real window, over real game text.
#include <QComboBox>
#include <QDockWidget>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTableView>

#include "janelateste.h"
#include "ui/platform/memobruto.h"

#include "core/checks/verificacoes.h"
#include "core/error.h"
#include "ui/checks/listaavisos.h"
#include "ui/tools/verificacoeslinhas.h"

using teste::Janela;
using vr::Ingles;
using vr::ListaAvisos;
using vr::Memo;
using vr::ModeloAvisos;
using vr::Portugues;

namespace {

// freeciv's English and Brazilian Portuguese catalogues (tests/data/jogos), as the game's
// files hold them: Windows-1252, CR LF.
QByteArray inicio(const QString& nome) {
    return teste::lerArquivo(QStringLiteral(VELARUNE_TEST_DATA "/jogos/") + nome);
}

void liga(vr::TfrmPrincipal& w, const char* nome, bool ligada = true) {
    QAction* a = teste::acaoNomeada(w, QLatin1String(nome));
    if (a->isChecked() != ligada)
        a->trigger();
}

struct Linha {
    int linha;
    quint32 verificacao;
    bool operator==(const Linha&) const = default;
};

// The rows the list should hold, worked out line by line with the checks room.
QList<Linha> esperadas(vr::TfrmPrincipal& w) {
    QList<Linha> l;
    const int n = w.painel(Portugues).mmoArq()->linhasDoEditor();
    for (int i = 0; i < n; ++i) {
        const vr::checks::Verificacoes f = w.verificacoes().falhasDe(i);
        for (quint32 b = 1; b != 0 && b <= f; b <<= 1) {
            if (f & b)
                l << Linha{i, b};
        }
    }
    return l;
}

// The rows as the list shows them, in its order.
QList<Linha> mostradas(ListaAvisos& lista) {
    QList<Linha> l;
    QSortFilterProxyModel* f = lista.filtro();
    for (int r = 0; r < f->rowCount(); ++r) {
        l << Linha{f->index(r, ModeloAvisos::ColLinha).data().toInt() - 1,
                   f->index(r, 0).data(ModeloAvisos::PapelVerificacao).toUInt()};
    }
    return l;
}

class JanelaComJogo : public Janela {
public:
    JanelaComJogo() {
        en = arquivo(QStringLiteral("freeciv_EN.txt"), inicio(QStringLiteral("freeciv_EN.txt")));
        pt = arquivo(QStringLiteral("freeciv_BR.txt"), inicio(QStringLiteral("freeciv_BR.txt")));
        w().CarregaArq(Ingles, en);
        w().CarregaArq(Portugues, pt);
        liga(w(), "mnuVerificacoesAtivas");
    }
    ListaAvisos& lista() { return w().listaAvisos(); }
    void abre() {
        teste::acaoNomeada(w(), "actListaAvisos")->trigger();
        QTRY_VERIFY(lista().painel()->isVisible());
        QTRY_COMPARE(mostradas(lista()), esperadas(w()));
    }
    QString en, pt;
};

} // namespace

Q_DECLARE_METATYPE(Linha)

class TestListaAvisos : public QObject {
    Q_OBJECT

private slots:
    // Every check the list can show is named in Portuguese, as its switch is, never by the
    // settings' key.
    void nomesDasVerificacoes_data() {
        QTest::addColumn<quint32>("bit");
        QTest::addColumn<QString>("nome");
        QTest::newRow("placeholders") << quint32(vr::checks::Marcadores) << "Marcadores e etiquetas";
        QTest::newRow("numbers") << quint32(vr::checks::Numeros) << "Números";
        QTest::newRow("blanks") << quint32(vr::checks::Brancos) << "Espaços nas pontas";
        QTest::newRow("final mark") << quint32(vr::checks::Pontuacao) << "Pontuação final";
        QTest::newRow("length") << quint32(vr::checks::Comprimento) << "Comprimento";
        QTest::newRow("glossary") << quint32(vr::checks::TermosGlossario) << "Termos do glossário";
    }
    void nomesDasVerificacoes() {
        QFETCH(quint32, bit);
        QFETCH(QString, nome);
        QCOMPARE(vr::ModeloAvisos::nomeVerificacao(vr::checks::Verificacao(bit)), nome);
    }

    // Closed until opened; opened, every warning of the file, one row per failing check, with
    // the two lines' texts as the panes hold them.
    void conteudo() {
        JanelaComJogo j;
        QVERIFY(!j.lista().painel()->isVisible());
        QCOMPARE(j.lista().modelo()->rowCount(), 0);
        j.abre();
        QVERIFY(j.lista().filtro()->rowCount() > 10);
        QSortFilterProxyModel* f = j.lista().filtro();
        for (int r = 0; r < f->rowCount(); ++r) {
            const int linha = f->index(r, 0).data().toInt() - 1;
            QCOMPARE(f->index(r, ModeloAvisos::ColIngles).data().toString(),
                     j.mmo(Ingles)->getFullLine(linha).left(300));
            QCOMPARE(f->index(r, ModeloAvisos::ColPortugues).data().toString(),
                     j.mmo(Portugues)->getFullLine(linha).left(300));
            QVERIFY(!f->index(r, ModeloAvisos::ColVerificacao).data().toString().isEmpty());
        }
        QCOMPARE(j.w().findChild<QLabel*>("lblListaAvisos")->text(),
                 QStringLiteral("%1 avisos").arg(f->rowCount()));
        // Reachable by assistive technology.
        QVERIFY(!j.lista().tabela()->accessibleName().isEmpty());
        QVERIFY(!j.w().findChild<QComboBox*>("cmbFiltroAvisos")->accessibleName().isEmpty());
        // The checks off: the list says so and holds nothing.
        liga(j.w(), "mnuVerificacoesAtivas", false);
        QTRY_COMPARE(f->rowCount(), 0);
        QVERIFY(j.w().findChild<QLabel*>("lblListaAvisos")->text().contains("desligadas"));
    }

    void atualiza_data() {
        QTest::addColumn<QString>("edicao");
        QTest::addColumn<bool>("refazTudo");
        QTest::newRow("a warning fixed") << "corrige" << false;
        QTest::newRow("a warning typed in") << "estraga" << false;
        QTest::newRow("a line added above") << "insere" << true;
        QTest::newRow("another rule") << "regra" << true;
    }
    // Kept up to date as the translator edits: a change inside a line redoes that line's
    // rows alone; lines added or removed, or other rules, redo the list.
    void atualiza() {
        QFETCH(QString, edicao);
        QFETCH(bool, refazTudo);
        JanelaComJogo j;
        j.abre();
        Memo* pt = j.mmo(Portugues);
        const int aviso = mostradas(j.lista()).first().linha;
        QSignalSpy refeita(j.lista().modelo(), &QAbstractItemModel::modelReset);
        if (edicao == "corrige") {
            pt->putLine(aviso, j.mmo(Ingles)->getFullLine(aviso) + QStringLiteral(" ok"));
            j.mmo(Ingles)->putLine(aviso, pt->getFullLine(aviso));
        } else if (edicao == "estraga") {
            const int sem = [&] {
                for (int i = 0;; ++i) {
                    if (!j.w().verificacoes().temProblema(i))
                        return i;
                }
            }();
            pt->putLine(sem, pt->getFullLine(sem) + QStringLiteral(" 1999"));
        } else if (edicao == "insere") {
            pt->setSelStart(0);
            pt->insertAt(QStringLiteral("Nova linha\r\n"), 0, 0);
        } else {
            liga(j.w(), "mnuVerificaPontuacao", false);
        }
        QTRY_COMPARE(mostradas(j.lista()), esperadas(j.w()));
        QCOMPARE(refeita.size() > 0, refazTudo);
    }

    // Closed, it costs the edits nothing: its rows are redone when it opens.
    void fechadaNaoAcompanha() {
        JanelaComJogo j;
        j.abre();
        teste::acaoNomeada(j.w(), "actListaAvisos")->trigger();
        QTRY_VERIFY(!j.lista().painel()->isVisible());
        QSignalSpy refeita(j.lista().modelo(), &QAbstractItemModel::modelReset);
        QSignalSpy inseridas(j.lista().modelo(), &QAbstractItemModel::rowsInserted);
        Memo* pt = j.mmo(Portugues);
        for (int i = 0; i < 5; ++i)
            pt->putLine(i, pt->getFullLine(i) + QStringLiteral(" 12"));
        QTest::qWait(20);
        QCOMPARE(refeita.size() + inseridas.size(), 0);
        j.abre();
    }

    // Ctrl+F7 opens the list with the keyboard in it; with the list open and the keyboard in a
    // pane it takes the keyboard back to the list; from the list it closes it. Escape in the
    // list goes back to the Portuguese pane.
    void teclaAbreVaiEFecha() {
        JanelaComJogo j;
        QAction* alterna = teste::acaoNomeada(j.w(), "actListaAvisos");
        Memo* pt = j.mmo(Portugues);
        j.foca(pt, 0, 0);
        QTest::keyClick(vr::editorBruto(*pt).viewport(), Qt::Key_F7, Qt::ControlModifier);
        QTRY_VERIFY(j.lista().painel()->isVisible());
        QTRY_VERIFY(j.lista().tabela()->hasFocus());
        QVERIFY(alterna->isChecked());
        j.foca(pt, 1, 0);
        QTest::keyClick(vr::editorBruto(*pt).viewport(), Qt::Key_F7, Qt::ControlModifier);
        QTRY_VERIFY(j.lista().tabela()->hasFocus());
        QVERIFY(j.lista().painel()->isVisible());
        QVERIFY(alterna->isChecked());
        // Escape goes back to the pane, the list left open.
        QTest::keyClick(j.lista().tabela(), Qt::Key_Escape);
        QTRY_VERIFY(pt->hasFocus());
        QVERIFY(j.lista().painel()->isVisible());
        QTest::keyClick(vr::editorBruto(*pt).viewport(), Qt::Key_F7, Qt::ControlModifier);
        QTRY_VERIFY(j.lista().tabela()->hasFocus());
        QTest::keyClick(j.lista().tabela(), Qt::Key_F7, Qt::ControlModifier);
        QTRY_VERIFY(!j.lista().painel()->isVisible());
        QVERIFY(!alterna->isChecked());
    }

    // Activating a row goes to its line: the Portuguese pane's caret, the other panes and the
    // strip follow.
    void saltaParaALinha() {
        JanelaComJogo j;
        j.abre();
        QTableView* t = j.lista().tabela();
        const int r = j.lista().filtro()->rowCount() - 1;
        const int linha = mostradas(j.lista())[r].linha;
        const QModelIndex i = j.lista().filtro()->index(r, ModeloAvisos::ColPortugues);
        t->scrollTo(i);
        // A double click is a click and then the second press.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(i).center());
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(i).center());
        QTRY_COMPARE(j.mmo(Portugues)->lineFromChar(-1), linha);
        QCOMPARE(j.w().sincronia().FLinhaArq(Portugues), linha);
        QCOMPARE(j.mmo(Ingles)->lineFromChar(-1), linha);
    }

    // Filtered by check, and sorted by any column.
    void filtraEOrdena() {
        JanelaComJogo j;
        j.abre();
        auto* cmb = j.w().findChild<QComboBox*>("cmbFiltroAvisos");
        cmb->setCurrentIndex(cmb->findData(quint32(vr::checks::Numeros)));
        QList<Linha> numeros;
        for (const Linha& l : esperadas(j.w())) {
            if (l.verificacao == vr::checks::Numeros)
                numeros << l;
        }
        QVERIFY(!numeros.isEmpty());
        QCOMPARE(mostradas(j.lista()), numeros);
        cmb->setCurrentIndex(0);
        QCOMPARE(mostradas(j.lista()), esperadas(j.w()));

        j.lista().tabela()->sortByColumn(ModeloAvisos::ColPortugues, Qt::AscendingOrder);
        QSortFilterProxyModel* f = j.lista().filtro();
        for (int r = 1; r < f->rowCount(); ++r) {
            const QString a = f->index(r - 1, ModeloAvisos::ColPortugues)
                                  .data(ModeloAvisos::PapelOrdem)
                                  .toString();
            const QString b =
                f->index(r, ModeloAvisos::ColPortugues).data(ModeloAvisos::PapelOrdem).toString();
            QVERIFY2(QString::localeAwareCompare(a, b) <= 0, qPrintable(a + " > " + b));
        }
        j.lista().tabela()->sortByColumn(ModeloAvisos::ColLinha, Qt::DescendingOrder);
        QCOMPARE(mostradas(j.lista()).first().linha, esperadas(j.w()).last().linha);
    }

    // The export writes what the list shows: UTF-8, a header, RFC 4180 quoting of the game's
    // commas, quotes and line ends.
    void exportaCsv() {
        Janela j;
        j.carrega(Ingles, {"Hello, \"friend\".", "You have 5 coins", "OK"});
        j.carrega(Portugues, {"Olá, \"amigo\"", "Você tem 6 moedas", "OK"});
        liga(j.w(), "mnuVerificacoesAtivas");
        teste::acaoNomeada(j.w(), "actListaAvisos")->trigger();
        QTRY_COMPARE(j.w().listaAvisos().filtro()->rowCount(), 2);
        const QString csv = j.caminho("avisos.csv");
        j.w().listaAvisos().exportaCsv(csv);
        // The warnings' own texts hold commas: quoted as well.
        const auto aspas = [](const QString& t) {
            return "\"" + t.toUtf8().replace("\"", "\"\"") + "\"";
        };
        const QByteArray esperado =
            "Linha,Verifica\xc3\xa7\xc3\xa3o,Ingl\xc3\xaas,Portugu\xc3\xaas,Aviso\r\n"
            "1,Pontua\xc3\xa7\xc3\xa3o final,\"Hello, \"\"friend\"\".\",\"Ol\xc3\xa1, "
            "\"\"amigo\"\"\"," +
            aspas(j.w().verificacoes().textoAvisos(0)) +
            "\r\n"
            "2,N\xc3\xbameros,You have 5 coins,Voc\xc3\xaa tem 6 moedas," +
            aspas(j.w().verificacoes().textoAvisos(1)) + "\r\n";
        QCOMPARE(Janela::ler(csv), esperado);
        // Through its button and the save dialog, the same.
        const QString pelaCaixa = j.caminho("pela caixa.csv");
        {
            teste::Respostas r;
            r.depois([pelaCaixa](QWidget* m) {
                auto* d = qobject_cast<QFileDialog*>(m);
                QVERIFY2(d && d->objectName() == "dlgExportarAvisos", "the export dialog");
                teste::Respostas::escolhe(d, pelaCaixa);
                static_cast<QDialog*>(d)->accept();
            });
            j.w().findChild<QPushButton*>("btnExportarAvisos")->click();
            QTRY_VERIFY(r.todasUsadas());
            QCOMPARE(r.inesperadas(), 0);
        }
        QCOMPARE(Janela::ler(pelaCaixa), esperado);
        // A file that cannot be written: the error names it.
        const QString pasta = j.caminho("nao-existe/avisos.csv");
        QString erro;
        try {
            j.w().listaAvisos().exportaCsv(pasta);
        } catch (const vr::Error& e) {
            erro = e.message();
        }
        QVERIFY2(erro.contains(pasta), qPrintable(erro));
    }
};

VELARUNE_TESTE_JANELA_MAIN(TestListaAvisos)
#include "tst_listaavisos.moc"
