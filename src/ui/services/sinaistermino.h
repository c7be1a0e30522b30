// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QSocketNotifier;

namespace vr {

// Requests to end the program that come from outside its window: SIGTERM (a `kill`, the system
// shutting down), SIGHUP (the session or the terminal going away) and SIGINT (Ctrl+C in the
// terminal it was started from). By default each of them ends the process at once, like a
// crash. Here the signal handler only writes the signal's number into a socket pair; the event
// loop reads it and emits `pedido`, where the program may do anything an ordinary function may
// (write its backup copies, quit). A second request that comes before the first one was
// handled (the event loop is not answering) ends the process at once, as the signal would by
// default, so a stuck program can still be ended.
//
// One object at a time; destroying it gives the signals back their earlier handlers. Does
// nothing where the system has no such signals.
class SinaisTermino : public QObject {
    Q_OBJECT
public:
    explicit SinaisTermino(QObject* parent = nullptr);
    ~SinaisTermino() override;
    SinaisTermino(const SinaisTermino&) = delete;
    SinaisTermino& operator=(const SinaisTermino&) = delete;

    // The handlers are in place.
    bool ativo() const { return m_notificador != nullptr; }

signals:
    // A request arrived; `sinal` is its number (SIGTERM, SIGHUP, SIGINT).
    void pedido(int sinal);

private:
    void le();

    QSocketNotifier* m_notificador = nullptr;
};

} // namespace vr
