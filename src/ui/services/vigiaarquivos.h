// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <functional>

#include "ui/panes/paineis.h"

class QFileSystemWatcher;
class QWidget;

namespace vr {

class PainelIdioma;

// Watches the file of every pane that holds one, so that another program's change to it is
// never lost without a word. A pane without changes of its own is read again, and the window is
// given a note; a pane with changes asks whether to reload it (its changes lost) or to keep the
// translator's text; a file deleted or moved away is reported, the pane keeping its text marked
// modified so that closing asks before it is lost. A save over a file changed since the pane read
// or wrote it asks first (Substituir / Cancelar).
//
// The pane's own saves are recognised by what the pane recorded of the file, so they never count
// as a change. A burst of changes (a program that writes in several steps, or saves by renaming
// a new file over the old) is looked at once, a moment after it ends; nothing is asked while
// another modal window is up, and each change is asked about once.
class VigiaArquivos : public QObject {
    Q_OBJECT
public:
    struct Ligacoes {
        // Reads the pane's file into it again, as the window opens a file; throws vr::Error.
        std::function<void(Idioma)> recarrega;
        QWidget* janela = nullptr;
    };

    VigiaArquivos(const Paineis& paineis, Ligacoes ligacoes, QObject* parent = nullptr);

    // The files whose changes the watcher is waiting on (for tests): every pane's file and
    // its folder.
    QStringList vigiados() const;

signals:
    // A short note for the status bar ("... foi recarregado").
    void aviso(const QString& texto);

private:
    void atualizaVigia();
    void mudou(const QString& caminho);
    void verifica();
    void verificaPainel(Idioma i);
    bool confirmaSobrescrita(PainelIdioma& p);

    Paineis m_paineis;
    Ligacoes m_lig;
    QFileSystemWatcher* m_vigia = nullptr;
    QTimer* m_espera = nullptr;
    QElapsedTimer m_desde;
    std::array<bool, NumIdiomas> m_pendente{};
    bool m_perguntando = false;
};

} // namespace vr
