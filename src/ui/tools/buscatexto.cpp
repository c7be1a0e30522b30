// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/buscatexto.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/text/procura.h"
#include "ui/panes/painelidioma.h"
#include "ui/platform/memo.h"
#include "ui/sync/sincroniapaineis.h"

namespace vr {

namespace {

using procura::Criterio;
using procura::Trecho;
using procura::casaEm;


// One editor of either kind, seen as its text with a selection, both read once when the
// command starts. Positions are indexes into that text (for a memo its character indices,
// which are the text's UTF-16 indices: it holds only characters of Windows-1252).
//
// The editor is given only the final edits, not the search: searching the text here gives the
// panes and the bar's fields one and the same idea of a match, folding the case of every
// letter ("ação" finds "AÇÃO").
class Editor {
public:
    // The widget must be a Memo or a QLineEdit, as textEditorOf() returns: the casts then leave
    // exactly one pointer set, and the else branch uses m_edt without testing it.
    explicit Editor(QWidget* w) : m_memo(qobject_cast<Memo*>(w)), m_edt(qobject_cast<QLineEdit*>(w)) {
        if (m_memo) {
            m_texto = m_memo->wholeText();
            // A stretch runs from inicio up to but not including fim: a start of 5 with a length
            // of 3 gives 5 to 8.
            m_selecao.inicio = m_memo->selStart();
            m_selecao.fim = m_selecao.inicio + m_memo->selLength();
        } else {
            m_texto = m_edt->text();
            // QLineEdit reports -1 as the selection start when nothing is selected, so the cursor
            // position stands in as an empty stretch and a search still has a place to start from.
            m_selecao = m_edt->hasSelectedText()
                            ? Trecho{m_edt->selectionStart(), m_edt->selectionEnd()}
                            : Trecho{m_edt->cursorPosition(), m_edt->cursorPosition()};
        }
    }

    const QString& texto() const { return m_texto; }
    const Trecho& selecao() const { return m_selecao; }
    bool somenteLeitura() const { return m_memo ? m_memo->isReadOnly() : m_edt->isReadOnly(); }

    // Whether the selection is exactly one match, judged by the same rules as the search.
    bool selecaoCasa(const Criterio& c) const {
        // The length is compared first, so a selection that merely begins with a match does not
        // count: searching "casa", a selection of 10 to 14 can pass but 10 to 15 cannot.
        return m_selecao.fim - m_selecao.inicio == c.texto.size() &&
               casaEm(m_texto, m_selecao.inicio, c);
    }

    // Selects the match, caret at its end, and brings it into view: a line off the screen
    // comes to its middle.
    void seleciona(const Trecho& t) {
        if (m_memo)
            m_memo->selecionaNoMeio(int(t.inicio), int(t.fim));
        else
            m_edt->setSelection(int(t.inicio), int(t.fim - t.inicio));
    }

    // Replaces a stretch of the text as typing over its selection would: one edit, one undo
    // step, caret after the new text.
    void substitui(const Trecho& t, const QString& novo) {
        // m_texto and m_selecao are not refreshed by the edit, so positions taken from this object
        // no longer fit the widget afterwards. Build a new Editor to go on searching, as
        // procuraProxima() does.
        if (m_memo) {
            m_memo->replaceRange(int(t.inicio), int(t.fim), novo);
        } else {
            // insert() replaces whatever is selected, so the stretch has to be selected first;
            // without that the new text would land at the cursor and the old text would stay.
            m_edt->setSelection(int(t.inicio), int(t.fim - t.inicio));
            m_edt->insert(novo);
        }
    }

private:
    // One of these two is null, and every method picks its branch by testing m_memo.
    Memo* m_memo;
    QLineEdit* m_edt;
    QString m_texto;
    Trecho m_selecao;
};

// Only emptiness matters here, so the memo is asked through its UTF-8 view instead of wholeText().
bool temTexto(const QWidget* editor) {
    if (auto* memo = qobject_cast<const Memo*>(editor))
        return !memo->utf8View().isEmpty();
    if (auto* edt = qobject_cast<const QLineEdit*>(editor))
        return !edt->text().isEmpty();
    // Any other widget, and null too, counts as having no text, since qobject_cast gives null for
    // both.
    return false;
}

QPushButton* botao(QWidget* dono, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, dono);
    b->setObjectName(QLatin1String(nome));
    return b;
}

QCheckBox* caixa(QWidget* dono, const char* nome, const QString& texto) {
    auto* c = new QCheckBox(texto, dono);
    c->setObjectName(QLatin1String(nome));
    return c;
}

// The field of a dialog with its label; the label is the field's buddy so its access key
// reaches the field and assistive technology reads the label as the field's name.
QLineEdit* campo(QWidget* dono, const char* nome, const char* nomeRotulo, const QString& rotulo,
                 QLabel*& lbl) {
    // The field is returned and the label comes back through lbl, because the caller still has to
    // put both into its layout.
    auto* edt = new QLineEdit(dono);
    edt->setObjectName(QLatin1String(nome));
    lbl = new QLabel(rotulo, dono);
    lbl->setObjectName(QLatin1String(nomeRotulo));
    lbl->setBuddy(edt);
    return edt;
}

QDialog* novoDialogo(QWidget* janela, const char* nome, const QString& titulo) {
    auto* dlg = new QDialog(janela);
    dlg->setObjectName(QLatin1String(nome));
    dlg->setWindowTitle(titulo);
    // Not modal, so the user can go on editing with the dialog open. The editor and its selection
    // may therefore change between two clicks, and each click reads them afresh through a new
    // Editor.
    dlg->setModal(false);
    return dlg;
}

// The search buttons only make sense with something to search for, as in the system dialogs.
void ativaComTexto(QLineEdit* edt, std::initializer_list<QPushButton*> botoes) {
    // The buttons are copied into a QList because the array behind an initializer_list is gone
    // once the caller's statement ends, while this lambda runs on each later change of the text.
    auto atualiza = [botoes = QList<QPushButton*>(botoes)](const QString& t) {
        for (QPushButton* b : botoes)
            b->setEnabled(!t.isEmpty());
    };
    QObject::connect(edt, &QLineEdit::textChanged, edt, atualiza);
    // textChanged comes only with a change, so the starting state is set by hand; otherwise the
    // buttons would stay enabled over a field that begins empty.
    atualiza(edt->text());
}

} // namespace

BuscaTexto::BuscaTexto(QWidget* window) : QObject(window), m_janela(window) {}

BuscaTexto::~BuscaTexto() {
    // The dialogs are children of the window, not of this object, so they would outlive it if not
    // deleted here. For a dialog that was never built this deletes null, which does nothing.
    delete m_dlgProcura.data();
    delete m_dlgSubstitui.data();
}

// Until this is called with a sincronia, rastreia() returns at once and searches move only the
// searched editor.
void BuscaTexto::acompanha(const Paineis& paineis, SincroniaPaineis* sincronia) {
    m_paineis = paineis;
    m_sincronia = sincronia;
}

// Tells the pane synchronisation which line a search or replacement led to. The line is read from
// the memo at this moment, so call it after the selection or the text has changed. An editor that
// is no pane's memo, such as a line edit, is left alone.
void BuscaTexto::rastreia(QWidget* editor) {
    if (!m_sincronia)
        return;
    for (Idioma i : Idiomas) {
        if (m_paineis[i] && m_paineis[i]->mmoArq() == editor) {
            m_sincronia->AtualizaLinha(i, m_paineis[i]->mmoArq()->lineFromChar(-1));
            return;
        }
    }
}

QWidget* BuscaTexto::textEditorOf(QWidget* w) {
    if (!w)
        return nullptr;
    // A memo stands for itself, the editor inside it and that editor's viewport.
    if (Memo* memo = Memo::de(w))
        return memo;
    // Fields that hide or mask what is typed are refused, so a password can be neither searched
    // nor proposed as search text.
    if (auto* edt = qobject_cast<QLineEdit*>(w))
        return edt->echoMode() == QLineEdit::Normal ? w : nullptr;
    return nullptr;
}

// The cast only serves to share textEditorOf(), which hands back a non-const widget; here the
// result is just compared with null.
bool BuscaTexto::isTextEditor(const QWidget* w) {
    return textEditorOf(const_cast<QWidget*>(w)) != nullptr;
}

QWidget* BuscaTexto::alvoValido(QWidget* target) const {
    QWidget* editor = textEditorOf(target);
    if (!editor)
        return nullptr;
    // The dialogs' own fields are not something to search in.
    const QWidget* janela = editor->window();
    // A field's window() is the dialog it sits in, so comparing windows covers all fields of both
    // dialogs. Each dialog is tested first because it is built on its first use.
    if ((m_dlgProcura && janela == m_dlgProcura) || (m_dlgSubstitui && janela == m_dlgSubstitui))
        return nullptr;
    return editor;
}

bool BuscaTexto::canFind(const QWidget* focus) const {
    const QWidget* editor = alvoValido(const_cast<QWidget*>(focus));
    return editor && temTexto(editor);
}

// Stricter than findNext() itself, which opens the search dialog when there is no earlier search
// text.
bool BuscaTexto::canFindNext(const QWidget* focus) const {
    return !m_texto.isEmpty() && canFind(focus);
}

// Proposes the selected text for the search field, or else the last search, which may be empty.
// With "casa" selected the field gets "casa"; with a selection running into the next line it gets
// m_texto.
QString BuscaTexto::textoInicial(QWidget* editor) const {
    QString sel;
    if (auto* memo = qobject_cast<Memo*>(editor))
        sel = memo->selectedText();
    else if (auto* edt = qobject_cast<QLineEdit*>(editor))
        sel = edt->selectedText();
    // A selection across lines cannot be typed into a one-line field: keep the last search.
    if (sel.isEmpty() || sel.contains(u'\r') || sel.contains(u'\n'))
        return m_texto;
    return sel;
}

void BuscaTexto::mostra(QDialog* dlg, QLineEdit* campoBusca) {
    dlg->show();
    // The dialog may already be open behind another window, where show() alone would change
    // nothing.
    dlg->raise();
    dlg->activateWindow();
    campoBusca->setFocus();
    // With all of it selected, typing replaces the proposed text at once.
    campoBusca->selectAll();
}

void BuscaTexto::find(QWidget* target) {
    QWidget* editor = alvoValido(target);
    if (!editor)
        return;
    // Must come first: the fields filled in below exist only once the dialog is built.
    montaDlgProcura();
    // The editor is remembered because the focus moves into the dialog, so a later click could not
    // find it from the focus.
    m_alvoProcura = editor;
    m_edtProcura->setText(textoInicial(editor));
    // Both dialogs share m_opcoes, so the boxes are set again at each opening and show what was
    // last used in either one.
    m_chkPalavraProcura->setChecked(m_opcoes.palavraInteira);
    m_chkMaiusculasProcura->setChecked(m_opcoes.diferenciaMaiusculas);
    (m_opcoes.paraBaixo ? m_rbtParaBaixo : m_rbtParaCima)->setChecked(true);
    mostra(m_dlgProcura, m_edtProcura);
}

void BuscaTexto::findNext(QWidget* target) {
    QWidget* editor = alvoValido(target);
    if (!editor)
        return;
    // With nothing searched yet there is nothing to repeat, so the command becomes an ordinary
    // find.
    if (m_texto.isEmpty()) {
        find(editor);
        return;
    }
    procuraProxima(editor, m_opcoes.paraBaixo, m_janela ? m_janela.data() : editor->window());
}

void BuscaTexto::replace(QWidget* target) {
    QWidget* editor = alvoValido(target);
    if (!editor)
        return;
    // The replacement text and the keep-case box are not set here, so they keep what they held at
    // the previous opening.
    montaDlgSubstitui();
    m_alvoSubstitui = editor;
    m_edtSubstituiProcura->setText(textoInicial(editor));
    m_chkPalavraSubstitui->setChecked(m_opcoes.palavraInteira);
    m_chkMaiusculasSubstitui->setChecked(m_opcoes.diferenciaMaiusculas);
    mostra(m_dlgSubstitui, m_edtSubstituiProcura);
}

// Keeps the criteria that findNext() and both dialogs work from. The options are stored before the
// signal goes out, so a listener that reads them sees the new ones; the signal is sent only when
// the text itself differs.
void BuscaTexto::guardaBusca(const QString& texto, bool palavraInteira, bool diferenciaMaiusculas) {
    m_opcoes.palavraInteira = palavraInteira;
    m_opcoes.diferenciaMaiusculas = diferenciaMaiusculas;
    if (texto != m_texto) {
        m_texto = texto;
        emit searchTextChanged(m_texto);
    }
}

// Searches for m_texto with the stored options, so guardaBusca() must have run first. Going down
// starts at the end of the selection and going up at its start, which keeps the present match from
// being found again: in "casa casa" with 0 to 4 selected, the search down starts at 4 and finds 5
// to 9.
bool BuscaTexto::procuraProxima(QWidget* editor, bool paraBaixo, QWidget* donoMensagem) {
    Editor e(editor);
    const Criterio c{m_texto, m_opcoes.diferenciaMaiusculas, m_opcoes.palavraInteira};
    const Trecho achado =
        procura::procura(e.texto(), c, paraBaixo, paraBaixo ? e.selecao().fim : e.selecao().inicio);
    if (!achado.valido()) {
        naoEncontrado(donoMensagem);
        return false;
    }
    e.seleciona(achado);
    // After the selection, since the line passed on is the one the memo is on now.
    rastreia(editor);
    return true;
}

void BuscaTexto::naoEncontrado(QWidget* donoMensagem) {
    informa(donoMensagem, QStringLiteral("Texto não encontrado: \"%1\"").arg(m_texto));
}

void BuscaTexto::informa(QWidget* donoMensagem, const QString& texto) {
    QMessageBox caixa(QMessageBox::Information, QStringLiteral("Velarune"), texto, QMessageBox::Ok,
                      donoMensagem ? donoMensagem : m_janela.data());
    // The searched text is shown as typed, never as markup.
    caixa.setTextFormat(Qt::PlainText);
    // Blocks until the box is closed, so callers finish their work on the editor before calling
    // this.
    caixa.exec();
}

void BuscaTexto::localizarClicado() {
    QWidget* editor = m_alvoProcura;
    const QString texto = m_edtProcura->text();
    if (!editor || texto.isEmpty())
        return;
    guardaBusca(texto, m_chkPalavraProcura->isChecked(), m_chkMaiusculasProcura->isChecked());
    // Stored apart from guardaBusca() because the replace dialog offers no direction: its searches
    // go down and leave the direction used by findNext() as it was.
    m_opcoes.paraBaixo = m_rbtParaBaixo->isChecked();
    procuraProxima(editor, m_opcoes.paraBaixo, m_dlgProcura);
}

// The common first step of the three replace buttons: it stores the dialog's criteria and gives
// the editor, or null when there is no target or no search text. Callers can then build their
// Criterio from m_texto and m_opcoes.
QWidget* BuscaTexto::alvoDaSubstituicao() {
    QWidget* editor = m_alvoSubstitui;
    const QString texto = m_edtSubstituiProcura->text();
    if (!editor || texto.isEmpty())
        return nullptr;
    guardaBusca(texto, m_chkPalavraSubstitui->isChecked(), m_chkMaiusculasSubstitui->isChecked());
    return editor;
}

void BuscaTexto::substituirLocalizarClicado() {
    if (QWidget* editor = alvoDaSubstituicao())
        procuraProxima(editor, true, m_dlgSubstitui);
}

// Replaces the selection only if it is itself a match, then moves to the next one. With no match
// selected the first click therefore only finds, and the second replaces what was found. In a
// read-only editor it just moves on.
void BuscaTexto::substituirClicado() {
    QWidget* editor = alvoDaSubstituicao();
    if (!editor)
        return;
    Editor e(editor);
    const Criterio c{m_texto, m_opcoes.diferenciaMaiusculas, m_opcoes.palavraInteira};
    if (!e.somenteLeitura() && e.selecaoCasa(c)) {
        const Trecho sel = e.selecao();
        const QString novo = m_chkManterCaixa->isChecked()
                                 ? procura::comCaixaDe(QStringView(e.texto()).mid(
                                                           sel.inicio, sel.fim - sel.inicio),
                                                       m_edtSubstituirPor->text())
                                 : m_edtSubstituirPor->text();
        e.substitui(sel, novo);
    }
    // This reads the editor again, with the caret after the new text, so a replacement is not
    // searched again: "a" at 3 to 4 replaced by "aa" leaves the caret at 5, and the search goes on
    // from there.
    procuraProxima(editor, true, m_dlgSubstitui);
}

// Works on the whole text, whatever the selection or the stored direction.
void BuscaTexto::substituirTodasClicado() {
    QWidget* editor = alvoDaSubstituicao();
    if (!editor)
        return;
    Editor e(editor);
    if (e.somenteLeitura()) {
        informa(m_dlgSubstitui,
                QStringLiteral("Este texto é somente leitura: nada foi substituído."));
        return;
    }
    const Criterio c{m_texto, m_opcoes.diferenciaMaiusculas, m_opcoes.palavraInteira};
    // Everything from the first match to the end of the last one is rebuilt and written back
    // in one edit: one undo step, and the editor sees one change however many matches there
    // are. The caret ends after the last replacement.
    const vr::procura::Substituicao r =
        vr::procura::substituiTodas(e.texto(), c, m_edtSubstituirPor->text(),
                                    m_chkManterCaixa->isChecked());
    // No valid stretch means no match, so the editor is not touched and gets no empty undo step.
    if (!r.trecho.valido()) {
        naoEncontrado(m_dlgSubstitui);
        return;
    }
    // For "x casa y casa z" with "lar" as the new text, the stretch is 2 to 13 and the text
    // written over it is "lar y lar".
    e.substitui(r.trecho, r.novoTexto);
    // Done before the message, so the other panes have already been told of the line while the box
    // is open.
    rastreia(editor);
    informa(m_dlgSubstitui, r.quantidade == 1
                                ? QStringLiteral("1 ocorrência substituída.")
                                : QStringLiteral("%1 ocorrências substituídas.").arg(r.quantidade));
}

// Built at the first use and kept; later calls return at once.
void BuscaTexto::montaDlgProcura() {
    if (m_dlgProcura)
        return;
    QDialog* dlg = novoDialogo(m_janela, "FindDialog", QStringLiteral("Procurar"));
    QLabel* lbl = nullptr;
    m_edtProcura = campo(dlg, "edtProcurar", "lblLocalizar", QStringLiteral("Locali&zar:"), lbl);
    m_chkPalavraProcura = caixa(dlg, "chkPalavraInteira", QStringLiteral("&Palavra inteira"));
    m_chkMaiusculasProcura = caixa(dlg, "chkDiferenciarMaiusculas",
                                   QStringLiteral("&Diferenciar maiúsculas e minúsculas"));
    auto* grpDirecao = new QGroupBox(QStringLiteral("Direção"), dlg);
    grpDirecao->setObjectName(QStringLiteral("grpDirecao"));
    // The two radio buttons exclude each other because they share the group box as parent, which
    // is why find() needs to check only one of them.
    m_rbtParaCima = new QRadioButton(QStringLiteral("Para &cima"), grpDirecao);
    m_rbtParaCima->setObjectName(QStringLiteral("rbtParaCima"));
    m_rbtParaBaixo = new QRadioButton(QStringLiteral("Para &baixo"), grpDirecao);
    m_rbtParaBaixo->setObjectName(QStringLiteral("rbtParaBaixo"));
    m_rbtParaBaixo->setChecked(true);
    auto* direcao = new QVBoxLayout(grpDirecao);
    direcao->addWidget(m_rbtParaCima);
    direcao->addWidget(m_rbtParaBaixo);

    QPushButton* btnLocalizar =
        botao(dlg, "btnLocalizarProxima", QStringLiteral("&Localizar próxima"));
    // Enter in the search field presses this button.
    btnLocalizar->setDefault(true);
    QPushButton* btnCancelar = botao(dlg, "btnCancelar", QStringLiteral("Cancelar"));

    auto* linhaBusca = new QHBoxLayout;
    linhaBusca->addWidget(lbl);
    linhaBusca->addWidget(m_edtProcura, 1);
    auto* caixas = new QVBoxLayout;
    caixas->addWidget(m_chkPalavraProcura);
    caixas->addWidget(m_chkMaiusculasProcura);
    caixas->addStretch();
    auto* opcoes = new QHBoxLayout;
    opcoes->addLayout(caixas);
    opcoes->addWidget(grpDirecao);
    auto* esquerda = new QVBoxLayout;
    esquerda->addLayout(linhaBusca);
    esquerda->addLayout(opcoes);
    esquerda->addStretch();
    auto* direita = new QVBoxLayout;
    direita->addWidget(btnLocalizar);
    direita->addWidget(btnCancelar);
    direita->addStretch();
    auto* principal = new QHBoxLayout(dlg);
    principal->addLayout(esquerda, 1);
    principal->addLayout(direita);
    // The dialog keeps the size its contents ask for and cannot be resized.
    principal->setSizeConstraint(QLayout::SetFixedSize);

    ativaComTexto(m_edtProcura, {btnLocalizar});
    connect(btnLocalizar, &QPushButton::clicked, this, &BuscaTexto::localizarClicado);
    // reject() only hides the dialog, which stays ready for the next opening.
    connect(btnCancelar, &QPushButton::clicked, dlg, &QDialog::reject);
    // Set once everything is in place: this pointer is what the guard above and alvoValido() go
    // by.
    m_dlgProcura = dlg;
}

void BuscaTexto::montaDlgSubstitui() {
    if (m_dlgSubstitui)
        return;
    QDialog* dlg = novoDialogo(m_janela, "ReplaceDialog", QStringLiteral("Substituir"));
    QLabel* lblLocalizar = nullptr;
    QLabel* lblSubstituirPor = nullptr;
    // The object names repeat those of the search dialog, so a lookup by name has to start from
    // the dialog meant.
    m_edtSubstituiProcura =
        campo(dlg, "edtProcurar", "lblLocalizar", QStringLiteral("Locali&zar:"), lblLocalizar);
    m_edtSubstituirPor = campo(dlg, "edtSubstituirPor", "lblSubstituirPor",
                               QStringLiteral("Substituir p&or:"), lblSubstituirPor);
    m_chkPalavraSubstitui = caixa(dlg, "chkPalavraInteira", QStringLiteral("&Palavra inteira"));
    m_chkMaiusculasSubstitui = caixa(dlg, "chkDiferenciarMaiusculas",
                                     QStringLiteral("&Diferenciar maiúsculas e minúsculas"));
    // "Companhia" -> "Empresa", "COMPANHIA" -> "EMPRESA", "companhia" -> "empresa".
    m_chkManterCaixa = caixa(dlg, "chkManterCaixa",
                             QStringLiteral("&Manter maiúsculas e minúsculas de cada ocorrência"));

    QPushButton* btnLocalizar =
        botao(dlg, "btnLocalizarProxima", QStringLiteral("&Localizar próxima"));
    btnLocalizar->setDefault(true);
    QPushButton* btnSubstituir = botao(dlg, "btnSubstituir", QStringLiteral("&Substituir"));
    QPushButton* btnSubstituirTodas =
        botao(dlg, "btnSubstituirTodas", QStringLiteral("Substituir &todas"));
    QPushButton* btnCancelar = botao(dlg, "btnCancelar", QStringLiteral("Cancelar"));

    auto* campos = new QGridLayout;
    campos->addWidget(lblLocalizar, 0, 0);
    campos->addWidget(m_edtSubstituiProcura, 0, 1);
    campos->addWidget(lblSubstituirPor, 1, 0);
    campos->addWidget(m_edtSubstituirPor, 1, 1);
    auto* esquerda = new QVBoxLayout;
    esquerda->addLayout(campos);
    esquerda->addWidget(m_chkPalavraSubstitui);
    esquerda->addWidget(m_chkMaiusculasSubstitui);
    esquerda->addWidget(m_chkManterCaixa);
    esquerda->addStretch();
    auto* direita = new QVBoxLayout;
    direita->addWidget(btnLocalizar);
    direita->addWidget(btnSubstituir);
    direita->addWidget(btnSubstituirTodas);
    direita->addWidget(btnCancelar);
    direita->addStretch();
    auto* principal = new QHBoxLayout(dlg);
    principal->addLayout(esquerda, 1);
    principal->addLayout(direita);
    principal->setSizeConstraint(QLayout::SetFixedSize);

    // Only the search field decides: an empty replacement is allowed and deletes the matches.
    ativaComTexto(m_edtSubstituiProcura, {btnLocalizar, btnSubstituir, btnSubstituirTodas});
    connect(btnLocalizar, &QPushButton::clicked, this, &BuscaTexto::substituirLocalizarClicado);
    connect(btnSubstituir, &QPushButton::clicked, this, &BuscaTexto::substituirClicado);
    connect(btnSubstituirTodas, &QPushButton::clicked, this, &BuscaTexto::substituirTodasClicado);
    connect(btnCancelar, &QPushButton::clicked, dlg, &QDialog::reject);
    m_dlgSubstitui = dlg;
}

} // namespace vr
