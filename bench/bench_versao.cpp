// SPDX-License-Identifier: GPL-3.0-or-later
// The update to a new version of a 200,000-line English file: the comparison of the old and
// the new file (read from disk, as GNU diff reads them) against GNU diff on the same two files
// in the same run, and the whole update with the translations carried, against its target.
// Then pre-translating 10,000 empty lines from a memory of a million pairs (game text of
// tests/data/jogos recombined two lines a pair; made once and kept in /tmp): the time until
// the answer, and the longest pause of the event loop of the thread that owns the service
// (the window's) meanwhile.
#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QEventLoop>

#include <cstdio>
#include <random>

#include "comum.h"
#include "core/memory/armazemsqlite.h"
#include "core/memory/servico.h"
#include "core/text/arquivopainel.h"
#include "core/versao/atualizacao.h"
#include "core/versao/atualizacaoarquivos.h"

namespace {

const std::vector<const char*> Palavras = {
    "sword", "shield", "the",   "of",     "dragon", "gold",  "quest", "village", "north",
    "king",  "potion", "a",     "attack", "defend", "magic", "level", "your",    "enemy",
    "ship",  "castle", "spell", "with",   "and",    "to",    "city",  "army",    "forest"};

// A new version: about one line in a hundred reworded, inserted or deleted, a block of 500
// lines moved from the first half to the second.
QByteArrayList novaVersao(const QByteArrayList& antigo) {
    std::mt19937 rnd(2027);
    QByteArrayList novo;
    novo.reserve(antigo.size() + 2000);
    const qsizetype blocoDe = antigo.size() / 4, blocoAte = blocoDe + 500;
    for (qsizetype i = 0; i < antigo.size(); ++i) {
        if (i >= blocoDe && i < blocoAte)
            continue;
        if (i == 3 * antigo.size() / 4)
            for (qsizetype b = blocoDe; b < blocoAte; ++b)
                novo << antigo[b];
        const unsigned r = rnd() % 300;
        if (r == 0)
            continue;                              // deleted
        if (r == 1)
            novo << "NEW_" + QByteArray::number(i) + "= a new line of the new version";
        if (r == 2)
            novo << antigo[i] + " now";            // reworded
        else
            novo << antigo[i];
    }
    return novo;
}

double diffMs(const QString& a, const QString& b) {
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QStringLiteral("diff"), {a, b});
    p.waitForFinished(-1);
    return double(t.nsecsElapsed()) / 1e6;
}

struct Linha {
    QString en, pt;
};

std::vector<Linha> jogos() {
    std::vector<Linha> v;
    for (const char* jogo : {"freeciv", "wesnoth"}) {
        auto le = [&](const char* l) {
            return QString::fromUtf8(vr::arquivopainel::loadEditorText(
                                         QStringLiteral(VELARUNE_TEST_DATA "/jogos/%1_%2.txt")
                                             .arg(QLatin1String(jogo), QLatin1String(l))))
                .split(QStringLiteral("\r\n"));
        };
        const QStringList en = le("EN"), pt = le("BR");
        for (qsizetype i = 0; i < en.size() && i < pt.size(); ++i)
            if (!en[i].trimmed().isEmpty() && en[i].size() <= 160)
                v.push_back({en[i], pt[i]});
    }
    return v;
}

// Pair k: line k mod N joined to another line, a different one for each k.
vr::memoria::Par parDoCorpus(const std::vector<Linha>& c, qint64 k) {
    const qint64 n = qint64(c.size()), a = k % n, b = (a * 31 + (k / n) * 7919) % n;
    return {vr::memoria::Alvo::Portugues, c[size_t(a)].en + u' ' + c[size_t(b)].en,
            c[size_t(a)].pt + u' ' + c[size_t(b)].pt, QStringLiteral("jogo_BR.txt"),
            QDateTime::fromSecsSinceEpoch(1'600'000'000 + k, Qt::UTC)};
}

int preTraducao() {
    const std::vector<Linha> corpus = jogos();
    const int total = 1'000'000;
    const QString caminho = QStringLiteral("/tmp/velarune_bench_versao_memoria_%1.sqlite").arg(total);
    if (!QFileInfo::exists(caminho)) {
        vr::memoria::ArmazemSqlite a(caminho);
        qint64 k = 0;
        const auto g = a.gravaEmPartes([&](QList<vr::memoria::Par>& parte) {
            if (k >= total)
                return vr::memoria::Armazem::Parte::Fim;
            for (; k < total && parte.size() < 100'000; ++k)
                parte.append(parDoCorpus(corpus, k));
            return vr::memoria::Armazem::Parte::Uma;
        });
        if (!g.ok) {
            std::fprintf(stderr, "the memory could not be made\n");
            return 1;
        }
    }
    // 10,000 lines: a third stored as they are, a third with a word added, a third new.
    QList<QPair<int, QString>> linhas;
    std::mt19937 rnd(10);
    for (int i = 0; i < 10'000; ++i) {
        const qint64 k = qint64(rnd() % total);
        QString en = parDoCorpus(corpus, k).ingles;
        if (i % 3 == 1)
            en.insert(en.indexOf(u' ') + 1, QStringLiteral("also "));
        else if (i % 3 == 2)
            en = QStringLiteral("A brand new line %1 of the next version").arg(i);
        linhas.append({i, en});
    }
    vr::memoria::ServicoMemoria servico(
        [caminho] { return std::make_unique<vr::memoria::ArmazemSqlite>(caminho); });
    QElapsedTimer relogio, pausa;
    double maiorPausa = 0;
    QTimer tique;
    tique.setInterval(1);
    QObject::connect(&tique, &QTimer::timeout, [&] {
        maiorPausa = std::max(maiorPausa, double(pausa.nsecsElapsed()) / 1e6);
        pausa.restart();
    });
    int achadas = -1;
    QEventLoop laco;
    QObject::connect(&servico, &vr::memoria::ServicoMemoria::preTraduzido,
                     [&](quint64, const QList<vr::memoria::PreTraducao>& r, bool) {
                         achadas = int(r.size());
                         laco.quit();
                     });
    relogio.start();
    pausa.start();
    tique.start();
    servico.preTraduz(linhas, 70);
    laco.exec();
    const double ms = double(relogio.nsecsElapsed()) / 1e6;
    std::printf("pre-translation of 10,000 lines from %d pairs: %.0f ms, %d filled (target < "
                "10000 ms); longest pause of the owner's event loop: %.1f ms (target < 50 ms)\n",
                total, ms, achadas, maiorPausa);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (QStandardPaths::findExecutable(QStringLiteral("diff")).isEmpty()) {
        std::fprintf(stderr, "GNU diff is needed for the baseline\n");
        return 1;
    }
    QTemporaryDir dir;
    const int linhas = 200'000;
    const QByteArray en = bench::gameText(Palavras, linhas, 7);
    const QByteArray br = bench::gameText(Palavras, linhas, 11);
    const QByteArrayList antigo = vr::versao::linhasDoTexto(en);
    const QByteArray novo = vr::versao::textoDasLinhas(novaVersao(antigo));
    const QString aEn = dir.filePath("v1/jogo_EN.txt"), aBr = dir.filePath("v1/jogo_BR.txt"),
                  nEn = dir.filePath("v2/jogo_EN.txt");
    QDir().mkpath(dir.filePath("v1"));
    QDir().mkpath(dir.filePath("v2"));
    if (!bench::writeFile(aEn, en) || !bench::writeFile(aBr, br) || !bench::writeFile(nEn, novo))
        return 1;

    std::vector<double> nosso, gnu, inteira;
    vr::versao::Contagem n;
    for (int k = 0; k < 7; ++k) {
        gnu.push_back(diffMs(aEn, nEn));
        QElapsedTimer t;
        t.start();
        const QByteArrayList a = vr::versao::linhasDoTexto(
            vr::arquivopainel::toEditorText(vr::arquivopainel::readFile(aEn)));
        const QByteArrayList b = vr::versao::linhasDoTexto(
            vr::arquivopainel::toEditorText(vr::arquivopainel::readFile(nEn)));
        n = vr::versao::conta(vr::versao::compara(a, b));
        nosso.push_back(double(t.nsecsElapsed()) / 1e6);

        // The whole update as the command line does it: four files read, two written with the
        // store of lines to review and the JSON report.
        QDir(dir.filePath("v2")).removeRecursively();
        QDir().mkpath(dir.filePath("v2"));
        bench::writeFile(nEn, novo);
        QFile::remove(dir.filePath("r.json"));
        t.restart();
        const auto r = vr::versao::atualizaArquivos(aEn, nEn, {}, dir.filePath("r.json"));
        inteira.push_back(double(t.nsecsElapsed()) / 1e6);
        if (!r.ok) {
            std::fprintf(stderr, "%s", qPrintable(r.texto));
            return 1;
        }
    }
    const double mNosso = bench::median(nosso), mGnu = bench::median(gnu),
                 mInteira = bench::median(inteira);
    std::printf("200,000 lines: %d unchanged (%d moved), %d changed, %d new, %d removed\n",
                n.inalteradas, n.movidas, n.alteradas, n.novas, n.removidas);
    std::printf("comparison, files read: %.1f ms; GNU diff on the same files: %.1f ms; ratio %.2f "
                "(target <= 3)\n",
                mNosso, mGnu, mNosso / mGnu);
    std::printf("whole update (read, compare, carry, write two files, store, report): %.1f ms "
                "(target < 1000 ms)\n",
                mInteira);
    return preTraducao();
}
