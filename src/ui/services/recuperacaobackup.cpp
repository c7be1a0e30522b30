// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/services/recuperacaobackup.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/error.h"
#include "core/services/recuperacao.h"
#include "core/text/arquivopainel.h"

namespace vr {

RecuperacaoBackup::RecuperacaoBackup(Ligacoes ligacoes, QObject* parent)
    : QObject(parent), m_lig(std::move(ligacoes)) {
    setObjectName(QStringLiteral("recuperacao"));
}

// Runs in two passes around a modal question: the first surveys the copies and fills the list, the
// second reads and opens the ticked ones. The result is empty when there is nothing to offer or
// the question is dismissed. painelOcupado and relataErro may be left unset, but abreNoPainel is
// called without a check, so it must be set before a copy is accepted.
QList<Idioma> RecuperacaoBackup::oferece(const QStringList& separados) {
    QList<Idioma> abertos;
    if (separados.isEmpty())
        return abertos;
    const recuperacao::Levantamento l = recuperacao::levanta(separados, m_lig.arquivoDoPainel);
    QStringList erros = l.erros;
    // Survey errors are told even when no copy is left to offer, so this comes before the test for
    // an empty list.
    if (!erros.isEmpty() && m_lig.relataErro)
        m_lig.relataErro(erros.join(u'\n'));
    // Emptied so that the report at the end holds only the failures of opening, not these again.
    erros.clear();
    if (l.copias.isEmpty())
        return abertos;

    QDialog caixa(m_lig.janela);
    caixa.setObjectName(QStringLiteral("RecuperacaoBox"));
    caixa.setWindowTitle(QStringLiteral("Recuperar cópias de segurança?"));
    auto* texto = new QLabel(
        QStringLiteral("O Velarune não foi fechado normalmente da última vez e deixou cópias de "
                       "segurança de textos não salvos. Marque as que deseja abrir: cada uma "
                       "abre no seu painel como um texto modificado, sem nome, para ser salvo "
                       "onde quiser. Nenhuma cópia é apagada."),
        &caixa);
    texto->setObjectName(QStringLiteral("lblRecuperacao"));
    texto->setWordWrap(true);
    texto->setTextFormat(Qt::PlainText);
    auto* lista = new QListWidget(&caixa);
    lista->setObjectName(QStringLiteral("lstCopias"));
    lista->setAccessibleName(QStringLiteral("Cópias de segurança"));
    texto->setBuddy(lista);
    // Row k of the list stands for l.copias[k], and the opening loop relies on it: sorting the
    // list or skipping a copy here would open the wrong text.
    for (const recuperacao::Copia& c : l.copias) {
        auto* item = new QListWidgetItem(recuperacao::descricao(c), lista);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // A pane already holding text keeps it unless the translator asks otherwise.
        const bool ocupado = m_lig.painelOcupado && m_lig.painelOcupado(c.idioma);
        // Without painelOcupado every copy starts ticked.
        item->setCheckState(ocupado ? Qt::Unchecked : Qt::Checked);
        item->setToolTip(c.caminho);
    }
    lista->setCurrentRow(0);
    auto* botoes = new QDialogButtonBox(&caixa);
    QPushButton* recuperar =
        botoes->addButton(QStringLiteral("&Recuperar"), QDialogButtonBox::AcceptRole);
    recuperar->setObjectName(QStringLiteral("btnRecuperar"));
    QPushButton* ignorar =
        botoes->addButton(QStringLiteral("&Ignorar"), QDialogButtonBox::RejectRole);
    ignorar->setObjectName(QStringLiteral("btnIgnorar"));
    recuperar->setDefault(true);
    connect(botoes, &QDialogButtonBox::accepted, &caixa, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, &caixa, &QDialog::reject);
    auto* layout = new QVBoxLayout(&caixa);
    layout->addWidget(texto);
    layout->addWidget(lista);
    layout->addWidget(botoes);
    caixa.resize(560, caixa.sizeHint().height());
    lista->setFocus();
    // Escape and closing the box count as a refusal too.
    if (caixa.exec() != QDialog::Accepted)
        return abertos;

    for (int k = 0; k < l.copias.size(); ++k) {
        if (lista->item(k)->checkState() != Qt::Checked)
            continue;
        const recuperacao::Copia& c = l.copias.at(k);
        // Read again: only the chosen copies are held in memory, and one that went away since
        // the list was made is told, not opened empty.
        try {
            // Reading comes before the pane is touched: if it throws, the pane keeps its text and
            // its language stays out of the result. With three copies ticked and the second
            // unreadable, the first and third open, two languages are returned and one message is
            // shown.
            const QByteArray textoEditor = arquivopainel::loadEditorText(c.caminho);
            m_lig.abreNoPainel(c.idioma, textoEditor);
            abertos << c.idioma;
        } catch (const Error& e) {
            erros << e.message();
        }
    }
    if (!erros.isEmpty() && m_lig.relataErro)
        m_lig.relataErro(erros.join(u'\n'));
    return abertos;
}

} // namespace vr
