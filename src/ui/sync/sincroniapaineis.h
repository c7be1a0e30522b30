// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "core/panes/idioma.h"
#include "ui/panes/paineis.h"

class QWidget;

namespace vr {

class Memo;
class PainelIdioma;

// Keeps the three panes in step line by line and owns the comparison strip: the line last
// tracked in each pane, the Portuguese caret column, the horizontal offset last applied, the
// part of a long line the strip does not show, the trackers, the strip and its write-back
// into the panes. It answers the panes' own events (change, load, close, rewrite), so a pane
// loaded or emptied any way keeps the strip right.
//
// Two states keep the panes and the strip from feeding each other: FEditandoComparacao (the
// strip is the window's focus: the user's edits in it are written back, and the trackers leave
// alone a strip line that already shows its pane's tracked line as the write-back left it) and
// FBloqueiaSincronia (a whole-pane rewrite is running: a change only marks its pane). The
// second is held by scoped guards, so every way out of a rewrite releases it.
//
// Whatever moves a tracked line or changes a tracked line's text other than through the strip
// (a command, a load, a rewrite, typing in the pane) leaves the strip showing the tracked line
// of every language, wherever the focus is: an edit in the strip always goes into the entry
// it shows. What the program writes into the strip is no edit of the user's, so the strip's
// own undo never brings it back.
class SincroniaPaineis : public QObject {
    Q_OBJECT
public:
    // `autoRolagem` tells whether the automatic horizontal scroll option is on (read at every
    // Portuguese tracking).
    SincroniaPaineis(const Paineis& paineis, QWidget* client,
                     std::function<bool()> autoRolagem);

    Memo* mmoComparacao() const { return m_mmoComparacao; }

    int FLinhaArq(Idioma i) const { return m_FLinhaArq[i]; }
    int FColunaArqPortugues() const { return m_FColunaArqPortugues; }
    int FRolagemHorizontal() const { return m_FRolagemHorizontal; }
    // The strip is the window's focus widget, also while a menu, a box or a dialog has the
    // keyboard for a while (the window's focus comes back to it afterwards).
    bool FEditandoComparacao() const;
    bool FBloqueiaSincronia() const { return m_bloqueios > 0; }

    // Holds the tracking back for as long as it lives (nests).
    class Bloqueio {
    public:
        explicit Bloqueio(SincroniaPaineis* s) : m_s(s) { ++m_s->m_bloqueios; }
        ~Bloqueio() { --m_s->m_bloqueios; }
        Bloqueio(const Bloqueio&) = delete;
        Bloqueio& operator=(const Bloqueio&) = delete;

    private:
        SincroniaPaineis* m_s;
    };
    [[nodiscard]] Bloqueio BloqueiaSincronia() { return Bloqueio(this); }

    // The pane the keyboard works on: the pane whose editor has the focus, or the pane of the
    // strip line the caret stands on while the strip has it; none otherwise.
    std::optional<Idioma> painelComTeclado() const;

    // The strip's first three lines back to the language names (a new window).
    void MostraNomesNaComparacao();

    // The trackers: line n of pane i has the caret. The Portuguese one makes the other panes
    // follow.
    void AtualizaLinha(Idioma i, int n);
    void AtualizaLinhaOrigem(Idioma i, int n);
    void AtualizaLinhaPortugues(int n);

    // Puts the trimmed text into strip line `indice` (0 to 2) and scrolls the strip back to
    // the left.
    void MostraNaComparacao(int indice, const QString& texto);

    // The strip shows pane i's tracked line again (after its text was rewritten), the tracked
    // line kept within the pane's lines.
    void MostraLinhaRastreada(Idioma i);

    // Pane i's line n as the strip shows it (at most the read limit of a line); the rest of a
    // longer line is remembered with the line it came from (see caudaDaLinha). With `aparada`
    // the strip will show the line trimmed (see sincronia::divideLinha).
    QString linhaParaComparacao(Idioma i, int n, bool aparada);
    // What linhaParaComparacao last left out of pane i's line n; empty when it last read
    // another line of that pane.
    QString caudaDaLinha(Idioma i, int n) const;

signals:
    // Pane i's tracked line became n (a caret move, a command, a load): raised once the panes
    // and the strip follow it, so a room connected in any order reads the new line.
    void linhaRastreada(Idioma i, int n);

private:
    // The tracked line and the label of a source pane (its tracker without the strip).
    void rastreiaOrigem(Idioma i, int n);
    void esqueceCauda(Idioma i);
    void mmoArqChange(Idioma i);
    void mmoArqKeyUp(Idioma i, int key);
    void mmoArqMouseDown(Idioma i);
    void mmoComparacaoChange();
    // Strip line i shows pane i's line n (trimmed or as it is); the user's caret in the strip
    // stays where it was when the strip has the focus or `guardaCursor` asks for it.
    void poeNaFaixa(Idioma i, int n, bool aparada, bool guardaCursor = false);
    // Writes into the strip that are the program's, not the user's: never written back.
    template <class F> void escreveNaFaixa(F&& escrita);
    // The strip is three lines, one per pane: an edit that joins, splits or touches another
    // line than the one it is written back to (a line break deleted or typed, a selection over
    // two lines typed over) is taken back instead.
    bool formaDaFaixaMantida(int linha) const;
    void lembraFaixa();

    Paineis m_paineis;
    Memo* m_mmoComparacao = nullptr;
    std::function<bool()> m_autoRolagem;

    std::array<int, NumIdiomas> m_FLinhaArq{0, 0, 0};
    int m_FColunaArqPortugues = 0;
    int m_FRolagemHorizontal = 0;
    int m_bloqueios = 0;
    // The panes whose rewrite is holding the tracking back (one hold each, however many
    // starts a rewrite announces).
    std::array<bool, NumIdiomas> m_reescrevendo{false, false, false};
    bool m_escrevendoNaFaixa = false;
    // The strip's edit is being written back into a pane.
    bool m_devolvendo = false;
    // The pane line each strip line shows, as the program last wrote it there or the user's
    // edit wrote it back; -1 when it shows none, or when that pane line may have changed since
    // by another way than the strip.
    std::array<int, NumIdiomas> m_naFaixa{-1, -1, -1};
    // What each strip line held after the last write, the program's or the user's.
    std::array<QString, NumIdiomas> m_textoNaFaixa;
    struct Cauda {
        int linha = -1;
        QString texto;
    };
    std::array<Cauda, NumIdiomas> m_caudas;
};

} // namespace vr
