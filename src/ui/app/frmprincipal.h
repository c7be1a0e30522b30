#pragma once

#include <QDateTime>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>
#include <optional>

#include "core/settings/inifile.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTimer;
class QFileDialog;
class QMenu;
class QAction;

namespace vr {

class Memo;
class BuscaTexto;

enum Idioma { Ingles = 0, Espanhol = 1, Portugues = 2 };
inline constexpr std::array<Idioma, 3> Idiomas{Ingles, Espanhol, Portugues};

// One language pane: its controls. The modified flag lives in the window (FModArq).
struct Painel {
    Memo* mmoArq = nullptr;
    QLabel* lblNomeArq = nullptr;
    QLabel* lblModArq = nullptr;
    QLabel* lblLinhaArq = nullptr;
    QToolButton* btnCarregaArq = nullptr;
    QToolButton* btnSalvaArq = nullptr;
    QToolButton* btnFechaArq = nullptr;
    QToolButton* btnOrdenaArq = nullptr;
};

class TfrmPrincipal : public QMainWindow {
    Q_OBJECT
public:
    // configPath: the settings file; empty means Config.ini beside the executable.
    explicit TfrmPrincipal(const QString& configPath = {}, QWidget* parent = nullptr);
    ~TfrmPrincipal() override;

    IniFile& ArquivoConfig();

    // What differs between the three panes.
    static QString nomeIdioma(Idioma i);    // "Ingles", "Espanhol", "Portugues"
    static QString legendaPadrao(Idioma i); // "Arquivo em Inglês" ...
    const Painel& painel(Idioma i) const { return m_painel[i]; }
    Memo* mmoComparacao() const { return m_mmoComparacao; }

    bool FModArq(Idioma i) const { return m_FModArq[i]; }
    void SetModArq(Idioma i, bool value);
    // A header caption holding a directory separator is the pane's file path.
    bool temCaminho(Idioma i) const;
    int numAreasTrabalho() const;

    // Workspace layouts and the substitution bar.
    void actSeta1AreaTrabalhoExecute();
    void actSeta2AreaTrabalhoExecute();
    void actSeta3AreaTrabalhoExecute();
    void DesmarcaAreasTrabalho();
    void MostraPainelEspanhol(bool visible);
    void MostraPainelPortugues(bool visible);
    void FormResize();
    void actSubstituicaoExecute();
    bool barraVisivel() const;

    // Option switches.
    void mnuOrdenarArquivosIniciarClick();
    void mnuAutoAbrirArqTraducoesClick();
    void mnuAutoRolarHorizontalClick();
    void mnuBackupPeriodicoClick();
    bool autoAbrirTraducoes() const { return FAutoAbrirTraducoes; }

    // Saving and closing of panes.
    void btnSalvaArqClick(Idioma i);
    void actSalvarArquivoExecute();
    void actSalvarTodosExecute();
    void btnFechaArqClick(Idioma i);
    void actFecharTodosExecute();

    void Sair1Click();

    // Recent files.
    void AdicionaRecente(const QString& fileName);
    void MontaMenuRecentes();

    // Opening files, companions, recent files and sorting.
    void CarregaArq(Idioma i, const QString& fileName);
    // The pane's load command: `nomeDoMenu` is the name given by a recent-files entry;
    // without one the open dialog asks.
    void btnCarregaArqClick(Idioma i, const std::optional<QString>& nomeDoMenu = std::nullopt);
    void actAbreArqExecute(Idioma i);
    void RecenteClick(const QString& nome);
    void btnOrdenaArqClick(Idioma i);
    void OrdenaLinhas(Memo* memo);

    // Line tracking and synchronised scrolling (the pane editors' events).
    void mmoArqChange(Idioma i);
    void mmoArqKeyUp(Idioma i, int key);
    void mmoArqMouseDown(Idioma i);
    // The English and Spanish trackers, and the Portuguese one that the others follow.
    void AtualizaLinhaOrigem(Idioma i, int n);
    void AtualizaLinhaPortugues(int n);
    void AtualizaLinha(Idioma i, int n);

    // The comparison strip.
    void MostraNaComparacao(int indice, const QString& texto);
    void mmoComparacaoEnter();
    void mmoComparacaoExit();
    void mmoComparacaoChange();

    // The substitution bar.
    void btnSubstituirClick();

    // State of the tracking, for the window's tests.
    int linhaRastreada(Idioma i) const { return FLinhaArq[i]; }
    int colunaPortugues() const { return FColunaArqPortugues; }
    int rolagemHorizontal() const { return FRolagemHorizontal; }
    bool editandoComparacao() const { return FEditandoComparacao; }
    bool bloqueiaSincronia() const { return FBloqueiaSincronia; }
    QLineEdit* edtOriginal() const { return m_edtOriginal; }
    QLineEdit* edtNovaPalavra() const { return m_edtNovaPalavra; }
    QPushButton* btnSubstituir() const { return m_btnSubstituir; }

private:
    // Line tracking helpers
    // Pane line n as its strip line shows it (at most the read limit); remembers the rest of
    // the line, which the strip does not show and its write-back keeps.
    QString linhaParaComparacao(Idioma i, int n, bool aparada);
    std::array<QString, 3> FCaudaComparacao;

public:
    QFileDialog* saveDialog();
    QFileDialog* openDialog();
    BuscaTexto* busca() const { return m_busca; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void criaControles();
    void criaPainel(Idioma i, QWidget* client);
    void criaComandos();
    void criaMenus();
    QAction* criaComando(const char* name, const QString& caption, const QKeySequence& key);
    QAction* entradaDoComando(QMenu* menu, const char* name, QAction* command);
    QAction* criaOpcao(QMenu* menu, const char* name, const QString& caption);
    void setComandoVisivel(QAction* command, bool visible);
    void AtualizaComandosBusca();

    void FormCreate();
    void FormShow();
    bool FormCloseQuery();
    void FormClose();

    void setaAreasTrabalho(int n);
    void mostraPainel(Idioma i, bool visible);
    // Writes the pane's text to path. Throws vr::Error.
    void salvaPainel(Idioma i, const QString& path);
    // The save dialog for the pane, proposing `proposto`; empty when cancelled.
    QString perguntaNomeSalvar(const QString& proposto);

    QString m_configPath;
    std::unique_ptr<IniFile> FConfig;
    bool m_shown = false;

    std::array<Painel, 3> m_painel;
    std::array<bool, 3> m_FModArq{false, false, false};
    Memo* m_mmoComparacao = nullptr;
    QLineEdit* m_edtOriginal = nullptr;
    QPushButton* m_btnSubstituir = nullptr;
    QLineEdit* m_edtNovaPalavra = nullptr;
    QFileDialog* m_OpenDialog = nullptr;
    QFileDialog* m_SaveDialog = nullptr;
    QTimer* m_Relogio = nullptr;
    BuscaTexto* m_busca = nullptr;
    QWidget* m_client = nullptr;

public:
    // Commands (the window's action list) and menu entries, by their names.
    QAction *actSalvarArquivo = nullptr, *SearchFind1 = nullptr, *SearchFindNext1 = nullptr,
            *SearchReplace1 = nullptr, *actSubstituicao = nullptr, *actSeta1AreaTrabalho = nullptr,
            *actSeta2AreaTrabalho = nullptr, *actSeta3AreaTrabalho = nullptr,
            *actSalvarTodos = nullptr, *actFecharTodos = nullptr, *actAbreArqIngles = nullptr,
            *actAbreArqEspanhol = nullptr, *actAbreArqPortugues = nullptr, *actSobre = nullptr;
    QMenu* mnuRecentes = nullptr;
    QAction *mnuOrdenarArquivosIniciar = nullptr, *mnuAutoAbrirArqTraducoes = nullptr,
            *mnuAutoRolarHorizontal = nullptr, *mnuBackupPeriodico = nullptr;
    QAction *mnu1AreaTrabalho = nullptr, *mnu2AreaTrabalho = nullptr, *mnu3AreaTrabalho = nullptr;

private:
    // Fields of the window's logic, all zero/false/empty at creation.
    bool FAutoAbrirTraducoes = false;
    bool FEditandoComparacao = false;
    bool FBloqueiaSincronia = false;
    int FRolagemHorizontal = 0;
    std::array<int, 3> FLinhaArq{0, 0, 0};
    int FColunaArqPortugues = 0;
    QDateTime FUltimoBackup;
};

} // namespace vr
