// SPDX-License-Identifier: GPL-3.0-or-later
// Saving and closing panes: the save buttons with their dialog, Ctrl+S, save all, the close
// buttons and close all, and what a failed save leaves behind.
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <optional>
#include <sys/stat.h>
#include <vector>

#include "janelateste.h"

using namespace vr;
using teste::Janela;
using teste::Respostas;

class TestPainel : public QObject {
    Q_OBJECT

    std::optional<Janela> m_j;
    Janela& j() { return *m_j; }

    void ctrlS(QWidget* alvo) { QTest::keyClick(alvo, Qt::Key_S, Qt::ControlModifier); }
    // A save puts a new file in the old one's place: its inode tells whether it was written
    // (changing its bytes behind the pane's back would be another program's change).
    static quint64 inode(const QString& path) {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
    }
    void clicaBotao(QToolButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Types into the pane the way a user does, which marks it modified.
    void digita(Idioma i, const QString& texto) {
        j().foca(j().mmo(i), 0, 0);
        QTest::keyClicks(j().mmo(i), texto);
        QVERIFY(j().w().painel(i).FModArq());
    }

private slots:
    void init() { m_j.emplace(); }
    void cleanup() { m_j.reset(); }

    // Ctrl+S writes a named pane whether or not it is modified.
    void ctrlSReescreveArquivo() {
        const QString path = j().carrega(Ingles, {"one", "dois ção"});
        const quint64 antes = inode(path);
        j().foca(j().mmo(Ingles), 0, 0);
        ctrlS(j().mmo(Ingles));
        QVERIFY(inode(path) != antes);
        QCOMPARE(Janela::ler(path), QByteArray("one\r\ndois \xe7\xe3o\r\n"));
        QVERIFY(!j().marcado(Ingles));
    }

    // A modified pane without a file name: Ctrl+S asks for one; a cancelled dialog keeps it.
    void ctrlSSemNome() {
        Respostas respostas;
        respostas.depois([](QWidget* d) { qobject_cast<QDialog*>(d)->reject(); });
        digita(Espanhol, "hola");
        ctrlS(j().mmo(Espanhol));
        QTRY_VERIFY(respostas.todasUsadas());
        QCOMPARE(respostas.inesperadas(), 0);
        QVERIFY(j().marcado(Espanhol));
        QCOMPARE(j().cabecalho(Espanhol), "Arquivo em Espanhol");
    }

    // From the strip, the caret's line chooses the pane by language; a fourth line none.
    void ctrlSPelaFaixa_data() {
        QTest::addColumn<int>("linha");
        QTest::newRow("first line: English") << 0;
        QTest::newRow("third line: Portuguese") << 2;
        QTest::newRow("fourth line: none") << 3;
    }
    void ctrlSPelaFaixa() {
        QFETCH(int, linha);
        QStringList paths;
        for (Idioma i : Idiomas)
            paths << j().carrega(i, {vr::dadosIdioma(i).nome});
        std::vector<quint64> antes;
        for (Idioma i : Idiomas)
            antes.push_back(inode(paths[i]));
        Memo* faixa = j().faixa();
        j().foca(faixa, 0, 0);
        vr::editorBruto(*faixa).setCursorPosition(linha, 0);
        ctrlS(faixa);
        for (Idioma i : Idiomas)
            QCOMPARE(inode(paths[i]) != antes[size_t(i)], i == linha);
    }

    // Save all writes the modified named panes, passes over an unnamed one silently and leaves
    // clean panes alone.
    void salvarTodos() {
        Respostas respostas;
        const QString en = j().carrega(Ingles, {"a"});
        const QString pt = j().carrega(Portugues, {"p"});
        j().arquivo("Portugues.txt", "old");
        digita(Ingles, "x");
        digita(Espanhol, "y");
        teste::acaoNomeada(j().w(), "actSalvarTodos")->trigger();
        QCOMPARE(Janela::ler(en), QByteArray("xa\r\n"));
        QVERIFY(!j().marcado(Ingles));
        QVERIFY(j().marcado(Espanhol));
        QCOMPARE(Janela::ler(pt), QByteArray("old"));
        QTest::qWait(50);
        QCOMPARE(respostas.inesperadas(), 0);
    }

    // The save button of a clean pane shows nothing; a modified unnamed pane proposes its
    // placeholder caption; a new file is created only after a Yes, and a No goes back to the
    // dialog.
    void botaoSalvar() {
        j().carrega(Ingles, {"a"});
        {
            Respostas nada;
            clicaBotao(j().w().painel(Ingles).btnSalvaArq());
            QTest::qWait(50);
            QCOMPARE(nada.inesperadas(), 0);
        }

        digita(Portugues, "novo");
        const QString destino = j().caminho("traducao_BR.txt");
        QString proposto;
        Respostas respostas;
        respostas
            .depois([&](QWidget* m) {
                auto* d = qobject_cast<QFileDialog*>(m);
                QVERIFY(d);
                proposto = Respostas::nomeDigitado(d);
                Respostas::escolhe(d, destino);
                static_cast<QDialog*>(d)->accept();
            })
            .caixa(QMessageBox::No)
            .salvarComo(destino)
            .caixa(QMessageBox::Yes);
        clicaBotao(j().w().painel(Portugues).btnSalvaArq());
        QCOMPARE(proposto, "Arquivo em Português");
        QVERIFY(respostas.todasUsadas());
        QVERIFY(respostas.textos().value(0).contains("Deseja criá-lo?"));
        QCOMPARE(Janela::ler(destino), QByteArray("novo"));
        QCOMPARE(j().cabecalho(Portugues), QDir::toNativeSeparators(destino));
        QVERIFY(!j().marcado(Portugues));
    }

    // An existing file is replaced only after the dialog's own question; cancelling the
    // dialog changes nothing.
    void botaoSalvarSobrescreve() {
        const QString existente = j().arquivo("existente.txt", "old");
        digita(Ingles, "new");
        {
            Respostas respostas;
            respostas.depois([](QWidget* m) { static_cast<QDialog*>(m)->reject(); });
            clicaBotao(j().w().painel(Ingles).btnSalvaArq());
            QVERIFY(respostas.todasUsadas());
        }
        QVERIFY(j().marcado(Ingles));
        QCOMPARE(Janela::ler(existente), QByteArray("old"));

        Respostas respostas;
        respostas.salvarComo(existente).caixa(QMessageBox::Yes);
        clicaBotao(j().w().painel(Ingles).btnSalvaArq());
        QVERIFY(respostas.todasUsadas());
        QCOMPARE(Janela::ler(existente), QByteArray("new"));
        QVERIFY(!j().marcado(Ingles));
    }

    // A save that fails shows the error, and leaves the file, the header and the flag as they
    // were. The header holds the path as a load leaves it; then the path stops being writable.
    void falhaAoSalvar_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensagem"); // %1: the path
        QTest::newRow("folder removed") << "pasta"
                                        << "Cannot create file \"%1\". ";
        QTest::newRow("folder replaced by a file") << "arquivo"
                                                   << "Cannot create file \"%1\". ";
        QTest::newRow("file under /proc") << "proc"
                                          << "Cannot create file \"%1\". ";
        QTest::newRow("device full") << "devfull"
                                     << "Stream write error.";
    }
    void falhaAoSalvar() {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        QDir(j().caminho("")).mkdir("sub");
        QString path = j().carrega(Ingles, {"linha"}, "sub/a_EN.txt");
        if (caso == "pasta") {
            QVERIFY(QDir(j().caminho("sub")).removeRecursively());
        } else if (caso == "arquivo") {
            QVERIFY(QDir(j().caminho("sub")).removeRecursively());
            j().arquivo("sub", "a file where the folder was");
        } else if (caso == "proc") {
            path = "/proc/version";
            j().w().CarregaArq(Ingles, path);
        }
        const QByteArray antes = caso == "proc" ? Janela::ler(path) : QByteArray();
        digita(Ingles, "mais ");
        if (caso == "devfull") {
            // A device cannot be loaded into a pane (it never ends); the pane's file can become
            // one behind its back.
            QVERIFY(QFile::remove(path));
            QVERIFY(QFile::link("/dev/full", path));
        }
        Respostas respostas;
        respostas.caixa();
        j().foca(j().mmo(Ingles), 0, 0);
        ctrlS(j().mmo(Ingles));
        QVERIFY(respostas.todasUsadas());
        QVERIFY2(respostas.textos().value(0).startsWith(mensagem.arg(path)),
                 qPrintable(respostas.textos().value(0)));
        QCOMPARE(j().cabecalho(Ingles), path);
        QVERIFY(j().marcado(Ingles));
        if (caso == "proc")
            QCOMPARE(Janela::ler(path), antes);
    }

    // The save button's save failing after the dialog: the placeholder header and the flag stay.
    void falhaAoSalvarComo() {
        QDir(j().caminho("")).mkdir("sub");
        const QString destino = j().caminho("sub/novo_EN.txt");
        digita(Ingles, "texto");
        Respostas respostas;
        respostas.salvarComo(destino)
            .depois([&](QWidget* m) {
                // The folder goes away while the user reads the question.
                QVERIFY(QDir(j().caminho("sub")).removeRecursively());
                static_cast<QMessageBox*>(m)->button(QMessageBox::Yes)->click();
            })
            .caixa();
        clicaBotao(j().w().painel(Ingles).btnSalvaArq());
        QVERIFY(respostas.todasUsadas());
        QVERIFY2(respostas.textos().value(0).startsWith(
                     QStringLiteral("Cannot create file \"%1\". ").arg(destino)),
                 qPrintable(respostas.textos().value(0)));
        QCOMPARE(j().cabecalho(Ingles), "Arquivo em Inglês");
        QVERIFY(j().marcado(Ingles));
    }

    // Save all stops at the failing pane: the panes after it keep their files and flags.
    void falhaEmSalvarTodos() {
        QDir(j().caminho("")).mkdir("sub");
        const QString en = j().carrega(Ingles, {"a"}, "sub/a_EN.txt");
        const QString es = j().carrega(Espanhol, {"b"});
        digita(Ingles, "x");
        digita(Espanhol, "y");
        QVERIFY(QDir(j().caminho("sub")).removeRecursively());

        Respostas respostas;
        respostas.caixa();
        teste::acaoNomeada(j().w(), "actSalvarTodos")->trigger();
        QVERIFY(respostas.todasUsadas());
        QVERIFY2(respostas.textos().value(0).startsWith(
                     QStringLiteral("Cannot create file \"%1\". ").arg(en)),
                 qPrintable(respostas.textos().value(0)));
        QVERIFY(j().marcado(Ingles));
        QCOMPARE(Janela::ler(es), QByteArray("b\r\n"));
        QVERIFY(j().marcado(Espanhol));
    }

    // A close asks nothing, even for a modified pane: the pane, its marker, its line label and
    // its strip line are emptied, and its header gets the layout's caption.
    void fechar_data() {
        QTest::addColumn<int>("areas");
        QTest::addColumn<int>("idioma");
        QTest::addColumn<QString>("legenda");
        QTest::newRow("English, three panes") << 3 << int(Ingles) << "Arquivo em Inglês";
        QTest::newRow("English, one pane") << 1 << int(Ingles) << "Nome do Arquivo";
        QTest::newRow("Spanish, two panes") << 2 << int(Espanhol) << "Arquivo em Espanhol";
        QTest::newRow("Portuguese, two panes") << 2 << int(Portugues) << "Arquivo em Português";
        QTest::newRow("Portuguese, one pane") << 1 << int(Portugues) << "Arquivo em Português";
    }
    void fechar() {
        QFETCH(int, areas);
        QFETCH(int, idioma);
        QFETCH(QString, legenda);
        const Idioma i = Idioma(idioma);
        QStringList paths;
        for (Idioma k : Idiomas)
            paths << j().carrega(k, {"l0", "l1", "l2"});
        j().mmo(i)->putLine(1, "mudou");
        QVERIFY(j().marcado(i));
        j().clica(Portugues, 2, 1);
        QAction* layouts[] = {teste::acaoNomeada(j().w(), "actSeta1AreaTrabalho"), teste::acaoNomeada(j().w(), "actSeta2AreaTrabalho"),
                              teste::acaoNomeada(j().w(), "actSeta3AreaTrabalho")};
        layouts[areas - 1]->trigger();

        Respostas respostas;
        j().w().btnFechaArqClick(i);
        QCOMPARE(j().mmo(i)->wholeText(), "");
        QCOMPARE(j().cabecalho(i), legenda);
        QCOMPARE(j().rotuloLinha(i), "Ln: 00000");
        QVERIFY(!j().w().painel(i).FModArq());
        QVERIFY(!j().w().painel(i).lblModArq()->isVisibleTo(&j().w()));
        QCOMPARE(j().faixa()->getLine(i), "");
        QCOMPARE(j().w().sincronia().FLinhaArq(i), 2);

        // Ctrl+S from the emptied pane's strip line finds no name to write over.
        j().foca(j().faixa(), 0, 0);
        vr::editorBruto(*j().faixa()).setCursorPosition(i, 0);
        ctrlS(j().faixa());
        QCOMPARE(Janela::ler(paths[i]), QByteArray("l0\r\nl1\r\nl2\r\n"));
        QTest::qWait(50);
        QCOMPARE(respostas.inesperadas(), 0);
    }

    void fecharTodos() {
        Respostas respostas;
        for (Idioma k : Idiomas)
            j().carrega(k, {"x"});
        digita(Espanhol, "y");
        respostas.caixa(QMessageBox::Discard);
        teste::acaoNomeada(j().w(), "actFecharTodos")->trigger();
        QVERIFY(respostas.todasUsadas());
        for (Idioma k : Idiomas) {
            QCOMPARE(j().mmo(k)->count(), 0);
            QCOMPARE(j().cabecalho(k), vr::dadosIdioma(k).legendaPadrao);
            QVERIFY(!j().w().painel(k).FModArq());
            QCOMPARE(j().faixa()->getLine(k), "");
        }
        QTest::qWait(50);
        QCOMPARE(respostas.inesperadas(), 0);
    }
};

VELARUNE_TESTE_JANELA_MAIN(TestPainel)
#include "tst_painel.moc"
