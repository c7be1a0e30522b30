#pragma once

#include <Qsci/qsciscintilla.h>
#include <QString>

namespace vr {

// A plain-text multi-line editor with the line-list operations the window's logic is written
// against. The document is UTF-8 with CR LF line ends inside Scintilla; every index here is a
// character index (a line break counts as two characters), never a byte offset, and the
// line character index keeps every conversion O(log n).
//
// memoChanged() is raised once per changing operation, before the operation returns: typing,
// cutting, pasting, undoing, dropping, and the program's putLine/addLine/assignText/load. It is
// raised for a putLine of equal text, never for clearLines() and never for an assignment of
// the text already held.
class Memo : public QsciScintilla {
    Q_OBJECT
public:
    static constexpr int MaxLineRead = 4096;

    explicit Memo(QWidget* parent = nullptr);

    // Lines.Count: a final line break adds no line; the empty text has 0 lines.
    int count() const;
    // Lines.Get: the line without its break, at most MaxLineRead characters; "" past the end.
    QString getLine(int i) const;
    // The whole line, however long (the 4096 cut does not apply).
    QString getFullLine(int i) const;
    // Lines.Put: replace line i's text (its break stays); caret after the new text, scrolled
    // into view; one change, also for equal text; nothing past the end, nothing when an empty
    // line is replaced by the empty text.
    void putLine(int i, const QString& text);
    // Lines.Add: followed by CR LF when the text is empty or ends with a break (so the new
    // text ends in one), else preceded by CR LF.
    void addLine(const QString& text);
    // Lines.Clear: empties the editor, no change signal.
    void clearLines();
    // Lines.Text, read: the text as held (CR LF line ends).
    QString wholeText() const;
    // Lines.Text, assign: lone CR/LF become CR LF; equal text does nothing; otherwise caret
    // at the start, nothing selected, first line shown from the left edge, one change.
    void assignText(const QString& text);
    // The same with UTF-8 bytes that already have CR LF line ends (the file boundary).
    void assignUtf8(const QByteArray& crlfUtf8);
    QByteArray utf8Text() const;

    // SelStart / SelLength in characters.
    int selStart() const;
    void setSelStart(int pos);   // caret there, empty selection, no scroll; -1 only deselects
    int selLength() const;
    void setSelLength(int len);  // select from selStart, caret at the end, scrolled into view

    int lineFromChar(int charIndex) const;  // EM_LINEFROMCHAR
    int lineIndex(int line) const;          // EM_LINEINDEX: -1 = caret's line; past end -> -1
    int firstVisibleLine() const;           // EM_GETFIRSTVISIBLELINE
    void lineScroll(int chars, int lines);  // EM_LINESCROLL
    int horizontalOffsetChars() const;      // current horizontal scroll, in characters
    double charWidth() const;               // width of one character of the font, in pixels

    // Lines.LoadFromFile / SaveToFile in the pane text-file format (throw vr::Error).
    void loadFromFile(const QString& path);
    void saveToFile(const QString& path) const;

    // Typed characters go through the console code page round trip (the Spanish editor).
    void setOemConvert(bool on) { m_oemConvert = on; }
    bool oemConvert() const { return m_oemConvert; }

    // Keep the selection visible while the editor has no focus (the Portuguese pane hides it).
    void setHideSelection(bool hide);

signals:
    void memoChanged();
    // Raised for a real key release (auto-repeat releases are filtered out).
    void keyReleased(int key, Qt::KeyboardModifiers modifiers);
    // Raised after the editor has handled a mouse press (the caret has moved).
    void mousePressed(Qt::MouseButton button);
    void focusEntered();
    void focusLeft();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    bool m_oemConvert = false;
    bool m_hideSelection = false;
    // The adapter's own bookkeeping for coalescing Scintilla's per-insert/delete
    // notifications into one change per operation lives in memo.cpp.
    int m_batchDepth = 0;
    bool m_batchChanged = false;
};

} // namespace vr
