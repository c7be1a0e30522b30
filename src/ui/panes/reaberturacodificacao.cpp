// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/panes/reaberturacodificacao.h"

#include <QAction>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>

#include <algorithm>

#include "core/error.h"
#include "ui/panes/painelidioma.h"
#include "ui/platform/comandos.h"
#include "ui/platform/errorbox.h"
#include "ui/platform/memo.h"

namespace vr {

namespace {

using codificacao::Codificacao;

// Reads a pane's file again in an encoding the user picks, and reports loads whose bytes did not
// fit their encoding. The menu command runs executa, which finds the pane, asks for confirmation,
// then takes the choice from the escolhe callback or the dialog; reabre serves a caller that
// already has the encoding. Both end in recarrega, which runs the window's loader and puts the
// line back. Separately, each pane's carregado signal leads to a check for invalid sequences. Of
// the window's callbacks, only recarrega is called without testing that it is set.
constexpr Codificacao kCodificacoes[] = {Codificacao::Windows1252, Codificacao::Utf8,
                                         Codificacao::Utf8Bom, Codificacao::Utf16LE,
                                         Codificacao::Utf16BE};

// The enum value is the index, so the names must stay in the order of Idioma's values.
QString nomeDoPainel(Idioma i) {
    static const char* const nomes[] = {"inglês", "espanhol", "português"};
    return QString::fromUtf8(nomes[i]);
}

} // namespace

ReaberturaCodificacao::ReaberturaCodificacao(const Paineis& paineis, Ligacoes ligacoes,
                                             QObject* parent)
    : QObject(parent), m_paineis(paineis), m_lig(std::move(ligacoes)) {
    setObjectName(QStringLiteral("reaberturaCodificacao"));
    for (Idioma i : Idiomas)
        connect(m_paineis[i], &PainelIdioma::carregado, this, [this, i] { carregado(i); });
}

void ReaberturaCodificacao::criaMenu(MenusDaJanela& menus) {
    actReabreCodificacao =
        criaComando(m_lig.janela, "actReabreCodificacao",
                    QStringLiteral("&Reabrir com a codificação..."), QKeySequence());
    // The loader can throw vr::Error and Qt does not support exceptions leaving a slot, so the
    // call runs inside guarded.
    connect(actReabreCodificacao, &QAction::triggered, this,
            [this] { guarded([&] { executa(); }); });
    entradaDoComando(menus.painel, "mnuReabreCodificacao", actReabreCodificacao,
                     menus.painelFimDoArquivo);
}

void ReaberturaCodificacao::executa() {
    const std::optional<Idioma> alvo = m_lig.painelAlvo ? m_lig.painelAlvo() : std::nullopt;
    if (!alvo)
        return;
    PainelIdioma* p = m_paineis[*alvo];
    if (!p->temCaminho()) {
        emit mensagem(QStringLiteral("O painel %1 não tem um arquivo para reabrir.")
                          .arg(nomeDoPainel(*alvo)));
        return;
    }
    // Asked before the choice, as a load asks before its dialog.
    if (m_lig.confirma && !m_lig.confirma(*alvo))
        return;
    const std::optional<Codificacao> escolhida =
        m_lig.escolhe ? m_lig.escolhe(*alvo, p->codificacao()) : dialogo(*alvo, p->codificacao());
    if (escolhida)
        recarrega(*alvo, *escolhida);
}

std::optional<Codificacao> ReaberturaCodificacao::dialogo(Idioma i, Codificacao atual) {
    QStringList nomes;
    int corrente = 0;
    // The size before the append is the index of the name about to be added: for Utf8Bom it is 2.
    // An encoding outside the table leaves the first entry selected.
    for (Codificacao c : kCodificacoes) {
        if (c == atual)
            corrente = int(nomes.size());
        nomes << codificacao::nomeCodificacao(c);
    }
    QInputDialog d(m_lig.janela);
    d.setObjectName(QStringLiteral("ReabreCodificacaoBox"));
    d.setWindowTitle(QStringLiteral("Reabrir com a codificação"));
    d.setLabelText(
        QStringLiteral("Codificação de %1:").arg(QFileInfo(m_paineis[i]->caminho()).fileName()));
    d.setComboBoxItems(nomes);
    d.setComboBoxEditable(false);
    d.setTextValue(nomes.at(corrente));
    d.setOkButtonText(QStringLiteral("OK"));
    d.setCancelButtonText(QStringLiteral("Cancelar"));
    // Wide enough for its title.
    d.resize(std::max(d.sizeHint().width(), 360), d.sizeHint().height());
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    // The position in the list is also the position in kCodificacoes, so the names must differ
    // from one another: a repeated name would always give the first encoding that has it.
    const qsizetype k = nomes.indexOf(d.textValue());
    return k < 0 ? std::nullopt : std::optional<Codificacao>(kCodificacoes[k]);
}

bool ReaberturaCodificacao::reabre(Idioma i, Codificacao c) {
    PainelIdioma* p = m_paineis[i];
    if (!p->temCaminho())
        return false;
    if (m_lig.confirma && !m_lig.confirma(i))
        return false;
    recarrega(i, c);
    return true;
}

void ReaberturaCodificacao::recarrega(Idioma i, Codificacao c) {
    PainelIdioma* p = m_paineis[i];
    Memo* m = p->mmoArq();
    // Read before the load, which replaces the text.
    const int linha = m->lineFromChar(-1);
    m_lig.recarrega(i, c);
    const int n = std::clamp(linha, 0, std::max(m->count() - 1, 0));
    if (m_lig.vaiParaLinha)
        m_lig.vaiParaLinha(i, n);
    // Names the encoding the pane holds after the load, not the one asked for.
    emit mensagem(QStringLiteral("Painel %1 reaberto como %2.")
                      .arg(nomeDoPainel(i), codificacao::nomeCodificacao(p->codificacao())));
}

void ReaberturaCodificacao::carregado(Idioma i) {
    const codificacao::Formato& f = m_paineis[i]->formato();
    if (f.invalidos == 0)
        return;
    const QString nome = codificacao::nomeCodificacao(f.codificacao);
    const QString trechos =
        f.invalidos == 1
            ? QStringLiteral("1 trecho inválido em %1: ele aparece como \uFFFD e será salvo "
                             "assim")
                  .arg(nome)
            : QStringLiteral("%1 trechos inválidos em %2: eles aparecem como \uFFFD e serão "
                             "salvos assim")
                  .arg(f.invalidos)
                  .arg(nome);
    // Both values go in through one arg call, so a percent sign inside trechos is not taken for a
    // placeholder.
    emit mensagem(QStringLiteral("O arquivo do painel %1 tem %2. Se os acentos estiverem "
                                 "errados, use Painel > Reabrir com a codificação.")
                      .arg(nomeDoPainel(i), trechos));
}

} // namespace vr
