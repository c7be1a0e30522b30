// Sorting a pane's lines in the user's collation.
#include <QLabel>
#include <QScopeGuard>

#include "core/panes/linesort.h"
#include "ui/app/frmprincipal.h"
#include "ui/platform/memo.h"

namespace vr {

void TfrmPrincipal::OrdenaLinhas(Memo* memo) {
    setWindowTitle(QStringLiteral("Velarune -> Aguarde enquanto o arquivo é ordenado..."));
    // Plain "Velarune" afterwards, also when the sort fails.
    const auto legenda = qScopeGuard([this] { setWindowTitle(QStringLiteral("Velarune")); });

    const int n = memo->count();
    if (n == 0)
        return;
    // Whole lines, however long: the 4096-character cut of a line read does not apply here.
    QString texto = memo->wholeText();
    if (texto.endsWith(QLatin1String("\r\n")))
        texto.chop(2);
    QStringList linhas = texto.split(QStringLiteral("\r\n"));
    // Built for each sort, so a change of the user's locale is followed.
    const LineCollator collator = LineCollator::forSystemLocale();
    sortLines(linhas, collator);
    // The pane is refilled in one step with every line followed by a line break, as a
    // line-by-line refill leaves it, and it counts as a change even when no line moved.
    memo->refill(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

void TfrmPrincipal::btnOrdenaArqClick(Idioma i) {
    // A bulk rewrite: the change events only mark the pane, they track nothing.
    FBloqueiaSincronia = true;
    const auto libera = qScopeGuard([this] { FBloqueiaSincronia = false; });
    OrdenaLinhas(m_painel[i].mmoArq);
}

} // namespace vr
