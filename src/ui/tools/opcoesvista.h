// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>

#include "ui/panes/paineis.h"

class QAction;
class QMenu;

namespace vr {

struct MenusDaJanela;

class IniFile;

// How the panes show their text, and whether the source panes take edits: a background on the
// caret's line, the line numbers (the entries' numbers, from 1 as the line label counts them)
// and "Proteger os arquivos de origem", which makes the English and Spanish panes read-only for
// the user (typing, paste, drops, replace, and the strip's lines of those panes), said in their
// headers. Each switch is off by default and kept under its own key.
class OpcoesVista : public QObject {
    Q_OBJECT
public:
    OpcoesVista(const Paineis& paineis, QObject* parent);

    // The three switches at the end of Configurações, kept in the window's settings file and
    // read from it at the window's start.
    void criaMenu(MenusDaJanela& janela);
    // Reads the switches from the settings file and follows them.
    void leConfiguracao();

private:
    void aplica();
    void opcaoMudou(QAction* opcao, const QString& chave);

    Paineis m_paineis;
    std::function<IniFile&()> m_config;
    QAction *mnuDestacaLinhaCursor = nullptr, *mnuNumerosDeLinha = nullptr,
            *mnuProtegeArquivosOrigem = nullptr;
};

} // namespace vr
