// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <array>

#include "core/panes/idioma.h"
#include "ui/panes/paineis.h"

class QWidget;

namespace vr {

class NavegacaoLinhas;
class PainelIdioma;
class SincroniaPaineis;

// Ctrl+B / Ctrl+Shift+B: the English or Spanish line replaces the Portuguese line of the same
// index, as a starting point for its translation. The line is the caret line of the pane the
// keyboard works on (the Portuguese pane when none has it). One change of the Portuguese
// editor, so one undo step; the strip shows the new line and the line marks follow the editor.
class CopiaLinhaOrigem : public QObject {
    Q_OBJECT
public:
    CopiaLinhaOrigem(const Paineis& paineis, SincroniaPaineis* sincronia,
                     NavegacaoLinhas* navegacao, QWidget* janela);

    // Copies from `origem` (English or Spanish); a short message and false when the source or
    // the Portuguese pane has no such line.
    bool copia(Idioma origem);

private:
    Paineis m_paineis;
    SincroniaPaineis* m_sincronia;
    NavegacaoLinhas* m_navegacao;
    QWidget* m_janela;
};

} // namespace vr
