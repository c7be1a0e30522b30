// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/memory/importacaotmx.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

#include "core/memory/servico.h"

namespace vr {

// Carries one TMX import from its start to its report. The state is m_numero: 0 means none,
// another value is the number the service gave the running import. comeca opens the progress
// window and starts the service, whose progress signal moves the bar; cancela only asks for a
// stop, and the import counts as running until the owner calls terminou on receiving the report.
// podeFechar can cancel on the way out and marks that report as not to be shown.
ImportacaoTmx::ImportacaoTmx(QWidget* janela, QObject* parent)
    : QObject(parent), m_janela(janela) {}

void ImportacaoTmx::comeca(memoria::ServicoMemoria& servico, const QString& caminho) {
    // There is room for one number and one window, so a second start is ignored.
    if (emAndamento())
        return;
    m_servico = &servico;
    m_cancelada = false;
    m_fechando = false;
    const QString nome = QFileInfo(caminho).fileName();
    auto* d = new QProgressDialog(m_janela);
    d->setObjectName(QStringLiteral("dlgProgressoTmx"));
    d->setWindowTitle(QStringLiteral("Importação de TMX"));
    d->setLabelText(QStringLiteral("Importando \"%1\" para a memória de tradução...").arg(nome));
    d->setAccessibleName(QStringLiteral("Progresso da importação de TMX"));
    // The scale is thousandths of the file, as the progress signal gives them: 250 is a quarter
    // read.
    d->setRange(0, 1000);
    d->setValue(0);
    // Not modal, and it takes no focus when it comes: the translator goes on typing while a
    // large file is read.
    d->setWindowModality(Qt::NonModal);
    d->setAttribute(Qt::WA_ShowWithoutActivating);
    // With either of these on, reaching 1000 would hide or reset the window while the pairs are
    // still being stored.
    d->setAutoClose(false);
    d->setAutoReset(false);
    d->setMinimumDuration(EsperaJanelaMs);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), d);
    cancelar->setObjectName(QStringLiteral("btnCancelarTmx"));
    cancelar->setAccessibleName(QStringLiteral("Cancelar a importação"));
    d->setCancelButton(cancelar);
    // The progress window stays until the import's report comes, saying what it waits for;
    // Escape and the title bar's close cancel as the button does.
    disconnect(d, SIGNAL(canceled()), d, SLOT(cancel()));
    connect(d, &QProgressDialog::canceled, this, [this] { cancela(); });
    connect(d, &QDialog::rejected, this, [this] { cancela(); });
    m_dialogo = d;
    if (m_comando)
        m_comando->setEnabled(false);
    // The number is kept before progress is connected, since the handler compares against it.
    m_numero = servico.importaTmx(caminho);
    connect(&servico, &memoria::ServicoMemoria::progressoImportacao, d,
            [this, d](quint64 numero, int permil) {
                // Progress from another import, or arriving after a cancel, would overwrite the
                // cancelling message.
                if (numero != m_numero || m_cancelada)
                    return;
                d->setValue(permil);
                if (permil >= 1000)
                    d->setLabelText(QStringLiteral("Guardando os pares na memória de tradução..."));
            });
}

void ImportacaoTmx::cancela() {
    // One gesture can raise both canceled and rejected; the first call acts and later ones stop
    // here.
    if (!emAndamento() || m_cancelada)
        return;
    m_cancelada = true;
    if (m_servico)
        m_servico->cancelaImportacao(m_numero);
    if (m_dialogo && !m_fechando) {
        m_dialogo->setLabelText(QStringLiteral("Cancelando a importação..."));
        // Escape and the title bar hide the window before this runs, so it is shown again while
        // the stop is awaited.
        m_dialogo->show();
        if (auto* b = m_dialogo->findChild<QPushButton*>(QStringLiteral("btnCancelarTmx")))
            b->setEnabled(false);
    }
}

bool ImportacaoTmx::terminou() {
    m_numero = 0;
    // Deleted later, not at once, as a signal of the dialog may still be on the stack. The pointer
    // is cleared now, so janelaProgresso() stops returning it.
    if (m_dialogo)
        m_dialogo->deleteLater();
    m_dialogo = nullptr;
    if (m_comando)
        m_comando->setEnabled(true);
    return !m_fechando;
}

bool ImportacaoTmx::podeFechar() {
    // An import already being cancelled needs no question.
    if (!emAndamento() || m_cancelada)
        return true;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Importação de TMX"),
                    QStringLiteral("Uma importação de TMX ainda está em andamento. Se o programa "
                                   "fechar agora, ela é cancelada e nada dela fica na memória de "
                                   "tradução."),
                    QMessageBox::NoButton, m_janela);
    box.setObjectName(QStringLiteral("caixaFecharDuranteTmx"));
    box.setTextFormat(Qt::PlainText);
    QPushButton* fechar =
        box.addButton(QStringLiteral("Cancelar a importação e fechar"), QMessageBox::AcceptRole);
    fechar->setObjectName(QStringLiteral("btnCancelarImportacaoEFechar"));
    QPushButton* continuar =
        box.addButton(QStringLiteral("Continuar a importação"), QMessageBox::RejectRole);
    continuar->setObjectName(QStringLiteral("btnContinuarImportacao"));
    box.setDefaultButton(continuar);
    box.setEscapeButton(continuar);
    box.exec();
    if (box.clickedButton() != fechar)
        return false;
    // The import may have ended while the question was up: then there is nothing to cancel.
    if (emAndamento()) {
        // Set before cancela(), which reads it to leave the progress window alone, and read later
        // by terminou() to hold back the report.
        m_fechando = true;
        cancela();
    }
    return true;
}

} // namespace vr
