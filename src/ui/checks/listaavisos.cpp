// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/checks/listaavisos.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "core/error.h"
#include "core/marcas/csv.h"
#include "ui/panes/paineis.h"
#include "ui/platform/comandos.h"
#include "ui/platform/dialogoarquivo.h"
#include "ui/platform/errorbox.h"
#include "ui/platform/memo.h"
#include "ui/services/estadolinhas.h"
#include "ui/tools/navegacaolinhas.h"
#include "ui/tools/verificacoeslinhas.h"

namespace vr {

namespace {

using linhas::Lado;

// A table cell shows this much of a long line; its tooltip and the export give the whole.
constexpr int CaracteresNaCelula = 300;
// How long the typing must pause before the list is redone after lines were added or removed.
constexpr int PausaAntesDeRefazer = 300;

// The checks a list can show, in the order of their bits; later bits show by their own name.
constexpr checks::Verificacao Conhecidas[] = {checks::Marcadores, checks::Numeros, checks::Brancos,
                                              checks::Pontuacao, checks::Comprimento};

// Sits between ModeloAvisos and the table. It hides rows whose check is not in the chosen mask,
// while sorting comes from the base class. Row numbers seen by the table are therefore the proxy's
// and must go through mapToSource before they index the model.
class FiltroAvisos : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void defineVerificacao(checks::Verificacoes v) {
        m_verificacao = v;
        // The mask is read by filterAcceptsRow, so the rows have to be tested again after it
        // changes; otherwise the table would keep showing the previous choice.
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int linha, const QModelIndex& pai) const override {
        // Zero is the mask of the "Todas" entry and lets every row through; the bit test below
        // would reject them all.
        if (m_verificacao == 0)
            return true;
        // Column 0 is enough, because the model answers PapelVerificacao the same way for each
        // column of a row.
        const QModelIndex i = sourceModel()->index(linha, 0, pai);
        return (sourceModel()->data(i, ModeloAvisos::PapelVerificacao).toUInt() & m_verificacao) !=
               0;
    }

private:
    checks::Verificacoes m_verificacao = 0;
};

} // namespace

// ---- the model -------------------------------------------------------------------------------

ModeloAvisos::ModeloAvisos(Memo* ingles, Memo* portugues, VerificacoesLinhas* verificacoes,
                           QObject* parent)
    : QAbstractTableModel(parent), m_ingles(ingles), m_portugues(portugues),
      m_verificacoes(verificacoes) {}

// The fixed labels serve the table, the filter box and the CSV alike. A check outside the switch
// takes the name the checks module gives it, and if that is empty, its numeric value, so a row
// always has some label.
QString ModeloAvisos::nomeVerificacao(checks::Verificacao v) {
    switch (v) {
    case checks::Marcadores:
        return QStringLiteral("Marcadores e etiquetas");
    case checks::Numeros:
        return QStringLiteral("Números");
    case checks::Brancos:
        return QStringLiteral("Espaços nas pontas");
    case checks::Pontuacao:
        return QStringLiteral("Pontuação final");
    case checks::Comprimento:
        return QStringLiteral("Comprimento");
    case checks::TermosGlossario:
        return QStringLiteral("Termos do glossário");
    }
    const QString nome = checks::nomeVerificacao(v);
    return nome.isEmpty() ? QStringLiteral("Verificação %1").arg(quint32(v)) : nome;
}

// A table has no child rows: a valid parent must answer 0, or a view could take cells for tree
// nodes.
int ModeloAvisos::rowCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : int(m_entradas.size());
}

int ModeloAvisos::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : NumColunas;
}

// Reads the pane on each call. Entries hold just a line number and a check, so the text shown is
// the pane's current one, and a stored line number must still exist there.
QString ModeloAvisos::texto(const Memo* m, int linha) const {
    return QString::fromUtf8(m->bytesDaLinha(linha));
}

// One row stands for one check on one line, even when that check gave several messages there. They
// are joined with line breaks here, for the tooltip and the CSV, and the messages of the line's
// other checks are left to their own rows.
QString ModeloAvisos::textoAviso(int linhaDoModelo) const {
    const Entrada& e = m_entradas[size_t(linhaDoModelo)];
    QStringList textos;
    for (const checks::Aviso& a : m_verificacoes->avisos(e.linha)) {
        if (a.verificacao == e.verificacao)
            textos << a.texto;
    }
    return textos.join(u'\n');
}

// Each role gets its own form of the same entry: display text is cut short, tooltips and sort keys
// use the whole text. Sorting and filtering go through this method too, by way of PapelOrdem and
// PapelVerificacao.
QVariant ModeloAvisos::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid() || indice.row() >= rowCount())
        return {};
    const Entrada& e = m_entradas[size_t(indice.row())];
    const int coluna = indice.column();
    if (papel == PapelVerificacao)
        return quint32(e.verificacao);
    if (papel == PapelOrdem) {
        switch (coluna) {
        case ColLinha:
            return e.linha;
        case ColVerificacao:
            return quint32(e.verificacao);
        case ColIngles:
            return texto(m_ingles, e.linha);
        default:
            return texto(m_portugues, e.linha);
        }
    }
    if (papel == Qt::DisplayRole) {
        switch (coluna) {
        case ColLinha:
            // Lines are counted from 0 inside and from 1 on screen: entry 0 shows as 1.
            return e.linha + 1;
        case ColVerificacao:
            return nomeVerificacao(e.verificacao);
        case ColIngles:
            return texto(m_ingles, e.linha).left(CaracteresNaCelula);
        default:
            return texto(m_portugues, e.linha).left(CaracteresNaCelula);
        }
    }
    if (papel == Qt::ToolTipRole) {
        switch (coluna) {
        case ColLinha:
        case ColVerificacao:
            return VerificacoesLinhas::comoDica(textoAviso(indice.row()));
        case ColIngles:
            return VerificacoesLinhas::comoDica(texto(m_ingles, e.linha));
        default:
            return VerificacoesLinhas::comoDica(texto(m_portugues, e.linha));
        }
    }
    if (papel == Qt::TextAlignmentRole && coluna == ColLinha)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant ModeloAvisos::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    switch (secao) {
    case ColLinha:
        return QStringLiteral("Linha");
    case ColVerificacao:
        return QStringLiteral("Verificação");
    case ColIngles:
        return QStringLiteral("Inglês");
    case ColPortugues:
        return QStringLiteral("Português");
    }
    return {};
}

// Appends one entry per failed check, lowest bit first. With f = 5 (binary 101) it adds checks 1
// and 4 and stops at b = 8, which exceeds f. The b != 0 test matters when bit 31 is set: the next
// shift gives 0, which is <= f, and the loop would never end.
void ModeloAvisos::entradasDaLinha(int linha, std::vector<Entrada>& out) const {
    const checks::Verificacoes f = m_verificacoes->falhasDe(linha);
    for (std::uint32_t b = 1; b != 0 && b <= f; b <<= 1) {
        if (f & b)
            out.push_back({linha, checks::Verificacao(b)});
    }
}

// Rebuilds everything from the engine, inside a model reset so that the proxy and the table drop
// their old indexes. The walk goes forward through the lines, which leaves m_entradas ordered by
// line; refazLinhas depends on that order.
void ModeloAvisos::refaz() {
    beginResetModel();
    m_entradas.clear();
    // One walk over the engine's marks: each search goes on from the last line found.
    for (int i = m_verificacoes->proxima(-1); i >= 0; i = m_verificacoes->proxima(i))
        entradasDaLinha(i, m_entradas);
    endResetModel();
}

void ModeloAvisos::refazLinhas(int de, int ate) {
    const auto porLinha = [](const Entrada& e, int l) { return e.linha < l; };
    // Binary search needs the entries sorted by line. Both bounds find the first entry not below
    // their line, so a range without entries gives inicio == fim, which is also the right place to
    // insert.
    const auto inicio = std::lower_bound(m_entradas.begin(), m_entradas.end(), de, porLinha);
    const auto fim = std::lower_bound(inicio, m_entradas.end(), ate, porLinha);
    // Kept as an index because erase and insert invalidate the iterators; the position itself
    // stays right after the removal.
    const int primeira = int(inicio - m_entradas.begin());
    if (fim != inicio) {
        // Qt takes the last row as included, hence the -1. An empty range would end before it
        // starts, so it must not be announced; the same goes for the insertion below.
        beginRemoveRows({}, primeira, int(fim - m_entradas.begin()) - 1);
        m_entradas.erase(inicio, fim);
        endRemoveRows();
    }
    // The new entries are gathered before the insertion is announced, as beginInsertRows needs
    // their exact number in advance.
    std::vector<Entrada> novas;
    for (int i = de; i < ate; ++i)
        entradasDaLinha(i, novas);
    if (novas.empty())
        return;
    beginInsertRows({}, primeira, primeira + int(novas.size()) - 1);
    m_entradas.insert(m_entradas.begin() + primeira, novas.begin(), novas.end());
    endInsertRows();
}

void ModeloAvisos::esvazia() {
    // Without rows there is nothing to reset, and views are spared a needless reset when an update
    // comes while the checks are off.
    if (m_entradas.empty())
        return;
    beginResetModel();
    m_entradas.clear();
    endResetModel();
}

// ---- the room --------------------------------------------------------------------------------

ListaAvisos::ListaAvisos(QMainWindow* janela, Memo* ingles, Memo* portugues,
                         VerificacoesLinhas* verificacoes, NavegacaoLinhas* navegacao)
    : QObject(janela), m_janela(janela), m_memo{ingles, portugues}, m_verificacoes(verificacoes),
      m_navegacao(navegacao), m_estado(EstadoLinhas::de(ingles, portugues)) {
    setObjectName(QStringLiteral("listaAvisos"));
    m_modelo = new ModeloAvisos(ingles, portugues, verificacoes, this);
    // Single shot, and each start() begins the interval again, so it fires once, a full pause
    // after the last change that started it.
    m_pausa = new QTimer(this);
    m_pausa->setSingleShot(true);
    m_pausa->setInterval(PausaAntesDeRefazer);
    connect(m_pausa, &QTimer::timeout, this, [this] { guarded([&] { atualiza(); }); });
    auto* filtro = new FiltroAvisos(this);
    filtro->setSourceModel(m_modelo);
    filtro->setSortRole(ModeloAvisos::PapelOrdem);
    // Texts are compared by the rules of the user's language, so accented letters sort near their
    // plain forms and not after "z".
    filtro->setSortLocaleAware(true);
    m_filtro = filtro;

    const QString titulo = QStringLiteral("Avisos");
    m_dock = new QDockWidget(titulo, janela);
    m_dock->setObjectName(QStringLiteral("dockAvisos"));
    m_dock->setAccessibleName(QStringLiteral("Lista de avisos"));
    m_dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetClosable);
    auto* corpo = new QWidget(m_dock);
    auto* layout = new QVBoxLayout(corpo);
    layout->setContentsMargins(4, 2, 4, 4);
    auto* topo = new QHBoxLayout;
    auto* lblFiltro = new QLabel(QStringLiteral("&Verificação:"), corpo);
    m_cmbFiltro = new QComboBox(corpo);
    m_cmbFiltro->setObjectName(QStringLiteral("cmbFiltroAvisos"));
    m_cmbFiltro->setAccessibleName(QStringLiteral("Mostrar os avisos da verificação"));
    lblFiltro->setBuddy(m_cmbFiltro);
    // The item data is the mask passed to the filter, 0 meaning no restriction. Filling the box
    // selects its first entry, but filtroMudou is connected further down and so does not run
    // during construction.
    m_cmbFiltro->addItem(QStringLiteral("Todas"), 0u);
    for (checks::Verificacao v : Conhecidas)
        m_cmbFiltro->addItem(ModeloAvisos::nomeVerificacao(v), quint32(v));
    m_rotulo = new QLabel(corpo);
    m_rotulo->setObjectName(QStringLiteral("lblListaAvisos"));
    m_btnExportar = new QPushButton(QStringLiteral("&Exportar CSV..."), corpo);
    m_btnExportar->setObjectName(QStringLiteral("btnExportarAvisos"));
    m_btnExportar->setAccessibleName(QStringLiteral("Exportar a lista de avisos para CSV"));
    topo->addWidget(lblFiltro);
    topo->addWidget(m_cmbFiltro);
    topo->addWidget(m_rotulo, 1);
    topo->addWidget(m_btnExportar);
    layout->addLayout(topo);
    m_tabela = new QTableView(corpo);
    m_tabela->setObjectName(QStringLiteral("tblAvisos"));
    m_tabela->setAccessibleName(QStringLiteral("Avisos do arquivo em português"));
    m_tabela->setModel(m_filtro);
    // Turning sorting on sorts at once by the header's current section and order; the next line
    // then sets the wanted start, ascending by line.
    m_tabela->setSortingEnabled(true);
    m_tabela->sortByColumn(ModeloAvisos::ColLinha, Qt::AscendingOrder);
    m_tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabela->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabela->setWordWrap(false);
    m_tabela->verticalHeader()->hide();
    // Rows of one text line, of a fixed height: nothing is measured per row.
    m_tabela->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_tabela->verticalHeader()->setDefaultSectionSize(m_tabela->fontMetrics().height() + 6);
    m_tabela->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_tabela->horizontalHeader()->setStretchLastSection(true);
    m_tabela->setColumnWidth(ModeloAvisos::ColLinha,
                             m_tabela->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
    m_tabela->setColumnWidth(
        ModeloAvisos::ColVerificacao,
        m_tabela->fontMetrics().horizontalAdvance(QStringLiteral("Marcadores e etiquetas  ")));
    m_tabela->setColumnWidth(ModeloAvisos::ColIngles, 360);
    layout->addWidget(m_tabela, 1);
    m_dock->setWidget(corpo);
    janela->addDockWidget(Qt::BottomDockWidgetArea, m_dock);
    // Hidden before the signals are connected: no rows are built until the panel first shows.
    m_dock->hide();

    // Escape gives the keyboard back to the Portuguese pane, the list left open.
    auto* volta = new QAction(m_dock);
    volta->setObjectName(QStringLiteral("actVoltaDosAvisos"));
    volta->setShortcut(QKeySequence(Qt::Key_Escape));
    // Limits Escape to times when the keyboard is inside the panel, leaving the key to the editors
    // and the rest of the window otherwise.
    volta->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_dock->addAction(volta);
    connect(volta, &QAction::triggered, this,
            [this] { m_memo[size_t(Lado::Portugues)]->setFocus(Qt::ShortcutFocusReason); });
    connect(m_tabela, &QAbstractItemView::activated, this,
            [this](const QModelIndex& i) { guarded([&] { vaiPara(i); }); });
    connect(m_cmbFiltro, &QComboBox::currentIndexChanged, this, [this] { filtroMudou(); });
    connect(m_btnExportar, &QPushButton::clicked, this,
            [this] { guarded([&] { exportaPeloDialogo(); }); });
    // Showing the panel is what brings in the work left due while it was hidden. It asks for the
    // update at once, without the typing pause.
    connect(m_dock, &QDockWidget::visibilityChanged, this, [this](bool visivel) {
        if (visivel)
            agenda(true);
    });

    // Changes in either pane arrive here, since a row shows both texts of its line. The slot just
    // notes what is due: m_tudo for the whole list, or the half-open range from m_de to m_ate,
    // empty when m_de >= m_ate. The work is left to atualiza.
    connect(m_estado, &EstadoLinhas::linhasSubstituidas, this,
            [this](Lado, int de, int removidas, int inseridas, bool) {
                // Hidden, the rows are not kept: all are redone when the panel shows.
                if (m_tudo || !m_dock->isVisible()) {
                    m_tudo = true;
                    return;
                }
                if (removidas != inseridas) {
                    // Every later line pairs anew.
                    m_tudo = true;
                } else if (m_de >= m_ate) {
                    m_de = de;
                    m_ate = de + inseridas;
                } else {
                    m_de = std::min(m_de, de);
                    m_ate = std::max(m_ate, de + inseridas);
                }
                agenda();
            });
    // A new text and other rules come from a command: the list follows at once.
    connect(m_estado, &EstadoLinhas::documentoTrocado, this, [this] {
        // The old entries point at lines of the previous text, so no partial range can be kept.
        m_tudo = true;
        agenda(true);
    });
    connect(m_verificacoes, &VerificacoesLinhas::regrasMudaram, this, [this] {
        m_tudo = true;
        agenda(true);
    });
}

ListaAvisos::~ListaAvisos() = default;

// Chooses when atualiza runs: after the pause for a full rebuild caused by typing, or on the next
// turn of the event loop for a small range or when agora is set. With the panel hidden it does
// nothing, and the due marks stay for the next show.
void ListaAvisos::agenda(bool agora) {
    if (!m_dock->isVisible())
        return;
    if (m_tudo && !agora) {
        // Lines added or removed while typing: every later line pairs anew and is checked
        // again, so the list waits for the typing to pause, as the status bar's count does.
        m_pausa->start();
        return;
    }
    // The line events come inside an editor's change: the rows are redone from the event loop,
    // once for a run of changes.
    if (m_agendado)
        return;
    m_agendado = true;
    // Queued with this as context, so the call is dropped if the list is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the update runs, so that a change reported during atualiza can queue
            // another round.
            m_agendado = false;
            // A pause is being waited for: the rows are redone then, these with them.
            if (!m_pausa->isActive())
                guarded([&] { atualiza(); });
        },
        Qt::QueuedConnection);
}

// Brings the rows in line with the texts and then the label with the rows. It is reached from the
// pause timer and from the queued call in agenda, both inside guarded.
void ListaAvisos::atualiza() {
    if (!m_dock->isVisible())
        return; // kept due: the rows are redone when the panel shows
    // With the checks off the list is emptied but stays marked as wholly due, so the first update
    // after they are turned on again rebuilds it all.
    if (!m_verificacoes->ativo()) {
        m_modelo->esvazia();
        m_tudo = true;
        atualizaRotulo();
        return;
    }
    // Whatever the editors did last reaches the engine (and the rows due) first.
    m_estado->conclui();
    // Tested after conclui, because changes delivered by that call can still widen the range or
    // set m_tudo.
    if (m_tudo) {
        m_modelo->refaz();
    } else if (m_de < m_ate) {
        // The upper end is cut to the current Portuguese line count, so no line past the end is
        // asked of the engine.
        m_modelo->refazLinhas(m_de, std::min(m_ate, m_estado->linhas(Lado::Portugues)));
    }
    // The marks are cleared after the rows are redone: if that throws, the work is still due for a
    // later update.
    m_tudo = false;
    m_de = m_ate = 0;
    // This update already covered what a running pause was waiting for.
    m_pausa->stop();
    atualizaRotulo();
}

void ListaAvisos::atualizaRotulo() {
    if (!m_verificacoes->ativo()) {
        m_rotulo->setText(QStringLiteral("As verificações estão desligadas (Configurações › "
                                         "Verificações › Verificar as linhas)."));
    } else {
        // Counts the rows that pass the filter, not all the model's. With 12 entries and 3 of the
        // chosen check, the label says 3.
        const int n = m_filtro->rowCount();
        m_rotulo->setText(n == 1 ? QStringLiteral("1 aviso") : QStringLiteral("%1 avisos").arg(n));
    }
    m_rotulo->setAccessibleName(m_rotulo->text());
    m_btnExportar->setEnabled(m_filtro->rowCount() > 0);
}

void ListaAvisos::filtroMudou() {
    // The constructor stores a FiltroAvisos in m_filtro, which is what makes this cast valid;
    // another kind of proxy there would break it.
    static_cast<FiltroAvisos*>(m_filtro)->defineVerificacao(m_cmbFiltro->currentData().toUInt());
    atualizaRotulo();
}

void ListaAvisos::vaiPara(const QModelIndex& indice) {
    // The clicked index belongs to the sorted and filtered view. Used directly as a model row, it
    // would lead to another line as soon as the order differs or a row is hidden.
    const QModelIndex fonte = m_filtro->mapToSource(indice);
    if (!fonte.isValid())
        return;
    m_navegacao->vaiParaLinha(Portugues, m_modelo->linha(fonte.row()));
}

// Writes what the table shows: the filtered rows in their current order, but with whole texts and
// the messages as a fifth column. The file is built in memory first, and a failure to write it
// leaves as an Error for the caller to handle.
void ListaAvisos::exportaCsv(const QString& caminho) const {
    QByteArray bytes = csv::registro({QStringLiteral("Linha"), QStringLiteral("Verificação"),
                                      QStringLiteral("Inglês"), QStringLiteral("Português"),
                                      QStringLiteral("Aviso")});
    for (int r = 0, n = m_filtro->rowCount(); r < n; ++r) {
        const int fonte = m_filtro->mapToSource(m_filtro->index(r, 0)).row();
        const int linha = m_modelo->linha(fonte);
        bytes +=
            csv::registro({QString::number(linha + 1),
                           ModeloAvisos::nomeVerificacao(m_modelo->verificacao(fonte)),
                           QString::fromUtf8(m_memo[size_t(Lado::Ingles)]->bytesDaLinha(linha)),
                           QString::fromUtf8(m_memo[size_t(Lado::Portugues)]->bytesDaLinha(linha)),
                           m_modelo->textoAviso(fonte)});
    }
    const auto falha = [&](const QString& porque) {
        // Both values are filled in by a single arg call, so a path that happens to contain "%2"
        // is not itself replaced.
        return Error(QStringLiteral("Não foi possível gravar a lista de avisos em \"%1\". %2")
                         .arg(caminho, porque));
    };
    // The data goes to a temporary file that takes the place of the target at commit, so a failed
    // export leaves an existing file as it was.
    QSaveFile f(caminho);
    // Unbuffered, so a failing disk shows up in the result of write and not in a later flush.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw falha(f.errorString());
    if (f.write(bytes) != bytes.size()) {
        // Taken before cancelWriting, which sets an error text of its own and would hide the real
        // cause.
        const QString porque = f.errorString();
        f.cancelWriting();
        throw falha(porque);
    }
    if (!f.commit())
        throw falha(f.errorString());
}

void ListaAvisos::exportaPeloDialogo() {
    // The dialog is looked up by object name and set up only when not found, so later exports can
    // use the same one again.
    QFileDialog* d = m_janela->findChild<QFileDialog*>(QStringLiteral("dlgExportarAvisos"));
    if (!d) {
        d = criaDialogoArquivo(m_janela, "dlgExportarAvisos", QFileDialog::AcceptSave);
        d->setWindowTitle(QStringLiteral("Exportar a lista de avisos"));
        d->setNameFilters(
            {QStringLiteral("Planilhas CSV (*.csv)"), QStringLiteral("Todos os arquivos (*)")});
        d->setDefaultSuffix(QStringLiteral("csv"));
    }
    if (executaDialogoArquivo(d) != QDialog::Accepted || d->selectedFiles().isEmpty())
        return;
    const QString caminho = d->selectedFiles().first();
    // A failure throws out of here, so the success message below is not sent for a file that was
    // not written.
    exportaCsv(caminho);
    const int n = m_filtro->rowCount();
    // The path is put in last: a "%1" inside a file name would otherwise be taken for the place of
    // the count.
    emit mensagem(n == 1 ? QStringLiteral("1 aviso exportado para %1.").arg(caminho)
                         : QStringLiteral("%1 avisos exportados para %2.").arg(n).arg(caminho));
}

void ListaAvisos::criaMenu(MenusDaJanela& menus) {
    QMenu* editar = menus.editar;
    // Not the dock's own toggle: with the list open and the keyboard elsewhere, the key takes
    // the keyboard to the list; only from the list does it close it.
    auto* alterna = new QAction(QStringLiteral("L&ista de avisos"), m_janela);
    alterna->setObjectName(QStringLiteral("actListaAvisos"));
    alterna->setCheckable(true);
    alterna->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F7));
    alterna->setShortcutContext(Qt::WindowShortcut);
    m_janela->addAction(alterna);
    entradaDoComando(editar, "mnuListaAvisos", alterna);
    connect(alterna, &QAction::triggered, this, [this, alterna] {
        const bool aberta = m_dock->isVisible();
        // Tells whether the keyboard is in the panel or any widget within it, such as the table or
        // the filter box.
        const bool nela = aberta && m_dock->isAncestorOf(QApplication::focusWidget());
        if (aberta && nela) {
            m_dock->hide();
            return;
        }
        // Triggering a checkable action flips its mark first. With the list open and the keyboard
        // elsewhere that would clear it, although the list stays open, so it is set again.
        alterna->setChecked(true);
        if (!aberta) {
            // A strip under the panes, not half the window: a quarter of its height, enough
            // for a few rows; the translator drags it taller.
            m_dock->show();
            // Sized just the first time this command opens it; afterwards the height the
            // translator gave it is respected.
            if (!m_dimensionado) {
                m_dimensionado = true;
                // A window 800 high gives 200; one 480 high would give 120 and gets the minimum of
                // 150.
                m_janela->resizeDocks({m_dock}, {std::max(150, m_janela->height() / 4)},
                                      Qt::Vertical);
            }
        }
        // When the panel shares its place with others as tabs, being open is not enough to be
        // seen; this brings it to the front before it takes the keyboard.
        m_dock->raise();
        m_tabela->setFocus(Qt::ShortcutFocusReason);
    });
    // Closed by its own button too: the check mark follows.
    connect(m_dock->toggleViewAction(), &QAction::toggled, alterna, &QAction::setChecked);
}

} // namespace vr
