// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include "core/app/layout.h"

class QLineEdit;
class QPushButton;
class QWidget;

namespace vr {

class PainelIdioma;

// The substitution bar: one word replaced throughout the Portuguese pane. Hidden at start;
// its two boxes also give the Oblivion fix its column widths.
class BarraSubstituicao : public QObject {
    Q_OBJECT
public:
    BarraSubstituicao(PainelIdioma* portugues, PainelIdioma* ingles, QWidget* client);

    QLineEdit* edtOriginal() const { return m_edtOriginal; }
    QPushButton* btnSubstituir() const { return m_btnSubstituir; }
    QLineEdit* edtNovaPalavra() const { return m_edtNovaPalavra; }

    bool visivel() const;
    void alterna();
    void posiciona(const layout::Geometry& g);

    void btnSubstituirClick();

signals:
    // The text of either box changed.
    void textoAlterado();

private:
    PainelIdioma* m_portugues;
    PainelIdioma* m_ingles;
    QWidget* m_client;
    QLineEdit* m_edtOriginal = nullptr;
    QPushButton* m_btnSubstituir = nullptr;
    QLineEdit* m_edtNovaPalavra = nullptr;
};

} // namespace vr
