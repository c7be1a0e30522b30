// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/services/estadolinhas.h"

#include "ui/platform/memo.h"

namespace vr {

namespace {

using linhas::Lado;

// The shape of a change without its text: what the engine is given while no kind that needs the
// lines' text is followed.
const linhas::LeitorLinha SemTexto = [](int) { return QByteArrayView(); };

} // namespace

// Looks among the direct children of the Portuguese editor for a service made for this same
// English editor, and makes one when there is none. The English side is compared too, so a
// Portuguese editor paired with another English one gets a separate service. The Portuguese editor
// owns the result as its parent, so callers must not delete it.
EstadoLinhas* EstadoLinhas::de(Memo* ingles, Memo* portugues) {
    for (auto* e : portugues->findChildren<EstadoLinhas*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (e->memo(Lado::Ingles) == ingles)
            return e;
    }
    return new EstadoLinhas(ingles, portugues);
}

EstadoLinhas::EstadoLinhas(Memo* ingles, Memo* portugues)
    : QObject(portugues), m_memo{ingles, portugues} {
    setObjectName(QStringLiteral("estadoLinhas"));
    for (Lado lado : {Lado::Ingles, Lado::Portugues}) {
        Memo* m = m_memo[size_t(lado)];
        connect(m, &Memo::linhasSubstituidas, this,
                [this, lado](int de, int removidas, int inseridas) {
                    substituidas(lado, de, removidas, inseridas);
                });
        connect(m, &Memo::documentoTrocado, this, [this, lado] {
            if (!ativo())
                return;
            // Loaded before the signal, so a room that asks from its handler gets answers about
            // the new document.
            carrega(lado);
            emit documentoTrocado(lado);
        });
    }
}

EstadoLinhas::~EstadoLinhas() = default;

void EstadoLinhas::usa(linhas::Estado tipo, bool ligado) {
    if (ligado == usado(tipo))
        return;
    // Both are worked out from m_usados, so they must be read before the next line changes it.
    const bool estavaAtivo = ativo();
    const bool tinhaTexto = comTexto();
    m_usados = ligado ? quint8(m_usados | tipo) : quint8(m_usados & ~tipo);
    if (!ligado) {
        m_motor.apaga(tipo);
        // The last kind went off: the engine is emptied and the editors stop raising line events.
        if (!ativo()) {
            m_motor.esvazia();
            for (Memo* m : m_memo)
                m->acompanhaLinhas(false);
        }
        return;
    }
    // Three cases: the first kind on starts the events and reads both panes; a kind whose needs
    // are already met only has its lines marked pending; the untranslated kind joining others
    // falls through to a full read, since the engine has had no text until then.
    if (!estavaAtivo) {
        for (Memo* m : m_memo)
            m->acompanhaLinhas(true);
    } else if (tinhaTexto || !comTexto()) {
        // The engine follows the lines already as this kind needs: its lines are all due.
        conclui();
        // Marked after conclui(), so the mark falls on the lines as they now stand.
        m_motor.marcaPendentes(tipo);
        return;
    }
    recarrega();
}

void EstadoLinhas::conclui() const {
    for (Memo* m : m_memo)
        m->concluiLinhas();
}

void EstadoLinhas::recarrega() {
    if (!ativo())
        return;
    // A change the editors still hold must reach the engine first; coming after the read, it would
    // be applied to lines that already include it.
    conclui();
    carrega(Lado::Ingles);
    carrega(Lado::Portugues);
}

void EstadoLinhas::carrega(Lado lado) {
    Memo* m = m_memo[size_t(lado)];
    if (comTexto()) {
        m_motor.carrega(lado, m->utf8View());
    } else {
        // Every line replaced: all are due again, and no line is read.
        m_motor.substitui(lado, 0, m_motor.linhas(lado), m->linhasDoEditor(), SemTexto);
    }
}

void EstadoLinhas::substituidas(Lado lado, int de, int removidas, int inseridas) {
    if (!ativo())
        return;
    if (!comTexto()) {
        m_motor.substitui(lado, de, removidas, inseridas, SemTexto);
        // With no untranslated count to follow, only a different number of lines matters to the
        // last argument.
        emit linhasSubstituidas(lado, de, removidas, inseridas, removidas != inseridas);
        return;
    }
    // Taken before the engine changes, to compare afterwards. A count not up to date isn't worked
    // out here: the 0 is never compared, because !emDia already makes `mudou` true.
    const bool emDia = m_motor.contagemEmDia();
    const int antes = emDia ? m_motor.contagem(linhas::NaoTraduzida) : 0;
    const Memo* m = m_memo[size_t(lado)];
    // The editor already holds the new text, so the line numbers asked for are those after the
    // change.
    m_motor.substitui(lado, de, removidas, inseridas, [m](int i) { return m->bytesDaLinha(i); });
    // Lines added or removed change a line count (and the count is left for its next reader);
    // otherwise the count followed the lines and tells whether anything changed.
    const bool mudou =
        removidas != inseridas || !emDia || m_motor.contagem(linhas::NaoTraduzida) != antes;
    emit linhasSubstituidas(lado, de, removidas, inseridas, mudou);
}

int EstadoLinhas::linhas(Lado lado) const {
    conclui();
    return m_motor.linhas(lado);
}

quint8 EstadoLinhas::estado(int linha) const {
    conclui();
    return m_motor.estado(linha);
}

int EstadoLinhas::proxima(quint8 estados, int de) const {
    conclui();
    return m_motor.proxima(estados, de);
}

int EstadoLinhas::anterior(quint8 estados, int de) const {
    conclui();
    return m_motor.anterior(estados, de);
}

int EstadoLinhas::contagem(linhas::Estado tipo) const {
    conclui();
    return m_motor.contagem(tipo);
}

// No conclui() here: `linha` must be a line of the engine as it stands, and lines arriving now
// could shift it.
void EstadoLinhas::define(int linha, linhas::Estado tipo, bool ligado) const {
    m_motor.define(linha, tipo, ligado);
}

std::pair<int, int> EstadoLinhas::pendentes(linhas::Estado tipo) const {
    conclui();
    return m_motor.pendentes(tipo);
}

void EstadoLinhas::marcaNaTela(MarcaLinha marca, const std::function<bool(int)>& marcada) const {
    Memo* pt = m_memo[size_t(Lado::Portugues)];
    const auto [primeira, ultima] = pt->linhasNaTela();
    const int n = pt->count();
    for (int i = primeira; i <= ultima; ++i)
        pt->marcaLinha(i, marca, i < n && marcada(i));
}

void EstadoLinhas::marcaTipoNaTela(MarcaLinha marca, linhas::Estado tipo,
                                   const std::function<bool(int)>& pendente,
                                   const std::function<bool(int)>& tambem) const {
    const auto [de, ate] = pendentes(tipo);
    const int n = m_motor.linhas(Lado::Portugues);
    marcaNaTela(marca, [&](int i) {
        if (i >= n)
            return false;
        const bool marcada = i >= de && i < ate ? pendente(i) : (m_motor.estado(i) & tipo) != 0;
        return marcada || (tambem && tambem(i));
    });
}

} // namespace vr
