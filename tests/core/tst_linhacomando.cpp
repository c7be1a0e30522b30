// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/linhacomando.h"
#include "core/glossary/arquivos.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QProcessEnvironment>
#include <QtTest>

using namespace vr;
using Acao = linhacomando::Pedido::Acao;

// QTest keeps the cells of a data table by metatype, so Acao is declared as one before the first
// addColumn<Acao>. The macro specializes a template and has to stand at global scope, outside the
// namespace below.
Q_DECLARE_METATYPE(Acao)

#ifdef VELARUNE_EXECUTAVEL
namespace {

// The environment of a run with no display, in the C.UTF-8 locale.
QProcessEnvironment ambienteSemJanela() {
    // Starts from the caller's environment rather than an empty one, so that variables such as
    // PATH and the library search path still reach the program.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes with the display variables: if a value such as "offscreen" were
    // inherited, a run that wrongly created a window would still succeed and the tests could not
    // notice it.
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(v));
    // The tests decode the output as UTF-8 and compare accented text such as "opção", so the
    // program has to run under a UTF-8 locale whatever the caller's language is.
    env.insert("LANG", "C.UTF-8");
    return env;
}

// The real program run with no display, its settings and data folders in a temporary folder of
// the test's own (`dir`), so the user's are never touched. With `copia`, the program run is a
// copy placed in that folder: it keeps its memory and glossary there, beside its settings.
struct ProgramaSemJanela {
    // Declared before `exe` because members are initialized in declaration order and the
    // initializer of `exe` calls dir.filePath(). Its destructor removes the folder with all that
    // the runs left there, so the object must outlive the last look at those files.
    QTemporaryDir dir;
    QString exe;

    // The result of the copy is not looked at here, since a constructor cannot use QVERIFY; a
    // failed copy leaves no file at `exe`, which pronto() then reports. The copy can be run
    // because QFile::copy carries the permissions over.
    explicit ProgramaSemJanela(bool copia)
        : exe(copia ? dir.filePath("velarune") : QStringLiteral(VELARUNE_EXECUTAVEL)) {
        if (copia && dir.isValid())
            QFile::copy(QStringLiteral(VELARUNE_EXECUTAVEL), exe);
    }
    // To be checked with QVERIFY before the first roda(): it covers a temporary folder that could
    // not be made, a copy that failed and a program path that does not exist.
    bool pronto() const { return dir.isValid() && QFileInfo::exists(exe); }

    // The exit status (-1 for a crash or a run that does not end), with what it wrote.
    int roda(const QStringList& args, QByteArray* saida, QByteArray* erro) const {
        QProcess p;
        QProcessEnvironment env = ambienteSemJanela();
        // Both folders lie under `dir` and are not created here. A test can therefore look under
        // "dados" afterwards to see whether the program wrote to its data folder.
        env.insert("XDG_DATA_HOME", dir.filePath("dados"));
        env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        p.setProcessEnvironment(env);
        p.start(exe, args);
        // The limit is 60 seconds. The wait also fails when the program cannot be started; in both
        // cases `saida` and `erro` keep what they held before, and the QProcess destructor kills a
        // program still running.
        if (!p.waitForFinished(60000))
            return -1;
        *saida = p.readAllStandardOutput();
        *erro = p.readAllStandardError();
        // exitCode() means something only after a normal exit. The tests expect statuses from 0 to
        // 3, so -1 cannot be taken for an expected result.
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    // The same run with its output decoded from UTF-8, for comparing text; the byte form serves
    // JSON, CSV and exact line ends. The pointer types choose the overload, so the inner call with
    // QByteArray pointers reaches the other one. When the run does not end, both strings come back
    // empty.
    int roda(const QStringList& args, QString* saida, QString* erro) const {
        QByteArray s, e;
        const int status = roda(args, &s, &e);
        *saida = QString::fromUtf8(s);
        *erro = QString::fromUtf8(e);
        return status;
    }
};

} // namespace
#endif

// Tests the command line at two levels. The table-driven slots pass argument lists to
// linhacomando::analisa, or file lists to planeja, and compare the fields of the result; the slots
// that start the program judge it by exit status, output and the files it leaves. QTest pairs a
// slot with the one of the same name plus "_data" and runs it once per row. The slots share no
// fields: each long program test makes its own ProgramaSemJanela, and the order of steps matters
// only inside a test. Without VELARUNE_EXECUTAVEL the program tests are skipped.
class TestLinhaComando : public QObject {
    Q_OBJECT

private slots:
    void analisa_data() {
        QTest::addColumn<QStringList>("args"); // after the program's name
        QTest::addColumn<Acao>("acao");
        QTest::addColumn<QStringList>("arquivos");
        // A piece of the expected message, looked for with contains() and only on error rows. An
        // empty piece accepts any message, as in the row "value for a flag", where just the
        // refusal matters.
        QTest::addColumn<QString>("erro");

        QTest::newRow("nothing") << QStringList() << Acao::Abrir << QStringList() << "";
        QTest::newRow("files in order") << QStringList{"a_EN.txt", "/x/b.txt"} << Acao::Abrir
                                        << QStringList{"a_EN.txt", "/x/b.txt"} << "";
        QTest::newRow("--help") << QStringList{"--help"} << Acao::Ajuda << QStringList() << "";
        QTest::newRow("-h") << QStringList{"-h"} << Acao::Ajuda << QStringList() << "";
        QTest::newRow("--version")
            << QStringList{"--version"} << Acao::Versao << QStringList() << "";
        // Help only prints, whatever else is given with it.
        QTest::newRow("help after a file and the version")
            << QStringList{"a.txt", "-v", "--help"} << Acao::Ajuda << QStringList() << "";
        // The valid "a.txt" before the bad option is not handed back: an error comes with an empty
        // file list, so a caller cannot open half of a wrong command line.
        QTest::newRow("unknown long option") << QStringList{"a.txt", "--frob"} << Acao::Erro
                                             << QStringList() << "opção desconhecida: --frob";
        QTest::newRow("unknown short option")
            << QStringList{"-x"} << Acao::Erro << QStringList() << "opção desconhecida: -x";
        // A value where none is taken is a wrong command line, never a file named "x".
        QTest::newRow("value for a flag")
            << QStringList{"--help=x"} << Acao::Erro << QStringList() << "";
        // The file a user really has: a name starting with a dash, after "--".
        QTest::newRow("dash file after --")
            << QStringList{"--", "-notas_BR.txt", "--help"} << Acao::Abrir
            << QStringList{"-notas_BR.txt", "--help"} << "";
        // With no letter after it, "-" is not an option, and it stays in the list as a file name
        // even without "--" before it.
        QTest::newRow("lone dash is a name")
            << QStringList{"-"} << Acao::Abrir << QStringList{"-"} << "";
    }
    void analisa() {
        QFETCH(QStringList, args);
        QFETCH(Acao, acao);
        QFETCH(QStringList, arquivos);
        QFETCH(QString, erro);
        // analisa takes the whole argument list with the program's name first. Without "velarune"
        // in front, the first real argument would stand in that place.
        const linhacomando::Pedido p = linhacomando::analisa(QStringList{"velarune"} + args);
        QCOMPARE(p.acao, acao);
        QCOMPARE(p.arquivos, arquivos);
        if (acao == Acao::Erro) {
            QVERIFY(!p.erro.isEmpty());
            // The program prints the message on one line after "velarune: " and puts the usage
            // text below it, as the row "unknown option" of executavel_data shows, so the message
            // may not bring a line break of its own.
            QVERIFY(!p.erro.contains(u'\n'));
            QVERIFY2(p.erro.contains(erro), qPrintable(p.erro));
        }
    }

    void planeja_data() {
        QTest::addColumn<QStringList>("arquivos");
        // Each digit is the number of a pane: 0 for _EN, 1 for _SP, 2 for _BR. The digits follow
        // the order in which the files are opened, not the order of the panes.
        QTest::addColumn<QString>("paineis"); // the pane of each file opened, in order
        QTest::addColumn<QStringList>("semPainel");

        QTest::newRow("one marked file") << QStringList{"/t/a_SP.txt"} << "1" << QStringList();
        QTest::newRow("one unmarked file") << QStringList{"/t/a.txt"} << "0" << QStringList();
        // BR, EN, SP give 2, 0, 1, hence "201": the plan keeps the order given and does not sort
        // by pane.
        QTest::newRow("three marked, any order")
            << QStringList{"/t/a_BR.txt", "/t/a_EN.txt", "/t/a_SP.txt"} << "201" << QStringList();
        // The marked file keeps its pane though the unmarked one was given first.
        QTest::newRow("unmarked before marked")
            << QStringList{"/t/x.txt", "/t/a_EN.txt"} << "10" << QStringList();
        // a_SP.txt holds pane 1 by its marker, so x.txt takes 0 and y.txt, finding 0 and 1 taken,
        // gets 2.
        QTest::newRow("unmarked fill the free panes in order")
            << QStringList{"/t/x.txt", "/t/a_SP.txt", "/t/y.txt"} << "012" << QStringList();
        // Panes 1 and 2 are free, yet b_EN.txt is not moved there: a marked file goes to its own
        // language's pane or to none.
        QTest::newRow("two with one marker")
            << QStringList{"/t/a_EN.txt", "/t/b_EN.txt"} << "0" << QStringList{"/t/b_EN.txt"};
        // With no markers the first three files fill panes 0, 1 and 2, and the fourth is reported
        // rather than replacing one of them.
        QTest::newRow("a fourth file")
            << QStringList{"/t/1.txt", "/t/2.txt", "/t/3.txt", "/t/4.txt"} << "012"
            << QStringList{"/t/4.txt"};
        // The marker is read from the whole path, letter case included, as the open command
        // reads it.
        QTest::newRow("marker in a folder")
            << QStringList{"/t/jogo_BR/a.txt"} << "2" << QStringList();
        // "_br" does not count as a marker, so the file is placed as an unmarked one, in the first
        // free pane, 0, and not in pane 2.
        QTest::newRow("lower-case marker is none")
            << QStringList{"/t/a_br.txt"} << "0" << QStringList();
    }
    void planeja() {
        QFETCH(QStringList, arquivos);
        QFETCH(QString, paineis);
        QFETCH(QStringList, semPainel);
        const linhacomando::Plano plano = linhacomando::planeja(arquivos);
        QString vistos;
        QStringList abertos;
        for (const auto& a : plano.abrir) {
            // One digit per file keeps the string readable in a failure and unambiguous, as long
            // as the values of `idioma` stay below 10.
            vistos += QString::number(int(a.idioma));
            abertos << a.arquivo;
        }
        QCOMPARE(vistos, paineis);
        QCOMPARE(plano.semPainel, semPainel);
        // Every file is either opened once or reported, in the order given.
        QStringList todos = abertos + plano.semPainel;
        // Equal sizes and one occurrence of each given path together prove that nothing was
        // dropped, doubled or invented. A row must therefore not list the same path twice, as the
        // count would then be 2.
        QCOMPARE(todos.size(), arquivos.size());
        for (const QString& a : arquivos)
            QCOMPARE(todos.count(a), 1);
    }

    // The memory's exchange: one file, no panes to open beside it.
    void analisaTmx_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<Acao>("acao");
        QTest::addColumn<QString>("arquivoTmx");
        // Compared on all rows of this table. The empty text of the successful rows matches
        // anything, so there it is the action that tells success from failure.
        QTest::addColumn<QString>("erro");

        QTest::newRow("import") << QStringList{"--importar-tmx", "m.tmx"} << Acao::ImportarTmx
                                << "m.tmx" << "";
        QTest::newRow("export with =") << QStringList{"--exportar-tmx=/x/s.tmx"}
                                       << Acao::ExportarTmx << "/x/s.tmx" << "";
        // A name starting with a dash is the option's value, not another option.
        QTest::newRow("dash file") << QStringList{"--importar-tmx", "-m.tmx"} << Acao::ImportarTmx
                                   << "-m.tmx" << "";
        // The file was already given when "-h" is met, but help comes back with an empty
        // arquivoTmx, so nothing is left to act on.
        QTest::newRow("help wins") << QStringList{"--importar-tmx", "m.tmx", "-h"} << Acao::Ajuda
                                   << "" << "";
        QTest::newRow("no file") << QStringList{"--importar-tmx"} << Acao::Erro << ""
                                 << "--importar-tmx precisa de ARQ";
        // An import with an export and the same option given twice get the same refusal: one run
        // does one exchange, and neither file name is handed back.
        QTest::newRow("both") << QStringList{"--importar-tmx", "a.tmx", "--exportar-tmx", "b.tmx"}
                              << Acao::Erro << "" << "apenas uma";
        QTest::newRow("twice") << QStringList{"--importar-tmx", "a.tmx", "--importar-tmx", "b.tmx"}
                               << Acao::Erro << "" << "apenas uma";
        QTest::newRow("with a pane file")
            << QStringList{"--importar-tmx", "a.tmx", "b_BR.txt"} << Acao::Erro << ""
            << "não abre arquivos";
    }
    void analisaTmx() {
        QFETCH(QStringList, args);
        QFETCH(Acao, acao);
        QFETCH(QString, arquivoTmx);
        QFETCH(QString, erro);
        const linhacomando::Pedido p = linhacomando::analisa(QStringList{"velarune"} + args);
        QCOMPARE(p.acao, acao);
        QCOMPARE(p.arquivoTmx, arquivoTmx);
        // Holds for the refused rows too: "b_BR.txt" in the row "with a pane file" does not reach
        // `arquivos`.
        QVERIFY(p.arquivos.isEmpty());
        QVERIFY2(p.erro.contains(erro), qPrintable(p.erro));
    }

    // The checker and the statistics: one path, their options only with them.
    void analisaProjeto_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<Acao>("acao");
        QTest::addColumn<QString>("caminho");
        // Carried as an int because, of the enums used here, only Acao is declared as a metatype;
        // both sides of the comparison are cast.
        QTest::addColumn<int>("formato");
        QTest::addColumn<QString>("perfil");
        QTest::addColumn<QString>("erro");
        using F = linhacomando::Pedido::Formato;
        // With no --formato the form is Texto, and with no --perfil the profile is empty, which
        // leaves the choice to the program.
        QTest::newRow("check a folder") << QStringList{"--verificar", "/t/mod"} << Acao::Verificar
                                        << "/t/mod" << int(F::Texto) << "" << "";
        QTest::newRow("check as json with a profile")
            << QStringList{"--verificar", "a_EN.txt", "--perfil", "rpg", "--formato", "json"}
            << Acao::Verificar << "a_EN.txt" << int(F::Json) << "rpg" << "";
        // The option comes before the action it belongs to, so whether it is allowed can be
        // decided only after the whole line is read.
        QTest::newRow("statistics as csv")
            << QStringList{"--formato=csv", "--estatisticas", "/t"} << Acao::Estatisticas << "/t"
            << int(F::Csv) << "" << "";
        // On error rows the path, form and profile cells are mere filler: analisaProjeto returns
        // before comparing them.
        QTest::newRow("unknown form") << QStringList{"--verificar", "/t", "--formato", "xml"}
                                      << Acao::Erro << "" << 0 << "" << "formato desconhecido: xml";
        QTest::newRow("profile with the statistics")
            << QStringList{"--estatisticas", "/t", "--perfil", "rpg"} << Acao::Erro << "" << 0
            << "" << "--perfil vale apenas com --verificar";
        QTest::newRow("form alone") << QStringList{"--formato", "json", "a_EN.txt"} << Acao::Erro
                                    << "" << 0 << "" << "valem apenas com";
        QTest::newRow("both at once") << QStringList{"--verificar", "/a", "--estatisticas", "/b"}
                                      << Acao::Erro << "" << 0 << "" << "apenas um";
        QTest::newRow("with a pane file") << QStringList{"--verificar", "/a", "b_BR.txt"}
                                          << Acao::Erro << "" << 0 << "" << "não abrem arquivos";
        QTest::newRow("with a TMX") << QStringList{"--verificar", "/a", "--importar-tmx", "m.tmx"}
                                    << Acao::Erro << "" << 0 << "" << "TMX vai sozinha";
        QTest::newRow("no path") << QStringList{"--verificar"} << Acao::Erro << "" << 0 << ""
                                 << "--verificar precisa de CAMINHO";
        // "--estatisticas=" does give a value, an empty one, so its message differs from the
        // "precisa de CAMINHO" of the row above, where no value follows at all.
        QTest::newRow("empty path") << QStringList{"--estatisticas="} << Acao::Erro << "" << 0
                                    << "" << "está vazio";
    }
    void analisaProjeto() {
        QFETCH(QStringList, args);
        QFETCH(Acao, acao);
        QFETCH(QString, caminho);
        QFETCH(int, formato);
        QFETCH(QString, perfil);
        QFETCH(QString, erro);
        const linhacomando::Pedido p = linhacomando::analisa(QStringList{"velarune"} + args);
        QCOMPARE(p.acao, acao);
        QVERIFY2(p.erro.contains(erro), qPrintable(p.erro));
        if (acao == Acao::Erro)
            return;
        QCOMPARE(p.caminho, caminho);
        QCOMPARE(int(p.formato), formato);
        QCOMPARE(p.perfil, perfil);
        QVERIFY(p.arquivos.isEmpty());
    }

    // The checker and the statistics through the real program with no display, on a folder
    // of real game text: each exit status, and the forms a script reads.
    void projetoSemJanela() {
#ifndef VELARUNE_EXECUTAVEL
        QSKIP("built without the program");
#else
        // A copy is used because a later step imports a TMX: the memory it makes then lies in
        // `dir`, where the test can check that it was absent before.
        const ProgramaSemJanela programa(true);
        QVERIFY(programa.pronto());
        const QTemporaryDir& dir = programa.dir;
        // mkpath comes first because QFile::copy does not create folders. QVERIFY inside a lambda
        // returns from the lambda alone: the failure is recorded, but the test goes on with its
        // next step.
        auto copia = [&](const QString& de, const QString& para) {
            QDir().mkpath(QFileInfo(para).absolutePath());
            QVERIFY(QFile::copy(de, para));
        };
        const QString jogos = QStringLiteral(VELARUNE_TEST_DATA "/jogos/");
        const QString mod = dir.filePath("mod");
        // The files go one level down, into "unidades", so that the report has to show a path
        // relative to the folder given and not a bare file name.
        for (const char* l : {"EN", "SP", "BR"})
            copia(jogos + "wesnoth_" + l + ".txt", mod + "/unidades/wesnoth_" + l + ".txt");
        // Takes a full path, unlike the `escreve` lambdas of the other tests. The QFile closes at
        // the end of the lambda, so the bytes are on disk before the program runs.
        auto grava = [&](const QString& nome, const QByteArray& bytes) {
            QDir().mkpath(QFileInfo(nome).absolutePath());
            QFile f(nome);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        // Both files have two lines and keep the code %d, so the checker has nothing to warn
        // about. There is no Spanish file, which must not count as a warning or as an unread file.
        grava(dir.filePath("limpo/a_EN.txt"), "Hello.\r\nGold: %d\r\n");
        grava(dir.filePath("limpo/a_BR.txt"), "Olá.\r\nOuro: %d\r\n");

        QByteArray saida, erro;
        // No warning: 0, and the counts.
        QCOMPARE(programa.roda({"--verificar", dir.filePath("limpo")}, &saida, &erro), 0);
        // The English file and its Portuguese companion count as one file, not two.
        QVERIFY2(saida.endsWith("1 arquivo(s), 0 aviso(s), 0 não lido(s)\n"), saida.constData());
        // The real game text has warnings: 1, each with file and line.
        QCOMPARE(programa.roda({"--verificar", mod, "--formato", "json"}, &saida, &erro), 1);
        const QJsonObject v = QJsonDocument::fromJson(saida).object();
        QVERIFY(v.value("total_avisos").toInt() > 0);
        const QJsonObject primeiro = v.value("avisos").toArray().first().toObject();
        QCOMPARE(primeiro.value("arquivo").toString(), QStringLiteral("unidades/wesnoth_EN.txt"));
        QVERIFY(primeiro.value("linha").toInt() >= 1);
        // Warnings belong to the report on standard output; standard error stays empty, so a
        // script can tell findings from failures.
        QCOMPARE(erro, QByteArray());
        // One English file with its companions.
        QCOMPARE(programa.roda({"--verificar", dir.filePath("limpo/a_EN.txt"), "--formato", "csv"},
                      &saida, &erro), 0);
        // With no warnings the CSV is its header line alone, ended by CRLF, so a reader still gets
        // the column names.
        QCOMPARE(saida, QByteArray("arquivo,linha,verificacao,mensagem,ingles,portugues\r\n"));
        // A file that cannot be read: 3, the others still checked.
        grava(dir.filePath("mod/quebrado_EN.txt"), "x\r\n");
        // A folder under the file's name cannot be opened as a file whoever runs the test, whereas
        // removing read permission would not stop root.
        QVERIFY(QDir().mkpath(dir.filePath("mod/quebrado_BR.txt")));
        // The wesnoth files still give warnings, which alone would mean 1: an unreadable file
        // outranks them with 3. The broken pair stays in `mod`, which is why the profile runs
        // below use mod + "/unidades".
        QCOMPARE(programa.roda({"--verificar", mod}, &saida, &erro), 3);
        QVERIFY2(erro.contains("quebrado_BR.txt"), erro.constData());
        QVERIFY(saida.contains("unidades/wesnoth_EN.txt:"));
        QCOMPARE(programa.roda({"--verificar", dir.filePath("nada")}, &saida, &erro), 3);
        // The profile: guessed from the codes (wesnoth's drops the context the game strips),
        // or the one named; an unknown name is a bad command line.
        QCOMPARE(programa.roda({"--verificar", mod + "/unidades"}, &saida, &erro), 1);
        // Kept as the yardstick: naming "wesnoth" must give the same bytes, and "geral" more
        // lines, which shows that the guess was really wesnoth and not the general profile.
        const QByteArray adivinhado = saida;
        QCOMPARE(programa.roda({"--verificar", mod + "/unidades", "--perfil", "wesnoth"}, &saida, &erro), 1);
        QCOMPARE(saida, adivinhado);
        QCOMPARE(programa.roda({"--verificar", mod + "/unidades", "--perfil", "geral"}, &saida, &erro), 1);
        QVERIFY(saida.count('\n') > adivinhado.count('\n'));
        // `mod` still holds the unreadable file, yet the status is 2 and not 3: the unknown name
        // decides the result.
        QCOMPARE(programa.roda({"--verificar", mod, "--perfil", "nada"}, &saida, &erro), 2);
        QVERIFY2(erro.contains("perfil de verificação desconhecido: nada"), erro.constData());
        // A bad command line: 2.
        QCOMPARE(programa.roda({"--verificar", mod, "--formato", "xml"}, &saida, &erro), 2);
        // The path has to be a folder or an English file; a Portuguese one counts as a wrong
        // command line, although it exists and can be read.
        QCOMPARE(programa.roda({"--verificar", dir.filePath("limpo/a_BR.txt")}, &saida, &erro), 2);

        // The statistics, without a memory: no analysis; nothing made in the data folder.
        QCOMPARE(programa.roda({"--estatisticas", dir.filePath("limpo"), "--formato", "json"}, &saida,
                      &erro), 0);
        QJsonObject total = QJsonDocument::fromJson(saida).object().value("total").toObject();
        QCOMPARE(total.value("entradas").toInt(), 2);
        QCOMPARE(total.value("traduzidas").toInt(), 2);
        // "Hello." and "Gold: %d" make two words: the code %d is not counted.
        QCOMPARE(total.value("palavras").toInt(), 2);
        // isNull() is false for a key that is absent, so this asks for "analise" to be present
        // with the value null.
        QVERIFY(total.value("analise").isNull());
        // Has to come before the import below, which creates this file. Asking for statistics must
        // not leave an empty memory behind.
        QVERIFY(!QFileInfo::exists(dir.filePath("memoria.sqlite")));
        // With a memory: the analysis of the untranslated entries.
        grava(dir.filePath("t.tmx"),
              "<?xml version=\"1.0\"?>\n<tmx version=\"1.4\"><header srclang=\"en\"/><body>"
              "<tu><tuv xml:lang=\"en\"><seg>Open the door.</seg></tuv>"
              "<tuv xml:lang=\"pt-BR\"><seg>Abra a porta.</seg></tuv></tu></body></tmx>");
        QCOMPARE(programa.roda({"--importar-tmx", dir.filePath("t.tmx")}, &saida, &erro), 0);
        // Four lines with no Portuguese companion, one for each class of the analysis. "Open the
        // door." is in the memory as it stands, "Open the door!" differs in its last character and
        // falls in 95-99, the first "Dragons" has no match, and the second repeats the first.
        grava(dir.filePath("limpo/b_EN.txt"), "Open the door.\r\nOpen the door!\r\nDragons\r\n"
                                              "Dragons\r\n");
        QCOMPARE(programa.roda({"--estatisticas", dir.filePath("limpo"), "--formato", "json"}, &saida,
                      &erro), 0);
        total = QJsonDocument::fromJson(saida).object().value("total").toObject();
        const QJsonObject analise = total.value("analise").toObject();
        QCOMPARE(analise.value("exatas").toInt(), 1);
        QCOMPARE(analise.value("95-99").toInt(), 1);
        QCOMPARE(analise.value("repeticoes").toInt(), 1);
        QCOMPARE(analise.value("sem_correspondencia").toInt(), 1);
        // The four classes of one entry each add up to this total. The two translated entries of
        // a_EN.txt take no part in the analysis.
        QCOMPARE(total.value("nao_traduzidas").toInt(), 4);
#endif
    }

    // The glossary's exchange, as the memory's: one file, nothing else on the line.
    void analisaGlossario_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<Acao>("acao");
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("erro");
        QTest::newRow("import") << QStringList{"--importar-glossario", "g.tbx"}
                                << Acao::ImportarGlossario << "g.tbx" << "";
        QTest::newRow("export with =") << QStringList{"--exportar-glossario=/x/g.tsv"}
                                       << Acao::ExportarGlossario << "/x/g.tsv" << "";
        QTest::newRow("no file") << QStringList{"--exportar-glossario"} << Acao::Erro << ""
                                 << "--exportar-glossario precisa de ARQ";
        // The two options differ, but an import and an export still exclude each other, as they do
        // for the TMX.
        QTest::newRow("twice")
            << QStringList{"--importar-glossario", "a.tbx", "--exportar-glossario", "b.tbx"}
            << Acao::Erro << "" << "apenas uma importação ou exportação de glossário por vez";
        QTest::newRow("with a TMX exchange")
            << QStringList{"--importar-glossario", "a.tbx", "--importar-tmx", "b.tmx"}
            << Acao::Erro << "" << "apenas uma importação ou exportação por vez";
        QTest::newRow("with a pane file")
            << QStringList{"--importar-glossario", "a.tbx", "b_BR.txt"} << Acao::Erro << ""
            << "de glossário não abre arquivos";
    }
    void analisaGlossario() {
        QFETCH(QStringList, args);
        QFETCH(Acao, acao);
        QFETCH(QString, arquivo);
        QFETCH(QString, erro);
        const linhacomando::Pedido p = linhacomando::analisa(QStringList{"velarune"} + args);
        QCOMPARE(p.acao, acao);
        QCOMPARE(p.arquivoGlossario, arquivo);
        // Also true for the row "with a TMX exchange": "b.tmx" was on the line, but a refused line
        // hands back neither file.
        QVERIFY(p.arquivoTmx.isEmpty());
        QVERIFY(p.arquivos.isEmpty());
        QVERIFY2(p.erro.contains(erro), qPrintable(p.erro));
    }

    // The update to a new version: the two English files, an output folder and a report.
    void analisaVersao_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<Acao>("acao");
        QTest::addColumn<QStringList>("arquivos");
        QTest::addColumn<QString>("pasta");
        QTest::addColumn<QString>("relatorio");
        QTest::addColumn<QString>("erro");
        QTest::newRow("two files") << QStringList{"--atualizar-versao", "v1_EN.txt", "v2_EN.txt"}
                                   << Acao::AtualizarVersao
                                   << QStringList{"v1_EN.txt", "v2_EN.txt"} << "" << "" << "";
        // The two English files are taken in the order they stand, old then new, even with options
        // between them; swapping them would turn the update round.
        QTest::newRow("folder and report, any order")
            << QStringList{"--relatorio", "r.json", "v1_EN.txt", "--atualizar-versao",
                           "v2_EN.txt", "--saida", "/x/novo"}
            << Acao::AtualizarVersao << QStringList{"v1_EN.txt", "v2_EN.txt"} << "/x/novo"
            << "r.json" << "";
        // The update needs exactly two files; one and three are refused with the same message,
        // which names both places.
        QTest::newRow("one file") << QStringList{"--atualizar-versao", "v1_EN.txt"} << Acao::Erro
                                  << QStringList() << "" << "" << "ANTIGO_EN e NOVO_EN";
        QTest::newRow("three files")
            << QStringList{"--atualizar-versao", "a_EN.txt", "b_EN.txt", "c_EN.txt"} << Acao::Erro
            << QStringList() << "" << "" << "ANTIGO_EN e NOVO_EN";
        QTest::newRow("folder without the update")
            << QStringList{"--saida", "/x", "a_EN.txt"} << Acao::Erro << QStringList() << ""
            << "" << "só servem com --atualizar-versao";
        QTest::newRow("with a TMX import")
            << QStringList{"--atualizar-versao", "a_EN.txt", "b_EN.txt", "--importar-tmx", "m.tmx"}
            << Acao::Erro << QStringList() << "" << "" << "não se junta";
        // One file would be refused by the count, but help is settled first, so the row expects
        // Ajuda and no error.
        QTest::newRow("help wins") << QStringList{"--atualizar-versao", "a_EN.txt", "-h"}
                                   << Acao::Ajuda << QStringList() << "" << "" << "";
    }
    void analisaVersao() {
        QFETCH(QStringList, args);
        QFETCH(Acao, acao);
        QFETCH(QStringList, arquivos);
        QFETCH(QString, pasta);
        QFETCH(QString, relatorio);
        QFETCH(QString, erro);
        const linhacomando::Pedido p = linhacomando::analisa(QStringList{"velarune"} + args);
        QCOMPARE(p.acao, acao);
        QCOMPARE(p.arquivos, arquivos);
        // Compared on error rows as well: for "--saida /x" without the update, the folder comes
        // back empty and not as "/x".
        QCOMPARE(p.pastaSaida, pasta);
        QCOMPARE(p.arquivoRelatorio, relatorio);
        QVERIFY2(p.erro.contains(erro), qPrintable(p.erro));
    }

    // The update through the real program with no display: the new files written beside the
    // new English file in their old files' own encodings and line ends, the changed line kept
    // to review in the new Portuguese file's store, the JSON report; a second run refuses to
    // write over what the first wrote and changes nothing; without the Portuguese companion
    // nothing is done.
    void atualizaVersaoSemJanela() {
#ifndef VELARUNE_EXECUTAVEL
        QSKIP("built without the program");
#else
        const ProgramaSemJanela programa(false);
        QVERIFY(programa.pronto());
        const QTemporaryDir& dir = programa.dir;
        auto escreve = [&](const QString& nome, const QByteArray& bytes) {
            QDir().mkpath(QFileInfo(dir.filePath(nome)).absolutePath());
            QFile f(dir.filePath(nome));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        auto le = [&](const QString& nome) {
            QFile f(dir.filePath(nome));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
        };
        escreve("v1/jogo_EN.txt", "Start\r\nLevel 3\r\nOld entry\r\nQuit\r\n");
        escreve("v1/jogo_SP.txt", "Iniciar\r\nNivel 3\r\nEntrada vieja\r\nSalir\r\n");
        // UTF-8 with LF line ends: the new Portuguese file keeps both.
        escreve("v1/jogo_BR.txt", "Começar\nNível 3\nEntrada antiga\nSair\n");
        // Against v1, "Start" and "Quit" are unchanged, "Level 3" became "Level 4", "Credits" is
        // new and "Old entry" is gone: the 2, 1, 1 and 1 of the summary. "Start" slips from the
        // first line to the second but is not counted as moved, since its order among the kept
        // lines is the same.
        escreve("v2/jogo_EN.txt", "Credits\r\nStart\r\nLevel 4\r\nQuit\r\n");
        QString saida, erro;
        const QStringList args{"--atualizar-versao", dir.filePath("v1/jogo_EN.txt"),
                               dir.filePath("v2/jogo_EN.txt"), "--relatorio",
                               dir.filePath("r.json")};
        QCOMPARE(programa.roda(args, &saida, &erro), 0);
        QCOMPARE(erro, QString());
        QVERIFY2(saida.contains("2 inalteradas (0 movidas), 1 alteradas a revisar, 1 novas, "
                                "1 removidas"),
                 qPrintable(saida));
        // The new entry "Credits" gets an empty line, so the translation keeps line for line with
        // the English. "Nível 3" becomes "Nível 4": the number is carried over, and the line still
        // waits for review.
        QCOMPARE(le("v2/jogo_BR.txt"), QByteArray("\nComeçar\nNível 4\nSair\n"));
        QCOMPARE(le("v2/jogo_SP.txt"), QByteArray("\r\nIniciar\r\nNivel 4\r\nSalir\r\n"));
        // The store keeps the old English text of the changed line, so the reviewer can see what
        // the translation was made from.
        QVERIFY2(le("v2/.velarune/jogo_BR.txt.json").contains("\"aRevisar\": \"Level 3\""),
                 le("v2/.velarune/jogo_BR.txt.json").constData());
        const QJsonObject r = QJsonDocument::fromJson(le("r.json")).object();
        // Positions count from 0 in the old file: "Old entry" is its third line, hence 2. In
        // "linhas" below, index 2 is "Level 4", the third line of the new file.
        QCOMPARE(r.value("removidas").toArray(), QJsonArray({2}));
        QCOMPARE(r.value("linhas").toArray().at(2).toObject().value("estado").toString(),
                 QStringLiteral("alterada"));

        // Different content replaces the first run's result, because that run would write the same
        // bytes again and an overwrite could not be seen.
        escreve("v2/jogo_BR.txt", "meu trabalho\n");
        QCOMPARE(programa.roda(args, &saida, &erro), 1);
        QVERIFY2(erro.startsWith("velarune: já existe, e nada foi gravado: "), qPrintable(erro));
        QCOMPARE(le("v2/jogo_BR.txt"), QByteArray("meu trabalho\n"));

        // The output goes to the unused folder "v3"; with the default place, the files already in
        // "v2" could cause the refusal and hide the one tested here.
        QVERIFY(QFile::remove(dir.filePath("v1/jogo_BR.txt")));
        QCOMPARE(programa.roda({"--atualizar-versao", dir.filePath("v1/jogo_EN.txt"),
                       dir.filePath("v2/jogo_EN.txt"), "--saida", dir.filePath("v3")},
                      &saida, &erro),
                 1);
        QVERIFY2(erro.contains("não há tradução em português"), qPrintable(erro));
#endif
    }

    // The list is kept by hand: an option added to the program is checked here only once its text
    // is added. Each piece includes the name of its value, and a failure prints the piece that is
    // missing.
    void helpNamesEveryOption() {
        const QString ajuda = linhacomando::textoAjuda();
        QVERIFY(ajuda.startsWith(linhacomando::textoUso()));
        for (const char* opcao :
             {"-h, --help", "-v, --version", "--importar-tmx ARQ", "--exportar-tmx ARQ",
              "--importar-glossario ARQ", "--exportar-glossario ARQ", "--atualizar-versao",
              "--saida PASTA", "--relatorio ARQ.json", "--verificar CAMINHO",
              "--estatisticas CAMINHO", "--perfil NOME", "--formato FORMATO"})
            QVERIFY2(ajuda.contains(QLatin1String(opcao)), opcao);
        QVERIFY(ajuda.endsWith(u'\n'));
    }

    // The real program, with no display at all: it must answer without opening a window.
    void executavel_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("saida");
        QTest::addColumn<QString>("erro");

        // The expected text comes from the same functions the parser tests use, so these rows
        // check that the program prints it whole, to the right stream and with the right status,
        // not its wording.
        QTest::newRow("--help") << QStringList{"--help"} << 0 << linhacomando::textoAjuda() << "";
        QTest::newRow("--version")
            << QStringList{"--version"} << 0 << linhacomando::textoVersao() << "";
        // A wrong command line gives status 2, leaves standard output empty and puts both message
        // and usage on standard error.
        QTest::newRow("unknown option")
            << QStringList{"--frob", "a_EN.txt"} << 2 << ""
            << "velarune: opção desconhecida: --frob\n" + linhacomando::textoUso();
    }
    void executavel() {
#ifndef VELARUNE_EXECUTAVEL
        QSKIP("built without the program");
#else
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, saida);
        QFETCH(QString, erro);
        QProcess p;
        p.setProcessEnvironment(ambienteSemJanela());
        p.start(QStringLiteral(VELARUNE_EXECUTAVEL), args);
        QVERIFY(p.waitForFinished(30000));
        // Checked before the exit code, which has no meaning after a crash.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), status);
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), saida);
        QCOMPARE(QString::fromUtf8(p.readAllStandardError()), erro);
#endif
    }

    // Import and export through the real program with no display: a copy of the program in a
    // folder of its own keeps its memory there (beside its settings), so the user's memory is
    // never touched. A TMX imported, exported and imported again gives the same pairs; a
    // broken file is refused with a message and a failure status, and changes nothing.
    void tmxSemJanela() {
#ifndef VELARUNE_EXECUTAVEL
        QSKIP("built without the program");
#else
        const ProgramaSemJanela programa(true);
        QVERIFY(programa.pronto());
        const QTemporaryDir& dir = programa.dir;
        auto escreve = [&](const QString& nome, const QByteArray& bytes) {
            QFile f(dir.filePath(nome));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        // The first unit uses the codes "EN-us" and "pt_BR", so letter case, region and underscore
        // have to be accepted. The second pairs English with French and has nothing for this
        // memory: 1 taken, 1 ignored.
        escreve("a.tmx", "<?xml version=\"1.0\"?>\n<tmx version=\"1.4\"><header srclang=\"en\"/>"
                         "<body><tu><tuv xml:lang=\"EN-us\"><seg>Open the door.</seg></tuv>"
                         "<tuv xml:lang=\"pt_BR\"><seg>Abra a porta.</seg></tuv></tu>"
                         "<tu><tuv xml:lang=\"en\"><seg>Hi</seg></tuv>"
                         "<tuv xml:lang=\"fr\"><seg>Salut</seg></tuv></tu></body></tmx>");
        // The <tu> is never closed, so the file is not well-formed XML and has to be refused as a
        // whole.
        escreve("quebrado.tmx", "<tmx version=\"1.4\"><body><tu></body></tmx>");
        QString saida, erro;
        QCOMPARE(programa.roda({"--importar-tmx", dir.filePath("a.tmx")}, &saida, &erro), 0);
        QVERIFY2(saida.startsWith("1 unidades tomadas, 1 ignoradas."), qPrintable(saida));
        QCOMPARE(erro, QString());
        // Beside the copy's settings, not in the data folder.
        QVERIFY(QFileInfo::exists(dir.filePath("memoria.sqlite")));
        QVERIFY(!QFileInfo::exists(dir.filePath("dados/Velarune/memoria.sqlite")));

        QCOMPARE(programa.roda({"--importar-tmx", dir.filePath("quebrado.tmx")}, &saida, &erro), 1);
        QCOMPARE(saida, QString());
        QVERIFY2(erro.startsWith("velarune: ") && erro.contains("quebrado.tmx"), qPrintable(erro));

        // Run after the refused import: still one unit, so the broken file neither added to the
        // memory nor emptied it.
        QCOMPARE(programa.roda({"--exportar-tmx", dir.filePath("b.tmx")}, &saida, &erro), 0);
        QVERIFY2(saida.startsWith("1 unidades tomadas"), qPrintable(saida));
        QFile b(dir.filePath("b.tmx"));
        QVERIFY(b.open(QIODevice::ReadOnly));
        const QByteArray exportado = b.readAll();
        QVERIFY(exportado.contains("Open the door."));
        QVERIFY(exportado.contains("Abra a porta."));
        QVERIFY(!exportado.contains("Hi"));

        // The folder "sem/pasta" does not exist; the export has to fail with a message rather than
        // report success.
        QCOMPARE(programa.roda({"--exportar-tmx", dir.filePath("sem/pasta/c.tmx")}, &saida, &erro), 1);
        QVERIFY(!erro.isEmpty());
#endif
    }

    // The glossary through the real program with no display, in a copy of its own folder: a
    // TBX imported and exported gives back the same entries; a broken file is refused with its
    // line, a failure status, and nothing of it kept.
    void glossarioSemJanela() {
#ifndef VELARUNE_EXECUTAVEL
        QSKIP("built without the program");
#else
        const ProgramaSemJanela programa(true);
        QVERIFY(programa.pronto());
        const QTemporaryDir& dir = programa.dir;
        const QString tbx = QStringLiteral(VELARUNE_TEST_DATA "/glossario/freeciv_glossario.tbx");
        QString saida, erro;
        QCOMPARE(programa.roda({"--importar-glossario", tbx}, &saida, &erro), 0);
        QVERIFY2(saida.startsWith("44 termos lidos: 44 novos"), qPrintable(saida));
        QCOMPARE(erro, QString());
        QVERIFY(QFileInfo::exists(dir.filePath("glossario.sqlite")));

        QFile quebrado(dir.filePath("quebrado.tsv"));
        QVERIFY(quebrado.open(QIODevice::WriteOnly));
        quebrado.write("ore\tminério\nsó inglês\n");
        // Closed before the run, as QFile buffers its writes and the program could otherwise read
        // an incomplete file.
        quebrado.close();
        QCOMPARE(programa.roda({"--importar-glossario", quebrado.fileName()}, &saida, &erro), 1);
        QCOMPARE(saida, QString());
        QVERIFY2(erro.startsWith("velarune: ") && erro.contains("quebrado.tsv: Linha 2: falta a "
                                                               "tradução"),
                 qPrintable(erro));

        const QString volta = dir.filePath("volta.tbx");
        QCOMPARE(programa.roda({"--exportar-glossario", volta}, &saida, &erro), 0);
        // 44 and not 45: the pair "ore" from the refused file did not enter the glossary.
        QCOMPARE(saida, QStringLiteral("44 termos exportados.\n"));
        // Joins the fields of each entry into one string, with a different mark before each field,
        // so that QCOMPARE can compare whole lists and show the first entry that differs. The
        // order of the entries counts too.
        auto entradas = [](const QString& caminho) {
            QStringList out;
            for (const vr::glossario::Entrada& e : vr::glossario::leArquivo(caminho).entradas)
                out << e.ingles + '=' + e.traducoes.join('|') + '!' + e.proibidas.join('|') + '#' +
                           e.nota + '@' + e.classe;
            return out;
        };
        QCOMPARE(entradas(volta), entradas(tbx));
        // Importing its own export again changes nothing.
        QCOMPARE(programa.roda({"--importar-glossario", volta}, &saida, &erro), 0);
        QVERIFY2(saida.startsWith("44 termos lidos: 0 novos, 0 atualizados, 44 já iguais."),
                 qPrintable(saida));
#endif
    }

    // Without VELARUNE_VERSAO_ARQUIVO the body is empty and the test passes without checking
    // anything. The macro has to be a string literal, since it is joined to its neighbours at
    // compile time.
    void versionIsTheProjects() {
#ifdef VELARUNE_VERSAO_ARQUIVO
        QCOMPARE(linhacomando::textoVersao(),
                 QStringLiteral("velarune " VELARUNE_VERSAO_ARQUIVO "\n"));
#endif
    }
};

// Creates a QCoreApplication and not a GUI one, so the test itself runs without a display. The
// .moc included after it is needed because the Q_OBJECT class is defined in this .cpp and not in a
// header.
QTEST_GUILESS_MAIN(TestLinhaComando)
#include "tst_linhacomando.moc"
