// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace vr {

// The NwN dictionary ("Glossavel") is a separate program. Its installer records its folder
// under "InstallPath" in the system-wide settings of "Glossavel" (the registry key
// HKEY_LOCAL_MACHINE\SOFTWARE\Glossavel on Windows, /etc/xdg/Glossavel.conf on Linux); we only
// read that folder and start the program found there.

// Where the dictionary archive can be downloaded (set when building).
QString enderecoDicionario();
// The two messages of a missing dictionary.
QString mensagemDicionarioNaoInstalado();
QString mensagemNomeExecutavelDiferente();

// The installation folder as recorded, cut at a NUL; empty when nothing is recorded.
// A value that is not a text (a list, bytes, another typed value) raises
// "Invalid data type for 'InstallPath'".
QString PastaDicionario();

// Shows one of the launcher's messages to the user.
using MostraMensagem = std::function<void(const QString& texto)>;

// Starts the dictionary found through PastaDicionario, without waiting for it, or tells
// through `mostra` why it cannot: not installed, no file "Glossavel.exe" in the folder, or the
// system's reason when the file is there but will not start. Raises the error of
// PastaDicionario.
void AbreDicionario(const MostraMensagem& mostra);

// A modal error box titled "Error" with the critical icon and one OK button.
void MensagemErro(const QString& texto, QWidget* parent);

// The menu command: AbreDicionario with its messages in MensagemErro boxes over `parent`.
void mnuNwnAbrirDicionarioClick(QWidget* parent);

} // namespace vr
