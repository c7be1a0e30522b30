// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/memory/abertura.h"

#include "core/memory/armazemsqlite.h"
#include "core/memory/sessao.h"

namespace vr::memoria {

// Opens the SQLite file at once, in the inner store's constructor, then hands that store's
// ownership to the session wrapper.
std::unique_ptr<Armazem> abreArmazem(const QString& caminho) {
    return std::make_unique<ArmazemDaSessao>(std::make_unique<ArmazemSqlite>(caminho));
}

} // namespace vr::memoria
