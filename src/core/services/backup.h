// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

#include "core/panes/idioma.h"
#include "core/text/codificacao.h"

class QLockFile;

// The periodic backup copies of the panes: when a tick is due, where each pane's copy goes,
// and how the copies an earlier run left behind are set aside at start-up.
namespace vr::backup {

// Whole minutes between two local date-times, without sign, cut toward zero. Taken on the
// wall clock (date and time of day as the user sees them), so a clock set forwards or
// backwards counts as time gone by in either direction.
qint64 minutosEntre(const QDateTime& ultimo, const QDateTime& agora);

// A tick is a backup tick when at least `intervalo` whole minutes lie between the last backup
// tick and now; an interval of 0 or less makes every tick one.
bool ehTickDeBackup(const QDateTime& ultimo, const QDateTime& agora, int intervalo);

// Copies of the program that run at the same time on one folder of copies each hold a numbered
// place there ("vaga"), the first free one from 1, so that none writes over another's copies
// or takes them for a crash's. Place 1 writes the copies under the names a single copy always
// used.
inline constexpr int kVagas = 64;

// The name of a pane's copy, from the language table: "Arq1.backup" for English in place 1,
// "Arq1-2.backup" in place 2.
QString nomeArquivo(Idioma idioma, int vaga = 1);
// The lock a running copy holds on its place while it runs: "Backup1.lock".
QString nomeTrava(int vaga);
// The list of the set-aside copies the run in a place still has on offer: "Backup1.pendentes".
QString nomePendentes(int vaga);

// Writes a pane's editor text (UTF-8, CR LF line ends) as a pane text file in the pane's
// encoding and line ends (Windows-1252 unless told), replacing the file atomically, so a failed
// write leaves the previous copy as it was. Throws vr::Error with the platform's message on
// failure. A copy reads back through codificacao::detecta as the text it was written from.
void gravaArquivo(const QString& caminho, QByteArrayView textoEditor,
                  const codificacao::Formato& formato = {});

// How many sets of earlier runs' copies are kept beside the current ones.
inline constexpr int kConjuntosGuardados = 10;

// The stamp a set of earlier copies carries after their name: "2026-12-16_031500".
QString carimbo(const QDateTime& quando);

struct Separacao {
    QString carimbo;       // stamp given to the copies set aside; empty when there were none
    QStringList separados; // new names of the copies set aside
    QStringList apagados;  // copies of older sets deleted to keep the count
    QStringList erros;     // one message per copy that could not be moved or deleted
};

// Renames the copies left in `pasta` by an earlier run in place `vaga` to
// "ArqN.backup.<stamp>", the stamp being the time the newest of them was written, so the next
// copy written cannot replace what a crash left behind. The copies of one run form a set; the
// newest `guardados` sets are kept (the set made now always among them, even when the clock
// makes it look older, and every set a place still has on offer) and the older ones deleted. A
// copy that cannot be moved or deleted is skipped and named in `erros`.
Separacao separaAnteriores(const QString& pasta, int vaga = 1, int guardados = kConjuntosGuardados);

// The set-aside copies listed as still on offer by the run in place `vaga`, as paths, those
// that still exist only.
QStringList lePendentes(const QString& pasta, int vaga);
// Replaces that list (atomically); an empty list removes it. Throws vr::Error on failure.
void gravaPendentes(const QString& pasta, int vaga, const QStringList& copias);

// This run's copies among those of every copy of the program sharing the folder. At start it
// takes the first free place and gathers what earlier runs left on offer: the copies of each
// place whose run ended without closing (a crash, a killed process; its lock is gone or stale)
// are set aside, together with the set-aside copies that run still had on offer. A place held
// by a running copy is left alone. What is gathered stays on offer, recorded in this place's
// list, until this run closes normally or a copy is taken back into this run's own copies: a
// second crash offers it again. Ending without `encerra` (the object destroyed) releases the
// place and leaves the copies and the list for the next start, as a crash would.
class Execucao {
public:
    explicit Execucao(QString pasta);
    ~Execucao();
    Execucao(const Execucao&) = delete;
    Execucao& operator=(const Execucao&) = delete;

    struct Inicio {
        QStringList oferta; // set-aside copies to offer, in the order found
        QStringList erros;  // one message per copy that could not be moved, deleted or listed
    };
    // Once per run, before this run writes any copy.
    Inicio inicia();

    // This run's place: 0 before `inicia`.
    int vaga() const { return m_vaga; }
    // Whether the place is held by a lock: false in a folder where no lock can be made, where
    // the program runs in place 1 as a single copy would.
    bool travada() const;
    // Where this run writes a pane's copy.
    QString caminhoCopia(Idioma idioma) const;
    // The set-aside copies still on offer.
    const QStringList& pendentes() const { return m_pendentes; }
    // A copy on offer is no longer: its text now lives in this run's copies. Throws vr::Error
    // when the list cannot be written (the copy stays on offer then).
    void retira(const QString& copia);
    // The normal close: this run's copies are set aside, nothing stays on offer and the place
    // is released. A copy that cannot be moved is named in the result.
    QStringList encerra();

private:
    QString m_pasta;
    int m_vaga = 0;
    std::unique_ptr<QLockFile> m_trava;
    QStringList m_pendentes;
};

} // namespace vr::backup
