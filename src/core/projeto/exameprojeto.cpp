// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/projeto/exameprojeto.h"

#include <QSet>
#include <QtConcurrent/QtConcurrent>

#include <algorithm>
#include <atomic>

#include "core/tools/traducao.h"

namespace vr::projeto {

Contagem Projeto::total() const {
    Contagem t;
    for (const ExameArquivo& e : exames)
        t += e.contagem;
    return t;
}

QList<int> Projeto::falhas() const {
    QList<int> f;
    for (qsizetype k = 0; k < arquivos.size(); ++k)
        if (!arquivos.at(k).falha.isEmpty())
            f << int(k);
    return f;
}

Projeto examinaProjeto(const QString& raiz, const QList<TextoProjeto>& textos,
                       const OpcoesExame& opcoes) {
    Projeto p;
    p.raiz = raiz;
    std::atomic<int> feitos{0};
    std::atomic<bool> parou{false};
    const int total = int(textos.size());
    struct Parte {
        ArquivoProjeto arquivo;
        ExameArquivo exame;
    };
    const QList<Parte> partes =
        QtConcurrent::blockingMapped<QList<Parte>>(textos, [&](const TextoProjeto& t) {
            Parte parte;
            if (parou.load() || (opcoes.cancelado && opcoes.cancelado())) {
                parou = true;
                parte.arquivo.texto = t;
                return parte;
            }
            parte.arquivo = carregaTexto(t);
            if (parte.arquivo.falha.isEmpty())
                parte.exame = examina(parte.arquivo, opcoes.opcoes, opcoes.comTextos);
            const int n = ++feitos;
            if (opcoes.progresso)
                opcoes.progresso(n, total);
            return parte;
        });
    if (parou) {
        p.cancelado = true;
        return p;
    }
    for (const Parte& parte : partes) {
        p.arquivos << parte.arquivo;
        p.exames << parte.exame;
    }

    p.inconsistencias = inconsistencias(p.arquivos);
    for (qsizetype f = 0; f < p.arquivos.size(); ++f) {
        const QHash<int, QString> doArquivo = avisosDoArquivo(p.inconsistencias, int(f));
        if (doArquivo.isEmpty())
            continue;
        ExameArquivo& e = p.exames[f];
        QSet<int> comAviso;
        for (const AvisoLinha& a : e.avisos)
            comAviso.insert(a.linha);
        for (auto it = doArquivo.cbegin(); it != doArquivo.cend(); ++it) {
            // Without worded warnings the lines failing a check are not known: count the
            // line only where the checks passed it.
            const QByteArrayView en = p.arquivos[f].ingles.at(it.key());
            const QByteArrayView pt = ArquivoProjeto::linha(p.arquivos[f].portugues, it.key());
            const bool jaContada = opcoes.comTextos ? comAviso.contains(it.key())
                                                    : checks::verifica(pt, en, opcoes.opcoes) != 0;
            if (!jaContada)
                ++e.contagem.comAviso;
            for (const QString& linha : it.value().split(u'\n'))
                e.avisos << AvisoLinha{it.key(), nomeConsistencia(), linha};
        }
        std::stable_sort(
            e.avisos.begin(), e.avisos.end(),
            [](const AvisoLinha& a, const AvisoLinha& b) { return a.linha < b.linha; });
    }

    if (opcoes.abreArmazem) {
        p.comAnalise = analisaMemoria(p.arquivos, p.exames, opcoes.abreArmazem,
                                      opcoes.trabalhadoresMemoria, opcoes.cancelado);
        if (opcoes.cancelado && opcoes.cancelado())
            p.cancelado = true;
    }
    return p;
}

} // namespace vr::projeto
