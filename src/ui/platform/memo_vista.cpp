// SPDX-License-Identifier: GPL-3.0-or-later
// Where the caret is on screen: a jump brings its line to the middle of the view, the caret's
// line may have a background of its own, and the lines their numbers in a margin.
#include <QPalette>

#include "ui/platform/editordomemo.h"
#include "ui/platform/memo.h"

namespace vr {

namespace {
using Sci = QsciScintillaBase;

// The margin the numbers go in (the memo shows no other margin).
constexpr int MargemNumeros = 0;

QColor mistura(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(float(a.redF() * (1 - t) + b.redF() * t),
                            float(a.greenF() * (1 - t) + b.greenF() * t),
                            float(a.blueF() * (1 - t) + b.blueF() * t));
}
} // namespace

bool Memo::linhaNaTela(int linha) const {
    const long primeira = m_ed->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE);
    const long naTela = m_ed->SendScintilla(Sci::SCI_LINESONSCREEN);
    return linha >= primeira && linha < primeira + std::max(naTela, 1L);
}

void Memo::centraLinha(int linha) {
    const long naTela = std::max(m_ed->SendScintilla(Sci::SCI_LINESONSCREEN), 1L);
    const long topo = std::max(0L, long(linha) - (naTela - 1) / 2);
    m_ed->SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, (unsigned long)topo);
}

void Memo::selecionaNoMeio(int inicio, int fim) {
    const int linha = lineFromChar(fim);
    const bool fora = !linhaNaTela(linha);
    if (fora)
        centraLinha(linha);
    // With the line on screen already this scrolls only sideways.
    selectRange(inicio, fim);
}

void Memo::poeCursorNoMeio(int pos) {
    const int linha = lineFromChar(pos);
    if (!linhaNaTela(linha))
        centraLinha(linha);
    setSelStart(pos);
    scrollToCaret();
}

void Memo::setDestacaLinhaDoCursor(bool ligado) {
    m_destacaLinha = ligado;
    aplicaCoresDaVista();
    // Drawn also while the editor has no focus: the panes that follow the Portuguese one show
    // the entry without the keyboard.
    m_ed->SendScintilla(Sci::SCI_SETCARETLINEVISIBLEALWAYS, long(ligado));
    m_ed->setCaretLineVisible(ligado);
}

void Memo::setNumerosDeLinha(bool ligado) {
    m_numerosDeLinha = ligado;
    m_digitosDaMargem = 0;
    if (ligado) {
        m_ed->SendScintilla(Sci::SCI_SETMARGINTYPEN, MargemNumeros, long(Sci::SC_MARGIN_NUMBER));
        aplicaCoresDaVista();
        ajustaMargemDeNumeros();
    } else {
        m_ed->SendScintilla(Sci::SCI_SETMARGINWIDTHN, MargemNumeros, 0L);
    }
}

int Memo::larguraDoTexto() const {
    if (!m_numerosDeLinha)
        return width();
    return std::max(0, width() - int(m_ed->SendScintilla(Sci::SCI_GETMARGINWIDTHN, MargemNumeros)));
}

void Memo::ajustaMargemDeNumeros() {
    if (!m_numerosDeLinha)
        return;
    int digitos = 1;
    for (long n = std::max(1L, long(m_ed->SendScintilla(Sci::SCI_GETLINECOUNT))); n >= 10; n /= 10)
        ++digitos;
    // Room for five digits at least, so the margin does not change width at every tenfold.
    digitos = std::max(digitos, 5);
    if (digitos == m_digitosDaMargem)
        return;
    m_digitosDaMargem = digitos;
    const QByteArray amostra = QByteArray(digitos + 1, '9');
    const long largura =
        m_ed->SendScintilla(Sci::SCI_TEXTWIDTH, Sci::STYLE_LINENUMBER, amostra.constData());
    m_ed->SendScintilla(Sci::SCI_SETMARGINWIDTHN, MargemNumeros, largura);
}

void Memo::aplicaCoresDaVista() {
    const QPalette& p = palette();
    if (m_destacaLinha) {
        // A step from the editor's background towards the selection colour: the text keeps
        // its own colour on it in a light and in a dark theme.
        const QColor fundo = mistura(p.color(QPalette::Base), p.color(QPalette::Highlight), 0.18);
        m_ed->setCaretLineBackgroundColor(fundo);
    }
    if (m_numerosDeLinha) {
        m_ed->SendScintilla(Sci::SCI_STYLESETBACK, Sci::STYLE_LINENUMBER,
                            p.color(QPalette::Window));
        m_ed->SendScintilla(Sci::SCI_STYLESETFORE, Sci::STYLE_LINENUMBER,
                            p.color(QPalette::WindowText));
    }
}

} // namespace vr
