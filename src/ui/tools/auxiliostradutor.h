// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>

class QAction;
class QMenu;
class QWidget;

namespace vr {

struct MenusDaJanela;

// "Ligar auxílios do tradutor": one entry that turns on, together, the aids a translator
// otherwise finds one by one (the marks of untranslated lines, the status bar, the checks,
// spelling, the memory panel and storing into the memory), each through its own switch in the
// window's menus, as a click on it would: each room then writes its own key and follows it.
// Switches already on stay as they are; the entry turns nothing off.
class AuxiliosTradutor : public QObject {
    Q_OBJECT
public:
    explicit AuxiliosTradutor(QWidget* janela);

    // The switches it turns on, by their names in the window's menus.
    static QStringList nomesDasOpcoes();

    // The entry at the top of Configurações.
    void criaMenu(MenusDaJanela& janela);
    // Turns every aid on; returns how many were off.
    int liga();
    // The note of the first start (no settings file yet): where the entry is.
    static QString notaPrimeiroInicio();

signals:
    void mensagem(const QString& texto);

private:
    QWidget* m_janela;
    QAction* mnuLigarAuxilios = nullptr;
};

} // namespace vr
