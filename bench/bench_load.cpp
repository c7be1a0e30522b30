// SPDX-License-Identifier: GPL-3.0-or-later
// Loading, saving and per-keystroke line operations of the pane editor, each against a
// baseline measured in the same run. Run with QT_QPA_PLATFORM=offscreen; see bench/README.md.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QSaveFile>
#include <QTemporaryDir>
#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "comum.h"
#include "core/text/arquivopainel.h"
#include "ui/platform/memo.h"

namespace {

using Sci = QsciScintillaBase;

constexpr int Lines = 200000;
constexpr int Runs = 7;

// Dialogue with accented letters, ids and punctuation.
QByteArray makeFile() {
    // Where a letter that is also a hex digit follows an escape, the literal is split in two:
    // "ma\xF1ana" would read \xF1a as one escape too large for a char.
    static const std::vector<const char*> words{
        "cavaleiro",
        "espada",
        "Ol\xE1",
        "cora\xE7\xE3o",
        "drag\xF3n",
        "ma\xF1"
        "ana",
        "l\xE2mina",
        "ciudad",
        "\xBFQu\xE9",
        "poci\xF3n",
        "vit\xF3ria",
        "\xC1guila",
        "tesoro",
        "ca\xE7"
        "ada",
        "puerta",
        "\"Cuidado!\"",
        "n\xFAmero",
        "\x80 100",
    };
    return bench::gameText(words, Lines, 12345u);
}

double msSince(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

// Median cost of one call in microseconds.
double perCall(int iterations, const std::function<void()>& op) {
    // Each of the five batches yields its mean, and the median of those means drops a disturbed
    // batch. A batch of 20,000 calls taking 40,000,000 ns gives 40,000 us / 20,000 = 2 us. The
    // cost of calling through std::function is included.
    std::vector<double> runs;
    for (int r = 0; r < 5; ++r) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < iterations; ++i)
            op();
        runs.push_back(double(t.nsecsElapsed()) / 1e3 / iterations);
    }
    return bench::median(runs);
}

// A write to a volatile must be carried out, so the compiler cannot drop the measured calls as
// unused results.
volatile long sink;

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QTemporaryDir dir;
    const QString path = dir.filePath("game.txt");
    const QString savePath = dir.filePath("saved.txt");
    const QString rawPath = dir.filePath("raw.txt");
    const QByteArray file = makeFile();
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(file) != file.size())
            return 1;
    }
    const QByteArray utf8 = vr::arquivopainel::toEditorText(file);
    const QFont font = bench::paneFont();

    std::printf("file: %d lines, %.1f MB Windows-1252 (%.1f MB as UTF-8)\n\n", Lines,
                file.size() / 1048576.0, utf8.size() / 1048576.0);

    // ---- load ----
    std::vector<double> load, raw;
    for (int r = 0; r < Runs; ++r) {
        // Alternate the order so neither side always runs on a warm heap.
        auto measureMemo = [&] {
            vr::Memo memo;
            QElapsedTimer t;
            t.start();
            memo.loadFromFile(path);
            load.push_back(msSince(t));
            if (memo.count() != Lines)
                std::printf("load gave %d lines\n", memo.count());
        };
        auto measureRaw = [&] {
            std::unique_ptr<QsciScintilla> e(bench::plainEditor(font));
            QElapsedTimer t;
            t.start();
            e->SendScintilla(Sci::SCI_SETTEXT, utf8.constData());
            raw.push_back(msSince(t));
        };
        if (r % 2) {
            measureMemo();
            measureRaw();
        } else {
            measureRaw();
            measureMemo();
        }
    }

    // ---- save ----
    vr::Memo memo;
    memo.loadFromFile(path);
    // Where a save's time goes: the encoding pass, and the atomic replacement (QSaveFile) a
    // save needs so that a failure never destroys the old file.
    std::vector<double> save, write, encode, atomic;
    for (int r = 0; r < Runs; ++r) {
        QElapsedTimer t;
        t.start();
        memo.saveToFile(savePath);
        save.push_back(msSince(t));
        t.restart();
        QFile f(rawPath);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(file) != file.size())
            return 1;
        f.close();
        write.push_back(msSince(t));
        t.restart();
        const QByteArray bytes = vr::arquivopainel::fromEditorText(utf8);
        encode.push_back(msSince(t));
        t.restart();
        QSaveFile sf(rawPath);
        if (!sf.open(QIODevice::WriteOnly) || sf.write(bytes) != bytes.size() || !sf.commit())
            return 1;
        atomic.push_back(msSince(t));
    }
    {
        QFile f(savePath);
        if (!f.open(QIODevice::ReadOnly) || f.readAll() != file)
            std::printf("saved file differs from the loaded one\n");
    }

    const double l = bench::median(load), b = bench::median(raw), s = bench::median(save),
                 w = bench::median(write), a = bench::median(atomic);
    // A save must never leave a half-written file, so the baseline it is held to is the same
    // bytes written the safe way (QSaveFile: a temporary file, fdatasync, rename); the plain
    // QFile overwrite, which can lose the file to a crash or a full disk, is shown beside it.
    std::printf("%-52s %9s %9s %7s %8s\n", "operation", "ms", "baseline", "ratio", "target");
    std::printf("%-52s %9.1f %9.1f %7.2f %8s\n", "load: loadFromFile vs SCI_SETTEXT (tight editor)", l, b,
                l / b, "<= 1.2");
    std::printf("%-52s %9.1f %9.1f %7.2f %8s\n", "save: saveToFile vs QSaveFile of the same bytes",
                s, a, s / a, "<= 2");
    std::printf("%-52s %9.1f %9.1f %7.2f %8s\n", "  of which encoding (fromEditorText)",
                bench::median(encode), a, bench::median(encode) / a, "-");
    std::printf("%-52s %9.1f %9.1f %7.2f %8s\n", "save vs a plain QFile overwrite (no fsync)", s,
                w, s / w, "-");
    std::printf("%-52s %9.1f %9s %7s %8s\n", "encoding throughput (MB/s)",
                utf8.size() / 1048576.0 / (bench::median(encode) / 1000.0), "", "", "-");

    // ---- per-operation costs near the start and near the end ----
    std::printf("\n%-28s %14s %14s %7s %s\n", "per call (us)", "line 10,000", "line 190,000",
                "ratio", "target");
    struct Op {
        const char* name;
        std::function<void(int)> run;
    };
    const Op ops[] = {
        {"count", [&](int) { sink = memo.count(); }},
        {"getLine", [&](int line) { sink = memo.getLine(line).size(); }},
        {"putLine (same text)",
         [&](int line) { memo.putLine(line, QStringLiteral("MSG_x= cora\u00E7\u00E3o")); }},
        {"lineIndex", [&](int line) { sink = memo.lineIndex(line); }},
        {"lineFromChar", [&](int line) { sink = memo.lineFromChar(memo.lineIndex(line) + 3); }},
        {"setSelStart + selStart",
         [&](int line) {
             memo.setSelStart(memo.lineIndex(line) + 5);
             sink = memo.selStart();
         }},
    };
    for (const Op& op : ops) {
        const double nearStart = perCall(20000, [&] { op.run(10000); });
        const double nearEnd = perCall(20000, [&] { op.run(190000); });
        std::printf("%-28s %14.2f %14.2f %7.2f %s\n", op.name, nearStart, nearEnd,
                    nearEnd / nearStart, "no growth with the line (about 1)");
    }
    return 0;
}
