// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/copialinhaorigem.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>

#include "core/settings/chaves.h"
#include "core/settings/inifile.h"
#include "core/text/linhaunica.h"
#include "ui/panes/painelidioma.h"
#include "ui/platform/comandos.h"
#include "ui/platform/errorbox.h"
#include "ui/platform/memo.h"
#include "ui/sync/sincroniapaineis.h"
#include "ui/tools/navegacaolinhas.h"

namespace vr {

// Overwrites one Portuguese line with the English or Spanish line of the same index, driven by two
// shortcuts and one on/off switch. criaMenu has to run before the switch is read or applied,
// because it creates the actions and takes the settings accessor the later methods use. The start
// callback then reads the switch, the switch enables or disables the two commands, and a command
// calls copia. copia does not consult the switch itself, so a direct call copies even while the
// commands are off.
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
    // Must follow putLine, so that the refresh works from the new text.
    m_sincronia->AtualizaLinha(Portugues, linha);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Commands and switch

void CopiaLinhaOrigem::criaMenu(MenusDaJanela& menus) {
    QMenu* editar = menus.editar;
    // Kept in a member because the switch is read and written after this method has returned.
    m_config = menus.config;
    actCopiaIngles = criaComando(m_janela, "actCopiaIngles",
                                 QStringLiteral("Copiar linha em in&glês"),
                                 QKeySequence(Qt::CTRL | Qt::Key_B));
    actCopiaEspanhol = criaComando(m_janela, "actCopiaEspanhol",
                                   QStringLiteral("Copiar linha em espan&hol"),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B));
    // The result of copia is dropped: on failure it has already shown its message.
    connect(actCopiaIngles, &QAction::triggered, this, [this] { guarded([&] { copia(Ingles); }); });
    connect(actCopiaEspanhol, &QAction::triggered, this,
            [this] { guarded([&] { copia(Espanhol); }); });
    // Idle until the switch is read.
    actCopiaIngles->setEnabled(false);
    actCopiaEspanhol->setEnabled(false);
    entradaDoComando(editar, "mnuCopiaIngles", actCopiaIngles);
    entradaDoComando(editar, "mnuCopiaEspanhol", actCopiaEspanhol);

    mnuCopiaLinhaOrigem = criaOpcao(menus.configuracoes, "mnuCopiaLinhaOrigem",
                                    QStringLiteral("Copiar linha de origem com Ctrl+&B"));
    connect(mnuCopiaLinhaOrigem, &QAction::triggered, this,
            [this] { guarded([&] { opcaoMudou(); }); });
    menus.aoIniciar([this] { leConfiguracao(); });
}

void CopiaLinhaOrigem::leConfiguracao() {
    // setChecked does not emit triggered, so loading the value never reaches opcaoMudou and writes
    // nothing back; aplicaOpcao is therefore called by hand.
    mnuCopiaLinhaOrigem->setChecked(m_config().ReadBool(chaves::Config, chaves::CopiaLinhaOrigem,
                                                        chaves::CopiaLinhaOrigemPadrao));
    aplicaOpcao();
}

void CopiaLinhaOrigem::aplicaOpcao() {
    const bool copia = mnuCopiaLinhaOrigem->isChecked();
    for (QAction* a : {actCopiaIngles, actCopiaEspanhol}) {
        // A disabled QAction ignores its shortcut, so the keys go quiet along with the entries.
        a->setEnabled(copia);
        setComandoVisivel(m_janela, a, copia);
    }
}

// Qt flips the check mark before emitting triggered, so isChecked already gives the new state
// here.
void CopiaLinhaOrigem::opcaoMudou() {
    // The commands follow the check mark even when the settings file refuses the write.
    aplicaOpcao();
    m_config().WriteBool(chaves::Config, chaves::CopiaLinhaOrigem,
                         mnuCopiaLinhaOrigem->isChecked());
}

} // namespace vr
