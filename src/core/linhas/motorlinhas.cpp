// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/linhas/motorlinhas.h"

#include <QHash>

#include <algorithm>
#include <climits>
#include <vector>

#include "core/linhas/divisor.h"
#include "core/tools/traducao.h"

namespace vr::linhas {

namespace {

// Judges each Portuguese line by comparing 64-bit keys of the two panes' lines instead of their
// text, and keeps beside them one byte of stored marks per Portuguese line. carrega and substitui
// rewrite the keys, then clear lapsed spelling marks, widen the pending ranges and either adjust
// the cached untranslated count or drop it. The queries read keys and marks as they stand, so they
// can be called at any time. m_bits must stay as long as the Portuguese key array, since one index
// reads both.
constexpr std::size_t idx(Lado lado) {
    return std::size_t(lado);
}

} // namespace

MotorLinhas::MotorLinhas() {
    esvazia();
}

quint64 MotorLinhas::chave(QByteArrayView linha) {
    const QByteArrayView aparada = traducao::aparada(linha);
    if (aparada.isEmpty())
        return 0;
    // A fixed seed: keys must agree across the two panes and across the lifetime of the engine.
    const quint64 h = quint64(qHashBits(aparada.data(), size_t(aparada.size()), 0x5bd1e995u)) ^
                      (quint64(aparada.size()) * 0x9e3779b97f4a7c15ull);
    // 0 is reserved for lines that trim to nothing, so a hash that comes out as 0 becomes 1;
    // otherwise pelaRegra would take a line with text for an empty one.
    return h ? h : 1;
}

// i must be a line of the Portuguese pane, as its key is read without a bounds check. Keys 7 and 7
// meet the rule, 7 and 9 do not.
bool MotorLinhas::pelaRegra(std::size_t i) const {
    const quint64 pt = m_chaves[idx(Lado::Portugues)][i];
    if (pt == 0)
        return true;
    const Lacuna<quint64>& en = m_chaves[idx(Lado::Ingles)];
    // Past the English pane's end the English line counts as empty, and pt is not.
    return i < en.size() && en[i] == pt;
}

bool MotorLinhas::naoTraduzida(std::size_t i) const {
    if (!pelaRegra(i))
        return false;
    if (m_paresCorretos.isEmpty())
        return true;
    const Lacuna<quint64>& en = m_chaves[idx(Lado::Ingles)];
    // Past the English pane's end pelaRegra holds only for an empty Portuguese line, so the pair
    // looked up there is {0, 0}, the same one two empty lines give.
    return !m_paresCorretos.contains(
        {i < en.size() ? en[i] : 0, m_chaves[idx(Lado::Portugues)][i]});
}

void MotorLinhas::defineParCorreto(QByteArrayView ingles, QByteArrayView portugues,
                                   bool correto) {
    const std::pair<quint64, quint64> par{chave(ingles), chave(portugues)};
    // The set is asked before the insertion below, and remove tells whether the pair was there, so
    // repeating a call leaves the cached count valid.
    const bool mudou = correto ? !m_paresCorretos.contains(par) : m_paresCorretos.remove(par);
    if (correto)
        m_paresCorretos.insert(par);
    if (mudou)
        m_contagemValida = false;
}

void MotorLinhas::esqueceParesCorretos() {
    if (m_paresCorretos.isEmpty())
        return;
    m_paresCorretos.clear();
    m_contagemValida = false;
}

void MotorLinhas::caducam(int de, int ate) {
    // Both ends are cut to the lines that exist, so callers may pass INT_MAX or English line
    // numbers beyond the last Portuguese line.
    const std::size_t fim = std::min(m_bits.size(), std::size_t(std::max(ate, 0)));
    for (std::size_t i = std::size_t(std::max(de, 0)); i < fim; ++i)
        m_bits[i] = quint8(m_bits[i] & ~Ortografia);
}

void MotorLinhas::esvazia() {
    for (auto& c : m_chaves)
        c.clear();
    m_bits.clear();
    m_naoTraduzidas = 0;
    // With no lines the count of 0 is exact, so no pass is due.
    m_contagemValida = true;
    m_pendentes.fill({0, 0});
}

void MotorLinhas::carrega(Lado lado, QByteArrayView texto) {
    std::vector<quint64> chaves;
    // Assumes about 32 bytes a line: a text of 3,200 bytes reserves 116 keys, and the vector still
    // grows if there are more.
    chaves.reserve(std::size_t(texto.size() / 32 + 16));
    DivisorLinhas divisor(texto);
    while (divisor.temMais())
        chaves.push_back(chave(divisor.proxima()));
    if (chaves.empty())
        chaves.push_back(0);
    m_chaves[idx(lado)].assign(std::move(chaves));
    if (lado == Lado::Portugues) {
        // A new text: what the rooms found in the old one does not apply.
        m_bits.assign(std::vector<quint8>(m_chaves[idx(lado)].size(), 0));
    } else {
        // Only the spelling mark lapses here. The other marks stay on their lines, and the pending
        // range set below makes them due for another look.
        caducam(0, INT_MAX);
    }
    m_contagemValida = false;
    pendente(0, INT_MAX);
}

void MotorLinhas::substitui(Lado lado, int de, int removidas, int inseridas,
                            const LeitorLinha& leitor) {
    Lacuna<quint64>& chaves = m_chaves[idx(lado)];
    const int n = int(chaves.size());
    // de is clamped first because the limit of removidas depends on it. In a pane of 10 lines, (8,
    // 5, 5) becomes de 8 with 2 removed and 5 inserted, so it no longer counts as an equal
    // replacement.
    de = std::clamp(de, 0, n);
    removidas = std::clamp(removidas, 0, n - de);
    inseridas = std::max(inseridas, 0);
    const bool pt = lado == Lado::Portugues;
    const int nPt = int(m_chaves[idx(Lado::Portugues)].size());

    if (removidas == inseridas) {
        // The pairing holds: only these lines' states can change, and the count follows them.
        const int ateParDe = std::min(de + removidas, nPt);
        // naoTraduzida reads the current keys, so the old states must leave the count before the
        // keys are overwritten, and the new ones join it afterwards. The range stops at nPt
        // because an English edit can lie past the Portuguese end.
        if (m_contagemValida) {
            for (int i = de; i < ateParDe; ++i)
                m_naoTraduzidas -= naoTraduzida(std::size_t(i));
        }
        for (int i = 0; i < inseridas; ++i)
            chaves[std::size_t(de + i)] = chave(leitor(de + i));
        if (m_contagemValida) {
            for (int i = de; i < ateParDe; ++i)
                m_naoTraduzidas += naoTraduzida(std::size_t(i));
        }
        caducam(de, de + inseridas);
        pendente(de, de + inseridas);
        return;
    }

    chaves.erase(std::size_t(de), std::size_t(removidas));
    chaves.insert(std::size_t(de), std::size_t(inseridas), 0);
    for (int i = 0; i < inseridas; ++i)
        chaves[std::size_t(de + i)] = chave(leitor(de + i));
    if (pt) {
        // The rooms' bits move with their lines; the new lines have none yet.
        m_bits.erase(std::size_t(de), std::size_t(removidas));
        m_bits.insert(std::size_t(de), std::size_t(inseridas), 0);
    } else {
        // Every later Portuguese line faces another English line now.
        caducam(de, INT_MAX);
    }
    // Every later Portuguese line now pairs with another English line (or the other way
    // round): the count is worked out again when asked for, not here.
    m_contagemValida = false;
    pendente(de, INT_MAX);
}

int MotorLinhas::linhas(Lado lado) const {
    return int(m_chaves[idx(lado)].size());
}

quint8 MotorLinhas::estado(int i) const {
    if (i < 0 || std::size_t(i) >= m_bits.size())
        return 0;
    // The stored byte holds neither NaoTraduzida nor Correta, as define refuses both. At most one
    // of them is added here, and only where pelaRegra holds.
    quint8 b = m_bits[std::size_t(i)];
    if (pelaRegra(std::size_t(i)))
        b |= naoTraduzida(std::size_t(i)) ? NaoTraduzida : Correta;
    return b;
}

int MotorLinhas::proxima(quint8 estados, int de) const {
    const int n = linhas(Lado::Portugues);
    for (int i = std::max(de, -1) + 1; i < n; ++i) {
        if (estado(i) & estados)
            return i;
    }
    return -1;
}

int MotorLinhas::anterior(quint8 estados, int de) const {
    for (int i = std::min(de, linhas(Lado::Portugues)) - 1; i >= 0; --i) {
        if (estado(i) & estados)
            return i;
    }
    return -1;
}

int MotorLinhas::contagem(Estado e) const {
    const std::size_t n = m_bits.size();
    if (e == NaoTraduzida) {
        if (!m_contagemValida) {
            int c = 0;
            for (std::size_t i = 0; i < n; ++i)
                c += naoTraduzida(i);
            m_naoTraduzidas = c;
            m_contagemValida = true;
        }
        return m_naoTraduzidas;
    }
    int c = 0;
    if (e == Correta) {
        // Without marked pairs no line can be Correta, so the loop is not entered.
        for (std::size_t i = 0; !m_paresCorretos.isEmpty() && i < n; ++i)
            c += pelaRegra(i) && !naoTraduzida(i);
        return c;
    }
    for (std::size_t i = 0; i < n; ++i)
        c += (m_bits[i] & e) != 0;
    return c;
}

void MotorLinhas::define(int linha, Estado e, bool ligado) {
    // The two derived states are worked out from the keys; a stored bit for one would outlive the
    // line change that ends it.
    if (e == NaoTraduzida || e == Correta || linha < 0 || std::size_t(linha) >= m_bits.size())
        return;
    quint8& b = m_bits[std::size_t(linha)];
    b = ligado ? quint8(b | e) : quint8(b & ~e);
}

void MotorLinhas::apaga(Estado e) {
    m_pendentes[std::size_t(bit(e))] = {0, 0};
    if (e == NaoTraduzida)
        return;
    for (std::size_t i = 0, n = m_bits.size(); i < n; ++i)
        m_bits[i] = quint8(m_bits[i] & ~e);
}

// Gives the index of the lowest bit set: Ortografia is 8, so 3. The loop stops at 7, which keeps
// the result a valid index into m_pendentes even when no bit is set.
int MotorLinhas::bit(Estado e) {
    int b = 0;
    while (b < NumEstados - 1 && !(quint8(e) & (1u << b)))
        ++b;
    return b;
}

void MotorLinhas::pendente(int de, int ate) {
    for (int b = 0; b < NumEstados; ++b)
        marcaPendentes(Estado(1u << b), de, ate);
}

void MotorLinhas::marcaPendentes(Estado e, int de, int ate) {
    if (de >= ate)
        return;
    std::pair<int, int>& p = m_pendentes[std::size_t(bit(e))];
    if (p.first >= p.second)
        p = {de, ate};
    else
        p = {std::min(p.first, de), std::max(p.second, ate)};
}

std::pair<int, int> MotorLinhas::pendentes(Estado e) const {
    return m_pendentes[std::size_t(bit(e))];
}

void MotorLinhas::confirmaPendentes(Estado e) {
    m_pendentes[std::size_t(bit(e))] = {0, 0};
}

int procuraNaoTraduzida(const LeitorLinha& portugues, int linhasPortugues,
                        const LeitorLinha& ingles, int linhasIngles, int de, bool adiante) {
    const auto nao = [&](int i) {
        // The pairs marked correct play no part here, so a line the engine reports as Correta can
        // still be found.
        return traducao::naoTraduzida(portugues(i),
                                      i < linhasIngles ? ingles(i) : QByteArrayView());
    };
    if (adiante) {
        for (int i = std::max(de, -1) + 1; i < linhasPortugues; ++i) {
            if (nao(i))
                return i;
        }
    } else {
        for (int i = std::min(de, linhasPortugues) - 1; i >= 0; --i) {
            if (nao(i))
                return i;
        }
    }
    return -1;
}

} // namespace vr::linhas
