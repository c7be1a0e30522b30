// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// The words that differ between the old and the new English line of a reworded entry, for
// showing the translator what changed.
namespace vr::versao {

struct Trecho {
    qsizetype inicio = 0;
    qsizetype tamanho = 0;
    bool mudou = false;
};

struct DiferencaPalavras {
    // Each side cut into consecutive pieces covering the whole line; a piece that changed is
    // a word (or sign) the other side lacks. Blanks between kept words count as kept.
    std::vector<Trecho> antigo;
    std::vector<Trecho> novo;
};

// Words are runs of letters and digits; any other sign but a blank is a word of its own.
DiferencaPalavras diferencaPalavras(QStringView antigo, QStringView novo);

// The line as rich text for a tooltip: the text escaped, the changed pieces in bold and
// underlined.
QString marcaTrechos(QStringView linha, const std::vector<Trecho>& trechos);

} // namespace vr::versao
