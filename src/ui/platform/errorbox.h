// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QString>
#include <exception>
#include <utility>

#include "core/error.h"

class QWidget;

namespace vr {

// The application's error box: the message with the full-stop rule, caption "Velarune",
// error icon, OK.
void showErrorBox(const QString& message, QWidget* parent = nullptr);

// Runs a command or event handler; an error it raises ends it and is shown in the error box.
// Nothing thrown ever reaches Qt's event loop.
template <class F> bool guarded(F&& handler) noexcept {
    try {
        std::forward<F>(handler)();
        return true;
    } catch (const Error& e) {
        showErrorBox(e.message());
    } catch (const std::exception& e) {
        showErrorBox(QString::fromUtf8(e.what()));
    } catch (...) {
        showErrorBox(QStringLiteral("Erro desconhecido"));
    }
    return false;
}

// The application object: a last guard around every event delivery.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace vr
