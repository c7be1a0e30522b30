// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QObject;

namespace vr {

// Installs the Portuguese texts of the editors' context menu, which QScintilla's own
// translation leaves in English; the translator belongs to `dono`.
void instalaTraducaoMenuEditor(QObject* dono);

} // namespace vr
