// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/errorbox.h"

#include <QMessageBox>

namespace vr {

void showErrorBox(const QString& message, QWidget* parent) {
    if (!parent)
        parent = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Velarune"), withFullStop(message),
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ErrorBox"));
    // Messages carry file names and what the user typed: shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    bool result = false;
    guarded([&] { result = QApplication::notify(receiver, event); });
    return result;
}

} // namespace vr
