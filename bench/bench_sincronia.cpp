// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of one change of the Portuguese line (tracking, both followers scrolled and selected,
// the strip rewritten) through the real window, at 20,000 and at 200,000 lines per pane,
// against the bare Scintilla messages such a change needs, sent to the same editors in the
// same run. Run with QT_QPA_PLATFORM=offscreen.

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "ui/app/frmprincipal.h"
#include "ui/panes/painelidioma.h"
#include "ui/sync/sincroniapaineis.h"
#include "ui/tools/barrasubstituicao.h"
#include "ui/platform/memo.h"
#include "ui/platform/memobruto.h"

namespace {

using vr::Idioma;
using vr::Memo;
using S = QsciScintillaBase;

constexpr int Changes = 4000;
constexpr int Runs = 5;

QString texto(const char* prefixo, int linhas) {
    QString t;
    t.reserve(linhas * 48);
    for (int k = 0; k < linhas; ++k)
        t += QStringLiteral("%1 %2 uma linha de texto de jogo com algumas palavras\r\n")
                 .arg(QLatin1String(prefixo))
                 .arg(k);
    return t;
}

// Lines visited: far apart, so no two changes in a row hit the same region.
std::vector<int> roteiro(int linhas) {
    std::vector<int> v(Changes);
    for (int k = 0; k < Changes; ++k)
        v[k] = int((qint64(k) * 7919 + 13) % linhas);
    return v;
}

// What one line change needs from Scintilla at the least: each follower scrolled to the
// Portuguese view, its line selected and scrolled back to the left, and three strip lines
// replaced.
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

struct Medida {
    double janela_us, cru_us;
};

Medida mede(int linhas) {
    QTemporaryDir dir;
    vr::TfrmPrincipal w(dir.filePath("Config.ini"));
    w.show();
    QApplication::processEvents();
    Memo* pt = w.painel(vr::Portugues).mmoArq();
    Memo* en = w.painel(vr::Ingles).mmoArq();
    Memo* es = w.painel(vr::Espanhol).mmoArq();
    // The editors inside, for the raw messages.
    QsciScintilla* const sciPt = &vr::editorBruto(*pt);
    QsciScintilla* const sciEn = &vr::editorBruto(*en);
    QsciScintilla* const sciEs = &vr::editorBruto(*es);
    QsciScintilla* const sciFaixa = &vr::editorBruto(*w.sincronia().mmoComparacao());
    en->assignText(texto("EN", linhas));
    es->assignText(texto("ES", linhas));
    pt->assignText(texto("PT", linhas));
    QApplication::processEvents();
    const std::vector<int> v = roteiro(linhas);

    std::vector<double> janela, bruto;
    for (int r = 0; r < Runs; ++r) {
        QElapsedTimer t;
        t.start();
        for (int n : v) {
            // The caret moved by the key, then the key's release as the editor reports it.
            sciPt->SendScintilla(S::SCI_GOTOPOS, sciPt->SendScintilla(S::SCI_POSITIONFROMLINE, n));
            emit pt->keyReleased(Qt::Key_Down, Qt::NoModifier);
        }
        janela.push_back(t.nsecsElapsed() / 1000.0 / Changes);
        QApplication::processEvents();

        t.restart();
        for (int n : v)
            cru(sciPt, sciEn, sciEs, sciFaixa, n);
        bruto.push_back(t.nsecsElapsed() / 1000.0 / Changes);
        QApplication::processEvents();
    }
    std::sort(janela.begin(), janela.end());
    std::sort(bruto.begin(), bruto.end());
    // Saved nowhere: the window must not ask about its modified panes when it goes.
    for (Idioma i : vr::Idiomas)
        w.painel(i).SetModArq(false);
    return {janela[Runs / 2], bruto[Runs / 2]};
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("one change of the Portuguese line, median of %d runs of %d changes\n", Runs,
                Changes);
    std::printf("%10s %14s %14s %8s %s\n", "lines", "window (us)", "raw Sci (us)", "ratio",
                "target");
    double primeira = 0;
    for (int linhas : {20'000, 200'000}) {
        const Medida m = mede(linhas);
        std::printf("%10d %14.2f %14.2f %8.2f %s\n", linhas, m.janela_us, m.cru_us,
                    m.janela_us / m.cru_us, "<= 2");
        if (primeira == 0)
            primeira = m.janela_us;
        else
            std::printf("200,000 / 20,000 lines, the window's change: ratio %.2f (target: the same "
                        "cost, about 1)\n",
                        m.janela_us / primeira);
    }
    return 0;
}
