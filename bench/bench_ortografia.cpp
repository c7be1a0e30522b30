// SPDX-License-Identifier: GPL-3.0-or-later
// The spelling of the Portuguese pane, with Debian's pt_BR Hunspell dictionary:
//   - what spelling a full screen (40 lines) costs, the first time its words are seen and when
//     the same screen is drawn again (target: under 5 ms);
//   - the share of words underlined on correct Brazilian Portuguese game text (the sample in
//     tests/data/amostra_ptbr.txt), with the words it underlines;
//   - on real game text with its English lines (tests/data/ortografia: 300 lines as the
//     translators wrote them, 100 with one typo each, made by gera_ortografia.py): the share of
//     correct lines with an underline (target <= 5 %), of typos underlined (>= 98 %) and of
//     typos whose right word is the first suggestion (>= 85 %), each against the same figure
//     without the English line's words and with the dictionary's own order.
// Run: ./build/bench_ortografia [sample file]; see bench/README.md.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "comum.h"
#include "core/spelling/corretor.h"
#include "core/spelling/sugestoes.h"
#include "core/text/arquivopainel.h"

namespace {

using namespace vr::spelling;

constexpr int Screen = 40;
constexpr int Runs = 15;

// Lends one loaded dictionary to a fresh spelling each run, so every run starts with nothing
// remembered without paying the dictionary's load again.
class Emprestado : public Dicionario {
public:
    explicit Emprestado(Dicionario& d) : m_d(d) {}
    bool correta(const QString& p) override { return m_d.correta(p); }
    QStringList sugestoes(const QString& p, int maximo) override {
        return m_d.sugestoes(p, maximo);
    }

private:
    Dicionario& m_d;
};

QByteArrayList lines(const QByteArray& text) {
    QByteArrayList out = text.split('\n');
    if (!out.isEmpty() && out.back().isEmpty())
        out.removeLast();
    for (QByteArray& l : out)
        if (l.endsWith('\r'))
            l.chop(1);
    return out;
}

double msSince(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

QString dataFile(const QString& name) {
    const QString here = QStringLiteral("tests/data/") + name;
    return QFile::exists(here) ? here : QStringLiteral(VELARUNE_TEST_DATA "/") + name;
}

double share(int n, int of) {
    return of ? 100.0 * n / of : 0.0;
}

// The spelling on the game fixture: correct lines underlined, typos found, right word first.
void gameText(Dicionario& hunspell) {
    const QByteArrayList en =
        lines(vr::arquivopainel::loadEditorText(dataFile(QStringLiteral("ortografia/jogos_EN.txt"))));
    const QByteArray brText =
        vr::arquivopainel::loadEditorText(dataFile(QStringLiteral("ortografia/jogos_BR.txt")));
    const QByteArrayList br = lines(brText);
    QFile tsv(dataFile(QStringLiteral("ortografia/erros.tsv")));
    if (!tsv.open(QIODevice::ReadOnly) || en.size() != br.size()) {
        std::printf("game text fixture missing or not line-parallel\n");
        return;
    }
    struct Erro {
        int linha;
        QString errada, certa;
    };
    std::vector<Erro> erros;
    for (const QByteArray& l : tsv.readAll().split('\n')) {
        const QList<QByteArray> c = l.split('\t');
        if (c.size() == 3)
            erros.push_back({c[0].toInt() - 1, QString::fromUtf8(c[1]), QString::fromUtf8(c[2])});
    }
    const int correct = erros.empty() ? int(br.size()) : erros.front().linha;

    Corretor c(std::make_unique<Emprestado>(hunspell));
    int underlined = 0, underlinedNoEnglish = 0;
    QStringList falseAlarms;
    for (int i = 0; i < correct; ++i) {
        const QList<Palavra> w = c.erradas(br[i], en[i]);
        underlined += !w.isEmpty();
        underlinedNoEnglish += !c.erradas(br[i]).isEmpty();
        for (const Palavra& p : w)
            falseAlarms << QString::fromUtf8(p.em(br[i]));
    }
    const auto usada = [&](const QString& p) {
        return contemPalavra(brText, p.toUtf8()) ||
               contemPalavra(brText, primeiraMinuscula(p).toUtf8());
    };
    int found = 0, first = 0, firstHunspell = 0;
    QStringList missed, wrongFirst;
    for (const Erro& e : erros) {
        const QByteArray& l = br[e.linha];
        bool achou = false;
        for (const Palavra& p : c.erradas(l, en[e.linha]))
            achou = achou || QString::fromUtf8(p.em(l)) == e.errada;
        found += achou;
        if (!achou)
            missed << e.errada;
        const QStringList s = c.sugestoes(e.errada, usada);
        if (!s.isEmpty() && s.first() == e.certa)
            ++first;
        else
            wrongFirst << QStringLiteral("%1 -> %2 (wanted %3)")
                              .arg(e.errada, s.value(0, QStringLiteral("-")), e.certa);
        firstHunspell += hunspell.sugestoes(e.errada, Corretor::MaxSugestoes).value(0) == e.certa;
    }
    const int n = int(erros.size());
    std::printf("game text (tests/data/ortografia): %d correct lines, %d with a typo\n", correct, n);
    std::printf("  correct lines with an underline: %5.1f %% (target <= 5 %%); without the English "
                "line's words: %.1f %%\n",
                share(underlined, correct), share(underlinedNoEnglish, correct));
    std::printf("  typos underlined:                %5.1f %% (target >= 98 %%)\n", share(found, n));
    std::printf("  right word first:                %5.1f %% (target >= 85 %%); the dictionary's "
                "own order: %.1f %%\n",
                share(first, n), share(firstHunspell, n));
    if (!falseAlarms.isEmpty())
        std::printf("  underlined in correct lines: %s\n", qPrintable(falseAlarms.join(u' ')));
    if (!missed.isEmpty())
        std::printf("  typos not underlined: %s\n", qPrintable(missed.join(u' ')));
    if (!wrongFirst.isEmpty())
        std::printf("  not first: %s\n", qPrintable(wrongFirst.join(QStringLiteral("; "))));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString sample =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("tests/data/amostra_ptbr.txt");
    if (argc <= 1 && !QFile::exists(sample)) // run from the build folder
        sample = QCoreApplication::applicationDirPath() +
                 QStringLiteral("/../tests/data/amostra_ptbr.txt");
    const QByteArrayList text = lines(vr::arquivopainel::loadEditorText(sample));

    QElapsedTimer t;
    t.start();
    DicionarioHunspell hunspell;
    const double loadMs = msSince(t);

    // A full screen, first seen and seen again, at several places of the sample.
    std::vector<double> first, again;
    int underlinedOnScreen = 0;
    for (int r = 0; r < Runs; ++r) {
        const int from = (r * 37) % qMax(1, int(text.size()) - Screen);
        Corretor c(std::make_unique<Emprestado>(hunspell));
        for (int pass = 0; pass < 2; ++pass) {
            t.restart();
            int n = 0;
            for (int i = from; i < from + Screen && i < text.size(); ++i)
                n += int(c.erradas(text[i]).size());
            (pass == 0 ? first : again).push_back(msSince(t));
            underlinedOnScreen = n;
        }
    }

    // The false alarms over the whole sample.
    Corretor c(std::make_unique<Emprestado>(hunspell));
    int words = 0, underlined = 0, skipped = 0;
    QStringList which;
    for (const QByteArray& l : text) {
        Palavras ps(l);
        Palavra p;
        while (ps.proxima(p))
            (p.tipo == TipoPalavra::Verificar ? words : skipped)++;
        for (const Palavra& e : c.erradas(l)) {
            ++underlined;
            which << QString::fromUtf8(e.em(l));
        }
    }
    // A control: the same words with two inner letters swapped, as a slip of the fingers does;
    // the share the spelling catches shows the figure above is not a blind checker's.
    int typos = 0, caught = 0;
    for (const QByteArray& l : text) {
        paraCadaPalavraAVerificar(l, [&](const Palavra& p) {
            QString w = QString::fromUtf8(p.em(l));
            if (w.size() < 4)
                return;
            const qsizetype k = w.size() / 2;
            if (w[k] == w[k - 1])
                return;
            std::swap(w[k], w[k - 1]);
            ++typos;
            caught += !c.correta(w);
        });
    }

    t.restart();
    const QStringList s = c.sugestoes(QStringLiteral("espadaa"));
    const double suggestMs = msSince(t);

    std::printf("dictionary %s (%s), loaded in %.1f ms\n",
                qPrintable(DicionarioHunspell::caminhoPadrao()), qPrintable(hunspell.codificacao()),
                loadMs);
    std::printf("a screen of %d lines, words first seen: median %.3f ms (max %.3f); ratio %.2f "
                "to the target (target < 5 ms)\n",
                Screen, bench::median(first), *std::max_element(first.begin(), first.end()),
                bench::median(first) / 5.0);
    std::printf(
        "  the very first screen after the load: %.3f ms; the slowest of the others: %.3f ms\n",
        first.front(), *std::max_element(first.begin() + 1, first.end()));
    std::printf("the same screen drawn again:          median %.3f ms; ratio %.2f to the first "
                "(target < 5 ms)\n",
                bench::median(again), bench::median(again) / bench::median(first));
    std::printf("suggestions for one word: %.1f ms (%s) (no target)\n", suggestMs,
                qPrintable(s.join(", ")));
    std::printf("sample %s: %lld lines, %d words spelled (%d skipped: capitals, digits), "
                "%d underlined = %.2f %% (target: as few as possible; no figure set)\n",
                qPrintable(sample), qlonglong(text.size()), words, skipped, underlined,
                words ? 100.0 * underlined / words : 0.0);
    std::printf("control: %d words with two inner letters swapped, %d underlined = %.1f %% "
                "(target: nearly all)\n",
                typos, caught, typos ? 100.0 * caught / typos : 0.0);
    if (!which.isEmpty())
        std::printf("underlined: %s\n", qPrintable(which.join(u' ')));
    (void)underlinedOnScreen;
    gameText(hunspell);
    return 0;
}
