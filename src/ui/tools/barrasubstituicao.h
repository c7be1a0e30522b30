// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include "core/app/layout.h"

class QLineEdit;
class QPushButton;
class QWidget;

namespace vr {

class PainelIdioma;
class SincroniaPaineis;

// The substitution bar: one word replaced throughout the Portuguese pane, as one rewrite of the
// pane (one step of its undo history); a box then tells how many were replaced, or why none
// was. Hidden at start; its two boxes also give the Oblivion fix its column widths.
class BarraSubstituicao : public QObject {
    Q_OBJECT
public:
    BarraSubstituicao(PainelIdioma* portugues, PainelIdioma* ingles, SincroniaPaineis* sincronia,
                      QWidget* client);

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
    SincroniaPaineis* m_sincronia;
    QWidget* m_client;
    QLineEdit* m_edtOriginal = nullptr;
    QPushButton* m_btnSubstituir = nullptr;
    QLineEdit* m_edtNovaPalavra = nullptr;
};

} // namespace vr
