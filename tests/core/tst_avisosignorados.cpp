// SPDX-License-Identifier: GPL-3.0-or-later
#include "../comum/erros.h"
#include "../comum/usuariocomum.h"
#include "core/checks/avisosignorados.h"
#include "core/error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <sched.h>
#include <sys/mount.h>
#include "arquivosteste.h"

using namespace vr::checks;

namespace {

const QByteArray En("You have 3 coins.");
const QByteArray Pt("Voc\xc3\xaa tem tr\xc3\xaas moedas.");

} // namespace

class TestAvisosIgnorados : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_texto; // a Portuguese file the list names

    QString lista() const { return m_dir->filePath(QStringLiteral("AvisosIgnorados.json")); }

private slots:
    void initTestCase() {
        // Mounts made by a test stay inside this process's own mount namespace where allowed.
        if (::unshare(CLONE_NEWNS) == 0)
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
    }
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_texto = m_dir->filePath(QStringLiteral("dialogos_BR.txt"));
        teste::gravaArquivo(m_texto, "x\r\n");
    }

    // What survives closing the program, and what a silence is tied to.
    void idaEVolta() {
        AvisosIgnorados a(lista());
        a.carrega(); // no file yet: an empty list
        QVERIFY(!a.temAlgum(m_texto));
        a.ignora(m_texto, Numeros | Pontuacao, Pt, En);

        AvisosIgnorados b(lista());
        b.carrega();
        QVERIFY(b.ignorado(m_texto, Numeros, Pt, En));
        QVERIFY(b.ignorado(m_texto, Pontuacao, Pt, En));
        QVERIFY(!b.ignorado(m_texto, Marcadores, Pt, En));
        QCOMPARE(b.filtra(m_texto, Numeros | Marcadores, Pt, En), Verificacoes(Marcadores));
        // Another spelling of the same file's path finds it.
        QVERIFY(b.ignorado(m_dir->path() + QStringLiteral("/./dialogos_BR.txt"), Numeros, Pt, En));
        // Editing either line, or another file, brings the warning back.
        QVERIFY(!b.ignorado(m_texto, Numeros, Pt + "!", En));
        QVERIFY(!b.ignorado(m_texto, Numeros, Pt, En + " "));
        QVERIFY(!b.ignorado(m_dir->filePath(QStringLiteral("outro_BR.txt")), Numeros, Pt, En));
        // The same bytes split otherwise between the two lines are other lines.
        QVERIFY(!b.ignorado(m_texto, Numeros, Pt + En.left(3), En.mid(3)));

        // A pane without a file: nothing to keep the silence by.
        b.ignora(QString(), Numeros, Pt, En);
        QVERIFY(!b.ignorado(QString(), Numeros, Pt, En));

        b.restaura(m_texto, Numeros, Pt, En);
        AvisosIgnorados c(lista());
        c.carrega();
        QVERIFY(!c.ignorado(m_texto, Numeros, Pt, En));
        QVERIFY(c.ignorado(m_texto, Pontuacao, Pt, En));
        c.restaura(m_texto, Pontuacao, Pt, En);
        QVERIFY(!c.temAlgum(m_texto));
    }

    // Entries of checks this version does not know stay through a save.
    void entradasDesconhecidasFicam() {
        const QString arquivo = AvisosIgnorados::chaveArquivo(m_texto);
        teste::gravaArquivo(lista(), QStringLiteral("{\"formato\": \"velarune-avisos-ignorados\", "
                                              "\"versao\": 1, \"arquivos\": {\"%1\": "
                                              "[\"ortografia:abc\"]}}")
                                   .arg(arquivo)
                                   .toUtf8());
        AvisosIgnorados a(lista());
        a.carrega();
        a.ignora(m_texto, Brancos, Pt, En);
        QVERIFY(teste::lerArquivo(lista()).contains("\"ortografia:abc\""));
    }

    void danificada_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("porque");
        QTest::newRow("not JSON") << QByteArray("{\"formato\": ") << QStringLiteral("no byte");
        QTest::newRow("another JSON file")
            << QByteArray("{\"a\": 1}") << QStringLiteral("não é uma lista de avisos ignorados");
        QTest::newRow("files not a map")
            << QByteArray(
                   "{\"formato\": \"velarune-avisos-ignorados\", \"versao\": 1, \"arquivos\": []}")
            << QStringLiteral("falta a lista de arquivos");
        QTest::newRow("a file's entry not a list")
            << QByteArray("{\"formato\": \"velarune-avisos-ignorados\", \"versao\": 1, "
                          "\"arquivos\": {\"/a\": [\"x\"], \"/b\": 3}}")
            << QStringLiteral("a entrada de \"/b\" não é uma lista");
    }
    // A damaged list is kept aside before anything can write over it.
    void danificada() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, porque);
        teste::gravaArquivo(lista(), bytes);
        AvisosIgnorados a(lista());
        const QString erro = teste::erroDe([&] { a.carrega(); });
        QVERIFY2(
            erro.startsWith(QStringLiteral("A lista de avisos ignorados \"%1\" está danificada (")
                                .arg(lista())),
            qPrintable(erro));
        QVERIFY2(erro.contains(porque), qPrintable(erro));
        QVERIFY2(erro.contains(lista() + QStringLiteral(".danificado")), qPrintable(erro));
        QVERIFY(!a.temAlgum(QStringLiteral("/a")));
        a.ignora(m_texto, Numeros, Pt, En);
        QCOMPARE(teste::lerArquivo(lista() + QStringLiteral(".danificado")), bytes);
    }

    void versaoMaisNova() {
        const QByteArray nova("{\"formato\": \"velarune-avisos-ignorados\", \"versao\": 2, "
                              "\"arquivos\": {}, \"novidade\": true}");
        teste::gravaArquivo(lista(), nova);
        AvisosIgnorados a(lista());
        QVERIFY(teste::erroDe([&] { a.carrega(); }).contains(QStringLiteral("versão mais nova")));
        QVERIFY(teste::erroDe([&] {
                    a.ignora(m_texto, Numeros, Pt, En);
                }).contains(QStringLiteral("não será alterada")));
        QCOMPARE(teste::lerArquivo(lista()), nova);
        QVERIFY(a.ignorado(m_texto, Numeros, Pt, En)); // still silenced for this run
    }

    void ilegivel() {
        teste::gravaArquivo(lista(), "{}");
        // The folder open to all, the file closed to reading.
        QVERIFY(QFile::setPermissions(m_dir->path(), QFile::permissions(m_dir->path()) |
                                                         QFile::ReadOther | QFile::ExeOther));
        QVERIFY(QFile::setPermissions(lista(), QFile::WriteOwner));
        const teste::UsuarioComum usuario;
        if (!usuario.ok)
            QSKIP("cannot act as an ordinary user");
        AvisosIgnorados a(lista());
        const QString erro = teste::erroDe([&] { a.carrega(); });
        QVERIFY2(erro.startsWith(
                     QStringLiteral("Não foi possível ler a lista de avisos ignorados \"%1\". ")
                         .arg(lista())),
                 qPrintable(erro));
    }

    void naoGravaOQueNaoLeu_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("aoLer");
        QTest::newRow("unreadable") << "ilegivel" << "Não foi possível ler";
        QTest::newRow("damaged, no copy aside") << "semCopia" << "não pôde ser copiada";
    }
    // A list whose entries could not be taken in is never written over: the new silence holds
    // for this run, the message says why it is not kept, and the file keeps every entry.
    void naoGravaOQueNaoLeu() {
        QFETCH(QString, caso);
        QFETCH(QString, aoLer);
        QByteArray antes;
        if (caso == "ilegivel") {
            AvisosIgnorados b(lista());
            b.ignora(m_texto, Numeros, Pt, En);
            antes = teste::lerArquivo(lista());
            // The folder open to all, the file to writing alone.
            QVERIFY(QFile::setPermissions(m_dir->path(), QFile::permissions(m_dir->path()) |
                                                             QFile::ReadOther | QFile::WriteOther |
                                                             QFile::ExeOther));
            QVERIFY(QFile::setPermissions(lista(), QFile::WriteOwner | QFile::WriteOther));
        } else {
            antes = "{\"formato\": \"velarune-avisos-ignorados\", \"arq";
            teste::gravaArquivo(lista(), antes);
            // A folder where the copy would go: it can be neither removed nor written.
            QVERIFY(QDir().mkpath(lista() + QStringLiteral(".danificado/x")));
        }
        QString aoCarregar, aoIgnorar;
        {
            // Root reads every file: the unreadable one is met as an ordinary user.
            std::optional<teste::UsuarioComum> usuario;
            if (caso == "ilegivel" && !usuario.emplace().ok)
                QSKIP("cannot act as an ordinary user");
            AvisosIgnorados a(lista());
            aoCarregar = teste::erroDe([&] { a.carrega(); });
            aoIgnorar = teste::erroDe([&] { a.ignora(m_texto, Brancos, Pt, En); });
            QVERIFY(a.ignorado(m_texto, Brancos, Pt, En)); // still silenced for this run
        }
        QVERIFY(QFile::setPermissions(lista(), QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY2(aoCarregar.contains(aoLer), qPrintable(aoCarregar));
        QVERIFY2(aoIgnorar.contains(lista()) && aoIgnorar.contains(QStringLiteral("gravada")),
                 qPrintable(aoIgnorar));
        QCOMPARE(teste::lerArquivo(lista()), antes);
    }

    // Read again once it can be: the entries of the file and of this run are both kept.
    void legivelDeNovo() {
        {
            AvisosIgnorados b(lista());
            b.ignora(m_texto, Numeros, Pt, En);
        }
        QVERIFY(QFile::setPermissions(m_dir->path(), QFile::permissions(m_dir->path()) |
                                                         QFile::ReadOther | QFile::ExeOther));
        QVERIFY(QFile::setPermissions(lista(), QFile::WriteOwner));
        AvisosIgnorados a(lista());
        {
            const teste::UsuarioComum usuario;
            if (!usuario.ok)
                QSKIP("cannot act as an ordinary user");
            QVERIFY(!teste::erroDe([&] { a.carrega(); }).isEmpty());
        }
        QVERIFY(QFile::setPermissions(lista(), QFile::ReadOwner | QFile::WriteOwner));
        a.ignora(m_texto, Brancos, Pt, En);
        QVERIFY(a.ignorado(m_texto, Numeros, Pt, En));
        AvisosIgnorados c(lista());
        c.carrega();
        QVERIFY(c.ignorado(m_texto, Numeros, Pt, En));
        QVERIFY(c.ignorado(m_texto, Brancos, Pt, En));
    }

    // A folder closed to writing: the error names the file, and the old list stays.
    void pastaFechada() {
        AvisosIgnorados a(lista());
        a.ignora(m_texto, Numeros, Pt, En);
        const QByteArray antes = teste::lerArquivo(lista());
        QVERIFY(QFile::setPermissions(lista(), QFile::ReadOwner | QFile::ReadOther |
                                                   QFile::WriteOwner | QFile::WriteOther));
        QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner |
                                                         QFile::ReadOther | QFile::ExeOther));
        QString erro;
        {
            const teste::UsuarioComum usuario;
            if (!usuario.ok)
                QSKIP("cannot act as an ordinary user");
            erro = teste::erroDe([&] { a.ignora(m_texto, Brancos, Pt, En); });
        }
        QVERIFY(QFile::setPermissions(m_dir->path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY2(erro.startsWith(
                     QStringLiteral("Não foi possível gravar a lista de avisos ignorados \"%1\". ")
                         .arg(lista())),
                 qPrintable(erro));
        QCOMPARE(teste::lerArquivo(lista()), antes);
        QVERIFY(a.ignorado(m_texto, Brancos, Pt, En)); // still silenced for this run
    }

    // A full disk fails at the write itself, and the old list stays whole.
    void discoCheio() {
        const QString pasta = m_dir->filePath(QStringLiteral("pequena"));
        QVERIFY(QDir().mkpath(pasta));
        if (::mount("tmpfs", QFile::encodeName(pasta).constData(), "tmpfs", 0, "size=8k") != 0)
            QSKIP(qPrintable(QStringLiteral("tmpfs mount refused: ") +
                             QString::fromLocal8Bit(strerror(errno))));
        const auto desmonta =
            qScopeGuard([&] { ::umount2(QFile::encodeName(pasta).constData(), MNT_DETACH); });
        const QString caminho = pasta + QStringLiteral("/AvisosIgnorados.json");
        AvisosIgnorados a(caminho);
        a.ignora(m_texto, Numeros, Pt, En);
        const QByteArray antes = teste::lerArquivo(caminho);
        QVERIFY(!antes.isEmpty());
        // Enough entries that the new list cannot fit beside the old one.
        QString erro;
        for (int i = 0; i < 400 && erro.isEmpty(); ++i)
            erro = teste::erroDe([&] { a.ignora(m_texto, Numeros, QByteArray::number(i), En); });
        QVERIFY2(erro.startsWith(
                     QStringLiteral("Não foi possível gravar a lista de avisos ignorados \"%1\". ")
                         .arg(caminho)),
                 qPrintable(erro));
        AvisosIgnorados b(caminho);
        b.carrega(); // what is on disk is a whole list, the last one that fitted
        QVERIFY(b.ignorado(m_texto, Numeros, Pt, En));
    }
};

QTEST_GUILESS_MAIN(TestAvisosIgnorados)
#include "tst_avisosignorados.moc"
