// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/services/janelaajuda.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace vr {

QString JanelaAjuda::endereco() {
    return QStringLiteral("qrc:/ajuda/ajuda.html");
}

// Built without loading the page, which waits for the first mostra().
JanelaAjuda::JanelaAjuda(QWidget* janela) : QDialog(janela) {
    setObjectName(QStringLiteral("frmAjuda"));
    setWindowTitle(QStringLiteral("Manual do Velarune"));
    setModal(false);
    resize(720, 560);
    m_texto = new QTextBrowser(this);
    m_texto->setObjectName(QStringLiteral("txtAjuda"));
    m_texto->setAccessibleName(QStringLiteral("Texto do manual"));
    // Links inside the page (its sections) are followed here; a web address goes to the
    // desktop's browser, as the reader expects of a link.
    m_texto->setOpenLinks(true);
    m_texto->setOpenExternalLinks(true);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Close, this);
    botoes->setObjectName(QStringLiteral("botoesAjuda"));
    QPushButton* fechar = botoes->button(QDialogButtonBox::Close);
    fechar->setText(QStringLiteral("&Fechar"));
    fechar->setObjectName(QStringLiteral("btnFecharAjuda"));
    // The accessible name leaves out the & that marks the shortcut letter in the button's text.
    fechar->setAccessibleName(QStringLiteral("Fechar"));
    // The Close button has the reject role, so it arrives as rejected(). reject() hides the window
    // without destroying it, which keeps the page and the reading position.
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_texto);
    layout->addWidget(botoes);
}

void JanelaAjuda::mostra() {
    // Set only once: setting the source again would lose the place where the reader stopped.
    if (m_texto->source().isEmpty())
        m_texto->setSource(QUrl(endereco()));
    show();
    // show() does nothing for a window already open behind another, so it is raised and activated
    // as well.
    raise();
    activateWindow();
    // With the focus on the text, the keyboard scrolls the page at once.
    m_texto->setFocus();
}

} // namespace vr
