// SPDX-License-Identifier: GPL-3.0-or-later
// The QScintilla editor inside a Memo: its keyboard, input method, mouse, drop, context menu
// and focus, and the editing slots, each run as one batch of its Memo.
#include "ui/platform/editordomemo.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>
#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <algorithm>
#include <utility>

#include "core/text/codec.h"

namespace vr {

namespace {
using Sci = QsciScintillaBase;
}

// ---- keyboard ------------------------------------------------------------------------------

bool EditorDoMemo::event(QEvent* e) {
    m_memo.m_devolvido = nullptr;
    bool reconhecido;
    if (e->type() == QEvent::ShortcutOverride && Memo::isWindowKey(static_cast<QKeyEvent*>(e))) {
        // Not overriding: the shortcut goes to the window's actions.
        e->ignore();
        reconhecido = true;
    } else {
        reconhecido = QsciScintilla::event(e);
    }
    if (ehEntradaDeTeclado(e->type()) && !(reconhecido && e->isAccepted()))
        m_memo.m_devolvido = e;
    return reconhecido;
}

bool EditorDoMemo::quebraDeLinha(const QKeyEvent* e) {
    const int k = e->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter)
        return true;
    if (k != Qt::Key_Backspace && k != Qt::Key_Delete)
        return false;
    if (!SendScintilla(Sci::SCI_GETSELECTIONEMPTY))
        return false; // the selection goes, and a selection over two lines is the strip's to refuse
    const long pos = SendScintilla(Sci::SCI_GETCURRENTPOS);
    const long linha = SendScintilla(Sci::SCI_LINEFROMPOSITION, pos);
    if (k == Qt::Key_Backspace)
        return linha > 0 && pos == SendScintilla(Sci::SCI_POSITIONFROMLINE, linha);
    return linha + 1 < SendScintilla(Sci::SCI_GETLINECOUNT) &&
           pos == SendScintilla(Sci::SCI_GETLINEENDPOSITION, linha);
}

void EditorDoMemo::keyPressEvent(QKeyEvent* e) {
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (Memo::isWindowKey(e)) {
        e->ignore();
        return;
    }
    // Undo and redo through the memo, which also steps over whole-text rewrites.
    // Every key bound to them (Alt+Backspace undoes too), so no key reaches the editor's own
    // undo, which knows nothing of the rewrites.
    const int combinada = e->keyCombination().toCombined() & ~Qt::KeypadModifier;
    const auto ligada = [&](QsciCommand::Command c) {
        const QsciCommand* cmd = standardCommands()->find(c);
        return cmd && combinada != 0 &&
               (cmd->key() == combinada || cmd->alternateKey() == combinada);
    };
    if (!isReadOnly() && ligada(QsciCommand::Undo)) {
        m_memo.undo();
        e->accept();
        return;
    }
    if (!isReadOnly() && ligada(QsciCommand::Redo)) {
        m_memo.redo();
        e->accept();
        return;
    }
    if (mods & Qt::ControlModifier && !(mods & Qt::AltModifier) &&
        !standardCommands()->boundTo(e->keyCombination().toCombined() & ~Qt::KeypadModifier)) {
        // A Ctrl key the memo has no command for types nothing (Ctrl++ is not a '+').
        e->ignore();
        return;
    }
    if (m_memo.linhasFixas() && quebraDeLinha(e)) {
        e->accept();
        return;
    }
    if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) &&
        !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        // A tab character replaces the selection, however many lines it spans.
        m_memo.batch([&] { SendScintilla(Sci::SCI_REPLACESEL, 0UL, "\t"); });
        e->accept();
        return;
    }
    m_memo.batch([&] {
        const QString text = e->text();
        if (!text.isEmpty()) {
            const QString converted = m_memo.entered(text);
            if (converted != text) {
                QKeyEvent typed(e->type(), e->key(), e->modifiers(), e->nativeScanCode(),
                                e->nativeVirtualKey(), e->nativeModifiers(), converted,
                                e->isAutoRepeat(), e->count());
                QsciScintilla::keyPressEvent(&typed);
                e->setAccepted(typed.isAccepted());
                return;
            }
        }
        QsciScintilla::keyPressEvent(e);
    });
}

void EditorDoMemo::keyReleaseEvent(QKeyEvent* e) {
    QsciScintilla::keyReleaseEvent(e);
    if (!e->isAutoRepeat())
        emit m_memo.keyReleased(e->key(), e->modifiers());
}

void EditorDoMemo::inputMethodEvent(QInputMethodEvent* e) {
    m_memo.batch([&] {
        if (!e->commitString().isEmpty()) {
            const QString converted = m_memo.entered(e->commitString());
            if (converted != e->commitString()) {
                QInputMethodEvent typed(e->preeditString(), e->attributes());
                typed.setCommitString(converted, e->replacementStart(), e->replacementLength());
                QsciScintilla::inputMethodEvent(&typed);
                e->setAccepted(typed.isAccepted());
                return;
            }
        }
        QsciScintilla::inputMethodEvent(e);
    });
}

// Pasted and dropped text (the middle-button paste too) passes here.
QByteArray EditorDoMemo::fromMimeData(const QMimeData* source, bool& rectangular) const {
    const QByteArray texto = QsciScintilla::fromMimeData(source, rectangular);
    return m_memo.soWindows1252(m_memo.lineFromChar(-1)) ? cp1252::representableUtf8(texto) : texto;
}

bool EditorDoMemo::focusNextPrevChild(bool) {
    return false;
}

// ---- mouse, drop, menu ---------------------------------------------------------------------
// Mouse handlers run as batches too: a middle-button paste, or a drag that moves text out of
// the editor, changes the text from inside them.

void EditorDoMemo::mousePressEvent(QMouseEvent* e) {
    // Scintilla takes a press inside the selection for the start of a text drag: the caret
    // would move only on the release, and a small movement would move the selected text. A
    // plain memo drags no text and moves its caret on the press, so the press never finds a
    // selection to land in (Shift+click still extends it).
    if (e->button() == Qt::LeftButton && !(e->modifiers() & Qt::ShiftModifier) &&
        !SendScintilla(Sci::SCI_GETSELECTIONEMPTY))
        SendScintilla(Sci::SCI_SETEMPTYSELECTION,
                      (unsigned long)SendScintilla(Sci::SCI_GETCURRENTPOS));
    m_memo.batch([&] { QsciScintilla::mousePressEvent(e); });
    emit m_memo.mousePressed(e->button());
}

void EditorDoMemo::mouseDoubleClickEvent(QMouseEvent* e) {
    m_memo.batch([&] { QsciScintilla::mouseDoubleClickEvent(e); });
    emit m_memo.mousePressed(e->button());
}

void EditorDoMemo::mouseMoveEvent(QMouseEvent* e) {
    m_memo.batch([&] { QsciScintilla::mouseMoveEvent(e); });
}

void EditorDoMemo::mouseReleaseEvent(QMouseEvent* e) {
    m_memo.batch([&] { QsciScintilla::mouseReleaseEvent(e); });
}

void EditorDoMemo::dropEvent(QDropEvent* e) {
    m_memo.batch([&] { QsciScintilla::dropEvent(e); });
}

void EditorDoMemo::contextMenuEvent(QContextMenuEvent* e) {
    // The menu stays open after this returns, so its entries act later, each through a slot
    // of ours that reports the change at once; only Delete is wired by QScintilla to a private
    // slot we cannot override, so it is rewired here.
    QMenu* menu = createStandardContextMenu();
    if (!menu)
        return;
    for (QAction* action : menu->actions()) {
        if (disconnect(action, SIGNAL(triggered(bool)), this, SLOT(delete_selection())) ||
            disconnect(action, SIGNAL(triggered()), this, SLOT(delete_selection())))
            connect(action, &QAction::triggered, this,
                    [this] { m_memo.batch([&] { SendScintilla(Sci::SCI_CLEAR); }); });
    }
    // The rooms' entries: the menu's place in the text (the click, or the caret for the
    // keyboard's menu key).
    int caractere = -1;
    if (e->reason() == QContextMenuEvent::Mouse) {
        const long pos = SendScintilla(Sci::SCI_POSITIONFROMPOINTCLOSE, (unsigned long)e->pos().x(),
                                       long(e->pos().y()));
        if (pos >= 0)
            caractere = int(m_memo.charOfPos(pos));
    } else {
        caractere = int(m_memo.charOfPos(SendScintilla(Sci::SCI_GETCURRENTPOS)));
    }
    emit m_memo.menuDeContexto(menu, caractere);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

void EditorDoMemo::wheelEvent(QWheelEvent* e) {
    // A memo has no zoom: Ctrl+wheel scrolls like the plain wheel.
    if (e->modifiers() & Qt::ControlModifier)
        QAbstractScrollArea::wheelEvent(e);
    else
        QsciScintilla::wheelEvent(e);
}

// ---- editing slots -------------------------------------------------------------------------

void EditorDoMemo::cut() {
    m_memo.batch([&] { QsciScintilla::cut(); });
}

void EditorDoMemo::paste() {
    m_memo.batch([&] { QsciScintilla::paste(); });
}

void EditorDoMemo::undo() {
    m_memo.undo();
}

void EditorDoMemo::redo() {
    m_memo.redo();
}

void EditorDoMemo::clear() {
    m_memo.batch([&] { QsciScintilla::clear(); });
}

void EditorDoMemo::removeSelectedText() {
    m_memo.batch([&] { QsciScintilla::removeSelectedText(); });
}

void EditorDoMemo::replaceSelectedText(const QString& text) {
    m_memo.batch([&] { QsciScintilla::replaceSelectedText(m_memo.cabeNoCursor(text)); });
}

void EditorDoMemo::setText(const QString& text) {
    m_memo.batch([&] { QsciScintilla::setText(m_memo.cabe(text, -1)); });
}

void EditorDoMemo::insert(const QString& text) {
    m_memo.batch([&] { QsciScintilla::insert(m_memo.cabeNoCursor(text)); });
}

void EditorDoMemo::insertAt(const QString& text, int line, int index) {
    m_memo.batch([&] { QsciScintilla::insertAt(m_memo.cabe(text, line), line, index); });
}

void EditorDoMemo::append(const QString& text) {
    m_memo.batch([&] { QsciScintilla::append(m_memo.cabe(text, m_memo.count())); });
}

EditorDoMemo::EditorDoMemo(Memo& memo) : QsciScintilla(&memo), m_memo(memo) {}

void EditorDoMemo::emLote(const std::function<void()>& f) {
    m_memo.batch(f);
}

void EditorDoMemo::copiaNomeAcessivel() {
    if (accessibleName() != m_memo.accessibleName())
        setAccessibleName(m_memo.accessibleName());
    if (accessibleDescription() != m_memo.accessibleDescription())
        setAccessibleDescription(m_memo.accessibleDescription());
}

QsciScintilla& editorBruto(const Memo& memo) {
    return *EditorDoMemo::de(memo);
}

// ---- focus ---------------------------------------------------------------------------------

void EditorDoMemo::focusInEvent(QFocusEvent* e) {
    copiaNomeAcessivel();
    QsciScintilla::focusInEvent(e);
    if (m_memo.m_hideSelection)
        m_memo.showSelection(true);
    emit m_memo.focusEntered();
}

void EditorDoMemo::focusOutEvent(QFocusEvent* e) {
    QsciScintilla::focusOutEvent(e);
    // A context menu of our own takes the focus for a moment; the selection it works on
    // stays visible.
    if (m_memo.m_hideSelection && e->reason() != Qt::PopupFocusReason)
        m_memo.showSelection(false);
    emit m_memo.focusLeft();
}

} // namespace vr
