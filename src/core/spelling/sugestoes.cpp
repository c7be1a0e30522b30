// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spelling/sugestoes.h"

#include "core/spelling/palavras.h"

#include <QChar>
#include <QSet>

#include <array>

namespace vr::spelling {

namespace {

// The Portuguese forms of each letter that takes an accent, the bare letter first.
constexpr std::array<std::u16string_view, 6> Formas = {
    u"aáàâã", u"eéê", u"ií", u"oóôõ", u"uúü", u"cç",
};

// The other forms of one letter (small or capital, as it is), none when it takes no accent.
QString outrasFormas(QChar c) {
    const bool maiuscula = c.isUpper();
    const QChar pequena = c.toLower();
    for (std::u16string_view f : Formas) {
        if (f.find(pequena.unicode()) == std::u16string_view::npos)
            continue;
        QString r;
        for (char16_t x : f) {
            if (x != pequena.unicode())
                r += maiuscula ? QChar(x).toUpper() : QChar(x);
        }
        return r;
    }
    return {};
}

// Past this many letters that take an accent, two-letter changes are not tried.
constexpr int MaxParaDuas = 8;

bool letraOuDigito(char32_t c) {
    return QChar::isLetterOrNumber(c) || QChar::isMark(c) || c == '_';
}

// The code point that ends right before byte i (i > 0), for the word's left edge.
char32_t anterior(QByteArrayView t, qsizetype i) {
    qsizetype k = i - 1;
    while (k > 0 && (static_cast<unsigned char>(t[k]) & 0xC0) == 0x80 && i - k < 4)
        --k;
    const QString s = QString::fromUtf8(t.sliced(k, i - k));
    return s.isEmpty() ? U' ' : s.toUcs4().value(0, U' ');
}

char32_t seguinte(QByteArrayView t, qsizetype i) {
    qsizetype n = 1;
    const auto c = static_cast<unsigned char>(t[i]);
    if (c >= 0xF0)
        n = 4;
    else if (c >= 0xE0)
        n = 3;
    else if (c >= 0xC0)
        n = 2;
    const QString s = QString::fromUtf8(t.sliced(i, std::min(n, t.size() - i)));
    return s.isEmpty() ? U' ' : s.toUcs4().value(0, U' ');
}

} // namespace

QString semAcentosNaCaixa(const QString& palavra) {
    const QString d = palavra.normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(d.size());
    for (QChar c : d) {
        if (!c.isMark())
            r += c;
    }
    return r;
}

QString semAcentos(const QString& palavra) {
    return semAcentosNaCaixa(palavra).toLower();
}

QStringList variantesDeAcento(const QString& palavra) {
    const QString p = palavra.normalized(QString::NormalizationForm_C);
    std::vector<std::pair<qsizetype, QString>> posicoes;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QString f = outrasFormas(p[i]);
        if (!f.isEmpty())
            posicoes.emplace_back(i, f);
    }
    QStringList r;
    for (const auto& [i, f] : posicoes) {
        for (QChar c : f) {
            QString v = p;
            v[i] = c;
            r << v;
        }
    }
    if (posicoes.size() > MaxParaDuas)
        return r;
    for (std::size_t a = 0; a < posicoes.size(); ++a) {
        for (std::size_t b = a + 1; b < posicoes.size(); ++b) {
            for (QChar ca : posicoes[a].second) {
                for (QChar cb : posicoes[b].second) {
                    QString v = p;
                    v[posicoes[a].first] = ca;
                    v[posicoes[b].first] = cb;
                    r << v;
                }
            }
        }
    }
    return r;
}

QStringList ordenaSugestoes(const QString& palavra, const QStringList& candidatos,
                            const std::function<bool(const QString&)>& usadaNoArquivo,
                            int maximo) {
    const QString forma = semAcentosNaCaixa(palavra);
    const QString base = primeiraMinuscula(forma);
    // The groups in their order: accents only (the file's words first), accents and the first
    // letter's case (the same), the file's words, the rest, and last the word cut in two.
    std::array<QStringList, 7> grupos;
    QSet<QString> vistas;
    for (const QString& c : candidatos) {
        if (c.isEmpty() || c == palavra || vistas.contains(c))
            continue;
        vistas.insert(c);
        const bool usada = usadaNoArquivo && usadaNoArquivo(c);
        const QString f = semAcentosNaCaixa(c);
        int g = usada ? 4 : 5;
        if (f == forma)
            g = usada ? 0 : 1;
        else if (primeiraMinuscula(f) == base)
            g = usada ? 2 : 3;
        else if (c.contains(u' '))
            g = 6;
        grupos[std::size_t(g)] << c;
    }
    QStringList r;
    for (const QStringList& g : grupos) {
        for (const QString& c : g) {
            if (r.size() >= maximo)
                return r;
            r << c;
        }
    }
    return r;
}

bool contemPalavra(QByteArrayView texto, QByteArrayView palavra) {
    if (palavra.isEmpty())
        return false;
    for (qsizetype i = texto.indexOf(palavra); i >= 0; i = texto.indexOf(palavra, i + 1)) {
        const qsizetype fim = i + palavra.size();
        if ((i == 0 || !letraOuDigito(anterior(texto, i))) &&
            (fim >= texto.size() || !letraOuDigito(seguinte(texto, fim))))
            return true;
    }
    return false;
}

} // namespace vr::spelling
