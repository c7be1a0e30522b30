// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/sync/sincroniapaineis.h"

#include <QLabel>
#include <QScopedValueRollback>
#include <utility>

#include "core/sync/comparacao.h"
#include "core/text/textopainel.h"
#include "core/text/trim.h"
#include "ui/panes/painelidioma.h"
#include "ui/platform/aparencia.h"
#include "ui/platform/errorbox.h"
#include "ui/platform/memo.h"

namespace vr {

namespace {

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

// Editor positions count characters, QString sizes UTF-16 units.
int caracteres(const QString& s) {
    return int(textopainel::characterCount(s));
}

} // namespace

SincroniaPaineis::SincroniaPaineis(const Paineis& paineis, QWidget* client,
                                   std::function<bool()> autoRolagem)
    : QObject(client), m_paineis(paineis), m_autoRolagem(std::move(autoRolagem)) {
    setObjectName(QStringLiteral("sincronia"));
    m_mmoComparacao = new Memo(client);
    m_mmoComparacao->setObjectName(QStringLiteral("mmoComparacao"));
    m_mmoComparacao->setAccessibleName(QStringLiteral("Comparação"));
    m_mmoComparacao->setStripLook(coresFaixa().fundo, coresFaixa().texto);
    m_mmoComparacao->setLinhasFixas(true);
    m_mmoComparacao->setGeometry(8, 485, 745, 62);
    // Each line of the strip holds what its pane's file can.
    m_mmoComparacao->setSoWindows1252([this](int linha) {
        return linha < 0 || linha >= int(Idiomas.size()) ||
               !codificacao::guardaTudo(m_paineis[Idioma(linha)]->codificacao());
    });
    connect(m_mmoComparacao, &Memo::memoChanged, this,
            [this] { guarded([&] { mmoComparacaoChange(); }); });

    for (Idioma i : Idiomas) {
        PainelIdioma* p = m_paineis[i];
        connect(p, &PainelIdioma::alterado, this, [this, i] { guarded([&] { mmoArqChange(i); }); });
        connect(p->mmoArq(), &Memo::keyReleased, this,
                [this, i](int key) { guarded([&] { mmoArqKeyUp(i, key); }); });
        connect(p->mmoArq(), &Memo::mousePressed, this,
                [this, i] { guarded([&] { mmoArqMouseDown(i); }); });
        // A rewrite holds the tracking back and leaves the strip showing the tracked line of
        // the new text, so the strip never offers a line that is no longer there to be
        // written back over another entry.
        connect(p, &PainelIdioma::reescritaIniciada, this, [this, i] {
            if (!std::exchange(m_reescrevendo[i], true))
                ++m_bloqueios;
        });
        connect(p, &PainelIdioma::reescritaTerminada, this, [this, i] {
            if (std::exchange(m_reescrevendo[i], false))
                --m_bloqueios;
            // What the strip left out of a line belonged to the old text.
            esqueceCauda(i);
            guarded([&] { MostraLinhaRastreada(i); });
        });
        connect(p, &PainelIdioma::fechado, this, [this, i] {
            esqueceCauda(i);
            guarded([&] { MostraNaComparacao(i, QString()); });
        });
        // A loaded text is tracked from its first line, whatever the pane held before (an
        // empty file raises no change of the text to follow).
        connect(p, &PainelIdioma::carregado, this, [this, i] {
            esqueceCauda(i);
            guarded([&] { AtualizaLinha(i, 0); });
        });
    }
}

template <class F> void SincroniaPaineis::escreveNaFaixa(F&& escrita) {
    const QScopedValueRollback<bool> guarda(m_escrevendoNaFaixa, true);
    escrita();
    // An undo in the strip takes back the user's edits only: undoing a write of the program
    // would put another line's text back into the strip, to be written over this one.
    m_mmoComparacao->esqueceHistorico();
    lembraFaixa();
}

void SincroniaPaineis::lembraFaixa() {
    for (Idioma i : Idiomas)
        m_textoNaFaixa[i] = m_mmoComparacao->getFullLine(i);
}

bool SincroniaPaineis::formaDaFaixaMantida(int linha) const {
    if (m_mmoComparacao->count() != NumIdiomas)
        return false;
    for (Idioma i : Idiomas) {
        if (i != linha && m_mmoComparacao->getFullLine(i) != m_textoNaFaixa[i])
            return false;
    }
    return true;
}

QString SincroniaPaineis::linhaParaComparacao(Idioma i, int n, bool aparada) {
    const sincronia::PartesLinha partes =
        sincronia::divideLinha(m_paineis[i]->mmoArq()->getFullLine(n), aparada);
    m_caudas[i] = {n, partes.cauda};
    return partes.cabeca;
}

QString SincroniaPaineis::caudaDaLinha(Idioma i, int n) const {
    return n == m_caudas[i].linha ? m_caudas[i].texto : QString();
}

void SincroniaPaineis::esqueceCauda(Idioma i) {
    m_caudas[i] = {};
}

bool SincroniaPaineis::FEditandoComparacao() const {
    // Read from the window rather than kept from focus events: a command that gives the focus
    // to a pane while its dialog still has the keyboard moves the window's focus at once, and
    // the focus event comes only later, from elsewhere than the strip.
    return m_mmoComparacao->isFocusWidget(m_mmoComparacao->window()->focusWidget());
}

std::optional<Idioma> SincroniaPaineis::painelComTeclado() const {
    for (Idioma i : Idiomas) {
        if (m_paineis[i]->mmoArq()->hasFocus())
            return i;
    }
    if (m_mmoComparacao->hasFocus()) {
        const int linha = m_mmoComparacao->lineFromChar(-1);
        if (linha >= 0 && linha <= 2)
            return static_cast<Idioma>(linha);
    }
    return std::nullopt;
}

void SincroniaPaineis::MostraNomesNaComparacao() {
    escreveNaFaixa([&] {
        m_mmoComparacao->clearLines();
        for (Idioma i : Idiomas)
            m_mmoComparacao->addLine(dadosIdioma(i).nomeNaFaixa);
        // Each addition scrolled its line into view; the names are meant to be read from the
        // top.
        m_mmoComparacao->setSelStart(0);
        m_mmoComparacao->lineScroll(0, -m_mmoComparacao->firstVisibleLine());
    });
}

// ---------------------------------------------------------------------------------------------
// The panes' events

void SincroniaPaineis::mmoArqChange(Idioma i) {
    // Unless the strip wrote it, the strip's line of this pane may no longer be the pane's.
    if (!m_devolvendo)
        m_naFaixa[i] = -1;
    // The pane has marked itself modified; during a rewrite nothing is tracked.
    if (FBloqueiaSincronia())
        return;
    AtualizaLinha(i, m_paineis[i]->mmoArq()->lineFromChar(-1));
}

void SincroniaPaineis::mmoArqKeyUp(Idioma i, int key) {
    if (teclaDeNavegacao(key))
        AtualizaLinha(i, m_paineis[i]->mmoArq()->lineFromChar(-1));
}

void SincroniaPaineis::mmoArqMouseDown(Idioma i) {
    // The editor has handled the press already: a left click has moved the caret, any other
    // button tracks the caret where it stands.
    AtualizaLinha(i, m_paineis[i]->mmoArq()->lineFromChar(-1));
}

// ---------------------------------------------------------------------------------------------
// The trackers

void SincroniaPaineis::AtualizaLinha(Idioma i, int n) {
    if (i == Portugues)
        AtualizaLinhaPortugues(n);
    else
        AtualizaLinhaOrigem(i, n);
}

// The English and Spanish trackers differ in one thing: during a rewrite the English one still
// writes its strip line, the Spanish one does not, unless the strip shows another line. The
// label changes only with the line, so it keeps its short "Ln: " form while the Portuguese
// caret moves along one line.
void SincroniaPaineis::AtualizaLinhaOrigem(Idioma i, int n) {
    rastreiaOrigem(i, n);
    const bool escreve =
        m_naFaixa[i] != n || (!FEditandoComparacao() && (i == Ingles || !FBloqueiaSincronia()));
    if (escreve)
        poeNaFaixa(i, n, true);
}

void SincroniaPaineis::rastreiaOrigem(Idioma i, int n) {
    if (n != m_FLinhaArq[i]) {
        m_FLinhaArq[i] = n;
        m_paineis[i]->MostraLinha(n);
        emit linhaRastreada(i, n);
    }
}

void SincroniaPaineis::AtualizaLinhaPortugues(int n) {
    Memo* const pt = m_paineis[Portugues]->mmoArq();
    Memo* const en = m_paineis[Ingles]->mmoArq();

    // Measured from the selection start, so a selection extended downwards gives a negative
    // column: the caret's line is further down than the start.
    const int coluna = pt->selStart() - pt->lineIndex(-1);
    m_FColunaArqPortugues = coluna;
    // The line numbers, when shown, take their margin out of the text's width.
    const int visiveis = sincronia::caracteresVisiveis(en->larguraDoTexto(), en->charWidth());

    m_paineis[Ingles]->MostraLinhaCurta(n);
    m_paineis[Espanhol]->MostraLinhaCurta(n);
    m_paineis[Portugues]->MostraLinhaCurta(n, coluna);

    const bool mudou = n != m_FLinhaArq[Portugues];
    if (mudou) {
        m_FLinhaArq[Portugues] = n;
        const int linhas = pt->count();
        const int topo = pt->firstVisibleLine();
        for (Idioma outro : {Ingles, Espanhol}) {
            Memo* const p = m_paineis[outro]->mmoArq();
            // To the top first, then down to the Portuguese pane's first line: the same
            // vertical position whatever the pane showed before.
            p->lineScroll(0, -linhas);
            p->lineScroll(0, topo);
            // Selecting scrolled the line's end into view; the pane goes back to its left edge.
            // Past the pane's last line only the selection is dropped, and the view stays.
            if (p->selectLine(n) > 0)
                p->scrollToLeft();
            // The source's own tracker would put its trimmed line into the strip, only to
            // have it replaced below: the label and the tracked line are all it has to do.
            rastreiaOrigem(outro, n);
        }
        // The strip shows the sources as they are, blanks included.
        for (Idioma outro : {Ingles, Espanhol})
            poeNaFaixa(outro, n, false);
    }

    if (m_naFaixa[Portugues] != n || (!FEditandoComparacao() && !FBloqueiaSincronia()))
        poeNaFaixa(Portugues, n, true);
    if (mudou)
        emit linhaRastreada(Portugues, n);

    // A pane narrower than one character has no screen to step by: nothing to scroll to.
    if (m_autoRolagem() && visiveis > 0) {
        const int deslocamento = sincronia::deslocamentoHorizontal(coluna, visiveis);
        if (deslocamento == m_FRolagemHorizontal)
            return;
        m_FRolagemHorizontal = deslocamento;
        for (Idioma outro : {Ingles, Espanhol}) {
            Memo* const p = m_paineis[outro]->mmoArq();
            p->lineScroll(-caracteres(p->getLine(n)), 0);
            p->lineScroll(deslocamento, 0);
        }
        m_mmoComparacao->lineScroll(-caracteres(m_mmoComparacao->getLine(Portugues)), 0);
        m_mmoComparacao->lineScroll(deslocamento, 0);
    }
}

// ---------------------------------------------------------------------------------------------
// The strip

void SincroniaPaineis::MostraNaComparacao(int indice, const QString& texto) {
    if (indice < 0 || indice > 2)
        return;
    m_naFaixa[indice] = -1;
    escreveNaFaixa([&] {
        m_mmoComparacao->putLine(indice, trimControls(texto));
        // The caret went to the end of the new text; the strip goes back to its left edge.
        m_mmoComparacao->scrollToLeft();
    });
}

void SincroniaPaineis::MostraLinhaRastreada(Idioma i) {
    PainelIdioma* const p = m_paineis[i];
    const int ultima = std::max(p->count() - 1, 0);
    const int antes = m_FLinhaArq[i];
    m_FLinhaArq[i] = std::clamp(m_FLinhaArq[i], 0, ultima);
    poeNaFaixa(i, m_FLinhaArq[i], i == Portugues, true);
    if (m_FLinhaArq[i] != antes)
        emit linhaRastreada(i, m_FLinhaArq[i]);
}

void SincroniaPaineis::poeNaFaixa(Idioma i, int n, bool aparada, bool guardaCursor) {
    // The user's caret in the strip stays where it was, on the same line and column.
    guardaCursor = guardaCursor || FEditandoComparacao();
    const int linhaCursor = m_mmoComparacao->lineFromChar(-1);
    const int colunaCursor = m_mmoComparacao->selStart() - m_mmoComparacao->lineIndex(-1);
    if (aparada) {
        MostraNaComparacao(i, linhaParaComparacao(i, n, true));
    } else {
        escreveNaFaixa([&] { m_mmoComparacao->putLine(i, linhaParaComparacao(i, n, false)); });
    }
    m_naFaixa[i] = n;
    if (!guardaCursor)
        return;
    const int inicio = m_mmoComparacao->lineIndex(linhaCursor);
    if (inicio >= 0) {
        const int tamanho = caracteres(m_mmoComparacao->getFullLine(linhaCursor));
        m_mmoComparacao->setSelStart(inicio + std::clamp(colunaCursor, 0, tamanho));
    }
}

void SincroniaPaineis::mmoComparacaoChange() {
    // Only the user's edits are written back.
    if (!FEditandoComparacao() || m_escrevendoNaFaixa)
        return;
    const int linha = m_mmoComparacao->lineFromChar(m_mmoComparacao->selStart());
    if (!formaDaFaixaMantida(linha)) {
        // Written back, the joined text would go over one pane's line and every later edit
        // into the wrong pane. The strip's history holds the user's edits only, so one undo
        // puts the three lines back as they were, caret included.
        {
            const QScopedValueRollback<bool> guarda(m_escrevendoNaFaixa, true);
            m_mmoComparacao->undo();
        }
        if (!formaDaFaixaMantida(-1)) {
            escreveNaFaixa([&] {
                m_mmoComparacao->clearLines();
                for (Idioma i : Idiomas)
                    m_mmoComparacao->addLine(m_textoNaFaixa[i]);
            });
        }
        return;
    }
    if (linha < 0 || linha > 2)
        return;
    const Idioma idioma = static_cast<Idioma>(linha);
    PainelIdioma* const painel = m_paineis[idioma];
    const int alvo = m_FLinhaArq[idioma];
    // A protected pane takes no edit from the strip either: its line goes back as it is.
    if (painel->protegido()) {
        poeNaFaixa(idioma, alvo, idioma == Portugues, true);
        return;
    }
    // The strip line is read whole (what the user typed past the read limit is theirs too),
    // followed by what the strip left out of that very pane line.
    const QString texto = m_mmoComparacao->getFullLine(linha) + caudaDaLinha(idioma, alvo);
    // Raises the pane's change event: the pane is marked modified and its tracker runs, and
    // leaves the strip alone, which shows that very line as it now is.
    m_naFaixa[idioma] = alvo;
    {
        const QScopedValueRollback<bool> devolvendo(m_devolvendo, true);
        painel->mmoArq()->putLine(alvo, texto);
    }
    m_textoNaFaixa[idioma] = m_mmoComparacao->getFullLine(linha);
    painel->mmoArq()->lineScroll(-caracteres(painel->mmoArq()->getLine(alvo)), 0);
}

} // namespace vr
