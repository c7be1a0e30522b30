// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/editoracessivel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QScrollBar>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <utility>
#include <vector>

#include "core/text/codec.h"
#include "core/text/codificacao.h"
#include "ui/platform/editordomemo.h"

namespace vr {

namespace {

using Sci = QsciScintillaBase;

// ---- character index <-> byte position, through the line character index -------------------

long msg(QsciScintilla* e, unsigned int m, unsigned long w = 0, long l = 0) {
    return e->SendScintilla(m, w, l);
}

long comprimento(QsciScintilla* e) {
    return msg(e, Sci::SCI_GETLENGTH);
}

qint64 inicioDaLinhaEmCaracteres(QsciScintilla* e, long linha) {
    return msg(e, Sci::SCI_INDEXPOSITIONFROMLINE, (unsigned long)linha,
               long(Sci::SC_LINECHARACTERINDEX_UTF32));
}

qint64 caractereDe(QsciScintilla* e, long pos) {
    const long linha = msg(e, Sci::SCI_LINEFROMPOSITION, (unsigned long)pos);
    const long inicio = msg(e, Sci::SCI_POSITIONFROMLINE, (unsigned long)linha);
    return inicioDaLinhaEmCaracteres(e, linha) +
           msg(e, Sci::SCI_COUNTCHARACTERS, (unsigned long)inicio, pos);
}

qint64 totalDeCaracteres(QsciScintilla* e) {
    return caractereDe(e, comprimento(e));
}

// The byte position of a character index, clamped to the text.
long posicaoDe(QsciScintilla* e, qint64 c) {
    if (c <= 0)
        return 0;
    if (c >= totalDeCaracteres(e))
        return comprimento(e);
    const long linha = msg(e, Sci::SCI_LINEFROMINDEXPOSITION, (unsigned long)c,
                           long(Sci::SC_LINECHARACTERINDEX_UTF32));
    const long inicio = msg(e, Sci::SCI_POSITIONFROMLINE, (unsigned long)linha);
    return msg(e, Sci::SCI_POSITIONRELATIVE, (unsigned long)inicio,
               long(c - inicioDaLinhaEmCaracteres(e, linha)));
}

bool entreCrLf(QsciScintilla* e, long pos) {
    return pos > 0 && msg(e, Sci::SCI_GETCHARAT, (unsigned long)pos) == '\n' &&
           msg(e, Sci::SCI_GETCHARAT, (unsigned long)(pos - 1)) == '\r';
}

// Where an edit may start or end: never between the CR and the LF of a break (the document
// holds only whole CR LF breaks). A start goes back before the break, an end past it.
long posicaoDeEdicao(QsciScintilla* e, qint64 c, bool fim) {
    const long pos = posicaoDe(e, c);
    if (!entreCrLf(e, pos))
        return pos;
    return fim ? pos + 1 : pos - 1;
}

QString textoEntre(QsciScintilla* e, long de, long ate) {
    // Never past the end (an insertion that ran out of memory is shorter than announced).
    ate = std::min(ate, comprimento(e));
    if (ate <= de)
        return {};
    QByteArray bytes(ate - de + 1, Qt::Uninitialized);
    const long lidos = e->SendScintilla(Sci::SCI_GETTEXTRANGE, de, ate, bytes.data());
    bytes.resize(lidos);
    return codificacao::textoDoEditor(bytes);
}

// Text given by assistive technology as the memo keeps it: only what its file holds, every
// line break as CR LF.
QString comoNoMemo(const Memo* memo, int linha, const QString& texto) {
    QString t = memo ? memo->cabe(texto, linha) : cp1252::representable(texto);
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return t;
}

// ---- the accessible editor -------------------------------------------------------------------

class EditorAcessivel final : public QAccessibleWidget,
                              public QAccessibleTextInterface,
                              public QAccessibleEditableTextInterface {
public:
    explicit EditorAcessivel(EditorDoMemo* editor)
        : QAccessibleWidget(editor, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType tipo) override {
        if (tipo == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (tipo == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(tipo);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.multiLine = true;
        s.selectableText = true;
        s.focusable = true;
        s.editable = !ed()->isReadOnly();
        s.readOnly = ed()->isReadOnly();
        return s;
    }

    // The memo's own name and description, whatever has been copied onto the editor yet.
    QString text(QAccessible::Text t) const override {
        if (const Memo* m = memo()) {
            if (t == QAccessible::Name)
                return m->accessibleName();
            if (t == QAccessible::Description)
                return m->accessibleDescription();
        }
        return QAccessibleWidget::text(t);
    }

    // The text is the object itself: a point over it is no child's.
    QAccessibleInterface* childAt(int x, int y) const override {
        const QWidget* v = ed()->viewport();
        if (QRect(v->mapToGlobal(QPoint(0, 0)), v->size()).contains(x, y))
            return nullptr;
        return QAccessibleWidget::childAt(x, y);
    }

    // ---- selection and caret -------------------------------------------------------------
    int selectionCount() const override {
        return msg(ed(), Sci::SCI_GETSELECTIONEMPTY) ? 0 : 1;
    }
    void selection(int indice, int* inicio, int* fim) const override {
        *inicio = *fim = 0;
        if (indice != 0 || selectionCount() == 0)
            return;
        *inicio = int(caractereDe(ed(), msg(ed(), Sci::SCI_GETSELECTIONSTART)));
        *fim = int(caractereDe(ed(), msg(ed(), Sci::SCI_GETSELECTIONEND)));
    }
    void addSelection(int inicio, int fim) override { setSelection(0, inicio, fim); }
    void removeSelection(int indice) override {
        if (indice == 0)
            msg(ed(), Sci::SCI_SETEMPTYSELECTION,
                (unsigned long)msg(ed(), Sci::SCI_GETCURRENTPOS));
    }
    void setSelection(int indice, int inicio, int fim) override {
        if (indice != 0)
            return;
        msg(ed(), Sci::SCI_SETSEL, (unsigned long)posicaoDeEdicao(ed(), inicio, false),
            posicaoDeEdicao(ed(), fim, fim > inicio));
    }
    int cursorPosition() const override {
        return int(caractereDe(ed(), msg(ed(), Sci::SCI_GETCURRENTPOS)));
    }
    void setCursorPosition(int posicao) override {
        msg(ed(), Sci::SCI_GOTOPOS, (unsigned long)posicaoDeEdicao(ed(), posicao, false));
    }

    // ---- text ----------------------------------------------------------------------------
    int characterCount() const override { return int(totalDeCaracteres(ed())); }

    QString text(int inicio, int fim) const override {
        const qint64 total = totalDeCaracteres(ed());
        if (fim < 0 || fim > total)
            fim = int(total);
        if (inicio < 0 || inicio >= fim)
            return {};
        return textoEntre(ed(), posicaoDe(ed(), inicio), posicaoDe(ed(), fim));
    }

    QString textAtOffset(int posicao, QAccessible::TextBoundaryType limite, int* inicio,
                         int* fim) const override {
        return item(posicao, limite, 0, inicio, fim);
    }
    QString textBeforeOffset(int posicao, QAccessible::TextBoundaryType limite, int* inicio,
                             int* fim) const override {
        return item(posicao, limite, -1, inicio, fim);
    }
    QString textAfterOffset(int posicao, QAccessible::TextBoundaryType limite, int* inicio,
                            int* fim) const override {
        return item(posicao, limite, 1, inicio, fim);
    }

    // ---- geometry (screen coordinates) ---------------------------------------------------
    QRect characterRect(int posicao) const override {
        QsciScintilla* e = ed();
        const long pos = posicaoDe(e, posicao);
        const int x = int(msg(e, Sci::SCI_POINTXFROMPOSITION, 0UL, pos));
        const int y = int(msg(e, Sci::SCI_POINTYFROMPOSITION, 0UL, pos));
        const long linha = msg(e, Sci::SCI_LINEFROMPOSITION, (unsigned long)pos);
        const int altura = int(msg(e, Sci::SCI_TEXTHEIGHT, (unsigned long)linha));
        int largura;
        if (pos < msg(e, Sci::SCI_GETLINEENDPOSITION, (unsigned long)linha)) {
            const long seguinte = msg(e, Sci::SCI_POSITIONAFTER, (unsigned long)pos);
            largura = int(msg(e, Sci::SCI_POINTXFROMPOSITION, 0UL, seguinte)) - x;
        } else {
            largura = int(msg(e, Sci::SCI_TEXTWIDTH, Sci::STYLE_DEFAULT, long(" ")));
        }
        return QRect(e->viewport()->mapToGlobal(QPoint(x, y)), QSize(std::max(1, largura), altura));
    }

    int offsetAtPoint(const QPoint& ponto) const override {
        QsciScintilla* e = ed();
        const QPoint p = e->viewport()->mapFromGlobal(ponto);
        if (!e->viewport()->rect().contains(p))
            return -1;
        // Only over a line of the text: below the last one is no character.
        const long perto = msg(e, Sci::SCI_POSITIONFROMPOINT, (unsigned long)p.x(), long(p.y()));
        const long linha = msg(e, Sci::SCI_LINEFROMPOSITION, (unsigned long)perto);
        const long topo = msg(e, Sci::SCI_POINTYFROMPOSITION, 0UL,
                              msg(e, Sci::SCI_POSITIONFROMLINE, (unsigned long)linha));
        if (p.y() < topo || p.y() >= topo + msg(e, Sci::SCI_TEXTHEIGHT, (unsigned long)linha))
            return -1;
        const long pos =
            msg(e, Sci::SCI_CHARPOSITIONFROMPOINT, (unsigned long)p.x(), long(p.y()));
        return int(caractereDe(e, pos));
    }

    void scrollToSubstring(int inicio, int fim) override {
        msg(ed(), Sci::SCI_SCROLLRANGE, (unsigned long)posicaoDe(ed(), fim),
            posicaoDe(ed(), inicio));
    }

    QString attributes(int posicao, int* inicio, int* fim) const override {
        // Plain text: no attributes anywhere.
        Q_UNUSED(posicao);
        *inicio = 0;
        *fim = characterCount();
        return {};
    }

    // ---- editing: one change of the memo each, with only what its file can hold ----------
    void deleteText(int inicio, int fim) override {
        edita(inicio, fim, QString());
    }
    void insertText(int posicao, const QString& novo) override {
        edita(posicao, posicao, novo);
    }
    void replaceText(int inicio, int fim, const QString& novo) override {
        edita(inicio, fim, novo);
    }

private:
    EditorDoMemo* ed() const { return static_cast<EditorDoMemo*>(object()); }
    const Memo* memo() const { return qobject_cast<const Memo*>(ed()->parentWidget()); }

    void edita(int inicio, int fim, const QString& novo) {
        EditorDoMemo* e = ed();
        if (e->isReadOnly() || fim < inicio)
            return;
        const long de = posicaoDeEdicao(e, inicio, false);
        const long ate = std::max(de, posicaoDeEdicao(e, fim, fim > inicio));
        const int linha = int(e->SendScintilla(Sci::SCI_LINEFROMPOSITION, (unsigned long)de));
        const QByteArray bytes = comoNoMemo(memo(), linha, novo).toUtf8();
        e->emLote([&] {
            e->SendScintilla(Sci::SCI_SETTARGETRANGE, (unsigned long)de, ate);
            e->SendScintilla(Sci::SCI_REPLACETARGET, (uintptr_t)bytes.size(), bytes.constData());
        });
    }

    // The character range [ini, fim) of line `linha`, its break included.
    void linhaEmCaracteres(long linha, qint64* ini, qint64* fim) const {
        QsciScintilla* e = ed();
        *ini = inicioDaLinhaEmCaracteres(e, linha);
        *fim = linha + 1 < msg(e, Sci::SCI_GETLINECOUNT)
                   ? inicioDaLinhaEmCaracteres(e, linha + 1)
                   : totalDeCaracteres(e);
    }

    long linhaDe(qint64 c) const {
        return msg(ed(), Sci::SCI_LINEFROMINDEXPOSITION, (unsigned long)c,
                   long(Sci::SC_LINECHARACTERINDEX_UTF32));
    }

    // The words (or sentences) of one line and what lies between them, as character ranges.
    std::vector<std::pair<qint64, qint64>> pedacos(long linha,
                                                   QTextBoundaryFinder::BoundaryType tipo) const {
        qint64 ini, fim;
        linhaEmCaracteres(linha, &ini, &fim);
        std::vector<std::pair<qint64, qint64>> v;
        const QString texto = textoEntre(ed(), posicaoDe(ed(), ini), posicaoDe(ed(), fim));
        QTextBoundaryFinder busca(tipo, texto);
        qsizetype anterior = 0;
        for (qsizetype b = busca.toNextBoundary(); b > 0; b = busca.toNextBoundary()) {
            v.emplace_back(ini + anterior, ini + b);
            anterior = b;
        }
        return v;
    }

    // The item of the boundary kind at `posicao` (passo 0), or the one before (-1) or after
    // (+1) it: read from the line or two around the offset, never from the whole text.
    QString item(int posicao, QAccessible::TextBoundaryType limite, int passo, int* inicio,
                 int* fim) const {
        *inicio = *fim = -1;
        QsciScintilla* e = ed();
        const qint64 total = totalDeCaracteres(e);
        if (posicao < 0 || posicao > total)
            return {};
        qint64 a = 0, b = 0;
        switch (limite) {
        case QAccessible::CharBoundary:
            a = posicao + passo;
            b = a + 1;
            break;
        case QAccessible::NoBoundary:
            if (passo != 0)
                return {};
            a = 0;
            b = total;
            break;
        case QAccessible::LineBoundary:
        case QAccessible::ParagraphBoundary: {
            // No wrapping: a screen line is a line of the text, with its break.
            const long linha = linhaDe(posicao) + passo;
            if (linha < 0 || linha >= msg(e, Sci::SCI_GETLINECOUNT))
                return {};
            linhaEmCaracteres(linha, &a, &b);
            break;
        }
        case QAccessible::WordBoundary:
        case QAccessible::SentenceBoundary: {
            const auto tipo = limite == QAccessible::WordBoundary
                                  ? QTextBoundaryFinder::Word
                                  : QTextBoundaryFinder::Sentence;
            long linha = linhaDe(posicao);
            auto v = pedacos(linha, tipo);
            qsizetype k = 0;
            while (k < qsizetype(v.size()) && v[k].second <= posicao)
                ++k;
            if (k == qsizetype(v.size()) && passo <= 0 && !v.empty() && posicao == total)
                k = qsizetype(v.size()) - 1; // the end of the text: the last item
            k += passo;
            while (k < 0 && linha > 0) {
                v = pedacos(--linha, tipo);
                k += qsizetype(v.size());
            }
            const long linhas = msg(e, Sci::SCI_GETLINECOUNT);
            while (k >= qsizetype(v.size()) && linha + 1 < linhas) {
                k -= qsizetype(v.size());
                v = pedacos(++linha, tipo);
            }
            if (k < 0 || k >= qsizetype(v.size()))
                return {};
            a = v[k].first;
            b = v[k].second;
            break;
        }
        default:
            return {};
        }
        if (a < 0 || b > total || a >= b)
            return {};
        *inicio = int(a);
        *fim = int(b);
        return textoEntre(e, posicaoDe(e, a), posicaoDe(e, b));
    }
};

// ---- what is told as it happens ------------------------------------------------------------

// Changes are taken down as Scintilla announces them (before they happen, when the offsets
// are those the screen reader knows) and told once the memo's operation is done (its change
// signal) or the editor is drawn, while the editor has the keyboard; without it they are summed
// up and the net change told when it gets the keyboard. A change too large to send as text, or
// another document shown, is told as the text replaced.
class AvisosAcessiveis final : public QObject {
public:
    AvisosAcessiveis(Memo& memo, EditorDoMemo& editor) : QObject(&editor), m_ed(&editor) {
        connect(&editor, &QsciScintillaBase::SCN_MODIFIED, this,
                [this](int posicao, int tipo, const char*, int bytes, int, int, int, int, int,
                       int) { antesDaMudanca(posicao, tipo, bytes); });
        connect(&editor, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) { conta(); });
        connect(&memo, &Memo::memoChanged, this, [this] { conta(); });
        editor.installEventFilter(this);
    }

    // The caret of an editor that has just got the keyboard, if it moved meanwhile.
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto == m_ed && evento->type() == QEvent::FocusIn)
            conta();
        return false;
    }

private:
    // Past this many characters a change is told as the text replaced rather than sent whole.
    static constexpr qint64 LimiteDeTexto = qint64(1) << 18;

    struct Mudanca {
        bool inserida;
        int posicao;
        QString texto;
    };

    void* documento() const { return m_ed->SendScintillaPtrResult(Sci::SCI_GETDOCPOINTER); }

    // The state a screen reader knows, taken afresh (when accessibility starts listening).
    void sincroniza() {
        m_sincronizado = true;
        m_doc = documento();
        m_caracteres = totalDeCaracteres(m_ed);
        m_caretPos = msg(m_ed, Sci::SCI_GETCURRENTPOS);
        m_anchorPos = msg(m_ed, Sci::SCI_GETANCHOR);
        m_caret = caractereDe(m_ed, m_caretPos);
        m_selecao = selecao();
        m_mudancas.clear();
        m_resumo = {};
        m_insercaoAberta = m_trocado = m_grande = m_trocadoFora = m_caretPorContar = false;
        m_pendente = 0;
    }

    std::pair<qint64, qint64> selecao() const {
        const long a = msg(m_ed, Sci::SCI_GETSELECTIONSTART);
        const long b = msg(m_ed, Sci::SCI_GETSELECTIONEND);
        if (a == b) {
            const qint64 c = caractereDe(m_ed, a);
            return {c, c};
        }
        return {caractereDe(m_ed, a), caractereDe(m_ed, b)};
    }

    void antesDaMudanca(int posicao, int tipo, int bytes) {
        const bool insercao = tipo & Sci::SC_MOD_BEFOREINSERT;
        if (!insercao && !(tipo & Sci::SC_MOD_BEFOREDELETE))
            return;
        if (!QAccessible::isActive()) {
            m_sincronizado = false;
            return;
        }
        if (!m_sincronizado)
            sincroniza();
        if (documento() != m_doc) {
            // Another document shown: its text is told whole once it is done.
            m_trocado = true;
            m_mudancas.clear();
            m_insercaoAberta = false;
            return;
        }
        if (m_trocado || m_grande)
            return;
        // The previous change is done by now: an insertion's text can be read.
        fechaInsercao();
        m_pendente += bytes;
        if (m_pendente > LimiteDeTexto * 4) {
            m_grande = true;
            m_mudancas.clear();
            return;
        }
        const int c = int(caractereDe(m_ed, posicao));
        if (insercao) {
            // Scintilla announces where and how much, not what: read once it is there.
            m_insercaoAberta = true;
            m_insercao = {c, posicao, bytes};
        } else {
            m_mudancas.push_back({false, c, textoEntre(m_ed, posicao, long(posicao) + bytes)});
        }
    }

    void fechaInsercao() {
        if (!std::exchange(m_insercaoAberta, false))
            return;
        m_mudancas.push_back({true, m_insercao.caractere,
                              textoEntre(m_ed, m_insercao.posicao,
                                         long(m_insercao.posicao) + m_insercao.bytes)});
    }

    // Tells what changed since the last time.
    void conta() {
        if (!QAccessible::isActive()) {
            m_sincronizado = false;
            m_mudancas.clear();
            m_resumo = {};
            return;
        }
        if (!m_sincronizado) {
            sincroniza();
            return;
        }
        QAccessibleInterface* const eu = QAccessible::queryAccessibleInterface(m_ed);
        if (!eu)
            return;
        void* const doc = documento();
        const bool outroDocumento = doc != m_doc;
        if (outroDocumento)
            m_insercaoAberta = false;
        else if (!m_trocado && !m_grande)
            fechaInsercao();

        // A screen reader speaks the changes of the text with the keyboard and reads any other
        // afresh when it gets there: an editor without the keyboard (the strip the program
        // rewrites at every key, a follower pane) sums its changes up and tells the net change
        // once, when it gets the keyboard. Its text read meanwhile is the editor's own.
        if (!m_ed->hasFocus()) {
            if (outroDocumento || m_trocado)
                m_trocadoFora = true;
            else if (!m_trocado && !m_grande)
                for (const Mudanca& m : m_mudancas)
                    resume(m.inserida, m.posicao, m.texto.size());
            m_mudancas.clear();
            m_pendente = 0;
            m_caretPorContar = true;
            return;
        }

        const bool inteiro = outroDocumento || m_grande || m_trocadoFora;
        if (!inteiro && m_resumo.existe) {
            // The changes since the summing up began are part of the net change.
            fechaInsercao();
            for (const Mudanca& m : m_mudancas)
                resume(m.inserida, m.posicao, m.texto.size());
            m_mudancas.clear();
        }
        const bool mudouTexto = inteiro || m_resumo.existe || !m_mudancas.empty();
        if (inteiro) {
            const qint64 novos = totalDeCaracteres(m_ed);
            if (m_caracteres + novos <= LimiteDeTexto) {
                QAccessibleTextUpdateEvent ev(eu, 0, QString(m_caracteres, QLatin1Char(' ')),
                                              textoEntre(m_ed, 0, comprimento(m_ed)));
                QAccessible::updateAccessibility(&ev);
            } else {
                QAccessibleEvent ev(eu, QAccessible::VisibleDataChanged);
                QAccessible::updateAccessibility(&ev);
            }
        } else if (m_resumo.existe) {
            // What was there (its length is what a screen reader's copy needs) and what is.
            const Resumo& r = m_resumo;
            if (r.velhos + (r.fim - r.ini) <= LimiteDeTexto) {
                QAccessibleTextUpdateEvent ev(
                    eu, int(r.ini), QString(r.velhos, QLatin1Char(' ')),
                    textoEntre(m_ed, posicaoDe(m_ed, r.ini), posicaoDe(m_ed, r.fim)));
                QAccessible::updateAccessibility(&ev);
            } else {
                QAccessibleEvent ev(eu, QAccessible::VisibleDataChanged);
                QAccessible::updateAccessibility(&ev);
            }
        } else {
            juntaSubstituicoes();
            for (const Mudanca& m : m_mudancas) {
                if (m.texto.isEmpty())
                    continue;
                if (m.inserida) {
                    QAccessibleTextInsertEvent ev(eu, m.posicao, m.texto);
                    QAccessible::updateAccessibility(&ev);
                } else {
                    QAccessibleTextRemoveEvent ev(eu, m.posicao, m.texto);
                    QAccessible::updateAccessibility(&ev);
                }
            }
        }
        m_mudancas.clear();
        m_resumo = {};
        m_insercaoAberta = m_trocado = m_grande = m_trocadoFora = false;
        m_pendente = 0;
        m_doc = doc;
        if (mudouTexto)
            m_caracteres = totalDeCaracteres(m_ed);

        // Likewise its caret and selection, as they stand when it gets the keyboard.
        const long caretPos = msg(m_ed, Sci::SCI_GETCURRENTPOS);
        const long anchorPos = msg(m_ed, Sci::SCI_GETANCHOR);
        if (!mudouTexto && !std::exchange(m_caretPorContar, false) && caretPos == m_caretPos &&
            anchorPos == m_anchorPos)
            return;
        m_caretPos = caretPos;
        m_anchorPos = anchorPos;
        const qint64 caret = caractereDe(m_ed, caretPos);
        if (caret != m_caret) {
            m_caret = caret;
            QAccessibleTextCursorEvent ev(eu, int(caret));
            QAccessible::updateAccessibility(&ev);
        }
        // A caret that moves with nothing selected is told by the caret's notice alone.
        const auto sel = selecao();
        const bool vazias = sel.first == sel.second && m_selecao.first == m_selecao.second;
        if (sel != m_selecao && !vazias) {
            QAccessibleTextSelectionEvent ev(eu, int(sel.first), int(sel.second));
            QAccessible::updateAccessibility(&ev);
        }
        m_selecao = sel;
    }

    // Adds one change (n characters inserted or removed at character c) to the net change:
    // the characters [ini, fim) of the text now stand where `velhos` characters stood.
    void resume(bool insercao, qint64 c, qint64 n) {
        if (n <= 0)
            return;
        Resumo& r = m_resumo;
        if (!r.existe) {
            r = {true, c, insercao ? c + n : c, insercao ? 0 : n};
            return;
        }
        if (insercao) {
            // Unchanged text between the change and the range joins the range.
            if (c < r.ini) {
                r.velhos += r.ini - c;
                r.ini = c;
            } else if (c > r.fim) {
                r.velhos += c - r.fim;
                r.fim = c;
            }
            r.fim += n;
            return;
        }
        const qint64 d = c + n;
        // Removed characters outside the range were known before, those inside were not.
        const qint64 dentro = std::max<qint64>(0, std::min(d, r.fim) - std::max(c, r.ini));
        r.velhos += n - dentro;
        if (c > r.fim)
            r.velhos += c - r.fim;
        if (d < r.ini)
            r.velhos += r.ini - d;
        const qint64 fim = std::max(r.fim, d) - n;
        r.ini = std::min(r.ini, c);
        r.fim = fim;
    }

    // A text removed and another put at the same place (a line rewritten) is told as what
    // really changed: the part between what the two have in common at either end.
    void juntaSubstituicoes() {
        for (size_t k = 0; k + 1 < m_mudancas.size(); ++k) {
            Mudanca& fora = m_mudancas[k];
            Mudanca& dentro = m_mudancas[k + 1];
            if (fora.inserida || !dentro.inserida || fora.posicao != dentro.posicao)
                continue;
            const QString& a = fora.texto;
            const QString& b = dentro.texto;
            qsizetype inicio = 0;
            const qsizetype menor = std::min(a.size(), b.size());
            while (inicio < menor && a[inicio] == b[inicio])
                ++inicio;
            qsizetype fim = 0;
            while (fim < menor - inicio && a[a.size() - 1 - fim] == b[b.size() - 1 - fim])
                ++fim;
            // Never half a CR LF at either cut.
            while (inicio > 0 && a[inicio - 1] == QLatin1Char('\r'))
                --inicio;
            while (fim > 0 && a[a.size() - fim] == QLatin1Char('\n'))
                --fim;
            fora.posicao += int(inicio);
            dentro.posicao += int(inicio);
            fora.texto = a.mid(inicio, a.size() - inicio - fim);
            dentro.texto = b.mid(inicio, b.size() - inicio - fim);
            ++k;
        }
    }

    EditorDoMemo* m_ed;
    bool m_sincronizado = false;
    void* m_doc = nullptr;
    qint64 m_caracteres = 0;
    long m_caretPos = 0;
    long m_anchorPos = 0;
    qint64 m_caret = 0;
    std::pair<qint64, qint64> m_selecao;
    std::vector<Mudanca> m_mudancas;
    // An insertion announced, its text not read yet.
    struct Insercao {
        int caractere = 0;
        int posicao = 0;
        int bytes = 0;
    } m_insercao;
    bool m_insercaoAberta = false;
    bool m_trocado = false;
    bool m_grande = false;
    qint64 m_pendente = 0;
    // The net change of the text while the editor had not the keyboard.
    struct Resumo {
        bool existe = false;
        qint64 ini = 0;
        qint64 fim = 0;
        qint64 velhos = 0;
    } m_resumo;
    // Another document was shown while the editor had not the keyboard.
    bool m_trocadoFora = false;
    // The caret or the text moved while the editor had not the keyboard: told when it gets it.
    bool m_caretPorContar = false;
};

} // namespace

QAccessibleInterface* criaEditorAcessivel(EditorDoMemo* editor) {
    return new EditorAcessivel(editor);
}

void acompanhaAcessibilidade(Memo& memo, EditorDoMemo& editor) {
    new AvisosAcessiveis(memo, editor);
}

} // namespace vr
