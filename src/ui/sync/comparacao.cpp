// The comparison strip: one line per language, editable, written back into the panes.
#include "core/text/trim.h"
#include "ui/app/frmprincipal.h"
#include "ui/platform/memo.h"

namespace vr {

void TfrmPrincipal::MostraNaComparacao(int indice, const QString& texto) {
    if (indice < 0 || indice > 2)
        return;
    m_mmoComparacao->putLine(indice, trimControls(texto));
    m_mmoComparacao->lineScroll(-static_cast<int>(m_mmoComparacao->getLine(indice).size()), 0);
}

} // namespace vr
