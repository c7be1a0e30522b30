// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology sees of a memo: an editable text under the memo's own name and
// description, with the text, caret and selection of the editor inside it. The editor is the
// memo's only child in the accessible tree (it takes the focus, so a screen reader lands on
// it), under the same name.
#include <QAccessible>
#include <QAccessibleWidget>

#include "core/text/codec.h"
#include "ui/platform/editordomemo.h"

namespace vr {

namespace {

// Stands in for the editor: nothing about the text is stored here, and each query or edit looks up
// the editor's own accessible interface and hands the call over with offsets unchanged. Reads go
// straight through texto(), while edits go through edita(), which adds the batch. When the lookup
// gives nothing, reads answer with neutral values and edits do nothing.
class MemoAcessivel : public QAccessibleWidget,
                      public QAccessibleTextInterface,
                      public QAccessibleEditableTextInterface {
public:
    explicit MemoAcessivel(Memo* memo) : QAccessibleWidget(memo, QAccessible::EditableText) {}

    // The two text interfaces are offered just while the editor's interface has them. The result
    // is a bare void*, so each base must be cast to explicitly: with several base classes their
    // addresses inside the object differ, and returning plain `this` would make the caller use the
    // wrong one.
    void* interface_cast(QAccessible::InterfaceType tipo) override {
        if (tipo == QAccessible::TextInterface && texto())
            return static_cast<QAccessibleTextInterface*>(this);
        if (tipo == QAccessible::EditableTextInterface && editavel())
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(tipo);
    }

    // Focus, editability and the like are the editor's.
    QAccessible::State state() const override {
        QAccessibleInterface* e = editor();
        return e ? e->state() : QAccessibleWidget::state();
    }

    // The content (Value) is asked of the editor; name, description and the rest come from the
    // memo's widget, as does Value when there is no editor interface.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            if (QAccessibleInterface* e = editor())
                return e->text(t);
        }
        return QAccessibleWidget::text(t);
    }

    // ---- text ----------------------------------------------------------------------------
    void selection(int indice, int* inicio, int* fim) const override {
        *inicio = *fim = 0;
        // The range was zeroed first, so without an editor the caller reads an empty selection,
        // not uninitialised numbers.
        if (auto* t = texto())
            t->selection(indice, inicio, fim);
    }
    int selectionCount() const override { return texto() ? texto()->selectionCount() : 0; }
    void addSelection(int inicio, int fim) override {
        if (auto* t = texto())
            t->addSelection(inicio, fim);
    }
    void removeSelection(int indice) override {
        if (auto* t = texto())
            t->removeSelection(indice);
    }
    void setSelection(int indice, int inicio, int fim) override {
        if (auto* t = texto())
            t->setSelection(indice, inicio, fim);
    }
    int cursorPosition() const override { return texto() ? texto()->cursorPosition() : 0; }
    void setCursorPosition(int posicao) override {
        if (auto* t = texto())
            t->setCursorPosition(posicao);
    }
    QString text(int inicio, int fim) const override {
        return texto() ? texto()->text(inicio, fim) : QString();
    }
    QString textBeforeOffset(int posicao, QAccessible::TextBoundaryType limite, int* inicio,
                             int* fim) const override {
        *inicio = *fim = -1;
        // Offsets of -1 with an empty string tell the caller that no segment was found.
        return texto() ? texto()->textBeforeOffset(posicao, limite, inicio, fim) : QString();
    }
    QString textAfterOffset(int posicao, QAccessible::TextBoundaryType limite, int* inicio,
                            int* fim) const override {
        *inicio = *fim = -1;
        return texto() ? texto()->textAfterOffset(posicao, limite, inicio, fim) : QString();
    }
    QString textAtOffset(int posicao, QAccessible::TextBoundaryType limite, int* inicio,
                         int* fim) const override {
        *inicio = *fim = -1;
        return texto() ? texto()->textAtOffset(posicao, limite, inicio, fim) : QString();
    }
    int characterCount() const override { return texto() ? texto()->characterCount() : 0; }
    QRect characterRect(int posicao) const override {
        return texto() ? texto()->characterRect(posicao) : QRect();
    }
    int offsetAtPoint(const QPoint& ponto) const override {
        return texto() ? texto()->offsetAtPoint(ponto) : -1;
    }
    void scrollToSubstring(int inicio, int fim) override {
        if (auto* t = texto())
            t->scrollToSubstring(inicio, fim);
    }
    QString attributes(int posicao, int* inicio, int* fim) const override {
        *inicio = *fim = posicao;
        // Without an editor the run is empty at the position asked: 7 gives 7 and 7.
        return texto() ? texto()->attributes(posicao, inicio, fim) : QString();
    }

    // ---- editing: one change of the memo each, with only what its file can hold ----------
    void deleteText(int inicio, int fim) override {
        edita([&](QAccessibleEditableTextInterface* e) { e->deleteText(inicio, fim); });
    }
    // This path goes to the editor's interface and not through Memo's own slots, so the text is
    // limited to Windows-1252 here, before it is handed over.
    void insertText(int posicao, const QString& novo) override {
        edita([&](QAccessibleEditableTextInterface* e) {
            e->insertText(posicao, cp1252::representable(novo));
        });
    }
    // Scintilla reports a replacement as a deletion and an insertion; the batch in edita() turns
    // the two into one memoChanged().
    void replaceText(int inicio, int fim, const QString& novo) override {
        edita([&](QAccessibleEditableTextInterface* e) {
            e->replaceText(inicio, fim, cp1252::representable(novo));
        });
    }

private:
    // The constructor takes nothing but a Memo, so the static cast matches the object's type.
    Memo* memo() const { return static_cast<Memo*>(object()); }
    // Qt keeps the returned interface in its cache and owns it, so callers must not delete it.
    QAccessibleInterface* editor() const {
        EditorDoMemo* e = EditorDoMemo::de(*memo());
        return e ? QAccessible::queryAccessibleInterface(e) : nullptr;
    }
    QAccessibleTextInterface* texto() const {
        QAccessibleInterface* e = editor();
        return e ? e->textInterface() : nullptr;
    }
    QAccessibleEditableTextInterface* editavel() const {
        QAccessibleInterface* e = editor();
        return e ? e->editableTextInterface() : nullptr;
    }
    // Runs `f` inside an editor batch. A non-null editavel() already proves that de() found an
    // editor, so its result is used without a second check.
    template <class F> void edita(F&& f) {
        if (auto* e = editavel())
            EditorDoMemo::de(*memo())->emLote([&] { f(e); });
    }
};

// Qt tries the class names from the object's own class up through its bases, so a subclass of Memo
// gets here too. Null leaves other classes to the remaining factories; a returned interface passes
// to Qt's ownership.
QAccessibleInterface* fabrica(const QString& classe, QObject* objeto) {
    if (classe == QLatin1String("vr::Memo"))
        if (auto* memo = qobject_cast<Memo*>(objeto))
            return new MemoAcessivel(memo);
    return nullptr;
}

} // namespace

// The static local runs the installation once, however often this is called. Call it before a
// memo's interface is first asked for, since Qt caches the one it finds then.
void instalaAcessibilidadeDoMemo() {
    static const bool instalada = [] {
        QAccessible::installFactory(fabrica);
        return true;
    }();
    Q_UNUSED(instalada);
}

} // namespace vr
