// SPDX-License-Identifier: GPL-3.0-or-later
// What the glossary costs, each figure printed with its target:
//   - the terms of one English line with a 50,000-entry glossary (words of Debian's en_US and
//     pt_BR Hunspell dictionaries, 40,000 single words and 10,000 two-word terms, plus the
//     Freeciv terms of tests/data/glossario), over the real lines of Freeciv's text, each
//     line's first look (its words' stems not yet known) and a second pass; target: the first
//     look's median under 1 ms;
//   - the open of three 200,000-line companions made of Freeciv's real lines in the window,
//     every line checked and counted, with the other checks on, against the same with the
//     glossary's check on as well, in alternating order, with the game's own glossary (the
//     Freeciv terms); target: at most 1.3 times. The same with the 50,000 entries is printed
//     for information: there nearly every English word is a term;
//   - a 50,000-entry TBX file read and imported into an empty glossary; target: under 5 s.
// Run with QT_QPA_PLATFORM=offscreen; see bench/README.md.

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QDir>

#include <optional>

#include <array>
#include <cstdio>
#include <vector>

#include "comum.h"
#include "core/glossary/armazemglossario.h"
#include "core/glossary/conferencia.h"
#include "core/glossary/arquivos.h"
#include "core/glossary/lematizador.h"
#include "core/glossary/termos.h"
#include "ui/app/frmprincipal.h"
#include "ui/glossary/glossario.h"
#include "ui/panes/painelidioma.h"
#include "ui/platform/memo.h"
#include "ui/tools/verificacoeslinhas.h"

namespace {

using vr::glossario::Entrada;

double usSince(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e3;
}

// The words of a Hunspell .dic file, flags left out, in file order; only lower-case words of
// letters.
QStringList palavrasDoDicionario(const QString& caminho, int maximo) {
    QFile f(caminho);
    QStringList out;
    if (!f.open(QIODevice::ReadOnly))
        return out;
    f.readLine();
    QSet<QString> vistas;
    while (!f.atEnd() && out.size() < maximo) {
        const QString w = QString::fromUtf8(f.readLine()).section(u'/', 0, 0).trimmed();
        if (w.size() < 3 || w != w.toLower() || vistas.contains(w) ||
            !std::all_of(w.begin(), w.end(), [](QChar c) { return c.isLetter(); }))
            continue;
        vistas.insert(w);
        out << w;
    }
    return out;
}

QStringList linhasDe(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList out;
    for (const QByteArray& l : f.readAll().split('\n'))
        out << QString::fromLatin1(l).trimmed();
    out.removeAll(QString());
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QTemporaryDir dir;

    // ---- the glossary --------------------------------------------------------------------
    const QStringList en = palavrasDoDicionario(QStringLiteral("/usr/share/hunspell/en_US.dic"), 45000);
    const QStringList pt = palavrasDoDicionario(QStringLiteral("/usr/share/hunspell/pt_BR.dic"), 60000);
    if (en.size() < 40000 || pt.size() < 50000) {
        std::printf("the dictionaries (hunspell-en-us, hunspell-pt-br) are missing\n");
        return 1;
    }
    QList<Entrada> entradas =
        vr::glossario::leArquivo(QStringLiteral(VELARUNE_TEST_DATA "/glossario/freeciv_glossario.tbx"))
            .entradas;
    for (int k = 0; entradas.size() < 50'000; ++k) {
        Entrada e;
        e.ingles = k < 40'000 ? en[k] : en[k % en.size()] + u' ' + en[(k * 7 + 3) % en.size()];
        e.traducoes = {pt[k % pt.size()]};
        entradas << e;
    }

    // ---- a 50,000-entry TBX imported ------------------------------------------------------
    const QString tbx = dir.filePath(QStringLiteral("grande.tbx"));
    vr::glossario::escreveArquivo(tbx, entradas);
    double importacaoS = 0;
    {
        QElapsedTimer t;
        t.start();
        vr::glossario::ArmazemGlossario armazem(dir.filePath(QStringLiteral("glossario.sqlite")));
        const auto lida = vr::glossario::leArquivo(tbx);
        const auto r = armazem.importa(lida.entradas);
        importacaoS = usSince(t) / 1e6;
        if (r.novas != 50'000)
            std::printf("imported %d new entries\n", r.novas);
    }

    // ---- the terms of a line -------------------------------------------------------------
    const QStringList linhas = linhasDe(QStringLiteral(VELARUNE_TEST_DATA "/jogos/freeciv_EN.txt"));
    std::vector<double> frio, quente;
    int achados = 0;
    {
        vr::glossario::LematizadorHunspell li(vr::glossario::LematizadorHunspell::Lingua::Ingles);
        vr::glossario::LematizadorHunspell lp(vr::glossario::LematizadorHunspell::Lingua::Portugues);
        vr::glossario::Termos termos(&li, &lp);
        QElapsedTimer t;
        t.start();
        termos.define(entradas);
        const double indice = usSince(t) / 1e3;
        for (int passo = 0; passo < 2; ++passo) {
            for (const QString& l : linhas) {
                QElapsedTimer u;
                u.start();
                const auto o = termos.procura(l);
                (passo == 0 ? frio : quente).push_back(usSince(u));
                achados += passo == 0 ? int(o.size()) : 0;
            }
        }
        std::printf("index of 50,000 entries built in %.0f ms; %d terms found in %lld lines\n",
                    indice, achados, linhas.size());
    }

    // ---- the open, other checks on, without and with the glossary's -----------------------
    constexpr int Linhas = 200'000;
    const QStringList br = linhasDe(QStringLiteral(VELARUNE_TEST_DATA "/jogos/freeciv_BR.txt"));
    const QStringList sp = linhasDe(QStringLiteral(VELARUNE_TEST_DATA "/jogos/freeciv_SP.txt"));
    const char* const nomes[3] = {"x_EN.txt", "x_SP.txt", "x_BR.txt"};
    std::array<QString, 3> paths;
    {
        std::array<QByteArray, 3> bytes;
        const std::array<const QStringList*, 3> fontes = {&linhas, &sp, &br};
        const qsizetype n = std::min({linhas.size(), sp.size(), br.size()});
        for (int i = 0; i < Linhas; ++i)
            for (int k = 0; k < 3; ++k)
                bytes[size_t(k)] += (*fontes[size_t(k)])[i % n].toLatin1() + "\r\n";
        for (int k = 0; k < 3; ++k) {
            paths[size_t(k)] = dir.filePath(QString::fromLatin1(nomes[k]));
            if (!bench::writeFile(paths[size_t(k)], bytes[size_t(k)]))
                return 1;
        }
    }
    // Measured twice: with the game's own glossary (the Freeciv terms), and with the 50,000
    // entries, where nearly every English word is a term and nearly every line fails.
    struct Abertura {
        double sem = 0, com = 0;
        int falhasSem = 0, falhasCom = 0;
    };
    auto mede = [&](const QString& nome, const QString& glossario) -> std::optional<Abertura> {
        QDir().mkpath(dir.filePath(nome));
        const QString config = dir.filePath(nome + QStringLiteral("/Config.ini"));
        if (!bench::writeFile(config, QByteArray(bench::ConfigTresPaineis) +
                                          "GlossarioAtivo=1\r\n[Verificacoes]\r\nAtivas=1\r\n"
                                          "Ligadas=marcadores,numeros,brancos,pontuacao\r\n"))
            return std::nullopt;
        {
            vr::glossario::ArmazemGlossario armazem(dir.filePath(nome + QStringLiteral("/glossario.sqlite")));
            armazem.importa(vr::glossario::leArquivo(glossario).entradas);
        }
        vr::TfrmPrincipal w(config);
        w.show();
        QApplication::processEvents();
        // The dictionaries load on a thread of their own.
        QElapsedTimer espera;
        espera.start();
        while (!w.glossario().pronto() && espera.elapsed() < 30000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        vr::VerificacoesLinhas& v = w.verificacoes();
        QAction* interruptor = w.findChild<QAction*>(QStringLiteral("mnuVerificaTermosGlossario"));
        if (!w.glossario().pronto() || !v.ativo() || !interruptor) {
            std::printf("the glossary or the checks did not switch on\n");
            return std::nullopt;
        }
        constexpr int Runs = 7;
        std::vector<double> sem, com;
        Abertura a;
        for (int r = 0; r < 2 * Runs; ++r) {
            const bool on = (r % 2) != (r / 2 % 2);
            w.actFecharTodosExecute();
            if (interruptor->isChecked() != on)
                interruptor->trigger();
            QApplication::processEvents();
            QElapsedTimer t;
            t.start();
            w.btnCarregaArqClick(vr::Ingles, paths[0]);
            (on ? a.falhasCom : a.falhasSem) = v.contagem();
            QApplication::processEvents();
            (on ? com : sem).push_back(usSince(t) / 1e3);
        }
        w.actFecharTodosExecute();
        a.sem = bench::median(sem);
        a.com = bench::median(com);
        return a;
    };
    // The check alone over the same pairs, for information.
    double soVerificacao = 0;
    {
        vr::glossario::LematizadorHunspell li(vr::glossario::LematizadorHunspell::Lingua::Ingles);
        vr::glossario::LematizadorHunspell lp(vr::glossario::LematizadorHunspell::Lingua::Portugues);
        vr::glossario::Termos termos(&li, &lp);
        termos.define(vr::glossario::leArquivo(
                          QStringLiteral(VELARUNE_TEST_DATA "/glossario/freeciv_glossario.tbx"))
                          .entradas);
        const qsizetype n = std::min(linhas.size(), br.size());
        std::vector<QByteArray> en8, pt8;
        for (qsizetype i = 0; i < n; ++i) {
            en8.push_back(linhas[i].toUtf8());
            pt8.push_back(br[i].toUtf8());
        }
        int f = 0;
        for (int passo = 0; passo < 2; ++passo) {
            QElapsedTimer t;
            t.start();
            for (int i = 0; i < Linhas; ++i)
                f += vr::glossario::falha(termos, en8[size_t(i % n)], pt8[size_t(i % n)]);
            soVerificacao = usSince(t) / 1e3;
        }
        std::printf("the check alone over %d pairs: %.0f ms (%d failing)\n", Linhas, soVerificacao,
                    f / 2);
    }
    const auto jogo = mede(QStringLiteral("jogo"),
                           QStringLiteral(VELARUNE_TEST_DATA "/glossario/freeciv_glossario.tbx"));
    const auto grande = mede(QStringLiteral("grande"), tbx);
    if (!jogo || !grande)
        return 1;
    std::printf("lines failing, Freeciv glossary: %d with the other checks, %d with the "
                "glossary's too\n",
                jogo->falhasSem, jogo->falhasCom);
    std::printf("lines failing, 50,000 entries: %d with the other checks, %d with the glossary's "
                "too\n\n",
                grande->falhasSem, grande->falhasCom);

    const double fr = bench::median(frio), qu = bench::median(quente);
    std::printf("%-62s %9.1f us  target < 1000 us: %s\n",
                "terms of a line, 50,000 entries, first look (median)", fr,
                fr < 1000 ? "met" : "missed");
    std::printf("%-62s %9.1f us  (for information)\n", "terms of a line, words seen before (median)",
                qu);
    std::printf("%-62s %9.0f ms %9.0f ms  ratio %.2f  target <= 1.3: %s\n",
                "open of 200,000 lines, other checks / with the glossary's", jogo->sem,
                jogo->com, jogo->com / jogo->sem, jogo->com / jogo->sem <= 1.3 ? "met" : "missed");
    std::printf("%-62s %9.0f ms %9.0f ms  ratio %.2f  (for information)\n",
                "  the same with the 50,000-entry glossary", grande->sem, grande->com,
                grande->com / grande->sem);
    std::printf("%-62s %9.2f s   target < 5 s: %s\n", "a 50,000-entry TBX read and imported",
                importacaoS, importacaoS < 5 ? "met" : "missed");
    return 0;
}
