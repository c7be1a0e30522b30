// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/text/codificacao.h"
#include "ui/platform/marcas.h"

class QColor;
class QKeyEvent;
class QMenu;

namespace vr {

class EditorDoMemo;
namespace arquivopainel {
struct Identidade;
}

// A plain-text multi-line editor with the line-list operations the window's logic is written
// against. The document is UTF-8 with CR LF line ends inside Scintilla; every index here is a
// character index (a line break counts as two characters), never a byte offset, and the
// line character index keeps every conversion O(log n + line length): nothing that runs per
// keystroke walks the document.
//
// memoChanged() is raised once per changing operation, before the operation returns: typing,
// cutting, pasting, undoing, dropping, and the program's putLine/addLine/assignText/load. It is
// raised for a putLine of equal text, never for clearLines() and never for an assignment of
// the text already held.
//
// How the one-per-operation rule is kept: Scintilla reports every insertion and deletion on its
// own (a replacement is a delete and an insert). Every operation of this class and every user
// entry point (keys, input method, mouse, drop, context menu and the editing slots it calls)
// runs as a batch: the modifications inside are remembered and the signal is raised once when
// the outermost batch ends. A modification outside any batch (a raw Scintilla message sent
// from outside) raises the signal for itself, from the event loop right after.
//
// The window's keyboard commands win over the editor: function keys, Ctrl+Alt+letter and the
// Ctrl+letter keys a plain memo has no use for (everything but Ctrl+A/C/V/X/Y/Z) are never
// taken by the editor, so the window's QActions see them while the editor has the focus.
//
// Line breaks inside text given to putLine/addLine/assignText are stored as CR LF whatever
// they were (a lone CR or LF too), so the document never holds anything but CR LF breaks.
//
// The editor holds only what its file can: text coming in by typing, input method, paste,
// drop or any of the text-taking calls below keeps the characters Windows-1252 holds (NUL and
// its five C1 controls included) and gets '?' for the rest, the very byte a save writes, so
// what is shown is what is saved. (assignUtf8 takes file text, which holds nothing else.) An
// editor of a UTF-8 or UTF-16 file holds any text (setSoWindows1252).
//
// A plain memo drags no text: a press inside the selection moves the caret at once, and
// mousePressed() is raised with the caret already there.
//
// The editor itself is a private QScintilla widget filling the memo and taking its focus (the
// memo's focus proxy); the rooms reach it only through the operations below. Key and input
// method events sent to the memo itself go to the editor, as they would with the focus there.
// For assistive technology the memo holds one editable text, the editor, under the memo's
// accessible name and description, with the editor's text, caret and selection in the memo's
// character indices (the memo itself is a container with no name or text of its own).
class Memo : public QWidget {
    Q_OBJECT
public:
    static constexpr int MaxLineRead = 4096;

    explicit Memo(QWidget* parent = nullptr);
    ~Memo() override;

    // Whole-text rewrites (refill) kept as steps of the undo history (memo_reescritas.cpp):
    // at most this many, and the texts set aside for them at most MaxRewriteBytes together
    // (the newest step is kept whatever its size, so the last rewrite of even a huge file can
    // be undone). Older steps are dropped first.
    static constexpr size_t MaxRewriteSteps = 10;
    static constexpr qsizetype MaxRewriteBytes = qsizetype(128) << 20;
    // Bytes of text held aside for undoing and redoing rewrites.
    qsizetype rewriteBytes() const;
    // Another size bound than MaxRewriteBytes (for a test to reach it with small texts).
    void setRewriteByteLimit(qsizetype bytes) { m_maxRewriteBytes = bytes; }
    // Whether undo / redo has something to do, rewrites included.
    bool podeDesfazer() const;
    bool podeRefazer() const;
    // Forgets every undo and redo step, rewrites included; the text stays as it is.
    void esqueceHistorico();
    // The save point: the text as it stands now is the one loaded or saved. noPontoSalvo()
    // tells whether the editor shows that very text again, however undo and redo came back
    // to it (whole-text rewrites included). An assignment, a load by assignment or an
    // emptying drops the point; an edit past it, undone, comes back to it.
    void marcaPontoSalvo();
    bool noPontoSalvo() const;

    // Lines.Count: a final line break adds no line; the empty text has 0 lines.
    int count() const;
    // Lines.Get: the line without its break, at most MaxLineRead characters; "" past the end.
    QString getLine(int i) const;
    // The whole line, however long (the 4096 cut does not apply).
    QString getFullLine(int i) const;
    // Lines.Put: replace line i's text (its break stays); caret after the new text, scrolled
    // into view; one change, also for equal text; nothing past the end, nothing when an empty
    // line is replaced by the empty text. "The end" is the editor's last line, which after a
    // final break is the empty line the caret can stand on (as with the line start below);
    // a negative index does nothing.
    void putLine(int i, const QString& text);
    // Lines.Add: followed by CR LF when the editor's text is empty or ends with a break (so
    // the new text ends in one), else preceded by CR LF. Caret after the added text, scrolled
    // into view.
    void addLine(const QString& text);
    // Lines.Clear: empties the editor and its undo history, no change signal.
    void clearLines();
    // Lines.Text, read: the text as held (CR LF line ends).
    QString wholeText() const;
    // Lines.Text, assign: lone CR/LF become CR LF; equal text does nothing; otherwise caret
    // at the start, nothing selected, first line shown from the left edge, undo history
    // emptied, one change. Throws vr::Error("Text exceeds memo capacity") when the editor
    // cannot hold the text, memory running out included: then nothing has changed (the
    // previous text with its undo history, modified state, caret, selection and scroll,
    // no memoChanged()) and the editor takes typing and later assignments as before. The
    // same holds for assignUtf8, refill and loadFromFile.
    void assignText(const QString& text);
    // The same with UTF-8 bytes that already have CR LF line ends (the file boundary).
    void assignUtf8(const QByteArray& crlfUtf8);
    // Replaces the whole text and counts as a change even when the text is the same, as an
    // emptying followed by a line-by-line refill would. Unlike an assignment it is one step of
    // the undo history (undo brings the text before it back); the caret goes to the start.
    void refill(const QString& text);
    // The same with UTF-8 bytes that already have CR LF line ends and hold only what the
    // editor's code page holds (a rewrite of the editor's own bytes).
    void refillUtf8(const QByteArray& crlfUtf8);
    // Throws "Text exceeds memo capacity" for a text of that many UTF-8 bytes that the
    // editor cannot hold, so a caller can check before it touches anything.
    static void ensureFits(qsizetype utf8Bytes);
    // Reads and decodes a pane file for assignUtf8, without touching any editor; a file too
    // large to decode throws "Text exceeds memo capacity". Throws vr::Error. `identidade`,
    // when given, receives the file as read.
    // `formato`, when given, receives the file's encoding and line ends: the encoding found
    // from its bytes, or `escolhida` when the user chose one.
    static QByteArray readFileText(const QString& path,
                                   arquivopainel::Identidade* identidade = nullptr,
                                   codificacao::Formato* formato = nullptr,
                                   std::optional<codificacao::Codificacao> escolhida = {});
    // Hands the memory of a finished load's buffers back to the system (they were blocks as
    // large as the file).
    static void releaseLoadBuffers();
    QByteArray utf8Text() const;
    // The text's bytes where the editor keeps them, without a copy: valid until the next change
    // of the text.
    QByteArrayView utf8View() const;

    // SelStart / SelLength in characters.
    int selStart() const;
    void setSelStart(int pos); // caret there, empty selection, no scroll; -1 only deselects
    int selLength() const;
    void setSelLength(int len); // select from selStart, caret at the end, scrolled into view

    int lineFromChar(int charIndex) const; // EM_LINEFROMCHAR (-1: the selection start's line)
    int lineIndex(int line) const;         // EM_LINEINDEX: -1 = caret's line; past end -> -1
    int firstVisibleLine() const;          // EM_GETFIRSTVISIBLELINE
    void lineScroll(int chars, int lines); // EM_LINESCROLL
    void scrollToCaret();                  // the caret's line and column brought into view
    void scrollToLeft();                   // the text shown from its left edge
    // Selects line i as far as getLine reads it (anchor at its start, caret at the end,
    // scrolled into view) and returns the characters selected: what setSelStart(lineIndex(i))
    // and setSelLength(getLine(i)'s length) do, in a few messages. Past the last line only the
    // selection is dropped (the caret scrolled into view) and 0 is returned.
    int selectLine(int i);
    int horizontalOffsetChars() const; // current horizontal scroll, in characters
    double charWidth() const;          // width of one character of the font, in pixels

    // Lines.LoadFromFile / SaveToFile in the pane text-file format (throw vr::Error). A load
    // is an assignment (no change for identical text) that also empties the undo history.
    void loadFromFile(const QString& path);
    // `identidade`, when given, receives the file as written; `formato`, when given, the
    // encoding and line ends it is written in (else Windows-1252, CR LF).
    void saveToFile(const QString& path, arquivopainel::Identidade* identidade = nullptr,
                    const codificacao::Formato* formato = nullptr) const;

    // Whether text coming in keeps to Windows-1252 (the default, as described above) or is
    // taken as it is (an editor of a UTF-8 or UTF-16 file). The comparison strip, whose lines
    // belong to three panes, answers line by line: `naLinha` is asked with the line the text
    // goes into (-1 for the whole text).
    void setSoWindows1252(bool so);
    void setSoWindows1252(std::function<bool(int linha)> naLinha);
    bool soWindows1252(int linha) const;
    // The text as this editor holds it once it goes into that line.
    QString cabe(const QString& text, int linha) const;
    // The same for the line the caret is on, where typed and pasted text goes.
    QString cabeNoCursor(const QString& text) const;

    // Typed characters (keys and input-method commits) go through the console code page round
    // trip (the Spanish editor). Pasted and dropped text only keeps to Windows-1252: it was not
    // typed.
    void setOemConvert(bool on) { m_oemConvert = on; }
    bool oemConvert() const { return m_oemConvert; }

    // Hide the selection while the editor has no focus (the Portuguese pane); when false it
    // stays visible.
    void setHideSelection(bool hide);
    bool hideSelection() const { return m_hideSelection; }
    // Whether the selection is currently not drawn.
    bool selectionHidden() const { return m_selectionHidden; }

    // The look of a strip of a few lines: no frame, no vertical scroll bar (the horizontal one
    // always there, so the height never changes under the text), and a fixed background with
    // a text colour that reads on it whatever the palette.
    void setStripLook(const QColor& background, const QColor& text);
    // Keys never add or remove a line break: Enter types nothing, Backspace at a line's start
    // and Delete at its end do nothing (a strip whose lines each belong to someone).
    void setLinhasFixas(bool fixas) { m_linhasFixas = fixas; }
    bool linhasFixas() const { return m_linhasFixas; }

    // Keys the editor leaves to the window's commands.
    static bool isWindowKey(const QKeyEvent* e);

    // The memo's name and description for assistive technology, given to the editor inside as
    // well (QWidget's own setters, called on a plain QWidget pointer, reach the editor when
    // the memo is first shown or the editor takes the focus).
    void setAccessibleName(const QString& name);
    void setAccessibleDescription(const QString& description);

    // Whether `w`, a focus widget as QApplication::focusWidget(), QWidget::focusWidget() and
    // QApplication::focusChanged() give it, stands for this memo: the widget that takes the
    // focus is the editor inside. (hasFocus() and setFocus() on the memo reach that editor:
    // it is the memo's focus proxy.)
    bool isFocusWidget(const QWidget* w) const;

public slots:
    // The editing slots of the context menu and of callers: each is one change.
    void cut();
    void paste();
    void undo();
    void redo();
    void clear();
    void removeSelectedText();
    void replaceSelectedText(const QString& text);
    void setText(const QString& text);
    void insert(const QString& text);
    void insertAt(const QString& text, int line, int index);
    void append(const QString& text);

signals:
    void memoChanged();
    // Raised for a real key release (auto-repeat releases are filtered out).
    void keyReleased(int key, Qt::KeyboardModifiers modifiers);
    // Raised after the editor has handled a mouse press (the caret has moved).
    void mousePressed(Qt::MouseButton button);
    void focusEntered();
    void focusLeft();

protected:
    bool event(QEvent* e) override;

private:
    friend class EditorDoMemo;

    template <class F> void batch(F&& op);
    void endBatch();
    void onModified(int modificationType);
    void configure();
    void configureDocument();
    void* createDocument(qsizetype bytes) const;
    void attachDocument(void* doc);
    bool statusFailed() const;
    QString entered(const QString& text) const;
    QByteArray cabeUtf8(const QByteArray& utf8) const;
    void removeForeignKeyBindings();
    void showSelection(bool shown);

    // Character index <-> byte position, through the line character index.
    qint64 lineCharStart(qint64 line) const;
    qint64 totalChars() const;
    qint64 charOfPos(qint64 pos) const;
    qint64 posOfChar(qint64 charIndex) const;
    QByteArray rangeBytes(qint64 start, qint64 end) const;
    QString lineText(int i, int maxChars) const;
    void assignNormalised(const QByteArray& crlfUtf8, bool alwaysChange, bool undoable = false);
    // Shows the document on top of `de` (the text before or after a rewrite) and keeps the
    // shown one on `para`.
    struct DocumentoGuardado {
        void* doc = nullptr;
        qsizetype bytes = 0;
        // Redo steps inside this document from its first state to the point where the next
        // rewrite was made (kept for documents after the shown one).
        int passos = 0;
    };
    void trocaDocumento(std::vector<DocumentoGuardado>& de, std::vector<DocumentoGuardado>& para,
                        bool paraTras);
    void esqueceDocumentos(std::vector<DocumentoGuardado>& docs);
    void limitaReescritas();
    bool holds(const QByteArray& utf8) const;

    EditorDoMemo* m_ed;
    // A key or input method event the editor handled and left unaccepted, on its way up to the
    // memo: the memo passes it on to its parent rather than back to the editor.
    const QEvent* m_devolvido = nullptr;
    bool m_oemConvert = false;
    bool m_linhasFixas = false;
    std::function<bool(int)> m_soWindows1252;
    bool m_hideSelection = false;
    bool m_selectionHidden = false;
    // Modifications inside a batch are remembered here and raise one memoChanged() when the
    // outermost batch ends; while m_silent is set they raise nothing at all.
    int m_batchDepth = 0;
    bool m_batchChanged = false;
    bool m_silent = false;
    int m_changesOutside = 0;
    mutable double m_charWidth = 0;
    // Documents shown before the rewrites of the undo history (most recent last), and after
    // the rewrites undone (the next one last); each held by one reference of ours.
    std::vector<DocumentoGuardado> m_docsAnteriores;
    std::vector<DocumentoGuardado> m_docsSeguintes;
    // While a rewrite can be redone: the redo steps of the shown document left before the
    // point where that rewrite was made. The history is one line: the document's own redo
    // past that point (an edit undone before the rewrite) is never brought back.
    int m_passosAteReescrita = 0;
    qsizetype m_maxRewriteBytes = MaxRewriteBytes;
    // The document holding the save point (the shown one or one of the rewrite history);
    // null when there is none. Cleared whenever that document is let go.
    void* m_docSalvo = nullptr;

    // ---- Line bytes, line marks and underlines, for the rooms that mark lines -------------
    // (implemented in memo_marcas.cpp). Line numbers here are the editor's own lines: the text
    // of n breaks has n + 1 of them, the last one empty after a final break.
public:
    // The editor's line count as above (count() leaves out the empty line after a final break).
    int linhasDoEditor() const;
    // Line i as the editor holds it (UTF-8, without its break), in place and without a copy:
    // valid until the next change of the text. Empty past the last line.
    QByteArrayView bytesDaLinha(int linha) const;
    // Lines de to ate - 1 in one view, each with its break (the last line of the text has
    // none), in place and without a copy: valid until the next change of the text. Clamped to
    // the editor's lines. For a pass over many lines: one message instead of a few per line.
    QByteArrayView bytesDasLinhas(int de, int ate) const;
    // The first and the last line on screen (no folding and no wrapping: screen lines are the
    // document's lines); the last is clamped to the last line.
    std::pair<int, int> linhasNaTela() const;

    // Line marks: a background across the whole line, the empty ones included, in no margin
    // (widths and scrolling stay as they are), with a text colour that reads on it. A mark
    // belongs to the line and moves with it; it is not text (no change signal, no undo step).
    // Each room has its own mark (MarcaLinha).
    void defineMarcaDeLinha(MarcaLinha marca, const QColor& fundo, const QColor& texto);
    // Puts the line's mark as asked; cheap when it already is (one message on a light editor).
    void marcaLinha(int linha, MarcaLinha marca, bool ligada);
    bool linhaMarcada(int linha, MarcaLinha marca) const;
    void apagaMarcas(MarcaLinha marca);

    // Underlines over a character range (character indices as elsewhere in this class).
    // Each room has its own kind (Sublinhado).
    void defineSublinhado(Sublinhado indicador, const QColor& cor,
                          EstiloSublinhado estilo = EstiloSublinhado::Ondulado);
    void sublinha(Sublinhado indicador, int deCaractere, int caracteres, bool ligado = true);
    bool sublinhado(Sublinhado indicador, int caractere) const;

    // Line events, while acompanhaLinhas(true): linhasSubstituidas(de, removidas, inseridas)
    // says that lines [de, de + removidas) became `inseridas` lines from de on (a change inside
    // a line is (i, 1, 1), an Enter (i, 1, 2), lines joined (i, 2, 1)); documentoTrocado() that
    // the editor shows another document (a load, an assignment, an emptying, a rewrite or its
    // undo), to be read again in full. Each change is told once it is done: at the editor's
    // next change, at concluiLinhas(), and before the editor is painted, so a caller that
    // reads lines calls concluiLinhas() first. linhasNaTelaMudaram() comes on vertical
    // scrolling and on resizing. Off, nothing of this costs anything. Each room that follows
    // the lines turns it on and off for itself: it stays on while one of them wants it.
    void acompanhaLinhas(bool ligado);
    void concluiLinhas();

signals:
    void linhasSubstituidas(int de, int removidas, int inseridas);
    void documentoTrocado();
    void linhasNaTelaMudaram();

private:
    void avisoDeLinhas(int posicao, int tipo);
    int m_acompanhaLinhas = 0;
    void* m_docAcompanhado = nullptr;
    bool m_linhasPendentes = false;
    int m_linhaPendente = 0;
    long m_linhasAntes = 0;
    QObject* m_vigiaDeLinhas = nullptr;
    QMetaObject::Connection m_conexoesDeLinhas[2];
    // Per line mark: the indicator that gives its text colour, or -1 where none is needed.
    int m_corDoTextoDaMarca[25] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                   -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

    // ---- Entries of the rooms in the context menu ---------------------------------------------
signals:
    // Raised while the context menu is built, before it shows: `menu` holds the editing
    // entries, and a room puts its own above them (insertAction before menu->actions().first()).
    // `caractere` is the character index the menu is about: where the right click landed
    // (-1 off the text), or the caret for the keyboard's menu key. An action added is one
    // change when it edits (a slot of this class, or a batch of its own calls).
    void menuDeContexto(QMenu* menu, int caractere);

    // ---- Character ranges, for find and replace -------------------------------------------
    // (implemented in memo_trechos.cpp). Character indices as elsewhere in this class; the
    // editor holds only characters of Windows-1252, so they are the UTF-16 indices of
    // wholeText() as well.
public:
    // The memo a widget stands for: the memo itself, the editor inside it (the focus widget)
    // or that editor's viewport, where it paints; null for any other widget.
    static Memo* de(QWidget* w);
    // The selected text, line breaks as held.
    QString selectedText() const;
    // Selects [inicio, fim) (anchor at inicio, caret at fim) and scrolls the range into view.
    void selectRange(int inicio, int fim);
    // Replaces [inicio, fim) as typing over a selection of it would: one change, one undo
    // step, only what the file can hold, caret after the new text.
    void replaceRange(int inicio, int fim, const QString& texto);
    // A read-only memo takes no typing, paste, drop or editing command of the user; the
    // program's own writes (loads, putLine, addLine, rewrites, emptying) still go through, and
    // the state holds for every text the memo shows afterwards.
    bool isReadOnly() const;
    void setReadOnly(bool somenteLeitura);

    // ---- Where the caret is, on screen (memo_vista.cpp) -------------------------------------
public:
    // Whether the editor line is wholly on screen.
    bool linhaNaTela(int linha) const;
    // Brings the editor line to the middle of the view (as near as the text's start allows).
    void centraLinha(int linha);
    // selectRange, and when the caret's line was off the screen it comes to the middle.
    void selecionaNoMeio(int inicio, int fim);
    // The caret at character `pos`, nothing selected; when its line was off the screen it comes
    // to the middle, else the view stays; then the caret is scrolled into view sideways.
    void poeCursorNoMeio(int pos);
    // A background across the caret's line, in a colour of the palette's that its text reads
    // on (light and dark themes).
    void setDestacaLinhaDoCursor(bool ligado);
    bool destacaLinhaDoCursor() const { return m_destacaLinha; }
    // The line numbers (from 1, as the program counts entries) in a margin at the left, in the
    // palette's colours; the margin is as wide as the largest number needs.
    void setNumerosDeLinha(bool ligado);
    bool numerosDeLinha() const { return m_numerosDeLinha; }
    // The width the text is drawn in: the memo's width less the numbers' margin, if shown.
    int larguraDoTexto() const;

private:
    void aplicaCoresDaVista();
    void ajustaMargemDeNumeros();
    void escritaDoPrograma();
    bool m_somenteLeitura = false;
    bool m_destacaLinha = false;
    bool m_numerosDeLinha = false;
    int m_digitosDaMargem = 0;
};

} // namespace vr
