// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/dialogoprocura.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vr::dialogoprocura {

QLineEdit* campoTermo(QWidget* dono, QHBoxLayout* linha, const QString& nome,
                      const QString& nomeAcessivel) {
    auto* rotulo = new QLabel(QStringLiteral("&Palavra ou frase:"), dono);
    auto* termo = new QLineEdit(dono);
    termo->setObjectName(nome);
    termo->setAccessibleName(nomeAcessivel);
    // The `&` in the label marks Alt+P as its shortcut; a label takes no focus itself, so the
    // buddy is what receives it.
    rotulo->setBuddy(termo);
    linha->addWidget(rotulo);
    linha->addWidget(termo, 1);
    return termo;
}

QPushButton* botaoProcurar(QWidget* dono, QHBoxLayout* linha, const QString& nome) {
    auto* botao = new QPushButton(QStringLiteral("P&rocurar"), dono);
    botao->setObjectName(nome);
    // In a QDialog, Enter pressed in the search field then clicks this button.
    botao->setDefault(true);
    linha->addWidget(botao);
    return botao;
}

// Unlike the two functions above, this adds nothing to a layout: the caller places the label.
QLabel* rotuloResultado(QWidget* dono, const QString& nome, const QString& nomeAcessivel) {
    auto* rotulo = new QLabel(dono);
    rotulo->setObjectName(nome);
    if (!nomeAcessivel.isEmpty())
        rotulo->setAccessibleName(nomeAcessivel);
    // The default, Qt::AutoText, would render a searched text such as `<b>x</b>` as formatting.
    rotulo->setTextFormat(Qt::PlainText);
    // The layout disregards the width the text asks for, so a long result is cut off at the
    // label's edge.
    rotulo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    rotulo->setMinimumWidth(1);
    return rotulo;
}

} // namespace vr::dialogoprocura
