// SPDX-License-Identifier: GPL-3.0-or-later
// A translation folder as a project, at the size of a large game: 100 texts and 500,000 entries
// recombined from the real game text fixtures (freeciv, wesnoth), a tenth of the entries left
// untranslated. Measured, each a median of several runs beside a baseline of the same run:
//   - the statistics and the checks of every text (no memory analysis), against reading the
//     300 files' bytes: target under 2 s;
//   - a search across the folder, against a plain byte search of the same lines: under 1 s;
//   - the memory analysis of ten of the texts against a memory of a million pairs, as lookups
//     per second, against the memory's own lookups of the same lines one after another: at the
//     memory's rate or better (in parallel, one store per worker).
#include <QCoreApplication>
#include <QByteArrayMatcher>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <vector>

#include "core/memory/abertura.h"
#include "core/memory/armazemsqlite.h"
#include "core/projeto/analisememoria.h"
#include "core/projeto/buscaprojeto.h"
#include "core/projeto/exameprojeto.h"
#include "core/text/arquivopainel.h"
#include "core/tools/traducao.h"

using namespace vr;

namespace {

constexpr int Textos = 100;
constexpr int EntradasPorTexto = 5000;

double ms(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double carga() {
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').value(0).toDouble() : 0.0;
}

struct Corpus {
    QByteArrayList en, sp, pt; // editor lines (UTF-8)
};

Corpus leCorpus() {
    Corpus c;
    for (const char* jogo : {"freeciv", "wesnoth"}) {
        const QString base = QStringLiteral(VELARUNE_TEST_DATA "/jogos/") + jogo;
        auto le = [&](const char* l) { return projeto::leLinhas(base + l); };
        const QByteArrayList en = le("_EN.txt"), sp = le("_SP.txt"), pt = le("_BR.txt");
        for (qsizetype k = 0; k < en.size(); ++k) {
            c.en << en[k];
            c.sp << sp.value(k);
            c.pt << pt.value(k);
        }
    }
    return c;
}

// Text t, entry k: a line of the corpus, taken by a fixed stride so texts differ, some joined
// with the next line (as game texts hold short and long entries), and one in ten untranslated.
void geraPasta(const Corpus& c, const QString& pasta) {
    const qsizetype n = c.en.size();
    for (int t = 0; t < Textos; ++t) {
        QByteArray en, sp, pt;
        for (int k = 0; k < EntradasPorTexto; ++k) {
            const qsizetype i = (qsizetype(t) * 7919 + qsizetype(k) * 31) % n;
            const bool junta = (k % 5) == 0;
            const qsizetype j = (i + 1) % n;
            auto linha = [&](const QByteArrayList& l) {
                return junta ? l[i] + ' ' + l[j] : l[i];
            };
            en += linha(c.en) + "\r\n";
            sp += linha(c.sp) + "\r\n";
            pt += ((k * 7 + t) % 10 == 0 ? QByteArray() : linha(c.pt)) + "\r\n";
        }
        const QString nome = pasta + QStringLiteral("/parte%1/texto%2").arg(t / 10).arg(t);
        QDir().mkpath(QFileInfo(nome).absolutePath());
        arquivopainel::writeFile(nome + "_EN.txt", arquivopainel::fromEditorText(en));
        arquivopainel::writeFile(nome + "_SP.txt", arquivopainel::fromEditorText(sp));
        arquivopainel::writeFile(nome + "_BR.txt", arquivopainel::fromEditorText(pt));
    }
}

// The memory of a million pairs: the one the memory's benchmark keeps in /tmp, copied, or else
// one made here of the corpus's lines recombined in pairs.
QString memoriaDeUmMilhao(const Corpus& c) {
    const QString nossa = QStringLiteral("/tmp/velarune_bench_projeto_memoria_1000000.sqlite");
    if (QFileInfo::exists(nossa))
        return nossa;
    const QString dela = QStringLiteral("/tmp/velarune_bench_memoria_jogos_v1_1000000.sqlite");
    if (QFileInfo::exists(dela) && QFile::copy(dela, nossa + ".tmp") &&
        QFile::rename(nossa + ".tmp", nossa))
        return nossa;
    memoria::ArmazemSqlite a(nossa);
    const qsizetype n = c.en.size();
    qint64 k = 0;
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    a.gravaEmPartes([&](QList<memoria::Par>& parte) {
        if (k >= 1'000'000)
            return memoria::Armazem::Parte::Fim;
        for (; k < 1'000'000 && parte.size() < 100'000; ++k) {
            const qsizetype i = k % n, j = (k / n + i * 17 + 1) % n;
            parte.append({memoria::Alvo::Portugues, QString::fromUtf8(c.en[i] + ' ' + c.en[j]),
                          QString::fromUtf8(c.pt[i] + ' ' + c.pt[j]), QStringLiteral("bench"),
                          agora});
        }
        return memoria::Armazem::Parte::Uma;
    });
    return nossa;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const Corpus corpus = leCorpus();
    QTemporaryDir dir;
    const QString pasta = dir.filePath("jogo");
    geraPasta(corpus, pasta);
    const QList<projeto::TextoProjeto> textos = projeto::encontraTextos(pasta);
    std::printf("folder: %lld texts, %d entries each, from %lld lines of game text; "
                "%d threads; load %.1f\n",
                (long long)textos.size(), EntradasPorTexto, (long long)corpus.en.size(),
                QThread::idealThreadCount(), carga());

    // 1. Statistics and checks, against reading the bytes.
    std::vector<double> exame, leitura;
    projeto::Projeto p;
    for (int r = 0; r < 5; ++r) {
        QElapsedTimer t;
        t.start();
        qint64 bytes = 0;
        for (const projeto::TextoProjeto& tx : textos)
            for (const QString& c : {tx.ingles, tx.espanhol, tx.portugues})
                bytes += projeto::leLinhas(c).size();
        leitura.push_back(ms(t));
        t.restart();
        p = projeto::examinaProjeto(pasta, textos, projeto::OpcoesExame{});
        exame.push_back(ms(t));
        if (bytes == 0)
            return 1;
    }
    const projeto::Contagem total = p.total();
    std::printf("statistics + checks of %lld entries (%lld untranslated, %lld with warnings, "
                "%lld checks across files): %.0f ms (target < 2000 ms); reading and decoding the "
                "files into lines, one thread: %.0f ms; ratio %.2f\n",
                (long long)total.entradas, (long long)total.naoTraduzidas,
                (long long)total.comAviso, (long long)p.inconsistencias.size(), mediana(exame),
                mediana(leitura), mediana(exame) / mediana(leitura));

    // 2. Search across the folder, against a byte search of the same lines.
    std::vector<double> busca, bytes;
    qsizetype achados = 0;
    for (int r = 0; r < 5; ++r) {
        QElapsedTimer t;
        t.start();
        achados = projeto::procuraNoProjeto(p.arquivos, QStringLiteral("espada"),
                                            projeto::EmTodas, false, 1'000'000)
                      .size();
        busca.push_back(ms(t));
        t.restart();
        qsizetype n = 0;
        const QByteArrayMatcher procura(QByteArrayLiteral("espada"));
        for (const projeto::ArquivoProjeto& a : p.arquivos)
            for (const QByteArrayList* l : {&a.ingles, &a.espanhol, &a.portugues})
                for (const QByteArray& linha : *l)
                    n += procura.indexIn(linha) >= 0;
        bytes.push_back(ms(t));
        std::fprintf(stderr, "%lld\r", (long long)n);
    }
    std::printf("search for \"espada\" in any letter case, three languages: %lld lines, %.0f ms "
                "(target < 1000 ms); exact byte search of each line, one thread: %.1f ms; ratio "
                "%.1f\n",
                (long long)achados, mediana(busca), mediana(bytes),
                mediana(busca) / mediana(bytes));

    // 3. The memory analysis of ten texts against a million pairs.
    const QString memoria = memoriaDeUmMilhao(corpus);
    const QList<projeto::ArquivoProjeto> dez = p.arquivos.mid(0, 10);
    QList<projeto::ExameArquivo> exames = p.exames.mid(0, 10);
    // The distinct untranslated English lines the analysis looks up.
    QSet<QByteArray> vistas;
    QStringList consultas;
    for (const projeto::ArquivoProjeto& a : dez)
        for (qsizetype k = 0; k < a.ingles.size(); ++k)
            if (traducao::naoTraduzida(projeto::ArquivoProjeto::linha(a.portugues, k),
                                       a.ingles[k]) &&
                !vistas.contains(traducao::aparada(a.ingles[k]).toByteArray())) {
                vistas.insert(traducao::aparada(a.ingles[k]).toByteArray());
                consultas << QString::fromUtf8(a.ingles[k]);
            }
    {
        // The memory's own rate: the first 300 of the same lines, one after another.
        const auto armazem = memoria::abreArmazem(memoria);
        armazem->procura(memoria::Alvo::Portugues, consultas.value(0), 70, 1);
        QElapsedTimer t;
        t.start();
        const int n = int(std::min<qsizetype>(300, consultas.size()));
        for (int k = 0; k < n; ++k)
            armazem->procura(memoria::Alvo::Portugues, consultas[k], 70, 1);
        const double taxaMemoria = n / (ms(t) / 1000.0);
        for (int trabalhadores : {1, QThread::idealThreadCount()}) {
            QElapsedTimer ta;
            ta.start();
            const bool ok = projeto::analisaMemoria(
                dez, exames, [&] { return memoria::abreArmazem(memoria); }, trabalhadores);
            const double s = ms(ta) / 1000.0;
            std::printf("memory analysis of %lld distinct untranslated lines against %lld pairs, "
                        "%d worker(s): %.1f s, %.0f lookups/s (%s); the memory's own lookups: "
                        "%.0f/s; ratio %.2f (target >= 1)\n",
                        (long long)consultas.size(), (long long)armazem->total(), trabalhadores,
                        s, consultas.size() / s, ok ? "ok" : "failed", taxaMemoria,
                        (consultas.size() / s) / taxaMemoria);
        }
    }
    std::printf("load at the end %.1f\n", carga());
    return 0;
}
