// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/frmprincipal.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFontDatabase>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPushButton>
#include <QScreen>
#include <QSessionManager>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>

#include "core/memory/local.h"
#include "core/settings/caminhoconfig.h"
#include "ui/app/perguntamodificados.h"
#include "ui/panes/painelidioma.h"
#include "ui/panes/reaberturacodificacao.h"
#include "ui/services/servicobackup.h"
#include "ui/services/reaberturaarquivos.h"
#include "ui/services/recuperacaobackup.h"
#include "ui/services/janelaajuda.h"
#include "ui/services/sobre.h"
#include "ui/services/vigiaarquivos.h"
#include "ui/tools/auxiliostradutor.h"
#include "ui/tools/barraestadotraducao.h"
#include "ui/tools/opcoesvista.h"
#include "ui/tools/correcoesformatacao.h"
#include "ui/tools/naotraduzidas.h"
#include "ui/tools/copialinhaorigem.h"
#include "ui/tools/verificacoeslinhas.h"
#include "ui/versao/atualizacaoversao.h"
#include "core/checks/avisosignorados.h"
#include "ui/tools/navegacaolinhas.h"
#include "ui/tools/linhascorretas.h"
#include "ui/checks/listaavisos.h"
#include "ui/tools/ortografia.h"
#include "ui/tools/dicionario.h"
#include "ui/tools/focopaineis.h"
#include "ui/memory/memoriatraducao.h"
#include "ui/glossary/glossario.h"
#include "core/glossary/armazemglossario.h"
#include "ui/projeto/projetotraducao.h"
#include "ui/platform/aparencia.h"
#include "ui/platform/comandos.h"
#include "ui/tools/buscatexto.h"
#include "ui/platform/dialogoarquivo.h"
#include "ui/platform/errorbox.h"
#include "ui/platform/legenda.h"
#include "ui/platform/memo.h"
#include "ui/sync/sincroniapaineis.h"
#include "ui/tools/barrasubstituicao.h"

// The pictures live in the ui library; a static library's resources must be registered by hand.
static void registraRecursos() {
    // Q_INIT_RESOURCE declares a function of the global namespace, so it cannot be used inside a
    // namespace. That is why this helper stands above "namespace vr" and the constructor calls it
    // from there.
    Q_INIT_RESOURCE(velarune);
}

namespace vr {

// The dialog is kept once made, so whatever a caller changes on it is still there the next time.
// actAbreArqExecute, which gives it a title per language, therefore puts "Abrir arquivo" back
// through a scope guard, also when the user cancels or the load fails.
QFileDialog* TfrmPrincipal::openDialog() {
    // Built on first use: a file dialog starts reading its folder as soon as it exists.
    if (!m_OpenDialog)
        m_OpenDialog = criaDialogoArquivo(this, "OpenDialog", QFileDialog::AcceptOpen);
    return m_OpenDialog;
}

// Kept between uses like the open dialog. perguntaNomeSalvar selects the proposed name before each
// showing and restores the window title on leaving, so one pane's title does not appear over
// another pane's save.
QFileDialog* TfrmPrincipal::saveDialog() {
    if (!m_SaveDialog)
        m_SaveDialog = criaDialogoArquivo(this, "SaveDialog", QFileDialog::AcceptSave);
    return m_SaveDialog;
}

// The four steps at the end depend on their order. criaComandos connects to m_busca and
// m_navegacao, which criaControles builds; criaMenus makes entries for the commands and calls
// criaMenu on the objects of criaControles; FormCreate then finds all of it in place. A configPath
// given by the caller is used as it is, and only an empty one is worked out here.
TfrmPrincipal::TfrmPrincipal(const QString& configPath, QWidget* parent)
    : QMainWindow(parent), m_configPath(configPath) {
    registraRecursos();
    setObjectName(QStringLiteral("frmPrincipal"));
    // Beside the executable where the program may keep it there, else in the user's
    // configuration folder.
    if (m_configPath.isEmpty())
        m_configPath = configFilePath(QCoreApplication::applicationDirPath(), userConfigDir());
    // Read once the path is settled and before anything here opens the settings file. Asked later,
    // after a setting had been written, the file would exist and a first start would look like any
    // other.
    m_primeiroInicio = !QFileInfo::exists(m_configPath);
    setWindowTitle(QStringLiteral("Velarune"));
    setFont(fonte(QStringLiteral("MS Sans Serif"), QFontDatabase::GeneralFont, 11));
    criaControles();
    criaComandos();
    criaMenus();
    FormCreate();
}

TfrmPrincipal::~TfrmPrincipal() {
    // Closing the widget moves the focus after this destructor has run; the handlers bound to
    // the application's focus changes must not reach a half-destroyed window.
    disconnect(qApp, nullptr, this, nullptr);
    // The timer is a child object, destroyed by the base class after this class's own members are
    // gone. Stopping it here means no tick can call into m_backup during that time.
    m_Relogio->stop();
}

// Opens the settings on the first call and hands out the same IniFile from then on, so a value
// written by one object is seen by the others. The window owns it: the reference is good only
// while the window lives. The objects built in criaControles receive a function that calls this
// method rather than the reference, which leaves the file unopened until one of them asks.
IniFile& TfrmPrincipal::ArquivoConfig() {
    if (!m_FConfig)
        m_FConfig = std::make_unique<IniFile>(m_configPath);
    return *m_FConfig;
}

// ---------------------------------------------------------------------------------------------
// Controls

void TfrmPrincipal::criaControles() {
    // The order of construction below is a dependency order: each object takes pointers to ones
    // made before it. The panes come first, then the synchronisation, the substitution bar and the
    // tools that use them. Several callbacks read menu entries such as mnuBackupPeriodico, which
    // exist only after criaMenus; they may be stored here but must not be called before then.
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    m_client->setAutoFillBackground(true);
    m_client->setBackgroundRole(QPalette::Button);
    setCentralWidget(m_client);
    // eventFilter picks out this widget's resize events and runs FormResize, so the layout follows
    // the area left for the panes and not only the outer size of the window.
    m_client->installEventFilter(this);

    // m_paineis must be filled completely before the next statement, because the array is handed
    // over as a whole to most of the objects below. The panes belong to m_client, which destroys
    // them.
    for (Idioma i : Idiomas)
        m_paineis[i] = new PainelIdioma(i, m_client);
    // The menu entry does not exist yet, so the function reads its state at the time of the
    // question. That also makes a change of the option take effect without telling the
    // synchronisation.
    m_sincronia = new SincroniaPaineis(m_paineis, m_client,
                                       [this] { return mnuAutoRolarHorizontal->isChecked(); });
    m_barra = new BarraSubstituicao(m_paineis[Portugues], m_paineis[Ingles], m_sincronia, m_client);

    // The handlers capture i by value, since the loop variable is gone by the time a button is
    // clicked. Each click runs inside guarded, so a failure is dealt with there and does not
    // travel out through Qt's event loop.
    for (Idioma i : Idiomas) {
        PainelIdioma* p = m_paineis[i];
        connect(p->btnSalvaArq(), &QToolButton::clicked, this,
                [this, i] { guarded([&] { btnSalvaArqClick(i); }); });
        // btnFechaArqClick empties the pane without a question, so the button goes through
        // FechaArqPerguntando. Callers of the plain one ask beforehand, as actFecharTodosExecute
        // does before FechaTodos.
        connect(p->btnFechaArq(), &QToolButton::clicked, this,
                [this, i] { guarded([&] { FechaArqPerguntando(i); }); });
        connect(p->btnCarregaArq(), &QToolButton::clicked, this,
                [this, i] { guarded([&] { btnCarregaArqClick(i); }); });
        connect(p->btnOrdenaArq(), &QToolButton::clicked, this,
                [this, i] { guarded([&] { btnOrdenaArqClick(i); }); });
        // An edit can change whether there is anything to search, so the search commands are
        // enabled or disabled again on each change of text and not only when the focus moves.
        connect(p->mmoArq(), &Memo::memoChanged, this, [this] { AtualizaComandosBusca(); });
        connect(p, &PainelIdioma::atividade, this,
                [this](const QString& a) { setWindowTitle(tituloDaAtividade(a)); });
        connect(p, &PainelIdioma::alterado, this, [this] { m_descartadoNaSessao = false; });
    }
    PerguntaModificados::Ligacoes pergunta;
    pergunta.paineis = m_paineis;
    pergunta.janela = this;
    // An empty result means that the dialog was left without a name, so nothing may be saved under
    // it.
    pergunta.nomeParaSalvar = [this](Idioma i) {
        // Titled with the pane it is for, the placeholder caption proposed.
        QString legenda = dadosIdioma(i).legendaPadrao;
        // This writes to a copy, and QString detaches on writing, so the caption in the language
        // table keeps its capital. For Portuguese "Arquivo em Português" becomes "arquivo em
        // Português" and the title reads "Salvar arquivo em Português". The caption must not be
        // empty, as its first character is written.
        legenda[0] = legenda[0].toLower();
        return perguntaNomeSalvar(m_paineis[i]->legenda(), QStringLiteral("Salvar ") + legenda);
    };
    m_perguntaModificados = std::make_unique<PerguntaModificados>(std::move(pergunta));
    // A logout asks as the quit does.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& sessao) {
        // Asking needs the session's leave; without it nothing can be asked, and the logout
        // goes on (the backup copies keep what was not saved).
        const bool podePerguntar = sessao.allowsInteraction();
        // Starts as true so that an error caught by guarded lets the logout go on; only an
        // explicit false from SessaoTerminando holds it back.
        bool continua = true;
        guarded([&] { continua = SessaoTerminando(podePerguntar); });
        if (!continua)
            sessao.cancel();
        // Leave to interact was taken only if allowsInteraction said yes, so only then is it given
        // back, and not before the questions are over: until then other programs wait for their
        // turn. The connection is direct because cancel must reach the session manager while the
        // signal is still being delivered.
        if (podePerguntar)
            sessao.release();
    }, Qt::DirectConnection);
    // The comparison strip's editor is not one of m_paineis, so the loop above did not connect it.
    // The same goes for the substitution bar below.
    connect(m_sincronia->mmoComparacao(), &Memo::memoChanged, this,
            [this] { AtualizaComandosBusca(); });
    connect(m_barra, &BarraSubstituicao::textoAlterado, this, [this] { AtualizaComandosBusca(); });

    m_correcoes = new CorrecoesFormatacao(m_paineis, m_sincronia, m_barra, this);
    m_naoTraduzidas =
        new NaoTraduzidas(m_paineis[Ingles]->mmoArq(), m_paineis[Portugues]->mmoArq(), this);
    // Only the marks are switched off. The object itself is passed on to the status bar, the line
    // navigation and the correct-lines tool, which use it whether or not the marks show.
    m_naoTraduzidas->setMarcasVisiveis(false);
    m_barraEstado = new BarraEstadoTraducao(this, m_paineis, m_naoTraduzidas);
    m_navegacao = new NavegacaoLinhas(m_paineis, m_sincronia, m_naoTraduzidas, this);
    m_focoPaineis = new FocoPaineis(m_paineis, m_sincronia->mmoComparacao(), this);
    m_verificacoes = new VerificacoesLinhas(
        m_paineis[Ingles]->mmoArq(), m_paineis[Portugues]->mmoArq(),
        [this] {
            // A pane without a file still has a caption, but that is a placeholder and no path.
            // temCaminho is therefore asked first, and an unnamed text yields an empty string.
            return m_paineis[Portugues]->temCaminho() ? m_paineis[Portugues]->caminho()
                                                      : QString();
        },
        checks::AvisosIgnorados::caminhoAoLadoDe(m_configPath), m_navegacao, this);
    m_copiaLinha = new CopiaLinhaOrigem(m_paineis, m_sincronia, m_navegacao, this);
    m_linhasCorretas = new LinhasCorretas(m_paineis[Ingles], m_paineis[Portugues],
                                          m_naoTraduzidas, m_verificacoes, this);
    m_listaAvisos = new ListaAvisos(this, m_paineis[Ingles]->mmoArq(),
                                    m_paineis[Portugues]->mmoArq(), m_verificacoes, m_navegacao);
    ReaberturaCodificacao::Ligacoes reabreCodificacao;
    reabreCodificacao.janela = this;
    reabreCodificacao.painelAlvo = [this]() -> std::optional<Idioma> {
        const Idioma i = m_navegacao->painelAlvo();
        // painelAlvo falls back on the Portuguese pane when no editor has the focus, and in the
        // one-pane layout that pane is hidden. An empty optional then says that there is no pane
        // to act on, so a file the user cannot see is not reopened.
        return m_paineis[i]->mmoArq()->isVisibleTo(this) ? std::optional(i) : std::nullopt;
    };
    reabreCodificacao.confirma = [this](Idioma i) {
        return m_perguntaModificados->confirma(
            {i}, QStringLiteral("O texto deste painel foi modificado e não foi salvo. Deseja "
                                "salvá-lo antes de reabrir o arquivo?"));
    };
    // Calls CarregaArq and not btnCarregaArqClick: no file dialog, no companions opened and no
    // entry in the recent files. CarregaArq also asks nothing about a modified text, so confirma
    // above has to be called and answered with true first.
    reabreCodificacao.recarrega = [this](Idioma i, codificacao::Codificacao c) {
        CarregaArq(i, m_paineis[i]->caminho(), c);
    };
    reabreCodificacao.vaiParaLinha = [this](Idioma i, int n) {
        m_navegacao->vaiParaLinha(i, n);
    };
    m_reaberturaCodificacao =
        new ReaberturaCodificacao(m_paineis, std::move(reabreCodificacao), this);
    connect(m_reaberturaCodificacao, &ReaberturaCodificacao::mensagem, this,
            [this](const QString& texto) { m_barraEstado->mensagem(texto, 10000); });

    // Another program's changes to the panes' files: read again, asked about or reported.
    VigiaArquivos::Ligacoes vigia;
    vigia.janela = this;
    vigia.recarrega = [this](Idioma i) {
        Memo* m = m_paineis[i]->mmoArq();
        // Read before the load, which replaces the text and the caret position with it. An index
        // of -1 asks for the line the caret is on.
        const int linha = m->lineFromChar(-1);
        // In the encoding the translator chose for it, if one was.
        CarregaArq(i, m_paineis[i]->caminho(), m_paineis[i]->codificacaoEscolhida());
        // Back at the line the translator was on, the focus left where it is.
        const int n = std::clamp(linha, 0, std::max(m->count() - 1, 0));
        m->setSelStart(std::max(m->lineIndex(n), 0));
        m->scrollToCaret();
        m_sincronia->AtualizaLinha(i, n);
    };
    m_vigiaArquivos = new VigiaArquivos(m_paineis, std::move(vigia), this);
    connect(m_vigiaArquivos, &VigiaArquivos::aviso, this,
            [this](const QString& texto) { m_barraEstado->mensagem(texto, 10000); });
    // The bar was built before the checks, since the checks need the navigation and that came
    // after it. It therefore gets them through a setter, and the count of lines to revise through
    // setARevisar further down.
    m_barraEstado->setVerificacoes(m_verificacoes, m_sincronia);
    connect(m_verificacoes, &VerificacoesLinhas::mensagem, this,
            [this](const QString& texto) { m_barraEstado->mensagem(texto, 8000); });
    connect(m_listaAvisos, &ListaAvisos::mensagem, this,
            [this](const QString& texto) { m_barraEstado->mensagem(texto, 8000); });
    connect(m_linhasCorretas, &LinhasCorretas::erro, this,
            [this](const QString& texto) { showErrorBox(texto, this); });
    connect(m_verificacoes, &VerificacoesLinhas::mensagem, this,
            [this](const QString& texto) { m_barraEstado->mensagem(texto, 8000); });
    // The strip tells what the Portuguese line it shows fails.
    m_verificacoes->vigiaDicas(m_sincronia->mmoComparacao(),
                               [this] { return m_sincronia->FLinhaArq(Portugues); });

    // Must come before the glossary, the version update and the project: the first and last take
    // their location from m_memoria->caminho(), and the version update takes the object itself.
    m_memoria = new MemoriaTraducao(
        m_paineis, m_sincronia, this,
        memoria::localDaMemoria(QCoreApplication::applicationDirPath(), m_configPath),
                                    [this]() -> IniFile& { return ArquivoConfig(); });
    // The room's notes go to the status bar while it is shown; only the bar's own room makes it.
    connect(m_memoria, &MemoriaTraducao::mensagem, this,
            [this](const QString& texto) { m_barraEstado->mensagem(texto, 8000); });
    // The glossary: its file beside the memory's; its check joins the checks room.
    m_glossario = new Glossario(m_paineis, m_sincronia, this,
                                glossario::caminhoGlossario(m_memoria->caminho()),
                                [this]() -> IniFile& { return ArquivoConfig(); });
    m_glossario->ligaVerificacoes(m_verificacoes);
    connect(m_glossario, &Glossario::mensagem, this,
            [this](const QString& texto) { m_barraEstado->mensagem(texto, 8000); });
    // The values in the braces are matched by position, so their order has to follow the receiving
    // type. The last one is a pointer to the record inside m_linhasCorretas, which must therefore
    // be built already and must live as long as this object uses it.
    m_atualizacaoVersao = new AtualizacaoVersao(
        {m_paineis, m_sincronia, m_navegacao, m_memoria, this,
         [this](Idioma i) { return legendaVazia(i); },
         [this] {
             // A dialog of its own for each request, so the title set here does not stay on the
             // one that openDialog keeps.
             QFileDialog* d = criaDialogoArquivo(this, "DialogoNovaVersao", QFileDialog::AcceptOpen);
             d->setWindowTitle(QStringLiteral("Arquivo inglês da nova versão"));
             // Cancelling and accepting without a file both give an empty string, since value(0)
             // on an empty list returns a default QString instead of failing as first() would.
             const QString escolhido =
                 executaDialogoArquivo(d) == QDialog::Accepted ? d->selectedFiles().value(0) : QString();
             // The dialog is a child of the window, so without this one more would pile up per
             // request until the window closes. The chosen name has been copied out before.
             d->deleteLater();
             return escolhido;
         },
         &m_linhasCorretas->registro()},
        this);
    connect(m_atualizacaoVersao, &AtualizacaoVersao::mensagem, this,
            [this](const QString& texto) { m_barraEstado->mensagem(texto, 10000); });
    // The bar fetches the count through this function whenever it needs it. The signal connected
    // next only says that the number changed and carries no value for the bar to keep.
    m_barraEstado->setARevisar([this] { return m_atualizacaoVersao->contagem(); });
    connect(m_atualizacaoVersao, &AtualizacaoVersao::contagemMudou, this,
            [this] { m_barraEstado->contagensMudaram(); });
    // The command is looked up by its object name at the time of the request, because criaMenus
    // has not run yet. If no action has that name the request does nothing, so a renamed action
    // breaks this without any message. Going through trigger also respects a disabled command,
    // which does not fire.
    connect(m_barraEstado, &BarraEstadoTraducao::atualizacaoPedida, this, [this] {
        if (QAction* a = findChild<QAction*>(QStringLiteral("actAtualizarVersao")))
            a->trigger();
    });
    // The translation folder as a project: its panel, the search across its files, its report.
    ProjetoTraducao::Ligacoes projeto{m_paineis, this, m_navegacao, m_verificacoes,
                                      [this]() -> IniFile& { return ArquivoConfig(); },
                                      m_memoria->caminho(),
                                      [this](const projeto::TextoProjeto& t) {
                                          // False means that the user cancelled the question about
                                          // modified texts and nothing was closed or opened. True
                                          // also covers a text that was already in the panes, in
                                          // which case nothing is loaded again.
                                          return AbreTextoDoProjeto(t);
                                      }};
    m_projetoTraducao = new ProjetoTraducao(std::move(projeto));
    connect(m_projetoTraducao, &ProjetoTraducao::mensagem, this,
            [this](const QString& texto) { m_barraEstado->mensagem(texto, 8000); });

    // Spelling: the translator's own words are kept beside the settings file.
    m_ortografia =
        new Ortografia(m_paineis[Ingles]->mmoArq(), m_paineis[Portugues]->mmoArq(), m_sincronia->mmoComparacao(), this);
    m_ortografia->setListaPessoal(
        spelling::Corretor::caminhoListaPessoal(QFileInfo(m_configPath).absolutePath()));
    connect(m_ortografia, &Ortografia::erro, this, [this](const QString& m) { showErrorBox(m, this); });
    // The glossary's Portuguese terms are never misspellings.
    connect(m_glossario, &Glossario::palavrasPortuguesasMudaram, m_ortografia,
            [this] { m_ortografia->defineTermosAceitos(m_glossario->palavrasPortuguesas()); });
    // The aids' switches: the marks, the bar and the checks share the untranslated-lines
    // engine and the bar.
    connect(m_verificacoes, &VerificacoesLinhas::interruptoresMudaram, this,
            [this] { AtualizaAuxilios(); });
    connect(m_naoTraduzidas, &NaoTraduzidas::interruptorMudou, this, [this] { AtualizaAuxilios(); });
    connect(m_barraEstado, &BarraEstadoTraducao::interruptorMudou, this,
            [this] { AtualizaAuxilios(); });

    ReaberturaArquivos::Ligacoes reabertura;
    reabertura.paineis = m_paineis;
    reabertura.config = [this]() -> IniFile& { return ArquivoConfig(); };
    // Loads through CarregaArq alone, so the files brought back neither pull in companions nor
    // change the order of the recent list.
    reabertura.carrega = [this](Idioma i, const QString& nome,
                                std::optional<codificacao::Codificacao> escolhida) {
        CarregaArq(i, nome, escolhida);
    };
    reabertura.vaiParaLinha = [this](Idioma i, int linha) { m_navegacao->vaiParaLinha(i, linha); };
    reabertura.janela = this;
    m_reabertura = new ReaberturaArquivos(std::move(reabertura), this);

    ServicoBackup::Ligacoes backup;
    backup.painel = [this](int i) {
        // The backup service counts panes with plain integers, so the index is converted here. It
        // must be one of the positions of m_paineis, as nothing checks it.
        PainelIdioma* p = m_paineis[size_t(i)];
        // The text is given as a function and not as a value: converting a whole pane to UTF-8 is
        // costly, and this way it happens only if the service calls it. The lambda holds the pane
        // pointer, so what it returns is the text at the time of the call and not at the time of
        // the snapshot.
        return InstantaneoPainel{p->count() > 0, p->FModArq(),
                                 [p] { return p->mmoArq()->utf8Text(); }, p->formato()};
    };
    backup.opcaoLigada = [this] { return mnuBackupPeriodico->isChecked(); };
    backup.config = [this]() -> IniFile& { return ArquivoConfig(); };
    // The backup names the whole caption; the panes' activities go through tituloDaAtividade.
    backup.legenda = [this](const QString& t) { setWindowTitle(t); };
    backup.relataErro = [this](const QString& m) { showErrorBox(m, this); };
    // The copies go where the settings file is: beside the executable when the program may
    // write there, else in the user's configuration folder, where an installed program can
    // write them.
    backup.pasta = QDir::toNativeSeparators(QFileInfo(m_configPath).absolutePath() + u'/');
    m_backup = new ServicoBackup(std::move(backup), this);

    RecuperacaoBackup::Ligacoes recuperacao;
    recuperacao.arquivoDoPainel = [this](Idioma i) {
        return m_paineis[i]->temCaminho() ? m_paineis[i]->caminho() : QString();
    };
    // Any text counts as occupied, also one without a file name or without changes.
    recuperacao.painelOcupado = [this](Idioma i) { return m_paineis[i]->count() > 0; };
    recuperacao.abreNoPainel = [this](Idioma i, const QByteArray& texto,
                                      const codificacao::Formato& formato) {
        // Unnamed, so a save asks where: the copy never goes over a file by itself.
        m_paineis[i]->AbreSemNome(texto, legendaVazia(i), formato);
    };
    // A recovered text goes into this run's copies at once: a second crash offers it again.
    recuperacao.aberta = [this](Idioma i, const QString& c) { m_backup->recuperada(i, c); };
    // This callback and the one above it reach m_backup, which is why the backup service is built
    // before the recovery.
    recuperacao.jaNoArquivo = [this](const QString& c) { m_backup->jaNoArquivo(c); };
    recuperacao.relataErro = [this](const QString& m) { showErrorBox(m, this); };
    recuperacao.janela = this;
    m_recuperacao = new RecuperacaoBackup(std::move(recuperacao), this);

    m_Relogio = new QTimer(this);
    m_Relogio->setObjectName(QStringLiteral("Relogio"));
    m_Relogio->setInterval(1000);
    connect(m_Relogio, &QTimer::timeout, this, [this] { guarded([&] { m_backup->RelogioTimer(); }); });
    // Started before the menus exist, although a tick leads to opcaoLigada and so to
    // mnuBackupPeriodico. That works because a timer fires only from the event loop, and by then
    // criaMenus has run.
    m_Relogio->start();

    m_busca = new BuscaTexto(this);
    m_busca->acompanha(m_paineis, m_sincronia);

    m_opcoesVista = new OpcoesVista(m_paineis, this);
    m_auxilios = new AuxiliosTradutor(this);
    connect(m_auxilios, &AuxiliosTradutor::mensagem, this,
            [this](const QString& texto) { m_barraEstado->mensagem(texto, 8000); });
}

// ---------------------------------------------------------------------------------------------
// Commands and menus

void TfrmPrincipal::criaComandos() {
    // Commands live on the window, so their shortcuts work whether or not a menu shows them.
    auto criaComando = [this](const char* name, const QString& caption, const QKeySequence& key) {
        // The qualified name is needed: inside this initializer the bare name would mean the
        // lambda being defined and not the function of the namespace.
        return vr::criaComando(this, name, caption, key);
    };
    // For commands whose handler is a method of the window without arguments. Those that need a
    // pane, or that belong to another object, are connected one by one below.
    auto run = [this](QAction* a, auto handler) {
        connect(a, &QAction::triggered, this,
                [this, handler] { guarded([&] { (this->*handler)(); }); });
    };
    actSalvarArquivo = criaComando("actSalvarArquivo", QStringLiteral("Salvar"),
                                   QKeySequence(Qt::CTRL | Qt::Key_S));
    run(actSalvarArquivo, &TfrmPrincipal::actSalvarArquivoExecute);

    SearchFind1 =
        criaComando("SearchFind1", QStringLiteral("&Procurar"), QKeySequence(Qt::CTRL | Qt::Key_F));
    SearchFindNext1 = criaComando("SearchFindNext1", QStringLiteral("Procurar pró&ximo"),
                                  QKeySequence(Qt::Key_F3));
    SearchReplace1 = criaComando("SearchReplace1", QStringLiteral("&Substituir"),
                                 QKeySequence(Qt::CTRL | Qt::Key_R));
    // The focused widget is read when the command fires, so the search acts on the editor the user
    // is in at that moment. The two commands below do the same.
    connect(SearchFind1, &QAction::triggered, this,
            [this] { guarded([&] { m_busca->find(QApplication::focusWidget()); }); });
    connect(SearchFindNext1, &QAction::triggered, this,
            [this] { guarded([&] { m_busca->findNext(QApplication::focusWidget()); }); });
    connect(SearchReplace1, &QAction::triggered, this,
            [this] { guarded([&] { m_busca->replace(QApplication::focusWidget()); }); });

    // criaMenus makes no entry for this command, so it has no caption to show and its shortcut is
    // what it needs.
    actSubstituicao =
        criaComando("actSubstituicao", QString(), QKeySequence(Qt::CTRL | Qt::Key_F11));
    run(actSubstituicao, &TfrmPrincipal::actSubstituicaoExecute);

    actSeta1AreaTrabalho = criaComando("actSeta1AreaTrabalho", QStringLiteral("1 Área de Trabalho"),
                                       QKeySequence(Qt::CTRL | Qt::Key_F1));
    actSeta2AreaTrabalho =
        criaComando("actSeta2AreaTrabalho", QStringLiteral("2 Áreas de Trabalho"),
                    QKeySequence(Qt::CTRL | Qt::Key_F2));
    actSeta3AreaTrabalho =
        criaComando("actSeta3AreaTrabalho", QStringLiteral("3 Áreas de Trabalho"),
                    QKeySequence(Qt::CTRL | Qt::Key_F3));
    // No action group ties the three together here. Qt toggles only the action that was clicked,
    // so the code that changes the layout has to set the marks of the others.
    for (QAction* a : {actSeta1AreaTrabalho, actSeta2AreaTrabalho, actSeta3AreaTrabalho})
        a->setCheckable(true);
    // Sets the mark alone: setChecked emits toggled but not triggered, so no layout handler would
    // run from it, whatever the order of these lines.
    actSeta3AreaTrabalho->setChecked(true);
    run(actSeta1AreaTrabalho, &TfrmPrincipal::actSeta1AreaTrabalhoExecute);
    run(actSeta2AreaTrabalho, &TfrmPrincipal::actSeta2AreaTrabalhoExecute);
    run(actSeta3AreaTrabalho, &TfrmPrincipal::actSeta3AreaTrabalhoExecute);

    actSalvarTodos = criaComando("actSalvarTodos", QStringLiteral("Salvar &todos"),
                                 QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
    run(actSalvarTodos, &TfrmPrincipal::actSalvarTodosExecute);
    actFecharTodos = criaComando("actFecharTodos", QStringLiteral("&Fechar todos"),
                                 QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F));
    run(actFecharTodos, &TfrmPrincipal::actFecharTodosExecute);

    // The position in both tables is the value of Idioma, so they must be kept in its order, and a
    // new language needs an entry in each. The captions are plain char strings decoded with
    // fromUtf8, which holds only while the source is compiled as UTF-8.
    static const char* const comandosAbrir[] = {"Em &Inglês", "Em &Espanhol", "Em &Português"};
    static const Qt::Key teclasAbrir[] = {Qt::Key_I, Qt::Key_E, Qt::Key_P};
    for (Idioma i : Idiomas) {
        // The language's name completes the object name of the command. The byte array is a named
        // variable because constData points into it and must stay valid during the call.
        const QByteArray nome = "actAbreArq" + dadosIdioma(i).nome.toLatin1();
        actAbreArq[i] = criaComando(nome.constData(), QString::fromUtf8(comandosAbrir[i]),
                                    QKeySequence(Qt::CTRL | Qt::ALT | teclasAbrir[i]));
        connect(actAbreArq[i], &QAction::triggered, this,
                [this, i] { guarded([&] { actAbreArqExecute(i); }); });
    }
    actSobre = criaComando("actSobre", QStringLiteral("&Sobre"), QKeySequence(Qt::Key_F1));
    connect(actSobre, &QAction::triggered, this, [this] { guarded([&] { actSobreExecute(this); }); });
    actManual = criaComando("actManual", QStringLiteral("&Manual"),
                            QKeySequence(Qt::SHIFT | Qt::Key_F1));
    connect(actManual, &QAction::triggered, this, [this] {
        guarded([&] {
            // Made at the first request and used again afterwards; the window is its parent and
            // destroys it.
            if (!m_ajuda)
                m_ajuda = new JanelaAjuda(this);
            m_ajuda->mostra();
        });
    });

    actProximaNaoTraduzida =
        criaComando("actProximaNaoTraduzida", QStringLiteral("Pró&xima linha não traduzida"),
                    QKeySequence(Qt::Key_F6));
    actAnteriorNaoTraduzida =
        criaComando("actAnteriorNaoTraduzida", QStringLiteral("Linha não traduzida a&nterior"),
                    QKeySequence(Qt::SHIFT | Qt::Key_F6));
    actIrParaLinha = criaComando("actIrParaLinha", QStringLiteral("Ir para a &linha..."),
                                 QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(actProximaNaoTraduzida, &QAction::triggered, this,
            [this] { guarded([&] { m_navegacao->actProximaNaoTraduzidaExecute(); }); });
    connect(actAnteriorNaoTraduzida, &QAction::triggered, this,
            [this] { guarded([&] { m_navegacao->actAnteriorNaoTraduzidaExecute(); }); });
    connect(actIrParaLinha, &QAction::triggered, this,
            [this] { guarded([&] { m_navegacao->actIrParaLinhaExecute(); }); });

    actCarregaArqPainel = criaComando("actCarregaArqPainel", QStringLiteral("&Abrir no painel..."),
                                      QKeySequence(Qt::CTRL | Qt::Key_O));
    actSalvaArqPainel = criaComando("actSalvaArqPainel", QStringLiteral("Salvar painel &como..."),
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    actFechaArqPainel = criaComando("actFechaArqPainel", QStringLiteral("&Fechar painel"),
                                    QKeySequence(Qt::CTRL | Qt::Key_W));
    actOrdenaArqPainel = criaComando("actOrdenaArqPainel", QStringLiteral("&Ordenar painel"),
                                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    // These commands carry no pane of their own. ComandoDoPainelComFoco picks the pane when the
    // shortcut or menu entry is used and passes it to the function in the table.
    const std::pair<QAction*, std::function<void(Idioma)>> comandosDoPainel[] = {
        {actCarregaArqPainel, [this](Idioma i) { btnCarregaArqClick(i); }},
        {actSalvaArqPainel, [this](Idioma i) { btnSalvaArqClick(i); }},
        // Asks first, as the button does: a key pressed out of habit (Ctrl+W closes a tab
        // everywhere) must not drop a text.
        {actFechaArqPainel, [this](Idioma i) { FechaArqPerguntando(i); }},
        {actOrdenaArqPainel, [this](Idioma i) { btnOrdenaArqClick(i); }},
    };
    // The table is local to this method, so each connection takes its own copy of the function. A
    // reference would point to a destroyed array by the time the command is used.
    for (const auto& [acao, comando] : comandosDoPainel) {
        connect(acao, &QAction::triggered, this,
                [this, comando] { guarded([&] { ComandoDoPainelComFoco(comando); }); });
    }
    actProximoPainel = criaComando("actProximoPainel", QStringLiteral("Próximo pai&nel"),
                                   QKeySequence(Qt::CTRL | Qt::Key_Tab));
    // Shift+Tab arrives as Backtab; some keyboards report it with Shift still held.
    actPainelAnterior = criaComando("actPainelAnterior", QStringLiteral("Painel a&nterior"),
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab));
    // This replaces the single shortcut given at creation, which is why it appears again in the
    // list. It stays first because Qt takes the first one as the primary shortcut.
    actPainelAnterior->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)});
    connect(actProximoPainel, &QAction::triggered, this, [this] { m_focoPaineis->proximo(); });
    connect(actPainelAnterior, &QAction::triggered, this, [this] { m_focoPaineis->proximo(true); });
    // Indexed by Idioma like the tables above. The digits follow the same order, so Alt+1 goes to
    // the English pane and Alt+3 to the Portuguese one.
    static const char* const irPara[] = {"Painel &inglês", "Painel &espanhol", "Painel &português"};
    static const Qt::Key teclasIrPara[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3};
    for (Idioma i : Idiomas) {
        const QByteArray nome = "actIrParaPainel" + dadosIdioma(i).nome.toLatin1();
        actIrParaPainel[i] = criaComando(nome.constData(), QString::fromUtf8(irPara[i]),
                                         QKeySequence(Qt::ALT | teclasIrPara[i]));
        connect(actIrParaPainel[i], &QAction::triggered, this,
                [this, i] { m_focoPaineis->vaiPara(i); });
    }

    // The application object outlives the window, and focus still moves while the window is being
    // destroyed. The destructor therefore cuts the connections from qApp to this window first.
    connect(qApp, &QApplication::focusChanged, this, [this] { AtualizaComandosBusca(); });
    connect(m_busca, &BuscaTexto::searchTextChanged, this, [this] { AtualizaComandosBusca(); });
    // Sets the first state of the commands, before any change of focus or text has sent a signal.
    AtualizaComandosBusca();
}

void TfrmPrincipal::criaMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    // With no parent the menu goes on the bar itself, otherwise it becomes a submenu. The menu and
    // the action that opens it are separate objects and each gets a name: "Arquivo1" for the menu,
    // "Arquivo1Entrada" for its action.
    auto menu = [&](QMenu* parent, const char* name, const QString& caption) {
        QMenu* m = parent ? parent->addMenu(caption) : bar->addMenu(caption);
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name) + QStringLiteral("Entrada"));
        return m;
    };
    auto separador = [](QMenu* m, const char* name) {
        m->addSeparator()->setObjectName(QLatin1String(name));
    };
    auto liga = [](QMenu* m, const char* name, QAction* command) {
        return entradaDoComando(m, name, command);
    };
    auto config = [this]() -> IniFile& { return ArquivoConfig(); };

    QMenu* arquivo = menu(nullptr, "Arquivo1", QStringLiteral("&Arquivo"));
    // Left empty here. MontaMenuRecentes fills it from the settings and rebuilds it after each
    // file recorded by AdicionaRecente.
    mnuRecentes = menu(arquivo, "mnuRecentes", QStringLiteral("&Recentes ..."));
    separador(arquivo, "N2");
    QMenu* abrir = menu(arquivo, "mnuAbrirArquivos", QStringLiteral("&Abrir ..."));
    for (Idioma i : Idiomas) {
        const QByteArray nome = "mnuAbrir" + dadosIdioma(i).nome.toLatin1();
        liga(abrir, nome.constData(), actAbreArq[i]);
    }
    // This entry is kept, like the separator before "Sair" and the one in the pane menu, because
    // they are passed on in MenusDaJanela as the places where other objects can insert their own
    // entries.
    QAction* salvarTodos = liga(arquivo, "mnuSalvarTodos", actSalvarTodos);
    liga(arquivo, "mnuFecharTodos", actFecharTodos);
    QAction* antesDeSair = criaSeparador(arquivo, "N1");
    QAction* sair = arquivo->addAction(QStringLiteral("&Sair"));
    sair->setObjectName(QStringLiteral("Sair1"));
    connect(sair, &QAction::triggered, this, [this] { guarded([&] { Sair1Click(); }); });

    QMenu* editar = menu(nullptr, "mnuEditar", QStringLiteral("&Editar"));
    liga(editar, "mnuProcurar", SearchFind1);
    liga(editar, "mnuProcurarProximo", SearchFindNext1);
    liga(editar, "mnuSubstituir", SearchReplace1);
    editar->addSeparator()->setObjectName(QStringLiteral("N3"));
    liga(editar, "mnuProximaNaoTraduzida", actProximaNaoTraduzida);
    liga(editar, "mnuAnteriorNaoTraduzida", actAnteriorNaoTraduzida);
    liga(editar, "mnuIrParaLinha", actIrParaLinha);
    QMenu* painel = menu(nullptr, "mnuPainel", QStringLiteral("&Painel"));
    liga(painel, "mnuCarregaArqPainel", actCarregaArqPainel);
    liga(painel, "mnuSalvaArqPainel", actSalvaArqPainel);
    liga(painel, "mnuFechaArqPainel", actFechaArqPainel);
    liga(painel, "mnuOrdenaArqPainel", actOrdenaArqPainel);
    QAction* painelFimDoArquivo = criaSeparador(painel, "N4");
    liga(painel, "mnuProximoPainel", actProximoPainel);
    liga(painel, "mnuPainelAnterior", actPainelAnterior);
    for (Idioma i : Idiomas) {
        const QByteArray nome = "mnuIrParaPainel" + dadosIdioma(i).nome.toLatin1();
        liga(painel, nome.constData(), actIrParaPainel[i]);
    }

    QMenu* configuracoes = menu(nullptr, "mnuConfiguracao", QStringLiteral("&Configurações"));
    QMenu* areas = menu(configuracoes, "mnuAreaTrabalho", QStringLiteral("&Áreas de Trabalho"));
    mnu1AreaTrabalho = liga(areas, "mnu1AreaTrabalho", actSeta1AreaTrabalho);
    mnu2AreaTrabalho = liga(areas, "mnu2AreaTrabalho", actSeta2AreaTrabalho);
    mnu3AreaTrabalho = liga(areas, "mnu3AreaTrabalho", actSeta3AreaTrabalho);
    mnuOrdenarArquivosIniciar = criaOpcao(configuracoes, "mnuOrdenarArquivosIniciar",
                                          QStringLiteral("&Ordernar arquivos ao carregar"));
    mnuAutoAbrirArqTraducoes = criaOpcao(configuracoes, "mnuAutoAbrirArqTraducoes",
                                         QStringLiteral("Auto-abrir arquivos de tradução"));
    mnuAutoRolarHorizontal =
        criaOpcao(configuracoes, "mnuAutoRolarHorizontal", QStringLiteral("Auto-&rolagem horizontal"));
    mnuBackupPeriodico =
        criaOpcao(configuracoes, "mnuBackupPeriodico", QStringLiteral("&Efetuar backup periódico"));
    // On unless something changes it later. The click handlers below are connected to triggered,
    // which setChecked does not emit, so setting an option from code does not run them as a user's
    // click would.
    mnuBackupPeriodico->setChecked(true);
    connect(mnuOrdenarArquivosIniciar, &QAction::triggered, this,
            [this] { guarded([&] { mnuOrdenarArquivosIniciarClick(); }); });
    connect(mnuAutoAbrirArqTraducoes, &QAction::triggered, this,
            [this] { guarded([&] { mnuAutoAbrirArqTraducoesClick(); }); });
    connect(mnuAutoRolarHorizontal, &QAction::triggered, this,
            [this] { guarded([&] { mnuAutoRolarHorizontalClick(); }); });
    connect(mnuBackupPeriodico, &QAction::triggered, this,
            [this] { guarded([&] { mnuBackupPeriodicoClick(); }); });

    // For entries that have no command from criaComandos. The handler is copied into the
    // connection, so a temporary lambda can be passed.
    auto entrada = [this](QMenu* m, const char* name, const QString& caption, auto handler) {
        QAction* a = m->addAction(caption);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [handler] { guarded(handler); });
        return a;
    };
    QMenu* oblivion = menu(nullptr, "mnuEditOblivion", QStringLiteral("&Oblivion"));
    entrada(oblivion, "mnuOblivionCorrigirArquivos", QStringLiteral("&Corrigir formatação"),
            [this] { m_correcoes->mnuOblivionCorrigirArquivosClick(); });
    QMenu* nwn = menu(nullptr, "mnuNWN", QStringLiteral("NwN"));
    entrada(nwn, "mnuNwnAbrirDicionario", QStringLiteral("&Abrir dicionário"),
            [this] { mnuNwnAbrirDicionarioClick(this); });
    entrada(nwn, "mnuNwNCorrigirArquivo", QStringLiteral("&Corrigir formatação"),
            [this] { m_correcoes->mnuNwNCorrigirArquivoClick(); });
    QMenu* ajuda = menu(nullptr, "Ajuda1", QStringLiteral("Aj&uda"));
    liga(ajuda, "mnuManual", actManual);
    liga(ajuda, "Sobre1", actSobre);

    // The rooms place their switches and commands themselves, each after the window's own
    // entries of a menu and in this order; their settings are read at start-up in the same
    // order.
    MenusDaJanela menus;
    menus.janela = this;
    menus.arquivo = arquivo;
    menus.editar = editar;
    menus.painel = painel;
    menus.configuracoes = configuracoes;
    menus.ajuda = ajuda;
    menus.arquivoSalvarTodos = salvarTodos;
    menus.arquivoAntesDeSair = antesDeSair;
    menus.painelFimDoArquivo = painelFimDoArquivo;
    // Inserting before the help menu keeps that one last, and the added menus line up in the order
    // of the calls: a first menu X gives "NwN, X, Ajuda" and a second one Y gives "NwN, X, Y,
    // Ajuda". The bar is made the parent explicitly because insertMenu does not take ownership of
    // the menu. Both pointers are captured by value, so the function still works after criaMenus
    // has returned.
    menus.menuProprio = [bar, ajuda](const char* nome, const QString& legenda) {
        auto* m = new QMenu(legenda, bar);
        m->setObjectName(QLatin1String(nome));
        bar->insertMenu(ajuda->menuAction(), m);
        m->menuAction()->setObjectName(QLatin1String(nome) + QStringLiteral("Entrada"));
        return m;
    };
    menus.config = config;
    // Only stored here and not run, so building the menus reads no setting through it. The list
    // keeps the order in which the objects register, which is the order of the criaMenu calls
    // below.
    menus.aoIniciar = [this](std::function<void()> le) { m_leiturasDasSalas.push_back(std::move(le)); };
    m_naoTraduzidas->criaMenu(menus);
    m_barraEstado->criaMenu(menus);
    m_ortografia->criaMenu(menus);
    m_verificacoes->criaMenu(menus);
    m_copiaLinha->criaMenu(menus);
    m_linhasCorretas->criaMenu(menus);
    m_listaAvisos->criaMenu(menus);
    m_reabertura->criaMenu(menus);
    m_memoria->criaMenu(menus);
    m_projetoTraducao->criaMenu(menus);
    m_reaberturaCodificacao->criaMenu(menus);
    m_opcoesVista->criaMenu(menus);
    m_auxilios->criaMenu(menus);
    m_atualizacaoVersao->criaMenu(menus);
    m_glossario->criaMenu(menus);
}

void TfrmPrincipal::ComandoDoPainelComFoco(const std::function<void(Idioma)>& comando) {
    // In the one-pane layout with no editor focused this gives the Portuguese pane, which is
    // hidden. The visibility test then makes the command do nothing, where Ctrl+W would otherwise
    // close a text the user does not see.
    const Idioma i = m_navegacao->painelAlvo();
    // With no editor focused the line commands fall back on the Portuguese pane; a pane
    // command then acts only where that pane is on screen.
    if (m_paineis[i]->mmoArq()->isVisibleTo(this))
        comando(i);
}

// Runs on each change of text, focus or search term, so it should stay cheap. It takes no argument
// and works everything out from the present focus, so a call too many does no harm.
void TfrmPrincipal::AtualizaComandosBusca() {
    // This is null when no widget of the program has the focus, and a widget outside this window
    // is turned into null as well. canFind and canFindNext must therefore accept a null pointer.
    QWidget* focus = QApplication::focusWidget();
    if (focus && !isAncestorOf(focus))
        focus = nullptr; // the find dialog itself is no target
    SearchFind1->setEnabled(m_busca->canFind(focus));
    SearchReplace1->setEnabled(m_busca->canFind(focus));
    // Asked separately because repeating a search also depends on there being a search text, which
    // is why searchTextChanged leads here too.
    SearchFindNext1->setEnabled(m_busca->canFindNext(focus));
}

// ---------------------------------------------------------------------------------------------
// Events

void TfrmPrincipal::showEvent(QShowEvent* e) {
    // Show events come again whenever the window is hidden and shown, so m_shown limits FormShow
    // to the first one. The flag is set before the call: if FormShow causes another show event,
    // that one does not start it a second time.
    QMainWindow::showEvent(e);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfrmPrincipal::closeEvent(QCloseEvent* e) {
    // The memory is asked only if FormCloseQuery agreed, so a user who cancels there gets no
    // second question. Either refusal ignores the event, which keeps the window open, and
    // FormClose has not run yet.
    if (!FormCloseQuery() || !m_memoria->podeFechar()) {
        e->ignore();
        return;
    }
    // Runs only once both have agreed, since nothing after this point can stop the closing.
    FormClose();
    e->accept();
}

void TfrmPrincipal::moveEvent(QMoveEvent* e) {
    // The frame's thickness is the outer size less the inner one: 808 by 632 around 800 by 600
    // gives 8 by 32. Before the window manager has framed the window both sizes are equal and the
    // difference is 0 by 0, so the arrival of the frame shows as a change.
    QMainWindow::moveEvent(e);
    // The window manager framing the window (at start) brings it inside the screen; on
    // another screen (the user dragging it there) only its size gives way.
    const bool molduraMudou = frameGeometry().size() - size() != m_molduraAjustada;
    // Dragging within one screen changes neither value and costs only the comparison. CabeNaTela
    // runs again on each move until the two remembered values match the present ones. If it moves
    // the window itself, this handler is entered again from within it.
    if (molduraMudou || screen() != m_telaAjustada)
        guarded([&] { CabeNaTela(molduraMudou); });
}

// The event is only observed: the result comes from the base class, so the client widget still
// handles its own resize. Returning true here would swallow it.
bool TfrmPrincipal::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_client && event->type() == QEvent::Resize)
        guarded([&] { FormResize(); });
    return QMainWindow::eventFilter(watched, event);
}

void TfrmPrincipal::Sair1Click() {
    // close sends a close event, so leaving through the menu passes the same questions in
    // closeEvent as the window's own close button. Quitting the application directly would go
    // round them.
    close();
}

} // namespace vr
