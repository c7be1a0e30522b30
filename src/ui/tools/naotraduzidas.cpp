// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/naotraduzidas.h"

#include <QAction>
#include <QColor>
#include <QMenu>

#include <algorithm>
#include <utility>
#include <vector>

#include "core/linhas/divisor.h"
#include "core/settings/chaves.h"
#include "core/settings/inifile.h"
#include "ui/platform/aparencia.h"
#include "ui/platform/comandos.h"
#include "ui/platform/errorbox.h"
#include "ui/platform/memo.h"
#include "ui/services/estadolinhas.h"

namespace vr {

namespace {

using linhas::Lado;

// Follows which Portuguese lines the engine holds as untranslated, paints those on screen and
// announces when the figures may have changed. Signals from the line service only set m_mudou and
// schedule a deferred call; mostraMudanca() then brings the engine up to date, repaints, and emits
// contagemMudou() once for however many changes piled up. Queries call conclui() before reading
// the engine, so they answer for the current text even ahead of that notice. With the room off,
// the two procura searches go round the engine and read the editors through leitor().
linhas::LeitorLinha leitor(const Memo* m) {
    return [m](int i) { return m->bytesDaLinha(i); };
}

} // namespace

NaoTraduzidas::NaoTraduzidas(Memo* ingles, Memo* portugues, QObject* parent)
    : QObject(parent), m_memo{ingles, portugues}, m_estado(EstadoLinhas::de(ingles, portugues)) {
    // The last argument gates the notice: a replacement that arrives with it false leaves m_mudou
    // alone, though memoChanged still repaints the marks.
    connect(m_estado, &EstadoLinhas::linhasSubstituidas, this,
            [this](Lado, int, int, int, bool naoTraduzidas) {
                if (m_ativo && naoTraduzidas)
                    mudou();
            });
    connect(m_estado, &EstadoLinhas::documentoTrocado, this, [this] {
        if (m_ativo)
            mudou();
    });
    for (Memo* m : m_memo)
        connect(m, &Memo::memoChanged, this, &NaoTraduzidas::mostraMudanca);
    connect(portugues, &Memo::linhasNaTelaMudaram, this, [this] {
        if (m_ativo)
            marcaVisiveis();
    });
    {
        // A background with the text colour that reads on it, in the pane's palette.
        const ParDeCores cores = coresMarcaNaoTraduzida(portugues->palette());
        portugues->defineMarcaDeLinha(Marcador, cores.fundo, cores.texto);
    }
}

NaoTraduzidas::~NaoTraduzidas() = default;

void NaoTraduzidas::setAtivo(bool ativo) {
    if (ativo == m_ativo)
        return;
    // Set before the calls below, because marcaVisiveis() returns at once while m_ativo is false.
    m_ativo = ativo;
    m_estado->usa(linhas::NaoTraduzida, ativo);
    if (ativo) {
        m_mudou = false;
        marcaVisiveis();
        emit contagemMudou();
    } else {
        m_mudou = false;
        // The marks are erased directly: marcaVisiveis() does nothing once the room is off, so it
        // could not take them away.
        m_memo[size_t(Lado::Portugues)]->apagaMarcas(Marcador);
        emit contagemMudou();
    }
}

void NaoTraduzidas::reavalia() {
    if (!m_ativo)
        return;
    m_estado->recarrega();
    m_mudou = false;
    marcaVisiveis();
    emit contagemMudou();
}

// ---- following the changes -------------------------------------------------------------------

void NaoTraduzidas::conclui() const {
    // The editors tell of their last change and of a document swapped in; the service brings
    // the engine up to date.
    m_estado->conclui();
}

void NaoTraduzidas::mudou() {
    m_mudou = true;
    avisaDepois();
}

void NaoTraduzidas::avisaDepois() {
    // Inside an editor's change or a query there is no calling the window back: the notice
    // goes out from the event loop, unless the editor's change signal raises it first.
    m_aviso.agenda(this, [this] { mostraMudanca(); });
}

void NaoTraduzidas::mostraMudanca() {
    if (!m_ativo)
        return;
    // Catching up can deliver pending line events whose handler sets m_mudou, so it comes before
    // the flag is tested.
    conclui();
    marcaVisiveis();
    // The flag is cleared before the signal goes out, so a slot that leads back here does not
    // announce the same change twice.
    if (std::exchange(m_mudou, false))
        emit contagemMudou();
}

// ---- queries ---------------------------------------------------------------------------------

int NaoTraduzidas::traduzidas() const {
    if (!m_ativo)
        return 0;
    conclui();
    // The empty line after a final break is untranslated, so it drops out of the difference.
    return m_estado->motor().linhas(Lado::Portugues) -
           m_estado->motor().contagem(linhas::NaoTraduzida);
}

int NaoTraduzidas::linhasIngles() const {
    return m_ativo ? m_memo[size_t(Lado::Ingles)]->count() : 0;
}

int NaoTraduzidas::linhasPortugues() const {
    return m_ativo ? m_memo[size_t(Lado::Portugues)]->count() : 0;
}

bool NaoTraduzidas::naoTraduzida(int linha) const {
    if (!m_ativo || linha < 0 || linha >= linhasPortugues())
        return false;
    conclui();
    return m_estado->motor().estado(linha) & linhas::NaoTraduzida;
}

int NaoTraduzidas::proxima(int deLinha) const {
    if (!m_ativo)
        return -1;
    conclui();
    const int linha = m_estado->motor().proxima(linhas::NaoTraduzida, deLinha);
    // The engine may count a last empty line that the pane's count() does not. With a count() of
    // 5, an answer of 5 is no entry to go to and becomes -1.
    return linha < linhasPortugues() ? linha : -1;
}

int NaoTraduzidas::anterior(int deLinha) const {
    if (!m_ativo)
        return -1;
    conclui();
    return m_estado->motor().anterior(linhas::NaoTraduzida, std::min(deLinha, linhasPortugues()));
}

int NaoTraduzidas::procuraProxima(int deLinha) const {
    if (m_ativo)
        return proxima(deLinha);
    const Memo* en = m_memo[size_t(Lado::Ingles)];
    const Memo* pt = m_memo[size_t(Lado::Portugues)];
    int linha = deLinha;
    do {
        linha = linhas::procuraNaoTraduzida(leitor(pt), pt->count(), leitor(en), en->count(),
                                            linha, true);
    } while (linha >= 0 && m_correta && m_correta(linha));
    return linha;
}

int NaoTraduzidas::procuraAnterior(int deLinha) const {
    if (m_ativo)
        return anterior(deLinha);
    const Memo* en = m_memo[size_t(Lado::Ingles)];
    const Memo* pt = m_memo[size_t(Lado::Portugues)];
    int linha = deLinha;
    // The same walk upwards: the final false reverses the search, and a line marked correct is
    // again the point to go on from.
    do {
        linha = linhas::procuraNaoTraduzida(leitor(pt), pt->count(), leitor(en), en->count(),
                                            linha, false);
    } while (linha >= 0 && m_correta && m_correta(linha));
    return linha;
}

void NaoTraduzidas::paresMudaram() {
    // The text did not change, so no memoChanged will follow; mudou() schedules the repaint and
    // the notice itself.
    if (m_ativo)
        mudou();
}

// ---- marks -----------------------------------------------------------------------------------

void NaoTraduzidas::setMarcasVisiveis(bool visiveis) {
    if (visiveis == m_marcasVisiveis)
        return;
    m_marcasVisiveis = visiveis;
    // With the room off this draws nothing; the choice is kept and setAtivo(true) paints by it.
    if (visiveis)
        marcaVisiveis();
    else
        m_memo[size_t(Lado::Portugues)]->apagaMarcas(Marcador);
}

void NaoTraduzidas::marcaVisiveis() {
    if (!m_ativo || !m_marcasVisiveis)
        return;
    Memo* pt = m_memo[size_t(Lado::Portugues)];
    conclui();
    const auto [primeira, ultima] = pt->linhasNaTela();
    const int n = pt->count();
    for (int i = primeira; i <= ultima; ++i) {
        pt->marcaLinha(i, Marcador, i < n && (m_estado->motor().estado(i) & linhas::NaoTraduzida));
    }
}

// ---- on demand -------------------------------------------------------------------------------

int primeiraDiferencaVazia(const std::array<Memo*, NumIdiomas>& memos) {
    std::vector<QByteArrayView> textos;
    for (const Memo* m : memos) {
        // A pane without lines is left out; its missing lines would otherwise count as empty and
        // differ from the first line with text in another pane.
        if (m && m->count() > 0)
            textos.push_back(m->utf8View());
    }
    return linhas::primeiraDiferencaVazia(textos);
}

// ---------------------------------------------------------------------------------------------
// The marks' switch

void NaoTraduzidas::criaMenu(MenusDaJanela& menus) {
    // This is a function called at each read or write, not a settings object held here.
    m_config = menus.config;
    mnuMarcaNaoTraduzidas = criaOpcao(menus.configuracoes, "mnuMarcaNaoTraduzidas",
                                      QStringLiteral("&Marcar linhas não traduzidas"));
    connect(mnuMarcaNaoTraduzidas, &QAction::triggered, this,
            [this] { guarded([&] { opcaoMudou(); }); });
    menus.aoIniciar([this] { leConfiguracao(); });
}

void NaoTraduzidas::leConfiguracao() {
    // setChecked() does not emit triggered, so reading the setting does not run opcaoMudou() and
    // write it back.
    mnuMarcaNaoTraduzidas->setChecked(m_config().ReadBool(
        chaves::Config, chaves::MarcaNaoTraduzidas, chaves::MarcaNaoTraduzidasPadrao));
}

bool NaoTraduzidas::marcasLigadas() const {
    // Before criaMenu() there is no action yet, and the answer is false.
    return mnuMarcaNaoTraduzidas && mnuMarcaNaoTraduzidas->isChecked();
}

void NaoTraduzidas::opcaoMudou() {
    // The marks follow the check mark even when the settings file refuses the write.
    emit interruptorMudou();
    m_config().WriteBool(chaves::Config, chaves::MarcaNaoTraduzidas,
                         mnuMarcaNaoTraduzidas->isChecked());
}

} // namespace vr
