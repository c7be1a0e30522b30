// SPDX-License-Identifier: GPL-3.0-or-later
// A new version of the English file, in the real window: the update from the menu, the lines
// to review, their marks kept across a restart, the save that would replace a file.
#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTextDocument>

#include "janelateste.h"
#include "ui/platform/memobruto.h"

#include <Qsci/qsciscintilla.h>

#include "core/marcas/registrolinhas.h"
#include "core/memory/armazemsqlite.h"
#include "ui/memory/memoriatraducao.h"
#include "ui/tools/barraestadotraducao.h"
#include "ui/tools/linhascorretas.h"
#include "ui/versao/atualizacaoversao.h"

using teste::Janela;
using teste::Respostas;
using vr::Espanhol;
using vr::Idioma;
using vr::Ingles;
using vr::Memo;
using vr::Portugues;
using S = QsciScintillaBase;

namespace {

// Old version: line 1 is reworded in the new one ("Level 3" -> "Level 4"), "Old entry" goes,
// "Credits" comes at the top (every later line shifts), the repeated "Yes" lines follow their
// neighbours.
const QByteArray AntigoEn = "Start\r\nLevel 3\r\nYes\r\nOld entry\r\nSave game\r\nYes\r\nQuit\r\n";
const QByteArray AntigoSp = "Iniciar\r\nNivel 3\r\nSí\r\nEntrada vieja\r\nGuardar\r\nSí!\r\nSalir\r\n";
const QByteArray AntigoBr = "Começar\r\nNível 3\r\nSim\r\nEntrada antiga\r\nSalvar jogo\r\nSim!\r\nSair\r\n";
const QByteArray NovoEn = "Credits\r\nStart\r\nLevel 4\r\nYes\r\nSave game\r\nYes\r\nQuit\r\n";
const QByteArray NovoBr = "\r\nComeçar\r\nNível 4\r\nSim\r\nSalvar jogo\r\nSim!\r\nSair\r\n";
const QByteArray NovoSp = "\r\nIniciar\r\nNivel 4\r\nSí\r\nGuardar\r\nSí!\r\nSalir\r\n";

QByteArray cp1252(const QByteArray& utf8) {
    return QString::fromUtf8(utf8).toLatin1();
}

bool marcada(Memo* m, int linha) {
    return vr::editorBruto(*m).SendScintilla(S::SCI_MARKERGET, (unsigned long)linha) &
           (1L << vr::MarcaARevisar);
}

QString semMarcacao(const QString& html) {
    QTextDocument d;
    d.setHtml(html);
    return d.toPlainText();
}

} // namespace

class TestVersaoJanela : public QObject {
    Q_OBJECT

private slots:
    void atualizaPeloMenu();
    void marcasDepoisDeReabrir();
    void marcasDeDuasSalas();
    void codificacaoDosAntigos();
    void paresAntigosNaMemoria();
    void avisoOfereceAtualizacao();
    void preTraducao_data();
    void preTraducao();
    void preTraducaoCancelada();
    void substituirPergunta_data();
    void substituirPergunta();

private:
    // The old trio into the panes, the new English file beside it in v2/.
    void preparaVersoes(Janela& j) {
        j.arquivo("v1/jogo_SP.txt", cp1252(AntigoSp));
        j.arquivo("v1/jogo_BR.txt", cp1252(AntigoBr));
        j.w().CarregaArq(Ingles, j.arquivo("v1/jogo_EN.txt", AntigoEn));
        j.w().CarregaArq(Espanhol, j.caminho("v1/jogo_SP.txt"));
        j.w().CarregaArq(Portugues, j.caminho("v1/jogo_BR.txt"));
        j.arquivo("v2/jogo_EN.txt", NovoEn);
        QCOMPARE(j.mmo(Portugues)->utf8Text(), AntigoBr);
    }
    vr::AtualizacaoVersao& sala(Janela& j) { return j.w().atualizacaoVersao(); }
};

void TestVersaoJanela::atualizaPeloMenu() {
    Janela j;
    preparaVersoes(j);
    teste::acaoNomeada(j.w(), "mnuMostraBarraEstado")->trigger();
    Respostas r;
    r.depois([&](QWidget* m) {
        auto* d = qobject_cast<QFileDialog*>(m);
        QVERIFY2(d && d->objectName() == "DialogoNovaVersao", "the new version's dialog");
        Respostas::escolhe(d, j.caminho("v2/jogo_EN.txt"));
        static_cast<QDialog*>(d)->accept();
    });
    r.depois([&](QWidget* m) {
        QCOMPARE(m->objectName(), QStringLiteral("dlgRelatorioVersao"));
        static_cast<QDialog*>(m)->reject();
    });
    teste::acaoNomeada(j.w(), "mnuAtualizarVersao")->trigger();
    QTRY_VERIFY(r.todasUsadas());
    QTRY_VERIFY(!sala(j).dialogoRelatorio()->isVisible());
    QCOMPARE(r.inesperadas(), 0);

    // The panes hold the new version, named after the new English file's companions, and
    // nothing was written.
    QCOMPARE(j.w().painel(Ingles).caminho(), j.caminho("v2/jogo_EN.txt"));
    QVERIFY(!j.marcado(Ingles));
    QCOMPARE(j.mmo(Portugues)->utf8Text(), NovoBr);
    QCOMPARE(j.mmo(Espanhol)->utf8Text(), NovoSp);
    for (Idioma i : {Espanhol, Portugues}) {
        QCOMPARE(j.w().painel(i).caminho(),
                 j.caminho(QStringLiteral("v2/jogo_%1.txt").arg(i == Espanhol ? "SP" : "BR")));
        QVERIFY(j.marcado(i));
    }
    QVERIFY(!QFileInfo::exists(j.caminho("v2/jogo_BR.txt")));
    QVERIFY(!QFileInfo::exists(j.caminho("v2/jogo_SP.txt")));
    QVERIFY(!QFileInfo::exists(vr::marcas::RegistroLinhas::caminhoPara(j.caminho("v2/jogo_BR.txt"))));
    QVERIFY(sala(j).relatorio().contains(QStringLiteral("Linha 4\n  Inglês: Old entry\n  Português: "
                                                        "Entrada antiga")));

    // The report saved: the translator's text, or JSON by its name.
    sala(j).salvaRelatorioEm(j.caminho("relatorio.txt"));
    QVERIFY(QString::fromUtf8(Janela::ler(j.caminho("relatorio.txt"))).contains("Removidas: 1\n"));
    sala(j).salvaRelatorioEm(j.caminho("relatorio.json"));
    const QJsonObject json = QJsonDocument::fromJson(Janela::ler(j.caminho("relatorio.json"))).object();
    QCOMPARE(json.value("removidas").toArray(), QJsonArray({3}));

    // The changed line is the one to review: marked, counted, walked to, explained.
    QCOMPARE(sala(j).contagem(), 1);
    QTRY_VERIFY(marcada(j.mmo(Portugues), 2));
    QVERIFY(!marcada(j.mmo(Portugues), 1));
    QCOMPARE(j.w().barraEstado().textoARevisar(), QStringLiteral("A revisar: 1"));
    QCOMPARE(sala(j).inglesAntigo(2), std::optional<QString>(QStringLiteral("Level 3")));
    const QString dica = sala(j).dica(2);
    QVERIFY2(dica.contains(QStringLiteral("<b><u>3</u></b>")) &&
                 dica.contains(QStringLiteral("<b><u>4</u></b>")),
             qPrintable(dica));
    QVERIFY2(semMarcacao(dica).contains(QStringLiteral("Antes: Level 3")), qPrintable(dica));
    QVERIFY(sala(j).dica(1).isEmpty());

    j.mmo(Portugues)->setSelStart(0);
    teste::acaoNomeada(j.w(), "actProximaARevisar")->trigger();
    QCOMPARE(j.mmo(Portugues)->lineFromChar(-1), 2);
    QCOMPARE(j.w().sincronia().FLinhaArq(Ingles), 2);

    teste::acaoNomeada(j.w(), "actMarcarRevisada")->trigger();
    QCOMPARE(sala(j).contagem(), 0);
    QTRY_VERIFY(!marcada(j.mmo(Portugues), 2));
    QCOMPARE(j.w().barraEstado().textoARevisar(), QString());
}

// Saved, closed and opened again: the line to review is still one, and an edit of it ends it.
void TestVersaoJanela::marcasDepoisDeReabrir() {
    QTemporaryDir config;
    QString pastaV2;
    {
        Janela j;
        preparaVersoes(j);
        sala(j).atualizaPara(j.caminho("v2/jogo_EN.txt"));
        sala(j).dialogoRelatorio()->reject();
        QVERIFY(j.w().painel(Portugues).Salva());
        QCOMPARE(Janela::ler(j.caminho("v2/jogo_BR.txt")), cp1252(NovoBr));
        QVERIFY(QFileInfo::exists(vr::marcas::RegistroLinhas::caminhoPara(j.caminho("v2/jogo_BR.txt"))));
        // Copied out, since the window's folder goes with it.
        pastaV2 = config.filePath("v2");
        QDir().mkpath(pastaV2);
        for (const QString n : {"jogo_EN.txt", "jogo_BR.txt"})
            QVERIFY(QFile::copy(j.caminho("v2/" + n), pastaV2 + "/" + n));
        QDir().mkpath(pastaV2 + "/.velarune");
        QVERIFY(QFile::copy(vr::marcas::RegistroLinhas::caminhoPara(j.caminho("v2/jogo_BR.txt")),
                            vr::marcas::RegistroLinhas::caminhoPara(pastaV2 + "/jogo_BR.txt")));
    }
    auto w = teste::abreJanela(config.filePath("Config.ini"));
    QVERIFY(w);
    w->CarregaArq(Ingles, pastaV2 + "/jogo_EN.txt");
    w->CarregaArq(Portugues, pastaV2 + "/jogo_BR.txt");
    vr::AtualizacaoVersao& s = w->atualizacaoVersao();
    QCOMPARE(s.contagem(), 1);
    QVERIFY(s.aRevisar(2));
    QTRY_VERIFY(marcada(w->painel(Portugues).mmoArq(), 2));
    // Shift+F8 from the end comes back to it.
    Memo* pt = w->painel(Portugues).mmoArq();
    pt->setSelStart(pt->lineIndex(6));
    QCOMPARE(s.vaiPara(false), std::optional<int>(2));
    // Editing the candidate is reviewing it.
    pt->insertAt(QStringLiteral("O "), 2, 0);
    QCOMPARE(s.contagem(), 0);
}

// The carried texts are saved as the old files were: a UTF-8 Portuguese file with its mark and
// LF line ends gives a new one the same, every character kept (a Windows-1252 save would write
// "?" for the check mark).
void TestVersaoJanela::codificacaoDosAntigos() {
    Janela j;
    QByteArray antigo = AntigoBr;
    antigo.replace("Sim!", "Sim ✓").replace("\r\n", "\n");
    j.arquivo("v1/jogo_SP.txt", cp1252(AntigoSp));
    j.arquivo("v1/jogo_BR.txt", "\xef\xbb\xbf" + antigo);
    j.w().CarregaArq(Ingles, j.arquivo("v1/jogo_EN.txt", AntigoEn));
    j.w().CarregaArq(Espanhol, j.caminho("v1/jogo_SP.txt"));
    j.w().CarregaArq(Portugues, j.caminho("v1/jogo_BR.txt"));
    j.arquivo("v2/jogo_EN.txt", NovoEn);
    sala(j).atualizaPara(j.caminho("v2/jogo_EN.txt"));
    sala(j).dialogoRelatorio()->reject();
    QVERIFY(j.w().painel(Portugues).Salva());
    QByteArray esperado = NovoBr;
    esperado.replace("Sim!", "Sim ✓").replace("\r\n", "\n");
    QCOMPARE(Janela::ler(j.caminho("v2/jogo_BR.txt")), "\xef\xbb\xbf" + esperado);
    QVERIFY(j.w().painel(Espanhol).Salva());
    // The Spanish file stays Windows-1252 with CR LF.
    const QByteArray sp = Janela::ler(j.caminho("v2/jogo_SP.txt"));
    QVERIFY(sp.contains(cp1252("Sí\r\n")));
}

// The lines to review and the lines marked correct live in one store of the Portuguese file:
// marking a line correct after the update and then saving keeps both kinds, and a save under
// another name takes them all along.
void TestVersaoJanela::marcasDeDuasSalas() {
    Janela j;
    preparaVersoes(j);
    sala(j).atualizaPara(j.caminho("v2/jogo_EN.txt"));
    sala(j).dialogoRelatorio()->reject();
    QVERIFY(sala(j).aRevisar(2));
    QVERIFY(j.w().linhasCorretas().alterna(0));
    QVERIFY(j.w().painel(Portugues).Salva());
    Memo* en = j.mmo(Ingles);
    Memo* pt = j.mmo(Portugues);
    const QByteArray en0 = en->bytesDaLinha(0).toByteArray(), pt0 = pt->bytesDaLinha(0).toByteArray();
    const QByteArray en2 = en->bytesDaLinha(2).toByteArray(), pt2 = pt->bytesDaLinha(2).toByteArray();
    auto confere = [&](const QString& arquivo) {
        vr::marcas::RegistroLinhas r(arquivo);
        r.carrega();
        QVERIFY(r.correta(en0.trimmed(), pt0.trimmed()));
        QVERIFY(r.aRevisar(en2, pt2).has_value());
    };
    confere(j.caminho("v2/jogo_BR.txt"));
    QVERIFY(j.w().painel(Portugues).SalvaComo(j.caminho("v2/outro_BR.txt")));
    confere(j.caminho("v2/outro_BR.txt"));
    QCOMPARE(sala(j).contagem(), 1);
}

// With the memory on, the old pairs are stored before the panes change, so the removed line's
// translation can still be found.
void TestVersaoJanela::paresAntigosNaMemoria() {
    Janela j;
    preparaVersoes(j);
    teste::acaoNomeada(j.w(), "mnuGuardaMemoria")->trigger();
    QSignalSpy gravado(&j.w().memoria().servico(), &vr::memoria::ServicoMemoria::gravado);
    sala(j).atualizaPara(j.caminho("v2/jogo_EN.txt"));
    sala(j).dialogoRelatorio()->reject();
    QVERIFY(gravado.wait(10000));
    QStringList pares;
    vr::memoria::ArmazemSqlite a(j.w().memoria().caminho());
    a.percorre([&](const vr::memoria::Par& p) {
        if (p.alvo == vr::memoria::Alvo::Portugues)
            pares << p.ingles + u'|' + p.traducao;
        return true;
    });
    QVERIFY2(pares.contains(QStringLiteral("Old entry|Entrada antiga")), qPrintable(pares.join(u';')));
    QVERIFY2(pares.contains(QStringLiteral("Level 3|Nível 3")), qPrintable(pares.join(u';')));
}

// Differing line counts: a click on the status bar's warning opens the update's dialog.
void TestVersaoJanela::avisoOfereceAtualizacao() {
    Janela j;
    preparaVersoes(j);
    j.w().CarregaArq(Ingles, j.caminho("v2/jogo_EN.txt"));
    j.w().CarregaArq(Portugues, j.arquivo("v1/curto_BR.txt", "Começar\r\n"));
    teste::acaoNomeada(j.w(), "mnuMostraBarraEstado")->trigger();
    QVERIFY(j.w().barraEstado().textoAviso().startsWith(QStringLiteral("Atenção")));
    QLabel* aviso = j.w().barraEstado().rotuloAviso();
    QVERIFY(aviso->accessibleDescription().contains(QStringLiteral("Atualizar para nova versão")));
    Respostas r;
    QString nome;
    r.depois([&](QWidget* m) {
        nome = m->objectName();
        static_cast<QDialog*>(m)->reject();
    });
    QTest::mouseClick(aviso, Qt::LeftButton);
    QTRY_VERIFY(r.todasUsadas());
    QCOMPARE(nome, QStringLiteral("DialogoNovaVersao"));
}

namespace {

vr::memoria::Par par(const QString& en, const QString& pt) {
    return {vr::memoria::Alvo::Portugues, en, pt, QStringLiteral("velho_BR.txt"),
            QDateTime::currentDateTimeUtc()};
}

// The memory file as an earlier session left it, and the panes: lines 0 and 1 empty with a
// match (exact, fuzzy), 2 translated, 3 empty without a match.
void preparaPreTraducao(Janela& j) {
    {
        vr::memoria::ArmazemSqlite a(j.w().memoria().caminho());
        QVERIFY(a.estado() == vr::memoria::Armazem::Estado::Pronto);
        QVERIFY(a.grava({par("Start the game", "Começar o jogo"),
                         par("Load the saved game now", "Carregar o jogo salvo agora"),
                         par("Quit", "Sair")})
                    .ok);
    }
    j.w().CarregaArq(Ingles, j.arquivo("pre_EN.txt", "Start the game\r\nLoad the saved game\r\n"
                                                     "Quit\r\nDragon scales\r\n"));
    j.w().CarregaArq(Portugues, j.arquivo("pre_BR.txt", "\r\n\r\nSair!\r\n\r\n"));
}

} // namespace

// Every empty line with a match filled in one undo step; fuzzy ones to review, exact ones
// too unless they are accepted.
void TestVersaoJanela::preTraducao_data() {
    QTest::addColumn<bool>("aceitaExatas");
    QTest::newRow("exatas a revisar") << false;
    QTest::newRow("exatas aceitas") << true;
}

void TestVersaoJanela::preTraducao() {
    QFETCH(bool, aceitaExatas);
    Janela j;
    preparaPreTraducao(j);
    if (aceitaExatas)
        teste::acaoNomeada(j.w(), "mnuAceitaExatas")->trigger();
    QSignalSpy fim(&sala(j), &vr::AtualizacaoVersao::preTraducaoConcluida);
    teste::acaoNomeada(j.w(), "actPreTraduzir")->trigger();
    QVERIFY(sala(j).preTraduzindo());
    QVERIFY(sala(j).progressoPreTraducao()->isVisible());
    QVERIFY(fim.wait(10000));
    QCOMPARE(fim.first().first().toInt(), 2);
    QVERIFY(!sala(j).progressoPreTraducao()->isVisible());
    auto* caixa = j.w().findChild<QMessageBox*>("caixaPreTraducao");
    QVERIFY(caixa);
    QCOMPARE(caixa->text(), QStringLiteral("2 linhas pré-traduzidas."));
    caixa->close();
    Memo* pt = j.mmo(Portugues);
    QCOMPARE(QString::fromUtf8(pt->utf8Text()),
             QStringLiteral("Começar o jogo\r\nCarregar o jogo salvo agora\r\nSair!\r\n\r\n"));
    QCOMPARE(sala(j).aRevisar(0), !aceitaExatas);
    QVERIFY(sala(j).aRevisar(1));
    QCOMPARE(sala(j).inglesAntigo(1), std::optional<QString>(QStringLiteral("Load the saved game now")));
    QCOMPARE(sala(j).contagem(), aceitaExatas ? 1 : 2);
    pt->undo();
    QCOMPARE(pt->utf8Text(), QByteArray("\r\n\r\nSair!\r\n\r\n"));
    QCOMPARE(sala(j).contagem(), 0);
}

void TestVersaoJanela::preTraducaoCancelada() {
    Janela j;
    preparaPreTraducao(j);
    QSignalSpy fim(&sala(j), &vr::AtualizacaoVersao::preTraducaoConcluida);
    QVERIFY(sala(j).preTraduz());
    // The progress window's Cancelar, before any answer came.
    QPushButton* cancelar = nullptr;
    for (QPushButton* b : sala(j).progressoPreTraducao()->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Cancelar"))
            cancelar = b;
    QVERIFY(cancelar);
    cancelar->click();
    QVERIFY(fim.wait(10000));
    QCOMPARE(fim.first().first().toInt(), -1);
    QCOMPARE(j.mmo(Portugues)->utf8Text(), QByteArray("\r\n\r\nSair!\r\n\r\n"));
    QVERIFY(!j.marcado(Portugues));
}

void TestVersaoJanela::substituirPergunta_data() {
    QTest::addColumn<bool>("substituir");
    QTest::newRow("Cancelar") << false;
    QTest::newRow("Substituir") << true;
}

// A file by the new name exists: the update leaves it alone, the save asks, and Cancelar
// writes nothing.
void TestVersaoJanela::substituirPergunta() {
    QFETCH(bool, substituir);
    Janela j;
    preparaVersoes(j);
    j.arquivo("v2/jogo_BR.txt", "trabalho de outra pessoa\r\n");
    sala(j).atualizaPara(j.caminho("v2/jogo_EN.txt"));
    sala(j).dialogoRelatorio()->reject();
    Respostas r;
    QString texto;
    r.depois([&](QWidget* m) {
        auto* b = qobject_cast<QMessageBox*>(m);
        QVERIFY2(b && b->objectName() == "SubstituirExistente", "the replace question");
        texto = b->text();
        for (QAbstractButton* botao : b->buttons())
            if (botao->text() == (substituir ? "Substituir" : "Cancelar"))
                botao->click();
    });
    QCOMPARE(j.w().painel(Portugues).Salva(), substituir);
    QVERIFY(r.todasUsadas());
    QVERIFY2(texto.contains("jogo_BR.txt já existe"), qPrintable(texto));
    QCOMPARE(Janela::ler(j.caminho("v2/jogo_BR.txt")),
             substituir ? cp1252(NovoBr) : QByteArray("trabalho de outra pessoa\r\n"));
    QCOMPARE(j.marcado(Portugues), !substituir);
}

QTEST_MAIN(TestVersaoJanela)
#include "tst_versaojanela.moc"
