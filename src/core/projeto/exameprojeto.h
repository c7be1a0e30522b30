// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>

#include "core/checks/verificacoes.h"
#include "core/projeto/analisememoria.h"
#include "core/projeto/consistencia.h"
#include "core/projeto/estatisticas.h"
#include "core/projeto/textoprojeto.h"

// A whole project read and examined: every text's figures and warnings, the checks across
// files and, when a memory is given, the memory analysis. The files are read and checked in
// parallel, one text per task.
namespace vr::projeto {

struct OpcoesExame {
    checks::Opcoes opcoes; // its profile is chosen per text, as below
    // The check profile of every text, by name (the command line's --perfil); empty: for each
    // text the one `perfilLembrado` names for it (the translator's choice for its Portuguese
    // file), else the one its English lines suggest, as the checks room chooses.
    QString perfil;
    std::function<QString(const TextoProjeto&)> perfilLembrado; // called from the tasks
    // The warnings silenced in the list beside the settings (read already), or none.
    std::shared_ptr<const checks::AvisosIgnorados> ignorados;
    bool comTextos = true;   // word every warning (the report, the command line); else count
    AbreArmazem abreArmazem; // empty: no memory analysis
    int trabalhadoresMemoria = 4;
    std::function<bool()> cancelado;                      // asked from the tasks
    std::function<void(int feitos, int total)> progresso; // called from the tasks
};

struct Projeto {
    QString raiz; // the folder, or the English file of a project of one text
    QList<ArquivoProjeto> arquivos;
    QList<ExameArquivo> exames; // one per text, same order
    QList<Inconsistencia> inconsistencias;
    bool comAnalise = false;
    bool cancelado = false;

    Contagem total() const;
    // The texts that could not be read.
    QList<int> falhas() const;
};

// Reads and examines the texts. The warnings of the checks across files are added to the lines
// they concern (check "consistencia"), and count among each file's lines with warnings.
Projeto examinaProjeto(const QString& raiz, const QList<TextoProjeto>& textos,
                       const OpcoesExame& opcoes);

// The name the checks across files give their warnings.
inline QString nomeConsistencia() {
    return QStringLiteral("consistencia");
}

} // namespace vr::projeto
