// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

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

// "Reabrir com a codificação…": the pane's file read again in the encoding the translator
// chooses, for the rare file whose encoding the guess at open got wrong. A modified pane is
// asked about first. The caret stays on its line. The room also tells, after any load, when a
// file held sequences its encoding does not allow (shown as U+FFFD, and saved so).
class ReaberturaCodificacao : public QObject {
    Q_OBJECT
public:
    struct Ligacoes {
        QWidget* janela = nullptr;
        // The pane a pane command acts on; nothing when it is not on screen.
        std::function<std::optional<Idioma>()> painelAlvo;
        // The window's one question before a modified pane's text is let go: true to go on.
        std::function<bool(Idioma)> confirma;
        // Reads the pane's file again in that encoding, as the window loads a file (throws
        // vr::Error).
        std::function<void(Idioma, codificacao::Codificacao)> recarrega;
        // Brings the panes and the strip to the line (after the text was read again).
        std::function<void(Idioma, int)> vaiParaLinha;
        // The encoding chosen for the pane, nothing when the choice was cancelled. Unset: the
        // room's own dialog.
        std::function<std::optional<codificacao::Codificacao>(Idioma, codificacao::Codificacao)>
            escolhe;
    };

    ReaberturaCodificacao(const Paineis& paineis, Ligacoes ligacoes, QObject* parent);

    // Reads the pane's file again in `codificacao`; false when there is no file or the user
    // kept the modified text. Throws vr::Error when the file cannot be read.
    bool reabre(Idioma i, codificacao::Codificacao codificacao);

    // The command and its entry in Painel, after the commands on the pane's file.
    void criaMenu(MenusDaJanela& janela);
    QAction* comando() const { return actReabreCodificacao; }

signals:
    // A note for the translator (the window shows it in the status bar).
    void mensagem(const QString& texto);

private:
    void executa();
    void recarrega(Idioma i, codificacao::Codificacao codificacao);
    std::optional<codificacao::Codificacao> dialogo(Idioma i, codificacao::Codificacao atual);
    void carregado(Idioma i);

    Paineis m_paineis;
    Ligacoes m_lig;
    QAction* actReabreCodificacao = nullptr;
};

} // namespace vr
