// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/projeto/analisememoria.h"

#include <QHash>
#include <QtConcurrent/QtConcurrent>

#include <atomic>

#include "core/tools/traducao.h"

namespace vr::projeto {

namespace {

// Sorts the untranslated lines of a project into memory match bands. A first pass, in file order,
// counts repeats at once and queues one Consulta per distinct line. Workers, each with its own
// store, then fill in `faixa`, and a last pass on the calling thread adds every result to its
// file's figures. `exames` is written only at the very end, so a refused or cancelled run leaves
// it as it was.
struct Consulta {
    QByteArray ingles; // the line as the editor holds it, as the panel asks
    int arquivo = 0;
    qint64 palavras = 0;
    Faixa faixa = Faixa::SemCorrespondencia;
};

} // namespace

bool analisaMemoria(const QList<ArquivoProjeto>& arquivos, QList<ExameArquivo>& exames,
                    const AbreArmazem& abre, int trabalhadores,
                    const std::function<bool()>& cancelado) {
    // First pass, in order: repetitions are counted here; the first entry of each English line
    // goes to the memory.
    std::vector<Consulta> consultas;
    // Trimmed English line -> its index in `consultas`; only the key's presence is read.
    QHash<QByteArray, int> vistas;
    std::vector<Analise> analises(size_t(arquivos.size()));
    for (qsizetype f = 0; f < arquivos.size(); ++f) {
        const ArquivoProjeto& a = arquivos.at(f);
        for (qsizetype k = 0; k < a.ingles.size(); ++k) {
            const QByteArrayView en = a.ingles.at(k);
            if (traducao::vazia(en) ||
                !traducao::naoTraduzida(ArquivoProjeto::linha(a.portugues, k), en))
                continue;
            const qint64 palavras = contaVolume(en).palavras;
            const QByteArray chave = traducao::aparada(en).toByteArray();
            // The repeat is charged to the file it stands in: with "Open" in file 0 and "Open " in
            // file 2, file 0 gets the lookup and file 2 the Repeticao.
            if (vistas.contains(chave)) {
                analises[size_t(f)].soma(Faixa::Repeticao, palavras);
                continue;
            }
            vistas.insert(chave, int(consultas.size()));
            consultas.push_back({a.ingles.at(k), int(f), palavras});
        }
    }

    // The lookups, spread over the workers in turn so each gets long and short lines alike.
    trabalhadores = std::max(1, std::min<int>(trabalhadores, int(consultas.size())));
    std::atomic<bool> parou{false};
    std::atomic<int> abertos{0};
    QList<int> partes;
    for (int w = 0; w < trabalhadores; ++w)
        partes << w;
    QtConcurrent::blockingMap(partes, [&](int& w) {
        const std::unique_ptr<memoria::Armazem> armazem = abre ? abre() : nullptr;
        if (!armazem || armazem->estado() == memoria::Armazem::Estado::Indisponivel)
            return;
        abertos.fetch_add(1);
        // With 3 workers, worker 1 takes queries 1, 4, 7...: no element has two writers, so
        // `consultas` needs no lock.
        for (size_t k = size_t(w); k < consultas.size(); k += size_t(trabalhadores)) {
            if (parou.load(std::memory_order_relaxed))
                return;
            // Asked on a worker's first lookup and every 64th after it, from the worker's own
            // thread.
            if (cancelado && (k / size_t(trabalhadores)) % 64 == 0 && cancelado()) {
                parou = true;
                return;
            }
            Consulta& c = consultas[k];
            const QList<memoria::Correspondencia> m =
                armazem->procura(memoria::Alvo::Portugues, QString::fromUtf8(c.ingles), 70, 1);
            c.faixa = m.isEmpty() ? Faixa::SemCorrespondencia
                                  : faixaDoEscore(m.first().pontos, m.first().exata);
        }
    });
    // One worker without a store is enough to refuse the result: its share would keep the initial
    // SemCorrespondencia and pass for lines looked up in vain.
    if (parou || abertos.load() < trabalhadores)
        return false;
    for (const Consulta& c : consultas)
        analises[size_t(c.arquivo)].soma(c.faixa, c.palavras);
    for (qsizetype f = 0; f < exames.size() && f < qsizetype(analises.size()); ++f)
        exames[f].contagem.analise = analises[size_t(f)];
    return true;
}

} // namespace vr::projeto
