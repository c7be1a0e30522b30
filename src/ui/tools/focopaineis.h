// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <array>

#include "core/panes/idioma.h"
#include "ui/panes/paineis.h"

class QWidget;

namespace vr {

class Memo;
class PainelIdioma;

// The keyboard's way between the editors. Tab types a tab in a pane and in the strip, so it
// cannot move the focus; Ctrl+Tab and Ctrl+Shift+Tab go round the visible panes and the strip
// instead, and Alt+1/2/3 go straight to a language's pane.
class FocoPaineis : public QObject {
    Q_OBJECT
public:
    FocoPaineis(const Paineis& paineis, Memo* faixa, QWidget* janela);

    // The next (or previous) editor after the one with the focus, among the visible panes and
    // the strip in that order, going round; the first (or last) when none has the focus.
    void proximo(bool paraTras = false);
    // Focus into pane i, when it is visible in the current layout. Returns whether it moved.
    bool vaiPara(Idioma i);

private:
    Paineis m_paineis;
    Memo* m_faixa;
    QWidget* m_janela;
};

} // namespace vr
