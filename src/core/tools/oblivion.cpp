// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tools/oblivion.h"

#include <QByteArray>
#include <QStringView>
#include <type_traits>
#include <utility>

#include "core/text/strtoint.h"

namespace vr {

namespace {

// The fix reads only ASCII (letters, digits, blanks, tabs, colons, the capital F and the
// characters up to 32 that trimming drops), so it runs unchanged on UTF-16 text and on the
// editor's UTF-8 bytes: a multi-byte sequence never holds a byte below 0x80, and the fields
// whose length counts for the padding are ASCII only.
inline char32_t unidade(QChar c) {
    return c.unicode();
}
inline char32_t unidade(char c) {
    return static_cast<unsigned char>(c);
}

bool isLetterOrDigit(char32_t u) {
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
}
bool isDigit(char32_t u) {
    return u >= u'0' && u <= u'9';
}
// The first field is a label such as "FULL ARMA" or "FULL:1", so blanks and colons belong to it.
bool isField1(char32_t u) {
    return isLetterOrDigit(u) || u == u':' || u == u' ';
}
bool isSeparator(char32_t u) {
    return u == u'\t' || u == u' ';
}

// Reads one line from left to right, taking runs of characters off its front.
template <class View> class Leitor {
public:
    explicit Leitor(View s) : m_s(s) {}
    template <class Pred> View take(Pred pred) {
        const qsizetype start = m_pos;
        while (m_pos < m_s.size() && pred(unidade(m_s[m_pos])))
            ++m_pos;
        return m_s.sliced(start, m_pos - start);
    }
    void skipSeparator() { take(isSeparator); }
    void skipUntilCapitalF() {
        take([](char32_t u) { return u != u'F'; });
    }
    bool atEnd() const { return m_pos == m_s.size(); }
    // Whether the second of the characters still to read is a tab.
    bool secondIsTab() const { return m_pos + 1 < m_s.size() && unidade(m_s[m_pos + 1]) == u'\t'; }
    View rest() const { return m_s.sliced(m_pos); }

private:
    View m_s;
    qsizetype m_pos = 0;
};

template <class View> struct Campos { View campo1, campo2, campo3, campo4, resto; };

template <class View> Campos<View> separaCampos(View s) {
    Leitor<View> r(s);
    Campos<View> c;
    r.skipUntilCapitalF();
    c.campo1 = r.take(isField1);
    r.skipSeparator();
    c.campo2 = r.take(isLetterOrDigit);
    r.skipSeparator();
    // A single character followed by a tab is field 4 (a number such as "0"), not field 3.
    // Two digits followed by a tab are read as field 3 all the same; files depend on that.
    if (!r.atEnd() && !r.secondIsTab())
        c.campo3 = r.take(isLetterOrDigit);
    r.skipSeparator();
    c.campo4 = r.take(isDigit);
    r.skipSeparator();
    c.resto = r.rest();
    return c;
}

qint64 tabsDePreenchimento(qint64 comprimento, qint64 largura) {
    // 64 bits: a width of -2147483648 minus the text's length must not wrap around.
    const qint64 n = largura - comprimento;
    return n >= 1 ? (n - 1) / 8 : 0;
}

// As trimControls, without a copy.
template <class View> View trimmedView(View s) {
    qsizetype begin = 0, end = s.size();
    while (begin < end && unidade(s[begin]) <= 32)
        ++begin;
    while (end > begin && unidade(s[end - 1]) <= 32)
        --end;
    return s.sliced(begin, end - begin);
}

Error larguraGrandeDemais(const QString& texto) {
    return Error(QStringLiteral("A largura de coluna '%1' é grande demais; o máximo é %2")
                     .arg(texto)
                     .arg(kLarguraMaxima));
}

void tab(QString& out) {
    out.append(u'\t');
}
void tab(QByteArray& out) {
    out.append('\t');
}

template <class Out, class View> void appendCompleted(Out& out, View texto, qint32 largura) {
    out.append(texto);
    for (qint64 n = tabsDePreenchimento(texto.size(), largura); n > 0; --n)
        tab(out);
}

// The two widths of one run, each converted once: the texts cannot change during the run, so
// this gives what converting them again for every line would. A width that is no number, or
// one wider than any column, is an error only for a line that needs it: it surfaces at the
// first such line, and a run with no such line never sees it.
struct Larguras {
    std::optional<qint32> w1, w2;
    std::optional<Error> erro1, erro2;

    Larguras(const QString& original, const QString& novaPalavra) {
        QString texto1 = original, texto2 = novaPalavra;
        AplicaLargurasPadrao(texto1, texto2);
        converte(texto1, w1, erro1);
        converte(texto2, w2, erro2);
    }

private:
    static void converte(const QString& texto, std::optional<qint32>& w,
                         std::optional<Error>& erro) {
        w = tryStrToInt(texto);
        if (!w)
            erro = invalidIntegerError(texto);
        else if (*w > kLarguraMaxima)
            erro = larguraGrandeDemais(texto);
    }
};

// Appends the new form of one line (nothing for a blank line). When a width the line needs is
// no number, appends nothing and returns the error.
template <class Out, class View>
std::optional<Error> corrigeLinha(Out& out, View linha, const Larguras& l) {
    const View s = trimmedView(linha);
    if (s.isEmpty())
        return std::nullopt;
    const Campos<View> c = separaCampos(s);
    if (l.erro1)
        return l.erro1;
    if (!c.campo3.isEmpty() && l.erro2)
        return l.erro2;
    out.append(c.campo1);
    tab(out);
    appendCompleted(out, c.campo2, *l.w1);
    tab(out);
    if (!c.campo3.isEmpty()) {
        appendCompleted(out, c.campo3, *l.w2);
        tab(out);
    }
    out.append(c.campo4);
    tab(out);
    out.append(c.resto);
    return std::nullopt;
}

// The whole-text form: the lines as the editor counts them (split at CR LF, a final CR LF adds
// no line), each written back followed by CR LF, the lines from a failing one on as they were.
template <class Out, class View>
std::pair<Out, std::optional<Error>> corrigeTexto(View texto, const Larguras& l) {
    Out out;
    std::optional<Error> erro;
    if (texto.isEmpty())
        return {out, erro};
    View resto = texto;
    if (resto.size() >= 2 && unidade(resto[resto.size() - 2]) == u'\r' &&
        unidade(resto[resto.size() - 1]) == u'\n')
        resto.chop(2);
    // Fixed lines gain a few tabs each; one allocation for the usual text.
    out.reserve(texto.size() + texto.size() / 4 + 64);
    qsizetype inicio = 0;
    for (;;) {
        qsizetype fim = inicio;
        while (fim < resto.size() && !(unidade(resto[fim]) == u'\r' && fim + 1 < resto.size() &&
                                       unidade(resto[fim + 1]) == u'\n'))
            ++fim;
        const View linha = resto.sliced(inicio, fim - inicio);
        if (!erro)
            erro = corrigeLinha(out, linha, l);
        if (erro)
            out.append(linha);
        if constexpr (std::is_same_v<Out, QString>)
            out.append(QStringLiteral("\r\n"));
        else
            out.append("\r\n", 2);
        if (fim >= resto.size())
            break;
        inicio = fim + 2;
    }
    return {out, erro};
}

} // namespace

void AplicaLargurasPadrao(QString& original, QString& novaPalavra) {
    if (original.isEmpty())
        original = larguraPadraoOriginal();
    if (novaPalavra.isEmpty())
        novaPalavra = larguraPadraoNovaPalavra();
}

QString CompletaComTabs(const QString& texto, qint32 largura) {
    if (largura > kLarguraMaxima)
        throw larguraGrandeDemais(QString::number(largura));
    QString out;
    appendCompleted(out, texto, largura);
    return out;
}

ResultadoOblivion CorrigeFormatacaoOblivion(const QStringList& linhas, const QString& original,
                                            const QString& novaPalavra) {
    const Larguras l(original, novaPalavra);
    ResultadoOblivion r{linhas, std::nullopt};
    for (qsizetype i = 0; i < r.linhas.size(); ++i) {
        const QString& linha = r.linhas.at(i);
        QString nova;
        nova.reserve(linha.size() + 16);
        r.erro = corrigeLinha(nova, QStringView(linha), l);
        if (r.erro)
            break;
        r.linhas[i] = nova.isEmpty() ? QString() : std::move(nova);
    }
    return r;
}

ResultadoTextoOblivion CorrigeTextoOblivion(QStringView texto, const QString& original,
                                            const QString& novaPalavra) {
    auto [out, erro] = corrigeTexto<QString>(texto, Larguras(original, novaPalavra));
    return {std::move(out), std::move(erro)};
}

ResultadoUtf8Oblivion CorrigeTextoOblivion(QByteArrayView textoUtf8, const QString& original,
                                           const QString& novaPalavra) {
    auto [out, erro] = corrigeTexto<QByteArray>(textoUtf8, Larguras(original, novaPalavra));
    return {std::move(out), std::move(erro)};
}

} // namespace vr
