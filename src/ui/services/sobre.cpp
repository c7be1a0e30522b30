// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/services/sobre.h"

#include <QApplication>
#include <QMessageBox>

#include "core/services/textosobre.h"
#include "core/services/infoversao.h"

namespace vr {

QString TextoSobreDoExecutavel() {
    // Both paths come from QCoreApplication, so the application object must exist before this is
    // called.
    return TextoSobre(VersaoArquivo(QCoreApplication::applicationFilePath()),
                      creditosDaCompilacao(QCoreApplication::applicationDirPath()));
}

void actSobreExecute(QWidget* parent) {
    // With no active window either, parent stays null and the box opens as a top-level window.
    if (!parent)
        parent = QApplication::activeWindow();
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Velarune"), TextoSobreDoExecutavel(),
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("SobreBox"));
    // Qt's default, AutoText, would render text that looks like markup as rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace vr
