// SPDX-License-Identifier: GPL-3.0-or-later
// The two formatting fixes of a 200,000-line pane, from the menu command to the refilled pane,
// against loading the same text into the pane from a file (and, for NwN, the pane's sort of the
// same text) measured in the same run. Run with QT_QPA_PLATFORM=offscreen; see bench/README.md.

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "comum.h"
#include "core/panes/ordenacao.h"
#include "core/text/textopainel.h"
#include "core/tools/nwn.h"
#include "core/tools/oblivion.h"
#include "ui/app/frmprincipal.h"
#include "ui/panes/painelidioma.h"
#include "ui/platform/memo.h"
#include "ui/sync/sincroniapaineis.h"

namespace {

using vr::Idioma;

constexpr int Lines = 200000;
constexpr int Runs = 7;
const QString Vazia = QStringLiteral("Arquivo em Inglês");

// A byte that continues a hex escape is written as an escape too ("\xE7\x61" is "ça").
const std::vector<const char*> Portuguese{"cavaleiro", "espada",      "Ol\xE1",     "cora\xE7\xE3o",
                                          "drag\xE3o", "amanh\xE3",   "l\xE2mina",  "cidade",
                                          "O qu\xEA?", "po\xE7\xE3o", "vit\xF3ria", "\xC1guia",
                                          "tesouro",   "ca\xE7\x61",  "porta",      "\"Cuidado!\"",
                                          "n\xFAmero", "\x80 100",    "n\xE3o",     "voc\xEA"};

// The words of each generated game-text line, without its "MSG_<n>=" head.
std::vector<QByteArray> phrases() {
    const QByteArray text = bench::gameText(Portuguese, Lines, 20261216u);
    std::vector<QByteArray> out;
    out.reserve(Lines);
    for (const QByteArray& line : text.split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq >= 0)
            out.push_back(line.mid(eq + 2).chopped(1)); // after "= ", without the CR
    }
    return out;
}

// Oblivion entry lines as translators leave them: tabs and runs of blanks between the fields,
// some without a third field, some with text in front of the label, some blank lines.
QByteArray oblivionText(const std::vector<QByteArray>& words) {
    QByteArray out;
    out.reserve(qsizetype(Lines) * 64);
    for (int i = 0; i < Lines; ++i) {
        const QByteArray n = QByteArray::number(i);
        if (i % 50 == 49) {
            out += " \t \r\n";
            continue;
        }
        if (i % 10 == 3)
            out += "  DESC ";
        switch (i % 4) {
        case 0:
            out += "FULL\tARMA" + n + "   Espada" + n + "\t0\t";
            break;
        case 1:
            out += "FULL ARMA\tX" + n + "\t" + QByteArray::number(i % 10) + "\t";
            break;
        case 2:
            out += "FULL\tLIVRO" + n + "\t\t\tTitulo\t1\t";
            break;
        default:
            out += "INFO:" + QByteArray::number(i % 7) + "  DIAL" + n + " Topico\t12  ";
            break;
        }
        out += words[size_t(i)];
        out += "  \r\n";
    }
    return out;
}

// NwN text spread over lines: "<key>: text", a quarter of the entries continued on an indented
// line, some with a blank before the colon, some blank lines between entries.
QByteArray nwnText(const std::vector<QByteArray>& words) {
    QByteArray out;
    out.reserve(qsizetype(Lines) * 56);
    int key = 100000;
    for (int i = 0; i < Lines; ++key) {
        out += QByteArray::number(key) + (key % 9 == 0 ? " : " : ": ") + words[size_t(i)] + "\r\n";
        ++i;
        if (key % 4 == 0 && i < Lines) {
            out += "    " + words[size_t(i)] + "\r\n";
            ++i;
        }
        if (key % 25 == 0 && i < Lines) {
            out += "\r\n";
            ++i;
        }
    }
    return out;
}

// Minor page faults of the process so far: fresh memory touched for the first time. On this
// virtual machine each costs far more than the copy into the page.
long minorFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

// Times and page faults of each measured operation, run after run, by name.
struct Medidas {
    std::map<std::string, std::vector<double>> ms;
    std::map<std::string, std::vector<double>> faults;
    template <class F> double operator()(const std::string& name, F&& op) {
        const long f = minorFaults();
        QElapsedTimer t;
        t.start();
        op();
        const double d = double(t.nsecsElapsed()) / 1e6;
        ms[name].push_back(d);
        faults[name].push_back(double(minorFaults() - f));
        return d;
    }
    double median(const std::string& name) const { return bench::median(ms.at(name)); }
    double medianFaults(const std::string& name) const { return bench::median(faults.at(name)); }
};

void settle() {
    QCoreApplication::processEvents();
}

void row(const Medidas& m, const char* what, const std::string& name, double base,
         const char* target = "-") {
    std::printf("| %-66s | %8.1f | %7.0f | %5.2f | %8s |\n", what, m.median(name),
                m.medianFaults(name), m.median(name) / base, target);
}

void head(const char* what, const char* ratio) {
    std::printf("\n| %-66s | %8s | %7s | %5s | %8s |\n|---|---|---|---|---|\n", what, "ms",
                "faults", ratio, "target");
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // No backup copy of a 10 MB pane may land in the middle of a measure.
    {
        QFile ini(dir.filePath("Config.ini"));
        if (!ini.open(QIODevice::WriteOnly) || ini.write("[Config]\r\nBackupPeriodico=0\r\n") < 0)
            return 1;
    }
    const std::vector<QByteArray> words = phrases();
    const QByteArray oblivion = oblivionText(words);
    const QByteArray nwn = nwnText(words);
    const QString oblivionPath = dir.filePath("oblivion_EN.txt");
    const QString nwnPath = dir.filePath("nwn_EN.txt");
    for (auto [path, bytes] : {std::pair{oblivionPath, &oblivion}, std::pair{nwnPath, &nwn}}) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(*bytes) != bytes->size())
            return 1;
    }

    vr::TfrmPrincipal w(dir.filePath("Config.ini"));
    w.show();
    settle();
    vr::PainelIdioma& pane = w.painel(vr::Ingles);
    vr::Memo* memo = pane.mmoArq();
    QAction* oblivionCommand = w.findChild<QAction*>(QStringLiteral("mnuOblivionCorrigirArquivos"));
    QAction* nwnCommand = w.findChild<QAction*>(QStringLiteral("mnuNwNCorrigirArquivo"));
    if (!oblivionCommand || !nwnCommand || w.findChild<QAction*>(QStringLiteral("mnuOrdenarArquivosIniciar"))->isChecked())
        return 1;

    Medidas m;
    auto load = [&](const QString& path, const std::string& name) {
        pane.Fecha(Vazia);
        settle();
        m(name, [&] { w.CarregaArq(vr::Ingles, path); });
        settle();
    };

    // What the window must leave in the pane, computed apart from it.
    load(oblivionPath, "-");
    const QString oblivionExpected = vr::textopainel::joinLines(
        vr::CorrigeFormatacaoOblivion(vr::textopainel::splitLines(memo->wholeText()), {}, {}).linhas);
    load(nwnPath, "-");
    const QString nwnExpected = vr::textopainel::joinLines(vr::CorrigeFormatacaoNwN(
        vr::textopainel::splitLines(memo->wholeText()), vr::LineCollator::forSystemLocale()));

    bool right = true;
    for (int r = 0; r < Runs; ++r) {
        load(oblivionPath, "loadO");
        m("fixO", [&] { oblivionCommand->trigger(); });
        right = right && memo->wholeText() == oblivionExpected && pane.FModArq();
        settle();

        load(nwnPath, "loadN");
        m("sortN", [&] { w.btnOrdenaArqClick(vr::Ingles); });
        settle();
        load(nwnPath, "-");
        m("fixN", [&] { nwnCommand->trigger(); });
        right = right && memo->wholeText() == nwnExpected && pane.FModArq();
        settle();

        // The steps one by one, on the same texts, the refill under the tracking hold as the
        // rewrite does it.
        load(oblivionPath, "-");
        {
            QString text, joined;
            QStringList lines;
            vr::ResultadoOblivion result;
            QByteArray bytes;
            m("readO", [&] { text = memo->wholeText(); });
            m("splitO", [&] { lines = vr::textopainel::splitLines(text); });
            m("coreO", [&] {
                result =
                    vr::CorrigeFormatacaoOblivion(lines, QStringLiteral("24"), QStringLiteral("8"));
            });
            m("joinO", [&] { joined = vr::textopainel::joinLines(result.linhas); });
            m("wholeO", [&] {
                right = right && vr::CorrigeTextoOblivion(QStringView(text), QStringLiteral("24"),
                                                          QStringLiteral("8"))
                                         .texto == joined;
            });
            const auto hold = w.sincronia().BloqueiaSincronia();
            m("refillO", [&] { memo->refill(joined); });
            // What the editor's side of a rewrite costs without the UTF-16 round trip: the
            // bytes as the editor holds them, and an assignment of the new bytes.
            m("bytesO", [&] { bytes = memo->utf8Text(); });
            const QByteArray fixedBytes = oblivionExpected.toUtf8();
            load(oblivionPath, "-");
            m("assignO", [&] { memo->assignUtf8(fixedBytes); });
        }
        settle();
        // A rewrite that never leaves the editor's UTF-8: its bytes, the fix over the whole
        // text, one assignment of the result.
        load(oblivionPath, "-");
        {
            const auto hold = w.sincronia().BloqueiaSincronia();
            m("utf8PathO", [&] {
                const QByteArray bytes = memo->utf8Text();
                const vr::ResultadoUtf8Oblivion r = vr::CorrigeTextoOblivion(
                    QByteArrayView(bytes), QStringLiteral("24"), QStringLiteral("8"));
                memo->assignUtf8(r.textoUtf8);
            });
            right = right && memo->wholeText() == oblivionExpected;
        }
        settle();
        load(nwnPath, "-");
        {
            QString text, joined;
            QStringList lines, entries;
            m("readN", [&] { text = memo->wholeText(); });
            m("splitN", [&] { lines = vr::textopainel::splitLines(text); });
            m("collectN", [&] { entries = vr::ColetaEntradasNwN(lines); });
            m("sortEntriesN", [&] { vr::sortLines(entries, vr::LineCollator::forSystemLocale()); });
            m("joinN", [&] { joined = vr::textopainel::joinLines(entries); });
            const auto hold = w.sincronia().BloqueiaSincronia();
            m("refillN", [&] { memo->refill(joined); });
        }
        settle();
    }

    std::printf("Oblivion text: %d lines, %.1f MB; NwN text: %d lines, %.1f MB (%lld entries)\n",
                Lines, oblivion.size() / 1e6, Lines, nwn.size() / 1e6,
                (long long)vr::textopainel::splitLines(nwnExpected).size());
    std::printf("results as computed apart from the window: %s\n", right ? "yes" : "NO");
    std::printf("medians of %d runs\n", Runs);

    const double lo = m.median("loadO");
    head("Oblivion", "/ load");
    row(m, "fix from the menu command (mnuOblivionCorrigirArquivos)", "fixO", lo, "<= 1.5");
    row(m, "... step: read the pane's text (Memo::wholeText)", "readO", lo);
    row(m, "... step: split into lines (textopainel::splitLines)", "splitO", lo);
    row(m, "... step: the fix (CorrigeFormatacaoOblivion)", "coreO", lo);
    row(m, "... step: join the lines (textopainel::joinLines)", "joinO", lo);
    row(m, "... step: refill the pane (Memo::refill)", "refillO", lo);
    row(m, "baseline: load the same text (CarregaArq)", "loadO", lo, "baseline");
    row(m, "for information: the editor's bytes (Memo::utf8Text)", "bytesO", lo);
    row(m, "for information: assign the fixed bytes (Memo::assignUtf8)", "assignO", lo);
    row(m, "for information: split + fix + join in one (CorrigeTextoOblivion)", "wholeO", lo);
    row(m, "for information: utf8Text + CorrigeTextoOblivion(UTF-8) + assignUtf8", "utf8PathO", lo);

    const double ln = m.median("loadN"), sn = m.median("sortN");
    head("NwN", "/ l+s");
    row(m, "fix from the menu command (mnuNwNCorrigirArquivo)", "fixN", ln + sn, "<= 1.2");
    row(m, "... step: read the pane's text (Memo::wholeText)", "readN", ln + sn);
    row(m, "... step: split into lines (textopainel::splitLines)", "splitN", ln + sn);
    row(m, "... step: collect the entries (ColetaEntradasNwN)", "collectN", ln + sn);
    row(m, "... step: sort the entries (sortLines)", "sortEntriesN", ln + sn);
    row(m, "... step: join the lines (textopainel::joinLines)", "joinN", ln + sn);
    row(m, "... step: refill the pane (Memo::refill)", "refillN", ln + sn);
    row(m, "baseline: load the same text (CarregaArq)", "loadN", ln + sn);
    row(m, "baseline: the pane's sort of it (btnOrdenaArqClick)", "sortN", ln + sn);
    std::printf("| %-66s | %8.1f | %7s | %5.2f | %8s |\n", "baseline: load + sort", ln + sn, "",
                1.0, "baseline");

    std::printf("\nOblivion fix / load: %.2f (target <= 1.5)\n", m.median("fixO") / lo);
    std::printf("NwN fix / (load + sort): %.2f (target <= 1.2)\n", m.median("fixN") / (ln + sn));
    return right ? 0 : 2;
}
