// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

#include <functional>
#include <memory>

#include "core/memory/armazem.h"
#include "core/projeto/estatisticas.h"

// The memory analysis of a project: each untranslated entry is a repetition of an earlier
// untranslated entry of the project (the same English line, blanks at its ends aside, in the
// files' order), or else it stands where its best match in the memory puts it, scored as the
// memory panel scores its matches. Entries of the same English line are looked up once.
namespace vr::projeto {

// Opens a store for one worker: a store is used from one thread at a time, so each worker
// has its own. Returns null when the memory cannot be used.
using AbreArmazem = std::function<std::unique_ptr<memoria::Armazem>()>;

// Fills `exames[k].contagem.analise` for `arquivos[k]`, with `trabalhadores` stores looking
// up at the same time. False when no store could be used (the analysis is then left empty) or
// when `cancelado` answered true.
bool analisaMemoria(const QList<ArquivoProjeto>& arquivos, QList<ExameArquivo>& exames,
                    const AbreArmazem& abre, int trabalhadores,
                    const std::function<bool()>& cancelado = {});

} // namespace vr::projeto
