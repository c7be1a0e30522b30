// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/textopainel.h"

namespace vr::textopainel {

namespace {
const QString Crlf = QStringLiteral("\r\n");
}

QStringList splitLines(const QString& crlfText) {
    // Needed because splitting an empty text would give one empty line; a text of just CR LF does
    // give one.
    if (crlfText.isEmpty())
        return {};
    QStringView texto(crlfText);
    // Only one final break goes, so "a", CR LF, CR LF gives "a" and an empty line.
    if (texto.endsWith(Crlf))
        texto.chop(2);
    QStringList linhas;
    for (QStringView linha : texto.tokenize(Crlf))
        linhas.append(linha.toString());
    return linhas;
}

QString joinLines(const QStringList& lines) {
    qsizetype tamanho = 0;
    for (const QString& l : lines)
        tamanho += l.size() + 2;
    QString texto;
    texto.reserve(tamanho);
    for (const QString& l : lines) {
        texto += l;
        texto += Crlf;
    }
    return texto;
}

qsizetype characterCount(QStringView text) {
    qsizetype n = text.size();
    // A surrogate pair is counted through its high half alone.
    for (QChar c : text) {
        if (c.isLowSurrogate())
            --n;
    }
    return n;
}

QStringView leftCharacters(QStringView text, qsizetype characters) {
    if (characters <= 0)
        return text.left(0);
    qsizetype unidades = 0;
    for (qsizetype k = 0; k < characters && unidades < text.size(); ++k) {
        // Half a pair standing alone counts as one character, so the loop always advances and
        // never reads past the end.
        const bool par = text[unidades].isHighSurrogate() && unidades + 1 < text.size() &&
                         text[unidades + 1].isLowSurrogate();
        unidades += par ? 2 : 1;
    }
    return text.left(unidades);
}

} // namespace vr::textopainel
