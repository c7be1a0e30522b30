// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include "core/memory/armazem.h"
#include "core/text/linhaunica.h"

// How the memory's windows show stored text, which comes from outside (saved files, TMX).
namespace vr::textomemoria {

// A stretch of outside text as rich text shows it: escaped, its line breaks marked.
inline QString escapado(const QString& texto) {
    return linhaunica::comMarcaDeQuebra(texto).toHtmlEscaped();
}

// The line's text with the given stretches marked, as rich text for a label.
inline QString comMarcas(const QString& texto, const QList<memoria::Trecho>& trechos) {
    QString html;
    int pos = 0;
    for (const memoria::Trecho& t : trechos) {
        if (t.inicio < pos || t.inicio + t.tamanho > texto.size())
            continue;
        html += escapado(texto.mid(pos, t.inicio - pos));
        html += QStringLiteral("<u><b>") + escapado(texto.mid(t.inicio, t.tamanho)) +
                QStringLiteral("</b></u>");
        pos = t.inicio + t.tamanho;
    }
    html += escapado(texto.mid(pos));
    return html;
}

// A tooltip showing outside text as it is: a tooltip that looks like markup would be shown as
// rich text, so the text goes in escaped (its breaks marked), and a very long one cut short.
inline QString dicaSimples(const QString& texto) {
    constexpr int Maximo = 1000;
    QString t = texto.size() > Maximo ? texto.left(Maximo) + QChar(0x2026) : texto;
    return QStringLiteral("<qt>") + escapado(t) + QStringLiteral("</qt>");
}

inline QString nomeAlvo(memoria::Alvo a) {
    return a == memoria::Alvo::Espanhol ? QStringLiteral("Espanhol") : QStringLiteral("Português");
}

} // namespace vr::textomemoria
