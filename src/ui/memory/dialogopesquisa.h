// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QList>

#include "core/memory/armazem.h"

class QLabel;
class QLineEdit;
class QTreeWidget;

namespace vr {

// "Procurar na memória": a word or phrase, the pairs holding it, and what can be done with the
// chosen pair. The searching and the work on a pair are the memory room's: the dialog asks
// through its signals and shows what it is given.
class DialogoPesquisaMemoria : public QDialog {
    Q_OBJECT

public:
    explicit DialogoPesquisaMemoria(QWidget* parent);

    // The pairs found for `termo`, newest first.
    void mostra(const QString& termo, const QList<memoria::Par>& pares);
    // The chosen translation went into line `linha` (counted from 1).
    void inserida(int linha);
    // Searches again for the term in the field, while the dialog shows (a pair changed).
    void refaz();
    // Shows the dialog on top, the term's field focused and selected.
    void abre();

signals:
    void procura(const QString& termo);
    void inserir(const memoria::Par& par);
    void corrigir(const memoria::Par& par);
    void apagar(const memoria::Par& par);

private:
    void pede();

    QLineEdit* m_termo = nullptr;
    QTreeWidget* m_lista = nullptr;
    QLabel* m_estado = nullptr;
};

} // namespace vr
