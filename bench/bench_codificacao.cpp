// SPDX-License-Identifier: GPL-3.0-or-later
// Opening and saving a pane file in each encoding, against the Windows-1252 conversion of the
// same text measured in the same run (the pane format as it always was). The text is real game
// text (the wesnoth Portuguese fixture) repeated to about 200,000 lines. "open" is what a pane's
// load does after reading the bytes: the guess of the encoding and the conversion to the
// editor's text; "save" the conversion back to the file's bytes. See bench/README.md.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringEncoder>

#include <cstdio>
#include <functional>
#include <vector>

#include "comum.h"
#include "core/text/arquivopainel.h"
#include "core/text/codec.h"
#include "core/text/codificacao.h"

namespace {

using namespace vr::codificacao;

constexpr int Runs = 7;

double medianMs(const std::function<void()>& op) {
    std::vector<double> runs;
    for (int r = 0; r < Runs; ++r) {
        QElapsedTimer t;
        t.start();
        op();
        runs.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return bench::median(runs);
}

volatile qsizetype sink;

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QFile f(QStringLiteral(VELARUNE_TEST_DATA "/jogos/wesnoth_utf8_BR.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray amostra = f.readAll();
    QString texto;
    while (texto.count(u'\n') < 200000)
        texto += QString::fromUtf8(amostra);
    QString crlf = texto;
    crlf.replace(u"\n"_qs, u"\r\n"_qs);

    const QByteArray cp1252 = vr::cp1252::encode(crlf);
    const QByteArray editor = vr::arquivopainel::toEditorText(cp1252);
    QStringEncoder le(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    struct Caso {
        const char* nome;
        QByteArray bytes;
    };
    const std::vector<Caso> casos{
        {"Windows-1252, CR LF (guess + decode)", cp1252},
        {"UTF-8, LF", texto.toUtf8()},
        {"UTF-8 com BOM, CR LF", "\xEF\xBB\xBF" + crlf.toUtf8()},
        {"UTF-16 LE, CR LF", le.encode(crlf)},
    };

    const double baseAbre =
        medianMs([&] { sink = vr::arquivopainel::toEditorText(cp1252).size(); });
    const double baseSalva =
        medianMs([&] { sink = vr::arquivopainel::fromEditorText(editor).size(); });
    std::printf("%d lines, %.1f MB of editor text\n", int(texto.count(u'\n')),
                double(editor.size()) / 1e6);
    std::printf("baseline: Windows-1252 toEditorText %.1f ms, fromEditorText %.1f ms\n\n", baseAbre,
                baseSalva);
    std::printf("%-40s %9s %7s %9s %7s\n", "file", "open ms", "ratio", "save ms", "ratio");
    for (const Caso& c : casos) {
        const Formato formato = detecta(c.bytes);
        if (paraEditor(c.bytes, formato) != editor || doEditor(editor, formato) != c.bytes) {
            std::printf("%s: the round trip is not exact\n", c.nome);
            return 1;
        }
        const double abre = medianMs([&] { sink = paraEditor(c.bytes, detecta(c.bytes)).size(); });
        const double salva = medianMs([&] { sink = doEditor(editor, formato).size(); });
        std::printf("%-40s %9.1f %7.2f %9.1f %7.2f\n", c.nome, abre, abre / baseAbre, salva,
                    salva / baseSalva);
    }
    return 0;
}
