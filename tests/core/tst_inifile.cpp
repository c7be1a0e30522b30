// SPDX-License-Identifier: GPL-3.0-or-later
#include "../comum/erros.h"
#include "../comum/usuariocomum.h"
#include "core/error.h"
#include "core/settings/inifile.h"
#include "core/text/codec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <memory>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include "arquivosteste.h"

using vr::IniFile;

namespace {

// The error a write is expected to raise, or a note saying what happened instead.
QString writeError(IniFile& ini, const QString& section, const QString& key, const QString& v) {
    // Hands the call to teste::erroDe as a lambda and returns the resulting text. A write that is
    // accepted gives an empty string, which permissionBits compares against; a refused one gives
    // the message that isRefusal takes apart.
    return teste::erroDe([&] { ini.WriteString(section, key, v); });
}

// The refusal names the file, then the system's reason.
bool isRefusal(const QString& message, const QString& path) {
    // The path must be spelled exactly as it was given to IniFile, since the comparison is on
    // plain text.
    const QString prefix = QStringLiteral("Unable to write to ") + path + QStringLiteral(". ");
    // The size check demands at least one character after the prefix, so a message that stops at
    // ". " without a reason does not count as a refusal.
    return message.startsWith(prefix) && message.size() > prefix.size();
}

} // namespace

// Tests IniFile against real files. A typical test puts known bytes on disk, acts through IniFile
// and then compares either the value read or the whole file byte for byte. Each test function and
// each data row gets its own temporary folder from init(), and cleanup() takes it away together
// with whatever was mounted in it, so no row depends on another.
class TestIniFile : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name: initTestCase() runs once before everything, init() and
    // cleanup() run around every test function and every data row.
    void initTestCase();
    void init();
    void cleanup();

    // A slot ending in _data only fills the table for the slot of the same name, which then runs
    // once per row.
    void parseInteger_data();
    void parseInteger();
    void readIntegerAndBool_data();
    void readIntegerAndBool();
    void missingGivesDefault_data();
    void missingGivesDefault();
    void namesIgnoreCase();
    void valuesReadBackUnchanged_data();
    void valuesReadBackUnchanged();
    void handEditedValues_data();
    void handEditedValues();
    void blankEdgedValueIsWrittenQuoted();
    void readTrimsBlanksAroundKeyAndValue();
    void writeKeepsEverythingElse();
    void newFileLayout();
    void lineEndsFollowTheFile_data();
    void lineEndsFollowTheFile();
    void firstOccurrenceWins();
    void stringCutAt2047();
    void defaultIsTrimmedLikeAValue();
    void lineBreakInValueCannotForgeKeys();
    void windows1252FileReadsAndIsRewrittenAsUtf8();
    void byteOrderMarkIsSkippedAndKept();
    void refusedWrite_data();
    void refusedWrite();
    void refusedWriteOnReadOnlyMount_data();
    void refusedWriteOnReadOnlyMount();
    void permissionBits_data();
    void permissionBits();
    void fullDisk();

private:
    // Only builds a path inside the current test's folder; nothing is created. It dereferences
    // m_dir, so it may be called only between init() and cleanup().
    QString file(const QString& name = QStringLiteral("Config.ini")) const {
        return m_dir->filePath(name);
    }
    // A tmpfs at dir holding the given files, then made read-only; false when mounting is not
    // possible here (the reason goes to m_mountError).
    bool mountReadOnly(const QString& dir, const QList<QPair<QString, QByteArray>>& files);

    // Held by pointer so that init() can replace it for each row and cleanup() can delete the
    // folder at a chosen moment, after the mounts are gone.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Mount points in the order they were made. cleanup() takes them from the end, so a mount
    // placed inside another would be released first.
    QStringList m_mounts;
    // The system's reason for a refused mount, kept here so that the test can put it in its skip
    // message.
    QString m_mountError;
};

// Once in the new namespace, the whole mount tree is marked private. The namespace starts as a
// copy that keeps the propagation type of each mount, so with a shared root the test mounts would
// still show up in the parent namespace.
void TestIniFile::initTestCase() {
    // Permission bits do not stop root, so read-only files and folders are made with
    // read-only mounts. In a mount namespace of our own they vanish with the process even if
    // a test crashes before cleanup().
    // Where that is refused, the mounts are made in the shared namespace and cleanup()
    // removes them.
    if (::unshare(CLONE_NEWNS) == 0)
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
}

// A fresh, empty folder for each row: file contents, permission bits and leftovers of the previous
// row cannot influence this one.
void TestIniFile::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Qt Test calls this after a failed or skipped row too. That is why the mounts are undone here and
// not at the end of the tests, where an early return from QVERIFY or QSKIP would jump over it.
void TestIniFile::cleanup() {
    // Has to come before the folder is removed: a mount point cannot be deleted, nor can files on
    // a read-only mount. MNT_DETACH lets the unmount go through even if something still holds the
    // mount busy.
    while (!m_mounts.isEmpty())
        ::umount2(QFile::encodeName(m_mounts.takeLast()).constData(), MNT_DETACH);
    // Destroying the QTemporaryDir deletes the folder with all it holds.
    m_dir.reset();
}

// Works in three steps whose order matters: mount a writable tmpfs, fill it, then remount it
// read-only. After the last step the files could no longer be created. On false the caller skips
// its test.
bool TestIniFile::mountReadOnly(const QString& dir,
                                const QList<QPair<QString, QByteArray>>& files) {
    // mount() takes bytes, so the path is converted to the encoding used for file names.
    const QByteArray target = QFile::encodeName(dir);
    if (!QDir().mkpath(dir)) {
        m_mountError = QStringLiteral("cannot create ") + dir;
        return false;
    }
    // Mounting needs privileges that an ordinary user lacks, so a refusal here is an expected
    // outcome and not a test failure. The size keeps the memory used by the tmpfs to 1 MiB.
    if (::mount("tmpfs", target.constData(), "tmpfs", 0, "size=1m") != 0) {
        m_mountError =
            QStringLiteral("tmpfs mount refused: ") + QString::fromLocal8Bit(strerror(errno));
        return false;
    }
    // Recorded as soon as the mount exists, before the steps that can still fail, so that
    // cleanup() unmounts it whichever way this method ends.
    m_mounts << dir;
    // Each QFile is closed at the end of its round. That flushes the bytes, and it is also needed
    // for the next step: a file still open for writing would make the read-only remount fail as
    // busy.
    for (const auto& [name, bytes] : files) {
        QFile f(dir + u'/' + name);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return false;
    }
    // A remount changes the flags of the existing mount, so the source and the file system type
    // are ignored and may be null.
    if (::mount(nullptr, target.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
        m_mountError =
            QStringLiteral("read-only remount refused: ") + QString::fromLocal8Bit(strerror(errno));
        return false;
    }
    return true;
}

// In rows marked invalid the last column is only a filler; parseInteger() does not compare it.
void TestIniFile::parseInteger_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");

    QTest::newRow("decimal") << "900" << true << 900;
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("minus one") << "-1" << true << -1;
    QTest::newRow("plus sign") << "+5" << true << 5;
    QTest::newRow("minus zero") << "-0" << true << 0;
    QTest::newRow("leading zeros") << "000042" << true << 42;
    QTest::newRow("leading blanks") << "   900" << true << 900;
    QTest::newRow("blanks then sign") << "  -7" << true << -7;
    // Together with the rows "above int max" and "below int min" these two fix the exact range.
    // 2147483648 is taken with a minus sign and refused without one, so the sign has to be part of
    // the range check.
    QTest::newRow("int max") << "2147483647" << true << 2147483647;
    QTest::newRow("int min") << "-2147483648" << true << std::numeric_limits<int>::min();
    // The limit is on the value and not on the number of digits: twenty digits are fine when they
    // amount to 1.
    QTest::newRow("many digits, small value") << "00000000000000000001" << true << 1;

    QTest::newRow("0x prefix") << "0x400" << true << 1024;
    QTest::newRow("0X prefix") << "0X1f" << true << 31;
    QTest::newRow("dollar") << "$1F" << true << 31;
    QTest::newRow("x") << "x1F" << true << 31;
    QTest::newRow("X lower digits") << "Xff" << true << 255;
    QTest::newRow("0x with one digit") << "0x1" << true << 1;
    // The sign stands before the prefix: "-$10" is -(16) = -16, while "$-1" further down is
    // refused.
    QTest::newRow("signed hex") << "-$10" << true << -16;
    QTest::newRow("plus hex") << "+x10" << true << 16;
    // Hexadecimal is taken as a 32-bit pattern, so eight digits may set the sign bit. $FFFFFFFF is
    // -1 and $80000000 is the smallest int, although the same amounts written in decimal would be
    // out of range.
    QTest::newRow("hex all ones is -1") << "$FFFFFFFF" << true << -1;
    QTest::newRow("hex sign bit") << "$80000000" << true << std::numeric_limits<int>::min();
    QTest::newRow("hex int max") << "$7FFFFFFF" << true << 2147483647;
    // The pattern is turned into -1 first and the sign is applied afterwards: -(-1) = 1.
    QTest::newRow("negated hex wraps") << "-$FFFFFFFF" << true << 1;
    QTest::newRow("blanks then hex") << "  $10" << true << 16;

    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("only blanks") << "   " << false << 0;
    QTest::newRow("letters") << "abc" << false << 0;
    QTest::newRow("unit after number") << "900px" << false << 0;
    // Leading blanks are skipped but a trailing one makes the text invalid. Values read from a
    // file do not run into this, because the reader trims them before they are parsed; see the
    // matching row in readIntegerAndBool_data().
    QTest::newRow("trailing blank") << "900 " << false << 0;
    QTest::newRow("blank after sign") << "- 5" << false << 0;
    QTest::newRow("two signs") << "--5" << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("tab is not a blank") << "\t5" << false << 0;
    QTest::newRow("decimal point") << "1.5" << false << 0;
    QTest::newRow("above int max") << "2147483648" << false << 0;
    QTest::newRow("below int min") << "-2147483649" << false << 0;
    QTest::newRow("huge") << "99999999999999999999999" << false << 0;
    // Nine digits: the value is 2 to the power of 32, one more than 32 bits can hold, and it is
    // refused instead of losing its top bit.
    QTest::newRow("hex above 32 bits") << "$100000000" << false << 0;
    QTest::newRow("dollar only") << "$" << false << 0;
    QTest::newRow("0x alone") << "0x" << false << 0;
    QTest::newRow("hex letter without prefix") << "1F" << false << 0;
    QTest::newRow("bad hex digit") << "$1G" << false << 0;
    QTest::newRow("sign after prefix") << "$-1" << false << 0;
    // The 0x form counts only as the very first characters of the text. After a sign or a blank it
    // is refused, whereas "$" is accepted in both of those places.
    QTest::newRow("0x after sign") << "-0x10" << false << 0;
    QTest::newRow("0x after blank") << " 0x10" << false << 0;
    QTest::newRow("two prefixes") << "0x$10" << false << 0;
    // Only ASCII digits count. A check through QChar::isDigit() would let this character pass.
    QTest::newRow("fullwidth digit") << QString::fromUtf8("\xEF\xBC\x95") << false << 0;
}

void TestIniFile::parseInteger() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    const std::optional<int> result = IniFile::parseInteger(text);
    QCOMPARE(result.has_value(), valid);
    // An empty optional must not be dereferenced, so the value is looked at only in rows that
    // expect one.
    if (valid)
        QCOMPARE(*result, value);
}

void TestIniFile::readIntegerAndBool_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("integer"); // ReadInteger with the default 800
    // Reading the switch with both defaults shows where the answer came from. Equal columns mean
    // the text was understood; true followed by false means that each call returned its own
    // default.
    QTest::addColumn<bool>("boolDefTrue");
    QTest::addColumn<bool>("boolDefFalse");

    QTest::newRow("0x400") << QByteArray("Key=0x400") << 1024 << true << true;
    QTest::newRow("leading blank") << QByteArray("Key= 900") << 900 << true << true;
    // parseInteger() refuses "900 ", so this row passes only because the value is trimmed before
    // it is parsed.
    QTest::newRow("trailing blank trimmed") << QByteArray("Key=900 ") << 900 << true << true;
    QTest::newRow("blanks around =") << QByteArray("Key = 900\t") << 900 << true << true;
    QTest::newRow("px") << QByteArray("Key=900px") << 800 << true << false;
    QTest::newRow("abc") << QByteArray("Key=abc") << 800 << true << false;
    QTest::newRow("0") << QByteArray("Key=0") << 0 << false << false;
    QTest::newRow("1") << QByteArray("Key=1") << 1 << true << true;
    // Any number other than zero is true, negative ones included, not just the 1 that WriteBool
    // stores.
    QTest::newRow("2") << QByteArray("Key=2") << 2 << true << true;
    QTest::newRow("-1") << QByteArray("Key=-1") << -1 << true << true;
    QTest::newRow("hex zero") << QByteArray("Key=$0") << 0 << false << false;
    // A number that does not fit gives the default, 800 here; it is neither clamped nor wrapped.
    QTest::newRow("overflow") << QByteArray("Key=2147483648") << 800 << true << false;
    QTest::newRow("empty value") << QByteArray("Key=") << 800 << true << false;
    // Switches are numbers only. The word is not understood, so even "true" reads as false when
    // the default is false.
    QTest::newRow("word true") << QByteArray("Key=true") << 800 << true << false;
}

void TestIniFile::readIntegerAndBool() {
    QFETCH(QByteArray, line);
    QFETCH(int, integer);
    QFETCH(bool, boolDefTrue);
    QFETCH(bool, boolDefFalse);
    teste::gravaArquivo(file(), "[Config]\r\n" + line + "\r\n");
    const IniFile ini(file());
    QCOMPARE(ini.ReadInteger("Config", "Key", 800), integer);
    QCOMPARE(ini.ReadBool("Config", "Key", true), boolDefTrue);
    QCOMPARE(ini.ReadBool("Config", "Key", false), boolDefFalse);
}

void TestIniFile::missingGivesDefault_data() {
    QTest::addColumn<QByteArray>("content"); // null: no file at all

    QTest::newRow("no file") << QByteArray();
    // An empty QByteArray made from "" is not null. missingGivesDefault() relies on that
    // difference to tell an empty file from no file at all.
    QTest::newRow("empty file") << QByteArray("");
    QTest::newRow("other section only") << QByteArray("[Recentes]\r\nKey=5\r\n");
    QTest::newRow("section without the key") << QByteArray("[Config]\r\nOther=5\r\n");
    QTest::newRow("key in the next section") << QByteArray("[Config]\r\n[Recentes]\r\nKey=5\r\n");
    // A key belongs to the header above it, so one that comes before the first header is not found
    // under Config.
    QTest::newRow("key before any section") << QByteArray("Key=5\r\n[Config]\r\n");
    QTest::newRow("commented out") << QByteArray("[Config]\r\n;Key=5\r\n");
    QTest::newRow("no equals sign") << QByteArray("[Config]\r\nKey 5\r\n");
    // Without the closing bracket the line is no header, which leaves the key below it outside any
    // section.
    QTest::newRow("unclosed header") << QByteArray("[Config\r\nKey=5\r\n");
    // A marker and not file content: the test makes a folder at the path of the settings file when
    // it sees this text.
    QTest::newRow("folder in place of file") << QByteArray("<dir>");
}

void TestIniFile::missingGivesDefault() {
    QFETCH(QByteArray, content);
    if (content == "<dir>")
        QVERIFY(QDir().mkpath(file()));
    else if (!content.isNull())
        teste::gravaArquivo(file(), content);

    const IniFile ini(file());
    QCOMPARE(ini.ReadString("Config", "Key", "def"), QStringLiteral("def"));
    QCOMPARE(ini.ReadInteger("Config", "Key", 606), 606);
    QCOMPARE(ini.ReadBool("Config", "Key", true), true);
    QCOMPARE(ini.ReadBool("Config", "Key", false), false);
    // Reading never creates the file.
    QCOMPARE(QFileInfo::exists(file()), !content.isNull());
}

void TestIniFile::namesIgnoreCase() {
    teste::gravaArquivo(file(), "[config]\r\nwindowwidth=900\r\n");
    IniFile ini(file());
    QCOMPARE(ini.ReadInteger("CONFIG", "WindowWidth", 800), 900);

    // The write finds the same line rather than adding a second key or section.
    ini.WriteInteger("Config", "WINDOWWIDTH", 1024);
    // The spelling already in the file stays. The write matches the line without regard to case
    // and changes nothing but the value.
    QCOMPARE(teste::lerArquivo(file()), QByteArray("[config]\r\nwindowwidth=1024\r\n"));
}

void TestIniFile::valuesReadBackUnchanged_data() {
    QTest::addColumn<QString>("value");

    // Backslashes are stored as they are; there is no escaping that could turn \J or \T into
    // something else.
    QTest::newRow("windows path") << "C:\\Jogos\\Oblivion\\Textos_EN.txt";
    QTest::newRow("linux path") << "/home/ana/tradução/Diálogos_BR.txt";
    QTest::newRow("equals signs") << "a=b==c";
    QTest::newRow("percent and dollar") << "100% $HOME %PATH% ${x}";
    QTest::newRow("quotes kept") << "\"entre aspas\"";
    QTest::newRow("semicolon and brackets") << ";[Config]#";
    QTest::newRow("portuguese") << "Ação, coração, pão e ç";
    QTest::newRow("characters outside 1252") << "Ω → 😀";
    QTest::newRow("inner blanks") << "a  b\tc";
    QTest::newRow("empty") << "";
    // Only ordinary blanks are trimmed. QString::trimmed() also removes a no-break space, so using
    // it in the reader would break this row.
    QTest::newRow("no-break space at the end") << QString("fim") + QChar(0x00A0);
    // Blanks at the ends and enclosing quotes are what the reader takes away, so values that
    // have them are the ones a writer must protect.
    QTest::newRow("path starting with a blank") << " /home/ana/ inicio.txt";
    QTest::newRow("path ending with a blank") << "/home/ana/fim.txt ";
    QTest::newRow("blanks at both ends") << "  meio  ";
    QTest::newRow("tab at the end") << "valor\t";
    QTest::newRow("only blanks") << "   ";
    QTest::newRow("single quotes kept") << "'simples'";
    // A quote at one end alone forms no pair, so the reader has nothing to remove and must leave
    // it.
    QTest::newRow("quote at one end only") << "\"aberta";
    QTest::newRow("quoted blank") << "\" \"";
    // First and last character are the same one here, so a check that compares only the two ends
    // would take it for an enclosing pair.
    QTest::newRow("a lone quote") << "\"";
    QTest::newRow("two quotes") << "\"\"";
}

void TestIniFile::valuesReadBackUnchanged() {
    QFETCH(QString, value);
    IniFile writer(file());
    writer.WriteString("Recentes", "1", value);
    // A neighbour on the next line, to show that the value above neither swallows it nor spills
    // over into it.
    writer.WriteString("Recentes", "2", "next");
    // A new object for each read, so the value has to come from the disk and not from anything the
    // writer might hold.
    QCOMPARE(IniFile(file()).ReadString("Recentes", "1", "def"), value);
    QCOMPARE(IniFile(file()).ReadString("Recentes", "2", "def"), QStringLiteral("next"));

    // Replacing it round-trips as well.
    writer.WriteString("Recentes", "1", value + value);
    // Doubling the value also creates new edge cases: the lone quote becomes a pair of quotes, and
    // a value with a blank at one end gets one in the middle as well.
    QCOMPARE(IniFile(file()).ReadString("Recentes", "1", "def"), value + value);
}

void TestIniFile::handEditedValues_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("value");
    // -7 is the default that the test passes to ReadInteger, so it marks the rows whose text is
    // not a number.
    QTest::addColumn<int>("number");

    QTest::newRow("blanks around a number") << QByteArray("A =  900 \t") << "900" << 900;
    // The quotes are removed before the number is parsed, otherwise this row would give -7.
    QTest::newRow("quoted number") << QByteArray("A=\"900\"") << "900" << 900;
    QTest::newRow("single-quoted switch") << QByteArray("A = '1'") << "1" << 1;
    // Trimming comes before the quotes are taken off and is not repeated afterwards, so the blanks
    // inside survive. This is what lets a writer protect them.
    QTest::newRow("blanks kept inside quotes") << QByteArray("A=\" a b \"") << " a b " << -7;
    // From ""x"" only the outer pair is removed, leaving "x" with its quotes.
    QTest::newRow("only one pair goes") << QByteArray("A=\"\"x\"\"") << "\"x\"" << -7;
    QTest::newRow("mismatched quotes stay") << QByteArray("A=\"x'") << "\"x'" << -7;
    QTest::newRow("quote inside stays") << QByteArray("A=a\"b\"") << "a\"b\"" << -7;
    // The key exists with an empty value, so ReadString returns an empty string and not its
    // default.
    QTest::newRow("empty quotes") << QByteArray("A=\"\"") << "" << -7;
}

void TestIniFile::handEditedValues() {
    QFETCH(QByteArray, line);
    QFETCH(QString, value);
    QFETCH(int, number);
    teste::gravaArquivo(file(), "[Config]\r\n" + line + "\r\n");
    const IniFile ini(file());
    QCOMPARE(ini.ReadString("Config", "A", "def"), value);
    QCOMPARE(ini.ReadInteger("Config", "A", -7), number);
}

void TestIniFile::blankEdgedValueIsWrittenQuoted() {
    IniFile ini(file());
    ini.WriteString("Recentes", "1", " /tmp/a b ");
    ini.WriteString("Recentes", "2", "/tmp/plain");
    // Quotes are added only where reading would otherwise lose something. The first value has
    // blanks at its ends and gets them; the plain path stays bare.
    QCOMPARE(teste::lerArquivo(file()), QByteArray("[Recentes]\r\n1=\" /tmp/a b \"\r\n2=/tmp/plain\r\n"));
}

void TestIniFile::readTrimsBlanksAroundKeyAndValue() {
    teste::gravaArquivo(file(), "  [ Config ]  \n \tWindowWidth \t=  C:\\a b\\  \t\n");
    const IniFile ini(file());
    // The value ends in a backslash, which is kept as an ordinary character and does not join the
    // line to the next.
    QCOMPARE(ini.ReadString("Config", "WindowWidth", "def"), QStringLiteral("C:\\a b\\"));
    // The names passed by the caller are trimmed in the same way as those in the file, so stray
    // blanks on either side still match.
    QCOMPARE(ini.ReadString(" Config", "WindowWidth ", "def"), QStringLiteral("C:\\a b\\"));
}

void TestIniFile::writeKeepsEverythingElse() {
    const QByteArray before = "; Velarune settings\r\n"
                              "Loose=line before sections\r\n"
                              "\r\n"
                              "[Config]\r\n"
                              "WindowStatus=1\r\n"
                              "; width in pixels\r\n"
                              "WindowWidth = 800\r\n"
                              "Unknown=keep me\r\n"
                              "garbage without equals\r\n"
                              "\r\n"
                              "[Other]\r\n"
                              "WindowWidth=5\r\n"
                              "\r\n"
                              "[Recentes]\r\n"
                              "1=C:\\a.txt\r\n";
    teste::gravaArquivo(file(), before);
    IniFile ini(file());
    // Replaces just the value, so the blanks around the equals sign in "WindowWidth = 800" remain.
    ini.WriteInteger("Config", "WindowWidth", 1024);
    // A new key goes right after the last key line of its section. That puts it behind
    // "Unknown=keep me" and ahead of the line without an equals sign and the blank line.
    ini.WriteBool("Config", "BackupPeriodico", false);
    ini.WriteString("Recentes", "2", "C:\\b.txt");
    // A section that does not exist yet is added at the end of the file, separated by a blank
    // line.
    ini.WriteInteger("Nova", "X", -3);

    const QByteArray after = "; Velarune settings\r\n"
                             "Loose=line before sections\r\n"
                             "\r\n"
                             "[Config]\r\n"
                             "WindowStatus=1\r\n"
                             "; width in pixels\r\n"
                             "WindowWidth = 1024\r\n"
                             "Unknown=keep me\r\n"
                             "BackupPeriodico=0\r\n"
                             "garbage without equals\r\n"
                             "\r\n"
                             "[Other]\r\n"
                             "WindowWidth=5\r\n"
                             "\r\n"
                             "[Recentes]\r\n"
                             "1=C:\\a.txt\r\n"
                             "2=C:\\b.txt\r\n"
                             "\r\n"
                             "[Nova]\r\n"
                             "X=-3\r\n";
    QCOMPARE(teste::lerArquivo(file()), after);
    // The key of the same name in another section must not have been touched by the write to
    // Config.
    QCOMPARE(ini.ReadInteger("Other", "WindowWidth", 0), 5);
}

void TestIniFile::newFileLayout() {
    IniFile ini(file());
    ini.WriteInteger("Config", "NumAreasTrabalho", 3);
    QCOMPARE(teste::lerArquivo(file()), QByteArray("[Config]\r\nNumAreasTrabalho=3\r\n"));
    ini.WriteBool("Config", "BackupPeriodico", true);
    ini.WriteString("Recentes", "1", "/tmp/a_EN.txt");
    // The first section of a new file starts at the very top; only later ones get a blank line in
    // front.
    QCOMPARE(teste::lerArquivo(file()), QByteArray("[Config]\r\nNumAreasTrabalho=3\r\nBackupPeriodico=1\r\n"
                                           "\r\n[Recentes]\r\n1=/tmp/a_EN.txt\r\n"));
}

void TestIniFile::lineEndsFollowTheFile_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("LF file") << QByteArray("[Config]\nA=1\n")
                             << QByteArray("[Config]\nA=1\nB=2\n\n[Recentes]\n1=x\n");
    QTest::newRow("CR LF file") << QByteArray("[Config]\r\nA=1\r\n")
                                << QByteArray(
                                       "[Config]\r\nA=1\r\nB=2\r\n\r\n[Recentes]\r\n1=x\r\n");
    // Existing lines keep their own ending, and added lines take that of the first line. Here the
    // header ends in LF, so B=2 gets LF although the line before it ends in CR LF.
    QTest::newRow("mixed keeps each line")
        << QByteArray("[Config]\nA=1\r\n")
        << QByteArray("[Config]\nA=1\r\nB=2\n\n[Recentes]\n1=x\n");
    // The last line must first be given a line break, or the new key would be glued to it as
    // "A=1B=2".
    QTest::newRow("no final line break")
        << QByteArray("[Config]\nA=1") << QByteArray("[Config]\nA=1\nB=2\n\n[Recentes]\n1=x\n");
    // With no break to copy from, CR LF is used, as in a new file.
    QTest::newRow("single line, no break")
        << QByteArray("[Config]") << QByteArray("[Config]\r\nB=2\r\n\r\n[Recentes]\r\n1=x\r\n");
    // The new key is placed above the trailing blank line, which then serves as the separator
    // before [Recentes]; no second one is added.
    QTest::newRow("ends with blank line")
        << QByteArray("[Config]\nA=1\n\n") << QByteArray("[Config]\nA=1\nB=2\n\n[Recentes]\n1=x\n");
}

void TestIniFile::lineEndsFollowTheFile() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    teste::gravaArquivo(file(), before);
    IniFile ini(file());
    ini.WriteInteger("Config", "B", 2);
    ini.WriteString("Recentes", "1", "x");
    QCOMPARE(teste::lerArquivo(file()), after);
}

void TestIniFile::firstOccurrenceWins() {
    teste::gravaArquivo(file(), "[Config]\nA=1\nA=2\n[Other]\n[CONFIG]\nB=3\nA=4\n");
    IniFile ini(file());
    QCOMPARE(ini.ReadInteger("Config", "A", 0), 1);
    // Sections with the same name are searched as one: B is missing from the first [Config] but is
    // found in the later [CONFIG].
    QCOMPARE(ini.ReadInteger("Config", "B", 0), 3);

    // Writes follow the same search as reads. A changes on its first line and leaves A=2 and A=4
    // alone, B changes in the later section, and C, which exists nowhere, joins the first section
    // after its last key.
    ini.WriteInteger("Config", "A", 9);
    ini.WriteInteger("Config", "B", 8);
    ini.WriteInteger("Config", "C", 7);
    QCOMPARE(teste::lerArquivo(file()),
             QByteArray("[Config]\nA=9\nA=2\nC=7\n[Other]\n[CONFIG]\nB=8\nA=4\n"));
}

void TestIniFile::stringCutAt2047() {
    const QString exact(2047, u'a');
    const QString longer = exact + QStringLiteral("bcd");
    IniFile ini(file());
    ini.WriteString("Recentes", "1", longer);
    // The boundary itself: 2047 characters come back whole, while the value above, three longer,
    // loses its "bcd".
    ini.WriteString("Recentes", "2", exact);
    QCOMPARE(ini.ReadString("Recentes", "1", ""), exact);
    QCOMPARE(ini.ReadString("Recentes", "2", ""), exact);
    // The whole value is stored; only what a read hands back is cut.
    QVERIFY(teste::lerArquivo(file()).contains(longer.toUtf8()));

    // A character outside the basic plane is never split in half.
    const QString emoji = QString(2046, u'a') + QString::fromUtf8("😀");
    ini.WriteString("Recentes", "3", emoji);
    // The emoji takes two UTF-16 units, so the text is 2046 + 2 = 2048 long. A cut at 2047 would
    // keep half of the pair; the whole character is dropped instead and 2046 remain.
    QCOMPARE(ini.ReadString("Recentes", "3", ""), QString(2046, u'a'));
}

void TestIniFile::defaultIsTrimmedLikeAValue() {
    const IniFile ini(file());
    // There is no file, so the default comes back. Unlike a value from a file it loses only its
    // trailing blanks; the two leading ones stay.
    QCOMPARE(ini.ReadString("Config", "Key", "  padrão \t "), QStringLiteral("  padrão"));
    // The length limit applies to the default too: 3000 characters become 2047.
    QCOMPARE(ini.ReadString("Config", "Key", QString(3000, u'd')), QString(2047, u'd'));
}

void TestIniFile::lineBreakInValueCannotForgeKeys() {
    IniFile ini(file());
    // The value is cut at its first line break. Written as given, the rest would become a header
    // and a key of its own on the next read.
    ini.WriteString("Config", "A", "x\r\n[Config]\nB=2");
    // Names are cut in the same way, so this key is stored as plain C.
    ini.WriteString("Config", QStringLiteral("C\n[Evil]"), QStringLiteral("3"));
    QCOMPARE(ini.ReadString("Config", "A", "def"), QStringLiteral("x"));
    QCOMPARE(ini.ReadString("Config", "B", "def"), QStringLiteral("def"));
    QCOMPARE(ini.ReadInteger("Config", "C", 0), 3);
    QCOMPARE(teste::lerArquivo(file()), QByteArray("[Config]\r\nA=x\r\nC=3\r\n"));
}

void TestIniFile::windows1252FileReadsAndIsRewrittenAsUtf8() {
    // A file saved by hand on Windows: 0xE7 0xE3 are "çã" in Windows-1252 and invalid UTF-8.
    // The second line is UTF-8, as the program writes it.
    const QByteArray ansiLine = "1=C:\\Tradu\xE7\xE3o\\a.txt";
    // The encoding has to be chosen line by line. Reading the whole file as Windows-1252 because
    // of its first entry would turn the UTF-8 "ã" of the second into two wrong characters.
    teste::gravaArquivo(file(), "[Recentes]\r\n" + ansiLine + "\r\n2=/home/jo\xC3\xA3o/b.txt\r\n");
    IniFile ini(file());
    const QString one = QStringLiteral("C:\\Tradução\\a.txt");
    const QString two = QStringLiteral("/home/joão/b.txt");
    QCOMPARE(ini.ReadString("Recentes", "1", ""), one);
    QCOMPARE(ini.ReadString("Recentes", "2", ""), two);

    // Changing one key rewrites the whole file, so the Windows-1252 line is converted as well,
    // even though this write does not concern it.
    ini.WriteInteger("Recentes", "NumRecentes", 2);
    const QByteArray after = teste::lerArquivo(file());
    QVERIFY(after.isValidUtf8());
    // The conversion must not introduce a byte order mark; one is kept only if the file already
    // had it.
    QVERIFY(!after.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(ini.ReadString("Recentes", "1", ""), one);
    QCOMPARE(ini.ReadString("Recentes", "2", ""), two);

    // Bytes that Windows-1252 leaves undefined still come back as something, never dropped.
    teste::gravaArquivo(file(), "[A]\nK=\x81\x8D\n");
    QCOMPARE(ini.ReadString("A", "K", ""), vr::cp1252::decode("\x81\x8D"));
    // One character for each byte, so nothing is lost even where the code page has no meaning for
    // it.
    QCOMPARE(ini.ReadString("A", "K", "").size(), 2);
}

void TestIniFile::byteOrderMarkIsSkippedAndKept() {
    teste::gravaArquivo(file(), "\xEF\xBB\xBF[Config]\r\nA=1\r\n");
    IniFile ini(file());
    // If the mark were taken as part of the first line, that line would not begin with a bracket
    // and the section would not be found.
    QCOMPARE(ini.ReadInteger("Config", "A", 0), 1);
    ini.WriteInteger("Config", "A", 2);
    QCOMPARE(teste::lerArquivo(file()), QByteArray("\xEF\xBB\xBF[Config]\r\nA=2\r\n"));
}

void TestIniFile::refusedWrite_data() {
    QTest::addColumn<QString>("relative"); // from the test folder; may start with "/"
    QTest::addColumn<bool>("absolute");

    // A regular file where a folder should be: nothing can be created under it.
    QTest::newRow("under a regular file") << "plain.txt/Config.ini" << false;
    // A write does not create missing folders; it reports the refusal instead.
    QTest::newRow("missing folder") << "nowhere/Config.ini" << false;
    QTest::newRow("path is a folder") << "folder" << false;
    // procfs refuses new files even to root: a folder that cannot be written, available
    // without mount rights.
    QTest::newRow("procfs folder") << "/proc/velarune-Config.ini" << true;
}

void TestIniFile::refusedWrite() {
    QFETCH(QString, relative);
    QFETCH(bool, absolute);
    teste::gravaArquivo(file("plain.txt"), "keep");
    QVERIFY(QDir().mkpath(file("folder")));
    // An absolute path has to bypass file(), because QTemporaryDir::filePath() does not accept
    // one.
    const QString path = absolute ? relative : file(relative);

    IniFile ini(path);
    const QString error = writeError(ini, "Config", "A", "1");
    QVERIFY2(isRefusal(error, path), qPrintable(error));
    QCOMPARE(teste::lerArquivo(file("plain.txt")), QByteArray("keep"));
    // The refused value must not linger in the object: a read afterwards still gives the default.
    QCOMPARE(ini.ReadString("Config", "A", "def"), QStringLiteral("def"));
}

void TestIniFile::refusedWriteOnReadOnlyMount_data() {
    QTest::addColumn<bool>("fileExists");
    QTest::newRow("read-only file") << true;
    QTest::newRow("read-only folder, no file yet") << false;
}

void TestIniFile::refusedWriteOnReadOnlyMount() {
    QFETCH(bool, fileExists);
    const QByteArray content = "[Config]\r\nA=1\r\n";
    QList<QPair<QString, QByteArray>> files;
    if (fileExists)
        files.append({QStringLiteral("Config.ini"), content});
    const QString dir = file("ro");
    // Where mounting is not permitted the row is skipped with the reason and not failed, as the
    // machine and not the code under test is the cause.
    if (!mountReadOnly(dir, files))
        QSKIP(qPrintable(QStringLiteral("read-only mount not available: ") + m_mountError));

    const QString path = dir + QStringLiteral("/Config.ini");
    IniFile ini(path);
    // The full text is compared here, so the reason must be the one for a read-only file system
    // and not merely some reason.
    QCOMPARE(writeError(ini, "Config", "A", "2"),
             QStringLiteral("Unable to write to %1. Read-only file system").arg(path));
    // Adding a key has to be refused just like changing an existing one.
    QVERIFY(isRefusal(writeError(ini, "Config", "New", "2"), path));
    if (fileExists) {
        QCOMPARE(teste::lerArquivo(path), content);
        QCOMPARE(ini.ReadInteger("Config", "A", 0), 1);
    } else {
        QVERIFY(!QFileInfo::exists(path));
    }
}

void TestIniFile::permissionBits_data() {
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("fileMode"); // 0: no file yet
    QTest::addColumn<bool>("writable");

    QTest::newRow("read-only file") << 0755 << 0444 << false;
    QTest::newRow("folder without write access, no file") << 0555 << 0 << false;
    QTest::newRow("read-only file in a locked folder") << 0555 << 0444 << false;
    // Rewriting a file that cannot be read would drop every other key in it.
    QTest::newRow("write-only file") << 0755 << 0222 << false;
    // No temporary file can be made beside it, so the file is updated in place.
    QTest::newRow("writable file in a locked folder") << 0555 << 0666 << true;
}

void TestIniFile::permissionBits() {
    QFETCH(int, folderMode);
    QFETCH(int, fileMode);
    QFETCH(bool, writable);

    const QString dir = file("locked");
    const QString path = dir + QStringLiteral("/Config.ini");
    const QByteArray content = "[Config]\r\nA=1\r\n";
    QVERIFY(QDir().mkpath(dir));
    if (fileMode != 0) {
        teste::gravaArquivo(path, content);
        // The mode is set after the content is written, and the folder is locked only after that,
        // since a locked folder would not let an ordinary user create the file in it.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), fileMode) == 0);
    }
    QVERIFY(::chmod(QFile::encodeName(dir).constData(), folderMode) == 0);
    // QTemporaryDir makes its folder accessible to its owner alone. The other user could not even
    // pass through it, and every row would be refused for the wrong reason.
    QVERIFY(::chmod(QFile::encodeName(m_dir->path()).constData(), 0755) == 0);

    // Root ignores permission bits: act as an ordinary user for the writes, as the program's
    // users are; the checks afterwards run as root again.
    QString firstError, secondError;
    {
        // The switch lasts until the end of this block. The two messages are kept in variables
        // outside it, so the comparisons below, which also read the write-only file, happen after
        // the switch back.
        const teste::UsuarioComum user;
        if (!user.ok)
            QSKIP("cannot switch to an unprivileged user");
        IniFile ini(path);
        firstError = writeError(ini, "Config", "A", "2");
        secondError = writeError(ini, "Config", "B", "3");
    }

    if (writable) {
        QCOMPARE(firstError, QString());
        QCOMPARE(secondError, QString());
        QCOMPARE(teste::lerArquivo(path), QByteArray("[Config]\r\nA=2\r\nB=3\r\n"));
        // In place: the folder still holds nothing else.
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"Config.ini"});
    } else {
        QVERIFY2(isRefusal(firstError, path), qPrintable(firstError));
        QVERIFY2(isRefusal(secondError, path), qPrintable(secondError));
        // A refused write must not leave a new file behind where there was none.
        QCOMPARE(QFileInfo::exists(path), fileMode != 0);
        if (fileMode != 0)
            QCOMPARE(teste::lerArquivo(path), content);
    }
}

// On a full file system the write fails as a write, with the system's reason, and the old file
// stays byte for byte: nothing of it is lost to a new file that could not be filled.
void TestIniFile::fullDisk() {
    const QString dir = file("cheio");
    QVERIFY(QDir().mkpath(dir));
    // A small file system of its own, so that it can be filled completely without touching the
    // real disk.
    if (::mount("tmpfs", QFile::encodeName(dir).constData(), "tmpfs", 0, "size=64k") != 0)
        QSKIP(qPrintable(QStringLiteral("tmpfs mount refused: ") +
                         QString::fromLocal8Bit(strerror(errno))));
    m_mounts << dir;
    const QString path = dir + QStringLiteral("/Config.ini");
    QByteArray content = "[Config]\r\nA=1\r\n[Recentes]\r\n1=/home/u/textos/a_EN.txt\r\n";
    // Grows the file beyond one 4096-byte page, so that a full second copy needs more than a
    // single page of room.
    while (content.size() < 6000)
        content += "; comentário guardado pelo usuário\r\n";
    teste::gravaArquivo(path, content);
    {
        // Whatever room is left goes to a filler, to the last byte.
        QFile filler(dir + QStringLiteral("/enchimento"));
        // Unbuffered, so that every write reaches the file system and a lack of room shows at once
        // in the returned count; a buffer would accept the bytes and fail only later.
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        // Whole blocks are written until one no longer fits, then single bytes use up what is left
        // of the last page.
        while (filler.write(block) == block.size()) {
        }
        while (filler.write("x", 1) == 1) {
        }
    }

    IniFile ini(path);
    QCOMPARE(writeError(ini, "Config", "A", "2"),
             QStringLiteral("Unable to write to %1. No space left on device").arg(path));
    QCOMPARE(teste::lerArquivo(path), content);
    // Hidden files are listed too, so a temporary file left behind by the failed write would be
    // noticed even with a name starting with a dot.
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"Config.ini", "enchimento"}));
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
