// SPDX-License-Identifier: GPL-3.0-or-later
// The spelling through the window's room, with Debian's pt_BR dictionary, on the Portuguese
// pane holding the sample of correct game text (tests/data/amostra_ptbr.txt, with every
// tenth line given a typo so there are underlines to draw):
//   - a full screen of lines checked and underlined (Ortografia::verificaPendentes), the first
//     time its words are seen and once more after the text was put back (every word's answer
//     remembered); target: under 5 ms;
//   - typing in the pane, a character and Backspace, each key followed by the event loop (the
//     line's check and the paint), with the spelling on against off in the same run; target:
//     on/off at most 1.2.
// Run with QT_QPA_PLATFORM=offscreen; see bench/README.md.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

#include "comum.h"
#include "core/spelling/dicionario.h"
#include "core/text/arquivopainel.h"
#include "ui/app/frmprincipal.h"
#include "ui/panes/painelidioma.h"
#include "ui/platform/memo.h"
#include "ui/sync/sincroniapaineis.h"
#include "ui/platform/memobruto.h"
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

double msSince(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

void key(QWidget* to, Qt::Key k) {
    const QString text = k == Qt::Key_X ? QStringLiteral("x") : QStringLiteral("\b");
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
        Ortografia o(pt, faixa);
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
        pt->assignUtf8(texto + "\r\n"); // the same lines read afresh
        pt->assignUtf8(texto);
        t.restart();
        o.verificaPendentes();
        denovo.push_back(msSince(t));
        o.setAtivo(false);
        QApplication::processEvents();
    }

    // ---- typing, on against off ----------------------------------------------------------
    Ortografia& sala = w.ortografia();
    sala.setFabrica([&] { return std::make_unique<Emprestado>(hunspell); });
    constexpr int Keys = 100;
    auto digita = [&](bool on, std::vector<double>& into) {
        sala.setAtivo(on);
        espera(sala);
        pt->setFocus();
        pt->lineScroll(0, -pt->firstVisibleLine());
        vr::editorBruto(*pt).setCursorPosition(10, 6);
        QApplication::processEvents();
        t.restart();
        for (int n = 0; n < Keys; ++n) {
            key(pt, Qt::Key_X);
            QApplication::processEvents();
            key(pt, Qt::Key_Backspace);
            QApplication::processEvents();
        }
        into.push_back(msSince(t) * 1000.0 / (2 * Keys));
    };
    std::vector<double> off, on;
    for (int r = 0; r < Runs; ++r) {
        for (bool ligado : {r % 2 == 0, r % 2 != 0})
            digita(ligado, ligado ? on : off);
    }
    w.painel(vr::Portugues).SetModArq(false);

    std::printf("dictionary load: %.1f ms; %d lines on screen\n", carga, naTela);
    std::printf("%-58s %9.3f ms\n", "full screen, words first seen (median)",
                bench::median(primeira));
    std::printf("%-58s %9.3f ms\n", "full screen, words remembered (median)",
                bench::median(denovo));
    const double a = bench::median(off), b = bench::median(on);
    std::printf("%-58s %7.1f us %7.1f us %6.2f\n", "key typed and drawn: off, on, on/off", a, b,
                b / a);
    return 0;
}
