// SPDX-License-Identifier: GPL-3.0-or-later
// What the list of every warning costs the translator's typing, against the same keys with the
// list closed in the same run: 200,000-line English and Portuguese files, one Portuguese line in
// twenty failing a check, the checks on; a character typed in the middle of the Portuguese pane
// and Backspace, each followed by the work the rooms leave to the event loop (the marks, the
// count's notice, the list's rows), without the paint. Target: open / closed at most 1.5.
// For information: opening the list (every row made, one walk over the engine's marks).
// Run with QT_QPA_PLATFORM=offscreen; see bench/README.md.

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

#include "comum.h"
#include "core/text/codec.h"
#include "ui/app/frmprincipal.h"
#include "ui/checks/listaavisos.h"
#include "ui/panes/painelidioma.h"
#include "ui/platform/memo.h"
#include "ui/platform/memobruto.h"
#include "ui/tools/verificacoeslinhas.h"

namespace {

using vr::Memo;

constexpr int Lines = 200'000;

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
};

std::pair<QByteArray, QByteArray> files(int lines) {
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
    return {en, pt};
}

void key(QWidget* to, Qt::Key k) {
    const QString text = k == Qt::Key_X ? QStringLiteral("x") : QStringLiteral("\b");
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
    const auto [enBytes, ptBytes] = files(Lines);
    const QString en = dir.filePath(QStringLiteral("x_EN.txt"));
    const QString pt = dir.filePath(QStringLiteral("x_BR.txt"));
    const QString config = dir.filePath(QStringLiteral("Config.ini"));
    if (!bench::writeFile(en, enBytes) || !bench::writeFile(pt, ptBytes) ||
        !bench::writeFile(config, "[Config]\r\nNumAreasTrabalho=2\r\n"))
        return 1;
    vr::TfrmPrincipal w(config);
    w.show();
    QApplication::processEvents();
    w.CarregaArq(vr::Ingles, en);
    w.CarregaArq(vr::Portugues, pt);
    vr::VerificacoesLinhas& v = w.verificacoes();
    v.setAtivo(true);
    const int falhas = v.contagem();
    QApplication::processEvents();
    Memo* mmo = w.painel(vr::Portugues).mmoArq();
    vr::ListaAvisos& lista = w.listaAvisos();
    QAction* alterna = w.findChild<QAction*>(QStringLiteral("actListaAvisos"));

    constexpr int Keys = 200, Runs = 7;
    // The work the rooms posted for the event loop after a key, without the paint.
    auto depoisDaTecla = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); };
    std::vector<double> fechada, aberta, abrir;
    int linhas = 0;
    for (int r = 0; r < Runs; ++r) {
        for (bool aberto : {r % 2 == 0, r % 2 != 0}) {
            if (lista.painel()->isVisible() != aberto) {
                QElapsedTimer t;
                t.start();
                alterna->trigger();
                QApplication::processEvents();
                if (aberto) {
                    abrir.push_back(double(t.nsecsElapsed()) / 1e6);
                    linhas = lista.filtro()->rowCount();
                }
            }
            mmo->setFocus();
            vr::editorBruto(*mmo).setCursorPosition(Lines / 2 + 7, 4);
            QApplication::processEvents();
            QElapsedTimer t;
            t.start();
            for (int n = 0; n < Keys; ++n) {
                key(mmo, Qt::Key_X);
                depoisDaTecla();
                key(mmo, Qt::Key_Backspace);
                depoisDaTecla();
            }
            (aberto ? aberta : fechada).push_back(double(t.nsecsElapsed()) / 1e3 / (2 * Keys));
            QApplication::processEvents();
        }
    }
    if (lista.filtro()->rowCount() != linhas)
        std::printf("the list holds %d rows after typing, %d before\n", lista.filtro()->rowCount(),
                    linhas);
    w.painel(vr::Portugues).SetModArq(false);

    using bench::median;
    std::printf("Portuguese pane: %d lines, %d failing, %d rows in the list\n", Lines, falhas,
                linhas);
    std::printf("%-62s %9.2f us\n", "a key at line 100,007 and its rooms' work, list closed",
                median(fechada));
    std::printf("%-62s %9.2f us\n", "the same, list open", median(aberta));
    const double razao = median(aberta) / median(fechada);
    std::printf("ratio open / closed: %.2f (target <= 1.5: %s)\n", razao,
                razao <= 1.5 ? "met" : "missed");
    std::printf("%-62s %9.2f ms (for information)\n", "opening the list (every row made)",
                median(abrir));
    return 0;
}
