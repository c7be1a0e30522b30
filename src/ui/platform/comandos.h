// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace vr {

class IniFile;

// The window's commands and their menu entries, shared by the window and the rooms that place
// their own commands in its menus.

// A command on the window `janela`: its shortcut works whether or not a menu shows it.
QAction* criaComando(QWidget* janela, const char* nome, const QString& texto,
                     const QKeySequence& tecla);
// The menu entry of a command: an action of its own that runs the command, so hiding the entry
// leaves the command's shortcut alone (Qt drops the shortcut of a hidden action). Put before
// `antes` in `menu`, at its end when `antes` is null.
QAction* entradaDoComando(QMenu* menu, const char* nome, QAction* comando,
                          QAction* antes = nullptr);
// A separator named `nome` in `menu`, before `antes` (at the end when null).
QAction* criaSeparador(QMenu* menu, const char* nome, QAction* antes = nullptr);
// A check-mark option in `menu`.
QAction* criaOpcao(QMenu* menu, const char* nome, const QString& texto);
// Shows or hides the menu entries of `comando` in the window's menus.
void setComandoVisivel(QWidget* janela, QAction* comando, bool visivel);

// What the window hands a room so that the room places its own commands: the window's menus,
// a menu of the room's own (put before Ajuda), the settings file, and where the room leaves what
// reads its settings at start-up (run after the window's own settings are read, in the order
// the rooms were given their menus). A room's whole cost in the window is then its construction
// and one criaMenu(MenusDaJanela&) call.
struct MenusDaJanela {
    QWidget* janela = nullptr;
    QMenu* arquivo = nullptr;
    QMenu* editar = nullptr;
    QMenu* painel = nullptr;
    QMenu* configuracoes = nullptr;
    QMenu* ajuda = nullptr;
    // Where a room's entries stand inside the window's own: in Arquivo, the entry "Salvar
    // todos" (the project's commands come before it) and the separator ahead of Sair (the
    // file commands' end); in Painel, the separator after the commands on the pane's file.
    QAction* arquivoSalvarTodos = nullptr;
    QAction* arquivoAntesDeSair = nullptr;
    QAction* painelFimDoArquivo = nullptr;
    // A top-level menu named `nome` (its entry `nome` + "Entrada"), before Ajuda.
    std::function<QMenu*(const char* nome, const QString& legenda)> menuProprio;
    std::function<IniFile&()> config;
    std::function<void(std::function<void()>)> aoIniciar;
};

} // namespace vr
