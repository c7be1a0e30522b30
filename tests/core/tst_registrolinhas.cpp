// SPDX-License-Identifier: GPL-3.0-or-later
#include "../comum/erros.h"
#include "../comum/usuariocomum.h"
#include "core/error.h"
#include "core/marcas/registrolinhas.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "arquivosteste.h"
#include <memory>
#include <optional>

using vr::marcas::RegistroLinhas;

namespace {

// Pairs of one real game file's lines (freeciv's pt_BR catalogue, see tests/data/jogos), as the
// editor holds them: a line left as the English stands ("%d byte"), a translated one.
struct Par {
    QByteArray en, pt;
};

QList<QByteArray> linhasDe(const QString& nome) {
    QByteArray bytes = teste::lerArquivo(QStringLiteral(VELARUNE_TEST_DATA "/jogos/") + nome);
    bytes.replace("\r\n", "\n");
    return bytes.split('\n');
}

// The first pair of lines equal in both files and the first that differ, both non-empty.
std::pair<Par, Par> paresReais() {
    const QList<QByteArray> en = linhasDe(QStringLiteral("freeciv_EN.txt"));
    const QList<QByteArray> pt = linhasDe(QStringLiteral("freeciv_BR.txt"));
    std::optional<Par> igual, traduzida;
    for (qsizetype i = 0; i < std::min(en.size(), pt.size()); ++i) {
        if (en[i].trimmed().isEmpty())
            continue;
        if (en[i] == pt[i] && !igual)
            igual = Par{en[i], pt[i]};
        if (en[i] != pt[i] && !pt[i].trimmed().isEmpty() && !traduzida)
            traduzida = Par{en[i], pt[i]};
    }
    if (!igual || !traduzida)
        qFatal("the freeciv fixture lost its lines");
    return {*igual, *traduzida};
}

} // namespace

class TestRegistroLinhas : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_texto; // the Portuguese file
    Par m_igual, m_traduzida;

    QString arquivo() const { return RegistroLinhas::caminhoPara(m_texto); }

private slots:
    void initTestCase() { std::tie(m_igual, m_traduzida) = paresReais(); }
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_texto = m_dir->filePath(QStringLiteral("dialogos_BR.txt"));
        teste::gravaArquivo(m_texto, m_traduzida.pt + "\r\n");
    }

    void caminho_data() {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("absolute") << "/jogo/texto/dialogos_BR.txt"
                                  << "/jogo/texto/.velarune/dialogos_BR.txt.json";
        QTest::newRow("dotted path") << "/jogo/./texto/../texto/Menu BR.ini"
                                     << "/jogo/texto/.velarune/Menu BR.ini.json";
        QTest::newRow("relative") << "dialogos_BR.txt"
                                  << QDir::current().filePath(".velarune/dialogos_BR.txt.json");
        QTest::newRow("no file yet") << ""
                                     << "";
    }
    void caminho() {
        QFETCH(QString, arquivo);
        QFETCH(QString, esperado);
        QCOMPARE(RegistroLinhas::caminhoPara(arquivo), esperado);
    }

    // What each mark is tied to: the two lines' exact content, on both sides, wherever the
    // line stands; and all of it back after closing the program.
    void idaEVolta() {
        RegistroLinhas a(m_texto);
        a.carrega(); // no file yet: empty
        QVERIFY(a.vazio());
        a.defineCorreta(m_igual.en, m_igual.pt, true);
        a.silencia(m_traduzida.en, m_traduzida.pt, {"numeros", "pontuacao"}, true);
        a.defineARevisar(m_traduzida.en, m_traduzida.pt, QStringLiteral("Old line"));
        a.salva();
        QVERIFY(QFile::exists(arquivo()));

        RegistroLinhas b(m_texto);
        b.carrega();
        QVERIFY(b.correta(m_igual.en, m_igual.pt));
        QCOMPARE(b.corretas(), 1);
        QVERIFY(!b.correta(m_traduzida.en, m_traduzida.pt));
        QCOMPARE(b.silenciados(m_traduzida.en, m_traduzida.pt),
                 QStringList({"numeros", "pontuacao"}));
        QCOMPARE(b.silenciados(m_igual.en, m_igual.pt), QStringList());
        QCOMPARE(b.aRevisar(m_traduzida.en, m_traduzida.pt), QStringLiteral("Old line"));
        QCOMPARE(b.aRevisar(m_igual.en, m_igual.pt), std::nullopt);
        // The same bytes split otherwise between the two lines are another pair.
        QVERIFY(!b.correta(m_igual.en + m_igual.pt.left(2), m_igual.pt.mid(2)));

        // Silencing one name again, and letting one speak, leave the others.
        b.silencia(m_traduzida.en, m_traduzida.pt, {"numeros", "marcadores"}, true);
        b.silencia(m_traduzida.en, m_traduzida.pt, {"pontuacao"}, false);
        QCOMPARE(b.silenciados(m_traduzida.en, m_traduzida.pt),
                 QStringList({"marcadores", "numeros"}));
    }

    void lapsa_data() {
        QTest::addColumn<QByteArray>("en");
        QTest::addColumn<QByteArray>("pt");
        QTest::newRow("Portuguese edited") << QByteArray() << QByteArray("s");
        QTest::newRow("English edited") << QByteArray("!") << QByteArray();
        QTest::newRow("a blank added at the end") << QByteArray() << QByteArray(" ");
        QTest::newRow("a line break's CR kept") << QByteArray("\r") << QByteArray();
    }
    // Any change to either line, blanks included, is another pair of lines.
    void lapsa() {
        QFETCH(QByteArray, en);
        QFETCH(QByteArray, pt);
        RegistroLinhas r(m_texto);
        r.defineCorreta(m_igual.en, m_igual.pt, true);
        r.silencia(m_igual.en, m_igual.pt, {"brancos"}, true);
        QVERIFY(r.correta(m_igual.en, m_igual.pt));
        QVERIFY(!r.correta(m_igual.en + en, m_igual.pt + pt));
        QCOMPARE(r.silenciados(m_igual.en + en, m_igual.pt + pt), QStringList());
    }

    // Known by content: whichever line of the file holds the pair (it moved, or two lines say
    // the same), and a copy of the translation folder elsewhere, find the mark.
    void copiaDaPasta() {
        RegistroLinhas a(m_texto);
        a.defineCorreta(m_igual.en, m_igual.pt, true);
        a.salva();
        const QString outra = m_dir->filePath(QStringLiteral("outra máquina"));
        QVERIFY(QDir().mkpath(outra));
        QProcess cp;
        cp.start(QStringLiteral("cp"),
                 {QStringLiteral("-a"), m_dir->path() + "/.velarune", m_texto, outra});
        QVERIFY(cp.waitForFinished() && cp.exitCode() == 0);
        RegistroLinhas b(outra + QStringLiteral("/dialogos_BR.txt"));
        b.carrega();
        QVERIFY(b.correta(m_igual.en, m_igual.pt));
        // Another file of the same folder has a store of its own.
        RegistroLinhas c(m_dir->filePath(QStringLiteral("menus_BR.txt")));
        c.carrega();
        QVERIFY(c.vazio());
    }

    // What was marked on a text of no file goes into the store of the name it is saved under,
    // beside what that store holds.
    void acrescenta() {
        RegistroLinhas semNome{QString()};
        semNome.defineCorreta(m_igual.en, m_igual.pt, true);
        semNome.silencia(m_traduzida.en, m_traduzida.pt, {"numeros"}, true);
        semNome.salva(); // no file: nothing written, no error
        RegistroLinhas a(m_texto);
        a.silencia(m_traduzida.en, m_traduzida.pt, {"brancos"}, true);
        a.salva();
        RegistroLinhas b(m_texto);
        b.carrega();
        b.acrescenta(semNome);
        QVERIFY(b.correta(m_igual.en, m_igual.pt));
        QCOMPARE(b.corretas(), 1);
        QCOMPARE(b.silenciados(m_traduzida.en, m_traduzida.pt),
                 QStringList({"brancos", "numeros"}));
    }

    // Nothing left: the file goes, and the hidden folder with it when it is empty.
    void vazioApagaArquivo() {
        RegistroLinhas a(m_texto);
        a.defineCorreta(m_igual.en, m_igual.pt, true);
        a.salva();
        a.defineCorreta(m_igual.en, m_igual.pt, false);
        QVERIFY(a.vazio());
        QCOMPARE(a.corretas(), 0);
        a.salva();
        QVERIFY(!QFile::exists(arquivo()));
        QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral(".velarune"))));
        a.salva(); // nothing to remove: no error
    }

    // Fields, names and top-level parts this version does not know stay through a save; an
    // entry keeps them after its own marks are gone.
    void desconhecidosFicam() {
        RegistroLinhas a(m_texto);
        a.silencia(m_igual.en, m_igual.pt, {"numeros"}, true);
        const QString chave = RegistroLinhas::digest(m_igual.en, m_igual.pt);
        const QString outra = RegistroLinhas::digest("x", "y");
        teste::gravaArquivo(
            arquivo(), QStringLiteral("{\"formato\": \"velarune-marcas-linhas\", \"versao\": 1, "
                                      "\"projeto\": {\"perfil\": \"wesnoth\"}, \"linhas\": {"
                                      "\"%1\": {\"silenciados\": [\"glossario\", \"numeros\"], "
                                      "\"nota\": \"ver com a equipe\"}, "
                                      "\"%2\": {\"futuro\": [1, 2]}}}")
                           .arg(chave, outra)
                           .toUtf8());
        a.carrega();
        a.silencia(m_igual.en, m_igual.pt, {"numeros"}, false);
        a.defineCorreta(m_traduzida.en, m_traduzida.pt, true);
        a.salva();
        const QJsonObject raiz = QJsonDocument::fromJson(teste::lerArquivo(arquivo())).object();
        QCOMPARE(raiz.value("projeto").toObject().value("perfil").toString(), "wesnoth");
        const QJsonObject linhas = raiz.value("linhas").toObject();
        QCOMPARE(linhas.value(chave).toObject().value("nota").toString(), "ver com a equipe");
        QCOMPARE(a.silenciados(m_igual.en, m_igual.pt), QStringList({"glossario"}));
        QCOMPARE(linhas.value(outra).toObject().value("futuro").toArray().size(), 2);
        QVERIFY(linhas.value(RegistroLinhas::digest(m_traduzida.en, m_traduzida.pt))
                    .toObject()
                    .value("correta")
                    .toBool());
    }

    void danificado_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("porque");
        QTest::newRow("not JSON") << QByteArray("{\"formato\": ") << QStringLiteral("no byte");
        QTest::newRow("another JSON file")
            << QByteArray("{\"arquivos\": {}}")
            << QStringLiteral("não é um arquivo de marcas de linhas");
        QTest::newRow("lines not a map")
            << QByteArray("{\"formato\": \"velarune-marcas-linhas\", \"versao\": 1, "
                          "\"linhas\": []}")
            << QStringLiteral("falta a lista de linhas");
        QTest::newRow("an entry not an object")
            << QByteArray("{\"formato\": \"velarune-marcas-linhas\", \"versao\": 1, "
                          "\"linhas\": {\"ab\": {\"correta\": true}, \"cd\": 3}}")
            << QStringLiteral("a entrada \"cd\" não é um objeto");
    }
    // A damaged store is copied aside before anything can write over it, and starts empty.
    void danificado() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, porque);
        teste::gravaArquivo(arquivo(), bytes);
        RegistroLinhas a(m_texto);
        const QString erro = teste::erroDe([&] { a.carrega(); });
        QVERIFY2(
            erro.startsWith(QStringLiteral("As marcas das linhas em \"%1\" estão danificadas (")
                                .arg(arquivo())),
            qPrintable(erro));
        QVERIFY2(erro.contains(porque), qPrintable(erro));
        QVERIFY2(erro.contains(arquivo() + QStringLiteral(".danificado")), qPrintable(erro));
        QVERIFY(a.vazio());
        QCOMPARE(a.corretas(), 0);
        a.defineCorreta(m_igual.en, m_igual.pt, true);
        a.salva();
        QCOMPARE(teste::lerArquivo(arquivo() + QStringLiteral(".danificado")), bytes);
        RegistroLinhas b(m_texto);
        b.carrega();
        QVERIFY(b.correta(m_igual.en, m_igual.pt));
    }

    void naoGravaOQueNaoLeu_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("aoLer");
        QTest::newRow("unreadable") << "ilegivel"
                                    << "Não foi possível ler";
        QTest::newRow("damaged, no copy aside") << "semCopia"
                                                << "não puderam ser copiadas";
        QTest::newRow("newer version") << "nova"
                                       << "versão mais nova";
    }
    // A store whose entries could not be taken in is never written over: the new mark holds
    // for this run, the message says why it is not kept, and the file keeps every entry.
    void naoGravaOQueNaoLeu() {
        QFETCH(QString, caso);
        QFETCH(QString, aoLer);
        QByteArray antes;
        const QString pasta = QFileInfo(arquivo()).absolutePath();
        if (caso == "ilegivel") {
            RegistroLinhas b(m_texto);
            b.defineCorreta(m_traduzida.en, m_traduzida.pt, true);
            b.salva();
            antes = teste::lerArquivo(arquivo());
            for (const QString& p : {m_dir->path(), pasta})
                QVERIFY(QFile::setPermissions(p, QFile::permissions(p) | QFile::ReadOther |
                                                     QFile::WriteOther | QFile::ExeOther));
            QVERIFY(QFile::setPermissions(arquivo(), QFile::WriteOwner | QFile::WriteOther));
        } else if (caso == "semCopia") {
            antes = "{\"formato\": \"velarune-marcas-linhas\", \"lin";
            teste::gravaArquivo(arquivo(), antes);
            // A folder where the copy would go: it can be neither removed nor written.
            QVERIFY(QDir().mkpath(arquivo() + QStringLiteral(".danificado/x")));
        } else {
            antes = "{\"formato\": \"velarune-marcas-linhas\", \"versao\": 2, \"linhas\": {}}";
            teste::gravaArquivo(arquivo(), antes);
        }
        QString aoCarregar, aoSalvar;
        {
            // Root reads every file: the unreadable one is met as an ordinary user.
            std::optional<teste::UsuarioComum> usuario;
            if (caso == "ilegivel" && !usuario.emplace().ok)
                QSKIP("cannot act as an ordinary user");
            RegistroLinhas a(m_texto);
            aoCarregar = teste::erroDe([&] { a.carrega(); });
            a.defineCorreta(m_igual.en, m_igual.pt, true);
            aoSalvar = teste::erroDe([&] { a.salva(); });
            QVERIFY(a.correta(m_igual.en, m_igual.pt)); // still marked for this run
        }
        QVERIFY(QFile::setPermissions(arquivo(), QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY2(aoCarregar.contains(aoLer), qPrintable(aoCarregar));
        QVERIFY2(aoSalvar.contains(arquivo()) && aoSalvar.contains(QStringLiteral("gravad")),
                 qPrintable(aoSalvar));
        QCOMPARE(teste::lerArquivo(arquivo()), antes);
    }

    // Read again once it can be: the entries of the file and of this run are both kept.
    void legivelDeNovo() {
        {
            RegistroLinhas b(m_texto);
            b.defineCorreta(m_traduzida.en, m_traduzida.pt, true);
            b.salva();
        }
        const QString pasta = QFileInfo(arquivo()).absolutePath();
        for (const QString& p : {m_dir->path(), pasta})
            QVERIFY(QFile::setPermissions(p, QFile::permissions(p) | QFile::ReadOther |
                                                 QFile::ExeOther));
        QVERIFY(QFile::setPermissions(arquivo(), QFile::WriteOwner));
        RegistroLinhas a(m_texto);
        {
            const teste::UsuarioComum usuario;
            if (!usuario.ok)
                QSKIP("cannot act as an ordinary user");
            QVERIFY(!teste::erroDe([&] { a.carrega(); }).isEmpty());
        }
        QVERIFY(QFile::setPermissions(arquivo(), QFile::ReadOwner | QFile::WriteOwner));
        a.defineCorreta(m_igual.en, m_igual.pt, true);
        a.salva();
        RegistroLinhas c(m_texto);
        c.carrega();
        QVERIFY(c.correta(m_igual.en, m_igual.pt));
        QVERIFY(c.correta(m_traduzida.en, m_traduzida.pt));
        QCOMPARE(c.corretas(), 2);
    }

    // A folder closed to writing: the error names the file, and the old store stays.
    void pastaFechada() {
        RegistroLinhas a(m_texto);
        a.defineCorreta(m_igual.en, m_igual.pt, true);
        a.salva();
        const QByteArray antes = teste::lerArquivo(arquivo());
        const QString pasta = QFileInfo(arquivo()).absolutePath();
        QVERIFY(QFile::setPermissions(arquivo(), QFile::ReadOwner | QFile::ReadOther |
                                                     QFile::WriteOwner | QFile::WriteOther));
        QVERIFY(QFile::setPermissions(m_dir->path(), QFile::permissions(m_dir->path()) |
                                                         QFile::ReadOther | QFile::ExeOther));
        QVERIFY(QFile::setPermissions(pasta, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                 QFile::ExeOther));
        QString erro;
        {
            const teste::UsuarioComum usuario;
            if (!usuario.ok)
                QSKIP("cannot act as an ordinary user");
            a.defineCorreta(m_traduzida.en, m_traduzida.pt, true);
            erro = teste::erroDe([&] { a.salva(); });
        }
        QVERIFY(
            QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY2(erro.startsWith(
                     QStringLiteral("Não foi possível gravar as marcas das linhas em \"%1\". ")
                         .arg(arquivo())),
                 qPrintable(erro));
        QCOMPARE(teste::lerArquivo(arquivo()), antes);
    }
};

QTEST_GUILESS_MAIN(TestRegistroLinhas)
#include "tst_registrolinhas.moc"
