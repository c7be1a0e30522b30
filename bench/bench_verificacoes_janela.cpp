// SPDX-License-Identifier: GPL-3.0-or-later
// What the checks cost in the real window, each figure against the same operation with them off
// in the same run (the window's own room, VerificacoesLinhas, switched on and off):
//   - the open of three 200,000-line companions (the English load command with the companion
//     option), every line checked and the count asked for; target: on / off at most 1.3;
//   - a change of the Portuguese line as bench_sincronia measures it (caret to a far-away line,
//     the key release handled by the window), with its baseline of the bare Scintilla
//     messages; target: the window / raw ratio bench_sincronia keeps (at most 2), on as off;
//   - keys in the middle of the Portuguese pane, each followed by the work the room leaves to
//     the event loop (the marks of the lines on screen, the count's notice): a character and
//     Backspace, an Enter and the Backspace joining the lines back; at 200,000 and at 20,000
//     lines; target: an added line costs the same at both lengths. The paint is left out
//     (see below), and measured apart for information, with the checks off: QScintilla's first
//     paint after an edit grows with the document;
//   - the count asked after an Enter (what the status bar asks once typing pauses: every later
//     line pairs anew and is checked again).
// Run with QT_QPA_PLATFORM=offscreen; see bench/README.md.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <ctime>
#include <vector>

#include "comum.h"
#include "core/text/codec.h"
#include "ui/app/frmprincipal.h"
#include "ui/panes/painelidioma.h"
#include "ui/platform/memo.h"
#include "ui/platform/memobruto.h"
#include "ui/tools/verificacoeslinhas.h"
#include "ui/sync/sincroniapaineis.h"

namespace {

using S = QsciScintillaBase;
using vr::Idioma;
using vr::Memo;

constexpr int Lines = 200'000;
constexpr int Small = Lines / 10;

struct Par {
    const char* en;
    const char* pt;
};
const Par Pares[] = {
    {"You found # gold coins in the chest.",
     "Voc\xc3\xaa encontrou # moedas de ouro no ba\xc3\xba."},
    {"%s has joined your party!", "%s entrou para o seu grupo!"},
    {"Press <key=Jump> to climb the ledge.", "Aperte <key=Jump> para subir na borda."},
    {"Health: %d/%d", "Vida: %d/%d"},
    {"{0} wants to trade with you.", "{0} quer negociar com voc\xc3\xaa."},
    {"Are you sure you want to quit?", "Tem certeza de que deseja sair?"},
    {"<i>The door is locked...</i>", "<i>A porta est\xc3\xa1 trancada...</i>"},
    {"[color=red]Warning:[/color] low stamina",
     "[color=red]Aten\xc3\xa7\xc3\xa3o:[/color] pouca energia"},
};

// English (also the Spanish file) and Portuguese, one Portuguese line in twenty faulty.
std::array<QByteArray, 3> files(int lines) {
    QByteArray en, pt;
    unsigned seed = 2024u;
    for (int i = 0; i < lines; ++i) {
        seed = seed * 1103515245u + 12345u;
        const Par& p = Pares[(seed >> 16) % std::size(Pares)];
        const QByteArray n = QByteArray::number((seed >> 8) % 1000);
        QByteArray e(p.en), t(p.pt);
        e.replace("#", n);
        t.replace("#", n);
        if (i % 20 == 7)
            t.chop(1);
        en += vr::cp1252::encode(QString::fromUtf8(e)) + "\r\n";
        pt += vr::cp1252::encode(QString::fromUtf8(t)) + "\r\n";
    }
    return {en, en, pt};
}

double usSince(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e3;
}

// The processor time of this thread (the window's), in µs: other processes on a shared
// machine move it much less than the wall clock.
double cpuUs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) / 1e3;
}

// ---- the line change (as bench_sincronia) ------------------------------------------------------

std::vector<int> roteiro(int n, int lines) {
    std::vector<int> v(n);
    for (int k = 0; k < n; ++k)
        v[k] = int((qint64(k) * 7919 + 13) % lines);
    return v;
}

// The bare Scintilla messages a change of the Portuguese line needs at the least: the caret to
// the line, each follower scrolled to the Portuguese view with its line selected and scrolled
// left, the three strip lines replaced.
void cru(Memo* pt, Memo* en, Memo* es, Memo* faixa, int n) {
    vr::editorBruto(*pt).SendScintilla(S::SCI_GOTOPOS, vr::editorBruto(*pt).SendScintilla(S::SCI_POSITIONFROMLINE, n));
    const long top = vr::editorBruto(*pt).SendScintilla(S::SCI_GETFIRSTVISIBLELINE);
    const long count = vr::editorBruto(*pt).SendScintilla(S::SCI_GETLINECOUNT);
    QByteArray linhas[3];
    Memo* const fontes[3] = {en, es, pt};
    for (int k = 0; k < 3; ++k) {
        Memo* p = fontes[k];
        const long start = vr::editorBruto(*p).SendScintilla(S::SCI_POSITIONFROMLINE, n);
        const long end = vr::editorBruto(*p).SendScintilla(S::SCI_GETLINEENDPOSITION, n);
        if (p != pt) {
            vr::editorBruto(*p).SendScintilla(S::SCI_LINESCROLL, 0UL, -count);
            vr::editorBruto(*p).SendScintilla(S::SCI_LINESCROLL, 0UL, top);
            vr::editorBruto(*p).SendScintilla(S::SCI_SETSEL, start, end);
            vr::editorBruto(*p).SendScintilla(S::SCI_SETXOFFSET, 0L);
        }
        linhas[k].resize(end - start + 1);
        vr::editorBruto(*p).SendScintilla(S::SCI_GETTEXTRANGE, start, end, linhas[k].data());
        linhas[k].resize(end - start);
    }
    for (int k = 0; k < 3; ++k) {
        vr::editorBruto(*faixa).SendScintilla(S::SCI_SETTARGETRANGE,
                             vr::editorBruto(*faixa).SendScintilla(S::SCI_POSITIONFROMLINE, k),
                             vr::editorBruto(*faixa).SendScintilla(S::SCI_GETLINEENDPOSITION, k));
        vr::editorBruto(*faixa).SendScintilla(S::SCI_REPLACETARGET, uintptr_t(linhas[k].size()),
                             linhas[k].constData());
        vr::editorBruto(*faixa).SendScintilla(S::SCI_SETXOFFSET, 0L);
    }
}

void moveTo(Memo* pt, int n) {
    vr::editorBruto(*pt).SendScintilla(S::SCI_GOTOPOS, vr::editorBruto(*pt).SendScintilla(S::SCI_POSITIONFROMLINE, n));
    emit pt->keyReleased(Qt::Key_Down, Qt::NoModifier);
}

// A key pressed and released in the editor, as the keyboard delivers it.
void key(QWidget* to, Qt::Key k) {
    const QString text = k == Qt::Key_X           ? QStringLiteral("x")
                         : k == Qt::Key_Return    ? QStringLiteral("\r")
                         : k == Qt::Key_Backspace ? QStringLiteral("\b")
                                                  : QString();
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QApplication::sendEvent(to, &release);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    QTemporaryDir dir;
    const char* const names[3] = {"x_EN.txt", "x_SP.txt", "x_BR.txt"};
    std::array<QString, 3> paths;
    {
        const std::array<QByteArray, 3> bytes = files(Lines);
        for (Idioma i : vr::Idiomas) {
            paths[i] = dir.filePath(QString::fromLatin1(names[i]));
            if (!bench::writeFile(paths[i], bytes[i]))
                return 1;
        }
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
    Memo* faixa = w.sincronia().mmoComparacao();
    vr::VerificacoesLinhas& v = w.verificacoes();

    // ---- opening the three companions, checks off and on, in alternating order -----------
    // Timed until the window is idle again: the load command, the count (every line checked)
    // and the event loop after it (the marks of the first screen, the paint).
    constexpr int OpenRuns = 9;
    std::vector<double> openOff, openOn, openCpuOff, openCpuOn;
    int falhas = 0;
    for (int r = 0; r < 2 * OpenRuns; ++r) {
        const bool on = (r % 2) != (r / 2 % 2); // off on on off off on ...
        w.actFecharTodosExecute();
        v.setAtivo(on);
        QApplication::processEvents();
        const double c0 = cpuUs();
        QElapsedTimer t;
        t.start();
        w.btnCarregaArqClick(vr::Ingles, paths[vr::Ingles]);
        if (on)
            falhas = v.contagem();
        QApplication::processEvents();
        (on ? openOn : openOff).push_back(usSince(t) / 1e3);
        (on ? openCpuOn : openCpuOff).push_back((cpuUs() - c0) / 1e3);
        if (pt->count() != Lines)
            std::printf("the Portuguese pane holds %d lines\n", pt->count());
    }
    std::printf("Portuguese pane: %d of %d lines fail a check\n\n", falhas, Lines);
    std::fprintf(stderr, "open measured\n");

    // ---- one change of the Portuguese line, as bench_sincronia ---------------------------
    constexpr int Changes = 4000, Runs = 5;
    const std::vector<int> rota = roteiro(Changes, Lines);
    // Switched on, the room reads the panes again; the status bar asks for the count a moment
    // later, which checks every line once. The runs start from there.
    auto liga = [&](bool on) {
        v.setAtivo(on);
        if (on)
            (void)v.contagem();
    };
    auto lineChange = [&](bool on, std::vector<double>& janela, std::vector<double>& bruto) {
        liga(on);
        QApplication::processEvents();
        QElapsedTimer t;
        t.start();
        for (int n : rota)
            moveTo(pt, n);
        janela.push_back(usSince(t) / Changes);
        QApplication::processEvents();
        t.restart();
        for (int n : rota)
            cru(pt, en, es, faixa, n);
        bruto.push_back(usSince(t) / Changes);
        QApplication::processEvents();
    };
    std::vector<double> janelaOff, brutoOff, janelaOn, brutoOn;
    for (int r = 0; r < Runs; ++r) {
        for (bool on : {r % 2 == 0, r % 2 != 0})
            lineChange(on, on ? janelaOn : janelaOff, on ? brutoOn : brutoOff);
    }
    std::fprintf(stderr, "line change measured\n");

    // ---- keys in the middle of the pane ----------------------------------------------------
    constexpr int Keys = 200, Painted = 10;
    int meio = Lines / 2;
    // The room's work after a key: what it posted for the event loop (the marks of the lines
    // on screen, the count's notice), without the paint.
    auto depoisDaTecla = [&] { QCoreApplication::sendPostedEvents(&v, QEvent::MetaCall); };
    // Wall clock and the window thread's processor time, µs per key.
    struct Tempos {
        std::vector<double> parede, cpu;
    };
    auto typing = [&](bool on, Qt::Key k, Tempos& into) {
        liga(on);
        pt->setFocus();
        vr::editorBruto(*pt).setCursorPosition(meio, 4);
        QApplication::processEvents();
        const double c0 = cpuUs();
        QElapsedTimer t;
        t.start();
        for (int n = 0; n < Keys; ++n) {
            key(pt, k);
            depoisDaTecla();
            key(pt, Qt::Key_Backspace);
            depoisDaTecla();
        }
        into.parede.push_back(usSince(t) / (2 * Keys));
        into.cpu.push_back((cpuUs() - c0) / (2 * Keys));
        QApplication::processEvents();
    };
    // For information: a character and Backspace, each followed by the whole event loop (the
    // paint), the checks off.
    auto pintadas = [&](std::vector<double>& into) {
        v.setAtivo(false);
        pt->setFocus();
        vr::editorBruto(*pt).setCursorPosition(meio, 4);
        QApplication::processEvents();
        QElapsedTimer t;
        t.start();
        for (int n = 0; n < Painted; ++n) {
            key(pt, Qt::Key_X);
            QApplication::processEvents();
            key(pt, Qt::Key_Backspace);
            QApplication::processEvents();
        }
        into.push_back(usSince(t) / (2 * Painted));
    };
    struct Teclas {
        Tempos charOff, charOn, enterOff, enterOn;
        std::vector<double> pintada;
    };
    auto teclas = [&](Teclas& m) {
        for (int r = 0; r < Runs; ++r) {
            for (bool on : {r % 2 == 0, r % 2 != 0}) {
                typing(on, Qt::Key_X, on ? m.charOn : m.charOff);
                typing(on, Qt::Key_Return, on ? m.enterOn : m.enterOff);
            }
        }
        pintadas(m.pintada);
        for (Idioma i : vr::Idiomas)
            w.painel(i).SetModArq(false);
    };
    Teclas grande, pequeno;
    teclas(grande);
    if (pt->count() != Lines)
        std::printf("typing left %d lines\n", pt->count());

    // The count after an Enter, as the status bar asks for it once typing pauses.
    std::vector<double> countAfterEnter;
    liga(true);
    vr::editorBruto(*pt).setCursorPosition(meio, 4);
    for (int n = 0; n < Keys; ++n) {
        key(pt, Qt::Key_Return);
        QElapsedTimer t;
        t.start();
        const int c = v.contagem();
        countAfterEnter.push_back(usSince(t));
        if (c <= 0)
            std::printf("count %d\n", c);
        key(pt, Qt::Key_Backspace);
        depoisDaTecla();
    }
    QApplication::processEvents();
    for (Idioma i : vr::Idiomas)
        w.painel(i).SetModArq(false);

    // The same keys in panes of a tenth of the lines.
    {
        const std::array<QByteArray, 3> small = files(Small);
        for (Idioma i : vr::Idiomas) {
            if (!bench::writeFile(paths[i], small[i]))
                return 1;
        }
        v.setAtivo(false);
        w.actFecharTodosExecute();
        w.btnCarregaArqClick(vr::Ingles, paths[vr::Ingles]);
        QApplication::processEvents();
        if (pt->count() != Small)
            std::printf("the small Portuguese pane holds %d lines\n", pt->count());
    }
    meio = Small / 2;
    teclas(pequeno);
    std::fprintf(stderr, "keys measured\n");

    using bench::median;
    std::printf("%-64s %10s %10s %7s %s\n", "measure (median)", "off", "on", "on/off",
                "target");
    auto row = [](const char* name, const std::vector<double>& off, const std::vector<double>& on,
                  const char* unit, const char* target) {
        const double a = median(off), b = median(on);
        std::printf("%-64s %7.2f %s %7.2f %s %7.2f %s\n", name, a, unit, b, unit, b / a, target);
    };
    row("open x_EN.txt with its 2 companions (until idle)", openOff, openOn, "ms", "<= 1.3");
    row("  the same, the window thread's processor time", openCpuOff, openCpuOn, "ms", "<= 1.3");
    row("line change, window (as bench_sincronia)", janelaOff, janelaOn, "us",
        "~1 (window/raw <= 2)");
    row("line change, raw Scintilla messages", brutoOff, brutoOn, "us", "baseline");
    std::printf("%-64s %10.2f %10.2f %7s %s\n", "  ratio window / raw",
                median(janelaOff) / median(brutoOff), median(janelaOn) / median(brutoOn), "",
                "<= 2");
    auto teclaRow = [&](const char* name, const Tempos& off, const Tempos& on) {
        row(name, off.parede, on.parede, "us", "- (see the Enter ratio below)");
        row("  the same, processor time", off.cpu, on.cpu, "us", "-");
    };
    teclaRow("200,000 lines, a character typed at line 100,000 (and Backspace)", grande.charOff,
             grande.charOn);
    teclaRow("200,000 lines, Enter at line 100,000 (and Backspace)", grande.enterOff,
             grande.enterOn);
    teclaRow("20,000 lines, a character typed at line 10,000 (and Backspace)", pequeno.charOff,
             pequeno.charOn);
    teclaRow("20,000 lines, Enter at line 10,000 (and Backspace)", pequeno.enterOff,
             pequeno.enterOn);
    std::printf("%-64s %10s %7.2f us  ratio %.1f to the Enter on (no target)\n",
                "  count asked after an Enter at line 100,000", "", median(countAfterEnter),
                median(countAfterEnter) / median(grande.enterOn.parede));
    std::printf("%-64s %7.2f us %7.2f us  ratio %.1f (for information, no target)\n",
                "for information, checks off: a key and the paint, 200,000 / 20,000",
                median(grande.pintada), median(pequeno.pintada),
                median(grande.pintada) / median(pequeno.pintada));
    std::printf("Enter with the checks on, 200,000 / 20,000 lines: ratio %.2f (processor time %.2f;"
                " off: %.2f, %.2f) (target: the same cost, about 1)\n",
                median(grande.enterOn.parede) / median(pequeno.enterOn.parede),
                median(grande.enterOn.cpu) / median(pequeno.enterOn.cpu),
                median(grande.enterOff.parede) / median(pequeno.enterOff.parede),
                median(grande.enterOff.cpu) / median(pequeno.enterOff.cpu));
    const double abre = median(openOn) / median(openOff);
    const double abreCpu = median(openCpuOn) / median(openCpuOff);
    std::printf("target open on <= 1.3 x off: %s (%.2f; processor time %.2f)\n",
                abre <= 1.3 ? "met" : "missed", abre, abreCpu);
    return 0;
}
