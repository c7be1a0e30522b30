// SPDX-License-Identifier: GPL-3.0-or-later
// The translation memory through the real window, with 200,000-line panes:
//  - a Portuguese line change with the memory panel shown against the same change with it
//    hidden, each against the bare Scintilla messages a change needs (the baseline of
//    bench_sincronia), changes following each other as under a held key: the panel asks for
//    nothing until the entry rests;
//  - what the translator waits for once the entry rests: the line change, the panel's rest,
//    the lookup and the matches shown, against the same rest, the raw messages of the change
//    and the same lookup made directly on the memory;
//  - a save of the Portuguese pane with "store on save" on against the same save with it off
//    (the time the save keeps the window), the window's own work at the save timed apart, and
//    the time the memory's thread then takes to read the texts and store the pairs.
// Run with QT_QPA_PLATFORM=offscreen.

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <vector>

#include "comum.h"
#include "core/memory/armazemsqlite.h"
#include "ui/app/frmprincipal.h"
#include "ui/memory/memoriatraducao.h"
#include "ui/panes/painelidioma.h"
#include "ui/platform/memo.h"
#include "ui/sync/sincroniapaineis.h"
#include "ui/platform/memobruto.h"

namespace {

using vr::Memo;
using S = QsciScintillaBase;

constexpr int Linhas = 200'000;
constexpr int Mudancas = 2000;
constexpr int Rodadas = 5;
constexpr int RodadasSalvar = 9;
constexpr int MudancasEmRepouso = 40;

const std::vector<const char*> kIngles = {
    "open",   "the",   "door", "gate", "sword", "shield", "you",  "must",  "find", "king",
    "castle", "north", "road", "gold", "quest", "dragon", "fire", "water", "old",  "man"};
const std::vector<const char*> kPortugues = {
    "abra",    "a",     "porta",   "portão", "espada", "escudo", "você", "deve", "achar", "rei",
    "castelo", "norte", "estrada", "ouro",   "missão", "dragão", "fogo", "água", "velho", "homem"};

// The same as bench_sincronia's baseline: the least Scintilla work of one line change.
void cru(QsciScintilla* pt, QsciScintilla* en, QsciScintilla* es, QsciScintilla* faixa, int n) {
    pt->SendScintilla(S::SCI_GOTOPOS, pt->SendScintilla(S::SCI_POSITIONFROMLINE, n));
    const long top = pt->SendScintilla(S::SCI_GETFIRSTVISIBLELINE);
    const long count = pt->SendScintilla(S::SCI_GETLINECOUNT);
    QByteArray linhas[3];
    QsciScintilla* const fontes[3] = {en, es, pt};
    for (int k = 0; k < 3; ++k) {
        QsciScintilla* p = fontes[k];
        const long start = p->SendScintilla(S::SCI_POSITIONFROMLINE, n);
        const long end = p->SendScintilla(S::SCI_GETLINEENDPOSITION, n);
        if (p != pt) {
            p->SendScintilla(S::SCI_LINESCROLL, 0UL, -count);
            p->SendScintilla(S::SCI_LINESCROLL, 0UL, top);
            p->SendScintilla(S::SCI_SETSEL, start, end);
            p->SendScintilla(S::SCI_SETXOFFSET, 0L);
        }
        linhas[k].resize(end - start + 1);
        p->SendScintilla(S::SCI_GETTEXTRANGE, start, end, linhas[k].data());
        linhas[k].resize(end - start);
    }
    for (int k = 0; k < 3; ++k) {
        faixa->SendScintilla(S::SCI_SETTARGETRANGE,
                             faixa->SendScintilla(S::SCI_POSITIONFROMLINE, k),
                             faixa->SendScintilla(S::SCI_GETLINEENDPOSITION, k));
        faixa->SendScintilla(S::SCI_REPLACETARGET, uintptr_t(linhas[k].size()),
                             linhas[k].constData());
        faixa->SendScintilla(S::SCI_SETXOFFSET, 0L);
    }
}

// Microseconds per change, the event loop run after each one.
double mudancas(vr::TfrmPrincipal& w, bool janela) {
    Memo* pt = w.painel(vr::Portugues).mmoArq();
    Memo* en = w.painel(vr::Ingles).mmoArq();
    Memo* es = w.painel(vr::Espanhol).mmoArq();
    // The editors inside, for the raw messages.
    QsciScintilla* const sciPt = &vr::editorBruto(*pt);
    QsciScintilla* const sciEn = &vr::editorBruto(*en);
    QsciScintilla* const sciEs = &vr::editorBruto(*es);
    QsciScintilla* const sciFaixa = &vr::editorBruto(*w.sincronia().mmoComparacao());
    QElapsedTimer t;
    t.start();
    for (int k = 0; k < Mudancas; ++k) {
        const int n = int((qint64(k) * 7919 + 13) % Linhas);
        if (janela) {
            sciPt->SendScintilla(S::SCI_GOTOPOS, sciPt->SendScintilla(S::SCI_POSITIONFROMLINE, n));
            emit pt->keyReleased(Qt::Key_Down, Qt::NoModifier);
        } else {
            cru(sciPt, sciEn, sciEs, sciFaixa, n);
        }
    }
    // The answers that came meanwhile are shown (only the newest request's is), once.
    QApplication::processEvents();
    return t.nsecsElapsed() / 1000.0 / Mudancas;
}

// Milliseconds from a line change to its matches shown in the panel, one change after
// another at rest; and for each the same line's baseline: the raw messages of the change, the
// panel's rest and the same lookup made directly on the memory (its own connection, on this
// thread).
struct Repouso {
    std::vector<double> janela, base;
    int semResposta = 0;
};
void mudancasEmRepouso(vr::TfrmPrincipal& w, vr::memoria::ArmazemSqlite& direto, int quantas,
                       int desde, Repouso& out) {
    Memo* pt = w.painel(vr::Portugues).mmoArq();
    Memo* en = w.painel(vr::Ingles).mmoArq();
    QsciScintilla* const sciPt = &vr::editorBruto(*pt);
    QsciScintilla* const sciEn = &vr::editorBruto(*en);
    QsciScintilla* const sciEs = &vr::editorBruto(*w.painel(vr::Espanhol).mmoArq());
    QsciScintilla* const sciFaixa = &vr::editorBruto(*w.sincronia().mmoComparacao());
    vr::MemoriaTraducao& mem = w.memoria();
    for (int k = 0; k < quantas; ++k) {
        const int n = int((qint64(desde + k) * 7919 + 13) % Linhas);
        const QString ingles = en->getFullLine(n);
        QEventLoop laco;
        QTimer::singleShot(10'000, &laco, [&] { laco.exit(1); });
        const auto c = QObject::connect(&mem, &vr::MemoriaTraducao::sugestoesMostradas, &laco,
                                        [&](const QString& s) {
                                            if (s == ingles)
                                                laco.exit(0);
                                        });
        QElapsedTimer t;
        t.start();
        sciPt->SendScintilla(S::SCI_GOTOPOS, sciPt->SendScintilla(S::SCI_POSITIONFROMLINE, n));
        emit pt->keyReleased(Qt::Key_Down, Qt::NoModifier);
        const bool ok = laco.exec() == 0;
        const double ms = t.nsecsElapsed() / 1e6;
        QObject::disconnect(c);
        if (!ok) {
            ++out.semResposta;
            continue;
        }
        out.janela.push_back(ms);
        // The baseline for the same line, the editors left where the window put them.
        t.restart();
        cru(sciPt, sciEn, sciEs, sciFaixa, n);
        direto.procura(vr::memoria::Alvo::Portugues, ingles, 70,
                       vr::MemoriaTraducao::MaximoSugestoes);
        out.base.push_back(t.nsecsElapsed() / 1e6 + vr::MemoriaTraducao::EsperaConsultaMs);
    }
}

double quantil(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size())))];
}

// The machine's load average over the last minute, printed beside the figures it moves.
double carga() {
    double l[3] = {0, 0, 0};
    return getloadavg(l, 3) > 0 ? l[0] : -1;
}

// Minor page faults of the calling thread so far: a fresh block of memory costs one per page.
long faltasDePagina() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_minflt;
}

bool esperaGravado(vr::MemoriaTraducao& m) {
    QEventLoop laco;
    QTimer::singleShot(120'000, &laco, [&] { laco.exit(1); });
    QObject::connect(&m, &vr::MemoriaTraducao::gravado, &laco, [&] { laco.exit(0); });
    return laco.exec() == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("load average at the start: %.1f\n", carga());
    QTemporaryDir dir;
    const QByteArray ingles = bench::gameText(kIngles, Linhas, 7);
    const QByteArray portugues = bench::gameText(kPortugues, Linhas, 7);

    vr::TfrmPrincipal w(dir.filePath("Config.ini"));
    w.show();
    QApplication::processEvents();
    vr::MemoriaTraducao& mem = w.memoria();
    // The room's switches, found by their names as the window's are.
    QAction* mnuGuardaMemoria = w.findChild<QAction*>(QStringLiteral("mnuGuardaMemoria"));
    QAction* mnuMostraMemoria = w.findChild<QAction*>(QStringLiteral("mnuMostraMemoria"));
    {
        // A memory that has seen this text's English lines with other numbers: every line
        // has near matches to score.
        vr::memoria::ArmazemSqlite a(mem.caminho());
        QList<vr::memoria::Par> pares;
        const QList<QByteArray> en = bench::gameText(kIngles, 50'000, 11).split('\n');
        const QList<QByteArray> pt = bench::gameText(kPortugues, 50'000, 11).split('\n');
        const QDateTime agora = QDateTime::currentDateTimeUtc();
        for (qsizetype k = 0; k + 1 < en.size(); ++k)
            pares.append({vr::memoria::Alvo::Portugues, QString::fromLatin1(en[k].trimmed()),
                          QString::fromLatin1(pt[k].trimmed()), QStringLiteral("velho_BR.txt"),
                          agora});
        a.grava(pares);
    }
    const QString arqEn = dir.filePath("texto_EN.txt"), arqPt = dir.filePath("texto_BR.txt");
    for (auto [arq, bytes] : {std::pair{arqEn, ingles}, std::pair{arqPt, portugues}}) {
        QFile f(arq);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    // The option on before the files are opened, as a translator who keeps it on has it: the
    // panes' files are then known to hold their texts (see the save below).
    if (!mnuGuardaMemoria->isChecked())
        mnuGuardaMemoria->trigger();
    w.CarregaArq(vr::Ingles, arqEn);
    w.CarregaArq(vr::Espanhol, arqEn);
    w.CarregaArq(vr::Portugues, arqPt);
    QApplication::processEvents();

    std::vector<double> cruUs, semUs, comUs;
    for (int r = 0; r < Rodadas; ++r) {
        if (mnuMostraMemoria->isChecked())
            mnuMostraMemoria->trigger();
        semUs.push_back(mudancas(w, true));
        cruUs.push_back(mudancas(w, false));
        mnuMostraMemoria->trigger();
        comUs.push_back(mudancas(w, true));
        std::fprintf(stderr, "run %d: raw %.1f, hidden %.1f, shown %.1f us\n", r, cruUs.back(),
                     semUs.back(), comUs.back());
    }
    const double c = bench::median(cruUs), s = bench::median(semUs), p = bench::median(comUs);
    std::printf("line change as under a held key (no rest, no lookup), %d lines; median of %d "
                "runs of %d\n",
                Linhas, Rodadas, Mudancas);
    std::printf("  raw Scintilla %9.2f us  (the baseline)\n", c);
    std::printf("  panel hidden  %9.2f us  ratio %5.2f (target <= 2)\n", s, s / c);
    std::printf("  panel shown   %9.2f us  ratio %5.2f (target <= 2; shown / hidden %5.2f)\n", p,
                p / c, p / s);

    // At rest: each change waits for its matches, as the translator reading them does.
    {
        if (!mnuMostraMemoria->isChecked())
            mnuMostraMemoria->trigger();
        vr::memoria::ArmazemSqlite direto(mem.caminho());
        Repouso rep;
        mudancasEmRepouso(w, direto, 10, 100'000, rep); // warms the memory's pages
        rep = Repouso{};
        for (int r = 0; r < Rodadas; ++r)
            mudancasEmRepouso(w, direto, MudancasEmRepouso, r * MudancasEmRepouso, rep);
        const double j = bench::median(rep.janela), b = bench::median(rep.base);
        std::printf("line change at rest to its matches shown, %zu changes (%d unanswered)\n",
                    rep.janela.size(), rep.semResposta);
        std::printf("  baseline: raw messages + the %d ms rest + the same lookup made directly: "
                    "median %.2f ms\n",
                    vr::MemoriaTraducao::EsperaConsultaMs, b);
        std::printf("  through the window, change to matches shown: median %.2f ms, p90 %.2f ms  "
                    "ratio %5.2f (target <= 1.2)\n",
                    j, quantil(rep.janela, 0.9), j / b);
    }

    // Saves: each run changes one line so the pane is modified, then saves with the option
    // off and with it on (in turns, which one first); with it on, the store's own time is taken
    // until its answer. What the window does more at a save with the option on is also timed
    // on its own (MemoriaTraducao::painelSalvo, the handler of the pane's "saved" signal), as
    // the difference of two saves is within their noise: with the panes holding their files
    // (the files are opened and handed over), and with the English pane changed since it was
    // loaded (its text copied out of the editor).
    Memo* pt = w.painel(vr::Portugues).mmoArq();
    std::vector<double> salvaSem, salvaCom, guarda, propria, copiando, faltasSem, faltasCom;
    // The answer comes as the writing thread lets go of the job's texts and pairs: a moment
    // more, so that freeing them does not run beside the next save.
    const auto aguarda = [&] {
        if (!esperaGravado(mem)) {
            std::printf("the memory never answered\n");
            std::exit(1);
        }
        QThread::msleep(300);
    };
    for (int r = 0; r < RodadasSalvar; ++r) {
        for (bool ligado : {r % 2 == 0, r % 2 != 0}) {
            if (mnuGuardaMemoria->isChecked() != ligado)
                mnuGuardaMemoria->trigger();
            pt->putLine(r * 2 + ligado, QStringLiteral("linha mudada %1").arg(r));
            const long faltas0 = faltasDePagina();
            QElapsedTimer t;
            t.start();
            w.painel(vr::Portugues).Salva();
            const double ms = t.nsecsElapsed() / 1e6;
            (ligado ? salvaCom : salvaSem).push_back(ms);
            (ligado ? faltasCom : faltasSem).push_back(double(faltasDePagina() - faltas0));
            if (ligado) {
                aguarda();
                guarda.push_back(t.nsecsElapsed() / 1e6 - ms);
                t.restart();
                mem.painelSalvo(vr::Portugues);
                propria.push_back(t.nsecsElapsed() / 1e6);
                aguarda();
            }
        }
    }
    // The English pane changed: its text no longer is its file's.
    if (!mnuGuardaMemoria->isChecked())
        mnuGuardaMemoria->trigger();
    w.painel(vr::Ingles).mmoArq()->putLine(3, QStringLiteral("changed"));
    for (int r = 0; r < RodadasSalvar; ++r) {
        QElapsedTimer t;
        t.start();
        mem.painelSalvo(vr::Portugues);
        copiando.push_back(t.nsecsElapsed() / 1e6);
        aguarda();
    }
    const double ss = bench::median(salvaSem), sc = bench::median(salvaCom),
                 g = bench::median(guarda), pr = bench::median(propria),
                 cp = bench::median(copiando);
    std::printf("save of the %d-line Portuguese pane, median of %d\n", Linhas, RodadasSalvar);
    std::printf("  store off     %9.2f ms  (%.0f minor page faults; the baseline)\n", ss,
                bench::median(faltasSem));
    std::printf("  store on      %9.2f ms  (%.0f minor page faults)  added to the save: ratio "
                "%.2f (target <= 0.5)\n",
                sc, bench::median(faltasCom), (sc - ss) / ss);
    std::printf("  the window's own work at the save, option on: %.3f ms  ratio %.4f to the save "
                "(target <= 0.5)\n",
                pr, pr / ss);
    std::printf("  ... with the English pane changed since loaded (its text copied): %.2f ms  "
                "ratio %.3f (target <= 0.5)\n",
                cp, cp / ss);
    std::printf("  the store itself, on the memory's thread after the save: %.2f ms  ratio %.2f "
                "to the save (off the window, no target)\n",
                g, g / ss);
    std::printf("load average at the end: %.1f\n", carga());
    return 0;
}
