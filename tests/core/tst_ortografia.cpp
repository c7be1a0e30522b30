// SPDX-License-Identifier: GPL-3.0-or-later
#include "../comum/erros.h"
#include "../comum/usuariocomum.h"
#include "core/error.h"
#include "core/spelling/corretor.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <QDir>
#include <QScopeGuard>

#include <cerrno>
#include <cstring>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace vr::spelling;

namespace {

// Opens for writing alone, which empties an existing file, so a second call replaces the contents.
// The result is false when the open fails or fewer bytes are taken than given; the file is closed
// when f goes out of scope, so the bytes are on disk before a caller's next step reads them.
bool grava(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A file that cannot be opened gives an empty array, the same as an empty file. The comparisons
// made with it therefore expect some bytes, so a missing file cannot pass for a right one.
QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The expected results depend on what is absent here as much as on what is present: "e" is
// missing, so lines holding it report it. The entries are in lower case and "d'água" has the
// straight apostrophe; the rows with capitals and with the curly one rely on that.
const QStringList Vocabulario{
    QStringLiteral("a"),         QStringLiteral("espada"), QStringLiteral("do"),
    QStringLiteral("cavaleiro"), QStringLiteral("brilha"), QString::fromUtf8("coração"),
    QStringLiteral("tem"),       QStringLiteral("moedas"), QString::fromUtf8("d'água")};

// Builds a new dictionary for each call because a Corretor takes ownership of the one it is given,
// so two of them in one test share nothing through it.
std::unique_ptr<Dicionario> lista() {
    return std::make_unique<DicionarioLista>(Vocabulario);
}

// The misspelled words of a line, joined with "|".
QString erradas(Corretor& c, const QByteArray& linha) {
    // The words come out in line order and a repeated word form is listed again, so the expected
    // strings fix the order too. Each Palavra is turned into text by em() on the line it was found
    // in, so that same line has to be passed.
    QStringList out;
    for (const Palavra& p : c.erradas(linha))
        out << QString::fromUtf8(p.em(linha));
    // With no misspelled word the join is empty, and Qt compares an empty string equal to the null
    // QString() the rows use for "nothing wrong".
    return out.join(u'|');
}

} // namespace

// Checks spelling at three levels: the words a Corretor reports in a line, the personal word list
// it reads and appends to on disk, and the Hunspell dictionary behind it with its text encodings.
// Qt Test calls each private slot, feeding it the rows of the slot of the same name ending in
// _data, with a new temporary folder each time. Most tests use a small in-memory vocabulary, so
// their results do not depend on the installed dictionary. A second Corretor made in the same test
// and given the same list file stands for the next run of the program.
class TestOrtografia : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Empty until the first test that needs it fills it, so any test can be run alone and in any
    // order. init() does not reset it, and users must not take ownership of it.
    std::unique_ptr<DicionarioHunspell> m_portugues; // loaded once: it takes about a second

private slots:
    // A new mount namespace starts as a copy whose mounts may still be shared with the parent, so
    // marking everything private, recursively, is what keeps a later mount from spreading out. A
    // refusal is ignored here because the one test that mounts something skips itself when its own
    // mount is refused.
    void initTestCase() {
        // Mounts made by a test stay inside this process's own mount namespace where allowed.
        if (::unshare(CLONE_NEWNS) == 0)
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
    }
    // Runs before each test and each data row. Replacing the pointer removes the previous folder
    // with its files, so no personal list leaks from one row to the next; a test that takes
    // permissions away has to give them back for that removal to work.
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    // An empty second column means the line has nothing to report. The rows pair what must be let
    // through with a near case that must still be caught.
    void erradas_data() {
        QTest::addColumn<QByteArray>("linha");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("all right") << QByteArray("a espada do cavaleiro brilha") << QString();
        // The vocabulary has "a", not "A": a capital at the start is accepted through the
        // lower-case word. The "Espadaa" row is the other side, where the capital must not be
        // taken as a sign of a name and excuse the word.
        QTest::newRow("sentence start") << QByteArray("A espada brilha.") << QString();
        QTest::newRow("misspelled")
            << QByteArray("a espadaa do cavaleyro") << QStringLiteral("espadaa|cavaleyro");
        QTest::newRow("capitalised inside stays checked")
            << QByteArray("Espadaa") << QStringLiteral("Espadaa");
        QTest::newRow("accents") << QByteArray("cora\xc3\xa7\xc3\xa3o coracao")
                                 << QStringLiteral("coracao");
        // The bytes e2 80 99 are the curly apostrophe U+2019, while the vocabulary spells the word
        // with the straight one, so the two have to be treated as equal before the lookup.
        QTest::newRow("typographic apostrophe")
            << QByteArray("d\xe2\x80\x99\xc3\xa1gua") << QString();
        // Not one of XPTO, MP3, abc_def or the names inside the tokens is in the vocabulary, so an
        // empty result shows they were passed over, not looked up and found.
        QTest::newRow("never underlined: tokens, capitals, digits")
            << QByteArray("{playerNome} tem %d moedas <cor=vermelho> XPTO MP3 abc_def 42")
            << QString();
        // The word must end at the brace: "moedaz" is reported without "{0}", and touching a token
        // does not excuse it.
        QTest::newRow("word beside a token") << QByteArray("moedaz{0}") << QStringLiteral("moedaz");
    }
    void erradas() {
        QFETCH(QByteArray, linha);
        QFETCH(QString, esperado);
        // A new checker for each row starts with no remembered answers, so the first comparison
        // tests the lookup and the second tests the memory. The global qualifier is needed because
        // this slot has the same name as the helper and hides it.
        Corretor c(lista());
        QCOMPARE(::erradas(c, linha), esperado);
        QCOMPARE(::erradas(c, linha), esperado); // the remembered answers say the same
    }

    // Game text: words the English line of the entry also holds, abbreviations with their
    // period, and the glossary's terms.
    void textoDeJogo_data() {
        // The second column is the English line of the same entry; an empty one stands for an
        // entry without English text.
        QTest::addColumn<QByteArray>("linha");
        QTest::addColumn<QByteArray>("ingles");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("in the English line") << QByteArray("a espada Steam")
                                             << QByteArray("the Steam sword") << QString();
        QTest::newRow("letter case aside") << QByteArray("a espada steam")
                                           << QByteArray("STEAM sword") << QString();
        QTest::newRow("not in the English line")
            << QByteArray("a espada Steam") << QByteArray("the sword") << QStringLiteral("Steam");
        // The match with the English line is by whole word: "mod" is the start of "modding" and is
        // reported all the same.
        QTest::newRow("inside an English word") << QByteArray("a espada mod")
                                                << QByteArray("modding") << QStringLiteral("mod");
        QTest::newRow("no English line") << QByteArray("a espada Steam") << QByteArray()
                                         << QStringLiteral("Steam");
        // A cognate with its accent left out is the commonest slip, English line or not.
        QTest::newRow("an accent away from a word")
            << QByteArray("a Area do cavaleiro") << QByteArray("Area") << QStringLiteral("Area");
        QTest::newRow("abbreviation with its period")
            << QByteArray("M\xc3\xa1x. 5 moedas") << QByteArray() << QString();
        // The vocabulary of this test has "Máx." with the period and no "Máx", so the same letters
        // are right in the row above and wrong here. The period may complete an entry but does not
        // otherwise excuse a word, as the "espadaa." row shows.
        QTest::newRow("abbreviation without it")
            << QByteArray("M\xc3\xa1x 5 moedas") << QByteArray() << QString::fromUtf8("Máx");
        QTest::newRow("a period does not mend a misspelling")
            << QByteArray("a espadaa.") << QByteArray() << QStringLiteral("espadaa");
        QTest::newRow("glossary term") << QByteArray("a espada Zorbax") << QByteArray()
                                       << QString();
    }
    // Extends a copy of the shared vocabulary with one abbreviation and one accented word, then
    // sets a glossary term in lower case, which has to accept "Zorbax" with its capital. "área" is
    // there so that "Area" has a neighbour differing by an accent alone; without it the English
    // line would excuse the word.
    void textoDeJogo() {
        QFETCH(QByteArray, linha);
        QFETCH(QByteArray, ingles);
        QFETCH(QString, esperado);
        QStringList v = Vocabulario;
        v << QString::fromUtf8("Máx.") << QString::fromUtf8("área");
        Corretor c(std::make_unique<DicionarioLista>(v));
        c.defineTermosAceitos({QStringLiteral("zorbax")});
        // Hides the helper of the same name because that one passes no English line. It captures
        // by reference, so both calls see the same checker and the second is answered from what
        // the first left behind.
        const auto erradas = [&] {
            QStringList out;
            for (const Palavra& p : c.erradas(linha, ingles))
                out << QString::fromUtf8(p.em(linha));
            return out.join(u'|');
        };
        QCOMPARE(erradas(), esperado);
        QCOMPARE(erradas(), esperado); // the remembered answers say the same
    }

    // The glossary's set replaces the last one, and the answers remembered follow it.
    void termosAceitos() {
        Corretor c(lista());
        // Asking before any term is set fills the checker's memory with three wrong words; "a" is
        // in the vocabulary and drops out. Without this step the next check could pass even if old
        // answers were kept.
        QCOMPARE(::erradas(c, "a Zorbax e Glorm"), QStringLiteral("Zorbax|e|Glorm"));
        c.defineTermosAceitos({QStringLiteral("zorbax"), QStringLiteral("glorm"),
                               QStringLiteral("e")});
        QCOMPARE(::erradas(c, "a Zorbax e Glorm"), QString());
        // Two terms are withdrawn and one stays, so "Zorbax" and "e" must be reported again.
        // Adding to the old set instead of replacing it would give an empty result here.
        c.defineTermosAceitos({QStringLiteral("glorm")});
        QCOMPARE(::erradas(c, "a Zorbax e Glorm"), QStringLiteral("Zorbax|e"));
    }

    // The dictionary holds abbreviations with their period.
    void abreviaturasDoHunspell_data() {
        QTest::addColumn<QByteArray>("linha");
        QTest::newRow("Máx.") << QByteArray("M\xc3\xa1x. 5 moedas");
        QTest::newRow("Pág.") << QByteArray("P\xc3\xa1g. 2");
        // The whole line has to come out right, so the plain words and the name around the
        // abbreviation must be accepted by the Portuguese dictionary too.
        QTest::newRow("Sr.") << QByteArray("o Sr. Silva chegou");
    }
    void abreviaturasDoHunspell() {
        QFETCH(QByteArray, linha);
        if (!m_portugues)
            m_portugues = std::make_unique<DicionarioHunspell>();
        // Corretor wants to own its dictionary, but the loaded one has to survive for later rows
        // and tests. This wrapper is what gets owned and destroyed, while the calls go through the
        // reference to m_portugues, which must outlive it.
        struct Emprestado : Dicionario {
            Dicionario& d;
            explicit Emprestado(Dicionario& x) : d(x) {}
            bool correta(const QString& p) override { return d.correta(p); }
            QStringList sugestoes(const QString& p, int m) override { return d.sugestoes(p, m); }
        };
        Corretor c(std::make_unique<Emprestado>(*m_portugues));
        QCOMPARE(::erradas(c, linha), QString());
    }

    // The first check wants exactly one suggestion, so no other word of the vocabulary may count
    // as near "espadaa". In the second, seven words each differ from "ax" by one letter and the
    // result is cut to MaxSugestoes, which the comparison pins at five.
    void sugestoes() {
        Corretor c(lista());
        QCOMPARE(c.sugestoes(QStringLiteral("espadaa")), QStringList{QStringLiteral("espada")});
        DicionarioLista muitas({"aa", "ab", "ac", "ad", "ae", "af", "ag"});
        QCOMPARE(muitas.sugestoes(QStringLiteral("ax"), Corretor::MaxSugestoes).size(), 5);
    }

    void ignorarEAdicionar() {
        // The test itself creates neither the "cfg" folder nor a list in it, so the first word
        // added has to be stored starting from nothing.
        const QString arquivo =
            Corretor::caminhoListaPessoal(m_dir->filePath(QStringLiteral("cfg")));
        Corretor c(lista());
        c.carregaListaPessoal(arquivo); // missing: an empty list
        // Each line is spelled once before: the remembered answers must not outlive the word
        // being ignored or added.
        QCOMPARE(::erradas(c, "Xandor tem moedas, xandor"), QStringLiteral("Xandor|xandor"));
        // Ignoring and adding treat letter case differently. Ignoring "Xandor" leaves "xandor"
        // wrong, whereas adding "goblins" below makes "Goblins" right as well.
        c.ignora(QStringLiteral("Xandor"));
        // A name ignored as written: its lower-case form is another word.
        QCOMPARE(::erradas(c, "Xandor tem moedas, xandor"), QStringLiteral("xandor"));
        QCOMPARE(::erradas(c, "Goblins e goblins"), QStringLiteral("Goblins|e|goblins"));
        c.adicionaAoDicionario(QStringLiteral("goblins"));
        QCOMPARE(::erradas(c, "Goblins e goblins"), QStringLiteral("e"));
        // The list holds the added word and a line break and nothing of the ignored one, which
        // lives in this Corretor alone.
        QCOMPARE(conteudo(arquivo), QByteArray("goblins\n"));

        // Next run: the added word stays, the ignored one does not.
        Corretor d(lista());
        d.carregaListaPessoal(arquivo);
        QCOMPARE(::erradas(d, "Xandor goblins"), QStringLiteral("Xandor"));
    }

    // The file is the translator's: lines written by hand or by another running copy stay.
    void listaPessoalPreservada() {
        const QString arquivo = m_dir->filePath(QStringLiteral("DicionarioPessoal.txt"));
        // A list as a person might leave it: a byte order mark, CR LF breaks, an empty line,
        // blanks around a word and no break after the last one. The words must be read without the
        // blanks, while the bytes must come through the later additions untouched.
        QVERIFY(grava(arquivo, "\xEF\xBB\xBF"
                               "Xandor\r\n\r\n  orcs  \r\nelfa"));
        Corretor c(lista());
        c.carregaListaPessoal(arquivo);
        QCOMPARE(::erradas(c, "Xandor orcs elfa"), QString());
        // Another copy adds a word meanwhile.
        QVERIFY(grava(arquivo, conteudo(arquivo) + "\nanões\n"));
        c.adicionaAoDicionario(QString::fromUtf8("mímico"));
        // The earlier lines are byte for byte what they were, and the new word follows the other
        // copy's. It ends in LF, like the lines just before it, although the file starts with CR
        // LF. The literal is split after \xb5 because the "e" that follows is a hexadecimal digit
        // and would be read as part of the escape.
        QCOMPARE(conteudo(arquivo), QByteArray("\xEF\xBB\xBF"
                                               "Xandor\r\n\r\n  orcs  \r\nelfa\nan\xc3\xb5"
                                               "es\nm\xc3\xadmico\n"));
        // c loaded the list before this word was written by the other copy, so adding a word must
        // also take in what the file has gained since.
        QCOMPARE(::erradas(c, "an\xc3\xb5"
                              "es"),
                 QString());
        // A word already there is not written twice.
        c.adicionaAoDicionario(QStringLiteral("elfa"));
        QVERIFY(conteudo(arquivo).endsWith("m\xc3\xadmico\n"));
    }

    // Makes the list fail first on writing and then on reading, and collects both messages before
    // checking anything. A failed check leaves the function at once, so the permissions are put
    // back first; the folder can then be removed and the file read again.
    void listaPessoalErros() {
        const QString arquivo = m_dir->filePath(QStringLiteral("DicionarioPessoal.txt"));
        QVERIFY(grava(arquivo, "Xandor\n"));
        Corretor c(lista());
        c.carregaListaPessoal(arquivo);
        // The folder stays open for others to enter and read but not to write in, and the file
        // loses its write permission too. Neither changing the list in place nor putting a new
        // file beside it is then possible.
        QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner |
                                                         QFile::ReadOther | QFile::ExeOther));
        QVERIFY(QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::ReadOther));
        QString erroGravar, erroLer;
        {
            // Permission bits do not hold root back, so the failing calls run as an ordinary user.
            // The block ends before the permissions are changed again.
            const teste::UsuarioComum usuario;
            if (!usuario.ok)
                QSKIP("cannot act as an ordinary user");
            erroGravar = teste::erroDe([&] { c.adicionaAoDicionario(QStringLiteral("orcs")); });
        }
        // Now the file can be written by its owner but read by nobody ordinary, so a fresh
        // Corretor, as in a new run, fails while loading.
        QVERIFY(QFile::setPermissions(arquivo, QFile::WriteOwner));
        {
            const teste::UsuarioComum usuario;
            Corretor d(lista());
            erroLer = teste::erroDe([&] { d.carregaListaPessoal(arquivo); });
        }
        QVERIFY(QFile::setPermissions(m_dir->path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner));
        // Only the start of the message is compared, with the file's path in it. What follows the
        // prefix is left open, as the text of a system error can differ between machines.
        QVERIFY2(erroGravar.startsWith(
                     QStringLiteral("Não foi possível gravar o dicionário pessoal \"%1\". ")
                         .arg(arquivo)),
                 qPrintable(erroGravar));
        QCOMPARE(conteudo(arquivo), QByteArray("Xandor\n"));
        QCOMPARE(::erradas(c, "orcs"), QString()); // right for this run all the same
        QVERIFY2(
            erroLer.startsWith(
                QStringLiteral("Não foi possível ler o dicionário pessoal \"%1\". ").arg(arquivo)),
            qPrintable(erroLer));
    }

    // Columns are the bytes before, a word the file already has, the word to add and the exact
    // bytes after. An empty known word, used for files without words, skips that check.
    void listaNaCodificacaoDoArquivo_data() {
        QTest::addColumn<QByteArray>("antes");
        QTest::addColumn<QString>("conhecida"); // a word of the file, read as it is
        QTest::addColumn<QString>("nova");
        QTest::addColumn<QByteArray>("depois");
        const QString mimico = QString::fromUtf8("mímico");
        QTest::newRow("UTF-8, LF") << QByteArray("Xandor\nelfa\n") << "elfa" << mimico
                                   << QByteArray("Xandor\nelfa\nm\xc3\xadmico\n");
        // The last word has no line break, so one goes in before the new word: "elfa" becomes
        // "elfa\n", then the word and its own break. Without it the two would join into one.
        QTest::newRow("UTF-8, no final line break")
            << QByteArray("Xandor\nelfa") << "elfa" << mimico
            << QByteArray("Xandor\nelfa\nm\xc3\xadmico\n");
        QTest::newRow("CR LF") << QByteArray("Xandor\r\nelfa\r\n") << "Xandor" << mimico
                               << QByteArray("Xandor\r\nelfa\r\nm\xc3\xadmico\r\n");
        QTest::newRow("CR LF, no final line break")
            << QByteArray("Xandor\r\nelfa") << "elfa" << mimico
            << QByteArray("Xandor\r\nelfa\r\nm\xc3\xadmico\r\n");
        QTest::newRow("UTF-8 with a mark")
            << QByteArray("\xEF\xBB\xBFXandor\r\n") << "Xandor" << mimico
            << QByteArray("\xEF\xBB\xBFXandor\r\nm\xc3\xadmico\r\n");
        // The mark is kept and not repeated. With no line break in the file to copy, LF is used,
        // as it is for the empty file below.
        QTest::newRow("a mark alone") << QByteArray("\xEF\xBB\xBF") << "" << mimico
                                      << QByteArray("\xEF\xBB\xBFm\xc3\xadmico\n");
        QTest::newRow("empty file") << QByteArray() << "" << mimico
                                    << QByteArray("m\xc3\xadmico\n");
        // Saved by an editor as "ANSI": é is one byte.
        QTest::newRow("Windows-1252") << QByteArray("Xandor\r\n\xe9lfico\r\n")
                                      << QString::fromUtf8("élfico") << mimico
                                      << QByteArray("Xandor\r\n\xe9lfico\r\nm\xedmico\r\n");
        // The lengths are given because the text has zero bytes, at which a plain literal would be
        // cut. Before: 2 bytes of mark and 4 characters of 2 bytes make 10. After: "ã", CR and LF
        // add 6, making 16.
        QTest::newRow("UTF-16 little-endian")
            << QByteArray("\xFF\xFEX\0a\0\r\0\n\0", 10) << "Xa" << QString::fromUtf8("ã")
            << QByteArray("\xFF\xFEX\0a\0\r\0\n\0\xe3\0\r\0\n\0", 16);
        // Here the high byte comes first. The 6 bytes gain a break for the unfinished line, the
        // letter and its own break, 2 bytes each, which makes 12.
        QTest::newRow("UTF-16 big-endian, no final line break")
            << QByteArray("\xFE\xFF\0X\0a", 6) << "Xa" << QString::fromUtf8("ã")
            << QByteArray("\xFE\xFF\0X\0a\0\n\0\xe3\0\n", 12);
    }
    // A word added goes at the end of the file in the file's own encoding and line break, on
    // a line of its own; the file's words are read in that encoding too, and the next run
    // reads the new word back.
    void listaNaCodificacaoDoArquivo() {
        QFETCH(QByteArray, antes);
        QFETCH(QString, conhecida);
        QFETCH(QString, nova);
        QFETCH(QByteArray, depois);
        const QString arquivo = m_dir->filePath(QStringLiteral("DicionarioPessoal.txt"));
        QVERIFY(grava(arquivo, antes));
        Corretor c(lista());
        c.carregaListaPessoal(arquivo);
        if (!conhecida.isEmpty())
            QVERIFY(c.correta(conhecida));
        c.adicionaAoDicionario(nova);
        QCOMPARE(conteudo(arquivo), depois);
        // A second Corretor reads the file from scratch, which shows that the bytes written can
        // also be decoded again and that the old words survived the addition.
        Corretor d(lista());
        d.carregaListaPessoal(arquivo);
        QVERIFY(d.correta(nova));
        if (!conhecida.isEmpty())
            QVERIFY(d.correta(conhecida));
    }

    // Adding appends to the file itself: another name of it (a hard link) sees the word, and
    // the file stays the one it was.
    void adicionarAcrescentaAoArquivo() {
        const QString arquivo = m_dir->filePath(QStringLiteral("DicionarioPessoal.txt"));
        const QString outroNome = m_dir->filePath(QStringLiteral("copia.txt"));
        QVERIFY(grava(arquivo, "Xandor\n"));
        // Both names now lead to the same file. Had the word been saved by writing a new file and
        // renaming it over the old one, the second name would still lead to the old contents and
        // the last check would fail.
        QCOMPARE(::link(QFile::encodeName(arquivo).constData(),
                        QFile::encodeName(outroNome).constData()),
                 0);
        Corretor c(lista());
        c.carregaListaPessoal(arquivo);
        c.adicionaAoDicionario(QStringLiteral("orcs"));
        QCOMPARE(conteudo(outroNome), QByteArray("Xandor\norcs\n"));
    }

    // A character the file's 8-bit encoding has no byte for: nothing is written, the message
    // says why, and the word is right for this run.
    void palavraQueACodificacaoNaoEscreve() {
        const QString arquivo = m_dir->filePath(QStringLiteral("DicionarioPessoal.txt"));
        // The byte e9 followed by "l" is not valid UTF-8, which is what makes this list count as
        // Windows-1252. That encoding has "é" but no "ő", so the word added below cannot be
        // written in it.
        const QByteArray antes("Xandor\n\xe9lfico\n");
        QVERIFY(grava(arquivo, antes));
        Corretor c(lista());
        c.carregaListaPessoal(arquivo);
        const QString nova = QString::fromUtf8("Erdős");
        const QString erro = teste::erroDe([&] { c.adicionaAoDicionario(nova); });
        // Both parts matter to the translator: which encoding stands in the way, and that the word
        // holds only until the program closes.
        QVERIFY2(erro.contains(QStringLiteral("Windows-1252")) &&
                     erro.contains(QStringLiteral("só até o programa fechar")),
                 qPrintable(erro));
        QCOMPARE(conteudo(arquivo), antes);
        QVERIFY(c.correta(nova));
    }

    // A list that could not be read when the spelling started is never written to: what it
    // holds is unknown. Once it can be read, the word goes in after its words.
    void listaIlegivelNaoEGravada() {
        const QString arquivo = m_dir->filePath(QStringLiteral("DicionarioPessoal.txt"));
        const QByteArray antes("Xandor\r\nelfa");
        QVERIFY(grava(arquivo, antes));
        // The folder is opened fully to others and the file stays writable, so the system would
        // allow a write. The refusal has to come from the checker, which remembers that its
        // reading failed.
        QVERIFY(QFile::setPermissions(m_dir->path(), QFile::permissions(m_dir->path()) |
                                                         QFile::ReadOther | QFile::WriteOther |
                                                         QFile::ExeOther));
        QVERIFY(QFile::setPermissions(arquivo, QFile::WriteOwner | QFile::WriteOther));
        Corretor c(lista());
        QString aoLer, aoAdicionar;
        {
            const teste::UsuarioComum usuario;
            if (!usuario.ok)
                QSKIP("cannot act as an ordinary user");
            aoLer = teste::erroDe([&] { c.carregaListaPessoal(arquivo); });
            // The same Corretor is used, still marked by the failed load. The word is refused for
            // the file with its own message but accepted for this run, as the checks after the
            // block show.
            aoAdicionar = teste::erroDe([&] { c.adicionaAoDicionario(QStringLiteral("orcs")); });
        }
        QVERIFY(QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY2(aoLer.startsWith(QStringLiteral("Não foi possível ler")), qPrintable(aoLer));
        QVERIFY2(aoAdicionar.contains(QStringLiteral("não foi gravada")) &&
                     aoAdicionar.contains(QStringLiteral("só até o programa fechar")),
                 qPrintable(aoAdicionar));
        QCOMPARE(conteudo(arquivo), antes);
        QVERIFY(c.correta(QStringLiteral("orcs")));
        // Readable again: the file's words come in, and a word added is written after them
        // (the one refused stays refused, as the message said, until it is added again).
        c.adicionaAoDicionario(QStringLiteral("goblins"));
        // The old last line had no break, so it gets CR LF in the file's style before the new
        // word. "orcs" is absent: a refused word is not kept waiting for a later write. "elfa"
        // being right below shows that this addition also read the file.
        QCOMPARE(conteudo(arquivo), QByteArray("Xandor\r\nelfa\r\ngoblins\r\n"));
        QVERIFY(c.correta(QStringLiteral("elfa")));
    }

    // A full disk: the error names the file, and no part of the word stays in it.
    void discoCheio() {
        const QString pasta = m_dir->filePath(QStringLiteral("pequena"));
        QVERIFY(QDir().mkpath(pasta));
        // The file system is limited to 8 KiB, so a full disk is met without filling a real one.
        // Mounting needs rights the test may not have, in which case it is skipped with the
        // system's reason.
        if (::mount("tmpfs", QFile::encodeName(pasta).constData(), "tmpfs", 0, "size=8k") != 0)
            QSKIP(qPrintable(QStringLiteral("tmpfs mount refused: ") +
                             QString::fromLocal8Bit(strerror(errno))));
        // Declared right after the mount so that a check that fails and returns early still
        // unmounts. The detach flag lets this work while something still has a file open there,
        // and the temporary folder can be removed afterwards.
        const auto desmonta =
            qScopeGuard([&] { ::umount2(QFile::encodeName(pasta).constData(), MNT_DETACH); });
        const QString arquivo = pasta + QStringLiteral("/DicionarioPessoal.txt");
        // The list fills the disk but for a few bytes.
        QByteArray antes;
        // The loop stops at 8172 bytes or a little more, the cut makes it exactly 8172, perhaps
        // inside a word, and the line break makes it 8173. That leaves 19 bytes of the 8192.
        for (int i = 0; antes.size() < 8192 - 20; ++i)
            antes += "palavra" + QByteArray::number(i) + '\n';
        antes.truncate(8192 - 20);
        antes += '\n';
        QVERIFY(grava(arquivo, antes));
        QCOMPARE(conteudo(arquivo), antes);
        Corretor c(lista());
        c.carregaListaPessoal(arquivo);
        // 200 letters do not fit in the 19 bytes left, yet the first few could. This is the case
        // where a write can partly succeed before it fails, so whatever went in has to be taken
        // out again for the contents to match.
        const QString longa(200, u'x');
        const QString erro = teste::erroDe([&] { c.adicionaAoDicionario(longa); });
        QVERIFY2(erro.startsWith(
                     QStringLiteral("Não foi possível gravar o dicionário pessoal \"%1\". ")
                         .arg(arquivo)),
                 qPrintable(erro));
        QCOMPARE(conteudo(arquivo), antes);
        QVERIFY(c.correta(longa));
    }

    // These rows go to the real dictionary with no Corretor between, so capitals, hyphens,
    // enclitics and both apostrophes must be handled by DicionarioHunspell itself.
    void hunspellPortugues_data() {
        QTest::addColumn<QString>("palavra");
        QTest::addColumn<bool>("certa");
        QTest::newRow("plain") << QStringLiteral("espada") << true;
        QTest::newRow("accents") << QString::fromUtf8("coração") << true;
        QTest::newRow("sentence start") << QString::fromUtf8("Você") << true;
        QTest::newRow("hyphenated") << QStringLiteral("guarda-chuva") << true;
        QTest::newRow("enclitic") << QString::fromUtf8("encontrá-lo") << true;
        QTest::newRow("apostrophe") << QString::fromUtf8("d'água") << true;
        QTest::newRow("typographic apostrophe") << QString::fromUtf8("d’água") << true;
        QTest::newRow("misspelled") << QStringLiteral("espadaa") << false;
        QTest::newRow("accent missing") << QStringLiteral("coracao") << false;
    }
    void hunspellPortugues() {
        QFETCH(QString, palavra);
        QFETCH(bool, certa);
        // The package is a build dependency: its absence is a failure, not a skip.
        if (!m_portugues)
            m_portugues = std::make_unique<DicionarioHunspell>();
        DicionarioHunspell& d = *m_portugues;
        QCOMPARE(d.codificacao(), QStringLiteral("UTF-8"));
        QCOMPARE(d.correta(palavra), certa);
        // Suggestions are asked for wrong words alone: there must be at least one and no more than
        // the limit. Which ones they are is left open, since that depends on the dictionary
        // installed.
        if (!certa) {
            const QStringList s = d.sugestoes(palavra, Corretor::MaxSugestoes);
            QVERIFY(!s.isEmpty() && s.size() <= Corretor::MaxSugestoes);
        }
    }

    // The base path has no extension and no file is written there, so the constructor must throw.
    // The message has to name the .aff file it looked for and the package to install.
    void dicionarioAusente() {
        const QString base = m_dir->filePath(QStringLiteral("pt_BR"));
        const QString erro = teste::erroDe([&] { DicionarioHunspell d(base); });
        QVERIFY2(erro.contains(base + QStringLiteral(".aff")), qPrintable(erro));
        QVERIFY2(erro.contains(QStringLiteral("Instale o pacote hunspell-pt-br")),
                 qPrintable(erro));
    }

    // A dictionary in Latin-1: the words reach it in its encoding, and a character it cannot
    // write is never swapped for another that would make a wrong word pass.
    void dicionarioLatin1() {
        const QString base = m_dir->filePath(QStringLiteral("latin1"));
        QVERIFY(grava(base + ".aff", "SET ISO8859-1\nTRY aeiou\n"));
        // The first line of a .dic file is the number of entries. "ma?" is there as bait: a
        // conversion that replaced the unwritable "œ" with a question mark would find it and
        // accept "maœ".
        QVERIFY(grava(base + ".dic", "3\ncora\xe7\xe3o\nma?\nem\n"));
        DicionarioHunspell d(base);
        QCOMPARE(d.codificacao(), QStringLiteral("ISO8859-1"));
        QVERIFY(d.correta(QString::fromUtf8("coração")));
        QVERIFY(d.correta(QStringLiteral("ma?"))); // what a lossy conversion would look up
        QVERIFY(!d.correta(QString::fromUtf8("maœ")));
        // The suggestion has to be turned back from Latin-1 into text, so this tests the way out
        // of the dictionary as well as the way in.
        QVERIFY(
            d.sugestoes(QString::fromUtf8("coracão"), 5).contains(QString::fromUtf8("coração")));
    }

    void codificacoes_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("palavra");
        QTest::addColumn<QByteArray>("bytes"); // empty: not writable
        QTest::newRow("UTF-8") << "UTF-8" << QString::fromUtf8("maçã€")
                               << QByteArray("ma\xc3\xa7\xc3\xa3\xe2\x82\xac");
        QTest::newRow("Latin-1") << "ISO8859-1" << QString::fromUtf8("maçã")
                                 << QByteArray("ma\xe7\xe3");
        QTest::newRow("Latin-1 without the euro")
            << "ISO8859-1" << QString::fromUtf8("5€") << QByteArray();
        QTest::newRow("Latin-9 euro and oe")
            << "ISO8859-15" << QString::fromUtf8("€œ") << QByteArray("\xa4\xbd");
        // Latin-9 gives the byte a4 to the euro sign, so "¤" has no byte in it. Treating the
        // encoding as Latin-1 would write a4, which reads back as the euro. The rows also vary the
        // spelling of the names, with and without the hyphen or the "microsoft-" prefix.
        QTest::newRow("Latin-9 without the currency sign")
            << "ISO-8859-15" << QString::fromUtf8("¤") << QByteArray();
        QTest::newRow("Windows-1252")
            << "microsoft-cp1252" << QString::fromUtf8("“œ”") << QByteArray("\x93\x9c\x94");
        QTest::newRow("Windows-1252 without Cyrillic")
            << "cp1252" << QString::fromUtf8("Я") << QByteArray();
    }
    // Looks the encoding up by name, encodes the word and, when that is possible, decodes it
    // again, so the two directions must agree. When encoding fails, what is left in the output is
    // not looked at.
    void codificacoes() {
        QFETCH(QString, nome);
        QFETCH(QString, palavra);
        QFETCH(QByteArray, bytes);
        DicionarioHunspell::Codificacao c;
        QVERIFY(DicionarioHunspell::codificacaoConhecida(nome, c));
        std::string out;
        const bool ok = DicionarioHunspell::codifica(c, palavra, out);
        QCOMPARE(ok, !bytes.isEmpty());
        if (ok) {
            QCOMPARE(QByteArray::fromStdString(out), bytes);
            QCOMPARE(DicionarioHunspell::decodifica(c, out), palavra);
        }
    }

    // An unknown encoding is refused in both places: the lookup returns false, and loading a
    // dictionary that declares it throws an error with the name. The files are otherwise complete,
    // so the SET line is what the error is about.
    void codificacaoDesconhecida() {
        DicionarioHunspell::Codificacao c;
        QVERIFY(!DicionarioHunspell::codificacaoConhecida(QStringLiteral("KOI8-R"), c));
        const QString base = m_dir->filePath(QStringLiteral("koi8"));
        QVERIFY(grava(base + ".aff", "SET KOI8-R\n"));
        QVERIFY(grava(base + ".dic", "1\nx\n"));
        QVERIFY(
            teste::erroDe([&] { DicionarioHunspell d(base); }).contains(QStringLiteral("KOI8-R")));
    }
};

// Supplies main() with an application object that needs no display. The generated moc file has to
// be included here because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_GUILESS_MAIN(TestOrtografia)
#include "tst_ortografia.moc"
