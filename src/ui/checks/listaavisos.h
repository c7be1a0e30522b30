// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QObject>

#include <vector>

#include "core/checks/verificacoes.h"
#include "core/linhas/motorlinhas.h"

class QAction;
class QComboBox;
class QDockWidget;
class QLabel;
class QMainWindow;
class QMenu;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QTimer;

namespace vr {

struct MenusDaJanela;

class EstadoLinhas;
class Memo;
class NavegacaoLinhas;
class VerificacoesLinhas;

// Every warning of the Portuguese file, one row per failing check of a line: line, check,
// English, Portuguese. The rows are an index over the lines the line engine marks as failing
// (the checks room's results, silences left out); the texts are read from the editors when a
// row is shown, sorted or exported, never copied.
class ModeloAvisos : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { ColLinha, ColVerificacao, ColIngles, ColPortugues, NumColunas };
    // The role the list sorts by: the line and the check as numbers, the texts as they are.
    static constexpr int PapelOrdem = Qt::UserRole;
    // The check's bit, for the filter.
    static constexpr int PapelVerificacao = Qt::UserRole + 1;

    ModeloAvisos(Memo* ingles, Memo* portugues, VerificacoesLinhas* verificacoes,
                 QObject* parent = nullptr);

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;

    int linha(int linhaDoModelo) const { return m_entradas[size_t(linhaDoModelo)].linha; }
    checks::Verificacao verificacao(int linhaDoModelo) const {
        return m_entradas[size_t(linhaDoModelo)].verificacao;
    }
    // The warnings' text of one row (what the check found on that line).
    QString textoAviso(int linhaDoModelo) const;

    // Every row again, from the engine's marked lines.
    void refaz();
    // Only the rows of lines [de, ate): their lines changed in place.
    void refazLinhas(int de, int ate);
    void esvazia();

    // The check's name for the user ("Marcadores e etiquetas", ...).
    static QString nomeVerificacao(checks::Verificacao v);

private:
    struct Entrada {
        int linha;
        checks::Verificacao verificacao;
    };
    void entradasDaLinha(int linha, std::vector<Entrada>& out) const;
    QString texto(const Memo* m, int linha) const;

    Memo* m_ingles;
    Memo* m_portugues;
    VerificacoesLinhas* m_verificacoes;
    // Sorted by line, then by check.
    std::vector<Entrada> m_entradas;
};

// The warnings list's room: a panel docked under the panes, off until opened (Editar › Lista
// de avisos, Ctrl+F7), kept up to date from the line service's events while it shows (a change
// inside lines redoes those lines' rows at once; a new text or other rules redo the list at
// once; lines added or removed, which pair every later line anew, redo it once typing pauses),
// sortable by each column, filtered by check; activating a row goes to its line as F7 does;
// "Exportar CSV..." writes what the list shows. Closed, it keeps and follows nothing.
class ListaAvisos : public QObject {
    Q_OBJECT
public:
    ListaAvisos(QMainWindow* janela, Memo* ingles, Memo* portugues,
                VerificacoesLinhas* verificacoes, NavegacaoLinhas* navegacao);
    ~ListaAvisos() override;

    QDockWidget* painel() const { return m_dock; }
    QTableView* tabela() const { return m_tabela; }
    ModeloAvisos* modelo() const { return m_modelo; }
    QSortFilterProxyModel* filtro() const { return m_filtro; }

    // The rows as the list shows them (filtered, in its order) to `caminho`: UTF-8, a header
    // record, RFC 4180 quoting. Throws vr::Error naming the file; the file is then as it was.
    void exportaCsv(const QString& caminho) const;

    // The command that opens and closes the panel, with its entry at the end of Editar.
    void criaMenu(MenusDaJanela& janela);

signals:
    void mensagem(const QString& texto);

private:
    void agenda(bool agora = false);
    void atualiza();
    void vaiPara(const QModelIndex& indice);
    void filtroMudou();
    void exportaPeloDialogo();
    void atualizaRotulo();

    QMainWindow* m_janela;
    std::array<Memo*, 2> m_memo;
    VerificacoesLinhas* m_verificacoes;
    NavegacaoLinhas* m_navegacao;
    EstadoLinhas* m_estado;
    ModeloAvisos* m_modelo;
    QSortFilterProxyModel* m_filtro;
    QDockWidget* m_dock;
    QTableView* m_tabela;
    QComboBox* m_cmbFiltro;
    QPushButton* m_btnExportar;
    QLabel* m_rotulo;
    // What is due in the rows: nothing, lines [m_de, m_ate), or everything.
    bool m_tudo = true;
    int m_de = 0, m_ate = 0;
    bool m_agendado = false;
    bool m_dimensionado = false;
    QTimer* m_pausa = nullptr;
};

} // namespace vr
