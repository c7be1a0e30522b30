// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the caret on real game text: a jump lands in the middle of the pane and the other
// panes and the strip follow it, find moves the tracked line, the view options, protected
// source panes, the aids switched on together, the manual and the memory's detail line.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

#include "core/settings/inifile.h"
#include "core/sync/comparacao.h"
#include "janelateste.h"
#include "ui/memory/painelsugestoes.h"
#include "ui/panes/painelidioma.h"
#include "ui/platform/aparencia.h"
#include "ui/services/janelaajuda.h"
#include "ui/sync/sincroniapaineis.h"
#include "ui/tools/auxiliostradutor.h"
#include "ui/tools/buscatexto.h"
#include "ui/tools/naotraduzidas.h"
#include "ui/tools/navegacaolinhas.h"

using namespace vr;

namespace {

// The one "desagradáveis" of the wesnoth translation (0-based line).
constexpr int LinhaDesagradaveis = 1504;

QString jogo(const char* lingua) {
    return QStringLiteral(VELARUNE_TEST_DATA "/jogos/wesnoth_%1.txt").arg(QLatin1String(lingua));
}

void carregaJogo(teste::Janela& j) {
    j.w().CarregaArq(Ingles, jogo("EN"));
    j.w().CarregaArq(Espanhol, jogo("SP"));
    j.w().CarregaArq(Portugues, jogo("BR"));
}

// How far line n stands from the middle of the lines the pane shows, in lines.
int foraDoMeio(Memo* m, int n) {
    const int primeira = m->firstVisibleLine();
    const long naTela = editorBruto(*m).SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
    return std::abs(n - int(primeira + (naTela - 1) / 2));
}

QColor corBgr(long bgr) {
    return QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
}

// The keyboard in memo m, caret at that line and column.
void foca(Memo* m, int linha, int coluna) {
    m->setFocus();
    QTRY_VERIFY(m->hasFocus());
    m->setSelStart(m->lineIndex(linha) + coluna);
}

bool opcao(teste::Janela& j, const char* chave) {
    return IniFile(j.caminho("Config.ini")).ReadBool("Config", chave, false);
}

} // namespace

class TstCursor : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QApplication::setPalette(QPalette()); }

    // Every way of jumping to a far line brings it to the middle of the Portuguese pane; the
    // source panes take the same first line and the strip shows the entry.
    void saltoLongeVaiAoMeio_data() {
        QTest::addColumn<QString>("como");
        QTest::newRow("Ctrl+G") << "linha";
        QTest::newRow("F6 (next untranslated)") << "naoTraduzida";
        QTest::newRow("find") << "procura";
        QTest::newRow("F3 (find next)") << "proxima";
    }
    void saltoLongeVaiAoMeio() {
        QFETCH(QString, como);
        teste::Janela j;
        carregaJogo(j);
        Memo* pt = j.mmo(Portugues);
        int alvo = LinhaDesagradaveis;
        if (como == "linha") {
            j.w().navegacao().vaiParaLinha(Portugues, alvo);
        } else if (como == "naoTraduzida") {
            // From an untranslated entry of the file to the next one, far enough down to be
            // off the screen.
            NaoTraduzidas& nt = j.w().naoTraduzidas();
            int de = 0;
            while (nt.procuraProxima(de) >= 0 && nt.procuraProxima(de) - de <= 40)
                de = nt.procuraProxima(de);
            QVERIFY2(nt.procuraProxima(de) > de + 40, "no two untranslated entries far apart");
            j.w().navegacao().vaiParaLinha(Portugues, de);
            const auto achada = j.w().navegacao().actProximaNaoTraduzidaExecute();
            QVERIFY(achada);
            alvo = *achada;
        } else {
            pt->setFocus();
            QTRY_VERIFY(pt->hasFocus());
            BuscaTexto* b = j.w().busca();
            b->find(pt);
            b->findDialog()->findChild<QLineEdit*>("edtProcurar")->setText(
                QStringLiteral("desagradáveis"));
            b->findDialog()->findChild<QPushButton*>("btnLocalizarProxima")->click();
            if (como == "proxima") {
                // From the start again, with the key that repeats the search.
                b->findDialog()->close();
                j.w().navegacao().vaiParaLinha(Portugues, 0);
                QCOMPARE(pt->firstVisibleLine(), 0);
                b->findNext(pt);
            }
            QCOMPARE(pt->selectedText(), QStringLiteral("desagradáveis"));
        }
        QCOMPARE(pt->lineFromChar(-1), alvo);
        QVERIFY2(foraDoMeio(pt, alvo) <= 1,
                 qPrintable(QStringLiteral("first line shown %1").arg(pt->firstVisibleLine())));
        // The panes and the strip follow the found line as they follow a caret move.
        QCOMPARE(j.w().sincronia().FLinhaArq(Portugues), alvo);
        for (Idioma i : {Ingles, Espanhol}) {
            QCOMPARE(j.mmo(i)->firstVisibleLine(), pt->firstVisibleLine());
            QCOMPARE(j.mmo(i)->lineFromChar(-1), alvo);
            QCOMPARE(j.faixa()->getLine(i), j.mmo(i)->getLine(alvo));
        }
        QCOMPARE(j.faixa()->getLine(Portugues), pt->getLine(alvo).trimmed());
        QCOMPARE(j.rotuloLinha(Ingles), QStringLiteral("Linha: %1").arg(alvo + 1));
    }

    // A jump to a line already on screen leaves the view where it is; a jump in a source pane
    // centres that pane.
    void saltoPertoNaoRola() {
        teste::Janela j;
        carregaJogo(j);
        Memo* pt = j.mmo(Portugues);
        j.w().navegacao().vaiParaLinha(Portugues, 1000);
        const int topo = pt->firstVisibleLine();
        j.w().navegacao().vaiParaLinha(Portugues, 1001);
        QCOMPARE(pt->firstVisibleLine(), topo);
        QCOMPARE(j.w().sincronia().FLinhaArq(Portugues), 1001);

        j.w().navegacao().vaiParaLinha(Ingles, 1900);
        QVERIFY(foraDoMeio(j.mmo(Ingles), 1900) <= 1);
        QCOMPARE(j.w().sincronia().FLinhaArq(Ingles), 1900);
    }

    // A match found in the English pane tracks the English line; one in the strip moves no
    // pane.
    void procuraNaOrigemRastreiaAOrigem() {
        teste::Janela j;
        carregaJogo(j);
        Memo* en = j.mmo(Ingles);
        const QString palavra = en->getLine(LinhaDesagradaveis).section(u' ', 2, 2);
        QVERIFY(!palavra.isEmpty());
        en->setFocus();
        QTRY_VERIFY(en->hasFocus());
        BuscaTexto* b = j.w().busca();
        b->find(en);
        b->findDialog()->findChild<QLineEdit*>("edtProcurar")->setText(
            en->getLine(LinhaDesagradaveis));
        b->findDialog()->findChild<QPushButton*>("btnLocalizarProxima")->click();
        const int achada = en->lineFromChar(-1);
        QVERIFY(achada > 100);
        QCOMPARE(j.w().sincronia().FLinhaArq(Ingles), achada);
        QCOMPARE(j.faixa()->getLine(Ingles), en->getLine(achada).trimmed());
        QVERIFY(foraDoMeio(en, achada) <= 1);
        b->findDialog()->close();
    }

    // The view options: off at first, each under its own key, on all three panes, readable in
    // a light and in a dark theme.
    void opcoesDaVista_data() {
        QTest::addColumn<bool>("escuro");
        QTest::newRow("light theme") << false;
        QTest::newRow("dark theme") << true;
    }
    void opcoesDaVista() {
        QFETCH(bool, escuro);
        if (escuro)
            QApplication::setPalette(teste::paletaEscura());
        teste::Janela j;
        carregaJogo(j);
        using S = QsciScintillaBase;
        for (Idioma i : Idiomas) {
            QVERIFY(!j.mmo(i)->destacaLinhaDoCursor());
            QCOMPARE(editorBruto(*j.mmo(i)).SendScintilla(S::SCI_GETMARGINWIDTHN, 0UL), 0L);
        }
        teste::acaoNomeada(j.w(), "mnuDestacaLinhaCursor")->trigger();
        QVERIFY(opcao(j, "DestacaLinhaCursor"));
        QVERIFY(!opcao(j, "NumerosDeLinha"));
        teste::acaoNomeada(j.w(), "mnuNumerosDeLinha")->trigger();
        QVERIFY(opcao(j, "NumerosDeLinha"));
        const QPalette& p = j.mmo(Portugues)->palette();
        for (Idioma i : Idiomas) {
            QsciScintilla& e = editorBruto(*j.mmo(i));
            QVERIFY(e.SendScintilla(S::SCI_GETCARETLINEVISIBLE));
            // The pane's text reads on the caret line's background.
            const QColor fundo = corBgr(e.SendScintilla(S::SCI_GETCARETLINEBACK));
            QVERIFY2(contraste(fundo, p.color(QPalette::Text)) >= 4.5,
                     qPrintable(fundo.name()));
            QVERIFY(fundo != p.color(QPalette::Base));
            QCOMPARE(e.SendScintilla(S::SCI_GETMARGINTYPEN, 0UL), long(S::SC_MARGIN_NUMBER));
            // Wide enough for the file's largest entry number.
            const long largura = e.SendScintilla(S::SCI_GETMARGINWIDTHN, 0UL);
            QVERIFY(largura >= e.SendScintilla(S::SCI_TEXTWIDTH, S::STYLE_LINENUMBER, "2084"));
            const QColor numeros = corBgr(e.SendScintilla(S::SCI_STYLEGETFORE, S::STYLE_LINENUMBER));
            const QColor margem = corBgr(e.SendScintilla(S::SCI_STYLEGETBACK, S::STYLE_LINENUMBER));
            QVERIFY2(contraste(numeros, margem) >= 4.5, qPrintable(numeros.name() + margem.name()));
        }
        // Read again at the next start; a load keeps them.
        j.w().CarregaArq(Portugues, jogo("BR"));
        QVERIFY(editorBruto(*j.mmo(Portugues)).SendScintilla(S::SCI_GETMARGINWIDTHN, 0UL) > 0);
        teste::acaoNomeada(j.w(), "mnuNumerosDeLinha")->trigger();
        QVERIFY(!opcao(j, "NumerosDeLinha"));
        QCOMPARE(editorBruto(*j.mmo(Ingles)).SendScintilla(S::SCI_GETMARGINWIDTHN, 0UL), 0L);
    }

    // With the line numbers shown, the sideways step of the source panes counts the text's
    // width without the numbers' margin: the caret's column stays in view.
    void numerosEARolagemHorizontal() {
        teste::Janela j;
        // Long entries: a game's description line, three times over.
        const QString en = QString::fromLatin1(
            teste::lerArquivo(jogo("EN")).split('\n').value(LinhaDesagradaveis).trimmed());
        QStringList linhas;
        for (int k = 0; k < 10; ++k)
            linhas << en + u' ' + en + u' ' + en;
        for (Idioma i : Idiomas)
            j.carrega(i, linhas);
        teste::acaoNomeada(j.w(), "mnuNumerosDeLinha")->trigger();
        teste::acaoNomeada(j.w(), "mnuAutoRolarHorizontal")->trigger();
        Memo* pt = j.mmo(Portugues);
        const double cw = j.mmo(Ingles)->charWidth();
        const int semMargem = sincronia::caracteresVisiveis(j.mmo(Ingles)->width(), cw);
        const int visiveis = sincronia::caracteresVisiveis(j.mmo(Ingles)->larguraDoTexto(), cw);
        QVERIFY2(semMargem - visiveis >= 3, qPrintable(QString::number(semMargem - visiveis)));
        // A column the whole width would show but the text's width does not.
        const int coluna = semMargem - 1;
        foca(pt, 3, coluna - 1);
        QTest::keyClick(pt, Qt::Key_Right);
        QCOMPARE(j.w().sincronia().FColunaArqPortugues(), coluna);
        const int desloc = j.mmo(Ingles)->horizontalOffsetChars();
        QVERIFY2(desloc <= coluna && coluna < desloc + visiveis,
                 qPrintable(QStringLiteral("offset %1, %2 shown").arg(desloc).arg(visiveis)));
    }

    // Protected sources take no edit of the user's in any way, while the program still loads
    // them and the Portuguese pane stays editable.
    void origensProtegidas() {
        teste::Janela j;
        carregaJogo(j);
        Memo* en = j.mmo(Ingles);
        Memo* pt = j.mmo(Portugues);
        const QString antes = en->wholeText();
        QVERIFY(!j.w().painel(Ingles).lblProtegido()->isVisibleTo(&j.w()));
        teste::acaoNomeada(j.w(), "mnuProtegeArquivosOrigem")->trigger();
        QVERIFY(opcao(j, "ProtegeArquivosOrigem"));
        for (Idioma i : {Ingles, Espanhol}) {
            QVERIFY(j.mmo(i)->isReadOnly());
            QVERIFY(j.w().painel(i).lblProtegido()->isVisibleTo(&j.w()));
            QCOMPARE(j.w().painel(i).lblProtegido()->text(), QStringLiteral("Somente leitura"));
        }
        QVERIFY(!pt->isReadOnly());
        QVERIFY(!j.w().painel(Portugues).lblProtegido()->isVisibleTo(&j.w()));

        // Typing, pasting, deleting.
        foca(en, 3, 2);
        QTest::keyClicks(en, QStringLiteral("xyz"));
        QTest::keyClick(en, Qt::Key_Delete);
        QTest::keyClick(en, Qt::Key_Return);
        QApplication::clipboard()->setText(QStringLiteral("colado"));
        en->paste();
        QTest::keySequence(en, QKeySequence(Qt::CTRL | Qt::Key_X));
        QCOMPARE(en->wholeText(), antes);
        QVERIFY(!j.w().painel(Ingles).FModArq());

        // Replace all.
        teste::Respostas respostas;
        respostas.caixa();
        BuscaTexto* b = j.w().busca();
        b->replace(en);
        QDialog* rep = b->replaceDialog();
        rep->findChild<QLineEdit*>("edtProcurar")->setText(QStringLiteral("the"));
        rep->findChild<QLineEdit*>("edtSubstituirPor")->setText(QStringLiteral("o"));
        rep->findChild<QPushButton*>("btnSubstituirTodas")->click();
        QCOMPARE(en->wholeText(), antes);
        QCOMPARE(respostas.textos(),
                 QStringList{QStringLiteral("Este texto é somente leitura: nada foi substituído.")});
        rep->close();
        // After a modal box the offscreen platform leaves no window active.
        j.w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&j.w()));

        // The strip's English line: an edit there goes back, the pane keeps its text.
        j.w().navegacao().vaiParaLinha(Portugues, 10);
        Memo* faixa = j.faixa();
        foca(faixa, Ingles, 0);
        QTest::keyClicks(faixa, QStringLiteral("abc"));
        QCOMPARE(en->wholeText(), antes);
        QCOMPARE(faixa->getLine(Ingles), en->getLine(10));

        // The program's own loads go through, and the pane stays protected.
        j.w().CarregaArq(Ingles, jogo("SP"));
        QCOMPARE(en->getLine(0), j.mmo(Espanhol)->getLine(0));
        QVERIFY(en->isReadOnly());
        foca(en, 0, 0);
        QTest::keyClicks(en, QStringLiteral("q"));
        QCOMPARE(en->getLine(0), j.mmo(Espanhol)->getLine(0));

        // The Portuguese pane takes typing as ever.
        foca(pt, 0, 0);
        QTest::keyClicks(pt, QStringLiteral("q"));
        QVERIFY(pt->getLine(0).startsWith(u'q'));

        // Off again: typing goes in.
        teste::acaoNomeada(j.w(), "mnuProtegeArquivosOrigem")->trigger();
        QVERIFY(!opcao(j, "ProtegeArquivosOrigem"));
        foca(en, 0, 0);
        QTest::keyClicks(en, QStringLiteral("q"));
        QVERIFY(en->getLine(0).startsWith(u'q'));
        QVERIFY(!j.w().painel(Ingles).lblProtegido()->isVisibleTo(&j.w()));
    }

    // One entry turns every aid on, each through its own switch (its key written as its own
    // click writes it); aids already on stay on.
    void auxiliosJuntos() {
        teste::Janela j;
        teste::acaoNomeada(j.w(), "mnuMarcaNaoTraduzidas")->trigger();
        teste::acaoNomeada(j.w(), "mnuLigarAuxilios")->trigger();
        for (const QString& nome : AuxiliosTradutor::nomesDasOpcoes())
            QVERIFY2(teste::acaoNomeada(j.w(), nome)->isChecked(), qPrintable(nome));
        const IniFile ini(j.caminho("Config.ini"));
        QVERIFY(ini.ReadBool("Config", "MarcaNaoTraduzidas", false));
        QVERIFY(ini.ReadBool("Config", "MostraBarraEstado", false));
        QVERIFY(ini.ReadBool("Verificacoes", "Ativas", false));
        QVERIFY(ini.ReadBool("Config", "VerificaOrtografia", false));
        QVERIFY(ini.ReadBool("Config", "MostraMemoria", false));
        QVERIFY(ini.ReadBool("Config", "GuardaMemoria", false));
        // The bar, now on, says it.
        QCOMPARE(j.w().statusBar()->currentMessage(), QStringLiteral("Auxílios do tradutor ligados."));
    }

    // The first start (no settings file) says where the entry is, on a bar that goes again;
    // later starts say nothing.
    void primeiroInicio() {
        QTemporaryDir dir;
        const QString config = dir.filePath("Config.ini");
        {
            TfrmPrincipal w(config);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            auto* barra = w.findChild<QStatusBar*>();
            QVERIFY(barra);
            QCOMPARE(barra->currentMessage(), AuxiliosTradutor::notaPrimeiroInicio());
            QVERIFY(barra->currentMessage().contains(QStringLiteral("Configurações › Ligar auxílios")));
            barra->clearMessage();
            QTRY_VERIFY(!w.findChild<QStatusBar*>());
            w.close();
        }
        QVERIFY(QFileInfo::exists(config));
        TfrmPrincipal w(config);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(!w.findChild<QStatusBar*>());
    }

    // The manual: the program's own copy of the help page, in a window of the program.
    void manual() {
        teste::Janela j;
        QAction* manual = teste::acaoNomeada(j.w(), "actManual");
        QCOMPARE(manual->text(), QStringLiteral("&Manual"));
        QVERIFY(teste::menuNomeado(j.w(), "Ajuda1")->actions().first()->objectName() == "mnuManual");
        manual->trigger();
        auto* janela = j.w().findChild<JanelaAjuda*>();
        QVERIFY(janela);
        QTRY_VERIFY(janela->isVisible());
        QCOMPARE(janela->texto()->source(), QUrl(JanelaAjuda::endereco()));
        QFile pagina(QStringLiteral(VELARUNE_TEST_DATA "/../../docs/ajuda.html"));
        QVERIFY(pagina.open(QIODevice::ReadOnly));
        QTextDocument esperado;
        esperado.setHtml(QString::fromUtf8(pagina.readAll()));
        QCOMPARE(janela->texto()->toPlainText(), esperado.toPlainText());
        QVERIFY(!janela->texto()->toPlainText().isEmpty());
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(janela->texto());
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Texto do manual"));
        // The command again brings the same window.
        janela->close();
        manual->trigger();
        QTRY_VERIFY(janela->isVisible());
        QCOMPARE(j.w().findChildren<JanelaAjuda*>().size(), 1);
        janela->close();
    }

    // A new English file while the other panes hold another text's files: each pane holding a
    // different file is asked whether to take the new file's companion; a modified one gets
    // the save question first.
    void companheiroNoLugar_data() {
        QTest::addColumn<bool>("modificado");
        QTest::addColumn<int>("botao");
        QTest::addColumn<bool>("troca");
        QTest::newRow("Sim") << false << int(QMessageBox::Yes) << true;
        QTest::newRow("Não") << false << int(QMessageBox::No) << false;
        QTest::newRow("modified, Descartar") << true << int(QMessageBox::Discard) << true;
        QTest::newRow("modified, Cancelar") << true << int(QMessageBox::Cancel) << false;
    }
    void companheiroNoLugar() {
        QFETCH(bool, modificado);
        QFETCH(int, botao);
        QFETCH(bool, troca);
        teste::Janela j;
        QStringList outros, novos;
        for (const char* l : {"EN", "SP", "BR"}) {
            outros << j.arquivo(QStringLiteral("freeciv_%1.txt").arg(QLatin1String(l)),
                                teste::lerArquivo(QStringLiteral(VELARUNE_TEST_DATA
                                                                 "/jogos/freeciv_%1.txt")
                                                      .arg(QLatin1String(l))));
            novos << j.arquivo(QStringLiteral("wesnoth_%1.txt").arg(QLatin1String(l)),
                               teste::lerArquivo(jogo(l)));
        }
        for (Idioma i : Idiomas)
            j.w().CarregaArq(i, QDir::toNativeSeparators(outros[i]));
        // The Spanish pane already holds the new text's file: it is not asked about.
        j.w().CarregaArq(Espanhol, QDir::toNativeSeparators(novos[Espanhol]));
        if (modificado)
            j.mmo(Portugues)->putLine(3, QStringLiteral("editada"));
        teste::Respostas r;
        r.caixa(QMessageBox::StandardButton(botao));
        j.w().btnCarregaArqClick(Ingles, QDir::toNativeSeparators(novos[Ingles]));
        QTRY_VERIFY(r.todasUsadas());
        QCOMPARE(r.inesperadas(), 0);
        QVERIFY2(r.textos().value(0).contains(QDir::toNativeSeparators(outros[Portugues])),
                 qPrintable(r.textos().value(0)));
        QVERIFY(r.textos().value(0).contains(QStringLiteral("Português")));
        QCOMPARE(j.cabecalho(Ingles), QDir::toNativeSeparators(novos[Ingles]));
        QCOMPARE(j.cabecalho(Espanhol), QDir::toNativeSeparators(novos[Espanhol]));
        QCOMPARE(j.cabecalho(Portugues),
                 QDir::toNativeSeparators(troca ? novos[Portugues] : outros[Portugues]));
        QCOMPARE(j.mmo(Portugues)->getLine(3) == QStringLiteral("editada"), modificado && !troca);
        // The panes and the strip follow the new pair of files.
        if (troca)
            QCOMPARE(j.faixa()->getLine(Portugues), j.mmo(Portugues)->getLine(0).trimmed());
    }

    // From two areas to three, the Spanish pane shown empty takes the companion of the open
    // English file; with the option off it stays empty.
    void painelMostradoDepois_data() {
        QTest::addColumn<bool>("autoAbrir");
        QTest::newRow("auto-open on") << true;
        QTest::newRow("auto-open off") << false;
    }
    void painelMostradoDepois() {
        QFETCH(bool, autoAbrir);
        teste::Janela j;
        const QString en = j.arquivo("wesnoth_EN.txt", teste::lerArquivo(jogo("EN")));
        const QString sp = j.arquivo("wesnoth_SP.txt", teste::lerArquivo(jogo("SP")));
        QAction* opcaoAuto = teste::acaoNomeada(j.w(), "mnuAutoAbrirArqTraducoes");
        if (opcaoAuto->isChecked() != autoAbrir)
            opcaoAuto->trigger();
        teste::acaoNomeada(j.w(), "actSeta2AreaTrabalho")->trigger();
        j.w().CarregaArq(Ingles, QDir::toNativeSeparators(en));
        QCOMPARE(j.mmo(Espanhol)->count(), 0);
        teste::acaoNomeada(j.w(), "actSeta3AreaTrabalho")->trigger();
        if (autoAbrir) {
            QCOMPARE(j.cabecalho(Espanhol), QDir::toNativeSeparators(sp));
            QCOMPARE(j.mmo(Espanhol)->count(), j.mmo(Ingles)->count());
        } else {
            QCOMPARE(j.mmo(Espanhol)->count(), 0);
        }
    }

    // A long translation is cut short by its column; the detail line shows it whole, for the
    // row chosen.
    void detalheDaSugestao() {
        QWidget janela;
        PainelSugestoes painel(QStringLiteral("Memória"), &janela);
        QList<memoria::Correspondencia> l(2);
        const QString longa = QString::fromUtf8(
            teste::lerArquivo(jogo("EN")).split('\n').value(LinhaDesagradaveis)).trimmed() +
                              QStringLiteral(" — e ainda mais texto para passar da coluna.");
        l[0].par = {memoria::Alvo::Portugues, QStringLiteral("Hello"), longa, "a.txt", {}};
        l[0].pontos = 90;
        l[1].par = {memoria::Alvo::Portugues, QStringLiteral("Other"), QStringLiteral("Outra"),
                    "b.txt", {}};
        painel.mostra(l);
        QVERIFY(painel.detalhe()->text().contains(longa));
        QVERIFY(painel.lista()->topLevelItem(0)->toolTip(2).contains(longa.left(40)));
        painel.lista()->setCurrentItem(painel.lista()->topLevelItem(1));
        QCOMPARE(painel.detalhe()->text(), QStringLiteral("Tradução: Outra"));
        QVERIFY(painel.detalhe()->accessibleName().contains(QStringLiteral("Outra")));
        painel.limpa();
        QVERIFY(painel.detalhe()->text().isEmpty());
    }
};

QTEST_MAIN(TstCursor)
#include "tst_cursor.moc"
