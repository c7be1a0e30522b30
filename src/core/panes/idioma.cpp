// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/panes/idioma.h"

namespace vr {

const DadosIdioma& dadosIdioma(Idioma i) {
    // Rows follow the numeric values of Idioma, which index the table: Espanhol = 1 picks the
    // "_SP" row. Each row fills DadosIdioma by position, so swapping two QString fields there
    // would still compile but mix up the texts here.
    static const std::array<DadosIdioma, NumIdiomas> tabela{{
        {QStringLiteral("Ingles"), QStringLiteral("Arquivo em Inglês"), QStringLiteral("_EN"),
         QStringLiteral("_EN.txt"), QStringLiteral("Abrir arquivo em Inglês (_EN)"),
         QStringLiteral("Inglês"), QStringLiteral("Arq1.backup"), false, false},
        {QStringLiteral("Espanhol"), QStringLiteral("Arquivo em Espanhol"), QStringLiteral("_SP"),
         QStringLiteral("_SP.txt"), QStringLiteral("Abrir arquivo em Espanhol (_SP)"),
         QStringLiteral("Espanhol"), QStringLiteral("Arq2.backup"), true, false},
        {QStringLiteral("Portugues"), QStringLiteral("Arquivo em Português"),
         QStringLiteral("_BR"), QStringLiteral("_BR.txt"),
         QStringLiteral("Abrir arquivo em Português (_BR)"), QStringLiteral("Português"),
         QStringLiteral("Arq3.backup"), false, true},
    }};
    return tabela.at(size_t(i));
}

QString legendaVazia(Idioma i, int areas, MotivoLegenda motivo) {
    // The reason counts only in this case: with two areas, Ingles gets "Arquivo em Inglês" for a
    // layout change and a close alike.
    if (i == Ingles && areas == 1)
        return motivo == MotivoLegenda::Arranjo ? QStringLiteral("Arquivo")
                                                : QStringLiteral("Nome do Arquivo");
    return dadosIdioma(i).legendaPadrao;
}

} // namespace vr
