// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <array>
#include <optional>

#include "core/panes/idioma.h"
#include "ui/panes/paineis.h"

class QWidget;

namespace vr {

class NaoTraduzidas;
class PainelIdioma;
class SincroniaPaineis;

// Moving through a text by line: go to a line by its number, and from one untranslated line of
// the Portuguese pane to the next or the previous one. The caret moves as a click would move
// it, and the tracking follows (the source panes and the strip follow the Portuguese pane).
class NavegacaoLinhas : public QObject {
    Q_OBJECT
public:
    NavegacaoLinhas(const Paineis& paineis, SincroniaPaineis* sincronia,
                    NaoTraduzidas* naoTraduzidas, QWidget* janela);

    // The pane a line command acts on: the pane with the focus; from the comparison strip, the
    // pane of the strip line holding the caret; otherwise the Portuguese pane.
    Idioma painelAlvo() const;

    // Ctrl+G: asks for a line number (1 to the pane's line count) and moves there.
    void actIrParaLinhaExecute();
    // Puts the caret of pane i at the start of line n (0-based, kept within the pane's lines),
    // brings it into view (to the middle of the pane when it was off the screen) and tracks it.
    void vaiParaLinha(Idioma i, int n);

    // F6 / Shift+F6: the next or previous untranslated line of the Portuguese pane, from its
    // caret line; a short message when there is none. Returns the line moved to, if any.
    std::optional<int> actProximaNaoTraduzidaExecute();
    std::optional<int> actAnteriorNaoTraduzidaExecute();

private:
    std::optional<int> vaiParaNaoTraduzida(bool proxima);

    Paineis m_paineis;
    SincroniaPaineis* m_sincronia;
    NaoTraduzidas* m_naoTraduzidas;
    QWidget* m_janela;
};

} // namespace vr
