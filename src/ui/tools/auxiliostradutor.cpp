// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/comandos.h"
#include "ui/tools/auxiliostradutor.h"

#include <QAction>
#include <QMenu>

#include "ui/platform/errorbox.h"

namespace vr {

// The window is also the QObject parent, so this object is deleted along with it.
AuxiliosTradutor::AuxiliosTradutor(QWidget* janela) : QObject(janela), m_janela(janela) {
    setObjectName(QStringLiteral("auxiliosTradutor"));
}

// These must equal the actions' object names, since liga() finds each switch by them; a name that
// matches no action is skipped without a message.
QStringList AuxiliosTradutor::nomesDasOpcoes() {
    return {QStringLiteral("mnuMarcaNaoTraduzidas"), QStringLiteral("mnuMostraBarraEstado"),
            QStringLiteral("mnuVerificacoesAtivas"), QStringLiteral("mnuVerificaOrtografia"),
            QStringLiteral("mnuMostraMemoria"),      QStringLiteral("mnuGuardaMemoria")};
}

QString AuxiliosTradutor::notaPrimeiroInicio() {
    return QStringLiteral("Dica: Configurações › Ligar auxílios do tradutor liga as marcas, a "
                          "barra de estado, as verificações, a ortografia e a memória de tradução.");
}

void AuxiliosTradutor::criaMenu(MenusDaJanela& menus) {
    QMenu* configuracoes = menus.configuracoes;
    mnuLigarAuxilios = new QAction(QStringLiteral("Ligar au&xílios do tradutor"), configuracoes);
    mnuLigarAuxilios->setObjectName(QStringLiteral("mnuLigarAuxilios"));
    // Read before the insertion, because afterwards the first action would be the new entry
    // itself. In an empty menu it is null, and insertAction then appends.
    QAction* antes = configuracoes->actions().isEmpty() ? nullptr : configuracoes->actions().first();
    configuracoes->insertAction(antes, mnuLigarAuxilios);
    criaSeparador(configuracoes, "NAuxilios", antes);
    connect(mnuLigarAuxilios, &QAction::triggered, this, [this] { guarded([&] { liga(); }); });
}

int AuxiliosTradutor::liga() {
    int ligadas = 0;
    for (const QString& nome : nomesDasOpcoes()) {
        // Looked up at each call, at any depth below the window, so the menus may be built after
        // this object.
        auto* opcao = m_janela->findChild<QAction*>(nome);
        // As the user's click: the check mark first, then the room's own handler.
        if (opcao && opcao->isEnabled() && opcao->isCheckable() && !opcao->isChecked()) {
            // setChecked would flip the mark without emitting triggered, the signal that
            // mnuMostraBarraEstado's handler, for one, is connected to.
            opcao->trigger();
            ++ligadas;
        }
    }
    emit mensagem(ligadas == 0 ? QStringLiteral("Os auxílios do tradutor já estavam ligados.")
                               : QStringLiteral("Auxílios do tradutor ligados."));
    return ligadas;
}

} // namespace vr
