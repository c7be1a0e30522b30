// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/copialinhaorigem.h"

#include <QMessageBox>

#include "core/text/linhaunica.h"
#include "ui/panes/painelidioma.h"
#include "ui/platform/memo.h"
#include "ui/sync/sincroniapaineis.h"
#include "ui/tools/navegacaolinhas.h"

namespace vr {

CopiaLinhaOrigem::CopiaLinhaOrigem(const Paineis& paineis,
                                   SincroniaPaineis* sincronia, NavegacaoLinhas* navegacao,
                                   QWidget* janela)
    : QObject(janela), m_paineis(paineis), m_sincronia(sincronia), m_navegacao(navegacao),
      m_janela(janela) {
    setObjectName(QStringLiteral("copiaLinhaOrigem"));
}

bool CopiaLinhaOrigem::copia(Idioma origem) {
    Memo* const pt = m_paineis[Portugues]->mmoArq();
    Memo* const fonte = m_paineis[origem]->mmoArq();
    const int linha = m_paineis[m_navegacao->painelAlvo()]->mmoArq()->lineFromChar(-1);
    const QString nomeOrigem = origem == Espanhol ? QStringLiteral("espanhol")
                                                  : QStringLiteral("inglês");
    QString falta;
    if (linha < 0 || linha >= fonte->count())
        falta = QStringLiteral("O painel %1 não tem a linha %2.").arg(nomeOrigem).arg(linha + 1);
    else if (linha >= pt->count())
        falta = QStringLiteral("O painel português não tem a linha %1.").arg(linha + 1);
    if (!falta.isEmpty()) {
        QMessageBox::information(m_janela, QStringLiteral("Velarune"), falta);
        return false;
    }
    // The whole line, however long: a copy cut at the read limit would lose its end; and one
    // line, as everything the program puts into a line.
    pt->putLine(linha, linhaunica::emUmaLinha(fonte->getFullLine(linha)));
    m_sincronia->AtualizaLinha(Portugues, linha);
    return true;
}

} // namespace vr
