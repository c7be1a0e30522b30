// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/glossary/entrada.h"

namespace vr::glossario {

// Words the error for a refused file, naming the line only above 0, and flattens outside text to
// one line.
ErroFormato::ErroFormato(int linha, const QString& motivo)
    : Error(linha > 0 ? QStringLiteral("Linha %1: %2").arg(linha).arg(motivo) : motivo),
      m_linha(linha), m_motivo(motivo) {}

QString umaLinha(const QString& texto) {
    return texto.simplified();
}

} // namespace vr::glossario
