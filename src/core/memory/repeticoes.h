// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// "Preencher repetições": a line just translated fills every other untranslated line whose
// English text is the same (both trimmed), so a game's repeated lines ("Cancel", "Yes") are
// translated once. The texts are whole panes in UTF-8, split into lines where the editor
// splits them.
namespace vr::memoria {

struct Repeticoes {
    QList<int> linhas;   // the untranslated lines to fill, in order
    QByteArray traducao; // what goes into each: the line's translation (it holds no break)
};

// The repetitions of line `linha`: none when the line is out of either text, its English text
// is empty, or it is itself untranslated. Lines are split at CR LF, a lone CR and a lone LF,
// as the editor counts them, so the numbers are the editor's and filling never adds a line:
// every later line keeps its English line.
Repeticoes repeticoesDe(QByteArrayView ingles, QByteArrayView portugues, int linha);

// `portugues` with each line of `r.linhas` replaced by `r.traducao`; every other byte, the
// line breaks as they were among them, is kept.
QByteArray preencheRepeticoes(QByteArrayView portugues, const Repeticoes& r);

} // namespace vr::memoria
