// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/services/backup.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

#include "arquivosteste.h"
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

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

// A place's lock as a copy of the program that crashed leaves it: taken by a process that then
// died without releasing it.
bool travaMorta(const QString& caminho) {
    const pid_t filho = ::fork();
    if (filho == 0) {
        QLockFile trava(caminho);
        ::_exit(trava.tryLock(0) ? 0 : 1);
    }
    int estado = 0;
    return filho > 0 && ::waitpid(filho, &estado, 0) == filho && WIFEXITED(estado) &&
           WEXITSTATUS(estado) == 0 && QFileInfo::exists(caminho);
}

// Files as "name=content".
using Arquivos = QStringList;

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

    void whatIsOffered_data();
    void whatIsOffered();
    void onOfferUntilANormalClose();
    void setAsideSparesWhatIsOnOffer();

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

void tst_Backup::whatIsOffered_data() {
    QTest::addColumn<Arquivos>("arquivos");  // what lies in the folder at start
    QTest::addColumn<QList<int>>("vivas");   // places held by a running copy
    QTest::addColumn<QList<int>>("mortas");  // places whose copy crashed, leaving its lock
    QTest::addColumn<int>("vaga");           // the place this run takes
    QTest::addColumn<QStringList>("oferta"); // the contents of the copies offered, sorted
    QTest::addColumn<Arquivos>("intocados"); // files that must stay as they were

    const QString old = u"Arq3.backup.2026-01-01_120000"_s;
    QTest::newRow("a single copy crashed")
        << Arquivos{u"Arq1.backup=english"_s, u"Arq3.backup=portugues"_s} << QList<int>{}
        << QList<int>{} << 1 << QStringList{u"english"_s, u"portugues"_s} << Arquivos{};
    QTest::newRow("crashed, its lock left behind")
        << Arquivos{u"Arq3.backup=portugues"_s} << QList<int>{} << QList<int>{1} << 1
        << QStringList{u"portugues"_s} << Arquivos{};
    QTest::newRow("a running copy's copies are left alone")
        << Arquivos{u"Arq1.backup=running"_s, u"Arq3.backup=running too"_s} << QList<int>{1}
        << QList<int>{} << 2 << QStringList{}
        << Arquivos{u"Arq1.backup=running"_s, u"Arq3.backup=running too"_s};
    QTest::newRow("one running, one crashed beside it")
        << Arquivos{u"Arq3.backup=running"_s, u"Arq3-2.backup=crashed"_s} << QList<int>{1}
        << QList<int>{2} << 2 << QStringList{u"crashed"_s} << Arquivos{u"Arq3.backup=running"_s};
    QTest::newRow("a crashed copy in a later place")
        << Arquivos{u"Arq1.backup=first"_s, u"Arq2-3.backup=third"_s} << QList<int>{}
        << QList<int>{3} << 1 << QStringList{u"first"_s, u"third"_s} << Arquivos{};
    QTest::newRow("on offer when its run crashed")
        << Arquivos{old + u"=not yet saved"_s, u"Backup1.pendentes="_s + old} << QList<int>{}
        << QList<int>{1} << 1 << QStringList{u"not yet saved"_s} << Arquivos{};
    QTest::newRow("on offer and crashed again")
        << Arquivos{old + u"=not yet saved"_s, u"Backup2.pendentes="_s + old,
                    u"Arq3-2.backup=recovered and edited"_s}
        << QList<int>{} << QList<int>{2} << 1
        << QStringList{u"not yet saved"_s, u"recovered and edited"_s} << Arquivos{};
    QTest::newRow("on offer by a running copy")
        << Arquivos{old + u"=its offer"_s, u"Backup1.pendentes="_s + old} << QList<int>{1}
        << QList<int>{} << 2 << QStringList{}
        << Arquivos{old + u"=its offer"_s, u"Backup1.pendentes="_s + old};
    QTest::newRow("set aside by a normal close")
        << Arquivos{old + u"=closed"_s} << QList<int>{} << QList<int>{} << 1 << QStringList{}
        << Arquivos{old + u"=closed"_s};
    QTest::newRow("a list naming what is gone or no copy")
        << Arquivos{u"Config.ini=[Config]"_s,
                    u"Backup1.pendentes="_s + old + u"\n../Config.ini\nConfig.ini\n/etc/passwd"_s}
        << QList<int>{} << QList<int>{} << 1 << QStringList{} << Arquivos{u"Config.ini=[Config]"_s};
}

// The copies offered at start: those of every place whose run ended without closing, and what
// those runs still had on offer; never a running copy's. What is offered is recorded in this
// run's place, and the lists of the places taken over are gone.
void tst_Backup::whatIsOffered() {
    QFETCH(Arquivos, arquivos);
    QFETCH(QList<int>, vivas);
    QFETCH(QList<int>, mortas);
    QFETCH(int, vaga);
    QFETCH(QStringList, oferta);
    QFETCH(Arquivos, intocados);

    for (const QString& a : arquivos)
        put(path(a.section(u'=', 0, 0)), a.section(u'=', 1).toUtf8(), kBase);
    std::vector<std::unique_ptr<QLockFile>> correndo;
    for (int v : vivas) {
        correndo.push_back(std::make_unique<QLockFile>(path(backup::nomeTrava(v))));
        QVERIFY(correndo.back()->tryLock(0));
    }
    for (int v : mortas)
        QVERIFY(travaMorta(path(backup::nomeTrava(v))));

    backup::Execucao run(m_dir->path());
    const backup::Execucao::Inicio r = run.inicia();

    QCOMPARE(r.erros, QStringList());
    QCOMPARE(run.vaga(), vaga);
    QVERIFY(run.travada());
    QCOMPARE(run.pendentes(), r.oferta);
    QStringList conteudos;
    for (const QString& c : r.oferta)
        conteudos << QString::fromUtf8(teste::lerArquivo(c));
    conteudos.sort();
    QCOMPARE(conteudos, oferta);
    for (const QString& a : intocados)
        QCOMPARE(QString::fromUtf8(teste::lerArquivo(path(a.section(u'=', 0, 0)))),
                 a.section(u'=', 1));
    // This run's copies go to its own place.
    QCOMPARE(QFileInfo(run.caminhoCopia(vr::Portugues)).fileName(),
             backup::nomeArquivo(vr::Portugues, vaga));

    QStringList listados;
    for (const QString& c : backup::lePendentes(m_dir->path(), vaga))
        listados << c;
    QCOMPARE(listados, r.oferta);
    // Places taken over keep neither a list nor a crashed copy's stale lock.
    for (int v = 1; v <= 3; ++v)
        if (v != vaga && !vivas.contains(v)) {
            QVERIFY2(!QFileInfo::exists(path(backup::nomePendentes(v))),
                     qPrintable(files().join(u' ')));
            QVERIFY2(!QFileInfo::exists(path(backup::nomeTrava(v))),
                     qPrintable(files().join(u' ')));
        }
}

// Crash, recover one of two copies, crash again before anything was saved: the next start
// offers the one left on offer and the recovered one from this run's copy; a normal close
// ends the offer and leaves neither lock nor list behind.
void tst_Backup::onOfferUntilANormalClose() {
    put(path(u"Arq1.backup"_s), "english"_ba, kBase);
    put(path(u"Arq3.backup"_s), "portugues"_ba, kBase);
    {
        backup::Execucao run(m_dir->path());
        const backup::Execucao::Inicio r = run.inicia();
        QCOMPARE(r.oferta.size(), 2);
        const QString pt = r.oferta[0].contains(u"Arq3"_s) ? r.oferta[0] : r.oferta[1];
        // Opened into its pane and written into this run's copy at once.
        put(run.caminhoCopia(vr::Portugues), "portugues, editado"_ba);
        run.retira(pt);
        QCOMPARE(run.pendentes().size(), 1);
        QCOMPARE(teste::lerArquivo(run.pendentes()[0]), "english"_ba);
        // The process dies here: no close.
    }
    QStringList conteudos;
    {
        backup::Execucao run(m_dir->path());
        const backup::Execucao::Inicio r = run.inicia();
        QCOMPARE(r.erros, QStringList());
        for (const QString& c : r.oferta)
            conteudos << QString::fromUtf8(teste::lerArquivo(c));
        conteudos.sort();
        QCOMPARE(conteudos, QStringList({u"english"_s, u"portugues, editado"_s}));
        QCOMPARE(run.encerra(), QStringList());
        QVERIFY(!run.travada());
    }
    backup::Execucao run(m_dir->path());
    QCOMPARE(run.inicia().oferta, QStringList());
    QCOMPARE(run.encerra(), QStringList());
    const QStringList restos = files().filter(QRegularExpression(u"^Backup"_s));
    QCOMPARE(restos, QStringList());
    // Nothing was deleted: the three texts are all still there, set aside.
    QCOMPARE(files().filter(QRegularExpression(u"^Arq\\d\\.backup\\."_s)).size(), 3);
}

// Many runs after a crash: the pruning of old sets spares the set still on offer, however old.
void tst_Backup::setAsideSparesWhatIsOnOffer() {
    const QDateTime start(QDate(2026, 1, 1), QTime(12, 0, 0));
    const QString oldest = u"Arq3.backup."_s + backup::carimbo(start);
    put(path(oldest), "on offer"_ba);
    teste::gravaArquivo(path(backup::nomePendentes(2)), oldest.toUtf8() + '\n');
    for (int d = 1; d <= 12; ++d)
        put(path(u"Arq3.backup."_s + backup::carimbo(start.addDays(d))), "old"_ba);

    const backup::Separacao r = backup::separaAnteriores(m_dir->path());
    QCOMPARE(r.erros, QStringList());
    QCOMPARE(r.apagados.size(), 2); // days 1 and 2; ten others are kept
    QCOMPARE(teste::lerArquivo(path(oldest)), "on offer"_ba);
}

QTEST_GUILESS_MAIN(tst_Backup)
#include "tst_backup.moc"
