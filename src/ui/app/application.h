// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vr {

// Reads the command line first: --help, --version and a wrong option are answered on the
// terminal with no window (and no display needed). Otherwise sets up the application (title,
// translations, error guard), creates the main window, shows it, opens the files named on the
// command line and runs the event loop until the window closes.
int runVelarune(int argc, char* argv[]);

// Loads Qt's and QScintilla's Brazilian Portuguese translations into the running application,
// whatever the system's language: the program speaks Portuguese everywhere, its standard
// buttons and the editors' context menu included. Returns how many of the two translation
// files were found.
int instalaTraducoes();

} // namespace vr
