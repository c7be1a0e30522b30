// SPDX-License-Identifier: GPL-3.0-or-later
// Termination signals reach the event loop as a request instead of ending the process; a
// second one the loop never took up ends it as by default; the earlier handlers come back.
#include "ui/services/sinaistermino.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using vr::SinaisTermino;

class tst_SinaisTermino : public QObject {
    Q_OBJECT

private slots:
    void requestReachesTheLoop_data();
    void requestReachesTheLoop();
    void secondRequestNotTakenUpEnds();
    void handlersGivenBack();
};

void tst_SinaisTermino::requestReachesTheLoop_data() {
    QTest::addColumn<int>("sinal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
    QTest::newRow("SIGINT") << int(SIGINT);
}

// The process lives on (the test would end here otherwise) and the loop hears of the signal,
// once per signal, also for a request after one already taken up.
void tst_SinaisTermino::requestReachesTheLoop() {
    QFETCH(int, sinal);
    SinaisTermino sinais;
    QVERIFY(sinais.ativo());
    QSignalSpy pedidos(&sinais, &SinaisTermino::pedido);
    for (int vez = 1; vez <= 2; ++vez) {
        QCOMPARE(::raise(sinal), 0);
        QVERIFY(pedidos.wait(5000));
        QCOMPARE(pedidos.size(), vez);
        QCOMPARE(pedidos.last().at(0).toInt(), sinal);
    }
}

// A program whose loop does not answer must still end at the second signal.
void tst_SinaisTermino::secondRequestNotTakenUpEnds() {
    const pid_t filho = ::fork();
    if (filho == 0) {
        SinaisTermino sinais;
        ::raise(SIGTERM); // waits for a loop that never runs
        ::raise(SIGTERM);
        ::_exit(sinais.ativo() ? 0 : 2);
    }
    QVERIFY(filho > 0);
    int estado = 0;
    QCOMPARE(::waitpid(filho, &estado, 0), filho);
    QVERIFY2(WIFSIGNALED(estado), qPrintable(QString::number(estado)));
    QCOMPARE(WTERMSIG(estado), SIGTERM);
}

void tst_SinaisTermino::handlersGivenBack() {
    struct sigaction antes = {};
    ::sigaction(SIGHUP, nullptr, &antes);
    {
        SinaisTermino sinais;
        struct sigaction durante = {};
        ::sigaction(SIGHUP, nullptr, &durante);
        QVERIFY(durante.sa_handler != antes.sa_handler);
        // Only one object holds the signals at a time.
        SinaisTermino outro;
        QVERIFY(!outro.ativo());
    }
    struct sigaction depois = {};
    ::sigaction(SIGHUP, nullptr, &depois);
    QVERIFY(depois.sa_handler == antes.sa_handler);
}

QTEST_GUILESS_MAIN(tst_SinaisTermino)
#include "tst_sinaistermino.moc"
