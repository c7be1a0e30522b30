// Line tracking: each pane's caret line in its label, and the English and Spanish panes
// following the Portuguese one line for line.
#include <QAction>
#include <QLabel>

#include <cmath>

#include "ui/app/frmprincipal.h"
#include "ui/platform/memo.h"

namespace vr {

namespace {

// Columns of the previous screen kept in view after an automatic sideways step, so the
// translator still sees where the text came from.
constexpr int SobreposicaoHorizontal = 15;

// Keys that move the caret without touching the text (and Insert/Delete): the keys that
// change the text reach the trackers through the change event already.
bool teclaDeNavegacao(int key) {
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Insert:
    case Qt::Key_Delete:
        return true;
    default:
        return false;
    }
}

QString linhaCurta(int n) {
    return QStringLiteral("Ln: ") + QString::number(qint64(n) + 1);
}

// The English and Spanish label changes only with the line, so it keeps its short "Ln: " form
// while the Portuguese caret moves along one line.
void registraLinha(int& linhaRastreada, QLabel* rotulo, int n) {
    if (n == linhaRastreada)
        return;
    linhaRastreada = n;
    rotulo->setText(QStringLiteral("Linha: ") + QString::number(qint64(n) + 1));
}

} // namespace

void TfrmPrincipal::mmoArqChange(Idioma i) {
    // Every change marks the pane, also inside a bulk rewrite; only the tracking waits.
    SetModArq(i, true);
    if (FBloqueiaSincronia)
        return;
    AtualizaLinha(i, m_painel[i].mmoArq->lineFromChar(-1));
}

void TfrmPrincipal::mmoArqKeyUp(Idioma i, int key) {
    if (teclaDeNavegacao(key))
        AtualizaLinha(i, m_painel[i].mmoArq->lineFromChar(-1));
}

void TfrmPrincipal::mmoArqMouseDown(Idioma i) {
    // The editor has handled the press already: a left click has moved the caret, any other
    // button tracks the caret where it stands.
    AtualizaLinha(i, m_painel[i].mmoArq->lineFromChar(-1));
}

void TfrmPrincipal::AtualizaLinha(Idioma i, int n) {
    if (i == Portugues)
        AtualizaLinhaPortugues(n);
    else
        AtualizaLinhaOrigem(i, n);
}

// The English and Spanish trackers differ in one thing: during a bulk rewrite the English one
// still writes its strip line, the Spanish one does not.
void TfrmPrincipal::AtualizaLinhaOrigem(Idioma i, int n) {
    registraLinha(FLinhaArq[i], m_painel[i].lblLinhaArq, n);
    const bool escreveNaFaixa = !FEditandoComparacao && (i == Ingles || !FBloqueiaSincronia);
    if (escreveNaFaixa)
        MostraNaComparacao(i, linhaParaComparacao(i, n, true));
}

void TfrmPrincipal::AtualizaLinhaPortugues(int n) {
    Memo* const pt = m_painel[Portugues].mmoArq;
    Memo* const en = m_painel[Ingles].mmoArq;

    // Measured from the selection start, so a selection extended downwards gives a negative
    // column: the caret's line is further down than the start.
    const int coluna = pt->selStart() - pt->lineIndex(-1);
    FColunaArqPortugues = coluna;
    // Characters the English pane shows across, rounded up as a partly shown one counts.
    const int visiveis = int(std::ceil(double(en->width()) / en->charWidth()));

    m_painel[Ingles].lblLinhaArq->setText(linhaCurta(n));
    m_painel[Espanhol].lblLinhaArq->setText(linhaCurta(n));
    m_painel[Portugues].lblLinhaArq->setText(linhaCurta(n) + QStringLiteral(" Cl: ") +
                                             QString::number(coluna));

    if (n != FLinhaArq[Portugues]) {
        FLinhaArq[Portugues] = n;
        const int linhas = pt->count();
        const int topo = pt->firstVisibleLine();
        for (Idioma outro : {Ingles, Espanhol}) {
            Memo* const p = m_painel[outro].mmoArq;
            // To the top first, then down to the Portuguese pane's first line: the same
            // vertical position whatever the pane showed before.
            p->lineScroll(0, -linhas);
            p->lineScroll(0, topo);
            // Past the pane's last line the start is -1, which only drops the selection.
            p->setSelStart(p->lineIndex(n));
            const int comprimento = int(p->getLine(n).size());
            p->setSelLength(comprimento);
            p->lineScroll(-comprimento, 0);
            AtualizaLinha(outro, n);
        }
        // The strip shows the sources as they are, blanks included, over the trimmed texts
        // their trackers may just have put there.
        m_mmoComparacao->putLine(Ingles, linhaParaComparacao(Ingles, n, false));
        m_mmoComparacao->putLine(Espanhol, linhaParaComparacao(Espanhol, n, false));
    }

    if (!FEditandoComparacao && !FBloqueiaSincronia)
        MostraNaComparacao(Portugues, linhaParaComparacao(Portugues, n, true));

    // A pane narrower than one character has no screen to step by: nothing to scroll to.
    if (mnuAutoRolarHorizontal->isChecked() && visiveis > 0) {
        const int deslocamento = (coluna / visiveis) * (visiveis - SobreposicaoHorizontal);
        if (deslocamento == FRolagemHorizontal)
            return;
        FRolagemHorizontal = deslocamento;
        for (Idioma outro : {Ingles, Espanhol}) {
            Memo* const p = m_painel[outro].mmoArq;
            p->lineScroll(-int(p->getLine(n).size()), 0);
            p->lineScroll(deslocamento, 0);
        }
        m_mmoComparacao->lineScroll(-int(m_mmoComparacao->getLine(Portugues).size()), 0);
        m_mmoComparacao->lineScroll(deslocamento, 0);
    }
}

} // namespace vr
