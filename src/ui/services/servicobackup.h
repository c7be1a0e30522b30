// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

#include "core/panes/idioma.h"
#include "core/services/backup.h"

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
    // The encoding and line ends the pane's file is written in: its copy is written the same
    // way, so an untouched text gives the file's very bytes, and the copy reads back right.
    codificacao::Formato formato = {};
};

// The periodic backup: at each tick of the window's one-second clock, copies every modified,
// non-empty pane to its copy file (the language table's "Arq1.backup" ...; a second copy of
// the program running on the same folder writes "Arq1-2.backup" ...) in the program's folder
// once the interval has gone by. Each pane keeps its own clock: a copy that fails is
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

    // When the window is first shown: takes this run's place among the copies of the program
    // sharing the folder, sets aside the copies earlier runs left without closing (once per
    // service) and starts the clock.
    void iniciaRelogio();
    // When the window closes normally: this run's copies are set aside as a crash's would be
    // at the next start, so that start finds copies only after a run that never closed, and
    // offers them back only then; nothing stays on offer. Nothing is deleted; a copy that
    // cannot be moved stays for the next start, which tells of it. No copy is written after.
    void encerra();
    // A copy on offer was opened into its pane: its text is written to this run's copy at
    // once (when the option is on), and from then on that copy carries it, so the set-aside
    // one is no longer on offer. Failures are reported; the copy then stays on offer.
    void recuperada(Idioma idioma, const QString& copia);
    // A copy on offer holds what its pane's file holds: it is no longer on offer.
    void jaNoArquivo(const QString& copia);
    // The program is being ended from outside (a logout, a termination signal): every
    // modified, non-empty pane is written now, whatever the interval and the option, and the
    // copies and what is on offer are left in place for the next start to offer, as after a
    // crash. Returns the failures, for the caller to tell without a box (nobody is there to
    // answer one).
    QStringList guardaParaProximoInicio();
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
    // The copies on offer at start-up: those of earlier runs set aside now, and those an earlier
    // run still had on offer when it ended without closing (their set-aside paths).
    const QStringList& separados() const { return m_copiasSeparadas; }
    // The copies still on offer: those above less the ones written into this run's copies.
    const QStringList& pendentes() const { return m_execucao->pendentes(); }
    // This run's place among the copies of the program (1 for a single copy; 0 before start).
    int vaga() const { return m_execucao->vaga(); }

private:
    QDateTime agora() const;
    void relata(const QStringList& mensagens);
    // Writes the copies of the panes in `devidos`; the ones that failed are cleared from it.
    // Returns the failures to report, for the caller to report once its state is settled.
    QStringList grava(std::array<bool, Idiomas.size()>& devidos, bool relatarTodas = false);
    void vigiaConfig();
    void releTempo() const;

    Ligacoes m_lig;
    QString m_pasta;
    std::unique_ptr<backup::Execucao> m_execucao;
    // Closed normally, or ended from outside: nothing more is written or set aside.
    bool m_encerrado = false;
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
