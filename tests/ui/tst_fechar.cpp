// SPDX-License-Identifier: GPL-3.0-or-later
// What happens to unsaved work when a command lets go of a pane's text: quitting, closing all,
// opening a recent file, loading over a pane, the close button, a logout; and Ctrl+S on a text
// without a file name.
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "arquivosteste.h"
#include "janelateste.h"
#include "ui/app/frmprincipal.h"
#include "ui/panes/painelidioma.h"
#include "ui/platform/memo.h"
#include "ui/sync/sincroniapaineis.h"

using namespace vr;
using teste::Janela;
using teste::Respostas;

namespace {

// The commands that replace the Portuguese pane's text.
enum Comando { FecharTodos, Recente, AbrirNoPainel, BotaoFechar };
// How the question is answered; Escape as a user presses it on the box.
enum Resposta { Salvar, Descartar, Cancelar, Escape };

// A real Portuguese game file (Windows-1252, CR LF), copied into the test's folder.
QByteArray amostra() {
    return teste::lerArquivo(QStringLiteral(VELARUNE_TEST_DATA "/amostra_ptbr.txt"));
}

// The file with its line `n` (0-based) replaced, as a save writes it.
QByteArray comLinha(const QByteArray& arquivo, int n, const QByteArray& linha) {
    QList<QByteArray> linhas = arquivo.split('\n');
    linhas[n] = linha + '\r';
    return linhas.join('\n');
}

// Answers the question box: records its text and buttons, then answers as asked.
Respostas::Resposta responde(Resposta resposta, QString* texto, QStringList* botoes) {
    return [=](QWidget* m) {
        auto* b = qobject_cast<QMessageBox*>(m);
        QVERIFY2(b, "the question was expected");
        *texto = b->text();
        for (QAbstractButton* botao : b->buttons())
            *botoes << botao->text();
        switch (resposta) {
        case Salvar:
            b->button(QMessageBox::Save)->click();
            break;
        case Descartar:
            b->button(QMessageBox::Discard)->click();
            break;
        case Cancelar:
            b->button(QMessageBox::Cancel)->click();
            break;
        case Escape:
            QTest::keyClick(b, Qt::Key_Escape);
            break;
        }
    };
}

// The open dialog gets this file and is accepted.
Respostas::Resposta abre(const QString& path) {
    return [path](QWidget* m) {
        auto* d = qobject_cast<QFileDialog*>(m);
        QVERIFY2(d && d->objectName() == "OpenDialog", "the open dialog was expected");
        Respostas::escolhe(d, path);
        static_cast<QDialog*>(d)->accept();
    };
}

} // namespace

class TstFechar : public QObject {
    Q_OBJECT
private slots:
    void perguntaAntesDeDescartar_data();
    void perguntaAntesDeDescartar();
    void salvarQueNaoTermina_data();
    void salvarQueNaoTermina();
    void sair_data();
    void sair();
    void sessao_data();
    void sessao();
    void ctrlSSemNome_data();
    void ctrlSSemNome();
};

// Each command that lets go of the Portuguese pane's text, over a pane modified or not, for
// each answer: the question comes only for a modified pane; Salvar writes the file and goes
// on, Descartar goes on without writing, Cancelar and Escape leave everything as it was.
void TstFechar::perguntaAntesDeDescartar_data() {
    QTest::addColumn<int>("comando");
    QTest::addColumn<bool>("modificado");
    QTest::addColumn<int>("resposta");
    const std::pair<const char*, Comando> comandos[] = {{"close all", FecharTodos},
                                                        {"recent file", Recente},
                                                        {"open dialog", AbrirNoPainel},
                                                        {"close button", BotaoFechar}};
    const std::pair<const char*, Resposta> respostas[] = {
        {"Salvar", Salvar}, {"Descartar", Descartar}, {"Cancelar", Cancelar}, {"Escape", Escape}};
    for (const auto& [nomeComando, comando] : comandos) {
        QTest::addRow("%s, unmodified", nomeComando) << int(comando) << false << int(Descartar);
        for (const auto& [nomeResposta, resposta] : respostas)
            QTest::addRow("%s, modified, %s", nomeComando, nomeResposta)
                << int(comando) << true << int(resposta);
    }
}

void TstFechar::perguntaAntesDeDescartar() {
    QFETCH(int, comando);
    QFETCH(bool, modificado);
    QFETCH(int, resposta);
    Janela j;
    const QByteArray original = amostra();
    const QString br = j.arquivo("menus_BR.txt", original);
    const QString en = j.carrega(Ingles, {"New game", "Continue"}, "menus_EN.txt");
    j.w().CarregaArq(Portugues, QDir::toNativeSeparators(br));
    const QString outroEn = j.arquivo("outro_EN.txt", "Other\r\n");
    const QString outroBr = j.arquivo("outro_BR.txt", "Outro\r\n");
    const QString editada =
        QStringLiteral("Tem certeza de que deseja sair? Você perderá o não salvo.");
    if (modificado)
        j.mmo(Portugues)->putLine(7, editada);
    QCOMPARE(j.w().painel(Portugues).FModArq(), modificado);
    // The recent file is the English one, which brings its Portuguese companion along.
    j.w().AdicionaRecente(QDir::toNativeSeparators(outroEn));

    Respostas r;
    QString texto;
    QStringList botoes;
    if (modificado)
        r.depois(responde(Resposta(resposta), &texto, &botoes));
    const bool segue = !modificado || resposta == Salvar || resposta == Descartar;
    if (comando == AbrirNoPainel && segue)
        r.depois(abre(outroBr));
    const QString textoAntes = j.mmo(Portugues)->wholeText();
    switch (Comando(comando)) {
    case FecharTodos:
        teste::acaoNomeada(j.w(), "actFecharTodos")->trigger();
        break;
    case Recente:
        teste::menuNomeado(j.w(), "mnuRecentes")->actions().at(0)->trigger();
        break;
    case AbrirNoPainel:
        j.w().painel(Portugues).btnCarregaArq()->click();
        break;
    case BotaoFechar:
        j.w().painel(Portugues).btnFechaArq()->click();
        break;
    }
    QTRY_VERIFY(r.todasUsadas());
    QCOMPARE(r.inesperadas(), 0);

    if (modificado) {
        // The box names the file it asks about, with the program's own three buttons.
        QVERIFY2(texto.contains(QDir::toNativeSeparators(br)), qPrintable(texto));
        QCOMPARE(botoes.size(), 3);
        for (const char* b : {"&Salvar", "&Descartar", "&Cancelar"})
            QVERIFY2(botoes.contains(QString::fromUtf8(b)), qPrintable(botoes.join('|')));
    }
    QCOMPARE(teste::lerArquivo(br), modificado && resposta == Salvar
                                        ? comLinha(original, 7, editada.toLatin1())
                                        : original);
    if (!segue) {
        // Nothing closed, nothing opened, the edit still there and still unsaved.
        QCOMPARE(j.mmo(Portugues)->wholeText(), textoAntes);
        QVERIFY(j.w().painel(Portugues).FModArq());
        QCOMPARE(j.cabecalho(Portugues), QDir::toNativeSeparators(br));
        QCOMPARE(j.cabecalho(Ingles), en);
        return;
    }
    switch (Comando(comando)) {
    case FecharTodos:
        for (Idioma i : Idiomas) {
            QCOMPARE(j.w().painel(i).count(), 0);
            QCOMPARE(j.cabecalho(i), vr::dadosIdioma(i).legendaPadrao);
        }
        break;
    case Recente:
        QCOMPARE(j.cabecalho(Ingles), QDir::toNativeSeparators(outroEn));
        QCOMPARE(j.cabecalho(Portugues), QDir::toNativeSeparators(outroBr));
        QCOMPARE(j.mmo(Portugues)->wholeText(), QStringLiteral("Outro\r\n"));
        break;
    case AbrirNoPainel:
        QCOMPARE(j.mmo(Portugues)->wholeText(), QStringLiteral("Outro\r\n"));
        QCOMPARE(j.cabecalho(Ingles), en);
        break;
    case BotaoFechar:
        QCOMPARE(j.w().painel(Portugues).count(), 0);
        QCOMPARE(j.cabecalho(Ingles), en);
        break;
    }
    QVERIFY(!j.w().painel(Portugues).FModArq());
}

// Salvar that cannot save everything stops the command with every text kept: a pane without a
// name whose save dialog is cancelled, or a file that cannot be written (its error shown). The
// panes before it in the order English, Spanish, Portuguese are saved.
void TstFechar::salvarQueNaoTermina_data() {
    QTest::addColumn<bool>("dialogoAceito");
    QTest::addColumn<bool>("pastaSumiu");
    QTest::newRow("unnamed pane, dialog accepted") << true << false;
    QTest::newRow("unnamed pane, dialog cancelled") << false << false;
    QTest::newRow("file cannot be written") << true << true;
}

void TstFechar::salvarQueNaoTermina() {
    QFETCH(bool, dialogoAceito);
    QFETCH(bool, pastaSumiu);
    Janela j;
    const QString en = j.carrega(Ingles, {"Sword"}, "armas_EN.txt");
    QVERIFY(QDir(j.caminho("")).mkpath("sp"));
    const QString sp = j.carrega(Espanhol, {"Espada"}, "sp/armas_SP.txt");
    j.mmo(Ingles)->putLine(0, "Sword of fire");
    j.mmo(Espanhol)->putLine(0, "Espada de fuego");
    j.mmo(Portugues)->assignText("Espada de fogo"); // typed into the empty pane: no name
    if (pastaSumiu)
        QVERIFY(QDir(j.caminho("sp")).removeRecursively());
    const QString br = j.caminho("armas_BR.txt");

    Respostas r;
    r.caixa(QMessageBox::Save);
    if (pastaSumiu) {
        r.caixa(); // the error box
    } else {
        QString titulo;
        r.depois([&, dialogoAceito](QWidget* m) {
            auto* d = qobject_cast<QFileDialog*>(m);
            QVERIFY2(d && d->objectName() == "SaveDialog", "the save dialog was expected");
            QCOMPARE(d->windowTitle(), QStringLiteral("Salvar arquivo em Português"));
            if (!dialogoAceito) {
                d->reject();
                return;
            }
            Respostas::escolhe(d, br);
            static_cast<QDialog*>(d)->accept();
        });
        if (dialogoAceito)
            r.caixa(QMessageBox::Yes); // create the file
    }
    teste::acaoNomeada(j.w(), "actFecharTodos")->trigger();
    QTRY_VERIFY(r.todasUsadas());
    QCOMPARE(r.inesperadas(), 0);
    QCOMPARE(teste::lerArquivo(en), QByteArray("Sword of fire\r\n"));
    if (pastaSumiu)
        QVERIFY2(r.textos().at(1).contains(QDir::toNativeSeparators(sp)),
                 qPrintable(r.textos().at(1)));
    if (dialogoAceito && !pastaSumiu) {
        QCOMPARE(teste::lerArquivo(br), QByteArray("Espada de fogo"));
        for (Idioma i : Idiomas)
            QCOMPARE(j.w().painel(i).count(), 0);
        return;
    }
    // Stopped: nothing closed; the pane that could not be saved keeps its text and its mark.
    QCOMPARE(j.mmo(Ingles)->wholeText(), QStringLiteral("Sword of fire\r\n"));
    QCOMPARE(j.mmo(Espanhol)->wholeText(), QStringLiteral("Espada de fuego\r\n"));
    if (pastaSumiu)
        QVERIFY(j.w().painel(Espanhol).FModArq());
    else
        QCOMPARE(teste::lerArquivo(sp), QByteArray("Espada de fuego\r\n"));
    QCOMPARE(j.mmo(Portugues)->wholeText(), QStringLiteral("Espada de fogo"));
    QVERIFY(j.w().painel(Portugues).FModArq());
    QVERIFY(!QFile::exists(br));
}

// The quit question keeps its text and its Sim / Não, and gains Cancelar: Cancelar and Escape
// keep the program running with every text.
void TstFechar::sair_data() {
    QTest::addColumn<int>("botao"); // a QMessageBox::StandardButton; NoButton: Escape
    QTest::addColumn<bool>("fecha");
    QTest::addColumn<QByteArray>("arquivo");
    QTest::newRow("Sim saves") << int(QMessageBox::Yes) << true << QByteArray("Espada de fogo\r\n");
    QTest::newRow("Não discards") << int(QMessageBox::No) << true << QByteArray("Espada\r\n");
    QTest::newRow("Cancelar stays")
        << int(QMessageBox::Cancel) << false << QByteArray("Espada\r\n");
    QTest::newRow("Escape stays") << int(QMessageBox::NoButton) << false
                                  << QByteArray("Espada\r\n");
}

void TstFechar::sair() {
    QFETCH(int, botao);
    QFETCH(bool, fecha);
    QFETCH(QByteArray, arquivo);
    Janela j;
    const QString br = j.carrega(Portugues, {"Espada"}, "armas_BR.txt");
    j.mmo(Portugues)->putLine(0, "Espada de fogo");
    Respostas r;
    QString texto;
    QStringList botoes;
    QMessageBox::StandardButton escape = QMessageBox::NoButton;
    r.depois([&, botao](QWidget* m) {
        auto* b = qobject_cast<QMessageBox*>(m);
        QVERIFY2(b, "the question was expected");
        texto = b->text();
        for (QAbstractButton* x : b->buttons())
            botoes << QString::number(int(b->standardButton(x)));
        escape = b->standardButton(b->escapeButton());
        if (botao == QMessageBox::NoButton)
            QTest::keyClick(b, Qt::Key_Escape);
        else
            b->button(QMessageBox::StandardButton(botao))->click();
    });
    QCOMPARE(j.w().close(), fecha);
    QVERIFY(r.todasUsadas());
    QCOMPARE(texto, QStringLiteral("Existem arquivos modificados que não foram salvos. Deseja "
                                   "salvá-los antes de fechar o programa?"));
    // The platform's own Sim, Não and Cancelar; Escape and the title bar's button mean Cancelar.
    QCOMPARE(botoes.size(), 3);
    for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
        QVERIFY(botoes.contains(QString::number(int(b))));
    QCOMPARE(escape, QMessageBox::Cancel);
    QCOMPARE(teste::lerArquivo(br), arquivo);
    QCOMPARE(j.w().isVisible(), !fecha);
    if (!fecha) {
        QCOMPARE(j.mmo(Portugues)->wholeText(), QStringLiteral("Espada de fogo\r\n"));
        QVERIFY(j.w().painel(Portugues).FModArq());
    }
}

// A logout asks as the quit does when the session lets the program ask; Cancelar cancels the
// logout. The closing the session then sends asks nothing more, unless a text changed since.
void TstFechar::sessao_data() {
    QTest::addColumn<bool>("podePerguntar");
    QTest::addColumn<int>("botao");
    QTest::addColumn<bool>("continua");
    QTest::addColumn<bool>("editaDepois");
    QTest::addColumn<QByteArray>("arquivo");
    const QByteArray velho("Espada\r\n"), novo("Espada de fogo\r\n");
    QTest::newRow("Sim") << true << int(QMessageBox::Yes) << true << false << novo;
    QTest::newRow("Não") << true << int(QMessageBox::No) << true << false << velho;
    QTest::newRow("Não, then typing") << true << int(QMessageBox::No) << true << true << velho;
    QTest::newRow("Cancelar") << true << int(QMessageBox::Cancel) << false << false << velho;
    QTest::newRow("no leave to ask")
        << false << int(QMessageBox::NoButton) << true << false << velho;
}

void TstFechar::sessao() {
    QFETCH(bool, podePerguntar);
    QFETCH(int, botao);
    QFETCH(bool, continua);
    QFETCH(bool, editaDepois);
    QFETCH(QByteArray, arquivo);
    Janela j;
    const QString br = j.carrega(Portugues, {"Espada"}, "armas_BR.txt");
    j.mmo(Portugues)->putLine(0, "Espada de fogo");
    Respostas r;
    if (botao != QMessageBox::NoButton)
        r.caixa(QMessageBox::StandardButton(botao));
    QCOMPARE(j.w().SessaoTerminando(podePerguntar), continua);
    QVERIFY(r.todasUsadas());
    QCOMPARE(r.inesperadas(), 0);
    QCOMPARE(teste::lerArquivo(br), arquivo);
    if (!podePerguntar) {
        // Nothing could be asked: the quit still asks.
        r.caixa(QMessageBox::Cancel);
        QVERIFY(!j.w().close());
        QVERIFY(r.todasUsadas());
        return;
    }
    if (!continua) {
        QCOMPARE(j.mmo(Portugues)->wholeText(), QStringLiteral("Espada de fogo\r\n"));
        return;
    }
    if (editaDepois) {
        j.mmo(Portugues)->putLine(0, "Espada de gelo");
        r.caixa(QMessageBox::Cancel);
        QVERIFY(!j.w().close());
        QVERIFY(r.todasUsadas());
        return;
    }
    QVERIFY(j.w().close());
    QCOMPARE(r.inesperadas(), 0);
}

// Ctrl+S on a text without a file name (a crash copy recovered, a text typed into an empty
// pane) opens the save dialog, as the pane's save button does.
void TstFechar::ctrlSSemNome_data() {
    QTest::addColumn<bool>("aceito");
    QTest::newRow("dialog accepted") << true;
    QTest::newRow("dialog cancelled") << false;
}

void TstFechar::ctrlSSemNome() {
    QFETCH(bool, aceito);
    Janela j;
    Memo* pt = j.mmo(Portugues);
    j.foca(pt, 0, 0);
    QTest::keyClicks(pt, "Escudo");
    QVERIFY(j.w().painel(Portugues).FModArq());
    const QString br = j.caminho("escudo_BR.txt");
    Respostas r;
    QString proposto;
    r.depois([&, aceito](QWidget* m) {
        auto* d = qobject_cast<QFileDialog*>(m);
        QVERIFY2(d && d->objectName() == "SaveDialog", "the save dialog was expected");
        proposto = Respostas::nomeDigitado(d);
        if (!aceito) {
            d->reject();
            return;
        }
        Respostas::escolhe(d, br);
        static_cast<QDialog*>(d)->accept();
    });
    if (aceito)
        r.caixa(QMessageBox::Yes); // create the file
    QTest::keyClick(pt, Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(r.todasUsadas());
    QCOMPARE(r.inesperadas(), 0);
    QCOMPARE(proposto, vr::dadosIdioma(Portugues).legendaPadrao);
    if (aceito) {
        QCOMPARE(teste::lerArquivo(br), QByteArray("Escudo"));
        QCOMPARE(j.cabecalho(Portugues), QDir::toNativeSeparators(br));
        QVERIFY(!j.w().painel(Portugues).FModArq());
    } else {
        QVERIFY(!QFile::exists(br));
        QVERIFY(j.w().painel(Portugues).FModArq());
        QCOMPARE(pt->wholeText(), QStringLiteral("Escudo"));
    }
}

VELARUNE_TESTE_JANELA_MAIN(TstFechar)
#include "tst_fechar.moc"
