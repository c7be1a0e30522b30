// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/projeto/exameprojeto.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QtConcurrent/QtConcurrent>

#include <algorithm>
#include <atomic>

#include "core/checks/perfil.h"
#include "core/error.h"
#include "core/marcas/registrolinhas.h"
#include "core/tools/traducao.h"

namespace vr::projeto {

// Examines the texts of a project and gathers the results in one Projeto. Each text is loaded,
// matched to a check profile and examined in a parallel task; the tasks share the profile cache, a
// counter of finished texts and a stop flag. The rest follows on the calling thread and in this
// order: the parts are gathered, the consistency check compares all the texts and adds its
// warnings, and the memory analysis, if asked for, writes into the same `exames`. `arquivos` and
// `exames` run in parallel, one index for both.
Contagem Projeto::total() const {
    Contagem t;
    for (const ExameArquivo& e : exames)
        t += e.contagem;
    return t;
}

// The indices of the texts that could not be loaded; they keep their place in both lists.
QList<int> Projeto::falhas() const {
    QList<int> f;
    for (qsizetype k = 0; k < arquivos.size(); ++k)
        if (!arquivos.at(k).falha.isEmpty())
            f << int(k);
    return f;
}

namespace {

// The English lines spread over the text, enough for the guess without reading a long file
// whole (the checks room guesses from the same kind of sample).
QByteArrayList amostra(const QByteArrayList& linhas) {
    constexpr qsizetype Amostra = 3000;
    // 10000 lines give a step of 3 and 3334 samples; below 6000 lines every line is taken. The
    // minimum of 1 keeps the loop moving on short texts.
    const qsizetype passo = std::max<qsizetype>(1, linhas.size() / Amostra);
    QByteArrayList r;
    for (qsizetype k = 0; k < linhas.size(); k += passo)
        r << linhas.at(k);
    return r;
}

// Profiles read once per examination, whichever task asks first.
class Perfis {
public:
    std::shared_ptr<const checks::Perfil> doNome(const QString& nome) {
        QMutexLocker trava(&m_trava);
        auto it = m_lidos.constFind(nome);
        if (it != m_lidos.cend())
            return *it;
        // The lock is not held while reading, so other tasks can get their profiles meanwhile. Two
        // tasks asking for the same new name may both read it; the later insert replaces the
        // entry, and the shared_ptr keeps the other copy alive for whoever holds it.
        trava.unlock();
        std::shared_ptr<const checks::Perfil> p;
        try {
            if (std::optional<checks::Perfil> lido = checks::perfilDoNome(nome))
                p = std::make_shared<const checks::Perfil>(std::move(*lido));
        } catch (const Error&) {
            // A user's profile that cannot be read: the general rules, as the window falls
            // back to them.
        }
        // Reached for an unknown name as well as for a failed read. The default is stored under
        // the name asked for, so later tasks do not try again.
        if (!p)
            p = std::make_shared<const checks::Perfil>(checks::perfilPadrao());
        trava.relock();
        m_lidos.insert(nome, p);
        return p;
    }

private:
    QMutex m_trava;
    QHash<QString, std::shared_ptr<const checks::Perfil>> m_lidos;
};

} // namespace

Projeto examinaProjeto(const QString& raiz, const QList<TextoProjeto>& textos,
                       const OpcoesExame& opcoes) {
    Projeto p;
    p.raiz = raiz;
    std::atomic<int> feitos{0};
    std::atomic<bool> parou{false};
    Perfis perfis;
    const int total = int(textos.size());
    struct Parte {
        ArquivoProjeto arquivo;
        ExameArquivo exame;
    };
    // The parts come back in the order of `textos`, whichever task ends first.
    const QList<Parte> partes =
        QtConcurrent::blockingMapped<QList<Parte>>(textos, [&](const TextoProjeto& t) {
            Parte parte;
            // Asked once per text, before loading it: a text already under way is finished, those
            // not yet started are skipped.
            if (parou.load() || (opcoes.cancelado && opcoes.cancelado())) {
                parou = true;
                parte.arquivo.texto = t;
                return parte;
            }
            parte.arquivo = carregaTexto(t);
            // A text that failed to load keeps an empty exam and still counts towards the
            // progress.
            if (parte.arquivo.falha.isEmpty()) {
                // A profile set for the whole examination comes first, then the one remembered for
                // the text, then a guess from its English lines.
                QString nome = opcoes.perfil;
                if (nome.isEmpty() && opcoes.perfilLembrado)
                    nome = opcoes.perfilLembrado(t);
                if (nome.isEmpty())
                    nome = checks::adivinhaPerfil(amostra(parte.arquivo.ingles));
                const std::shared_ptr<const checks::Perfil> perfil = perfis.doNome(nome);
                checks::Opcoes comPerfil = opcoes.opcoes;
                // A bare pointer: the local `perfil` has to outlive the call to examina().
                comPerfil.perfil = perfil.get();
                // The translator's marks of the file's lines; a store that cannot be read
                // marks nothing (the window says why when the file is opened).
                marcas::RegistroLinhas registro(t.portugues);
                if (QFileInfo::exists(marcas::RegistroLinhas::caminhoPara(t.portugues))) {
                    try {
                        registro.carrega();
                    } catch (const Error&) {
                    }
                }
                // A copy for this task: the list keeps its last file's key as it answers.
                std::optional<checks::AvisosIgnorados> ignorados;
                if (opcoes.ignorados)
                    ignorados = *opcoes.ignorados;
                parte.exame = examina(parte.arquivo, comPerfil, opcoes.comTextos, &registro,
                                      ignorados ? &*ignorados : nullptr);
                parte.exame.perfil = perfil->nome;
            }
            // Each task gets its own number from the increment, but calls come from worker threads
            // and may arrive out of order.
            const int n = ++feitos;
            if (opcoes.progresso)
                opcoes.progresso(n, total);
            return parte;
        });
    // Partial results are dropped: the caller gets only the root and the flag.
    if (parou) {
        p.cancelado = true;
        return p;
    }
    for (const Parte& parte : partes) {
        p.arquivos << parte.arquivo;
        p.exames << parte.exame;
    }

    p.inconsistencias = inconsistencias(p.arquivos);
    const QList<QHash<int, QString>> porArquivo =
        avisosPorArquivo(p.inconsistencias, int(p.arquivos.size()));
    for (qsizetype f = 0; f < p.arquivos.size(); ++f) {
        const QHash<int, QString>& doArquivo = porArquivo.at(f);
        if (doArquivo.isEmpty())
            continue;
        ExameArquivo& e = p.exames[f];
        // `comAviso` counts lines, not warnings: a line that already fails a check gains a
        // consistency warning below, but is not counted again.
        const QSet<int> comAviso(e.linhasComAviso.cbegin(), e.linhasComAviso.cend());
        for (auto it = doArquivo.cbegin(); it != doArquivo.cend(); ++it) {
            if (!comAviso.contains(it.key()))
                ++e.contagem.comAviso;
            // One warning per inconsistency, undoing the join of avisosPorArquivo(). These are
            // added even when `comTextos` is off.
            for (const QString& linha : it.value().split(u'\n'))
                e.avisos << AvisoLinha{it.key(), nomeConsistencia(), linha};
        }
        // The hash gives its lines in no fixed order, so line order is restored here; being
        // stable, the sort leaves a line's check warnings ahead of its consistency ones.
        std::stable_sort(
            e.avisos.begin(), e.avisos.end(),
            [](const AvisoLinha& a, const AvisoLinha& b) { return a.linha < b.linha; });
    }

    if (opcoes.abreArmazem) {
        p.comAnalise = analisaMemoria(p.arquivos, p.exames, opcoes.abreArmazem,
                                      opcoes.trabalhadoresMemoria, opcoes.cancelado);
        // A false from analisaMemoria() may mean a cancellation or an unusable store, so the
        // question is put again. Cancelled here, the result still holds the texts and their exams.
        if (opcoes.cancelado && opcoes.cancelado())
            p.cancelado = true;
    }
    return p;
}

} // namespace vr::projeto
