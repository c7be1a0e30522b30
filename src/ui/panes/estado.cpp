// Pane state: the modified flag with its marker, saving and closing.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>

#include "ui/app/frmprincipal.h"
#include "ui/platform/memo.h"

namespace vr {

void TfrmPrincipal::SetModArq(Idioma i, bool value) {
    m_FModArq[i] = value;
    m_painel[i].lblModArq->setVisible(value);
}

bool TfrmPrincipal::temCaminho(Idioma i) const {
    const QString legenda = m_painel[i].lblNomeArq->text();
    return legenda.contains(u'/') || legenda.contains(QDir::separator());
}

void TfrmPrincipal::salvaPainel(Idioma i, const QString& path) {
    m_painel[i].mmoArq->saveToFile(path);
}

QString TfrmPrincipal::perguntaNomeSalvar(const QString& proposto) {
    // The dialog itself asks before replacing a file; before creating one we ask here, and a
    // No goes back to the dialog with the name the user typed.
    QString nome = proposto;
    for (;;) {
        saveDialog()->selectFile(nome);
        if (saveDialog()->exec() != QDialog::Accepted)
            return {};
        const QStringList escolhidos = saveDialog()->selectedFiles();
        if (escolhidos.isEmpty())
            return {};
        nome = QDir::toNativeSeparators(escolhidos.first());
        if (QFileInfo::exists(nome))
            return nome;
        const auto resposta = QMessageBox::question(
            this, saveDialog()->windowTitle(),
            nome + QStringLiteral("\nEste arquivo não existe.\nDeseja criá-lo?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (resposta == QMessageBox::Yes)
            return nome;
    }
}

void TfrmPrincipal::btnSalvaArqClick(Idioma i) {
    const Painel& p = m_painel[i];
    // Whatever the header holds is the name proposed, a placeholder caption too.
    const QString proposto = p.lblNomeArq->text();
    if (!m_FModArq[i])
        return;
    const QString nome = perguntaNomeSalvar(proposto);
    if (nome.isEmpty())
        return;
    // A failed write ends the command here: the header and the flag stay as they were.
    salvaPainel(i, nome);
    p.lblNomeArq->setText(nome);
    SetModArq(i, false);
}

void TfrmPrincipal::actSalvarArquivoExecute() {
    std::optional<Idioma> escolhido;
    for (Idioma i : Idiomas) {
        if (m_painel[i].mmoArq->hasFocus())
            escolhido = i;
    }
    if (!escolhido && m_mmoComparacao->hasFocus()) {
        const int linha = m_mmoComparacao->lineFromChar(m_mmoComparacao->selStart());
        if (linha >= 0 && linha <= 2)
            escolhido = static_cast<Idioma>(linha);
    }
    if (!escolhido || !temCaminho(*escolhido))
        return;
    salvaPainel(*escolhido, m_painel[*escolhido].lblNomeArq->text());
    SetModArq(*escolhido, false);
}

void TfrmPrincipal::actSalvarTodosExecute() {
    for (Idioma i : Idiomas) {
        if (m_FModArq[i] && temCaminho(i)) {
            salvaPainel(i, m_painel[i].lblNomeArq->text());
            SetModArq(i, false);
        }
    }
}

void TfrmPrincipal::btnFechaArqClick(Idioma i) {
    const Painel& p = m_painel[i];
    p.mmoArq->clearLines();
    // A closed pane never keeps its former path: in the one-pane layout the hidden Portuguese
    // pane takes its placeholder too, so a later save cannot write the emptied pane over it.
    QString legenda = legendaPadrao(i);
    if (i == Ingles && numAreasTrabalho() == 1)
        legenda = QStringLiteral("Nome do Arquivo");
    p.lblNomeArq->setText(legenda);
    p.lblLinhaArq->setText(QStringLiteral("Ln: 00000"));
    SetModArq(i, false);
    FCaudaComparacao[i].clear();
    MostraNaComparacao(i, QString());
}

void TfrmPrincipal::actFecharTodosExecute() {
    for (Idioma i : Idiomas)
        btnFechaArqClick(i);
}

} // namespace vr
