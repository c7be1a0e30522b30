// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

#include "core/memory/armazem.h"

namespace vr::memoria {

// Opens the memory at `caminho` as the program uses it: the one place that chooses the kind of
// store (today the SQLite file; a team's server store would be chosen here), wrapped for the
// session (see ArmazemDaSessao). Never throws and never returns null: a memory that cannot be
// used gives a store in the state Indisponivel or SomenteLeitura, with its warning pending.
std::unique_ptr<Armazem> abreArmazem(const QString& caminho);

} // namespace vr::memoria
