#pragma once

#include <QObject>

#include <array>
#include <vector>

namespace vr {

class Memo;

// Which lines of the Portuguese pane still wait for their translation, and how many are done.
// A line is untranslated when it is empty or equals the English line of the same index, both
// trimmed (core/tools/traducao.h has the rule and its edge cases).
//
// Off (the default) it draws nothing, keeps nothing and does nothing on a change but return;
// every query then answers 0, false or -1. Turning it on reads both panes once.
//
// While on, the state of every Portuguese line is kept up to date change by change, from
// the editors' before-change notices (the only ones the pane editor asks Scintilla for: the
// after-change ones cost QScintilla a walk of the text). Each notice names the line it
// touches; the line counts taken at consecutive notices tell whether a change added or
// removed lines. When the change ends (the editor's change signal, or the first query after
// it) only the touched lines are evaluated again, unless lines were added or removed in
// either pane: then every line from the first touched one to the end pairs with another
// English line and is evaluated again. That pass reads both editors' buffers in place
// (SCI_GETRANGEPOINTER from the touched line on, split at line breaks with memchr, compared
// byte for byte) and builds no string: a few milliseconds for 200,000 lines. A new document
// in either editor (a load or an assignment swaps one in; emptying a pane does so without any
// signal) is noticed by its document pointer and read once in full, the same way.
//
// The untranslated lines are marked in the Portuguese editor with a soft line background (a
// Scintilla background marker: drawn across the whole line, the empty ones included, in no
// margin, so widths and scrolling are untouched). Only the lines on screen are marked, after
// each update, on vertical scrolling and on resizing: a mark that wandered off screen with an
// edit is put right when its line comes into view. Marks are not text: the pane editor raises
// no change for them.
class NaoTraduzidas : public QObject {
    Q_OBJECT
public:
    // The Scintilla marker used for the line background; nothing else in the program uses
    // markers (the editors have no margins and no folding).
    static constexpr int Marcador = 20;

    NaoTraduzidas(Memo* ingles, Memo* portugues, QObject* parent = nullptr);
    ~NaoTraduzidas() override;

    void setAtivo(bool ativo);
    bool ativo() const { return m_ativo; }
    // Whether the untranslated lines are marked while on (on by default); the counts are kept
    // either way, for a window that shows them without the marks.
    void setMarcasVisiveis(bool visiveis);
    bool marcasVisiveis() const { return m_marcasVisiveis; }

    // Portuguese lines (of linhasPortugues()) that are not untranslated.
    int traduzidas() const;
    // Lines.Count of the English and of the Portuguese pane.
    int linhasIngles() const;
    int linhasPortugues() const;
    bool naoTraduzida(int linha) const;
    // The first untranslated line strictly after / before the given one; -1 when there is
    // none. Any index may be given (-1 to search from the start, linhasPortugues() from the
    // end).
    int proxima(int deLinha) const;
    int anterior(int deLinha) const;

    // Reads both panes again in full. Not needed after edits, loads or assignments; the
    // emptying of a pane raises no change signal, so the window may call this after closing
    // one to have contagemMudou() at once (otherwise the next query or paint notices it).
    void reavalia();

signals:
    // The number of translated lines or a pane's line count changed.
    void contagemMudou();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum Lado { En = 0, Pt = 1 };

    void aviso(Lado lado, int posicao, int tipo);
    // Brings the state up to date; true when a figure of contagemMudou() changed.
    bool atualiza() const;
    // For the queries: brings the state up to date and, when a figure changed, tells the
    // window and marks the screen once control is back in the event loop.
    void atualizaDeLeitura() const;
    void atualizaEAvisa();
    void avalia(int de, int ate) const;
    void avaliaLinhaALinha(int de, int ate) const;
    void avaliaCorrido(int de, int ate) const;
    void marcaVisiveis();
    void apagaMarcas();
    void esquece();

    std::array<Memo*, 2> m_memo;
    bool m_ativo = false;
    bool m_marcasVisiveis = true;

    // Per Portuguese line (Lines.Count of them): 1 when untranslated.
    mutable std::vector<unsigned char> m_nao;
    mutable int m_traduzidas = 0;
    mutable int m_linhasIngles = 0;
    mutable int m_linhasPortugues = 0;

    // Lines touched since the last update, in the coordinates of the moment (stable unless
    // lines were added or removed, and then everything from m_de on is evaluated).
    mutable int m_de = 0;
    mutable int m_ate = -1;
    mutable bool m_ateOFim = false;
    mutable bool m_tudo = false;
    // Per editor: the document last seen and its Scintilla line count at the last notice or
    // update.
    mutable std::array<void*, 2> m_doc{};
    mutable std::array<long, 2> m_linhasSci{};
    mutable bool m_avisoAgendado = false;
};

// For the panes that hold text (given and with at least one line; a null entry is skipped):
// the first line index where one pane's line is empty (trimmed, as above) and another's is
// not, a line past a pane's end counting as empty. -1 when there is no such line or fewer
// than two panes hold text. Reads the buffers in place; meant to run on demand.
int primeiraDiferencaVazia(const std::array<Memo*, 3>& memos);

} // namespace vr
