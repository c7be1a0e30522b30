#include "core/tools/oblivion.h"

#include <QStringView>

#include "core/text/strtoint.h"

namespace vr {

namespace {

bool isLetterOrDigit(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
}
bool isDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}
// The first field is a label such as "FULL ARMA" or "FULL:1", so blanks and colons belong to it.
bool isField1(QChar c) {
    return isLetterOrDigit(c) || c == u':' || c == u' ';
}
bool isSeparator(QChar c) {
    return c == u'\t' || c == u' ';
}

// Reads one line from left to right, taking runs of characters off its front.
class Leitor {
public:
    explicit Leitor(QStringView s) : m_s(s) {}
    template <class Pred> QStringView take(Pred pred) {
        const qsizetype start = m_pos;
        while (m_pos < m_s.size() && pred(m_s[m_pos]))
            ++m_pos;
        return m_s.sliced(start, m_pos - start);
    }
    void skipSeparator() { take(isSeparator); }
    void skipUntilCapitalF() {
        take([](QChar c) { return c != u'F'; });
    }
    bool atEnd() const { return m_pos == m_s.size(); }
    // Whether the second of the characters still to read is a tab.
    bool secondIsTab() const { return m_pos + 1 < m_s.size() && m_s[m_pos + 1] == u'\t'; }
    QStringView rest() const { return m_s.sliced(m_pos); }

private:
    QStringView m_s;
    qsizetype m_pos = 0;
};

struct Campos {
    QStringView campo1, campo2, campo3, campo4, resto;
};

Campos separaCampos(QStringView s) {
    Leitor r(s);
    Campos c;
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
QStringView trimmedView(QStringView s) {
    qsizetype begin = 0, end = s.size();
    while (begin < end && s[begin].unicode() <= 32)
        ++begin;
    while (end > begin && s[end - 1].unicode() <= 32)
        --end;
    return s.sliced(begin, end - begin);
}

Error larguraGrandeDemais(const QString& texto) {
    return Error(QStringLiteral("A largura de coluna '%1' é grande demais; o máximo é %2")
                     .arg(texto)
                     .arg(kLarguraMaxima));
}

void appendCompleted(QString& out, QStringView texto, qint32 largura) {
    out += texto;
    for (qint64 n = tabsDePreenchimento(texto.size(), largura); n > 0; --n)
        out += u'\t';
}

} // namespace

void AplicaLargurasPadrao(QString& original, QString& novaPalavra) {
    if (original.isEmpty())
        original = larguraPadraoOriginal();
    if (novaPalavra.isEmpty())
        novaPalavra = larguraPadraoNovaPalavra();
}

void VerificaLarguras(const QString& original, const QString& novaPalavra) {
    for (const QString* texto : {&original, &novaPalavra}) {
        const auto largura = tryStrToInt(*texto);
        if (largura && *largura > kLarguraMaxima)
            throw larguraGrandeDemais(*texto);
    }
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
    QString textoW1 = original, textoW2 = novaPalavra;
    AplicaLargurasPadrao(textoW1, textoW2);
    VerificaLarguras(textoW1, textoW2);
    // The texts cannot change during the run, so converting each once gives what converting
    // them again for every line would; the error still surfaces at the first line that needs
    // the width.
    const std::optional<qint32> w1 = tryStrToInt(textoW1);
    const std::optional<qint32> w2 = tryStrToInt(textoW2);

    ResultadoOblivion r{linhas, std::nullopt};
    for (qsizetype i = 0; i < r.linhas.size(); ++i) {
        const QStringView s = trimmedView(r.linhas.at(i));
        if (s.isEmpty()) {
            r.linhas[i] = QString();
            continue;
        }
        const Campos c = separaCampos(s);
        if (!w1) {
            r.erro = invalidIntegerError(textoW1);
            break;
        }
        if (!c.campo3.isEmpty() && !w2) {
            r.erro = invalidIntegerError(textoW2);
            break;
        }
        QString nova;
        nova.reserve(s.size() + 16);
        nova += c.campo1;
        nova += u'\t';
        appendCompleted(nova, c.campo2, *w1);
        nova += u'\t';
        if (!c.campo3.isEmpty()) {
            appendCompleted(nova, c.campo3, *w2);
            nova += u'\t';
        }
        nova += c.campo4;
        nova += u'\t';
        nova += c.resto;
        r.linhas[i] = nova;
    }
    return r;
}

} // namespace vr
