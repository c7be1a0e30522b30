// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/barrasubstituicao.h"

#include <QLineEdit>
#include <QPushButton>

#include "ui/panes/painelidioma.h"
#include "ui/platform/cp1252edit.h"
#include "ui/platform/errorbox.h"
#include "ui/platform/memo.h"

namespace vr {

namespace {

QRect paraQRect(const layout::Rect& r) {
    return QRect(r.left, r.top, r.width, r.height);
}

} // namespace

BarraSubstituicao::BarraSubstituicao(PainelIdioma* portugues, PainelIdioma* ingles,
                                     QWidget* client)
    : QObject(client), m_portugues(portugues), m_ingles(ingles), m_client(client) {
    setObjectName(QStringLiteral("barraSubstituicao"));
    m_edtOriginal = new QLineEdit(client);
    m_edtOriginal->setObjectName(QStringLiteral("edtOriginal"));
    m_edtOriginal->setAccessibleName(QStringLiteral("Palavra original"));
    m_edtOriginal->setGeometry(8, 524, 73, 21);
    m_btnSubstituir = new QPushButton(QStringLiteral("Substituir"), client);
    m_btnSubstituir->setObjectName(QStringLiteral("btnSubstituir"));
    m_btnSubstituir->setGeometry(88, 524, 75, 21);
    m_edtNovaPalavra = new QLineEdit(client);
    m_edtNovaPalavra->setObjectName(QStringLiteral("edtNovaPalavra"));
    m_edtNovaPalavra->setAccessibleName(QStringLiteral("Nova palavra"));
    m_edtNovaPalavra->setGeometry(168, 524, 73, 21);
    connect(m_btnSubstituir, &QPushButton::clicked, this,
            [this] { guarded([&] { btnSubstituirClick(); }); });
    for (QLineEdit* e : {m_edtOriginal, m_edtNovaPalavra}) {
        // What the boxes hold goes into the pane, whose file holds only its code page.
        keepWithinCp1252(e);
        connect(e, &QLineEdit::textChanged, this, &BarraSubstituicao::textoAlterado);
    }
    for (QWidget* w : {static_cast<QWidget*>(m_edtOriginal), static_cast<QWidget*>(m_btnSubstituir),
                       static_cast<QWidget*>(m_edtNovaPalavra)})
        w->setVisible(false);
    // The bar is the only place the Tab key walks through; editors are skipped.
    m_edtOriginal->setFocusPolicy(Qt::StrongFocus);
    m_edtNovaPalavra->setFocusPolicy(Qt::StrongFocus);
    m_btnSubstituir->setFocusPolicy(Qt::StrongFocus);
    QWidget::setTabOrder(m_edtOriginal, m_edtNovaPalavra);
    QWidget::setTabOrder(m_edtNovaPalavra, m_btnSubstituir);
}

bool BarraSubstituicao::visivel() const {
    return m_edtOriginal->isVisibleTo(m_client);
}

void BarraSubstituicao::alterna() {
    const bool mostra = !visivel();
    for (QWidget* w : {static_cast<QWidget*>(m_edtOriginal), static_cast<QWidget*>(m_btnSubstituir),
                       static_cast<QWidget*>(m_edtNovaPalavra)})
        w->setVisible(mostra);
}

void BarraSubstituicao::posiciona(const layout::Geometry& g) {
    m_edtOriginal->setGeometry(paraQRect(g.edtOriginal));
    m_btnSubstituir->setGeometry(paraQRect(g.btnSubstituir));
    m_edtNovaPalavra->setGeometry(paraQRect(g.edtNovaPalavra));
}

void BarraSubstituicao::btnSubstituirClick() {
    Memo* const pt = m_portugues->mmoArq();
    const QString procurado = m_edtOriginal->text();
    QString texto = pt->wholeText();
    // Exact and case-sensitive; QString::replace goes on after each replacement, so the new
    // text is never searched again. An empty search text matches nowhere.
    if (!procurado.isEmpty())
        texto.replace(procurado, m_edtNovaPalavra->text(), Qt::CaseSensitive);
    // One assignment: a single change, and the caret and view go back to the start (the
    // assignment of an unchanged text does nothing at all).
    pt->assignText(texto);
    // Both panes then open on the same first line.
    pt->lineScroll(0, m_ingles->mmoArq()->firstVisibleLine());
}

} // namespace vr
