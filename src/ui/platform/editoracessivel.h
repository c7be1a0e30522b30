// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology sees of a memo's editor: the one editable text of the memo, under
// the memo's name and description, with its text, caret and selection. Every offset is a
// character index as the memo counts them (a line break is two characters), found through
// Scintilla's line character index: nothing here walks the text from its start, so the
// caret deep in a file of a million lines costs what it costs on line 10.
#pragma once

class QAccessibleInterface;

namespace vr {

class EditorDoMemo;
class Memo;

// The accessible object of a memo's editor (for the accessibility factory).
QAccessibleInterface* criaEditorAcessivel(EditorDoMemo* editor);

// Tells assistive technology, while it listens, of what happens in the editor: text inserted
// and removed (once the memo's operation is done), the text replaced by another document, the
// caret moved and the selection changed, while the editor has the keyboard; an editor without
// it tells the net change of its text, its caret and selection once, when it gets the keyboard.
// Once per editor, from the memo's constructor.
void acompanhaAcessibilidade(Memo& memo, EditorDoMemo& editor);

} // namespace vr
