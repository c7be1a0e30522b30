// SPDX-License-Identifier: GPL-3.0-or-later
// The Portuguese spelling in the real window: underlines in the Portuguese pane and the strip,
// only for the lines on screen, the context menu's suggestions, "Adicionar ao dicionário" and
// "Ignorar", off until switched on, and a missing dictionary reported once. A fixed word list
// stands for the dictionary, except in the test of the real one.
#include <QAction>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTest>
#include <QScopeGuard>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <thread>

#include <optional>

#include "../comum/usuariocomum.h"
#include "core/error.h"
#include "core/spelling/dicionario.h"
#include "janelateste.h"
#include "ui/platform/memobruto.h"

#include <Qsci/qsciscintilla.h>
#include "ui/tools/ortografia.h"

using namespace vr;
using teste::Janela;
using teste::Respostas;
using teste::UsuarioComum;

namespace {

const QStringList Palavras{"a",    "espada", "de",     "ferro", "está",     "afiada",
                           "o",    "herói",  "chegou", "ação",  "começa",   "agora",
                           "use",  "para",   "abrir",  "porta", "ouro",     "moedas",
                           "você", "tem",    "e",      "linha", "vermelho", "cor"};

// The underlined runs of an editor's line, as text: "afiadda|portta".
QString sublinhadas(Memo* m, int linha) {
    const QString texto = m->getFullLine(linha);
    const int inicio = m->lineIndex(linha);
    QStringList runs;
    QString atual;
    for (int c = 0; c < texto.size(); ++c) {
        if (m->sublinhado(Ortografia::Indicador, inicio + c)) {
            atual += texto[c];
        } else if (!atual.isEmpty()) {
            runs << atual;
            atual.clear();
        }
    }
    if (!atual.isEmpty())
        runs << atual;
    return runs.join(u'|');
}

// Opens the editor's context menu as a right click at line/column does (or the keyboard's
// menu key, with the caret there) and returns it.
QMenu* abreMenu(Memo* m, int linha, int coluna, bool teclado = false) {
    QContextMenuEvent e(
        teclado ? QContextMenuEvent::Keyboard : QContextMenuEvent::Mouse,
        Janela::ponto(m, linha, coluna),
        vr::editorBruto(*m).viewport()->mapToGlobal(Janela::ponto(m, linha, coluna)));
    if (teclado) {
        m->setSelStart(m->lineIndex(linha) + coluna);
    } else {
        // The press before the platform's menu event: it gives the editor the focus.
        QTest::mousePress(vr::editorBruto(*m).viewport(), Qt::RightButton, {},
                          Janela::ponto(m, linha, coluna));
        QTest::mouseRelease(vr::editorBruto(*m).viewport(), Qt::RightButton, {},
                            Janela::ponto(m, linha, coluna));
    }
    QApplication::sendEvent(vr::editorBruto(*m).viewport(), &e);
    QMenu* menu = nullptr;
    QElapsedTimer t;
    t.start();
    while (!(menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) && t.elapsed() < 5000)
        QTest::qWait(10);
    return menu;
}

QStringList textos(QMenu* menu) {
    QStringList t;
    for (QAction* a : menu->actions())
        t << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return t;
}

} // namespace

class TstOrtografiaJanela : public QObject {
    Q_OBJECT

    std::optional<Janela> m_j;
    Janela& j() { return *m_j; }
    Memo* pt() { return j().mmo(Portugues); }

    // Spelling switched on from the menu, with the word list for a dictionary.
    void liga(Ortografia::Fabrica f = [] {
        return std::make_unique<spelling::DicionarioLista>(Palavras);
    }) {
        j().w().ortografia().setFabrica(std::move(f));
        teste::acaoNomeada(j().w(), "mnuVerificaOrtografia")->trigger();
    }
    void ligaEEspera() {
        liga();
        QTRY_VERIFY(j().w().ortografia().pronto());
    }

private slots:
    void init() { m_j.emplace(); }
    void cleanup() {
        if (QWidget* p = QApplication::activePopupWidget())
            p->close();
        m_j.reset();
    }

    void sublinhados_data() {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("simples") << "A espada está afiadda"
                                 << "afiadda";
        // Characters of two UTF-8 bytes before the word: underlines go by characters.
        QTest::newRow("acentos antes") << "ação começa agoora"
                                       << "agoora";
        QTest::newRow("marcador") << "Use {playerNome} para abrir a portta"
                                  << "portta";
        QTest::newRow("tags") << "<cor=vermelhoo>ouro</corr> e moedas"
                              << "";
        QTest::newRow("números e maiúsculas") << "Você tem 100 moedas, HP e XPTO"
                                              << "";
        QTest::newRow("printf e escapes") << "Você tem %d moedas\\n%s"
                                          << "";
        QTest::newRow("pessoal") << "Velarune chegou e Zorbax"
                                 << "Zorbax";
        QTest::newRow("duas") << "espadda de ferrro"
                              << "espadda|ferrro";
    }
    // The pane's line and the strip's Portuguese line underline the same words.
    void sublinhados() {
        QFETCH(QString, linha);
        QFETCH(QString, esperado);
        j().arquivo("DicionarioPessoal.txt", "Velarune\n");
        j().carrega(Portugues, {"a espada", linha});
        ligaEEspera();
        j().clica(Portugues, 1, 0);
        QTRY_COMPARE(sublinhadas(pt(), 1), esperado);
        QTRY_COMPARE(sublinhadas(j().faixa(), Ortografia::LinhaDaFaixa), esperado);
        QCOMPARE(sublinhadas(pt(), 0), QString());
    }

    // Off by default: nothing underlined, nothing added to the menu; switched off, the
    // underlines go; the choice is kept in Config.ini for the next start.
    void desligadaPorPadrao() {
        j().carrega(Portugues, {"espadda"});
        QVERIFY(!teste::acaoNomeada(j().w(), "mnuVerificaOrtografia")->isChecked());
        QTest::qWait(20);
        QCOMPARE(sublinhadas(pt(), 0), QString());
        QMenu* menu = abreMenu(pt(), 0, 2);
        QVERIFY(menu);
        QVERIFY(!menu->findChild<QAction*>("ortografiaIgnorar"));
        menu->close();

        ligaEEspera();
        QTRY_COMPARE(sublinhadas(pt(), 0), QString("espadda"));
        teste::acaoNomeada(j().w(), "mnuVerificaOrtografia")->trigger();
        QVERIFY(!j().w().ortografia().ativo());
        QCOMPARE(sublinhadas(pt(), 0), QString());
        QTest::keyClicks(pt(), "x");
        QTest::qWait(20);
        QCOMPARE(sublinhadas(pt(), 0), QString());
    }

    // A second window over the same settings starts with it on (the real dictionary loads
    // in the background meanwhile).
    void lembradaNoConfig() {
        ligaEEspera();
        auto w = teste::abreJanela(j().caminho("Config.ini"));
        QVERIFY(w);
        QVERIFY(teste::acaoNomeada(*w, "mnuVerificaOrtografia")->isChecked());
        QVERIFY(w->ortografia().ativo());
    }

    // Only the lines on screen are checked; a line coming into view is checked then, and
    // lines edited, added or removed keep their underlines on their own words.
    void soALinhaNaTela() {
        QStringList linhas;
        for (int i = 0; i < 400; ++i)
            linhas << QStringLiteral("linha %1 erradda").arg(i);
        j().carrega(Portugues, linhas);
        ligaEEspera();
        QTRY_COMPARE(sublinhadas(pt(), 0), QString("erradda"));
        const int ultima = pt()->linhasNaTela().second;
        QVERIFY(ultima < 300);
        QCOMPARE(sublinhadas(pt(), 341), QString());

        pt()->lineScroll(0, 340);
        QTRY_COMPARE(sublinhadas(pt(), pt()->firstVisibleLine() + 1), QString("erradda"));

        // Typing into a word and adding a line above.
        pt()->lineScroll(0, -pt()->firstVisibleLine());
        j().foca(pt(), 2, 0);
        QTest::keyClicks(pt(), "x");
        QTRY_COMPARE(sublinhadas(pt(), 2), QString("erradda")); // "xlinha" is being typed
        QTest::keyClick(pt(), Qt::Key_Home);
        QTRY_COMPARE(sublinhadas(pt(), 2), QString("xlinha|erradda"));
        QTest::keyClicks(pt(), "ouro de ferrro");
        QTest::keyClick(pt(), Qt::Key_Return);
        QTRY_COMPARE(sublinhadas(pt(), 2), QString("ferrro"));
        QCOMPARE(sublinhadas(pt(), 3), QString("xlinha|erradda"));
        QCOMPARE(sublinhadas(pt(), 4), QString("erradda"));
        // Fixing the word takes its underline away.
        QTest::keyClick(pt(), Qt::Key_Delete);
        QTRY_COMPARE(sublinhadas(pt(), 3), QString("erradda"));
        // A new text is read afresh.
        j().carrega(Portugues, {"a espada", "portta"}, "outro_BR.txt");
        QTRY_COMPARE(sublinhadas(pt(), 1), QString("portta"));
        QCOMPARE(sublinhadas(pt(), 0), QString());
    }

    void naPintura_data() {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<int>("coluna");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("linhaDepois");
        QTest::addColumn<QString>("esperado");
        // The word being typed is left alone until the caret leaves it.
        QTest::newRow("letra na palavra digitada")
            << "a espada de ferro" << 8 << int(Qt::Key_A) << 1 << "";
        QTest::newRow("espaço deixa a palavra errada")
            << "a espadda de ferro" << 9 << int(Qt::Key_Space) << 1 << "espadda";
        QTest::newRow("Backspace acerta")
            << "a espadda de ferro" << 7 << int(Qt::Key_Backspace) << 1 << "";
        QTest::newRow("Enter leva a palavra errada")
            << "a espada ferrro" << 9 << int(Qt::Key_Return) << 2 << "ferrro";
    }
    // The first paint after a key already shows that key's underlines, in the pane and in
    // the strip that follows it: a check that came after the paint would leave the old ones
    // on screen until the next.
    void naPintura() {
        QFETCH(QString, linha);
        QFETCH(int, coluna);
        QFETCH(int, tecla);
        QFETCH(int, linhaDepois);
        QFETCH(QString, esperado);
        j().carrega(Portugues, {"a espada", linha, "a espada"});
        ligaEEspera();
        j().foca(pt(), 1, coluna);
        QTRY_VERIFY(!j().faixa()->getFullLine(Ortografia::LinhaDaFaixa).trimmed().isEmpty());

        // What each editor's line shows when the editor is painted.
        struct Vigia : QObject {
            Memo* memo;
            int linha;
            QStringList vistas;
            Vigia(Memo* m, int l) : memo(m), linha(l) {
                vr::editorBruto(*m).viewport()->installEventFilter(this);
            }
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Paint)
                    vistas << sublinhadas(memo, linha);
                return false;
            }
        };
        QApplication::processEvents();
        Vigia noPainel(pt(), linhaDepois), naFaixa(j().faixa(), Ortografia::LinhaDaFaixa);
        QTest::keyClick(pt(), Qt::Key(tecla));
        QTRY_VERIFY(!noPainel.vistas.isEmpty() && !naFaixa.vistas.isEmpty());
        QCOMPARE(noPainel.vistas.first(), esperado);
        QCOMPARE(naFaixa.vistas.first(), esperado);
    }

    // The word being typed, in the pane or in the strip's Portuguese line, is underlined
    // once the caret leaves it: by a key, a click, or a change that moves it on.
    void palavraDigitada_data() {
        QTest::addColumn<bool>("naFaixa");
        QTest::newRow("no painel") << false;
        QTest::newRow("na faixa") << true;
    }
    void palavraDigitada() {
        QFETCH(bool, naFaixa);
        j().carrega(Portugues, {"a espada", "a espada de ferro"});
        ligaEEspera();
        j().clica(Portugues, 1, 0);
        Memo* const m = naFaixa ? j().faixa() : pt();
        const int linha = naFaixa ? Ortografia::LinhaDaFaixa : 1;
        j().foca(m, linha, 8);
        auto ambas = [&] {
            return sublinhadas(pt(), 1) + u'/' +
                   sublinhadas(j().faixa(), Ortografia::LinhaDaFaixa);
        };
        QTest::keyClick(m, Qt::Key_A);
        QTRY_COMPARE(pt()->getFullLine(1), QString("a espadaa de ferro"));
        QApplication::processEvents();
        QCOMPARE(ambas(), QString("/"));
        // Moving inside the word keeps it; leaving it by a key shows its underline.
        QTest::keyClick(m, Qt::Key_Left);
        QCOMPARE(ambas(), QString("/"));
        QTest::keyClick(m, Qt::Key_End);
        QTRY_COMPARE(ambas(), QString("espadaa/espadaa"));
        // Typed after a blank: the next word is the one being typed.
        QTest::keyClicks(m, " ferrro");
        QTRY_COMPARE(ambas(), QString("espadaa/espadaa"));
        // Backspace back into the word makes it the one being typed again.
        QTest::keyClick(m, Qt::Key_Space);
        QTRY_COMPARE(ambas(), QString("espadaa|ferrro/espadaa|ferrro"));
        QTest::keyClick(m, Qt::Key_Backspace);
        QTRY_COMPARE(ambas(), QString("espadaa/espadaa"));
        // A click ends it (the line's start: the strip still shows the line).
        j().clica(Portugues, 1, 0);
        QTRY_COMPARE(ambas(), QString("espadaa|ferrro/espadaa|ferrro"));
    }

    // Game text keeps names, keys and jargon in English: a word that also stands in the English
    // line of the same entry is no misspelling, in the pane and in the strip, while the switch
    // is on (as it is with the spelling).
    void palavrasDoIngles_data() {
        QTest::addColumn<QString>("ingles");
        QTest::addColumn<QString>("portugues");
        QTest::addColumn<bool>("aceita");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("no inglês") << "Open Steam" << "abrir o Steam" << true << "";
        QTest::newRow("chave desligada") << "Open Steam" << "abrir o Steam" << false << "Steam";
        QTest::newRow("outra caixa") << "Use Alt to open" << "use alt para abrir" << true << "";
        QTest::newRow("só no português") << "Open the door" << "abrir o Steam" << true
                                         << "Steam";
        QTest::newRow("parte de uma palavra") << "Steamworks" << "o Steam" << true << "Steam";
        QTest::newRow("na linha de outra entrada") << "a espada" << "o Steam" << true << "Steam";
    }
    void palavrasDoIngles() {
        QFETCH(QString, ingles);
        QFETCH(QString, portugues);
        QFETCH(bool, aceita);
        QFETCH(QString, esperado);
        j().carrega(Ingles, {"Steam", ingles});
        j().carrega(Portugues, {"a espada", portugues});
        ligaEEspera();
        if (!aceita)
            teste::acaoNomeada(j().w(), "mnuOrtografiaIngles")->trigger();
        QCOMPARE(j().w().ortografia().aceitaIngles(), aceita);
        j().clica(Portugues, 1, 0);
        QTRY_COMPARE(j().faixa()->getFullLine(Ortografia::LinhaDaFaixa).trimmed(), portugues);
        QTRY_COMPARE(sublinhadas(pt(), 1), esperado);
        QTRY_COMPARE(sublinhadas(j().faixa(), Ortografia::LinhaDaFaixa), esperado);
    }

    // The English line's words count as the English pane holds them now: an edit there checks
    // the Portuguese line facing it again, and an Enter there the lines it touched; the switch
    // is kept in Config.ini.
    void inglesEditado() {
        j().carrega(Ingles, {"Open Steam", "the Steam sword"});
        j().carrega(Portugues, {"abrir o Steam", "a espada Steam"});
        ligaEEspera();
        QTRY_COMPARE(pt()->linhasNaTela().second >= 1, true);
        QTRY_COMPARE(sublinhadas(pt(), 0) + "/" + sublinhadas(pt(), 1), QString("/"));
        Memo* en = j().mmo(Ingles);
        j().foca(en, 0, 10);
        QTest::keyClick(en, Qt::Key_Backspace);
        QCOMPARE(en->getFullLine(0), QString("Open Stea"));
        QTRY_COMPARE(sublinhadas(pt(), 0), QString("Steam"));
        QCOMPARE(sublinhadas(pt(), 1), QString());
        // An Enter at the start of the English text: the second Portuguese line now faces
        // "Open Stea", and the lines the Enter touched are checked again.
        j().foca(en, 0, 0);
        QTest::keyClick(en, Qt::Key_Return);
        QCOMPARE(en->getFullLine(1), QString("Open Stea"));
        QTRY_COMPARE(sublinhadas(pt(), 1), QString("Steam"));

        teste::acaoNomeada(j().w(), "mnuOrtografiaIngles")->trigger();
        auto w = teste::abreJanela(j().caminho("Config.ini"));
        QVERIFY(w);
        QVERIFY(!teste::acaoNomeada(*w, "mnuOrtografiaIngles")->isChecked());
        QVERIFY(!w->ortografia().aceitaIngles());
    }

    // The glossary's terms are never misspellings: the screen is checked again when they are
    // given, and a set given before the dictionary is in holds once it is.
    void termosAceitos() {
        j().carrega(Portugues, {"a espada Zorbax", "o Glorm de ferro"});
        ligaEEspera();
        QTRY_COMPARE(sublinhadas(pt(), 0) + "/" + sublinhadas(pt(), 1), QString("Zorbax/Glorm"));
        j().w().ortografia().defineTermosAceitos({"zorbax", "glorm"});
        QTRY_COMPARE(sublinhadas(pt(), 0) + "/" + sublinhadas(pt(), 1), QString("/"));
        j().w().ortografia().defineTermosAceitos({"glorm"});
        QTRY_COMPARE(sublinhadas(pt(), 0) + "/" + sublinhadas(pt(), 1), QString("Zorbax/"));

        teste::acaoNomeada(j().w(), "mnuVerificaOrtografia")->trigger();
        auto w = teste::abreJanela(j().caminho("Config.ini.outro"));
        QVERIFY(w);
        w->ortografia().defineTermosAceitos({"zorbax"});
        w->ortografia().setFabrica(
            [] { return std::make_unique<spelling::DicionarioLista>(Palavras); });
        w->ortografia().setAtivo(true);
        QTRY_VERIFY(w->ortografia().pronto());
        QVERIFY(w->ortografia().corretor()->correta("Zorbax"));
        QVERIFY(!w->ortografia().corretor()->correta("Glorm"));
    }

    // Among the dictionary's guesses, the words the Portuguese file already uses come first
    // (the whole file, not only the lines on screen).
    void sugestoesDoArquivo() {
        QStringList linhas{"o xato de ouro"};
        for (int i = 0; i < 200; ++i)
            linhas << "a de o";
        linhas << "o rato";
        j().carrega(Portugues, linhas);
        liga([] {
            return std::make_unique<spelling::DicionarioLista>(
                QStringList{"a", "o", "de", "ouro", "gato", "pato", "rato"});
        });
        QTRY_VERIFY(j().w().ortografia().pronto());
        QTRY_COMPARE(sublinhadas(pt(), 0), QString("xato"));
        QMenu* menu = abreMenu(pt(), 0, 3);
        QVERIFY(menu);
        QCOMPARE(textos(menu).mid(0, 3), QStringList({"rato", "gato", "pato"}));
        menu->close();
    }

    // A change made with the keyboard in another pane (Ctrl+B from the English pane) types no
    // word: the copied line is underlined whole, the caret's word included (the English line's
    // words not taken, or the copy would hold none to underline).
    void mudancaDeFora() {
        j().carrega(Ingles, {"a espada", "a espadda"});
        j().carrega(Portugues, {"a espada", "a espada"});
        ligaEEspera();
        teste::acaoNomeada(j().w(), "mnuOrtografiaIngles")->trigger();
        QVERIFY(!j().w().ortografia().aceitaIngles());
        teste::acaoNomeada(j().w(), "mnuCopiaLinhaOrigem")->trigger();
        j().foca(j().mmo(Ingles), 1, 9);
        teste::acaoNomeada(j().w(), "actCopiaIngles")->trigger();
        QCOMPARE(pt()->getFullLine(1), QString("a espadda"));
        QTRY_COMPARE(sublinhadas(pt(), 1), QString("espadda"));
        QTRY_COMPARE(sublinhadas(j().faixa(), Ortografia::LinhaDaFaixa), QString("espadda"));
    }

    void menu_data() {
        QTest::addColumn<bool>("faixa");
        QTest::addColumn<bool>("teclado");
        QTest::newRow("painel, clique") << false << false;
        QTest::newRow("painel, tecla de menu") << false << true;
        QTest::newRow("faixa, clique") << true << false;
    }
    // The menu of an underlined word: suggestions first, then the two commands, above the
    // editing entries; a suggestion replaces the word as one undo step, in the pane and the
    // strip alike.
    void menu() {
        QFETCH(bool, faixa);
        QFETCH(bool, teclado);
        j().carrega(Portugues, {"a espada", "A espada está afiadda"});
        ligaEEspera();
        j().clica(Portugues, 1, 0);
        Memo* m = faixa ? j().faixa() : pt();
        const int linha = faixa ? Ortografia::LinhaDaFaixa : 1;
        QTRY_COMPARE(sublinhadas(m, linha), QString("afiadda"));
        const int coluna = m->getFullLine(linha).indexOf("afiadda") + (teclado ? 7 : 3);

        QMenu* menu = abreMenu(m, linha, coluna, teclado);
        QVERIFY(menu);
        const QStringList t = textos(menu);
        QCOMPARE(t.mid(0, 4), QStringList({"afiada", "Adicionar ao dicionário", "Ignorar", "-"}));
        QVERIFY(t.size() > 6); // the editing entries stay below
        menu->findChild<QAction*>("ortografiaSugestao0")->trigger();
        menu->close();
        QTRY_COMPARE(pt()->getFullLine(1), QString("A espada está afiada"));
        QTRY_COMPARE(j().faixa()->getFullLine(Ortografia::LinhaDaFaixa).trimmed(),
                     QString("A espada está afiada"));
        QTRY_COMPARE(sublinhadas(m, linha), QString());
        m->undo();
        QCOMPARE(m->getFullLine(linha).trimmed(), QString("A espada está afiadda"));
        QTRY_COMPARE(pt()->getFullLine(1), QString("A espada está afiadda"));
    }

    // A menu opened off the misspelled words has none of the spelling's entries.
    void menuForaDaPalavra() {
        j().carrega(Portugues, {"a espada afiadda"});
        ligaEEspera();
        QTRY_COMPARE(sublinhadas(pt(), 0), QString("afiadda"));
        QMenu* menu = abreMenu(pt(), 0, 3);
        QVERIFY(menu);
        QVERIFY(!menu->findChild<QAction*>("ortografiaIgnorar"));
        menu->close();
    }

    void adicionarEIgnorar_data() {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QByteArray>("antes");
        QTest::addColumn<QByteArray>("lista");
        QTest::newRow("adicionar") << "ortografiaAdicionar" << QByteArray("Zorbax\n")
                                   << QByteArray("Zorbax\nafiadda\n");
        // A list kept with Windows line breaks and no final one: the word goes on a line of
        // its own, with the file's line break.
        QTest::newRow("adicionar, CR LF") << "ortografiaAdicionar" << QByteArray("Zorbax\r\nElfo")
                                          << QByteArray("Zorbax\r\nElfo\r\nafiadda\r\n");
        QTest::newRow("ignorar") << "ortografiaIgnorar" << QByteArray("Zorbax\n")
                                 << QByteArray("Zorbax\n");
    }
    // Either takes the word's underlines away everywhere, the lines off screen too; adding
    // keeps the word in the personal list beside the settings, ignoring keeps nothing.
    void adicionarEIgnorar() {
        QFETCH(QString, acao);
        QFETCH(QByteArray, antes);
        QFETCH(QByteArray, lista);
        const QString arquivo = j().arquivo("DicionarioPessoal.txt", antes);
        QStringList linhas;
        for (int i = 0; i < 300; ++i)
            linhas << "a espada afiadda";
        j().carrega(Portugues, linhas);
        ligaEEspera();
        QTRY_COMPARE(sublinhadas(pt(), 0), QString("afiadda"));
        pt()->lineScroll(0, 250);
        QTRY_COMPARE(sublinhadas(pt(), 251), QString("afiadda"));
        pt()->lineScroll(0, -pt()->firstVisibleLine());
        QTRY_COMPARE(pt()->firstVisibleLine(), 0);

        QMenu* menu = abreMenu(pt(), 0, 10);
        QVERIFY(menu);
        menu->findChild<QAction*>(acao)->trigger();
        menu->close();
        QTRY_COMPARE(sublinhadas(pt(), 0), QString());
        QCOMPARE(sublinhadas(pt(), 251), QString("afiadda")); // off screen: left as it was
        pt()->lineScroll(0, 250);
        QTRY_COMPARE(sublinhadas(pt(), 251), QString());
        QCOMPARE(Janela::ler(arquivo), lista);
    }

    // The translator's word list is read with the dictionary, away from the window's thread:
    // a list that takes long to read (here a pipe whose writer holds it open until the window
    // has answered its timer) keeps the window answering, and its words count once it is in.
    void listaLidaForaDaJanela() {
        const QString arquivo = j().arquivo("DicionarioPessoal.txt", {});
        QVERIFY(QFile::remove(arquivo));
        QCOMPARE(::mkfifo(QFile::encodeName(arquivo).constData(), 0600), 0);
        j().carrega(Portugues, {"Zorbax e a espada"});
        std::atomic<bool> aberto{false}, respondeu{false};
        bool respondeuComALeituraAberta = false;
        std::thread escritor([&] {
            QFile f(arquivo);
            if (!f.open(QIODevice::WriteOnly)) // waits for the reader
                return;
            f.write("Zorbax\n");
            f.flush();
            aberto = true;
            // Bounded for a reader that blocks the window's thread: the check below fails.
            for (int i = 0; i < 500 && !respondeu; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            respondeuComALeituraAberta = respondeu;
        });
        // A list never read leaves the writer waiting for a reader: one comes and goes.
        const auto solta = [&] {
            if (!escritor.joinable())
                return;
            const int fd =
                aberto ? -1 : ::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_NONBLOCK);
            escritor.join();
            if (fd >= 0)
                ::close(fd);
        };
        const auto aoSair = qScopeGuard(solta);
        QTimer relogio;
        connect(&relogio, &QTimer::timeout, [&] {
            if (aberto)
                respondeu = true;
        });
        relogio.start(5);
        liga();
        QTRY_VERIFY_WITH_TIMEOUT(j().w().ortografia().pronto(), 20000);
        solta();
        QVERIFY(respondeuComALeituraAberta);
        QTRY_COMPARE(sublinhadas(pt(), 0), QString());
    }

    // A word list that cannot be read when the spelling starts is reported, and "Adicionar ao
    // dicionário" then says why the word is not kept rather than writing to a file whose words
    // it does not know; the word is right for this run.
    void listaIlegivel() {
        const QByteArray antes("Zorbax\r\nElfo");
        const QString arquivo = j().arquivo("DicionarioPessoal.txt", antes);
        const QString pasta = QFileInfo(arquivo).absolutePath();
        QVERIFY(QFile::setPermissions(pasta, QFileDevice::Permissions(0x7777)));
        QVERIFY(QFile::setPermissions(arquivo, QFile::WriteOwner | QFile::WriteOther));
        j().carrega(Portugues, {"a espada afiadda"});
        Respostas r;
        r.caixa().caixa();
        {
            const UsuarioComum usuario;
            if (!usuario.ok)
                QSKIP("cannot act as an ordinary user");
            ligaEEspera();
            QTRY_COMPARE(r.textos().size(), 1);
            QTRY_COMPARE(sublinhadas(pt(), 0), QString("afiadda"));
            QMenu* menu = abreMenu(pt(), 0, 10);
            QVERIFY(menu);
            menu->findChild<QAction*>("ortografiaAdicionar")->trigger();
            menu->close();
            QTRY_COMPARE(r.textos().size(), 2);
        }
        QVERIFY(QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY2(r.textos()[0].contains("Não foi possível ler o dicionário pessoal"),
                 qPrintable(r.textos()[0]));
        QVERIFY2(r.textos()[1].contains("não foi gravada") &&
                     r.textos()[1].contains("só até o programa fechar"),
                 qPrintable(r.textos()[1]));
        QCOMPARE(Janela::ler(arquivo), antes);
        QTRY_COMPARE(sublinhadas(pt(), 0), QString());
        QCOMPARE(r.inesperadas(), 0);
    }

    // No dictionary: one message naming the package, the option unchecked, editing goes on.
    void semDicionario() {
        j().carrega(Portugues, {"espadda"});
        Respostas r;
        r.caixa();
        liga([] {
            return std::make_unique<spelling::DicionarioHunspell>(
                QStringLiteral("/caminho/que/nao/existe/pt_BR"));
        });
        QTRY_VERIFY(r.todasUsadas());
        QTRY_VERIFY(!teste::acaoNomeada(j().w(), "mnuVerificaOrtografia")->isChecked());
        QCOMPARE(r.textos().size(), 1);
        QVERIFY2(r.textos()[0].contains("hunspell-pt-br"), qPrintable(r.textos()[0]));
        QVERIFY(!j().w().ortografia().ativo());
        QTest::keyClicks(pt(), "a ");
        QTest::qWait(50);
        QCOMPARE(pt()->getFullLine(0), QString("a espadda"));
        QCOMPARE(sublinhadas(pt(), 0), QString());
        QCOMPARE(r.inesperadas(), 0);
    }

    // Debian's pt_BR dictionary, as the program ships with it: accented words pass, a typo is
    // underlined and its correction offered.
    void dicionarioReal() {
        if (!QFile::exists(spelling::DicionarioHunspell::caminhoPadrao() + ".dic"))
            QSKIP("hunspell-pt-br is not installed");
        j().carrega(Portugues, {"O herói chegou à aldeia com a espada afiadda.",
                                "Você não tem moedas suficientes para comprar a poção."});
        teste::acaoNomeada(j().w(), "mnuVerificaOrtografia")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(j().w().ortografia().pronto(), 30000);
        QTRY_COMPARE(sublinhadas(pt(), 0), QString("afiadda"));
        QCOMPARE(sublinhadas(pt(), 1), QString());
        QMenu* menu = abreMenu(pt(), 0, 40);
        QVERIFY(menu);
        QVERIFY2(textos(menu).mid(0, 5).contains("afiada"), qPrintable(textos(menu).join(',')));
        menu->close();
    }
};

VELARUNE_TESTE_JANELA_MAIN(TstOrtografiaJanela)
#include "tst_ortografiajanela.moc"
