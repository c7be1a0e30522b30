// The comparison strip: one line per language, editable, written back into the panes.
#include "core/text/trim.h"
#include "ui/app/frmprincipal.h"
#include "ui/platform/memo.h"

namespace vr {

QString TfrmPrincipal::linhaParaComparacao(Idioma i, int n, bool aparada) {
    Memo* const painel = m_painel[i].mmoArq;
    const QString cabeca = painel->getLine(n);
    QString cauda;
    // The strip gets at most the read limit of a line. What it leaves out is remembered and put
    // back behind the strip's text by every write-back, so editing the strip never cuts a long
    // line short.
    if (cabeca.size() >= Memo::MaxLineRead) {
        const QString inteira = painel->getFullLine(n);
        if (inteira.size() > cabeca.size()) {
            cauda = inteira.mid(cabeca.size());
            // Blanks at the cut are inside the line, not at its end: a trimmed strip line loses
            // them, the write-back must not, or the words on both sides would run together.
            if (aparada) {
                qsizetype fim = cabeca.size();
                while (fim > 0 && cabeca.at(fim - 1).unicode() <= 32)
                    --fim;
                cauda.prepend(QStringView(cabeca).mid(fim));
            }
        }
    }
    FCaudaComparacao[i] = cauda;
    return cabeca;
}

void TfrmPrincipal::MostraNaComparacao(int indice, const QString& texto) {
    if (indice < 0 || indice > 2)
        return;
    m_mmoComparacao->putLine(indice, trimControls(texto));
    m_mmoComparacao->lineScroll(-static_cast<int>(m_mmoComparacao->getLine(indice).size()), 0);
}

void TfrmPrincipal::mmoComparacaoEnter() {
    FEditandoComparacao = true;
}

void TfrmPrincipal::mmoComparacaoExit() {
    FEditandoComparacao = false;
}

void TfrmPrincipal::mmoComparacaoChange() {
    // Only the user's edits are written back; the trackers write while the flag is clear.
    if (!FEditandoComparacao)
        return;
    const int linha = m_mmoComparacao->lineFromChar(m_mmoComparacao->selStart());
    if (linha < 0 || linha > 2)
        return;
    const Idioma idioma = static_cast<Idioma>(linha);
    Memo* const painel = m_painel[idioma].mmoArq;
    const int alvo = FLinhaArq[idioma];
    // The strip line is read whole: what the user typed past the read limit is theirs too.
    const QString texto = m_mmoComparacao->getFullLine(linha) + FCaudaComparacao[idioma];
    // Raises the pane's change event: the pane is marked modified and its tracker runs, and
    // leaves the strip alone while it has the focus.
    painel->putLine(alvo, texto);
    painel->lineScroll(-static_cast<int>(painel->getLine(alvo).size()), 0);
}

} // namespace vr
