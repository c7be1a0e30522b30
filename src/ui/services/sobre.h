// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace vr {

// The About text for the executable that is running, its version read from the file anew.
QString TextoSobreDoExecutavel();

// The About command: the text in a modal box captioned "Velarune", without an icon, with one
// OK button (the box is named "SobreBox"). Returns when the box is closed.
void actSobreExecute(QWidget* parent = nullptr);

} // namespace vr
