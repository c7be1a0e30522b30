// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QList>

#include "core/projeto/buscaprojeto.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

namespace vr {

// "Procurar em todos os arquivos": a word or phrase in English, Spanish or Portuguese across
// the project's texts, listed with file, line and the three texts. Choosing a result (a
// double-click or Enter) asks for that text to open at that line.
class DialogoBuscaProjeto : public QDialog {
    Q_OBJECT
public:
    explicit DialogoBuscaProjeto(QWidget* parent = nullptr);

    // The results of a search, with the project's text names to show.
    void mostra(const QString& termo, const QList<projeto::Achado>& achados,
                const QStringList& nomes, bool truncado);
    QLineEdit* termo() const { return m_termo; }
    QTreeWidget* lista() const { return m_lista; }
    int linguas() const;
    bool diferencaMaiusculas() const;
    void setOcupado(bool ocupado);

signals:
    void procurar(const QString& termo, int linguas, bool diferencaMaiusculas);
    void escolhido(int arquivo, int linha);

private:
    QLineEdit* m_termo = nullptr;
    QComboBox* m_lingua = nullptr;
    QCheckBox* m_caso = nullptr;
    QTreeWidget* m_lista = nullptr;
    QLabel* m_estado = nullptr;
};

} // namespace vr
