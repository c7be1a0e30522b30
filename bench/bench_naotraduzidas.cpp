// SPDX-License-Identifier: GPL-3.0-or-later
// What following the untranslated lines costs, each figure against the same operation with the
// marking off in the same run (and, for the line change, against the bare Scintilla messages
// as bench_sincronia measures them): a change of the Portuguese line, typing a character and an
// Enter in the middle of a 200,000-line pane, and opening three 200,000-line companions.
// Run with QT_QPA_PLATFORM=offscreen; see bench/README.md.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <vector>

#include "comum.h"
#include "core/text/arquivopainel.h"
#include "ui/app/frmprincipal.h"
#include "ui/panes/painelidioma.h"
#include "ui/platform/memo.h"
#include "ui/sync/sincroniapaineis.h"
#include "ui/platform/memobruto.h"
#include "ui/tools/naotraduzidas.h"

namespace {

using S = QsciScintillaBase;
using vr::Idioma;
using vr::Memo;

constexpr int Lines = 200'000;

const std::vector<const char*> English{"knight",   "sword", "Hello",    "heart", "dragon",
                                       "tomorrow", "blade", "city",     "What?", "potion",
                                       "victory",  "Eagle", "treasure", "hunt",  "door"};
// One byte per accented letter, so a letter is one column in the file. A hex escape swallows hex
// digits after it: a new word with a to f right behind an escape needs its literal split in two.
const std::vector<const char*> Portuguese{"cavaleiro", "espada",      "Ol\xE1",     "cora\xE7\xE3o",
                                          "drag\xE3o", "amanh\xE3",   "l\xE2mina",  "cidade",
                                          "O qu\xEA?", "po\xE7\xE3o", "vit\xF3ria", "tesouro"};

// Expects text whose last line also ends in CRLF: "a\r\nb\r\n" splits at the line feeds into
// "a\r", "b\r" and an empty tail. The tail is dropped and the carriage return cut from each of the
// others, giving "a" and "b".
QByteArrayList splitLines(const QByteArray& text) {
    QByteArrayList lines = text.split('\n');
    lines.removeLast();
    for (QByteArray& l : lines)
        l.chop(1);
    return lines;
}

// Portuguese in progress: every third line still the English one, every seventh empty, the
// rest translated; the worst case for the comparison is an equal line, read to its end.
std::array<QByteArray, 3> files(int lines = Lines) {
    const QByteArray en = bench::gameText(English, lines, 12345u);
    // Spanish draws on the English word list with another seed; no measure here compares its words
    // with the other panes.
    const QByteArray es = bench::gameText(English, lines, 777u);
    const QByteArrayList enLines = splitLines(en);
    const QByteArrayList ptLines = splitLines(bench::gameText(Portuguese, lines, 4242u));
    QByteArray pt;
    pt.reserve(en.size());
    for (int i = 0; i < lines; ++i) {
        if (i % 7 == 0)
            ;
        else if (i % 3 == 0)
            pt += enLines[i];
        else
            pt += ptLines[i];
        // Added for the empty lines too: line i of the Portuguese must stay beside line i of the
        // English, and the line counts must agree.
        pt += "\r\n";
    }
    // The order matters: main indexes this array and its file names by Idioma, so both must list
    // English, Spanish, Portuguese in that order.
    return {en, es, pt};
}

// Microseconds; callers that report milliseconds divide by 1e3 again.
double usSince(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e3;
}

// ---- the line change (as bench_sincronia) ------------------------------------------------------

std::vector<int> roteiro(int n, int lines) {
    // Far jumps instead of neighbouring lines, so that nearly every change has to scroll. With
    // 200,000 lines the sequence runs 13, 7932, 15851 and wraps at k = 26, where 205,907 becomes
    // 5,907. 7919 shares no factor with that length, so the 4,000 lines visited are all different.
    std::vector<int> v(n);
    for (int k = 0; k < n; ++k)
        v[k] = int((qint64(k) * 7919 + 13) % lines);
    return v;
}

// The floor the window is compared with: moves the Portuguese caret to line n, brings the other
// two panes to the same scroll position with their line n selected, and copies the three lines
// into the strip, using editor messages alone.
void cru(QsciScintilla* pt, QsciScintilla* en, QsciScintilla* es, QsciScintilla* faixa, int n) {
    pt->SendScintilla(S::SCI_GOTOPOS, pt->SendScintilla(S::SCI_POSITIONFROMLINE, n));
    // Read after the caret has moved, because moving it may scroll the pane, and the other two
    // must follow the final position.
    const long top = pt->SendScintilla(S::SCI_GETFIRSTVISIBLELINE);
    const long count = pt->SendScintilla(S::SCI_GETLINECOUNT);
    QByteArray linhas[3];
    QsciScintilla* const fontes[3] = {en, es, pt};
    for (int k = 0; k < 3; ++k) {
        QsciScintilla* p = fontes[k];
        const long start = p->SendScintilla(S::SCI_POSITIONFROMLINE, n);
        const long end = p->SendScintilla(S::SCI_GETLINEENDPOSITION, n);
        if (p != pt) {
            // SCI_LINESCROLL is relative. Going up by the whole line count stops at the first line
            // from wherever the pane was, so the next call, down by top, lands on an absolute
            // position.
            p->SendScintilla(S::SCI_LINESCROLL, 0UL, -count);
            p->SendScintilla(S::SCI_LINESCROLL, 0UL, top);
            p->SendScintilla(S::SCI_SETSEL, start, end);
            // Comes after the selection, since selecting scrolls the caret into view and can push
            // a long line sideways.
            p->SendScintilla(S::SCI_SETXOFFSET, 0L);
        }
        // SCI_GETTEXTRANGE writes a terminating zero after the text, so a line of 20 bytes needs
        // 21; the extra byte is cut off afterwards. An empty line works the same way with a buffer
        // of one.
        linhas[k].resize(end - start + 1);
        p->SendScintilla(S::SCI_GETTEXTRANGE, start, end, linhas[k].data());
        linhas[k].resize(end - start);
    }
    for (int k = 0; k < 3; ++k) {
        // The positions are asked for again on each pass because the previous replacement moved
        // the lines below it. The line end excludes the line break, so the strip keeps its three
        // lines.
        faixa->SendScintilla(S::SCI_SETTARGETRANGE,
                             faixa->SendScintilla(S::SCI_POSITIONFROMLINE, k),
                             faixa->SendScintilla(S::SCI_GETLINEENDPOSITION, k));
        faixa->SendScintilla(S::SCI_REPLACETARGET, uintptr_t(linhas[k].size()),
                             linhas[k].constData());
        faixa->SendScintilla(S::SCI_SETXOFFSET, 0L);
    }
}

// A key pressed and released in the editor, as the keyboard delivers it.
void key(QWidget* to, Qt::Key k) {
    const QString text = k == Qt::Key_X           ? QStringLiteral("x")
                         : k == Qt::Key_Return    ? QStringLiteral("\r")
                         : k == Qt::Key_Backspace ? QStringLiteral("\b")
                                                  : QString();
    // The event carries its text as well as its key code, as a real key press does. sendEvent
    // returns only once the event is handled, so the timed loops include the editing itself, while
    // repaints wait in the event queue.
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QApplication::sendEvent(to, &release);
}

void moveTo(Memo* pt, int n) {
    QsciScintilla& e = vr::editorBruto(*pt);
    e.SendScintilla(S::SCI_GOTOPOS, e.SendScintilla(S::SCI_POSITIONFROMLINE, n));
    // Placing the caret by message produces no key event, so the signal that a released Down key
    // would give is emitted by hand. Slots connected directly run before this returns and so fall
    // within the measured time.
    emit pt->keyReleased(Qt::Key_Down, Qt::NoModifier);
}

} // namespace

int main(int argc, char** argv) {
    // Must precede the QApplication, which picks its platform plugin on construction. A value
    // already set by the caller is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    QTemporaryDir dir;
    const std::array<QByteArray, 3> bytes = files();
    const char* const names[3] = {"x_EN.txt", "x_SP.txt", "x_BR.txt"};
    std::array<QString, 3> paths;
    for (Idioma i : vr::Idiomas) {
        paths[i] = dir.filePath(QString::fromLatin1(names[i]));
        if (!bench::writeFile(paths[i], bytes[i]))
            return 1;
    }
    const QString config = dir.filePath(QStringLiteral("Config.ini"));
    if (!bench::writeFile(config, bench::ConfigTresPaineis))
        return 1;
    vr::TfrmPrincipal w(config);
    w.show();
    QApplication::processEvents();
    Memo* en = w.painel(vr::Ingles).mmoArq();
    Memo* es = w.painel(vr::Espanhol).mmoArq();
    Memo* pt = w.painel(vr::Portugues).mmoArq();
    // The editors inside, for the raw messages.
    QsciScintilla* const sciPt = &vr::editorBruto(*pt);
    QsciScintilla* const sciEn = &vr::editorBruto(*en);
    QsciScintilla* const sciEs = &vr::editorBruto(*es);
    QsciScintilla* const sciFaixa = &vr::editorBruto(*w.sincronia().mmoComparacao());
    // Declared after the window, so it is destroyed before the panes it was given.
    vr::NaoTraduzidas marcas(en, pt);

    // ---- opening the three companions, marking off and on, in alternating order ----------
    constexpr int OpenRuns = 9;
    std::vector<double> openOff, openOn;
    for (int r = 0; r < 2 * OpenRuns; ++r) {
        // Swapping the order from pair to pair keeps a slow drift of the machine from weighing on
        // one side. The 18 runs give nine of each, and the last one is on, which leaves the
        // marking active for the count and the evaluation that follow.
        const bool on = (r % 2) != (r / 2 % 2); // off on on off off on ...
        // Closing the files and switching the marking are settled before the clock starts, so only
        // the load command is charged.
        w.actFecharTodosExecute();
        marcas.setAtivo(on);
        QApplication::processEvents();
        QElapsedTimer t;
        t.start();
        w.btnCarregaArqClick(vr::Ingles, paths[vr::Ingles]);
        (on ? openOn : openOff).push_back(usSince(t) / 1e3);
        if (pt->count() != Lines || (on && marcas.linhasPortugues() != Lines))
            std::printf("the Portuguese pane holds %d lines\n", pt->count());
        QApplication::processEvents();
    }
    // A figure to hold against what files() writes: of 200,000 lines, 28,572 are left empty and
    // 57,143 copied from the English, leaving 114,285 with Portuguese text.
    const int traduzidas = marcas.traduzidas();
    std::printf("Portuguese pane: %d of %d lines translated\n\n", traduzidas, Lines);

    // The whole evaluation alone, as a load runs it.
    std::vector<double> full;
    for (int r = 0; r < 9; ++r) {
        QElapsedTimer t;
        t.start();
        marcas.reavalia();
        full.push_back(usSince(t) / 1e3);
    }

    std::fprintf(stderr, "open and evaluation measured\n");
    // ---- one change of the Portuguese line, as bench_sincronia ---------------------------
    constexpr int Changes = 4000, Runs = 5;
    const std::vector<int> v = roteiro(Changes, Lines);
    // Both halves visit the same lines, so their ratio compares like with like. Events are drained
    // between them to keep the repaints of one out of the other's time. Each call adds one mean
    // per change to each list, and the table takes the median of those means.
    auto lineChange = [&](bool on, std::vector<double>& janela, std::vector<double>& bruto) {
        marcas.setAtivo(on);
        QApplication::processEvents();
        QElapsedTimer t;
        t.start();
        for (int n : v)
            moveTo(pt, n);
        janela.push_back(usSince(t) / Changes);
        QApplication::processEvents();
        t.restart();
        for (int n : v)
            cru(sciPt, sciEn, sciEs, sciFaixa, n);
        bruto.push_back(usSince(t) / Changes);
        QApplication::processEvents();
    };
    std::vector<double> janelaOff, brutoOff, janelaOn, brutoOn;
    for (int r = 0; r < Runs; ++r) {
        // Both settings run in each round, on first when r is even and off first when it is odd,
        // which gives five values for each.
        lineChange(r % 2 == 0, r % 2 == 0 ? janelaOn : janelaOff, r % 2 == 0 ? brutoOn : brutoOff);
        lineChange(r % 2 != 0, r % 2 != 0 ? janelaOn : janelaOff, r % 2 != 0 ? brutoOn : brutoOff);
    }
    std::fprintf(stderr, "line change measured\n");
    // The same with the screen drawn after each change: the marks of the lines scrolled into
    // view are set on that paint.
    constexpr int Painted = 40;
    const std::vector<int> vp = roteiro(Painted, Lines);
    std::vector<double> paintOff, paintOn;
    for (int r = 0; r < 2 * Runs; ++r) {
        const bool on = r % 2 == 0;
        marcas.setAtivo(on);
        QApplication::processEvents();
        QElapsedTimer t;
        t.start();
        // Unlike the loop above, the events are processed inside the timed section, so the paint
        // is part of the figure.
        for (int n : vp) {
            moveTo(pt, n);
            QApplication::processEvents();
        }
        (on ? paintOn : paintOff).push_back(usSince(t) / Painted);
    }

    std::fprintf(stderr, "painted line change measured\n");
    // ---- typing in the middle of the pane: a character and its deletion, an Enter and its
    // deletion -------------------------------------------------------------------------------
    constexpr int Keys = 200;
    // Not constant: typing() captures it by reference, and it is lowered for the small pane
    // further down.
    int meio = Lines / 2;
    auto typing = [&](bool on, Qt::Key k, std::vector<double>& into) {
        marcas.setAtivo(on);
        pt->setFocus();
        vr::editorBruto(*pt).setCursorPosition(meio, 4);
        QApplication::processEvents();
        QElapsedTimer t;
        t.start();
        for (int n = 0; n < Keys; ++n) {
            key(pt, k);
            key(pt, Qt::Key_Backspace);
        }
        // Two keys per pass, so this is the mean over the key and its Backspace together. Each
        // pass puts the text back, so later passes start from the same pane.
        into.push_back(usSince(t) / (2 * Keys));
        QApplication::processEvents();
    };
    std::vector<double> charOff, charOn, enterOff, enterOn;
    for (int r = 0; r < Runs; ++r) {
        for (bool on : {r % 2 == 0, r % 2 != 0}) {
            typing(on, Qt::Key_X, on ? charOn : charOff);
            typing(on, Qt::Key_Return, on ? enterOn : enterOff);
        }
    }
    if (pt->count() != Lines)
        std::printf("typing left %d lines\n", pt->count());
    // The count after an Enter, as the status bar asks for it once typing pauses: the pairing
    // of every later line changed, so it is worked out anew.
    std::vector<double> countAfterEnter;
    marcas.setAtivo(true);
    pt->setFocus();
    vr::editorBruto(*pt).setCursorPosition(meio, 4);
    for (int n = 0; n < Keys; ++n) {
        // Pressed before the clock starts: only the count is timed. The Backspace at the end of
        // the pass restores the pairing, so the next Enter upsets it again.
        key(pt, Qt::Key_Return);
        QElapsedTimer t;
        t.start();
        const int c = marcas.traduzidas();
        countAfterEnter.push_back(usSince(t));
        if (c <= 0)
            std::printf("count %d\n", c);
        key(pt, Qt::Key_Backspace);
    }
    // The keys cancelled out but were still edits, so the modified flags are cleared before the
    // files are closed.
    for (Idioma i : vr::Idiomas)
        w.painel(i).SetModArq(false);

    // The same keys in a pane of a tenth of the lines: an added or removed line should cost
    // the same whatever the length of the pane.
    constexpr int Small = Lines / 10;
    {
        // Written over the same paths, so the load command below finds the small files under the
        // same names.
        const std::array<QByteArray, 3> small = files(Small);
        for (Idioma i : vr::Idiomas) {
            if (!bench::writeFile(paths[i], small[i]))
                return 1;
        }
        w.actFecharTodosExecute();
        w.btnCarregaArqClick(vr::Ingles, paths[vr::Ingles]);
        QApplication::processEvents();
        if (pt->count() != Small)
            std::printf("the small Portuguese pane holds %d lines\n", pt->count());
    }
    meio = Small / 2;
    std::vector<double> smallCharOff, smallCharOn, smallEnterOff, smallEnterOn;
    for (int r = 0; r < Runs; ++r) {
        for (bool on : {r % 2 == 0, r % 2 != 0}) {
            typing(on, Qt::Key_X, on ? smallCharOn : smallCharOff);
            typing(on, Qt::Key_Return, on ? smallEnterOn : smallEnterOff);
        }
    }
    for (Idioma i : vr::Idiomas)
        w.painel(i).SetModArq(false);

    const double m = bench::median(openOn), mo = bench::median(openOff);
    std::printf("%-64s %10s %10s %7s %s\n", "measure (median)", "off", "on", "on/off",
                "target");
    // The last figure is on divided by off, so 1.00 means the marking costs nothing and 1.20 means
    // a fifth more.
    auto row = [](const char* name, const std::vector<double>& off, const std::vector<double>& on,
                  const char* unit, const char* target) {
        const double a = bench::median(off), b = bench::median(on);
        std::printf("%-64s %7.2f %s %7.2f %s %7.2f %s\n", name, a, unit, b, unit, b / a, target);
    };
    row("open x_EN.txt with its 2 companions (load command)", openOff, openOn, "ms", "<= 1.2");
    std::printf("%-64s %10s %7.2f ms  ratio %.2f to the open off (no target)\n",
                "  whole evaluation alone (reavalia)", "", bench::median(full),
                bench::median(full) / mo);
    row("line change, window (as bench_sincronia)", janelaOff, janelaOn, "us", "~1 (window/raw <= 2)");
    row("line change, raw Scintilla messages", brutoOff, brutoOn, "us", "baseline");
    // Each setting is divided by the raw figure taken in its own runs, so a machine that was
    // slower for one of them affects both parts of the ratio.
    std::printf("%-64s %10.2f %10.2f %7s %s\n", "  ratio window / raw",
                bench::median(janelaOff) / bench::median(brutoOff),
                bench::median(janelaOn) / bench::median(brutoOn), "", "<= 2");
    row("line change with the screen drawn after each", paintOff, paintOn, "us", "-");
    row("key: a character typed at line 100,000 (and Backspace)", charOff, charOn, "us", "-");
    row("key: Enter at line 100,000 (and Backspace joining back)", enterOff, enterOn, "us", "<= 1.5");
    row("20,000 lines, key: a character typed at line 10,000", smallCharOff, smallCharOn, "us", "-");
    row("20,000 lines, key: Enter at line 10,000 (and Backspace)", smallEnterOff, smallEnterOn,
        "us", "<= 1.5");
    std::printf("%-64s %10s %7.2f us  ratio %.1f to the Enter on (no target)\n",
                "  count asked after an Enter at line 100,000", "", bench::median(countAfterEnter),
                bench::median(countAfterEnter) / bench::median(enterOn));
    const double enter200 = bench::median(enterOn) / bench::median(enterOff);
    std::printf("target Enter on <= 1.5 x off at 200,000 lines: %s (%.2f)\n",
                enter200 <= 1.5 ? "met" : "missed", enter200);
    // Compares the marked Enter at the two lengths, not on with off: a ratio near 10 would mean
    // the cost grows with the number of lines.
    std::printf("Enter on, 200,000 / 20,000 lines: ratio %.2f (target: the same cost, about 1)\n",
                bench::median(enterOn) / bench::median(smallEnterOn));
    std::printf("target open on <= 1.2 x off: %s (%.2f)\n", m / mo <= 1.2 ? "met" : "missed",
                m / mo);
    // Missed targets and wrong line counts are only printed; the exit code reports nothing but a
    // file that could not be written.
    return 0;
}
