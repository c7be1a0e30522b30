// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/projeto/dialogobuscaprojeto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/platform/dialogoprocura.h"

namespace vr {

// Collects a term, a language and the case choice, and leaves the searching and opening to whoever
// listens to its signals. The button and Enter in the term field share one path, which emits
// procurar with the three choices. The caller then reports back through setOcupado(true) and, with
// the results in hand, mostra, which refills the table. Each row carries its file index and
// zero-based line as item data, and activating it sends both out through escolhido, so those
// numbers hold only for the project that was searched.
DialogoBuscaProjeto::DialogoBuscaProjeto(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgProcurarProjeto"));
    setWindowTitle(QStringLiteral("Procurar em todos os arquivos"));
    resize(900, 450);
    auto* layout = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    m_termo =
        dialogoprocura::campoTermo(this, linha, QStringLiteral("edtTermoProjeto"),
                                   QStringLiteral("Palavra ou frase a procurar nos arquivos"));
    auto* rotuloLingua = new QLabel(QStringLiteral("&Em:"), this);
    m_lingua = new QComboBox(this);
    m_lingua->setObjectName(QStringLiteral("cbxLinguaProjeto"));
    m_lingua->setAccessibleName(QStringLiteral("Idioma em que procurar"));
    // The item data is what linguas() returns and procurar carries, so the visible names and their
    // order can change without touching the search.
    m_lingua->addItem(QStringLiteral("Todos os idiomas"), int(projeto::EmTodas));
    m_lingua->addItem(QStringLiteral("Inglês"), int(projeto::NoIngles));
    m_lingua->addItem(QStringLiteral("Espanhol"), int(projeto::NoEspanhol));
    m_lingua->addItem(QStringLiteral("Português"), int(projeto::NoPortugues));
    rotuloLingua->setBuddy(m_lingua);
    m_caso = new QCheckBox(QStringLiteral("&Diferenciar maiúsculas"), this);
    m_caso->setObjectName(QStringLiteral("chkCasoProjeto"));
    linha->addWidget(rotuloLingua);
    linha->addWidget(m_lingua);
    linha->addWidget(m_caso);
    auto* botao = dialogoprocura::botaoProcurar(this, linha, QStringLiteral("btnProcurarProjeto"));
    m_lista = new QTreeWidget(this);
    m_lista->setObjectName(QStringLiteral("lstBuscaProjeto"));
    m_lista->setAccessibleName(QStringLiteral("Linhas encontradas nos arquivos"));
    m_lista->setRootIsDecorated(false);
    m_lista->setUniformRowHeights(true);
    m_lista->setHeaderLabels({QStringLiteral("Arquivo"), QStringLiteral("Linha"),
                              QStringLiteral("Inglês"), QStringLiteral("Espanhol"),
                              QStringLiteral("Português")});
    m_lista->setColumnWidth(0, 160);
    m_lista->setColumnWidth(1, 60);
    m_lista->setColumnWidth(2, 220);
    m_lista->setColumnWidth(3, 220);
    m_estado = dialogoprocura::rotuloResultado(this, QStringLiteral("lblBuscaProjeto"), {});
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addLayout(linha);
    layout->addWidget(m_lista, 1);
    layout->addWidget(m_estado);
    layout->addWidget(botoes);

    // An empty term asks for nothing. Spaces are not trimmed: a term of one space does go out.
    auto pede = [this] {
        if (!m_termo->text().isEmpty())
            emit procurar(m_termo->text(), linguas(), diferencaMaiusculas());
    };
    connect(botao, &QPushButton::clicked, this, pede);
    connect(m_termo, &QLineEdit::returnPressed, this, pede);
    // The numbers come from the item data, not from the cells: the line stored as 12 is shown as
    // 13.
    connect(m_lista, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        if (item)
            emit escolhido(item->data(0, Qt::UserRole).toInt(),
                           item->data(1, Qt::UserRole).toInt());
    });
}

int DialogoBuscaProjeto::linguas() const {
    return m_lingua->currentData().toInt();
}

bool DialogoBuscaProjeto::diferencaMaiusculas() const {
    return m_caso->isChecked();
}

// Only the label changes; the term, the list and the button stay usable meanwhile. False leaves
// the label alone, since the next mostra writes over it.
void DialogoBuscaProjeto::setOcupado(bool ocupado) {
    if (ocupado)
        m_estado->setText(QStringLiteral("Procurando..."));
}

// Replaces the previous results whole. `nomes` is indexed by Achado::arquivo, and an index outside
// it gives an empty name instead of failing.
void DialogoBuscaProjeto::mostra(const QString& termo, const QList<projeto::Achado>& achados,
                                 const QStringList& nomes, bool truncado) {
    m_lista->clear();
    QList<QTreeWidgetItem*> itens;
    itens.reserve(achados.size());
    for (const projeto::Achado& a : achados) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, nomes.value(a.arquivo));
        item->setText(1, QString::number(a.linha + 1));
        item->setText(2, a.ingles);
        item->setText(3, a.espanhol);
        item->setText(4, a.portugues);
        item->setData(0, Qt::UserRole, a.arquivo);
        item->setData(1, Qt::UserRole, a.linha);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        itens << item;
    }
    // From here the tree owns the rows, and its next clear() deletes them.
    m_lista->addTopLevelItems(itens);
    if (!itens.isEmpty())
        m_lista->setCurrentItem(itens.first());
    // The count goes in before the term: a term that itself contains %1 or %2 would otherwise have
    // that part replaced by a later arg().
    QString texto = achados.isEmpty()
                        ? QStringLiteral("Nenhuma linha com \"%1\".").arg(termo)
                        : QStringLiteral("%1 linha(s) com \"%2\".").arg(achados.size()).arg(termo);
    if (truncado)
        texto += QStringLiteral(" Só as primeiras são mostradas.");
    m_estado->setText(texto);
}

} // namespace vr
