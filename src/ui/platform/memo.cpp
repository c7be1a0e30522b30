#include "ui/platform/memo.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>

#include "core/error.h"
#include "core/text/codec.h"
#include "core/text/panefile.h"

namespace vr {

namespace {

using Sci = QsciScintillaBase;

const QString CapacityMessage = QStringLiteral("Text exceeds memo capacity");

// Every line break as CR LF. Text that already has only CR LF breaks (the usual case) is
// returned without a copy.
QByteArray crlfBreaks(QByteArray text) {
    qsizetype lone = 0;
    const char* p = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] == '\r') {
            if (i + 1 < n && p[i + 1] == '\n')
                ++i;
            else
                ++lone;
        } else if (p[i] == '\n') {
            ++lone;
        }
    }
    if (lone == 0)
        return text;
    QByteArray out;
    out.reserve(n + lone);
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] == '\r') {
            out.append("\r\n", 2);
            if (i + 1 < n && p[i + 1] == '\n')
                ++i;
        } else if (p[i] == '\n') {
            out.append("\r\n", 2);
        } else {
            out.append(p[i]);
        }
    }
    return out;
}

QFont memoFont(const QWidget& widget) {
    QFont font = QFontDatabase::families().contains(QStringLiteral("Lucida Console"))
                     ? QFont(QStringLiteral("Lucida Console"))
                     : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Scintilla sizes its styles in points: 13 pixels at the screen's resolution.
    font.setPointSizeF(13.0 * 72.0 / widget.logicalDpiY());
    return font;
}

} // namespace

Memo::Memo(QWidget* parent) : QsciScintilla(parent) {
    configure();
    removeForeignKeyBindings();
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int, int type, const char*, int, int, int, int, int, int, int) {
                onModified(type);
            });
}

void Memo::configure() {
    setUtf8(true);
    setEolMode(EolWindows);
    SendScintilla(Sci::SCI_SETEOLMODE, Sci::SC_EOL_CRLF);
    SendScintilla(Sci::SCI_ALLOCATELINECHARACTERINDEX, Sci::SC_LINECHARACTERINDEX_UTF32);
    SendScintilla(Sci::SCI_SETLEXER, Sci::SCLEX_NULL);
    // Only the announcements before an insertion or deletion: QScintilla's handling of the
    // after-the-fact notifications turns the byte position into a character offset by
    // walking the text from its start, which made every keystroke near the end of a
    // 200,000-line file cost ~50 ms. (QsciScintilla::textChanged is not raised as a result;
    // memoChanged is the signal to use.)
    SendScintilla(Sci::SCI_SETMODEVENTMASK,
                  long(Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE));

    const int margins = int(SendScintilla(Sci::SCI_GETMARGINS));
    for (int m = 0; m < margins; ++m)
        SendScintilla(Sci::SCI_SETMARGINWIDTHN, m, 0L);
    setFolding(NoFoldStyle);
    setWrapMode(WrapNone);
    setCaretLineVisible(false);
    setAutoIndent(false);
    setBraceMatching(NoBraceMatch);
    setAutoCompletionSource(AcsNone);

    // A tab is a character of the text: never an indentation step.
    SendScintilla(Sci::SCI_SETUSETABS, 1L);
    SendScintilla(Sci::SCI_SETTABINDENTS, 0L);
    SendScintilla(Sci::SCI_SETBACKSPACEUNINDENTS, 0L);
    SendScintilla(Sci::SCI_SETINDENTATIONGUIDES, Sci::SC_IV_NONE);

    // The horizontal range follows the longest line shown so far; the last line may be
    // scrolled up to the top, as the window's scrolling arithmetic expects.
    SendScintilla(Sci::SCI_SETHSCROLLBAR, 1L);
    SendScintilla(Sci::SCI_SETSCROLLWIDTH, 1L);
    SendScintilla(Sci::SCI_SETSCROLLWIDTHTRACKING, 1L);
    SendScintilla(Sci::SCI_SETENDATLASTLINE, 0L);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    setFont(memoFont(*this));

    // Tab never brings the focus here (and focusNextPrevChild keeps it from leaving).
    setFocusPolicy(Qt::ClickFocus);
}

void Memo::removeForeignKeyBindings() {
    // The keys of a plain memo: caret movement, selection, deletion, clipboard, undo. The rest
    // of Scintilla's bindings (line duplicate/cut/delete/copy/transpose, case change, zoom,
    // overtype, moving lines, paragraph and word-part moves ...) would change text or the view
    // in ways the user of a memo does not expect.
    using C = QsciCommand::Command;
    static const C keep[] = {
        C::LineDown,       C::LineDownExtend,
        C::LineUp,         C::LineUpExtend,
        C::CharLeft,       C::CharLeftExtend,
        C::CharRight,      C::CharRightExtend,
        C::WordLeft,       C::WordLeftExtend,
        C::WordRight,      C::WordRightExtend,
        C::LineEnd,        C::LineEndExtend,
        C::DocumentStart,  C::DocumentStartExtend,
        C::DocumentEnd,    C::DocumentEndExtend,
        C::PageUp,         C::PageUpExtend,
        C::PageDown,       C::PageDownExtend,
        C::Delete,         C::DeleteBack,
        C::DeleteWordLeft, C::DeleteWordRight,
        C::SelectAll,      C::SelectionCut,
        C::SelectionCopy,  C::Paste,
        C::Newline,        C::Undo,
        C::Redo,           C::Cancel,
    };
    QsciCommandSet* set = standardCommands();
    for (QsciCommand* cmd : set->commands()) {
        if (std::find(std::begin(keep), std::end(keep), cmd->command()) != std::end(keep))
            continue;
        cmd->setKey(0);
        cmd->setAlternateKey(0);
    }
    // Home goes to the start of the line, not to its first non-blank character.
    set->find(C::Home)->setKey(Qt::Key_Home);
    set->find(C::HomeExtend)->setKey((Qt::SHIFT | Qt::Key_Home).toCombined());
}

// ---- change notification -------------------------------------------------------------------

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

void Memo::endBatch() {
    if (--m_batchDepth == 0 && std::exchange(m_batchChanged, false))
        emit memoChanged();
}

void Memo::onModified(int modificationType) {
    if (!(modificationType & (Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE)) || m_silent)
        return;
    if (m_batchDepth > 0) {
        m_batchChanged = true;
        return;
    }
    // A modification made past every entry point of this class (a raw Scintilla message)
    // is announced before it happens; the signal must come once the text has changed, so it
    // goes out from the event loop, one per modification.
    if (m_changesOutside++ == 0)
        QMetaObject::invokeMethod(
            this,
            [this] {
                for (int n = std::exchange(m_changesOutside, 0); n > 0; --n)
                    emit memoChanged();
            },
            Qt::QueuedConnection);
}

// ---- index conversion ----------------------------------------------------------------------

qint64 Memo::lineCharStart(qint64 line) const {
    return SendScintilla(Sci::SCI_INDEXPOSITIONFROMLINE, (unsigned long)line,
                         long(Sci::SC_LINECHARACTERINDEX_UTF32));
}

qint64 Memo::totalChars() const {
    // The index knows where the last line starts, not where the text ends.
    return charOfPos(SendScintilla(Sci::SCI_GETLENGTH));
}

qint64 Memo::charOfPos(qint64 pos) const {
    const long line = SendScintilla(Sci::SCI_LINEFROMPOSITION, (unsigned long)pos);
    const long lineStart = SendScintilla(Sci::SCI_POSITIONFROMLINE, (unsigned long)line);
    return lineCharStart(line) +
           SendScintilla(Sci::SCI_COUNTCHARACTERS, (unsigned long)lineStart, long(pos));
}

qint64 Memo::posOfChar(qint64 charIndex) const {
    const qint64 total = totalChars();
    if (charIndex >= total)
        return SendScintilla(Sci::SCI_GETLENGTH);
    charIndex = std::max<qint64>(0, charIndex);
    const long line = SendScintilla(Sci::SCI_LINEFROMINDEXPOSITION, (unsigned long)charIndex,
                                    long(Sci::SC_LINECHARACTERINDEX_UTF32));
    const qint64 lineChar = lineCharStart(line);
    const long lineStart = SendScintilla(Sci::SCI_POSITIONFROMLINE, (unsigned long)line);
    long pos = SendScintilla(Sci::SCI_POSITIONRELATIVE, (unsigned long)lineStart,
                             long(charIndex - lineChar));
    // Between the CR and the LF of a break is no place for the caret: typing there would
    // split the break. Such an index means the end of the line.
    if (pos > 0 && SendScintilla(Sci::SCI_GETCHARAT, (unsigned long)pos) == '\n' &&
        SendScintilla(Sci::SCI_GETCHARAT, (unsigned long)(pos - 1)) == '\r')
        --pos;
    return pos;
}

QByteArray Memo::rangeBytes(qint64 start, qint64 end) const {
    QByteArray bytes(end - start + 1, Qt::Uninitialized);
    const long got = SendScintilla(Sci::SCI_GETTEXTRANGE, long(start), long(end), bytes.data());
    bytes.resize(got);
    return bytes;
}

// ---- line list -----------------------------------------------------------------------------

int Memo::count() const {
    const long lines = SendScintilla(Sci::SCI_GETLINECOUNT);
    const long lastStart = SendScintilla(Sci::SCI_POSITIONFROMLINE, (unsigned long)(lines - 1));
    return int(lastStart == SendScintilla(Sci::SCI_GETLENGTH) ? lines - 1 : lines);
}

QString Memo::lineText(int i, int maxChars) const {
    if (i < 0 || i >= SendScintilla(Sci::SCI_GETLINECOUNT))
        return {};
    const long start = SendScintilla(Sci::SCI_POSITIONFROMLINE, (unsigned long)i);
    long end = SendScintilla(Sci::SCI_GETLINEENDPOSITION, (unsigned long)i);
    // More bytes than the limit may still be fewer characters: only then count them.
    if (maxChars >= 0 && end - start > maxChars) {
        const long cut =
            SendScintilla(Sci::SCI_POSITIONRELATIVE, (unsigned long)start, long(maxChars));
        if (cut > start && cut < end)
            end = cut;
    }
    return QString::fromUtf8(rangeBytes(start, end));
}

QString Memo::getLine(int i) const {
    return lineText(i, MaxLineRead);
}

QString Memo::getFullLine(int i) const {
    return lineText(i, -1);
}

void Memo::putLine(int i, const QString& text) {
    if (i < 0 || i >= SendScintilla(Sci::SCI_GETLINECOUNT))
        return;
    const long start = SendScintilla(Sci::SCI_POSITIONFROMLINE, (unsigned long)i);
    const long end = SendScintilla(Sci::SCI_GETLINEENDPOSITION, (unsigned long)i);
    const QByteArray bytes = crlfBreaks(text.toUtf8());
    if (start == end && bytes.isEmpty())
        return;
    batch([&] {
        // Replacing a line with the same text is still a change for the window (Scintilla
        // may report nothing for it).
        m_batchChanged = true;
        SendScintilla(Sci::SCI_SETTARGETRANGE, (unsigned long)start, long(end));
        SendScintilla(Sci::SCI_REPLACETARGET, (uintptr_t)bytes.size(), bytes.constData());
        SendScintilla(Sci::SCI_GOTOPOS, (unsigned long)(start + bytes.size()));
    });
}

void Memo::addLine(const QString& text) {
    const QByteArray bytes = crlfBreaks(text.toUtf8());
    const long length = SendScintilla(Sci::SCI_GETLENGTH);
    const bool open =
        length == 0 || SendScintilla(Sci::SCI_GETCHARAT, (unsigned long)(length - 1)) == '\n';
    const QByteArray added = open ? bytes + "\r\n" : "\r\n" + bytes;
    batch([&] {
        SendScintilla(Sci::SCI_INSERTTEXT, (uintptr_t)length, added.constData());
        SendScintilla(Sci::SCI_GOTOPOS, (unsigned long)(length + added.size()));
    });
}

void Memo::clearLines() {
    m_silent = true;
    SendScintilla(Sci::SCI_CLEARALL);
    m_silent = false;
    SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
    SendScintilla(Sci::SCI_SETXOFFSET, 0L);
}

QByteArray Memo::utf8Text() const {
    const long length = SendScintilla(Sci::SCI_GETLENGTH);
    QByteArray bytes(length + 1, Qt::Uninitialized);
    SendScintilla(Sci::SCI_GETTEXT, (unsigned long)(length + 1), bytes.data());
    bytes.resize(length);
    return bytes;
}

QString Memo::wholeText() const {
    return QString::fromUtf8(utf8Text());
}

bool Memo::holds(const QByteArray& utf8) const {
    if (SendScintilla(Sci::SCI_GETLENGTH) != utf8.size())
        return false;
    if (utf8.isEmpty())
        return true;
    const auto* held =
        static_cast<const char*>(SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
    return std::memcmp(held, utf8.constData(), size_t(utf8.size())) == 0;
}

void Memo::assignText(const QString& text) {
    assignNormalised(crlfBreaks(text.toUtf8()), false);
}

void Memo::assignUtf8(const QByteArray& crlfUtf8) {
    assignNormalised(crlfUtf8, false);
}

void Memo::refill(const QString& text) {
    assignNormalised(crlfBreaks(text.toUtf8()), true);
}

void Memo::ensureFits(qsizetype utf8Bytes) {
    // Scintilla positions are 32-bit in the messages the window relies on.
    if (utf8Bytes >= INT_MAX)
        throw Error(CapacityMessage);
}

void Memo::assignNormalised(const QByteArray& bytes, bool alwaysChange) {
    if (!alwaysChange && holds(bytes))
        return;
    ensureFits(bytes.size());
    // Kept so that a text the editor cannot take leaves the old one in place.
    const QByteArray old = utf8Text();
    bool failed = false;
    batch([&] {
        // No undo record of the old or the new text: an assignment starts a new history,
        // and copying megabytes into the undo buffer would double the cost of a load.
        SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 0L);
        try {
            SendScintilla(Sci::SCI_CLEARALL);
            if (!bytes.isEmpty())
                SendScintilla(Sci::SCI_APPENDTEXT, (uintptr_t)bytes.size(), bytes.constData());
            const long status = SendScintilla(Sci::SCI_GETSTATUS);
            failed = status >= Sci::SC_STATUS_FAILURE && status < Sci::SC_STATUS_WARN_START;
        } catch (const std::bad_alloc&) {
            failed = true;
        }
        if (failed) {
            // Half a text is worse than the old one: put it back, and nothing has changed.
            SendScintilla(Sci::SCI_SETSTATUS, long(Sci::SC_STATUS_OK));
            const bool wasSilent = std::exchange(m_silent, true);
            SendScintilla(Sci::SCI_CLEARALL);
            if (!old.isEmpty())
                SendScintilla(Sci::SCI_APPENDTEXT, (uintptr_t)old.size(), old.constData());
            m_silent = wasSilent;
            m_batchChanged = false;
        }
        SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 1L);
        SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
        if (!failed) {
            SendScintilla(Sci::SCI_SETEMPTYSELECTION, 0UL);
            SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, 0UL);
            SendScintilla(Sci::SCI_SETXOFFSET, 0L);
        }
    });
    if (failed)
        throw Error(CapacityMessage);
}

void Memo::loadFromFile(const QString& path) {
    assignNormalised(panefile::toEditorText(panefile::readFile(path)), false);
    SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
    SendScintilla(Sci::SCI_SETSAVEPOINT);
}

void Memo::saveToFile(const QString& path) const {
    const long length = SendScintilla(Sci::SCI_GETLENGTH);
    const auto* held =
        static_cast<const char*>(SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
    panefile::writeFile(path, panefile::fromEditorText(QByteArrayView(held, length)));
}

// ---- selection and scrolling ---------------------------------------------------------------

int Memo::selStart() const {
    return int(charOfPos(SendScintilla(Sci::SCI_GETSELECTIONSTART)));
}

int Memo::selLength() const {
    return int(charOfPos(SendScintilla(Sci::SCI_GETSELECTIONEND)) -
               charOfPos(SendScintilla(Sci::SCI_GETSELECTIONSTART)));
}

void Memo::setSelStart(int pos) {
    // SCI_SETEMPTYSELECTION leaves the view where it is.
    const long target = pos == -1 ? SendScintilla(Sci::SCI_GETCURRENTPOS) : long(posOfChar(pos));
    SendScintilla(Sci::SCI_SETEMPTYSELECTION, (unsigned long)target);
}

void Memo::setSelLength(int len) {
    const qint64 start = selStart();
    const long anchor = long(posOfChar(start));
    const long caret = long(posOfChar(std::max<qint64>(0, start + len)));
    SendScintilla(Sci::SCI_SETSELECTION, (unsigned long)caret, long(anchor));
    SendScintilla(Sci::SCI_SCROLLCARET);
}

int Memo::lineFromChar(int charIndex) const {
    if (charIndex < 0)
        return int(SendScintilla(Sci::SCI_LINEFROMPOSITION,
                                 (unsigned long)SendScintilla(Sci::SCI_GETSELECTIONSTART)));
    const qint64 total = totalChars();
    if (charIndex >= total)
        return int(SendScintilla(Sci::SCI_GETLINECOUNT) - 1);
    return int(SendScintilla(Sci::SCI_LINEFROMINDEXPOSITION, (unsigned long)charIndex,
                             long(Sci::SC_LINECHARACTERINDEX_UTF32)));
}

int Memo::lineIndex(int line) const {
    if (line == -1)
        line = int(SendScintilla(Sci::SCI_LINEFROMPOSITION,
                                 (unsigned long)SendScintilla(Sci::SCI_GETCURRENTPOS)));
    if (line < 0 || line >= SendScintilla(Sci::SCI_GETLINECOUNT))
        return -1;
    return int(lineCharStart(line));
}

int Memo::firstVisibleLine() const {
    return int(SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE));
}

double Memo::charWidth() const {
    if (m_charWidth <= 0) {
        // Measured by Scintilla over many characters, so the fraction survives its integer
        // result: the scroll arithmetic needs the width the editor really lays out.
        static const QByteArray sample(100, '0');
        const long width =
            SendScintilla(Sci::SCI_TEXTWIDTH, Sci::STYLE_DEFAULT, sample.constData());
        m_charWidth = width > 0 ? width / 100.0 : 8.0;
    }
    return m_charWidth;
}

int Memo::horizontalOffsetChars() const {
    return int(std::lround(SendScintilla(Sci::SCI_GETXOFFSET) / charWidth()));
}

void Memo::lineScroll(int chars, int lines) {
    if (lines != 0) {
        const qint64 last = SendScintilla(Sci::SCI_GETLINECOUNT) - 1;
        const qint64 top = std::clamp<qint64>(qint64(firstVisibleLine()) + lines, 0, last);
        SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, (unsigned long)top);
    }
    if (chars != 0) {
        const qint64 target = std::max<qint64>(0, qint64(horizontalOffsetChars()) + chars);
        SendScintilla(Sci::SCI_SETXOFFSET, long(std::lround(double(target) * charWidth())));
    }
}

void Memo::setHideSelection(bool hide) {
    m_hideSelection = hide;
    showSelection(!hide || hasFocus());
}

void Memo::showSelection(bool shown) {
    m_selectionHidden = !shown;
    SendScintilla(Sci::SCI_HIDESELECTION, (unsigned long)!shown);
}

// ---- keyboard ------------------------------------------------------------------------------

bool Memo::isWindowKey(const QKeyEvent* e) {
    const int key = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return true;
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    if (ctrl && key >= Qt::Key_A && key <= Qt::Key_Z) {
        if (alt)
            return true;
        // The memo's own: select all, copy, paste, cut, redo, undo.
        static const int own[] = {Qt::Key_A, Qt::Key_C, Qt::Key_V, Qt::Key_X, Qt::Key_Y, Qt::Key_Z};
        return std::find(std::begin(own), std::end(own), key) == std::end(own);
    }
    return false;
}

bool Memo::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride && isWindowKey(static_cast<QKeyEvent*>(e))) {
        // Not overriding: the shortcut goes to the window's actions.
        e->ignore();
        return true;
    }
    return QsciScintilla::event(e);
}

void Memo::keyPressEvent(QKeyEvent* e) {
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (isWindowKey(e)) {
        e->ignore();
        return;
    }
    if (mods & Qt::ControlModifier && !(mods & Qt::AltModifier) &&
        !standardCommands()->boundTo(e->keyCombination().toCombined() & ~Qt::KeypadModifier)) {
        // A Ctrl key the memo has no command for types nothing (Ctrl++ is not a '+').
        e->ignore();
        return;
    }
    if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) &&
        !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        // A tab character replaces the selection, however many lines it spans.
        batch([&] { SendScintilla(Sci::SCI_REPLACESEL, 0UL, "\t"); });
        e->accept();
        return;
    }
    batch([&] {
        const QString text = e->text();
        if (m_oemConvert && !text.isEmpty() && text.at(0).isPrint()) {
            const QString converted = cp850::roundTrip(text);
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

void Memo::keyReleaseEvent(QKeyEvent* e) {
    QsciScintilla::keyReleaseEvent(e);
    if (!e->isAutoRepeat())
        emit keyReleased(e->key(), e->modifiers());
}

void Memo::inputMethodEvent(QInputMethodEvent* e) {
    batch([&] {
        if (m_oemConvert && !e->commitString().isEmpty()) {
            const QString converted = cp850::roundTrip(e->commitString());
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

bool Memo::focusNextPrevChild(bool) {
    return false;
}

// ---- mouse, drop, menu ---------------------------------------------------------------------
// Mouse handlers run as batches too: a middle-button paste, or a drag that moves text out of
// the editor, changes the text from inside them.

void Memo::mousePressEvent(QMouseEvent* e) {
    batch([&] { QsciScintilla::mousePressEvent(e); });
    emit mousePressed(e->button());
}

void Memo::mouseDoubleClickEvent(QMouseEvent* e) {
    batch([&] { QsciScintilla::mouseDoubleClickEvent(e); });
    emit mousePressed(e->button());
}

void Memo::mouseMoveEvent(QMouseEvent* e) {
    batch([&] { QsciScintilla::mouseMoveEvent(e); });
}

void Memo::mouseReleaseEvent(QMouseEvent* e) {
    batch([&] { QsciScintilla::mouseReleaseEvent(e); });
}

void Memo::dropEvent(QDropEvent* e) {
    batch([&] { QsciScintilla::dropEvent(e); });
}

void Memo::contextMenuEvent(QContextMenuEvent* e) {
    // The menu's Delete entry calls no overridable slot.
    batch([&] { QsciScintilla::contextMenuEvent(e); });
}

void Memo::wheelEvent(QWheelEvent* e) {
    // A memo has no zoom: Ctrl+wheel scrolls like the plain wheel.
    if (e->modifiers() & Qt::ControlModifier)
        QAbstractScrollArea::wheelEvent(e);
    else
        QsciScintilla::wheelEvent(e);
}

void Memo::cut() {
    batch([&] { QsciScintilla::cut(); });
}

void Memo::paste() {
    batch([&] { QsciScintilla::paste(); });
}

void Memo::undo() {
    batch([&] { QsciScintilla::undo(); });
}

void Memo::redo() {
    batch([&] { QsciScintilla::redo(); });
}

void Memo::clear() {
    batch([&] { QsciScintilla::clear(); });
}

void Memo::removeSelectedText() {
    batch([&] { QsciScintilla::removeSelectedText(); });
}

void Memo::replaceSelectedText(const QString& text) {
    batch([&] { QsciScintilla::replaceSelectedText(text); });
}

void Memo::setText(const QString& text) {
    batch([&] { QsciScintilla::setText(text); });
}

void Memo::insert(const QString& text) {
    batch([&] { QsciScintilla::insert(text); });
}

void Memo::insertAt(const QString& text, int line, int index) {
    batch([&] { QsciScintilla::insertAt(text, line, index); });
}

void Memo::append(const QString& text) {
    batch([&] { QsciScintilla::append(text); });
}

// ---- focus ---------------------------------------------------------------------------------

void Memo::focusInEvent(QFocusEvent* e) {
    QsciScintilla::focusInEvent(e);
    if (m_hideSelection)
        showSelection(true);
    emit focusEntered();
}

void Memo::focusOutEvent(QFocusEvent* e) {
    QsciScintilla::focusOutEvent(e);
    // A context menu of our own takes the focus for a moment; the selection it works on
    // stays visible.
    if (m_hideSelection && e->reason() != Qt::PopupFocusReason)
        showSelection(false);
    emit focusLeft();
}

} // namespace vr
