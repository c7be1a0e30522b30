// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

#include "core/projeto/buscaprojeto.h"
#include "core/projeto/exameprojeto.h"
#include "ui/panes/paineis.h"
#include "ui/projeto/dialogobuscaprojeto.h"
#include "ui/tools/verificacoeslinhas.h"

class QAction;
class QDockWidget;
class QFileSystemWatcher;
class QLabel;
class QMainWindow;
class QMenu;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeWidget;
template <class T> class QFutureWatcher;

namespace vr {

struct MenusDaJanela;

class IniFile;
class NavegacaoLinhas;

// A translation folder as a project: "Abrir pasta de tradução" lists every English text of the
// folder with its companions in a panel (entries, the share translated, lines with warnings,
// lines to review; the totals on top), worked out on other threads with its progress shown and
// worked out again when a file of the folder is saved here or changes on disk. A double-click
// opens the text's trio. "Procurar em todos os arquivos" looks for a word across the texts;
// "Relatório do projeto" writes the statistics and every warning as an HTML page and CSV
// tables. While a project is open, the checks across files (the same English line translated
// differently, different English lines translated the same) mark the lines they concern
// through the checks room.
//
// Nothing runs until a folder is opened.
class ProjetoTraducao : public QObject {
    Q_OBJECT
public:
    struct Ligacoes {
        Paineis paineis{};
        QMainWindow* janela = nullptr;
        NavegacaoLinhas* navegacao = nullptr;
        VerificacoesLinhas* verificacoes = nullptr;
        std::function<IniFile&()> config;
        // The memory file, for the analysis in the report (only when it exists).
        QString caminhoMemoria;
        // Opens a text's trio in the panes, the modified panes asked about first; false when
        // the user stopped it.
        std::function<bool(const projeto::TextoProjeto&)> abreTrio;
    };

    explicit ProjetoTraducao(Ligacoes ligacoes);
    ~ProjetoTraducao() override;

    // Its entries in the File menu, before "Salvar todos". The project keeps no settings of
    // its own: its checks are the checks room's, read at each working out.
    void criaMenu(MenusDaJanela& janela);

    // Opens the folder as the project (the command's dialog skipped) and works it out.
    void abrePasta(const QString& pasta);
    // Opens text `indice` of the project, at `linha` (from 0) when given.
    bool abreTexto(int indice, int linha = -1);
    // Searches the project (the dialog shows the results when it is open).
    void procura(const QString& termo, int linguas, bool diferencaMaiusculas);
    // Writes the report: `html` and, beside it, the tables (".csv" for the warnings,
    // "-estatisticas.csv" for the figures), made away from the window; relatorioGravado when
    // they are written, an error box when one cannot be.
    void gravaRelatorio(const QString& html);

    const QString& pasta() const { return m_pasta; }
    const projeto::Projeto& projeto() const { return *m_projeto; }
    bool calculando() const { return m_calculando; }
    QDockWidget* painel() const { return m_dock; }
    QTreeWidget* lista() const { return m_lista; }
    // The checks across files: each group, its variants, and under each variant its places
    // (a place opens its text at its line).
    QTreeWidget* inconsistencias() const { return m_inconsistencias; }
    QLabel* totais() const { return m_totais; }
    DialogoBuscaProjeto* dialogoBusca() const { return m_dialogo; }
    const QList<projeto::Achado>& achados() const { return m_achados; }

    void actAbrirPastaExecute();
    void actProcurarProjetoExecute();
    void actRelatorioProjetoExecute();

signals:
    // The project's figures are shown (after each working out).
    void calculado();
    void buscaMostrada(const QString& termo);
    void relatorioGravado(const QString& html);
    void mensagem(const QString& texto);

private:
    void calcula();
    void recebe();
    void mostra();
    void mostraInconsistencias();
    void vigia();
    void aposMudanca(const QString& caminho);
    // The cross-file warning of a line of the Portuguese pane, for the checks room.
    QString avisoDaLinha(int linha, QByteArrayView portugues, QByteArrayView ingles) const;
    int textoAberto() const;

    Ligacoes m_ligacoes;
    QString m_pasta;
    std::shared_ptr<projeto::Projeto> m_projeto;
    QList<projeto::Achado> m_achados;
    bool m_calculando = false;
    bool m_deNovo = false;
    std::shared_ptr<std::atomic<bool>> m_cancela;
    QFutureWatcher<std::shared_ptr<projeto::Projeto>>* m_trabalho = nullptr;
    QTimer* m_adiamento = nullptr;
    QFileSystemWatcher* m_vigia = nullptr;

    QDockWidget* m_dock = nullptr;
    QTreeWidget* m_lista = nullptr;
    QTreeWidget* m_inconsistencias = nullptr;
    QLabel* m_totais = nullptr;
    QProgressBar* m_progresso = nullptr;
    QPushButton* m_cancelar = nullptr;
    QPointer<DialogoBuscaProjeto> m_dialogo;
    // The checks room goes with the window, perhaps before this room.
    QPointer<VerificacoesLinhas> m_verificacoes;
    QAction *actAbrirPasta = nullptr, *actProcurarProjeto = nullptr, *actRelatorioProjeto = nullptr;
};

} // namespace vr
