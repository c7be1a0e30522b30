// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "core/panes/idioma.h"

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

// The name of a pane's copy, from the language table ("Arq1.backup" for English).
QString nomeArquivo(Idioma idioma);

// Writes a pane's editor text (UTF-8, CR LF line ends) as a pane text file, replacing the file
// atomically, so a failed write leaves the previous copy as it was. Throws vr::Error with the
// platform's message on failure.
void gravaArquivo(const QString& caminho, QByteArrayView textoEditor);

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

// Renames the copies left in `pasta` by an earlier run to "ArqN.backup.<stamp>", the stamp
// being the time the newest of them was written, so the next copy written cannot replace what
// a crash left behind. The copies of one run form a set; the newest `guardados` sets are kept
// (the set made now always among them, even when the clock makes it look older) and the
// older ones deleted. A copy that cannot be moved or deleted is skipped and named in `erros`.
Separacao separaAnteriores(const QString& pasta, int guardados = kConjuntosGuardados);

} // namespace vr::backup
