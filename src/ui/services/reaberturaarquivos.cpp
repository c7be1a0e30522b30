// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/services/reaberturaarquivos.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>

#include <algorithm>

#include "core/error.h"
#include "core/settings/chaves.h"
#include "core/settings/inifile.h"
#include "ui/panes/painelidioma.h"
#include "ui/platform/comandos.h"
#include "ui/platform/errorbox.h"
#include "ui/platform/memo.h"

namespace vr {

ReaberturaArquivos::ReaberturaArquivos(Ligacoes ligacoes, QObject* parent)
    : QObject(parent), m_ligacoes(std::move(ligacoes)) {}

void ReaberturaArquivos::criaMenu(MenusDaJanela& menus) {
    mnuReabrirArquivos = criaOpcao(menus.configuracoes, "mnuReabrirArquivos",
                                   QStringLiteral("Reabrir arquivos ao &iniciar"));
    connect(mnuReabrirArquivos, &QAction::triggered, this,
            [this] { guarded([&] { opcaoMudou(); }); });
    menus.aoIniciar([this] { leConfiguracao(); });
}

void ReaberturaArquivos::leConfiguracao() {
    mnuReabrirArquivos->setChecked(m_ligacoes.config().ReadBool(
        chaves::Reabrir, chaves::ReabrirAoIniciar, chaves::ReabrirAoIniciarPadrao));
}

void ReaberturaArquivos::opcaoMudou() {
    m_ligacoes.config().WriteBool(chaves::Reabrir, chaves::ReabrirAoIniciar,
                                  mnuReabrirArquivos->isChecked());
}

void ReaberturaArquivos::guarda() {
    // Only while reopening is on: with it off the settings file stays as it always was.
    // A pane without a file writes an empty name: nothing is reopened that was not open.
    if (!mnuReabrirArquivos->isChecked())
        return;
    IniFile& ini = m_ligacoes.config();
    for (Idioma i : Idiomas) {
        const PainelIdioma* p = m_ligacoes.paineis[i];
        const bool temArquivo = p->temCaminho() && p->count() > 0;
        const QString nome = dadosIdioma(i).nome;
        ini.WriteString(chaves::Reabrir, chaves::ReabrirArquivo + nome,
                        temArquivo ? p->caminho() : QString());
        ini.WriteInteger(chaves::Reabrir, chaves::ReabrirLinha + nome,
                         temArquivo ? std::max(p->mmoArq()->lineFromChar(-1), 0) : 0);
        const std::optional<codificacao::Codificacao> escolhida = p->codificacaoEscolhida();
        ini.WriteString(chaves::Reabrir, chaves::ReabrirCodificacao + nome,
                        temArquivo && escolhida ? codificacao::nomeCodificacao(*escolhida)
                                                : QString());
    }
}

void ReaberturaArquivos::reabre() {
    if (!mnuReabrirArquivos->isChecked())
        return;
    IniFile& ini = m_ligacoes.config();
    QStringList falhas;
    // The Portuguese pane last, so its caret line is the one the other panes follow.
    for (Idioma i : {Ingles, Espanhol, Portugues}) {
        const QString nome = dadosIdioma(i).nome;
        const QString arquivo = ini.ReadString(chaves::Reabrir, chaves::ReabrirArquivo + nome, {});
        PainelIdioma* p = m_ligacoes.paineis[i];
        // A pane already filled (by the crash copies' offer, say) keeps what it holds.
        if (arquivo.isEmpty() || p->count() > 0 || p->FModArq())
            continue;
        try {
            m_ligacoes.carrega(i, arquivo,
                               codificacao::codificacaoDoNome(ini.ReadString(
                                   chaves::Reabrir, chaves::ReabrirCodificacao + nome, {})));
        } catch (const Error& e) {
            falhas << QStringLiteral("%1: %2").arg(arquivo, e.message());
            continue;
        }
        m_ligacoes.vaiParaLinha(i, ini.ReadInteger(chaves::Reabrir, chaves::ReabrirLinha + nome, 0));
    }
    if (!falhas.isEmpty()) {
        // File names and reasons shown as they are, never read as markup.
        QMessageBox aviso(QMessageBox::Warning, QStringLiteral("Reabrir arquivos"),
                          QStringLiteral("Não foi possível reabrir:\n%1").arg(falhas.join(u'\n')),
                          QMessageBox::Ok, m_ligacoes.janela);
        aviso.setTextFormat(Qt::PlainText);
        aviso.exec();
    }
}

} // namespace vr
