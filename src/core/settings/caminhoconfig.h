// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace vr {

// Where the settings file is kept. An installed program keeps it in the user's own folder,
// always: a prefix the user owns (~/.local) or root running a program from /usr/bin would
// otherwise fill the bin folder with settings and backups. A copy run from its build tree or
// unpacked into a folder of its own keeps it beside the executable, so it carries its settings
// along, unless that place is closed to us:
//
// - installed (see copiaInstalada): "Config.ini" in `userDir`;
// - "Config.ini" already beside the executable: used when it is a regular file that can be
//   opened for reading and writing (the settings file rewrites it in place when its folder
//   is locked, so the folder need not be writable);
// - no "Config.ini" beside the executable: used when a new file can be created in that folder;
// - otherwise "Config.ini" in `userDir`, which is created (with its parents) when missing, so
//   the first write finds it. A folder that cannot be created is not an error here: the first
//   write then reports it as any refused write.
//
// Each question is answered by trying it under the program's own user: permission bits,
// access lists, read-only mounts and root's exemptions all count as they will for the writes.
// A probe file may appear beside the executable for a moment and is removed at once; an
// existing file is opened but never changed.
QString configFilePath(const QString& exeDir, const QString& userDir);

// Whether the executable in `exeDir` is an installed program: it sits in a folder called "bin"
// whose sibling "share" holds the program's documentation folder, as `cmake --install` and the
// package lay it out. A build tree or a portable folder has no such neighbour.
bool copiaInstalada(const QString& exeDir);

// The documentation folder of an installed program in `exeDir` (<prefix>/share/doc/velarune).
QString pastaDocumentacao(const QString& exeDir);

// The user's folder for our settings: "Velarune" in the platform's configuration folder
// (~/.config/Velarune on Linux, unless XDG_CONFIG_HOME says otherwise).
QString userConfigDir();

} // namespace vr
