// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>
#include <optional>

#include "core/panes/idioma.h"
#include "core/text/codificacao.h"
#include "ui/panes/paineis.h"

class QAction;
class QMenu;
class QWidget;

namespace vr {

struct MenusDaJanela;

class IniFile;

// Reopening at start: with its switch on, the files the panes held at the last closing are
// opened again at the next start, each at its caret line; the ones missing or unreadable are
// reported once together. With the switch off the settings file stays as it always was.
class ReaberturaArquivos : public QObject {
    Q_OBJECT
public:
    struct Ligacoes {
        Paineis paineis{};
        std::function<IniFile&()> config;
        // Opens a file into a pane as the open command does, in the encoding given when the
        // user had chosen one; throws vr::Error when it cannot.
        std::function<void(Idioma, const QString&, std::optional<codificacao::Codificacao>)>
            carrega;
        // Puts a pane's caret on a line, the other panes and the strip following.
        std::function<void(Idioma, int)> vaiParaLinha;
        // The window the report of failures is shown over.
        QWidget* janela = nullptr;
    };
    explicit ReaberturaArquivos(Ligacoes ligacoes, QObject* parent = nullptr);

    // The switch at the end of Configurações, read from the settings file at the window's
    // start.
    void criaMenu(MenusDaJanela& janela);
    // Reads the switch from the settings file.
    void leConfiguracao();
    // At closing: what the panes hold, for the next start.
    void guarda();
    // At start: the files of the last closing, into the panes that hold nothing yet.
    void reabre();

private:
    void opcaoMudou();

    Ligacoes m_ligacoes;
    QAction* mnuReabrirArquivos = nullptr;
};

} // namespace vr
