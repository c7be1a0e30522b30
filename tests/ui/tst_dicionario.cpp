// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/dicionario.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/error.h"

#include <cerrno>
#include <cstring>

// The dictionary's settings are redirected to a temporary folder; each case writes the
// settings file as an installer (or a hand edit) would leave it.
class TestDicionario : public QObject {
    Q_OBJECT

    enum Resultado { NaoInstalado, NomeDiferente, TipoInvalido, Iniciado };

    // Shared by all cases: initTestCase makes this folder the system scope of QSettings, so a case
    // controls what is stored by writing or removing one file in it.
    QTemporaryDir m_sistema; // stands for /etc/xdg
    QTemporaryDir m_dir;     // installation folders
    // Counts the settings writes of the whole run and is never reset, so the first write is dated
    // one second ahead of the clock, the second two, and two writes within the same second still
    // differ.
    int m_versao = 0;

    QString marcador() const { return m_dir.filePath("marcador.txt"); }
    // With the native format on Unix, QSettings looks for the settings of an organization with no
    // application in a .conf file directly under the scope's path.
    QString registro() const { return m_sistema.filePath("Glossavel.conf"); }

    // Each write gets a later modification time, so settings read a moment ago are not
    // taken for the new ones.
    void escreveRegistro(const QByteArray& conteudo) {
        QFile f(registro());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(conteudo), conteudo.size());
        // setFileTime needs an open file, so it is called before f goes out of scope.
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(++m_versao),
                              QFileDevice::FileModificationTime));
    }
    void apagaRegistro() {
        // The result of remove is ignored because the file may not exist yet; what counts is that
        // it is gone afterwards.
        QFile::remove(registro());
        QVERIFY(!QFile::exists(registro()));
    }
    // A stand-in dictionary: a script that records the path it was started by and how many
    // arguments it got.
    QString instalaDicionario(const QString& pasta, QFile::Permissions permissoes) {
        QDir().mkpath(pasta);
        const QString exe = pasta + "/Glossavel.exe";
        QFile f(exe);
        // QVERIFY cannot be used here, since it leaves with a bare return and this function
        // returns a value.
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(exe));
        const QString m = marcador();
        // The script writes a .tmp file and then renames it, so the marker appears with its whole
        // text and a test that polls for it can read it at once. Only the %1 places are filled by
        // arg; the %s pairs are left for the shell's printf. Started as /d/Glossavel.exe with no
        // arguments, it leaves "/d/Glossavel.exe\n0\n".
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n%s\\n' \"$0\" \"$#\" > '%1.tmp' && "
                               "mv '%1.tmp' '%1'\n")
                    .arg(m)
                    .toUtf8());
        // Closing flushes the script, and it must come before any start: Linux refuses to execute
        // a file that is still open for writing.
        f.close();
        f.setPermissions(permissoes);
        return exe;
    }
    // Mode rwxr-xr-x. The read bits matter as much as the execute bits, because the shell has to
    // read the script.
    static constexpr QFile::Permissions kExecutavel =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
        QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

    // Runs the command; returns the one message shown, or "" when none was.
    QString abre() {
        QStringList mensagens;
        // The callback captures a local list by reference, so it must be called before
        // AbreDicionario returns.
        vr::AbreDicionario([&](const QString& t) { mensagens << t; });
        if (mensagens.size() > 1)
            qWarning() << "more than one message:" << mensagens;
        // value(0) gives an empty string when the list is empty, which is how a case recognizes
        // that no message was shown.
        return mensagens.value(0);
    }

private slots:
    void initTestCase() {
        QVERIFY(m_sistema.isValid() && m_dir.isValid());
        // setPath has no effect on QSettings objects that already exist, so it runs here, before
        // the first case opens the settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, m_sistema.path());
        instalaDicionario(m_dir.filePath("Pasta com brancos"), kExecutavel);
        QDir().mkpath(m_dir.filePath("vazia"));
        // A directory that bears the program's name, for the row where a mere test of existence
        // would be fooled.
        QDir().mkpath(m_dir.filePath("falsa/Glossavel.exe"));
        instalaDicionario(m_dir.filePath("sem permissao"), QFile::ReadOwner | QFile::WriteOwner);
    }
    // Without this, the marker of an earlier row would make the next one look started.
    void init() { QFile::remove(marcador()); }

    void lookup_data() {
        QTest::addColumn<QByteArray>("conf"); // "%dir%" is the installation folders' parent
        QTest::addColumn<int>("resultado");
        QTest::addColumn<QString>("iniciadoPor"); // the path the dictionary was started by
        // An empty conf is the sign for lookup to remove the settings file instead of writing an
        // empty one.
        QTest::newRow("no settings at all") << QByteArray() << int(NaoInstalado) << QString();
        QTest::newRow("value missing")
            << QByteArray("[General]\nVersion=2\n") << int(NaoInstalado) << QString();
        QTest::newRow("value empty")
            << QByteArray("[General]\nInstallPath=\n") << int(NaoInstalado) << QString();
        QTest::newRow("folder without the program")
            << QByteArray("[General]\nInstallPath=%dir%/vazia\n") << int(NomeDiferente)
            << QString();
        QTest::newRow("folder that does not exist")
            << QByteArray("[General]\nInstallPath=%dir%/nenhuma\n") << int(NomeDiferente)
            << QString();
        QTest::newRow("a folder named Glossavel.exe is not the program")
            << QByteArray("[General]\nInstallPath=%dir%/falsa\n") << int(NomeDiferente)
            << QString();
        QTest::newRow("the folder names the program itself")
            << QByteArray("[General]\nInstallPath=%dir%/Pasta com brancos/Glossavel.exe\n")
            << int(NomeDiferente) << QString();
        QTest::newRow("blanks in the folder")
            << QByteArray("[General]\nInstallPath=%dir%/Pasta com brancos\n") << int(Iniciado)
            << "%dir%/Pasta com brancos/Glossavel.exe";
        // The separator is added even when the folder already ends in one, so the expected path
        // has two slashes.
        QTest::newRow("trailing separator kept")
            << QByteArray("[General]\nInstallPath=%dir%/Pasta com brancos/\n") << int(Iniciado)
            << "%dir%/Pasta com brancos//Glossavel.exe";
        // The file holds a backslash and a zero, which the INI reader decodes as a NUL character.
        // The path must end there: "/vazia" is dropped and the program in the first folder starts.
        QTest::newRow("cut at a NUL")
            << QByteArray("[General]\nInstallPath=%dir%/Pasta com brancos\\0/vazia\n")
            << int(Iniciado) << "%dir%/Pasta com brancos/Glossavel.exe";
        // The 5 is taken as a relative folder, so the outcome is a missing program and not a type
        // error.
        QTest::newRow("a number is a folder name")
            << QByteArray("[General]\nInstallPath=5\n") << int(NomeDiferente) << QString();
        QTest::newRow("quoted text with a comma is text")
            << QByteArray("[General]\nInstallPath=\"%dir%/a, b\"\n") << int(NomeDiferente)
            << QString();
        // Without quotes, QSettings reads the comma as a list separator and returns a string list,
        // unlike the quoted row above.
        QTest::newRow("list") << QByteArray("[General]\nInstallPath=%dir%/a, %dir%/b\n")
                              << int(TipoInvalido) << QString();
        QTest::newRow("bytes") << QByteArray("[General]\nInstallPath=@ByteArray(%dir%/vazia)\n")
                               << int(TipoInvalido) << QString();
        QTest::newRow("typed value")
            << QByteArray("[General]\nInstallPath=@Point(1 2)\n") << int(TipoInvalido) << QString();
        // The key is present but holds an invalid QVariant, which must raise the type error; a
        // missing key gives the "not installed" message instead.
        QTest::newRow("no value") << QByteArray("[General]\nInstallPath=@Invalid()\n")
                                  << int(TipoInvalido) << QString();
    }
    void lookup() {
        QFETCH(QByteArray, conf);
        QFETCH(int, resultado);
        QFETCH(QString, iniciadoPor);
        const QByteArray dir = m_dir.path().toUtf8();
        if (conf.isEmpty())
            apagaRegistro();
        else
            escreveRegistro(conf.replace("%dir%", dir));

        QString mensagem;
        try {
            mensagem = abre();
        } catch (const vr::Error& e) {
            // An exception is right only for the rows that expect a type error. The return skips
            // the switch, where reaching TipoInvalido means that nothing was thrown.
            QCOMPARE(resultado, int(TipoInvalido));
            QCOMPARE(e.message(), QStringLiteral("Invalid data type for 'InstallPath'"));
            return;
        }
        switch (resultado) {
        case NaoInstalado:
            QCOMPARE(mensagem,
                     "O dicionário não está instalado.\nVocê pode baixá-lo no endereço \"" +
                         vr::enderecoDicionario() + "\"");
            break;
        case NomeDiferente:
            QCOMPARE(
                mensagem,
                QStringLiteral("O nome do executável está diferente do original (Glossavel.exe)."));
            break;
        case TipoInvalido:
            QFAIL("no error raised");
        case Iniciado: {
            QCOMPARE(mensagem, QString());
            // Started without waiting; it runs on its own and leaves its mark.
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marcador()), 10000);
            QFile f(marcador());
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString esperado = iniciadoPor.replace("%dir%", m_dir.path()) + "\n0\n";
            QCOMPARE(QString::fromUtf8(f.readAll()), esperado);
            break;
        }
        }
        if (resultado != Iniciado) {
            // A program started by mistake would leave its marker a little later, hence the pause
            // before looking.
            QTest::qWait(50);
            QVERIFY(!QFile::exists(marcador()));
        }
    }

    // Installing while the program runs counts at the next click.
    void readAgainOnEveryClick() {
        apagaRegistro();
        QVERIFY(abre().startsWith("O dicionário não está instalado."));
        escreveRegistro("[General]\nInstallPath=" + m_dir.filePath("Pasta com brancos").toUtf8() +
                        "\n");
        // The same process must see the file written since the first call, with no restart in
        // between.
        QCOMPARE(abre(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marcador()), 10000);
    }

    // A program that is there but cannot be started says why, instead of nothing happening.
    void notStartableShowsTheReason() {
        escreveRegistro("[General]\nInstallPath=" + m_dir.filePath("sem permissao").toUtf8() +
                        "\n");
        const QString mensagem = abre();
        const QString inicio = "Não foi possível iniciar o dicionário \"" +
                               m_dir.filePath("sem permissao/Glossavel.exe") + "\":\n";
        // Only the start and the end of the message are compared, so the text between them is left
        // open.
        QVERIFY2(mensagem.startsWith(inicio), qPrintable(mensagem));
        QVERIFY2(mensagem.endsWith(QString::fromLocal8Bit(strerror(EACCES))), qPrintable(mensagem));
    }

    // What the user sees: an error box titled "Error", critical icon, OK only.
    void messageBox() {
        apagaRegistro();
        QString titulo, texto;
        QMessageBox::Icon icone = QMessageBox::NoIcon;
        QList<QAbstractButton*> botoes;
        QMessageBox::StandardButtons padrao;
        bool vista = false;
        // The command below blocks in the modal box, so the answer is queued first and runs from
        // the box's own event loop.
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            vista = true;
            titulo = box->windowTitle();
            texto = box->text();
            icone = box->icon();
            padrao = box->standardButtons();
            botoes = box->buttons();
            // The click ends the box, so everything to be compared is copied out before it.
            box->button(QMessageBox::Ok)->click();
        });
        QWidget parent;
        vr::mnuNwnAbrirDicionarioClick(&parent);
        // If no box appears, the lambda gives up before setting this flag, and the case fails here
        // rather than on the empty copies.
        QVERIFY(vista);
        QCOMPARE(titulo, QStringLiteral("Error"));
        QCOMPARE(texto, vr::mensagemDicionarioNaoInstalado());
        QCOMPARE(icone, QMessageBox::Critical);
        QCOMPARE(padrao, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(botoes.size(), 1);
    }
};

QTEST_MAIN(TestDicionario)
#include "tst_dicionario.moc"
