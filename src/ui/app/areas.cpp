// Workspace layouts (one, two or three panes), the substitution bar and the resize handling.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "core/app/layout.h"
#include "ui/app/frmprincipal.h"
#include "ui/platform/memo.h"

namespace vr {

namespace {

QRect paraQRect(const layout::Rect& r) {
    return QRect(r.left, r.top, r.width, r.height);
}

} // namespace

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

void TfrmPrincipal::mostraPainel(Idioma i, bool visible) {
    const Painel& p = m_painel[i];
    p.mmoArq->setVisible(visible);
    p.lblNomeArq->setVisible(visible);
    p.lblModArq->setVisible(visible && m_FModArq[i]);
    p.lblLinhaArq->setVisible(visible);
    for (QToolButton* b : {p.btnCarregaArq, p.btnSalvaArq, p.btnOrdenaArq, p.btnFechaArq})
        b->setVisible(visible);
}

void TfrmPrincipal::MostraPainelEspanhol(bool visible) {
    mostraPainel(Espanhol, visible);
}

void TfrmPrincipal::MostraPainelPortugues(bool visible) {
    mostraPainel(Portugues, visible);
}

void TfrmPrincipal::setaAreasTrabalho(int n) {
    struct Linha {
        bool espanhol, portugues;
        std::array<const char16_t*, 3> legendas; // empty panes only; nullptr: left alone
    };
    static const Linha tabela[] = {
        {false, false, {u"Arquivo", nullptr, nullptr}},
        {false, true, {u"Arquivo em Inglês", nullptr, u"Arquivo em Português"}},
        {true, true, {u"Arquivo em Inglês", u"Arquivo em Espanhol", u"Arquivo em Português"}},
    };
    const Linha& t = tabela[n - 1];

    DesmarcaAreasTrabalho();
    QAction* comandos[] = {actSeta1AreaTrabalho, actSeta2AreaTrabalho, actSeta3AreaTrabalho};
    comandos[n - 1]->setChecked(true);
    MostraPainelEspanhol(t.espanhol);
    MostraPainelPortugues(t.portugues);
    for (Idioma i : Idiomas) {
        if (t.legendas[i] && m_painel[i].mmoArq->count() == 0)
            m_painel[i].lblNomeArq->setText(QString::fromUtf16(t.legendas[i]));
    }
    setComandoVisivel(actAbreArqEspanhol, t.espanhol);
    setComandoVisivel(actAbreArqPortugues, t.portugues);
    FormResize();
    ArquivoConfig().WriteInteger(QStringLiteral("Config"), QStringLiteral("NumAreasTrabalho"), n);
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
    const layout::Geometry g = layout::compute(m_client->width(), m_client->height(), width(),
                                               numAreasTrabalho(), barraVisivel());
    for (Idioma i : Idiomas) {
        if (!g.panes[i])
            continue; // a hidden pane keeps its last place
        const layout::PaneRects& r = *g.panes[i];
        const Painel& p = m_painel[i];
        p.lblNomeArq->setGeometry(paraQRect(r.header));
        // The marker keeps its place; its width follows the text where the font needs more.
        QRect marcador = paraQRect(r.marker);
        marcador.setWidth(std::max(marcador.width(), p.lblModArq->sizeHint().width()));
        p.lblModArq->setGeometry(marcador);
        p.lblLinhaArq->setGeometry(paraQRect(r.lineLabel));
        p.mmoArq->setGeometry(paraQRect(r.editor));
        p.btnCarregaArq->setGeometry(paraQRect(r.buttons[0]));
        p.btnSalvaArq->setGeometry(paraQRect(r.buttons[1]));
        p.btnFechaArq->setGeometry(paraQRect(r.buttons[2]));
        p.btnOrdenaArq->setGeometry(paraQRect(r.buttons[3]));
    }
    m_mmoComparacao->setGeometry(paraQRect(g.strip));
    m_edtOriginal->setGeometry(paraQRect(g.edtOriginal));
    m_btnSubstituir->setGeometry(paraQRect(g.btnSubstituir));
    m_edtNovaPalavra->setGeometry(paraQRect(g.edtNovaPalavra));
}

void TfrmPrincipal::actSubstituicaoExecute() {
    for (QWidget* w : {static_cast<QWidget*>(m_edtOriginal), static_cast<QWidget*>(m_btnSubstituir),
                       static_cast<QWidget*>(m_edtNovaPalavra)})
        w->setVisible(!w->isVisibleTo(this));
    FormResize();
}

bool TfrmPrincipal::barraVisivel() const {
    return m_edtOriginal->isVisibleTo(const_cast<TfrmPrincipal*>(this));
}

} // namespace vr
