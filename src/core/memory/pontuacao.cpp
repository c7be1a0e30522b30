// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/memory/pontuacao.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vr::memoria {

namespace {

// Costs in tenths, so the table is exact integers.
constexpr int CustoPalavra = 10;
constexpr int CustoSinal = 1;
constexpr int CustoCaixa = 1;

struct Token {
    int inicio;
    int tamanho;
    bool palavra;
};

bool letra(char32_t c) {
    return QChar::isLetterOrNumber(c) || QChar::category(c) == QChar::Mark_NonSpacing ||
           QChar::category(c) == QChar::Mark_SpacingCombining || c == U'_';
}

bool apostrofo(char32_t c) {
    return c == U'\'' || c == U'\u2019';
}

char32_t pontoEm(const QString& s, int i, int* tamanho) {
    const QChar c = s.at(i);
    if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
        *tamanho = 2;
        return QChar::surrogateToUcs4(c, s.at(i + 1));
    }
    *tamanho = 1;
    return c.unicode();
}

std::vector<Token> tokens(const QString& s) {
    std::vector<Token> out;
    const int n = int(s.size());
    int i = 0;
    while (i < n) {
        int t = 0;
        const char32_t c = pontoEm(s, i, &t);
        if (QChar::isSpace(c) || c < 32) {
            i += t;
            continue;
        }
        if (!letra(c)) {
            out.push_back({i, t, false});
            i += t;
            continue;
        }
        const int inicio = i;
        i += t;
        while (i < n) {
            int u = 0;
            const char32_t d = pontoEm(s, i, &u);
            if (letra(d)) {
                i += u;
                continue;
            }
            // An apostrophe between letters belongs to the word.
            if (apostrofo(d) && i + u < n) {
                int v = 0;
                if (letra(pontoEm(s, i + u, &v))) {
                    i += u;
                    continue;
                }
            }
            break;
        }
        out.push_back({inicio, i - inicio, true});
    }
    return out;
}

int custoInsercao(const Token& t) {
    return t.palavra ? CustoPalavra : CustoSinal;
}

int custoTroca(const QString& a, const Token& ta, const QString& b, const Token& tb) {
    const QStringView va = QStringView(a).mid(ta.inicio, ta.tamanho);
    const QStringView vb = QStringView(b).mid(tb.inicio, tb.tamanho);
    if (va == vb)
        return 0;
    if (!ta.palavra || !tb.palavra)
        return ta.palavra || tb.palavra ? CustoPalavra : CustoSinal;
    if (va.compare(vb, Qt::CaseInsensitive) == 0)
        return CustoCaixa;
    return CustoPalavra;
}

int normaliza(int distancia, int la, int lb, bool iguais) {
    if (iguais)
        return 100;
    const int maior = std::max(la, lb);
    if (maior == 0)
        return 99; // only blanks differ
    const int p = int(std::lround(100.0 * (1.0 - double(distancia) / double(maior))));
    return std::clamp(p, 0, 99);
}

} // namespace

Comparacao compara(const QString& consulta, const QString& memoria) {
    Comparacao r;
    const std::vector<Token> a = tokens(consulta);
    const std::vector<Token> b = tokens(memoria);
    const size_t n = a.size();
    const size_t m = b.size();
    // Full table: lines are short, and the path back gives the differing tokens.
    std::vector<int> d((n + 1) * (m + 1));
    auto at = [&](size_t i, size_t j) -> int& { return d[i * (m + 1) + j]; };
    at(0, 0) = 0;
    for (size_t i = 1; i <= n; ++i)
        at(i, 0) = at(i - 1, 0) + custoInsercao(a[i - 1]);
    for (size_t j = 1; j <= m; ++j)
        at(0, j) = at(0, j - 1) + custoInsercao(b[j - 1]);
    for (size_t i = 1; i <= n; ++i)
        for (size_t j = 1; j <= m; ++j)
            at(i, j) = std::min(
                {at(i - 1, j) + custoInsercao(a[i - 1]), at(i, j - 1) + custoInsercao(b[j - 1]),
                 at(i - 1, j - 1) + custoTroca(consulta, a[i - 1], memoria, b[j - 1])});

    r.pontos = normaliza(at(n, m), at(n, 0), at(0, m), consulta == memoria);

    size_t i = n, j = m;
    while (i > 0 || j > 0) {
        if (i > 0 && j > 0) {
            const int troca = custoTroca(consulta, a[i - 1], memoria, b[j - 1]);
            if (at(i, j) == at(i - 1, j - 1) + troca) {
                if (troca != 0) {
                    r.naConsulta.prepend({a[i - 1].inicio, a[i - 1].tamanho});
                    r.naMemoria.prepend({b[j - 1].inicio, b[j - 1].tamanho});
                }
                --i;
                --j;
                continue;
            }
        }
        if (i > 0 && at(i, j) == at(i - 1, j) + custoInsercao(a[i - 1])) {
            r.naConsulta.prepend({a[i - 1].inicio, a[i - 1].tamanho});
            --i;
        } else {
            r.naMemoria.prepend({b[j - 1].inicio, b[j - 1].tamanho});
            --j;
        }
    }
    return r;
}

int pontos(const QString& consulta, const QString& memoria) {
    return compara(consulta, memoria).pontos;
}

int comprimento(const QString& linha) {
    int total = 0;
    for (const Token& t : tokens(linha))
        total += custoInsercao(t);
    return total;
}

// Why the ceiling holds. Let L(x) be the length of a line (its tokens' insertion costs summed).
// Every step of an edit script changes L of the line being edited by at most what the step
// costs: an insertion or a deletion by exactly its cost; a replacement of x by y by
// |c(x) - c(y)|, which is never more than custoTroca(x, y) (two words: 0 <= any word cost;
// two marks: 0 <= any mark cost; a word for a mark: 10 - 1 = 9 <= 10; the same token: 0 = 0).
// So the distance d is at least |La - Lb|, and with M = max(La, Lb), m = min(La, Lb):
//   1 - d / M <= 1 - (M - m) / M = m / M,
// and since rounding to the nearest integer never turns a smaller number into a larger one,
//   pontos = lround(100 (1 - d / M)) <= lround(100 m / M).
// Lines equal character for character have equal lengths, so their ceiling is 100 as their
// score; lines that differ only in blanks (M = 0) score 99 under a ceiling of 100; an empty line
// against another scores 0.
int tetoDePontos(int comprimentoConsulta, int comprimentoMemoria) {
    const int maior = std::max(comprimentoConsulta, comprimentoMemoria);
    const int menor = std::min(comprimentoConsulta, comprimentoMemoria);
    if (maior == 0)
        return 100;
    return int(std::lround(100.0 * double(menor) / double(maior)));
}

QStringList palavrasDoIndice(const QString& linha) {
    QStringList out;
    QString atual;
    const int n = int(linha.size());
    for (int i = 0; i < n;) {
        int t = 0;
        const char32_t c = pontoEm(linha, i, &t);
        if (QChar::isLetterOrNumber(c)) {
            atual += QStringView(linha).mid(i, t);
        } else if (!atual.isEmpty()) {
            out.append(atual.toLower());
            atual.clear();
        }
        i += t;
    }
    if (!atual.isEmpty())
        out.append(atual.toLower());
    return out;
}

} // namespace vr::memoria
