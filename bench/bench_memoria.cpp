// SPDX-License-Identifier: GPL-3.0-or-later
// Memory of three loaded pane editors: three 200,000-line Windows-1252 files loaded into three
// Memos in a window, measured as heap in use (mallinfo2) and as resident memory over the same
// window with empty editors, against the files' bytes. Load times against raw Scintilla
// assignments of the same texts in the same run, as bench_load does. Each side runs in a child
// process of its own, so neither inherits the other's heap. Run with QT_QPA_PLATFORM=offscreen;
// see bench/README.md.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>
#include <Qsci/qsciscintilla.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string_view>
#include <vector>

#include <malloc.h>
#include <unistd.h>

#include "comum.h"
#include "core/text/arquivopainel.h"
#include "ui/platform/memo.h"

namespace {

using Sci = QsciScintillaBase;

constexpr int Lines = 200000;

// Long enough words that a file comes to about 12 MB, as the companions of the report did.
const std::vector<const char*> Words{"cavaleiro",
                                     "espadachim",
                                     "Ol\xE1",
                                     "cora\xE7\xE3o",
                                     "drag\xF5"
                                     "es",
                                     "amanh\xE3",
                                     "l\xE2minas",
                                     "cidadela",
                                     "O qu\xEA?",
                                     "po\xE7\xF5"
                                     "es",
                                     "vit\xF3rias",
                                     "\xC1guia",
                                     "tesouros",
                                     "ca\xE7"
                                     "adores",
                                     "portas",
                                     "\"Cuidado!\"",
                                     "n\xFAmero",
                                     "\x80 100",
                                     "n\xE3o",
                                     "voc\xEA",
                                     "guardi\xE3o",
                                     "fortaleza",
                                     "encantamento",
                                     "\xBFQu\xE9?"};

struct Heap {
    double inUseMB;
    double residentMB;
};

Heap heapNow() {
    const struct mallinfo2 m = mallinfo2();
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return {double(m.uordblks + m.hblkhd) / 1048576.0,
            double(resident) * double(::sysconf(_SC_PAGESIZE)) / 1048576.0};
}

double msSince(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

// One side in this process: "memo" loads the files with Memo::loadFromFile, "raw" assigns
// their UTF-8 text to plain QsciScintilla editors with SCI_SETTEXT. Prints
// "<in use before> <in use after> <resident before> <resident after> <ms>" in MB and ms.
int runSide(const QString& side, const QStringList& files) {
    std::vector<QByteArray> utf8;
    if (side == QLatin1String("raw"))
        for (const QString& f : files)
            utf8.push_back(vr::arquivopainel::loadEditorText(f));

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    std::vector<vr::Memo*> memos;
    std::vector<QsciScintilla*> plain;
    for (int i = 0; i < 3; ++i) {
        if (side == QLatin1String("memo")) {
            memos.push_back(new vr::Memo(&window));
            layout->addWidget(memos.back());
        } else {
            plain.push_back(bench::plainEditor(bench::paneFont(), &window));
            layout->addWidget(plain.back());
        }
    }
    window.resize(1024, 740);
    window.show();
    QApplication::processEvents();

    malloc_trim(0);
    const Heap before = heapNow();
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 3; ++i) {
        if (side == QLatin1String("memo")) {
            memos[i]->clearLines();
            memos[i]->loadFromFile(files[i]);
        } else {
            plain[i]->SendScintilla(Sci::SCI_SETTEXT, utf8[i].constData());
        }
    }
    const double ms = msSince(t);
    QApplication::processEvents();
    // The raw side's own copies of the texts are in both figures (taken before the editors
    // were given them and kept until after), so the difference is the editors' memory alone.
    const Heap after = heapNow();
    utf8.clear();
    std::printf("%.2f %.2f %.2f %.2f %.1f\n", before.inUseMB, after.inUseMB, before.residentMB,
                after.residentMB, ms);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 5)
        return runSide(args.at(1), args.mid(2, 3));

    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QTemporaryDir dir;
    QStringList files;
    qint64 fileBytes = 0;
    for (int i = 0; i < 3; ++i) {
        const QByteArray text = bench::gameText(Words, Lines, 777u + unsigned(i));
        files << dir.filePath(QStringLiteral("x%1.txt").arg(i));
        QFile f(files.back());
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
            return 1;
        fileBytes += text.size();
    }
    const double filesMB = double(fileBytes) / 1048576.0;
    std::printf("three files of %d lines, %.1f MB in all\n\n", Lines, filesMB);

    constexpr int Runs = 5;
    struct Side {
        const char* name;
        std::vector<double> inUse, resident, ms;
    } sides[] = {{"memo", {}, {}, {}}, {"raw", {}, {}, {}}};
    for (int r = 0; r < Runs; ++r) {
        for (int k = 0; k < 2; ++k) {
            Side& side = sides[(r + k) % 2]; // alternate which side runs first
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QCoreApplication::applicationFilePath(),
                        QStringList{QString::fromLatin1(side.name)} + files);
            if (!child.waitForFinished(600000) || child.exitCode() != 0)
                return 2;
            double ib, ia, rb, ra, ms;
            if (std::sscanf(child.readAllStandardOutput().constData(), "%lf %lf %lf %lf %lf", &ib,
                            &ia, &rb, &ra, &ms) != 5)
                return 3;
            side.inUse.push_back(ia - ib);
            side.resident.push_back(ra - rb);
            side.ms.push_back(ms);
        }
    }

    std::printf("%-52s %10s %10s %10s %s\n", "three editors, median of 5 runs", "in use MB",
                "/ files", "resident MB", "target");
    for (const Side& s : sides) {
        const bool memo = s.name == std::string_view("memo");
        std::printf("%-52s %10.1f %10.2f %10.1f (%.2f) %s\n",
                    memo ? "Memo::loadFromFile (read, decode, assign)"
                         : "SCI_SETTEXT into the tight plain QsciScintilla",
                    bench::median(s.inUse), bench::median(s.inUse) / filesMB,
                    bench::median(s.resident), bench::median(s.resident) / filesMB,
                    memo ? "in use <= 1.5 x the files" : "for information");
    }
    const double memoMs = bench::median(sides[0].ms), rawMs = bench::median(sides[1].ms);
    std::printf("\nload time: Memo %.1f ms, raw %.1f ms, ratio %.2f (target <= 1)\n", memoMs,
                rawMs, memoMs / rawMs);
    return 0;
}
