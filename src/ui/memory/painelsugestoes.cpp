// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/memory/painelsugestoes.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/memory/textomemoria.h"

namespace vr {

using namespace textomemoria;

PainelSugestoes::PainelSugestoes(const QString& titulo, QWidget* parent)
    : QDockWidget(titulo, parent) {
    setObjectName(QStringLiteral("dockMemoria"));
    setAccessibleName(titulo);
    // Shown and hidden by its option alone, so the option in Config.ini always says what the
    // window shows.
    setFeatures(QDockWidget::DockWidgetMovable);
    auto* conteudo = new QWidget(this);
    auto* layout = new QVBoxLayout(conteudo);
    layout->setContentsMargins(2, 2, 2, 2);
    m_lista = new QTreeWidget(conteudo);
    m_lista->setObjectName(QStringLiteral("lstSugestoesMemoria"));
    m_lista->setAccessibleName(QStringLiteral("Sugestões da memória de tradução"));
    m_lista->setRootIsDecorated(false);
    m_lista->setHeaderLabels({QStringLiteral("Tecla"), QStringLiteral("Pontos"),
                              QStringLiteral("Tradução"), QStringLiteral("Inglês na memória"),
                              QStringLiteral("Origem")});
    m_lista->header()->setSectionResizeMode(QHeaderView::Interactive);
    m_lista->setColumnWidth(0, 60);
    m_lista->setColumnWidth(1, 60);
    m_lista->setColumnWidth(2, 300);
    m_lista->setColumnWidth(3, 300);
    // Double-click (or Enter) on a suggestion puts it in, as its key does.
    connect(m_lista, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { emit ativada(m_lista->indexOfTopLevelItem(item)); });
    // Delete and F2 on a suggestion, and its context menu: the pair out of the memory, or its
    // translation corrected.
    m_lista->setContextMenuPolicy(Qt::ActionsContextMenu);
    const auto comando = [this](const char* nome, const QString& texto, const QKeySequence& tecla,
                                void (PainelSugestoes::*sinal)(int)) {
        auto* a = new QAction(texto, m_lista);
        a->setObjectName(QLatin1String(nome));
        a->setShortcut(tecla);
        a->setShortcutContext(Qt::WidgetShortcut);
        m_lista->addAction(a);
        connect(a, &QAction::triggered, this, [this, sinal] {
            const int k = m_lista->indexOfTopLevelItem(m_lista->currentItem());
            if (k >= 0)
                emit(this->*sinal)(k);
        });
    };
    comando("actCorrigirSugestao", QStringLiteral("&Corrigir tradução na memória..."),
            QKeySequence(Qt::Key_F2), &PainelSugestoes::corrigir);
    comando("actApagarSugestao", QStringLiteral("&Apagar par da memória"),
            QKeySequence(QKeySequence::Delete), &PainelSugestoes::apagar);
    m_detalhe = new QLabel(conteudo);
    m_detalhe->setObjectName(QStringLiteral("lblDetalheMemoria"));
    // Outside text, whole, wrapped within the panel's width, and selectable for copying.
    m_detalhe->setTextFormat(Qt::PlainText);
    m_detalhe->setWordWrap(true);
    m_detalhe->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_detalhe->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Maximum);
    m_detalhe->setMinimumWidth(1);
    // At most five lines, so a long text never makes the panel take the window: the rest is
    // in its tooltip, and assistive technology reads it whole.
    m_detalhe->setMaximumHeight(m_detalhe->fontMetrics().lineSpacing() * 5 + 4);
    m_detalhe->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mostraDetalhe(-1);
    connect(m_lista, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        mostraDetalhe(item ? m_lista->indexOfTopLevelItem(item) : -1);
    });
    m_estado = new QLabel(conteudo);
    m_estado->setObjectName(QStringLiteral("lblEstadoMemoria"));
    // It shows file names and messages with outside text: never as markup, never wider
    // than the panel.
    m_estado->setTextFormat(Qt::PlainText);
    m_estado->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_estado->setMinimumWidth(1);
    poeEstado(QString());
    layout->addWidget(m_lista);
    layout->addWidget(m_detalhe);
    layout->addWidget(m_estado);
    setWidget(conteudo);
}

void PainelSugestoes::limpa() {
    m_mostradas.clear();
    m_lista->clear();
    mostraDetalhe(-1);
}

void PainelSugestoes::mostraDetalhe(int linha) {
    if (linha < 0 || linha >= m_mostradas.size()) {
        m_detalhe->clear();
        m_detalhe->setToolTip(QString());
        m_detalhe->setAccessibleName(QStringLiteral("Detalhe da sugestão"));
        m_detalhe->setVisible(false);
        return;
    }
    const memoria::Par& par = m_mostradas[linha].par;
    // The translation is what the column cuts short; the English has a column of its own.
    const QString texto =
        QStringLiteral("Tradução: %1").arg(linhaunica::comMarcaDeQuebra(par.traducao));
    m_detalhe->setText(texto);
    m_detalhe->setToolTip(dicaSimples(texto));
    m_detalhe->setAccessibleName(QStringLiteral("Detalhe da sugestão: %1").arg(texto));
    m_detalhe->setVisible(true);
}

void PainelSugestoes::mostra(const QList<memoria::Correspondencia>& l) {
    m_mostradas = l;
    m_lista->clear();
    for (qsizetype k = 0; k < l.size(); ++k) {
        const memoria::Correspondencia& c = l[k];
        auto* item = new QTreeWidgetItem(m_lista);
        item->setText(0, QStringLiteral("Ctrl+%1").arg(k + 1));
        item->setText(1, c.exata ? QStringLiteral("100 % exata")
                                 : QStringLiteral("%1 %").arg(c.pontos));
        // Outside text, its line breaks shown as marks: the insertion makes them blanks.
        item->setText(2, linhaunica::comMarcaDeQuebra(c.par.traducao));
        item->setToolTip(2, dicaSimples(c.par.traducao));
        // The remembered English line with the words that differ marked, and its plain text
        // for assistive technology and for copying.
        auto* rotulo = new QLabel(comMarcas(c.par.ingles, c.naMemoria));
        rotulo->setObjectName(QStringLiteral("lblInglesMemoria%1").arg(k + 1));
        rotulo->setTextFormat(Qt::RichText);
        rotulo->setAccessibleName(QStringLiteral("Inglês na memória: %1").arg(c.par.ingles));
        rotulo->setToolTip(dicaSimples(c.par.ingles));
        item->setData(3, Qt::AccessibleTextRole, c.par.ingles);
        item->setToolTip(3, dicaSimples(c.par.ingles));
        m_lista->setItemWidget(item, 3, rotulo);
        const QString quando =
            c.par.quando.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
        item->setText(4, QStringLiteral("%1, %2").arg(c.par.arquivo, quando));
        item->setToolTip(4, dicaSimples(item->text(4)));
        item->setData(0, Qt::AccessibleDescriptionRole,
                      QStringLiteral("%1 pontos; tradução: %2; de %3")
                          .arg(c.pontos)
                          .arg(c.par.traducao, c.par.arquivo));
    }
    // The best match is the one shown in full until the translator picks another row.
    mostraDetalhe(l.isEmpty() ? -1 : 0);
}

void PainelSugestoes::poeEstado(const QString& texto) {
    m_estado->setText(texto);
    // A screen reader reads the note itself, not only what the label is for.
    m_estado->setAccessibleName(texto.isEmpty() ? QStringLiteral("Estado da memória de tradução")
                                                : QStringLiteral("Memória: %1").arg(texto));
}

} // namespace vr
