// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/error.h"
#include "core/text/arquivopainel.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include "../comum/erros.h"
#include "../comum/usuariocomum.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <future>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include "arquivosteste.h"

using namespace vr;
using namespace Qt::StringLiterals;

class tst_PaneFile : public QObject {
    Q_OBJECT

private slots:
    void lineEnds_data();
    void lineEnds();
    void editorTextToBytes_data();
    void editorTextToBytes();
    void everyByteValueSurvivesLoadAndSave();
    void nulBytesAndMixedEndsFixture();

    void readFileErrors_data();
    void readFileErrors();
    void readFileShowsTheFullPath();
    void readFileWithoutKnownSize();
    void readFileRefusesWhatIsNoFile_data();
    void readFileRefusesWhatIsNoFile();

    void saveReplacesTheFile();
    void writeFileCannotCreate_data();
    void writeFileCannotCreate();
    void writeToDeviceGoesToTheDevice();
    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
    void lockedFolder_data();
    void lockedFolder();

    void saveKeepsOwnerGroupAndMode_data();
    void saveKeepsOwnerGroupAndMode();
    void saveOverHardLinks_data();
    void saveOverHardLinks();
    void saveThroughSymlinkKeepsTheLink();

    void changeOnDisk_data();
    void changeOnDisk();

private:
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }
};

// Byte strings with NULs in them, sized by the literal rather than by strlen.
template <size_t N> static QByteArray raw(const char (&s)[N]) {
    return QByteArray(s, N - 1);
}

// File bytes -> what the editor holds -> what a save writes back.
void tst_PaneFile::lineEnds_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("editor");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("empty") << ""_ba
                           << ""_ba
                           << ""_ba;
    QTest::newRow("one line, no end") << "abc"_ba
                                      << "abc"_ba
                                      << "abc"_ba;
    QTest::newRow("only CR LF") << "\r\n"_ba
                                << "\r\n"_ba
                                << "\r\n"_ba;
    QTest::newRow("only LF") << "\n"_ba
                             << "\r\n"_ba
                             << "\r\n"_ba;
    QTest::newRow("only CR") << "\r"_ba
                             << "\r\n"_ba
                             << "\r\n"_ba;
    QTest::newRow("CR LF, final end kept") << "a\r\nb\r\n"_ba
                                           << "a\r\nb\r\n"_ba
                                           << "a\r\nb\r\n"_ba;
    QTest::newRow("CR LF, no final end") << "a\r\nb"_ba
                                         << "a\r\nb"_ba
                                         << "a\r\nb"_ba;
    QTest::newRow("two final ends") << "a\r\n\r\n"_ba
                                    << "a\r\n\r\n"_ba
                                    << "a\r\n\r\n"_ba;
    QTest::newRow("LF") << "a\nb\n"_ba
                        << "a\r\nb\r\n"_ba
                        << "a\r\nb\r\n"_ba;
    QTest::newRow("lone CR") << "a\rb\r"_ba
                             << "a\r\nb\r\n"_ba
                             << "a\r\nb\r\n"_ba;
    QTest::newRow("LF CR is two ends") << "a\n\rb"_ba
                                       << "a\r\n\r\nb"_ba
                                       << "a\r\n\r\nb"_ba;
    QTest::newRow("CR then CR LF") << "\r\r\n"_ba
                                   << "\r\n\r\n"_ba
                                   << "\r\n\r\n"_ba;
    QTest::newRow("LF LF") << "\n\n"_ba
                           << "\r\n\r\n"_ba
                           << "\r\n\r\n"_ba;
    QTest::newRow("mixed") << "a\r\nb\nc\rd"_ba
                           << "a\r\nb\r\nc\r\nd"_ba
                           << "a\r\nb\r\nc\r\nd"_ba;
    QTest::newRow("ends inside long ascii runs")
        << "0123456789\nabcdefghijklmnop\rqrstuvwxyz0123\r\n"_ba
        << "0123456789\r\nabcdefghijklmnop\r\nqrstuvwxyz0123\r\n"_ba
        << "0123456789\r\nabcdefghijklmnop\r\nqrstuvwxyz0123\r\n"_ba;
    QTest::newRow("tab and accents") << "Ol\xE1\tna\xE7\xE3o\n"_ba
                                     << "Ol\xC3\xA1\tna\xC3\xA7\xC3\xA3o\r\n"_ba
                                     << "Ol\xE1\tna\xE7\xE3o\r\n"_ba;
}

void tst_PaneFile::lineEnds() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, editor);
    QFETCH(QByteArray, written);
    QCOMPARE(arquivopainel::toEditorText(file), editor);
    QCOMPARE(arquivopainel::fromEditorText(editor), written);
}

// Text the editor holds that no load produces: pasted lone line ends, characters beyond the
// code page.
void tst_PaneFile::editorTextToBytes_data() {
    QTest::addColumn<QByteArray>("editor");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("lone LF and CR") << "a\nb\rc\n\r"_ba
                                    << "a\r\nb\r\nc\r\n\r\n"_ba;
    QTest::newRow("euro and quotes") << "\xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D"_ba
                                     << "\x80 \x93x\x94"_ba;
    QTest::newRow("not in the code page") << "a\xE4\xB8\xAD\xF0\x9F\x98\x80z"_ba
                                          << "a??z"_ba;
    QTest::newRow("invalid UTF-8 before a line end") << "a\xC3\r\n"_ba
                                                     << "a?\r\n"_ba;
}

void tst_PaneFile::editorTextToBytes() {
    QFETCH(QByteArray, editor);
    QFETCH(QByteArray, written);
    QCOMPARE(arquivopainel::fromEditorText(editor), written);
}

void tst_PaneFile::everyByteValueSurvivesLoadAndSave() {
    // One line per byte value, CR and LF appearing as the CR LF line ends.
    QByteArray original;
    for (int b = 0; b < 256; ++b) {
        if (b == '\r' || b == '\n')
            continue;
        original += char(b);
        original += "x\r\n";
    }
    original += raw("\0\0\xFF"); // no final line end
    const QString in = path(u"allbytes.txt"_s);
    const QString out = path(u"allbytes-saved.txt"_s);
    teste::gravaArquivo(in, original);

    const QByteArray editor = arquivopainel::loadEditorText(in);
    QCOMPARE(QString::fromUtf8(editor).size(), original.size());
    arquivopainel::saveEditorText(out, editor);
    QCOMPARE(teste::lerArquivo(out), original);
}

void tst_PaneFile::nulBytesAndMixedEndsFixture() {
    // NUL is an ordinary character of the text: game files carry them and must come back intact.
    const QString fixture = QStringLiteral(VELARUNE_TEST_DATA "/panefile_nul_mixed_ends.txt");
    QCOMPARE(teste::lerArquivo(fixture), raw("Ol\xE1\0mundo\r\n\0\nfim\r"));
    const QByteArray editor = arquivopainel::loadEditorText(fixture);
    QCOMPARE(editor, raw("Ol\xC3\xA1\0mundo\r\n\0\r\nfim\r\n"));
    arquivopainel::saveEditorText(path(u"nul.txt"_s), editor);
    QCOMPARE(teste::lerArquivo(path(u"nul.txt"_s)), raw("Ol\xE1\0mundo\r\n\0\r\nfim\r\n"));
}

void tst_PaneFile::readFileErrors_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << u"missing.txt"_s << u"No such file or directory"_s;
    QTest::newRow("missing folder") << u"nofolder/a.txt"_s << u"No such file or directory"_s;
    QTest::newRow("directory") << u"adir"_s << u"Is a directory"_s;
    QTest::newRow("under a regular file") << u"afile/a.txt"_s << u"Not a directory"_s;
}

void tst_PaneFile::readFileErrors() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QDir(m_dir.path()).mkpath(u"adir"_s);
    teste::gravaArquivo(path(u"afile"_s), "x"_ba);
    const QString full = QDir::toNativeSeparators(path(name));
    QCOMPARE(teste::erroDe([&] { arquivopainel::readFile(path(name)); }),
             u"Cannot open file \"%1\". %2"_s.arg(full, reason));
    QCOMPARE(teste::erroDe([&] { arquivopainel::loadEditorText(path(name)); }),
             u"Cannot open file \"%1\". %2"_s.arg(full, reason));
}

void tst_PaneFile::readFileShowsTheFullPath() {
    const QString old = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path()));
    const QString message = teste::erroDe([] { arquivopainel::readFile(u"relative.txt"_s); });
    QVERIFY(QDir::setCurrent(old));
    QCOMPARE(message, u"Cannot open file \"%1\". No such file or directory"_s.arg(
                          QDir::toNativeSeparators(path(u"relative.txt"_s))));
}

void tst_PaneFile::readFileWithoutKnownSize() {
    // Files under /proc report a size of 0 yet have contents: the whole file must still come.
    QFile proc(u"/proc/self/status"_s);
    QVERIFY(proc.open(QIODevice::ReadOnly));
    const QByteArray viaQt = proc.readAll();
    const QByteArray ours = arquivopainel::readFile(u"/proc/self/status"_s);
    QVERIFY(ours.size() > 200);
    QCOMPARE(ours.left(40), viaQt.left(40));
}

// A pipe with no writer would block the open and the read forever; a device may never end.
// Both are refused with the same message, promptly.
void tst_PaneFile::readFileRefusesWhatIsNoFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << u"fifo"_s;
    QTest::newRow("character device") << u"device"_s;
}

void tst_PaneFile::readFileRefusesWhatIsNoFile() {
    QFETCH(QString, kind);
    QString target = u"/dev/null"_s;
    if (kind == u"fifo"_s) {
        target = path(u"pipe"_s);
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    }
    auto reading = std::async(std::launch::async, [&] {
        return teste::erroDe([&] { arquivopainel::loadEditorText(target); });
    });
    if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Let the stuck read end so the test can report it.
        const int fd = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
        reading.wait();
        QFAIL("reading blocked");
    }
    QCOMPARE(reading.get(),
             u"Cannot open file \"%1\". Não é um arquivo comum (é um pipe, um dispositivo ou um "
             u"socket)"_s.arg(QDir::toNativeSeparators(target)));
}

void tst_PaneFile::saveReplacesTheFile() {
    const QString target = path(u"replace/a.txt"_s);
    QDir(m_dir.path()).mkpath(u"replace"_s);
    arquivopainel::writeFile(target, "a much longer old text that must not leave a tail\r\n"_ba);

    QRandomGenerator rng(850);
    QByteArray big(3 * 1024 * 1024 + 7, Qt::Uninitialized);
    for (char& c : big)
        c = char(rng.bounded(256));
    arquivopainel::writeFile(target, big);
    QCOMPARE(arquivopainel::readFile(target), big);

    arquivopainel::writeFile(target, "short"_ba);
    QCOMPARE(teste::lerArquivo(target), "short"_ba);
    arquivopainel::writeFile(target, ""_ba);
    QCOMPARE(teste::lerArquivo(target), ""_ba);
    // No temporary file is left beside it.
    QCOMPARE(QDir(path(u"replace"_s)).entryList(QDir::Files | QDir::Hidden), {u"a.txt"_s});
}

// Root writes through permission bits, so every refusal here is one the kernel makes for root too.
void tst_PaneFile::writeFileCannotCreate_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing folder") << u"nofolder/a.txt"_s << u"No such file or directory"_s;
    QTest::newRow("under a regular file") << u"afile/a.txt"_s << u"Not a directory"_s;
    QTest::newRow("a directory") << u"adir"_s << u"Is a directory"_s;
    QTest::newRow("under /proc") << u"/proc/velarune-test.txt"_s << u"No such file or directory"_s;
}

void tst_PaneFile::writeFileCannotCreate() {
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QDir(m_dir.path()).mkpath(u"adir"_s);
    teste::gravaArquivo(path(u"afile"_s), "x"_ba);
    const QString full = target.startsWith(u'/') ? target : path(target);
    QCOMPARE(teste::erroDe([&] { arquivopainel::saveEditorText(full, "text\r\n"_ba); }),
             u"Cannot create file \"%1\". %2"_s.arg(QDir::toNativeSeparators(full), reason));
    QCOMPARE(teste::lerArquivo(path(u"afile"_s)), "x"_ba);
    QVERIFY(QFileInfo(path(u"adir"_s)).isDir());
}

// Renaming a new file over a device would replace the device node by a regular file and report
// success. A private copy of /dev/full and /dev/null keeps a regression away from the real ones.
void tst_PaneFile::writeToDeviceGoesToTheDevice() {
    const QString full = path(u"full"_s);
    const QString null = path(u"null"_s);
    if (::mknod(QFile::encodeName(full).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0 ||
        ::mknod(QFile::encodeName(null).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        QSKIP("mknod is not permitted here");

    QCOMPARE(teste::erroDe([&] { arquivopainel::writeFile(full, "text\r\n"_ba); }),
             u"Stream write error"_s);
    arquivopainel::writeFile(null, "text\r\n"_ba);

    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(full).constData(), &st), 0);
    QVERIFY(S_ISCHR(st.st_mode));
    QCOMPARE(::stat(QFile::encodeName(null).constData(), &st), 0);
    QVERIFY(S_ISCHR(st.st_mode));
    QCOMPARE(QDir(m_dir.path()).entryList({u"full*"_s, u"null*"_s}, QDir::System | QDir::Files),
             QStringList({u"full"_s, u"null"_s}));
}

// A file size limit makes the write fail half-way for root as for anyone (EFBIG), like a full
// disk would: the save must report it and leave the old file as it was. The small case fits in
// a write buffer, where a failure would only show when the buffer is flushed at commit.
void tst_PaneFile::failedWriteKeepsTheOldFile_data() {
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("size");
    QTest::newRow("large save") << 64 * 1024 << 1024 * 1024;
    QTest::newRow("small save") << 4 * 1024 << 10 * 1024;
}

void tst_PaneFile::failedWriteKeepsTheOldFile() {
    QFETCH(int, limit);
    QFETCH(int, size);
    const QString target = path(u"keep/a.txt"_s);
    QDir(m_dir.path()).mkpath(u"keep"_s);
    const QByteArray old = "old contents\r\nsecond line\r\n"_ba;
    teste::gravaArquivo(target, old);

    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = rlim_t(limit);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString message =
        teste::erroDe([&] { arquivopainel::saveEditorText(target, QByteArray(size, 'x')); });
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(message, u"Stream write error"_s);
    QCOMPARE(teste::lerArquivo(target), old);
    QCOMPARE(QDir(path(u"keep"_s)).entryList(QDir::Files | QDir::Hidden), {u"a.txt"_s});
}

// A save in a folder the user may not write to, as an ordinary user (root ignores permission
// bits): no temporary file can be made beside the file, so a writable file is written over in
// place, and anything that goes wrong leaves the old bytes. A file size limit makes the in-place
// write fail (EFBIG) before any byte (a longer text) or part-way (a shorter one, over a limit
// below the old size).
void tst_PaneFile::lockedFolder_data() {
    QTest::addColumn<int>("fileMode"); // 0: no file yet
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("sizeLimit"); // 0: none
    QTest::addColumn<QString>("error");

    const QByteArray longer(5000, 'n');
    const QByteArray shorter(2500, 's');
    QTest::newRow("writable file") << 0666 << longer << 0 << QString();
    QTest::newRow("writable file, shorter text") << 0666 << shorter << 0 << QString();
    QTest::newRow("write-only file") << 0222 << shorter << 0 << QString();
    QTest::newRow("read-only file")
        << 0444 << shorter << 0 << u"Cannot create file \"%1\". Permission denied"_s;
    QTest::newRow("no file yet") << 0 << shorter << 0
                                 << u"Cannot create file \"%1\". Permission denied"_s;
    QTest::newRow("longer text over the size limit")
        << 0666 << longer << 4000 << u"Stream write error"_s;
    QTest::newRow("write fails part-way") << 0666 << shorter << 1000 << u"Stream write error"_s;
}

void tst_PaneFile::lockedFolder() {
    QFETCH(int, fileMode);
    QFETCH(QByteArray, text);
    QFETCH(int, sizeLimit);
    QFETCH(QString, error);

    const QString dir = path(u"locked-%1"_s.arg(QTest::currentDataTag()).replace(u' ', u'-'));
    const QString target = dir + u"/a.txt"_s;
    QByteArray old;
    for (int i = 0; i < 300; ++i)
        old += "linha " + QByteArray::number(i) + "\r\n";
    QVERIFY(old.size() > 2500 && old.size() < 4000);
    QVERIFY(QDir().mkpath(dir));
    if (fileMode != 0) {
        teste::gravaArquivo(target, old);
        QCOMPARE(::chmod(QFile::encodeName(target).constData(), mode_t(fileMode)), 0);
    }
    QCOMPARE(::chmod(QFile::encodeName(dir).constData(), 0555), 0);
    QCOMPARE(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);

    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QString message;
    {
        const teste::UsuarioComum user;
        if (!user.ok)
            QSKIP("cannot switch to an unprivileged user");
        if (sizeLimit != 0) {
            rlimit small = saved;
            small.rlim_cur = rlim_t(sizeLimit);
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        }
        message = teste::erroDe([&] { arquivopainel::writeFile(target, text); });
        ::setrlimit(RLIMIT_FSIZE, &saved);
    }
    std::signal(SIGXFSZ, oldHandler);
    ::chmod(QFile::encodeName(dir).constData(), 0755);
    ::chmod(QFile::encodeName(target).constData(), 0644);

    if (error.isEmpty()) {
        QCOMPARE(message, QString());
        QCOMPARE(teste::lerArquivo(target), text);
    } else {
        QCOMPARE(message, error.arg(QDir::toNativeSeparators(target)));
        QCOMPARE(QFileInfo::exists(target), fileMode != 0);
        if (fileMode != 0)
            QCOMPARE(teste::lerArquivo(target), old);
    }
    // In place: nothing else was made in the folder.
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden),
             fileMode != 0 ? QStringList{u"a.txt"_s} : QStringList{});
}

static struct stat statOf(const QString& file) {
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        st.st_ino = 0;
    return st;
}

// A translation from a real game's menu text, in its own code page.
static QByteArray gameText() {
    return teste::lerArquivo(QStringLiteral(VELARUNE_TEST_DATA "/amostra_ptbr.txt"));
}

// A save puts a new file in the old one's place: it takes the old file's owner, group and mode
// with it. Root may give a file away (nobody:nogroup stands for another translator); an ordinary
// saver (nobody, still in root's group here) cannot keep another owner, but keeps a group it
// belongs to.
void tst_PaneFile::saveKeepsOwnerGroupAndMode_data() {
    QTest::addColumn<int>("uid");
    QTest::addColumn<int>("gid");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("saver");
    QTest::addColumn<int>("expectedUid");
    QTest::newRow("another user's file") << 65534 << 65534 << 0664 << 0 << 65534;
    QTest::newRow("own file, another group") << 0 << 65534 << 0640 << 0 << 0;
    QTest::newRow("private file") << 65534 << 0 << 0600 << 0 << 65534;
    QTest::newRow("ordinary saver, a group it belongs to") << 65534 << 0 << 0660 << 65534 << 65534;
    QTest::newRow("ordinary saver, another user's file") << 0 << 0 << 0666 << 65534 << 65534;
}

void tst_PaneFile::saveKeepsOwnerGroupAndMode() {
    QFETCH(int, uid);
    QFETCH(int, gid);
    QFETCH(int, mode);
    QFETCH(int, saver);
    QFETCH(int, expectedUid);
    if (::geteuid() != 0)
        QSKIP("only root can hand a file to another owner for the test");
    const QString dir = path(u"owner-%1"_s.arg(QTest::currentDataTag()).replace(u' ', u'-'));
    QVERIFY(QDir().mkpath(dir));
    const QString target = dir + u"/jogo_BR.txt"_s;
    teste::gravaArquivo(target, "old\r\n"_ba);
    const QByteArray name = QFile::encodeName(target);
    if (::chown(name.constData(), uid_t(uid), gid_t(gid)) != 0)
        QSKIP("chown is not permitted here");
    QCOMPARE(::chmod(name.constData(), mode_t(mode)), 0);

    const QByteArray text = gameText();
    QVERIFY(text.size() > 1000);
    QString message;
    if (saver != 0) {
        // The folder is the saver's, so the new file can be made beside the old one.
        QCOMPARE(::chown(QFile::encodeName(dir).constData(), uid_t(saver), gid_t(saver)), 0);
        QCOMPARE(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);
        // The saver belongs to the file's group as one of its other groups.
        gid_t groups[64];
        const int n = ::getgroups(64, groups);
        const gid_t group = gid_t(gid);
        if (n < 0 || ::setgroups(1, &group) != 0)
            QSKIP("cannot set the saver's groups");
        {
            const teste::UsuarioComum user;
            if (user.ok)
                message = teste::erroDe([&] { arquivopainel::writeFile(target, text); });
        }
        QCOMPARE(::setgroups(size_t(n), groups), 0);
        if (message.isEmpty())
            QSKIP("cannot switch to an unprivileged user");
    } else {
        message = teste::erroDe([&] { arquivopainel::writeFile(target, text); });
    }
    QCOMPARE(message, QString());
    QCOMPARE(teste::lerArquivo(target), text);
    const struct stat st = statOf(target);
    QCOMPARE(int(st.st_uid), expectedUid);
    QCOMPARE(int(st.st_gid), gid);
    QCOMPARE(int(st.st_mode & 07777), mode);
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), {u"jogo_BR.txt"_s});
}

// A file with other names is written where it is: every name shows the new text and stays the
// same file. A failed write leaves every name on the old text and nothing beside them.
void tst_PaneFile::saveOverHardLinks_data() {
    QTest::addColumn<int>("sizeLimit"); // 0: none
    QTest::addColumn<bool>("lockedFolder");
    QTest::newRow("save") << 0 << false;
    QTest::newRow("save in a folder the saver may not write to") << 0 << true;
    QTest::newRow("failed save") << 2000 << false;
}

void tst_PaneFile::saveOverHardLinks() {
    QFETCH(int, sizeLimit);
    QFETCH(bool, lockedFolder);
    const QString dir = path(u"links-%1"_s.arg(QTest::currentDataTag()).replace(u' ', u'-'));
    QVERIFY(QDir().mkpath(dir));
    const QString target = dir + u"/jogo_BR.txt"_s;
    const QString other = path(u"links-elsewhere-%1.txt"_s.arg(QTest::currentDataTag()))
                              .replace(u' ', u'-');
    const QByteArray old = "Novo jogo\r\nContinuar\r\n"_ba;
    teste::gravaArquivo(target, old);
    QCOMPARE(::link(QFile::encodeName(target).constData(), QFile::encodeName(other).constData()),
             0);
    const ino_t inode = statOf(target).st_ino;
    const QByteArray text = gameText();

    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QString message;
    {
        std::optional<teste::UsuarioComum> user;
        if (lockedFolder) {
            QCOMPARE(::chmod(QFile::encodeName(target).constData(), 0666), 0);
            QCOMPARE(::chmod(QFile::encodeName(dir).constData(), 0555), 0);
            QCOMPARE(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);
            user.emplace();
            if (!user->ok)
                QSKIP("cannot switch to an unprivileged user");
        }
        if (sizeLimit != 0) {
            rlimit small = saved;
            small.rlim_cur = rlim_t(sizeLimit);
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        }
        message = teste::erroDe([&] { arquivopainel::writeFile(target, text); });
        ::setrlimit(RLIMIT_FSIZE, &saved);
    }
    std::signal(SIGXFSZ, oldHandler);
    ::chmod(QFile::encodeName(dir).constData(), 0755);

    const QByteArray expected = sizeLimit != 0 ? old : text;
    QCOMPARE(message, sizeLimit != 0 ? u"Stream write error"_s : QString());
    QCOMPARE(teste::lerArquivo(target), expected);
    QCOMPARE(teste::lerArquivo(other), expected);
    QCOMPARE(statOf(target).st_ino, inode);
    QCOMPARE(statOf(other).st_ino, inode);
    QCOMPARE(int(statOf(target).st_nlink), 2);
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), {u"jogo_BR.txt"_s});
}

// A path that is a symbolic link keeps being one: the file it points to gets the text.
void tst_PaneFile::saveThroughSymlinkKeepsTheLink() {
    const QString real = path(u"symlink/real_BR.txt"_s);
    const QString link = path(u"symlink/jogo_BR.txt"_s);
    teste::gravaArquivo(real, "old\r\n"_ba);
    QCOMPARE(::symlink("real_BR.txt", QFile::encodeName(link).constData()), 0);
    arquivopainel::writeFile(link, gameText());
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(teste::lerArquivo(real), gameText());
}

// What another program did to a file since it was read or written here.
void tst_PaneFile::changeOnDisk_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("expected");
    using arquivopainel::NoDisco;
    QTest::newRow("untouched") << u"none"_s << int(NoDisco::Igual);
    QTest::newRow("our own save") << u"save"_s << int(NoDisco::Igual);
    QTest::newRow("touched, same bytes") << u"touch"_s << int(NoDisco::Igual);
    QTest::newRow("copied over with the same bytes") << u"same by rename"_s << int(NoDisco::Igual);
    QTest::newRow("one letter changed, same size and time")
        << u"same size and time"_s << int(NoDisco::Mudou);
    QTest::newRow("line appended") << u"append"_s << int(NoDisco::Mudou);
    QTest::newRow("replaced by a rename") << u"rename"_s << int(NoDisco::Mudou);
    QTest::newRow("deleted") << u"delete"_s << int(NoDisco::Apagado);
    QTest::newRow("deleted and made again") << u"recreate"_s << int(NoDisco::Apagado);
}

void tst_PaneFile::changeOnDisk() {
    QFETCH(QString, change);
    QFETCH(int, expected);
    const QString dir = path(u"disk-%1"_s.arg(QTest::currentDataTag()).replace(u' ', u'-'));
    const QString target = dir + u"/jogo_BR.txt"_s;
    const QByteArray name = QFile::encodeName(target);
    const QByteArray text = gameText();
    teste::gravaArquivo(target, text);
    arquivopainel::Identidade id;
    QCOMPARE(arquivopainel::readFile(target, &id), text);
    QVERIFY(id.existe);

    QByteArray changed = text;
    changed[0] = 'n';
    const struct stat before = statOf(target);
    auto replaceByRename = [&](const QByteArray& bytes) {
        teste::gravaArquivo(target + u".new"_s, bytes);
        QCOMPARE(::rename(QFile::encodeName(target + u".new"_s).constData(), name.constData()), 0);
    };
    if (change == u"save") {
        arquivopainel::writeFile(target, changed, &id);
    } else if (change == u"touch") {
        const timespec times[2] = {{0, UTIME_NOW}, {before.st_mtim.tv_sec + 5, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, name.constData(), times, 0), 0);
    } else if (change == u"same by rename") {
        replaceByRename(text);
    } else if (change == u"same size and time") {
        teste::gravaArquivo(target, changed);
        const timespec times[2] = {before.st_atim, before.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, name.constData(), times, 0), 0);
        QCOMPARE(statOf(target).st_ino, before.st_ino);
    } else if (change == u"append") {
        teste::gravaArquivo(target, text + "Nova linha\r\n");
    } else if (change == u"rename") {
        replaceByRename(changed);
    } else if (change == u"delete" || change == u"recreate") {
        QVERIFY(QFile::remove(target));
    }
    QCOMPARE(int(arquivopainel::comparaComDisco(id, target)), expected);
    // Once seen, the same state is not a change again; a deletion is told once.
    if (expected == int(arquivopainel::NoDisco::Igual))
        QCOMPARE(int(arquivopainel::comparaComDisco(id, target)), expected);
    if (change == u"recreate") {
        arquivopainel::Identidade gone;
        QCOMPARE(int(arquivopainel::comparaComDisco(gone, target)),
                 int(arquivopainel::NoDisco::Igual));
        teste::gravaArquivo(target, text);
        QCOMPARE(int(arquivopainel::comparaComDisco(gone, target)),
                 int(arquivopainel::NoDisco::Mudou));
    }
}

QTEST_GUILESS_MAIN(tst_PaneFile)
#include "tst_arquivopainel.moc"
