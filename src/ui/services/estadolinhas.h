// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <array>
#include <functional>
#include <utility>

#include "core/linhas/motorlinhas.h"
#include "ui/platform/marcas.h"

namespace vr {

class Memo;

// The state of the Portuguese pane's lines against the English pane's, for every room that marks
// or follows lines (the untranslated lines, the checks' failing lines, the lines the spelling
// has checked, and whatever comes next): one engine
// (core/linhas/motorlinhas.h) per pair of editors, fed once from the editors' line events, and
// each room asking it for the lines of its own kind.
//
// A room says which kind it follows with usa(kind, true); while no kind is followed the service
// keeps nothing and the editors raise no line events. The untranslated kind is the engine's own
// and needs the lines' text; the other kinds are found by their rooms, which the engine tells
// which lines changed (each kind confirming its own pending lines, so one room looking again
// leaves another's due). While only those are followed, the engine is given the shape of each
// change and no text, so no line is read on an edit.
class EstadoLinhas : public QObject {
    Q_OBJECT
public:
    // The service of these two editors, made on first ask (a child of the Portuguese editor,
    // so every room of one window shares it).
    static EstadoLinhas* de(Memo* ingles, Memo* portugues);
    ~EstadoLinhas() override;

    Memo* memo(linhas::Lado lado) const { return m_memo[size_t(lado)]; }

    // A room starts or stops following its kind. The first kind on makes the editors raise line
    // events and reads both panes; the untranslated kind coming on reads them again with their
    // text. A kind turned off loses its bits.
    void usa(linhas::Estado tipo, bool ligado);
    bool usado(linhas::Estado tipo) const { return (m_usados & tipo) != 0; }
    bool ativo() const { return m_usados != 0; }

    // Brings the engine up to date with the editors' last change (the events of a change come
    // at the next one, before a paint, or here).
    void conclui() const;
    // Reads both panes again in full.
    void recarrega();

    // The engine's answers, brought up to date first.
    int linhas(linhas::Lado lado) const;
    quint8 estado(int linha) const;
    int proxima(quint8 estados, int de) const;
    int anterior(quint8 estados, int de) const;
    int contagem(linhas::Estado tipo) const;
    bool contagemEmDia() const { return m_motor.contagemEmDia(); }
    // For the rooms that find their kind: the engine as it stands (no bringing up to date, for
    // a room already inside conclui()).
    linhas::MotorLinhas& motor() const { return m_motor; }
    void define(int linha, linhas::Estado tipo, bool ligado) const;
    std::pair<int, int> pendentes(linhas::Estado tipo) const;
    void confirmaPendentes(linhas::Estado tipo) const { m_motor.confirmaPendentes(tipo); }
    void marcaPendentes(linhas::Estado tipo, int de = 0, int ate = INT_MAX) const {
        m_motor.marcaPendentes(tipo, de, ate);
    }

    // Sets the line mark `marca` on the Portuguese lines on screen for which `marcada` is true
    // and clears it on the others.
    void marcaNaTela(MarcaLinha marca, const std::function<bool(int)>& marcada) const;
    // marcaNaTela for a kind its room finds: a line on screen is marked by the engine's bit of
    // `tipo`, or, still pending for it, by `pendente` on the spot (the bit waits for the room's
    // next full pass). `tambem`, when given, marks a line of the pane besides.
    void marcaTipoNaTela(MarcaLinha marca, linhas::Estado tipo,
                         const std::function<bool(int)>& pendente,
                         const std::function<bool(int)>& tambem = {}) const;

signals:
    // The engine took a change of one pane: lines [de, de + removidas) replaced by `inseridas`
    // lines. `naoTraduzidas` tells whether the untranslated count or a line count may have
    // changed with it.
    void linhasSubstituidas(linhas::Lado lado, int de, int removidas, int inseridas,
                            bool naoTraduzidas);
    // A new document in one pane (a load, an assignment, a rewrite, an emptying), read in full.
    void documentoTrocado(linhas::Lado lado);

private:
    EstadoLinhas(Memo* ingles, Memo* portugues);
    void carrega(linhas::Lado lado);
    void substituidas(linhas::Lado lado, int de, int removidas, int inseridas);
    bool comTexto() const { return usado(linhas::NaoTraduzida); }

    std::array<Memo*, 2> m_memo;
    quint8 m_usados = 0;
    mutable linhas::MotorLinhas m_motor;
};

} // namespace vr
