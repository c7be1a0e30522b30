// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's operations over character ranges, for find and replace.
#include "ui/platform/memo.h"

#include "core/text/codificacao.h"

#include "ui/platform/editordomemo.h"

namespace vr {

namespace {
using Sci = QsciScintillaBase;
}

Memo* Memo::de(QWidget* w) {
    if (!w)
        return nullptr;
    if (auto* memo = qobject_cast<Memo*>(w))
        return memo;
    auto* ed = qobject_cast<EditorDoMemo*>(w);
    // Scintilla paints in a viewport child, which a caller may see as the focus widget.
    if (!ed)
        if (auto* pai = qobject_cast<EditorDoMemo*>(w->parentWidget()); pai && pai->viewport() == w)
            ed = pai;
    return ed ? qobject_cast<Memo*>(ed->parentWidget()) : nullptr;
}

QString Memo::selectedText() const {
    return codificacao::textoDoEditor(rangeBytes(m_ed->SendScintilla(Sci::SCI_GETSELECTIONSTART),
                                        m_ed->SendScintilla(Sci::SCI_GETSELECTIONEND)));
}

void Memo::selectRange(int inicio, int fim) {
    const long a = long(posOfChar(inicio));
    const long c = long(posOfChar(fim));
    m_ed->SendScintilla(Sci::SCI_SETSEL, (unsigned long)a, c);
    // The end is brought into view, then as much of the start as fits.
    m_ed->SendScintilla(Sci::SCI_SCROLLRANGE, (unsigned long)c, a);
}

void Memo::replaceRange(int inicio, int fim, const QString& texto) {
    m_ed->SendScintilla(Sci::SCI_SETSEL, (unsigned long)posOfChar(inicio), long(posOfChar(fim)));
    // Through the editor's own replace: one undo step, one change raised before it returns,
    // and the text kept to the code page.
    m_ed->replaceSelectedText(texto);
}

bool Memo::isReadOnly() const {
    return m_somenteLeitura;
}

// Scintilla keeps the read-only state with each document and refuses every change to it, the
// program's too: the state is put back on whatever document is shown when an operation of
// this class ends (endBatch), and lifted for the program's own writes (escritaDoPrograma).
void Memo::setReadOnly(bool somenteLeitura) {
    m_somenteLeitura = somenteLeitura;
    m_ed->SendScintilla(Sci::SCI_SETREADONLY, long(somenteLeitura));
}

void Memo::escritaDoPrograma() {
    if (m_somenteLeitura)
        m_ed->SendScintilla(Sci::SCI_SETREADONLY, 0L);
}

} // namespace vr
