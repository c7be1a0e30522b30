// SPDX-License-Identifier: GPL-3.0-or-later
// The QScintilla editor inside a Memo, for the platform layer and for the tests and benchmarks
// that look at what the editor draws or send it a raw message (a change made past every
// operation of the Memo). The rooms never include this header: they work through the Memo's
// own operations (scripts/check_editor_surface.sh sees to it).
#pragma once

class QsciScintilla;

namespace vr {

class Memo;

QsciScintilla& editorBruto(const Memo& memo);

} // namespace vr
