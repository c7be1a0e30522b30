// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/focopaineis.h"

#include <QWidget>
#include <vector>

#include "ui/panes/painelidioma.h"
#include "ui/platform/memo.h"

namespace vr {

// Moves the keyboard focus among the pane editors and the strip, either one step round the ring or
// straight to one language. The ring is rebuilt from the visible editors on each step, so a layout
// change needs no bookkeeping here.
FocoPaineis::FocoPaineis(const Paineis& paineis, Memo* faixa, QWidget* janela)
    : QObject(janela), m_paineis(paineis), m_faixa(faixa), m_janela(janela) {
    setObjectName(QStringLiteral("focoPaineis"));
}

void FocoPaineis::proximo(bool paraTras) {
    std::vector<QWidget*> ordem;
    for (PainelIdioma* p : m_paineis)
        ordem.push_back(p->mmoArq());
    ordem.push_back(m_faixa);
    std::erase_if(ordem, [this](QWidget* w) { return !w->isVisibleTo(m_janela); });
    if (ordem.empty())
        return;
    const int n = int(ordem.size());
    int atual = -1;
    for (int k = 0; k < n; ++k) {
        if (ordem[size_t(k)]->hasFocus())
            atual = k;
    }
    int alvo;
    // With four editors visible, back from index 0 gives (0 + 3) % 4 = 3. Adding n - 1 rather than
    // subtracting 1 keeps the left side of % from going negative.
    if (atual < 0)
        alvo = paraTras ? n - 1 : 0;
    else
        alvo = (atual + (paraTras ? n - 1 : 1)) % n;
    ordem[size_t(alvo)]->setFocus(paraTras ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

bool FocoPaineis::vaiPara(Idioma i) {
    Memo* const m = m_paineis[i]->mmoArq();
    if (!m->isVisibleTo(m_janela))
        return false;
    m->setFocus(Qt::ShortcutFocusReason);
    return true;
}

} // namespace vr
