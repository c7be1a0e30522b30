// SPDX-License-Identifier: GPL-3.0-or-later
// What the translator waits for at a key: the key handled and the window drawn again, with
// assistive technology listening. In the real window, three panes of 20,000, 200,000 and
// 1,000,000 lines and the comparison strip, all on screen:
//   - a typed character in the Portuguese pane,
//   - an Enter there (a line added: the other panes and the strip follow),
//   - a line change (Down: the other panes and the strip follow),
// each timed from the key's press to the end of the paints it causes (the event loop run
// until nothing is left), at line 1,000 and in the middle of the file.
// Baseline, in the same run and the same window size: three plain QsciScintilla editors and a
// three-line strip, with the same settings (UTF-8, CR LF breaks, line character index, the
// pane font, no margins, no folding, no wrapping, no lexer, no caret-line or brace
// highlighting) and without QScintilla's costly defaults: a document without a style byte per
// character, only the before-change notices (QScintilla turns every after-change notice into
// work), and accessibility off. The same key goes to the Portuguese editor; the followers get
// the raw messages the window's following needs (scrolled to the same top line, their line
// selected, the strip's three lines replaced), then the same paints.
// Targets: the middle of 200,000 lines at most 1.2 x line 1,000; the window at most 1.5 x the
// baseline at the same line.
// Run under a real X server with the accessibility bus up (bench/tecla_pintada.sh does it, with
// a listener on the caret and text events as a screen reader has); see bench/README.md.

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QWindow>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

#include <cstdio>
#include <vector>

#include "comum.h"
#include "ui/app/frmprincipal.h"
#include "ui/panes/painelidioma.h"
#include "ui/platform/memo.h"
#include "ui/platform/memobruto.h"
#include "ui/sync/sincroniapaineis.h"

namespace {

using S = QsciScintillaBase;
using vr::Memo;

constexpr int Keys = 25;

const std::vector<const char*> Palavras = {
    "Você", "não", "pode", "carregar", "mais", "itens", "Espada", "longa", "lâmina", "aço",
    "forjada", "cidade", "portuária", "missão", "concluída", "Atenção", "Ação", "inválida",
    "poção", "coração", "dragão", "está", "é", "só", "fácil", "difícil", "opções", "vídeo"};

enum class Tecla { Caractere, Enter, Linha };

const char* nome(Tecla t) {
    switch (t) {
    case Tecla::Caractere:
        return "character";
    case Tecla::Enter:
        return "Enter";
    case Tecla::Linha:
        return "line change";
    }
    return "";
}

void pinta() {
    // Every posted event (the window's reactions, the update requests) and the paints.
    for (int k = 0; k < 3; ++k)
        QApplication::processEvents(QEventLoop::AllEvents);
}

// Until the window is on screen (the X server has mapped and exposed it).
bool exposta(QWidget& w) {
    QElapsedTimer relogio;
    relogio.start();
    while (!(w.windowHandle() && w.windowHandle()->isExposed()) && relogio.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    pinta();
    return w.windowHandle() && w.windowHandle()->isExposed();
}

void envia(QWidget* alvo, Tecla t) {
    const int tecla = t == Tecla::Caractere ? Qt::Key_A
                      : t == Tecla::Enter   ? Qt::Key_Return
                                            : Qt::Key_Down;
    const QString texto = t == Tecla::Caractere ? QStringLiteral("a")
                          : t == Tecla::Enter   ? QStringLiteral("\r")
                                                : QString();
    QKeyEvent press(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(alvo, &press);
    QKeyEvent release(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(alvo, &release);
}

// ---- the plain editors ---------------------------------------------------------------------

// A plain editor; without its accessibility, assistive technology sees a bare widget there and
// none of QScintilla's accessibility runs for it.
QsciScintilla* editorSimples(const QFont& fonte, QWidget* pai, bool acessivel) {
    QsciScintilla* e = bench::plainEditor(fonte, pai);
    e->setProperty("semAcessibilidade", !acessivel);
    void* doc = reinterpret_cast<void*>(intptr_t(
        e->SendScintilla(S::SCI_CREATEDOCUMENT, 0UL, long(S::SC_DOCUMENTOPTION_STYLES_NONE))));
    e->SendScintilla(S::SCI_SETDOCPOINTER, 0UL, doc);
    e->SendScintilla(S::SCI_RELEASEDOCUMENT, 0UL, doc);
    e->SendScintilla(S::SCI_SETCODEPAGE, long(S::SC_CP_UTF8));
    e->SendScintilla(S::SCI_SETEOLMODE, S::SC_EOL_CRLF);
    e->SendScintilla(S::SCI_SETLEXER, S::SCLEX_NULL);
    e->SendScintilla(S::SCI_ALLOCATELINECHARACTERINDEX, S::SC_LINECHARACTERINDEX_UTF32);
    e->SendScintilla(S::SCI_SETMODEVENTMASK, long(S::SC_MOD_BEFOREINSERT | S::SC_MOD_BEFOREDELETE));
    for (int m = 0; m < int(e->SendScintilla(S::SCI_GETMARGINS)); ++m)
        e->SendScintilla(S::SCI_SETMARGINWIDTHN, m, 0L);
    e->setFolding(QsciScintilla::NoFoldStyle);
    e->setWrapMode(QsciScintilla::WrapNone);
    e->setCaretLineVisible(false);
    e->setBraceMatching(QsciScintilla::NoBraceMatch);
    e->setAutoIndent(false);
    e->setAutoCompletionSource(QsciScintilla::AcsNone);
    e->setFont(fonte);
    return e;
}

struct Simples {
    QWidget janela;
    QsciScintilla* pt;
    QsciScintilla* en;
    QsciScintilla* es;
    QsciScintilla* faixa;

    Simples(const QFont& fonte, QSize tamanho, bool acessivel) {
        auto* l = new QVBoxLayout(&janela);
        en = editorSimples(fonte, &janela, acessivel);
        es = editorSimples(fonte, &janela, acessivel);
        pt = editorSimples(fonte, &janela, acessivel);
        faixa = editorSimples(fonte, &janela, acessivel);
        faixa->SendScintilla(S::SCI_SETTEXT, 0UL, "\r\n\r\n");
        faixa->setFixedHeight(4 * int(faixa->SendScintilla(S::SCI_TEXTHEIGHT, 0UL)) + 8);
        for (QWidget* w : {static_cast<QWidget*>(en), static_cast<QWidget*>(es),
                           static_cast<QWidget*>(pt), static_cast<QWidget*>(faixa)})
            l->addWidget(w);
        janela.resize(tamanho);
    }

    // What the window's following does after a key in the Portuguese pane, in raw messages:
    // after a typed character only the strip's Portuguese line is rewritten; after a line
    // change or an Enter the followers are scrolled and their line selected, and the strip's
    // three lines rewritten.
    void segue(Tecla t) {
        const long caret = pt->SendScintilla(S::SCI_GETCURRENTPOS);
        const long n = pt->SendScintilla(S::SCI_LINEFROMPOSITION, (unsigned long)caret);
        const long top = pt->SendScintilla(S::SCI_GETFIRSTVISIBLELINE);
        QByteArray linhas[3];
        QsciScintilla* const fontes[3] = {en, es, pt};
        for (int k = t == Tecla::Caractere ? 2 : 0; k < 3; ++k) {
            QsciScintilla* p = fontes[k];
            const long start = p->SendScintilla(S::SCI_POSITIONFROMLINE, (unsigned long)n);
            const long end = p->SendScintilla(S::SCI_GETLINEENDPOSITION, (unsigned long)n);
            if (p != pt) {
                p->SendScintilla(S::SCI_SETFIRSTVISIBLELINE, (unsigned long)top);
                p->SendScintilla(S::SCI_SETSEL, (unsigned long)start, end);
                p->SendScintilla(S::SCI_SETXOFFSET, 0L);
            }
            linhas[k].resize(end - start + 1);
            p->SendScintilla(S::SCI_GETTEXTRANGE, start, end, linhas[k].data());
            linhas[k].resize(end - start);
        }
        for (int k = t == Tecla::Caractere ? 2 : 0; k < 3; ++k) {
            faixa->SendScintilla(S::SCI_SETTARGETRANGE,
                                 (unsigned long)faixa->SendScintilla(S::SCI_POSITIONFROMLINE, k),
                                 faixa->SendScintilla(S::SCI_GETLINEENDPOSITION, k));
            faixa->SendScintilla(S::SCI_REPLACETARGET, uintptr_t(linhas[k].size()),
                                 linhas[k].constData());
        }
    }
};

// ---- measuring -----------------------------------------------------------------------------

// Median milliseconds of Keys keys, the caret put in place first (untimed).
template <class Posiciona, class Envia>
double mede(Posiciona&& posiciona, Envia&& tecla) {
    std::vector<double> ms;
    posiciona();
    pinta();
    for (int k = 0; k < Keys; ++k) {
        QElapsedTimer relogio;
        relogio.start();
        tecla();
        pinta();
        ms.push_back(relogio.nsecsElapsed() / 1e6);
    }
    return bench::median(ms);
}

struct Figuras {
    double janela[3][2]; // key kind x {line 1,000, middle}
    double simples[3][2];
    double qsci[3][2];
};

Figuras medeTudo(int linhas) {
    const QFont fonte = bench::paneFont();
    const QByteArray en = bench::gameText(Palavras, linhas, 11);
    const QByteArray es = bench::gameText(Palavras, linhas, 23);
    const QByteArray pt = bench::gameText(Palavras, linhas, 37);
    const int linhasMedidas[2] = {1000, linhas / 2};
    Figuras f{};

    {
        QTemporaryDir dir;
        bench::writeFile(dir.filePath("Config.ini"), bench::ConfigTresPaineis);
        vr::TfrmPrincipal w(dir.filePath("Config.ini"));
        w.resize(1000, 760);
        w.show();
        if (!exposta(w))
            std::fprintf(stderr, "the window never showed\n");
        Memo* mPt = w.painel(vr::Portugues).mmoArq();
        const auto texto = [](const QByteArray& b) { return QString::fromLatin1(b); };
        w.painel(vr::Ingles).mmoArq()->assignText(texto(en));
        w.painel(vr::Espanhol).mmoArq()->assignText(texto(es));
        mPt->assignText(texto(pt));
        mPt->setFocus();
        pinta();
        QWidget* alvo = &vr::editorBruto(*mPt);
        for (int k = 0; k < 3; ++k) {
            const Tecla t = Tecla(k);
            for (int p = 0; p < 2; ++p) {
                const int linha = linhasMedidas[p];
                f.janela[k][p] = mede(
                    [&] {
                        mPt->setSelStart(mPt->lineIndex(linha - 1));
                        envia(alvo, Tecla::Linha);
                    },
                    [&] { envia(alvo, t); });
            }
        }
        for (vr::Idioma i : vr::Idiomas)
            w.painel(i).SetModArq(false);
        const QSize tamanho = w.size();
        w.close();
        pinta();

        // The baselines: the plain editors with accessibility off for them, and (for
        // information) with QScintilla's own accessibility.
        for (int acessivel = 0; acessivel < 2; ++acessivel) {
            Simples s(fonte, tamanho, acessivel);
            const QByteArray textos[3] = {QString::fromLatin1(en).toUtf8(),
                                          QString::fromLatin1(es).toUtf8(),
                                          QString::fromLatin1(pt).toUtf8()};
            QsciScintilla* const eds[3] = {s.en, s.es, s.pt};
            for (int k = 0; k < 3; ++k)
                eds[k]->SendScintilla(S::SCI_APPENDTEXT, (unsigned long)textos[k].size(),
                                      textos[k].constData());
            s.janela.show();
            exposta(s.janela);
            s.pt->setFocus();
            pinta();
            for (int k = 0; k < 3; ++k) {
                const Tecla t = Tecla(k);
                for (int p = 0; p < 2; ++p) {
                    const int linha = linhasMedidas[p];
                    (acessivel ? f.qsci : f.simples)[k][p] = mede(
                        [&] {
                            s.pt->SendScintilla(S::SCI_GOTOLINE, (unsigned long)(linha - 1));
                            envia(s.pt, Tecla::Linha);
                            s.segue(Tecla::Linha);
                        },
                        [&] {
                            envia(s.pt, t);
                            s.segue(t);
                        });
                }
            }
        }
    }
    return f;
}

} // namespace

QAccessibleInterface* semAcessibilidade(const QString& classe, QObject* objeto) {
    if (classe == QLatin1String("QsciScintilla") && objeto->property("semAcessibilidade").toBool())
        return new QAccessibleWidget(static_cast<QWidget*>(objeto), QAccessible::EditableText);
    return nullptr;
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Ours is asked first: installed after QScintilla's own (put in by its first editor).
    delete new QsciScintilla;
    QAccessible::installFactory(semAcessibilidade);
    // The bridge joins the accessibility bus a moment after the start.
    QElapsedTimer espera;
    espera.start();
    while (!QAccessible::isActive() && espera.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    std::vector<int> tamanhos;
    for (int k = 1; k < argc; ++k)
        tamanhos.push_back(QByteArray(argv[k]).toInt());
    if (tamanhos.empty())
        tamanhos = {20'000, 200'000, 1'000'000};
    std::printf("platform %s, accessibility %s\n", qPrintable(QApplication::platformName()),
                QAccessible::isActive() ? "on" : "OFF (run it under bench/tecla_pintada.sh)");
    std::printf("a key and the paints it causes, median of %d keys, ms\n", Keys);
    std::printf("%9s %-12s %10s %10s %7s %10s %10s %8s %12s\n", "lines", "key", "window@1k",
                "window@mid", "mid/1k", "plain@1k", "plain@mid", "w/plain", "qsci-a11y@mid");
    for (int linhas : tamanhos) {
        const Figuras f = medeTudo(linhas);
        for (int k = 0; k < 3; ++k) {
            const double meio = f.janela[k][1] / f.janela[k][0];
            const double contra = f.janela[k][1] / f.simples[k][1];
            std::printf("%9d %-12s %10.2f %10.2f %7.2f %10.2f %10.2f %8.2f %12.2f\n", linhas,
                        nome(Tecla(k)), f.janela[k][0], f.janela[k][1], meio, f.simples[k][0],
                        f.simples[k][1], contra, f.qsci[k][1]);
        }
        std::fflush(stdout);
    }
    std::printf("targets: mid/1k <= 1.2 (200,000 lines); window/plain <= 1.5 at the same line\n");
    return 0;
}
