// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/inifile.h"
#include "ui/services/servicobackup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "../comum/usuariocomum.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include "arquivosteste.h"

using namespace Qt::StringLiterals;
using vr::InstantaneoPainel;
using vr::ServicoBackup;

namespace {

const QDateTime kInicio(QDate(2026, 12, 16), QTime(3, 15, 0));
const QString kOcupado = u"Velarune -> Efetuando backup..."_s;

// The window as the service sees it: three panes, the option's mark, a settings file, the
// caption, the error box and the clock, each one a value the test sets and reads.
struct Janela {
    struct Painel {
        bool temLinhas = false;
        bool modificado = false;
        QByteArray texto;
        int copias = 0; // how often the service asked for the text
    };

    explicit Janela(const QString& pasta) : ini(pasta + u"Config.ini"_s) {
        ServicoBackup::Ligacoes l;
        l.painel = [this](int i) {
            Painel& p = paineis.at(i);
            return InstantaneoPainel{p.temLinhas, p.modificado, [&p] {
                                         ++p.copias;
                                         return p.texto;
                                     }};
        };
        l.opcaoLigada = [this] { return opcao; };
        l.config = [this]() -> vr::IniFile& {
            ++leituras;
            return ini;
        };
        l.legenda = [this](const QString& t) { legendas << t; };
        l.relataErro = [this](const QString& m) {
            erros << m;
            if (aoRelatar)
                aoRelatar();
        };
        l.pasta = pasta;
        l.agora = [this] { return agora; };
        servico = std::make_unique<ServicoBackup>(std::move(l));
    }

    // Pane i modified with this text.
    void edita(int i, const QByteArray& texto) {
        paineis.at(i) = {!texto.isEmpty(), true, texto, paineis.at(i).copias};
    }
    // A tick `segundos` after the start.
    void tick(int segundos) {
        agora = kInicio.addSecs(segundos);
        servico->RelogioTimer();
    }

    std::array<Painel, 3> paineis;
    bool opcao = true;
    vr::IniFile ini;
    int leituras = 0; // how often the service asked for the settings file
    QStringList legendas;
    QStringList erros;
    std::function<void()> aoRelatar;
    QDateTime agora = kInicio;
    std::unique_ptr<ServicoBackup> servico;
};

// Runs the code with root's exemption from permission bits dropped, as the program's users run.
template <class F> bool comoUsuarioComum(F&& f) {
    const teste::UsuarioComum usuario;
    if (!usuario.ok)
        return false;
    f();
    return true;
}

} // namespace

class tst_ServicoBackup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void ticks_data();
    void ticks();
    void optionOffStillAdvancesTheClock();
    void intervalFollowsTheFile_data();
    void intervalFollowsTheFile();

    void whichPanesAreWritten_data();
    void whichPanesAreWritten();
    void exactBytes_data();
    void exactBytes();

    void failingFileReportedOnceOthersStillWritten();
    void fullDisk();
    void readOnlyFolder_data();
    void readOnlyFolder();
    void tickInsideTheErrorBox();

    void earlierCopiesSetAsideAtStart();
    void closingSetsTheCopiesAside();
    void setAsideFailureReportedOnce();

    void twoCopiesOnOneFolder();
    void recoveredTextWrittenAtOnce_data();
    void recoveredTextWrittenAtOnce();
    void endedFromOutside();

private:
    QString pasta() const { return m_dir->path() + u'/'; }
    // The folder made read-only, one way or the other; false with a reason when not possible.
    bool travaPasta(const QString& dir, bool montagem, QString& motivo);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_montagem;
};

void tst_ServicoBackup::initTestCase() {
    // Read-only mounts in a mount namespace of our own vanish with the process.
    if (::unshare(CLONE_NEWNS) == 0)
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
}

void tst_ServicoBackup::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_ServicoBackup::cleanup() {
    if (!m_montagem.isEmpty())
        ::umount2(QFile::encodeName(m_montagem).constData(), MNT_DETACH);
    m_montagem.clear();
    m_dir.reset();
}

bool tst_ServicoBackup::travaPasta(const QString& dir, bool montagem, QString& motivo) {
    const QByteArray alvo = QFile::encodeName(dir);
    if (!montagem) {
        // Reachable by the ordinary user, writable by nobody but root.
        ::chmod(QFile::encodeName(m_dir->path()).constData(), 0755);
        ::chmod(alvo.constData(), 0555);
        return true;
    }
    // Bind the folder onto itself and make that read-only: its files stay where they are.
    if (::mount(alvo.constData(), alvo.constData(), nullptr, MS_BIND, nullptr) != 0) {
        motivo = u"bind mount refused: "_s + QString::fromLocal8Bit(strerror(errno));
        return false;
    }
    m_montagem = dir;
    if (::mount(nullptr, alvo.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) !=
        0) {
        motivo = u"read-only remount refused: "_s + QString::fromLocal8Bit(strerror(errno));
        return false;
    }
    return true;
}

void tst_ServicoBackup::ticks_data() {
    QTest::addColumn<QString>("interval");   // as written in the settings file; empty: absent
    QTest::addColumn<QList<int>>("seconds"); // each tick's time from the start
    QTest::addColumn<QString>("backups");    // per tick: 'b' a backup tick, '.' not

    QTest::newRow("default: first at a full minute, then a minute apart")
        << QString() << QList<int>{1, 59, 60, 61, 119, 120, 121} << u"..b..b."_s;
    QTest::newRow("1 written") << u"1"_s << QList<int>{59, 60} << u".b"_s;
    QTest::newRow("not a number: the default") << u"abc"_s << QList<int>{59, 60} << u".b"_s;
    QTest::newRow("5") << u"5"_s << QList<int>{60, 299, 300, 301} << u"..b."_s;
    QTest::newRow("0: every tick") << u"0"_s << QList<int>{0, 1, 2, 3} << u"bbbb"_s;
    QTest::newRow("negative: every tick") << u"-3"_s << QList<int>{1, 2} << u"bb"_s;
    QTest::newRow("clock set back a minute") << QString() << QList<int>{-60} << u"b"_s;
    QTest::newRow("clock set back less than a minute")
        << QString() << QList<int>{-59, -58} << u".."_s;
    QTest::newRow("clock set forward an hour, interval 30")
        << u"30"_s << QList<int>{3600, 3601} << u"b."_s;
    // After a backup tick the clock measures from that tick: a clock set back again by the
    // interval counts anew.
    QTest::newRow("forward then back") << u"10"_s << QList<int>{600, 0, 1} << u"bb."_s;
}

void tst_ServicoBackup::ticks() {
    QFETCH(QString, interval);
    QFETCH(QList<int>, seconds);
    QFETCH(QString, backups);

    Janela j(pasta());
    if (!interval.isNull())
        j.ini.WriteString(u"Config"_s, u"TempoBackupPeriodico"_s, interval);
    j.servico->iniciaRelogio();
    QCOMPARE(j.servico->ultimoBackup(), kInicio);

    QDateTime ultimo = kInicio;
    for (int t = 0; t < seconds.size(); ++t) {
        const QByteArray texto = "tick " + QByteArray::number(t);
        j.edita(2, texto);
        j.legendas.clear();
        j.tick(seconds[t]);
        const bool backup = backups[t] == u'b';
        if (backup)
            ultimo = j.agora;
        QVERIFY2(j.servico->ultimoBackup() == ultimo, qPrintable(QString::number(t)));
        QCOMPARE(j.legendas, backup ? QStringList({kOcupado, u"Velarune"_s}) : QStringList());
        QCOMPARE(teste::lerArquivo(pasta() + u"Arq3.backup"_s) == texto, backup);
    }
    QCOMPARE(j.erros, QStringList());
}

// With the option off nothing is written and the caption never shows the backup, but the
// clock goes on: switched on again, the next backup is at most one interval away.
void tst_ServicoBackup::optionOffStillAdvancesTheClock() {
    Janela j(pasta());
    j.servico->iniciaRelogio();
    j.edita(0, "english"_ba);
    j.opcao = false;
    j.tick(60);
    j.tick(61);
    QCOMPARE(j.servico->ultimoBackup(), kInicio.addSecs(60));
    QCOMPARE(j.legendas, QStringList());
    QCOMPARE(j.paineis[0].copias, 0);
    QVERIFY(!QFileInfo::exists(pasta() + u"Arq1.backup"_s));

    j.opcao = true;
    j.tick(119);
    QVERIFY(!QFileInfo::exists(pasta() + u"Arq1.backup"_s));
    j.tick(120);
    QCOMPARE(teste::lerArquivo(pasta() + u"Arq1.backup"_s), "english"_ba);
}

// The interval follows the settings file: an edit, in place or by a new file renamed over the
// old one (as editors save), counts from the next tick once the file system has told of it;
// while nothing changes the file is not opened at every tick.
void tst_ServicoBackup::intervalFollowsTheFile_data() {
    QTest::addColumn<bool>("renomeado");
    QTest::newRow("written in place") << false;
    QTest::newRow("replaced by a rename") << true;
}

void tst_ServicoBackup::intervalFollowsTheFile() {
    QFETCH(bool, renomeado);
    Janela j(pasta());
    j.ini.WriteInteger(u"Config"_s, u"TempoBackupPeriodico"_s, 5);
    j.servico->iniciaRelogio();
    j.tick(60);
    QCOMPARE(j.servico->ultimoBackup(), kInicio);
    QCOMPARE(j.servico->TempoBackup(), 5);
    QCoreApplication::processEvents();
    const int leituras = j.leituras;
    for (int t = 1; t <= 10; ++t)
        j.tick(60 + t);
    QCOMPARE(j.leituras, leituras);

    const QByteArray novo = "[Config]\r\nTempoBackupPeriodico=1\r\n";
    if (renomeado) {
        teste::gravaArquivo(pasta() + u"novo.ini"_s, novo);
        QVERIFY(::rename(QFile::encodeName(pasta() + u"novo.ini"_s).constData(),
                         QFile::encodeName(j.ini.path()).constData()) == 0);
    } else {
        teste::gravaArquivo(j.ini.path(), novo);
    }
    QTRY_COMPARE(j.servico->TempoBackup(), 1);
    j.tick(71);
    QCOMPARE(j.servico->ultimoBackup(), kInicio.addSecs(71));
    QCOMPARE(j.legendas, QStringList({kOcupado, u"Velarune"_s}));

    // The watch survives the rename: a second edit is seen as well.
    teste::gravaArquivo(j.ini.path(), "[Config]\r\nTempoBackupPeriodico=7\r\n"_ba);
    QTRY_COMPARE(j.servico->TempoBackup(), 7);
}

void tst_ServicoBackup::whichPanesAreWritten_data() {
    QTest::addColumn<QList<bool>>("holdsLines");
    QTest::addColumn<QList<bool>>("modified");
    QTest::addColumn<QList<bool>>("written");

    const QList<bool> all{true, true, true}, none{false, false, false};
    QTest::newRow("all modified") << all << all << all;
    QTest::newRow("modified but empty") << none << all << none;
    QTest::newRow("text, not modified") << all << none << none;
    QTest::newRow("one of each") << QList<bool>{true, false, true} << QList<bool>{true, true, false}
                                 << QList<bool>{true, false, false};
    QTest::newRow("only Portuguese")
        << all << QList<bool>{false, false, true} << QList<bool>{false, false, true};
}

// Copies from an earlier tick stay when their pane no longer qualifies; an unmodified pane's
// text is never even copied out of its editor. The caption changes on every backup tick.
void tst_ServicoBackup::whichPanesAreWritten() {
    QFETCH(QList<bool>, holdsLines);
    QFETCH(QList<bool>, modified);
    QFETCH(QList<bool>, written);

    Janela j(pasta());
    for (int i = 0; i < 3; ++i) {
        teste::gravaArquivo(pasta() + u"Arq%1.backup"_s.arg(i + 1), "old"_ba);
        j.paineis[i] = {holdsLines[i], modified[i], holdsLines[i] ? "new"_ba : ""_ba, 0};
    }
    QVERIFY(j.servico->EfetuaBackup());
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(teste::lerArquivo(pasta() + u"Arq%1.backup"_s.arg(i + 1)), written[i] ? "new"_ba : "old"_ba);
        QCOMPARE(j.paineis[i].copias, written[i] ? 1 : 0);
    }
    QCOMPARE(j.legendas, QStringList({kOcupado, u"Velarune"_s}));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 3);
}

void tst_ServicoBackup::exactBytes_data() {
    QTest::addColumn<QByteArray>("editor"); // UTF-8 with CR LF, as the editor holds it
    QTest::addColumn<QByteArray>("file");

    QTest::newRow("final line end kept") << "one\r\ntwo\r\n"_ba
                                         << "one\r\ntwo\r\n"_ba;
    QTest::newRow("no final line end") << "one\r\ntwo"_ba
                                       << "one\r\ntwo"_ba;
    QTest::newRow("empty lines") << "\r\n\r\nx\r\n\r\n"_ba
                                 << "\r\n\r\nx\r\n\r\n"_ba;
    QTest::newRow("1252 characters") << "Ação à œuvre — 5 €™\tñ\r\n"_ba
                                     << "A\xE7\xE3o \xE0 \x9Cuvre \x97 5 \x80\x99\t\xF1\r\n"_ba;
}

// A pane that stays modified is written again at every backup tick, each copy replacing the
// last one whole.
void tst_ServicoBackup::exactBytes() {
    QFETCH(QByteArray, editor);
    QFETCH(QByteArray, file);

    Janela j(pasta());
    j.edita(1, "a much longer earlier text\r\nthat the new copy must not leave behind\r\n"_ba);
    QVERIFY(j.servico->EfetuaBackup());
    j.edita(1, editor);
    QVERIFY(j.servico->EfetuaBackup());
    QCOMPARE(teste::lerArquivo(pasta() + u"Arq2.backup"_s), file);
}

// A folder in the way of Arq1.backup fails that one file, for root too. That copy is tried again
// at every tick; the others, once written, wait for their next interval instead of being
// rewritten every second with it. The failure is told once, not at every tick; once written,
// the file's next failure is told anew.
void tst_ServicoBackup::failingFileReportedOnceOthersStillWritten() {
    Janela j(pasta());
    j.servico->iniciaRelogio();
    const QString bloqueado = pasta() + u"Arq1.backup"_s;
    QVERIFY(QDir().mkdir(bloqueado));
    for (int i = 0; i < 3; ++i)
        j.edita(i, "text " + QByteArray::number(i));

    j.tick(60);
    QCOMPARE(j.erros,
             QStringList({u"Cannot create file \"%1\". %2"_s.arg(
                 QDir::toNativeSeparators(bloqueado), QString::fromLocal8Bit(strerror(EISDIR)))}));
    QCOMPARE(j.legendas, QStringList({kOcupado, u"Velarune"_s}));
    QCOMPARE(j.servico->ultimoBackup(), kInicio);
    QCOMPARE(j.servico->ultimoBackup(vr::Portugues), kInicio.addSecs(60));
    QCOMPARE(teste::lerArquivo(pasta() + u"Arq2.backup"_s), "text 1"_ba);
    QCOMPARE(teste::lerArquivo(pasta() + u"Arq3.backup"_s), "text 2"_ba);

    const int copiasAntes = j.paineis[2].copias;
    for (int t = 61; t < 65; ++t) {
        j.edita(2, "tick " + QByteArray::number(t));
        j.tick(t);
        QCOMPARE(teste::lerArquivo(pasta() + u"Arq3.backup"_s), "text 2"_ba);
    }
    QCOMPARE(j.paineis[2].copias, copiasAntes);
    QCOMPARE(j.erros.size(), 1);
    QCOMPARE(j.legendas.last(), u"Velarune"_s);
    QCOMPARE(j.servico->ultimoBackup(vr::Ingles), kInicio);

    QVERIFY(QDir().rmdir(bloqueado));
    j.tick(65);
    QCOMPARE(teste::lerArquivo(bloqueado), "text 0"_ba);
    QCOMPARE(j.servico->ultimoBackup(vr::Ingles), kInicio.addSecs(65));
    QCOMPARE(j.servico->ultimoBackup(), kInicio.addSecs(60));
    QCOMPARE(teste::lerArquivo(pasta() + u"Arq3.backup"_s), "text 2"_ba);
    j.tick(120);
    QCOMPARE(teste::lerArquivo(pasta() + u"Arq3.backup"_s), "tick 64"_ba);

    QVERIFY(QFile::remove(bloqueado));
    QVERIFY(QDir().mkdir(bloqueado));
    j.tick(125);
    QCOMPARE(j.erros.size(), 2);
    QCOMPARE(j.erros[1], j.erros[0]);
}

// A full disk fails the copy as a write, not at its creation: the message still names the copy
// and the system's reason, and the copy before it stays whole.
void tst_ServicoBackup::fullDisk() {
    const QString dir = m_dir->filePath(u"cheio"_s);
    QVERIFY(QDir().mkpath(dir));
    if (::mount("tmpfs", QFile::encodeName(dir).constData(), "tmpfs", 0, "size=64k") != 0)
        QSKIP(qPrintable(u"tmpfs mount refused: "_s + QString::fromLocal8Bit(strerror(errno))));
    m_montagem = dir;
    Janela j(dir + u'/');
    j.servico->iniciaRelogio();
    teste::gravaArquivo(dir + u"/Arq3.backup"_s, "good copy"_ba);
    {
        QFile enchimento(dir + u"/enchimento"_s);
        QVERIFY(enchimento.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray bloco(4096, 'x');
        while (enchimento.write(bloco) == bloco.size()) {
        }
        while (enchimento.write("x", 1) == 1) {
        }
    }
    j.edita(2, QByteArray(20000, 'a'));
    j.tick(60);
    QCOMPARE(j.erros, QStringList({u"Cannot create file \"%1\". No space left on device"_s.arg(
                          QDir::toNativeSeparators(dir + u"/Arq3.backup"_s))}));
    QCOMPARE(teste::lerArquivo(dir + u"/Arq3.backup"_s), "good copy"_ba);
    QCOMPARE(j.servico->ultimoBackup(vr::Portugues), kInicio);
}

void tst_ServicoBackup::readOnlyFolder_data() {
    QTest::addColumn<bool>("mount");
    QTest::newRow("read-only mount") << true;
    QTest::newRow("folder without write access, ordinary user") << false;
}

// The usual case of a program installed where its user cannot write: both copies are told in
// one report, once; the old copy stays whole and no temporary file is left.
void tst_ServicoBackup::readOnlyFolder() {
    QFETCH(bool, mount);
    const QString dir = m_dir->filePath(u"programa"_s);
    QVERIFY(QDir().mkpath(dir));
    teste::gravaArquivo(dir + u"/Arq3.backup.2026-01-01_120000"_s, "kept"_ba);

    Janela j(dir + u'/');
    j.servico->iniciaRelogio();
    teste::gravaArquivo(dir + u"/Arq3.backup"_s, "good copy"_ba);
    QString motivo;
    if (!travaPasta(dir, mount, motivo))
        QSKIP(qPrintable(motivo));
    j.edita(0, "english"_ba);
    j.edita(2, "portugues"_ba);

    const bool feito = comoUsuarioComum([&] {
        for (int t = 60; t < 64; ++t)
            j.tick(t);
    });
    if (!feito)
        QSKIP("cannot switch to an ordinary user");
    ::chmod(QFile::encodeName(dir).constData(), 0755);

    QCOMPARE(j.erros.size(), 1);
    const QStringList linhas = j.erros[0].split(u'\n');
    QCOMPARE(linhas.size(), 2);
    QVERIFY2(linhas[0].startsWith(u"Cannot create file \"%1\". "_s.arg(
                 QDir::toNativeSeparators(dir + u"/Arq1.backup"_s))),
             qPrintable(linhas[0]));
    QVERIFY2(linhas[1].startsWith(u"Cannot create file \"%1\". "_s.arg(
                 QDir::toNativeSeparators(dir + u"/Arq3.backup"_s))),
             qPrintable(linhas[1]));
    QCOMPARE(j.legendas.last(), u"Velarune"_s);
    QCOMPARE(j.servico->ultimoBackup(), kInicio);
    QCOMPARE(teste::lerArquivo(dir + u"/Arq3.backup"_s), "good copy"_ba);
    // No temporary copy left (the run's lock beside them is its own).
    QCOMPARE(QDir(dir).entryList({u"Arq*"_s}, QDir::Files | QDir::Hidden),
             QStringList({u"Arq3.backup"_s, u"Arq3.backup.2026-01-01_120000"_s}));
}

// The error box runs an event loop in which the clock keeps ticking. The caption is back
// before the box shows, and a tick inside it neither reports the same failure again nor
// leaves a busy caption behind.
void tst_ServicoBackup::tickInsideTheErrorBox() {
    Janela j(pasta());
    j.servico->iniciaRelogio();
    QVERIFY(QDir().mkdir(pasta() + u"Arq1.backup"_s));
    j.edita(0, "english"_ba);
    j.edita(1, "espanol"_ba);
    QStringList legendasAoRelatar;
    int aninhados = 0;
    j.aoRelatar = [&] {
        legendasAoRelatar = j.legendas;
        for (int t = 61; t <= 63; ++t) {
            ++aninhados;
            j.edita(1, "espanol " + QByteArray::number(t));
            j.tick(t);
        }
    };
    j.tick(60);

    QCOMPARE(aninhados, 3);
    QCOMPARE(j.erros.size(), 1);
    QCOMPARE(legendasAoRelatar, QStringList({kOcupado, u"Velarune"_s}));
    QCOMPARE(j.legendas.size(), 8);
    QCOMPARE(j.legendas.last(), u"Velarune"_s);
    // The failing copy was tried again while the box was open; the Spanish one, written at
    // the first tick, waits for its next interval.
    QCOMPARE(teste::lerArquivo(pasta() + u"Arq2.backup"_s), "espanol"_ba);
}

// What a crash left is moved out of the way before the first copy of this run, and only once.
// A tick that comes before the window is shown starts the clock the same way.
void tst_ServicoBackup::earlierCopiesSetAsideAtStart() {
    teste::gravaArquivo(pasta() + u"Arq3.backup"_s, "crash copy"_ba);
    Janela j(pasta());
    j.edita(2, "this run"_ba);
    j.tick(0); // before the window is shown
    QCOMPARE(j.servico->ultimoBackup(), kInicio);
    QVERIFY(!QFileInfo::exists(pasta() + u"Arq3.backup"_s));
    const QStringList guardados = QDir(m_dir->path()).entryList({u"Arq3.backup.*"_s});
    QCOMPARE(guardados.size(), 1);
    QCOMPARE(teste::lerArquivo(pasta() + guardados[0]), "crash copy"_ba);

    j.tick(60);
    QCOMPARE(teste::lerArquivo(pasta() + u"Arq3.backup"_s), "this run"_ba);
    j.servico->iniciaRelogio(); // shown again
    QCOMPARE(teste::lerArquivo(pasta() + u"Arq3.backup"_s), "this run"_ba);
    QCOMPARE(j.servico->ultimoBackup(), kInicio.addSecs(60));
    QCOMPARE(j.erros, QStringList());

    // The executable's folder when none is given.
    ServicoBackup porOmissao({});
    QCOMPARE(porOmissao.PastaPrograma(),
             QCoreApplication::applicationDirPath() + QDir::separator());
}

// A normal close sets this run's copies aside, so the next start finds none left behind and
// has nothing to offer back; after a crash (no close) the next start finds them.
void tst_ServicoBackup::closingSetsTheCopiesAside() {
    {
        Janela j(pasta());
        j.servico->iniciaRelogio();
        j.edita(2, "closed normally"_ba);
        j.tick(60);
        QCOMPARE(teste::lerArquivo(pasta() + u"Arq3.backup"_s), "closed normally"_ba);
        j.servico->encerra();
        QVERIFY(!QFileInfo::exists(pasta() + u"Arq3.backup"_s));
    }
    {
        Janela j(pasta());
        j.servico->iniciaRelogio();
        QCOMPARE(j.servico->separados(), QStringList());
        j.edita(2, "crashed"_ba);
        j.tick(60);
        // No close: the process ends here.
    }
    Janela j(pasta());
    j.servico->iniciaRelogio();
    QCOMPARE(j.servico->separados().size(), 1);
    QCOMPARE(teste::lerArquivo(j.servico->separados()[0]), "crashed"_ba);
    QCOMPARE(QDir(m_dir->path()).entryList({u"Arq3.backup.*"_s}).size(), 2);
}

// A folder where nothing can be moved: the program starts all the same, the clock runs, and
// the user hears of it once.
void tst_ServicoBackup::setAsideFailureReportedOnce() {
    const QString dir = m_dir->filePath(u"programa"_s);
    QVERIFY(QDir().mkpath(dir));
    teste::gravaArquivo(dir + u"/Arq1.backup"_s, "crash copy"_ba);
    QString motivo;
    if (!travaPasta(dir, true, motivo))
        QSKIP(qPrintable(motivo));

    Janela j(dir + u'/');
    j.servico->iniciaRelogio();
    j.servico->iniciaRelogio();
    QCOMPARE(j.erros.size(), 1);
    QVERIFY2(j.erros[0].startsWith(u"Não foi possível guardar o backup anterior \"%1\""_s.arg(
                 QDir::toNativeSeparators(dir + u"/Arq1.backup"_s))),
             qPrintable(j.erros[0]));
    QCOMPARE(j.servico->ultimoBackup(), kInicio);
    QCOMPARE(teste::lerArquivo(dir + u"/Arq1.backup"_s), "crash copy"_ba);
}

// Two copies of the program on one folder: the second neither takes the first one's copies
// for a crash's nor writes over them. The second dies; the next start takes its place and
// offers its copy, and the first one's copy is still its own.
void tst_ServicoBackup::twoCopiesOnOneFolder() {
    Janela primeira(pasta());
    primeira.servico->iniciaRelogio();
    primeira.edita(2, "first copy's text"_ba);
    primeira.tick(60);
    QCOMPARE(primeira.servico->vaga(), 1);
    {
        Janela segunda(pasta());
        segunda.servico->iniciaRelogio();
        QCOMPARE(segunda.servico->vaga(), 2);
        QCOMPARE(segunda.servico->separados(), QStringList());
        QCOMPARE(teste::lerArquivo(pasta() + u"Arq3.backup"_s), "first copy's text"_ba);
        segunda.edita(2, "second copy's text"_ba);
        segunda.tick(60);
        QCOMPARE(teste::lerArquivo(pasta() + u"Arq3.backup"_s), "first copy's text"_ba);
        QCOMPARE(teste::lerArquivo(pasta() + u"Arq3-2.backup"_s), "second copy's text"_ba);
        // The second copy dies here.
    }
    Janela terceira(pasta());
    terceira.servico->iniciaRelogio();
    QCOMPARE(terceira.servico->vaga(), 2);
    QCOMPARE(terceira.servico->separados().size(), 1);
    QCOMPARE(teste::lerArquivo(terceira.servico->separados()[0]), "second copy's text"_ba);
    QCOMPARE(teste::lerArquivo(pasta() + u"Arq3.backup"_s), "first copy's text"_ba);
    QCOMPARE(terceira.erros, QStringList());

    // The first one's own close sets aside its own copy only.
    primeira.edita(2, "first copy, later"_ba);
    primeira.tick(120);
    primeira.servico->encerra();
    QVERIFY(!QFileInfo::exists(pasta() + u"Arq3.backup"_s));
    primeira.tick(180); // closed: nothing more is written
    QVERIFY(!QFileInfo::exists(pasta() + u"Arq3.backup"_s));
    QCOMPARE(terceira.servico->pendentes().size(), 1);
}

void tst_ServicoBackup::recoveredTextWrittenAtOnce_data() {
    QTest::addColumn<bool>("opcao");
    QTest::newRow("option on") << true;
    QTest::newRow("option off") << false;
}

// A copy opened into its pane is this run's unsaved work: written into this run's copy at
// once, not a minute later, and then no longer on offer from the set-aside one. With the
// option off nothing is written, and the set-aside copy stays on offer instead.
void tst_ServicoBackup::recoveredTextWrittenAtOnce() {
    QFETCH(bool, opcao);
    teste::gravaArquivo(pasta() + u"Arq3.backup"_s, "crash copy"_ba);
    Janela j(pasta());
    j.opcao = opcao;
    j.servico->iniciaRelogio();
    QCOMPARE(j.servico->separados().size(), 1);
    const QString copia = j.servico->separados()[0];

    j.edita(2, "crash copy"_ba); // the window opened it into the Portuguese pane
    j.servico->recuperada(vr::Portugues, copia);

    QCOMPARE(QFileInfo::exists(pasta() + u"Arq3.backup"_s), opcao);
    if (opcao)
        QCOMPARE(teste::lerArquivo(pasta() + u"Arq3.backup"_s), "crash copy"_ba);
    QCOMPARE(j.servico->pendentes(), opcao ? QStringList() : QStringList{copia});
    QCOMPARE(j.erros, QStringList());
}

// Ended from outside a minute's interval before the next backup, with the option off: both
// modified panes are written now, the close that follows sets nothing aside, no tick writes
// after, and the next start offers both texts exactly.
void tst_ServicoBackup::endedFromOutside() {
    {
        Janela j(pasta());
        j.ini.WriteInteger(u"Config"_s, u"TempoBackupPeriodico"_s, 60);
        j.servico->iniciaRelogio();
        j.opcao = false;
        j.edita(0, "english\r\nnot saved"_ba);
        j.edita(2, "portugu\xC3\xAAs\r\n"_ba);
        j.tick(5);
        QVERIFY(!QFileInfo::exists(pasta() + u"Arq1.backup"_s));

        QCOMPARE(j.servico->guardaParaProximoInicio(), QStringList());
        j.edita(2, "changed after"_ba);
        j.servico->encerra();
        j.tick(60 * 60 * 2);
        QCOMPARE(teste::lerArquivo(pasta() + u"Arq1.backup"_s), "english\r\nnot saved"_ba);
        QCOMPARE(teste::lerArquivo(pasta() + u"Arq3.backup"_s), "portugu\xEAs\r\n"_ba);
    }
    Janela j(pasta());
    j.servico->iniciaRelogio();
    QStringList conteudos;
    for (const QString& c : j.servico->separados())
        conteudos << QString::fromLatin1(teste::lerArquivo(c));
    QCOMPARE(conteudos, QStringList({u"english\r\nnot saved"_s, u"portugu\u00EAs\r\n"_s}));
}

QTEST_GUILESS_MAIN(tst_ServicoBackup)
#include "tst_servicobackup.moc"
