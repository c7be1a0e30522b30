// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/services/backup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <climits>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include "arquivosteste.h"

using namespace Qt::StringLiterals;
namespace backup = vr::backup;

namespace {

// A copy with its modification time, as the backup leaves it.
void put(const QString& path, const QByteArray& bytes, const QDateTime& written = {}) {
    teste::gravaArquivo(path, bytes);
    if (written.isValid()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(written, QFileDevice::FileModificationTime));
    }
}

const QDateTime kBase(QDate(2026, 12, 16), QTime(3, 15, 0));

} // namespace

class tst_Backup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tick_data();
    void tick();

    void setAsideRenamesWithTheirTime();
    void setAsideKeepsTheNewestSets_data();
    void setAsideKeepsTheNewestSets();
    void setAsideNeverReplacesAnEarlierSet();
    void setAsideInReadOnlyFolder();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    QStringList files() const {
        return QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_mount;
};

void tst_Backup::initTestCase() {
    // Root writes through permission bits: a read-only folder is a read-only mount, made in a
    // mount namespace of our own so it goes away with the process.
    if (::unshare(CLONE_NEWNS) == 0)
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
}

void tst_Backup::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_Backup::cleanup() {
    if (!m_mount.isEmpty())
        ::umount2(QFile::encodeName(m_mount).constData(), MNT_DETACH);
    m_mount.clear();
    m_dir.reset();
}

void tst_Backup::tick_data() {
    QTest::addColumn<QDateTime>("last");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("interval");
    QTest::addColumn<qint64>("minutes");
    QTest::addColumn<bool>("backup");

    const auto at = [](qint64 ms) { return kBase.addMSecs(ms); };
    const qint64 minute = 60'000;

    QTest::newRow("1: same instant") << kBase << kBase << 1 << 0LL << false;
    QTest::newRow("1: a millisecond short of a minute")
        << kBase << at(minute - 1) << 1 << 0LL << false;
    QTest::newRow("1: a full minute") << kBase << at(minute) << 1 << 1LL << true;
    QTest::newRow("1: a minute and a second") << kBase << at(minute + 1000) << 1 << 1LL << true;
    QTest::newRow("5: 4 min 59.999 s cut, not rounded")
        << kBase << at(5 * minute - 1) << 5 << 4LL << false;
    QTest::newRow("5: five minutes") << kBase << at(5 * minute) << 5 << 5LL << true;
    QTest::newRow("1: over midnight")
        << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 30))
        << QDateTime(QDate(2027, 1, 1), QTime(0, 0, 30)) << 1 << 1LL << true;

    QTest::newRow("0: every tick") << kBase << kBase << 0 << 0LL << true;
    QTest::newRow("0: one second") << kBase << at(1000) << 0 << 0LL << true;
    QTest::newRow("negative: every tick") << kBase << at(1000) << -5 << 0LL << true;
    QTest::newRow("most negative") << kBase << kBase << INT_MIN << 0LL << true;

    QTest::newRow("clock set back a minute") << kBase << at(-minute) << 1 << 1LL << true;
    QTest::newRow("clock set back less than a minute")
        << kBase << at(-minute + 1) << 1 << 0LL << false;
    QTest::newRow("clock set back a day, interval 60")
        << kBase << kBase.addDays(-1) << 60 << 1440LL << true;
    QTest::newRow("clock set forward a year, interval 60")
        << kBase << kBase.addYears(1) << 60 << 525'600LL << true;
    QTest::newRow("largest interval never reached")
        << kBase << kBase.addYears(100) << INT_MAX << 52'594'560LL << false;
}

void tst_Backup::tick() {
    QFETCH(QDateTime, last);
    QFETCH(QDateTime, now);
    QFETCH(int, interval);
    QFETCH(qint64, minutes);
    QFETCH(bool, backup);
    QCOMPARE(backup::minutosEntre(last, now), minutes);
    QCOMPARE(backup::ehTickDeBackup(last, now, interval), backup);
}

// The three copies of the last run get the time of the newest of them; Arq2 was never written
// (its pane was never modified), and files that only look alike stay where they are.
void tst_Backup::setAsideRenamesWithTheirTime() {
    put(path(u"Arq1.backup"_s), "english\r\n"_ba, kBase.addSecs(-30));
    put(path(u"Arq3.backup"_s), "portugu\xEAs"_ba, kBase);
    put(path(u"Arq3.backup.txt"_s), "not ours"_ba);
    put(path(u"Config.ini"_s), "[Config]\r\n"_ba);
    QVERIFY(QDir(m_dir->path()).mkdir(u"Arq2.backup"_s));

    const backup::Separacao r = backup::separaAnteriores(m_dir->path());

    QCOMPARE(r.erros, QStringList());
    QCOMPARE(r.carimbo, u"2026-12-16_031500"_s);
    QCOMPARE(files(),
             QStringList({u"Arq1.backup.2026-12-16_031500"_s, u"Arq3.backup.2026-12-16_031500"_s,
                          u"Arq3.backup.txt"_s, u"Config.ini"_s}));
    QCOMPARE(teste::lerArquivo(path(u"Arq1.backup.2026-12-16_031500"_s)), "english\r\n"_ba);
    QCOMPARE(teste::lerArquivo(path(u"Arq3.backup.2026-12-16_031500"_s)), "portugu\xEAs"_ba);
    QVERIFY(QFileInfo(path(u"Arq2.backup"_s)).isDir());

    // Nothing left to set aside: a second start changes nothing.
    const backup::Separacao again = backup::separaAnteriores(m_dir->path());
    QVERIFY(again.carimbo.isEmpty());
    QCOMPARE(again.separados, QStringList());
    QCOMPARE(again.apagados, QStringList());
    QCOMPARE(files().size(), 4);
}

void tst_Backup::setAsideKeepsTheNewestSets_data() {
    QTest::addColumn<int>("earlierSets");
    QTest::addColumn<int>("newSetDays");      // the new set's time against the newest earlier one
    QTest::addColumn<QList<int>>("keptDays"); // the days of the earlier sets that stay

    QTest::newRow("nine earlier: all stay") << 9 << 1 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("ten earlier: the oldest goes")
        << 10 << 1 << QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 10};
    QTest::newRow("thirteen earlier: four go")
        << 13 << 1 << QList<int>{5, 6, 7, 8, 9, 10, 11, 12, 13};
    // A clock set back stamps the crash copy as the oldest of all: it must still survive.
    QTest::newRow("new set looks oldest") << 12 << -30 << QList<int>{4, 5, 6, 7, 8, 9, 10, 11, 12};
}

// Earlier set d has its copies stamped d days after a start date; sets may be partial.
void tst_Backup::setAsideKeepsTheNewestSets() {
    QFETCH(int, earlierSets);
    QFETCH(int, newSetDays);
    QFETCH(QList<int>, keptDays);

    const QDateTime start(QDate(2026, 1, 1), QTime(12, 0, 0));
    for (int d = 1; d <= earlierSets; ++d) {
        const QString stamp = backup::carimbo(start.addDays(d));
        put(path(u"Arq3.backup."_s + stamp), QByteArray::number(d));
        if (d % 2 == 0)
            put(path(u"Arq1.backup."_s + stamp), QByteArray::number(d));
    }
    put(path(u"Arq2.backup"_s), "crash copy"_ba, start.addDays(earlierSets + newSetDays));

    const backup::Separacao r = backup::separaAnteriores(m_dir->path());

    QCOMPARE(r.erros, QStringList());
    QCOMPARE(teste::lerArquivo(path(u"Arq2.backup."_s + r.carimbo)), "crash copy"_ba);
    QList<int> kept;
    for (int d = 1; d <= earlierSets; ++d) {
        const QString stamp = backup::carimbo(start.addDays(d));
        const bool three = QFileInfo::exists(path(u"Arq3.backup."_s + stamp));
        // A set goes or stays whole.
        if (d % 2 == 0)
            QCOMPARE(QFileInfo::exists(path(u"Arq1.backup."_s + stamp)), three);
        if (three)
            kept << d;
    }
    QCOMPARE(kept, keptDays);
}

// Two runs whose copies carry the same second: the earlier set keeps its files, the new one
// takes a number after the stamp and counts as newer.
void tst_Backup::setAsideNeverReplacesAnEarlierSet() {
    const QString stamp = backup::carimbo(kBase);
    put(path(u"Arq1.backup."_s + stamp), "first run"_ba);
    put(path(u"Arq3.backup"_s), "second run"_ba, kBase);
    put(path(u"Arq1.backup"_s), "second run 1"_ba, kBase.addMSecs(-200));

    backup::Separacao r = backup::separaAnteriores(m_dir->path());
    QCOMPARE(r.erros, QStringList());
    QCOMPARE(r.carimbo, stamp + u"-1"_s);
    QCOMPARE(teste::lerArquivo(path(u"Arq1.backup."_s + stamp)), "first run"_ba);
    QCOMPARE(teste::lerArquivo(path(u"Arq1.backup."_s + stamp + u"-1"_s)), "second run 1"_ba);
    QCOMPARE(teste::lerArquivo(path(u"Arq3.backup."_s + stamp + u"-1"_s)), "second run"_ba);

    // With room for two sets only, the unnumbered one is the older.
    put(path(u"Arq2.backup"_s), "third run"_ba, kBase);
    r = backup::separaAnteriores(m_dir->path(), 1, 2);
    QCOMPARE(r.carimbo, stamp + u"-2"_s);
    QVERIFY(!QFileInfo::exists(path(u"Arq1.backup."_s + stamp)));
    QCOMPARE(teste::lerArquivo(path(u"Arq1.backup."_s + stamp + u"-1"_s)), "second run 1"_ba);
    QCOMPARE(teste::lerArquivo(path(u"Arq2.backup."_s + stamp + u"-2"_s)), "third run"_ba);
}

// A folder that cannot be changed: every copy that could not be moved or deleted is named,
// and every file stays as it was.
void tst_Backup::setAsideInReadOnlyFolder() {
    const QString dir = path(u"ro"_s);
    QVERIFY(QDir().mkpath(dir));
    const QByteArray target = QFile::encodeName(dir);
    if (::mount("tmpfs", target.constData(), "tmpfs", 0, "size=1m") != 0)
        QSKIP(qPrintable(u"tmpfs mount refused: "_s + QString::fromLocal8Bit(strerror(errno))));
    m_mount = dir;
    const QDateTime start(QDate(2026, 1, 1), QTime(12, 0, 0));
    for (int d = 1; d <= 11; ++d)
        put(dir + u"/Arq3.backup."_s + backup::carimbo(start.addDays(d)), "old"_ba);
    put(dir + u"/Arq1.backup"_s, "crash copy"_ba, start.addDays(20));
    if (::mount(nullptr, target.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        QSKIP(
            qPrintable(u"read-only remount refused: "_s + QString::fromLocal8Bit(strerror(errno))));

    const backup::Separacao r = backup::separaAnteriores(dir);

    QCOMPARE(r.separados, QStringList());
    QVERIFY(r.carimbo.isEmpty());
    QCOMPARE(r.apagados, QStringList());
    QCOMPARE(r.erros.size(), 2);
    QVERIFY2(r.erros[0].startsWith(u"Não foi possível guardar o backup anterior \""_s +
                                   QDir::toNativeSeparators(dir + u"/Arq1.backup\" como \""_s)),
             qPrintable(r.erros[0]));
    QVERIFY2(r.erros[0].endsWith(u"\". "_s + QString::fromLocal8Bit(strerror(EROFS))),
             qPrintable(r.erros[0]));
    // Eleven earlier sets: the oldest is due to go.
    QVERIFY2(r.erros[1].startsWith(
                 u"Não foi possível apagar o backup antigo \""_s +
                 QDir::toNativeSeparators(dir + u"/Arq3.backup.2026-01-02_120000\""_s)),
             qPrintable(r.erros[1]));
    QCOMPARE(teste::lerArquivo(dir + u"/Arq1.backup"_s), "crash copy"_ba);
    QCOMPARE(QDir(dir).entryList(QDir::Files).size(), 12);
}

QTEST_GUILESS_MAIN(tst_Backup)
#include "tst_backup.moc"
