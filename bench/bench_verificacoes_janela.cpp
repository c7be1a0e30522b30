// SPDX-License-Identifier: GPL-3.0-or-later
// What the checks room costs in the window's editors: the open of three 200,000-line companions
// with the checks on (every line checked, the count asked for) against the same open with them
// off; a change inside a line with them on against off; and a line inserted in the Portuguese
// pane alone (every later line pairs anew) at 20,000 and at 200,000 lines. Run with
// QT_QPA_PLATFORM=offscreen; see bench/README.md.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "comum.h"
#include "core/text/codec.h"
#include "ui/platform/memo.h"
#include "ui/tools/verificacoeslinhas.h"

namespace {

constexpr int Runs = 7;
constexpr int Changes = 400;

struct Par {
    const char* en;
    const char* pt;
};
const Par Pares[] = {
    {"You found # gold coins in the chest.", "Voc\xc3\xaa encontrou # moedas de ouro no ba\xc3\xba."},
    {"%s has joined your party!", "%s entrou para o seu grupo!"},
    {"Press <key=Jump> to climb the ledge.", "Aperte <key=Jump> para subir na borda."},
    {"Health: %d/%d", "Vida: %d/%d"},
    {"{0} wants to trade with you.", "{0} quer negociar com voc\xc3\xaa."},
    {"Are you sure you want to quit?", "Tem certeza de que deseja sair?"},
    {"<i>The door is locked...</i>", "<i>A porta est\xc3\xa1 trancada...</i>"},
    {"[color=red]Warning:[/color] low stamina", "[color=red]Aten\xc3\xa7\xc3\xa3o:[/color] pouca energia"},
};

// English (also the Spanish file) and Portuguese, one Portuguese line in twenty faulty.
std::array<QByteArray, 2> files(int lines) {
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

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

double msSince(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

// Three editors in a window, the checks room over the English and Portuguese ones.
struct Janela {
    QWidget w;
    std::array<vr::Memo*, 3> m{};
    std::unique_ptr<vr::VerificacoesLinhas> v;
    Janela() {
        auto* l = new QVBoxLayout(&w);
        for (auto& e : m) {
            e = new vr::Memo(&w);
            l->addWidget(e);
        }
        w.resize(800, 900);
        w.show();
        v = std::make_unique<vr::VerificacoesLinhas>(m[0], m[2], [] { return QString(); },
                                                     QString(), nullptr);
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString en = dir.filePath("x_EN.txt"), pt = dir.filePath("x_BR.txt");
    const QString en20 = dir.filePath("y_EN.txt"), pt20 = dir.filePath("y_BR.txt");
    {
        const auto grande = files(200'000);
        const auto pequeno = files(20'000);
        if (!writeFile(en, grande[0]) || !writeFile(pt, grande[1]) ||
            !writeFile(en20, pequeno[0]) || !writeFile(pt20, pequeno[1]))
            return 1;
    }

    Janela j;
    // ---- open, off against on (sides alternate) ----
    std::vector<double> abreDesligado, abreLigado;
    int contagem = 0;
    for (int r = 0; r < Runs; ++r) {
        for (int lado = 0; lado < 2; ++lado) {
            const bool ligado = (r + lado) % 2 == 1;
            j.v->setAtivo(false);
            for (vr::Memo* e : j.m)
                e->clearLines();
            j.v->setAtivo(ligado);
            QElapsedTimer t;
            t.start();
            j.m[0]->loadFromFile(en);
            j.m[1]->loadFromFile(en);
            j.m[2]->loadFromFile(pt);
            if (ligado)
                contagem = j.v->contagem();
            app.processEvents();
            (ligado ? abreLigado : abreDesligado).push_back(msSince(t));
        }
    }

    // ---- a change inside a line: the same putLine on and off ----
    auto mudancas = [&](bool ligado) {
        j.v->setAtivo(ligado);
        QElapsedTimer t;
        t.start();
        for (int k = 0; k < Changes; ++k) {
            const int linha = 100'000 + k;
            j.m[2]->putLine(linha, QStringLiteral("Vida: %d/%d!"));
            if (ligado)
                (void)j.v->temProblema(linha);
            app.processEvents();
        }
        return msSince(t) / Changes;
    };
    std::vector<double> mudaDesligado, mudaLigado;
    for (int r = 0; r < Runs; ++r) {
        mudaDesligado.push_back(mudancas(false));
        mudaLigado.push_back(mudancas(true));
    }

    // ---- a line inserted at the top of the Portuguese pane, at 20,000 and 200,000 lines ----
    // What the keystroke costs: the insertion, the engine's update and the marks on screen.
    auto insercoes = [&](const QString& e, const QString& p) {
        j.v->setAtivo(false);
        j.m[0]->loadFromFile(e);
        j.m[2]->loadFromFile(p);
        j.v->setAtivo(true);
        (void)j.v->contagem();
        QElapsedTimer t;
        t.start();
        for (int k = 0; k < Changes; ++k) {
            j.m[2]->insertAt(QStringLiteral("Nova linha.\r\n"), 10, 0);
            j.m[2]->concluiLinhas();
            app.processEvents();
        }
        const double porInsercao = msSince(t) / Changes;
        // The later lines are checked again when the count is next asked for (the status bar,
        // a moment after the typing stops).
        QElapsedTimer c;
        c.start();
        (void)j.v->contagem();
        return std::pair{porInsercao, msSince(c)};
    };
    std::vector<double> ins20, ins200, conta20, conta200;
    for (int r = 0; r < Runs; ++r) {
        const auto a = insercoes(en20, pt20);
        const auto b = insercoes(en, pt);
        ins20.push_back(a.first);
        conta20.push_back(a.second);
        ins200.push_back(b.first);
        conta200.push_back(b.second);
    }

    using bench::median;
    const double od = median(abreDesligado), ol = median(abreLigado);
    std::printf("open of three 200,000-line companions, checks off: %8.2f ms\n", od);
    std::printf("the same open, checks on (every line, count asked): %8.2f ms  ratio %.3f\n", ol,
                ol / od);
    std::printf("lines failing: %d\n", contagem);
    const double md = median(mudaDesligado), ml = median(mudaLigado);
    std::printf("change inside a line, off: %.4f ms, on: %.4f ms  ratio %.3f\n", md, ml, ml / md);
    const double i20 = median(ins20), i200 = median(ins200);
    std::printf("line inserted, 20,000 lines: %.4f ms, 200,000 lines: %.4f ms  ratio %.3f\n", i20,
                i200, i200 / i20);
    std::printf("count after the insertions, 20,000 lines: %.2f ms, 200,000 lines: %.2f ms\n",
                median(conta20), median(conta200));
    return 0;
}
