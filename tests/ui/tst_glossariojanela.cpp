// SPDX-License-Identifier: GPL-3.0-or-later
// The glossary in the real window: the panel following the line, the underlines, inserting a
// translation, adding and searching terms, the folder's shared file and the check.
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>

#include "janelateste.h"

#include "core/glossary/arquivos.h"
#include "ui/glossary/glossario.h"
#include "ui/tools/ortografia.h"
#include "ui/tools/verificacoeslinhas.h"

using teste::Janela;
using teste::Respostas;
using vr::Glossario;
using vr::Ingles;
using vr::Memo;
using vr::Portugues;

namespace {

// Lines from Freeciv's own text: 0 and 1 hold terms, 2 holds "ore" only inside words, 3 uses a
// wrong translation of "unit", 4 a forbidden one.
const QStringList En = {"Build a City here", "Two oil rigs and a city", "More scores before",
                        "Your units wait.", "A unit of archers."};
const QStringList Pt = {"Construa uma cidade aqui", "Duas plataformas de petróleo e uma cidade",
                        "Mais pontos antes", "Suas peças esperam.", "Uma tropa de arqueiros."};
const QByteArray Pasta = "city\tcidade\tnot town\n"
                         "oil rig\tplataforma de petróleo\n"
                         "ore\tminério\n";

QAction* acao(vr::TfrmPrincipal& w, const char* nome) {
    QAction* a = w.findChild<QAction*>(QLatin1String(nome));
    if (!a)
        qFatal("no command named %s", nome);
    return a;
}

void liga(vr::TfrmPrincipal& w, const char* nome) {
    QAction* a = acao(w, nome);
    if (!a->isChecked())
        a->trigger();
}

// The panel's rows as "term=translation|situation".
QStringList linhasDoPainel(Glossario& g) {
    QStringList out;
    QTreeWidget* l = g.lista();
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        out << l->topLevelItem(i)->text(0) + '=' + l->topLevelItem(i)->text(1) + '|' +
                   l->topLevelItem(i)->text(3);
    return out;
}

// The characters of the line the underline covers, as text.
QString sublinhadoNaLinha(Memo* m, int linha) {
    const QString texto = m->getLine(linha);
    const int inicio = m->lineIndex(linha);
    QString out;
    for (int c = 0; c < texto.size(); ++c)
        out += m->sublinhado(vr::SublinhadoGlossario, inicio + c) ? texto[c] : QChar(u'.');
    return out;
}

// Opens the glossary over a folder holding the shared file and the two panes.
struct Cena {
    Janela j;
    Cena(bool comArquivoDaPasta = true) {
        if (comArquivoDaPasta)
            j.arquivo("glossario.tsv", Pasta);
        j.carrega(Ingles, En);
        j.carrega(Portugues, Pt);
        liga(j.w(), "mnuUsarGlossario");
        // The dictionaries load on their own thread; the window answers meanwhile.
        QTRY_VERIFY_WITH_TIMEOUT(g().pronto(), 20000);
    }
    Glossario& g() { return j.w().glossario(); }
};

} // namespace

class TestGlossarioJanela : public QObject {
    Q_OBJECT

private slots:
    void desligadoNadaMuda() {
        Janela j;
        j.arquivo("glossario.tsv", Pasta);
        j.carrega(Ingles, En);
        j.carrega(Portugues, Pt);
        Glossario& g = j.w().glossario();
        QVERIFY(!g.ativo());
        QVERIFY(!g.painel()->isVisible());
        QVERIFY(g.entradas().isEmpty());
        for (const char* nome : {"actInserirTermo", "actAdicionarGlossario", "actProcurarGlossario",
                                 "actImportarGlossario", "actExportarGlossario"})
            QVERIFY2(!acao(j.w(), nome)->isEnabled(), nome);
        QCOMPARE(sublinhadoNaLinha(j.mmo(Ingles), 0), QString("................."));
        // Nothing opened: no glossary file was made.
        QVERIFY(!QFileInfo::exists(j.caminho("glossario.sqlite")));
    }

    // The spelling takes the glossary's Portuguese words as words, while the glossary is on.
    void termosNaOrtografia() {
        Cena c;
        const vr::Ortografia& o = c.j.w().ortografia();
        QTRY_VERIFY(o.termosAceitos().contains(QStringLiteral("petróleo")));
        QVERIFY(o.termosAceitos().contains(QStringLiteral("cidade")));
        acao(c.j.w(), "mnuUsarGlossario")->trigger();
        QTRY_VERIFY(o.termosAceitos().isEmpty());
    }

    void painelSegueALinhaEMarcaOsTermos() {
        Cena c;
        Glossario& g = c.g();
        QVERIFY(g.painel()->isVisible());
        QCOMPARE(g.arquivoDaPasta(), c.j.caminho("glossario.tsv"));
        c.j.foca(c.j.mmo(Portugues), 0, 0);
        QTRY_COMPARE(linhasDoPainel(g), QStringList{"City=cidade|preferida"});
        c.j.clica(Portugues, 1, 2);
        QTRY_COMPARE(linhasDoPainel(g),
                     (QStringList{"oil rigs=plataforma de petróleo|preferida", "city=cidade|preferida"}));
        // "ore" inside "More" and "before" is no term.
        c.j.clica(Portugues, 2, 2);
        QTRY_VERIFY(linhasDoPainel(g).isEmpty());
        QVERIFY(!acao(c.j.w(), "actInserirTermo")->isEnabled());
        QCOMPARE(sublinhadoNaLinha(c.j.mmo(Ingles), 0), QString("........City.....")); 
        QCOMPARE(sublinhadoNaLinha(c.j.mmo(Ingles), 1), QString("....oil rigs.......city"));
        QCOMPARE(sublinhadoNaLinha(c.j.mmo(Ingles), 2), QString("..................")); 
        // The strip's English line shows the tracked line, marked the same way.
        QTRY_COMPARE(sublinhadoNaLinha(c.j.faixa(), 0), QString(".................."));
        c.j.clica(Portugues, 0, 3);
        QTRY_COMPARE(sublinhadoNaLinha(c.j.faixa(), 0), QString("........City....."));
    }

    void insereComAtalhoEmUmPassoDeDesfazer() {
        Cena c;
        Memo* pt = c.j.mmo(Portugues);
        c.j.foca(pt, 2, 0);
        c.j.foca(pt, 0, 0);
        QTRY_COMPARE(c.g().ocorrencias().size(), 1);
        QTest::keyClick(pt, Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(pt->getLine(0), QString("cidadeConstrua uma cidade aqui"));
        QTest::keyClick(pt, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(pt->getLine(0), Pt[0]);
        // The row chosen in the panel is the one inserted.
        c.j.clica(Portugues, 1, 0);
        QTRY_COMPARE(c.g().lista()->topLevelItemCount(), 2);
        c.g().lista()->setCurrentItem(c.g().lista()->topLevelItem(1));
        pt->selectRange(pt->lineIndex(1), pt->lineIndex(1) + 4);
        QVERIFY(c.g().insereEscolhida());
        QCOMPARE(pt->getLine(1), QString("cidade plataformas de petróleo e uma cidade"));
    }

    void adicionaNaPastaPeloDialogo() {
        Cena c;
        Memo* en = c.j.mmo(Ingles);
        Memo* pt = c.j.mmo(Portugues);
        // "archers" from the English line, "arqueiros" from the Portuguese one.
        en->selectRange(en->lineIndex(4) + 10, en->lineIndex(4) + 17);
        pt->selectRange(pt->lineIndex(4) + 13, pt->lineIndex(4) + 22);
        acao(c.j.w(), "actAdicionarGlossario")->trigger();
        QDialog* dlg = nullptr;
        QTRY_VERIFY((dlg = c.j.w().findChild<QDialog*>("dlgAdicionarGlossario")));
        QCOMPARE(dlg->findChild<QLineEdit*>("edtInglesGlossario")->text(), QString("archers"));
        QCOMPARE(dlg->findChild<QLineEdit*>("edtPortuguesGlossario")->text(), QString("arqueiros"));
        QVERIFY(dlg->findChild<QCheckBox*>("chkPastaGlossario")->isChecked());
        // The entry as the glossary wants it: the base forms.
        dlg->findChild<QLineEdit*>("edtInglesGlossario")->setText("archer");
        dlg->findChild<QLineEdit*>("edtPortuguesGlossario")->setText("arqueiro");
        dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        QTRY_VERIFY(!c.j.w().findChild<QDialog*>("dlgAdicionarGlossario"));
        // Written back to the shared file, the others kept.
        const QList<vr::glossario::Entrada> lidas =
            vr::glossario::leArquivo(c.j.caminho("glossario.tsv")).entradas;
        QCOMPARE(lidas.size(), 4);
        QCOMPARE(lidas.last().ingles, QString("archer"));
        QCOMPARE(lidas.last().traducoes, QStringList{"arqueiro"});
        QVERIFY(c.g().palavrasPortuguesas().contains("arqueiro"));
        c.j.clica(Portugues, 4, 0);
        QTRY_VERIFY(linhasDoPainel(c.g()).contains("archers=arqueiro|preferida"));
    }

    // A shared file that is not well formed is refused whole, saying where and why.
    void arquivoDaPastaMalFormadoERecusado() {
        Janela j;
        j.arquivo("glossario.tsv", "city\tcidade\nunit\n");
        j.carrega(Ingles, En);
        liga(j.w(), "mnuUsarGlossario");
        QMessageBox* box = nullptr;
        QTRY_VERIFY((box = j.w().findChild<QMessageBox*>("caixaErroGlossario")));
        QVERIFY2(box->text().contains("Linha 2: falta a tradução"), qPrintable(box->text()));
        QVERIFY(j.w().glossario().entradas().isEmpty());
        QVERIFY(j.w().glossario().arquivoDaPasta().isEmpty());
        box->accept();
    }

    void adicionaAoProprioEProcura() {
        Cena c(false);
        QVERIFY(c.g().arquivoDaPasta().isEmpty());
        // A whole line selected (as going to a line leaves it) is no term.
        c.j.mmo(Ingles)->selectLine(3);
        acao(c.j.w(), "actAdicionarGlossario")->trigger();
        QDialog* dlg = nullptr;
        QTRY_VERIFY((dlg = c.j.w().findChild<QDialog*>("dlgAdicionarGlossario")));
        QCOMPARE(dlg->findChild<QLineEdit*>("edtInglesGlossario")->text(), QString());
        QVERIFY(!dlg->findChild<QCheckBox*>("chkPastaGlossario")->isVisible());
        QPushButton* ok = dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        QVERIFY(!ok->isEnabled());
        dlg->findChild<QLineEdit*>("edtInglesGlossario")->setText("unit");
        dlg->findChild<QLineEdit*>("edtPortuguesGlossario")->setText("unidade");
        ok->click();
        QTRY_VERIFY(!c.j.w().findChild<QDialog*>("dlgAdicionarGlossario"));
        QCOMPARE(c.g().entradas().size(), 1);
        QVERIFY(QFileInfo::exists(c.j.caminho("glossario.sqlite")));

        acao(c.j.w(), "actProcurarGlossario")->trigger();
        QTRY_VERIFY((dlg = c.j.w().findChild<QDialog*>("dlgProcurarGlossario")));
        auto* lista = dlg->findChild<QTreeWidget*>("lstProcuraGlossario");
        dlg->findChild<QLineEdit*>("edtProcuraGlossario")->setText("UNID");
        QCOMPARE(lista->topLevelItemCount(), 1);
        QCOMPARE(lista->topLevelItem(0)->text(0), QString("unit"));
        dlg->findChild<QLineEdit*>("edtProcuraGlossario")->setText("cidade");
        QCOMPARE(lista->topLevelItemCount(), 0);
        dlg->reject();

        // The translator's own terms stay for the next run.
        c.g().setAtivo(false);
        c.g().setAtivo(true);
        QCOMPARE(c.g().entradas().size(), 1);
    }

    void verificacaoMarcaPercorreEIgnora() {
        Cena c;
        QVERIFY(c.g().importa(QStringLiteral(VELARUNE_TEST_DATA "/glossario/freeciv_glossario.tbx"))
                    .startsWith("44 termos lidos"));
        vr::VerificacoesLinhas& v = c.j.w().verificacoes();
        liga(c.j.w(), "mnuVerificacoesAtivas");
        for (int i = 0; i < En.size(); ++i)
            QVERIFY2(!v.temProblema(i), qPrintable(v.textoAvisos(i)));
        liga(c.j.w(), "mnuVerificaTermosGlossario");
        QCOMPARE(v.contagem(), 2);
        QVERIFY(v.temProblema(3));
        QCOMPARE(v.textoAvisos(3),
                 QString("Termo do glossário “units”: falta a tradução “unidade”"));
        QCOMPARE(v.textoAvisos(4),
                 QString("Termo do glossário “unit”: “tropa” é uma tradução proibida; use "
                         "“unidade”"));
        Memo* pt = c.j.mmo(Portugues);
        c.j.foca(pt, 0, 0);
        QTest::keyClick(pt, Qt::Key_F7);
        QCOMPARE(pt->lineFromChar(-1), 3);
        // Corrected, the line passes.
        pt->selectRange(pt->lineIndex(3) + 5, pt->lineIndex(3) + 10);
        pt->replaceSelectedText("unidades");
        QTRY_COMPARE(v.contagem(), 1);
        QVERIFY(v.ignora(4));
        QCOMPARE(v.contagem(), 0);
        // The glossary off, its check finds nothing.
        c.g().setAtivo(false);
        pt->selectRange(pt->lineIndex(3) + 5, pt->lineIndex(3) + 13);
        pt->replaceSelectedText("peças");
        QTRY_COMPARE(v.contagem(), 0);
    }
};

QTEST_MAIN(TestGlossarioJanela)
#include "tst_glossariojanela.moc"
