// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <QMenu>
#include <QMimeData>
#include <Qsci/qsciscintilla.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <new>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/error.h"
#include "core/text/codec.h"
#include "ui/platform/cp1252edit.h"
#include "ui/platform/memo.h"
#include "ui/platform/memobruto.h"

using vr::Memo;

// Makes a chosen allocation fail the way memory running out does: every allocation of at least
// g_failFrom bytes is counted, and the one that finds g_failAfter at 0 throws std::bad_alloc.
// Scintilla allocates through this operator new too, so the failure lands inside it.
namespace {
// The smallest allocation size, in bytes, that takes part in the countdown. Zero switches the
// mechanism off, so allocations behave normally outside the stretch where a test has set it.
std::atomic<std::size_t> g_failFrom{0};
// How many counted allocations still succeed before one fails. With 2, the counted allocations
// find 2, 1 and 0, and the third throws; the counter then stands at -1, so the ones after it go
// through and error handling can still allocate.
std::atomic<int> g_failAfter{-1};
// How many failures were really thrown. A test reads it to tell an operation that met the failure
// from one that made too few large allocations to reach it.
std::atomic<int> g_failed{0};
} // namespace

// Replaces the global operator for the whole program, so it must itself allocate nothing except
// through malloc. The counters are atomic because another thread may allocate while a test runs.
void* operator new(std::size_t n) {
    if (const std::size_t from = g_failFrom.load(); from != 0 && n >= from) {
        // fetch_sub gives the value before the subtraction, so exactly the allocation that finds 0
        // throws. Requests below the threshold do not reach this line and leave the countdown
        // alone.
        if (g_failAfter.fetch_sub(1) == 0) {
            g_failed.fetch_add(1);
            throw std::bad_alloc();
        }
    }
    // A request for zero bytes must still yield a usable non-null pointer, which malloc(0) does
    // not promise; hence the 1.
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
// The pointers come from malloc above, so they must go back through free. Both forms of delete
// have to be replaced along with new, or memory would be released by an allocator that did not
// hand it out.
void operator delete(void* p) noexcept {
    std::free(p);
}
// The compiler may call this form when it knows the object's size. The size is not needed, since
// free finds the block from the pointer alone.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

// Counts the presses of one key that reach a widget (sent to it or passed up to it).
class KeyCounter : public QObject {
public:
    // The counter watches through an event filter, so the watched widget needs no subclass. Qt
    // drops the filter when the counter is destroyed, which lets a test keep it as a local
    // variable.
    KeyCounter(QWidget* watched, int key) : m_key(key) { watched->installEventFilter(this); }
    int presses = 0;

protected:
    // The type is tested before the cast, because only a key event may be read as a QKeyEvent.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == m_key)
            ++presses;
        // False lets the event go on to the widget, so counting a press does not change what the
        // press does.
        return false;
    }

private:
    int m_key;
};

// Each case gets a fresh editor in a shown window, so focus, scrolling and shortcuts behave
// as they do in the program.
class TestMemo : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;
    // The memo and the two boxes are children of m_window, which owns them: resetting the window
    // deletes them, and these plain pointers must not be deleted by hand.
    Memo* m_memo = nullptr;
    QLineEdit* m_before = nullptr;
    QLineEdit* m_after = nullptr;

    // Valid from init() to cleanup() only; there is no null check.
    Memo& memo() { return *m_memo; }
    // The editor inside, for what only it can tell (where it draws, its own undo buffer) and
    // for changes made past the memo's operations.
    QsciScintilla& sci() { return vr::editorBruto(*m_memo); }
    // Focus arrives through the event loop, so the helper waits for it. When the wait fails, the
    // macro returns from this helper and not from the test that called it; the test is marked as
    // failed, but its later lines may still run.
    void focusMemo() {
        m_memo->setFocus();
        QTRY_VERIFY(m_memo->hasFocus());
    }
    // Lines "line 0" .. "line n-1", each padded to width characters, CR LF after each but the last.
    static QString numberedLines(int n, int width = 0) {
        QString text;
        for (int i = 0; i < n; ++i) {
            if (i > 0)
                text += "\r\n";
            text += QStringLiteral("line %1").arg(i).leftJustified(width, QLatin1Char('x'));
        }
        return text;
    }
    // The index counts characters into the line, not bytes: after "éé\r\n", placeCaret(1, 1) lands
    // behind one letter whatever its encoded length. It also drops any selection and brings the
    // caret into view.
    void placeCaret(int line, int index) { sci().setCursorPosition(line, index); }
    // A point inside the editor's viewport at a byte position / at the start of a line.
    QPoint caretPoint(long pos) {
        using S = QsciScintillaBase;
        // Scintilla takes the position as its second argument here and leaves the first unused,
        // hence the 0UL. The 1 and 3 pixels move the point off the edge of the character cell, so
        // a click there is not decided by rounding.
        return QPoint(int(sci().SendScintilla(S::SCI_POINTXFROMPOSITION, 0UL, pos)) + 1,
                      int(sci().SendScintilla(S::SCI_POINTYFROMPOSITION, 0UL, pos)) + 3);
    }
    // Ends up 3 pixels right and 3 down from the line's first position. The line has to be
    // scrolled into view for a click at this point to hit it.
    QPoint linePoint(int line) {
        return caretPoint(sci().SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                              (unsigned long)line)) +
               QPoint(2, 0);
    }
    // mid() can use the memo's numbers directly because both count the same units: an accented
    // letter is one and a CR LF is two.
    QString selected() { return memo().wholeText().mid(memo().selStart(), memo().selLength()); }

private slots:
    // QTest calls this before each test function and before each data row, so no row sees the
    // text, undo history or focus left by another.
    void init() {
        m_window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(m_window.get());
        // The order of creation gives the order of the Tab chain: box, memo, box.
        // tabNeverMovesFocusIn depends on the memo standing between the two.
        m_before = new QLineEdit(m_window.get());
        m_memo = new Memo(m_window.get());
        m_after = new QLineEdit(m_window.get());
        layout->addWidget(m_before);
        layout->addWidget(m_memo);
        layout->addWidget(m_after);
        m_window->resize(400, 300);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->activateWindow();
        // Keyboard focus is given only inside an active window, so without this wait focusMemo()
        // could time out.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    void cleanup() {
        // Destroys the memo and both boxes with their parent; m_memo is cleared because it would
        // otherwise point at freed memory.
        m_window.reset();
        m_memo = nullptr;
    }

    // ---- Lines.Count / Lines.Get ----------------------------------------------------------

    void count_data() {
        // The count is the number of breaks, plus one when text follows the last break. So "a\r\n"
        // gives 1, "a\r\nb" gives 1 + 1 = 2, and "a\r\n\r\n" gives 2, the second line being empty.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("one line, no break") << "a" << 1;
        QTest::newRow("one line, final break") << "a\r\n" << 1;
        QTest::newRow("two lines") << "a\r\nb" << 2;
        QTest::newRow("empty last line kept by a second break") << "a\r\n\r\n" << 2;
        QTest::newRow("only a break") << "\r\n" << 1;
    }
    void count() {
        QFETCH(QString, text);
        QFETCH(int, expected);
        memo().assignText(text);
        QCOMPARE(memo().count(), expected);
    }

    void getLine_data() {
        // An index outside the text yields an empty string and no error, which makes it look the
        // same as an empty line. A caller that must tell them apart needs count() or lineIndex().
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");
        QTest::newRow("middle line, break left out") << "a\r\nbé\r\nc" << 1 << "bé";
        QTest::newRow("last line without break") << "a\r\nbé" << 1 << "bé";
        QTest::newRow("the line after a final break") << "a\r\n" << 1 << "";
        QTest::newRow("past the end") << "a\r\nb" << 5 << "";
        QTest::newRow("negative") << "a\r\nb" << -1 << "";
        QTest::newRow("empty text") << "" << 0 << "";
        // 5000 letters that take two bytes each in UTF-8. Getting 4096 of them back shows that the
        // cut counts characters: a cut at 4096 bytes would leave 2048.
        const QString accented = QString(5000, QChar(0xE9));
        QTest::newRow("long accented line cut at 4096 characters")
            << "x\r\n" + accented + "\r\ny" << 1 << accented.left(4096);
        QTest::newRow("exactly 4096") << QString(4096, 'a') << 0 << QString(4096, 'a');
        // The text is joined from pieces because a plain C string literal would end at the NUL
        // when turned into a QString.
        QTest::newRow("NUL inside")
            << QString("a") + QChar(0) + "b" << 0 << QString("a") + QChar(0) + "b";
    }
    void getLine() {
        QFETCH(QString, text);
        QFETCH(int, index);
        QFETCH(QString, expected);
        memo().assignText(text);
        QCOMPARE(memo().getLine(index), expected);
    }

    // The counterpart of getLine(), which would return only the first 4096 of these 6000
    // characters. Code that must not lose the tail of a line has to use this one.
    void getFullLineIsNotCut() {
        const QString line(6000, 'q');
        memo().assignText("a\r\n" + line);
        QCOMPARE(memo().getFullLine(1), line);
    }

    // ---- Lines.Put ------------------------------------------------------------------------

    void putLine_data() {
        // The caret column follows one rule: the caret ends up just behind the new text. In the
        // first row "aa\r\n" takes 4 and "ñé" takes 2, which gives 6.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("changes");
        QTest::addColumn<int>("caret"); // -1: not checked
        QTest::newRow("middle line") << "aa\r\nbb\r\ncc" << 1 << "ñé"
                                     << "aa\r\nñé\r\ncc" << 1 << 6;
        QTest::newRow("first line longer") << "a\r\nb" << 0 << "xyz"
                                           << "xyz\r\nb" << 1 << 3;
        QTest::newRow("equal text is still a change") << "a\r\nb" << 1 << "b"
                                                      << "a\r\nb" << 1 << 4;
        QTest::newRow("past the end: nothing") << "a\r\nb" << 2 << "x"
                                               << "a\r\nb" << 0 << -1;
        QTest::newRow("negative: nothing") << "a\r\nb" << -1 << "x"
                                           << "a\r\nb" << 0 << -1;
        QTest::newRow("empty line, empty text: nothing") << "a\r\n\r\nb" << 1 << ""
                                                         << "a\r\n\r\nb" << 0 << -1;
        QTest::newRow("line emptied") << "a\r\nb" << 0 << ""
                                      << "\r\nb" << 1 << 0;
        // putLine() accepts the empty line behind a final break although count() does not include
        // it: "a\r\n" has count 1, yet index 1 can be written. The caret lands at 3 + 1 = 4.
        QTest::newRow("empty line after a final break") << "a\r\n"
                                                        << 1 << "z"
                                                        << "a\r\nz" << 1 << 4;
        // The caret is counted in the stored text, not in the text given: "x\ny" has 3 characters
        // but is kept as "x\r\ny", so the caret is at 4.
        QTest::newRow("lone breaks stored as CR LF") << "a" << 0 << "x\ny"
                                                     << "x\r\ny" << 1 << 4;
    }
    void putLine() {
        QFETCH(QString, text);
        QFETCH(int, index);
        QFETCH(QString, newText);
        QFETCH(QString, expected);
        QFETCH(int, changes);
        QFETCH(int, caret);
        memo().assignText(text);
        // Created after assignText(), which reports a change of its own; only what putLine()
        // raises is counted.
        QSignalSpy spy(&memo(), &Memo::memoChanged);
        memo().putLine(index, newText);
        QCOMPARE(memo().wholeText(), expected);
        QCOMPARE(spy.count(), changes);
        // The rows that change nothing pass -1, as no new caret position follows from them.
        if (caret >= 0) {
            QCOMPARE(memo().selStart(), caret);
            QCOMPARE(memo().selLength(), 0);
        }
    }

    void putLineScrollsCaretIntoView() {
        memo().assignText(numberedLines(500));
        memo().putLine(400, "changed");
        const int top = memo().firstVisibleLine();
        QVERIFY2(top <= 400 &&
                     top + sci().SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN) > 400,
                 qPrintable(QString::number(top)));
    }

    // ---- Lines.Add / Lines.Clear ----------------------------------------------------------

    void addLine_data() {
        // Where the break goes depends on where the text ends. At the start of an empty line it
        // follows the added text; behind an open line it comes first, and nothing follows: "a"
        // plus "x" gives "a\r\nx". Either way the text and its break are one change.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty editor: followed by a break") << ""
                                                           << "x"
                                                           << "x\r\n";
        QTest::newRow("after a final break: followed by a break") << "a\r\n"
                                                                  << "x"
                                                                  << "a\r\nx\r\n";
        QTest::newRow("after an open line: preceded by a break") << "a"
                                                                 << "x"
                                                                 << "a\r\nx";
        QTest::newRow("empty text after an open line") << "a"
                                                       << ""
                                                       << "a\r\n";
        // An empty text still adds a line: the result holds one break, for which count() gives 1.
        QTest::newRow("empty text into the empty editor") << ""
                                                          << ""
                                                          << "\r\n";
    }
    void addLine() {
        QFETCH(QString, text);
        QFETCH(QString, added);
        QFETCH(QString, expected);
        memo().assignText(text);
        QSignalSpy spy(&memo(), &Memo::memoChanged);
        memo().addLine(added);
        QCOMPARE(memo().wholeText(), expected);
        QCOMPARE(spy.count(), 1);
    }

    // Clearing sends no change notice, unlike assigning an empty text over "abc", which sends one.
    // Code that relies on memoChanged has to refresh itself after clearLines().
    void clearLinesRaisesNothing() {
        memo().assignText("a\r\nb");
        QSignalSpy spy(&memo(), &Memo::memoChanged);
        memo().clearLines();
        QCOMPARE(memo().wholeText(), QString());
        QCOMPARE(memo().count(), 0);
        QCOMPARE(spy.count(), 0);
        // The old text cannot come back through undo without a change notice.
        memo().undo();
        QCOMPARE(memo().wholeText(), QString());
    }

    // ---- whole text -----------------------------------------------------------------------

    void assignText_data() {
        // Breaks are brought to CR LF before the new text is compared with the old, so "a\nb" over
        // "a\r\nb" is no change. Only CR followed by LF forms a pair: in "\n\r" each character is
        // a break of its own, which makes two.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("changes");
        QTest::newRow("lone LF") << ""
                                 << "a\nb\n"
                                 << "a\r\nb\r\n"
                                 << 1;
        QTest::newRow("lone CR") << ""
                                 << "a\rb"
                                 << "a\r\nb" << 1;
        QTest::newRow("LF CR is two breaks") << ""
                                             << "a\n\rb"
                                             << "a\r\n\r\nb" << 1;
        QTest::newRow("mixed") << ""
                               << "a\r\nb\rc\nd"
                               << "a\r\nb\r\nc\r\nd" << 1;
        QTest::newRow("equal text: nothing") << "a\r\nb"
                                             << "a\r\nb"
                                             << "a\r\nb" << 0;
        QTest::newRow("equal after normalising: nothing") << "a\r\nb"
                                                          << "a\nb"
                                                          << "a\r\nb" << 0;
        // The lengths match here, so a comparison by length alone would miss the change.
        QTest::newRow("same length, other text") << "a\r\nb"
                                                 << "a\r\nc"
                                                 << "a\r\nc" << 1;
        QTest::newRow("empty over text") << "abc"
                                         << ""
                                         << "" << 1;
        QTest::newRow("empty over empty: nothing") << ""
                                                   << ""
                                                   << "" << 0;
    }
    void assignText() {
        QFETCH(QString, before);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QFETCH(int, changes);
        memo().assignText(before);
        QSignalSpy spy(&memo(), &Memo::memoChanged);
        memo().assignText(text);
        QCOMPARE(memo().wholeText(), expected);
        QCOMPARE(spy.count(), changes);
    }

    void assignTextShowsTheStart() {
        // Lines of 300 characters and 300 of them give room to scroll both ways; otherwise the
        // offsets checked below would be 0 from the start.
        memo().assignText(numberedLines(300, 300));
        memo().lineScroll(40, 200);
        placeCaret(250, 5);
        memo().setSelLength(3);
        // Ten lines more than before, because an equal text would be skipped and leave the scroll
        // position, caret and selection as they were.
        memo().assignText(numberedLines(310, 300));
        QCOMPARE(memo().selStart(), 0);
        QCOMPARE(memo().selLength(), 0);
        QCOMPARE(memo().firstVisibleLine(), 0);
        QCOMPARE(memo().horizontalOffsetChars(), 0);
        // An assignment starts a new history, so undo cannot bring back the text that was there
        // before it. refill() is the operation that can be undone.
        QVERIFY(!sci().isUndoAvailable());
    }

    // ---- selection ------------------------------------------------------------------------

    void selStart_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column"); // characters into the line
        QTest::addColumn<int>("expected");
        QTest::newRow("start") << "ab\r\ncd" << 0 << 0 << 0;
        QTest::newRow("a break counts two") << "ab\r\ncd" << 1 << 0 << 4;
        QTest::newRow("accented letters count one") << "éé\r\nñx" << 1 << 1 << 5;
        QTest::newRow("end of text") << "éé\r\nñx" << 1 << 2 << 6;
    }
    void selStart() {
        QFETCH(QString, text);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(int, expected);
        memo().assignText(text);
        placeCaret(line, column);
        QCOMPARE(memo().selStart(), expected);
        // Moves the caret away first. Otherwise it would already stand at the expected place, and
        // a setSelStart() that did nothing would pass.
        memo().setSelStart(0);
        memo().setSelStart(expected);
        int l = -1, c = -1;
        sci().getCursorPosition(&l, &c);
        QCOMPARE(l, line);
        QCOMPARE(c, column);
    }

    // Moving the caret leaves the view where it is; setSelLength() is the call that scrolls. To
    // show a match, set the start and then the length, in that order.
    void setSelStartDoesNotScroll() {
        memo().assignText(numberedLines(500));
        memo().setSelStart(memo().lineIndex(450) + 2);
        QCOMPARE(memo().firstVisibleLine(), 0);
        QCOMPARE(memo().lineFromChar(memo().selStart()), 450);
        QCOMPARE(memo().selLength(), 0);
    }

    void setSelStartMinusOneOnlyDeselects() {
        memo().assignText("hello world");
        memo().setSelStart(2);
        memo().setSelLength(5);
        QCOMPARE(memo().selLength(), 5);
        // -1 is not a position but a request to drop the selection. The caret stays at the end
        // where it was, 2 + 5 = 7, and does not go back to 2.
        memo().setSelStart(-1);
        QCOMPARE(memo().selLength(), 0);
        QCOMPARE(memo().selStart(), 7);
        QCOMPARE(memo().wholeText(), QString("hello world"));
    }

    void setSelLengthSelectsAndScrolls() {
        memo().assignText("ab\r\n" + numberedLines(500));
        memo().setSelStart(memo().lineIndex(420));
        memo().setSelLength(8); // caret at the end
        QCOMPARE(selected(), QString("line 419"));
        QCOMPARE(memo().selLength(), 8);
        int l = -1, c = -1;
        sci().getCursorPosition(&l, &c);
        QCOMPARE(l, 420);
        QCOMPARE(c, 8);
        const int top = memo().firstVisibleLine();
        QVERIFY2(top <= 420 &&
                     top + sci().SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN) > 420,
                 qPrintable(QString::number(top)));
        // Across a break and accented letters: characters, not bytes.
        memo().assignText("áé\r\nóú");
        // Index 1 is "é", and the four units from there are "é", CR, LF and "ó".
        memo().setSelStart(1);
        memo().setSelLength(4);
        QCOMPARE(selected(), QString("é\r\nó"));
    }

    // ---- line arithmetic ------------------------------------------------------------------

    void lineIndex_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caretLine");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("expected");
        QTest::newRow("first") << "ab\r\ncd" << 0 << 0 << 0;
        QTest::newRow("second, after a break of two") << "ab\r\ncd" << 0 << 1 << 4;
        QTest::newRow("accented") << "éñ\r\ncd\r\nef" << 0 << 2 << 8;
        QTest::newRow("-1 is the caret's line") << "ab\r\ncd\r\nef" << 2 << -1 << 8;
        QTest::newRow("past the last line") << "ab\r\ncd" << 0 << 2 << -1;
        QTest::newRow("the empty line after a final break") << "ab\r\n" << 0 << 1 << 4;
        QTest::newRow("empty text, line 0") << "" << 0 << 0 << 0;
        QTest::newRow("empty text, line 1") << "" << 0 << 1 << -1;
    }
    void lineIndex() {
        QFETCH(QString, text);
        QFETCH(int, caretLine);
        QFETCH(int, line);
        QFETCH(int, expected);
        memo().assignText(text);
        // The caret goes to column 1 so that the -1 row must return the start of the caret's line,
        // 8, and not the caret itself, 9.
        placeCaret(caretLine, 1);
        QCOMPARE(memo().lineIndex(line), expected);
    }

    void lineFromChar_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("charIndex");
        QTest::addColumn<int>("expected");
        QTest::newRow("start") << "éb\r\ncd" << 0 << 0;
        QTest::newRow("on the CR") << "éb\r\ncd" << 2 << 0;
        QTest::newRow("on the LF") << "éb\r\ncd" << 3 << 0;
        QTest::newRow("next line start") << "éb\r\ncd" << 4 << 1;
        QTest::newRow("end of text") << "éb\r\ncd" << 6 << 1;
        QTest::newRow("past the end: last line") << "éb\r\ncd" << 60 << 1;
        QTest::newRow("end after a final break") << "ab\r\n" << 4 << 1;
    }
    void lineFromChar() {
        QFETCH(QString, text);
        QFETCH(int, charIndex);
        QFETCH(int, expected);
        memo().assignText(text);
        QCOMPARE(memo().lineFromChar(charIndex), expected);
    }

    // ---- scrolling ------------------------------------------------------------------------

    void lineScroll_data() {
        // Both arguments are steps from the current view, characters across and lines down. From
        // 20 and 50, a step of 5 and 10 gives 25 and 60. Each direction stops at its own limit: 50
        // - 80 stops at 0, and 50 + 1000 stops at 99, the last of 100 lines, at the top of the
        // view.
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("v");
        QTest::addColumn<int>("expectedTop");
        QTest::addColumn<int>("expectedChars");
        // From top 50, 20 characters to the right, in 100 lines of 400 characters.
        QTest::newRow("down and right") << 5 << 10 << 60 << 25;
        QTest::newRow("up and left") << -5 << -10 << 40 << 15;
        QTest::newRow("stops at the top") << 0 << -80 << 0 << 20;
        QTest::newRow("stops at the left edge") << -100 << 0 << 50 << 0;
        QTest::newRow("last line reaches the top, no further") << 0 << 1000 << 99 << 20;
        QTest::newRow("exactly to the last line") << 0 << 49 << 99 << 20;
    }
    void lineScroll() {
        QFETCH(int, h);
        QFETCH(int, v);
        QFETCH(int, expectedTop);
        QFETCH(int, expectedChars);
        // 400 characters a line, so that 25 characters to the right is well inside what can be
        // scrolled.
        memo().assignText(numberedLines(100, 400));
        memo().lineScroll(20, 50);
        QCOMPARE(memo().firstVisibleLine(), 50);
        QCOMPARE(memo().horizontalOffsetChars(), 20);
        memo().lineScroll(h, v);
        QCOMPARE(memo().firstVisibleLine(), expectedTop);
        QCOMPARE(memo().horizontalOffsetChars(), expectedChars);
        QApplication::processEvents(); // a repaint must not undo the scroll
        QCOMPARE(memo().firstVisibleLine(), expectedTop);
        QCOMPARE(memo().horizontalOffsetChars(), expectedChars);
    }

    void fontIs13PixelsHigh() {
        using S = QsciScintillaBase;
        // Scintilla gives this size in hundredths of a point. Points times dots per inch over 72
        // gives pixels: at 96 dpi, 9.75 points are 9.75 * 96 / 72 = 13 pixels.
        const double points =
            sci().SendScintilla(S::SCI_STYLEGETSIZEFRACTIONAL, S::STYLE_DEFAULT) / 100.0;
        QVERIFY(qAbs(points * memo().logicalDpiY() / 72.0 - 13.0) < 0.5);
        // The width the scroll arithmetic uses is the one Scintilla lays text out with.
        const double laidOut =
            sci().SendScintilla(S::SCI_TEXTWIDTH, S::STYLE_DEFAULT, "0000000000") / 10.0;
        QVERIFY2(qAbs(memo().charWidth() - laidOut) < 0.15,
                 qPrintable(QString::number(memo().charWidth())));
        // Guards against a width of zero or next to it, which would spoil any arithmetic that
        // divides by it.
        QVERIFY(memo().charWidth() > 5);
    }

    // ---- change signal for user editing ---------------------------------------------------

    void typingRaisesOnePerKey() {
        // Focus comes before the typing, and the spy after the focus, so its count holds only what
        // the three keys raise.
        focusMemo();
        QSignalSpy spy(&memo(), &Memo::memoChanged);
        QTest::keyClicks(&memo(), "abc");
        QCOMPARE(memo().wholeText(), QString("abc"));
        QCOMPARE(spy.count(), 3);
        QTest::keyClick(&memo(), Qt::Key_Left); // moving the caret changes nothing
        QCOMPARE(spy.count(), 3);
    }

    void userEditsAreOneChangeEach_data() {
        // Replacing a selection takes a deletion and an insertion inside the editor, yet listeners
        // must hear of it once, with the final text. The rows reach the same edits by method call
        // and by key.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("expected");
        QTest::newRow("typing over a selection") << "type"
                                                 << "hXlo world";
        QTest::newRow("paste over a selection") << "paste"
                                                << "hPASTEDlo world";
        QTest::newRow("Ctrl+V over a selection") << "ctrl+v"
                                                 << "hPASTEDlo world";
        QTest::newRow("cut") << "cut"
                             << "hlo world";
        QTest::newRow("Ctrl+X") << "ctrl+x"
                                << "hlo world";
        QTest::newRow("undo of typing over a selection") << "undo"
                                                         << "hello world";
        QTest::newRow("Ctrl+Z") << "ctrl+z"
                                << "hello world";
        QTest::newRow("Tab over a selection") << "tab"
                                              << "h\tlo world";
    }
    void userEditsAreOneChangeEach() {
        QFETCH(QString, action);
        QFETCH(QString, expected);
        memo().assignText("hello world");
        focusMemo();
        QApplication::clipboard()->setText("PASTED");
        // Selects "el" in "hello world", leaving "h" before it and "lo world" behind it; the
        // expected texts are these two with the replacement between them.
        memo().setSelStart(1);
        memo().setSelLength(2);
        // The undo rows need an edit to take back. It is typed before the spy exists, so the
        // single change counted below is the undo, which restores both the removed "el" and the
        // missing "X" in one go.
        if (action.startsWith("undo") || action == "ctrl+z") {
            QTest::keyClick(&memo(), 'X');
            QCOMPARE(memo().wholeText(), QString("hXlo world"));
        }
        QSignalSpy spy(&memo(), &Memo::memoChanged);
        if (action == "type")
            QTest::keyClick(&memo(), 'X');
        else if (action == "paste")
            memo().paste();
        else if (action == "ctrl+v")
            QTest::keyClick(&memo(), Qt::Key_V, Qt::ControlModifier);
        else if (action == "cut")
            memo().cut();
        else if (action == "ctrl+x")
            QTest::keyClick(&memo(), Qt::Key_X, Qt::ControlModifier);
        else if (action == "undo")
            memo().undo();
        else if (action == "ctrl+z")
            QTest::keyClick(&memo(), Qt::Key_Z, Qt::ControlModifier);
        else if (action == "tab")
            QTest::keyClick(&memo(), Qt::Key_Tab);
        QCOMPARE(memo().wholeText(), expected);
        QCOMPARE(spy.count(), 1);
    }

    void modificationsPastTheAdapterAreReportedAfterwards() {
        using S = QsciScintillaBase;
        memo().assignText("ab");
        QStringList seen;
        // Reads the text inside the handler, so the list records what a listener would see at the
        // time of each notice and not only how many there were.
        connect(&memo(), &Memo::memoChanged, this, [&] { seen << memo().wholeText(); });
        sci().SendScintilla(S::SCI_INSERTTEXT, 0UL, "x");
        sci().SendScintilla(S::SCI_INSERTTEXT, 0UL, "y");
        // Both insertions are finished before either notice is delivered. So there are two
        // notices, one for each insertion, and both see "yxab"; the first does not see "xab". They
        // come through the event loop, hence the waiting comparison.
        QTRY_COMPARE(seen, QStringList({"yxab", "yxab"}));
        seen.clear();
        memo().setText("whole"); // QsciScintilla's own setter: one change, reported at once
        // No waiting here: the notice must have come by the time setText() returned.
        QCOMPARE(seen, QStringList({"whole"}));
    }

    // ---- keys -----------------------------------------------------------------------------

    void tabReplacesAMultiLineSelection() {
        memo().assignText("one\r\ntwo\r\nthree");
        focusMemo();
        memo().setSelStart(1);
        // The selection spans line ends, the case where an editor would commonly indent the lines.
        // Here Tab replaces the selection like any other character: "o" + tab + "three".
        memo().setSelLength(9); // "ne\r\ntwo\r\n"
        QSignalSpy spy(&memo(), &Memo::memoChanged);
        QTest::keyClick(&memo(), Qt::Key_Tab);
        QCOMPARE(memo().wholeText(), QString("o\tthree"));
        QCOMPARE(spy.count(), 1);
        QVERIFY(memo().hasFocus());
        // Shift+Tab types a tab as well; it neither removes one nor moves the focus to the box
        // before.
        QTest::keyClick(&memo(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(memo().wholeText(), QString("o\t\tthree"));
        QVERIFY(memo().hasFocus());
    }

    void tabNeverMovesFocusIn() {
        m_before->setFocus();
        QTRY_VERIFY(m_before->hasFocus());
        // Tab skips the memo in the window's focus chain, though it was created between the two
        // boxes. It still takes focus when asked directly, as focusMemo() does.
        QTest::keyClick(m_before, Qt::Key_Tab);
        QVERIFY(m_after->hasFocus());
        QVERIFY(!memo().hasFocus());
    }

    void windowShortcutsPassThrough_data() {
        // Some of these keys, Ctrl+D among them, also have a meaning in Scintilla's own key map.
        // If the editor claimed such a key first, the window's action would not fire.
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::newRow("Ctrl+S") << QKeySequence(Qt::CTRL | Qt::Key_S);
        QTest::newRow("Ctrl+F") << QKeySequence(Qt::CTRL | Qt::Key_F);
        QTest::newRow("Ctrl+R") << QKeySequence(Qt::CTRL | Qt::Key_R);
        QTest::newRow("Ctrl+D") << QKeySequence(Qt::CTRL | Qt::Key_D);
        QTest::newRow("F1") << QKeySequence(Qt::Key_F1);
        QTest::newRow("F3") << QKeySequence(Qt::Key_F3);
        QTest::newRow("Ctrl+F2") << QKeySequence(Qt::CTRL | Qt::Key_F2);
        QTest::newRow("Ctrl+F11") << QKeySequence(Qt::CTRL | Qt::Key_F11);
        QTest::newRow("Ctrl+Alt+S") << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S);
        QTest::newRow("Ctrl+Alt+F") << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F);
    }
    void windowShortcutsPassThrough() {
        QFETCH(QKeySequence, shortcut);
        auto* action = new QAction(m_window.get());
        action->setShortcut(shortcut);
        m_window->addAction(action);
        QSignalSpy triggered(action, &QAction::triggered);
        memo().assignText("text");
        focusMemo();
        QSignalSpy changed(&memo(), &Memo::memoChanged);
        // The first chord of the sequence; the rows hold shortcuts of a single chord, so this is
        // the whole of it.
        const QKeyCombination key = shortcut[0];
        QTest::keyClick(&memo(), key.key(), key.keyboardModifiers());
        // Exactly one: the action must fire, and must not fire again if the key also travels
        // through the memo and the editor inside it.
        QCOMPARE(triggered.count(), 1);
        QCOMPARE(memo().wholeText(), QString("text"));
        QCOMPARE(changed.count(), 0);
    }

    void foreignBindingsChangeNothing_data() {
        // Commands from Scintilla's default key map that the memo does not offer. Each has to
        // leave the text and the zoom alone, so a new binding in the editor needs a look at this
        // list.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("line duplicate Ctrl+D") << int(Qt::Key_D) << int(Qt::ControlModifier);
        QTest::newRow("line cut Ctrl+L") << int(Qt::Key_L) << int(Qt::ControlModifier);
        QTest::newRow("line delete Ctrl+Shift+L")
            << int(Qt::Key_L) << int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("transpose Ctrl+T") << int(Qt::Key_T) << int(Qt::ControlModifier);
        QTest::newRow("lower case Ctrl+U") << int(Qt::Key_U) << int(Qt::ControlModifier);
        QTest::newRow("upper case Ctrl+Shift+U")
            << int(Qt::Key_U) << int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("zoom in Ctrl++") << int(Qt::Key_Plus) << int(Qt::ControlModifier);
        QTest::newRow("zoom out Ctrl+-") << int(Qt::Key_Minus) << int(Qt::ControlModifier);
        QTest::newRow("delete line right Ctrl+Shift+Del")
            << int(Qt::Key_Delete) << int(Qt::ControlModifier | Qt::ShiftModifier);
    }
    void foreignBindingsChangeNothing() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        memo().assignText("Alpha beta\r\nGamma");
        focusMemo();
        // Selects "pha", because the case commands would have nothing to work on without a
        // selection.
        memo().setSelStart(2);
        memo().setSelLength(3);
        // Zooming changes no text and raises no notice, so it has to be compared separately.
        const int zoom = int(sci().SendScintilla(QsciScintillaBase::SCI_GETZOOM));
        QSignalSpy spy(&memo(), &Memo::memoChanged);
        QTest::keyClick(&memo(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(memo().wholeText(), QString("Alpha beta\r\nGamma"));
        QCOMPARE(spy.count(), 0);
        QCOMPARE(int(sci().SendScintilla(QsciScintillaBase::SCI_GETZOOM)), zoom);
        // Insert does not switch to overtype.
        QTest::keyClick(&memo(), Qt::Key_Insert);
        // In overtype mode the "Z" would replace the "A" and give "Zlpha beta"; the expected text
        // keeps both letters.
        memo().setSelStart(0);
        QTest::keyClick(&memo(), 'Z');
        QCOMPARE(memo().getLine(0), QString("ZAlpha beta"));
    }

    void typedTextThroughTheConsoleCodePage() {
        focusMemo();
        // Chosen to fall into three groups: "ñ" and "¿" exist in both code pages, "€" in
        // Windows-1252 but not in 850, and "ő" in neither.
        const QString typed = QString::fromUtf8("ñ¿€ő");
        auto typeAll = [&] {
            for (QChar ch : typed) {
                // Key code 0 with the character as the event's text, so the result does not hang
                // on a keyboard layout that has these letters.
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(&memo(), &press);
            }
        };
        typeAll();
        // The other editors keep what Windows-1252 holds.
        QCOMPARE(memo().wholeText(), QString::fromUtf8("ñ¿€?"));
        memo().clearLines();
        // From here on typed text passes through code page 850 and back before it is stored. The
        // first half of the test ran without this, where "€" survived and only "ő" became "?".
        memo().setOemConvert(true);
        QSignalSpy spy(&memo(), &Memo::memoChanged);
        typeAll();
        const QString expected = vr::cp850::roundTrip(typed);
        QVERIFY(expected != typed); // the case needs characters 850 lacks
        QCOMPARE(memo().wholeText(), expected);
        QVERIFY(memo().wholeText().startsWith(QString::fromUtf8("ñ¿")));
        // One notice for each of the four characters, even where the stored character differs from
        // the typed one.
        QCOMPARE(spy.count(), typed.size());
        // An input-method commit too.
        memo().clearLines();
        // A commit from an input method comes as an event of its own, not as a key press, so the
        // conversion has to happen on that path as well.
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8("€"));
        QApplication::sendEvent(&memo(), &commit);
        QCOMPARE(memo().wholeText(), vr::cp850::roundTrip(QString::fromUtf8("€")));
    }

    // ---- what the file can hold ----------------------------------------------------------

    // Whatever way text comes in, the editor keeps what a save writes: characters outside
    // Windows-1252 become the '?' the save would write, and what the code page holds (NUL and
    // the C1 controls it maps included) stays.
    void entryKeepsWhatTheFileHolds_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        // Both U+2011 and the arrow are outside Windows-1252, and each becomes one "?", so the
        // length of the text stays the same.
        const QString arrow = QStringLiteral("pre\u2011jogo \u2192 fim");
        const QString arrowKept = QStringLiteral("pre?jogo ? fim");
        // Controls cannot be typed, and QScintilla's own paste ends at a NUL; the lines of
        // the program take both.
        const QString held = QStringLiteral("€çãoÿ“”");
        const QString controls =
            QStringLiteral("a") + QChar(0) + QStringLiteral("\u0081\u008D\u009D");
        // Eight ways in, with two texts each: one that must be altered and one that must come
        // through untouched.
        for (const char* way : {"typing", "input method", "paste", "drop", "putLine",
                                "replaceSelectedText", "assignText", "insert"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, arrow").arg(way)))
                << way << arrow << arrowKept;
            QTest::newRow(qPrintable(QStringLiteral("%1, held").arg(way))) << way << held << held;
        }
        // mid(2) leaves off the "a" and the NUL, as a paste could not carry the NUL.
        QTest::newRow("paste, C1 controls") << "paste" << controls.mid(2) << controls.mid(2);
        QTest::newRow("putLine, NUL and C1 controls") << "putLine" << controls << controls;
        QTest::newRow("assignText, NUL and C1 controls") << "assignText" << controls << controls;
        // The emoji is two UTF-16 units but one character, so it must turn into a single "?" and
        // not two.
        QTest::newRow("paste, emoji") << "paste" << QStringLiteral("x\U0001F600y") << "x?y";
    }
    void entryKeepsWhatTheFileHolds() {
        QFETCH(QString, way);
        QFETCH(QString, text);
        QFETCH(QString, kept);
        // The text goes in between the brackets, so comparing the whole text also shows that
        // nothing around it was touched. putLine and assignText replace their target entirely and
        // bring the brackets themselves.
        memo().assignText("[]");
        focusMemo();
        memo().setSelStart(1);
        QSignalSpy spy(&memo(), &Memo::memoChanged);
        if (way == "typing") {
            // One unit at a time, which is enough for the texts used with this way, as they hold
            // no surrogate pair.
            for (QChar ch : text) {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(&memo(), &press);
            }
        } else if (way == "input method") {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(&memo(), &commit);
        } else if (way == "paste") {
            QApplication::clipboard()->setText(text);
            memo().paste();
        } else if (way == "drop") {
            // Must outlive the three events, which only point to it. Enter, move and drop come in
            // the order of a real drag and go to the viewport, the widget that lies under the
            // pointer.
            QMimeData mime;
            mime.setText(text);
            const QPoint at = caretPoint(1);
            QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(sci().viewport(), &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(sci().viewport(), &move);
            QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(sci().viewport(), &drop);
        } else if (way == "putLine") {
            memo().putLine(0, "[" + text + "]");
        } else if (way == "replaceSelectedText") {
            memo().replaceSelectedText(text);
        } else if (way == "assignText") {
            memo().assignText("[" + text + "]");
        } else if (way == "insert") {
            memo().insert(text);
        }
        QCOMPARE(memo().wholeText(), "[" + kept + "]");
        // The number depends on the way: typing raises one change for each character, other ways
        // may need only one. The kept text is what is pinned down here.
        QVERIFY(spy.count() >= 1);
        // And the file gets exactly what is shown.
        QTemporaryDir dir;
        memo().saveToFile(dir.filePath("out.txt"));
        QFile f(dir.filePath("out.txt"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Decoding the saved bytes gives the shown text back, so nothing was lost to a
        // substitution made only while saving.
        QCOMPARE(vr::cp1252::decode(f.readAll()), memo().wholeText());
    }

    // The one-line boxes of the window keep to the same code page.
    void lineEditKeepsWhatTheFileHolds_data() {
        // The cursor column is 1 for the bracket plus the length of what was kept: 14 characters
        // give 15, 8 give 9. With the emoji, four units go in but "a?b" keeps three, so the cursor
        // must land at 4 and not 5.
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("cursor");
        const QString arrow = QStringLiteral("pre\u2011jogo \u2192 fim");
        for (const char* way : {"typing", "paste", "input method"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, arrow").arg(way)))
                << way << arrow << QStringLiteral("[pre?jogo ? fim]") << 15;
            QTest::newRow(qPrintable(QStringLiteral("%1, held").arg(way)))
                << way << QStringLiteral("ação “€”") << QStringLiteral("[ação “€”]") << 9;
        }
        QTest::newRow("paste, emoji")
            << "paste" << QStringLiteral("a\U0001F600b") << QStringLiteral("[a?b]") << 4;
    }
    void lineEditKeepsWhatTheFileHolds() {
        QFETCH(QString, way);
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QFETCH(int, cursor);
        // Set for this box alone, and needed in each row because init() makes a new box every
        // time.
        vr::keepWithinCp1252(m_before);
        m_before->setText("[]");
        m_before->setFocus();
        QTRY_VERIFY(m_before->hasFocus());
        m_before->setCursorPosition(1);
        QStringList edited;
        connect(m_before, &QLineEdit::textEdited, this, [&](const QString& t) { edited << t; });
        if (way == "typing") {
            for (QChar ch : text) {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(m_before, &press);
            }
        } else if (way == "paste") {
            QApplication::clipboard()->setText(text);
            m_before->paste();
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(m_before, &commit);
        }
        QCOMPARE(m_before->text(), kept);
        QCOMPARE(m_before->cursorPosition(), cursor);
        QVERIFY(!edited.isEmpty());
        // Only the last notice is compared: whatever was announced on the way, a listener must end
        // up with the text that is in the box.
        QCOMPARE(edited.last(), kept); // what the window hears is what the box holds
    }

    // ---- a text the editor cannot take ------------------------------------------------------

    // The n-th large allocation of an assignment fails, inside Scintilla or before it: the
    // editor keeps its text, caret and undo history, reports no change, and takes typing and
    // a later assignment as if nothing had happened.
    void assignmentOutOfMemory_data() {
        // Four ways to replace the whole text, each with six places to fail. The number is how
        // many large allocations succeed first: 0 fails the very first, 3 the fourth.
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("failAt");
        for (const char* op : {"assignText", "refill", "assignUtf8", "loadFromFile"})
            for (int n : {0, 1, 2, 3, 5, 8})
                QTest::newRow(qPrintable(QStringLiteral("%1, allocation %2").arg(op).arg(n)))
                    << op << n;
    }
    void assignmentOutOfMemory() {
        QFETCH(QString, op);
        QFETCH(int, failAt);
        // 60,000 lines: Scintilla's line tables grow in steps of more than 64 KB as the text
        // goes in, so the later failures land half-way through the insertion.
        QString big;
        for (int i = 0; i < 60000; ++i)
            big += QStringLiteral("MSG_%1= ação número %1\r\n").arg(i);
        // This copy and the file below are made before the failure is armed; otherwise their own
        // large allocations would use up the countdown.
        const QByteArray bigUtf8 = big.toUtf8();
        QTemporaryDir dir;
        const QString path = dir.filePath("big.txt");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The file holds Windows-1252, which loadFromFile() decodes, while assignUtf8() gets
            // the same text as UTF-8. Both must end in the same result.
            f.write(vr::cp1252::encode(big));
        }

        memo().assignText("old one\r\nold two");
        focusMemo();
        placeCaret(1, 2);
        QTest::keyClick(&memo(), 'x'); // something to undo: "olxd two"
        // Caret behind the "x", at 7 + 2 + 3 = 12 in the whole text. The checks after the failure
        // look for it there.
        placeCaret(1, 3);
        QSignalSpy spy(&memo(), &Memo::memoChanged);

        QString message;
        g_failed = 0;
        g_failAfter = failAt;
        // Set last, because a value other than 0 arms the countdown; the two counters must be in
        // place by then. At 64 KB the ordinary small allocations of Qt and the test itself are
        // left out.
        g_failFrom = 64 * 1024;
        try {
            if (op == "assignText")
                memo().assignText(big);
            else if (op == "refill")
                memo().refill(big);
            else if (op == "assignUtf8")
                memo().assignUtf8(bigUtf8);
            else
                memo().loadFromFile(path);
        } catch (const vr::Error& e) {
            message = e.message();
        } catch (const std::exception& e) {
            message = QStringLiteral("other exception: ") + e.what();
        }
        // Disarmed before anything else runs, as reading back the big text needs large allocations
        // too.
        g_failFrom = 0;
        if (g_failed == 0) {
            // Fewer large allocations than that: the assignment went through.
            QCOMPARE(message, QString());
            QCOMPARE(memo().wholeText(), big);
            return;
        }
        QCOMPARE(message, QStringLiteral("Text exceeds memo capacity"));
        QCOMPARE(memo().wholeText(), QStringLiteral("old one\r\nolxd two"));
        QCOMPARE(spy.count(), 0);
        QCOMPARE(memo().selStart(), 9 + 3);
        QVERIFY(!sci().isReadOnly());

        // Still an editor: typing, undo, the line operations and a new assignment work.
        QTest::keyClick(&memo(), 'y');
        QCOMPARE(memo().getLine(1), QStringLiteral("olxyd two"));
        QCOMPARE(spy.count(), 1);
        // Two steps back: the "y" typed after the failure and the "x" typed before it. Reaching
        // "old two" shows that the older history was not thrown away by the failed assignment.
        memo().undo();
        memo().undo();
        QCOMPARE(memo().getLine(1), QStringLiteral("old two"));
        memo().putLine(0, "novo");
        QCOMPARE(memo().wholeText(), QStringLiteral("novo\r\nold two"));
        // The very text that failed now goes in, since the countdown is off. Its final break adds
        // no line, so 60000 lines have 59999 as the last index.
        memo().assignText(big);
        QCOMPARE(memo().count(), 60000);
        QCOMPARE(memo().getLine(59999), QStringLiteral("MSG_59999= ação número 59999"));
    }

    // The report as it came: a load under an address-space limit, in a child process so the
    // limit binds nothing else. Whatever allocation runs out first, the load fails with the
    // capacity message and leaves the editor with its text and able to take another.
    void loadUnderAddressSpaceLimit() {
        QTemporaryDir dir;
        const QString path = dir.filePath("huge.txt");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // 23 bytes a line, so a block has 920,000 bytes and the hundred of them 92,000,000.
            // Held as UTF-16 the text alone takes 184,000,000 bytes, more than the 167,772,160
            // that the limit below leaves free.
            const QByteArray block =
                QByteArray("MSG_1= a\xE7\xE3o n\xFAmero um\r\n").repeated(40000);
            for (int i = 0; i < 100; ++i) // about 100 MB
                QCOMPARE(f.write(block), block.size());
        }
        memo().assignText("kept text");
        // Empties the stdio buffers before the fork, so that the child does not inherit pending
        // output and print it a second time.
        fflush(nullptr);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        // The child must not fall back into the test runner, or two processes would go on with the
        // remaining tests. It leaves through _exit, which also skips the exit handlers and static
        // destructors that belong to the parent.
        if (child == 0) {
            long pages = 0;
            // The first number in statm is the process's whole virtual size, in pages.
            std::ifstream("/proc/self/statm") >> pages;
            // RLIMIT_AS counts what is already mapped, so the limit has to be set on top of the
            // present size. With 50,000 pages of 4096 bytes that is 204,800,000 in use, and the
            // limit becomes 372,572,160.
            const rlim_t now = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE));
            const rlimit limit{now + 160ull * 1024 * 1024, now + 160ull * 1024 * 1024};
            if (::setrlimit(RLIMIT_AS, &limit) != 0)
                ::_exit(10);
            // The exit code is all the child can report: 0 as expected, 10 no limit possible, 11
            // the load succeeded, 12 a different message, 13 a different exception, 14 the old
            // text lost, 15 the editor not usable afterwards.
            int code = 0;
            try {
                memo().loadFromFile(path);
                code = 11; // it fitted after all
            } catch (const vr::Error& e) {
                if (e.message() != QStringLiteral("Text exceeds memo capacity"))
                    code = 12;
            } catch (...) {
                code = 13;
            }
            if (code == 0 && memo().wholeText() != QStringLiteral("kept text"))
                code = 14;
            if (code == 0) {
                // Done with the limit still in force, so the failed load must have given its
                // memory back far enough for ordinary work.
                memo().putLine(0, QStringLiteral("changed"));
                memo().assignText(QStringLiteral("new\r\ntext"));
                if (memo().wholeText() != QStringLiteral("new\r\ntext") || memo().count() != 2)
                    code = 15;
            }
            ::_exit(code);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        // A child killed by a signal has no exit code, so this has to hold before WEXITSTATUS is
        // read. It also turns a crash in the child into a plain test failure.
        QVERIFY(WIFEXITED(status));
        if (WEXITSTATUS(status) == 10)
            QSKIP("cannot limit the address space here");
        QCOMPARE(WEXITSTATUS(status), 0);
    }

    void documentsKeepNoStyles() {
        using S = QsciScintillaBase;
        // Asked anew each time, because the option belongs to the document and not to the view: an
        // operation that puts a new document in place could lose it.
        const auto stylesNone = [&] {
            return (sci().SendScintilla(S::SCI_GETDOCUMENTOPTIONS) &
                    S::SC_DOCUMENTOPTION_STYLES_NONE) != 0;
        };
        QVERIFY(stylesNone());
        memo().assignText("ação\r\ntexto");
        QVERIFY(stylesNone());
        QCOMPARE(memo().lineIndex(1), 6);
        QCOMPARE(memo().lineFromChar(7), 1);
        memo().clearLines();
        QVERIFY(stylesNone());
        QCOMPARE(memo().count(), 0);
        memo().addLine("é");
        // "é" goes into an empty editor and is followed by a break, so the caret stands behind 1 +
        // 2 = 3 characters.
        QCOMPARE(memo().selStart(), 3);
    }

    // ---- events passed on -----------------------------------------------------------------

    void keyReleasedIgnoresAutoRepeat() {
        focusMemo();
        QSignalSpy spy(&memo(), &Memo::keyReleased);
        // The last argument marks the event as auto-repeat. Qt sends such releases while a key is
        // held down; a listener should hear only of the moment the key is let go.
        QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(&memo(), &repeat);
        QCOMPARE(spy.count(), 0);
        QKeyEvent real(QEvent::KeyRelease, Qt::Key_Down, Qt::ShiftModifier, QString(), false);
        QApplication::sendEvent(&memo(), &real);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), int(Qt::Key_Down));
        QCOMPARE(spy.at(0).at(1).value<Qt::KeyboardModifiers>(),
                 Qt::KeyboardModifiers(Qt::ShiftModifier));
    }

    // Keys reach the editor once, whether they are sent to the memo itself (as callers and
    // tests do) or come to the editor inside, which has the focus; a key the editor leaves
    // reaches the memo's parent once, and every release is told once.
    void keysReachTheEditorOnce_data() {
        QTest::addColumn<bool>("toEditor");
        QTest::newRow("sent to the memo") << false;
        QTest::newRow("sent to the editor with the focus") << true;
    }
    void keysReachTheEditorOnce() {
        QFETCH(bool, toEditor);
        memo().assignText("ab");
        focusMemo();
        memo().setSelStart(1);
        // The two routes differ in who hands the key on. The editor is a child of the memo, so a
        // key it leaves travels up through the memo, which must not pass it down a second time.
        QWidget* target = toEditor ? static_cast<QWidget*>(&sci()) : &memo();
        KeyCounter inWindow(m_window.get(), Qt::Key_F5);
        QSignalSpy released(&memo(), &Memo::keyReleased);
        QSignalSpy changed(&memo(), &Memo::memoChanged);
        QTest::keyClick(target, 'x');
        // Delivered twice, the key would give "axxb".
        QCOMPARE(memo().wholeText(), QString("axb"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(released.count(), 1);
        QTest::keyClick(target, Qt::Key_F5);
        // F5 means nothing to the editor, so it must climb to the window, and arrive there once.
        QCOMPARE(inWindow.presses, 1);
        QCOMPARE(released.count(), 2);
        QCOMPARE(memo().wholeText(), QString("axb"));
    }

    void mousePressedAfterTheCaretMoved() {
        memo().assignText("first\r\nsecond\r\nthird");
        int lineAtSignal = -1;
        QList<Qt::MouseButton> buttons;
        // The caret is read inside the handler: a listener that looks up the clicked line must
        // already find the new position, not the one before the click.
        connect(&memo(), &Memo::mousePressed, this, [&](Qt::MouseButton b) {
            lineAtSignal = memo().lineFromChar(memo().selStart());
            buttons << b;
        });
        const long pos = sci().SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 2UL);
        const QPoint at(
            int(sci().SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos)) + 2,
            int(sci().SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos)) + 3);
        QTest::mouseClick(sci().viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(lineAtSignal, 2);
        QVERIFY(memo().hasFocus());
        QTest::mouseDClick(sci().viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseClick(sci().viewport(), Qt::RightButton, Qt::NoModifier, at);
        // A lower bound, as the number of signals for a double click is left open; what counts is
        // that the right button comes last.
        QVERIFY(buttons.size() >= 3);
        QCOMPARE(buttons.last(), Qt::RightButton);
    }

    // After Ctrl+A a click on a line puts the caret there on the press, as in a plain memo
    // (Scintilla would wait for the release, taking the press for the start of a text drag),
    // and moving the mouse a little before the release drags no text.
    void pressInsideTheSelectionMovesTheCaret() {
        memo().assignText(numberedLines(40));
        focusMemo();
        QTest::keyClick(&memo(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(memo().selLength(), memo().wholeText().size());
        int lineAtSignal = -1, selectedAtSignal = -1;
        connect(&memo(), &Memo::mousePressed, this, [&] {
            lineAtSignal = memo().lineFromChar(memo().selStart());
            selectedAtSignal = memo().selLength();
        });
        QSignalSpy changed(&memo(), &Memo::memoChanged);
        const QPoint at = linePoint(5);
        // Only the press: the two checks that follow run before any release, which is when the
        // caret must already have moved and the selection be gone.
        QTest::mousePress(sci().viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(lineAtSignal, 5);
        QCOMPARE(selectedAtSignal, 0);
        // NoButton says that no button caused this event, and LeftButton that it is still held. 12
        // pixels across and 30 down is further than Qt's usual distance for starting a drag.
        QMouseEvent move(QEvent::MouseMove, at + QPoint(12, 30),
                         sci().viewport()->mapToGlobal(at + QPoint(12, 30)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(sci().viewport(), &move);
        QTest::mouseRelease(sci().viewport(), Qt::LeftButton, Qt::NoModifier, at + QPoint(12, 30));
        QCOMPARE(memo().wholeText(), numberedLines(40));
        QCOMPARE(changed.count(), 0);
        // Shift+click still extends the selection.
        placeCaret(1, 0);
        QTest::mouseClick(sci().viewport(), Qt::LeftButton, Qt::ShiftModifier, linePoint(3));
        QCOMPARE(memo().lineFromChar(memo().selStart()), 1);
        QVERIFY(memo().selLength() > 0);
    }

    // Every entry of the context menu reports its change before it returns, Delete included.
    void contextMenuEntriesReportAtOnce_data() {
        QTest::addColumn<int>("entry"); // index among the menu's non-separator entries
        QTest::addColumn<QString>("expected");
        // Undo, Redo, Cut, Copy, Paste, Delete, Select All
        QTest::newRow("cut") << 2 << "h world";
        QTest::newRow("paste") << 4 << "hPASTED world";
        QTest::newRow("delete") << 5 << "h world";
    }
    void contextMenuEntriesReportAtOnce() {
        QFETCH(int, entry);
        QFETCH(QString, expected);
        memo().assignText("hello world");
        focusMemo();
        memo().setSelStart(1);
        // Selected by the user: QScintilla enables Cut and Delete for such a selection only.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(&memo(), Qt::Key_Right, Qt::ShiftModifier);
        // Put on the clipboard for every row, though only the paste row reads it.
        QApplication::clipboard()->setText("PASTED");
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, linePoint(0),
                                    sci().viewport()->mapToGlobal(linePoint(0)));
        // The menu opens as a popup and does not hold up this call, so the test can wait for it
        // and then trigger an entry.
        QApplication::sendEvent(sci().viewport(), &menuEvent);
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        QList<QAction*> entries;
        // Separators are actions too; leaving them out makes the index in the data match the
        // entries a user can choose.
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                entries << a;
        // Guards the fixed indices: with an entry more or less, 2, 4 and 5 could mean something
        // else.
        QCOMPARE(entries.size(), 7);
        QSignalSpy spy(&memo(), &Memo::memoChanged);
        entries.at(entry)->trigger();
        // Checked without letting the event loop run, so a notice that was merely queued would be
        // missed and fail the test.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(memo().wholeText(), expected);
        menu->close();
    }

    void focusSignalsAndHiddenSelection() {
        QSignalSpy entered(&memo(), &Memo::focusEntered);
        QSignalSpy left(&memo(), &Memo::focusLeft);
        memo().assignText("some text");
        memo().setSelStart(0);
        memo().setSelLength(4);

        memo().setHideSelection(true);
        // The selection is hidden when two things hold together: the option is on and the memo
        // lacks the focus. The steps below change one of them at a time.
        QVERIFY(memo().selectionHidden()); // no focus yet
        focusMemo();
        QCOMPARE(entered.count(), 1);
        QVERIFY(!memo().selectionHidden());
        m_before->setFocus();
        QTRY_COMPARE(left.count(), 1);
        QVERIFY(memo().selectionHidden());

        memo().setHideSelection(false);
        QVERIFY(!memo().selectionHidden());
        focusMemo();
        m_before->setFocus();
        // The focus is left a second time, now with the option off, so the selection must stay
        // visible.
        QTRY_COMPARE(left.count(), 2);
        QVERIFY(!memo().selectionHidden());
    }

    // ---- assistive technology -------------------------------------------------------------

    // The memo holds one editable text, the editor that takes the focus, under the memo's name
    // and description, with the editor's text, caret and selection; the memo around it is a
    // container with no name of its own, so a screen reader meets the text once. Text written
    // through the interface is one change and keeps what the file can hold.
    void accessibleAsOneEditableText() {
        memo().setAccessibleName(QStringLiteral("Português"));
        memo().setAccessibleDescription(QStringLiteral("Texto traduzido"));
        memo().assignText(QStringLiteral("olá\r\nmundo"));
        QAccessibleInterface* m = QAccessible::queryAccessibleInterface(&memo());
        QVERIFY(m);
        // The name was set on the memo but must be reported by its child only; otherwise a screen
        // reader would announce the same text twice.
        QVERIFY(m->text(QAccessible::Name).isEmpty());
        QVERIFY(!m->textInterface());
        QCOMPARE(m->childCount(), 1);
        QAccessibleInterface* a = m->child(0);
        QCOMPARE(a->object(), static_cast<QObject*>(&sci()));
        QCOMPARE(a->parent(), m);
        QCOMPARE(a->role(), QAccessible::EditableText);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Português"));
        QCOMPARE(a->text(QAccessible::Description), QStringLiteral("Texto traduzido"));
        QAccessibleTextInterface* t = a->textInterface();
        QVERIFY(t);
        QCOMPARE(t->characterCount(), 10);
        QCOMPARE(t->text(0, t->characterCount()), memo().wholeText());
        // Returns the length of the selected line, 5 for "mundo". The line starts at 3 + 2 = 5, so
        // the selection runs from 5 to 10, with the caret at its end.
        QCOMPARE(memo().selectLine(1), 5);
        QCOMPARE(t->cursorPosition(), 10);
        QCOMPARE(t->selectionCount(), 1);
        int start = -1, end = -1;
        t->selection(0, &start, &end);
        QCOMPARE(std::make_pair(start, end), std::make_pair(5, 10));
        QVERIFY(a->rect().contains(t->characterRect(0).center()));
        const QPoint onU =
            caretPoint(sci().SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 1UL) + 1);
        QCOMPARE(t->offsetAtPoint(sci().viewport()->mapToGlobal(onU)), 6); // "m|undo"
        // A point over the text is the text's, not a child's.
        QCOMPARE(a->childAt(sci().viewport()->mapToGlobal(onU).x(),
                            sci().viewport()->mapToGlobal(onU).y()),
                 nullptr);
        QVERIFY(!a->state().focused);
        focusMemo();
        QVERIFY(a->state().focused);
        QVERIFY(!m->state().focused);
        QVERIFY(a->state().editable);

        QAccessibleEditableTextInterface* edit = a->editableTextInterface();
        QVERIFY(edit);
        QSignalSpy changed(&memo(), &Memo::memoChanged);
        // "…" is in Windows-1252 and stays; the arrow is not and becomes "?". Text coming in this
        // way meets the same rule as typed text.
        edit->insertText(3, QStringLiteral("…→"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(memo().wholeText(), QStringLiteral("olá…?\r\nmundo"));
        edit->replaceText(0, 3, QStringLiteral("Olá"));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(memo().getLine(0), QStringLiteral("Olá…?"));
        // A break given in any form is stored as CR LF; an edit that would split a CR LF
        // takes the whole break.
        edit->insertText(5, QStringLiteral("\nx"));
        QCOMPARE(memo().wholeText(), QStringLiteral("Olá…?\r\nx\r\nmundo"));
        // The range 7 to 9 covers "x" and CR. Leaving the LF at 9 behind would put a lone break
        // into a text that holds only CR LF.
        edit->deleteText(7, 9); // "x\r": its LF goes too
        QCOMPARE(memo().wholeText(), QStringLiteral("Olá…?\r\nmundo"));
        // Insert, replace, insert, delete: four operations and one notice each, though the
        // replacement both removes and adds text.
        QCOMPARE(changed.count(), 4);
    }

    // ---- files ----------------------------------------------------------------------------

    void loadAndSave_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("saved");
        // The bytes 81 and 8D stand for no printable character in Windows-1252; they are kept as
        // the control characters of the same number, so the file can be written back unchanged.
        const QByteArray crlf = "Ol\xE1 mundo\r\n\xBFQu\xE9 tal?\r\n\x80 \x81\x8D\r\n";
        QTest::newRow("CR LF file back byte for byte")
            << crlf << QString::fromUtf8("Olá mundo\r\n¿Qué tal?\r\n€ \u0081\u008D\r\n") << crlf;
        QTest::newRow("no final break kept")
            << QByteArray("a\r\nb") << "a\r\nb" << QByteArray("a\r\nb");
        // Not byte for byte in this case: a file with LF ends is saved with CR LF, as that is how
        // the editor holds its breaks.
        QTest::newRow("LF file comes back CR LF") << QByteArray("a\nb\n") << "a\r\nb\r\n"
                                                  << QByteArray("a\r\nb\r\n");
        QTest::newRow("lone CR") << QByteArray("a\rb") << "a\r\nb" << QByteArray("a\r\nb");
        // The length 6 is given explicitly, since the data holds NUL bytes and would otherwise end
        // at the first.
        QTest::newRow("NUL bytes kept")
            << QByteArray("a\0b\r\n\0", 6) << QString::fromUtf8("a\0b\r\n\0", 6)
            << QByteArray("a\0b\r\n\0", 6);
        QTest::newRow("empty file") << QByteArray() << "" << QByteArray();
    }
    void loadAndSave() {
        QFETCH(QByteArray, file);
        QFETCH(QString, text);
        QFETCH(QByteArray, saved);
        QTemporaryDir dir;
        const QString in = dir.filePath("in.txt"), out = dir.filePath("out.txt");
        {
            QFile f(in);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(file);
        }
        memo().assignText("previous");
        focusMemo();
        QTest::keyClick(&memo(), 'x'); // something to undo
        QSignalSpy spy(&memo(), &Memo::memoChanged);
        memo().loadFromFile(in);
        QCOMPARE(memo().wholeText(), text);
        QCOMPARE(spy.count(), 1);
        // Loading starts a fresh history: the "x" typed above can no longer be undone, and the new
        // text counts as unmodified.
        QVERIFY(!sci().isUndoAvailable());
        QVERIFY(!sci().isModified());
        QCOMPARE(memo().selStart(), 0);

        memo().loadFromFile(in); // the same text again: nothing
        QCOMPARE(spy.count(), 1);

        memo().saveToFile(out);
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), saved);
    }

    // loadAndSave starts from an editor with text, where loading an empty file is a change. Here
    // both sides are empty, so nothing may be reported.
    void emptyFileIntoEmptyEditorIsNoChange() {
        QTemporaryDir dir;
        const QString path = dir.filePath("empty.txt");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QSignalSpy spy(&memo(), &Memo::memoChanged);
        memo().loadFromFile(path);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(memo().count(), 0);
    }

    // The undo history is one line through edits and whole-text rewrites. Each step is an
    // action and the text it must leave: "t:X" types X at the end of line 0, "z"/"y" are
    // Ctrl+Z/Ctrl+Y, "ab" is Alt+Backspace, "r:T" rewrites the text to T ("|" stands for a
    // line break in T and in the expected text).
    void rewriteHistoryIsOneLine_data() {
        // A "z" or "y" with nothing left to do must leave the text alone, which is why some rows
        // end with the same step twice. The letters of one "t:" step are taken back by a single
        // undo, as in "t:XYZ" followed by "z".
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QStringList>("passos");
        QTest::newRow("redo after an undone rewrite redoes the rewrite, not an undone edit")
            << "c|b|a|"
            << QStringList{"t:XYZ=cXYZ|b|a|", "z=c|b|a|", "r:a|b|c|=a|b|c|", "z=c|b|a|", "y=a|b|c|",
                           "y=a|b|c|",        "z=c|b|a|", "z=c|b|a|",        "y=a|b|c|"};
        QTest::newRow("an edit kept before the rewrite is undone and redone in turn")
            << "c|b|a|" << QStringList{"t:X=cX|b|a|", "r:a|b|cX|=a|b|cX|", "z=cX|b|a|", "z=c|b|a|",
                                       "y=cX|b|a|",   "y=a|b|cX|",         "y=a|b|cX|"};
        QTest::newRow("two rewrites with edits between them")
            << "A" << QStringList{"t:1=A1", "r:B=B", "t:2=B2", "r:C=C", "z=B2", "z=B",
                                  "z=A1",   "z=A",   "z=A",    "y=A1",  "y=B",  "y=B2",
                                  "y=C",    "y=C",   "z=B2",   "z=B",   "y=B2", "y=C"};
        // Typing after an undone rewrite starts a new branch: the rewrite to "a|b" cannot be
        // redone, and undo goes back to "b|a" and stops there.
        QTest::newRow("an edit after undoing a rewrite ends its redo")
            << "b|a" << QStringList{"r:a|b=a|b", "z=b|a", "t:Q=bQ|a", "y=bQ|a", "z=b|a", "z=b|a"};
        QTest::newRow("a rewrite to nothing is undone like any other")
            << "um|dois|"
            << QStringList{
                   "t:!=um!|dois|", "r:=", "z=um!|dois|", "y=", "z=um!|dois|", "z=um|dois|"};
        QTest::newRow("Alt+Backspace steps over rewrites too")
            << "b|a" << QStringList{"r:a|b=a|b", "ab=b|a", "y=a|b"};
    }
    void rewriteHistoryIsOneLine() {
        QFETCH(QString, inicial);
        QFETCH(QStringList, passos);
        const auto crlf = [](QString t) { return t.replace("|", "\r\n"); };
        memo().assignText(crlf(inicial));
        focusMemo();
        for (const QString& passo : passos) {
            // The last "=" separates the action from the text it must leave. With "r:=" the action
            // is "r:" and both the new text and the expected one are empty.
            const qsizetype igual = passo.lastIndexOf('=');
            const QString acao = passo.left(igual);
            if (acao.startsWith("t:")) {
                // The caret has to be put back first, since a rewrite or an undo may have left it
                // somewhere else.
                placeCaret(0, memo().getLine(0).size());
                QTest::keyClicks(&memo(), acao.mid(2));
            } else if (acao.startsWith("r:")) {
                // refill() replaces the text as assignText() does but keeps the history, so undo
                // can step back over it.
                memo().refill(crlf(acao.mid(2)));
            } else if (acao == "z") {
                QTest::keySequence(&memo(), QKeySequence(QStringLiteral("Ctrl+Z")));
            } else if (acao == "y") {
                QTest::keySequence(&memo(), QKeySequence(QStringLiteral("Ctrl+Y")));
            } else if (acao == "ab") {
                QTest::keyClick(&memo(), Qt::Key_Backspace, Qt::AltModifier);
            }
            QVERIFY2(memo().wholeText() == crlf(passo.mid(igual + 1)),
                     qPrintable(passo + " gave " + memo().wholeText().replace("\r\n", "|")));
        }
    }

    // The texts set aside for rewrites are bounded by size as well as by number: the oldest
    // go first, and the newest stays whatever its size.
    void rewriteStepsBoundedBySize_data() {
        // Each text is ten bytes. With a limit of 25, two fit (20) and a third would not (30), so
        // five undos get back only two rewrites, to "texto 0003". With 5, none fits, yet the
        // newest is kept and undo reaches "texto 0004".
        QTest::addColumn<int>("limite");
        QTest::addColumn<int>("alcancaveis"); // rewrites undo can still take back
        QTest::newRow("room for two of five") << 25 << 2;
        QTest::newRow("room for none: the newest is kept") << 5 << 1;
        QTest::newRow("room for all") << 1000 << 5;
    }
    void rewriteStepsBoundedBySize() {
        QFETCH(int, limite);
        QFETCH(int, alcancaveis);
        memo().setRewriteByteLimit(limite);
        memo().assignText("texto 0000"); // ten bytes, as every rewrite below
        for (int k = 1; k <= 5; ++k) {
            memo().refill(QStringLiteral("texto %1").arg(k, 4, 10, QLatin1Char('0')));
            // The newest text stays even when it is larger than the limit by itself, so the bound
            // is the limit or those ten bytes, whichever is more.
            QVERIFY(memo().rewriteBytes() <= std::max<qsizetype>(limite, 10));
        }
        // Six undos for five rewrites: the ones beyond what is kept must do nothing.
        for (int k = 0; k < 6; ++k)
            memo().undo();
        QCOMPARE(memo().wholeText(),
                 QStringLiteral("texto %1").arg(5 - alcancaveis, 4, 10, QLatin1Char('0')));
        // Everything taken back can be redone, up to the newest text.
        for (int k = 0; k < 6; ++k)
            memo().redo();
        QCOMPARE(memo().wholeText(), QStringLiteral("texto 0005"));
    }

    // At most MaxRewriteSteps rewrites stay undoable, however small: the oldest go first, and
    // undo past them stops at the text the oldest kept one was made from.
    void rewriteStepsBoundedByNumber() {
        // Three more than are kept, so the three oldest drop out and undo ends at "texto 0003".
        const int n = int(Memo::MaxRewriteSteps) + 3;
        memo().assignText("texto 0000");
        for (int k = 1; k <= n; ++k)
            memo().refill(QStringLiteral("texto %1").arg(k, 4, 10, QLatin1Char('0')));
        int desfeitas = 0;
        // The second condition ends the loop if podeDesfazer() should go on answering yes, so the
        // test fails instead of hanging.
        while (memo().podeDesfazer() && desfeitas <= n) {
            memo().undo();
            ++desfeitas;
        }
        QCOMPARE(desfeitas, int(Memo::MaxRewriteSteps));
        QCOMPARE(memo().wholeText(),
                 QStringLiteral("texto %1").arg(n - int(Memo::MaxRewriteSteps), 4, 10,
                                                QLatin1Char('0')));
        // Counts down the undone steps, so there can be no more redos than there were undos.
        while (memo().podeRefazer() && desfeitas-- > 0)
            memo().redo();
        QCOMPARE(memo().wholeText(), QStringLiteral("texto %1").arg(n, 4, 10, QLatin1Char('0')));
    }

    void loadMissingFileFails() {
        QTemporaryDir dir;
        memo().assignText("kept");
        QSignalSpy spy(&memo(), &Memo::memoChanged);
        // The error must come before the editor is touched, as the two checks below require the
        // old text and no change notice.
        QVERIFY_THROWS_EXCEPTION(vr::Error, memo().loadFromFile(dir.filePath("missing.txt")));
        QCOMPARE(memo().wholeText(), QString("kept"));
        QCOMPARE(spy.count(), 0);
    }
};

// Creates the QApplication that widgets need before it makes the test object, then runs its
// private slots.
QTEST_MAIN(TestMemo)
#include "tst_memo.moc"
