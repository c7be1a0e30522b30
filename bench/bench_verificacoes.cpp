// SPDX-License-Identifier: GPL-3.0-or-later
// What checking every Portuguese line against its English line costs at open, against two
// baselines measured in the same run: the core load of the same companions (read and decode the
// three 200,000-line files, as an open does before the editors get the text), and the open of
// the three files into pane editors (Memo::loadFromFile, as a pane loads). The checks run over
// the decoded UTF-8 texts as the editors hold them: lines found by their CR LF, every check on
// (length at 1.5 times). Run with QT_QPA_PLATFORM=offscreen; see bench/README.md.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "comum.h"
#include "core/checks/verificacoes.h"
#include "core/text/codec.h"
#include "core/text/arquivopainel.h"
#include "ui/platform/memo.h"

namespace {

using namespace vr::checks;

constexpr int Lines = 200'000;
constexpr int Runs = 9;

// English and Portuguese pairs as game texts write them: dialogue, menus, item descriptions,
// with placeholders, tags, numbers and closing marks. "#" is replaced by a number.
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
    {"A sturdy iron sword. Damage +#.", "Uma espada de ferro resistente. Dano +#."},
    {"Are you sure you want to quit?", "Tem certeza de que deseja sair?"},
    {"<i>The door is locked...</i>", "<i>A porta est\xc3\xa1 trancada...</i>"},
    {"Level # reached!\\nNew skills unlocked.", "N\xc3\xadvel # alcan\xc3\xa7"
                                                "ado!\\nNovas habilidades liberadas."},
    {"[color=red]Warning:[/color] low stamina",
     "[color=red]Aten\xc3\xa7\xc3\xa3o:[/color] pouca energia"},
    {"Options", "Op\xc3\xa7\xc3\xb5"
                "es"},
    {"Quest complete: %1$s (%2$d XP)", "Miss\xc3\xa3o conclu\xc3\xad"
                                       "da: %1$s (%2$d XP)"},
    {"The merchant sells potions for # coins each.", "O mercador vende po\xc3\xa7\xc3\xb5"
                                                     "es por # moedas cada."},
    {"Hello, traveller. What brings you here?", "Ol\xc3\xa1, viajante. O que o traz aqui?"},
};

// Three companions, Windows-1252 with CR LF: English, Spanish (the English text, only loaded),
// Portuguese with one line in twenty carrying a fault (a token lost, a number changed, a mark
// dropped) and one in ten still untranslated.
std::array<QByteArray, 3> files() {
    QByteArray en, pt;
    en.reserve(qsizetype(Lines) * 50);
    pt.reserve(qsizetype(Lines) * 55);
    unsigned seed = 2024u;
    for (int i = 0; i < Lines; ++i) {
        seed = seed * 1103515245u + 12345u;
        const Par& p = Pares[(seed >> 16) % std::size(Pares)];
        const QByteArray n = QByteArray::number((seed >> 8) % 1000);
        QByteArray e(p.en), t(p.pt);
        e.replace("#", n);
        t.replace("#", n);
        if (i % 10 == 3)
            t = e;
        else if (i % 20 == 7)
            t.chop(1);
        else if (i % 20 == 11)
            t.replace("%s", "");
        else if (i % 20 == 15)
            t.replace(n, QByteArray::number(n.toInt() + 1));
        en += vr::cp1252::encode(QString::fromUtf8(e)) + "\r\n";
        pt += vr::cp1252::encode(QString::fromUtf8(t)) + "\r\n";
    }
    return {en, en, pt};
}

double msSince(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

// Lines of an editor text by their CR LF, as views; the check of line i pairs line i of both.
inline QByteArrayView nextLine(const char*& p, const char* end) {
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
    const char* stop = nl ? nl : end;
    QByteArrayView line(p, stop - p);
    if (!line.isEmpty() && line.back() == '\r')
        line.chop(1);
    p = nl ? nl + 1 : end;
    return line;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const std::array<QByteArray, 3> bytes = files();
    const std::array<QString, 3> paths{dir.filePath("x_EN.txt"), dir.filePath("x_SP.txt"),
                                       dir.filePath("x_BR.txt")};
    for (int k = 0; k < 3; ++k)
        if (!bench::writeFile(paths[k], bytes[k]))
            return 1;

    const QByteArray en = vr::arquivopainel::loadEditorText(paths[0]);
    const QByteArray pt = vr::arquivopainel::loadEditorText(paths[2]);
    const Opcoes opcoes{TodasVerificacoes, 1.5};

    std::vector<double> load, open, checks;
    std::array<vr::Memo, 3> memos;
    std::array<int, 5> counts{};
    int failing = 0;
    for (int r = 0; r < Runs; ++r) {
        // Sides alternate, so neither always finds the caches warmed by the other.
        for (int side = 0; side < 3; ++side) {
            const int which = (r + side) % 3;
            if (which == 2) {
                for (vr::Memo& m : memos)
                    m.clearLines();
                QElapsedTimer t;
                t.start();
                for (int k = 0; k < 3; ++k)
                    memos[k].loadFromFile(paths[k]);
                open.push_back(msSince(t));
            } else if (which == 0) {
                QElapsedTimer t;
                t.start();
                qsizetype total = 0;
                for (const QString& p : paths)
                    total += vr::arquivopainel::loadEditorText(p).size();
                load.push_back(msSince(t));
                if (total == 0)
                    return 1;
            } else {
                QElapsedTimer t;
                t.start();
                const char *pe = en.constData(), *ee = pe + en.size();
                const char *pp = pt.constData(), *ep = pp + pt.size();
                int bad = 0;
                std::array<int, 5> c{};
                for (int i = 0; i < Lines; ++i) {
                    const Verificacoes f = verifica(nextLine(pp, ep), nextLine(pe, ee), opcoes);
                    bad += f != 0;
                    for (int b = 0; b < 5; ++b)
                        c[b] += (f >> b) & 1;
                }
                checks.push_back(msSince(t));
                failing = bad;
                counts = c;
            }
        }
    }
    const double l = bench::median(load), o = bench::median(open), c = bench::median(checks);
    std::printf("%d line pairs, English %.1f MB, Portuguese %.1f MB as UTF-8\n", Lines,
                en.size() / 1e6, pt.size() / 1e6);
    std::printf("core load of the three companions (read + decode): %8.2f ms (the baseline of "
                "the ratio below)\n",
                l);
    std::printf("every check over every line pair:                 %8.2f ms  (%.0f ns a line; "
                "target well under 1,000 ns)\n",
                c, c * 1e6 / Lines);
    std::printf("open of the three into pane editors (Memo::loadFromFile): %8.2f ms (the baseline "
                "of the open ratio)\n",
                o);
    std::printf("checks / core load: ratio %.3f (for information, no target)\n", c / l);
    std::printf("open with checks / open without = (open + checks) / open: ratio %.3f (target <= "
                "1.3)\n",
                (o + c) / o);
    std::printf(
        "lines failing: %d (tokens %d, numbers %d, blanks %d, closing mark %d, length %d)\n",
        failing, counts[0], counts[1], counts[2], counts[3], counts[4]);
    return 0;
}
