// SPDX-License-Identifier: GPL-3.0-or-later
// Sorting a large pane: our collated quicksort (ICU's pt_BR collation through QCollator, letter
// case ignored) against GNU sort -f in a pt_BR.UTF-8 locale (glibc's collation) on one thread
// with a buffer that holds the whole file, both on the same 200,000 lines of generated game
// text, measured in the same run. The two orders are then compared line by line and every
// difference is put down to its cause.

#include "comum.h"
#include "core/panes/ordenacao.h"

#include <QCollator>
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

// GNU sort's locale: the system's if it has it, otherwise built from glibc's own definition
// into a private folder (LOCPATH), so the baseline needs no change to the machine.
bool localeAvailable(const QString& name);
bool prepareLocale(const QString& name, const QString& folder, QProcessEnvironment& env) {
    if (localeAvailable(name))
        return true;
    QProcess p;
    p.start(QStringLiteral("localedef"),
            {QStringLiteral("-i"), QStringLiteral("pt_BR"), QStringLiteral("-f"),
             QStringLiteral("UTF-8"), folder + QLatin1Char('/') + name});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return false;
    env.insert(QStringLiteral("LOCPATH"), folder);
    return true;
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
        QStringList copy = lines;
        QElapsedTimer t;
        t.start();
        vr::sortLines(copy, vr::LineCollator(QLocale(QStringLiteral("pt_BR"))));
        ours.push_back(double(t.nsecsElapsed()) / 1e6);
        sorted = std::move(copy);
    }
    const double oursMs = bench::median(ours);

    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        return 1;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!prepareLocale(QString::fromLatin1(GnuLocale), dir.path(), env)) {
        std::printf("locale %s is not installed (see `locale -a`) and localedef could not build "
                    "it; no GNU baseline.\n",
                    GnuLocale);
        return 2;
    }
    const QString input = dir.filePath(QStringLiteral("lines.txt"));
    const QString output = dir.filePath(QStringLiteral("sorted.txt"));
    {
        QFile f(input);
        if (!f.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(input));
            return 1;
        }
        f.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }

    env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(GnuLocale));
    std::vector<double> gnu;
    for (int run = 0; run < Runs; ++run) {
        QProcess p;
        p.setProcessEnvironment(env);
        QElapsedTimer t;
        t.start();
        p.start(QStringLiteral("sort"),
                {QStringLiteral("-f"), QStringLiteral("--parallel=1"), QStringLiteral("-S"),
                 QStringLiteral("1G"), QStringLiteral("-o"), output, input});
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit ||
            p.exitCode() != 0) {
            std::fprintf(stderr, "GNU sort failed: %s\n", p.readAllStandardError().constData());
            return 1;
        }
        gnu.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const double gnuMs = bench::median(gnu);
    std::printf("GNU sort -f --parallel=1 -S 1G, LC_ALL=%s (own process, file in, file out, "
                "one thread): median %.1f ms of %d runs (the baseline)\n",
                GnuLocale, gnuMs, Runs);
    std::printf("ours (sortLines, LineCollator pt_BR): median %.1f ms  ratio %.2f (target < 1)\n",
                oursMs, oursMs / gnuMs);

    QFile f(output);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(output));
        return 1;
    }
    QStringList gnuOrder = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (!gnuOrder.isEmpty() && gnuOrder.last().isEmpty())
        gnuOrder.removeLast();

    // The same lines on both sides?
    {
        QStringList a = sorted, b = gnuOrder;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        if (a != b) {
            std::printf("GNU's output does not hold the same lines\n");
            return 1;
        }
    }
    // Where the orders differ, and why. Position by position: the same line, or a line our
    // collator holds equal to ours (equal lines arranged otherwise: our quicksort's arrangement
    // against GNU's last-resort byte comparison), or a line of another rank. Then GNU's
    // neighbours that our collator orders the other way, by cause: lines that differ only in
    // hyphens and apostrophes (ours weighs them last, glibc at their place), or the two
    // collations (ICU's CLDR root for pt_BR against glibc's ISO 14651 table) ranking two
    // otherwise different lines apart.
    const vr::LineCollator collator(QLocale(QStringLiteral("pt_BR")));
    const auto semMarcas = [](QString l) {
        l.removeIf([](QChar c) { return vr::LineCollator::isLightMark(c); });
        return l;
    };
    qsizetype same = 0, tie = 0, other = 0;
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        if (gnuOrder[i] == sorted[i])
            ++same;
        else if (collator.compare(gnuOrder[i], sorted[i]) == 0)
            ++tie;
        else
            ++other;
    }
    // glibc's table passes over blanks and punctuation until all else is equal; ICU does so
    // when told to ignore punctuation ("shifted"), which our word sort does not.
    QCollator shifted(QLocale(QStringLiteral("pt_BR")));
    shifted.setCaseSensitivity(Qt::CaseInsensitive);
    shifted.setIgnorePunctuation(true);
    qsizetype marks = 0, blanks = 0, collation = 0;
    QStringList examples;
    for (qsizetype i = 0; i + 1 < gnuOrder.size(); ++i) {
        if (collator.compare(gnuOrder[i], gnuOrder[i + 1]) <= 0)
            continue;
        if (collator.compare(semMarcas(gnuOrder[i]), semMarcas(gnuOrder[i + 1])) == 0) {
            ++marks;
        } else if (shifted.compare(gnuOrder[i], gnuOrder[i + 1]) <= 0) {
            ++blanks;
        } else {
            ++collation;
            if (examples.size() < 6)
                examples << QStringLiteral("      \"%1\" before \"%2\"")
                                .arg(gnuOrder[i].left(60), gnuOrder[i + 1].left(60));
        }
    }
    std::printf("orders compared, %lld lines: %lld at the same position; %lld hold a line equal to "
                "ours for our collator (equal lines arranged otherwise); %lld hold a line of "
                "another rank\n",
                (long long)sorted.size(), (long long)same, (long long)tie, (long long)other);
    std::printf("  GNU neighbours our collator orders the other way: %lld differing only in "
                "hyphens and apostrophes; %lld that ICU orders as GNU once blanks and "
                "punctuation are passed over at first (as glibc's table does); %lld otherwise%s\n%s\n",
                (long long)marks, (long long)blanks, (long long)collation,
                examples.isEmpty() ? "" : ", e.g.:", qPrintable(examples.join(u'\n')));
    return 0;
}
