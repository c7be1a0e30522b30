// SPDX-License-Identifier: GPL-3.0-or-later
// Lines marked correct as they stand, in the real window, over real game text.
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QMenu>
#include <QProcess>

#include "janelateste.h"
#include "ui/platform/memobruto.h"

#include <Qsci/qsciscintilla.h>

#include "core/checks/avisosignorados.h"
#include "core/marcas/registrolinhas.h"
#include "core/text/codec.h"
#include "ui/tools/linhascorretas.h"
#include "ui/tools/naotraduzidas.h"
#include "ui/tools/verificacoeslinhas.h"

using teste::Janela;
using teste::Respostas;
using vr::Ingles;
using vr::Memo;
using vr::Portugues;
using S = QsciScintillaBase;

namespace {

// The first lines of freeciv's English and Brazilian Portuguese catalogues (tests/data/jogos),
// as the game's files hold them: Windows-1252, CR LF. Line 14 is " )" in both (untranslated
// by the rule, right as it stands).
constexpr int Linhas = 60;
constexpr int Igual = 14;

QByteArray inicio(const QString& nome) {
    const QByteArray bytes = teste::lerArquivo(QStringLiteral(VELARUNE_TEST_DATA "/jogos/") + nome);
    qsizetype fim = 0;
    for (int i = 0; i < Linhas; ++i)
        fim = bytes.indexOf("\r\n", fim) + 2;
    return bytes.left(fim);
}

struct Arquivos {
    QString en, pt;
};

Arquivos gravaJogo(const QString& pasta) {
    Arquivos a{pasta + QStringLiteral("/freeciv_EN.txt"),
               pasta + QStringLiteral("/freeciv_BR.txt")};
    teste::gravaArquivo(a.en, inicio(QStringLiteral("freeciv_EN.txt")));
    teste::gravaArquivo(a.pt, inicio(QStringLiteral("freeciv_BR.txt")));
    return a;
}

void liga(vr::TfrmPrincipal& w, const char* nome, bool ligada = true) {
    QAction* a = teste::acaoNomeada(w, QLatin1String(nome));
    if (a->isChecked() != ligada)
        a->trigger();
}

bool marcada(Memo* m, int linha, int marca) {
    return vr::editorBruto(*m).SendScintilla(S::SCI_MARKERGET, (unsigned long)linha) &
           (1L << marca);
}

// Ctrl+Shift+K with the caret at the start of `linha` of the Portuguese pane.
void marcaComATecla(Janela& j, int linha) {
    Memo* pt = j.mmo(Portugues);
    j.foca(pt, linha, 0);
    QTest::keyClick(vr::editorBruto(*pt).viewport(), Qt::Key_K,
                    Qt::ControlModifier | Qt::ShiftModifier);
}

QMenu* abreMenu(Memo* m, int linha) {
    const QPoint p = Janela::ponto(m, linha, 0);
    QWidget* vp = vr::editorBruto(*m).viewport();
    QTest::mousePress(vp, Qt::RightButton, {}, p);
    QTest::mouseRelease(vp, Qt::RightButton, {}, p);
    QContextMenuEvent e(QContextMenuEvent::Mouse, p, vp->mapToGlobal(p));
    QApplication::sendEvent(vp, &e);
    QMenu* menu = nullptr;
    QElapsedTimer t;
    t.start();
    while (!(menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) && t.elapsed() < 5000)
        QTest::qWait(10);
    return menu;
}

QString textoDoMenuEditar(vr::TfrmPrincipal& w) {
    emit teste::menuNomeado(w, "mnuEditar")->aboutToShow();
    return teste::acaoNomeada(w, "mnuMarcarCorreta")->text();
}

} // namespace

class TestLinhasCorretas : public QObject {
    Q_OBJECT

private slots:
    void passaF6EF7_data() {
        QTest::addColumn<bool>("auxilios");
        QTest::newRow("marks and checks on") << true;
        // F6 then reads the lines for the question, and must pass it as well.
        QTest::newRow("every aid off") << false;
    }
    // The line marked is no longer untranslated and its warnings are silent; editing either
    // line lets it be what the rules say again.
    void passaF6EF7() {
        QFETCH(bool, auxilios);
        QTemporaryDir dir;
        const Arquivos a = gravaJogo(dir.path());
        Janela j;
        j.w().CarregaArq(Ingles, a.en);
        j.w().CarregaArq(Portugues, a.pt);
        liga(j.w(), "mnuMarcaNaoTraduzidas", auxilios);
        liga(j.w(), "mnuVerificacoesAtivas", auxilios);
        vr::NaoTraduzidas& nt = j.w().naoTraduzidas();
        vr::VerificacoesLinhas& v = j.w().verificacoes();
        Memo* pt = j.mmo(Portugues);
        QCOMPARE(nt.procuraProxima(Igual - 1), Igual);
        const int depois = nt.procuraProxima(Igual);
        QVERIFY(depois > Igual);
        const int traduzidas = nt.traduzidas();
        QCOMPARE(textoDoMenuEditar(j.w()), QStringLiteral("&Marcar como correta\tCtrl+Shift+K"));

        marcaComATecla(j, Igual);
        QVERIFY(j.w().linhasCorretas().correta(Igual));
        QCOMPARE(nt.procuraProxima(Igual - 1), depois);
        QCOMPARE(nt.procuraAnterior(depois), nt.procuraAnterior(Igual));
        QCOMPARE(textoDoMenuEditar(j.w()), QStringLiteral("Des&marcar como correta\tCtrl+Shift+K"));
        pt->setSelStart(pt->lineIndex(Igual - 1));
        QTest::keyClick(vr::editorBruto(*pt).viewport(), Qt::Key_F6);
        QCOMPARE(pt->lineFromChar(-1), depois);
        if (auxilios) {
            QVERIFY(!nt.naoTraduzida(Igual));
            QCOMPARE(nt.traduzidas(), traduzidas + 1);
            QTRY_VERIFY(!marcada(pt, Igual, vr::NaoTraduzidas::Marcador));
        } else {
            QCOMPARE(nt.traduzidas(), 0); // nothing kept while off
        }

        // A blank typed at its end leaves it as the rule saw it: still correct, for the engine
        // and the store alike.
        pt->putLine(Igual, QStringLiteral(" ) "));
        QCOMPARE(nt.procuraProxima(Igual - 1), depois);
        QVERIFY(j.w().linhasCorretas().correta(Igual));
        pt->putLine(Igual, QStringLiteral(" )"));

        // The English line changes, and the translator copies it: another pair, untranslated.
        j.mmo(Ingles)->putLine(Igual, " ]");
        pt->putLine(Igual, " ]");
        QCOMPARE(nt.procuraProxima(Igual - 1), Igual);
        QVERIFY(!j.w().linhasCorretas().correta(Igual));
        // Back as it was (undo in both): marked again, as the store knows the pair.
        j.mmo(Ingles)->putLine(Igual, " )");
        pt->putLine(Igual, " )");
        QCOMPARE(nt.procuraProxima(Igual - 1), depois);
        if (!auxilios)
            return;

        // A line with a warning: silenced with the mark, back when the line is edited.
        const int aviso = v.proxima(-1);
        QVERIFY(aviso >= 0);
        const int avisos = v.contagem();
        const QByteArray texto = pt->bytesDaLinha(aviso).toByteArray();
        marcaComATecla(j, aviso);
        QVERIFY(!v.temProblema(aviso));
        QCOMPARE(v.contagem(), avisos - 1);
        QVERIFY(v.proxima(aviso - 1) != aviso);
        QTRY_VERIFY(!marcada(pt, aviso, vr::VerificacoesLinhas::Marcador));
        pt->putLine(aviso, QString::fromUtf8(texto) + QStringLiteral(" x"));
        QVERIFY(v.temProblema(aviso));
        pt->putLine(aviso, QString::fromUtf8(texto));
        QVERIFY(!v.temProblema(aviso));
        // Unmarked: its warnings speak again.
        marcaComATecla(j, aviso);
        QVERIFY(v.temProblema(aviso));
        QCOMPARE(v.contagem(), avisos);
    }

    // Kept with the file: after closing and opening again, and in a copy of the folder.
    void sobreviveReabrirECopiar() {
        QTemporaryDir dir;
        const QString config = dir.filePath(QStringLiteral("Config.ini"));
        const QString pasta = dir.filePath(QStringLiteral("traducao"));
        const Arquivos a = gravaJogo(pasta);
        {
            auto w = teste::abreJanela(config);
            QVERIFY(w);
            w->CarregaArq(Ingles, a.en);
            w->CarregaArq(Portugues, a.pt);
            Memo* pt = w->painel(Portugues).mmoArq();
            pt->setSelStart(pt->lineIndex(Igual));
            teste::acaoNomeada(*w, "actMarcarCorreta")->trigger();
            w->close();
        }
        QVERIFY(QFile::exists(vr::marcas::RegistroLinhas::caminhoPara(a.pt)));
        const QString copia = dir.filePath(QStringLiteral("outra máquina"));
        QProcess cp;
        cp.start(QStringLiteral("cp"), {QStringLiteral("-a"), pasta, copia});
        QVERIFY(cp.waitForFinished() && cp.exitCode() == 0);
        for (const QString& onde : {pasta, copia}) {
            auto w = teste::abreJanela(config);
            QVERIFY(w);
            w->CarregaArq(Ingles, onde + QStringLiteral("/freeciv_EN.txt"));
            w->CarregaArq(Portugues, onde + QStringLiteral("/freeciv_BR.txt"));
            liga(*w, "mnuMarcaNaoTraduzidas");
            QVERIFY2(!w->naoTraduzidas().naoTraduzida(Igual), qPrintable(onde));
            QVERIFY(w->naoTraduzidas().naoTraduzida(Igual + 28)); // " CtW: ..." is not marked
            w->close();
        }
    }

    // With lines selected, the command marks every line the selection touches (one ending at
    // the start of a line leaves that line out), and unmarks them when all were marked.
    void variasLinhas() {
        QTemporaryDir dir;
        const Arquivos a = gravaJogo(dir.path());
        Janela j;
        j.w().CarregaArq(Ingles, a.en);
        j.w().CarregaArq(Portugues, a.pt);
        Memo* pt = j.mmo(Portugues);
        vr::LinhasCorretas& lc = j.w().linhasCorretas();
        QAction* marcar = teste::acaoNomeada(j.w(), "actMarcarCorreta");
        pt->setSelStart(pt->lineIndex(Igual));
        marcar->trigger(); // one of them marked already
        pt->setSelStart(pt->lineIndex(Igual - 1));
        pt->setSelLength(pt->lineIndex(Igual + 1) - pt->lineIndex(Igual - 1));
        QCOMPARE(textoDoMenuEditar(j.w()), QStringLiteral("&Marcar como correta\tCtrl+Shift+K"));
        marcar->trigger();
        QVERIFY(lc.correta(Igual - 1));
        QVERIFY(lc.correta(Igual));
        QVERIFY(!lc.correta(Igual + 1));
        QCOMPARE(textoDoMenuEditar(j.w()), QStringLiteral("Des&marcar como correta\tCtrl+Shift+K"));
        marcar->trigger();
        QVERIFY(!lc.correta(Igual - 1));
        QVERIFY(!lc.correta(Igual));
        QVERIFY(!QFile::exists(vr::marcas::RegistroLinhas::caminhoPara(a.pt)));
    }

    // A text of no file (a recovered copy) marked, then saved under a name: the marks go with
    // it into that file's store; the same for "save as" another name.
    void textoSemNomeSalvo() {
        QTemporaryDir dir;
        const Arquivos a = gravaJogo(dir.path());
        Janela j;
        j.w().CarregaArq(Ingles, a.en);
        j.w().painel(Portugues).AbreSemNome(
            vr::cp1252::toUtf8(inicio(QStringLiteral("freeciv_BR.txt"))),
            QStringLiteral("Arquivo em Português"));
        Memo* pt = j.mmo(Portugues);
        pt->setSelStart(pt->lineIndex(Igual));
        teste::acaoNomeada(j.w(), "actMarcarCorreta")->trigger();
        QVERIFY(j.w().linhasCorretas().correta(Igual));
        const QString nome = dir.filePath(QStringLiteral("recuperado_BR.txt"));
        QVERIFY(j.w().painel(Portugues).SalvaComo(nome));
        QVERIFY(j.w().linhasCorretas().correta(Igual));
        vr::marcas::RegistroLinhas r(nome);
        r.carrega();
        QCOMPARE(r.corretas(), 1);
        // Saved under yet another name: they go along again; opening a file does not carry
        // them to it.
        const QString outro = dir.filePath(QStringLiteral("copia_BR.txt"));
        QVERIFY(j.w().painel(Portugues).SalvaComo(outro));
        QVERIFY(j.w().linhasCorretas().correta(Igual));
        j.w().CarregaArq(Portugues, a.pt);
        QVERIFY(!j.w().linhasCorretas().correta(Igual));
    }

    // The Portuguese pane's context menu marks the line clicked, and unmarks it; a store left
    // empty takes its file away.
    void peloMenuDeContexto() {
        QTemporaryDir dir;
        const Arquivos a = gravaJogo(dir.path());
        Janela j;
        j.w().CarregaArq(Ingles, a.en);
        j.w().CarregaArq(Portugues, a.pt);
        Memo* pt = j.mmo(Portugues);
        pt->setSelStart(pt->lineIndex(Igual + 1));
        pt->scrollToCaret();
        for (const QString& texto :
             {QStringLiteral("&Marcar como correta"), QStringLiteral("Des&marcar como correta")}) {
            QMenu* menu = abreMenu(pt, Igual);
            QVERIFY(menu);
            auto* entrada = menu->findChild<QAction*>("linhasCorretasMarcar");
            QVERIFY2(entrada, qPrintable(texto));
            QCOMPARE(menu->actions().first(), entrada);
            QCOMPARE(entrada->text(), texto);
            entrada->trigger();
            menu->close();
            QCOMPARE(pt->lineFromChar(-1), Igual + 1); // the line clicked, not the caret's
        }
        QVERIFY(!j.w().linhasCorretas().correta(Igual));
        QVERIFY(!QFile::exists(vr::marcas::RegistroLinhas::caminhoPara(a.pt)));
    }

    // A damaged store met when the file opens is reported once, kept aside, and the file's
    // marks start again.
    void registroDanificado() {
        QTemporaryDir dir;
        const Arquivos a = gravaJogo(dir.path());
        const QString registro = vr::marcas::RegistroLinhas::caminhoPara(a.pt);
        teste::gravaArquivo(registro, "{\"formato\": \"velarune-marcas");
        Janela j;
        j.w().CarregaArq(Ingles, a.en);
        Respostas r;
        r.caixa();
        j.w().CarregaArq(Portugues, a.pt);
        QTRY_COMPARE(r.textos().size(), 1);
        QVERIFY2(r.textos()[0].contains(registro + ".danificado"), qPrintable(r.textos()[0]));
        QCOMPARE(Janela::ler(registro + ".danificado"),
                 QByteArray("{\"formato\": \"velarune-marcas"));
        Memo* pt = j.mmo(Portugues);
        pt->setSelStart(pt->lineIndex(Igual));
        teste::acaoNomeada(j.w(), "actMarcarCorreta")->trigger();
        vr::marcas::RegistroLinhas novo(a.pt);
        novo.carrega();
        QCOMPARE(novo.corretas(), 1);
        QCOMPARE(r.inesperadas(), 0);
    }

    // Silences kept by earlier versions beside the settings still hold.
    void listaAntigaAindaSilencia() {
        QTemporaryDir dir;
        const Arquivos a = gravaJogo(dir.path());
        Janela j;
        j.w().CarregaArq(Ingles, a.en);
        j.w().CarregaArq(Portugues, a.pt);
        liga(j.w(), "mnuVerificacoesAtivas");
        vr::VerificacoesLinhas& v = j.w().verificacoes();
        const int aviso = v.proxima(-1);
        QVERIFY(aviso >= 0);
        const QByteArray en = j.mmo(Ingles)->bytesDaLinha(aviso).toByteArray();
        const QByteArray pt = j.mmo(Portugues)->bytesDaLinha(aviso).toByteArray();
        {
            vr::checks::AvisosIgnorados antiga(
                vr::checks::AvisosIgnorados::caminhoAoLadoDe(j.caminho("Config.ini")));
            antiga.ignora(a.pt, vr::checks::TodasVerificacoes, pt, en);
        }
        liga(j.w(), "mnuVerificacoesAtivas", false);
        liga(j.w(), "mnuVerificacoesAtivas"); // reads the list again
        QVERIFY(!v.temProblema(aviso));
    }
};

VELARUNE_TESTE_JANELA_MAIN(TestLinhasCorretas)
#include "tst_linhascorretas.moc"
