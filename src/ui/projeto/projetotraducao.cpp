// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/projeto/projetotraducao.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrent>

#include "core/error.h"
#include "core/memory/abertura.h"
#include "core/projeto/buscaprojeto.h"
#include "core/projeto/relatorioprojeto.h"
#include "core/settings/chaves.h"
#include "core/settings/inifile.h"
#include "ui/panes/painelidioma.h"
#include "ui/platform/comandos.h"
#include "ui/platform/dialogoarquivo.h"
#include "ui/platform/errorbox.h"
#include "ui/projeto/dialogobuscaprojeto.h"
#include "ui/tools/navegacaolinhas.h"
#include "ui/tools/verificacoeslinhas.h"

namespace vr {

namespace {

// Shows a translation folder in a dock and keeps its figures current. calcula examines the folder
// on a pool thread, one job at a time, and recebe takes the answer back on the window's thread,
// replaces m_projeto and refreshes the lists, the file watches and the checks room. Saves and
// changes on disk return to calcula through aposMudanca and a short timer. m_projeto is replaced
// and not edited, so searches and reports can keep their own pointer to it while a new one
// arrives. The file numbers in the lists are indexes into its arquivos.
enum Coluna { ColArquivo, ColTraduzido, ColEntradas, ColAvisos, ColRevisar, ColFaltam };

// The share translated as a bar, its figure written on it; the item's text is the same figure,
// so a screen reader reads it as any other cell.
class BarraTraduzido : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Draws in two passes: the cell without its text, which keeps the selection and hover
    // background of the other columns, then a progress bar inset by two pixels. The bar length
    // comes from Qt::UserRole in thousandths and the figure from the item's text. A row without
    // either, as for an unreadable file, gets an empty bar.
    void paint(QPainter* pintor, const QStyleOptionViewItem& opcao,
               const QModelIndex& indice) const override {
        QStyleOptionViewItem fundo = opcao;
        initStyleOption(&fundo, indice);
        fundo.text.clear();
        const QWidget* w = opcao.widget;
        QStyle* estilo = w ? w->style() : QApplication::style();
        estilo->drawControl(QStyle::CE_ItemViewItem, &fundo, pintor, w);
        QStyleOptionProgressBar barra;
        barra.rect = opcao.rect.adjusted(2, 2, -2, -2);
        barra.minimum = 0;
        barra.maximum = 1000;
        barra.progress = indice.data(Qt::UserRole).toInt();
        barra.text = indice.data(Qt::DisplayRole).toString();
        barra.textVisible = true;
        barra.textAlignment = Qt::AlignCenter;
        // Qt 6 styles take the bar's orientation from this flag; without it the bar would be drawn
        // as a vertical one.
        barra.state = opcao.state | QStyle::State_Horizontal;
        barra.palette = opcao.palette;
        barra.fontMetrics = opcao.fontMetrics;
        estilo->drawControl(QStyle::CE_ProgressBar, &barra, pintor, w);
    }
};

// One decimal with a comma, rounded: 2 of 3 gives 66,7%. An empty total gives 0,0% instead of a
// division by zero.
QString porcento(qint64 parte, qint64 todo) {
    const double v = todo ? double(parte) * 100.0 / double(todo) : 0.0;
    return QString::number(v, 'f', 1).replace(u'.', u',') + u'%';
}

// Truncates where porcento rounds: 9996 of 10000 reads 100,0% but gives 999, so the bar is full
// only when everything is translated. The product is made in 64 bits before the narrowing to int.
int milesimos(qint64 parte, qint64 todo) {
    return todo ? int(parte * 1000 / todo) : 0;
}

// QSaveFile writes to a temporary file and puts it in place at commit(), so a failure at any of
// the three steps leaves an existing file as it was. The failure is thrown as Error, and the
// caller has to be inside guarded.
void gravaArquivo(const QString& caminho, const QByteArray& bytes) {
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw Error(QStringLiteral("Não foi possível gravar \"%1\". %2")
                        .arg(QDir::toNativeSeparators(caminho), f.errorString()));
}

} // namespace

// The base takes janela from `ligacoes` before the member moves from it; bases are initialised
// first, so the order is sound. m_projeto starts as an empty project, never null, which lets the
// other methods read it before any folder is opened.
ProjetoTraducao::ProjetoTraducao(Ligacoes ligacoes)
    : QObject(ligacoes.janela), m_ligacoes(std::move(ligacoes)),
      m_projeto(std::make_shared<projeto::Projeto>()) {
    m_dock = new QDockWidget(QStringLiteral("Projeto de tradução"), m_ligacoes.janela);
    m_dock->setObjectName(QStringLiteral("dckProjeto"));
    m_dock->setAccessibleName(QStringLiteral("Projeto de tradução"));
    auto* corpo = new QWidget(m_dock);
    auto* layout = new QVBoxLayout(corpo);
    layout->setContentsMargins(4, 4, 4, 4);
    m_totais = new QLabel(corpo);
    m_totais->setObjectName(QStringLiteral("lblTotaisProjeto"));
    // The label shows folder paths and must not take a name that looks like markup for rich text.
    m_totais->setTextFormat(Qt::PlainText);
    m_totais->setWordWrap(true);
    auto* linhaProgresso = new QHBoxLayout;
    m_progresso = new QProgressBar(corpo);
    m_progresso->setObjectName(QStringLiteral("barProgressoProjeto"));
    m_progresso->setAccessibleName(QStringLiteral("Progresso do cálculo do projeto"));
    m_cancelar = new QPushButton(QStringLiteral("&Cancelar"), corpo);
    m_cancelar->setObjectName(QStringLiteral("btnCancelarProjeto"));
    m_cancelar->setAccessibleName(QStringLiteral("Cancelar o cálculo do projeto"));
    linhaProgresso->addWidget(m_progresso, 1);
    linhaProgresso->addWidget(m_cancelar);
    m_lista = new QTreeWidget(corpo);
    m_lista->setObjectName(QStringLiteral("lstProjeto"));
    m_lista->setAccessibleName(QStringLiteral("Arquivos do projeto"));
    m_lista->setRootIsDecorated(false);
    m_lista->setUniformRowHeights(true);
    m_lista->setHeaderLabels({QStringLiteral("Arquivo"), QStringLiteral("Traduzido"),
                              QStringLiteral("Entradas"), QStringLiteral("Com aviso"),
                              QStringLiteral("A revisar"), QStringLiteral("Não traduzidas")});
    m_lista->setItemDelegateForColumn(ColTraduzido, new BarraTraduzido(m_lista));
    for (auto [coluna, largura] :
         {std::pair{ColArquivo, 150}, std::pair{ColEntradas, 60}, std::pair{ColTraduzido, 80},
          std::pair{ColAvisos, 65}, std::pair{ColRevisar, 65}, std::pair{ColFaltam, 90}})
        m_lista->setColumnWidth(coluna, largura);
    m_inconsistencias = new QTreeWidget(corpo);
    m_inconsistencias->setObjectName(QStringLiteral("lstInconsistenciasProjeto"));
    m_inconsistencias->setAccessibleName(QStringLiteral("Verificações entre arquivos"));
    m_inconsistencias->setHeaderLabels({QStringLiteral("Verificações entre arquivos")});
    m_inconsistencias->setUniformRowHeights(true);
    auto* divisao = new QSplitter(Qt::Vertical, corpo);
    divisao->setObjectName(QStringLiteral("divProjeto"));
    divisao->addWidget(m_lista);
    divisao->addWidget(m_inconsistencias);
    divisao->setStretchFactor(0, 2);
    divisao->setStretchFactor(1, 1);
    layout->addWidget(m_totais);
    layout->addLayout(linhaProgresso);
    layout->addWidget(divisao, 1);
    m_dock->setWidget(corpo);
    m_dock->hide();
    m_progresso->hide();
    m_cancelar->hide();
    // Only raises the flag. The job notices it through its `cancelado` function and ends early,
    // and recebe then hides the bar and says it was cancelled.
    connect(m_cancelar, &QPushButton::clicked, this, [this] {
        if (m_cancela)
            *m_cancela = true;
    });
    connect(m_lista, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        guarded([&] { abreTexto(item->data(ColArquivo, Qt::UserRole).toInt()); });
    });
    connect(m_inconsistencias, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        // Only the rows of places carry a file index; groups and variants have none, so activating
        // them opens nothing. Validity is tested and not the value, because 0 is the index of the
        // first file.
        const QVariant arquivo = item->data(0, Qt::UserRole);
        if (arquivo.isValid())
            guarded([&] { abreTexto(arquivo.toInt(), item->data(0, Qt::UserRole + 1).toInt()); });
    });

    // Each start() begins the 400 ms again, so a burst becomes one calculation: changes at 0, 100
    // and 250 ms lead to a single one at about 650 ms.
    m_adiamento = new QTimer(this);
    m_adiamento->setSingleShot(true);
    m_adiamento->setInterval(400);
    connect(m_adiamento, &QTimer::timeout, this, [this] { calcula(); });
    m_vigia = new QFileSystemWatcher(this);
    connect(m_vigia, &QFileSystemWatcher::fileChanged, this, &ProjetoTraducao::aposMudanca);
    connect(m_vigia, &QFileSystemWatcher::directoryChanged, this, &ProjetoTraducao::aposMudanca);
    // A pane may be absent. The path is asked for when the save happens, so a pane that has since
    // taken another file reports the right one.
    for (PainelIdioma* p : m_ligacoes.paineis) {
        if (!p)
            continue;
        connect(p, &PainelIdioma::salvo, this, [this, p] { aposMudanca(p->caminho()); });
    }
    m_verificacoes = m_ligacoes.verificacoes;
    // The function captures `this`, so the destructor has to withdraw it before the object goes.
    if (m_verificacoes)
        m_verificacoes->setAvisosExternos([this](int linha, QByteArrayView pt, QByteArrayView en) {
            return avisoDaLinha(linha, pt, en);
        });
}

// The flag is raised before the wait, otherwise closing the window would last as long as the whole
// examination. The function given to the checks room is withdrawn first, so no line asks this
// object for warnings while it is being taken down.
ProjetoTraducao::~ProjetoTraducao() {
    if (m_verificacoes)
        m_verificacoes->setAvisosExternos({});
    if (m_trabalho) {
        if (m_cancela)
            *m_cancela = true;
        m_trabalho->waitForFinished();
    }
}

void ProjetoTraducao::criaMenu(MenusDaJanela& menus) {
    QWidget* janela = m_ligacoes.janela;
    QMenu* arquivo = menus.arquivo;
    QAction* antes = menus.arquivoSalvarTodos;
    actAbrirPasta = criaComando(janela, "actAbrirPastaTraducao",
                                QStringLiteral("Abrir &pasta de tradução..."), QKeySequence());
    actProcurarProjeto = criaComando(janela, "actProcurarProjeto",
                                     QStringLiteral("Procurar em &todos os arquivos..."),
                                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    actRelatorioProjeto = criaComando(janela, "actRelatorioProjeto",
                                      QStringLiteral("Relatório do pro&jeto..."), QKeySequence());
    // The commands run inside guarded because they can throw Error, and Qt does not support an
    // exception leaving a slot.
    connect(actAbrirPasta, &QAction::triggered, this,
            [this] { guarded([&] { actAbrirPastaExecute(); }); });
    connect(actProcurarProjeto, &QAction::triggered, this,
            [this] { guarded([&] { actProcurarProjetoExecute(); }); });
    connect(actRelatorioProjeto, &QAction::triggered, this,
            [this] { guarded([&] { actRelatorioProjetoExecute(); }); });
    for (auto [nome, comando] : {std::pair{"mnuAbrirPastaTraducao", actAbrirPasta},
                                 std::pair{"mnuProcurarProjeto", actProcurarProjeto},
                                 std::pair{"mnuRelatorioProjeto", actRelatorioProjeto}})
        entradaDoComando(arquivo, nome, comando, antes);
    criaSeparador(arquivo, "N5", antes);
    m_dock->toggleViewAction()->setObjectName(QStringLiteral("mnuMostraProjeto"));
}


void ProjetoTraducao::actAbrirPastaExecute() {
    // Starts from the current folder; a cancelled choice returns an empty path and the open
    // project stays as it is.
    const QString pasta = QFileDialog::getExistingDirectory(
        m_ligacoes.janela, QStringLiteral("Abrir pasta de tradução"), m_pasta,
        QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (!pasta.isEmpty())
        abrePasta(pasta);
}

// Switches to the folder at once, with an empty project in place until the figures arrive. A job
// still running for the previous folder is not stopped here: calcula only takes note, and recebe
// discards that answer and starts again for this folder.
void ProjetoTraducao::abrePasta(const QString& pasta) {
    // Kept absolute because recebe compares it with the root of the answer and aposMudanca uses it
    // as a prefix of changed paths.
    m_pasta = QFileInfo(pasta).absoluteFilePath();
    m_projeto = std::make_shared<projeto::Projeto>();
    m_achados.clear();
    m_lista->clear();
    m_totais->setText(QStringLiteral("Calculando %1...").arg(QDir::toNativeSeparators(m_pasta)));
    m_dock->setWindowTitle(QStringLiteral("Projeto: %1").arg(QFileInfo(m_pasta).fileName()));
    QMainWindow* janela = m_ligacoes.janela;
    // The dock has no area until it is first added to the window. Later calls leave its place and
    // width as the user arranged them. On that first time a window 1200 wide gives it 330, and one
    // 900 wide gives it 300.
    const bool novo = janela && janela->dockWidgetArea(m_dock) == Qt::NoDockWidgetArea;
    if (novo)
        janela->addDockWidget(Qt::RightDockWidgetArea, m_dock);
    m_dock->show();
    // The first time, wide enough for the name, the bar and the entries: the panes keep the
    // rest.
    if (novo)
        janela->resizeDocks({m_dock}, {std::min(330, janela->width() / 3)}, Qt::Horizontal);
    m_dock->raise();
    calcula();
}

// Starts a job unless one is running, in which case the request is only remembered: five requests
// during one job lead to one more job, not five. All that the job needs is copied into `opcoes`
// and its captures here, on the window's thread, so the task never reads a member of this object.
void ProjetoTraducao::calcula() {
    if (m_pasta.isEmpty())
        return;
    if (m_trabalho) {
        m_deNovo = true;
        return;
    }
    m_deNovo = false;
    // Stays true until recebe, and the report is refused meanwhile.
    m_calculando = true;
    projeto::OpcoesExame opcoes;
    if (m_ligacoes.config) {
        const IniFile& ini = m_ligacoes.config();
        // The settings file is read afresh at each call: a copy reads it from the tasks.
        opcoes.perfilLembrado = [copia = IniFile(ini.path())](const projeto::TextoProjeto& t) {
            return VerificacoesLinhas::perfilLembrado(copia, t.portugues);
        };
        auto ignorados = std::make_shared<checks::AvisosIgnorados>(
            checks::AvisosIgnorados::caminhoAoLadoDe(ini.path()));
        // Without the list the project is still worked out, with no warning silenced.
        try {
            ignorados->carrega();
            opcoes.ignorados = ignorados;
        } catch (const Error&) {
            // The checks room says why when it reads the same list.
        }
        opcoes.opcoes =
            checks::opcoesDoTexto(ini.ReadString(chaves::Verificacoes, chaves::VerificacoesLigadas,
                                                 chaves::VerificacoesLigadasPadrao),
                                  ini.ReadString(chaves::Verificacoes, chaves::RazaoComprimento,
                                                 chaves::RazaoComprimentoPadrao));
    }
    // A new flag for each run, so a cancel meant for one job cannot reach the next. The job shares
    // its ownership, and the flag lives as long as either side needs it.
    m_cancela = std::make_shared<std::atomic<bool>>(false);
    const auto cancela = m_cancela;
    opcoes.cancelado = [cancela] { return cancela->load(); };
    // The pointer is followed only on the window's thread, inside the queued call, and turns null
    // if the bar is destroyed before that call runs.
    QPointer<QProgressBar> barra = m_progresso;
    opcoes.progresso = [barra](int feitos, int total) {
        // The examination reports from its own threads, where widgets must not be touched; the
        // queued call carries the numbers to the application's thread. The maximum is at least 1
        // because a range of 0 to 0 makes QProgressBar show a busy indicator.
        QMetaObject::invokeMethod(
            qApp,
            [barra, feitos, total] {
                if (barra) {
                    barra->setMaximum(std::max(total, 1));
                    barra->setValue(feitos);
                }
            },
            Qt::QueuedConnection);
    };
    m_progresso->setValue(0);
    m_progresso->show();
    m_cancelar->show();
    m_trabalho = new QFutureWatcher<std::shared_ptr<projeto::Projeto>>(this);
    // Connected before setFuture, so that a job that ends very quickly is not missed.
    connect(m_trabalho, &QFutureWatcherBase::finished, this, &ProjetoTraducao::recebe);
    // A copy, since m_pasta may change to another folder while the job runs; the root in the
    // answer then tells recebe which folder it was for.
    const QString pasta = m_pasta;
    m_trabalho->setFuture(QtConcurrent::run([pasta, opcoes] {
        return std::make_shared<projeto::Projeto>(
            projeto::examinaProjeto(pasta, projeto::encontraTextos(pasta), opcoes));
    }));
}

// Runs on the window's thread when the job ends, whether complete, cancelled or for a folder no
// longer open.
void ProjetoTraducao::recebe() {
    std::shared_ptr<projeto::Projeto> novo = m_trabalho->result();
    // The watcher is the sender of this very signal, so it is deleted later and not on the spot.
    // The pointer has to be null before any calcula below, which would otherwise take the job for
    // a running one and only set m_deNovo.
    m_trabalho->deleteLater();
    m_trabalho = nullptr;
    m_calculando = false;
    m_progresso->hide();
    m_cancelar->hide();
    // A folder changed while it was worked out: the answer is for another folder.
    if (novo->raiz != m_pasta) {
        calcula();
        return;
    }
    // Tested after the folder, so cancelling the job of the previous folder does not leave the new
    // one without figures. The last complete project stays in m_projeto, and a pending request is
    // dropped, otherwise the cancelled work would start again at once.
    if (novo->cancelado) {
        m_deNovo = false;
        m_totais->setText(QStringLiteral("Cálculo cancelado."));
        emit mensagem(QStringLiteral("O cálculo do projeto foi cancelado."));
        emit calculado();
        return;
    }
    m_projeto = std::move(novo);
    mostra();
    // Reads the file list from m_projeto, so it follows the replacement above.
    vigia();
    if (m_ligacoes.verificacoes)
        m_ligacoes.verificacoes->avisosExternosMudaram();
    emit calculado();
    // A change arrived while the job was running and may have missed it; the figures just shown
    // stay visible during the new run.
    if (m_deNovo)
        calcula();
}

// Fills the totals and one row per file from m_projeto. `exames` runs parallel to `arquivos`: the
// same k gives a file and its counts, and goes into the row for abreTexto to use.
void ProjetoTraducao::mostra() {
    const projeto::Projeto& p = *m_projeto;
    const projeto::Contagem t = p.total();
    QString totais = QStringLiteral("%1 arquivo(s), %2 entradas, %3 traduzido, %4 não "
                                    "traduzidas, %5 com aviso, %6 a revisar")
                         .arg(p.arquivos.size())
                         .arg(t.entradas)
                         .arg(porcento(t.traduzidas, t.entradas))
                         .arg(t.naoTraduzidas)
                         .arg(t.comAviso)
                         .arg(t.aRevisar);
    if (!p.falhas().isEmpty())
        totais += QStringLiteral("; %1 arquivo(s) não puderam ser lidos").arg(p.falhas().size());
    m_totais->setText(totais);
    m_lista->clear();
    QList<QTreeWidgetItem*> itens;
    for (int k = 0; k < int(p.arquivos.size()); ++k) {
        const projeto::Contagem& c = p.exames.at(k).contagem;
        auto* item = new QTreeWidgetItem;
        item->setText(ColArquivo, p.arquivos.at(k).texto.relativo);
        item->setData(ColArquivo, Qt::UserRole, k);
        // An unreadable file keeps its row, with the reason in the tooltip and no figures, so that
        // it is not mistaken for a file with zero entries.
        if (!p.arquivos.at(k).falha.isEmpty()) {
            item->setText(ColEntradas, QStringLiteral("ilegível"));
            item->setToolTip(ColArquivo, p.arquivos.at(k).falha);
        } else {
            item->setText(ColEntradas, QString::number(c.entradas));
            item->setText(ColTraduzido, porcento(c.traduzidas, c.entradas));
            item->setData(ColTraduzido, Qt::UserRole, milesimos(c.traduzidas, c.entradas));
            item->setText(ColAvisos, QString::number(c.comAviso));
            item->setText(ColRevisar, QString::number(c.aRevisar));
            item->setText(ColFaltam, QString::number(c.naoTraduzidas));
        }
        for (int col : {ColEntradas, ColAvisos, ColRevisar, ColFaltam})
            item->setTextAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
        itens << item;
    }
    m_lista->addTopLevelItems(itens);
    mostraInconsistencias();
}

void ProjetoTraducao::mostraInconsistencias() {
    // A group per line of the tree, its variants under it and their places under them; a
    // project of many thousands of groups shows the first ones, the report has them all.
    constexpr int Maximo = 2000;
    const projeto::Projeto& p = *m_projeto;
    m_inconsistencias->clear();
    QList<QTreeWidgetItem*> grupos;
    for (const projeto::Inconsistencia& i : p.inconsistencias) {
        if (grupos.size() >= Maximo)
            break;
        const bool traducoes = i.tipo == projeto::Inconsistencia::Tipo::TraducoesDiferentes;
        auto* grupo = new QTreeWidgetItem;
        grupo->setText(0, (traducoes ? QStringLiteral("Traduções diferentes de \"%1\"")
                                     : QStringLiteral("A mesma tradução \"%1\" para linhas "
                                                      "diferentes"))
                              .arg(QString::fromUtf8(i.comum)));
        grupo->setToolTip(0, projeto::textoDoAviso(i));
        for (const projeto::Variante& v : i.variantes) {
            auto* variante = new QTreeWidgetItem(grupo);
            variante->setText(0, QStringLiteral("\"%1\" (%2×)")
                                     .arg(QString::fromUtf8(v.texto))
                                     .arg(v.lugares.size()));
            // Each place keeps its file index and zero-based line for abreTexto, while its text
            // shows the line counted from 1.
            for (const projeto::Lugar& l : v.lugares) {
                auto* lugar = new QTreeWidgetItem(variante);
                lugar->setText(0, QStringLiteral("%1, linha %2")
                                      .arg(p.arquivos.at(l.arquivo).texto.relativo)
                                      .arg(l.linha + 1));
                lugar->setData(0, Qt::UserRole, l.arquivo);
                lugar->setData(0, Qt::UserRole + 1, l.linha);
            }
        }
        grupos << grupo;
    }
    m_inconsistencias->addTopLevelItems(grupos);
    // The header gives both numbers only when groups were left out: 2500 reads as the first 2000
    // of 2500, and exactly 2000 reads as just 2000.
    m_inconsistencias->setHeaderLabels(
        {p.inconsistencias.size() > Maximo
             ? QStringLiteral("Verificações entre arquivos (as primeiras %1 de %2)")
                   .arg(Maximo)
                   .arg(p.inconsistencias.size())
             : QStringLiteral("Verificações entre arquivos (%1)").arg(p.inconsistencias.size())});
}

// Rebuilds the watches from nothing after each calculation. QFileSystemWatcher stops following a
// file that was removed or replaced by a rename, as many programs do when saving, so the paths
// have to be added again even when the list has not changed.
void ProjetoTraducao::vigia() {
    const QStringList antes = m_vigia->files() + m_vigia->directories();
    if (!antes.isEmpty())
        m_vigia->removePaths(antes);
    QStringList caminhos;
    // A set, as many texts share a folder. The root is in it from the start, so a folder without
    // texts is still watched for the first one.
    QSet<QString> pastas{m_pasta};
    for (const projeto::ArquivoProjeto& a : m_projeto->arquivos) {
        for (const QString& c : {a.texto.ingles, a.texto.espanhol, a.texto.portugues}) {
            // A companion that does not exist yet cannot be watched; the watch on the folder
            // notices when it appears.
            if (QFileInfo(c).isFile())
                caminhos << c;
        }
        pastas.insert(QFileInfo(a.texto.ingles).absolutePath());
    }
    caminhos += QStringList(pastas.begin(), pastas.end());
    if (!caminhos.isEmpty())
        m_vigia->addPaths(caminhos);
}

// Receives both the watcher's paths and those of the panes' saves, and ignores what lies outside
// the open folder.
void ProjetoTraducao::aposMudanca(const QString& caminho) {
    if (m_pasta.isEmpty())
        return;
    const QString absoluto = QFileInfo(caminho).absoluteFilePath();
    // The slash keeps neighbours out: with /t/jogo open, /t/jogo2/a is not inside it although the
    // name starts the same. The folder itself is accepted because the watcher reports it when its
    // contents change.
    if (absoluto != m_pasta && !absoluto.startsWith(m_pasta + u'/'))
        return;
    m_adiamento->start();
}

// The English pane alone decides which text is open. Gives its index in the current project, or -1
// when that pane has no file or the file is not part of the project.
int ProjetoTraducao::textoAberto() const {
    PainelIdioma* ingles = m_ligacoes.paineis[Ingles];
    if (!ingles || !ingles->temCaminho())
        return -1;
    const QString aberto = QFileInfo(ingles->caminho()).absoluteFilePath();
    for (int k = 0; k < int(m_projeto->arquivos.size()); ++k)
        if (m_projeto->arquivos.at(k).texto.ingles == aberto)
            return k;
    return -1;
}

// Called by the checks room for a line in the panes; an empty answer means no warning between
// files. The cheap exits come first, before the search for the open text and the comparison of the
// lines.
QString ProjetoTraducao::avisoDaLinha(int linha, QByteArrayView pt, QByteArrayView en) const {
    if (m_projeto->inconsistencias.isEmpty())
        return {};
    const int k = textoAberto();
    if (k < 0)
        return {};
    const projeto::ArquivoProjeto& a = m_projeto->arquivos.at(k);
    // The warning holds while the two lines are those the project was worked out with.
    if (projeto::ArquivoProjeto::linha(a.ingles, linha) != en ||
        projeto::ArquivoProjeto::linha(a.portugues, linha) != pt)
        return {};
    QStringList textos;
    // A line can be in more than one inconsistency, so the texts are joined one per line. The
    // warnings of other checks are left out here.
    for (const projeto::AvisoLinha& aviso : m_projeto->exames.at(k).avisos)
        if (aviso.linha == linha && aviso.verificacao == projeto::nomeConsistencia())
            textos << aviso.texto;
    return textos.join(u'\n');
}

// Returns false, with the panes left alone, when the index is not in the current project or there
// is no way to open texts, and also when abreTrio itself answers false. A negative line opens the
// text without moving to a line.
bool ProjetoTraducao::abreTexto(int indice, int linha) {
    if (indice < 0 || indice >= m_projeto->arquivos.size() || !m_ligacoes.abreTrio)
        return false;
    if (!m_ligacoes.abreTrio(m_projeto->arquivos.at(indice).texto))
        return false;
    if (linha >= 0 && m_ligacoes.navegacao) {
        PainelIdioma* pt = m_ligacoes.paineis[Portugues];
        const Idioma alvo = pt && pt->count() > linha ? Portugues : Ingles;
        m_ligacoes.navegacao->vaiParaLinha(alvo, linha);
    }
    // Another text is open now, so textoAberto gives another index and the warnings shown until
    // here no longer apply.
    if (m_ligacoes.verificacoes)
        m_ligacoes.verificacoes->avisosExternosMudaram();
    return true;
}

// Without a folder it first offers to open one, and gives up if none is chosen. The dialog is made
// once and used again, with its last term selected so that typing replaces it.
void ProjetoTraducao::actProcurarProjetoExecute() {
    if (m_pasta.isEmpty()) {
        actAbrirPastaExecute();
        if (m_pasta.isEmpty())
            return;
    }
    if (!m_dialogo) {
        m_dialogo = new DialogoBuscaProjeto(m_ligacoes.janela);
        connect(m_dialogo, &DialogoBuscaProjeto::procurar, this, &ProjetoTraducao::procura);
        connect(m_dialogo, &DialogoBuscaProjeto::escolhido, this,
                [this](int arquivo, int linha) { guarded([&] { abreTexto(arquivo, linha); }); });
    }
    m_dialogo->show();
    m_dialogo->raise();
    m_dialogo->activateWindow();
    m_dialogo->termo()->setFocus();
    m_dialogo->termo()->selectAll();
}

// Searches a snapshot of the project in the background and shows the answer in the dialog. A
// calculation that ends meanwhile replaces m_projeto but not the object held by `p`.
void ProjetoTraducao::procura(const QString& termo, int linguas, bool diferencaMaiusculas) {
    constexpr int Maximo = 5000;
    if (m_dialogo)
        m_dialogo->setOcupado(true);
    // The texts as last worked out; the search itself runs on the pool's threads.
    const std::shared_ptr<projeto::Projeto> p = m_projeto;
    auto* espera = new QFutureWatcher<QList<projeto::Achado>>(this);
    connect(espera, &QFutureWatcherBase::finished, this, [this, espera, termo, p] {
        espera->deleteLater();
        m_achados = espera->result();
        // The file indexes in the results belong to `p`, and escolhido applies them to m_projeto;
        // they are shown only while both are the same project.
        if (m_dialogo && p == m_projeto) {
            QStringList nomes;
            for (const projeto::ArquivoProjeto& a : p->arquivos)
                nomes << a.texto.relativo;
            // Reaching the limit counts as truncated, as 5000 results do not tell whether there
            // were more.
            m_dialogo->mostra(termo, m_achados, nomes, m_achados.size() >= Maximo);
        }
        emit buscaMostrada(termo);
    });
    espera->setFuture(QtConcurrent::run([p, termo, linguas, diferencaMaiusculas] {
        return projeto::procuraNoProjeto(p->arquivos, termo, linguas, diferencaMaiusculas, Maximo);
    }));
}

// Needs an open folder and finished figures, and says so in a message when either is lacking. The
// name offered comes from the folder: jogo gives jogo-relatorio.html.
void ProjetoTraducao::actRelatorioProjetoExecute() {
    if (m_pasta.isEmpty()) {
        emit mensagem(QStringLiteral("Abra uma pasta de tradução antes de pedir o relatório."));
        return;
    }
    if (m_calculando) {
        emit mensagem(QStringLiteral("O projeto ainda está sendo calculado; tente de novo "
                                     "em instantes."));
        return;
    }
    QFileDialog* d =
        criaDialogoArquivo(m_ligacoes.janela, "RelatorioDialog", QFileDialog::AcceptSave);
    d->setWindowTitle(QStringLiteral("Gravar relatório do projeto"));
    d->setNameFilter(QStringLiteral("Página HTML (*.html)"));
    d->setDefaultSuffix(QStringLiteral("html"));
    d->setDirectory(m_pasta);
    d->selectFile(QFileInfo(m_pasta).fileName() + QStringLiteral("-relatorio.html"));
    const bool aceito =
        executaDialogoArquivo(d) == QDialog::Accepted && !d->selectedFiles().isEmpty();
    // Copied out before the dialog is discarded; empty when the user cancelled.
    const QString nome = aceito ? d->selectedFiles().first() : QString();
    d->deleteLater();
    if (!nome.isEmpty())
        gravaRelatorio(nome);
}

// Prepares the page and both tables as bytes on a pool thread, then writes the three files on the
// window's thread, where a failure can be shown.
void ProjetoTraducao::gravaRelatorio(const QString& html) {
    struct Textos {
        QByteArray html, avisos, estatisticas;
    };
    // The memory analysis, when there is a memory, is looked up for the report alone (it is
    // asked for once, not at every save), with the page and the tables, away from the window.
    const std::shared_ptr<projeto::Projeto> atual = m_projeto;
    // An empty path means no analysis, also when the memory's file does not exist.
    const QString memoria =
        !m_ligacoes.caminhoMemoria.isEmpty() && QFileInfo::exists(m_ligacoes.caminhoMemoria)
            ? m_ligacoes.caminhoMemoria
            : QString();
    auto* espera = new QFutureWatcher<Textos>(this);
    connect(espera, &QFutureWatcherBase::finished, this, [this, espera, html] {
        espera->deleteLater();
        const Textos t = espera->result();
        guarded([&] {
            // The tables take the page's name: x.html gives x.csv and x-estatisticas.csv. A name
            // with another ending is kept whole, so x.htm gives x.htm.csv.
            QString base = html;
            if (base.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive))
                base.chop(5);
            // The first failure throws and skips the files after it, the message and
            // relatorioGravado, so that signal means all three were written.
            gravaArquivo(html, t.html);
            gravaArquivo(base + QStringLiteral(".csv"), t.avisos);
            gravaArquivo(base + QStringLiteral("-estatisticas.csv"), t.estatisticas);
            emit mensagem(QStringLiteral("Relatório do projeto gravado em %1.")
                              .arg(QDir::toNativeSeparators(html)));
            emit relatorioGravado(html);
        });
    });
    emit mensagem(QStringLiteral("Gerando o relatório do projeto..."));
    espera->setFuture(QtConcurrent::run([atual, memoria] {
        // The analysis goes into a copy, since other threads and the window may be reading the
        // shared project.
        projeto::Projeto p = *atual;
        if (!memoria.isEmpty())
            p.comAnalise = projeto::analisaMemoria(
                p.arquivos, p.exames,
                [memoria]() -> std::unique_ptr<memoria::Armazem> {
                    // The store is opened by this function, when the analysis calls it, and handed
                    // over with its ownership; null stands for a memory that is not available.
                    auto a = memoria::abreArmazem(memoria);
                    if (a->estado() == memoria::Armazem::Estado::Indisponivel)
                        return nullptr;
                    return a;
                },
                std::max(1, QThread::idealThreadCount() / 2));
        return Textos{projeto::relatorioHtml(p).toUtf8(), projeto::avisosCsv(p),
                      projeto::estatisticasCsv(p)};
    }));
}

} // namespace vr
