// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/glossary/termos.h"

#include "core/glossary/lematizador.h"

#include <algorithm>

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
    m_entradas = std::move(entradas);
    m_termos.clear();
    m_idIngles.clear();
    m_porPrimeira.clear();
    m_palavrasIngles.clear();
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
        for (int id : termo.palavras.first())
            m_porPrimeira[id].append(int(m_termos.size()));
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

    struct Achado {
        qsizetype primeira, n;
        int termo;
    };
    QVarLengthArray<Achado, 8> achados;
    for (qsizetype i = 0; i < ps.size(); ++i) {
        for (int id : lemas[i]) {
            const auto it = m_porPrimeira.constFind(id);
            if (it == m_porPrimeira.constEnd())
                continue;
            for (int t : *it) {
                const Termo& termo = m_termos[t];
                const qsizetype n = termo.palavras.size();
                if (i + n > ps.size())
                    continue;
                bool ok = true;
                for (qsizetype j = 1; j < n && ok; ++j)
                    ok = partilham(termo.palavras[j], lemas[i + j]);
                if (ok && std::none_of(achados.begin(), achados.end(), [&](const Achado& a) {
                        return a.termo == t && a.primeira == i;
                    }))
                    achados.append({i, n, t});
            }
        }
    }
    // Longest first, then leftmost; a term overlapping one already taken is dropped.
    std::stable_sort(achados.begin(), achados.end(), [](const Achado& a, const Achado& b) {
        return a.n != b.n ? a.n > b.n : a.primeira < b.primeira;
    });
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
    for (const Achado& a : tomados)
        out.append({{ps[a.primeira].inicio, ps[a.primeira + a.n - 1].fim},
                    m_termos[a.termo].entradas});
    return out;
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
    LinhaPreparada p;
    for (const Trecho& t : palavras(linha))
        p.palavras.append(lemasPortugues(linha.sliced(t.inicio, t.fim - t.inicio)));
    return p;
}

bool Termos::usa(const LinhaPreparada& linha, const QString& forma) {
    const QList<Lemas>& f = formaPreparada(forma);
    if (f.isEmpty())
        return false;
    const qsizetype n = f.size();
    for (qsizetype i = 0; i + n <= linha.palavras.size(); ++i) {
        bool ok = true;
        for (qsizetype j = 0; j < n && ok; ++j)
            ok = partilham(f[j], linha.palavras[i + j]);
        if (ok)
            return true;
    }
    return false;
}

bool Termos::usa(QStringView linha, const QString& forma) {
    return usa(prepara(linha), forma);
}

} // namespace vr::glossario
