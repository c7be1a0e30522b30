// SPDX-License-Identifier: GPL-3.0-or-later
// The whole-text rewrites kept in a Memo's undo history: the documents shown before and after
// them, bounded in number and in bytes, and the save point across them.
#include "ui/platform/memo.h"

#include <QScopedValueRollback>

#include <utility>

#include "ui/platform/editordomemo.h"

namespace vr {

namespace {
using Sci = QsciScintillaBase;
using Silencio = QScopedValueRollback<bool>;
}

bool Memo::podeDesfazer() const {
    return m_ed->SendScintilla(Sci::SCI_CANUNDO) || !m_docsAnteriores.empty();
}

bool Memo::podeRefazer() const {
    return !m_docsSeguintes.empty() || m_ed->SendScintilla(Sci::SCI_CANREDO);
}

void Memo::esqueceHistorico() {
    m_ed->SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
    esqueceDocumentos(m_docsAnteriores);
    esqueceDocumentos(m_docsSeguintes);
}

void Memo::marcaPontoSalvo() {
    m_ed->SendScintilla(Sci::SCI_SETSAVEPOINT);
    m_docSalvo = m_ed->SendScintillaPtrResult(Sci::SCI_GETDOCPOINTER);
}

bool Memo::noPontoSalvo() const {
    // Each document keeps its own save point; only the one marked counts.
    return m_docSalvo && m_ed->SendScintillaPtrResult(Sci::SCI_GETDOCPOINTER) == m_docSalvo &&
           !m_ed->SendScintilla(Sci::SCI_GETMODIFY);
}

qsizetype Memo::rewriteBytes() const {
    qsizetype total = 0;
    for (const auto* docs : {&m_docsAnteriores, &m_docsSeguintes})
        for (const DocumentoGuardado& d : *docs)
            total += d.bytes;
    return total;
}

void Memo::trocaDocumento(std::vector<DocumentoGuardado>& de, std::vector<DocumentoGuardado>& para,
                          bool paraTras) {
    void* const atual = m_ed->SendScintillaPtrResult(Sci::SCI_GETDOCPOINTER);
    const qsizetype bytesAtual = m_ed->SendScintilla(Sci::SCI_GETLENGTH);
    m_ed->SendScintilla(Sci::SCI_ADDREFDOCUMENT, 0UL, atual);
    const DocumentoGuardado alvo = de.back();
    de.pop_back();
    {
        const Silencio silencio(m_silent, true);
        attachDocument(alvo.doc);
    }
    m_ed->SendScintilla(Sci::SCI_RELEASEDOCUMENT, 0UL, alvo.doc); // the view holds it now
    // Going back, the document left is at its first state and the one shown at the point of
    // the rewrite; going forward, the one left is at that point and the one shown at its
    // first state, with the steps to its own next rewrite (if any) still to redo.
    para.push_back({atual, bytesAtual, paraTras ? m_passosAteReescrita : 0});
    m_passosAteReescrita = paraTras ? 0 : alvo.passos;
    m_batchChanged = true;
    m_ed->SendScintilla(Sci::SCI_SETEMPTYSELECTION, 0UL);
    m_ed->SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, 0UL);
    m_ed->SendScintilla(Sci::SCI_SETXOFFSET, 0L);
}

void Memo::limitaReescritas() {
    qsizetype total = rewriteBytes();
    while (m_docsAnteriores.size() > 1 &&
           (m_docsAnteriores.size() > MaxRewriteSteps || total > m_maxRewriteBytes)) {
        total -= m_docsAnteriores.front().bytes;
        if (m_docsAnteriores.front().doc == m_docSalvo)
            m_docSalvo = nullptr;
        m_ed->SendScintilla(Sci::SCI_RELEASEDOCUMENT, 0UL, m_docsAnteriores.front().doc);
        m_docsAnteriores.erase(m_docsAnteriores.begin());
    }
}

void Memo::esqueceDocumentos(std::vector<DocumentoGuardado>& docs) {
    for (const DocumentoGuardado& d : docs) {
        if (d.doc == m_docSalvo)
            m_docSalvo = nullptr;
        m_ed->SendScintilla(Sci::SCI_RELEASEDOCUMENT, 0UL, d.doc);
    }
    docs.clear();
    if (m_docsSeguintes.empty())
        m_passosAteReescrita = 0;
}

} // namespace vr
