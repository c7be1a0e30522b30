// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <array>
#include <functional>

#include "core/linhas/motorlinhas.h"
#include "core/panes/idioma.h"
#include "ui/platform/marcas.h"
#include "ui/services/chamadaadiada.h"

class QAction;
class QMenu;

namespace vr {

struct MenusDaJanela;

class EstadoLinhas;
class IniFile;
class Memo;

// Which lines of the Portuguese pane still wait for their translation, and how many are done.
// A line is untranslated when it is empty or equals the English line of the same index, both
// trimmed (core/tools/traducao.h has the rule and its edge cases).
//
// The work is done by the engine in core (core/linhas/motorlinhas.h), which the window's line
// service (ui/services/estadolinhas.h) feeds from the two editors' line events; this room
// follows the untranslated kind through it and keeps the marks and the notices. Off (the default) it
// draws nothing, keeps nothing and follows no change: the editors raise no line events; every
// query then answers 0, false or -1, except procuraProxima / procuraAnterior, which read the
// lines once for the question. Turning it on reads both panes once.
//
// While on, each change of either editor re-reads only the lines it touched; a line added or
// removed moves the pairing of every later line, which the engine takes without walking them
// (the count is worked out when next asked for). A new document in either editor (a load, an
// assignment, a rewrite, an emptying) is read once in full.
//
// The untranslated lines are marked in the Portuguese editor with a soft line background,
// drawn across the whole line, the empty ones included, in no margin. Only the lines on screen
// are marked, after each update, on vertical scrolling and on resizing: a mark that wandered
// off screen with an edit is put right when its line comes into view. Marks are not text: the
// pane editor raises no change for them.
class NaoTraduzidas : public QObject {
    Q_OBJECT
public:
    // The editor's line mark used for the background.
    static constexpr MarcaLinha Marcador = MarcaNaoTraduzida;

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
    // The same, on or off: off, the lines are read once for this question and nothing is kept.
    int procuraProxima(int deLinha) const;
    int procuraAnterior(int deLinha) const;

    // Lines marked correct as they stand (tools/linhascorretas.h): the engine passes them while
    // on; `correta` says it of a line for a search made with the room off. paresMudaram()
    // tells that the engine's pairs of such lines changed.
    void setCorreta(std::function<bool(int)> correta) { m_correta = std::move(correta); }
    void paresMudaram();

    // Reads both panes again in full. Not needed after edits, loads or assignments; the
    // emptying of a pane raises no change signal, so the window may call this after closing
    // one to have contagemMudou() at once (otherwise the next query or paint notices it).
    void reavalia();

    // The marks' switch at the end of Configurações, kept in the window's settings file and
    // read from it at the window's start.
    void criaMenu(MenusDaJanela& janela);
    // Reads the switch from the settings file; the window then has the room follow its aids.
    void leConfiguracao();
    // The marks' switch (the menu's check mark).
    bool marcasLigadas() const;

signals:
    // The number of translated lines or a pane's line count changed.
    void contagemMudou();
    // The marks' switch was turned: the window has the room follow its aids.
    void interruptorMudou();

private:
    void opcaoMudou();
    QAction* mnuMarcaNaoTraduzidas = nullptr;
    std::function<IniFile&()> m_config;

    void conclui() const;
    void mudou();
    void avisaDepois();
    // The marks and, when a figure may have changed, the notice, brought up to date.
    void mostraMudanca();
    void marcaVisiveis();

    std::array<Memo*, 2> m_memo;
    bool m_ativo = false;
    bool m_marcasVisiveis = true;
    EstadoLinhas* m_estado;
    std::function<bool(int)> m_correta;
    // A figure of contagemMudou() may have changed since it was last raised.
    bool m_mudou = false;
    ChamadaAdiada m_aviso;
};

// For the panes that hold text (given and with at least one line; a null entry is skipped):
// the first line index where one pane's line is empty (trimmed, as above) and another's is
// not, a line past a pane's end counting as empty. -1 when there is no such line or fewer
// than two panes hold text. Reads the buffers in place; meant to run on demand (the rule is
// linhas::primeiraDiferencaVazia in core).
int primeiraDiferencaVazia(const std::array<Memo*, NumIdiomas>& memos);

} // namespace vr
