// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <exception>

namespace vr {

// The program's one error type. It carries the message the user sees in the error box,
// exactly as the failing operation worded it ("Cannot open file ...", "Unable to write to ...").
class Error : public std::exception {
public:
    explicit Error(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// The message as the error box shows it: a full stop is added when the code of the last
// character is above that of the full stop (so "x" gets one, "x." and "x!" do not, "é" does).
QString withFullStop(const QString& message);

} // namespace vr
