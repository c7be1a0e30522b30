// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileDialog>

namespace vr {

// The program's open and save dialogs: its own (not the desktop's), kept for the window's
// life, with icons and types taken from the names alone.
QFileDialog* criaDialogoArquivo(QWidget* parent, const char* name, QFileDialog::AcceptMode mode);

// Runs the dialog. The name already in its name box is selected as it opens, so a typed path
// replaces it; when it closes, the name completer's popup goes with it and the window that
// opened it is the active window again, with the keyboard.
int executaDialogoArquivo(QFileDialog* d);

} // namespace vr
