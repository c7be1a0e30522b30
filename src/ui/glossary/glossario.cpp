// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/glossary/glossario.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/glossary/armazemglossario.h"
#include "core/glossary/arquivos.h"
#include "core/glossary/conferencia.h"
#include "core/glossary/lematizador.h"
#include "core/settings/chaves.h"
#include "core/settings/inifile.h"
#include "ui/glossary/trocaglossario.h"
#include "ui/panes/painelidioma.h"
#include "ui/platform/comandos.h"
#include "ui/platform/dialogoarquivo.h"
#include "ui/platform/errorbox.h"
#include "ui/platform/memo.h"
#include "ui/sync/sincroniapaineis.h"
#include "ui/tools/verificacoeslinhas.h"

namespace vr {

using glossario::Entrada;
using glossario::Ocorrencia;

namespace {

// Finds glossary terms in the English text and offers, inserts and checks their Portuguese
// translations. Entries come from two lists, the user's own store and a glossary file beside the
// English file. recarrega() hands both to one shared term index, which then feeds the panel, the
// underlines and the line check. The index needs both lemmatizers, so the first switch-on starts a
// loading thread and the filling waits for it to finish. setAtivo() is the gate: switched off, the
// store, index and marks are dropped, while the loaded dictionaries are kept.
const QString kTitulo = QStringLiteral("Glossário");

// The panel's columns, and where a row keeps its translation.
enum Coluna { ColTermo, ColTraducao, ColNota, ColSituacao };
// Both roles are stored on ColTermo, whichever column is clicked or shown, so insereEscolhida()
// reads them from one place.
constexpr int PapelTraducao = Qt::UserRole;
// False on the rows of forbidden translations, which are listed as a warning but must not reach
// the text.
constexpr int PapelInserivel = Qt::UserRole + 1;

// The folder file's names, in the order they are looked for.
const QStringList kArquivosDaPasta = {QStringLiteral("glossario.tbx"),
                                      QStringLiteral("glossario.tsv")};

// Returns at once, because open() does not block; the box frees itself when closed. Plain text
// keeps a path or message holding "<" from being read as markup. The name lets the box be found
// among the window's children.
void informa(QWidget* janela, const char* nome, const QString& texto, bool aviso = false) {
    auto* box = new QMessageBox(aviso ? QMessageBox::Warning : QMessageBox::Information, kTitulo,
                                texto, QMessageBox::Ok, janela);
    box->setObjectName(QLatin1String(nome));
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

// The chosen path, or an empty string when the user cancels; callers take empty as "do nothing".
// The dialog is looked up by name first and set up only when missing, so each use needs a name of
// its own.
QString perguntaArquivo(QWidget* janela, const char* nome, QFileDialog::AcceptMode modo,
                        const QString& titulo) {
    auto* d = janela->findChild<QFileDialog*>(QLatin1String(nome));
    if (!d) {
        d = criaDialogoArquivo(janela, nome, modo);
        d->setWindowTitle(titulo);
        d->setNameFilters({QStringLiteral("Glossários (*.tbx *.tsv *.csv *.txt *.tab *.utf8)"),
                           QStringLiteral("TBX (*.tbx)"),
                           QStringLiteral("Separado por tabulação (*.tsv *.txt *.tab *.utf8)"),
                           QStringLiteral("CSV (*.csv)"), QStringLiteral("Todos os arquivos (*)")});
        // Opening accepts only a file that exists. Saving adds the suffix when none is typed:
        // "termos" becomes "termos.tbx".
        if (modo == QFileDialog::AcceptOpen)
            d->setFileMode(QFileDialog::ExistingFile);
        else
            d->setDefaultSuffix(QStringLiteral("tbx"));
    }
    if (executaDialogoArquivo(d) != QDialog::Accepted || d->selectedFiles().isEmpty())
        return QString();
    return d->selectedFiles().first();
}

} // namespace

Glossario::Glossario(const Paineis& paineis, SincroniaPaineis* sincronia, QMainWindow* janela,
                     QString caminhoArmazem, std::function<IniFile&()> config)
    : QObject(janela), m_paineis(paineis), m_sincronia(sincronia), m_janela(janela),
      m_caminhoArmazem(std::move(caminhoArmazem)), m_config(std::move(config)) {
    setObjectName(QStringLiteral("glossario"));
    criaPainel();
    // The signal's language and line are ignored: confereLinha() asks for the English line itself
    // and returns early if neither its number nor its text changed.
    connect(m_sincronia, &SincroniaPaineis::linhaRastreada, this, [this](Idioma, int) {
        if (m_ativo)
            guarded([&] { confereLinha(); });
    });
    PainelIdioma* ingles = m_paineis[Ingles];
    auto arquivoMudou = [this] {
        if (!m_ativo)
            return;
        // The folder file is read before recarrega(), which only indexes the lists already in
        // memory.
        guarded([&] {
            leArquivoDaPasta();
            recarrega();
        });
    };
    connect(ingles, &PainelIdioma::carregado, this, arquivoMudou);
    connect(ingles, &PainelIdioma::fechado, this, arquivoMudou);
    // The marks follow the English text and what is on screen; once for a run of changes,
    // from the event loop (an editor's change cannot call the window back).
    auto agenda = [this] {
        if (!m_ativo || m_marcaAgendada)
            return;
        // While this flag is set further changes add nothing, so ten edits in a row cost one pass.
        m_marcaAgendada = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before the work, not after, so that a change arriving during the pass
                // can schedule another one.
                m_marcaAgendada = false;
                if (m_ativo)
                    guarded([&] {
                        marcaIngles();
                        confereLinha();
                    });
            },
            Qt::QueuedConnection);
    };
    connect(ingles->mmoArq(), &Memo::memoChanged, this, agenda);
    connect(ingles->mmoArq(), &Memo::linhasNaTelaMudaram, this, agenda);
    connect(m_sincronia->mmoComparacao(), &Memo::memoChanged, this, [this] {
        if (m_ativo)
            guarded([&] { marcaFaixa(); });
    });
}

Glossario::~Glossario() {
    // The loading thread writes only into its own Carga; it is waited for so that what it
    // builds is freed here.
    if (m_thread) {
        // Deleting a QThread that is still running aborts the program, so the wait must come
        // before the delete.
        m_thread->wait();
        delete m_thread;
    }
}

// Starts loading both dictionaries away from the interface thread. The thread and this object
// share the Carga, and the members are filled only in dicionariosCarregados(), so nothing here
// reads a half-built lemmatizer. Switching off and on during the load does not start a second
// thread.
void Glossario::carregaDicionarios() {
    if (m_thread)
        return; // still loading: taken when it comes
    m_carga = std::make_shared<Carga>();
    m_thread = QThread::create([carga = m_carga] {
        using glossario::LematizadorHunspell;
        // Each language has its own try, so a failure in English leaves Portuguese with its
        // dictionary. The literal lemmatizer takes the failed one's place: both pointers end up
        // set, and setAtivo() will not try to load again.
        try {
            carga->ingles = std::make_unique<LematizadorHunspell>(LematizadorHunspell::Lingua::Ingles);
        } catch (const Error& e) {
            carga->ingles = std::make_unique<glossario::LematizadorLiteral>();
            carga->problemas << e.message();
        }
        try {
            carga->portugues =
                std::make_unique<LematizadorHunspell>(LematizadorHunspell::Lingua::Portugues);
        } catch (const Error& e) {
            carga->portugues = std::make_unique<glossario::LematizadorLiteral>();
            carga->problemas << e.message();
        }
    });
    connect(m_thread, &QThread::finished, this, [this] { guarded([&] { dicionariosCarregados(); }); });
    m_thread->start(QThread::LowPriority);
}

void Glossario::dicionariosCarregados() {
    // finished is emitted from the thread just before it ends, so it is waited for before being
    // deleted.
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    // Moving the Carga out leaves m_carga empty, and with m_thread null the state is that of no
    // load under way.
    const std::shared_ptr<Carga> carga = std::move(m_carga);
    // Kept once loaded: switching on again needs no new wait.
    m_lemIngles = std::move(carga->ingles);
    m_lemPortugues = std::move(carga->portugues);
    if (!carga->problemas.isEmpty())
        informa(m_janela, "caixaErroGlossario", carga->problemas.join(QStringLiteral("\n\n")),
                true);
    // The user may have switched the glossary off during the load. The dictionaries stay, but
    // nothing is indexed or shown until setAtivo(true), which then finds them ready.
    if (!m_ativo)
        return;
    recarrega();
    emit dicionariosProntos();
}

// Adds the glossary to the line checks as an external one: falha answers yes or no for a line,
// avisos builds the texts. Both callbacks capture this object and read the current index, so they
// need no new registration when the glossary changes; externaMudou() announces the change instead.
void Glossario::ligaVerificacoes(VerificacoesLinhas* verificacoes) {
    m_verificacoes = verificacoes;
    VerificacoesLinhas::VerificacaoExterna v;
    v.bit = checks::TermosGlossario;
    v.nomeMenu = "mnuVerificaTermosGlossario";
    v.texto = QStringLiteral("&Termos do glossário");
    v.falha = [this](QByteArrayView pt, QByteArrayView en) { return falha(pt, en); };
    v.avisos = [this](QByteArrayView pt, QByteArrayView en) {
        QList<checks::Aviso> out;
        for (const QString& t : avisos(pt, en))
            out.append({checks::TermosGlossario, t});
        return out;
    };
    verificacoes->acrescentaVerificacao(std::move(v));
}

// ---- panel, menu and options -----------------------------------------------------------------

void Glossario::criaPainel() {
    m_dock = new QDockWidget(kTitulo, m_janela);
    m_dock->setObjectName(QStringLiteral("painelGlossario"));
    m_dock->setAccessibleName(QStringLiteral("Glossário"));
    m_lista = new QTreeWidget(m_dock);
    m_lista->setObjectName(QStringLiteral("lstGlossario"));
    m_lista->setAccessibleName(QStringLiteral("Termos do glossário na linha em inglês"));
    m_lista->setAccessibleDescription(
        QStringLiteral("Ctrl+Shift+G ou Enter insere a tradução escolhida na linha em português"));
    m_lista->setHeaderLabels({QStringLiteral("Termo"), QStringLiteral("Tradução"),
                              QStringLiteral("Nota"), QStringLiteral("Situação")});
    m_lista->setRootIsDecorated(false);
    m_lista->setUniformRowHeights(true);
    m_lista->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(m_lista, &QTreeWidget::itemActivated, this,
            [this] { guarded([&] { insereEscolhida(); }); });
    m_dock->setWidget(m_lista);
    m_janela->addDockWidget(Qt::BottomDockWidgetArea, m_dock);
    m_dock->hide();
}

// The menu is built first because leConfiguracao() sets the check mark on mnuUsar. Reading the
// settings is left to aoIniciar, since it may open the store, show the panel and start the loading
// thread.
void Glossario::criaMenu(MenusDaJanela& janela) {
    criaMenu(janela.menuProprio("mnuGlossario", QStringLiteral("&Glossário")));
    janela.aoIniciar([this] { leConfiguracao(); });
}

QMenu* Glossario::criaMenu(QMenu* menu) {
    mnuUsar = criaOpcao(menu, "mnuUsarGlossario", QStringLiteral("&Usar o glossário"));
    connect(mnuUsar, &QAction::triggered, this, [this] { guarded([&] { opcaoMudou(); }); });
    menu->addSeparator()->setObjectName(QStringLiteral("NGlossario1"));
    // Makes a command and its menu entry together, the entry named "mnu" plus the command's name,
    // as in "mnuactInserirTermo". The action is captured by copy because it runs long after this
    // method returned. Errors thrown by it end in guarded(). Commands start disabled and
    // setAtivo() enables them.
    auto comando = [&](const char* nome, const QString& texto, const QKeySequence& tecla,
                       auto f) {
        QAction* a = criaComando(m_janela, nome, texto, tecla);
        entradaDoComando(menu, (QByteArray("mnu") + nome).constData(), a);
        connect(a, &QAction::triggered, this, [this, f] { guarded([&] { f(); }); });
        a->setEnabled(false);
        return a;
    };
    actInserir = comando("actInserirTermo", QStringLiteral("&Inserir tradução do termo"),
                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G),
                         [this] { insereEscolhida(); });
    actAdicionar = comando("actAdicionarGlossario", QStringLiteral("&Adicionar ao glossário..."),
                           QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_G),
                           [this] { actAdicionarExecute(); });
    actProcurar = comando("actProcurarGlossario", QStringLiteral("&Procurar no glossário..."),
                          QKeySequence(), [this] { actProcurarExecute(); });
    menu->addSeparator()->setObjectName(QStringLiteral("NGlossario2"));
    actImportar = comando("actImportarGlossario", QStringLiteral("I&mportar glossário..."),
                          QKeySequence(), [this] {
                              const QString a = perguntaArquivo(
                                  m_janela, "dlgImportarGlossario", QFileDialog::AcceptOpen,
                                  QStringLiteral("Importar glossário"));
                              if (!a.isEmpty())
                                  informa(m_janela, "caixaRelatorioGlossario", importa(a));
                          });
    actExportar = comando("actExportarGlossario", QStringLiteral("&Exportar glossário..."),
                          QKeySequence(), [this] {
                              const QString a = perguntaArquivo(
                                  m_janela, "dlgExportarGlossario", QFileDialog::AcceptSave,
                                  QStringLiteral("Exportar glossário"));
                              if (!a.isEmpty())
                                  informa(m_janela, "caixaRelatorioGlossario", exporta(a));
                          });
    return menu;
}

// setChecked() does not emit triggered, so opcaoMudou() is not run and the value just read is not
// written back.
void Glossario::leConfiguracao() {
    mnuUsar->setChecked(
        m_config().ReadBool(chaves::Config, chaves::GlossarioAtivo, chaves::GlossarioAtivoPadrao));
    setAtivo(mnuUsar->isChecked());
}

void Glossario::opcaoMudou() {
    // The room follows the menu even when the settings file refuses the write.
    setAtivo(mnuUsar->isChecked());
    m_config().WriteBool(chaves::Config, chaves::GlossarioAtivo, mnuUsar->isChecked());
}

// Switches the whole feature, and does nothing when the state is already the one asked for.
// Switching on opens the store, reads the folder file and then indexes, at once or after the
// dictionaries load.
void Glossario::setAtivo(bool ativo) {
    if (ativo == m_ativo)
        return;
    m_ativo = ativo;
    if (mnuUsar)
        mnuUsar->setChecked(ativo);
    for (QAction* a : {actInserir, actAdicionar, actProcurar, actImportar, actExportar})
        if (a)
            a->setEnabled(ativo);
    Memo* en = m_paineis[Ingles]->mmoArq();
    Memo* faixa = m_sincronia->mmoComparacao();
    if (!ativo) {
        m_dock->hide();
        m_lista->clear();
        m_ocorrencias.clear();
        m_linhaMostrada = -1;
        m_inglesMostrado.clear();
        // The range runs from 0 for half of int's maximum, 1073741823 characters, so the length
        // need not be asked for; adding it to an offset of up to the same size still fits an int.
        for (Memo* m : {en, faixa})
            m->sublinha(SublinhadoGlossario, 0, std::numeric_limits<int>::max() / 2, false);
        en->acompanhaLinhas(false);
        // The index and lists go before the two notices below, so whoever reacts by calling
        // falha() or palavrasPortuguesas() already finds no terms.
        m_termos.reset();
        m_armazem.reset();
        m_proprias.clear();
        m_daPasta.clear();
        m_arquivoPasta.clear();
        if (m_verificacoes)
            m_verificacoes->externaMudou();
        emit palavrasPortuguesasMudaram();
        return;
    }
    // Blue, straight: it points a term out; the spelling's red squiggle says a word is wrong.
    const QColor azul(QStringLiteral("#2a6fdb"));
    for (Memo* m : {en, faixa})
        m->defineSublinhado(SublinhadoGlossario, azul, EstiloSublinhado::Reto);
    en->acompanhaLinhas(true);
    QStringList problemas;
    // A store that cannot be opened does not stop the switch-on: the folder's terms still work,
    // and adiciona() to the own store, importa() and exporta() refuse while m_armazem is null.
    try {
        m_armazem = std::make_unique<glossario::ArmazemGlossario>(m_caminhoArmazem);
        m_proprias = m_armazem->entradas();
    } catch (const Error& e) {
        m_armazem.reset();
        problemas << e.message();
    }
    leArquivoDaPasta();
    m_dock->show();
    if (!problemas.isEmpty())
        informa(m_janela, "caixaErroGlossario", problemas.join(QStringLiteral("\n\n")), true);
    // With the dictionaries kept from an earlier switch-on the lists are indexed now. Otherwise
    // dicionariosCarregados() makes the same two calls when the thread ends.
    if (m_lemIngles && m_lemPortugues) {
        recarrega();
        emit dicionariosProntos();
    } else {
        carregaDicionarios();
    }
}

// Own entries come first, then the folder's. Duplicates between the two are not merged here.
QList<Entrada> Glossario::entradas() const {
    return m_proprias + m_daPasta;
}

// Built on first use and given plain pointers to the lemmatizers, which this object owns. Call it
// only once both are loaded, and do not replace them while the index exists.
glossario::Termos& Glossario::termos() {
    if (!m_termos)
        m_termos = std::make_unique<glossario::Termos>(m_lemIngles.get(), m_lemPortugues.get());
    return *m_termos;
}

// Call it after any change to m_proprias or m_daPasta. The index is redefined first, because the
// panel, the marks and the check all read it. The word signal is sent even when the index is not
// ready, as palavrasPortuguesas() depends on the lists alone.
void Glossario::recarrega() {
    if (!pronto()) {
        emit palavrasPortuguesasMudaram();
        return;
    }
    termos().define(entradas());
    // The line and its text have not changed, but its terms may have; without this confereLinha()
    // would take the line as already shown and keep the old rows.
    m_linhaMostrada = -1;
    confereLinha();
    marcaIngles();
    marcaFaixa();
    if (m_verificacoes)
        m_verificacoes->externaMudou();
    emit palavrasPortuguesasMudaram();
}

// Only fills m_daPasta and m_arquivoPasta; the caller must run recarrega() afterwards. Both are
// cleared first, so an English text without a path leaves no terms from the previous folder.
void Glossario::leArquivoDaPasta() {
    m_daPasta.clear();
    m_arquivoPasta.clear();
    PainelIdioma* ingles = m_paineis[Ingles];
    if (!ingles->temCaminho())
        return;
    const QDir pasta = QFileInfo(ingles->caminho()).absoluteDir();
    for (const QString& nome : kArquivosDaPasta) {
        const QString caminho = pasta.filePath(nome);
        if (!QFileInfo::exists(caminho))
            continue;
        try {
            m_daPasta = glossario::leArquivo(caminho).entradas;
            // Set only after a successful read. If the file is refused the path stays empty, and
            // adiciona() then writes to the own store instead of over a file it could not read.
            m_arquivoPasta = caminho;
            emit mensagem(QStringLiteral("Glossário da pasta: %1 termos de %2")
                              .arg(m_daPasta.size())
                              .arg(QDir::toNativeSeparators(caminho)));
        } catch (const Error& e) {
            informa(m_janela, "caixaErroGlossario",
                    QStringLiteral("O glossário da pasta não foi lido e nenhum termo dele é "
                                   "usado.\n%1\n%2")
                        .arg(QDir::toNativeSeparators(caminho), e.message()),
                    true);
        }
        // The first name that exists settles it, even when reading fails: with both files present,
        // a broken glossario.tbx is reported and glossario.tsv is not tried.
        return;
    }
}

// ---- the current line ------------------------------------------------------------------------

void Glossario::confereLinha() {
    if (!pronto() || m_sincronia->FBloqueiaSincronia())
        return;
    Memo* en = m_paineis[Ingles]->mmoArq();
    const int linha = m_sincronia->FLinhaArq(Ingles);
    // A line outside the text counts as empty, which clears the list instead of reading past the
    // end.
    const QString texto = linha >= 0 && linha < en->count() ? en->getFullLine(linha) : QString();
    if (linha == m_linhaMostrada && texto == m_inglesMostrado)
        return;
    m_linhaMostrada = linha;
    m_inglesMostrado = texto;
    m_ocorrencias = termos().procura(texto);
    m_lista->clear();
    QTreeWidgetItem* primeira = nullptr;
    const QList<Entrada>& todas = termos().entradas();
    for (const Ocorrencia& o : m_ocorrencias) {
        // Positions are half-open: a stretch from 4 to 9 is five characters, and the row shows the
        // term as written in the line, not as in the entry.
        const QString termo = texto.mid(o.trecho.inicio, o.trecho.fim - o.trecho.inicio);
        for (int k : o.entradas) {
            // These numbers index the index's own list, so they hold only until the next define().
            const Entrada& e = todas[k];
            auto linhaDaLista = [&](const QString& traducao, bool proibida, bool preferida) {
                auto* item = new QTreeWidgetItem(m_lista);
                item->setText(ColTermo, termo);
                item->setText(ColTraducao, traducao);
                item->setText(ColNota, e.nota);
                item->setText(ColSituacao, proibida    ? QStringLiteral("proibida")
                                           : preferida ? QStringLiteral("preferida")
                                                       : QString());
                item->setData(ColTermo, PapelTraducao, traducao);
                item->setData(ColTermo, PapelInserivel, !proibida);
                if (proibida) {
                    QFont f = item->font(ColTraducao);
                    f.setStrikeOut(true);
                    item->setFont(ColTraducao, f);
                }
                if (!proibida && !primeira)
                    primeira = item;
            };
            // The first translation is the preferred one. An entry with translations A and B and
            // forbidden C gives three rows: A "preferida", B with no status, C struck out.
            for (qsizetype t = 0; t < e.traducoes.size(); ++t)
                linhaDaLista(e.traducoes[t], false, t == 0);
            for (const QString& p : e.proibidas)
                linhaDaLista(p, true, false);
        }
    }
    // The first row that may be inserted becomes current, so the shortcut works without touching
    // the list.
    if (primeira)
        m_lista->setCurrentItem(primeira);
    // Narrows what setAtivo() enabled: a line with no terms, or with forbidden translations only,
    // leaves nothing to insert.
    actInserir->setEnabled(primeira != nullptr);
    emit termosMostrados(linha);
}

bool Glossario::insereEscolhida() {
    if (!m_ativo)
        return false;
    QTreeWidgetItem* item = m_lista->currentItem();
    // With no current row, or a forbidden one, the first insertable row is used in its place.
    // False is returned when there is none, or when the Portuguese text is read-only.
    if (!item || !item->data(ColTermo, PapelInserivel).toBool()) {
        item = nullptr;
        for (int i = 0; i < m_lista->topLevelItemCount() && !item; ++i)
            if (m_lista->topLevelItem(i)->data(ColTermo, PapelInserivel).toBool())
                item = m_lista->topLevelItem(i);
    }
    if (!item)
        return false;
    Memo* pt = m_paineis[Portugues]->mmoArq();
    if (pt->isReadOnly())
        return false;
    const int inicio = pt->selStart();
    // Replaces the selection, or inserts at the caret when nothing is selected: start 12 and
    // length 0 give the empty range from 12 to 12.
    pt->replaceRange(inicio, inicio + pt->selLength(),
                     item->data(ColTermo, PapelTraducao).toString());
    return true;
}

// ---- marks ---------------------------------------------------------------------------------------

void Glossario::marcaIngles() {
    if (!pronto())
        return;
    Memo* en = m_paineis[Ingles]->mmoArq();
    if (en->count() == 0)
        return;
    const auto [de, ate] = en->linhasNaTela();
    for (int i = std::max(de, 0); i <= ate && i < en->count(); ++i) {
        const int inicio = en->lineIndex(i);
        const QString texto = en->getLine(i);
        // Old marks are cleared before the new ones, or a term edited away would stay underlined.
        // Positions found are relative to the line, so its start is added: a term at 3 in a line
        // starting at 120 is marked at 123.
        en->sublinha(SublinhadoGlossario, inicio, int(texto.size()), false);
        for (const Ocorrencia& o : termos().procura(texto))
            en->sublinha(SublinhadoGlossario, inicio + int(o.trecho.inicio),
                         int(o.trecho.fim - o.trecho.inicio));
    }
}

// Only the strip's first line, the English one, is marked; it starts at 0, so the positions found
// need no shift.
void Glossario::marcaFaixa() {
    if (!pronto())
        return;
    Memo* faixa = m_sincronia->mmoComparacao();
    const QString texto = faixa->getLine(0);
    faixa->sublinha(SublinhadoGlossario, 0, int(texto.size()), false);
    for (const Ocorrencia& o : termos().procura(texto))
        faixa->sublinha(SublinhadoGlossario, int(o.trecho.inicio),
                        int(o.trecho.fim - o.trecho.inicio));
}

// ---- the check -----------------------------------------------------------------------------------

bool Glossario::falha(QByteArrayView pt, QByteArrayView en) {
    if (!pronto() || !m_termos || m_termos->vazio() || en.isEmpty())
        return false;
    // The order turns round here: the check's callbacks take Portuguese first, this function
    // English first.
    return glossario::falha(*m_termos, en, pt);
}

QList<QString> Glossario::avisos(QByteArrayView pt, QByteArrayView en) {
    QList<QString> out;
    if (!pronto() || !m_termos)
        return out;
    const QString ingles = QString::fromUtf8(en);
    for (const glossario::Falha& f : glossario::confere(*m_termos, ingles, QString::fromUtf8(pt)))
        out << glossario::textoFalha(*m_termos, f, ingles);
    return out;
}

// ---- adding, searching, exchanging -------------------------------------------------------------

void Glossario::adiciona(const Entrada& bruta, bool naPasta) {
    Entrada e = bruta;
    e.ingles = glossario::umaLinha(e.ingles);
    for (QString& t : e.traducoes)
        t = glossario::umaLinha(t);
    // Drops translations left empty by the cleaning: "espada" and "" become "espada" alone. With
    // none left the entry is refused below.
    e.traducoes.removeAll(QString());
    e.nota = glossario::umaLinha(e.nota);
    if (e.ingles.isEmpty() || e.traducoes.isEmpty())
        throw Error(QStringLiteral("Um termo do glossário precisa do texto em inglês e de uma "
                                   "tradução."));
    if (naPasta && !m_arquivoPasta.isEmpty()) {
        // Read again first: a colleague may have changed the shared file since it was read.
        QList<Entrada> lista = glossario::leArquivo(m_arquivoPasta).entradas;
        lista.append(e);
        glossario::escreveArquivo(m_arquivoPasta, lista);
        // Taken only after the write succeeds, so a failed write leaves the terms in memory
        // unchanged.
        m_daPasta = lista;
        emit mensagem(QStringLiteral("“%1” gravado em %2")
                          .arg(e.ingles, QDir::toNativeSeparators(m_arquivoPasta)));
    } else {
        if (!m_armazem)
            throw Error(QStringLiteral("O glossário não está aberto."));
        m_armazem->adiciona(e);
        m_proprias = m_armazem->entradas();
        emit mensagem(QStringLiteral("“%1” adicionado ao glossário").arg(e.ingles));
    }
    recarrega();
}

// Searches part of the text, ignoring case, in the English and the translations; notes and
// forbidden translations are not looked at. "fire" finds "Fireball". Blank text gives no results,
// since an empty string would match everything.
QList<Entrada> Glossario::procura(const QString& texto) const {
    QList<Entrada> out;
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return out;
    for (const Entrada& e : entradas()) {
        bool sim = e.ingles.contains(t, Qt::CaseInsensitive);
        for (const QString& tr : e.traducoes)
            sim = sim || tr.contains(t, Qt::CaseInsensitive);
        if (sim)
            out << e;
    }
    return out;
}

// Imports into the own store, never the folder's file, and returns the report shown to the user.
// The list is read back from the store before indexing.
QString Glossario::importa(const QString& arquivo) {
    if (!m_armazem)
        throw Error(QStringLiteral("O glossário não está aberto."));
    const QString r = importaGlossario(*m_armazem, arquivo);
    m_proprias = m_armazem->entradas();
    recarrega();
    return r;
}

QString Glossario::exporta(const QString& arquivo) {
    if (!m_armazem)
        throw Error(QStringLiteral("O glossário não está aberto."));
    return exportaGlossario(*m_armazem, arquivo);
}

// The single words of the accepted translations, in lower case; forbidden ones are left out.
// "Espada Longa", split at 0 to 6 and 7 to 12, gives "espada" and "longa".
QSet<QString> Glossario::palavrasPortuguesas() const {
    QSet<QString> out;
    for (const Entrada& e : entradas())
        for (const QString& t : e.traducoes)
            for (const glossario::Trecho& p : glossario::palavras(t))
                out.insert(t.mid(p.inicio, p.fim - p.inicio).toLower());
    return out;
}

void Glossario::actAdicionarExecute() {
    if (!m_ativo)
        return;
    Memo* en = m_paineis[Ingles]->mmoArq();
    Memo* pt = m_paineis[Portugues]->mmoArq();
    Memo* faixa = m_sincronia->mmoComparacao();
    // The selections, from the panes or from the strip's lines. A whole line selected is how
    // the window shows the line it went to, not a term.
    auto termo = [](Memo* m, int linha) {
        const QString s = m->selectedText();
        return s.trimmed() == m->getFullLine(linha).trimmed() ? QString() : s;
    };
    QString ingles = termo(en, en->lineFromChar(-1));
    // The strip is asked only when the pane gave nothing, and only on the matching line: 0 for
    // English, 2 for Portuguese.
    if (ingles.isEmpty() && faixa->lineFromChar(-1) == 0)
        ingles = termo(faixa, 0);
    QString portugues = termo(pt, pt->lineFromChar(-1));
    if (portugues.isEmpty() && faixa->lineFromChar(-1) == 2)
        portugues = termo(faixa, 2);

    auto* dlg = new QDialog(m_janela);
    dlg->setObjectName(QStringLiteral("dlgAdicionarGlossario"));
    dlg->setWindowTitle(QStringLiteral("Adicionar ao glossário"));
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    auto* form = new QFormLayout;
    auto campo = [&](const char* nome, const QString& rotulo, const QString& valor) {
        auto* e = new QLineEdit(glossario::umaLinha(valor), dlg);
        e->setObjectName(QLatin1String(nome));
        auto* l = new QLabel(rotulo, dlg);
        l->setBuddy(e);
        // Screen readers get the label without its mnemonic and colon: "&Inglês:" becomes
        // "Inglês".
        e->setAccessibleName(QString(rotulo).remove(u'&').remove(u':'));
        form->addRow(l, e);
        return e;
    };
    QLineEdit* edIngles = campo("edtInglesGlossario", QStringLiteral("&Inglês:"), ingles);
    QLineEdit* edPortugues = campo("edtPortuguesGlossario", QStringLiteral("&Português:"), portugues);
    QLineEdit* edNota = campo("edtNotaGlossario", QStringLiteral("&Nota:"), QString());
    auto* pasta = new QCheckBox(
        QStringLiteral("Gravar no glossário da &pasta (%1)").arg(QFileInfo(m_arquivoPasta).fileName()),
        dlg);
    pasta->setObjectName(QStringLiteral("chkPastaGlossario"));
    // The choice is offered, already ticked, only when a folder file was read; otherwise the term
    // goes to the own store.
    pasta->setVisible(!m_arquivoPasta.isEmpty());
    pasta->setChecked(!m_arquivoPasta.isEmpty());
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dlg);
    botoes->setObjectName(QStringLiteral("botoesAdicionarGlossario"));
    auto* layout = new QVBoxLayout(dlg);
    layout->addLayout(form);
    layout->addWidget(pasta);
    layout->addWidget(botoes);
    auto atualiza = [=] {
        botoes->button(QDialogButtonBox::Ok)
            ->setEnabled(!edIngles->text().trimmed().isEmpty() &&
                         !edPortugues->text().trimmed().isEmpty());
    };
    connect(edIngles, &QLineEdit::textChanged, dlg, atualiza);
    connect(edPortugues, &QLineEdit::textChanged, dlg, atualiza);
    atualiza();
    connect(botoes, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
    // The widgets are captured by copy because open() returns while the dialog is still up. They
    // belong to the dialog, which is also the connection's context, so they live as long as this
    // can run.
    connect(botoes, &QDialogButtonBox::accepted, dlg, [=, this] {
        Entrada e;
        e.ingles = edIngles->text();
        e.traducoes = {edPortugues->text()};
        e.nota = edNota->text();
        // A refusal keeps the dialog open with what was typed.
        if (guarded([&] { adiciona(e, pasta->isVisible() && pasta->isChecked()); }))
            dlg->accept();
    });
    (ingles.isEmpty() ? edIngles : edPortugues)->setFocus();
    dlg->open();
}

void Glossario::actProcurarExecute() {
    if (!m_ativo)
        return;
    // One search window at a time: a second call brings the open one forward with what was typed
    // in it.
    if (auto* aberto = m_janela->findChild<QDialog*>(QStringLiteral("dlgProcurarGlossario"))) {
        aberto->raise();
        aberto->activateWindow();
        return;
    }
    auto* dlg = new QDialog(m_janela);
    dlg->setObjectName(QStringLiteral("dlgProcurarGlossario"));
    dlg->setWindowTitle(QStringLiteral("Procurar no glossário"));
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(dlg);
    auto* rotulo = new QLabel(QStringLiteral("&Termo ou tradução:"), dlg);
    auto* edit = new QLineEdit(dlg);
    edit->setObjectName(QStringLiteral("edtProcuraGlossario"));
    edit->setAccessibleName(QStringLiteral("Termo ou tradução"));
    rotulo->setBuddy(edit);
    auto* lista = new QTreeWidget(dlg);
    lista->setObjectName(QStringLiteral("lstProcuraGlossario"));
    lista->setAccessibleName(QStringLiteral("Termos encontrados"));
    lista->setHeaderLabels({QStringLiteral("Inglês"), QStringLiteral("Traduções"),
                            QStringLiteral("Proibidas"), QStringLiteral("Nota")});
    lista->setRootIsDecorated(false);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Close, dlg);
    connect(botoes, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
    layout->addWidget(rotulo);
    layout->addWidget(edit);
    layout->addWidget(lista);
    layout->addWidget(botoes);
    // The list is rebuilt at each keystroke from the entries themselves, not the index, so
    // searching also works while the dictionaries load.
    connect(edit, &QLineEdit::textChanged, dlg, [this, lista](const QString& t) {
        lista->clear();
        for (const Entrada& e : procura(t)) {
            auto* item = new QTreeWidgetItem(lista);
            item->setText(0, e.ingles);
            item->setText(1, e.traducoes.join(QStringLiteral("; ")));
            item->setText(2, e.proibidas.join(QStringLiteral("; ")));
            item->setText(3, e.nota);
        }
    });
    dlg->resize(560, 360);
    dlg->open();
}

} // namespace vr
