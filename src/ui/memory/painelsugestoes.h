// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDockWidget>
#include <QList>

#include "core/memory/armazem.h"

class QLabel;
class QTreeWidget;

namespace vr {

// The memory's matches for the current line, docked under the panes: one row per match (its
// key, score, translation, the remembered English line with the words that differ marked, and
// where it came from), a detail line under the list with the whole text of the chosen row
// (the columns cut long lines short; hovering a cell shows it whole too) and a note under it. The rows' commands are signals carrying the
// row: the memory room does the work.
class PainelSugestoes : public QDockWidget {
    Q_OBJECT

public:
    PainelSugestoes(const QString& titulo, QWidget* parent);

    QTreeWidget* lista() const { return m_lista; }
    // The rows for these matches, best first.
    void mostra(const QList<memoria::Correspondencia>& correspondencias);
    void limpa();
    // The note under the list, and its accessible name with it.
    void poeEstado(const QString& texto);
    // The line under the list showing the current row's translation whole.
    QLabel* detalhe() const { return m_detalhe; }

signals:
    // Double-click or Enter on a row.
    void ativada(int linha);
    // F2 and Delete on a row (also in its context menu).
    void corrigir(int linha);
    void apagar(int linha);

private:
    QTreeWidget* m_lista = nullptr;
    QLabel* m_estado = nullptr;
    QLabel* m_detalhe = nullptr;
    QList<memoria::Correspondencia> m_mostradas;
    void mostraDetalhe(int linha);
};

} // namespace vr
