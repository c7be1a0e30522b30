// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/procura.h"

namespace vr::procura {

namespace {

// Finds, tests and replaces text on plain strings. procura lets Qt's search propose a position and
// casaEm accept or refuse it, which is where the whole-word rule comes in. substituiTodas calls
// procura repeatedly over the original text and builds the replaced stretch on the side, asking
// comCaixaDe for the letter case when wanted.
Qt::CaseSensitivity sensibilidade(const Criterio& c) {
    return c.diferenciaMaiusculas ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

} // namespace

bool ehCaractereDePalavra(QChar c) {
    return c.isLetterOrNumber() || c.isMark() || c == u'_';
}

bool casaEm(QStringView texto, qsizetype pos, const Criterio& c) {
    const qsizetype n = c.texto.size();
    if (n == 0 || pos < 0 || pos + n > texto.size())
        return false;
    if (texto.mid(pos, n).compare(c.texto, sensibilidade(c)) != 0)
        return false;
    if (c.palavraInteira) {
        // Only the characters just outside the match are looked at, and an edge of the text counts
        // as a word boundary.
        if (pos > 0 && ehCaractereDePalavra(texto[pos - 1]))
            return false;
        if (pos + n < texto.size() && ehCaractereDePalavra(texto[pos + n]))
            return false;
    }
    return true;
}

Trecho procura(QStringView texto, const Criterio& c, bool paraBaixo, qsizetype de) {
    const qsizetype n = c.texto.size();
    if (n == 0)
        return {};
    if (paraBaixo) {
        // A negative start would make indexOf count from the end of the text, hence the floor at
        // 0. A refused candidate moves the search on by one unit, so overlapping matches are still
        // tried.
        for (qsizetype pos = std::max<qsizetype>(de, 0); pos + n <= texto.size(); ++pos) {
            pos = texto.indexOf(c.texto, pos, sensibilidade(c));
            if (pos < 0)
                break;
            if (casaEm(texto, pos, c))
                return {pos, pos + n};
        }
    } else {
        // The last start whose match ends by `de`: with 10 units, a search text of 3 and `de` 20,
        // it is 7. The loop must stop below 0, since lastIndexOf reads a negative start as counted
        // from the end.
        for (qsizetype pos = std::min(de, texto.size()) - n; pos >= 0; --pos) {
            pos = texto.lastIndexOf(c.texto, pos, sensibilidade(c));
            if (pos < 0)
                break;
            if (casaEm(texto, pos, c))
                return {pos, pos + n};
        }
    }
    return {};
}

QString comCaixaDe(QStringView achado, const QString& novo) {
    int letras = 0;
    int maiusculas = 0;
    bool primeiraMaiuscula = false;
    for (qsizetype k = 0; k < achado.size(); ++k) {
        // Whole code points, so a letter outside the basic plane is one letter.
        const char32_t ch = QChar::isHighSurrogate(achado[k].unicode()) && k + 1 < achado.size()
                                ? QChar::surrogateToUcs4(achado[k], achado[k + 1])
                                : achado[k].unicode();
        if (ch > 0xFFFF)
            ++k;
        if (!QChar::isLetter(ch))
            continue;
        // A letter without case ("ª", CJK) is neither.
        const bool maiuscula = QChar::isUpper(ch) || QChar::isTitleCase(ch);
        if (letras == 0)
            primeiraMaiuscula = maiuscula;
        ++letras;
        maiusculas += maiuscula ? 1 : 0;
        // One letter without case is enough to leave `novo` as typed.
        if (!maiuscula && !QChar::isLower(ch))
            return novo;
    }
    if (letras == 0)
        return novo;
    // A lone capital goes on to the capital-first case below: "A" turns "empresa" into "Empresa",
    // not "EMPRESA".
    if (maiusculas == letras && letras > 1)
        return novo.toUpper();
    if (maiusculas == 0)
        return novo.toLower();
    if (primeiraMaiuscula && maiusculas == 1) {
        QString r = novo;
        for (qsizetype k = 0; k < r.size(); ++k) {
            // Leading signs are passed over, so "(empresa)" becomes "(Empresa)".
            if (r[k].isLetter()) {
                // One letter may become two ("ß" -> "SS" would not happen at a start, but a
                // ligature can): the capital form of the whole letter goes in its place.
                r.replace(k, 1, QString(r[k]).toUpper());
                break;
            }
        }
        return r;
    }
    return novo;
}

Substituicao substituiTodas(QStringView texto, const Criterio& c, const QString& novo,
                            bool manterCaixa) {
    Substituicao r;
    Trecho achado = procura(texto, c, true, 0);
    if (!achado.valido())
        return r;
    const qsizetype inicio = achado.inicio;
    qsizetype copiado = inicio;
    r.novoTexto.reserve(texto.size() - inicio);
    // Replacing "casa" by "lar" in "a casa, a casa" finds 2..6 and 10..14, and gives "lar, a lar"
    // for the stretch 2..14. The whole text is passed each time, so casaEm still sees the
    // character before `de`.
    for (; achado.valido(); achado = procura(texto, c, true, achado.fim)) {
        r.novoTexto += texto.mid(copiado, achado.inicio - copiado);
        r.novoTexto += manterCaixa
                           ? comCaixaDe(texto.mid(achado.inicio, achado.fim - achado.inicio), novo)
                           : novo;
        copiado = achado.fim;
        ++r.quantidade;
    }
    r.trecho = {inicio, copiado};
    return r;
}

} // namespace vr::procura
