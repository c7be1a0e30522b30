// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include "core/projeto/textoprojeto.h"

// Checks across the files of a project, over their translated entries:
//   - the same English line translated differently in different places, listed with each
//     variant and where it stands, so the translator can choose one;
//   - different English lines translated the same, often a translation pasted on the wrong
//     line.
// Lines are compared without the blanks at their ends. English lines that differ only in
// letter case or in their closing mark ("Close", "close", "Close.") are the same line for the
// second check: one translation for all of them is expected; nor does it take translations of
// a single character (a hotkey, a list's letter).
namespace vr::projeto {

struct Lugar {
    int arquivo = 0; // index in the project's list of texts
    int linha = 0;   // from 0
    friend bool operator==(const Lugar&, const Lugar&) = default;
};

struct Variante {
    QByteArray texto; // UTF-8, trimmed
    QList<Lugar> lugares;
};

struct Inconsistencia {
    enum class Tipo { TraducoesDiferentes, MesmaTraducao };
    Tipo tipo = Tipo::TraducoesDiferentes;
    // TraducoesDiferentes: the English line, and its translations as variants;
    // MesmaTraducao: the Portuguese line, and the English lines it translates as variants.
    QByteArray comum;
    QList<Variante> variantes; // the most used first
};

// In the order of the first place of each group.
QList<Inconsistencia> inconsistencias(const QList<ArquivoProjeto>& arquivos);

// The warning a line concerned gets, for each line of file `arquivo`: its line -> the text.
QHash<int, QString> avisosDoArquivo(const QList<Inconsistencia>& lista, int arquivo);
// The same for every file at once (one pass over the list): `arquivos` entries.
QList<QHash<int, QString>> avisosPorArquivo(const QList<Inconsistencia>& lista, int arquivos);

// The warning as the report and the line's tooltip word it.
QString textoDoAviso(const Inconsistencia& i);

} // namespace vr::projeto
