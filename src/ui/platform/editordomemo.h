// SPDX-License-Identifier: GPL-3.0-or-later
// The QScintilla editor inside a Memo. Only the platform layer includes this header: the rooms
// see the Memo and its operations, never the editor it owns.
#pragma once

#include <QEvent>
#include <Qsci/qsciscintilla.h>

#include <functional>
#include <utility>

#include "ui/platform/memo.h"

namespace vr {

// Fills its Memo and takes the keyboard, the mouse and the focus for it (it is the Memo's focus
// proxy). Every user entry point and every editing slot runs as one batch of the Memo,
// so a user action is one change whatever Scintilla reports on the way; the Memo's signals
// (keyReleased, mousePressed, focusEntered, focusLeft, menuDeContexto) come from here.
class EditorDoMemo final : public QsciScintilla {
    Q_OBJECT
public:
    explicit EditorDoMemo(Memo& memo);
    // The editor of a memo; null only while the memo is being destroyed.
    static EditorDoMemo* de(const Memo& memo) { return memo.m_ed; }

    // Handles an input event that was sent to the Memo itself rather than to this editor, as if
    // it had come here. Returns whether the event was recognised.
    bool entregaDoMemo(QEvent* e) { return event(e); }

    // Runs f as one batch of the Memo: one change, raised before this returns.
    void emLote(const std::function<void()>& f);

    // The Memo's accessible name and description, given to this editor too: its accessible
    // object reads the Memo's own, and the copy tells assistive technology when they change.
    void copiaNomeAcessivel();

    // The QScintilla behaviour of the slots below, without the Memo's batch or its rewrites.
    void desfazNoDocumento() { QsciScintilla::undo(); }
    void refazNoDocumento() { QsciScintilla::redo(); }

public slots:
    // The editing slots (the context menu's, the find dialogs' and the Memo's callers'): each
    // is one change of the Memo, with only what its file can hold.
    void cut() override;
    void paste() override;
    void undo() override;
    void redo() override;
    void clear() override;
    void removeSelectedText() override;
    void replaceSelectedText(const QString& text) override;
    void setText(const QString& text) override;
    void insert(const QString& text) override;
    void insertAt(const QString& text, int line, int index) override;
    void append(const QString& text) override;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // Whether the key would add or remove a line break, for a memo with fixed lines.
    bool quebraDeLinha(const QKeyEvent* e);
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    QByteArray fromMimeData(const QMimeData* source, bool& rectangular) const override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    Memo& m_memo;
};

// Runs op as one batch of the memo (see memo.h): the modifications inside raise one
// memoChanged() when the outermost batch ends.
template <class F> void Memo::batch(F&& op) {
    ++m_batchDepth;
    try {
        std::forward<F>(op)();
    } catch (...) {
        endBatch();
        throw;
    }
    endBatch();
}

// Key and input method events, which the memo hands to its editor.
inline bool ehEntradaDeTeclado(QEvent::Type t) {
    return t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::InputMethod;
}

// Makes assistive technology see each Memo as described in memo.h (once per program).
void instalaAcessibilidadeDoMemo();

} // namespace vr
