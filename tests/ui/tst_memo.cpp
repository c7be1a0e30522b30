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

#include <memory>

#include "core/error.h"
#include "core/text/codec.h"
#include "ui/platform/memo.h"

using vr::Memo;

// Each case gets a fresh editor in a shown window, so focus, scrolling and shortcuts behave
// as they do in the program.
class TestMemo : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;
    Memo* m_memo = nullptr;
    QLineEdit* m_before = nullptr;
    QLineEdit* m_after = nullptr;

    Memo& memo() { return *m_memo; }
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
    void placeCaret(int line, int index) { memo().setCursorPosition(line, index); }
    QString selected() { return memo().wholeText().mid(memo().selStart(), memo().selLength()); }

private slots:
    void init() {
        m_window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(m_window.get());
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
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    void cleanup() {
        m_window.reset();
        m_memo = nullptr;
    }

    // ---- Lines.Count / Lines.Get ----------------------------------------------------------

    void count_data() {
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
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");
        QTest::newRow("middle line, break left out") << "a\r\nbé\r\nc" << 1 << "bé";
        QTest::newRow("last line without break") << "a\r\nbé" << 1 << "bé";
        QTest::newRow("the line after a final break") << "a\r\n" << 1 << "";
        QTest::newRow("past the end") << "a\r\nb" << 5 << "";
        QTest::newRow("negative") << "a\r\nb" << -1 << "";
        QTest::newRow("empty text") << "" << 0 << "";
        const QString accented = QString(5000, QChar(0xE9));
        QTest::newRow("long accented line cut at 4096 characters")
            << "x\r\n" + accented + "\r\ny" << 1 << accented.left(4096);
        QTest::newRow("exactly 4096") << QString(4096, 'a') << 0 << QString(4096, 'a');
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

    void getFullLineIsNotCut() {
        const QString line(6000, 'q');
        memo().assignText("a\r\n" + line);
        QCOMPARE(memo().getFullLine(1), line);
    }

    // ---- Lines.Put ------------------------------------------------------------------------

    void putLine_data() {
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
        QTest::newRow("empty line after a final break") << "a\r\n"
                                                        << 1 << "z"
                                                        << "a\r\nz" << 1 << 4;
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
        QSignalSpy spy(&memo(), &Memo::memoChanged);
        memo().putLine(index, newText);
        QCOMPARE(memo().wholeText(), expected);
        QCOMPARE(spy.count(), changes);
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
                     top + memo().SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN) > 400,
                 qPrintable(QString::number(top)));
    }

    // ---- Lines.Add / Lines.Clear ----------------------------------------------------------

    void addLine_data() {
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
        memo().assignText(numberedLines(300, 300));
        memo().lineScroll(40, 200);
        placeCaret(250, 5);
        memo().setSelLength(3);
        memo().assignText(numberedLines(310, 300));
        QCOMPARE(memo().selStart(), 0);
        QCOMPARE(memo().selLength(), 0);
        QCOMPARE(memo().firstVisibleLine(), 0);
        QCOMPARE(memo().horizontalOffsetChars(), 0);
        QVERIFY(!memo().isUndoAvailable());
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
        memo().setSelStart(0);
        memo().setSelStart(expected);
        int l = -1, c = -1;
        memo().getCursorPosition(&l, &c);
        QCOMPARE(l, line);
        QCOMPARE(c, column);
    }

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
        memo().getCursorPosition(&l, &c);
        QCOMPARE(l, 420);
        QCOMPARE(c, 8);
        const int top = memo().firstVisibleLine();
        QVERIFY2(top <= 420 &&
                     top + memo().SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN) > 420,
                 qPrintable(QString::number(top)));
        // Across a break and accented letters: characters, not bytes.
        memo().assignText("áé\r\nóú");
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
        const double points =
            memo().SendScintilla(S::SCI_STYLEGETSIZEFRACTIONAL, S::STYLE_DEFAULT) / 100.0;
        QVERIFY(qAbs(points * memo().logicalDpiY() / 72.0 - 13.0) < 0.5);
        // The width the scroll arithmetic uses is the one Scintilla lays text out with.
        const double laidOut =
            memo().SendScintilla(S::SCI_TEXTWIDTH, S::STYLE_DEFAULT, "0000000000") / 10.0;
        QVERIFY2(qAbs(memo().charWidth() - laidOut) < 0.15,
                 qPrintable(QString::number(memo().charWidth())));
        QVERIFY(memo().charWidth() > 5);
    }

    // ---- change signal for user editing ---------------------------------------------------

    void typingRaisesOnePerKey() {
        focusMemo();
        QSignalSpy spy(&memo(), &Memo::memoChanged);
        QTest::keyClicks(&memo(), "abc");
        QCOMPARE(memo().wholeText(), QString("abc"));
        QCOMPARE(spy.count(), 3);
        QTest::keyClick(&memo(), Qt::Key_Left); // moving the caret changes nothing
        QCOMPARE(spy.count(), 3);
    }

    void userEditsAreOneChangeEach_data() {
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
        memo().setSelStart(1);
        memo().setSelLength(2);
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
        connect(&memo(), &Memo::memoChanged, this, [&] { seen << memo().wholeText(); });
        memo().SendScintilla(S::SCI_INSERTTEXT, 0UL, "x");
        memo().SendScintilla(S::SCI_INSERTTEXT, 0UL, "y");
        QTRY_COMPARE(seen, QStringList({"yxab", "yxab"}));
        seen.clear();
        memo().setText("whole"); // QsciScintilla's own setter: one change, reported at once
        QCOMPARE(seen, QStringList({"whole"}));
    }

    // ---- keys -----------------------------------------------------------------------------

    void tabReplacesAMultiLineSelection() {
        memo().assignText("one\r\ntwo\r\nthree");
        focusMemo();
        memo().setSelStart(1);
        memo().setSelLength(9); // "ne\r\ntwo\r\n"
        QSignalSpy spy(&memo(), &Memo::memoChanged);
        QTest::keyClick(&memo(), Qt::Key_Tab);
        QCOMPARE(memo().wholeText(), QString("o\tthree"));
        QCOMPARE(spy.count(), 1);
        QVERIFY(memo().hasFocus());
        QTest::keyClick(&memo(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(memo().wholeText(), QString("o\t\tthree"));
        QVERIFY(memo().hasFocus());
    }

    void tabNeverMovesFocusIn() {
        m_before->setFocus();
        QTRY_VERIFY(m_before->hasFocus());
        QTest::keyClick(m_before, Qt::Key_Tab);
        QVERIFY(m_after->hasFocus());
        QVERIFY(!memo().hasFocus());
    }

    void windowShortcutsPassThrough_data() {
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
        const QKeyCombination key = shortcut[0];
        QTest::keyClick(&memo(), key.key(), key.keyboardModifiers());
        QCOMPARE(triggered.count(), 1);
        QCOMPARE(memo().wholeText(), QString("text"));
        QCOMPARE(changed.count(), 0);
    }

    void foreignBindingsChangeNothing_data() {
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
        memo().setSelStart(2);
        memo().setSelLength(3);
        const int zoom = int(memo().SendScintilla(QsciScintillaBase::SCI_GETZOOM));
        QSignalSpy spy(&memo(), &Memo::memoChanged);
        QTest::keyClick(&memo(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(memo().wholeText(), QString("Alpha beta\r\nGamma"));
        QCOMPARE(spy.count(), 0);
        QCOMPARE(int(memo().SendScintilla(QsciScintillaBase::SCI_GETZOOM)), zoom);
        // Insert does not switch to overtype.
        QTest::keyClick(&memo(), Qt::Key_Insert);
        memo().setSelStart(0);
        QTest::keyClick(&memo(), 'Z');
        QCOMPARE(memo().getLine(0), QString("ZAlpha beta"));
    }

    void typedTextThroughTheConsoleCodePage() {
        focusMemo();
        const QString typed = QString::fromUtf8("ñ¿€ő");
        auto typeAll = [&] {
            for (QChar ch : typed) {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(&memo(), &press);
            }
        };
        typeAll();
        QCOMPARE(memo().wholeText(), typed); // not converted by default
        memo().clearLines();
        memo().setOemConvert(true);
        QSignalSpy spy(&memo(), &Memo::memoChanged);
        typeAll();
        const QString expected = vr::cp850::roundTrip(typed);
        QVERIFY(expected != typed); // the case needs characters 850 lacks
        QCOMPARE(memo().wholeText(), expected);
        QVERIFY(memo().wholeText().startsWith(QString::fromUtf8("ñ¿")));
        QCOMPARE(spy.count(), typed.size());
        // An input-method commit too.
        memo().clearLines();
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8("€"));
        QApplication::sendEvent(&memo(), &commit);
        QCOMPARE(memo().wholeText(), vr::cp850::roundTrip(QString::fromUtf8("€")));
    }

    // ---- events passed on -----------------------------------------------------------------

    void keyReleasedIgnoresAutoRepeat() {
        focusMemo();
        QSignalSpy spy(&memo(), &Memo::keyReleased);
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

    void mousePressedAfterTheCaretMoved() {
        memo().assignText("first\r\nsecond\r\nthird");
        int lineAtSignal = -1;
        QList<Qt::MouseButton> buttons;
        connect(&memo(), &Memo::mousePressed, this, [&](Qt::MouseButton b) {
            lineAtSignal = memo().lineFromChar(memo().selStart());
            buttons << b;
        });
        const long pos = memo().SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 2UL);
        const QPoint at(
            int(memo().SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos)) + 2,
            int(memo().SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos)) + 3);
        QTest::mouseClick(memo().viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(lineAtSignal, 2);
        QVERIFY(memo().hasFocus());
        QTest::mouseDClick(memo().viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseClick(memo().viewport(), Qt::RightButton, Qt::NoModifier, at);
        QVERIFY(buttons.size() >= 3);
        QCOMPARE(buttons.last(), Qt::RightButton);
    }

    void focusSignalsAndHiddenSelection() {
        QSignalSpy entered(&memo(), &Memo::focusEntered);
        QSignalSpy left(&memo(), &Memo::focusLeft);
        memo().assignText("some text");
        memo().setSelStart(0);
        memo().setSelLength(4);

        memo().setHideSelection(true);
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
        QTRY_COMPARE(left.count(), 2);
        QVERIFY(!memo().selectionHidden());
    }

    // ---- files ----------------------------------------------------------------------------

    void loadAndSave_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("saved");
        const QByteArray crlf = "Ol\xE1 mundo\r\n\xBFQu\xE9 tal?\r\n\x80 \x81\x8D\r\n";
        QTest::newRow("CR LF file back byte for byte")
            << crlf << QString::fromUtf8("Olá mundo\r\n¿Qué tal?\r\n€ \u0081\u008D\r\n") << crlf;
        QTest::newRow("no final break kept")
            << QByteArray("a\r\nb") << "a\r\nb" << QByteArray("a\r\nb");
        QTest::newRow("LF file comes back CR LF") << QByteArray("a\nb\n") << "a\r\nb\r\n"
                                                  << QByteArray("a\r\nb\r\n");
        QTest::newRow("lone CR") << QByteArray("a\rb") << "a\r\nb" << QByteArray("a\r\nb");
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
        QVERIFY(!memo().isUndoAvailable());
        QVERIFY(!memo().isModified());
        QCOMPARE(memo().selStart(), 0);

        memo().loadFromFile(in); // the same text again: nothing
        QCOMPARE(spy.count(), 1);

        memo().saveToFile(out);
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), saved);
    }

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

    void loadMissingFileFails() {
        QTemporaryDir dir;
        memo().assignText("kept");
        QSignalSpy spy(&memo(), &Memo::memoChanged);
        QVERIFY_THROWS_EXCEPTION(vr::Error, memo().loadFromFile(dir.filePath("missing.txt")));
        QCOMPARE(memo().wholeText(), QString("kept"));
        QCOMPARE(spy.count(), 0);
    }
};

QTEST_MAIN(TestMemo)
#include "tst_memo.moc"
