// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "core/panes/idioma.h"

// After a crash the last backup copies are the translator's only record of unsaved work. At
// start-up the copies the previous run left are set aside under a stamp (core/services/backup);
// these functions pick, from that set, the ones worth offering back.
namespace vr::recuperacao {

struct Copia {
    Idioma idioma = Ingles;
    QString caminho;  // the set-aside copy, "…/Arq3.backup.2026-12-16_103000"
    QDateTime quando; // when it was written
    qint64 tamanho = 0;
};

struct Levantamento {
    QList<Copia> copias;     // in the order of the languages
    QStringList jaNoArquivo; // copies left out because their pane's file holds the same bytes
    QStringList erros;       // one message per copy that could not be read; it is not offered
};

// The pane a copy belongs to, from its name ("Arq2.backup.<stamp>" is the Spanish pane's);
// nullopt for a name of no pane.
std::optional<Idioma> idiomaDaCopia(const QString& caminho);

// The copies among `separados` (the paths the start-up set aside) that hold something the panes
// would not show anyway: a copy whose bytes equal the file its pane opened (`arquivoDoPainel`
// gives that file's path, empty for a pane without one) is left out; so is a name of no pane.
// Each copy is read once to compare it; one that cannot be read is named in `erros`.
Levantamento levanta(const QStringList& separados,
                     const std::function<QString(Idioma)>& arquivoDoPainel);

// Which copies start ticked: for each language whose pane is free (`ocupado` false), the most
// recently written of its copies; none where the pane already holds text. A pane takes one
// text, so at most one copy per language is ever ticked.
QList<bool> marcadasDeInicio(const QList<Copia>& copias,
                             const std::function<bool(Idioma)>& ocupado);

// One line for the list the user chooses from: language, time and size,
// "Português — 16/12/2026 10:30:00 — 1.234 bytes".
QString descricao(const Copia& copia);

} // namespace vr::recuperacao
