// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <array>

#include "ui/panes/paineis.h"

namespace vr {

class BarraSubstituicao;
class PainelIdioma;
class SincroniaPaineis;

// The two formatting fixes of the game menus, over the three panes in order (English, Spanish,
// Portuguese; hidden panes included, empty ones skipped). Each pane is rewritten in one step
// through its own rewrite; the fix itself is computed without handing control to the event
// loop, so no edit, load or close can reach a pane in the middle of it.
class CorrecoesFormatacao : public QObject {
    Q_OBJECT
public:
    CorrecoesFormatacao(const Paineis& paineis, SincroniaPaineis* sincronia,
                        BarraSubstituicao* barra, QObject* parent = nullptr);

    // Oblivion: the tab-aligned column layout, the column widths read from the substitution
    // bar's boxes (which receive "24" and "8" when empty). A width that is not a number stops
    // the command at the first line that needs it: that pane keeps the lines fixed so far, the
    // later panes are left alone. A width too large for any real column is refused before any
    // pane changes.
    void mnuOblivionCorrigirArquivosClick();
    // NwN: one entry per line, then sorted as the pane's sort button sorts. A pane whose text
    // holds no entry ends up empty.
    void mnuNwNCorrigirArquivoClick();

private:
    Paineis m_paineis;
    SincroniaPaineis* m_sincronia;
    BarraSubstituicao* m_barra;
};

} // namespace vr
