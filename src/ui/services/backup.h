#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <array>
#include <functional>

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
// non-empty pane to "Arq1.backup", "Arq2.backup", "Arq3.backup" in the program's folder once
// the interval has gone by. It knows the window only through the functions it is given.
class ServicoBackup : public QObject {
    Q_OBJECT

public:
    struct Ligacoes {
        // Index 0, 1, 2: English, Spanish, Portuguese.
        std::function<InstantaneoPainel(int idioma)> painel;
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

    // When the window is first shown: sets aside the copies an earlier run left (once per
    // service) and starts the clock.
    void iniciaRelogio();
    // The timer's tick.
    void RelogioTimer();
    // Writes the copies of the panes that qualify. False when one of them could not be
    // written; each file's failure is reported once until that file is written again.
    bool EfetuaBackup();
    // The executable's folder (or the one given), ending in a separator.
    QString PastaPrograma() const;
    // Minutes between backups, read anew from the settings file at every call.
    int TempoBackup() const;

    // The time of the last backup tick; invalid until the clock is started.
    QDateTime ultimoBackup() const { return FUltimoBackup; }

private:
    QDateTime agora() const;
    void relata(const QStringList& mensagens);

    Ligacoes m_lig;
    QString m_pasta;
    QDateTime FUltimoBackup;
    bool m_separados = false;
    // A file whose failure the user has already been told about: not told again until a write
    // of it succeeds.
    std::array<bool, 3> m_falhaRelatada{};
};

} // namespace vr
