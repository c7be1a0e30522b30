// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's operations for the rooms that mark lines: line bytes, the lines on screen,
// line marks, underlines and line events.
#include "ui/platform/memo.h"

#include <QEvent>

#include <algorithm>

#include "ui/platform/editordomemo.h"

namespace vr {

namespace {

using Sci = QsciScintillaBase;

// The editor's bytes [pos, pos + len) in place. Scintilla keeps its text in two parts around a
// gap; a range pointer moves the gap out of the range only (a few bytes when the gap is at the
// last edit), where the whole-text pointer would move the gap to the very end on every edit.
const char* bytesEm(const QsciScintilla* m, long pos, long len) {
    if (len <= 0)
        return nullptr;
    if constexpr (sizeof(long) >= sizeof(void*)) {
        return reinterpret_cast<const char*>(
            m->SendScintilla(Sci::SCI_GETRANGEPOINTER, (unsigned long)pos, len));
    } else {
        // Where a long cannot hold a pointer, only the pointer-returning call is safe.
        return static_cast<const char*>(m->SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER)) +
               pos;
    }
}

// Tells the memo of its editor's paints (a document swapped in without a change, as an
// emptying does, is noticed before it shows) and resizes (more or fewer lines on screen).
class VigiaDeLinhas : public QObject {
public:
    VigiaDeLinhas(Memo* memo, QAbstractScrollArea* editor) : QObject(memo), m_memo(memo) {
        m_area = editor->viewport();
        m_area->installEventFilter(this);
        editor->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched == m_area)
            m_memo->concluiLinhas();
        else if (event->type() == QEvent::Resize && watched != m_area)
            emit m_memo->linhasNaTelaMudaram();
        return QObject::eventFilter(watched, event);
    }

private:
    Memo* m_memo;
    QObject* m_area;
};

} // namespace

int Memo::linhasDoEditor() const {
    return int(m_ed->SendScintilla(Sci::SCI_GETLINECOUNT));
}

QByteArrayView Memo::bytesDaLinha(int linha) const {
    if (linha < 0 || linha >= linhasDoEditor())
        return {};
    const long inicio = m_ed->SendScintilla(Sci::SCI_POSITIONFROMLINE, (unsigned long)linha);
    const long fim = m_ed->SendScintilla(Sci::SCI_GETLINEENDPOSITION, (unsigned long)linha);
    return QByteArrayView(bytesEm(m_ed, inicio, fim - inicio), fim - inicio);
}

QByteArrayView Memo::bytesDasLinhas(int de, int ate) const {
    const int linhas = linhasDoEditor();
    de = std::max(de, 0);
    ate = std::min(ate, linhas);
    if (de >= ate)
        return {};
    const long inicio = m_ed->SendScintilla(Sci::SCI_POSITIONFROMLINE, (unsigned long)de);
    const long fim = ate == linhas
                         ? long(m_ed->SendScintilla(Sci::SCI_GETLENGTH))
                         : long(m_ed->SendScintilla(Sci::SCI_POSITIONFROMLINE, (unsigned long)ate));
    return QByteArrayView(bytesEm(m_ed, inicio, fim - inicio), fim - inicio);
}

std::pair<int, int> Memo::linhasNaTela() const {
    const long primeira = m_ed->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE);
    const long ultima = std::min(primeira + m_ed->SendScintilla(Sci::SCI_LINESONSCREEN) + 1,
                                 long(linhasDoEditor()) - 1);
    return {int(primeira), int(ultima)};
}

// ---- line marks ----------------------------------------------------------------------------

void Memo::defineMarcaDeLinha(MarcaLinha marca, const QColor& fundo, const QColor& texto) {
    if (marca < 0 || marca > 24)
        return;
    // A marker belongs to the view, so it stays defined across the documents the pane loads.
    m_ed->SendScintilla(Sci::SCI_MARKERDEFINE, marca, long(Sci::SC_MARK_BACKGROUND));
    m_ed->SendScintilla(Sci::SCI_MARKERSETBACK, marca, fundo);
    // The text keeps the editor's colour where that reads on the background (the usual light
    // palette); otherwise the marked lines' text takes the given colour through an indicator
    // that colours text, one of 24 to 31 per mark.
    // A plain editor draws its text in style 0.
    const long bgr = m_ed->SendScintilla(Sci::SCI_STYLEGETFORE, 0L);
    const QColor doEditor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
    auto& indicador = m_corDoTextoDaMarca[marca];
    if (doEditor.rgb() == texto.rgb()) {
        indicador = -1;
        return;
    }
    if (indicador < 0) {
        for (int candidato = 31; candidato >= 24 && indicador < 0; --candidato) {
            if (std::find(std::begin(m_corDoTextoDaMarca), std::end(m_corDoTextoDaMarca),
                          candidato) == std::end(m_corDoTextoDaMarca))
                indicador = candidato;
        }
    }
    if (indicador < 0)
        return;
    m_ed->SendScintilla(Sci::SCI_INDICSETSTYLE, indicador, long(Sci::INDIC_TEXTFORE));
    m_ed->SendScintilla(Sci::SCI_INDICSETFORE, indicador, texto);
}

void Memo::marcaLinha(int linha, MarcaLinha marca, bool ligada) {
    if (marca < 0 || marca > 24 || linha < 0 || linha >= linhasDoEditor())
        return;
    const bool tem = m_ed->SendScintilla(Sci::SCI_MARKERGET, (unsigned long)linha) & (1L << marca);
    if (ligada && !tem)
        m_ed->SendScintilla(Sci::SCI_MARKERADD, (unsigned long)linha, long(marca));
    else if (!ligada && tem)
        m_ed->SendScintilla(Sci::SCI_MARKERDELETE, (unsigned long)linha, long(marca));
    // The text colour is set over the line's text every time: text typed at the line's ends,
    // or a marked line split by a break, leaves it on part of a line only, and the marker
    // alone would not tell.
    if (const int indicador = m_corDoTextoDaMarca[marca]; indicador >= 0) {
        const long inicio = m_ed->SendScintilla(Sci::SCI_POSITIONFROMLINE, (unsigned long)linha);
        const long fim = m_ed->SendScintilla(Sci::SCI_GETLINEENDPOSITION, (unsigned long)linha);
        m_ed->SendScintilla(Sci::SCI_SETINDICATORCURRENT, indicador);
        m_ed->SendScintilla(ligada ? Sci::SCI_INDICATORFILLRANGE : Sci::SCI_INDICATORCLEARRANGE,
                            (unsigned long)inicio, fim - inicio);
    }
}

bool Memo::linhaMarcada(int linha, MarcaLinha marca) const {
    if (marca < 0 || marca > 24 || linha < 0 || linha >= linhasDoEditor())
        return false;
    return m_ed->SendScintilla(Sci::SCI_MARKERGET, (unsigned long)linha) & (1L << marca);
}

void Memo::apagaMarcas(MarcaLinha marca) {
    if (marca < 0 || marca > 24)
        return;
    m_ed->SendScintilla(Sci::SCI_MARKERDELETEALL, long(marca));
    if (const int indicador = m_corDoTextoDaMarca[marca]; indicador >= 0) {
        m_ed->SendScintilla(Sci::SCI_SETINDICATORCURRENT, indicador);
        m_ed->SendScintilla(Sci::SCI_INDICATORCLEARRANGE, 0UL,
                            m_ed->SendScintilla(Sci::SCI_GETLENGTH));
    }
}

// ---- underlines ----------------------------------------------------------------------------

void Memo::defineSublinhado(Sublinhado indicador, const QColor& cor, EstiloSublinhado estilo) {
    if (indicador < 8 || indicador > 23)
        return;
    m_ed->SendScintilla(Sci::SCI_INDICSETSTYLE, indicador,
                        long(estilo == EstiloSublinhado::Reto ? Sci::INDIC_PLAIN
                                                              : Sci::INDIC_SQUIGGLE));
    m_ed->SendScintilla(Sci::SCI_INDICSETFORE, indicador, cor);
    // Under the text, so a selection or a mark over the same characters still reads.
    m_ed->SendScintilla(Sci::SCI_INDICSETUNDER, indicador, 1L);
}

void Memo::sublinha(Sublinhado indicador, int deCaractere, int caracteres, bool ligado) {
    if (indicador < 8 || indicador > 23 || deCaractere < 0 || caracteres <= 0)
        return;
    const qint64 total = totalChars();
    const qint64 de = std::min<qint64>(deCaractere, total);
    const qint64 ate = std::min<qint64>(qint64(deCaractere) + caracteres, total);
    if (ate <= de)
        return;
    const qint64 inicio = posOfChar(de);
    const qint64 fim = posOfChar(ate);
    m_ed->SendScintilla(Sci::SCI_SETINDICATORCURRENT, indicador);
    m_ed->SendScintilla(ligado ? Sci::SCI_INDICATORFILLRANGE : Sci::SCI_INDICATORCLEARRANGE,
                        (unsigned long)inicio, long(fim - inicio));
}

bool Memo::sublinhado(Sublinhado indicador, int caractere) const {
    if (indicador < 8 || indicador > 23 || caractere < 0 || caractere >= totalChars())
        return false;
    return m_ed->SendScintilla(Sci::SCI_INDICATORVALUEAT, indicador, long(posOfChar(caractere))) !=
           0;
}

// ---- line events ---------------------------------------------------------------------------

void Memo::acompanhaLinhas(bool ligado) {
    const int antes = m_acompanhaLinhas;
    m_acompanhaLinhas = std::max(0, m_acompanhaLinhas + (ligado ? 1 : -1));
    if ((antes > 0) == (m_acompanhaLinhas > 0))
        return;
    m_linhasPendentes = false;
    if (!ligado) {
        for (QMetaObject::Connection& c : m_conexoesDeLinhas)
            disconnect(c);
        delete m_vigiaDeLinhas;
        m_vigiaDeLinhas = nullptr;
        return;
    }
    m_docAcompanhado = m_ed->SendScintillaPtrResult(Sci::SCI_GETDOCPOINTER);
    // The editor asks Scintilla for the before-change notices only (the after-change ones
    // cost QScintilla a walk of the text): each one tells where the change is about to happen,
    // and the line count taken then and at the next notice (or when asked) tells how many
    // lines the change added or removed.
    m_conexoesDeLinhas[0] = connect(m_ed, &QsciScintillaBase::SCN_MODIFIED, this,
                                    [this](int posicao, int tipo, const char*, int, int, int, int,
                                           int, int, int) { avisoDeLinhas(posicao, tipo); });
    m_conexoesDeLinhas[1] =
        connect(m_ed, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int mudou) {
            if (mudou & Sci::SC_UPDATE_V_SCROLL)
                emit linhasNaTelaMudaram();
        });
    m_vigiaDeLinhas = new VigiaDeLinhas(this, m_ed);
}

void Memo::avisoDeLinhas(int posicao, int tipo) {
    if (!(tipo & (Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE)))
        return;
    // The previous change is done by now.
    concluiLinhas();
    if (m_acompanhaLinhas == 0)
        return;
    m_linhaPendente =
        int(m_ed->SendScintilla(Sci::SCI_LINEFROMPOSITION, (unsigned long)std::max(0, posicao)));
    m_linhasAntes = m_ed->SendScintilla(Sci::SCI_GETLINECOUNT);
    m_linhasPendentes = true;
}

void Memo::concluiLinhas() {
    if (m_acompanhaLinhas == 0)
        return;
    void* const doc = m_ed->SendScintillaPtrResult(Sci::SCI_GETDOCPOINTER);
    if (doc != m_docAcompanhado) {
        // Whatever was pending happened in the document that is gone.
        m_docAcompanhado = doc;
        m_linhasPendentes = false;
        emit documentoTrocado();
        return;
    }
    if (!m_linhasPendentes)
        return;
    m_linhasPendentes = false;
    const long diferenca = m_ed->SendScintilla(Sci::SCI_GETLINECOUNT) - m_linhasAntes;
    emit linhasSubstituidas(m_linhaPendente, diferenca < 0 ? int(1 - diferenca) : 1,
                            diferenca > 0 ? int(1 + diferenca) : 1);
}

} // namespace vr
