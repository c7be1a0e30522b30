// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include "core/glossary/termos.h"

namespace vr::glossario {

// What the glossary finds wrong in a Portuguese line: a term of the English line none of
// whose translations (of any of its entries, in any inflected form) the Portuguese line
// uses, or a translation the glossary forbids used for it.
struct Falha {
    enum class Tipo { SemTraducao, Proibida };
    Tipo tipo;
    Ocorrencia ocorrencia;
    QString proibida; // for Proibida: the forbidden translation found
};

// The failures of a line pair, in the order of the terms in the English line. A Portuguese
// line empty once trimmed fails nothing (it is untranslated, another mark's business), nor
// does a term whose entries give no translation.
QList<Falha> confere(Termos& termos, QStringView ingles, QStringView portugues);

// Whether the pair fails, over the lines as the editors hold them (UTF-8): the same answer as
// `confere` giving anything, without converting the lines, for a pass over a whole file.
bool falha(Termos& termos, QByteArrayView ingles, QByteArrayView portugues);

// A failure worded for the user, naming the term and the translation expected:
// "Termo do glossário “station”: use “estação”".
QString textoFalha(const Termos& termos, const Falha& falha, QStringView ingles);

} // namespace vr::glossario
