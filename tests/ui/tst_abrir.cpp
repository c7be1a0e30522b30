// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "core/settings/inifile.h"
#include "janelateste.h"
#include "ui/app/frmprincipal.h"
#include "ui/platform/errorbox.h"
#include "ui/platform/memo.h"
#include "arquivosteste.h"

using namespace vr;

namespace {

// Picks `path` in the next open dialog (or cancels it when empty) and records its title.
void escolheNoDialogo(teste::Respostas& r, const QString& path, QString* titulo = nullptr) {
    // Only queues the answer; it runs once the dialog is up, so this must be called before the
    // command that opens it. `path` is copied into the answer, but `titulo` is written later and
    // must still exist then.
    r.depois([path, titulo](QWidget* m) {
        auto* dlg = qobject_cast<QFileDialog*>(m);
        // A failed check here returns from the answer and not from the test that queued it.
        QVERIFY(dlg);
        QCOMPARE(dlg->objectName(), QStringLiteral("OpenDialog"));
        if (titulo)
            *titulo = dlg->windowTitle();
        if (path.isEmpty()) {
            dlg->reject();
            return;
        }
        teste::Respostas::escolhe(dlg, path);
        // accept() is protected in QFileDialog but public in QDialog; the call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog*>(dlg)->accept();
    });
}

} // namespace

// Each test follows one order: write the text files and settings, open the window, queue the
// answers to the dialogs, then trigger a command. The commands run their dialogs before returning,
// so most results can be compared on the next line; those that wait for an error box use the QTRY
// checks.
class TstAbrir : public QObject {
    Q_OBJECT
private:
    // Replaced for every test, which deletes the previous folder with its files and settings.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Native separators give the path the form in which the panes' labels and the recent files are
    // compared.
    QString caminho(const QString& nome) const {
        return QDir::toNativeSeparators(m_dir->filePath(nome));
    }
    // The settings are written before the window is made, since it receives their path on
    // construction. Without `ini` the window starts from an empty file. The result is null when
    // the window is not shown in time, so callers check it first.
    std::unique_ptr<TfrmPrincipal> abre(const QByteArray& ini = {}) {
        if (!ini.isEmpty())
            teste::gravaArquivo(m_dir->filePath("Config.ini"), ini);
        return teste::abreJanela(m_dir->filePath("Config.ini"));
    }
    static QString texto(const TfrmPrincipal& w, Idioma i) {
        return w.painel(i).mmoArq()->wholeText();
    }

private slots:
    // Qt Test calls this before every test and every data row, so rows do not see each other's
    // files or recent names.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void companheirosPelaOrdem();
    void painelComTextoFicaComOTexto();
    void painelOcultoNaoRecebe();
    void opcaoDesligadaVersusComando();
    void formaDoMarcador_data();
    void formaDoMarcador();
    void arquivoVazio();
    void ordenaAoCarregar();
    void espanholCanceladoEmUmaArea();
    void tituloDoDialogo();
    void falhaDeLeituraPreservaOPainel_data();
    void nomeAnteriorSelecionado();
    void falhaDeLeituraPreservaOPainel();
    void nomeDoDialogoGravadoAntesDaLeitura();
    void recentes_data();
    void recentes();
    void recenteComEComercial();
    void numRecentes_data();
    void numRecentes();
};

void TstAbrir::companheirosPelaOrdem() {
    teste::Respostas r;
    teste::gravaArquivo(caminho("a_EN.txt"), "one\r\ntwo\r\n");
    teste::gravaArquivo(caminho("a_SP.txt"), "uno\r\ndos\r\n");
    // No final line break here: the pane must show the text as it is in the file, without one
    // added.
    teste::gravaArquivo(caminho("a_BR.txt"), "um\r\ndois");
    auto w = abre();
    QVERIFY(w);
    // Records which pane changed and when. The expected list holds each pane once, so a second
    // change in the same pane would fail as well as a wrong order.
    QStringList ordem;
    for (Idioma i : Idiomas)
        connect(w->painel(i).mmoArq(), &Memo::memoChanged, this,
                [&ordem, i] { ordem << vr::dadosIdioma(i).nome; });
    escolheNoDialogo(r, caminho("a_EN.txt"));
    teste::acaoNomeada(*w, "actAbreArq" + vr::dadosIdioma(vr::Ingles).nome)->trigger();
    QCOMPARE(ordem, (QStringList{"Ingles", "Espanhol", "Portugues"}));
    QCOMPARE(texto(*w, Espanhol), QStringLiteral("uno\r\ndos\r\n"));
    QCOMPARE(texto(*w, Portugues), QStringLiteral("um\r\ndois"));
    // Filling a pane from a file is not an edit: neither the flag nor the visible mark may be set,
    // in the companions as in the chosen file.
    for (Idioma i : Idiomas) {
        QVERIFY(!w->painel(i).FModArq());
        QVERIFY(!w->painel(i).lblModArq()->isVisible());
    }
    QCOMPARE(w->painel(Portugues).lblNomeArq()->text(), caminho("a_BR.txt"));
    // Only the chosen name is recorded.
    QCOMPARE(IniFile(m_dir->filePath("Config.ini")).ReadString("Recentes", "1", ""),
             caminho("a_EN.txt"));
    QCOMPARE(IniFile(m_dir->filePath("Config.ini")).ReadString("Recentes", "2", ""), QString());
    QCOMPARE(teste::menuNomeado(*w, "mnuRecentes")->actions().size(), 1);
    QCOMPARE(w->sincronia().mmoComparacao()->getLine(0), QStringLiteral("one"));
}

void TstAbrir::painelComTextoFicaComOTexto() {
    teste::Respostas r;
    teste::gravaArquivo(caminho("b_EN.txt"), "one\r\n");
    teste::gravaArquivo(caminho("b_SP.txt"), "uno\r\n");
    teste::gravaArquivo(caminho("b_BR.txt"), "um\r\n");
    auto w = abre();
    QVERIFY(w);
    // Text put in without a file is enough to protect the pane: the Spanish companion exists on
    // disk but is not loaded, while the empty Portuguese pane receives its own.
    w->painel(Espanhol).mmoArq()->assignText("meu texto");
    escolheNoDialogo(r, caminho("b_EN.txt"));
    teste::acaoNomeada(*w, "actAbreArq" + vr::dadosIdioma(vr::Ingles).nome)->trigger();
    QCOMPARE(texto(*w, Espanhol), QStringLiteral("meu texto"));
    QCOMPARE(texto(*w, Portugues), QStringLiteral("um\r\n"));
}

void TstAbrir::painelOcultoNaoRecebe() {
    teste::Respostas r;
    teste::gravaArquivo(caminho("c_EN.txt"), "one\r\n");
    teste::gravaArquivo(caminho("c_SP.txt"), "uno\r\n");
    teste::gravaArquivo(caminho("c_BR.txt"), "um\r\n");
    // With two work areas the Spanish pane is the hidden one, so its companion is left alone
    // although the file exists.
    auto w = abre("[Config]\r\nNumAreasTrabalho=2\r\n");
    QVERIFY(w);
    escolheNoDialogo(r, caminho("c_EN.txt"));
    teste::acaoNomeada(*w, "actAbreArq" + vr::dadosIdioma(vr::Ingles).nome)->trigger();
    QCOMPARE(texto(*w, Espanhol), QString());
    QCOMPARE(texto(*w, Portugues), QStringLiteral("um\r\n"));
}

void TstAbrir::opcaoDesligadaVersusComando() {
    teste::Respostas r;
    teste::gravaArquivo(caminho("d_EN.txt"), "one\r\n");
    teste::gravaArquivo(caminho("d_BR.txt"), "um\r\n");
    auto w = abre("[Config]\r\nAutoAbrirArquivosTraducao=0\r\n");
    QVERIFY(w);
    QVERIFY(!w->autoAbrirTraducoes());
    escolheNoDialogo(r, caminho("d_EN.txt"));
    // The pane's own button follows the option, which is off, so only the English file is loaded.
    w->painel(Ingles).btnCarregaArq()->click();
    QCOMPARE(texto(*w, Ingles), QStringLiteral("one\r\n"));
    QCOMPARE(texto(*w, Portugues), QString());

    // The second half needs empty panes again, because a pane that has text does not receive a
    // companion.
    teste::acaoNomeada(*w, "actFecharTodos")->trigger();
    escolheNoDialogo(r, caminho("d_EN.txt"));
    // The named command loads the companions even with the option off; this is the difference from
    // the button above.
    teste::acaoNomeada(*w, "actAbreArq" + vr::dadosIdioma(vr::Ingles).nome)->trigger();
    QCOMPARE(texto(*w, Portugues), QStringLiteral("um\r\n"));
    QVERIFY(!w->autoAbrirTraducoes()); // back to the option once the command ends
}

void TstAbrir::formaDoMarcador_data() {
    QTest::addColumn<QString>("aberto");
    QTest::addColumn<QString>("espanhol"); // file that exists for Spanish
    QTest::addColumn<bool>("carregaEspanhol");
    // The marker is case-sensitive: "_en" is not recognised, so the existing Spanish file stays
    // unopened.
    QTest::newRow("lower-case marker: none") << "e_en.txt"
                                             << "e_SP.txt" << false;
    // The case of the extension does not matter in the opened name, but the companion is looked
    // for with a lower-case one: "f_EN.TXT" leads to "f_SP.txt".
    QTest::newRow("upper-case extension") << "f_EN.TXT"
                                          << "f_SP.txt" << true;
    // Every occurrence of the form is replaced, in the folder as in the file name, so the
    // companion comes from another folder.
    QTest::newRow("marker form in a folder too") << "pasta_EN.txt/g_EN.txt"
                                                 << "pasta_SP.txt/g_SP.txt" << true;
    // "_EN" not followed by the text extension is no marker. Replacing nothing would give back the
    // opened name, and the Spanish pane must not then show the English text.
    QTest::newRow("marker without its form: not the same file again") << "h_EN.dat"
                                                                      << "h_SP.dat" << false;
}

void TstAbrir::formaDoMarcador() {
    teste::Respostas r;
    QFETCH(QString, aberto);
    QFETCH(QString, espanhol);
    QFETCH(bool, carregaEspanhol);
    teste::gravaArquivo(caminho(aberto), "english\r\n");
    teste::gravaArquivo(caminho(espanhol), "spanish\r\n");
    auto w = abre();
    QVERIFY(w);
    escolheNoDialogo(r, caminho(aberto));
    teste::acaoNomeada(*w, "actAbreArq" + vr::dadosIdioma(vr::Ingles).nome)->trigger();
    // The chosen file is loaded whatever its name; the marker only decides about the companions.
    QCOMPARE(texto(*w, Ingles), QStringLiteral("english\r\n"));
    QCOMPARE(texto(*w, Espanhol), carregaEspanhol ? QStringLiteral("spanish\r\n") : QString());
    // There is no Portuguese file in these rows, and a missing companion simply leaves its pane
    // empty.
    QCOMPARE(texto(*w, Portugues), QString());
    if (carregaEspanhol)
        QCOMPARE(w->painel(Espanhol).lblNomeArq()->text(), caminho(espanhol));
}

void TstAbrir::arquivoVazio() {
    teste::gravaArquivo(caminho("vazio_EN.txt"), "");
    auto w = abre();
    QVERIFY(w);
    int mudancas = 0;
    // Counts the changes from before the load, to show that an empty file put into an empty pane
    // reports none.
    connect(w->painel(Ingles).mmoArq(), &Memo::memoChanged, this, [&] { ++mudancas; });
    w->CarregaArq(Ingles, caminho("vazio_EN.txt"));
    QCOMPARE(mudancas, 0);
    // An empty file gives no lines at all, yet the pane still takes its name and counts as
    // unmodified.
    QCOMPARE(w->painel(Ingles).mmoArq()->count(), 0);
    QCOMPARE(w->painel(Ingles).lblNomeArq()->text(), caminho("vazio_EN.txt"));
    QVERIFY(!w->painel(Ingles).FModArq());
}

void TstAbrir::ordenaAoCarregar() {
    teste::Respostas r;
    // The order and the missing final break are both deliberate input: sorting must give "a", "A",
    // "b", which is not the order of the character codes, and end the last line with a break.
    teste::gravaArquivo(caminho("s_EN.txt"), "b\r\nA\r\na");
    teste::gravaArquivo(caminho("s_SP.txt"), "");
    auto w = abre("[Config]\r\nOrdenaArqIniciar=1\r\n");
    QVERIFY(w);
    escolheNoDialogo(r, caminho("s_EN.txt"));
    teste::acaoNomeada(*w, "actAbreArq" + vr::dadosIdioma(vr::Ingles).nome)->trigger();
    QCOMPARE(texto(*w, Ingles), QStringLiteral("a\r\nA\r\nb\r\n"));
    // Sorting changed the text after it was read, so the pane no longer matches its file and is
    // marked as modified right after opening.
    QVERIFY(w->painel(Ingles).FModArq());
    QVERIFY(w->painel(Ingles).lblModArq()->isVisible());
    QVERIFY(!w->painel(Espanhol).FModArq()); // an empty file stays clean
    QCOMPARE(w->windowTitle(), QStringLiteral("Velarune"));
    // The strip shows the tracked line of the sorted text, the line its write-back would change.
    QCOMPARE(w->sincronia().mmoComparacao()->getLine(0), QStringLiteral("a"));
}

void TstAbrir::espanholCanceladoEmUmaArea() {
    teste::Respostas r;
    auto w = abre("[Config]\r\nNumAreasTrabalho=1\r\n");
    QVERIFY(w);
    QString titulo;
    escolheNoDialogo(r, QString(), &titulo);
    // The command shows the panes it needs before it asks for a file, so the window goes from one
    // area to three and stays so even though the dialog is cancelled.
    teste::acaoNomeada(*w, "actAbreArq" + vr::dadosIdioma(vr::Espanhol).nome)->trigger();
    QCOMPARE(titulo, QStringLiteral("Abrir arquivo em Espanhol (_SP)"));
    QCOMPARE(w->numAreasTrabalho(), 3);
    // The default "?" comes back only when the key is absent, which an empty default could not
    // tell from an empty entry: a cancelled dialog records nothing.
    QCOMPARE(IniFile(m_dir->filePath("Config.ini")).ReadString("Recentes", "1", "?"),
             QStringLiteral("?"));
}

// The steps depend on each other, because the title varies with the number of areas and the
// Portuguese command raises it from one to two. Every dialog is cancelled, so no file is needed.
void TstAbrir::tituloDoDialogo() {
    teste::Respostas r;
    auto w = abre("[Config]\r\nNumAreasTrabalho=1\r\n");
    QVERIFY(w);
    QString titulo;
    escolheNoDialogo(r, QString(), &titulo);
    teste::acaoNomeada(*w, "actAbreArq" + vr::dadosIdioma(vr::Ingles).nome)->trigger();
    // With a single area the title does not name the language.
    QCOMPARE(titulo, QStringLiteral("Abrir arquivo"));
    escolheNoDialogo(r, QString(), &titulo);
    teste::acaoNomeada(*w, "actAbreArq" + vr::dadosIdioma(vr::Portugues).nome)->trigger();
    QCOMPARE(titulo, QStringLiteral("Abrir arquivo em Português (_BR)"));
    QCOMPARE(w->numAreasTrabalho(), 2);
    escolheNoDialogo(r, QString(), &titulo);
    teste::acaoNomeada(*w, "actAbreArq" + vr::dadosIdioma(vr::Ingles).nome)->trigger();
    // The same English command now names its language, because two areas are shown.
    QCOMPARE(titulo, QStringLiteral("Abrir arquivo em Inglês (_EN)"));
    escolheNoDialogo(r, QString(), &titulo);
    w->painel(Ingles).btnCarregaArq()->click();
    // The pane's button keeps the short title even with two areas.
    QCOMPARE(titulo, QStringLiteral("Abrir arquivo"));
}

// The dialog opens with the last name chosen selected, so a typed path replaces it instead of
// being appended to it.
void TstAbrir::nomeAnteriorSelecionado() {
    teste::Respostas r;
    teste::gravaArquivo(caminho("sel_EN.txt"), "x\r\n");
    auto w = abre();
    QVERIFY(w);
    escolheNoDialogo(r, caminho("sel_EN.txt"));
    teste::acaoNomeada(*w, "actAbreArq" + vr::dadosIdioma(vr::Ingles).nome)->trigger();
    QCOMPARE(w->painel(Ingles).legenda(), QDir::toNativeSeparators(caminho("sel_EN.txt")));
    QString nome, selecionado;
    // This answer only reads the dialog and closes it. The name box has to be read before
    // reject(), and the local strings can be captured by reference because the answer runs during
    // the click below.
    r.depois([&](QWidget* d) {
        auto* caixa = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(caixa);
        nome = caixa->text();
        selecionado = caixa->selectedText();
        qobject_cast<QDialog*>(d)->reject();
    });
    w->painel(Ingles).btnCarregaArq()->click();
    // Shows that the dialog did open, so the two strings really were read from it and are not just
    // still empty.
    QVERIFY(r.todasUsadas());
    // The box holds only the file name, while the pane's caption has the full path.
    QCOMPARE(nome, QStringLiteral("sel_EN.txt"));
    QCOMPARE(selecionado, nome);
}

// Three different ways for a read to fail, each with the system's own reason: no such file, a
// folder in place of a file, and a path that goes through an ordinary file.
void TstAbrir::falhaDeLeituraPreservaOPainel_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("missing") << "falta_EN.txt"
                             << "No such file or directory";
    QTest::newRow("folder") << "pasta_EN"
                            << "Is a directory";
    QTest::newRow("under a file") << "arquivo/x_EN.txt"
                                  << "Not a directory";
}

void TstAbrir::falhaDeLeituraPreservaOPainel() {
    QFETCH(QString, nome);
    QFETCH(QString, motivo);
    teste::Respostas r;
    // Prepares the obstacles for the rows: a folder with the name of a text, and a file called
    // "arquivo" that the last row uses as if it were a folder.
    QDir(m_dir->path()).mkpath("pasta_EN");
    teste::gravaArquivo(caminho("arquivo"), "x");
    teste::gravaArquivo(caminho("anterior_EN.txt"), "antes\r\n");
    auto w = abre();
    QVERIFY(w);
    w->CarregaArq(Ingles, caminho("anterior_EN.txt"));
    // An edit on top of a loaded file gives three things to lose: the new text, the file name and
    // the modified mark.
    w->painel(Ingles).mmoArq()->putLine(0, "editado");
    QVERIFY(w->painel(Ingles).FModArq());

    // The name comes as a recent-files entry gives it (a dialog would open a folder). Loading
    // over the modified pane asks first; Descartar lets the load go on.
    r.caixa(QMessageBox::Discard).caixa();
    vr::guarded([&] { w->btnCarregaArqClick(Ingles, caminho(nome)); });
    // The answers are delivered from queued calls, so the test waits until both boxes have been
    // recorded. The first text is the question about discarding, the second the read error.
    QTRY_COMPARE(r.textos().size(), 2);
    QCOMPARE(r.textos().at(1),
             QStringLiteral("Cannot open file \"%1\". %2.").arg(caminho(nome), motivo));
    // Choosing to discard does not empty the pane by itself: after the failed read the edited
    // text, the earlier name and the modified mark are all still there.
    QCOMPARE(texto(*w, Ingles), QStringLiteral("editado\r\n"));
    QCOMPARE(w->painel(Ingles).lblNomeArq()->text(), caminho("anterior_EN.txt"));
    QVERIFY(w->painel(Ingles).FModArq());
    QVERIFY(w->painel(Ingles).lblModArq()->isVisible());
}

// A name typed into the dialog is recorded before it is read, and stays recorded.
void TstAbrir::nomeDoDialogoGravadoAntesDaLeitura() {
    teste::Respostas r;
    auto w = abre();
    QVERIFY(w);
    // Two windows are expected in this order: the open dialog, which accepts a name that does not
    // exist, and then the error box.
    escolheNoDialogo(r, caminho("nao_existe_EN.txt"));
    r.caixa();
    w->painel(Ingles).btnCarregaArq()->click();
    QTRY_COMPARE(r.textos().size(), 1);
    QVERIFY(r.textos().first().startsWith("Cannot open file"));
    QCOMPARE(IniFile(m_dir->filePath("Config.ini")).ReadString("Recentes", "1", ""),
             caminho("nao_existe_EN.txt"));
    // The failed name is also offered in the menu, in step with the settings file.
    QCOMPARE(teste::menuNomeado(*w, "mnuRecentes")->actions().size(), 1);
}

// `painel` is compared with the language index: 0 is English and 2 Portuguese. With -1 no pane
// matches, so all must end up empty.
void TstAbrir::recentes_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("painel"); // -1: none
    QTest::newRow("English") << "r_EN.txt" << 0;
    // Only one area is shown, so this pane is hidden; it still receives the file, and the number
    // of areas stays at one.
    QTest::newRow("Portuguese, hidden pane") << "r_BR.txt" << 2;
    QTest::newRow("no marker") << "r.txt" << -1;
}

void TstAbrir::recentes() {
    QFETCH(QString, nome);
    QFETCH(int, painel);
    teste::gravaArquivo(caminho(nome), "conteudo\r\n");
    const QString outro = caminho("outro_EN.txt");
    teste::gravaArquivo(outro, "outro\r\n");
    // The file under test is second in the list, so the test can see it rise to the top.
    // Companions are off, which leaves at most one pane with text.
    QByteArray ini = "[Config]\r\nNumAreasTrabalho=1\r\nAutoAbrirArquivosTraducao=0\r\n"
                     "[Recentes]\r\nNumRecentes=2\r\n1=" +
                     outro.toUtf8() + "\r\n2=" + caminho(nome).toUtf8() + "\r\n";
    auto w = abre(ini);
    QVERIFY(w);
    QCOMPARE(teste::menuNomeado(*w, "mnuRecentes")->actions().size(), 2);
    // Puts unsaved text in a hidden pane: opening a recent file closes every pane first, so the
    // question about discarding must come up for this one too.
    w->painel(Espanhol).mmoArq()->assignText("descartado");
    teste::Respostas r;
    r.caixa(QMessageBox::Discard);
    teste::menuNomeado(*w, "mnuRecentes")->actions().at(1)->trigger();
    QVERIFY(r.todasUsadas());
    QCOMPARE(texto(*w, Espanhol), QString()); // every pane was closed first
    for (Idioma i : Idiomas)
        QCOMPARE(texto(*w, i), i == painel ? QStringLiteral("conteudo\r\n") : QString());
    QCOMPARE(w->numAreasTrabalho(), 1);
    // Using an entry reorders the list without duplicating it: there are still two, with the
    // opened file first and the other one after it. This holds even for the name without a marker,
    // which fills no pane.
    QCOMPARE(teste::menuNomeado(*w, "mnuRecentes")->actions().size(), 2);
    QCOMPARE(teste::menuNomeado(*w, "mnuRecentes")->actions().at(0)->data().toString(), caminho(nome));
    QCOMPARE(teste::menuNomeado(*w, "mnuRecentes")->actions().at(1)->data().toString(), outro);
}

void TstAbrir::recenteComEComercial() {
    const QString nome = caminho("a&b_EN.txt");
    teste::gravaArquivo(nome, "e comercial\r\n");
    // A decoy: if the path were taken from the menu text with its "&" removed, this file would be
    // opened and its content would show in the pane.
    teste::gravaArquivo(caminho("ab_EN.txt"), "errado\r\n");
    auto w = abre("[Recentes]\r\nNumRecentes=1\r\n1=" + nome.toUtf8() + "\r\n");
    QVERIFY(w);
    QAction* entrada = teste::menuNomeado(*w, "mnuRecentes")->actions().value(0);
    QVERIFY(entrada);
    // A single "&" in a menu text marks the shortcut letter and is not drawn, so it has to be
    // doubled there.
    QVERIFY(entrada->text().contains("a&&b_EN.txt"));
    entrada->trigger();
    QCOMPARE(texto(*w, Ingles), QStringLiteral("e comercial\r\n"));
    QCOMPARE(w->painel(Ingles).lblNomeArq()->text(), nome);
    QCOMPARE(w->painel(Ingles).lblNomeArq()->textFormat(), Qt::PlainText); // "&" shown as is
    // A label treats "&" as a shortcut mark only when it has a buddy, so without one the name is
    // shown whole.
    QVERIFY(!w->painel(Ingles).lblNomeArq()->buddy());
}

void TstAbrir::numRecentes_data() {
    QTest::addColumn<QByteArray>("num");
    QTest::addColumn<QStringList>("mostrados");
    // The settings list five names in each row; only the limit varies. A missing limit counts as
    // one, zero hides them all, and 9 still shows no more than the five.
    QTest::newRow("missing: one") << QByteArray() << QStringList{"/a"};
    QTest::newRow("0: none") << QByteArray("NumRecentes=0\r\n") << QStringList{};
    QTest::newRow("9: five") << QByteArray("NumRecentes=9\r\n")
                             << QStringList{"/a", "/b", "/c", "/d", "/e"};
}

void TstAbrir::numRecentes() {
    QFETCH(QByteArray, num);
    QFETCH(QStringList, mostrados);
    // These paths are only listed and not opened, so the files need not exist.
    auto w = abre("[Recentes]\r\n" + num + "1=/a\r\n2=/b\r\n3=/c\r\n4=/d\r\n5=/e\r\n");
    QVERIFY(w);
    QStringList nomes;
    // The entry's data holds the plain path, while its text is prepared for display.
    for (QAction* a : teste::menuNomeado(*w, "mnuRecentes")->actions())
        nomes << a->data().toString();
    QCOMPARE(nomes, mostrados);
}

// The macro creates the QApplication before the test object, as the windows opened by the tests
// need one.
VELARUNE_TESTE_JANELA_MAIN(TstAbrir)
#include "tst_abrir.moc"
