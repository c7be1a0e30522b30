// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/memory/sessao.h"

#include "core/memory/fnv.h"

namespace vr::memoria {

ArmazemDaSessao::ArmazemDaSessao(std::unique_ptr<Armazem> armazem)
    : m_a(std::move(armazem)), m_geracao(m_a->geracao()) {}

void ArmazemDaSessao::confereGeracao() {
    const quint64 agora = m_a->geracao();
    if (agora != m_geracao) {
        m_geracao = agora;
        m_gravados.clear();
    }
}

int ArmazemDaSessao::separa(QList<Par>& parte, Feitos& feitos) const {
    // The pairs of a part mostly share their file: its set is looked up again only when the
    // file changes.
    const QSet<qint64>* doArquivo = nullptr;
    const QString* anterior = nullptr;
    const auto ja = [&](const Par& p, qint64 chave) {
        if (!anterior || *anterior != p.arquivo) {
            const auto it = m_gravados.constFind(p.arquivo);
            doArquivo = it == m_gravados.cend() ? nullptr : &*it;
            anterior = &p.arquivo;
        }
        return doArquivo && doArquivo->contains(chave);
    };
    // A list with nothing to take out is left as it is (not copied: its data may be shared).
    qsizetype k = 0;
    int fora = 0;
    for (; k < parte.size(); ++k) {
        const Par& p = std::as_const(parte)[k];
        if (p.ingles.isEmpty() || p.traducao.isEmpty())
            continue;
        const qint64 chave = chaveDoPar(p.alvo, p.ingles, p.traducao);
        if (ja(p, chave))
            break;
        feitos.append({p.arquivo, chave});
    }
    if (k == parte.size())
        return 0;
    QList<Par> ficam;
    ficam.reserve(parte.size() - 1);
    for (qsizetype i = 0; i < k; ++i)
        ficam.append(std::move(parte[i]));
    ++fora;
    for (++k; k < parte.size(); ++k) {
        Par& p = parte[k];
        if (p.ingles.isEmpty() || p.traducao.isEmpty()) {
            ficam.append(std::move(p));
            continue;
        }
        const qint64 chave = chaveDoPar(p.alvo, p.ingles, p.traducao);
        if (ja(p, chave)) {
            ++fora;
            continue;
        }
        feitos.append({p.arquivo, chave});
        ficam.append(std::move(p));
    }
    parte = std::move(ficam);
    return fora;
}

Gravacao ArmazemDaSessao::grava(const QList<Par>& pares) {
    confereGeracao();
    QList<Par> parte = pares; // shared, not copied, unless pairs are taken out
    Feitos feitos;
    const int fora = separa(parte, feitos);
    Gravacao g = m_a->grava(parte);
    if (!g.ok)
        return g;
    g.inalterados += fora;
    registra(feitos);
    return g;
}

Gravacao ArmazemDaSessao::gravaEmPartes(const Partes& proxima, const std::function<bool()>& segue) {
    confereGeracao();
    Feitos feitos;
    int fora = 0;
    Gravacao g = m_a->gravaEmPartes(
        [&](QList<Par>& parte) {
            const Parte r = proxima(parte);
            if (r == Parte::Uma)
                fora += separa(parte, feitos);
            return r;
        },
        segue);
    if (!g.ok)
        return g;
    g.inalterados += fora;
    registra(feitos);
    return g;
}

void ArmazemDaSessao::registra(const Feitos& feitos) {
    // The set looked up again only when the file changes: a save's pairs all share one.
    const QString* ultimo = nullptr;
    QSet<qint64>* gravados = nullptr;
    for (const auto& [arquivo, chave] : std::as_const(feitos)) {
        if (!ultimo || *ultimo != arquivo) {
            gravados = &m_gravados[arquivo];
            ultimo = &arquivo;
        }
        gravados->insert(chave);
    }
}

void ArmazemDaSessao::esquece(const Par& par) {
    // A later save of a file holding the pair again stores it again.
    const qint64 chave = chaveDoPar(par.alvo, par.ingles, par.traducao);
    for (QSet<qint64>& gravados : m_gravados)
        gravados.remove(chave);
}

bool ArmazemDaSessao::apaga(const Par& par) {
    const bool ok = m_a->apaga(par);
    if (ok)
        esquece(par);
    return ok;
}

bool ArmazemDaSessao::corrige(const Par& par, const QString& traducao) {
    const bool ok = m_a->corrige(par, traducao);
    if (ok && traducao != par.traducao)
        esquece(par);
    return ok;
}

} // namespace vr::memoria
