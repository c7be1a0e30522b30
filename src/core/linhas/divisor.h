// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

#include <vector>

namespace vr::linhas {

// Splits a text into lines where the editor does: at CR LF, at a lone CR and at a lone LF.
// The text of n line breaks has n + 1 lines, the last one empty after a final break; the
// empty text has one empty line. The lines come without their break, as views into the text.
class DivisorLinhas {
public:
    explicit DivisorLinhas(QByteArrayView texto) : m_p(texto.data()), m_fim(m_p + texto.size()) {}
    // False once every line was given.
    bool temMais() const { return !m_acabou; }
    // The next line; the empty view once the lines are over.
    QByteArrayView proxima();

private:
    const char* m_p;
    const char* m_fim;
    bool m_acabou = false;
};

// For the texts given (each a whole pane's text; an empty one holds no lines and is left out):
// the first line index where one text's line is empty and another's is not (empty once trimmed
// as the untranslated rule trims), a line past a text's end counting as empty. -1 when there is
// no such line or fewer than two texts hold lines.
int primeiraDiferencaVazia(const std::vector<QByteArrayView>& textos);

} // namespace vr::linhas
