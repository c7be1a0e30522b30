// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/barrasubstituicao.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "core/text/procura.h"
#include "ui/panes/painelidioma.h"
#include "ui/platform/cp1252edit.h"
#include "ui/platform/errorbox.h"
#include "ui/platform/memo.h"
#include "ui/sync/sincroniapaineis.h"

namespace vr {

BarraSubstituicao::BarraSubstituicao(PainelIdioma* portugues, PainelIdioma* ingles,
                                     SincroniaPaineis* sincronia, QWidget* client)
    : QObject(client), m_portugues(portugues), m_ingles(ingles), m_sincronia(sincronia),
      m_client(client) {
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
        // What the boxes hold goes into the pane: a Windows-1252 file holds only its code page.
        keepWithinCp1252(e,
                         [this] { return !codificacao::guardaTudo(m_portugues->codificacao()); });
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
    // Exact and case-sensitive, left to right; the new text is never searched again. An empty
    // search text matches nowhere.
    procura::Substituicao s;
    if (!procurado.isEmpty()) {
        s = procura::substituiTodas(pt->wholeText(),
                                    {procurado, /*diferenciaMaiusculas=*/true, false},
                                    m_edtNovaPalavra->text());
    }
    if (s.quantidade > 0) {
        // One rewrite of the pane: one step of its undo history, the caret and the view back
        // at the start.
        m_portugues->Reescreve(QStringLiteral("Aguarde enquanto as palavras são substituídas..."),
                               [&](const QString& texto) {
                                   return texto.left(s.trecho.inicio) + s.novoTexto +
                                          texto.mid(s.trecho.fim);
                               });
        // The caret stands on the first line now: the other panes follow it there.
        m_sincronia->AtualizaLinha(Portugues, 0);
    }
    // Both panes then open on the same first line (after nothing replaced, counted from where
    // the Portuguese pane stands).
    pt->lineScroll(0, m_ingles->mmoArq()->firstVisibleLine());
    const QString resultado =
        procurado.isEmpty() ? QStringLiteral("Escreva a palavra a substituir.")
        : s.quantidade == 0
            ? QStringLiteral("Nenhuma ocorrência encontrada no painel em português.")
        : s.quantidade == 1 ? QStringLiteral("1 ocorrência substituída.")
                            : QStringLiteral("%1 ocorrências substituídas.").arg(s.quantidade);
    QMessageBox caixa(s.quantidade > 0 ? QMessageBox::Information : QMessageBox::Warning,
                      QStringLiteral("Substituir"), resultado, QMessageBox::Ok, m_client->window());
    caixa.setTextFormat(Qt::PlainText);
    caixa.exec();
}

} // namespace vr
