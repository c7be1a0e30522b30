// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace vr {

inline const QString TituloAplicacao = QStringLiteral("Velarune");

// The window's caption for an activity: "Velarune -> " and the activity while a long
// operation runs; the plain title for none (when an operation ends, also after an error, the
// caption is the plain title again, not whatever it was before).
inline QString tituloDaAtividade(const QString& atividade) {
    return atividade.isEmpty() ? TituloAplicacao
                               : TituloAplicacao + QStringLiteral(" -> ") + atividade;
}

} // namespace vr
