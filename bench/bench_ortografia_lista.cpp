// SPDX-License-Identifier: GPL-3.0-or-later
// The translator's own word list through the window's spelling room, with a 100 MB list (about
// ten million words) against a list of one word, in the same run, Debian's pt_BR dictionary
// loaded once and lent to every room:
//   - switching the spelling on: the longest the window's thread goes without answering (the
//     longest gap between the ticks of a 1 ms timer) from the switch until the first screen is
//     underlined; target: the 100 MB list at most 3 × the one-word list (the loading thread
//     allocating a gigabyte meanwhile costs the window's thread a millisecond or two of page
//     faults on a busy machine; reading the list on the window's thread would be thousands of
//     times the baseline);
//   - "Adicionar ao dicionário" from the context menu of a misspelled word: the command and
//     the event loop after it (the word appended to the file, the screen checked again);
//     target: the 100 MB list at most 2 × the one-word list.
// For information: how long the list takes to read (on the loading thread), and what reading
// it on the window's thread would cost (Corretor::carregaListaPessoal timed directly).
// Run with QT_QPA_PLATFORM=offscreen; see bench/README.md.

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "comum.h"
#include "core/spelling/corretor.h"
#include "core/spelling/dicionario.h"
#include "ui/app/frmprincipal.h"
#include "ui/panes/painelidioma.h"
#include "ui/platform/memo.h"
#include "ui/sync/sincroniapaineis.h"
#include "ui/tools/ortografia.h"

namespace {

using vr::Memo;
using vr::Ortografia;
using namespace vr::spelling;

constexpr int Runs = 5;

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

// About ten million made-up words of five to eleven letters, one a line: 100 MB.
QByteArray listaGrande() {
    QByteArray out;
    out.reserve(100'000'000 + 64);
    for (quint64 i = 0; out.size() < 100'000'000; ++i) {
        // A mix of the number, so the words differ from their first letters on.
        quint64 v = (i + 1) * 0x9E3779B97F4A7C15ull;
        v ^= v >> 29;
        const int n = 5 + int(v % 7);
        v /= 7;
        for (int k = 0; k < n; ++k) {
            out += char('a' + v % 26);
            v /= 26;
        }
        out += '\n';
    }
    return out;
}

// The longest gap between two ticks of a 1 ms timer on this thread, over a wait for `pronto`.
double maiorParada(const std::function<bool()>& pronto) {
    QElapsedTimer t;
    t.start();
    qint64 ultimo = t.nsecsElapsed();
    double maior = 0;
    QTimer relogio;
    relogio.setTimerType(Qt::PreciseTimer);
    QObject::connect(&relogio, &QTimer::timeout, [&] {
        const qint64 agora = t.nsecsElapsed();
        maior = std::max(maior, double(agora - ultimo) / 1e6);
        ultimo = agora;
    });
    relogio.start(1);
    while (!pronto() && t.elapsed() < 120'000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    // What follows the load on the window's thread (the first screen checked) comes too.
    const qint64 fim = t.elapsed() + 100;
    while (t.elapsed() < fim)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return maior;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    QTemporaryDir dir;
    const QString pequena = dir.filePath(QStringLiteral("Pequena.txt"));
    const QString grande = dir.filePath(QStringLiteral("Grande.txt"));
    {
        const QByteArray bytes = listaGrande();
        if (!bench::writeFile(grande, bytes) || !bench::writeFile(pequena, "Zorbax\n")) {
            std::fprintf(stderr, "cannot write the lists in %s\n", qPrintable(dir.path()));
            return 1;
        }
        std::printf("list: %.1f MB\n", double(bytes.size()) / 1e6);
    }

    vr::TfrmPrincipal w(dir.filePath(QStringLiteral("Config.ini")));
    w.resize(1000, 800);
    w.show();
    QApplication::processEvents();
    Memo* en = w.painel(vr::Ingles).mmoArq();
    Memo* pt = w.painel(vr::Portugues).mmoArq();
    Memo* faixa = w.sincronia().mmoComparacao();
    QByteArray texto;
    for (int i = 0; i < 2000; ++i)
        texto += "O herói chegou à aldeia com a espada afiadda e cem moedas de ouro.\n";
    pt->assignUtf8(texto);
    QApplication::processEvents();

    DicionarioHunspell hunspell;

    // Reading the list where the window would wait for it, for information.
    QElapsedTimer t;
    t.start();
    {
        Corretor c(std::make_unique<Emprestado>(hunspell));
        c.carregaListaPessoal(grande);
        std::printf("reading the 100 MB list on one thread: %.0f ms (%lld words)\n", msSince(t),
                    qlonglong(c.palavrasPessoais().size()));
    }

    enum { Pequena, Grande, Listas };
    std::vector<double> ligar[Listas], adicionar[Listas], carga[Listas], fecha[Listas];
    for (int r = 0; r < Runs; ++r) {
        for (int l : {r % 2 == 0 ? Pequena : Grande, r % 2 == 0 ? Grande : Pequena}) {
            auto sala = std::make_unique<Ortografia>(en, pt, faixa);
            Ortografia& o = *sala;
            o.setFabrica([&] { return std::make_unique<Emprestado>(hunspell); });
            o.setListaPessoal(l == Grande ? grande : pequena);
            pt->lineScroll(0, -pt->firstVisibleLine());
            QApplication::processEvents();
            t.restart();
            o.setAtivo(true);
            ligar[l].push_back(maiorParada([&] { return o.pronto(); }));
            carga[l].push_back(msSince(t));

            // A word no list holds, at the start of the first line, added from its menu.
            const QString palavra = QStringLiteral("Xyzzy%1q").arg(QChar(u'a' + r * 2 + l));
            pt->putLine(0, palavra + QStringLiteral(" e a espada"));
            o.verificaPendentes();
            QApplication::processEvents();
            QMenu menu;
            emit pt->menuDeContexto(&menu, pt->lineIndex(0) + 2);
            QAction* a = menu.findChild<QAction*>(QStringLiteral("ortografiaAdicionar"));
            if (!a) {
                std::fprintf(stderr, "no \"Adicionar ao dicionário\" for %s\n",
                             qPrintable(palavra));
                return 1;
            }
            t.restart();
            a->trigger();
            QApplication::processEvents();
            adicionar[l].push_back(msSince(t));
            if (!o.corretor()->correta(palavra)) {
                std::fprintf(stderr, "the word was not added\n");
                return 1;
            }
            o.setAtivo(false);
            QApplication::processEvents();
            // The room goes with the window: its words are freed then.
            t.restart();
            sala.reset();
            fecha[l].push_back(msSince(t));
        }
    }
    QFile f(grande);
    f.open(QIODevice::ReadOnly);
    f.seek(f.size() - 64);
    const QByteArray fim = f.readAll();
    std::printf("the 100 MB list ends with: %s\n",
                qPrintable(QString::fromUtf8(fim.mid(fim.indexOf('\n') + 1)).replace(u'\n', u' ')));

    const auto linha = [](const char* nome, const std::vector<double>* v, double alvo) {
        const double p = bench::median(v[Pequena]), g = bench::median(v[Grande]);
        std::printf("%-52s %9.2f %9.2f %7.2f   target <= %.1f\n", nome, p, g, g / p, alvo);
    };
    std::printf("%-52s %9s %9s %7s\n", "median of runs (ms)", "1 word", "100 MB", "ratio");
    linha("spelling switched on: longest stall of the window", ligar, 3.0);
    linha("\"Adicionar ao dicionário\": command and repaint", adicionar, 2.0);
    std::printf("%-52s %9.2f %9.2f   (for information)\n", "the room freed (window closed)",
                bench::median(fecha[Pequena]), bench::median(fecha[Grande]));
    std::printf("%-52s %9.0f %9.0f   (the loading thread; for information)\n",
                "spelling switched on: until the screen is spelled", bench::median(carga[Pequena]),
                bench::median(carga[Grande]));
    return 0;
}
