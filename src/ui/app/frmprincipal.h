// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/panes/idioma.h"
#include "core/text/codificacao.h"
#include "core/settings/inifile.h"
#include "ui/panes/paineis.h"

class QTimer;
class QFileDialog;
class QMenu;
class QAction;
class QScreen;

namespace vr {

class BarraSubstituicao;
class BuscaTexto;
class BarraEstadoTraducao;
class CorrecoesFormatacao;
class NaoTraduzidas;
class Ortografia;
class NavegacaoLinhas;
class FocoPaineis;
class MemoriaTraducao;
class Glossario;
class ServicoBackup;
class RecuperacaoBackup;
class ReaberturaArquivos;
class PainelIdioma;
class SincroniaPaineis;
class VerificacoesLinhas;
class LinhasCorretas;
class ListaAvisos;
class AtualizacaoVersao;
class CopiaLinhaOrigem;
class ReaberturaCodificacao;
class VigiaArquivos;
class PerguntaModificados;
class OpcoesVista;
class JanelaAjuda;
class AuxiliosTradutor;
class ProjetoTraducao;
namespace projeto {
struct TextoProjeto;
}

// The main window: it assembles the three language panes, the synchronisation of the panes
// with the comparison strip, the substitution bar, the commands and menus, the file dialogs,
// the workspace layouts, the recent-files list, start-up and closing.
class TfrmPrincipal : public QMainWindow {
    Q_OBJECT
public:
    // configPath: the settings file; empty means Config.ini beside the executable.
    explicit TfrmPrincipal(const QString& configPath = {}, QWidget* parent = nullptr);
    ~TfrmPrincipal() override;

    IniFile& ArquivoConfig();

    // The rooms, for the window's tests.
    PainelIdioma& painel(Idioma i) const { return *m_paineis[i]; }
    SincroniaPaineis& sincronia() const { return *m_sincronia; }
    BarraSubstituicao& barra() const { return *m_barra; }
    BuscaTexto* busca() const { return m_busca; }
    ServicoBackup& backup() const { return *m_backup; }
    NaoTraduzidas& naoTraduzidas() const { return *m_naoTraduzidas; }
    BarraEstadoTraducao& barraEstado() const { return *m_barraEstado; }
    NavegacaoLinhas& navegacao() const { return *m_navegacao; }
    VerificacoesLinhas& verificacoes() const { return *m_verificacoes; }
    LinhasCorretas& linhasCorretas() const { return *m_linhasCorretas; }
    ListaAvisos& listaAvisos() const { return *m_listaAvisos; }
    MemoriaTraducao& memoria() const { return *m_memoria; }
    Glossario& glossario() const { return *m_glossario; }
    AtualizacaoVersao& atualizacaoVersao() const { return *m_atualizacaoVersao; }
    Ortografia& ortografia() const { return *m_ortografia; }
    VigiaArquivos& vigiaArquivos() const { return *m_vigiaArquivos; }
    ProjetoTraducao& projetoTraducao() const { return *m_projetoTraducao; }
    QFileDialog* saveDialog();

    int numAreasTrabalho() const;
    void actSeta2AreaTrabalhoExecute();
    // The option's mark, or an open command running (which opens the companions anyway).
    bool autoAbrirTraducoes() const;

    // Closes the pane, dropping its text.
    void btnFechaArqClick(Idioma i);
    // Asks first when a pane is modified; Cancelar closes nothing.
    void actFecharTodosExecute();
    // The desktop session is ending (a logout): asks as the quit does when the session lets
    // the program ask (`podePerguntar`). False when the user cancelled: the session must
    // cancel its logout.
    bool SessaoTerminando(bool podePerguntar);

    void AdicionaRecente(const QString& fileName);
    void CarregaArq(Idioma i, const QString& fileName,
                    std::optional<codificacao::Codificacao> escolhida = std::nullopt);
    // The pane's load command: `nomeDoMenu` is the name given by a recent-files entry;
    // without one the open dialog asks.
    void btnCarregaArqClick(Idioma i, const std::optional<QString>& nomeDoMenu = std::nullopt);
    void btnOrdenaArqClick(Idioma i);
    // Files named on the command line, each opened as the open command opens it into the pane
    // of its language marker, a file without one into the first pane no other argument takes.
    // Companions only fill panes no argument takes. A file that fails shows its error box and
    // the others still open; more files than panes are reported.
    void AbreArquivosDaLinhaDeComando(const QStringList& nomes);
    // A text of the translation project in the three panes (the modified ones asked about
    // first); false when the user stopped it.
    bool AbreTextoDoProjeto(const projeto::TextoProjeto& texto);

protected:
    void showEvent(QShowEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QFileDialog* openDialog();

    // Workspace layouts and the substitution bar.
    void actSeta1AreaTrabalhoExecute();
    void actSeta3AreaTrabalhoExecute();
    void DesmarcaAreasTrabalho();
    void MostraPainelEspanhol(bool visible);
    void MostraPainelPortugues(bool visible);
    void FormResize();
    void actSubstituicaoExecute();

    // The window's own option switches.
    void mnuOrdenarArquivosIniciarClick();
    void mnuAutoAbrirArqTraducoesClick();
    void mnuAutoRolarHorizontalClick();
    void mnuBackupPeriodicoClick();

    // Saving and closing of panes.
    void btnSalvaArqClick(Idioma i);
    void actSalvarArquivoExecute();
    void actSalvarTodosExecute();
    // Asks first when the pane is modified.
    void FechaArqPerguntando(Idioma i);
    void Sair1Click();

    // Recent files, opening.
    void MontaMenuRecentes();
    // A companion found for a pane that holds another file: whether to open it in its place
    // (a modified text is asked about first, and saved or dropped as answered).
    bool perguntaTrocaPorCompanheiro(Idioma i, const QString& companheiro);
    // A pane the layout now shows, still empty: its companion of a file another pane holds.
    void AbreCompanheiroAoMostrar(Idioma i);
    // The open command: the dialog asks for the file, unless a name is given (the command line).
    void actAbreArqExecute(Idioma i, const std::optional<QString>& nome = std::nullopt);
    void RecenteClick(const QString& nome);
    // The pane buttons' commands for the pane with the focus (the strip's line's pane from the
    // strip), so the keyboard reaches them: nothing while that pane is hidden.
    void ComandoDoPainelComFoco(const std::function<void(Idioma)>& comando);

    void criaControles();
    void criaComandos();
    void criaMenus();
    void AtualizaComandosBusca();

    void FormCreate();
    void FormShow();
    bool FormCloseQuery();
    void FechaTodos();
    void FormClose();

    void setaAreasTrabalho(int n);
    // The window's minimum and its size within the screen's available area, its frame
    // included: the settings' minimum where the screen holds it, less where it does not (a
    // high scale, a low screen), so the strip and the status bar always show. `trazParaDentro`:
    // a window reaching past the area is also moved back inside it.
    void CabeNaTela(bool trazParaDentro = true);
    // The untranslated-lines engine works while either aid that needs it is on.
    void AtualizaAuxilios();
    // The save dialog for a pane, proposing `proposto`, with the platform's title or `titulo`;
    // empty when cancelled.
    QString perguntaNomeSalvar(const QString& proposto, const QString& titulo = {});
    // A pane's caption while it holds no file, in the current layout.
    QString legendaVazia(Idioma i) const;

    QString m_configPath;
    std::unique_ptr<IniFile> m_FConfig;
    bool m_shown = false;

    Paineis m_paineis{};
    SincroniaPaineis* m_sincronia = nullptr;
    BarraSubstituicao* m_barra = nullptr;
    CorrecoesFormatacao* m_correcoes = nullptr;
    ServicoBackup* m_backup = nullptr;
    RecuperacaoBackup* m_recuperacao = nullptr;
    ReaberturaArquivos* m_reabertura = nullptr;
    NaoTraduzidas* m_naoTraduzidas = nullptr;
    BarraEstadoTraducao* m_barraEstado = nullptr;
    NavegacaoLinhas* m_navegacao = nullptr;
    FocoPaineis* m_focoPaineis = nullptr;
    VerificacoesLinhas* m_verificacoes = nullptr;
    LinhasCorretas* m_linhasCorretas = nullptr;
    ListaAvisos* m_listaAvisos = nullptr;
    CopiaLinhaOrigem* m_copiaLinha = nullptr;
    ReaberturaCodificacao* m_reaberturaCodificacao = nullptr;
    MemoriaTraducao* m_memoria = nullptr;
    Glossario* m_glossario = nullptr;
    AtualizacaoVersao* m_atualizacaoVersao = nullptr;
    Ortografia* m_ortografia = nullptr;
    VigiaArquivos* m_vigiaArquivos = nullptr;
    ProjetoTraducao* m_projetoTraducao = nullptr;
    std::unique_ptr<PerguntaModificados> m_perguntaModificados;
    OpcoesVista* m_opcoesVista = nullptr;
    JanelaAjuda* m_ajuda = nullptr;
    AuxiliosTradutor* m_auxilios = nullptr;
    // No settings file existed when the window was made: the first start.
    bool m_primeiroInicio = false;
    // The session's logout was answered with Não: the quit that follows asks no more, until a
    // text changes.
    bool m_descartadoNaSessao = false;
    // The frame and screen the window was last fitted to: a move that changes either (the
    // window manager framing the window, another screen) fits it again.
    QSize m_molduraAjustada;
    QScreen* m_telaAjustada = nullptr;
    QFileDialog* m_OpenDialog = nullptr;
    QFileDialog* m_SaveDialog = nullptr;
    QTimer* m_Relogio = nullptr;
    BuscaTexto* m_busca = nullptr;
    QWidget* m_client = nullptr;

private:
    // What the rooms left to read their settings at start-up (MenusDaJanela::aoIniciar).
    std::vector<std::function<void()>> m_leiturasDasSalas;
    // Commands (the window's action list) and menu entries, by their names (tests and the
    // user's tools find them by their objectName).
    QAction *actSalvarArquivo = nullptr, *SearchFind1 = nullptr, *SearchFindNext1 = nullptr,
            *SearchReplace1 = nullptr, *actSubstituicao = nullptr, *actSeta1AreaTrabalho = nullptr,
            *actSeta2AreaTrabalho = nullptr, *actSeta3AreaTrabalho = nullptr,
            *actSalvarTodos = nullptr, *actFecharTodos = nullptr, *actSobre = nullptr,
            *actProximaNaoTraduzida = nullptr, *actAnteriorNaoTraduzida = nullptr,
            *actIrParaLinha = nullptr, *actManual = nullptr;
    std::array<QAction*, NumIdiomas> actAbreArq{};
    // The keyboard's way between the editors and the pane commands of the focused pane.
    QAction *actProximoPainel = nullptr, *actPainelAnterior = nullptr,
            *actCarregaArqPainel = nullptr, *actSalvaArqPainel = nullptr,
            *actFechaArqPainel = nullptr, *actOrdenaArqPainel = nullptr;
    std::array<QAction*, NumIdiomas> actIrParaPainel{};
    QMenu* mnuRecentes = nullptr;
    QAction *mnuOrdenarArquivosIniciar = nullptr, *mnuAutoAbrirArqTraducoes = nullptr,
            *mnuAutoRolarHorizontal = nullptr, *mnuBackupPeriodico = nullptr;
    QAction *mnu1AreaTrabalho = nullptr, *mnu2AreaTrabalho = nullptr, *mnu3AreaTrabalho = nullptr;

    bool m_comandoAbrindo = false;
    // Files read into each pane so far: tells the open command whether its file really opened.
    std::array<quint64, NumIdiomas> m_cargas{};
    // Panes that files named on the command line are opening into: no companion goes there.
    std::array<bool, NumIdiomas> m_reservados{};
    // Files named on the command line were opened: they win over reopening.
    bool m_abriuLinhaComando = false;
};

} // namespace vr
