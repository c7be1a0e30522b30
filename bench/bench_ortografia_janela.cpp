// SPDX-License-Identifier: GPL-3.0-or-later
// The spelling through the window's room, with Debian's pt_BR dictionary, on the Portuguese
// pane holding the sample of correct game text (tests/data/amostra_ptbr.txt, with every
// tenth line given a typo so there are underlines to draw):
//   - a full screen of lines checked and underlined (Ortografia::verificaPendentes), the first
//     time its words are seen and once more after the room was switched off and on (every
//     word's answer remembered); target: under 5 ms;
//   - typing in the pane: a phrase of correct words typed at the end of a line and erased
//     again with Backspace, each key followed by the event loop (the line's check and the
//     paint), with the spelling on against off in the same run; target: on/off at most 1.2.
//     Every half-typed word on the way is misspelled: the word being typed is left without an
//     underline until the caret leaves it, as word processors do. For where the time goes,
//     also: the editors' line events alone (what the room asks the editors for, without the
//     room), and the room on with a dictionary that takes every word (checking without
//     drawing an underline). Wall-clock time and the thread's processor time (which other
//     processes on a shared machine move much less) are both given, the processor time split
//     into the key's handling (the change, the strip following it, the spelling's check) and
//     the event loop after it (the paints), with the editors' paints per key;
//   - the worst key, for information: a blank after a misspelled word and Backspace back into
//     it, so every key draws or wipes the word's underline in the pane and in the strip.
// Run with QT_QPA_PLATFORM=offscreen; see bench/README.md.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <vector>

#include "comum.h"
#include "core/spelling/dicionario.h"
#include "core/text/arquivopainel.h"
#include "ui/app/frmprincipal.h"
#include "ui/panes/painelidioma.h"
#include "ui/platform/memo.h"
#include "ui/sync/sincroniapaineis.h"
#include "ui/platform/memobruto.h"

#include <Qsci/qsciscintilla.h>
#include "ui/tools/ortografia.h"

namespace {

using vr::Memo;
using vr::Ortografia;
using namespace vr::spelling;

constexpr int Runs = 15;

// Lends one loaded dictionary to a fresh room each run, so every run starts with nothing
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

// Takes every word: the room's work on a key without an underline to draw.
class Tudo : public Dicionario {
public:
    bool correta(const QString&) override { return true; }
    QStringList sugestoes(const QString&, int) override { return {}; }
};

double msSince(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

// The processor time of this thread (the window's: the editors paint on it), in µs.
double cpuUs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) / 1e3;
}

// Counts the paints of the widgets it watches (the editors' viewports).
class ContaPinturas : public QObject {
public:
    long n = 0;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            ++n;
        return QObject::eventFilter(o, e);
    }
};

// A key as the keyboard gives it: press and release, the character for a printable one.
void key(QWidget* to, QChar c) {
    const auto k = c == u'\b' ? Qt::Key_Backspace
                   : c == u' ' ? Qt::Key_Space
                               : Qt::Key(Qt::Key_A + (c.toLower().unicode() - u'a'));
    const QString text(c);
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QApplication::sendEvent(to, &release);
}

void espera(const Ortografia& o) {
    QElapsedTimer t;
    t.start();
    while (!o.pronto() && t.elapsed() < 30000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    QString sample = QStringLiteral("tests/data/amostra_ptbr.txt");
    if (!QFile::exists(sample))
        sample = QCoreApplication::applicationDirPath() +
                 QStringLiteral("/../tests/data/amostra_ptbr.txt");
    // The sample with a typo (two inner letters swapped) in the longest word of every tenth
    // line.
    QByteArrayList linhas = vr::arquivopainel::loadEditorText(sample).split('\n');
    for (int i = 0; i < linhas.size(); i += 10) {
        QByteArrayList palavras = linhas[i].split(' ');
        int maior = 0;
        for (int k = 1; k < palavras.size(); ++k)
            if (palavras[k].size() > palavras[maior].size())
                maior = k;
        QByteArray& p = palavras[maior];
        if (p.size() > 4)
            std::swap(p[1], p[2]);
        linhas[i] = palavras.join(' ');
    }
    const QByteArray texto = linhas.join('\n');

    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("Config.ini"));
    vr::TfrmPrincipal w(config);
    w.resize(1000, 2400);
    w.show();
    QApplication::processEvents();
    Memo* en = w.painel(vr::Ingles).mmoArq();
    Memo* pt = w.painel(vr::Portugues).mmoArq();
    Memo* faixa = w.sincronia().mmoComparacao();
    pt->assignUtf8(texto);
    QApplication::processEvents();

    QElapsedTimer t;
    t.start();
    DicionarioHunspell hunspell;
    const double carga = msSince(t);

    // ---- a full screen ---------------------------------------------------------------------
    std::vector<double> primeira, denovo;
    int naTela = 0;
    for (int r = 0; r < Runs; ++r) {
        Ortografia o(en, pt, faixa);
        o.setFabrica([&] { return std::make_unique<Emprestado>(hunspell); });
        pt->lineScroll(0, -pt->firstVisibleLine());
        o.setAtivo(true);
        espera(o);
        const auto [a, b] = pt->linhasNaTela();
        naTela = b - a + 1;
        // The screen checked on its first turn of the event loop; the next places down the
        // text are seen for the first time by this room.
        pt->lineScroll(0, (r * 37) % qMax(1, pt->linhasDoEditor() - 2 * naTela) + naTela);
        t.restart();
        o.verificaPendentes();
        primeira.push_back(msSince(t));
        // Off and on again: the underlines cleared and every line on screen due again; the
        // room keeps its dictionary and what it remembered.
        o.setAtivo(false);
        o.setAtivo(true);
        t.restart();
        o.verificaPendentes();
        denovo.push_back(msSince(t));
        o.setAtivo(false);
        QApplication::processEvents();
    }

    // ---- typing, on against off ----------------------------------------------------------
    Ortografia& sala = w.ortografia();
    sala.setFabrica([&] { return std::make_unique<Emprestado>(hunspell); });
    // The breakdown's room that takes every word, on the same editors (the window's is off
    // meanwhile).
    Ortografia semErros(en, pt, faixa);
    semErros.setFabrica([] { return std::make_unique<Tudo>(); });
    ContaPinturas pinturas;
    vr::editorBruto(*pt).viewport()->installEventFilter(&pinturas);
    vr::editorBruto(*faixa).viewport()->installEventFilter(&pinturas);
    // The phrase typed and erased (the keys of one pass), and the worst keys.
    const QString frase = QStringLiteral(" a espada de ferro forjada pelo ferreiro");
    QString digitacao = frase;
    digitacao += QString(frase.size(), u'\b');
    constexpr int Passes = 3;
    const QString pior = QStringLiteral(" \b").repeated(100);
    enum Modo { Desligada, Ligada, SoEventos, SemSublinhado, PiorDesligada, PiorLigada, Modos };
    struct Medida {
        std::vector<double> parede, cpu;
        double cpuTecla = 0, cpuEventos = 0; // summed over the runs
        long pinturas = 0;
        long teclas = 0;
    } medidas[Modos];
    // The typing is at the end of line 11 (correct text); the worst keys after a misspelled
    // word put at the end of line 12 for them.
    const int linhaPior = 12;
    {
        const QString l = pt->getFullLine(linhaPior);
        vr::editorBruto(*pt).setCursorPosition(linhaPior, int(l.size()));
        pt->setSelStart(pt->lineIndex(linhaPior) + int(l.size()));
        for (QChar c : QStringLiteral(" espadda"))
            key(pt, c);
    }
    auto digita = [&](Modo modo) {
        Ortografia& o = modo == SemSublinhado ? semErros : sala;
        const bool on = modo == Ligada || modo == SemSublinhado || modo == PiorLigada;
        const bool piorCaso = modo == PiorDesligada || modo == PiorLigada;
        o.setAtivo(on);
        if (on)
            espera(o);
        if (modo == SoEventos) {
            pt->acompanhaLinhas(true);
            faixa->acompanhaLinhas(true);
        }
        pt->setFocus();
        pt->lineScroll(0, -pt->firstVisibleLine());
        const int linha = piorCaso ? linhaPior : 11;
        pt->setSelStart(pt->lineIndex(linha) + int(pt->getFullLine(linha).size()));
        QApplication::processEvents();
        const QString teclas = piorCaso ? pior : digitacao.repeated(Passes);
        Medida& m = medidas[modo];
        const long p0 = pinturas.n;
        const double c0 = cpuUs();
        double tecla = 0;
        t.restart();
        for (QChar c : teclas) {
            const double antes = cpuUs();
            key(pt, c);
            tecla += cpuUs() - antes;
            QApplication::processEvents();
        }
        const auto n = double(teclas.size());
        m.parede.push_back(msSince(t) * 1000.0 / n);
        const double cpu = cpuUs() - c0;
        m.cpu.push_back(cpu / n);
        m.cpuTecla += tecla / n;
        m.cpuEventos += (cpu - tecla) / n;
        m.pinturas += pinturas.n - p0;
        m.teclas += long(n);
        if (modo == SoEventos) {
            pt->acompanhaLinhas(false);
            faixa->acompanhaLinhas(false);
        }
        o.setAtivo(false);
    };
    for (int r = 0; r < Runs; ++r) {
        // Off and on side by side in alternating order, the breakdown after them.
        for (Modo m : {r % 2 == 0 ? Desligada : Ligada, r % 2 == 0 ? Ligada : Desligada})
            digita(m);
        digita(SoEventos);
        digita(SemSublinhado);
        for (Modo m : {r % 2 == 0 ? PiorDesligada : PiorLigada,
                       r % 2 == 0 ? PiorLigada : PiorDesligada})
            digita(m);
    }
    w.painel(vr::Portugues).SetModArq(false);

    std::printf("dictionary load: %.1f ms; %d lines on screen\n", carga, naTela);
    std::printf("%-58s %9.3f ms  ratio %.2f to the target (target < 5 ms)\n",
                "full screen, words first seen (median)", bench::median(primeira),
                bench::median(primeira) / 5.0);
    std::printf("%-58s %9.3f ms  ratio %.2f to the target (target < 5 ms)\n",
                "full screen, words remembered (median)", bench::median(denovo),
                bench::median(denovo) / 5.0);
    std::printf("%-40s %8s %6s %8s %6s %9s %9s %7s %s\n", "key typed and drawn (median of runs)",
                "wall us", "/ off", "cpu us", "/ off", "key (cpu)", "loop (cpu)", "paints",
                "target");
    // The target of each: typing with the spelling on at most 1.2 times typing with it off; the
    // others are for information.
    const char* const alvos[Modos] = {"baseline", "<= 1.2", "-", "-", "baseline", "-"};
    const char* const nomes[Modos] = {"typing, spelling off",      "typing, spelling on",
                                      "typing, line events only",  "typing, every word taken",
                                      "worst key, spelling off",   "worst key, spelling on"};
    for (int m = 0; m < Modos; ++m) {
        if (medidas[m].parede.empty())
            continue;
        const Modo base = m >= PiorDesligada ? PiorDesligada : Desligada;
        const double pOff = bench::median(medidas[base].parede);
        const double cOff = bench::median(medidas[base].cpu);
        const double p = bench::median(medidas[m].parede), c = bench::median(medidas[m].cpu);
        std::printf("%-40s %8.1f %6.2f %8.1f %6.2f %9.1f %9.1f %7.2f %s\n", nomes[m], p, p / pOff,
                    c, c / cOff, medidas[m].cpuTecla / Runs, medidas[m].cpuEventos / Runs,
                    double(medidas[m].pinturas) / double(medidas[m].teclas), alvos[m]);
    }
    return 0;
}
