// SPDX-License-Identifier: GPL-3.0-or-later
// The translation memory, core only, on a corpus of real game text (the freeciv and wesnoth
// catalogues of tests/data/jogos, English with its Portuguese and Spanish translations)
// recombined: each stored pair joins two of those lines, English with English and translation
// with translation, so the memory grows to millions of distinct pairs whose words are the
// games' own and whose lines share most of their words with thousands of others. For each
// size (100,000 and 1,000,000 pairs, 5,000,000 with --cinco-milhoes; each memory cached in
// /tmp between runs):
//   - 200 slight edits of stored lines (a word changed, the punctuation changed, a word
//     added): how many get their own pair as the best match, how many get it lower in the
//     five, how many get no match at all; the lookup times (median, 99th percentile);
//   - the exact lookup of 200 stored lines;
//   - the memory file's size against the bytes of the text it holds.
// Then, once: storing a 200,000-line file's pairs at save against the pane save itself, and
// importing a 200,000-unit TMX (wall clock, and the CPU time of its two threads).
// See bench/README.md.
// Usage: bench_memoria_traducao [--cinco-milhoes] [--so-consultas] [pairs...]

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <numeric>
#include <vector>

#include "core/memory/armazemsqlite.h"
#include "core/memory/salvamento.h"
#include "core/memory/servico.h"
#include "core/memory/tmx.h"
#include "core/text/arquivopainel.h"

using namespace vr::memoria;

namespace {

// A fixed pseudo-random sequence, so every run sees the same memory and the same queries.
struct Sorteio {
    quint64 s;
    quint32 proximo() {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return quint32(s >> 33);
    }
    int ate(int n) { return int(proximo() % quint32(n)); }
};

// One line of the games in its three languages.
struct LinhaJogo {
    QString en, pt, es;
    int palavras = 0; // words of the English line
};

// The committed catalogues, lines of at most 160 characters with all three texts present.
std::vector<LinhaJogo> leJogos() {
    std::vector<LinhaJogo> out;
    QSet<QString> vistos;
    for (const char* jogo : {"freeciv", "wesnoth"}) {
        const auto le = [&](const char* lingua) {
            const QString arq = QStringLiteral(VELARUNE_TEST_DATA "/jogos/%1_%2.txt")
                                    .arg(QLatin1String(jogo), QLatin1String(lingua));
            return QString::fromUtf8(vr::arquivopainel::loadEditorText(arq)).split(QStringLiteral("\r\n"));
        };
        const QStringList en = le("EN"), pt = le("BR"), es = le("SP");
        for (qsizetype i = 0; i < en.size() && i < pt.size() && i < es.size(); ++i) {
            LinhaJogo l{en[i].trimmed(), pt[i].trimmed(), es[i].trimmed()};
            if (l.en.isEmpty() || l.pt.isEmpty() || l.es.isEmpty() || l.en.size() > 160 ||
                vistos.contains(l.en))
                continue;
            vistos.insert(l.en);
            l.palavras = int(l.en.split(u' ', Qt::SkipEmptyParts).size());
            out.push_back(std::move(l));
        }
    }
    return out;
}

// The k-th pair of the corpus: line a = k mod N joined to line b, where b runs through every
// line, in a scrambled order, as k / N grows, so no two k give the same two lines and every
// line is used as often as the others. The join varies with k. One pair in five is Spanish.
class Corpus {
public:
    Corpus() : m_linhas(leJogos()) {
        const quint64 n = m_linhas.size();
        m_passo = 2654435761ull % n;
        while (std::gcd(m_passo, n) != 1)
            ++m_passo;
    }
    qsizetype linhas() const { return qsizetype(m_linhas.size()); }
    // The two lines pair k joins.
    std::pair<int, int> partes(qint64 k) const {
        const qint64 n = qint64(m_linhas.size());
        const qint64 a = k % n, m = k / n;
        return {int(a), int((a * 31 + m * qint64(m_passo)) % n)};
    }
    Alvo alvo(qint64 k) const { return k % 5 == 4 ? Alvo::Espanhol : Alvo::Portugues; }
    Par par(qint64 k) const {
        const auto [a, b] = partes(k);
        static const char* const juncao[] = {" ", " ", " - ", ": "};
        const QString j = QString::fromLatin1(juncao[(k / qint64(m_linhas.size())) % 4]);
        const LinhaJogo &x = m_linhas[size_t(a)], &y = m_linhas[size_t(b)];
        const Alvo al = alvo(k);
        return {al, x.en + j + y.en,
                al == Alvo::Espanhol ? x.es + j + y.es : x.pt + j + y.pt,
                QStringLiteral("jogo%1_BR.txt").arg(k % 300),
                QDateTime::fromSecsSinceEpoch(1'600'000'000 + k, Qt::UTC)};
    }
    const LinhaJogo& linha(int i) const { return m_linhas[size_t(i)]; }
    // A word of the games' English text, for an edit.
    QString palavra(Sorteio& r) const {
        for (;;) {
            const QStringList w =
                m_linhas[size_t(r.ate(int(m_linhas.size())))].en.split(u' ', Qt::SkipEmptyParts);
            const QString p = w[r.ate(int(w.size()))];
            if (p.size() > 2 && p.front().isLetter() && p.back().isLetter())
                return p;
        }
    }

private:
    std::vector<LinhaJogo> m_linhas;
    quint64 m_passo = 1;
};

// A slight edit of a stored line, as a translator meets one when a game's update reworded it:
// 0, a word changed; 1, the punctuation changed; 2, a word added.
QString editaLinha(const Corpus& c, const QString& s, int tipo, Sorteio& r) {
    QStringList w = s.split(u' ');
    switch (tipo) {
    case 0: {
        const int i = r.ate(int(w.size()));
        QString p = c.palavra(r);
        while (p == w[i])
            p = c.palavra(r);
        w[i] = p;
        return w.join(u' ');
    }
    case 1: {
        static const QRegularExpression pontuacao(QStringLiteral("[.,;:!?]"));
        QString t = s;
        QList<qsizetype> onde;
        for (auto it = pontuacao.globalMatch(t); it.hasNext();)
            onde.append(it.next().capturedStart());
        if (onde.isEmpty())
            return t + QLatin1Char('!');
        const qsizetype i = onde[r.ate(int(onde.size()))];
        static const QString troca = QStringLiteral(".,;!?");
        QChar novo = troca[r.ate(int(troca.size()))];
        while (novo == t[i])
            novo = troca[r.ate(int(troca.size()))];
        t[i] = novo;
        return t;
    }
    default:
        w.insert(r.ate(int(w.size()) + 1), c.palavra(r));
        return w.join(u' ');
    }
}

// CPU time of the calling thread, in ms: on a machine shared with other builds the wall clock
// of a long write mostly measures the wait for a core.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// CPU time of the whole process (every thread), in ms: a TMX import reads on one thread
// while it stores on another.
double cpuProcessoMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The machine's load average over the last minute, printed beside the figures it moves.
double carga() {
    double l[3] = {0, 0, 0};
    return getloadavg(l, 3) > 0 ? l[0] : -1;
}

double ms(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

double quantil(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size())))];
}

double mediana(std::vector<double> v) {
    return quantil(std::move(v), 0.5);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::vector<int> tamanhos;
    bool soConsultas = false, cinco = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--cinco-milhoes"))
            cinco = true;
        else if (!std::strcmp(argv[i], "--so-consultas"))
            soConsultas = true;
        else if (std::atoi(argv[i]) > 0)
            tamanhos.push_back(std::atoi(argv[i]));
    }
    if (tamanhos.empty())
        tamanhos = {100'000, 1'000'000};
    if (cinco)
        tamanhos.push_back(5'000'000);
    std::printf("load average at the start: %.1f\n", carga());
    const Corpus corpus;
    std::printf("corpus: %lld lines of game text (freeciv, wesnoth), recombined in pairs\n",
                (long long)corpus.linhas());

    for (const int total : tamanhos) {
        // 1. The memory, made once and kept in /tmp.
        const QString grande =
            QStringLiteral("/tmp/velarune_bench_memoria_jogos_v1_%1.sqlite").arg(total);
        const QString tamanhoTexto = grande + QStringLiteral(".texto");
        qint64 bytesTexto = 0;
        if (!QFileInfo::exists(grande) || !QFileInfo::exists(tamanhoTexto)) {
            QFile::remove(grande);
            QFile::remove(grande + "-wal");
            QFile::remove(grande + "-shm");
            ArmazemSqlite a(grande);
            QElapsedTimer t;
            t.start();
            qint64 k = 0;
            const Gravacao g = a.gravaEmPartes([&](QList<Par>& parte) {
                if (k >= total)
                    return Armazem::Parte::Fim;
                for (; k < total && parte.size() < 100'000; ++k) {
                    Par p = corpus.par(k);
                    bytesTexto += p.ingles.toUtf8().size() + p.traducao.toUtf8().size();
                    parte.append(std::move(p));
                }
                std::printf("  generated %lld pairs, %.0f s\n", (long long)k, ms(t) / 1000);
                return Armazem::Parte::Uma;
            });
            if (!g.ok) {
                std::printf("storing failed: %s\n", qPrintable(a.avisoPendente()));
                return 1;
            }
            QFile f(tamanhoTexto);
            f.open(QIODevice::WriteOnly);
            f.write(QByteArray::number(bytesTexto));
            std::printf("memory of %d pairs (%d new) generated in %.1f s\n", total, g.novos,
                        ms(t) / 1000);
        } else {
            QFile f(tamanhoTexto);
            f.open(QIODevice::ReadOnly);
            bytesTexto = f.readAll().toLongLong();
        }
        const qint64 bytesArquivo = QFileInfo(grande).size();
        std::printf("== %d pairs ==\n", total);
        std::printf("memory file: %.1f MB for %.1f MB of text (English + translation): "
                    "ratio %.2f (target <= 3)\n",
                    bytesArquivo / 1e6, bytesTexto / 1e6,
                    double(bytesArquivo) / double(bytesTexto));

        // 2. Lookups: 200 slight edits of stored Portuguese pairs spread over the memory, each
        // of two lines of at least three words (so the pair edited is the one nearest to its
        // edit: another pair sharing one of its two lines differs in a whole line).
        ArmazemSqlite a(grande);
        Sorteio r{7};
        struct Consulta {
            QString texto;
            Par par;
            int tipo;
        };
        std::vector<Consulta> consultas;
        std::vector<Par> guardados;
        for (qint64 k = 17; consultas.size() < 200; k = (k + 7'919'007) % total) {
            const auto [x, y] = corpus.partes(k);
            if (corpus.alvo(k) != Alvo::Portugues || corpus.linha(x).palavras < 3 ||
                corpus.linha(y).palavras < 3)
                continue;
            const Par p = corpus.par(k);
            const int tipo = int(consultas.size() % 3);
            const QString q = editaLinha(corpus, p.ingles, tipo, r);
            // An edit that happens to give another stored line is no slight edit of this one.
            const auto m = a.procura(Alvo::Portugues, q, 70, 1);
            if (q == p.ingles || (!m.isEmpty() && m[0].exata))
                continue;
            consultas.push_back({q, p, tipo});
            guardados.push_back(p);
        }
        // Warm the page cache as a running program would have it.
        for (size_t i = 0; i < 20; ++i)
            a.procura(Alvo::Portugues, corpus.par(qint64(i) * 3 + 1).ingles);
        std::vector<double> tempos;
        int primeiro = 0, entreOsCinco = 0, nenhuma = 0, outra = 0;
        int primeiroPorTipo[3] = {0, 0, 0}, porTipo[3] = {0, 0, 0};
        for (const Consulta& c : consultas) {
            QElapsedTimer t;
            t.start();
            const auto m = a.procura(Alvo::Portugues, c.texto, 70, 5);
            tempos.push_back(ms(t));
            const auto eh = [&](const Correspondencia& x) {
                return x.par.ingles == c.par.ingles && x.par.traducao == c.par.traducao;
            };
            ++porTipo[c.tipo];
            if (m.isEmpty())
                ++nenhuma;
            else if (eh(m[0])) {
                ++primeiro;
                ++primeiroPorTipo[c.tipo];
            } else if (std::any_of(m.begin(), m.end(), eh))
                ++entreOsCinco;
            else
                ++outra;
        }
        const double med = mediana(tempos), p99 = quantil(tempos, 0.99);
        const double alvoP99 = total > 1'000'000 ? 60 : 30;
        std::printf("slight edits of %zu stored lines: intended pair first %d of %zu (ratio "
                    "%.3f, target >= 195 of 200), lower in the five %d, other matches only %d, "
                    "no match %d\n",
                    consultas.size(), primeiro, consultas.size(),
                    double(primeiro) / double(consultas.size()), entreOsCinco, outra, nenhuma);
        std::printf("  first by kind: word changed %d of %d, punctuation changed %d of %d, word "
                    "added %d of %d\n",
                    primeiroPorTipo[0], porTipo[0], primeiroPorTipo[1], porTipo[1],
                    primeiroPorTipo[2], porTipo[2]);
        std::printf("  best five fuzzy matches: median %.2f ms (ratio to target %.2f, target <= 5 "
                    "ms), p99 %.2f ms (ratio to target %.2f, target <= %.0f ms), max %.2f ms\n",
                    med, med / 5, p99, p99 / alvoP99, alvoP99,
                    *std::max_element(tempos.begin(), tempos.end()));
        std::vector<double> exatas;
        int achadas = 0;
        for (const Par& p : guardados) {
            QElapsedTimer t;
            t.start();
            const auto m = a.procura(Alvo::Portugues, p.ingles, 70, 1);
            exatas.push_back(ms(t));
            achadas += (!m.isEmpty() && m[0].exata) ? 1 : 0;
        }
        std::printf("  exact match (%d of %zu found): median %.3f ms, p99 %.3f ms (ratio to "
                    "target %.3f, target < 1 ms)\n",
                    achadas, exatas.size(), mediana(exatas), quantil(exatas, 0.99),
                    quantil(exatas, 0.99) / 1.0);
        std::printf("load average: %.1f\n", carga());
    }
    if (soConsultas)
        return 0;

    // 3. Storing a 200,000-line file's pairs at save, against the pane save itself.
    QTemporaryDir dir;
    {
        QByteArray en, pt;
        for (int i = 0; i < 200000; ++i) {
            const QByteArray id = "MSG_" + QByteArray::number(i) + "= ";
            // Pairs the memories above do not hold (their k is past 5,000,000).
            const Par p = corpus.par(6'000'000 + qint64(i) * 5);
            en += id + p.ingles.toUtf8() + "\r\n";
            // One line in ten still untranslated, as a file in progress has.
            pt += id + (i % 10 == 9 ? QByteArray() : p.traducao.toUtf8()) + "\r\n";
        }
        const QString arq = dir.filePath("dialogos_PT.txt");
        std::vector<double> salvar, entrega, extrai, primeira, repetida, outraSessao, cpuPrimeira;
        for (int rodada = 0; rodada < 3; ++rodada) {
            QElapsedTimer t;
            t.start();
            vr::arquivopainel::saveEditorText(arq, pt);
            salvar.push_back(ms(t));

            {
                // What the save itself does more: hand the texts to the service, as the window
                // does (the file just saved opened and handed over, the English text shared).
                const QString m = dir.filePath(QStringLiteral("servico%1.sqlite").arg(rodada));
                ServicoMemoria s([m] { return std::make_unique<ArmazemSqlite>(m); });
                t.restart();
                const std::optional<TextoSalvo> salvo = TextoSalvo::abre(arq);
                s.guardaSalvamento(en, salvo ? *salvo : TextoSalvo(pt), {}, "dialogos_PT.txt");
                entrega.push_back(ms(t));
            } // waits for the write

            t.restart();
            const QList<Par> pares =
                paresDoSalvamento(en, pt, {}, "dialogos_PT.txt", QDateTime::currentDateTimeUtc());
            extrai.push_back(ms(t));

            const QString m = dir.filePath(QStringLiteral("m%1.sqlite").arg(rodada));
            {
                ArmazemSqlite a(m);
                t.restart();
                const double c0 = cpuMs();
                a.grava(pares);
                cpuPrimeira.push_back(cpuMs() - c0);
                primeira.push_back(ms(t));
                t.restart();
                a.grava(pares);
                repetida.push_back(ms(t));
            }
            ArmazemSqlite a(m);
            t.restart();
            a.grava(pares);
            outraSessao.push_back(ms(t));
        }
        const double base = mediana(salvar);
        std::printf("pane save of 200,000 lines (%.1f MB): %.1f ms (the baseline)\n",
                    pt.size() / 1e6, base);
        std::printf("  on the save's thread, handing the texts to the service: %.3f ms (ratio "
                    "%.4f, target <= 0.5)\n",
                    mediana(entrega), mediana(entrega) / base);
        std::printf("  in the background: pairs taken from the texts %.1f ms (ratio %.2f, "
                    "off the window, no target)\n",
                    mediana(extrai), mediana(extrai) / base);
        std::printf("    stored, first save into a new memory: %.0f ms (ratio %.1f, off the "
                    "window, no target), %.0f ms of CPU\n",
                    mediana(primeira), mediana(primeira) / base, mediana(cpuPrimeira));
        std::printf("    stored, saved again in the same session: %.1f ms (ratio %.2f, off the "
                    "window, no target)\n",
                    mediana(repetida), mediana(repetida) / base);
        std::printf("    stored, saved again after a restart: %.0f ms (ratio %.1f, off the "
                    "window, no target)\n",
                    mediana(outraSessao), mediana(outraSessao) / base);
    }

    // 4. Importing a 200,000-unit TMX.
    {
        QList<Par> pares;
        for (int i = 0; i < 200000; ++i)
            pares.append(corpus.par(7'000'000 + qint64(i)));
        const QString tmx = dir.filePath("grande.tmx");
        {
            QFile f(tmx);
            f.open(QIODevice::WriteOnly);
            f.write(escreveTmx(pares));
        }
        // Each run into a new memory, on a store opened before the clock starts, as the
        // window's writing thread has it.
        std::vector<double> tempos, cpu, cpuEscrita;
        for (int rodada = 0; rodada < 5; ++rodada) {
            ArmazemSqlite a(dir.filePath(QStringLiteral("tmx%1.sqlite").arg(rodada)));
            const double cargaAntes = carga();
            QElapsedTimer t;
            t.start();
            const double c0 = cpuProcessoMs(), e0 = cpuMs();
            const RelatorioTmx r = importaTmx(a, tmx);
            cpu.push_back(cpuProcessoMs() - c0);
            cpuEscrita.push_back(cpuMs() - e0);
            tempos.push_back(ms(t));
            if (!r.ok || r.tomadas != 200000) {
                std::printf("import failed: %s\n", qPrintable(r.texto()));
                return 1;
            }
            std::printf("  TMX import run %d: %.2f s, %.2f s of CPU (%.2f s storing), load "
                        "average %.1f -> %.1f\n",
                        rodada + 1, tempos.back() / 1000, cpu.back() / 1000,
                        cpuEscrita.back() / 1000, cargaAntes, carga());
        }
        std::printf("TMX import, 200,000 units (%.1f MB): median %.2f s (ratio to target %.2f, "
                    "target < 5 s), %.2f s of CPU (both threads; %.2f s on the storing one)\n",
                    QFileInfo(tmx).size() / 1e6, mediana(tempos) / 1000, mediana(tempos) / 5000,
                    mediana(cpu) / 1000, mediana(cpuEscrita) / 1000);
    }
    return 0;
}
