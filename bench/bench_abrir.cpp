// SPDX-License-Identifier: GPL-3.0-or-later
// Opening an English file through the window's load command, which brings in its Spanish and
// Portuguese companions, against three raw Scintilla assignments of the same texts measured in
// the same run. Run with QT_QPA_PLATFORM=offscreen; see bench/README.md.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <vector>

#include <sys/resource.h>

#include "comum.h"
#include "core/error.h"
#include "core/text/arquivopainel.h"
#include "ui/app/frmprincipal.h"
#include "ui/panes/painelidioma.h"
#include "ui/sync/sincroniapaineis.h"
#include "ui/tools/barrasubstituicao.h"
#include "ui/platform/memo.h"

namespace {

using Sci = QsciScintillaBase;
using vr::Idioma;

constexpr int Lines = 200000;
constexpr int Runs = 9;

// A byte that continues a hex escape is written as an escape too ("\xF1\x61" is "ña").
const std::vector<const char*> English{"knight",       "sword",  "Hello",    "heart", "dragon",
                                       "tomorrow",     "blade",  "city",     "What?", "potion",
                                       "victory",      "Eagle",  "treasure", "hunt",  "door",
                                       "\"Careful!\"", "number", "\x80 100", "don't", "caf\xE9"};
const std::vector<const char*> Spanish{
    "caballero", "espada",          "Hola",      "coraz\xF3n", "drag\xF3n", "ma\xF1\x61na", "hoja",
    "ciudad",    "\xBFQu\xE9?",     "poci\xF3n", "victoria",   "\xC1guila", "tesoro",       "caza",
    "puerta",    "\xA1\x43uidado!", "n\xFAmero", "\x80 100",   "a\xF1os"};
const std::vector<const char*> Portuguese{"cavaleiro", "espada",      "Ol\xE1",     "cora\xE7\xE3o",
                                          "drag\xE3o", "amanh\xE3",   "l\xE2mina",  "cidade",
                                          "O qu\xEA?", "po\xE7\xE3o", "vit\xF3ria", "\xC1guia",
                                          "tesouro",   "ca\xE7\x61",  "porta",      "\"Cuidado!\"",
                                          "n\xFAmero", "\x80 100",    "n\xE3o",     "voc\xEA"};
const std::array<const std::vector<const char*>*, 3> Vocabulary{&English, &Spanish, &Portuguese};

const char* const FileNames[3] = {"x_EN.txt", "x_SP.txt", "x_BR.txt"};

// Minor page faults of the process so far: fresh memory touched for the first time. On a
// virtual machine each costs far more than the copy into the page.
long minorFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

double msSince(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

// The times and page faults of one measured operation, run after run.
struct Series {
    std::vector<double> runs;
    std::vector<long> faultRuns;
    template <class F> void time(F&& op) {
        const long f = minorFaults();
        QElapsedTimer t;
        t.start();
        op();
        runs.push_back(msSince(t));
        faultRuns.push_back(minorFaults() - f);
    }
    double ms() const { return bench::median(runs); }
    long faults() const {
        std::vector<long> v = faultRuns;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    QTemporaryDir dir;
    std::array<QByteArray, 3> files, utf8;
    std::array<QString, 3> paths;
    qint64 total = 0, totalUtf8 = 0;
    for (Idioma i : vr::Idiomas) {
        files[i] = bench::gameText(*Vocabulary[i], Lines, 12345u + unsigned(i));
        utf8[i] = vr::arquivopainel::toEditorText(files[i]);
        paths[i] = dir.filePath(QString::fromLatin1(FileNames[i]));
        if (!bench::writeFile(paths[i], files[i]))
            return 1;
        total += files[i].size();
        totalUtf8 += utf8[i].size();
    }
    std::printf("files: 3 x %d lines, %.1f MB Windows-1252 in all (%.1f MB as UTF-8); "
                "English alone %.1f MB\n\n",
                Lines, total / 1048576.0, totalUtf8 / 1048576.0, files[0].size() / 1048576.0);

    // Three panes shown, companions opened by the load command, nothing sorted on loading.
    const QString config = dir.filePath(QStringLiteral("Config.ini"));
    if (!bench::writeFile(config, bench::ConfigTresPaineis))
        return 1;
    vr::TfrmPrincipal w(config);
    w.show();
    QApplication::processEvents();
    if (!w.autoAbrirTraducoes()) {
        std::printf("the companion option is off\n");
        return 1;
    }

    // The baseline's editors, shown in a window of the same size, as the panes are.
    const QFont font = bench::paneFont();
    QWidget plain;
    auto* layout = new QVBoxLayout(&plain);
    std::array<QsciScintilla*, 3> editors{};
    for (Idioma i : vr::Idiomas) {
        editors[i] = bench::plainEditor(font, &plain);
        layout->addWidget(editors[i]);
    }
    plain.resize(w.size());
    plain.show();
    QApplication::processEvents();

    // The baseline: the three assignments into the tight plain editors (no undo history, the
    // before-notices only, as the pane editor assigns; see bench::plainEditor). Once more with
    // Scintilla's and QScintilla's defaults for information: the undo history takes a copy of
    // each text, and QScintilla's handler of the after-insertion notice converts the whole
    // inserted text to UTF-16.
    Series open, raw, rawBare;
    auto measureRaw = [&](bool bare, Series& into) {
        for (QsciScintilla* e : editors) {
            e->SendScintilla(Sci::SCI_CLEARALL);
            e->SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
            e->SendScintilla(Sci::SCI_SETUNDOCOLLECTION, long(!bare));
            e->SendScintilla(Sci::SCI_SETMODEVENTMASK,
                             bare ? long(Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE)
                                  : long(Sci::SC_MODEVENTMASKALL));
        }
        QApplication::processEvents();
        into.time([&] {
            for (Idioma i : vr::Idiomas)
                editors[i]->SendScintilla(Sci::SCI_SETTEXT, utf8[i].constData());
        });
        QApplication::processEvents();
    };
    auto measureOpen = [&] {
        w.actFecharTodosExecute();
        QApplication::processEvents();
        try {
            open.time([&] { w.btnCarregaArqClick(vr::Ingles, paths[vr::Ingles]); });
        } catch (const vr::Error& e) {
            std::printf("open failed: %s\n", qPrintable(e.message()));
            std::exit(1);
        }
        for (Idioma i : vr::Idiomas) {
            if (w.painel(i).mmoArq()->count() != Lines)
                std::printf("pane %d holds %d lines\n", int(i), w.painel(i).mmoArq()->count());
        }
        QApplication::processEvents();
    };
    const std::array<std::function<void()>, 3> sides{measureOpen, [&] { measureRaw(false, raw); },
                                                     [&] { measureRaw(true, rawBare); }};
    for (int r = 0; r < Runs; ++r) {
        // Rotate the order so no side always runs on a warm heap.
        for (int k = 0; k < 3; ++k)
            sides[(r + k) % 3]();
    }

    // Where an open's time goes: the same steps taken one by one on the window's own panes.
    Series read, decode, assign;
    for (int r = 0; r < Runs; ++r) {
        w.actFecharTodosExecute();
        QApplication::processEvents();
        std::array<QByteArray, 3> bytes, texts;
        read.time([&] {
            for (Idioma i : vr::Idiomas)
                bytes[i] = vr::arquivopainel::readFile(paths[i]);
        });
        decode.time([&] {
            for (Idioma i : vr::Idiomas)
                texts[i] = vr::arquivopainel::toEditorText(bytes[i]);
        });
        bytes = {};
        assign.time([&] {
            for (Idioma i : vr::Idiomas)
                w.painel(i).mmoArq()->assignUtf8(texts[i]);
        });
        QApplication::processEvents();
    }
    w.actFecharTodosExecute();

    const double b = rawBare.ms(), dflt = raw.ms();
    std::printf("median of %d runs\n", Runs);
    std::printf("%-64s %8s %8s %7s %7s %8s\n", "operation", "ms", "faults", "/ tight",
                "/ dflt", "target");
    auto row = [&](const char* name, const Series& s, const char* target = "") {
        std::printf("%-64s %8.1f %8ld %7.2f %7.2f %8s\n", name, s.ms(), s.faults(), s.ms() / b,
                    s.ms() / dflt, target);
    };
    row("open x_EN.txt with its 2 companions (load command)", open, "<= 1.5");
    row("  step: read the 3 files (readFile)", read, "-");
    row("  step: decode them to UTF-8 (toEditorText)", decode, "-");
    row("  step: assign the 3 texts to the panes (assignUtf8)", assign, "-");
    row("baseline: 3 SCI_SETTEXT, tight plain QsciScintilla", rawBare, "baseline");
    row("for information: the same with undo and all notices (defaults)", raw, "-");
    std::printf("\nruns, ms (minor page faults)\n");
    for (const auto& [name, s] :
         {std::pair{"open", &open}, std::pair{"dflt", &raw}, std::pair{"tight", &rawBare}}) {
        std::printf("%-5s", name);
        for (size_t k = 0; k < s->runs.size(); ++k)
            std::printf(" %.0f (%ld)", s->runs[k], s->faultRuns[k]);
        std::printf("\n");
    }
    std::printf("target open <= 1.5 x tight baseline: %s (%.2f)\n",
                open.ms() / b <= 1.5 ? "met" : "missed", open.ms() / b);
    return 0;
}
