// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/glossary/termos.h"

#include "core/glossary/lematizador.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace vr::glossario {

namespace {

// An underscore joins an identifier ("Player_dlg"), which is no word of the text.
bool letra(QChar c) {
    return c.isLetterOrNumber() || c.isMark() || c == u'_';
}

bool apostrofo(QChar c) {
    return c == u'\'' || c == QChar(0x2019);
}

QString minuscula(QStringView palavra) {
    QString m = palavra.toString().toLower();
    m.replace(QChar(0x2019), u'\'');
    return m;
}

template <typename A, typename B>
bool partilham(const A& a, const B& b) {
    for (int x : a)
        for (int y : b)
            if (x == y)
                return true;
    return false;
}

} // namespace

QList<Trecho> palavras(QStringView texto) {
    QList<Trecho> out;
    const qsizetype n = texto.size();
    qsizetype i = 0;
    while (i < n) {
        if (!letra(texto[i])) {
            ++i;
            continue;
        }
        const qsizetype inicio = i;
        while (i < n && (letra(texto[i]) ||
                         (apostrofo(texto[i]) && i + 1 < n && letra(texto[i + 1]))))
            ++i;
        out.append({inicio, i});
    }
    return out;
}

Termos::Termos(Lematizador* ingles, Lematizador* portugues)
    : m_lemIngles(ingles), m_lemPortugues(portugues) {}

Termos::Lemas Termos::lemasDoTermo(QStringView palavra) {
    Lemas out;
    for (const QString& l : m_lemIngles->lemas(minuscula(palavra))) {
        auto it = m_idIngles.constFind(l);
        if (it == m_idIngles.constEnd())
            it = m_idIngles.insert(l, int(m_idIngles.size()));
        if (!out.contains(*it))
            out.append(*it);
    }
    return out;
}

void Termos::define(QList<Entrada> entradas) {
    // The window gives the glossary again at every open of a file, most often unchanged: what
    // was learnt of the words seen so far then still holds, and a new file's pass starts warm.
    if (!m_termos.isEmpty() && entradas == m_entradas)
        return;
    m_entradas = std::move(entradas);
    m_termos.clear();
    m_idIngles.clear();
    m_porPrimeira.clear();
    m_formasDaEntrada.assign(size_t(m_entradas.size()), Formas());
    m_palavrasIngles.clear();
    m_bytesIngles.limpa();
    m_formas.clear();
    // Entries of the same term (in any letter case) are one term.
    QHash<QString, int> porTexto;
    for (int k = 0; k < m_entradas.size(); ++k) {
        const QString& ingles = m_entradas[k].ingles;
        const QList<Trecho> ps = palavras(ingles);
        if (ps.isEmpty())
            continue;
        QString chave;
        for (const Trecho& t : ps)
            chave += minuscula(QStringView(ingles).sliced(t.inicio, t.fim - t.inicio)) + u' ';
        if (const auto it = porTexto.constFind(chave); it != porTexto.constEnd()) {
            m_termos[*it].entradas.append(k);
            continue;
        }
        Termo termo;
        for (const Trecho& t : ps)
            termo.palavras.append(lemasDoTermo(QStringView(ingles).sliced(t.inicio, t.fim - t.inicio)));
        termo.entradas.append(k);
        porTexto.insert(chave, int(m_termos.size()));
        for (int id : termo.palavras.first()) {
            if (size_t(id) >= m_porPrimeira.size())
                m_porPrimeira.resize(size_t(id) + 1);
            m_porPrimeira[size_t(id)].append(int(m_termos.size()));
        }
        m_termos.append(std::move(termo));
    }
}

const Termos::Lemas& Termos::lemasIngles(QStringView palavra) {
    const QString m = minuscula(palavra);
    if (const auto it = m_palavrasIngles.constFind(m); it != m_palavrasIngles.constEnd())
        return *it;
    Lemas ids;
    for (const QString& l : m_lemIngles->lemas(m))
        if (const auto it = m_idIngles.constFind(l); it != m_idIngles.constEnd())
            ids.append(*it);
    return *m_palavrasIngles.insert(m, ids);
}

QList<Ocorrencia> Termos::procura(QStringView linha) {
    QList<Ocorrencia> out;
    if (m_termos.isEmpty())
        return out;
    const QList<Trecho> ps = palavras(linha);
    QList<Lemas> lemas;
    lemas.reserve(ps.size());
    for (const Trecho& t : ps)
        lemas.append(lemasIngles(linha.sliced(t.inicio, t.fim - t.inicio)));

    const QVarLengthArray<Achado, 8> tomados =
        acha(lemas.size(), [&](qsizetype i) -> const Lemas& { return lemas[i]; });
    for (const Achado& a : tomados)
        out.append({{ps[a.primeira].inicio, ps[a.primeira + a.n - 1].fim},
                    m_termos[a.termo].entradas});
    return out;
}

template <typename F>
QVarLengthArray<Termos::Achado, 8> Termos::acha(qsizetype palavras, F&& lemas) const {
    QVarLengthArray<Achado, 8> achados;
    for (qsizetype i = 0; i < palavras; ++i) {
        for (int id : lemas(i)) {
            if (size_t(id) >= m_porPrimeira.size())
                continue;
            for (int t : m_porPrimeira[size_t(id)]) {
                const Termo& termo = m_termos[t];
                const qsizetype n = termo.palavras.size();
                if (i + n > palavras)
                    continue;
                bool ok = true;
                for (qsizetype j = 1; j < n && ok; ++j)
                    ok = partilham(termo.palavras[j], lemas(i + j));
                if (ok && std::none_of(achados.begin(), achados.end(), [&](const Achado& a) {
                        return a.termo == t && a.primeira == i;
                    }))
                    achados.append({i, n, t});
            }
        }
    }
    // Longest first, then leftmost; a term overlapping one already taken is dropped.
    // A stable insertion sort: a line holds a handful of terms, and this allocates nothing.
    for (qsizetype k = 1; k < achados.size(); ++k) {
        const Achado a = achados[k];
        qsizetype j = k;
        for (; j > 0 && (a.n != achados[j - 1].n ? a.n > achados[j - 1].n
                                                  : a.primeira < achados[j - 1].primeira);
             --j)
            achados[j] = achados[j - 1];
        achados[j] = a;
    }
    QVarLengthArray<Achado, 8> tomados;
    for (const Achado& a : achados) {
        const bool cruza = std::any_of(tomados.begin(), tomados.end(), [&](const Achado& b) {
            return a.primeira < b.primeira + b.n && b.primeira < a.primeira + a.n;
        });
        if (!cruza)
            tomados.append(a);
    }
    std::sort(tomados.begin(), tomados.end(),
              [](const Achado& a, const Achado& b) { return a.primeira < b.primeira; });
    return tomados;
}

namespace {

// The words of UTF-8 text as byte ranges, cut as palavras() cuts them, each given with its key
// for the caches by bytes, made on the way: a word of up to eight bytes is its bytes (ASCII
// letters lowered) packed into the key, a longer one a hash of them.
constexpr quint64 Dourado = 0x9e3779b97f4a7c15ull;

// ASCII bytes: 0 no word character, 1 a word character, 2 an apostrophe.
constexpr std::array<unsigned char, 128> ClasseAscii = [] {
    std::array<unsigned char, 128> t{};
    for (int c = 'a'; c <= 'z'; ++c)
        t[size_t(c)] = 1;
    for (int c = 'A'; c <= 'Z'; ++c)
        t[size_t(c)] = 1;
    for (int c = '0'; c <= '9'; ++c)
        t[size_t(c)] = 1;
    t['_'] = 1;
    t['\''] = 2;
    return t;
}();

inline unsigned char baixa(unsigned char c) {
    return unsigned(c - 'A') < 26u ? c | 0x20 : c;
}

// Whether the lowered word kept is the word's bytes, of the same length.
bool igual(const std::string& t, QByteArrayView palavra) {
    for (qsizetype i = 0; i < palavra.size(); ++i)
        if (t[size_t(i)] != char(baixa(static_cast<unsigned char>(palavra[i]))))
            return false;
    return true;
}

// The key of a word, one byte at a time.
struct Chave {
    quint64 w = 0, h = 0;
    unsigned nb = 0;
    bool longa = false;
    void poe(unsigned char b) {
        if (nb == 8) {
            h = (h ^ w) * Dourado;
            h ^= h >> 29;
            w = 0;
            nb = 0;
            longa = true;
        }
        w |= quint64(b) << (8 * nb++);
    }
    // The first k bytes (1 to 8) of `bytes`, as k calls of poe() would.
    void poeVarios(quint64 bytes, unsigned k) {
        if (k < 8)
            bytes &= (quint64(1) << (8 * k)) - 1;
        const unsigned cabe = std::min(k, 8 - nb);
        if (cabe > 0) {
            w |= bytes << (8 * nb);
            nb += cabe;
        }
        if (cabe < k) {
            h = (h ^ w) * Dourado;
            h ^= h >> 29;
            w = bytes >> (8 * cabe);
            nb = k - cabe;
            longa = true;
        }
    }
    quint64 valor() const {
        if (!longa)
            return w;
        const quint64 x = (h ^ w) * Dourado;
        return x ^ (x >> 32);
    }
};

// Eight bytes at a time over the ASCII letters, digits and underscores of a word, so a word
// costs a few operations and not a branch a byte. Each answer holds the high bit of the
// bytes that are so.
constexpr quint64 Uns = 0x0101010101010101ull;
constexpr quint64 Altos = 0x8080808080808080ull;

// ASCII bytes from lo to hi: 7-bit sums per byte, so no carry crosses into the next byte.
inline quint64 entre(quint64 x, unsigned char lo, unsigned char hi) {
    const quint64 v = x & (Uns * 0x7F);
    return (v + Uns * (0x80 - lo)) & ~(v + Uns * (0x7F - hi)) & ~x & Altos;
}

// The run of ASCII word bytes starting at i (there is at least one) put into the key, ASCII
// capitals lowered; the index past it.
inline qsizetype corridaAscii(const unsigned char* d, qsizetype i, qsizetype n, Chave& chave) {
    for (;;) {
        quint64 x = 0;
        std::memcpy(&x, d + i, size_t(std::min<qsizetype>(8, n - i)));
        const quint64 maiusculas = entre(x, 'A', 'Z');
        const quint64 da = maiusculas | entre(x, 'a', 'z') | entre(x, '0', '9') | entre(x, '_', '_');
        const quint64 fora = ~da & Altos;
        const unsigned k = fora ? unsigned(std::countr_zero(fora)) / 8 : 8;
        if (k > 0)
            chave.poeVarios(x | (maiusculas >> 2), k);
        i += k;
        if (k < 8 || i >= n)
            return i;
    }
}

template <typename F>
void palavrasUtf8(QByteArrayView texto, F&& cada) {
    const auto* d = reinterpret_cast<const unsigned char*>(texto.data());
    const qsizetype n = texto.size();
    // The character at i (not ASCII) and its length in bytes.
    auto le = [&](qsizetype i, qsizetype& tam) -> char32_t {
        const unsigned char c = d[i];
        const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (extra == 0 || i + extra >= n) {
            tam = 1;
            return 0xFFFD;
        }
        char32_t u = c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            u = (u << 6) | (d[i + k] & 0x3F);
        tam = 1 + extra;
        return u;
    };
    auto letraNaoAscii = [](char32_t u) {
        if (u > 0xFFFF)
            return QChar::isLetterOrNumber(u) || QChar::isMark(u);
        const QChar c{char16_t(u)};
        return c.isLetterOrNumber() || c.isMark();
    };
    // 0 no word character, 1 a word character, 2 an apostrophe; `tam` its length.
    auto classe = [&](qsizetype i, qsizetype& tam) -> int {
        if (d[i] < 0x80) {
            tam = 1;
            return ClasseAscii[d[i]];
        }
        const char32_t u = le(i, tam);
        return u == 0x2019 ? 2 : letraNaoAscii(u) ? 1 : 0;
    };
    qsizetype i = 0;
    while (i < n) {
        qsizetype tam = 1;
        if (d[i] < 0x80 ? ClasseAscii[d[i]] != 1 : classe(i, tam) != 1) {
            i += tam;
            continue;
        }
        const qsizetype inicio = i;
        Chave chave;
        for (;;) {
            if (d[i] < 0x80 && ClasseAscii[d[i]] == 1) {
                i = corridaAscii(d, i, n, chave);
            } else {
                for (qsizetype k = 0; k < tam; ++k)
                    chave.poe(baixa(d[i + k]));
                i += tam;
            }
            if (i >= n)
                break;
            const int k = classe(i, tam);
            if (k == 1)
                continue;
            qsizetype t2 = 1;
            if (k == 2 && i + tam < n && classe(i + tam, t2) == 1)
                continue;
            break;
        }
        cada(inicio, i, chave.valor());
    }
}

} // namespace

// Inline: every word of a pass over a file comes here, and nearly all were seen before.
inline const Termos::Lemas& Termos::lemasUtf8(QByteArrayView palavra, bool ingles,
                                              quint64 chave) {
    PorBytes& cache = ingles ? m_bytesIngles : m_bytesPortugues;
    const auto tam = quint32(palavra.size());
    if (cache.vagas.empty())
        return novaPalavra(cache, palavra, ingles, chave, 0);
    const size_t mascara = cache.vagas.size() - 1;
    size_t i = cache.posicao(chave, tam);
    for (;; i = (i + 1) & mascara) {
        const PorBytes::Vaga& v = cache.vagas[i];
        if (v.indice == 0)
            break;
        // Up to eight bytes the key is the word itself.
        if (v.chave == chave && v.tam == tam &&
            (tam <= 8 || igual(cache.palavras[v.indice - 1].texto, palavra)))
            return v.vazia ? m_nenhum : cache.palavras[v.indice - 1].lemas;
    }
    return novaPalavra(cache, palavra, ingles, chave, i);
}

const Termos::Lemas& Termos::novaPalavra(PorBytes& cache, QByteArrayView palavra, bool ingles,
                                         quint64 chave, size_t i) {
    const auto tam = quint32(palavra.size());
    if (cache.vagas.empty()) {
        cache.vagas.assign(1024, {0, 0, 0, 0});
        cache.deslocamento = 64 - 10;
        i = cache.posicao(chave, tam);
    }
    auto posicao = [&](quint64 c, quint32 t) { return cache.posicao(c, t); };
    size_t mascara = cache.vagas.size() - 1;
    std::string texto;
    texto.reserve(size_t(palavra.size()));
    for (char c : palavra)
        texto += char(baixa(static_cast<unsigned char>(c)));
    QString q = QString::fromUtf8(palavra).toLower();
    q.replace(QChar(0x2019), u'\'');
    Lemas l = ingles ? lemasIngles(q) : lemasPortugues(q);
    const bool vazia = l.isEmpty();
    cache.palavras.push_back({std::move(texto), std::move(l)});
    // Kept at most half full: grown and filled again before it gets fuller.
    if (cache.palavras.size() * 2 > cache.vagas.size()) {
        cache.vagas.assign(cache.vagas.size() * 2, {0, 0, 0, 0});
        --cache.deslocamento;
        mascara = cache.vagas.size() - 1;
        for (size_t k = 0; k < cache.palavras.size(); ++k) {
            const PorBytes::Palavra& p = cache.palavras[k];
            Chave ck;
            for (char c : p.texto)
                ck.poe(static_cast<unsigned char>(c));
            const quint64 c = ck.valor();
            const auto t = quint32(p.texto.size());
            size_t j = posicao(c, t);
            while (cache.vagas[j].indice != 0)
                j = (j + 1) & mascara;
            cache.vagas[j] = {c, quint32(k + 1), t, p.lemas.isEmpty()};
        }
    } else {
        cache.vagas[i] = {chave, quint32(cache.palavras.size()), tam, vazia};
    }
    return cache.palavras.back().lemas;
}

QVarLengthArray<int, 8> Termos::procuraUtf8(QByteArrayView linha) {
    QVarLengthArray<int, 8> out;
    if (m_termos.isEmpty())
        return out;
    // The cache by bytes holds its entries in place: pointers to them stay valid.
    QVarLengthArray<const Lemas*, 64> lemas;
    bool algum = false;
    palavrasUtf8(linha, [&](qsizetype de, qsizetype ate, quint64 chave) {
        const Lemas& l = lemasUtf8(linha.sliced(de, ate - de), true, chave);
        lemas.append(&l);
        algum = algum || !l.isEmpty();
    });
    if (!algum)
        return out;
    for (const Achado& a :
         acha(lemas.size(), [&](qsizetype i) -> const Lemas& { return *lemas[i]; }))
        out.append(a.termo);
    return out;
}

Termos::LinhaPreparada Termos::preparaUtf8(QByteArrayView linha) {
    LinhaPreparada p;
    palavrasUtf8(linha, [&](qsizetype de, qsizetype ate, quint64 chave) {
        p.palavras.append(&lemasUtf8(linha.sliced(de, ate - de), false, chave));
    });
    return p;
}

const Termos::Lemas& Termos::lemasPortugues(QStringView palavra) {
    const QString m = minuscula(palavra);
    if (const auto it = m_palavrasPortugues.constFind(m); it != m_palavrasPortugues.constEnd())
        return *it;
    Lemas ids;
    for (const QString& l : m_lemPortugues->lemas(m)) {
        auto it = m_idPortugues.constFind(l);
        if (it == m_idPortugues.constEnd())
            it = m_idPortugues.insert(l, int(m_idPortugues.size()));
        ids.append(*it);
    }
    return *m_palavrasPortugues.insert(m, ids);
}

const QList<Termos::Lemas>& Termos::formaPreparada(const QString& forma) {
    if (const auto it = m_formas.constFind(forma); it != m_formas.constEnd())
        return *it;
    QList<Lemas> ls;
    for (const Trecho& t : palavras(forma))
        ls.append(lemasPortugues(QStringView(forma).sliced(t.inicio, t.fim - t.inicio)));
    return *m_formas.insert(forma, ls);
}

Termos::LinhaPreparada Termos::prepara(QStringView linha) {
    return preparaUtf8(linha.toUtf8());
}

bool Termos::usa(const LinhaPreparada& linha, const QList<Lemas>& f) const {
    if (f.isEmpty())
        return false;
    const qsizetype n = f.size();
    for (qsizetype i = 0; i + n <= linha.palavras.size(); ++i) {
        bool ok = true;
        for (qsizetype j = 0; j < n && ok; ++j)
            ok = partilham(f[j], *linha.palavras[i + j]);
        if (ok)
            return true;
    }
    return false;
}

bool Termos::usa(const LinhaPreparada& linha, const QString& forma) {
    return usa(linha, formaPreparada(forma));
}

int Termos::usada(const LinhaPreparada& linha, int entrada, bool proibidas) {
    Formas& f = m_formasDaEntrada[size_t(entrada)];
    if (!f.prontas) {
        for (const QString& t : m_entradas[entrada].traducoes)
            f.traducoes.append(formaPreparada(t));
        for (const QString& t : m_entradas[entrada].proibidas)
            f.proibidas.append(formaPreparada(t));
        f.prontas = true;
    }
    const QList<QList<Lemas>>& formas = proibidas ? f.proibidas : f.traducoes;
    for (qsizetype k = 0; k < formas.size(); ++k)
        if (usa(linha, formas[k]))
            return int(k);
    return -1;
}

bool Termos::usa(QStringView linha, const QString& forma) {
    return usa(prepara(linha), forma);
}

} // namespace vr::glossario
