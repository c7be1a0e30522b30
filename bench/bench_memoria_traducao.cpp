// SPDX-License-Identifier: GPL-3.0-or-later
// The translation memory, core only: a generated memory of 1,000,000 pairs (cached in /tmp
// between runs), then
//   - the best five matches of typical lines (existing lines with a word changed, added or
//     dropped, and new lines): median and 99th percentile; the exact lookup alone;
//   - storing a 200,000-line file's pairs at save, against writing the same Portuguese text
//     with the pane-file writer (the pane save's own cost);
//   - importing a 200,000-unit TMX (wall clock, and the CPU time of its two threads);
//   - the memory file's size against the bytes of the text it holds.
// See bench/README.md. Usage: bench_memoria_traducao [pairs, default 1000000]

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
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
    double unitario() { return proximo() / double(1u << 31); }
    int ate(int n) { return int(proximo() % quint32(n)); }
};

// Made-up words of two to four syllables, 20,000 of them, drawn with a Zipf-like weight (the
// rank is N^u for a uniform u), as words in game text are: a few very common, most rare.
class Vocabulario {
public:
    Vocabulario(quint64 semente, bool acentos) {
        static const char* const c[] = {"b", "c", "d", "f",  "g",  "l",  "m",  "n",  "p",  "r",
                                        "s", "t", "v", "br", "tr", "ch", "st", "gr", "pl", "qu"};
        static const char* const v[] = {"a", "e", "i", "o", "u", "ai", "ou", "ea"};
        static const char* const va[] = {"á", "ã", "é", "ê", "ó", "ç"};
        Sorteio r{semente};
        QSet<QString> vistos;
        while (m_palavras.size() < 20000) {
            QString w;
            const int n = 1 + r.ate(4);
            for (int i = 0; i < n; ++i) {
                w += QString::fromUtf8(c[r.ate(20)]);
                w += QString::fromUtf8(acentos && r.ate(10) == 0 ? va[r.ate(6)] : v[r.ate(8)]);
            }
            if (!vistos.contains(w)) {
                vistos.insert(w);
                m_palavras.push_back(w);
            }
        }
    }
    const QString& sorteia(Sorteio& r) const {
        const double u = r.unitario();
        const int i =
            std::min(int(std::pow(double(m_palavras.size()), u)) - 1, int(m_palavras.size()) - 1);
        return m_palavras[size_t(std::max(i, 0))];
    }

private:
    std::vector<QString> m_palavras;
};

QString linha(const Vocabulario& v, Sorteio& r) {
    const int n = 5 + r.ate(9);
    QString s;
    for (int i = 0; i < n; ++i) {
        QString w = v.sorteia(r);
        if (i == 0)
            w[0] = w[0].toUpper();
        if (i)
            s += (r.ate(12) == 0) ? QStringLiteral(", ") : QStringLiteral(" ");
        s += w;
    }
    static const char* const fim[] = {".", ".", ".", "!", "?", "..."};
    s += QString::fromLatin1(fim[r.ate(6)]);
    return s;
}

struct Gerador {
    Vocabulario en{1, false};
    Vocabulario pt{2, true};
    Sorteio r{42};
    Par par(int i) {
        return {i % 5 == 4 ? Alvo::Espanhol : Alvo::Portugues, linha(en, r), linha(pt, r),
                QStringLiteral("dialogos%1_PT.txt").arg(i % 300),
                QDateTime::fromSecsSinceEpoch(1'600'000'000 + i, Qt::UTC)};
    }
};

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
    const int total = argc > 1 ? std::atoi(argv[1]) : 1'000'000;
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::printf("load average at the start: %.1f\n", carga());

    // 1. The large memory, made once and kept in /tmp.
    const QString grande = QStringLiteral("/tmp/velarune_bench_memoria_v2_%1.sqlite").arg(total);
    const QString tamanhoTexto = grande + QStringLiteral(".texto");
    qint64 bytesTexto = 0;
    std::vector<Par> amostra; // lines the queries are made from
    {
        Gerador g;
        const bool existe = QFileInfo::exists(grande) && QFileInfo::exists(tamanhoTexto);
        std::unique_ptr<ArmazemSqlite> a;
        if (!existe) {
            QFile::remove(grande);
            QFile::remove(grande + "-wal");
            QFile::remove(grande + "-shm");
            a = std::make_unique<ArmazemSqlite>(grande);
        }
        QElapsedTimer t;
        t.start();
        QList<Par> lote;
        for (int i = 0; i < total; ++i) {
            Par p = g.par(i);
            bytesTexto += p.ingles.toUtf8().size() + p.traducao.toUtf8().size();
            if (i % 997 == 0 && p.alvo == Alvo::Portugues)
                amostra.push_back(p);
            if (a) {
                lote.append(std::move(p));
                if (lote.size() == 100000) {
                    if (!a->grava(lote).ok) {
                        std::printf("storing failed: %s\n", qPrintable(a->avisoPendente()));
                        return 1;
                    }
                    lote.clear();
                    std::printf("  generated %d pairs, %.0f s\n", i + 1, ms(t) / 1000);
                }
            }
        }
        if (a) {
            a->grava(lote);
            a.reset();
            QFile f(tamanhoTexto);
            f.open(QIODevice::WriteOnly);
            f.write(QByteArray::number(bytesTexto));
            std::printf("memory of %d pairs generated in %.1f s\n", total, ms(t) / 1000);
        }
    }
    const qint64 bytesArquivo = QFileInfo(grande).size();
    std::printf("memory file: %.1f MB for %.1f MB of text (English + translation): %.2f times\n",
                bytesArquivo / 1e6, bytesTexto / 1e6, double(bytesArquivo) / double(bytesTexto));

    // 2. Lookups.
    {
        ArmazemSqlite a(grande);
        Gerador g;
        Sorteio r{7};
        std::vector<QString> consultas;
        for (size_t i = 0; i < amostra.size() && consultas.size() < 600; ++i) {
            const QString& s = amostra[i].ingles;
            QStringList w = s.split(u' ');
            switch (i % 4) {
            case 0: // a word replaced
                w[r.ate(int(w.size()))] = g.en.sorteia(r);
                break;
            case 1: // a word added
                w.insert(r.ate(int(w.size())), g.en.sorteia(r));
                break;
            case 2: // a word dropped
                if (w.size() > 3)
                    w.removeAt(r.ate(int(w.size())));
                break;
            case 3: // a new line
                w = linha(g.en, r).split(u' ');
                break;
            }
            consultas.push_back(w.join(u' '));
        }
        // Warm the page cache as a running program would have it.
        for (size_t i = 0; i < 20 && i < consultas.size(); ++i)
            a.procura(Alvo::Portugues, consultas[i]);
        std::vector<double> tempos;
        int comAcerto = 0;
        for (const QString& q : consultas) {
            QElapsedTimer t;
            t.start();
            const auto m = a.procura(Alvo::Portugues, q, 70, 5);
            tempos.push_back(ms(t));
            comAcerto += m.isEmpty() ? 0 : 1;
        }
        std::printf("best five fuzzy matches, %zu typical lines (%d with a match >= 70): median "
                    "%.2f ms, p99 %.2f ms, max %.2f ms\n",
                    consultas.size(), comAcerto, mediana(tempos), quantil(tempos, 0.99),
                    *std::max_element(tempos.begin(), tempos.end()));
        std::vector<double> exatas;
        int achadas = 0;
        for (size_t i = 0; i < amostra.size() && i < 500; ++i) {
            QElapsedTimer t;
            t.start();
            const auto m = a.procura(Alvo::Portugues, amostra[i].ingles, 70, 1);
            exatas.push_back(ms(t));
            achadas += (!m.isEmpty() && m[0].exata) ? 1 : 0;
        }
        std::printf("exact match (%d of %zu found): median %.3f ms, p99 %.3f ms\n", achadas,
                    exatas.size(), mediana(exatas), quantil(exatas, 0.99));
    }

    // 3. Storing a 200,000-line file's pairs at save, against the pane save itself.
    QTemporaryDir dir;
    {
        Gerador g;
        g.r = Sorteio{99};
        QByteArray en, pt;
        for (int i = 0; i < 200000; ++i) {
            const QByteArray id = "MSG_" + QByteArray::number(i) + "= ";
            en += id + linha(g.en, g.r).toUtf8() + "\r\n";
            // One line in ten still untranslated, as a file in progress has.
            pt += id + (i % 10 == 9 ? QByteArray() : linha(g.pt, g.r).toUtf8()) + "\r\n";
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
        std::printf("pane save of 200,000 lines (%.1f MB): %.1f ms\n", pt.size() / 1e6, base);
        std::printf("  on the save's thread, handing the texts to the service: %.3f ms (%.4f x)\n",
                    mediana(entrega), mediana(entrega) / base);
        std::printf("  in the background: pairs taken from the texts %.1f ms (%.2f x)\n",
                    mediana(extrai), mediana(extrai) / base);
        std::printf("    stored, first save into a new memory: %.0f ms (%.1f x), %.0f ms of CPU\n",
                    mediana(primeira), mediana(primeira) / base, mediana(cpuPrimeira));
        std::printf("    stored, saved again in the same session: %.1f ms (%.2f x)\n",
                    mediana(repetida), mediana(repetida) / base);
        std::printf("    stored, saved again after a restart: %.0f ms (%.1f x)\n",
                    mediana(outraSessao), mediana(outraSessao) / base);
    }

    // 4. Importing a 200,000-unit TMX.
    {
        Gerador g;
        g.r = Sorteio{1234};
        QList<Par> pares;
        for (int i = 0; i < 200000; ++i)
            pares.append(g.par(i));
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
        std::printf("TMX import, 200,000 units (%.1f MB): median %.2f s, %.2f s of CPU (both "
                    "threads; %.2f s on the storing one)\n",
                    QFileInfo(tmx).size() / 1e6, mediana(tempos) / 1000, mediana(cpu) / 1000,
                    mediana(cpuEscrita) / 1000);
    }
    return 0;
}
