// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <memory>

#include "core/memory/armazem.h"

namespace vr::memoria {

// A store as one session of the program uses it: a save that repeats pairs the same file
// already stored in this session skips them (counted as inalterados), so saving a large file
// again and again costs only its new lines. Deleting a pair or correcting it forgets it, so a
// later save of a file that still holds it stores it again; a store that opened its file anew
// (see Armazem::geracao) forgets them all. Any kind of store gets this by being wrapped; every
// other call goes to it unchanged.
class ArmazemDaSessao final : public Armazem {
public:
    explicit ArmazemDaSessao(std::unique_ptr<Armazem> armazem);

    Estado estado() const override { return m_a->estado(); }
    QString avisoPendente() override { return m_a->avisoPendente(); }
    QString ultimaFalha() const override { return m_a->ultimaFalha(); }
    Gravacao grava(const QList<Par>& pares) override;
    Gravacao gravaEmPartes(const Partes& proxima, const std::function<bool()>& segue = {}) override;
    QList<Correspondencia> procura(Alvo alvo, const QString& ingles, int limiar = 70,
                                   int maximo = 5) override {
        return m_a->procura(alvo, ingles, limiar, maximo);
    }
    QList<Par> pesquisa(const QString& termo, int maximo = 200) override {
        return m_a->pesquisa(termo, maximo);
    }
    bool apaga(const Par& par) override;
    bool corrige(const Par& par, const QString& traducao) override;
    bool percorre(const std::function<bool(const Par&)>& cada) override {
        return m_a->percorre(cada);
    }
    qint64 total() override { return m_a->total(); }
    quint64 geracao() override { return m_a->geracao(); }

    Armazem& armazem() { return *m_a; }

private:
    using Feitos = QList<std::pair<QString, qint64>>;
    // Forgets everything when the store opened its file anew since the last write.
    void confereGeracao();
    // Takes out of `parte` the pairs its files stored already; notes the others in `feitos`.
    // Returns how many were taken out.
    int separa(QList<Par>& parte, Feitos& feitos) const;
    void registra(const Feitos& feitos);
    void esquece(const Par& par);

    std::unique_ptr<Armazem> m_a;
    quint64 m_geracao = 0;
    // The keys (chaveDoPar) of the pairs each file stored in this session.
    QHash<QString, QSet<qint64>> m_gravados;
};

} // namespace vr::memoria
