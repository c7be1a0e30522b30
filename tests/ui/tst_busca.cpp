// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <Qsci/qsciscintilla.h>
#include <QtTest>
#include <memory>

#include "ui/tools/buscatexto.h"
#include "ui/platform/memo.h"
#include "ui/platform/memobruto.h"

using vr::BuscaTexto;
using vr::Memo;

namespace {

// memoChanged() of a memo, as a count; -1 for any other editor.
class Mudancas {
public:
    // The cast gives null for a widget that is not a Memo, and m_spy then stays empty. Counting
    // starts here, so build this after the editor has its starting text, or loading that text
    // would be counted too.
    explicit Mudancas(QWidget* w) {
        if (auto* memo = qobject_cast<Memo*>(w))
            m_spy = std::make_unique<QSignalSpy>(memo, &Memo::memoChanged);
    }
    int contagem() const { return m_spy ? int(m_spy->count()) : -1; }
    // What contagem() should read for a memo after `n` changes.
    int esperado(int n) const { return m_spy ? n : -1; }

private:
    // Empty means the editor is not a memo. contagem() and esperado() then both give -1, so one
    // comparison serves both kinds of editor and passes for a line edit.
    std::unique_ptr<QSignalSpy> m_spy;
};

// Answers every modal message box that opens while it lives, keeping its caption and text,
// so a "not found" can be checked without a person to close it.
class Mensagens : public QObject {
public:
    // Polls with a timer, because a modal box holds up the code that opened it while its own event
    // loop still runs timers. The box is closed from inside that loop, so tests can read textos
    // right after the click. Must exist before the click that may open a box.
    Mensagens() {
        connect(&m_relogio, &QTimer::timeout, this, [this] {
            // Only message boxes are answered. The cast gives null when nothing modal is open or
            // when the modal widget is of another kind, and this tick then does nothing.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // Caption and text are joined in the form that naoEncontrado() and substituidas()
                // build, so a change to the separator has to be made in all three.
                textos << box->windowTitle() + QStringLiteral(" | ") + box->text();
                box->accept();
            }
        });
        m_relogio.start(5);
    }
    // In the order the boxes appeared. It keeps growing until a test clears it, so comparing the
    // whole list also proves that no extra box opened.
    QStringList textos;

private:
    QTimer m_relogio;
};

// Has to match the box letter for letter, with the search text as it was typed, not as it stands
// in the editor.
QString naoEncontrado(const QString& texto) {
    return QStringLiteral("Velarune | Texto não encontrado: \"%1\"").arg(texto);
}

// The singular has its own sentence: 1 gives "1 ocorrência substituída.", 3 gives "3 ocorrências
// substituídas.".
QString substituidas(int n) {
    return n == 1 ? QStringLiteral("Velarune | 1 ocorrência substituída.")
                  : QStringLiteral("Velarune | %1 ocorrências substituídas.").arg(n);
}

// "memo" is a pane's editor (UTF-8 with CR LF line ends), "lineedit" a field of the bar.
std::unique_ptr<QWidget> novoEditor(const QString& tipo, const QString& texto) {
    // Only "lineedit" is tested for; another name gets a Memo. The caret is left wherever the
    // editor puts it, so tests that depend on it set it with selecionaEm().
    if (tipo == QLatin1String("lineedit"))
        return std::make_unique<QLineEdit>(texto);
    auto memo = std::make_unique<Memo>();
    memo->assignText(texto);
    return memo;
}

// The Scintilla editor inside a memo; null for a field.
QsciScintilla* scintillaDe(QWidget* w) {
    // The pointer is borrowed from the memo and must not outlive it. A widget that is itself a
    // Scintilla editor is handled by the cast below.
    if (auto* memo = qobject_cast<Memo*>(w))
        return &vr::editorBruto(*memo);
    return qobject_cast<QsciScintilla*>(w);
}

QString textoDe(QWidget* w) {
    if (auto* memo = qobject_cast<Memo*>(w))
        return memo->wholeText();
    if (auto* sci = scintillaDe(w))
        return sci->text();
    // An unchecked cast: whatever is neither a memo nor a Scintilla editor is taken to be a
    // QLineEdit. The other helpers here make the same assumption.
    return static_cast<QLineEdit*>(w)->text();
}

// Selection as (start, selected text), in characters whatever the editor counts in.
QPair<int, QString> selecaoDe(QWidget* w) {
    if (auto* sci = scintillaDe(w)) {
        // Scintilla counts positions in UTF-8 bytes, the tests in characters. The text is cut at
        // the byte position and decoded, and what is left is counted: in "5 € — ação" the match
        // starts at byte 10, as € and — take three bytes each, which gives character 6.
        const QByteArray bytes = sci->text().toUtf8();
        const long inicio = sci->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
        return {int(QString::fromUtf8(bytes.left(inicio)).size()), sci->selectedText()};
    }
    auto* edt = static_cast<QLineEdit*>(w);
    // Without a selection QLineEdit reports a start of -1. The cursor position is returned
    // instead, as Scintilla does, where an empty selection starts at the caret.
    if (!edt->hasSelectedText())
        return {edt->cursorPosition(), QString()};
    return {edt->selectionStart(), edt->selectedText()};
}

int caretDe(QWidget* w) {
    if (auto* sci = scintillaDe(w)) {
        // The caret is the moving end of the selection, so after selecionaEm(w, 9, 13) this gives
        // 13 where selecaoDe() gives 9. Bytes are turned into characters in the same way as there.
        const long pos = sci->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
        return int(QString::fromUtf8(sci->text().toUtf8().left(pos)).size());
    }
    return static_cast<QLineEdit*>(w)->cursorPosition();
}

// Takes character positions; equal ones just place the caret.
void selecionaEm(QWidget* w, int inicio, int fim) {
    if (auto* sci = scintillaDe(w)) {
        const QString texto = sci->text();
        // The reverse conversion, characters to bytes: in "primeira ação", 9 to 13 becomes 9 to
        // 15, since ç and ã take two bytes each. The start is the anchor and the end receives the
        // caret.
        sci->SendScintilla(QsciScintillaBase::SCI_SETSEL,
                           static_cast<unsigned long>(texto.left(inicio).toUtf8().size()),
                           static_cast<long>(texto.left(fim).toUtf8().size()));
    } else {
        // QLineEdit wants a start and a length, not an end. A length of zero drops the selection
        // and moves the cursor to the start.
        static_cast<QLineEdit*>(w)->setSelection(inicio, fim - inicio);
    }
}

void desfaz(QWidget* w) {
    if (auto* memo = qobject_cast<Memo*>(w))
        memo->undo();
    else
        static_cast<QLineEdit*>(w)->undo();
}

// Never returns null: a missing dialog or control ends the whole run through qFatal(), so callers
// use the result unchecked. The control must match both the type and the object name.
template <class T> T* filho(QDialog* dlg, const char* nome) {
    T* w = dlg ? dlg->findChild<T*>(QLatin1String(nome)) : nullptr;
    if (!w)
        qFatal("control %s missing", nome);
    return w;
}

void clica(QDialog* dlg, const char* nome) {
    auto* b = filho<QPushButton>(dlg, nome);
    // click() on a disabled button does nothing, which could pass for a search without result.
    // QVERIFY leaves only this function: the calling test is marked as failed but goes on.
    QVERIFY(b->isEnabled());
    b->click();
}

const QStringList tiposDeEditor{QStringLiteral("lineedit"), QStringLiteral("memo")};

} // namespace

// Qt Test runs each slot once per row of the _data slot of the same name, where there is one. The
// tests share no state: each builds its own parent window, BuscaTexto and editor, drives the
// dialogs through their named controls and reads the editor back in characters.
class TstBusca : public QObject {
    Q_OBJECT

private slots:
    void localizaERepete_data();
    void localizaERepete();
    void dialogoDeProcura();
    void editorApagadoNaoEBuscado();
    void textoDeJogo_data();
    void textoDeJogo();
    void disponibilidade_data();
    void disponibilidade();
    void substituiUmaAUma_data();
    void substituiUmaAUma();
    void substituiTodas_data();
    void substituiTodas();
};

void TstBusca::localizaERepete_data() {
    // "achados" holds the starts of the matches in the order the search should reach them, in
    // characters. One search more than its length is made, and that one must fail.
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("busca");
    QTest::addColumn<bool>("maiusculas");
    QTest::addColumn<bool>("palavra");
    QTest::addColumn<bool>("paraCima");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QList<int>>("achados");

    const QString frase = QStringLiteral("uma ação, outra ação e mais AÇÃO");
    // "ações" is no match even inside words, because õ is not ã. The one in "reação" starts at 13
    // and drops out when whole words are asked for.
    const QString palavras = QStringLiteral("ação ações reação ação");
    for (const QString& tipo : tiposDeEditor) {
        // The editor kind is already streamed in as the first column, so the rows below begin with
        // the text. The kind in the row name keeps the names distinct between the two rounds.
        auto linha = [&](const char* nome) -> QTestData& {
            return QTest::addRow("%s: %s", qPrintable(tipo), nome) << tipo;
        };
        linha("ignoring case") << frase << "ação" << false << false << false << 0
                               << QList<int>{4, 16, 28};
        linha("folded search text")
            << frase << "AÇÃO" << false << false << false << 0 << QList<int>{4, 16, 28};
        linha("match case") << frase << "ação" << true << false << false << 0 << QList<int>{4, 16};
        linha("inside words") << palavras << "ação" << false << false << false << 0
                              << QList<int>{0, 13, 18};
        linha("whole word") << palavras << "ação" << false << true << false << 0
                            << QList<int>{0, 18};
        // The guillemets and brackets end a word, but the underscore counts as part of one, so the
        // last "ação", at 14, is not expected.
        linha("whole word between punctuation") << QStringLiteral("«ação» (ação)_ação") << "ação"
                                                << false << true << false << 0 << QList<int>{1, 8};
        linha("up from the end") << frase << "ação" << false << false << true << int(frase.size())
                                 << QList<int>{28, 16, 4};
        // The caret at 20 is exactly where the second match (16 to 19) ends. Going up, a match
        // that ends at the caret still counts.
        linha("up from the middle stops at the start")
            << frase << "ação" << false << false << true << 20 << QList<int>{16, 4};
        linha("down from the middle stops at the end")
            << frase << "ação" << false << false << false << 20 << QList<int>{28};
        linha("after three-byte characters") << QStringLiteral("5 € — ação… ação") << "ação"
                                             << false << true << false << 0 << QList<int>{6, 12};
        // The search goes on from the end of a match, not one character after its start: 0, then
        // 2, and from 4 only one letter is left.
        linha("overlapping matches down")
            << QStringLiteral("aaaaa") << "aa" << false << false << false << 0 << QList<int>{0, 2};
        // Going up, the next match must end where the last one began: 3, then 1, and then a single
        // letter remains.
        linha("overlapping matches up")
            << QStringLiteral("aaaaa") << "aa" << false << false << true << 5 << QList<int>{3, 1};
        // Letter case is folded but accents are not. With an empty list the very first click must
        // report the failure and leave the caret where it was.
        linha("nothing to find") << frase << "acao" << false << false << false << 0 << QList<int>{};
    }
    // Memo only, as a line edit holds a single line. CR and LF count as one character each: 5 + 2
    // puts the first match at 7, and 7 + 4 + 2 the second at 13.
    QTest::newRow("memo: across CR LF lines")
        << "memo" << QStringLiteral("linha\r\nação\r\nação") << "ação" << false << false
        << false << 0 << QList<int>{7, 13};
}

// The first match comes from the dialog, the rest from F3; past the last one the search
// reports the text as not found and leaves the last match selected (no wrap-around).
void TstBusca::localizaERepete() {
    QFETCH(QString, tipo);
    QFETCH(QString, texto);
    QFETCH(QString, busca);
    QFETCH(bool, maiusculas);
    QFETCH(bool, palavra);
    QFETCH(bool, paraCima);
    QFETCH(int, caret);
    QFETCH(QList<int>, achados);

    QWidget janela;
    BuscaTexto b(&janela);
    auto editor = novoEditor(tipo, texto);
    selecionaEm(editor.get(), caret, caret);
    Mensagens mensagens;

    // Opens the dialog and makes it available through findDialog(). The options are set
    // afterwards, on its controls.
    b.find(editor.get());
    QDialog* dlg = b.findDialog();
    filho<QLineEdit>(dlg, "edtProcurar")->setText(busca);
    filho<QCheckBox>(dlg, "chkDiferenciarMaiusculas")->setChecked(maiusculas);
    filho<QCheckBox>(dlg, "chkPalavraInteira")->setChecked(palavra);
    filho<QRadioButton>(dlg, paraCima ? "rbtParaCima" : "rbtParaBaixo")->setChecked(true);

    QPair<int, QString> esperado{caret, QString()};
    // One pass more than there are matches: for {4, 16, 28} the click finds 4, findNext() finds 16
    // and 28, and the fourth search fails. That pass leaves "esperado" alone, so the comparison
    // below proves the selection stayed.
    for (qsizetype i = 0; i <= achados.size(); ++i) {
        if (i == 0)
            clica(dlg, "btnLocalizarProxima");
        else
            b.findNext(editor.get());
        if (i < achados.size()) {
            // The expected selection is cut from the text, not taken from the search string, since
            // the case may differ: looking for "ação" selects "AÇÃO" at 28.
            esperado = {achados[i], texto.mid(achados[i], busca.size())};
            QVERIFY2(mensagens.textos.isEmpty(), qPrintable(mensagens.textos.join('\n')));
        } else {
            // Comparing the whole list shows that the failure was reported exactly once.
            QCOMPARE(mensagens.textos, QStringList{naoEncontrado(busca)});
        }
        QCOMPARE(selecaoDe(editor.get()), esperado);
    }
    QVERIFY(dlg->isVisible());
    QCOMPARE(textoDe(editor.get()), texto);
}

void TstBusca::dialogoDeProcura() {
    QWidget janela;
    BuscaTexto b(&janela);
    // There is no dialog until find() is first called.
    QVERIFY(!b.findDialog());
    auto sci =
        novoEditor(QStringLiteral("memo"), QStringLiteral("primeira ação\r\nsegunda ação"));
    Mensagens mensagens;

    // A one-line selection becomes the search text.
    selecionaEm(sci.get(), 9, 13);
    b.find(sci.get());
    QDialog* dlg = b.findDialog();
    QVERIFY(dlg);
    QCOMPARE(dlg->objectName(), QStringLiteral("FindDialog"));
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Procurar"));
    QCOMPARE(dlg->parentWidget(), &janela);
    QVERIFY(dlg->isVisible());
    QVERIFY(!dlg->isModal());
    auto* edt = filho<QLineEdit>(dlg, "edtProcurar");
    QCOMPARE(edt->text(), QStringLiteral("ação"));
    QVERIFY(filho<QRadioButton>(dlg, "rbtParaBaixo")->isChecked());
    QVERIFY(filho<QPushButton>(dlg, "btnLocalizarProxima")->isDefault());

    clica(dlg, "btnLocalizarProxima");
    QCOMPARE(b.searchText(), QStringLiteral("ação"));
    // The search starts after the selected "ação" at 9, so the first click already gives the
    // second one: 15 characters for the first line with its CR LF, plus 8 for "segunda ".
    QCOMPARE(selecaoDe(sci.get()), qMakePair(23, QStringLiteral("ação")));
    QCOMPARE(mensagens.textos, QStringList{});
    filho<QPushButton>(dlg, "btnCancelar")->click();
    QVERIFY(!dlg->isVisible());

    // A selection over a line break cannot be a search text: the last one is offered.
    selecionaEm(sci.get(), 0, 17);
    b.find(sci.get());
    // The same dialog object is shown again after being cancelled, which is why "edt" can still be
    // used here.
    QCOMPARE(b.findDialog(), dlg);
    QCOMPARE(edt->text(), QStringLiteral("ação"));

    // Nothing typed, nothing to press.
    edt->clear();
    QVERIFY(!filho<QPushButton>(dlg, "btnLocalizarProxima")->isEnabled());
}

// The dialog outlives the editor it was opened for; using it afterwards must not touch freed
// memory nor search anything else.
void TstBusca::editorApagadoNaoEBuscado() {
    QWidget janela;
    BuscaTexto b(&janela);
    // Never handed to the search object. It holds the same word, so a search that strayed to
    // another editor would show up as a selection or a changed text.
    auto outro = novoEditor(QStringLiteral("lineedit"), QStringLiteral("ação"));
    auto editor = novoEditor(QStringLiteral("memo"), QStringLiteral("ação"));
    b.find(editor.get());
    b.replace(editor.get());
    filho<QLineEdit>(b.findDialog(), "edtProcurar")->setText(QStringLiteral("ação"));
    filho<QLineEdit>(b.replaceDialog(), "edtProcurar")->setText(QStringLiteral("ação"));
    // Deletes the memo while both dialogs still stand open for it.
    editor.reset();

    Mensagens mensagens;
    clica(b.findDialog(), "btnLocalizarProxima");
    clica(b.replaceDialog(), "btnSubstituir");
    clica(b.replaceDialog(), "btnSubstituirTodas");
    // The clicks are silent: not even a "not found" is reported when the editor is gone.
    QCOMPARE(mensagens.textos, QStringList{});
    QCOMPARE(selecaoDe(outro.get()).second, QString());
    QCOMPARE(textoDe(outro.get()), QStringLiteral("ação"));
}

// In a translator's real file a match far down is selected and brought on screen, and its
// replacement is one change and one undo step; a read-only memo is searched, never written.
void TstBusca::textoDeJogo_data() {
    QTest::addColumn<bool>("somenteLeitura");
    QTest::newRow("editable") << false;
    QTest::newRow("read-only") << true;
}

void TstBusca::textoDeJogo() {
    QFETCH(bool, somenteLeitura);
    QWidget janela;
    janela.resize(800, 300);
    // Owned by the window, which deletes it. The search object is declared later and so goes
    // first, while the memo still exists.
    auto* memo = new Memo(&janela);
    memo->setGeometry(0, 0, 800, 300);
    memo->loadFromFile(QStringLiteral(VELARUNE_TEST_DATA "/jogos/wesnoth_BR.txt"));
    memo->setReadOnly(somenteLeitura);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    const QString antes = memo->wholeText();
    const int linha = 1504; // the only "desagradáveis" of the file
    BuscaTexto b(&janela);
    Mensagens mensagens;
    // Created after the file is loaded, so the count starts at zero.
    const Mudancas mudancas(memo);

    b.replace(memo);
    QDialog* dlg = b.replaceDialog();
    filho<QLineEdit>(dlg, "edtProcurar")->setText(QStringLiteral("DESAGRADÁVEIS"));
    filho<QLineEdit>(dlg, "edtSubstituirPor")->setText(QStringLiteral("penosos"));
    clica(dlg, "btnSubstituir");
    QCOMPARE(memo->selectedText(), QStringLiteral("desagradáveis"));
    QCOMPARE(memo->lineFromChar(memo->selStart()), linha);
    const auto [primeira, ultima] = memo->linhasNaTela();
    QVERIFY2(primeira <= linha && linha <= ultima,
             qPrintable(QStringLiteral("lines %1 to %2 on screen").arg(primeira).arg(ultima)));
    // The first click only found and selected the match; nothing has been written yet.
    QCOMPARE(mudancas.contagem(), 0);

    // Replaces the selected match, then looks for another and reports that there is none.
    // "Substituir todas" below finds nothing either, which makes the two messages and the single
    // change checked further down.
    clica(dlg, "btnSubstituir");
    clica(dlg, "btnSubstituirTodas");
    if (somenteLeitura) {
        QCOMPARE(memo->wholeText(), antes);
        QCOMPARE(mudancas.contagem(), 0);
        return;
    }
    QVERIFY(memo->getFullLine(linha).contains(QStringLiteral("muitos e penosos momentos")));
    QCOMPARE(mudancas.contagem(), 1);
    QCOMPARE(mensagens.textos, QStringList(2, naoEncontrado(QStringLiteral("DESAGRADÁVEIS"))));
    memo->undo();
    QCOMPARE(memo->wholeText(), antes);
}

void TstBusca::disponibilidade_data() {
    // Holds the kind of widget and its text as "kind:text". The kind may have a second word, as in
    // "memo viewport".
    QTest::addColumn<QString>("editor");
    QTest::addColumn<bool>("podeProcurar");

    QTest::newRow("memo") << "memo:ação" << true;
    QTest::newRow("empty memo") << "memo:" << false;
    QTest::newRow("the editor inside a memo") << "memo editor:ação" << true;
    QTest::newRow("the viewport inside a memo") << "memo viewport:ação" << true;
    QTest::newRow("field with text") << "lineedit:ação" << true;
    QTest::newRow("empty field") << "lineedit:" << false;
    QTest::newRow("password field") << "password:ação" << false;
    QTest::newRow("button") << "button:ação" << false;
    QTest::newRow("no focus") << "none:" << false;
    QTest::newRow("the find dialog's own field") << "dialog:ação" << false;
}

void TstBusca::disponibilidade() {
    QFETCH(QString, editor);
    QFETCH(bool, podeProcurar);
    // Splits at the first colon only, so the text could hold colons itself. "none:" matches no
    // branch below and leaves the focus widget null.
    const QString tipo = editor.section(u':', 0, 0);
    const QString texto = editor.section(u':', 1);

    QWidget janela;
    BuscaTexto b(&janela);
    // Used for the searches themselves, whatever widget the row asks about, so a search text can
    // be set even in the rows where nothing can be searched.
    auto pane = novoEditor(QStringLiteral("memo"), QStringLiteral("ação"));
    // Owns the widget under test. "foco" only points to it, to a part of it, or, in the dialog
    // row, to a field that belongs to the dialog.
    std::unique_ptr<QWidget> dono;
    QWidget* foco = nullptr;
    if (tipo == QLatin1String("lineedit") || tipo == QLatin1String("memo")) {
        dono = novoEditor(tipo, texto);
        foco = dono.get();
    } else if (tipo.startsWith(QLatin1String("memo "))) {
        // The focus widget of a memo is the editor inside it, or that editor's viewport.
        dono = novoEditor(QStringLiteral("memo"), texto);
        QsciScintilla* sci = scintillaDe(dono.get());
        foco = tipo.endsWith(QLatin1String("viewport")) ? sci->viewport() : sci;
    } else if (tipo == QLatin1String("password")) {
        auto* edt = new QLineEdit(texto);
        edt->setEchoMode(QLineEdit::Password);
        dono.reset(edt);
        foco = edt;
    } else if (tipo == QLatin1String("button")) {
        dono = std::make_unique<QPushButton>(texto);
        foco = dono.get();
    } else if (tipo == QLatin1String("dialog")) {
        b.find(pane.get());
        foco = filho<QLineEdit>(b.findDialog(), "edtProcurar");
        static_cast<QLineEdit*>(foco)->setText(texto);
    }

    QCOMPARE(b.canFind(foco), podeProcurar);
    // Tells the kind of widget only: an empty memo or field is still a text editor though it
    // cannot be searched. A password field, a button and null are not, and the dialog's own field
    // is one that canFind() refuses.
    QCOMPARE(BuscaTexto::isTextEditor(foco),
             tipo == QLatin1String("lineedit") || tipo == QLatin1String("dialog") ||
                 tipo.startsWith(QLatin1String("memo")));
    // False in all rows, since no search has been made yet. In the dialog row a text is already
    // typed, and typing alone does not count.
    QVERIFY(!b.canFindNext(foco));

    // Once a search has been made, find-next follows find.
    QSignalSpy mudou(&b, &BuscaTexto::searchTextChanged);
    b.find(pane.get());
    filho<QLineEdit>(b.findDialog(), "edtProcurar")->setText(QStringLiteral("ação"));
    clica(b.findDialog(), "btnLocalizarProxima");
    QCOMPARE(mudou.count(), 1);
    QCOMPARE(b.canFindNext(foco), podeProcurar);
}

void TstBusca::substituiUmaAUma_data() {
    QTest::addColumn<QString>("tipo");
    for (const QString& tipo : tiposDeEditor)
        QTest::newRow(qPrintable(tipo)) << tipo;
}

// "Substituir" first finds, then replaces what it found and moves on; a selection that is
// not a match under the current options is never replaced.
void TstBusca::substituiUmaAUma() {
    QFETCH(QString, tipo);
    QWidget janela;
    BuscaTexto b(&janela);
    auto editor = novoEditor(tipo, QStringLiteral("ação, Ação e ação"));
    // Caret to the start, or the search would miss the matches before it: a new QLineEdit has its
    // cursor at the end.
    selecionaEm(editor.get(), 0, 0);
    Mensagens mensagens;
    // A memo tells of each replacement once, before the click returns; finding is no change.
    const Mudancas mudancas(editor.get());

    b.replace(editor.get());
    QDialog* dlg = b.replaceDialog();
    QCOMPARE(dlg->objectName(), QStringLiteral("ReplaceDialog"));
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Substituir"));
    filho<QLineEdit>(dlg, "edtProcurar")->setText(QStringLiteral("ação"));
    filho<QLineEdit>(dlg, "edtSubstituirPor")->setText(QStringLiteral("opção"));

    clica(dlg, "btnSubstituir");
    QCOMPARE(textoDe(editor.get()), QStringLiteral("ação, Ação e ação"));
    QCOMPARE(selecaoDe(editor.get()), qMakePair(0, QStringLiteral("ação")));
    QCOMPARE(mudancas.contagem(), mudancas.esperado(0));

    clica(dlg, "btnSubstituir");
    QCOMPARE(textoDe(editor.get()), QStringLiteral("opção, Ação e ação"));
    // The search goes on after the new text, which is one letter longer than the old: 5 for
    // "opção" and 2 for the comma and space give 7. Case is still ignored, so "Ação" is next.
    QCOMPARE(selecaoDe(editor.get()), qMakePair(7, QStringLiteral("Ação")));
    QCOMPARE(mudancas.contagem(), mudancas.esperado(1));

    // "Ação" is selected but no longer a match once case matters: it is skipped.
    filho<QCheckBox>(dlg, "chkDiferenciarMaiusculas")->setChecked(true);
    clica(dlg, "btnSubstituir");
    QCOMPARE(textoDe(editor.get()), QStringLiteral("opção, Ação e ação"));
    QCOMPARE(selecaoDe(editor.get()), qMakePair(14, QStringLiteral("ação")));

    // The last one is replaced, then there is nothing further.
    clica(dlg, "btnSubstituir");
    QCOMPARE(textoDe(editor.get()), QStringLiteral("opção, Ação e opção"));
    QCOMPARE(mensagens.textos, QStringList{naoEncontrado(QStringLiteral("ação"))});
    // The caret ends up right after the last replacement: it starts at 14 and is 5 letters long.
    QCOMPARE(caretDe(editor.get()), 19);
    // Four clicks but two changes: the first click and the one that skipped "Ação" only moved the
    // selection.
    QCOMPARE(mudancas.contagem(), mudancas.esperado(2));

    // The replacement is one undo step.
    desfaz(editor.get());
    QCOMPARE(textoDe(editor.get()), QStringLiteral("opção, Ação e ação"));

    // Keeping the letter case, the capitalised match gets a capitalised replacement.
    filho<QCheckBox>(dlg, "chkDiferenciarMaiusculas")->setChecked(false);
    filho<QCheckBox>(dlg, "chkManterCaixa")->setChecked(true);
    // Selected by the test, not by a search. Since it matches under the options now set, a single
    // click replaces it.
    selecionaEm(editor.get(), 7, 11);
    clica(dlg, "btnSubstituir");
    QCOMPARE(textoDe(editor.get()), QStringLiteral("opção, Opção e ação"));
}

void TstBusca::substituiTodas_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("busca");
    QTest::addColumn<QString>("novo");
    QTest::addColumn<bool>("maiusculas");
    QTest::addColumn<bool>("palavra");
    QTest::addColumn<QString>("resultado");
    // Where the caret must be afterwards: at the end of the last replacement, counted in the new
    // text.
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("quantidade");
    QTest::addColumn<bool>("manterCaixa");

    for (const QString& tipo : tiposDeEditor) {
        auto linha = [&](const char* nome) -> QTestData& {
            return QTest::addRow("%s: %s", qPrintable(tipo), nome) << tipo;
        };
        // In the new text the last replacement starts at 17, after "opção, opção e re", and ends
        // at 22.
        linha("every match, before and after the caret")
            << QStringLiteral("ação, Ação e reação.") << "ação"
            << "opção" << false << false << QStringLiteral("opção, opção e reopção.") << 22 << 3
            << false;
        linha("match case and whole word")
            << QStringLiteral("ação, Ação e reação.") << "ação"
            << "opção" << true << true << QStringLiteral("opção, Ação e reação.") << 5 << 1
            << false;
        // The text put in is not searched again: two matches give two replacements, though the
        // result holds four letters "a".
        linha("replacement holding the search text")
            << QStringLiteral("a-a") << "a"
            << "aa" << false << false << QStringLiteral("aa-aa") << 5 << 2 << false;
        // The search text includes the trailing space, so a single space is left between the
        // letters. With nothing put in, the caret stays where the last match was removed, at 4,
        // before "z".
        linha("replaced by nothing") << QStringLiteral("x ação y ação z") << "ação "
                                     << "" << false << false << QStringLiteral("x y z") << 4 << 2
                                     << false;
        // The replacement is given in lower case and takes the shape of each match: first letter
        // capital, all capitals, or all small.
        linha("each match keeps its letter case")
            << QStringLiteral("Companhia, COMPANHIA e companhia.") << "companhia"
            << "empresa" << false << true << QStringLiteral("Empresa, EMPRESA e empresa.") << 26
            << 3 << true;
    }
    // 5 + 2 for the first line, 4 + 2 for the second and 5 for the last word put the caret at 18,
    // before the final line break.
    QTest::newRow("memo: over several lines")
        << "memo" << QStringLiteral("ação\r\nnada\r\nAÇÃO\r\n") << "ação"
        << "opção" << false << false << QStringLiteral("opção\r\nnada\r\nopção\r\n") << 18 << 2
        << false;
}

// Replacing all works on the whole text whatever the caret, and the whole replacement is
// undone by a single undo.
void TstBusca::substituiTodas() {
    QFETCH(QString, tipo);
    QFETCH(QString, texto);
    QFETCH(QString, busca);
    QFETCH(QString, novo);
    QFETCH(bool, maiusculas);
    QFETCH(bool, palavra);
    QFETCH(QString, resultado);
    QFETCH(int, caret);
    QFETCH(int, quantidade);
    QFETCH(bool, manterCaixa);

    QWidget janela;
    BuscaTexto b(&janela);
    auto editor = novoEditor(tipo, texto);
    // The middle of the text leaves matches on both sides of the caret: for the 20 characters of
    // the first row it is 10, with matches at 0 and 15. A replacement that ran only from the caret
    // onwards would miss some.
    const int meio = int(texto.size()) / 2;
    selecionaEm(editor.get(), meio, meio);
    Mensagens mensagens;
    const Mudancas mudancas(editor.get());

    b.replace(editor.get());
    QDialog* dlg = b.replaceDialog();
    filho<QLineEdit>(dlg, "edtProcurar")->setText(busca);
    filho<QLineEdit>(dlg, "edtSubstituirPor")->setText(novo);
    filho<QCheckBox>(dlg, "chkDiferenciarMaiusculas")->setChecked(maiusculas);
    filho<QCheckBox>(dlg, "chkPalavraInteira")->setChecked(palavra);
    filho<QCheckBox>(dlg, "chkManterCaixa")->setChecked(manterCaixa);
    clica(dlg, "btnSubstituirTodas");

    QCOMPARE(textoDe(editor.get()), resultado);
    // The user is told how many were replaced.
    QCOMPARE(mensagens.textos, QStringList{substituidas(quantidade)});
    // Emptied so that the check at the end sees only the message of the second run.
    mensagens.textos.clear();
    QCOMPARE(caretDe(editor.get()), caret);
    QCOMPARE(mudancas.contagem(), mudancas.esperado(1)); // however many matches

    desfaz(editor.get());
    QCOMPARE(textoDe(editor.get()), texto);

    // With nothing left to replace, the user is told so and the text stays as it is.
    filho<QLineEdit>(dlg, "edtProcurar")->setText(QStringLiteral("inexistente"));
    // Runs on the restored text, with the other options still as the row set them.
    clica(dlg, "btnSubstituirTodas");
    QCOMPARE(mensagens.textos, QStringList{naoEncontrado(QStringLiteral("inexistente"))});
    QCOMPARE(textoDe(editor.get()), texto);
}

// Supplies main() with a QApplication, which the widgets and the timer of Mensagens need.
QTEST_MAIN(TstBusca)
#include "tst_busca.moc"
