// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

// Arithmetic of the line synchronisation and of the comparison strip.
namespace vr::sincronia {

// Characters of a pane line that the strip and the selection use: the read limit of a line.
inline constexpr int LimiteLinha = 4096;

// A pane line as the strip shows it: its first `limite` characters (the head), and the rest
// (the tail), which the strip does not show and its write-back puts back behind the strip's
// text, so that editing the strip never cuts a long line short.
struct PartesLinha {
    QString cabeca;
    QString cauda;
};

// With `aparada`, the strip will show the head trimmed: blanks at the cut are then inside the
// line, not at its end, and go into the tail so the write-back keeps them and the words on
// both sides of the cut do not run together.
PartesLinha divideLinha(QStringView linhaInteira, bool aparada, int limite = LimiteLinha);

// Characters a pane shows across, a partly shown one counted: width / charWidth rounded up.
// 0 when the width or the character width is not positive.
int caracteresVisiveis(double largura, double larguraCaractere);

// Columns of the previous screen kept in view after an automatic sideways step, so the
// translator still sees where the text came from.
inline constexpr int SobreposicaoHorizontal = 15;

// The horizontal offset, in characters, for a caret column when the panes show `visiveis`
// characters across: whole screens less the overlap, the division truncating towards zero
// (a negative column, from a selection extended downwards, gives a step to the left).
// `visiveis` must be at least 1.
int deslocamentoHorizontal(int coluna, int visiveis);

} // namespace vr::sincronia
