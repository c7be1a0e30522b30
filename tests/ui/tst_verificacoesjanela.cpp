// SPDX-License-Identifier: GPL-3.0-or-later
// The translator's checks, Ctrl+B and reopening, in the real window.
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QMenu>
#include <QTextDocument>
#include <QToolTip>
#include <QStatusBar>

#include "janelateste.h"
#include "ui/platform/memobruto.h"

#include <Qsci/qsciscintilla.h>

#include "../comum/usuariocomum.h"
#include "core/checks/avisosignorados.h"
#include "core/marcas/registrolinhas.h"
#include "core/tools/traducao.h"
#include "core/settings/inifile.h"
#include "ui/tools/barraestadotraducao.h"
#include "ui/tools/naotraduzidas.h"
#include "ui/tools/verificacoeslinhas.h"

using teste::Janela;
using teste::Respostas;
using teste::UsuarioComum;
using vr::Espanhol;
using vr::Ingles;
using vr::Portugues;
using vr::Memo;
using vr::VerificacoesLinhas;
using S = QsciScintillaBase;

namespace {

// English and Portuguese lines: 1 misses {0}, 3 changes a number, 5 loses its final "?";
// 0, 2 and 4 pass.
const QStringList En = {"Hello.",         "{0} joined the party.", "Options",
                        "You have 5 coins.", "Quit",              "Are you sure?"};
// Paired with En by index, so line k here answers line k there. Every character fits Latin-1,
// which the tests that write these lines to disk with toLatin1() depend on.
const QStringList Pt = {"Olá.",          "Entrou no grupo.", "Opções",
                        "Você tem 6 moedas.", "Sair",         "Tem certeza"};
// Kept in ascending order: it is compared directly with lists gathered from the top of the text
// down, and percorreComF7 walks it as the expected path of the caret.
const QList<int> ComProblema = {1, 3, 5};

// SCI_MARKERGET answers with a bit mask of all the markers on the line, so the shift picks out the
// checks' own marker and other markers cannot give a false yes.
bool marcada(Memo* m, int linha) {
    return vr::editorBruto(*m).SendScintilla(S::SCI_MARKERGET, (unsigned long)linha) &
           (1L << VerificacoesLinhas::Marcador);
}

QList<int> marcadas(Memo* m) {
    QList<int> l;
    for (int i = 0; i < m->count(); ++i) {
        if (marcada(m, i))
            l << i;
    }
    return l;
}

// What a tooltip shows of its text: rich text as it renders, plain text as it is.
QString mostrado(const QString& dica) {
    if (!Qt::mightBeRichText(dica))
        return dica;
    QTextDocument d;
    d.setHtml(dica);
    return d.toPlainText().replace(QChar::LineSeparator, u'\n');
}

// Null when no action has that object name; liga() tests for it, the direct callers rely on the
// name existing.
QAction* acao(vr::TfrmPrincipal& w, const char* nome) {
    return w.findChild<QAction*>(QLatin1String(nome));
}

// Switches an option through its menu entry, as a click does.
void liga(vr::TfrmPrincipal& w, const char* nome, bool ligada = true) {
    // Triggering a checkable action flips it, so it is triggered only when its state differs. A
    // second call with the same value therefore does nothing, which textosLongos uses.
    QAction* a = acao(w, nome);
    QVERIFY2(a, nome);
    if (a->isChecked() != ligada)
        a->trigger();
}

// Passing -1 asks for the line that holds the caret.
int linhaDoCursor(Memo* m) {
    return m->lineFromChar(-1);
}

// The editor's context menu as a right click at the start of a line opens it.
QMenu* abreMenu(Memo* m, int linha) {
    // The press and release alone are not relied on to raise the menu: the context menu event is
    // built and sent by hand, with the same point in viewport and in screen coordinates.
    const QPoint p = Janela::ponto(m, linha, 0);
    QTest::mousePress(vr::editorBruto(*m).viewport(), Qt::RightButton, {}, p);
    QTest::mouseRelease(vr::editorBruto(*m).viewport(), Qt::RightButton, {}, p);
    QContextMenuEvent e(QContextMenuEvent::Mouse, p, vr::editorBruto(*m).viewport()->mapToGlobal(p));
    QApplication::sendEvent(vr::editorBruto(*m).viewport(), &e);
    QMenu* menu = nullptr;
    // The menu may show up after sendEvent returns, so the active popup is polled every 10 ms for
    // up to 5 seconds. On a timeout the result is null, and the caller has to check it.
    QElapsedTimer t;
    t.start();
    while (!(menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) && t.elapsed() < 5000)
        QTest::qWait(10);
    return menu;
}

} // namespace

class TestVerificacoesJanela : public QObject {
    Q_OBJECT

private slots:
    void desligadasNadaMuda();
    void marcaContaEPercorre();
    void percorreComF7();
    void edicoesAtualizam_data();
    void edicoesAtualizam();
    void comAsNaoTraduzidas_data();
    void comAsNaoTraduzidas();
    void textosLongos_data();
    void textosLongos();
    void cadaVerificacaoTemSeuInterruptor();
    void ignorarAvisoSobreviveReabrir();
    void listaIlegivelNaoEApagada();
    void ignorarPeloMenuDeContexto_data();
    void ignorarPeloMenuDeContexto();
    void dicaDaFaixa();
    void dicasMostramOTextoComoE_data();
    void dicasMostramOTextoComoE();
    void copiaLinhaOrigem_data();
    void copiaLinhaOrigem();
    void copiaDesligadaNaoFazNada();
    void reabreArquivosAoIniciar();
    void reabrirRelataArquivoSumido();
    void linhaDeComandoVenceReabrir();
};

// The state of a fresh configuration: with the checks and the copying off, faulty lines get no
// mark, the warnings label is not even created, and the commands are both disabled and hidden.
void TestVerificacoesJanela::desligadasNadaMuda() {
    Janela j;
    j.carrega(Ingles, En);
    j.carrega(Portugues, Pt);
    QVERIFY(!j.w().verificacoes().ativo());
    QVERIFY(!j.w().findChild<QLabel*>("lblAvisosVerificacoes"));
    QVERIFY(marcadas(j.mmo(Portugues)).isEmpty());
    for (const char* nome : {"actProximoAviso", "actAvisoAnterior", "actIgnorarAviso",
                             "actCopiaIngles", "actCopiaEspanhol"})
        QVERIFY2(!acao(j.w(), nome)->isEnabled(), nome);
    for (const char* nome : {"mnuProximoAviso", "mnuIgnorarAviso", "mnuCopiaIngles"})
        QVERIFY2(!acao(j.w(), nome)->isVisible(), nome);
    // F7 reaches no command: no message box, the caret stays.
    Respostas r;
    j.foca(j.mmo(Portugues), 0, 0);
    QTest::keyClick(j.mmo(Portugues), Qt::Key_F7);
    // Gives a late message box time to appear; without the wait the count below could be read too
    // early and pass for nothing.
    QTest::qWait(50);
    QCOMPARE(r.inesperadas(), 0);
    QCOMPARE(linhaDoCursor(j.mmo(Portugues)), 0);
}

void TestVerificacoesJanela::marcaContaEPercorre() {
    Janela j;
    j.carrega(Ingles, En);
    j.carrega(Portugues, Pt);
    // The texts are loaded first, so the switch itself has to check what is already in the
    // editors.
    liga(j.w(), "mnuVerificacoesAtivas");
    // The count must be right at once, while the marks in the editor are polled for, since they
    // may be set a little later.
    QCOMPARE(j.w().verificacoes().contagem(), ComProblema.size());
    QTRY_COMPARE(marcadas(j.mmo(Portugues)), ComProblema);
    QCOMPARE(j.w().barraEstado().textoVerificacoes(), QStringLiteral("Linhas com aviso: 3"));
    // The switch is kept.
    vr::IniFile ini(j.caminho("Config.ini"));
    // The default is false, so a key that was never written fails here too.
    QVERIFY(ini.ReadBool("Verificacoes", "Ativas", false));
    // Off again: no mark, no count.
    liga(j.w(), "mnuVerificacoesAtivas", false);
    QVERIFY(marcadas(j.mmo(Portugues)).isEmpty());
    QCOMPARE(j.w().verificacoes().contagem(), 0);
}

void TestVerificacoesJanela::percorreComF7() {
    Janela j;
    j.carrega(Ingles, En);
    j.carrega(Portugues, Pt);
    liga(j.w(), "mnuVerificacoesAtivas");
    Memo* pt = j.mmo(Portugues);
    j.foca(pt, 0, 0);
    for (int esperada : ComProblema) {
        QTest::keyClick(pt, Qt::Key_F7);
        QCOMPARE(linhaDoCursor(pt), esperada);
        // The other panes and the strip follow the Portuguese line.
        QCOMPARE(j.w().sincronia().FLinhaArq(Portugues), esperada);
        QCOMPARE(linhaDoCursor(j.mmo(Ingles)), esperada);
    }
    {
        Respostas r;
        r.caixa();
        QTest::keyClick(pt, Qt::Key_F7);
        QTRY_VERIFY(r.todasUsadas());
        QTRY_COMPARE(r.textos().size(), 1);
        QVERIFY(r.textos().first().contains("abaixo"));
        QCOMPARE(linhaDoCursor(pt), 5);
    }
    // The window's shortcuts work again once the box has given the window back.
    // An unexpected box is turned down rather than left waiting.
    Respostas guarda;
    j.w().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&j.w()));
    // Backwards the search is strict as well: from 5 to 3, then to 1.
    QTest::keyClick(pt, Qt::Key_F7, Qt::ShiftModifier);
    QCOMPARE(linhaDoCursor(pt), 3);
    QTest::keyClick(pt, Qt::Key_F7, Qt::ShiftModifier);
    QCOMPARE(linhaDoCursor(pt), 1);
    QCOMPARE(guarda.inesperadas(), 0);
}

void TestVerificacoesJanela::edicoesAtualizam_data() {
    QTest::addColumn<QString>("edicao");
    QTest::addColumn<QList<int>>("esperadas");
    // A fix inside a line, a fault typed in, and a line added or removed in the Portuguese
    // pane only, which pairs every later line anew.
    QTest::newRow("corrige") << "corrige" << QList<int>{3, 5};
    QTest::newRow("estraga") << "estraga" << QList<int>{0, 1, 3, 5};
    QTest::newRow("insere no topo") << "insere" << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("remove a primeira") << "remove" << QList<int>{1, 2, 3};
}

void TestVerificacoesJanela::edicoesAtualizam() {
    QFETCH(QString, edicao);
    QFETCH(QList<int>, esperadas);
    Janela j;
    j.carrega(Ingles, En);
    j.carrega(Portugues, Pt);
    liga(j.w(), "mnuVerificacoesAtivas");
    Memo* pt = j.mmo(Portugues);
    if (edicao == "corrige") {
        pt->putLine(1, "{0} entrou no grupo.");
    } else if (edicao == "estraga") {
        pt->putLine(0, "Olá");
    } else if (edicao == "insere") {
        j.foca(pt, 0, 0);
        QTest::keyClicks(pt, "Nova linha.");
        // The caret stands between the typed text and the old first line, so Return pushes that
        // line down to 1 whole.
        QTest::keyClick(pt, Qt::Key_Return);
    } else {
        j.foca(pt, 0, 0);
        pt->setSelStart(0);
        pt->setSelLength(pt->lineIndex(1));
        QTest::keyClick(pt, Qt::Key_Delete);
    }
    QList<int> achadas;
    for (int i = 0; i < pt->count(); ++i) {
        if (j.w().verificacoes().temProblema(i))
            achadas << i;
    }
    QCOMPARE(achadas, esperadas);
    QCOMPARE(j.w().verificacoes().contagem(), esperadas.size());
    QTRY_COMPARE(marcadas(pt), esperadas);
    // Every answer agrees with the rules read afresh over the editors' lines.
    for (int i = 0; i < pt->count(); ++i) {
        // verifica() gives zero for a pair that passes. It gets the window's own options, so both
        // sides judge by the same switches.
        const bool regra = vr::checks::verifica(pt->getFullLine(i).toUtf8(),
                                                j.mmo(Ingles)->getFullLine(i).toUtf8(),
                                                j.w().verificacoes().opcoes()) != 0;
        QCOMPARE(j.w().verificacoes().temProblema(i), regra);
    }
}

// The checks and the untranslated marks follow the same lines at once, switched on in either
// order, one of them off again halfway: each keeps answering by its own rule after edits that
// change lines in place and add or remove them.
void TestVerificacoesJanela::comAsNaoTraduzidas_data() {
    QTest::addColumn<bool>("marcasPrimeiro");
    QTest::addColumn<bool>("desligaMarcas");
    QTest::newRow("marks first") << true << false;
    QTest::newRow("checks first") << false << false;
    QTest::newRow("marks off halfway") << true << true;
}

void TestVerificacoesJanela::comAsNaoTraduzidas() {
    QFETCH(bool, marcasPrimeiro);
    QFETCH(bool, desligaMarcas);
    Janela j;
    j.carrega(Ingles, En);
    j.carrega(Portugues, Pt);
    Memo* pt = j.mmo(Portugues);
    Memo* en = j.mmo(Ingles);
    const auto confere = [&] {
        for (int i = 0; i < pt->count(); ++i) {
            const QByteArray p = pt->getFullLine(i).toUtf8(), e = en->getFullLine(i).toUtf8();
            const bool problema = vr::checks::verifica(p, e, j.w().verificacoes().opcoes()) != 0;
            QVERIFY2(j.w().verificacoes().temProblema(i) == problema,
                     qPrintable(QString::number(i)));
            const bool nao = j.w().naoTraduzidas().ativo() && vr::traducao::naoTraduzida(p, e);
            QVERIFY2(j.w().naoTraduzidas().naoTraduzida(i) == nao, qPrintable(QString::number(i)));
        }
    };
    if (marcasPrimeiro)
        liga(j.w(), "mnuMarcaNaoTraduzidas");
    liga(j.w(), "mnuVerificacoesAtivas");
    if (!marcasPrimeiro)
        liga(j.w(), "mnuMarcaNaoTraduzidas");
    QVERIFY(j.w().naoTraduzidas().ativo());
    confere();
    QCOMPARE(j.w().verificacoes().contagem(), ComProblema.size());
    // "Options" left as it is in English: untranslated, and no check fails on it.
    pt->putLine(2, "Options");
    confere();
    if (desligaMarcas)
        liga(j.w(), "mnuMarcaNaoTraduzidas", false);
    j.foca(pt, 0, 0);
    QTest::keyClicks(pt, "Hello.");
    QTest::keyClick(pt, Qt::Key_Return);
    confere();
    QTRY_COMPARE(marcadas(pt).size(), j.w().verificacoes().contagem());
    pt->setSelStart(0);
    pt->setSelLength(pt->lineIndex(2));
    QTest::keyClick(pt, Qt::Key_Delete);
    confere();
}

void TestVerificacoesJanela::textosLongos_data() {
    QTest::addColumn<bool>("ligaAntes");
    QTest::addColumn<QString>("edicao");
    // Thousands of lines arriving at once: a load with the checks on or off, many lines pasted
    // or removed, and a count after a line added at the top (every later line paired anew).
    QTest::newRow("carregados, ligadas depois") << false << "";
    QTest::newRow("carregados com as verificações ligadas") << true << "";
    QTest::newRow("Enter no topo") << true << "enter";
    QTest::newRow("colagem de muitas linhas") << true << "cola";
    QTest::newRow("muitas linhas removidas") << true << "remove";
    // The English text ends inside the Portuguese one's second thousands of lines.
    QTest::newRow("inglês mais curto") << true << "inglesCurto";
}

// However the lines arrive, every answer agrees with the rules read afresh line by line.
void TestVerificacoesJanela::textosLongos() {
    QFETCH(bool, ligaAntes);
    QFETCH(QString, edicao);
    QStringList en, pt;
    for (int k = 0; k < 1000; ++k) {
        if (edicao != "inglesCurto" || k < 700)
            en += En;
        pt += Pt;
    }
    Janela j;
    if (ligaAntes)
        liga(j.w(), "mnuVerificacoesAtivas");
    j.carrega(Ingles, en);
    j.carrega(Portugues, pt);
    liga(j.w(), "mnuVerificacoesAtivas");
    Memo* mpt = j.mmo(Portugues);
    Memo* men = j.mmo(Ingles);
    if (edicao == "enter") {
        j.foca(mpt, 0, 0);
        QTest::keyClick(mpt, Qt::Key_Return);
    } else if (edicao == "cola") {
        QStringList bloco;
        for (int k = 0; k < 600; ++k)
            bloco += Pt;
        mpt->setSelStart(mpt->lineIndex(100) + 2);
        mpt->insert(bloco.join("\r\n"));
    } else if (edicao == "remove") {
        mpt->setSelStart(mpt->lineIndex(1000) + 1);
        mpt->setSelLength(mpt->lineIndex(3500) - mpt->lineIndex(1000));
        mpt->removeSelectedText();
    }
    vr::VerificacoesLinhas& v = j.w().verificacoes();
    QList<int> regra, achadas;
    for (int i = 0; i < mpt->linhasDoEditor(); ++i) {
        if (vr::checks::verifica(mpt->bytesDaLinha(i), men->bytesDaLinha(i), v.opcoes()))
            regra << i;
    }
    QVERIFY(regra.size() >= 1000);
    QCOMPARE(v.contagem(), regra.size());
    for (int i = v.proxima(-1); i >= 0; i = v.proxima(i))
        achadas << i;
    QCOMPARE(achadas, regra);
}

void TestVerificacoesJanela::cadaVerificacaoTemSeuInterruptor() {
    Janela j;
    j.carrega(Ingles, En);
    j.carrega(Portugues, Pt);
    liga(j.w(), "mnuVerificacoesAtivas");
    liga(j.w(), "mnuVerificaNumeros", false);
    QCOMPARE(j.w().verificacoes().contagem(), 2);
    QVERIFY(!j.w().verificacoes().temProblema(3));
    liga(j.w(), "mnuVerificaPontuacao", false);
    QCOMPARE(j.w().verificacoes().contagem(), 1);
    vr::IniFile ini(j.caminho("Config.ini"));
    QCOMPARE(ini.ReadString("Verificacoes", "Ligadas", {}), QStringLiteral("marcadores,brancos"));
    // The length check takes its ratio from the settings file.
    ini.WriteString("Verificacoes", "RazaoComprimento", "1,2");
    liga(j.w(), "mnuVerificaComprimento");
    QCOMPARE(j.w().verificacoes().contagem(), 1);
    j.mmo(Portugues)->putLine(4, "Sair do jogo"); // 12 characters against "Quit"'s 4
    QVERIFY(j.w().verificacoes().temProblema(4));
    QCOMPARE(j.w().verificacoes().contagem(), 2);
}

void TestVerificacoesJanela::ignorarAvisoSobreviveReabrir() {
    QTemporaryDir dir;
    const QString config = dir.filePath("Config.ini");
    const QString en = dir.filePath("Texto_EN.txt"), pt = dir.filePath("Texto_BR.txt");
    for (const auto& [nome, linhas] : {std::pair{en, En}, std::pair{pt, Pt}}) {
        QFile f(nome);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(linhas.join("\r\n").toLatin1() + "\r\n");
    }
    {
        auto w = teste::abreJanela(config);
        QVERIFY(w);
        w->CarregaArq(Ingles, en);
        w->CarregaArq(Portugues, pt);
        liga(*w, "mnuVerificacoesAtivas");
        Memo* m = w->painel(Portugues).mmoArq();
        m->setSelStart(m->lineIndex(3));
        acao(*w, "actIgnorarAviso")->trigger();
        QVERIFY(!w->verificacoes().temProblema(3));
        QCOMPARE(w->verificacoes().contagem(), 2);
        QTRY_VERIFY(!marcada(m, 3));
        // Kept with the file it belongs to, no longer beside the settings.
        QVERIFY(QFile::exists(vr::marcas::RegistroLinhas::caminhoPara(pt)));
        QVERIFY(!QFile::exists(dir.filePath("AvisosIgnorados.json")));
        // Editing the line lets its warning speak again.
        m->putLine(3, "Você tem 7 moedas.");
        QVERIFY(w->verificacoes().temProblema(3));
        m->putLine(3, "Você tem 6 moedas.");
        QVERIFY(!w->verificacoes().temProblema(3));
        w->painel(Portugues).SetModArq(false);
        w->close();
    }
    auto w = teste::abreJanela(config);
    QVERIFY(w);
    w->CarregaArq(Ingles, en);
    w->CarregaArq(Portugues, pt);
    QVERIFY(w->verificacoes().ativo());
    QCOMPARE(w->verificacoes().contagem(), 2);
    QVERIFY(!w->verificacoes().temProblema(3));
    // Another file with the same lines is not silenced.
    QFile::copy(pt, dir.filePath("Outro_BR.txt"));
    w->CarregaArq(Portugues, dir.filePath("Outro_BR.txt"));
    QVERIFY(w->verificacoes().temProblema(3));
}

// A list of silenced warnings (kept beside the settings by earlier versions) that cannot be
// read when the checks start is reported; "Ignorar este aviso" keeps the new silence in the
// file's own store and leaves the old list as it was.
void TestVerificacoesJanela::listaIlegivelNaoEApagada() {
    QTemporaryDir dir;
    const QString config = dir.filePath("Config.ini");
    const QString lista = dir.filePath("AvisosIgnorados.json");
    const QString en = dir.filePath("Texto_EN.txt"), pt = dir.filePath("Texto_BR.txt");
    for (const auto& [nome, linhas] : {std::pair{en, En}, std::pair{pt, Pt}}) {
        QFile f(nome);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(linhas.join("\r\n").toLatin1() + "\r\n");
    }
    // An earlier run silenced line 5's warning.
    {
        vr::checks::AvisosIgnorados antes(lista);
        antes.ignora(pt, vr::checks::Pontuacao, Pt[5].toUtf8(), En[5].toUtf8());
    }
    const QByteArray guardada = Janela::ler(lista);
    // The folder open to all, the list to writing alone; the window runs as an ordinary user
    // (root reads every file).
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777)));
    QVERIFY(QFile::setPermissions(lista, QFile::WriteOwner | QFile::WriteOther));
    Respostas r;
    r.caixa();
    {
        const UsuarioComum usuario;
        if (!usuario.ok)
            QSKIP("cannot act as an ordinary user");
        auto w = teste::abreJanela(config);
        QVERIFY(w);
        w->CarregaArq(Ingles, en);
        w->CarregaArq(Portugues, pt);
        liga(*w, "mnuVerificacoesAtivas");
        QTRY_COMPARE(r.textos().size(), 1);
        QVERIFY2(r.textos()[0].contains("Não foi possível ler a lista de avisos ignorados"),
                 qPrintable(r.textos()[0]));
        Memo* m = w->painel(Portugues).mmoArq();
        m->setSelStart(m->lineIndex(3));
        acao(*w, "actIgnorarAviso")->trigger();
        QVERIFY(!w->verificacoes().temProblema(3));
        w->painel(Portugues).SetModArq(false);
        w->close();
    }
    QVERIFY(QFile::setPermissions(lista, QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(r.textos().size(), 1);
    QCOMPARE(Janela::ler(lista), guardada);
    vr::marcas::RegistroLinhas registro(pt);
    registro.carrega();
    QCOMPARE(registro.silenciados(En[3].toUtf8(), Pt[3].toUtf8()), QStringList{"numeros"});
    QCOMPARE(r.inesperadas(), 0);
}

void TestVerificacoesJanela::ignorarPeloMenuDeContexto_data() {
    QTest::addColumn<bool>("ativas");
    QTest::addColumn<int>("linha");
    QTest::addColumn<bool>("oferece");
    QTest::newRow("linha com aviso") << true << 3 << true;
    QTest::newRow("linha sem aviso") << true << 2 << false;
    QTest::newRow("verificações desligadas") << false << 3 << false;
}

// The Portuguese pane's context menu on a line with a warning offers "Ignorar este aviso" for
// that line (the caret elsewhere), above the editing entries.
void TestVerificacoesJanela::ignorarPeloMenuDeContexto() {
    QFETCH(bool, ativas);
    QFETCH(int, linha);
    QFETCH(bool, oferece);
    Janela j;
    j.carrega(Ingles, En);
    j.carrega(Portugues, Pt);
    liga(j.w(), "mnuVerificacoesAtivas", ativas);
    Memo* pt = j.mmo(Portugues);
    pt->setSelStart(pt->lineIndex(1));

    QMenu* menu = abreMenu(pt, linha);
    QVERIFY(menu);
    QCOMPARE(linhaDoCursor(pt), 1);
    auto* ignorar = menu->findChild<QAction*>("verificacoesIgnorar");
    QCOMPARE(ignorar != nullptr, oferece);
    if (!oferece) {
        menu->close();
        return;
    }
    QCOMPARE(menu->actions().first(), ignorar);
    QCOMPARE(ignorar->text(), QStringLiteral("Ignorar este aviso"));
    ignorar->trigger();
    // Triggering an action from code does not close the menu it belongs to.
    menu->close();
    QVERIFY(!j.w().verificacoes().temProblema(linha));
    QVERIFY(j.w().verificacoes().temProblema(1));
    QCOMPARE(j.w().verificacoes().contagem(), ComProblema.size() - 1);
    QTRY_VERIFY(!marcada(pt, linha));
}

void TestVerificacoesJanela::dicaDaFaixa() {
    Janela j;
    j.carrega(Ingles, En);
    j.carrega(Portugues, Pt);
    liga(j.w(), "mnuVerificacoesAtivas");
    QCOMPARE(j.w().verificacoes().textoAvisos(1),
             QStringLiteral("Falta o marcador {0} da linha em inglês"));
    QVERIFY(j.w().verificacoes().textoAvisos(0).isEmpty());
    Memo* pt = j.mmo(Portugues);
    j.foca(pt, 1, 0);
    QTRY_COMPARE(j.w().sincronia().FLinhaArq(Portugues), 1);
    auto* rotulo = j.w().findChild<QLabel*>("lblAvisosVerificacoes");
    QVERIFY(rotulo);
    j.w().barraEstado().atualiza();
    QVERIFY(mostrado(rotulo->toolTip()).contains("Falta o marcador {0}"));
    // The tooltip over the strip names the strip's Portuguese line's failure.
    QHelpEvent dica(QEvent::ToolTip, QPoint(5, 5), j.faixa()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(vr::editorBruto(*j.faixa()).viewport(), &dica);
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY(mostrado(QToolTip::text()).contains("Falta o marcador {0}"));
}

void TestVerificacoesJanela::dicasMostramOTextoComoE_data() {
    QTest::addColumn<QString>("ingles");
    QTest::addColumn<QString>("portugues");
    QTest::addColumn<QString>("aviso");
    QTest::newRow("line break tag") << "Line one<br>line two" << "Linha um linha dois"
                                    << "Falta o marcador <br> da linha em inglês";
    QTest::newRow("bold tags") << "<b>x</b> wins" << "x vence"
                               << "Falta o marcador <b> da linha em inglês\n"
                                  "Falta o marcador </b> da linha em inglês";
    QTest::newRow("entity in a tag") << "Press <font=&amp;>here" << "Pressione aqui"
                                     << "Falta o marcador <font=&amp;> da linha em inglês";
}

// A warning quotes the line's markers: every tooltip that shows it (over the strip, on the
// status bar's count, on the context menu's entry) shows them character for character.
void TestVerificacoesJanela::dicasMostramOTextoComoE() {
    QFETCH(QString, ingles);
    QFETCH(QString, portugues);
    QFETCH(QString, aviso);
    Janela j;
    j.carrega(Ingles, {ingles, "Second"});
    j.carrega(Portugues, {portugues, "Segunda"});
    liga(j.w(), "mnuVerificacoesAtivas");
    QCOMPARE(j.w().verificacoes().textoAvisos(0), aviso);
    Memo* pt = j.mmo(Portugues);
    j.foca(pt, 0, 0);
    QTRY_COMPARE(j.w().sincronia().FLinhaArq(Portugues), 0);

    QToolTip::hideText();
    QHelpEvent dica(QEvent::ToolTip, QPoint(5, 5), j.faixa()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(vr::editorBruto(*j.faixa()).viewport(), &dica);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(mostrado(QToolTip::text()), aviso);
    QToolTip::hideText();

    j.w().barraEstado().atualiza();
    auto* rotulo = j.w().findChild<QLabel*>("lblAvisosVerificacoes");
    QVERIFY(rotulo);
    QCOMPARE(mostrado(rotulo->toolTip()), "Linha 1:\n" + aviso);

    QMenu* menu = abreMenu(pt, 0);
    QVERIFY(menu);
    auto* ignorar = menu->findChild<QAction*>("verificacoesIgnorar");
    QVERIFY(ignorar);
    const QString doMenu = ignorar->toolTip();
    menu->close();
    QCOMPARE(mostrado(doMenu), aviso);
}

void TestVerificacoesJanela::copiaLinhaOrigem_data() {
    QTest::addColumn<bool>("espanhol");
    QTest::addColumn<QString>("esperada");
    QTest::newRow("Ctrl+B") << false << "{0} joined the party.";
    QTest::newRow("Ctrl+Shift+B") << true << "{0} se unió al grupo.";
}

void TestVerificacoesJanela::copiaLinhaOrigem() {
    QFETCH(bool, espanhol);
    QFETCH(QString, esperada);
    Janela j;
    j.carrega(Ingles, En);
    j.carrega(Espanhol, {"Hola.", "{0} se unió al grupo.", "Opciones"});
    j.carrega(Portugues, Pt);
    liga(j.w(), "mnuCopiaLinhaOrigem");
    liga(j.w(), "mnuVerificacoesAtivas");
    QVERIFY(j.w().verificacoes().temProblema(1));
    Memo* pt = j.mmo(Portugues);
    // The caret is in the middle of the line, to show that the copy replaces the whole line and
    // does not insert at the caret.
    j.foca(pt, 1, 3);
    QTest::keyClick(pt, Qt::Key_B,
                    espanhol ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
    QCOMPARE(pt->getFullLine(1), esperada);
    QCOMPARE(pt->count(), Pt.size());
    QCOMPARE(pt->getFullLine(2), Pt[2]);
    QVERIFY(j.marcado(Portugues));
    // The strip's Portuguese line and the checks follow.
    QTRY_COMPARE(j.faixa()->getLine(2), esperada);
    // The copied line brings {0} with it, so the warning goes although the text is not Portuguese.
    QVERIFY(!j.w().verificacoes().temProblema(1));
    // One undo step brings the line back whole.
    QTest::keyClick(pt, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(pt->getFullLine(1), Pt[1]);
    QVERIFY(j.w().verificacoes().temProblema(1));
}

void TestVerificacoesJanela::copiaDesligadaNaoFazNada() {
    Janela j;
    j.carrega(Ingles, En);
    j.carrega(Portugues, Pt);
    Memo* pt = j.mmo(Portugues);
    j.foca(pt, 1, 0);
    QTest::keyClick(pt, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(pt->getFullLine(1), Pt[1]);
    QVERIFY(!j.marcado(Portugues));
    // On, a line past the source pane's end is reported and nothing changes.
    liga(j.w(), "mnuCopiaLinhaOrigem");
    Respostas r;
    r.caixa();
    j.foca(pt, 1, 0);
    QTest::keyClick(pt, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE(r.textos().size(), 1);
    QVERIFY(r.textos().first().contains("espanhol"));
    QCOMPARE(pt->getFullLine(1), Pt[1]);
}

namespace {

// Files on disk for the reopening tests.
struct Arquivos {
    // Must stay the first member: the others are initialised after it, in order of declaration,
    // and build their paths from it.
    QTemporaryDir dir;
    QString config = dir.filePath("Config.ini");
    QString en = escreve("Jogo_EN.txt", En), pt = escreve("Jogo_BR.txt", Pt);
    QString escreve(const QString& nome, const QStringList& linhas) {
        QFile f(dir.filePath(nome));
        // A function that returns a value cannot use QVERIFY, so a failed write ends the whole
        // run.
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write");
        f.write(linhas.join("\r\n").toLatin1() + "\r\n");
        return f.fileName();
    }
    // A first session: reopening on, both files open, the Portuguese caret on line 4.
    void primeiraSessao(int areas = 3) {
        // The window is local, so it is gone when this returns, and the next one on the same
        // settings starts from what was saved.
        auto w = teste::abreJanela(config);
        QVERIFY(w);
        liga(*w, "mnuReabrirArquivos");
        w->CarregaArq(Ingles, en);
        w->CarregaArq(Portugues, pt);
        if (areas == 2)
            w->actSeta2AreaTrabalhoExecute();
        w->painel(Portugues).mmoArq()->setSelStart(w->painel(Portugues).mmoArq()->lineIndex(4));
        w->close();
    }
};

} // namespace

void TestVerificacoesJanela::reabreArquivosAoIniciar() {
    Arquivos a;
    a.primeiraSessao(2);
    auto w = teste::abreJanela(a.config);
    QVERIFY(w);
    // Reopening may finish only after the window is shown, so the first check polls; the ones
    // after it can then read directly.
    QTRY_COMPARE(w->painel(Portugues).legenda(), a.pt);
    QCOMPARE(w->painel(Ingles).legenda(), a.en);
    // Nothing opens that was not open.
    QCOMPARE(w->painel(Espanhol).count(), 0);
    QCOMPARE(w->painel(Portugues).mmoArq()->lineFromChar(-1), 4);
    QCOMPARE(w->sincronia().FLinhaArq(Portugues), 4);
    QCOMPARE(w->numAreasTrabalho(), 2);
    // Off: the next start opens nothing.
    liga(*w, "mnuReabrirArquivos", false);
    // The old window is closed before the new one is made, because the assignment destroys it only
    // after abreJanela has returned.
    w->close();
    w = teste::abreJanela(a.config);
    // Leaves time for a late reopening, which would otherwise go unseen by the checks for empty
    // panes.
    QTest::qWait(50);
    QCOMPARE(w->painel(Portugues).count(), 0);
    QCOMPARE(w->painel(Ingles).count(), 0);
}

void TestVerificacoesJanela::reabrirRelataArquivoSumido() {
    Arquivos a;
    a.primeiraSessao();
    QVERIFY(QFile::remove(a.en));
    Respostas r;
    // The answer is queued before the window exists, since the box may come up while abreJanela is
    // still waiting.
    r.caixa();
    auto w = teste::abreJanela(a.config);
    QVERIFY(w);
    QTRY_COMPARE(w->painel(Portugues).legenda(), a.pt);
    QTRY_COMPARE(r.textos().size(), 1);
    QVERIFY(r.textos().first().contains("Jogo_EN.txt"));
    QCOMPARE(w->painel(Ingles).count(), 0);
    // One missing file must give one box; the wait lets a second one show itself.
    QTest::qWait(50);
    QCOMPARE(r.inesperadas(), 0);
}

void TestVerificacoesJanela::linhaDeComandoVenceReabrir() {
    Arquivos a;
    a.primeiraSessao();
    // Written after the first session closed, so it cannot be among the files that session
    // remembered.
    const QString outro = a.escreve("Outro_BR.txt", {"Outro."});
    // Built by hand instead of through abreJanela, so that the command line's file is handed over
    // right after show(), before events are processed and a reopening could run.
    auto w = std::make_unique<vr::TfrmPrincipal>(a.config);
    w->show();
    w->AbreArquivosDaLinhaDeComando({outro});
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QTest::qWait(50);
    QCOMPARE(w->painel(Portugues).legenda(), outro);
    // Reopening is on and the English file still exists, so an empty pane shows that the session
    // was left aside as a whole, not just in the Portuguese pane.
    QCOMPARE(w->painel(Ingles).count(), 0);
}

// The moc output has to be included after this because a Q_OBJECT class is defined in a source
// file and not in a header.
VELARUNE_TESTE_JANELA_MAIN(TestVerificacoesJanela)
#include "tst_verificacoesjanela.moc"
