// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/services/recuperacaobackup.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QTextDocument>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/error.h"
#include "core/services/recuperacao.h"
#include "core/text/arquivopainel.h"

namespace vr {

// `abreNoPainel` is called without a test and must be set; `relataErro`, `jaNoArquivo` and
// `aberta` may be left empty.
RecuperacaoBackup::RecuperacaoBackup(Ligacoes ligacoes, QObject* parent)
    : QObject(parent), m_lig(std::move(ligacoes)) {
    setObjectName(QStringLiteral("recuperacao"));
}

// Sorts the set-aside copies, asks which to open and opens the ticked ones. The list returned
// holds only the panes that took a text, so it is empty when there was nothing to offer or the
// question was refused.
QList<Idioma> RecuperacaoBackup::oferece(const QStringList& separados) {
    QList<Idioma> abertos;
    if (separados.isEmpty())
        return abertos;
    const recuperacao::Levantamento l = recuperacao::levanta(separados, m_lig.arquivoDoPainel);
    QStringList erros = l.erros;
    // Failures from the survey are told before the question, and the list is then cleared so the
    // report at the end holds only those from opening.
    if (!erros.isEmpty() && m_lig.relataErro)
        m_lig.relataErro(erros.join(u'\n'));
    erros.clear();
    // Done before the return below, so these copies are handed on even when none is left to offer.
    if (m_lig.jaNoArquivo)
        for (const QString& c : l.jaNoArquivo)
            m_lig.jaNoArquivo(c);
    if (l.copias.isEmpty())
        return abertos;

    // Lives on the stack with its widgets as children, so the list can still be read after exec()
    // returns and all of it goes when the function ends.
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
    // A pane already holding text keeps it unless the translator asks otherwise.
    const QList<bool> marcadas = recuperacao::marcadasDeInicio(l.copias, m_lig.painelOcupado);
    // Row k of the list is copy k throughout; the handler and the opening loop rely on it, so the
    // list must not be sorted or filtered. It is filled before the handler below is connected, so
    // the starting ticks don't set it off.
    for (qsizetype k = 0; k < l.copias.size(); ++k) {
        const recuperacao::Copia& c = l.copias.at(k);
        auto* item = new QListWidgetItem(recuperacao::descricao(c), lista);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(marcadas[k] ? Qt::Checked : Qt::Unchecked);
        // Converted so that characters such as < or & in a path are shown as they are.
        item->setToolTip(Qt::convertFromPlainText(c.caminho));
    }
    // One text per pane: a copy ticked unticks the others of its language.
    connect(lista, &QListWidget::itemChanged, &caixa, [&](QListWidgetItem* mudou) {
        // The unticking below raises this signal again, and this test ends it there. If copies 0
        // and 2 share a language, ticking 2 unticks 0, whose own signal returns here.
        if (mudou->checkState() != Qt::Checked)
            return;
        const Idioma idioma = l.copias.at(lista->row(mudou)).idioma;
        for (int k = 0; k < lista->count(); ++k)
            if (lista->item(k) != mudou && l.copias.at(k).idioma == idioma)
                lista->item(k)->setCheckState(Qt::Unchecked);
    });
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
    // Closing the window or pressing Escape counts as refusing too.
    if (caixa.exec() != QDialog::Accepted)
        return abertos;

    for (int k = 0; k < l.copias.size(); ++k) {
        if (lista->item(k)->checkState() != Qt::Checked)
            continue;
        const recuperacao::Copia& c = l.copias.at(k);
        // Read again: only the chosen copies are held in memory, and one that went away since
        // the list was made is told, not opened empty.
        try {
            // Written in its pane's encoding: told from its bytes, as a file at open.
            const QByteArray bytes = arquivopainel::readFile(c.caminho);
            // The format found here serves twice: to convert the bytes to the editor's form, and
            // to tell the pane how the copy was written.
            const codificacao::Formato formato = codificacao::detecta(bytes);
            m_lig.abreNoPainel(c.idioma, codificacao::paraEditor(bytes, formato), formato);
            // Reached only once the pane has taken the text: an Error in reading or opening skips
            // it, and the loop goes on to the next copy.
            abertos << c.idioma;
            if (m_lig.aberta)
                m_lig.aberta(c.idioma, c.caminho);
        } catch (const Error& e) {
            erros << e.message();
        }
    }
    // Told once, after the loop, so a failure doesn't interrupt the opening of the other copies.
    if (!erros.isEmpty() && m_lig.relataErro)
        m_lig.relataErro(erros.join(u'\n'));
    return abertos;
}

} // namespace vr
