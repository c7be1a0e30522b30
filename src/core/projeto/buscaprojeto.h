// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include "core/projeto/textoprojeto.h"

// A word or phrase looked for across the texts of a project, in the languages chosen.
namespace vr::projeto {

enum Lingua { NoIngles = 1, NoEspanhol = 2, NoPortugues = 4, EmTodas = 7 };

struct Achado {
    int arquivo = 0; // index in the project's texts
    int linha = 0;   // from 0
    QString ingles, espanhol, portugues;
};

// The lines holding `termo` in one of the `linguas`, in the texts' order and line order; at
// most `maximo`. Letter case counts only with `diferencaMaiusculas`. The texts are searched in
// parallel.
QList<Achado> procuraNoProjeto(const QList<ArquivoProjeto>& arquivos, const QString& termo,
                               int linguas, bool diferencaMaiusculas, int maximo = 10000);

} // namespace vr::projeto
