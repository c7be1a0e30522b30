// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/comandos.h"

#include <QAction>
#include <QMenu>
#include <QVariant>
#include <QWidget>

namespace vr {

// Creates the window's commands and the menu entries that stand for them. A command holds the
// shortcut and the state; its entry is a separate action that copies them on each changed signal
// and passes clicks back. The entry's "comando" property points to its command, which is how
// setComandoVisivel finds the entries to show or hide.
QAction* criaComando(QWidget* janela, const char* nome, const QString& texto,
                     const QKeySequence& tecla) {
    auto* a = new QAction(texto, janela);
    a->setObjectName(QLatin1String(nome));
    a->setShortcut(tecla);
    a->setShortcutContext(Qt::WindowShortcut);
    janela->addAction(a);
    return a;
}

QAction* entradaDoComando(QMenu* menu, const char* nome, QAction* comando, QAction* antes) {
    auto* e = new QAction(menu);
    e->setObjectName(QLatin1String(nome));
    auto sync = [e, comando] {
        QString text = comando->text();
        // The shortcut goes in as text after a tab: set as a real shortcut on the entry too, the
        // same key would be ambiguous in Qt.
        if (!comando->shortcut().isEmpty())
            text += u'\t' + comando->shortcut().toString(QKeySequence::NativeText);
        e->setText(text);
        e->setEnabled(comando->isEnabled());
        e->setCheckable(comando->isCheckable());
        e->setChecked(comando->isChecked());
    };
    sync();
    QObject::connect(comando, &QAction::changed, e, sync);
    QObject::connect(e, &QAction::triggered, comando, [comando, e] {
        comando->trigger();
        // A click flips a checkable entry by itself, so the command's state is copied back even
        // when the command did not change.
        e->setChecked(comando->isChecked());
    });
    e->setProperty("comando", QVariant::fromValue(comando));
    menu->insertAction(antes, e);
    return e;
}

QAction* criaSeparador(QMenu* menu, const char* nome, QAction* antes) {
    auto* s = new QAction(menu);
    s->setSeparator(true);
    s->setObjectName(QLatin1String(nome));
    menu->insertAction(antes, s);
    return s;
}

QAction* criaOpcao(QMenu* menu, const char* nome, const QString& texto) {
    auto* a = menu->addAction(texto);
    a->setObjectName(QLatin1String(nome));
    a->setCheckable(true);
    return a;
}

void setComandoVisivel(QWidget* janela, QAction* comando, bool visivel) {
    const auto entradas = janela->findChildren<QAction*>();
    for (QAction* e : entradas) {
        if (e->property("comando").value<QAction*>() == comando)
            e->setVisible(visivel);
    }
}

} // namespace vr
