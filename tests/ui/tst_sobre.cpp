// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/services/sobre.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "core/services/textosobre.h"
#include "core/services/infoversao.h"

// This test's own executable carries the version block, as the program does.
class TestSobre : public QObject {
    Q_OBJECT

private slots:
    // The box is modal, so its contents are copied into locals while it is open and compared only
    // after actSobreExecute returns.
    void boxShowsTheRunningExecutablesVersion() {
#ifndef VELARUNE_VERSAO_ARQUIVO
        QSKIP("built without cmake/version.cmake");
#else
        QString titulo, texto;
        // Starts as Warning so that the later NoIcon comparison can pass only if the icon was
        // really read from the box.
        QMessageBox::Icon icone = QMessageBox::Warning;
        QList<QAbstractButton*> botoes;
        bool viu = false;
        // Queued before the call below, which does not return while the box is open; the zero
        // timer fires from the box's own event loop.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            viu = true;
            titulo = box->windowTitle();
            texto = box->text();
            icone = box->icon();
            botoes = box->buttons();
            QCOMPARE(box->objectName(), QString("SobreBox"));
            // Return presses the box's button and closes it, which lets actSobreExecute return.
            QTest::keyClick(box, Qt::Key_Return);
        });
        vr::actSobreExecute();
        QVERIFY(viu);
        QCOMPARE(titulo, QString("Velarune"));
        QCOMPARE(icone, QMessageBox::NoIcon);
        QCOMPARE(botoes.size(), 1);
        // Splitting at CRLF turns each blank line of the text into an empty string in the expected
        // list.
        QCOMPARE(texto.split("\r\n"),
                 QStringList({"Velarune", "Versão " VELARUNE_VERSAO_ARQUIVO, "",
                              "Desenvolvido " VELARUNE_AUTORIA, "",
                              "Mais informações em: " +
                                  QUrl::fromLocalFile(VELARUNE_AJUDA_FONTE).toString()}));
#endif
    }
};

QTEST_MAIN(TestSobre)
#include "tst_sobre.moc"
