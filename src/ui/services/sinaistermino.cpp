// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/services/sinaistermino.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace vr {

#ifdef Q_OS_UNIX

namespace {

constexpr int kSinais[] = {SIGTERM, SIGHUP, SIGINT};

// Shared with the handler, which may touch nothing else: the socket pair's two ends, the
// earlier handlers, and whether a request is waiting for the event loop.
int g_par[2] = {-1, -1};
struct sigaction g_anteriores[std::size(kSinais)];
volatile sig_atomic_t g_esperando = 0;

extern "C" void aoSinal(int sinal) {
    if (g_esperando) {
        // The first request was never taken up: the loop is stuck. End as by default.
        ::signal(sinal, SIG_DFL);
        ::raise(sinal);
        return;
    }
    g_esperando = 1;
    const int salvo = errno;
    const unsigned char numero = static_cast<unsigned char>(sinal);
    // Non-blocking: a full socket (it never is, with one byte waiting at most) loses the byte,
    // never the handler.
    [[maybe_unused]] const ssize_t n = ::write(g_par[0], &numero, 1);
    errno = salvo;
}

} // namespace

SinaisTermino::SinaisTermino(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("sinaisTermino"));
    if (g_par[0] >= 0)
        return; // another object already holds the signals
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_par) != 0) {
        g_par[0] = g_par[1] = -1;
        return;
    }
    g_esperando = 0;
    m_notificador = new QSocketNotifier(g_par[1], QSocketNotifier::Read, this);
    connect(m_notificador, &QSocketNotifier::activated, this, &SinaisTermino::le);
    struct sigaction acao = {};
    acao.sa_handler = aoSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    for (size_t k = 0; k < std::size(kSinais); ++k)
        ::sigaction(kSinais[k], &acao, &g_anteriores[k]);
}

SinaisTermino::~SinaisTermino() {
    if (!m_notificador)
        return;
    for (size_t k = 0; k < std::size(kSinais); ++k)
        ::sigaction(kSinais[k], &g_anteriores[k], nullptr);
    delete m_notificador;
    ::close(g_par[0]);
    ::close(g_par[1]);
    g_par[0] = g_par[1] = -1;
}

void SinaisTermino::le() {
    unsigned char numero = 0;
    while (::read(g_par[1], &numero, 1) == 1) {
        emit pedido(numero);
        // Taken up: a later request is a new one. Cleared after the answer, so a signal that
        // comes while the answer is still being given (writing the copies) ends the process.
        g_esperando = 0;
    }
}

#else

SinaisTermino::SinaisTermino(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("sinaisTermino"));
}

SinaisTermino::~SinaisTermino() = default;

void SinaisTermino::le() {}

#endif

} // namespace vr
