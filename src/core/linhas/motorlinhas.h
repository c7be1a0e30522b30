// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QSet>
#include <QtGlobal>

#include <array>
#include <climits>

#include <functional>
#include <utility>

#include "core/linhas/lacuna.h"

namespace vr::linhas {

// What a Portuguese line can be marked for, one bit each, so a line can be several at once.
// Untranslated is worked out by the engine from the two panes' lines; the other kinds are set
// by the rooms that find them (a failed check, a hit in the memory) and only kept here, moving
// with their line when lines are added or removed above it.
enum Estado : quint8 {
    NaoTraduzida = 1u << 0,
    Problema = 1u << 1,
    NaMemoria = 1u << 2,
    // Spelled since the line or its English partner last changed (the spelling accepts the
    // English line's words): the engine clears it on the Portuguese lines an edit replaces, on
    // those facing the English lines an edit replaces, and on every Portuguese line from an
    // English edit that adds or removes lines on (they face other English lines now; all of
    // them for a new English text). Portuguese lines moved by an edit of their own pane keep
    // it, with their words: an Enter while translating costs the spelling its two lines, not
    // the screen below it.
    Ortografia = 1u << 3,
    // A line the untranslated rule takes (empty, or the English line as it is) that the
    // translator marked correct as it stands: it is then not NaoTraduzida. Worked out by the
    // engine, like NaoTraduzida, from the pairs of lines marked correct (defineParCorreto).
    Correta = 1u << 5,
    // Carried over from an older version of the English file with its English text changed:
    // the translation is a candidate until the translator reviews it.
    ARevisar = 1u << 4,
};
// How many kinds there can be (one bit each of a quint8).
constexpr int NumEstados = 8;

enum class Lado { Ingles = 0, Portugues = 1 };

// Gives a pane's line i without its break (the editor's bytes, UTF-8).
using LeitorLinha = std::function<QByteArrayView(int)>;

// The state of every Portuguese line against the English line of the same index, kept up to
// date from line events rather than from the text: the editors tell which lines they replaced,
// and the engine reads only those lines again.
//
// Per line of each pane it keeps a 64-bit key of the line's trimmed text (0 for a line that is
// empty once trimmed), so pairing a Portuguese line with another English line is a compare of
// two integers, and the untranslated rule (core/tools/traducao.h) is: key 0, or the same key
// as the English line of that index. Lines are held in gap arrays, so adding or removing a line
// near the previous edit moves a few entries. Nothing on an edit walks the later lines: the
// count is worked out again when it is next asked for (after a change that added or removed
// lines in one pane only, every later line pairs anew), and the state of any one line, the
// next or previous line with a state and the lines on screen are read straight from the keys.
//
// Two different trimmed lines get the same key with a chance of one in 2^64; the engine takes
// equal keys for equal text.
//
// Line indices are the editor's lines: the text of n breaks has n + 1 lines, the last one
// empty after a final break (so the empty text has one, empty, line).
class MotorLinhas {
public:
    MotorLinhas();

    // The whole text of one pane (the editor's bytes, split as the editor splits its lines).
    void carrega(Lado lado, QByteArrayView texto);
    // Both panes without lines, every state gone.
    void esvazia();

    // Lines [de, de + removidas) of one pane were replaced by `inseridas` lines from de on;
    // `leitor` gives those new lines' text (in the pane's new numbering). A change inside one
    // line is (i, 1, 1); an Enter in line i is (i, 1, 2); joining lines i and i + 1 is
    // (i, 2, 1). Indices past the pane are clamped to it.
    void substitui(Lado lado, int de, int removidas, int inseridas, const LeitorLinha& leitor);

    int linhas(Lado lado) const;
    // The bits of Estado that Portuguese line i has; 0 past the end or before the start.
    quint8 estado(int i) const;
    // The same without NaoTraduzida (the rooms' own bits only, no pairing looked at).
    quint8 bits(int i) const {
        return i < 0 || std::size_t(i) >= m_bits.size() ? 0 : m_bits[std::size_t(i)];
    }
    // The first line strictly after / before `de` with any of the bits in `estados`; -1 when
    // none. Any index may be given (-1 to search from the start, linhas() from the end).
    int proxima(quint8 estados, int de) const;
    int anterior(quint8 estados, int de) const;
    // How many Portuguese lines have the bit `estado`. Worked out anew when lines were added or
    // removed since it was last asked for (a pass over integer arrays); otherwise kept.
    int contagem(Estado estado) const;
    // Whether the untranslated count is at hand (asking for it then costs nothing).
    bool contagemEmDia() const { return m_contagemValida; }

    // The pairs of lines (English, Portuguese) marked correct as they stand, known by their
    // content as the untranslated rule compares it (trimmed): every line of the Portuguese pane
    // holding such a pair with its English line is Correta instead of NaoTraduzida, wherever it
    // moves, until either of its lines changes. Kept across loads and emptyings: the room that
    // marks the lines says when they are no longer its file's (esqueceParesCorretos). Any
    // change of the pairs makes the count be worked out again.
    void defineParCorreto(QByteArrayView ingles, QByteArrayView portugues, bool correto);
    void esqueceParesCorretos();
    bool temParesCorretos() const { return !m_paresCorretos.isEmpty(); }

    // For the rooms that find the other kinds: sets or clears their bit on one line.
    void define(int linha, Estado estado, bool ligado);
    // Clears the bit `estado` on every line and forgets its pending lines (a room turned off).
    void apaga(Estado estado);
    // The Portuguese lines whose own text or whose English partner changed since that kind's
    // last confirmaPendentes(estado) (second = INT_MAX: to the end; empty when first >= second),
    // so the room that finds the kind knows what to look at again. Each kind has its own range:
    // one room confirming its lines leaves another's due.
    std::pair<int, int> pendentes(Estado estado) const;
    void confirmaPendentes(Estado estado);
    // Makes lines [de, ate) due again for one kind (its rule changed: options, a silenced
    // warning).
    void marcaPendentes(Estado estado, int de = 0, int ate = INT_MAX);

private:
    static quint64 chave(QByteArrayView linha);
    bool naoTraduzida(std::size_t i) const;
    // Clears the kinds that lapse when a line changes on Portuguese lines [de, ate).
    void caducam(int de, int ate);
    void pendente(int de, int ate);
    static int bit(Estado estado);

    // The untranslated rule alone, before the lines marked correct.
    bool pelaRegra(std::size_t i) const;

    Lacuna<quint64> m_chaves[2];
    QSet<std::pair<quint64, quint64>> m_paresCorretos;
    // Per Portuguese line: the bits set by the rooms (never NaoTraduzida).
    Lacuna<quint8> m_bits;
    mutable int m_naoTraduzidas = 0;
    mutable bool m_contagemValida = true;
    // Per kind (by its bit's index): the pending Portuguese lines [first, second).
    std::array<std::pair<int, int>, NumEstados> m_pendentes{};
};

// The next (or previous) untranslated Portuguese line strictly after (before) `de`, read once
// line by line through the readers, for a question asked with the engine off; -1 when none.
int procuraNaoTraduzida(const LeitorLinha& portugues, int linhasPortugues,
                        const LeitorLinha& ingles, int linhasIngles, int de, bool adiante);

} // namespace vr::linhas
