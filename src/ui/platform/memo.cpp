// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/memo.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QVBoxLayout>
#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "core/error.h"
#include "core/text/codec.h"
#include "core/text/arquivopainel.h"
#include "core/text/codificacao.h"
#include "ui/platform/editoracessivel.h"
#include "ui/platform/editordomemo.h"
#include "ui/platform/memobruto.h"

namespace vr {

// A room gets a plain widget: none of the editor's API through a Memo.
static_assert(!std::is_base_of_v<QAbstractScrollArea, Memo>);

namespace {

using Sci = QsciScintillaBase;
using Silencio = QScopedValueRollback<bool>;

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

Memo::Memo(QWidget* parent) : QWidget(parent), m_ed(new EditorDoMemo(*this)) {
    instalaAcessibilidadeDoMemo();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_ed);
    // The memo grows and shrinks in a layout as the editor would.
    setSizePolicy(m_ed->sizePolicy());
    setFocusProxy(m_ed);
    configure();
    removeForeignKeyBindings();
    connect(m_ed, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int, int type, const char*, int, int, int, int, int, int, int) {
                onModified(type);
            });
    acompanhaAcessibilidade(*this, *m_ed);
}

void Memo::configure() {
    m_ed->setUtf8(true);
    m_ed->setEolMode(QsciScintilla::EolWindows);
    // The editor's own first document keeps a style byte per character; ours does not.
    void* const first = createDocument(0);
    if (!first)
        throw std::bad_alloc();
    attachDocument(first);
    m_ed->SendScintilla(Sci::SCI_RELEASEDOCUMENT, 0UL, first);
    configureDocument();
    m_ed->SendScintilla(Sci::SCI_ALLOCATELINECHARACTERINDEX, Sci::SC_LINECHARACTERINDEX_UTF32);
    // Only the announcements before an insertion or deletion: QScintilla's handling of the
    // after-the-fact notifications turns the byte position into a character offset by
    // walking the text from its start, which made every keystroke near the end of a
    // 200,000-line file cost ~50 ms. (QsciScintilla::textChanged is not raised as a result;
    // memoChanged is the signal to use.)
    m_ed->SendScintilla(Sci::SCI_SETMODEVENTMASK,
                        long(Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE));

    const int margins = int(m_ed->SendScintilla(Sci::SCI_GETMARGINS));
    for (int m = 0; m < margins; ++m)
        m_ed->SendScintilla(Sci::SCI_SETMARGINWIDTHN, m, 0L);
    m_ed->setFolding(QsciScintilla::NoFoldStyle);
    m_ed->setWrapMode(QsciScintilla::WrapNone);
    m_ed->setCaretLineVisible(false);
    m_ed->setAutoIndent(false);
    m_ed->setBraceMatching(QsciScintilla::NoBraceMatch);
    m_ed->setAutoCompletionSource(QsciScintilla::AcsNone);

    m_ed->SendScintilla(Sci::SCI_SETINDENTATIONGUIDES, Sci::SC_IV_NONE);

    // The horizontal range follows the longest line shown so far; the last line may be
    // scrolled up to the top, as the window's scrolling arithmetic expects.
    m_ed->SendScintilla(Sci::SCI_SETHSCROLLBAR, 1L);
    m_ed->SendScintilla(Sci::SCI_SETSCROLLWIDTH, 1L);
    m_ed->SendScintilla(Sci::SCI_SETSCROLLWIDTHTRACKING, 1L);
    m_ed->SendScintilla(Sci::SCI_SETENDATLASTLINE, 0L);
    m_ed->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_ed->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    m_ed->setFont(memoFont(*m_ed));

    // Tab never brings the focus here (and focusNextPrevChild keeps it from leaving).
    m_ed->setFocusPolicy(Qt::ClickFocus);
    setFocusPolicy(Qt::ClickFocus);
}

// Settings Scintilla keeps with the document rather than with the view: every document the
// editor shows gets them.
void Memo::configureDocument() {
    m_ed->SendScintilla(Sci::SCI_SETCODEPAGE, long(Sci::SC_CP_UTF8));
    m_ed->SendScintilla(Sci::SCI_SETEOLMODE, Sci::SC_EOL_CRLF);
    m_ed->SendScintilla(Sci::SCI_SETLEXER, Sci::SCLEX_NULL);
    // A tab is a character of the text: never an indentation step.
    m_ed->SendScintilla(Sci::SCI_SETUSETABS, 1L);
    m_ed->SendScintilla(Sci::SCI_SETTABINDENTS, 0L);
    m_ed->SendScintilla(Sci::SCI_SETBACKSPACEUNINDENTS, 0L);
}

// A document sized for `bytes` of text (one more, so inserting exactly that much needs no
// second allocation), without the style byte per character a plain text never uses: for a
// large file the styles alone cost as much memory as the text. Null when it cannot be made.
void* Memo::createDocument(qsizetype bytes) const {
    return reinterpret_cast<void*>(
        intptr_t(m_ed->SendScintilla(Sci::SCI_CREATEDOCUMENT, (unsigned long)(bytes + 1),
                                     long(Sci::SC_DOCUMENTOPTION_STYLES_NONE))));
}

void Memo::attachDocument(void* doc) {
    m_ed->SendScintilla(Sci::SCI_SETDOCPOINTER, 0UL, doc);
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
    QsciCommandSet* set = m_ed->standardCommands();
    for (QsciCommand* cmd : set->commands()) {
        if (std::find(std::begin(keep), std::end(keep), cmd->command()) != std::end(keep))
            continue;
        cmd->setKey(0);
        cmd->setAlternateKey(0);
    }
    // Redo answers Ctrl+Shift+Z as well as Ctrl+Y, as in most editors.
    set->find(C::Redo)->setKey((Qt::CTRL | Qt::Key_Y).toCombined());
    set->find(C::Redo)->setAlternateKey((Qt::CTRL | Qt::SHIFT | Qt::Key_Z).toCombined());
    // Home goes to the start of the line, not to its first non-blank character.
    set->find(C::Home)->setKey(Qt::Key_Home);
    set->find(C::HomeExtend)->setKey((Qt::SHIFT | Qt::Key_Home).toCombined());
}

// ---- change notification -------------------------------------------------------------------

void Memo::endBatch() {
    if (--m_batchDepth != 0)
        return;
    if (m_somenteLeitura)
        m_ed->SendScintilla(Sci::SCI_SETREADONLY, 1L);
    ajustaMargemDeNumeros();
    if (std::exchange(m_batchChanged, false))
        emit memoChanged();
}

void Memo::onModified(int modificationType) {
    if (!(modificationType & (Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE)) || m_silent)
        return;
    // A new edit after an undone rewrite: the rewrite cannot be redone any more.
    if ((modificationType & Sci::SC_PERFORMED_USER) && !m_docsSeguintes.empty())
        esqueceDocumentos(m_docsSeguintes);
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
    return m_ed->SendScintilla(Sci::SCI_INDEXPOSITIONFROMLINE, (unsigned long)line,
                               long(Sci::SC_LINECHARACTERINDEX_UTF32));
}

qint64 Memo::totalChars() const {
    // The index knows where the last line starts, not where the text ends.
    return charOfPos(m_ed->SendScintilla(Sci::SCI_GETLENGTH));
}

qint64 Memo::charOfPos(qint64 pos) const {
    const long line = m_ed->SendScintilla(Sci::SCI_LINEFROMPOSITION, (unsigned long)pos);
    const long lineStart = m_ed->SendScintilla(Sci::SCI_POSITIONFROMLINE, (unsigned long)line);
    return lineCharStart(line) +
           m_ed->SendScintilla(Sci::SCI_COUNTCHARACTERS, (unsigned long)lineStart, long(pos));
}

qint64 Memo::posOfChar(qint64 charIndex) const {
    const qint64 total = totalChars();
    if (charIndex >= total)
        return m_ed->SendScintilla(Sci::SCI_GETLENGTH);
    charIndex = std::max<qint64>(0, charIndex);
    const long line = m_ed->SendScintilla(Sci::SCI_LINEFROMINDEXPOSITION, (unsigned long)charIndex,
                                          long(Sci::SC_LINECHARACTERINDEX_UTF32));
    const qint64 lineChar = lineCharStart(line);
    const long lineStart = m_ed->SendScintilla(Sci::SCI_POSITIONFROMLINE, (unsigned long)line);
    long pos = m_ed->SendScintilla(Sci::SCI_POSITIONRELATIVE, (unsigned long)lineStart,
                                   long(charIndex - lineChar));
    // Between the CR and the LF of a break is no place for the caret: typing there would
    // split the break. Such an index means the end of the line.
    if (pos > 0 && m_ed->SendScintilla(Sci::SCI_GETCHARAT, (unsigned long)pos) == '\n' &&
        m_ed->SendScintilla(Sci::SCI_GETCHARAT, (unsigned long)(pos - 1)) == '\r')
        --pos;
    return pos;
}

QByteArray Memo::rangeBytes(qint64 start, qint64 end) const {
    QByteArray bytes(end - start + 1, Qt::Uninitialized);
    const long got =
        m_ed->SendScintilla(Sci::SCI_GETTEXTRANGE, long(start), long(end), bytes.data());
    bytes.resize(got);
    return bytes;
}

// ---- line list -----------------------------------------------------------------------------

int Memo::count() const {
    const long lines = m_ed->SendScintilla(Sci::SCI_GETLINECOUNT);
    const long lastStart =
        m_ed->SendScintilla(Sci::SCI_POSITIONFROMLINE, (unsigned long)(lines - 1));
    return int(lastStart == m_ed->SendScintilla(Sci::SCI_GETLENGTH) ? lines - 1 : lines);
}

QString Memo::lineText(int i, int maxChars) const {
    if (i < 0 || i >= m_ed->SendScintilla(Sci::SCI_GETLINECOUNT))
        return {};
    const long start = m_ed->SendScintilla(Sci::SCI_POSITIONFROMLINE, (unsigned long)i);
    long end = m_ed->SendScintilla(Sci::SCI_GETLINEENDPOSITION, (unsigned long)i);
    // More bytes than the limit may still be fewer characters: only then count them.
    if (maxChars >= 0 && end - start > maxChars) {
        const long cut =
            m_ed->SendScintilla(Sci::SCI_POSITIONRELATIVE, (unsigned long)start, long(maxChars));
        if (cut > start && cut < end)
            end = cut;
    }
    return codificacao::textoDoEditor(rangeBytes(start, end));
}

QString Memo::getLine(int i) const {
    return lineText(i, MaxLineRead);
}

QString Memo::getFullLine(int i) const {
    return lineText(i, -1);
}

void Memo::putLine(int i, const QString& text) {
    if (i < 0 || i >= m_ed->SendScintilla(Sci::SCI_GETLINECOUNT))
        return;
    const long start = m_ed->SendScintilla(Sci::SCI_POSITIONFROMLINE, (unsigned long)i);
    const long end = m_ed->SendScintilla(Sci::SCI_GETLINEENDPOSITION, (unsigned long)i);
    const QByteArray bytes = crlfBreaks(cabe(text, i).toUtf8());
    if (start == end && bytes.isEmpty())
        return;
    batch([&] {
        // Replacing a line with the same text is still a change for the window (Scintilla
        // may report nothing for it).
        m_batchChanged = true;
        escritaDoPrograma();
        m_ed->SendScintilla(Sci::SCI_SETTARGETRANGE, (unsigned long)start, long(end));
        m_ed->SendScintilla(Sci::SCI_REPLACETARGET, (uintptr_t)bytes.size(), bytes.constData());
        m_ed->SendScintilla(Sci::SCI_GOTOPOS, (unsigned long)(start + bytes.size()));
    });
}

void Memo::addLine(const QString& text) {
    const QByteArray bytes = crlfBreaks(cabe(text, count()).toUtf8());
    const long length = m_ed->SendScintilla(Sci::SCI_GETLENGTH);
    const bool open =
        length == 0 || m_ed->SendScintilla(Sci::SCI_GETCHARAT, (unsigned long)(length - 1)) == '\n';
    const QByteArray added = open ? bytes + "\r\n" : "\r\n" + bytes;
    batch([&] {
        escritaDoPrograma();
        m_ed->SendScintilla(Sci::SCI_INSERTTEXT, (uintptr_t)length, added.constData());
        m_ed->SendScintilla(Sci::SCI_GOTOPOS, (unsigned long)(length + added.size()));
    });
}

void Memo::clearLines() {
    {
        const Silencio silencio(m_silent, true);
        // A fresh document gives the memory of a large text back; emptying the old one would
        // keep its buffers at their size.
        void* doc = nullptr;
        try {
            doc = createDocument(0);
        } catch (const std::bad_alloc&) {
            m_ed->SendScintilla(Sci::SCI_SETSTATUS, long(Sci::SC_STATUS_OK));
        }
        if (doc) {
            attachDocument(doc);
            m_ed->SendScintilla(Sci::SCI_RELEASEDOCUMENT, 0UL, doc);
            configureDocument();
            m_ed->SendScintilla(Sci::SCI_ALLOCATELINECHARACTERINDEX,
                                Sci::SC_LINECHARACTERINDEX_UTF32);
        } else {
            escritaDoPrograma();
            m_ed->SendScintilla(Sci::SCI_CLEARALL);
        }
    }
    m_ed->SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
    m_ed->SendScintilla(Sci::SCI_SETXOFFSET, 0L);
    if (m_somenteLeitura)
        m_ed->SendScintilla(Sci::SCI_SETREADONLY, 1L);
    ajustaMargemDeNumeros();
    // The old document is gone, and its save point with it.
    m_docSalvo = nullptr;
    // An emptied editor starts a new history: no rewrite of the old text comes back.
    esqueceDocumentos(m_docsAnteriores);
    esqueceDocumentos(m_docsSeguintes);
}

QByteArray Memo::utf8Text() const {
    const long length = m_ed->SendScintilla(Sci::SCI_GETLENGTH);
    QByteArray bytes(length + 1, Qt::Uninitialized);
    m_ed->SendScintilla(Sci::SCI_GETTEXT, (unsigned long)(length + 1), bytes.data());
    bytes.resize(length);
    return bytes;
}

QString Memo::wholeText() const {
    return codificacao::textoDoEditor(utf8Text());
}

bool Memo::holds(const QByteArray& utf8) const {
    if (m_ed->SendScintilla(Sci::SCI_GETLENGTH) != utf8.size())
        return false;
    if (utf8.isEmpty())
        return true;
    const auto* held =
        static_cast<const char*>(m_ed->SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
    return std::memcmp(held, utf8.constData(), size_t(utf8.size())) == 0;
}

void Memo::assignText(const QString& text) {
    assignNormalised(cabeUtf8(crlfBreaks(text.toUtf8())), false);
}

void Memo::assignUtf8(const QByteArray& crlfUtf8) {
    assignNormalised(crlfUtf8, false);
}

void Memo::refillUtf8(const QByteArray& crlfUtf8) {
    assignNormalised(crlfUtf8, true, true);
}

QByteArrayView Memo::utf8View() const {
    const long length = m_ed->SendScintilla(Sci::SCI_GETLENGTH);
    const auto* held =
        static_cast<const char*>(m_ed->SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
    return QByteArrayView(held, length);
}

void Memo::refill(const QString& text) {
    assignNormalised(cabeUtf8(crlfBreaks(text.toUtf8())), true, true);
}

void Memo::ensureFits(qsizetype utf8Bytes) {
    // Scintilla positions are 32-bit in the messages the window relies on.
    if (utf8Bytes >= INT_MAX)
        throw Error(CapacityMessage);
}

void Memo::assignNormalised(const QByteArray& bytes, bool alwaysChange, bool undoable) {
    if (!alwaysChange && holds(bytes))
        return;
    ensureFits(bytes.size());

    // The new text goes into a document of its own, shown only once it holds the whole text.
    // A text the editor cannot take (Scintilla throws std::bad_alloc or reports a failed
    // status, and may leave a document half-changed with its modification guard still set)
    // costs nothing but that document: the old one, kept aside untouched, goes back, with its
    // undo history, caret and scroll position, and no change is reported.
    void* const old = m_ed->SendScintillaPtrResult(Sci::SCI_GETDOCPOINTER);
    const qsizetype oldBytes = m_ed->SendScintilla(Sci::SCI_GETLENGTH);
    m_ed->SendScintilla(Sci::SCI_ADDREFDOCUMENT, 0UL, old);
    const long anchor = m_ed->SendScintilla(Sci::SCI_GETANCHOR);
    const long caret = m_ed->SendScintilla(Sci::SCI_GETCURRENTPOS);
    const long top = m_ed->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE);
    const long xOffset = m_ed->SendScintilla(Sci::SCI_GETXOFFSET);
    bool failed = false;
    batch([&] {
        try {
            void* const doc = createDocument(bytes.size());
            failed = doc == nullptr || statusFailed();
            if (!failed) {
                attachDocument(doc);
                m_ed->SendScintilla(Sci::SCI_RELEASEDOCUMENT, 0UL, doc); // the view holds it now
                configureDocument();
                // No undo record of the text: an assignment starts a new history, and copying
                // megabytes into the undo buffer would double the cost of a load.
                m_ed->SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 0L);
                if (!bytes.isEmpty())
                    m_ed->SendScintilla(Sci::SCI_APPENDTEXT, (uintptr_t)bytes.size(),
                                        bytes.constData());
                // Built in one pass over the finished text rather than line by line.
                m_ed->SendScintilla(Sci::SCI_ALLOCATELINECHARACTERINDEX,
                                    Sci::SC_LINECHARACTERINDEX_UTF32);
                m_ed->SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 1L);
                failed = statusFailed() ||
                         m_ed->SendScintilla(Sci::SCI_GETLENGTH) != long(bytes.size()) ||
                         !(m_ed->SendScintilla(Sci::SCI_GETLINECHARACTERINDEX) &
                           Sci::SC_LINECHARACTERINDEX_UTF32);
            }
        } catch (const std::bad_alloc&) {
            failed = true;
        }
        if (failed) {
            m_ed->SendScintilla(Sci::SCI_SETSTATUS, long(Sci::SC_STATUS_OK));
            const Silencio silencio(m_silent, true);
            attachDocument(old); // releases the new document, whatever state it is in
            m_ed->SendScintilla(Sci::SCI_SETSELECTION, (unsigned long)caret, anchor);
            m_ed->SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, (unsigned long)top);
            m_ed->SendScintilla(Sci::SCI_SETXOFFSET, xOffset);
            m_batchChanged = false;
        } else {
            // Also an emptying (no insertion to notice) or an equal refill is a change.
            m_batchChanged = true;
            m_ed->SendScintilla(Sci::SCI_SETEMPTYSELECTION, 0UL);
            m_ed->SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, 0UL);
            m_ed->SendScintilla(Sci::SCI_SETXOFFSET, 0L);
        }
    });
    if (failed) {
        // The view holds the old document again.
        m_ed->SendScintilla(Sci::SCI_RELEASEDOCUMENT, 0UL, old);
    } else if (undoable) {
        // The old document, untouched with its own undo history, is the step back: undo past
        // the start of the new document's history shows it again. Nothing copied, nothing
        // replaced, so a rewrite costs what an assignment costs.
        esqueceDocumentos(m_docsSeguintes);
        m_docsAnteriores.push_back({old, oldBytes, 0});
        limitaReescritas();
    } else {
        // A new history: the old document goes, and the rewrites before it, with the save
        // point wherever it was.
        m_docSalvo = nullptr;
        m_ed->SendScintilla(Sci::SCI_RELEASEDOCUMENT, 0UL, old);
        esqueceDocumentos(m_docsAnteriores);
        esqueceDocumentos(m_docsSeguintes);
    }
    if (failed)
        throw Error(CapacityMessage);
}

bool Memo::statusFailed() const {
    const long status = m_ed->SendScintilla(Sci::SCI_GETSTATUS);
    return status >= Sci::SC_STATUS_FAILURE && status < Sci::SC_STATUS_WARN_START;
}

QByteArray Memo::readFileText(const QString& path, arquivopainel::Identidade* identidade,
                              codificacao::Formato* formato,
                              std::optional<codificacao::Codificacao> escolhida) {
    try {
        // The file's bytes are dropped as soon as they are decoded.
        const QByteArray bytes = arquivopainel::readFile(path, identidade);
        const codificacao::Formato f = escolhida ? codificacao::formatoCom(bytes, *escolhida)
                                                 : codificacao::detecta(bytes);
        if (formato)
            *formato = f;
        return codificacao::paraEditor(bytes, f);
    } catch (const std::bad_alloc&) {
        // Too large to even decode: the editor could not have held it either.
        throw Error(CapacityMessage);
    }
}

void Memo::releaseLoadBuffers() {
#ifdef __GLIBC__
    // The file's bytes and their decoded copy were blocks as large as the file, and glibc
    // keeps freed blocks of that size mapped for the next ones: with three companions open,
    // that is the size of a file again in memory nothing uses.
    malloc_trim(0);
#endif
}

void Memo::loadFromFile(const QString& path) {
    QByteArray text = readFileText(path);
    assignNormalised(text, false);
    m_ed->SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
    marcaPontoSalvo();
    text = QByteArray();
    releaseLoadBuffers();
}

void Memo::saveToFile(const QString& path, arquivopainel::Identidade* identidade,
                      const codificacao::Formato* formato) const {
    const long length = m_ed->SendScintilla(Sci::SCI_GETLENGTH);
    const auto* held =
        static_cast<const char*>(m_ed->SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
    const QByteArrayView texto(held, length);
    arquivopainel::writeFile(path,
                             formato ? codificacao::doEditor(texto, *formato)
                                     : arquivopainel::fromEditorText(texto),
                             identidade);
}

void Memo::setSoWindows1252(bool so) {
    m_soWindows1252 = so ? std::function<bool(int)>() : [](int) { return false; };
}

void Memo::setSoWindows1252(std::function<bool(int linha)> naLinha) {
    m_soWindows1252 = std::move(naLinha);
}

bool Memo::soWindows1252(int linha) const {
    return !m_soWindows1252 || m_soWindows1252(linha);
}

QString Memo::cabe(const QString& text, int linha) const {
    return soWindows1252(linha) ? cp1252::representable(text) : text;
}

QString Memo::cabeNoCursor(const QString& text) const {
    return cabe(text, lineFromChar(-1));
}

QByteArray Memo::cabeUtf8(const QByteArray& utf8) const {
    return soWindows1252(-1) ? cp1252::representableUtf8(utf8) : utf8;
}

// ---- selection and scrolling ---------------------------------------------------------------

int Memo::selStart() const {
    return int(charOfPos(m_ed->SendScintilla(Sci::SCI_GETSELECTIONSTART)));
}

int Memo::selLength() const {
    return int(charOfPos(m_ed->SendScintilla(Sci::SCI_GETSELECTIONEND)) -
               charOfPos(m_ed->SendScintilla(Sci::SCI_GETSELECTIONSTART)));
}

void Memo::setSelStart(int pos) {
    // SCI_SETEMPTYSELECTION leaves the view where it is.
    const long target =
        pos == -1 ? m_ed->SendScintilla(Sci::SCI_GETCURRENTPOS) : long(posOfChar(pos));
    m_ed->SendScintilla(Sci::SCI_SETEMPTYSELECTION, (unsigned long)target);
}

void Memo::setSelLength(int len) {
    const qint64 start = selStart();
    const long anchor = long(posOfChar(start));
    const long caret = long(posOfChar(std::max<qint64>(0, start + len)));
    m_ed->SendScintilla(Sci::SCI_SETSELECTION, (unsigned long)caret, long(anchor));
    m_ed->SendScintilla(Sci::SCI_SCROLLCARET);
}

int Memo::lineFromChar(int charIndex) const {
    if (charIndex < 0)
        return int(
            m_ed->SendScintilla(Sci::SCI_LINEFROMPOSITION,
                                (unsigned long)m_ed->SendScintilla(Sci::SCI_GETSELECTIONSTART)));
    const qint64 total = totalChars();
    if (charIndex >= total)
        return int(m_ed->SendScintilla(Sci::SCI_GETLINECOUNT) - 1);
    return int(m_ed->SendScintilla(Sci::SCI_LINEFROMINDEXPOSITION, (unsigned long)charIndex,
                                   long(Sci::SC_LINECHARACTERINDEX_UTF32)));
}

int Memo::lineIndex(int line) const {
    if (line == -1)
        line = int(m_ed->SendScintilla(Sci::SCI_LINEFROMPOSITION,
                                       (unsigned long)m_ed->SendScintilla(Sci::SCI_GETCURRENTPOS)));
    if (line < 0 || line >= m_ed->SendScintilla(Sci::SCI_GETLINECOUNT))
        return -1;
    return int(lineCharStart(line));
}

int Memo::firstVisibleLine() const {
    return int(m_ed->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE));
}

double Memo::charWidth() const {
    if (m_charWidth <= 0) {
        // Measured by Scintilla over many characters, so the fraction survives its integer
        // result: the scroll arithmetic needs the width the editor really lays out.
        static const QByteArray sample(100, '0');
        const long width =
            m_ed->SendScintilla(Sci::SCI_TEXTWIDTH, Sci::STYLE_DEFAULT, sample.constData());
        m_charWidth = width > 0 ? width / 100.0 : 8.0;
    }
    return m_charWidth;
}

int Memo::horizontalOffsetChars() const {
    return int(std::lround(m_ed->SendScintilla(Sci::SCI_GETXOFFSET) / charWidth()));
}

void Memo::lineScroll(int chars, int lines) {
    // Scintilla keeps the first line shown between the first line and the last it can
    // scroll to, as the relative scroll of a memo does.
    if (lines != 0)
        m_ed->SendScintilla(Sci::SCI_LINESCROLL, 0UL, long(lines));
    if (chars != 0) {
        const qint64 target = std::max<qint64>(0, qint64(horizontalOffsetChars()) + chars);
        m_ed->SendScintilla(Sci::SCI_SETXOFFSET, long(std::lround(double(target) * charWidth())));
    }
}

int Memo::selectLine(int i) {
    if (i < 0 || i >= m_ed->SendScintilla(Sci::SCI_GETLINECOUNT)) {
        setSelStart(-1);
        scrollToCaret();
        return 0;
    }
    const long start = m_ed->SendScintilla(Sci::SCI_POSITIONFROMLINE, (unsigned long)i);
    long end = m_ed->SendScintilla(Sci::SCI_GETLINEENDPOSITION, (unsigned long)i);
    // As in lineText: more bytes than the read limit may still be fewer characters.
    if (end - start > MaxLineRead) {
        const long cut =
            m_ed->SendScintilla(Sci::SCI_POSITIONRELATIVE, (unsigned long)start, long(MaxLineRead));
        if (cut > start && cut < end)
            end = cut;
    }
    m_ed->SendScintilla(Sci::SCI_SETSEL, (unsigned long)start, end);
    // Characters as the index counts them (UTF-32), as every other index of this class.
    return int(m_ed->SendScintilla(Sci::SCI_COUNTCHARACTERS, (unsigned long)start, end));
}

void Memo::scrollToLeft() {
    // Scintilla redraws the whole view at every offset set, even the one it has already.
    if (m_ed->SendScintilla(Sci::SCI_GETXOFFSET) != 0)
        m_ed->SendScintilla(Sci::SCI_SETXOFFSET, 0L);
}

void Memo::scrollToCaret() {
    m_ed->SendScintilla(Sci::SCI_SCROLLCARET);
}

void Memo::setStripLook(const QColor& background, const QColor& text) {
    m_ed->setFrameShape(QFrame::NoFrame);
    m_ed->SendScintilla(Sci::SCI_SETVSCROLLBAR, 0L);
    m_ed->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_ed->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_ed->setPaper(background);
    m_ed->setColor(text);
    m_ed->SendScintilla(Sci::SCI_STYLESETBACK, Sci::STYLE_DEFAULT, background);
    m_ed->SendScintilla(Sci::SCI_STYLESETFORE, Sci::STYLE_DEFAULT, text);
    m_ed->setCaretForegroundColor(text);
}

void Memo::setAccessibleName(const QString& name) {
    QWidget::setAccessibleName(name);
    m_ed->copiaNomeAcessivel();
}

void Memo::setAccessibleDescription(const QString& description) {
    QWidget::setAccessibleDescription(description);
    m_ed->copiaNomeAcessivel();
}

bool Memo::isFocusWidget(const QWidget* w) const {
    return w && w == m_ed;
}

void Memo::setHideSelection(bool hide) {
    m_hideSelection = hide;
    showSelection(!hide || m_ed->hasFocus());
}

void Memo::showSelection(bool shown) {
    m_selectionHidden = !shown;
    m_ed->SendScintilla(Sci::SCI_HIDESELECTION, (unsigned long)!shown);
}

// ---- keyboard ------------------------------------------------------------------------------

bool Memo::isWindowKey(const QKeyEvent* e) {
    const int key = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return true;
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    // Tab types a tab; with Ctrl it moves between the editors, as in other tab-typing editors.
    if (ctrl && (key == Qt::Key_Tab || key == Qt::Key_Backtab))
        return true;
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
    // Sent to the memo itself, not left over by the editor on its way up: typed into the
    // editor. What the editor leaves unaccepted goes on to the memo's parent.
    if (ehEntradaDeTeclado(e->type()) && std::exchange(m_devolvido, nullptr) != e) {
        const bool reconhecido = m_ed->entregaDoMemo(e);
        m_devolvido = nullptr;
        return reconhecido;
    }
    if (e->type() == QEvent::Polish)
        m_ed->copiaNomeAcessivel();
    if (e->type() == QEvent::PaletteChange)
        aplicaCoresDaVista();
    return QWidget::event(e);
}

// What typed text becomes: what the file can hold (the save would write '?' for the rest),
// and in the Spanish editor what the console code page round trip gives.
QString Memo::entered(const QString& text) const {
    const int linha = lineFromChar(-1);
    if (!soWindows1252(linha))
        return text;
    if (m_oemConvert && text.at(0).isPrint())
        return cp850::roundTrip(text);
    return cp1252::representable(text);
}

void Memo::cut() {
    m_ed->cut();
}

void Memo::paste() {
    m_ed->paste();
}

void Memo::undo() {
    batch([&] {
        if (m_ed->SendScintilla(Sci::SCI_CANUNDO)) {
            m_ed->desfazNoDocumento();
            if (!m_docsSeguintes.empty())
                ++m_passosAteReescrita;
        } else if (!m_docsAnteriores.empty()) {
            trocaDocumento(m_docsAnteriores, m_docsSeguintes, true);
        }
    });
}

void Memo::redo() {
    batch([&] {
        if (m_docsSeguintes.empty()) {
            if (m_ed->SendScintilla(Sci::SCI_CANREDO))
                m_ed->refazNoDocumento();
        } else if (m_passosAteReescrita > 0 && m_ed->SendScintilla(Sci::SCI_CANREDO)) {
            m_ed->refazNoDocumento();
            --m_passosAteReescrita;
        } else {
            // At the point where the rewrite was made: the rewrite is what comes next.
            trocaDocumento(m_docsSeguintes, m_docsAnteriores, false);
        }
    });
}

void Memo::clear() {
    m_ed->clear();
}

void Memo::removeSelectedText() {
    m_ed->removeSelectedText();
}

void Memo::replaceSelectedText(const QString& text) {
    m_ed->replaceSelectedText(text);
}

void Memo::setText(const QString& text) {
    m_ed->setText(text);
}

void Memo::insert(const QString& text) {
    m_ed->insert(text);
}

void Memo::insertAt(const QString& text, int line, int index) {
    m_ed->insertAt(text, line, index);
}

void Memo::append(const QString& text) {
    m_ed->append(text);
}

Memo::~Memo() {
    esqueceDocumentos(m_docsAnteriores);
    esqueceDocumentos(m_docsSeguintes);
    // The editor goes first, while the memo is whole: losing the focus as it goes raises
    // nothing on a memo half destroyed. Whatever asks for it meanwhile (assistive technology
    // told of its end) finds no editor.
    delete m_vigiaDeLinhas;
    m_vigiaDeLinhas = nullptr;
    delete std::exchange(m_ed, nullptr);
}

} // namespace vr
