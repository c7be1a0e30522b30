// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tools/nwn.h"

#include <QStringView>

#include "core/panes/ordenacao.h"
#include "core/text/trim.h"

namespace vr {

namespace {

const QString kMarcador = QStringLiteral("{\\n}");

// The value carries a marker after every piece; the last one goes, and so does one at the
// very start ("3: {\n}Texto" becomes "3: Texto"). The start is recognised by its brace
// alone, so a value whose first piece begins with some other brace loses its first four
// characters as well.
QString entrada(const QString& chave, QString valor) {
    if (valor.startsWith(u'{'))
        valor.remove(0, 4);
    if (valor.endsWith(u'}'))
        valor.chop(4);
    return chave + QStringLiteral(": ") + valor;
}

bool isDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

} // namespace

QStringList ColetaEntradasNwN(const QStringList& linhas) {
    QStringList result;
    QString chave, valor;
    for (const QString& linha : linhas) {
        QString s = trimControls(linha);
        if (s.isEmpty())
            continue;
        // Translators often type "5 : text"; only the first such pair is closed up.
        if (const qsizetype at = s.indexOf(QStringLiteral(" :")); at >= 0)
            s.remove(at, 1);
        const qsizetype p = s.indexOf(u':') + 1; // 1-based; 0 when there is none
        const bool inicio = p >= 2 && p <= 7 && isDigit(s.at(p - 2)) && chave.size() <= p - 1;
        QStringView peca = s;
        if (inicio) {
            if (!chave.isEmpty()) {
                result.append(entrada(chave, valor));
                valor.clear();
            }
            chave = s.left(p - 1);
            peca = QStringView(s).sliced(p);
        }
        const QString aparada = trimControls(peca.toString());
        if (!aparada.isEmpty())
            valor += aparada + kMarcador;
    }
    if (!chave.isEmpty())
        result.append(entrada(chave, valor));
    return result;
}

QStringList CorrigeFormatacaoNwN(const QStringList& linhas, const LineCollator& collator) {
    QStringList result = ColetaEntradasNwN(linhas);
    sortLines(result, collator);
    return result;
}

} // namespace vr
