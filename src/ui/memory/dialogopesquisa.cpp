// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/memory/dialogopesquisa.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/memory/textomemoria.h"
#include "ui/platform/dialogoprocura.h"

namespace vr {

using namespace textomemoria;

namespace {

// The pair a row of the list stands for: its texts as stored (the row shows them with their
// line breaks marked).
memoria::Par parDaLinha(const QTreeWidgetItem* item) {
    // Reads back the layout mostra() writes: the texts under UserRole in columns 0 and 1, the
    // target as an int in column 2, the origin as plain text in column 3. Both functions must
    // change together.
    memoria::Par p;
    p.alvo = memoria::Alvo(item->data(2, Qt::UserRole).toInt());
    p.ingles = item->data(0, Qt::UserRole).toString();
    p.traducao = item->data(1, Qt::UserRole).toString();
    p.arquivo = item->text(3);
    return p;
}

// False for a null item, so callers can pass currentItem() directly when the list has no current
// row.
bool emPortugues(const QTreeWidgetItem* item) {
    return item &&
           memoria::Alvo(item->data(2, Qt::UserRole).toInt()) == memoria::Alvo::Portugues;
}

} // namespace

// Builds the dialog and wires it. Its buttons change neither the memory nor a pane: they read the
// current row and emit a signal, and the list changes when the owner calls mostra() again.
DialogoPesquisaMemoria::DialogoPesquisaMemoria(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgProcurarMemoria"));
    setWindowTitle(QStringLiteral("Procurar na memória"));
    resize(700, 400);
    auto* layout = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    m_termo = dialogoprocura::campoTermo(this, linha, QStringLiteral("edtTermoMemoria"),
                                         QStringLiteral("Palavra ou frase a procurar"));
    auto* botao = dialogoprocura::botaoProcurar(this, linha, QStringLiteral("btnProcurarMemoria"));
    m_lista = new QTreeWidget(this);
    m_lista->setObjectName(QStringLiteral("lstPesquisaMemoria"));
    m_lista->setAccessibleName(QStringLiteral("Pares encontrados na memória"));
    m_lista->setRootIsDecorated(false);
    m_lista->setHeaderLabels({QStringLiteral("Inglês"), QStringLiteral("Tradução"),
                              QStringLiteral("Idioma"), QStringLiteral("Origem")});
    m_lista->setColumnWidth(0, 260);
    m_lista->setColumnWidth(1, 260);
    // What can be done with the chosen pair.
    auto* acoes = new QHBoxLayout;
    auto* insere = new QPushButton(QStringLiteral("&Inserir na linha atual"), this);
    insere->setObjectName(QStringLiteral("btnInserirMemoria"));
    insere->setToolTip(QStringLiteral("Põe a tradução escolhida na linha em português em que "
                                      "você está (Ctrl+Z desfaz)"));
    auto* corrige = new QPushButton(QStringLiteral("&Corrigir tradução..."), this);
    corrige->setObjectName(QStringLiteral("btnCorrigirMemoria"));
    auto* apaga = new QPushButton(QStringLiteral("&Apagar par"), this);
    apaga->setObjectName(QStringLiteral("btnApagarMemoria"));
    acoes->addWidget(insere);
    acoes->addWidget(corrige);
    acoes->addWidget(apaga);
    acoes->addStretch(1);
    m_estado = dialogoprocura::rotuloResultado(this, QStringLiteral("lblPesquisaMemoria"),
                                               QStringLiteral("Resultado da procura na memória"));
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close only hides the dialog, as it is not set to delete itself; the term and the list are
    // still there at the next abre().
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addLayout(linha);
    layout->addWidget(m_lista, 1);
    layout->addLayout(acoes);
    layout->addWidget(m_estado);
    layout->addWidget(botoes);
    // The button pointers are captured by value because the constructor's locals are gone by the
    // time the signal fires.
    auto habilita = [=, this] {
        const QTreeWidgetItem* item = m_lista->currentItem();
        insere->setEnabled(emPortugues(item));
        corrige->setEnabled(item);
        apaga->setEnabled(item);
    };
    // Run once by hand: no row has become current yet, so no signal would put the three buttons in
    // their disabled starting state.
    habilita();
    connect(m_lista, &QTreeWidget::currentItemChanged, this, habilita);
    // The language is tested again here because activating a row reaches this without passing
    // through the button, which is disabled for pairs that are not Portuguese.
    auto poe = [this] {
        const QTreeWidgetItem* item = m_lista->currentItem();
        if (emPortugues(item))
            emit inserir(parDaLinha(item));
    };
    connect(insere, &QPushButton::clicked, this, poe);
    connect(m_lista, &QTreeWidget::itemActivated, this, poe);
    connect(corrige, &QPushButton::clicked, this, [this] {
        if (const QTreeWidgetItem* item = m_lista->currentItem())
            emit corrigir(parDaLinha(item));
    });
    connect(apaga, &QPushButton::clicked, this, [this] {
        if (const QTreeWidgetItem* item = m_lista->currentItem())
            emit apagar(parDaLinha(item));
    });
    // Tied to the list's own focus, so Delete in the term's field still erases characters. It goes
    // through click(), which does nothing while the button is disabled; F2 below works the same
    // way.
    auto* teclaApaga = new QAction(m_lista);
    teclaApaga->setShortcut(QKeySequence(QKeySequence::Delete));
    teclaApaga->setShortcutContext(Qt::WidgetShortcut);
    m_lista->addAction(teclaApaga);
    connect(teclaApaga, &QAction::triggered, apaga, &QPushButton::click);
    auto* teclaCorrige = new QAction(m_lista);
    teclaCorrige->setShortcut(QKeySequence(Qt::Key_F2));
    teclaCorrige->setShortcutContext(Qt::WidgetShortcut);
    m_lista->addAction(teclaCorrige);
    connect(teclaCorrige, &QAction::triggered, corrige, &QPushButton::click);
    connect(botao, &QPushButton::clicked, this, &DialogoPesquisaMemoria::pede);
    connect(m_termo, &QLineEdit::returnPressed, this, &DialogoPesquisaMemoria::pede);
}

void DialogoPesquisaMemoria::pede() {
    const QString t = m_termo->text().trimmed();
    // A blank term asks for nothing and leaves the former result and its message in place.
    if (t.isEmpty())
        return;
    m_estado->setText(QStringLiteral("Procurando..."));
    emit procura(t);
}

void DialogoPesquisaMemoria::refaz() {
    // A hidden dialog skips the search, so a pair changed from the suggestions panel costs no
    // lookup here.
    if (isVisible())
        pede();
}

void DialogoPesquisaMemoria::inserida(int linha) {
    m_estado->setText(QStringLiteral("Tradução inserida na linha %1.").arg(linha));
}

// Replaces the whole list. The message keeps the term within half the label's width but not under
// 80 pixels: a label 600 wide gives it 300, one 100 wide still gives it 80.
void DialogoPesquisaMemoria::mostra(const QString& t, const QList<memoria::Par>& pares) {
    m_lista->clear();
    for (const memoria::Par& p : pares) {
        auto* item = new QTreeWidgetItem(m_lista);
        item->setText(0, linhaunica::comMarcaDeQuebra(p.ingles));
        // The stored text travels beside the shown one, because the actions must name the pair
        // exactly and the shown text has its line breaks replaced by marks.
        item->setData(0, Qt::UserRole, p.ingles);
        item->setText(1, linhaunica::comMarcaDeQuebra(p.traducao));
        item->setData(1, Qt::UserRole, p.traducao);
        item->setText(2, nomeAlvo(p.alvo));
        item->setData(2, Qt::UserRole, int(p.alvo));
        item->setText(3, p.arquivo);
        item->setToolTip(0, dicaSimples(p.ingles));
        item->setToolTip(1, dicaSimples(p.traducao));
    }
    // Making the first row current fires currentItemChanged, which enables the buttons that suit
    // that pair.
    if (m_lista->topLevelItemCount() > 0)
        m_lista->setCurrentItem(m_lista->topLevelItem(0));
    // The term cut to what the line can show; the whole of it is in the field.
    const QString mostrado = m_estado->fontMetrics().elidedText(
        t, Qt::ElideRight, std::max(80, m_estado->width() / 2));
    // The term is substituted last, after the count, so a term that itself holds "%1" is shown as
    // typed and not replaced by the number.
    m_estado->setText(pares.isEmpty()
                          ? QStringLiteral("Nada encontrado para \"%1\".").arg(mostrado)
                          : QStringLiteral("%1 par(es) com \"%2\".").arg(pares.size()).arg(mostrado));
}

void DialogoPesquisaMemoria::abre() {
    // The dialog may already be open behind another window, where show() alone would change
    // nothing; raising and activating bring it forward.
    show();
    raise();
    activateWindow();
    m_termo->setFocus();
    m_termo->selectAll();
}

} // namespace vr
