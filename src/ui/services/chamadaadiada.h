// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

namespace vr {

// A call made from the event loop, once for any number of asks before it runs: how a room
// answers a run of editor changes (inside a change there is no calling the window back).
class ChamadaAdiada {
public:
    // Has `chamada` run from the event loop, unless a call is already due (that one runs). The
    // call is dropped if `dono` goes first.
    void agenda(QObject* dono, std::function<void()> chamada) {
        if (m_agendada)
            return;
        m_agendada = true;
        QMetaObject::invokeMethod(
            dono,
            [this, chamada = std::move(chamada)] {
                m_agendada = false;
                chamada();
            },
            Qt::QueuedConnection);
    }

private:
    bool m_agendada = false;
};

} // namespace vr
