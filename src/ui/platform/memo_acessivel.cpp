// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology sees of a memo: one editable text, the editor inside it (it takes
// the focus, so a screen reader lands there), under the memo's name and description
// (editoracessivel.cpp). The memo itself is a plain container around it, with no name or text
// of its own, so a review of the window meets each pane once.
#include <QAccessible>
#include <QAccessibleWidget>

#include "ui/platform/editoracessivel.h"
#include "ui/platform/editordomemo.h"

namespace vr {

namespace {

class MemoAcessivel final : public QAccessibleWidget {
public:
    explicit MemoAcessivel(Memo* memo) : QAccessibleWidget(memo, QAccessible::Client) {}

    // The name and description belong to the editor, the text object.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name || t == QAccessible::Description)
            return {};
        return QAccessibleWidget::text(t);
    }

    // So does the focus (the memo's hasFocus() answers for the editor, its focus proxy).
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = false;
        s.focused = false;
        return s;
    }
};

QAccessibleInterface* fabrica(const QString& classe, QObject* objeto) {
    if (classe == QLatin1String("vr::Memo")) {
        if (auto* memo = qobject_cast<Memo*>(objeto))
            return new MemoAcessivel(memo);
    } else if (classe == QLatin1String("vr::EditorDoMemo")) {
        if (auto* editor = qobject_cast<EditorDoMemo*>(objeto))
            return criaEditorAcessivel(editor);
    }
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
