// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace vr {

// The window's commands and their menu entries, shared by the window and the rooms that place
// their own commands in its menus.

// A command on the window `janela`: its shortcut works whether or not a menu shows it.
QAction* criaComando(QWidget* janela, const char* nome, const QString& texto,
                     const QKeySequence& tecla);
// The menu entry of a command: an action of its own that runs the command, so hiding the entry
// leaves the command's shortcut alone (Qt drops the shortcut of a hidden action).
QAction* entradaDoComando(QMenu* menu, const char* nome, QAction* comando);
// A check-mark option in `menu`.
QAction* criaOpcao(QMenu* menu, const char* nome, const QString& texto);
// Shows or hides the menu entries of `comando` in the window's menus.
void setComandoVisivel(QWidget* janela, QAction* comando, bool visivel);

} // namespace vr
