// The substitution bar: one word replaced throughout the Portuguese pane.
#include <QLineEdit>

#include "ui/app/frmprincipal.h"
#include "ui/platform/memo.h"

namespace vr {

void TfrmPrincipal::btnSubstituirClick() {
    Memo* const pt = m_painel[Portugues].mmoArq;
    const QString procurado = m_edtOriginal->text();
    QString texto = pt->wholeText();
    // Exact and case-sensitive; QString::replace goes on after each replacement, so the new
    // text is never searched again. An empty search text matches nowhere.
    if (!procurado.isEmpty())
        texto.replace(procurado, m_edtNovaPalavra->text(), Qt::CaseSensitive);
    // One assignment: a single change, and the caret and view go back to the start (the
    // assignment of an unchanged text does nothing at all).
    pt->assignText(texto);
    // Both panes then open on the same first line.
    pt->lineScroll(0, m_painel[Ingles].mmoArq->firstVisibleLine());
}

} // namespace vr
