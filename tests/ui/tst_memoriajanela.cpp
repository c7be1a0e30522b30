// SPDX-License-Identifier: GPL-3.0-or-later
// The translation memory in the window: the panel of matches, Ctrl+1 ... Ctrl+5, the pairs a
// save stores, the repeated lines filled, the search, and a memory that cannot be opened.
#include <QAction>
#include <QDockWidget>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTextDocument>
#include <QToolTip>
#include <QTreeWidget>

#include <tuple>

#include <sqlite3.h>

#include "core/memory/armazemsqlite.h"
#include "core/memory/tmx.h"
#include "janelateste.h"
#include "ui/memory/importacaotmx.h"
#include "ui/memory/memoriatraducao.h"
#include "ui/tools/barraestadotraducao.h"

using teste::Janela;
using vr::Espanhol;
using vr::Ingles;
using vr::MemoriaTraducao;
using vr::Portugues;
namespace memoria = vr::memoria;

namespace {

// Stored `horas` hours ago: among equal scores the newest comes first.
memoria::Par par(const QString& en, const QString& pt, int horas = 0) {
    return {memoria::Alvo::Portugues, en, pt, QStringLiteral("velho_BR.txt"),
            QDateTime::currentDateTimeUtc().addSecs(-3600 * horas)};
}

// Pairs written straight into the window's memory file, as an earlier session left them.
void semeia(const QString& caminho, const QList<memoria::Par>& pares) {
    memoria::ArmazemSqlite a(caminho);
    QVERIFY(a.estado() == memoria::Armazem::Estado::Pronto);
    QVERIFY(a.grava(pares).ok);
}

QStringList traducoesDaLista(QTreeWidget* l) {
    QStringList r;
    for (int k = 0; k < l->topLevelItemCount(); ++k)
        r << l->topLevelItem(k)->text(2);
    return r;
}

// The pairs the memory file holds, as "English|translation", in storing order.
QStringList guardados(const QString& caminho, const QString& arquivo = QString()) {
    memoria::ArmazemSqlite a(caminho);
    QStringList r;
    a.percorre([&](const memoria::Par& p) {
        if (arquivo.isEmpty() || p.arquivo == arquivo)
            r << p.ingles + '|' + p.traducao;
        return true;
    });
    return r;
}

// What a user reads in a label or tooltip holding `texto`: Qt shows text that looks like markup
// as rich text unless told otherwise.
QString comoAparece(const QString& texto, Qt::TextFormat formato = Qt::AutoText) {
    if (formato == Qt::PlainText || (formato == Qt::AutoText && !Qt::mightBeRichText(texto)))
        return texto;
    QTextDocument d;
    d.setHtml(texto);
    return d.toPlainText();
}

QStringList linhas(vr::Memo* m) {
    QStringList r;
    for (int k = 0; k < m->count(); ++k)
        r << m->getFullLine(k);
    return r;
}

// What happens around a save, for salvarGuardaOQueFoiSalvo.
enum Acao {
    DigitaDepois,        // typing in the Portuguese pane after the save
    SalvaDeNovoDepois,   // ... and saving it again (the option off: no second store)
    SalvaInglesDepois,   // the English pane changed and saved after the save
    InglesNoLugarDepois, // another program writes over the English file in place
    InglesMudadoAntes,   // the English pane changed and not saved before the save
    InglesNoDiscoAntes,  // another program changed the English file after it was loaded
};

} // namespace

class TestMemoriaJanela : public QObject {
    Q_OBJECT

    static MemoriaTraducao& mem(Janela& j) { return j.w().memoria(); }
    static QAction* comandoMemoria(Janela& j, const char* nome) {
        return teste::acaoNomeada(j.w(), QLatin1String(nome));
    }

    // Turns the panel on and waits for the answer for the English line of the current entry.
    static bool mostraPainel(Janela& j) {
        QSignalSpy spy(&mem(j), &MemoriaTraducao::sugestoesMostradas);
        comandoMemoria(j, "mnuMostraMemoria")->trigger();
        return mem(j).painel()->isVisible() && (spy.size() > 0 || spy.wait(10000));
    }
    static bool vaiParaLinha(Janela& j, int linha) {
        QSignalSpy spy(&mem(j), &MemoriaTraducao::sugestoesMostradas);
        j.foca(j.mmo(Portugues), linha, 0);
        return spy.size() > 0 || spy.wait(10000);
    }

private slots:
    // Nothing of the memory runs while its options are off: no thread, no file, no panel,
    // and saving a translated file leaves no memory behind.
    void offByDefault() {
        Janela j;
        j.carrega(Ingles, {"Open the door."}, "a_EN.txt");
        j.carrega(Portugues, {"Abra a porta."}, "a_BR.txt");
        j.foca(j.mmo(Portugues), 0, 3);
        QTest::keyClicks(j.mmo(Portugues), "x");
        teste::acaoNomeada(j.w(), "actSalvarArquivo")->trigger();
        QVERIFY(!j.w().painel(Portugues).FModArq());
        QTest::qWait(300);
        QVERIFY(!mem(j).painel()->isVisible());
        QVERIFY(!mem(j).servicoCriado());
        QVERIFY(!QFileInfo::exists(mem(j).caminho()));
        QVERIFY(!comandoMemoria(j, "actSugestaoMemoria1")->isEnabled());
        // The file lives beside the settings of a copy that is not installed.
        QCOMPARE(QFileInfo(mem(j).caminho()).absolutePath(),
                 QFileInfo(j.caminho("x")).absolutePath());
    }

    // The matches for the current English line: exact first, then fuzzy ones above the
    // threshold, with the words that differ marked; lines far apart are not offered.
    void painelMostraSugestoes_data() {
        QTest::addColumn<QString>("ingles");
        QTest::addColumn<QStringList>("esperadas");
        QTest::addColumn<QString>("marca"); // in the first fuzzy row's English label

        QTest::newRow("exact first, then the near one")
            << "Open the old door." << QStringList{"Abra a porta velha.", "Abra o portão velho."}
            << "gate";
        QTest::newRow("only near ones, newest first")
            << "Open the old hatch." << QStringList{"Abra a porta velha.", "Abra o portão velho."}
            << "door";
        QTest::newRow("nothing near") << "Feed the cat quickly today." << QStringList{} << "";
    }
    void painelMostraSugestoes() {
        QFETCH(QString, ingles);
        QFETCH(QStringList, esperadas);
        QFETCH(QString, marca);
        Janela j;
        semeia(mem(j).caminho(), {par("Open the old door.", "Abra a porta velha.", 1),
                                  par("Open the old gate.", "Abra o portão velho.", 2),
                                  par("Close the window, please.", "Feche a janela.")});
        j.carrega(Ingles, {"Something else entirely", ingles}, "a_EN.txt");
        j.carrega(Portugues, {"", ""}, "a_BR.txt");
        QVERIFY(mostraPainel(j));
        QVERIFY(vaiParaLinha(j, 1));
        QCOMPARE(mem(j).consultaMostrada(), ingles);
        QTreeWidget* lista = mem(j).lista();
        QCOMPARE(traducoesDaLista(lista), esperadas);
        for (int k = 0; k < MemoriaTraducao::MaximoSugestoes; ++k)
            QCOMPARE(teste::acaoNomeada(j.w(), QStringLiteral("actSugestaoMemoria%1").arg(k + 1))
                         ->isEnabled(),
                     k < esperadas.size());
        if (!marca.isEmpty()) {
            const int fuzzy = mem(j).sugestoes().first().exata ? 1 : 0;
            auto* rotulo = qobject_cast<QLabel*>(lista->itemWidget(lista->topLevelItem(fuzzy), 3));
            QVERIFY(rotulo);
            QVERIFY2(rotulo->text().contains("<u><b>" + marca + "</b></u>"),
                     qPrintable(rotulo->text()));
            QVERIFY(!rotulo->accessibleName().isEmpty());
            QVERIFY(!lista->topLevelItem(fuzzy)->text(1).contains("exata"));
        }
        // Back on the first line the panel follows: nothing matches there.
        QVERIFY(vaiParaLinha(j, 0));
        QCOMPARE(lista->topLevelItemCount(), 0);
    }

    // Commands that move the entry with no key or click reaching an editor (go to line, next
    // untranslated line) bring the new line's matches at once, and the room keeps no clock
    // running to find out: while the panel shows, an idle window has no timer of the room's
    // that fires again and again.
    void comandoAtualizaSemVigia_data() {
        QTest::addColumn<QString>("comando");
        QTest::newRow("Ctrl+G") << "actIrParaLinha";
        QTest::newRow("F6") << "actProximaNaoTraduzida";
    }
    void comandoAtualizaSemVigia() {
        QFETCH(QString, comando);
        Janela j;
        semeia(mem(j).caminho(),
               {par("Open the old door.", "Abra a porta velha."),
                par("You found a rusty key.", "Você achou uma chave enferrujada.")});
        j.carrega(Ingles, {"Open the old door.", "The guard is asleep.", "You found a rusty key."},
                  "a_EN.txt");
        j.carrega(Portugues, {"Abra a porta velha.", "O guarda dorme.", ""}, "a_BR.txt");
        QVERIFY(mostraPainel(j));
        QCOMPARE(mem(j).consultaMostrada(), QString("Open the old door."));
        for (const QTimer* t : mem(j).findChildren<QTimer*>())
            QVERIFY2(!t->isActive() || t->isSingleShot(), qPrintable(t->objectName()));

        QSignalSpy spy(&mem(j), &MemoriaTraducao::sugestoesMostradas);
        teste::Respostas r;
        if (comando == "actIrParaLinha") {
            r.depois([](QWidget* m) {
                auto* d = qobject_cast<QInputDialog*>(m);
                QVERIFY(d);
                d->setIntValue(3);
                d->accept();
            });
        }
        teste::acaoNomeada(j.w(), comando)->trigger();
        QVERIFY(r.todasUsadas());
        QCOMPARE(j.w().sincronia().FLinhaArq(Portugues), 2);
        QVERIFY(spy.size() > 0 || spy.wait(10000));
        QCOMPARE(spy.last().first().toString(), QString("You found a rusty key."));
        QCOMPARE(traducoesDaLista(mem(j).lista()),
                 QStringList{"Você achou uma chave enferrujada."});
        QCOMPARE(r.inesperadas(), 0);
        for (const QTimer* t : mem(j).findChildren<QTimer*>())
            QVERIFY2(!t->isActive() || t->isSingleShot(), qPrintable(t->objectName()));
    }

    // Ctrl+1 / Ctrl+2 put the suggestion into the Portuguese line as one undo step; the strip
    // shows it; the English and Spanish panes are untouched.
    void ctrlNumeroUsaSugestao_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("Ctrl+1") << int(Qt::Key_1) << "Abra a porta.";
        QTest::newRow("Ctrl+2") << int(Qt::Key_2) << "Abra o portão.";
    }
    void ctrlNumeroUsaSugestao() {
        QFETCH(int, tecla);
        QFETCH(QString, esperada);
        Janela j;
        semeia(mem(j).caminho(), {par("Open the old door.", "Abra a porta."),
                                  par("Open the old gate.", "Abra o portão.")});
        j.carrega(Ingles, {"First", "Open the old door.", "Last"}, "a_EN.txt");
        j.carrega(Portugues, {"Primeira", "rascunho", "Última"}, "a_BR.txt");
        QVERIFY(mostraPainel(j));
        QVERIFY(vaiParaLinha(j, 1));
        QCOMPARE(mem(j).sugestoes().size(), 2);
        QTest::keyClick(j.mmo(Portugues), Qt::Key(tecla), Qt::ControlModifier);
        QCOMPARE(linhas(j.mmo(Portugues)), (QStringList{"Primeira", esperada, "Última"}));
        QVERIFY(j.w().painel(Portugues).FModArq());
        QCOMPARE(j.faixa()->getLine(Portugues), esperada);
        QCOMPARE(linhas(j.mmo(Ingles)), (QStringList{"First", "Open the old door.", "Last"}));
        // One undo step brings the draft back.
        QTest::keyClick(j.mmo(Portugues), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(linhas(j.mmo(Portugues)), (QStringList{"Primeira", "rascunho", "Última"}));
        // A key beyond the suggestions shown does nothing.
        QTest::keyClick(j.mmo(Portugues), Qt::Key_5, Qt::ControlModifier);
        QCOMPARE(linhas(j.mmo(Portugues)), (QStringList{"Primeira", "rascunho", "Última"}));
    }

    // A save of the Portuguese pane stores its translated lines against the English ones (and
    // the Spanish ones), only while the English pane holds its companion.
    void salvarGuardaPares_data() {
        QTest::addColumn<QString>("nomeIngles");
        QTest::addColumn<bool>("guarda");
        QTest::newRow("companion") << "cap_EN.txt" << true;
        QTest::newRow("another file") << "outro_EN.txt" << false;
    }
    void salvarGuardaPares() {
        QFETCH(QString, nomeIngles);
        QFETCH(bool, guarda);
        Janela j;
        comandoMemoria(j, "mnuGuardaMemoria")->trigger();
        j.carrega(Ingles, {"Hello.", "Goodbye.", "Untouched."}, nomeIngles);
        j.carrega(Espanhol, {"Hola.", "Adiós.", "Intacto."}, "cap_SP.txt");
        j.carrega(Portugues, {"Olá.", "Tchau.", "Untouched."}, "cap_BR.txt");
        j.foca(j.mmo(Portugues), 1, 5);
        QTest::keyClicks(j.mmo(Portugues), "!");
        QSignalSpy gravado(&mem(j), &MemoriaTraducao::gravado);
        teste::acaoNomeada(j.w(), "actSalvarArquivo")->trigger();
        QVERIFY(!j.w().painel(Portugues).FModArq());
        if (!guarda) {
            QVERIFY(!gravado.wait(500));
            QVERIFY(!QFileInfo::exists(mem(j).caminho()));
            return;
        }
        QVERIFY(gravado.size() > 0 || gravado.wait(10000));
        memoria::ArmazemSqlite a(mem(j).caminho());
        QList<QPair<QString, QString>> pares;
        QStringList arquivos;
        a.percorre([&](const memoria::Par& p) {
            pares << qMakePair(p.ingles, p.traducao);
            arquivos << p.arquivo;
            return true;
        });
        arquivos.removeDuplicates();
        QCOMPARE(arquivos, QStringList{"cap_BR.txt"});
        std::sort(pares.begin(), pares.end());
        // The untranslated third line (equal to the English) is left out.
        QCOMPARE(pares, (QList<QPair<QString, QString>>{{"Goodbye.", "Adiós."},
                                                        {"Goodbye.", "Tchau!."},
                                                        {"Hello.", "Hola."},
                                                        {"Hello.", "Olá."},
                                                        {"Untouched.", "Intacto."}}));
    }

    // What a save gives the memory is what it wrote and the English lines the English pane
    // showed at that moment, whatever happens before the memory's writing thread reads them:
    // here it is held behind a write that waits for another program's lock until the test has
    // typed, saved again or changed the files.
    void salvarGuardaOQueFoiSalvo_data() {
        QTest::addColumn<int>("acao");
        QTest::addColumn<QStringList>("pares");
        const QStringList salvos{"Goodbye.|Tchau!.", "Hello.|Olá."};
        QTest::newRow("typing after the save") << int(DigitaDepois) << salvos;
        QTest::newRow("saved again after the save") << int(SalvaDeNovoDepois) << salvos;
        QTest::newRow("English saved after the save") << int(SalvaInglesDepois) << salvos;
        // What the save wrote can no longer be read whole: nothing rather than a mixture.
        QTest::newRow("English file written over in place")
            << int(InglesNoLugarDepois) << QStringList{};
        QTest::newRow("English pane changed, not saved")
            << int(InglesMudadoAntes) << QStringList{"Goodbye.|Tchau!.", "Hi.|Olá."};
        QTest::newRow("English file changed by another program")
            << int(InglesNoDiscoAntes) << salvos;
    }
    void salvarGuardaOQueFoiSalvo() {
        QFETCH(int, acao);
        Janela j;
        semeia(mem(j).caminho(), {par("Seed.", "Semente.")});
        comandoMemoria(j, "mnuGuardaMemoria")->trigger();
        const QString en = j.carrega(Ingles, {"Hello.", "Goodbye."}, "cap_EN.txt");
        j.carrega(Portugues, {"Olá.", "Tchau."}, "cap_BR.txt");
        if (acao == InglesMudadoAntes)
            j.mmo(Ingles)->putLine(0, "Hi.");
        if (acao == InglesNoDiscoAntes)
            j.arquivo("cap_EN.txt", "Other.\r\nLines.\r\n");
        j.foca(j.mmo(Portugues), 1, 5);
        QTest::keyClicks(j.mmo(Portugues), "!");

        sqlite3* outro = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(mem(j).caminho()).constData(), &outro), SQLITE_OK);
        QCOMPARE(sqlite3_exec(outro, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        QSignalSpy gravado(&mem(j), &MemoriaTraducao::gravado);
        mem(j).servico().grava({par("Held.", "Retida.")}); // waits for the lock
        teste::acaoNomeada(j.w(), "actSalvarArquivo")->trigger();
        QVERIFY(!j.w().painel(Portugues).FModArq());
        switch (acao) {
        case DigitaDepois:
            QTest::keyClicks(j.mmo(Portugues), "xyz");
            break;
        case SalvaDeNovoDepois:
            QTest::keyClicks(j.mmo(Portugues), "xyz");
            comandoMemoria(j, "mnuGuardaMemoria")->trigger();
            j.w().painel(Portugues).Salva();
            QCOMPARE(teste::Janela::ler(j.caminho("cap_BR.txt")),
                     QByteArray("Ol\xe1.\r\nTchau!xyz.\r\n"));
            break;
        case SalvaInglesDepois:
            j.mmo(Ingles)->putLine(0, "Hi.");
            j.w().painel(Ingles).Salva();
            break;
        case InglesNoLugarDepois: {
            QFile f(en);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.write("Hi there.\r\nBye.\r\n") > 0);
            break;
        }
        default:
            break;
        }
        QCOMPARE(sqlite3_exec(outro, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(outro);
        QTRY_COMPARE_WITH_TIMEOUT(gravado.size(), 2, 10000);
        QVERIFY(!j.w().findChild<QMessageBox*>("caixaAvisoMemoria"));

        memoria::ArmazemSqlite a(mem(j).caminho());
        QStringList pares;
        a.percorre([&](const memoria::Par& p) {
            if (p.arquivo == "cap_BR.txt")
                pares << p.ingles + '|' + p.traducao;
            return true;
        });
        pares.sort();
        QTEST(pares, "pares");
    }

    // Filling the repeats of a line: every other line with the same English (blanks at the
    // ends aside) and an untranslated Portuguese line takes the translation, as one undo step.
    void preencheRepeticoes_data() {
        QTest::addColumn<QStringList>("ingles");
        QTest::addColumn<QStringList>("portugues");
        QTest::addColumn<int>("linha");
        QTest::addColumn<QStringList>("esperado");

        QTest::newRow("empty and untouched repeats")
            << QStringList{"Yes.", "No.", "Yes.", " Yes. ", "Yes."}
            << QStringList{"Sim.", "", "", "", "Yes."} << 0
            << QStringList{"Sim.", "", "Sim.", "Sim.", "Sim."};
        QTest::newRow("a repeat translated otherwise is kept")
            << QStringList{"Yes.", "Yes."} << QStringList{"Claro.", "Sim."} << 1
            << QStringList{"Claro.", "Sim."};
        QTest::newRow("an untranslated line gives nothing")
            << QStringList{"Yes.", "Yes."} << QStringList{"", ""} << 0 << QStringList{"", ""};
        QTest::newRow("a repeat past the Portuguese end is not added")
            << QStringList{"Yes.", "No.", "Yes."} << QStringList{"", "Não."} << 1
            << QStringList{"", "Não."};
        QTest::newRow("repeat before the line")
            << QStringList{"Go.", "Stop.", "Go."} << QStringList{"", "Pare.", "Vá."} << 2
            << QStringList{"Vá.", "Pare.", "Vá."};
    }
    void preencheRepeticoes() {
        QFETCH(QStringList, ingles);
        QFETCH(QStringList, portugues);
        QFETCH(int, linha);
        QFETCH(QStringList, esperado);
        Janela j;
        j.carrega(Ingles, ingles, "a_EN.txt");
        j.carrega(Portugues, portugues, "a_BR.txt");
        const QStringList antes = linhas(j.mmo(Portugues));
        j.foca(j.mmo(Portugues), linha, 0);
        int diferentes = 0;
        for (int k = 0; k < esperado.size(); ++k)
            diferentes += esperado[k] != antes.value(k);
        QCOMPARE(mem(j).preencheRepeticoes(linha), diferentes);
        QCOMPARE(linhas(j.mmo(Portugues)), esperado);
        // The caret stays on the line it was on, the strip with it.
        QCOMPARE(j.mmo(Portugues)->lineFromChar(-1), linha);
        QCOMPARE(j.w().sincronia().FLinhaArq(Portugues), linha);
        if (diferentes > 0) {
            QVERIFY(j.w().painel(Portugues).FModArq());
            QTest::keyClick(j.mmo(Portugues), Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(linhas(j.mmo(Portugues)), antes);
        }
        // The room's own memory is not needed for this.
        QVERIFY(!mem(j).servicoCriado());
    }

    // The command says how many; the automatic mode fills when the translator leaves a line.
    void preencheRepeticoesComandoEAutomatico() {
        Janela j;
        j.carrega(Ingles, {"Yes.", "No.", "Yes.", "Yes."}, "a_EN.txt");
        j.carrega(Portugues, {"", "Não.", "", ""}, "a_BR.txt");
        j.foca(j.mmo(Portugues), 0, 0);
        QTest::keyClicks(j.mmo(Portugues), "Sim.");
        comandoMemoria(j, "actPreencherRepeticoes")->trigger();
        auto* caixa = j.w().findChild<QMessageBox*>("caixaPreencheRepeticoes");
        QVERIFY(caixa);
        QCOMPARE(caixa->text(), QStringLiteral("2 linhas repetidas preenchidas."));
        caixa->close();
        QCOMPARE(linhas(j.mmo(Portugues)), (QStringList{"Sim.", "Não.", "Sim.", "Sim."}));

        // Automatic: typing a new translation on line 2, then leaving it, fills line 3.
        j.carrega(Portugues, {"", "Não.", "", ""}, "b_BR.txt");
        comandoMemoria(j, "mnuPreencheRepeticoesAuto")->trigger();
        j.foca(j.mmo(Portugues), 2, 0);
        QTest::keyClicks(j.mmo(Portugues), "Sim!");
        QCOMPARE(linhas(j.mmo(Portugues)), (QStringList{"", "Não.", "Sim!", ""}));
        j.foca(j.mmo(Portugues), 1, 0);
        QTRY_COMPARE(linhas(j.mmo(Portugues)), (QStringList{"Sim!", "Não.", "Sim!", "Sim!"}));
        QCOMPARE(j.mmo(Portugues)->lineFromChar(-1), 1);
    }

    // A word or phrase, in either language and any letter case, lists the pairs holding it.
    void procuraNaMemoria_data() {
        QTest::addColumn<QString>("termo");
        QTest::addColumn<QStringList>("ingleses");
        QTest::newRow("English word") << "door" << QStringList{"Open the door."};
        QTest::newRow("Portuguese word, other case") << "PORTÃO" << QStringList{"Open the gate."};
        QTest::newRow("phrase in both") << "the" << QStringList{"Open the door.", "Open the gate."};
        QTest::newRow("nothing") << "dragão" << QStringList{};
    }
    void procuraNaMemoria() {
        QFETCH(QString, termo);
        QFETCH(QStringList, ingleses);
        Janela j;
        semeia(mem(j).caminho(),
               {par("Open the door.", "Abra a porta."), par("Open the gate.", "Abra o portão.")});
        QCOMPARE(comandoMemoria(j, "actProcurarMemoria")->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M));
        comandoMemoria(j, "actProcurarMemoria")->trigger();
        auto* dlg = j.w().findChild<QDialog*>("dlgProcurarMemoria");
        QVERIFY(dlg && dlg->isVisible());
        auto* edit = dlg->findChild<QLineEdit*>("edtTermoMemoria");
        QTRY_VERIFY(edit->hasFocus());
        QSignalSpy spy(&mem(j), &MemoriaTraducao::pesquisaMostrada);
        edit->insert(termo); // QTest types ASCII only
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(spy.size() > 0 || spy.wait(10000));
        auto* lista = dlg->findChild<QTreeWidget*>("lstPesquisaMemoria");
        QStringList achados;
        for (int k = 0; k < lista->topLevelItemCount(); ++k)
            achados << lista->topLevelItem(k)->text(0);
        achados.sort();
        QCOMPARE(achados, ingleses);
        dlg->close();
    }

    // A stored translation holding a line break (a TMX unit on two lines) is offered with the
    // break marked and goes in as one line: the file keeps its three entries, and the save
    // pairs every English line with its own translation.
    void sugestaoComQuebraFicaNumaLinha() {
        Janela j;
        semeia(mem(j).caminho(), {par("Line one\r\nline two", "Linha um\r\nlinha dois")});
        comandoMemoria(j, "mnuGuardaMemoria")->trigger();
        j.carrega(Ingles, {"Line one line two", "Second", "Third"}, "t_EN.txt");
        j.carrega(Portugues, {"", "Segunda", "Terceira"}, "t_BR.txt");
        QVERIFY(mostraPainel(j)); // on line 1, whose matches it waits for
        QCOMPARE(traducoesDaLista(mem(j).lista()),
                 QStringList{QString("Linha um") + QChar(0x23CE) + "linha dois"});
        QTest::keyClick(j.mmo(Portugues), Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(linhas(j.mmo(Portugues)),
                 (QStringList{"Linha um linha dois", "Segunda", "Terceira"}));
        QSignalSpy gravado(&mem(j), &MemoriaTraducao::gravado);
        j.foca(j.mmo(Portugues), 0, 0);
        teste::acaoNomeada(j.w(), "actSalvarArquivo")->trigger();
        QCOMPARE(teste::Janela::ler(j.caminho("t_BR.txt")),
                 QByteArray("Linha um linha dois\r\nSegunda\r\nTerceira\r\n"));
        QVERIFY(gravado.size() > 0 || gravado.wait(10000));
        QCOMPARE(guardados(mem(j).caminho(), "t_BR.txt"),
                 (QStringList{"Line one line two|Linha um linha dois", "Second|Segunda",
                              "Third|Terceira"}));
    }

    // A save while the English and Portuguese files part stores only the lines above the
    // point the status bar names, and says so in the status bar.
    void salvamentoDesalinhadoNaoGuardaParesErrados() {
        Janela j;
        teste::acaoNomeada(j.w(), "mnuMostraBarraEstado")->trigger();
        comandoMemoria(j, "mnuGuardaMemoria")->trigger();
        // The new English version has two lines more after the second one.
        j.carrega(
            Ingles,
            {"Gold coin", "Silver coin", "Dragon scale", "Dragon bone", "", "Imperial", "Nord"},
            "moedas_EN.txt");
        j.carrega(Portugues, {"Moeda de ouro", "Moeda de prata", "", "Imperial", "Nórdico"},
                  "moedas_BR.txt");
        QVERIFY(j.w().barraEstado().textoAviso().contains("3"));
        QSignalSpy mensagem(&mem(j), &MemoriaTraducao::mensagem);
        QSignalSpy gravado(&mem(j), &MemoriaTraducao::gravado);
        j.foca(j.mmo(Portugues), 0, 0);
        QTest::keyClicks(j.mmo(Portugues), "A ");
        teste::acaoNomeada(j.w(), "actSalvarArquivo")->trigger();
        QVERIFY(gravado.size() > 0 || gravado.wait(10000));
        QCOMPARE(guardados(mem(j).caminho()),
                 (QStringList{"Gold coin|A Moeda de ouro", "Silver coin|Moeda de prata"}));
        QCOMPARE(mensagem.size(), 1);
        const QString texto = mensagem.first().first().toString();
        QVERIFY2(texto.contains("linhas 1 a 2"), qPrintable(texto));
        QCOMPARE(j.w().statusBar()->currentMessage(), texto);
        QCOMPARE(mem(j).painel()->findChild<QLabel*>("lblEstadoMemoria")->text(), texto);
    }

    // A wrong pair can be taken out of the memory, or its translation corrected, from the
    // matches panel (Delete, F2) and from the search; each asks first, and the list shows the
    // memory as it is afterwards.
    void apagaECorrigePar_data() {
        QTest::addColumn<bool>("naPesquisa");
        QTest::addColumn<bool>("apaga");
        QTest::addColumn<QStringList>("depois");
        const QStringList apagado{"Open the door.|Abra a porta."};
        const QStringList corrigido{"Gold|Ouro", "Open the door.|Abra a porta."};
        QTest::newRow("panel, delete") << false << true << apagado;
        QTest::newRow("panel, correct") << false << false << corrigido;
        QTest::newRow("search, delete") << true << true << apagado;
        QTest::newRow("search, correct") << true << false << corrigido;
    }
    void apagaECorrigePar() {
        QFETCH(bool, naPesquisa);
        QFETCH(bool, apaga);
        Janela j;
        // The wrong pair a misaligned save of an older version left behind.
        semeia(mem(j).caminho(),
               {par("Open the door.", "Abra a porta.", 2), par("Gold", "Nórdico", 1)});
        j.carrega(Ingles, {"Gold"}, "a_EN.txt");
        j.carrega(Portugues, {""}, "a_BR.txt");
        QVERIFY(mostraPainel(j)); // on line 1, whose matches it waits for
        QCOMPARE(traducoesDaLista(mem(j).lista()), QStringList{"Nórdico"});
        QSignalSpy alterado(&mem(j), &MemoriaTraducao::parAlterado);
        QSignalSpy mostradas(&mem(j), &MemoriaTraducao::sugestoesMostradas);
        QDialog* dlg = nullptr;
        if (naPesquisa) {
            comandoMemoria(j, "actProcurarMemoria")->trigger();
            dlg = j.w().findChild<QDialog*>("dlgProcurarMemoria");
            auto* edit = dlg->findChild<QLineEdit*>("edtTermoMemoria");
            QSignalSpy spy(&mem(j), &MemoriaTraducao::pesquisaMostrada);
            edit->setText("nórdico");
            QTest::keyClick(edit, Qt::Key_Return);
            QVERIFY(spy.size() > 0 || spy.wait(10000));
            auto* lista = dlg->findChild<QTreeWidget*>("lstPesquisaMemoria");
            QCOMPARE(lista->topLevelItemCount(), 1);
            QCOMPARE(lista->currentItem(), lista->topLevelItem(0));
            dlg->findChild<QPushButton*>(apaga ? "btnApagarMemoria" : "btnCorrigirMemoria")
                ->click();
        } else {
            QTreeWidget* lista = mem(j).lista();
            lista->setFocus();
            lista->setCurrentItem(lista->topLevelItem(0));
            QTest::keyClick(lista, apaga ? Qt::Key_Delete : Qt::Key_F2);
        }
        if (apaga) {
            auto* caixa = j.w().findChild<QMessageBox*>("caixaApagarPar");
            QVERIFY(caixa);
            QVERIFY(caixa->text().contains("Nórdico"));
            caixa->button(QMessageBox::Yes)->click();
        } else {
            auto* d = j.w().findChild<QInputDialog*>("dlgCorrigirPar");
            QVERIFY(d);
            QCOMPARE(d->textValue(), QStringLiteral("Nórdico"));
            d->setTextValue("Ouro");
            d->accept();
        }
        QVERIFY(alterado.size() > 0 || alterado.wait(10000));
        QCOMPARE(alterado.first().first().toBool(), true);
        QStringList depois = guardados(mem(j).caminho());
        depois.sort();
        QTEST(depois, "depois");
        // The panel follows the change without the translator leaving the line.
        QTRY_COMPARE(traducoesDaLista(mem(j).lista()), apaga ? QStringList{} : QStringList{"Ouro"});
        if (dlg) {
            auto* lista = dlg->findChild<QTreeWidget*>("lstPesquisaMemoria");
            QTRY_COMPARE(lista->topLevelItemCount(), 0); // "nórdico" is no longer there
            dlg->close();
        }
    }

    // "Procurar na memória" puts the chosen translation into the current Portuguese line, as
    // one line and one undo step; a Spanish pair is not offered for it.
    void procuraInsereNaLinha() {
        Janela j;
        semeia(mem(j).caminho(), {par("Line one\r\nline two", "Linha um\r\nlinha dois"),
                                  {memoria::Alvo::Espanhol, "Line one", "Línea uno", "x", {}}});
        j.carrega(Ingles, {"First", "Line one line two", "Third"}, "t_EN.txt");
        j.carrega(Portugues, {"Primeira", "", "Terceira"}, "t_BR.txt");
        j.foca(j.mmo(Portugues), 1, 0);
        comandoMemoria(j, "actProcurarMemoria")->trigger();
        auto* dlg = j.w().findChild<QDialog*>("dlgProcurarMemoria");
        auto* edit = dlg->findChild<QLineEdit*>("edtTermoMemoria");
        QSignalSpy spy(&mem(j), &MemoriaTraducao::pesquisaMostrada);
        edit->setText("line one");
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(spy.size() > 0 || spy.wait(10000));
        auto* lista = dlg->findChild<QTreeWidget*>("lstPesquisaMemoria");
        auto* insere = dlg->findChild<QPushButton*>("btnInserirMemoria");
        QCOMPARE(lista->topLevelItemCount(), 2);
        for (int k = 0; k < 2; ++k) {
            lista->setCurrentItem(lista->topLevelItem(k));
            const bool espanhol = lista->topLevelItem(k)->text(2) == "Espanhol";
            QCOMPARE(insere->isEnabled(), !espanhol);
            if (!espanhol)
                QCOMPARE(lista->topLevelItem(k)->text(1),
                         QString("Linha um") + QChar(0x23CE) + "linha dois");
        }
        lista->setCurrentItem(lista->findItems("Português", Qt::MatchExactly, 2).first());
        insere->click();
        QCOMPARE(linhas(j.mmo(Portugues)),
                 (QStringList{"Primeira", "Linha um linha dois", "Terceira"}));
        QCOMPARE(j.faixa()->getLine(Portugues), QStringLiteral("Linha um linha dois"));
        dlg->close();
        QTest::keyClick(j.mmo(Portugues), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(linhas(j.mmo(Portugues)), (QStringList{"Primeira", "", "Terceira"}));
    }

    // Filling repetitions with the status bar off makes no status bar; with it on, the count
    // shows there.
    void preencheRepeticoesSemBarraDeEstado_data() {
        QTest::addColumn<bool>("barra");
        QTest::newRow("status bar off") << false;
        QTest::newRow("status bar on") << true;
    }
    void preencheRepeticoesSemBarraDeEstado() {
        QFETCH(bool, barra);
        Janela j;
        if (barra)
            teste::acaoNomeada(j.w(), "mnuMostraBarraEstado")->trigger();
        QCOMPARE(bool(j.w().findChild<QStatusBar*>()), barra);
        const QSize antes = j.w().centralWidget()->size();
        j.carrega(Ingles, {"Yes.", "No.", "Yes."}, "a_EN.txt");
        j.carrega(Portugues, {"", "Não.", ""}, "a_BR.txt");
        comandoMemoria(j, "mnuPreencheRepeticoesAuto")->trigger();
        j.foca(j.mmo(Portugues), 0, 0);
        QTest::keyClicks(j.mmo(Portugues), "Sim.");
        j.foca(j.mmo(Portugues), 1, 0);
        QTRY_COMPARE(linhas(j.mmo(Portugues)), (QStringList{"Sim.", "Não.", "Sim."}));
        QCOMPARE(bool(j.w().findChild<QStatusBar*>()), barra);
        if (barra) {
            QCOMPARE(j.w().statusBar()->currentMessage(),
                     QStringLiteral("1 linha repetida preenchida."));
        } else {
            QCoreApplication::processEvents();
            QCOMPARE(j.w().centralWidget()->size(), antes);
        }
    }

    // Outside text in the panel and the search is shown as it is, never as markup, and a very
    // long search text does not widen the dialog.
    void textoDeForaSemFormatacao() {
        Janela j;
        semeia(mem(j).caminho(), {par("<b>Bold</b> & <i>gold</i>", "<b>Ouro</b> &amp; prata")});
        j.carrega(Ingles, {"<b>Bold</b> & <i>gold</i>"}, "a_EN.txt");
        j.carrega(Portugues, {""}, "a_BR.txt");
        QVERIFY(mostraPainel(j)); // on line 1, whose matches it waits for
        QTreeWidget* lista = mem(j).lista();
        QTreeWidgetItem* item = lista->topLevelItem(0);
        QVERIFY(item);
        QCOMPARE(item->text(2), QStringLiteral("<b>Ouro</b> &amp; prata"));
        QCOMPARE(comoAparece(item->toolTip(2)), QStringLiteral("<b>Ouro</b> &amp; prata"));
        QCOMPARE(comoAparece(item->toolTip(3)), QStringLiteral("<b>Bold</b> & <i>gold</i>"));
        auto* rotulo = qobject_cast<QLabel*>(lista->itemWidget(item, 3));
        QCOMPARE(comoAparece(rotulo->text(), rotulo->textFormat()),
                 QStringLiteral("<b>Bold</b> & <i>gold</i>"));
        // The boxes that delete and correct the pair show it as it is too.
        lista->setFocus();
        lista->setCurrentItem(item);
        QTest::keyClick(lista, Qt::Key_Delete);
        auto* caixa = j.w().findChild<QMessageBox*>("caixaApagarPar");
        QVERIFY(caixa);
        QVERIFY(
            comoAparece(caixa->text(), caixa->textFormat()).contains("<b>Bold</b> & <i>gold</i>"));
        caixa->button(QMessageBox::No)->click();
        QTest::keyClick(lista, Qt::Key_F2);
        auto* correcao = j.w().findChild<QInputDialog*>("dlgCorrigirPar");
        QVERIFY(correcao);
        auto* pergunta = correcao->findChild<QLabel*>();
        QVERIFY(comoAparece(pergunta->text(), pergunta->textFormat()).contains("<b>Bold</b>"));
        correcao->reject();

        comandoMemoria(j, "actProcurarMemoria")->trigger();
        auto* dlg = j.w().findChild<QDialog*>("dlgProcurarMemoria");
        auto* edit = dlg->findChild<QLineEdit*>("edtTermoMemoria");
        auto* estado = dlg->findChild<QLabel*>("lblPesquisaMemoria");
        const int largura = dlg->width();
        for (const QString& termo : {QStringLiteral("<b>x</b>"), QString(100 * 1024, u'w')}) {
            QSignalSpy spy(&mem(j), &MemoriaTraducao::pesquisaMostrada);
            edit->setText(termo);
            QTest::keyClick(edit, Qt::Key_Return);
            QVERIFY(spy.size() > 0 || spy.wait(10000));
            QCoreApplication::processEvents();
            const QString visto = comoAparece(estado->text(), estado->textFormat());
            QVERIFY2(visto.startsWith("Nada encontrado para \"" + termo.left(3)),
                     qPrintable(visto.left(200)));
            QVERIFY(dlg->width() <= largura);
            QVERIFY(dlg->sizeHint().width() < 2000);
            QVERIFY(dlg->minimumSizeHint().width() < 2000);
        }
        QVERIFY(comoAparece(estado->text(), estado->textFormat()).size() < 1000);
        dlg->close();
    }

    // Import and export from the menu, through the program's file dialogs: the report box
    // says what was taken and left out; the exported file holds the memory's pairs.
    void tmxPeloMenu() {
        Janela j;
        const QString entrada =
            j.arquivo("entrada.tmx",
                      "<?xml version=\"1.0\"?><tmx version=\"1.4\"><header/><body>"
                      "<tu><tuv lang=\"EN\"><seg>Good <bpt i=\"1\">&lt;b&gt;</bpt>night<ept "
                      "i=\"1\">&lt;/b&gt;</ept>.</seg></tuv><tuv xml:lang=\"pt-br\"><seg>Boa "
                      "noite.</seg></tuv></tu>"
                      "<tu><tuv xml:lang=\"en\"><seg>Only English</seg></tuv></tu></body></tmx>");
        const QString saida = j.caminho("saida.tmx");
        for (const auto& [acao, nome, arquivo] :
             {std::tuple{comandoMemoria(j, "actImportarTmx"), "dlgImportarTmx", entrada},
              std::tuple{comandoMemoria(j, "actExportarTmx"), "dlgExportarTmx", saida}}) {
            teste::Respostas r;
            r.depois([nome, arquivo](QWidget* m) {
                auto* d = qobject_cast<QFileDialog*>(m);
                QVERIFY(d);
                QCOMPARE(d->objectName(), QString::fromLatin1(nome));
                teste::Respostas::escolhe(d, arquivo);
                static_cast<QDialog*>(d)->accept();
            });
            r.caixa();
            QSignalSpy concluido(&mem(j), &MemoriaTraducao::tmxConcluido);
            acao->trigger();
            QVERIFY(concluido.size() > 0 || concluido.wait(10000));
            QVERIFY2(concluido.first().first().toString().contains("1 unidades tomadas"),
                     qPrintable(concluido.first().first().toString()));
            QTRY_COMPARE(r.textos().size(), 1);
            QCOMPARE(r.inesperadas(), 0);
        }
        const QByteArray exportado = teste::Janela::ler(saida);
        QVERIFY2(exportado.contains("<seg>Good night.</seg>"), exportado.constData());
        QVERIFY(exportado.contains("<seg>Boa noite.</seg>"));
    }

    // A large import runs with its progress window while the window goes on working, its
    // command held back. Cancelar, or closing the window and choosing to cancel, leaves nothing
    // of it in the memory; closing and choosing to go on keeps the window and the import.
    void importacaoEmAndamento_data() {
        QTest::addColumn<QString>("como"); // "cancelar", "fechar e continuar", "fechar e cancelar"
        QTest::newRow("Cancelar") << "cancelar";
        QTest::newRow("closing, go on") << "fechar e continuar";
        QTest::newRow("closing, cancel") << "fechar e cancelar";
    }
    void importacaoEmAndamento() {
        QFETCH(QString, como);
        Janela j;
        semeia(mem(j).caminho(), {par("Kept", "Mantido")});
        const int n = 200000;
        QList<memoria::Par> pares;
        pares.reserve(n);
        for (int i = 0; i < n; ++i)
            pares.append(par(QStringLiteral("Line %1 of the large memory").arg(i),
                             QStringLiteral("Linha %1 da memória grande").arg(i)));
        const QString entrada = j.arquivo("grande.tmx", memoria::escreveTmx(pares));
        pares.clear();
        teste::Respostas r;
        r.depois([entrada](QWidget* m) {
            auto* d = qobject_cast<QFileDialog*>(m);
            QVERIFY(d);
            teste::Respostas::escolhe(d, entrada);
            static_cast<QDialog*>(d)->accept();
        });
        comandoMemoria(j, "actImportarTmx")->trigger();
        vr::ImportacaoTmx* imp = mem(j).importacaoTmx();
        QVERIFY(imp->emAndamento());
        QVERIFY(!comandoMemoria(j, "actImportarTmx")->isEnabled());
        QTRY_VERIFY(imp->janelaProgresso() && imp->janelaProgresso()->isVisible());
        QProgressDialog* d = imp->janelaProgresso();
        QCOMPARE(d->windowModality(), Qt::NonModal);
        QTRY_VERIFY(d->value() > 0);
        QVERIFY(d->value() < 1000);
        if (como == "cancelar") {
            // The window answers meanwhile: typing reaches the pane.
            j.w().activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&j.w()));
            j.foca(j.mmo(Portugues), 0, 0);
            QTest::keyClicks(j.mmo(Portugues), "Oi");
            QCOMPARE(j.mmo(Portugues)->getFullLine(0), QString("Oi"));

            auto* b = d->findChild<QPushButton*>("btnCancelarTmx");
            QVERIFY(b);
            QVERIFY(b->isVisible());
            QCOMPARE(b->text(), QString("Cancelar"));
            r.caixa();
            QTest::mouseClick(b, Qt::LeftButton);
        } else {
            const bool cancela = como == "fechar e cancelar";
            r.depois([cancela](QWidget* m) {
                auto* b = m->findChild<QPushButton*>(cancela ? "btnCancelarImportacaoEFechar"
                                                             : "btnContinuarImportacao");
                QVERIFY(b);
                b->click();
            });
            if (!cancela)
                r.caixa();
            QCOMPARE(j.w().close(), cancela);
            QCOMPARE(j.w().isVisible(), !cancela);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!imp->emAndamento(), 120000);
        QVERIFY(comandoMemoria(j, "actImportarTmx")->isEnabled());
        QTRY_VERIFY(!imp->janelaProgresso());
        QTRY_VERIFY(r.todasUsadas());
        QCOMPARE(r.inesperadas(), 0);
        memoria::ArmazemSqlite a(mem(j).caminho());
        if (como == "fechar e continuar") {
            QTRY_COMPARE(r.textos().size(), 1);
            QVERIFY2(r.textos()[0].contains("200000 unidades tomadas"), qPrintable(r.textos()[0]));
            QCOMPARE(a.total(), n + 1);
            return;
        }
        if (como == "cancelar") {
            QTRY_COMPARE(r.textos().size(), 1);
            QVERIFY2(r.textos()[0].contains("foi cancelada"), qPrintable(r.textos()[0]));
        } else {
            // The window closed: no report comes after it.
            QTest::qWait(100);
            QVERIFY(!j.w().findChild<QMessageBox*>("caixaRelatorioTmx"));
        }
        QCOMPARE(a.total(), 1);
    }

    // A memory file that is not a database is reported once; the window goes on, the panel
    // says the memory is unavailable, and moving and saving raise no further box.
    void memoriaCorrompidaAvisaUmaVez() {
        Janela j;
        j.arquivo("memoria.sqlite", QByteArray(8192, 'x'));
        j.carrega(Ingles, {"Hello.", "Bye."}, "a_EN.txt");
        j.carrega(Portugues, {"Olá.", ""}, "a_BR.txt");
        comandoMemoria(j, "mnuGuardaMemoria")->trigger();
        comandoMemoria(j, "mnuMostraMemoria")->trigger();
        QTRY_VERIFY(j.w().findChild<QMessageBox*>("caixaAvisoMemoria"));
        auto* caixa = j.w().findChild<QMessageBox*>("caixaAvisoMemoria");
        caixa->close();
        QTRY_VERIFY(!j.w().findChild<QMessageBox*>("caixaAvisoMemoria"));
        j.w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&j.w()));
        j.foca(j.mmo(Portugues), 1, 0);
        QTest::keyClicks(j.mmo(Portugues), "Tchau.");
        teste::acaoNomeada(j.w(), "actSalvarArquivo")->trigger();
        QVERIFY(!j.w().painel(Portugues).FModArq());
        QCOMPARE(teste::Janela::ler(j.caminho("a_BR.txt")), QByteArray("Ol\xe1.\r\nTchau.\r\n"));
        j.foca(j.mmo(Portugues), 0, 0);
        QTest::qWait(500);
        QVERIFY(!j.w().findChild<QMessageBox*>("caixaAvisoMemoria"));
        QVERIFY(!mem(j).painel()->findChild<QLabel*>("lblEstadoMemoria")->text().isEmpty());
        // The damaged file is left as it was.
        QCOMPARE(teste::Janela::ler(mem(j).caminho()), QByteArray(8192, 'x'));
    }
};

VELARUNE_TESTE_JANELA_MAIN(TestMemoriaJanela)
#include "tst_memoriajanela.moc"
