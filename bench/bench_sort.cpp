// SPDX-License-Identifier: GPL-3.0-or-later
// Sorting a large pane: our collated quicksort against GNU sort -f in a pt_BR.UTF-8 locale,
// both on the same 200,000 lines of generated game text, measured in the same run.

#include "comum.h"
#include "core/panes/ordenacao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Times two ways of sorting the same generated lines and prints both medians and their ratio. The
// lines are built in memory, sorted there from a fresh copy per run, then written to a temporary
// file for an external sort process to read. The last in-memory result is kept and compared,
// position by position, with the file that process leaves. Our median is printed before the locale
// is looked up, so it still appears when the GNU half cannot run.
constexpr int LineCount = 200'000;
constexpr int Runs = 5;
const char* const GnuLocale = "pt_BR.UTF-8";

// A small deterministic generator, so every run sorts the very same text.
class Random {
public:
    // Each xor-shift step can be undone, so a nonzero state never becomes zero. A zero state would
    // yield zero forever, so the seed must not be zero.
    quint32 next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    // Gives 0 to n - 1; n must be above zero. The remainder is taken unsigned, because a large
    // draw converted to int first could turn negative and index before a list.
    int below(int n) { return int(next() % quint32(n)); }

private:
    quint32 m_state = 0x9E3779B9u;
};

QStringList makeLines() {
    // Groups such as poção, Poção, pocao or co-op, coop differ only in case, accent or
    // punctuation, so base letters alone cannot order them.
    const QStringList words{
        "espada",    "Espada", "ESPADA",        "escudo",      "poção",  "Poção",  "pocao",  "maçã",
        "ação",      "Ação",   "coração",       "árvore",      "Árvore", "água",   "fogo",   "gelo",
        "dragão",    "Dragão", "goblin",        "orc",         "elfo",   "anão",   "mago",   "Mago",
        "guerreiro", "ladrão", "você",          "não",         "está",   "então",  "também", "já",
        "até",       "após",   "útil",          "sword",       "Shield", "potion", "the",    "The",
        "of",        "quest",  "Quest",         "gold",        "co-op",  "coop",   "it's",   "its",
        "don't",     "dont",   "guarda-costas", "pé-de-cabra", "d'água", "NPC",    "XP",     "HP",
        "mana",      "Mana",   "nível",         "Nível"};
    const QStringList punct{".", ",", "!", "?", ":", ";", "...", " -", " (", ")"};
    Random rng;
    QStringList lines;
    lines.reserve(LineCount);
    for (int i = 0; i < LineCount; ++i) {
        // Some exact duplicates, as repeated dialogue lines are common.
        if (i > 100 && rng.below(20) == 0) {
            // Every pass appends exactly one line, so the list holds i lines here and below(i) is
            // a valid index.
            lines.append(lines[rng.below(i)]);
            continue;
        }
        QString line;
        // Three of the eight values add a prefix; the other five leave a plain line. Adding or
        // removing a draw anywhere in the loop changes all the text after it.
        switch (rng.below(8)) {
        case 0: // keyed entry, as in an item table
            line = QStringLiteral("ITEM_%1\t").arg(rng.below(100000));
            break;
        case 1:
            line = QString::number(rng.below(1000)) + QLatin1Char(' ');
            break;
        case 2:
            line = QStringLiteral("[%1] ").arg(words[rng.below(int(words.size()))]);
            break;
        default:
            break;
        }
        // below(10) gives 0 to 9, so a line has 2 to 11 words.
        const int count = 2 + rng.below(10);
        for (int w = 0; w < count; ++w) {
            if (w > 0)
                line += QLatin1Char(' ');
            line += words[rng.below(int(words.size()))];
            // Punctuation, then a number, is glued to the word just added: "gold" can become
            // "gold,42".
            if (rng.below(6) == 0)
                line += punct[rng.below(int(punct.size()))];
            if (rng.below(15) == 0)
                line += QString::number(rng.below(100));
        }
        lines.append(line);
    }
    return lines;
}

bool localeAvailable(const QString& name) {
    QProcess p;
    p.start(QStringLiteral("locale"), {QStringLiteral("-a")});
    // False on a timeout and also when the command cannot start; both count as the locale being
    // absent.
    if (!p.waitForFinished(10000))
        return false;
    // locale -a spells the codeset in its normalized form ("utf8").
    QString wanted = name.toLower();
    // "pt_BR.UTF-8" becomes "pt_br.utf8", which matches a listed "pt_BR.utf8" once that is
    // lowercased too.
    wanted.replace(QStringLiteral("utf-8"), QStringLiteral("utf8"));
    const auto available = QString::fromLocal8Bit(p.readAllStandardOutput()).split('\n');
    return std::any_of(available.begin(), available.end(),
                       [&](const QString& l) { return l.trimmed().toLower() == wanted; });
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);

    const QStringList lines = makeLines();
    std::printf("lines: %d\n", int(lines.size()));

    // Ours: building the collator, the keys and the arrangement, all timed.
    std::vector<double> ours;
    QStringList sorted;
    for (int run = 0; run < Runs; ++run) {
        // The copy shares storage with lines until it is written to, so a detach falls inside the
        // timed part, and lines stays unsorted for the next run.
        QStringList copy = lines;
        QElapsedTimer t;
        t.start();
        vr::sortLines(copy, vr::LineCollator(QLocale(QStringLiteral("pt_BR"))));
        ours.push_back(double(t.nsecsElapsed()) / 1e6);
        sorted = std::move(copy);
    }
    const double oursMs = bench::median(ours);
    std::printf("ours (sortLines, LineCollator pt_BR): median %.1f ms of %d runs\n", oursMs, Runs);

    if (!localeAvailable(QString::fromLatin1(GnuLocale))) {
        std::printf("locale %s is not installed (see `locale -a`); no GNU baseline.\n"
                    "Enable it with: sed -i 's/# pt_BR.UTF-8/pt_BR.UTF-8/' /etc/locale.gen "
                    "&& locale-gen\n",
                    GnuLocale);
        return 2;
    }

    // Deletes the folder and both files when main returns, so it must outlive the last read of the
    // output.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        return 1;
    }
    const QString input = dir.filePath(QStringLiteral("lines.txt"));
    const QString output = dir.filePath(QStringLiteral("sorted.txt"));
    {
        // The inner scope closes the file, flushing its buffer, before sort opens it.
        QFile f(input);
        if (!f.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(input));
            return 1;
        }
        f.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides LANG and the other LC_ variables, whatever the caller's environment sets.
    env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(GnuLocale));
    std::vector<double> gnu;
    for (int run = 0; run < Runs; ++run) {
        QProcess p;
        p.setProcessEnvironment(env);
        QElapsedTimer t;
        // Started before the process, so launching it and its file reading and writing are
        // counted, unlike in our in-memory figure.
        t.start();
        p.start(QStringLiteral("sort"),
                {QStringLiteral("-f"), QStringLiteral("-o"), output, input});
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit ||
            p.exitCode() != 0) {
            std::fprintf(stderr, "GNU sort failed: %s\n", p.readAllStandardError().constData());
            return 1;
        }
        gnu.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const double gnuMs = bench::median(gnu);
    std::printf("GNU sort -f, LC_ALL=%s (own process, file in, file out, its default threads): "
                "median %.1f ms of %d runs\n",
                GnuLocale, gnuMs, Runs);
    // Below 1 means ours was faster: 150 ms against 300 ms prints 0.50.
    std::printf("ratio ours/GNU: %.2f\n", oursMs / gnuMs);

    QFile f(output);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(output));
        return 1;
    }
    QStringList gnuOrder = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    // The output ends with a newline, so split leaves one empty string after the last line.
    if (!gnuOrder.isEmpty() && gnuOrder.last().isEmpty())
        gnuOrder.removeLast();
    qsizetype differ = 0;
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        // Compares by position, so one moved line can count many times: A B C against B C A gives
        // 3. Positions past the end of GNU's list count as different.
        if (i >= gnuOrder.size() || gnuOrder[i] != sorted[i])
            ++differ;
    }
    std::printf("for information: %lld of %lld lines stand at another position than in GNU's "
                "order (GNU folds case to upper case and uses glibc's pt_BR collation, which "
                "passes over punctuation at first)\n",
                (long long)differ, (long long)sorted.size());
    return 0;
}
