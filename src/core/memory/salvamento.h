// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>

#include "core/memory/armazem.h"

namespace vr::memoria {

// The pairs a save gives the memory, from the pane texts as the editors hold them (UTF-8,
// every line ending in CR LF but perhaps the last): for every index where the Portuguese line
// is translated (the rule of core/tools/traducao: not blank, not the English line), the
// English line -> Portuguese line pair; the same for the Spanish text when one is given. The
// lines are kept as they are, blanks included, so the exact lookup of the same line finds them.
// Meant for a worker thread: the save hands over the texts it already took from the editors
// (QByteArray is shared, not copied) and goes on.
QList<Par> paresDoSalvamento(const QByteArray& ingles, const QByteArray& portugues,
                             const QByteArray& espanhol, const QString& arquivo,
                             const QDateTime& quando);

} // namespace vr::memoria
