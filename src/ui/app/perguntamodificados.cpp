// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/perguntamodificados.h"

#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

#include "ui/panes/painelidioma.h"
#include "ui/platform/errorbox.h"

namespace vr {

PerguntaModificados::PerguntaModificados(Ligacoes ligacoes) : m_ligacoes(std::move(ligacoes)) {}

bool PerguntaModificados::algumModificado(const std::vector<Idioma>& paineis) const {
    return std::any_of(paineis.begin(), paineis.end(),
                       [this](Idioma i) { return m_ligacoes.paineis[i]->FModArq(); });
}

bool PerguntaModificados::confirmaTodos(const QString& texto, Botoes botoes,
                                        bool listaPaineis) const {
    return confirma(std::vector<Idioma>(Idiomas.begin(), Idiomas.end()), texto, botoes,
                    listaPaineis);
}

bool PerguntaModificados::confirma(const std::vector<Idioma>& paineis, const QString& texto,
                                   Botoes botoes, bool listaPaineis) const {
    // Always in the order English, Spanish, Portuguese, whatever order the command names.
    std::vector<Idioma> modificados;
    for (Idioma i : Idiomas) {
        if (std::find(paineis.begin(), paineis.end(), i) != paineis.end() &&
            m_ligacoes.paineis[i]->FModArq())
            modificados.push_back(i);
    }
    if (modificados.empty())
        return true;

    QString mensagem = texto;
    if (listaPaineis) {
        mensagem += u'\n';
        for (Idioma i : modificados) {
            const PainelIdioma& p = *m_ligacoes.paineis[i];
            mensagem += u'\n' + (p.temCaminho() ? p.caminho()
                                                : dadosIdioma(i).legendaPadrao +
                                                      QStringLiteral(" (sem nome)"));
        }
    }
    const bool simNao = botoes == Botoes::SimNao;
    const QMessageBox::StandardButton salvar = simNao ? QMessageBox::Yes : QMessageBox::Save;
    const QMessageBox::StandardButton descartar = simNao ? QMessageBox::No : QMessageBox::Discard;
    QMessageBox pergunta(QMessageBox::Question, QStringLiteral("Confirmação"), mensagem,
                         salvar | descartar | QMessageBox::Cancel, m_ligacoes.janela);
    // File names are shown as they are, never read as markup.
    pergunta.setTextFormat(Qt::PlainText);
    if (!simNao) {
        // The platform's own words for these vary (a desktop may say "Fechar sem salvar"); the
        // program's are fixed.
        pergunta.button(QMessageBox::Save)->setText(QStringLiteral("&Salvar"));
        pergunta.button(QMessageBox::Discard)->setText(QStringLiteral("&Descartar"));
        pergunta.button(QMessageBox::Cancel)->setText(QStringLiteral("&Cancelar"));
    }
    pergunta.setDefaultButton(salvar);
    // Escape and the title bar's close button stop the command: a box dismissed by mistake
    // must never drop a text.
    pergunta.setEscapeButton(QMessageBox::Cancel);
    pergunta.exec();
    QAbstractButton* const clicado = pergunta.clickedButton();
    if (clicado == pergunta.button(descartar))
        return true;
    if (clicado != pergunta.button(salvar))
        return false;
    return salva(modificados);
}

bool PerguntaModificados::salva(const std::vector<Idioma>& modificados) const {
    bool completo = true;
    const bool semErro = guarded([&] {
        for (Idioma i : modificados) {
            PainelIdioma& p = *m_ligacoes.paineis[i];
            if (!p.FModArq())
                continue;
            // A save the translator held back (another program changed the file meanwhile)
            // stops the command like a cancelled one: the text is still only in the pane.
            if (p.temCaminho()) {
                if (!p.Salva()) {
                    completo = false;
                    return;
                }
                continue;
            }
            const QString nome = m_ligacoes.nomeParaSalvar(i);
            if (nome.isEmpty() || !p.SalvaComo(nome)) {
                completo = false;
                return;
            }
        }
    });
    return semErro && completo;
}

} // namespace vr
