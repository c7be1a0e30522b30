// SPDX-License-Identifier: GPL-3.0-or-later
// Workspace layouts (one, two or three panes), the substitution bar and the resize handling.
#include <QAction>

#include "core/app/layout.h"
#include "core/settings/chaves.h"
#include "ui/app/frmprincipal.h"
#include "ui/platform/comandos.h"
#include "ui/platform/errorbox.h"
#include "ui/panes/painelidioma.h"
#include "ui/sync/sincroniapaineis.h"
#include "ui/tools/barrasubstituicao.h"
#include "ui/platform/memo.h"

namespace vr {

int TfrmPrincipal::numAreasTrabalho() const {
    if (mnu1AreaTrabalho->isChecked())
        return 1;
    if (mnu2AreaTrabalho->isChecked())
        return 2;
    return 3;
}

void TfrmPrincipal::DesmarcaAreasTrabalho() {
    for (QAction* a : {actSeta1AreaTrabalho, actSeta2AreaTrabalho, actSeta3AreaTrabalho})
        a->setChecked(false);
}

void TfrmPrincipal::MostraPainelEspanhol(bool visible) {
    m_paineis[Espanhol]->mostra(visible);
}

void TfrmPrincipal::MostraPainelPortugues(bool visible) {
    m_paineis[Portugues]->mostra(visible);
}

void TfrmPrincipal::setaAreasTrabalho(int n) {
    struct Linha {
        bool espanhol, portugues;
    };
    static const Linha tabela[] = {{false, false}, {false, true}, {true, true}};
    const Linha& t = tabela[n - 1];

    DesmarcaAreasTrabalho();
    QAction* comandos[] = {actSeta1AreaTrabalho, actSeta2AreaTrabalho, actSeta3AreaTrabalho};
    comandos[n - 1]->setChecked(true);
    const bool antes[] = {true, m_paineis[Espanhol]->mmoArq()->isVisibleTo(this),
                          m_paineis[Portugues]->mmoArq()->isVisibleTo(this)};
    MostraPainelEspanhol(t.espanhol);
    MostraPainelPortugues(t.portugues);
    // The empty panes the layout shows take its captions; the hidden ones are left alone.
    const bool mostrado[] = {true, t.espanhol, t.portugues};
    for (Idioma i : Idiomas) {
        if (mostrado[i] && m_paineis[i]->count() == 0)
            m_paineis[i]->setLegenda(vr::legendaVazia(i, n, MotivoLegenda::Arranjo));
    }
    setComandoVisivel(this, actAbreArq[Espanhol], t.espanhol);
    setComandoVisivel(this, actAbreArq[Portugues], t.portugues);
    FormResize();
    // A pane shown now takes the companion of a file already open, as an open would have.
    for (Idioma i : {Espanhol, Portugues}) {
        if (mostrado[i] && !antes[i] && isVisible())
            guarded([&] { AbreCompanheiroAoMostrar(i); });
    }
    ArquivoConfig().WriteInteger(chaves::Config, chaves::NumAreasTrabalho, n);
}

void TfrmPrincipal::actSeta1AreaTrabalhoExecute() {
    setaAreasTrabalho(1);
}

void TfrmPrincipal::actSeta2AreaTrabalhoExecute() {
    setaAreasTrabalho(2);
}

void TfrmPrincipal::actSeta3AreaTrabalhoExecute() {
    setaAreasTrabalho(3);
}

void TfrmPrincipal::FormResize() {
    // One width for the editors and the bar: the client's (the window's own width may count
    // a frame or not, depending on the platform), so the bar ends where the editors end.
    const int largura = m_client->width();
    const layout::Geometry g =
        layout::compute(largura, m_client->height(), largura + layout::OuterFrameWidth,
                        numAreasTrabalho(), m_barra->visivel());
    for (Idioma i : Idiomas) {
        if (g.panes[i]) // a hidden pane keeps its last place
            m_paineis[i]->posiciona(*g.panes[i]);
    }
    m_sincronia->mmoComparacao()->setGeometry(paraQRect(g.strip));
    m_barra->posiciona(g);
}

void TfrmPrincipal::actSubstituicaoExecute() {
    m_barra->alterna();
    FormResize();
}

} // namespace vr
