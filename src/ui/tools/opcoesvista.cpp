// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/opcoesvista.h"

#include <QAction>
#include <QMenu>

#include "core/settings/chaves.h"
#include "core/settings/inifile.h"
#include "ui/panes/painelidioma.h"
#include "ui/platform/comandos.h"
#include "ui/platform/errorbox.h"
#include "ui/platform/memo.h"

namespace vr {

// Keeps three checkable menu options in step with the settings file and the panes. The actions
// themselves hold the state: reading the file sets their check marks, a click changes one, and
// both paths go through aplica(), which hands the marks on to the panes. criaMenu() has to run
// first, because it creates the actions and stores the access to the settings that the other
// methods use.
OpcoesVista::OpcoesVista(const Paineis& paineis, QObject* parent)
    : QObject(parent), m_paineis(paineis) {
    setObjectName(QStringLiteral("opcoesVista"));
}

void OpcoesVista::criaMenu(MenusDaJanela& menus) {
    QMenu* configuracoes = menus.configuracoes;
    m_config = menus.config;
    configuracoes->addSeparator()->setObjectName(QStringLiteral("NVista"));
    mnuDestacaLinhaCursor = criaOpcao(configuracoes, "mnuDestacaLinhaCursor",
                                      QStringLiteral("Destacar a &linha do cursor"));
    mnuNumerosDeLinha =
        criaOpcao(configuracoes, "mnuNumerosDeLinha", QStringLiteral("&Números de linha"));
    mnuProtegeArquivosOrigem = criaOpcao(configuracoes, "mnuProtegeArquivosOrigem",
                                         QStringLiteral("&Proteger os arquivos de origem"));
    const std::pair<QAction*, QString> opcoes[] = {
        {mnuDestacaLinhaCursor, chaves::DestacaLinhaCursor},
        {mnuNumerosDeLinha, chaves::NumerosDeLinha},
        {mnuProtegeArquivosOrigem, chaves::ProtegeArquivosOrigem},
    };
    for (const auto& [opcao, chave] : opcoes) {
        // The action and its key are copied into the lambda: the bindings refer to the local
        // table, which is gone by the time a click arrives.
        connect(opcao, &QAction::triggered, this,
                [this, opcao = opcao, chave = chave] { guarded([&] { opcaoMudou(opcao, chave); }); });
    }
    menus.aoIniciar([this] { leConfiguracao(); });
}

void OpcoesVista::leConfiguracao() {
    IniFile& ini = m_config();
    mnuDestacaLinhaCursor->setChecked(
        ini.ReadBool(chaves::Config, chaves::DestacaLinhaCursor, chaves::DestacaLinhaCursorPadrao));
    mnuNumerosDeLinha->setChecked(
        ini.ReadBool(chaves::Config, chaves::NumerosDeLinha, chaves::NumerosDeLinhaPadrao));
    mnuProtegeArquivosOrigem->setChecked(ini.ReadBool(
        chaves::Config, chaves::ProtegeArquivosOrigem, chaves::ProtegeArquivosOrigemPadrao));
    // setChecked() does not emit triggered, so the panes would keep their old look without this
    // call.
    aplica();
}

void OpcoesVista::opcaoMudou(QAction* opcao, const QString& chave) {
    // The panes follow the check mark even when the settings file refuses the write.
    aplica();
    m_config().WriteBool(chaves::Config, chave, opcao->isChecked());
}

void OpcoesVista::aplica() {
    for (Idioma i : Idiomas) {
        Memo* m = m_paineis[i]->mmoArq();
        // Only a differing value is set, so a click on one option does not set the other display
        // option again on each pane.
        if (m->destacaLinhaDoCursor() != mnuDestacaLinhaCursor->isChecked())
            m->setDestacaLinhaDoCursor(mnuDestacaLinhaCursor->isChecked());
        if (m->numerosDeLinha() != mnuNumerosDeLinha->isChecked())
            m->setNumerosDeLinha(mnuNumerosDeLinha->isChecked());
    }
    // The Portuguese pane is left out, so this switch does not stop the translation from being
    // edited.
    for (Idioma i : {Ingles, Espanhol})
        m_paineis[i]->setProtegido(mnuProtegeArquivosOrigem->isChecked());
}

} // namespace vr
