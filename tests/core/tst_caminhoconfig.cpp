// SPDX-License-Identifier: GPL-3.0-or-later
#include "../comum/erros.h"
#include "../comum/usuariocomum.h"
#include "core/error.h"
#include "core/settings/caminhoconfig.h"
#include "core/settings/inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include "arquivosteste.h"

namespace {

bool setMode(const QString& path, int mode) {
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

QStringList entries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                               QDir::NoDotAndDotDot);
}

// A write through the settings file, as the window makes them; the error text otherwise.
QString tryWrite(const QString& path) {
    return teste::erroDe([&] { vr::IniFile(path).WriteInteger("Config", "WindowWidth", 1024); });
}

using Unprivileged = teste::UsuarioComum;

enum class Beside { Nothing, File, Folder };

} // namespace

Q_DECLARE_METATYPE(Beside)

class TestConfigPath : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void choice_data();
    void choice();
    void placesRootCannotWrite_data();
    void placesRootCannotWrite();
    void userConfigDirFollowsXdg();
    void installedCopy_data();
    void installedCopy();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_mount;
};

void TestConfigPath::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Open to the unprivileged user, who must reach the folders inside.
    QVERIFY(setMode(m_dir->path(), 0755));
}

void TestConfigPath::cleanup() {
    if (!m_mount.isEmpty())
        ::umount2(QFile::encodeName(m_mount).constData(), MNT_DETACH);
    m_mount.clear();
    m_dir.reset();
}

void TestConfigPath::choice_data() {
    QTest::addColumn<int>("folderMode"); // 0: the executable's folder does not exist
    QTest::addColumn<Beside>("beside");  // what is called Config.ini beside the executable
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<bool>("keptBeside");

    // Modes give "other" the same rights as the owner: as root the files are root's and the
    // checks run as nobody.
    QTest::newRow("writable folder, no file yet") << 0777 << Beside::Nothing << 0 << true;
    QTest::newRow("writable folder and file") << 0777 << Beside::File << 0666 << true;
    QTest::newRow("locked folder, no file yet") << 0555 << Beside::Nothing << 0 << false;
    // The settings file then rewrites it in place.
    QTest::newRow("locked folder, writable file") << 0555 << Beside::File << 0666 << true;
    QTest::newRow("locked folder, read-only file") << 0555 << Beside::File << 0444 << false;
    // Left alone rather than replaced behind the back of whoever made it read-only.
    QTest::newRow("read-only file in a writable folder") << 0777 << Beside::File << 0444 << false;
    // Rewriting what cannot be read would drop every other key.
    QTest::newRow("write-only file") << 0777 << Beside::File << 0222 << false;
    QTest::newRow("folder in place of the file") << 0777 << Beside::Folder << 0777 << false;
    QTest::newRow("executable folder missing") << 0 << Beside::Nothing << 0 << false;
}

void TestConfigPath::choice() {
    QFETCH(int, folderMode);
    QFETCH(Beside, beside);
    QFETCH(int, fileMode);
    QFETCH(bool, keptBeside);

    const QString exeDir = m_dir->filePath("bin");
    const QString home = m_dir->filePath("home");
    const QString userDir = home + QStringLiteral("/.config/Velarune");
    const QString besidePath = exeDir + QStringLiteral("/Config.ini");
    const QByteArray content = "[Config]\r\nWindowWidth=900\r\n";

    QVERIFY(QDir().mkpath(home));
    QVERIFY(setMode(home, 0777));
    if (folderMode != 0) {
        QVERIFY(QDir().mkpath(exeDir));
        if (beside == Beside::File)
            teste::gravaArquivo(besidePath, content);
        if (beside == Beside::Folder)
            QVERIFY(QDir().mkpath(besidePath));
        if (beside != Beside::Nothing)
            QVERIFY(setMode(besidePath, fileMode));
        QVERIFY(setMode(exeDir, folderMode));
    }
    const QStringList before = folderMode != 0 ? entries(exeDir) : QStringList();

    QString chosen, writeError;
    {
        Unprivileged user;
        if (!user.ok)
            QSKIP("cannot switch to an unprivileged user");
        chosen = vr::configFilePath(exeDir, userDir);
        // The place chosen must take the writes that follow.
        writeError = tryWrite(chosen);
    }

    QCOMPARE(chosen, keptBeside ? besidePath : userDir + QStringLiteral("/Config.ini"));
    QCOMPARE(writeError, QString());
    QCOMPARE(QFileInfo(userDir).isDir(), !keptBeside);
    if (!keptBeside) {
        // Nothing beside the executable was touched, and no probe was left behind.
        if (folderMode != 0)
            QCOMPARE(entries(exeDir), before);
        if (beside == Beside::File) {
            QVERIFY(setMode(besidePath, 0644)); // to read back a write-only file
            QCOMPARE(teste::lerArquivo(besidePath), content);
        }
    } else if (beside == Beside::Nothing) {
        QCOMPARE(entries(exeDir), QStringList{"Config.ini"});
    }
}

void TestConfigPath::placesRootCannotWrite_data() {
    QTest::addColumn<bool>("readOnlyMount"); // else procfs, which takes no new files
    QTest::newRow("procfs") << false;
    QTest::newRow("read-only mount with a Config.ini") << true;
}

void TestConfigPath::placesRootCannotWrite() {
    // Whoever runs this, root included: permission bits play no part here.
    QFETCH(bool, readOnlyMount);
    QString exeDir = QStringLiteral("/proc");
    if (readOnlyMount) {
        if (::geteuid() != 0)
            QSKIP("mounting needs root");
        // A mount namespace of our own, so the mount goes with the process whatever happens.
        if (::unshare(CLONE_NEWNS) == 0)
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
        exeDir = m_dir->filePath("ro");
        const QByteArray target = QFile::encodeName(exeDir);
        QVERIFY(QDir().mkpath(exeDir));
        if (::mount("tmpfs", target.constData(), "tmpfs", 0, "size=1m") != 0)
            QSKIP("tmpfs mount refused");
        m_mount = exeDir;
        teste::gravaArquivo(exeDir + QStringLiteral("/Config.ini"), "[Config]\r\n");
        QVERIFY(::mount(nullptr, target.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) ==
                0);
    }
    const QString userDir = m_dir->filePath("user/Velarune");
    const QString chosen = vr::configFilePath(exeDir, userDir);
    QCOMPARE(chosen, userDir + QStringLiteral("/Config.ini"));
    QCOMPARE(tryWrite(chosen), QString());
}

void TestConfigPath::userConfigDirFollowsXdg() {
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    const bool had = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir->path()));
    const QString dir = vr::userConfigDir();
    if (had)
        qputenv("XDG_CONFIG_HOME", saved);
    else
        qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(dir, m_dir->path() + QStringLiteral("/Velarune"));
}

void TestConfigPath::installedCopy_data() {
    QTest::addColumn<QString>("exe");    // the executable's folder, under the prefix
    QTest::addColumn<QString>("docs");   // a folder made under the prefix; empty: none
    QTest::addColumn<bool>("oldBeside"); // a Config.ini already beside the executable
    QTest::addColumn<bool>("installed");

    // Writable by whoever runs this, root included, as ~/.local/bin is for its user and
    // /usr/bin for root: only the layout may decide.
    QTest::newRow("prefix layout") << "bin"
                                   << "share/doc/velarune" << false << true;
    // Left where it was rather than read or moved: it may belong to a portable copy.
    QTest::newRow("prefix layout, old file beside") << "bin"
                                                    << "share/doc/velarune" << true << true;
    QTest::newRow("bin folder of a portable copy") << "bin"
                                                   << "" << false << false;
    QTest::newRow("another program's docs only") << "bin"
                                                 << "share/doc/other" << false << false;
    QTest::newRow("build tree") << "build"
                                << "share/doc/velarune" << false << false;
    QTest::newRow("build tree, existing file") << "build"
                                               << "" << true << false;
}

void TestConfigPath::installedCopy() {
    QFETCH(QString, exe);
    QFETCH(QString, docs);
    QFETCH(bool, oldBeside);
    QFETCH(bool, installed);

    const QString exeDir = m_dir->filePath(exe);
    const QString userDir = m_dir->filePath("home/.config/Velarune");
    QVERIFY(QDir().mkpath(exeDir));
    if (!docs.isEmpty())
        QVERIFY(QDir().mkpath(m_dir->filePath(docs)));
    const QByteArray old = "[Config]\r\nWindowWidth=900\r\n";
    if (oldBeside)
        teste::gravaArquivo(exeDir + "/Config.ini", old);

    QCOMPARE(vr::copiaInstalada(exeDir), installed);
    // The same answer however the folder is spelt.
    QCOMPARE(vr::copiaInstalada(exeDir + "/"), installed);
    const QString chosen = vr::configFilePath(exeDir, userDir);
    QCOMPARE(chosen, (installed ? userDir : exeDir) + "/Config.ini");
    QCOMPARE(tryWrite(chosen), QString());
    if (installed) {
        QCOMPARE(entries(exeDir), oldBeside ? QStringList{"Config.ini"} : QStringList());
        if (oldBeside)
            QCOMPARE(teste::lerArquivo(exeDir + "/Config.ini"), old);
    }
}

QTEST_GUILESS_MAIN(TestConfigPath)
#include "tst_caminhoconfig.moc"
