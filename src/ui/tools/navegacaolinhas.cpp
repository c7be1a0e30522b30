// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/navegacaolinhas.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

#include "ui/panes/painelidioma.h"
#include "ui/platform/memo.h"
#include "ui/sync/sincroniapaineis.h"
#include "ui/tools/naotraduzidas.h"

namespace vr {

// Turns the go-to-line and untranslated-line commands into one kind of caret move. Each command
// works out a pane and a 0-based line and hands them to vaiParaLinha(), which places the caret,
// takes the focus and tells the tracking. Finding untranslated lines is left to NaoTraduzidas;
// this class supplies the starting line and reports a miss.
NavegacaoLinhas::NavegacaoLinhas(const Paineis& paineis,
                                 SincroniaPaineis* sincronia, NaoTraduzidas* naoTraduzidas,
                                 QWidget* janela)
    : QObject(janela), m_paineis(paineis), m_sincronia(sincronia),
      m_naoTraduzidas(naoTraduzidas), m_janela(janela) {
    setObjectName(QStringLiteral("navegacao"));
}

Idioma NavegacaoLinhas::painelAlvo() const {
    return m_sincronia->painelComTeclado().value_or(Portugues);
}

void NavegacaoLinhas::vaiParaLinha(Idioma i, int n) {
    Memo* const m = m_paineis[i]->mmoArq();
    // An empty pane gives 0 rather than -1, since std::clamp needs an upper bound no lower than
    // its lower one.
    const int ultima = std::max(m->count() - 1, 0);
    n = std::clamp(n, 0, ultima);
    // A line off the screen comes to its middle, where the eye finds it; the panes that follow
    // this one take the same first line.
    m->poeCursorNoMeio(std::max(m->lineIndex(n), 0));
    m->setFocus(Qt::ShortcutFocusReason);
    m_sincronia->AtualizaLinha(i, n);
}

void NavegacaoLinhas::actIrParaLinhaExecute() {
    const Idioma i = painelAlvo();
    Memo* const m = m_paineis[i]->mmoArq();
    const int linhas = std::max(m->count(), 1);
    bool ok = false;
    const int escolhida = QInputDialog::getInt(
        m_janela, QStringLiteral("Ir para a linha"),
        QStringLiteral("Número da linha (1 a %1):").arg(linhas), m->lineFromChar(-1) + 1, 1,
        linhas, 1, &ok);
    if (ok)
        vaiParaLinha(i, escolhida - 1);
}

std::optional<int> NavegacaoLinhas::actProximaNaoTraduzidaExecute() {
    return vaiParaNaoTraduzida(true);
}

std::optional<int> NavegacaoLinhas::actAnteriorNaoTraduzidaExecute() {
    return vaiParaNaoTraduzida(false);
}

std::optional<int> NavegacaoLinhas::vaiParaNaoTraduzida(bool proxima) {
    const int atual = m_paineis[Portugues]->mmoArq()->lineFromChar(-1);
    // Found through the kept state when marking is on, else read once for this command.
    const int linha =
        proxima ? m_naoTraduzidas->procuraProxima(atual) : m_naoTraduzidas->procuraAnterior(atual);
    if (linha < 0) {
        QMessageBox::information(m_janela, QStringLiteral("Velarune"),
                                 proxima ? QStringLiteral("Não há linha não traduzida abaixo.")
                                         : QStringLiteral("Não há linha não traduzida acima."));
        return std::nullopt;
    }
    // The focus goes to the Portuguese pane too, even when the command was given from another one.
    vaiParaLinha(Portugues, linha);
    return linha;
}

} // namespace vr
