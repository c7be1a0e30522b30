// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <array>
#include <functional>

#include "core/panes/idioma.h"
#include "ui/panes/paineis.h"

class QAction;
class QMenu;
class QWidget;

namespace vr {

struct MenusDaJanela;

class IniFile;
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

    // The room's commands (on the window, with their entries at the end of Editar, shown while
    // the switch is on) and its switch at the end of Configurações, kept in the window's
    // settings file and read from it at the window's start.
    void criaMenu(MenusDaJanela& janela);
    // Reads the switch from the settings file (at the window's start) and follows it.
    void leConfiguracao();

private:
    void opcaoMudou();
    void aplicaOpcao();

    QAction *actCopiaIngles = nullptr, *actCopiaEspanhol = nullptr,
            *mnuCopiaLinhaOrigem = nullptr;
    std::function<IniFile&()> m_config;
    Paineis m_paineis;
    SincroniaPaineis* m_sincronia;
    NavegacaoLinhas* m_navegacao;
    QWidget* m_janela;
};

} // namespace vr
