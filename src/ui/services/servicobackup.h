// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

#include "core/panes/idioma.h"

class QFileSystemWatcher;

namespace vr {

class IniFile;

// What the backup needs to know of one pane at a tick.
struct InstantaneoPainel {
    bool temLinhas = false;  // the pane holds at least one line (its text is not empty)
    bool modificado = false; // the pane's modified flag
    // The pane's whole editor text (UTF-8, CR LF line ends, as the editor holds it). Asked for
    // only when the pane is written, so unmodified panes are never copied.
    std::function<QByteArray()> texto;
};

// The periodic backup: at each tick of the window's one-second clock, copies every modified,
// non-empty pane to its copy file (the language table's "Arq1.backup" ...) in the program's
// folder once the interval has gone by. Each pane keeps its own clock: a copy that fails is
// tried again at the next tick, while the copies that succeeded wait for the next interval.
// It knows the window only through the functions it is given.
class ServicoBackup : public QObject {
    Q_OBJECT

public:
    struct Ligacoes {
        std::function<InstantaneoPainel(Idioma)> painel;
        // The check mark of the option menu item.
        std::function<bool()> opcaoLigada;
        // The open settings file.
        std::function<IniFile&()> config;
        // Sets the window's caption.
        std::function<void(const QString&)> legenda;
        // Shows a failure in the application's error box.
        std::function<void(const QString&)> relataErro;
        // Folder of the copies, ending in a separator; empty: the executable's folder.
        QString pasta;
        // Current local date and time; empty: the system clock.
        std::function<QDateTime()> agora;
    };

    explicit ServicoBackup(Ligacoes ligacoes, QObject* parent = nullptr);
    ~ServicoBackup() override;

    // When the window is first shown: sets aside the copies an earlier run left (once per
    // service) and starts the clock.
    void iniciaRelogio();
    // When the window closes normally: this run's copies are set aside as a crash's would be
    // at the next start, so that start finds copies only after a run that never closed, and
    // offers them back only then. Nothing is deleted; a copy that cannot be moved stays for
    // the next start, which tells of it.
    void encerra();
    // The timer's tick.
    void RelogioTimer();
    // Writes the copies of the panes that qualify. False when one of them could not be
    // written; each file's failure is reported once until that file is written again.
    bool EfetuaBackup();
    // The executable's folder (or the one given), ending in a separator.
    QString PastaPrograma() const;
    // Minutes between backups. The settings file is read again only when it changes on disk
    // (watched with its folder, so a file replaced by renaming is seen too), so an interval
    // edited by hand takes effect within a moment without the file being opened every second.
    int TempoBackup() const;

    // The oldest of the panes' clocks: the time of the last backup tick that every pane's copy
    // went through; invalid until the clock is started.
    QDateTime ultimoBackup() const;
    // The clock of one pane.
    QDateTime ultimoBackup(Idioma i) const { return m_ultimo[i]; }
    // The copies of the previous run set aside at start-up (their new paths).
    const QStringList& separados() const { return m_copiasSeparadas; }

private:
    QDateTime agora() const;
    void relata(const QStringList& mensagens);
    // Writes the copies of the panes in `devidos`; the ones that failed are cleared from it.
    // Returns the failures to report, for the caller to report once its state is settled.
    QStringList grava(std::array<bool, Idiomas.size()>& devidos);
    void vigiaConfig();
    void releTempo() const;

    Ligacoes m_lig;
    QString m_pasta;
    std::array<QDateTime, Idiomas.size()> m_ultimo;
    bool m_separados = false;
    QStringList m_copiasSeparadas;
    // A file whose failure the user has already been told about: not told again until a write
    // of it succeeds.
    std::array<bool, Idiomas.size()> m_falhaRelatada{};
    QFileSystemWatcher* m_vigia = nullptr;
    // The interval as last read; read anew at every tick when the file cannot be watched.
    mutable int m_tempo = 0;
    mutable bool m_tempoLido = false;
    bool m_vigiando = false;
};

} // namespace vr
