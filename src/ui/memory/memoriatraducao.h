// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>

#include "core/memory/servico.h"
#include "core/panes/idioma.h"
#include "ui/panes/paineis.h"

class QAction;
class QDockWidget;
class QLabel;
class QMainWindow;
class QMenu;
class QTimer;
class QTreeWidget;
class QWidget;

namespace vr {

struct MenusDaJanela;

class ImportacaoTmx;
class PainelSugestoes;
class IniFile;
class PainelIdioma;
class SincroniaPaineis;

// The translation memory in the window: the pairs of every saved Portuguese file kept for
// later, a panel with the best matches for the English line of the current entry, the
// repeated lines of a file filled from one translation, a search of the memory and the TMX
// exchange.
//
// Everything is off until the user turns it on: with every option off and no command run the
// room opens no file, starts no thread and follows no line. The memory's store is opened on
// the service's own threads the first time something needs it; a memory that cannot be opened
// is reported once and the window works on without it.
//
// The panel follows the Portuguese pane's tracked line. Once the entry rests a moment the
// service is asked for its matches, which returns at once; the answer shows when it comes, and an
// answer for a line the translator has already left is dropped by the service (the newest request
// wins).
class MemoriaTraducao : public QObject {
    Q_OBJECT
public:
    static constexpr int MaximoSugestoes = 5;
    // How long the entry must rest before its matches are asked for.
    static constexpr int EsperaConsultaMs = 40;

    // `caminhoMemoria` is the memory file; `config` the settings file the options live in.
    MemoriaTraducao(const Paineis& paineis, SincroniaPaineis* sincronia,
                    QMainWindow* janela, QString caminhoMemoria, std::function<IniFile&()> config);
    ~MemoriaTraducao() override;

    // The room's menu, its options and commands (built with the window; the commands' shortcuts
    // live on the window).
    QMenu* criaMenu(QMenu* menu);
    // Its own menu ("Memória", before Ajuda) and its options read at the window's start: all
    // the window does for it.
    void criaMenu(MenusDaJanela& janela);
    // Reads the options from the settings file.
    void leConfiguracao();

    // After a pane has been saved: a Portuguese pane hands its pairs to the memory, the save
    // having already written the file (nothing here waits for the store).
    void painelSalvo(Idioma i);

    // Puts suggestion k (0 to 4) into the Portuguese line of the current entry, one undo step.
    // False when there is no such suggestion.
    bool aplicaSugestao(int k);
    // Puts a translation into the Portuguese line of the current entry as one line (its line
    // breaks made blanks), one undo step. False when the pane has no such line.
    bool insereNaLinha(const QString& traducao);
    // Ask whether to delete the pair from the memory / for its corrected translation (boxes
    // that do not block the window, over `sobre` or the window), then have the memory do it.
    void apagaPar(const memoria::Par& par, QWidget* sobre = nullptr);
    void corrigePar(const memoria::Par& par, QWidget* sobre = nullptr);
    // Fills the untranslated Portuguese lines whose English line is the one of line `linha`
    // with line `linha`'s translation, one undo step; returns how many lines were filled.
    int preencheRepeticoes(int linha);
    // The command: fills from the current entry and says how many.
    void actPreencherRepeticoesExecute();
    void actProcurarMemoriaExecute();
    void actImportarTmxExecute();
    void actExportarTmxExecute();
    // Before the window closes: false keeps it open (a TMX import runs and is to go on).
    bool podeFechar();
    // The TMX import in progress, its progress window and its cancelling.
    ImportacaoTmx* importacaoTmx() const { return m_importacaoTmx; }

    // The file of the memory.
    const QString& caminho() const { return m_caminho; }
    // The service, made on first use.
    memoria::ServicoMemoria& servico();
    bool servicoCriado() const { return bool(m_servico); }
    QDockWidget* painel() const;
    QTreeWidget* lista() const { return m_lista; }
    // The suggestions shown (for the keys), best first.
    const QList<memoria::Correspondencia>& sugestoes() const { return m_sugestoes; }
    // The English line the shown suggestions are for.
    const QString& consultaMostrada() const { return m_consultaMostrada; }
    int limiar() const { return m_limiar; }

signals:
    // The panel shows the answer for this English line (for tests and the e2e check).
    void sugestoesMostradas(const QString& ingles);
    // A search of the memory was answered.
    void pesquisaMostrada(const QString& termo);
    void gravado();
    // A pair was deleted or corrected (or that failed: false).
    void parAlterado(bool ok);
    // A short note for the window's status bar, where the window shows one: the room never
    // makes a status bar of its own.
    void mensagem(const QString& texto);
    void tmxConcluido(const QString& relatorio);

private:
    // The room's options and commands (found by their names, as the window's are).
    QAction *mnuMostraMemoria = nullptr, *mnuGuardaMemoria = nullptr, *mnuPreencheAuto = nullptr,
            *actPreencherRepeticoes = nullptr, *actProcurarMemoria = nullptr,
            *actImportarTmx = nullptr, *actExportarTmx = nullptr;
    std::array<QAction*, MaximoSugestoes> actSugestao{};

    void criaPainel();
    void mostraPainel(bool visivel);
    void opcaoMudou();
    // The current entry changed (or may have): asks for its matches when the panel shows.
    void confereLinha();
    void mostraSugestoes(const QString& ingles, const QList<memoria::Correspondencia>& lista);
    void avisa(const QString& mensagem);
    // The note under the list, and its accessible name with it.
    void poeEstado(const QString& texto);
    // Says when a save's files did not line up and some of its lines were not stored.
    void avisaDesalinhado(const memoria::Gravacao& g);
    void saiuDaLinha(int linha);
    QString textoIngles(int linha) const;
    // Notes the file a source pane now holds as it was loaded or saved (see painelSalvo).
    void marcaArquivo(Idioma i);

    Paineis m_paineis;
    SincroniaPaineis* m_sincronia;
    QMainWindow* m_janela;
    QString m_caminho;
    std::function<IniFile&()> m_config;
    std::unique_ptr<memoria::ServicoMemoria> m_servico;
    int m_limiar = 70;

    PainelSugestoes* m_dock = nullptr;
    QTreeWidget* m_lista = nullptr;
    QTimer* m_pedido = nullptr;
    QList<memoria::Correspondencia> m_sugestoes;
    QString m_consultaMostrada;
    // The entry and English text last asked about (-1: none), and the line last tracked, to
    // tell when the translator leaves a line.
    int m_linhaPedida = -1;
    QString m_inglesPedido;
    int m_linhaAtual = -1;
    bool m_preenchendo = false;
    // Each pane's file and its mark when the pane last loaded or saved it, while the pairs
    // are kept at saves.
    struct ArquivoMarcado {
        QString caminho;
        memoria::MarcaArquivo marca;
    };
    std::array<ArquivoMarcado, 3> m_marcas;
    ImportacaoTmx* m_importacaoTmx = nullptr;
};

} // namespace vr
