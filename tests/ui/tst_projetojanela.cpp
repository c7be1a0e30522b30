// SPDX-License-Identifier: GPL-3.0-or-later
// The translation folder as a project in the window: the panel listing a folder of real game
// text, a double-click opening a trio (modified panes asked about first), the search across
// files opening a result at its line, the figures following a change on disk, the checks
// across files on the lines concerned, and the report.
#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTreeWidget>

#include "core/projeto/relatorioprojeto.h"
#include "janelateste.h"
#include "ui/projeto/dialogobuscaprojeto.h"
#include "ui/projeto/projetotraducao.h"
#include "ui/tools/verificacoeslinhas.h"

using teste::Janela;
using vr::Espanhol;
using vr::Ingles;
using vr::Portugues;
using vr::ProjetoTraducao;

namespace {

// The real fixtures copied into a folder as a game's translation folder holds them: each text
// in a sub-folder of its own, with the per-file store's hidden folder beside one of them.
QString montaPasta(Janela& j) {
    const QString jogos = QStringLiteral(VELARUNE_TEST_DATA "/jogos/");
    const QString pasta = j.caminho("jogo");
    for (const char* jogo : {"freeciv", "wesnoth"})
        for (const char* l : {"EN", "SP", "BR"}) {
            const QString nome = QStringLiteral("%1_%2.txt").arg(jogo, l);
            j.arquivo(QStringLiteral("jogo/%1/%2").arg(jogo, nome), Janela::ler(jogos + nome));
        }
    j.arquivo("jogo/wesnoth/.velarune/oculto_EN.txt", "x\r\n");
    return pasta;
}

bool esperaCalculo(ProjetoTraducao& p) {
    QSignalSpy calculado(&p, &ProjetoTraducao::calculado);
    return calculado.wait(20000);
}

// A double-click on a row's name, the row pressed once before it as a pointer presses it.
void duploClique(QTreeWidget* lista, int linha) {
    const QPoint ponto(10, lista->visualItemRect(lista->topLevelItem(linha)).center().y());
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, ponto);
}

} // namespace

class TestProjetoJanela : public QObject {
    Q_OBJECT

private slots:
    // The panel lists the folder's texts with the figures the core gives, the totals on top;
    // the hidden folder's file is not one of them.
    void painelListaPasta() {
        Janela j;
        ProjetoTraducao& p = j.w().projetoTraducao();
        const QString pasta = montaPasta(j);
        p.abrePasta(pasta);
        QVERIFY(p.painel()->isVisible());
        QVERIFY(esperaCalculo(p));
        QTreeWidget* lista = p.lista();
        QCOMPARE(lista->topLevelItemCount(), 2);
        QCOMPARE(lista->topLevelItem(0)->text(0), QStringLiteral("freeciv/freeciv_EN.txt"));
        QCOMPARE(lista->topLevelItem(1)->text(0), QStringLiteral("wesnoth/wesnoth_EN.txt"));
        const vr::projeto::Projeto& pr = p.projeto();
        for (int k = 0; k < 2; ++k) {
            const vr::projeto::Contagem& c = pr.exames[k].contagem;
            QCOMPARE(lista->topLevelItem(k)->text(2), QString::number(c.entradas));
            QCOMPARE(lista->topLevelItem(k)->text(3), QString::number(c.comAviso));
            QVERIFY(lista->topLevelItem(k)->text(1).endsWith(u'%'));
        }
        QVERIFY2(p.totais()->text().startsWith(
                     QStringLiteral("2 arquivo(s), %1 entradas").arg(pr.total().entradas)),
                 qPrintable(p.totais()->text()));
        QVERIFY(!lista->accessibleName().isEmpty());
    }

    // A double-click opens the trio; with a modified pane the question comes first, and
    // Cancelar leaves the panes as they were.
    void duploCliqueAbreTrio() {
        Janela j;
        ProjetoTraducao& p = j.w().projetoTraducao();
        const QString pasta = montaPasta(j);
        p.abrePasta(pasta);
        QVERIFY(esperaCalculo(p));
        QTreeWidget* lista = p.lista();
        duploClique(lista, 1);
        QCOMPARE(j.w().painel(Ingles).caminho(), pasta + "/wesnoth/wesnoth_EN.txt");
        QCOMPARE(j.w().painel(Espanhol).caminho(), pasta + "/wesnoth/wesnoth_SP.txt");
        QCOMPARE(j.w().painel(Portugues).caminho(), pasta + "/wesnoth/wesnoth_BR.txt");

        j.mmo(Portugues)->setSelStart(0);
        QTest::keyClicks(j.mmo(Portugues), "x");
        QVERIFY(j.w().painel(Portugues).FModArq());
        teste::Respostas r2;
        r2.caixa(QMessageBox::Cancel);
        duploClique(lista, 0);
        QTRY_VERIFY(r2.todasUsadas());
        QVERIFY2(r2.textos().value(0).contains(QStringLiteral("freeciv/freeciv_EN.txt")),
                 qPrintable(r2.textos().value(0)));
        QCOMPARE(j.w().painel(Ingles).caminho(), pasta + "/wesnoth/wesnoth_EN.txt");
        QVERIFY(j.w().painel(Portugues).FModArq());
    }

    // A result of the search opens its text at its line.
    void buscaAbreNaLinha() {
        Janela j;
        ProjetoTraducao& p = j.w().projetoTraducao();
        p.abrePasta(montaPasta(j));
        QVERIFY(esperaCalculo(p));
        teste::acaoNomeada(j.w(), "actProcurarProjeto")->trigger();
        vr::DialogoBuscaProjeto* d = p.dialogoBusca();
        QVERIFY(d && d->isVisible());
        QSignalSpy mostrada(&p, &ProjetoTraducao::buscaMostrada);
        d->termo()->setText(QStringLiteral("Grifo"));
        QTest::keyClick(d->termo(), Qt::Key_Return);
        QVERIFY(mostrada.wait(10000));
        QVERIFY(d->lista()->topLevelItemCount() > 0);
        QTreeWidgetItem* ultimo = d->lista()->topLevelItem(d->lista()->topLevelItemCount() - 1);
        QCOMPARE(ultimo->text(0), QStringLiteral("wesnoth/wesnoth_EN.txt"));
        QVERIFY(ultimo->text(4).contains(QStringLiteral("Grifo"), Qt::CaseInsensitive));
        const int linha = ultimo->text(1).toInt() - 1;
        QVERIFY(linha > 100);
        emit d->lista()->itemActivated(ultimo, 0);
        QCOMPARE(j.w().painel(Portugues).caminho(), p.pasta() + "/wesnoth/wesnoth_BR.txt");
        QCOMPARE(j.mmo(Portugues)->lineFromChar(-1), linha);
        QCOMPARE(j.w().sincronia().FLinhaArq(Portugues), linha);
    }

    // A file of the folder changed by another program: the figures are worked out again.
    void mudancaNoDisco() {
        Janela j;
        ProjetoTraducao& p = j.w().projetoTraducao();
        j.arquivo("p/a_EN.txt", "One\r\nTwo\r\n");
        j.arquivo("p/a_BR.txt", "Um\r\n");
        p.abrePasta(j.caminho("p"));
        QVERIFY(esperaCalculo(p));
        QCOMPARE(p.lista()->topLevelItem(0)->text(5), QStringLiteral("1"));
        QSignalSpy calculado(&p, &ProjetoTraducao::calculado);
        j.arquivo("p/a_BR.txt", "Um\r\nDois\r\n");
        QVERIFY(calculado.wait(10000));
        QCOMPARE(p.lista()->topLevelItem(0)->text(5), QStringLiteral("0"));
        // A new text in the folder joins the list.
        j.arquivo("p/b_EN.txt", "Three\r\n");
        QVERIFY(calculado.wait(10000));
        QCOMPARE(p.lista()->topLevelItemCount(), 2);
    }

    // A text of the project saved in the window: its figures are worked out again.
    void salvarAtualiza() {
        Janela j;
        ProjetoTraducao& p = j.w().projetoTraducao();
        j.arquivo("p/a_EN.txt", "One\r\nTwo\r\n");
        j.arquivo("p/a_BR.txt", "Um\r\n\r\n");
        p.abrePasta(j.caminho("p"));
        QVERIFY(esperaCalculo(p));
        QCOMPARE(p.lista()->topLevelItem(0)->text(5), QStringLiteral("1"));
        QVERIFY(p.abreTexto(0, 1));
        QTest::keyClicks(j.mmo(Portugues), "Dois");
        QSignalSpy calculado(&p, &ProjetoTraducao::calculado);
        QVERIFY(j.w().painel(Portugues).Salva());
        QVERIFY(calculado.wait(10000));
        QCOMPARE(p.lista()->topLevelItem(0)->text(5), QStringLiteral("0"));
        QCOMPARE(p.lista()->topLevelItem(0)->text(1), QStringLiteral("100,0%"));
    }

    // With the checks on, a line translated differently in another file is marked and its
    // warning told, as long as the line is what the project was worked out with.
    void avisosEntreArquivosNasLinhas() {
        Janela j;
        teste::acaoNomeada(j.w(), "mnuVerificacoesAtivas")->trigger();
        ProjetoTraducao& p = j.w().projetoTraducao();
        j.arquivo("p/a_EN.txt", "Close\r\nOpen\r\n");
        j.arquivo("p/a_BR.txt", "Fechar\r\nAbrir\r\n");
        j.arquivo("p/b_EN.txt", "Close\r\n");
        j.arquivo("p/b_BR.txt", "Encerrar\r\n");
        p.abrePasta(j.caminho("p"));
        QVERIFY(esperaCalculo(p));
        // Listed with its variants, each place opening its text at its line.
        QTreeWidget* grupos = p.inconsistencias();
        QCOMPARE(grupos->topLevelItemCount(), 1);
        QTreeWidgetItem* grupo = grupos->topLevelItem(0);
        QVERIFY(grupo->text(0).contains(QStringLiteral("\"Close\"")));
        QCOMPARE(grupo->childCount(), 2);
        QTreeWidgetItem* encerrar = grupo->child(1);
        QCOMPARE(encerrar->text(0), QStringLiteral("\"Encerrar\" (1×)"));
        QCOMPARE(encerrar->child(0)->text(0), QStringLiteral("b_EN.txt, linha 1"));
        emit grupos->itemActivated(encerrar->child(0), 0);
        QCOMPARE(j.w().painel(Portugues).caminho(), j.caminho("p/b_BR.txt"));
        QVERIFY(p.abreTexto(0));
        QCOMPARE(j.w().painel(Portugues).caminho(), j.caminho("p/a_BR.txt"));
        vr::VerificacoesLinhas& v = j.w().verificacoes();
        QVERIFY2(v.textoAvisos(0).contains(QStringLiteral("traduções diferentes")),
                 qPrintable(v.textoAvisos(0)));
        QVERIFY(v.textoAvisos(1).isEmpty());
        QTRY_VERIFY(j.mmo(Portugues)->linhaMarcada(0, vr::VerificacoesLinhas::Marcador));
        QVERIFY(!j.mmo(Portugues)->linhaMarcada(1, vr::VerificacoesLinhas::Marcador));
        // Edited to the other file's translation, the line no longer has the warning.
        j.mmo(Portugues)->setSelStart(0);
        j.mmo(Portugues)->setSelLength(6);
        QTest::keyClicks(j.mmo(Portugues), "Encerrar");
        QVERIFY(v.textoAvisos(0).isEmpty());
    }

    // The report: the page and both tables, beside each other.
    void relatorio() {
        Janela j;
        ProjetoTraducao& p = j.w().projetoTraducao();
        p.abrePasta(montaPasta(j));
        QVERIFY(esperaCalculo(p));
        QSignalSpy gravado(&p, &ProjetoTraducao::relatorioGravado);
        p.gravaRelatorio(j.caminho("rel.html"));
        QVERIFY(gravado.wait(20000));
        const QByteArray html = Janela::ler(j.caminho("rel.html"));
        QVERIFY(html.contains("<section><h2>freeciv/freeciv_EN.txt</h2>"));
        QVERIFY(html.contains("<section><h2>wesnoth/wesnoth_EN.txt</h2>"));
        QCOMPARE(Janela::ler(j.caminho("rel.csv")), vr::projeto::avisosCsv(p.projeto()));
        QVERIFY(Janela::ler(j.caminho("rel-estatisticas.csv")).contains("\r\ntotal,"));
    }
};

VELARUNE_TESTE_JANELA_MAIN(TestProjetoJanela)
#include "tst_projetojanela.moc"
