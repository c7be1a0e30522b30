// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <optional>
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "core/settings/inifile.h"
#include "janelateste.h"
#include "ui/app/frmprincipal.h"
#include "ui/tools/buscatexto.h"
#include "ui/platform/memo.h"
#include "arquivosteste.h"
#include "ui/platform/memobruto.h"

using namespace vr;

namespace {

// What the window's switches show when it first paints, the window being `janela`.
class PrimeiraPintura : public QObject {
public:
    // The filter goes on the application object, so paint events of the window's child widgets
    // pass through it as well as its own. It has to be installed before show(), or the first paint
    // could go by unseen.
    PrimeiraPintura(QWidget* janela, QString opcao) : m_janela(janela), m_opcao(std::move(opcao)) {
        qApp->installEventFilter(this);
    }
    // Stays empty until a paint reaches the window or one of its children, and is written once. It
    // also stays empty if no action has the requested name, so the caller must test has_value()
    // before reading it.
    std::optional<bool> marcada; // the switch's check mark at the first paint
protected:
    // Records the switch only while marcada is still empty, so later paints cannot overwrite a
    // wrong first state with a corrected one.
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(o);
        // Objects that are not widgets give a null w and are passed over. isAncestorOf looks
        // within one window only, so a paint of a separate dialog does not count as the window's
        // first.
        if (e->type() == QEvent::Paint && !marcada && w &&
            (w == m_janela || m_janela->isAncestorOf(w))) {
            // The action is looked up at paint time by object name, through all levels of
            // children.
            if (auto* a = m_janela->findChild<QAction*>(m_opcao))
                marcada = a->isChecked();
        }
        // Returning false lets the event go on to its receiver; true would swallow it and the
        // window would not paint.
        return false;
    }
private:
    // Not owned. The test declares the window before the filter object, so the filter is destroyed
    // first and this pointer stays valid while events arrive.
    QWidget* m_janela;
    QString m_opcao;
};

} // namespace

// Drives the real main window, one fresh window per test or data row, against a settings file in a
// temporary folder. Tests that need stored settings write that file before opening the window,
// then act through commands, shortcuts or closing, and read back the widgets and the files on
// disk. Modal boxes are answered by a teste::Respostas object, whose answers must be queued before
// the call that raises the box, since that call does not return until the box is closed.
class TstJanela : public QObject {
    Q_OBJECT
private:
    // One folder serves the whole run. Only the settings file is removed between tests, so text
    // files made by one test are still there for the next; that is why tests use their own names,
    // such as t_EN.txt, n_EN.txt and c_EN.txt.
    QTemporaryDir m_dir;
    QString config() const { return m_dir.filePath("Config.ini"); }
    // Builds a new window on the same settings path at every call, so calling it twice in one test
    // stands for closing the program and starting it again. The window comes back already shown; a
    // test that must act before the first show has to construct TfrmPrincipal itself.
    std::unique_ptr<TfrmPrincipal> abre() { return teste::abreJanela(config()); }
    // Resizes the window so that the area below the menu bar has the given height.
    static void clienteCom(TfrmPrincipal& w, int width, int height) {
        // The first size is an estimate that counts only the menu bar. The layout has to be
        // processed before the central widget's real height can be measured.
        w.resize(width, height + w.menuBar()->height());
        QCoreApplication::processEvents();
        // What the estimate missed, with its sign: if 552 was wanted and the central widget came
        // out at 549, falta is 3 and the window grows by 3; a negative value shrinks it.
        const int falta = height - w.centralWidget()->height();
        if (falta != 0) {
            w.resize(width, w.height() + falta);
            QCoreApplication::processEvents();
        }
    }

private slots:
    // Qt Test calls this before each test function and again before each data row, so every one
    // starts with no stored settings. The result of remove() is ignored because the file may well
    // not exist.
    void init() { QFile::remove(config()); }

    // Qt Test runs these slots in the order declared here. A slot ending in _data is not run as a
    // test; it fills the table for the slot of the same name.
    void primeiroInicio();
    void entradasDosMenus_data();
    void entradasDosMenus();
    void configuracaoGuardada_data();
    void configuracaoGuardada();
    void opcoesLidasAntesDaPrimeiraPintura_data();
    void opcoesLidasAntesDaPrimeiraPintura();
    void opcoesGravadasNaHora_data();
    void opcoesGravadasNaHora();
    void estadoDaJanelaAoFechar();
    void geometria_data();
    void geometria();
    void barraDuasVezesRestaura();
    void areasTrabalho_data();
    void areasTrabalho();
    void fecharSemModificacoesNaoPergunta();
    void fecharSimSalvaComNome();
    void fecharNaoNaoGrava();
    void falhaAoSalvarNoFechamentoMantemAJanela();
    void fecharCanceladoNoDialogoMantemAJanela();
    void configuracaoSomenteLeitura();
    void atalhosComFocoNoEditor_data();
    void atalhosComFocoNoEditor();
    void ordemDoTab();
    void procurarNoEditorComFoco();
    void acessibilidade();
};

// Each row names a menu and the object names of its actions from top to bottom. Separators have
// names too and count as entries, so adding, moving or renaming an entry in any of these menus
// means changing its row here.
void TstJanela::entradasDosMenus_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("entradas");
    // The rooms place their own entries in the window's shared menus: each where the
    // translator has always found it, hidden ones included.
    QTest::newRow("Arquivo") << "Arquivo1"
                             << QStringList{"mnuRecentesEntrada",   "N2",
                                            "mnuAbrirArquivosEntrada", "mnuAbrirPastaTraducao",
                                            "mnuProcurarProjeto",   "mnuRelatorioProjeto",
                                            "N5",                   "mnuSalvarTodos",
                                            "mnuFecharTodos",       "mnuAtualizarVersao",
                                            "N1",                   "Sair1"};
    QTest::newRow("Painel") << "mnuPainel"
                            << QStringList{"mnuCarregaArqPainel",   "mnuSalvaArqPainel",
                                           "mnuFechaArqPainel",     "mnuOrdenaArqPainel",
                                           "mnuReabreCodificacao",  "N4",
                                           "mnuProximoPainel",      "mnuPainelAnterior",
                                           "mnuIrParaPainelIngles", "mnuIrParaPainelEspanhol",
                                           "mnuIrParaPainelPortugues"};
    // The menu bar itself: the rooms' own menus stand before Ajuda.
    QTest::newRow("barra") << "MainMenu"
                           << QStringList{"Arquivo1Entrada",       "mnuEditarEntrada",
                                          "mnuPainelEntrada",      "mnuConfiguracaoEntrada",
                                          "mnuEditOblivionEntrada", "mnuNWNEntrada",
                                          "mnuMemoriaEntrada",     "mnuGlossarioEntrada",
                                          "Ajuda1Entrada"};
    // The separators N3, N5Verificacoes, N8LinhasCorretas and N8ARevisar mark where one group of
    // commands ends and the next begins, so a command put on the wrong side of one fails the
    // comparison even if its neighbours are right.
    QTest::newRow("Editar") << "mnuEditar"
                            << QStringList{"mnuProcurar",           "mnuProcurarProximo",
                                           "mnuSubstituir",         "N3",
                                           "mnuProximaNaoTraduzida", "mnuAnteriorNaoTraduzida",
                                           "mnuIrParaLinha",        "N5Verificacoes",
                                           "mnuProximoAviso",       "mnuAvisoAnterior",
                                           "mnuIgnorarAviso",       "mnuCopiaIngles",
                                           "mnuCopiaEspanhol",      "N8LinhasCorretas",
                                           "mnuMarcarCorreta",      "mnuListaAvisos",
                                           "N8ARevisar",            "mnuProximaARevisar",
                                           "mnuARevisarAnterior",   "mnuMarcarRevisada",
                                           "mnuPreTraduzir"};
    QTest::newRow("Configurações")
        << "mnuConfiguracao"
        << QStringList{"mnuLigarAuxilios",       "NAuxilios",
                       "mnuAreaTrabalhoEntrada", "mnuOrdenarArquivosIniciar",
                       "mnuAutoAbrirArqTraducoes", "mnuAutoRolarHorizontal",
                       "mnuBackupPeriodico",     "mnuMarcaNaoTraduzidas",
                       "mnuMostraBarraEstado",   "NOrtografia",
                       "mnuVerificaOrtografia",  "mnuOrtografiaIngles",
                       "N6Verificacoes",
                       "mnuVerificacoesEntrada", "mnuCopiaLinhaOrigem",
                       "mnuReabrirArquivos",     "NVista",
                       "mnuDestacaLinhaCursor",  "mnuNumerosDeLinha",
                       "mnuProtegeArquivosOrigem", "mnuAceitaExatas"};
    QTest::newRow("Verificações")
        << "mnuVerificacoes"
        << QStringList{"mnuVerificacoesAtivas", "N7Verificacoes",       "mnuVerificaMarcadores",
                       "mnuVerificaNumeros",    "mnuVerificaBrancos",   "mnuVerificaPontuacao",
                       "mnuVerificaComprimento", "mnuVerificaTermosGlossario", "N8Verificacoes",
                       "mnuPerfilVerificacoesEntrada"};
}

// Compares whole ordered lists, so a missing, extra or displaced entry fails alike. Visibility is
// not looked at, which is how hidden entries can be part of the expected lists.
void TstJanela::entradasDosMenus() {
    QFETCH(QString, menu);
    QFETCH(QStringList, entradas);
    auto w = abre();
    QVERIFY(w);
    // The menu bar is a QMenuBar and the others are menus, so it cannot be found by the menu
    // lookup. Both are widgets with an actions() list, and that is all the comparison needs.
    QWidget* alvo = menu == u"MainMenu" ? static_cast<QWidget*>(w->menuBar())
                                         : teste::menuNomeado(*w, menu);
    QStringList nomes;
    for (QAction* a : alvo->actions())
        nomes << a->objectName();
    QCOMPARE(nomes, entradas);
}

// Runs with no settings file, since init() has removed it, so everything checked here is a
// built-in default.
void TstJanela::primeiroInicio() {
    auto w = abre();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Velarune"));
    // The same 800 by 606 is what configuracaoGuardada expects for a stored size that is too
    // small: it is both the default size and the minimum.
    QCOMPARE(w->size(), QSize(800, 606));
    QVERIFY(!(w->windowState() & Qt::WindowMaximized));
    // With the default of three panes all the editors show. The captions are the placeholders, no
    // modified marker is visible, and the line label reads zero because nothing is loaded.
    for (Idioma i : Idiomas) {
        QVERIFY(w->painel(i).mmoArq()->isVisible());
        QCOMPARE(w->painel(i).lblNomeArq()->text(), vr::dadosIdioma(i).legendaPadrao);
        QVERIFY(!w->painel(i).lblModArq()->isVisible());
        QCOMPARE(w->painel(i).lblLinhaArq()->text(), QStringLiteral("Linha: 00000"));
    }
    QVERIFY(teste::acaoNomeada(*w, "actSeta3AreaTrabalho")->isChecked());
    // Of the four options checked here, the periodic backup and the automatic opening of
    // translations start on, while sorting and horizontal scrolling start off.
    // opcoesGravadasNaHora_data relies on these defaults for its rows without a stored value.
    QVERIFY(teste::acaoNomeada(*w, "mnuBackupPeriodico")->isChecked());
    QVERIFY(!teste::acaoNomeada(*w, "mnuOrdenarArquivosIniciar")->isChecked());
    QVERIFY(!teste::acaoNomeada(*w, "mnuAutoRolarHorizontal")->isChecked());
    QVERIFY(teste::acaoNomeada(*w, "mnuAutoAbrirArqTraducoes")->isChecked());
    QVERIFY(w->autoAbrirTraducoes());
    QVERIFY(teste::menuNomeado(*w, "mnuRecentes")->actions().isEmpty());
    QCOMPARE(w->sincronia().mmoComparacao()->wholeText(),
             QStringLiteral("Inglês\r\nEspanhol\r\nPortuguês\r\n"));
    QCOMPARE(w->sincronia().mmoComparacao()->firstVisibleLine(), 0); // the three names show
    // Every speed button shows a picture; the save button has a look of its own when disabled.
    for (Idioma i : Idiomas) {
        const vr::PainelIdioma& p = w->painel(i);
        for (QToolButton* b :
             {p.btnCarregaArq(), p.btnSalvaArq(), p.btnFechaArq(), p.btnOrdenaArq()}) {
            QVERIFY2(!b->icon().pixmap(QSize(16, 16)).isNull(), qPrintable(b->objectName()));
            QVERIFY(!b->toolTip().isEmpty());
        }
        // Rendering both states to images is what shows a real difference: comparing the QIcon
        // objects would say nothing about how the disabled button looks.
        const QImage normal = p.btnSalvaArq()->icon().pixmap(QSize(16, 16)).toImage();
        const QImage desabilitado =
            p.btnSalvaArq()->icon().pixmap(QSize(16, 16), QIcon::Disabled).toImage();
        QVERIFY(normal != desabilitado);
    }
    QCOMPARE(w->painel(Ingles).btnSalvaArq()->toolTip(), QStringLiteral("Salva o arquivo"));
    QVERIFY(!w->findChild<QLineEdit*>("edtOriginal")->isVisible());
    // The workspace command run at the first show leaves the file behind.
    QCOMPARE(IniFile(config()).ReadString("Config", "NumAreasTrabalho", "?"), QStringLiteral("3"));
}

// An invalid QSize in the size column means the size is not checked. The last column is the text
// expected in the file after the window has opened, which may differ from the number of panes in
// use.
void TstJanela::configuracaoGuardada_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("maximizada");
    QTest::addColumn<QSize>("tamanho");
    QTest::addColumn<int>("areas");
    QTest::addColumn<QString>("areasGuardadas");

    // A maximized window takes its size from the screen, so the stored 900 by 700 cannot be
    // expected and the size column is left invalid.
    QTest::newRow("status 2 maximizes, size ignored")
        << QByteArray("[Config]\r\nWindowStatus=2\r\nWindowWidth=900\r\nWindowHeight=700\r\n")
        << true << QSize() << 3 << "3";
    // Width and height are both below the minimum here: 500 becomes 800 and 100 becomes 606.
    QTest::newRow("too small raised to the minimum")
        << QByteArray("[Config]\r\nWindowWidth=500\r\nWindowHeight=100\r\n") << false
        << QSize(800, 606) << 3 << "3";
    // The width is written in hexadecimal: 0x400 is 1024. The row fails if the settings reader
    // stops accepting that notation.
    QTest::newRow("stored size kept")
        << QByteArray("[Config]\r\nWindowWidth=0x400\r\nWindowHeight=700\r\n") << false
        << QSize(1024, 700) << 3 << "3";
    // A pane count outside the usable range falls back to three panes but is not corrected on
    // disk, so the file still says 0. The next row does the same above the range, with 7.
    QTest::newRow("count 0 ignored and kept")
        << QByteArray("[Config]\r\nNumAreasTrabalho=0\r\n") << false << QSize(800, 606) << 3 << "0";
    QTest::newRow("count 7 ignored and kept")
        << QByteArray("[Config]\r\nNumAreasTrabalho=7\r\n") << false << QSize(800, 606) << 3 << "7";
    QTest::newRow("count 1") << QByteArray("[Config]\r\nNumAreasTrabalho=1\r\n") << false
                             << QSize(800, 606) << 1 << "1";
}

// The settings must be on disk before abre(), because the window reads them as it starts.
void TstJanela::configuracaoGuardada() {
    QFETCH(QByteArray, ini);
    QFETCH(bool, maximizada);
    QFETCH(QSize, tamanho);
    QFETCH(int, areas);
    QFETCH(QString, areasGuardadas);
    teste::gravaArquivo(config(), ini);
    auto w = abre();
    QVERIFY(w);
    QCOMPARE(bool(w->windowState() & Qt::WindowMaximized), maximizada);
    if (tamanho.isValid())
        QCOMPARE(w->size(), tamanho);
    QCOMPARE(w->numAreasTrabalho(), areas);
    // Portuguese joins at two panes and Spanish only at three, so a count of 2 skips the Spanish
    // pane although it comes second in the language order.
    QCOMPARE(w->painel(Espanhol).mmoArq()->isVisible(), areas == 3);
    QCOMPARE(w->painel(Portugues).mmoArq()->isVisible(), areas >= 2);
    // Read as text, not as a number, to compare exactly what is stored. The default "?" can only
    // come back if the key is missing.
    QCOMPARE(IniFile(config()).ReadString("Config", "NumAreasTrabalho", "?"), areasGuardadas);
}

void TstJanela::opcoesLidasAntesDaPrimeiraPintura_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QByteArray>("ini");
    // The rooms' switches, each stored on (all are off by default): the window never shows
    // one of them off and then on.
    auto config = [](const char* chave) {
        // Inside this function config is this lambda and hides the config() that gives the file
        // path. For DestacaLinhaCursor it returns a [Config] section holding DestacaLinhaCursor=1.
        return QByteArray("[Config]\r\n") + chave + "=1\r\n";
    };
    QTest::newRow("cursor line") << "mnuDestacaLinhaCursor" << config("DestacaLinhaCursor");
    QTest::newRow("line numbers") << "mnuNumerosDeLinha" << config("NumerosDeLinha");
    QTest::newRow("protected sources")
        << "mnuProtegeArquivosOrigem" << config("ProtegeArquivosOrigem");
    QTest::newRow("exact matches") << "mnuAceitaExatas" << config("AceitaExatasPreTraducao");
    QTest::newRow("untranslated marks") << "mnuMarcaNaoTraduzidas" << config("MarcaNaoTraduzidas");
    QTest::newRow("status bar") << "mnuMostraBarraEstado" << config("MostraBarraEstado");
    QTest::newRow("copy source line") << "mnuCopiaLinhaOrigem" << config("CopiaLinhaOrigem");
    QTest::newRow("spelling") << "mnuVerificaOrtografia" << config("VerificaOrtografia");
    QTest::newRow("memory panel") << "mnuMostraMemoria" << config("MostraMemoria");
    // This option and the one for reopening files live in sections of their own, so their rows
    // spell out the file instead of using the lambda.
    QTest::newRow("checks") << "mnuVerificacoesAtivas"
                            << QByteArray("[Verificacoes]\r\nAtivas=1\r\n");
    QTest::newRow("reopen files") << "mnuReabrirArquivos"
                                  << QByteArray("[Reabrir]\r\nAoIniciar=1\r\n");
}

// Builds the window directly instead of through abre(), because the paint filter must be in place
// between construction and show().
void TstJanela::opcoesLidasAntesDaPrimeiraPintura() {
    QFETCH(QString, menu);
    QFETCH(QByteArray, ini);
    teste::gravaArquivo(config(), ini);
    TfrmPrincipal w(config());
    // The constructor alone leaves the option off even though the file says on. The stored value
    // therefore has to be applied after construction and before the first paint, and this line
    // makes sure the later check is not satisfied by a default.
    QVERIFY(!teste::acaoNomeada(w, menu)->isChecked());
    PrimeiraPintura pintura(&w, menu);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Being exposed does not guarantee that a paint has been delivered yet, so this keeps
    // processing events until the filter has recorded one.
    QTRY_VERIFY(pintura.marcada.has_value());
    // Tests the state as painted; the next line tests the state now. An option applied late would
    // pass the second and fail this one.
    QVERIFY(*pintura.marcada);
    QVERIFY(teste::acaoNomeada(w, menu)->isChecked());
}

// The guardado column is the raw text stored before start-up, and empty means that no file is
// written. depoisDoClique is the text the file must hold after one click, always the opposite of
// the state the option was read as.
void TstJanela::opcoesGravadasNaHora_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QByteArray>("guardado");
    QTest::addColumn<QString>("depoisDoClique");
    QTest::newRow("backup on -> 0") << "mnuBackupPeriodico"
                                    << "BackupPeriodico" << QByteArray() << "0";
    // Text that is not a number counts as the option's default. For the backup that is on, so one
    // click turns it off and stores 0.
    QTest::newRow("backup stored abc reads on -> 0")
        << "mnuBackupPeriodico"
        << "BackupPeriodico" << QByteArray("abc") << "0";
    QTest::newRow("backup stored 0 -> 1") << "mnuBackupPeriodico"
                                          << "BackupPeriodico" << QByteArray("0") << "1";
    QTest::newRow("sort off -> 1") << "mnuOrdenarArquivosIniciar"
                                   << "OrdenaArqIniciar" << QByteArray() << "1";
    // A number other than 0 or 1 still reads as on, so clicking writes 0. Saving always normalizes
    // to 0 or 1 in these rows.
    QTest::newRow("sort stored 2 reads on -> 0") << "mnuOrdenarArquivosIniciar"
                                                 << "OrdenaArqIniciar" << QByteArray("2") << "0";
    QTest::newRow("scroll off -> 1") << "mnuAutoRolarHorizontal"
                                     << "AutoRolagemHorizontal" << QByteArray() << "1";
    QTest::newRow("companions on -> 0") << "mnuAutoAbrirArqTraducoes"
                                        << "AutoAbrirArquivosTraducao" << QByteArray() << "0";
    QTest::newRow("companions off -> 1") << "mnuAutoAbrirArqTraducoes"
                                         << "AutoAbrirArquivosTraducao" << QByteArray("0") << "1";
}

// Toggles the option once and compares with the state found before the click, so the same body
// serves options that start on and options that start off.
void TstJanela::opcoesGravadasNaHora() {
    QFETCH(QString, menu);
    QFETCH(QString, chave);
    QFETCH(QByteArray, guardado);
    QFETCH(QString, depoisDoClique);
    if (!guardado.isEmpty())
        teste::gravaArquivo(config(), "[Config]\r\n" + chave.toLatin1() + "=" + guardado + "\r\n");
    auto w = abre();
    QVERIFY(w);
    auto* opcao = w->findChild<QAction*>(menu);
    QVERIFY(opcao);
    const bool antes = opcao->isChecked();
    opcao->trigger();
    QCOMPARE(opcao->isChecked(), !antes);
    // The window is still open here, so the value must have been written by the click itself and
    // not left for closing.
    QCOMPARE(IniFile(config()).ReadString("Config", chave, "?"), depoisDoClique);
    // This option is also exposed by a getter on the window, which must agree with the check mark
    // right after the click.
    if (menu == "mnuAutoAbrirArqTraducoes")
        QCOMPARE(w->autoAbrirTraducoes(), opcao->isChecked());
}

// Three windows in turn share one settings file: the first stores a normal size, the second
// restores it and is closed maximized, and the third must come up maximized.
void TstJanela::estadoDaJanelaAoFechar() {
    {
        auto w = abre();
        QVERIFY(w);
        // Both numbers are above the 800 by 606 minimum, so they come back unchanged at the next
        // start.
        w->resize(900, 650);
        QVERIFY(w->close());
    }
    // The same object is asked again after the second window closes, so its reads must reflect
    // what is on disk at that time and not what was there when it was created. The defaults of -1
    // tell a missing key from a stored 0.
    IniFile ini(config());
    QCOMPARE(ini.ReadInteger("Config", "WindowStatus", -1), 0);
    QCOMPARE(ini.ReadInteger("Config", "WindowWidth", -1), 900);
    QCOMPARE(ini.ReadInteger("Config", "WindowHeight", -1), 650);
    {
        auto w = abre();
        QVERIFY(w);
        QCOMPARE(w->size(), QSize(900, 650));
        w->showMaximized();
        // The window system may apply the maximized state a little later, and closing before that
        // would store the normal state instead.
        QTRY_VERIFY(w->windowState() & Qt::WindowMaximized);
        QVERIFY(w->close());
    }
    // Closing maximized writes 1, while configuracaoGuardada_data also has a stored 2 that opens
    // maximized. Both values must go on being read that way.
    QCOMPARE(ini.ReadInteger("Config", "WindowStatus", -1), 1);
    auto w = abre();
    QVERIFY(w);
    QVERIFY(w->windowState() & Qt::WindowMaximized);
}

// The window places its controls where the layout arithmetic says, at the design client
// height and an odd one.
void TstJanela::geometria_data() {
    // The tops are listed in language order: English, Spanish, Portuguese. In these rows each
    // visible editor starts 23 pixels below the end of the one above: with three at 552, 24 + 136
    // + 23 = 183 and 183 + 136 + 23 = 342. The strip starts 67 pixels above the bottom without the
    // bar (552 - 67 = 485) and 92 above it with the bar (552 - 92 = 460).
    QTest::addColumn<int>("areas");
    QTest::addColumn<int>("altura");
    QTest::addColumn<bool>("barra");
    QTest::addColumn<QList<int>>("topos"); // editors; -1 = hidden
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("topoFaixa");
    QTest::newRow("1 at 552") << 1 << 552 << false << QList<int>{24, -1, -1} << 457 << 485;
    QTest::newRow("2 at 552") << 2 << 552 << false << QList<int>{24, -1, 264} << 217 << 485;
    QTest::newRow("3 at 552") << 3 << 552 << false << QList<int>{24, 183, 342} << 136 << 485;
    QTest::newRow("1 bar") << 1 << 552 << true << QList<int>{24, -1, -1} << 435 << 460;
    QTest::newRow("2 bar") << 2 << 552 << true << QList<int>{24, -1, 253} << 206 << 460;
    QTest::newRow("3 bar") << 3 << 552 << true << QList<int>{24, 176, 328} << 129 << 460;
    // The odd heights pin down the rounding. One pixel more than 552 moves the strip by one, to
    // 486, and gives the extra pixel to both editors, whose height goes from 217 to 218.
    QTest::newRow("2 at 553") << 2 << 553 << false << QList<int>{24, -1, 265} << 218 << 486;
    QTest::newRow("3 at 555") << 3 << 555 << false << QList<int>{24, 184, 344} << 137 << 488;
    QTest::newRow("3 at 556") << 3 << 556 << false << QList<int>{24, 185, 346} << 138 << 489;
}

// Sizes the client area first, then chooses the panes and shows the bar, so the layout is worked
// out again by the same commands a user would run.
void TstJanela::geometria() {
    QFETCH(int, areas);
    QFETCH(int, altura);
    QFETCH(bool, barra);
    QFETCH(QList<int>, topos);
    QFETCH(int, h);
    QFETCH(int, topoFaixa);
    auto w = abre();
    QVERIFY(w);
    // Room for a client area of 552 above the minimum window size.
    w->setMinimumSize(0, 0);
    clienteCom(*w, 800, altura);
    // Everything below is an exact pixel position that depends on this height, so a wrong size is
    // reported here and not as a puzzling offset later.
    QCOMPARE(w->centralWidget()->height(), altura);
    QAction* cmds[] = {teste::acaoNomeada(*w, "actSeta1AreaTrabalho"), teste::acaoNomeada(*w, "actSeta2AreaTrabalho"), teste::acaoNomeada(*w, "actSeta3AreaTrabalho")};
    // The array starts at 0 and the layouts at 1, so two panes run cmds[1].
    cmds[areas - 1]->trigger();
    // The command toggles the bar, which is hidden at start-up, so one trigger shows it.
    if (barra)
        teste::acaoNomeada(*w, "actSubstituicao")->trigger();
    for (Idioma i : Idiomas) {
        const vr::PainelIdioma& p = w->painel(i);
        QCOMPARE(p.mmoArq()->isVisible(), topos[i] >= 0);
        // A hidden editor keeps whatever geometry it last had, so its position is not checked.
        if (topos[i] < 0)
            continue;
        QCOMPARE(p.mmoArq()->y(), topos[i]);
        QCOMPARE(p.mmoArq()->height(), h);
        // All visible editors are as wide as the English one, which is shown in every layout.
        QCOMPARE(p.mmoArq()->width(), w->painel(Ingles).mmoArq()->width());
        QCOMPARE(p.btnCarregaArq()->y(), topos[i]);
        // The caption sits 16 pixels above its editor, so the first one, over an editor at 24, is
        // at 8.
        QCOMPARE(p.lblNomeArq()->y(), topos[i] - 16);
    }
    QCOMPARE(w->sincronia().mmoComparacao()->y(), topoFaixa);
    QCOMPARE(w->barra().edtOriginal()->isVisible(), barra);
    // The field is placed from the bottom edge: with a height of 552 its top is 524.
    if (barra)
        QCOMPARE(w->barra().edtOriginal()->y(), altura - 28);
}

void TstJanela::barraDuasVezesRestaura() {
    auto w = abre();
    QVERIFY(w);
    // Collects the places of every editor and sort button, hidden or not, and adds the strip at
    // the end. The check below reads the strip as antes.last(), so it must stay last.
    auto lugares = [&] {
        QList<QRect> r;
        for (Idioma i : Idiomas)
            r << w->painel(i).mmoArq()->geometry() << w->painel(i).btnOrdenaArq()->geometry();
        r << w->sincronia().mmoComparacao()->geometry();
        return r;
    };
    const QList<QRect> antes = lugares();
    QTest::keyClick(w.get(), Qt::Key_F11, Qt::ControlModifier);
    QVERIFY(w->barra().edtOriginal()->isVisible());
    QVERIFY(w->barra().btnSubstituir()->isVisible());
    QVERIFY(w->barra().edtNovaPalavra()->isVisible());
    // Showing the bar lifts the strip by 25 pixels, the same step as from 485 to 460 in the
    // geometry table.
    QCOMPARE(w->sincronia().mmoComparacao()->y(), antes.last().y() - 25);
    QVERIFY(!w->barra().edtOriginal()->hasFocus()); // showing the bar takes no focus
    // The bar, the strip and the editors end together; the strip's scroll bar is always there.
    const QRect nova = w->barra().edtNovaPalavra()->geometry();
    // QRect::right() is x + width - 1, hence the 1 added to compare it with a true right edge.
    QCOMPARE(nova.x() + nova.width(), w->painel(Ingles).mmoArq()->geometry().right() + 1);
    QCOMPARE(nova.x() + nova.width(), w->sincronia().mmoComparacao()->geometry().right() + 1);
    QVERIFY(vr::editorBruto(*w->sincronia().mmoComparacao()).horizontalScrollBar()->isVisible());
    QTest::keyClick(w.get(), Qt::Key_F11, Qt::ControlModifier);
    QVERIFY(!w->barra().edtOriginal()->isVisible());
    // Equality of every rectangle proves that hiding the bar undoes the whole layout change, with
    // no pixel lost to rounding on the way.
    QCOMPARE(lugares(), antes);
}

// With one pane the English caption drops the language name and reads just "Arquivo". The captions
// of the hidden panes are checked too, since they keep their full text.
void TstJanela::areasTrabalho_data() {
    QTest::addColumn<int>("areas");
    QTest::addColumn<bool>("abreEspanhol");
    QTest::addColumn<bool>("abrePortugues");
    QTest::addColumn<QStringList>("legendas");
    QTest::newRow("1") << 1 << false << false
                       << QStringList{"Arquivo", "Arquivo em Espanhol", "Arquivo em Português"};
    QTest::newRow("2") << 2 << false << true
                       << QStringList{"Arquivo em Inglês", "Arquivo em Espanhol",
                                      "Arquivo em Português"};
    QTest::newRow("3") << 3 << true << true
                       << QStringList{"Arquivo em Inglês", "Arquivo em Espanhol",
                                      "Arquivo em Português"};
}

void TstJanela::areasTrabalho() {
    QFETCH(int, areas);
    QFETCH(bool, abreEspanhol);
    QFETCH(bool, abrePortugues);
    QFETCH(QStringList, legendas);
    auto w = abre();
    QVERIFY(w);
    // Start from the one-pane layout so that every caption is really rewritten.
    teste::acaoNomeada(*w, "actSeta1AreaTrabalho")->trigger();
    QAction* cmds[] = {teste::acaoNomeada(*w, "actSeta1AreaTrabalho"), teste::acaoNomeada(*w, "actSeta2AreaTrabalho"), teste::acaoNomeada(*w, "actSeta3AreaTrabalho")};
    cmds[areas - 1]->trigger();
    // Exactly one of the three layout commands may be checked, the one just run.
    for (int k = 0; k < 3; ++k)
        QCOMPARE(cmds[k]->isChecked(), k == areas - 1);
    // These are the menu's own entries, separate actions from the commands, so their check marks
    // have to be kept in step with them.
    QCOMPARE(w->findChild<QAction*>("mnu1AreaTrabalho")->isChecked(), areas == 1);
    QCOMPARE(w->findChild<QAction*>("mnu3AreaTrabalho")->isChecked(), areas == 3);
    QVERIFY(w->findChild<QAction*>("mnuAbrirIngles")->isVisible());
    QCOMPARE(w->findChild<QAction*>("mnuAbrirEspanhol")->isVisible(), abreEspanhol);
    QCOMPARE(w->findChild<QAction*>("mnuAbrirPortugues")->isVisible(), abrePortugues);
    for (Idioma i : Idiomas)
        QCOMPARE(w->painel(i).lblNomeArq()->text(), legendas[i]);
    QCOMPARE(IniFile(config()).ReadInteger("Config", "NumAreasTrabalho", -1), areas);

    // A pane holding text keeps its caption; a hidden modified pane hides its marker.
    const QString br = QDir::toNativeSeparators(m_dir.filePath("x_BR.txt"));
    // The file must exist before CarregaArq. Assigning other text afterwards makes the pane differ
    // from it without saving.
    teste::gravaArquivo(br, "linha\r\n");
    w->CarregaArq(Portugues, br);
    w->painel(Portugues).mmoArq()->assignText("outra");
    teste::acaoNomeada(*w, "actSeta1AreaTrabalho")->trigger();
    QVERIFY(!w->painel(Portugues).lblModArq()->isVisible());
    teste::acaoNomeada(*w, "actSeta3AreaTrabalho")->trigger();
    // Showing the pane again must not put the placeholder caption over the loaded file's path.
    QCOMPARE(w->painel(Portugues).lblNomeArq()->text(), br);
    // Once the pane is back, the marker has to follow the pane's own modified flag again.
    QCOMPARE(w->painel(Portugues).lblModArq()->isVisible(), w->painel(Portugues).FModArq());
}

// No answer is queued, so a question at closing would count as unexpected.
void TstJanela::fecharSemModificacoesNaoPergunta() {
    auto w = abre();
    QVERIFY(w);
    teste::Respostas r;
    QVERIFY(w->close());
    // Gives a box that is opened slightly after close() the time to appear before the count is
    // read.
    QTest::qWait(100);
    QCOMPARE(r.inesperadas(), 0);
}

// One modified pane has a file and the other has none, so a single Yes has to lead to both ways of
// saving.
void TstJanela::fecharSimSalvaComNome() {
    const QString en = m_dir.filePath("t_EN.txt");
    const QString br = m_dir.filePath("escolhido_BR.txt");
    teste::gravaArquivo(en, "old\r\n");
    auto w = abre();
    QVERIFY(w);
    w->CarregaArq(Ingles, QDir::toNativeSeparators(en));
    w->painel(Ingles).mmoArq()->assignText("novo\r\n");
    w->painel(Portugues).mmoArq()->assignText("sem nome");
    // Assigning text marks a pane as modified just as typing would; without both flags the close
    // would not have two panes to save.
    QVERIFY(w->painel(Ingles).FModArq());
    QVERIFY(w->painel(Portugues).FModArq());

    // Yes; then the unnamed pane gets the save dialog, which asks before creating the file.
    teste::Respostas r;
    // The answers are used in this order: Yes to saving, the path given to the save dialog, and
    // Yes to creating that file. The English pane already has a name and uses none of them.
    r.caixa(QMessageBox::Yes).salvarComo(br).caixa(QMessageBox::Yes);
    QVERIFY(w->close());
    QVERIFY(r.todasUsadas());
    QCOMPARE(r.textos().first(),
             QStringLiteral("Existem arquivos modificados que não foram salvos. "
                            "Deseja salvá-los antes de fechar o programa?"));
    QCOMPARE(teste::lerArquivo(en), QByteArray("novo\r\n"));
    // The text had no line break at its end and none is added on saving.
    QCOMPARE(teste::lerArquivo(br), QByteArray("sem nome"));
}

// Answering No still closes the window, and the new text is dropped: the file keeps what it held
// before.
void TstJanela::fecharNaoNaoGrava() {
    const QString en = m_dir.filePath("n_EN.txt");
    teste::gravaArquivo(en, "old\r\n");
    auto w = abre();
    QVERIFY(w);
    w->CarregaArq(Ingles, QDir::toNativeSeparators(en));
    w->painel(Ingles).mmoArq()->assignText("novo\r\n");
    teste::Respostas r;
    r.caixa(QMessageBox::No);
    QVERIFY(w->close());
    QVERIFY(r.todasUsadas());
    QCOMPARE(teste::lerArquivo(en), QByteArray("old\r\n"));
}

// A save that fails while closing shows the error and keeps the window open with every text;
// the panes before the failing one are written, the ones after it are not tried.
void TstJanela::falhaAoSalvarNoFechamentoMantemAJanela() {
    const QString en = m_dir.filePath("f_EN.txt");
    const QString br = m_dir.filePath("f_BR.txt");
    teste::gravaArquivo(en, "old\r\n");
    teste::gravaArquivo(br, "velho\r\n");
    // The Spanish file is the one that fails because it is second: there is one pane to save
    // before it and one after it.
    const QString sumiu = m_dir.filePath("sumiu/f_SP.txt"); // its folder vanishes
    QVERIFY(QDir(m_dir.path()).mkdir("sumiu"));
    teste::gravaArquivo(sumiu, "viejo\r\n");
    auto w = abre();
    QVERIFY(w);
    const QString textos[] = {"en\r\n", "es\r\n", "pt\r\n"};
    // Both arrays are indexed by language, so their order must be English, Spanish, Portuguese.
    const QString nomes[] = {en, sumiu, br};
    for (Idioma i : Idiomas) {
        w->CarregaArq(i, QDir::toNativeSeparators(nomes[i]));
        w->painel(i).mmoArq()->assignText(textos[i]);
    }
    // The folder can only go after all three files are loaded. The pane then holds a name that can
    // no longer be created.
    QVERIFY(QDir(m_dir.filePath("sumiu")).removeRecursively());
    teste::Respostas r;
    // Yes to saving, then one more answer to dismiss the error box. Only these two texts may
    // appear, because the Portuguese pane is not reached.
    r.caixa(QMessageBox::Yes).caixa();
    QVERIFY(!w->close());
    QVERIFY(w->isVisible());
    QCOMPARE(r.textos().size(), 2);
    QCOMPARE(r.textos().at(1),
             QStringLiteral("Cannot create file \"%1\". No such file or directory.")
                 .arg(QDir::toNativeSeparators(sumiu)));
    // English was written before the failure and Portuguese still has its old content, which fixes
    // both the order of saving and the stop at the first error.
    QCOMPARE(teste::lerArquivo(en), QByteArray("en\r\n"));
    QCOMPARE(teste::lerArquivo(br), QByteArray("velho\r\n"));
    // All the editors keep the new text, so the user can still save it elsewhere.
    for (Idioma i : Idiomas)
        QCOMPARE(w->painel(i).mmoArq()->wholeText(), textos[i]);
    // Answering No closes without saving.
    r.caixa(QMessageBox::No);
    QVERIFY(w->close());
    QCOMPARE(teste::lerArquivo(br), QByteArray("velho\r\n"));
}

// The save dialog asked for at closing names the pane it is for; cancelling it cancels the
// closing with every text kept, and the panes saved before it stay saved.
void TstJanela::fecharCanceladoNoDialogoMantemAJanela() {
    const QString en = m_dir.filePath("c_EN.txt");
    teste::gravaArquivo(en, "old\r\n");
    auto w = abre();
    QVERIFY(w);
    w->CarregaArq(Ingles, QDir::toNativeSeparators(en));
    w->painel(Ingles).mmoArq()->assignText("novo\r\n");
    w->painel(Portugues).mmoArq()->assignText("sem nome");
    teste::Respostas r;
    QString titulo;
    // The function runs while the dialog is open inside close(), which is the only moment its
    // title can be read. Rejecting it stands for the user pressing Cancel.
    r.caixa(QMessageBox::Yes).depois([&titulo](QWidget* d) {
        titulo = d->windowTitle();
        qobject_cast<QDialog*>(d)->reject();
    });
    QVERIFY(!w->close());
    QVERIFY(r.todasUsadas());
    QCOMPARE(titulo, QStringLiteral("Salvar arquivo em Português"));
    QVERIFY(w->isVisible());
    QCOMPARE(teste::lerArquivo(en), QByteArray("novo\r\n"));
    QCOMPARE(w->painel(Portugues).mmoArq()->wholeText(), QStringLiteral("sem nome"));
    // The pane must stay marked as modified, or the next close would drop its text without asking.
    QVERIFY(w->painel(Portugues).FModArq());
    // The pane's title is set for this one use of the dialog only; if it stayed, later saves of
    // other panes would show the wrong language.
    QVERIFY(w->saveDialog()->windowTitle() != titulo);
    // English is already saved, but Portuguese is still modified, so the second close asks again.
    r.caixa(QMessageBox::No);
    QVERIFY(w->close());
}

// A settings file that cannot be written is reported once at start-up and once at closing;
// the window opens and closes all the same.
void TstJanela::configuracaoSomenteLeitura() {
    const QString bloqueio = m_dir.filePath("arquivo-comum");
    teste::gravaArquivo(bloqueio, "x");
    const QString impossivel = bloqueio + "/Config.ini"; // under a regular file: never writable
    teste::Respostas r;
    // Two answers are queued before the window is even built, since the first report comes during
    // start-up. One is for opening and one for closing.
    r.caixa().caixa();
    TfrmPrincipal w(impossivel);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Waits for the start-up report and fixes its count at one, so that the second message can be
    // tied to closing.
    QTRY_COMPARE(r.textos().size(), 1);
    QCOMPARE(r.textos().first(), "Unable to write to " + impossivel + ". Not a directory.");
    QVERIFY(w.close());
    QTRY_COMPARE(r.textos().size(), 2);
    QCOMPARE(r.inesperadas(), 0);
}

// Each row is the object name of a widget that takes the keyboard. Text editors handle many keys
// themselves, so a shortcut that works in one of them could still be lost in another.
void TstJanela::atalhosComFocoNoEditor_data() {
    QTest::addColumn<QString>("foco");
    QTest::newRow("English pane") << "mmoArqIngles";
    QTest::newRow("Spanish pane") << "mmoArqEspanhol";
    QTest::newRow("Portuguese pane") << "mmoArqPortugues";
    QTest::newRow("strip") << "mmoComparacao";
    QTest::newRow("bar field") << "edtOriginal";
}

void TstJanela::atalhosComFocoNoEditor() {
    QFETCH(QString, foco);
    auto w = abre();
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    teste::acaoNomeada(*w, "actSubstituicao")->trigger(); // the bar shows, so its field can take the focus
    auto* alvo = w->findChild<QWidget*>(foco);
    QVERIFY(alvo);
    alvo->setFocus();
    QTRY_VERIFY(alvo->hasFocus());

    struct Atalho {
        QAction* acao;
        QKeySequence tecla;
    };
    // The order matters. The bar is already showing, so the first Ctrl+F11 hides it and the second
    // brings it back, and the one-pane layout comes last because the check after the loop needs
    // the Spanish entry hidden.
    const Atalho atalhos[] = {
        {teste::acaoNomeada(*w, "actSalvarArquivo"), QKeySequence(Qt::CTRL | Qt::Key_S)},
        {teste::acaoNomeada(*w, "actSalvarTodos"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S)},
        {teste::acaoNomeada(*w, "actFecharTodos"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F)},
        {teste::acaoNomeada(*w, "actSeta2AreaTrabalho"), QKeySequence(Qt::CTRL | Qt::Key_F2)},
        {teste::acaoNomeada(*w, "actSeta3AreaTrabalho"), QKeySequence(Qt::CTRL | Qt::Key_F3)},
        {teste::acaoNomeada(*w, "actSubstituicao"), QKeySequence(Qt::CTRL | Qt::Key_F11)},
        {teste::acaoNomeada(*w, "actSubstituicao"), QKeySequence(Qt::CTRL | Qt::Key_F11)},
        {teste::acaoNomeada(*w, "actSobre"), QKeySequence(Qt::Key_F1)},
        {teste::acaoNomeada(*w, "actSeta1AreaTrabalho"), QKeySequence(Qt::CTRL | Qt::Key_F1)},
    };
    for (const Atalho& a : atalhos) {
        // The spy is created anew for each shortcut, so the count belongs to this key press alone.
        QSignalSpy spy(a.acao, &QAction::triggered);
        // The About box is modal: answered as it comes.
        teste::Respostas caixa;
        if (a.acao == teste::acaoNomeada(*w, "actSobre"))
            caixa.caixa();
        // After a modal box the offscreen platform leaves no window active.
        if (!w->isActiveWindow()) {
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w.get()));
        }
        // The target can be hidden by an earlier shortcut, as the Spanish pane is with two panes
        // and the bar field is after the first Ctrl+F11. In that case the focus stays where Qt
        // moved it.
        if (alvo->isVisible()) {
            alvo->setFocus();
            QTRY_VERIFY(alvo->hasFocus());
        }
        // There may be no focus widget once the target is hidden; the window itself then receives
        // the keys.
        QWidget* f = QApplication::focusWidget();
        QTest::keySequence(f ? f : w.get(), a.tecla);
        // Exactly one trigger is required. Zero means the editor kept the key or two actions share
        // it, as Qt does not trigger an action whose shortcut is ambiguous.
        QVERIFY2(spy.count() == 1,
                 qPrintable(a.tecla.toString() + " did not reach " + a.acao->objectName()));
        QCOMPARE(caixa.inesperadas(), 0);
        QVERIFY(caixa.todasUsadas());
    }
    // The Spanish open command's entry is hidden in the one-pane layout; its shortcut still
    // runs it (and switches to three panes before the dialog).
    QVERIFY(!w->findChild<QAction*>("mnuAbrirEspanhol")->isVisible());
    // The command's name is put together from the language's own name, so it follows the language
    // table.
    QSignalSpy spy(teste::acaoNomeada(*w, "actAbreArq" + vr::dadosIdioma(vr::Espanhol).nome), &QAction::triggered);
    teste::Respostas r;
    // The open dialog is cancelled. The layout has already changed by then, so three panes are
    // expected although no file was chosen.
    r.depois([](QWidget* d) { qobject_cast<QDialog*>(d)->reject(); });
    QWidget* f = QApplication::focusWidget();
    QTest::keySequence(f ? f : w.get(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(w->numAreasTrabalho(), 3);
}

// Tab goes round the three controls of the bar and returns to the first, without leaving for the
// editors.
void TstJanela::ordemDoTab() {
    auto w = abre();
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    teste::acaoNomeada(*w, "actSubstituicao")->trigger();
    w->barra().edtOriginal()->setFocus();
    QTRY_VERIFY(w->barra().edtOriginal()->hasFocus());
    // The key is sent to whatever has the focus at that moment, so each step starts from where the
    // last one really ended.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->barra().edtNovaPalavra()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->barra().btnSubstituir()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->barra().edtOriginal()));
    // Tab in a pane inserts a tab and keeps the focus there.
    Memo* pt = w->painel(Portugues).mmoArq();
    pt->setFocus();
    QTRY_VERIFY(pt->hasFocus());
    QTest::keyClick(pt, Qt::Key_Tab);
    QVERIFY(pt->hasFocus());
    QCOMPARE(pt->wholeText(), QStringLiteral("\t"));
}

// Find works on the focused editor and is offered only where there is text to search.
void TstJanela::procurarNoEditorComFoco() {
    auto w = abre();
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    Memo* pt = w->painel(Portugues).mmoArq();
    pt->assignText("uma ação\r\noutra ação\r\n");
    Memo* en = w->painel(Ingles).mmoArq();
    en->setFocus();
    QTRY_VERIFY(en->hasFocus());
    QVERIFY(!teste::acaoNomeada(*w, "SearchFind1")->isEnabled()); // an empty editor has nothing to search
    pt->setFocus();
    QTRY_VERIFY(pt->hasFocus());
    QVERIFY(teste::acaoNomeada(*w, "SearchFind1")->isEnabled());
    QVERIFY(teste::acaoNomeada(*w, "SearchReplace1")->isEnabled());
    QVERIFY(!teste::acaoNomeada(*w, "SearchFindNext1")->isEnabled()); // no search text yet

    QTest::keySequence(pt, QKeySequence(Qt::CTRL | Qt::Key_F));
    // Taken after the shortcut has been sent, when the dialog is expected to exist.
    QDialog* dlg = w->busca()->findDialog();
    QVERIFY(dlg);
    QTRY_VERIFY(dlg->isVisible());
    dlg->findChild<QLineEdit*>("edtProcurar")->setText("ação");
    dlg->findChild<QPushButton*>("btnLocalizarProxima")->click();
    QCOMPARE(vr::editorBruto(*pt).selectedText(), QStringLiteral("ação"));
    QCOMPARE(pt->lineFromChar(pt->selStart()), 0);
    dlg->close();
    pt->setFocus();
    QTRY_VERIFY(pt->hasFocus());
    QVERIFY(teste::acaoNomeada(*w, "SearchFindNext1")->isEnabled());
    QTest::keyClick(pt, Qt::Key_F3);
    QCOMPARE(pt->lineFromChar(pt->selStart()), 1);
    QCOMPARE(vr::editorBruto(*pt).selectedText(), QStringLiteral("ação"));

    // Replacing all marks the pane modified before the click returns, like typing does.
    w->painel(Portugues).SetModArq(false);
    // The line above clears the flag that assignText had set, so the check at the end can only
    // pass through the replacement.
    QTest::keySequence(pt, QKeySequence(Qt::CTRL | Qt::Key_R));
    QDialog* rep = w->busca()->replaceDialog();
    QVERIFY(rep);
    QTRY_VERIFY(rep->isVisible());
    const auto campos = rep->findChildren<QLineEdit*>();
    // The field for the new text gets "acção" and the other gets "ação". The new text does not
    // contain the old one, so the count of 2 and the result are unambiguous.
    for (QLineEdit* c : campos)
        c->setText(c->objectName() == "edtSubstituirPor" ? "acção" : "ação");
    // Queued before the click, because the box with the count opens inside the click and holds it
    // until it is answered.
    teste::Respostas respostas;
    respostas.caixa();
    rep->findChild<QPushButton*>("btnSubstituirTodas")->click();
    QCOMPARE(respostas.textos(), QStringList{QStringLiteral("2 ocorrências substituídas.")});
    QCOMPARE(pt->wholeText(), QStringLiteral("uma acção\r\noutra acção\r\n"));
    // Read straight after the click with no waiting, so the flag must be set as part of the
    // replacement.
    QVERIFY(w->painel(Portugues).FModArq());
    rep->close();
}

// Screen readers reach every label with its text and every editor with its contents.
void TstJanela::acessibilidade() {
    auto w = abre();
    QVERIFY(w);
    w->painel(Portugues).mmoArq()->assignText("olá\r\nmundo");
    for (Idioma i : Idiomas) {
        const vr::PainelIdioma& p = w->painel(i);
        for (QLabel* l : {p.lblNomeArq(), p.lblLinhaArq()}) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(l);
            QVERIFY(a);
            QCOMPARE(a->text(QAccessible::Name), l->text());
        }
        // The memo's one child is its text.
        QAccessibleInterface* e = QAccessible::queryAccessibleInterface(p.mmoArq())->child(0);
        QVERIFY(e);
        QVERIFY(e->textInterface());
        // The accessible text must have the same length and line breaks as wholeText(), since
        // positions given to a screen reader count characters in it.
        QCOMPARE(e->textInterface()->text(0, e->textInterface()->characterCount()),
                 p.mmoArq()->wholeText());
        QVERIFY(!e->text(QAccessible::Name).isEmpty());
    }
    // Walking the tree from the window, as a screen reader or the real-window checks do, the
    // first editable text under a pane's name is the pane's memo's text, with the pane's text.
    const auto primeiroChamado = [&](const QString& nome) -> QAccessibleInterface* {
        // The list holds the nodes still to visit, the next one first, beginning with the window.
        QList<QAccessibleInterface*> pilha{QAccessible::queryAccessibleInterface(w.get())};
        while (!pilha.isEmpty()) {
            QAccessibleInterface* a = pilha.takeFirst();
            // The role is tested together with the name because other elements, such as the memo
            // around the text, may carry the same name.
            if (a->role() == QAccessible::EditableText && a->text(QAccessible::Name) == nome)
                return a;
            QList<QAccessibleInterface*> filhos;
            // A child can be null, so it is tested before it joins the list.
            for (int k = 0; k < a->childCount(); ++k)
                if (QAccessibleInterface* f = a->child(k))
                    filhos << f;
            // Putting the children in front gives a depth-first walk in reading order: if A and B
            // are waiting and A has children A1 and A2, the list becomes A1, A2, B.
            pilha = filhos + pilha;
        }
        // Reached only when the whole tree has been visited, and the caller then fails on the
        // null.
        return nullptr;
    };
    for (Idioma i : Idiomas) {
        const vr::PainelIdioma& p = w->painel(i);
        QAccessibleInterface* e = primeiroChamado(p.mmoArq()->accessibleName());
        QVERIFY(e);
        // The text found by name must belong to this pane's memo and not to another editor that
        // happens to have the same name.
        QCOMPARE(e->parent()->object(), static_cast<QObject*>(p.mmoArq()));
        QCOMPARE(e->textInterface()->text(0, e->textInterface()->characterCount()),
                 p.mmoArq()->wholeText());
    }
    // The strip is built like the panes' memos, with its text as first child, and must begin with
    // the English line.
    QAccessibleInterface* faixa =
        QAccessible::queryAccessibleInterface(w->sincronia().mmoComparacao())->child(0);
    QVERIFY(faixa && faixa->textInterface());
    QVERIFY(faixa->textInterface()
                ->text(0, faixa->textInterface()->characterCount())
                .startsWith(QStringLiteral("Inglês")));
    QAccessibleInterface* botao =
        QAccessible::queryAccessibleInterface(w->painel(Ingles).btnSalvaArq());
    // The button shows only a picture, so its accessible name has to come from elsewhere; it is
    // the same text as the tooltip checked in primeiroInicio.
    QCOMPARE(botao->text(QAccessible::Name), QStringLiteral("Salva o arquivo"));
}

// The class is declared in a .cpp file, so the moc output has to be included after it, or its
// meta-object code would be missing at link time.
VELARUNE_TESTE_JANELA_MAIN(TstJanela)
#include "tst_janela.moc"
