// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/comandos.h"
#include "ui/memory/memoriatraducao.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/memory/abertura.h"
#include "core/memory/repeticoes.h"
#include "core/panes/companheiros.h"
#include "core/settings/chaves.h"
#include "core/settings/inifile.h"
#include "core/text/linhaunica.h"
#include "core/tools/traducao.h"
#include "ui/memory/dialogopesquisa.h"
#include "ui/memory/importacaotmx.h"
#include "ui/memory/painelsugestoes.h"
#include "ui/memory/textomemoria.h"
#include "ui/panes/painelidioma.h"
#include "ui/platform/dialogoarquivo.h"
#include "ui/platform/errorbox.h"
#include "ui/platform/memo.h"
#include "ui/sync/sincroniapaineis.h"

namespace vr {

using memoria::Correspondencia;
using memoria::Par;
using namespace textomemoria;

namespace {

// Joins the translation memory to the language panes: suggestions for the current entry, pairs
// kept at a save, repeated lines filled, and search and TMX commands. Caret moves and edits reach
// confereLinha, which restarts a timer; the timer asks the service, and the answer returns by
// signal to mostraSugestoes. servico() creates the service at first use. criaMenu must run before
// leConfiguracao, which sets the actions it makes, and m_preenchendo keeps line following quiet
// while the room itself rewrites the Portuguese pane.
const QString kTitulo = QStringLiteral("Memória de tradução");

// Outside text cut to a length a message line can hold.
QString curto(const QString& texto, int maximo = 60) {
    // Breaks are marked first, so the limit counts the characters shown. With the limit at 60, a
    // text of 100 becomes its first 59 plus the ellipsis.
    const QString t = linhaunica::comMarcaDeQuebra(texto);
    return t.size() > maximo ? t.left(maximo - 1) + QChar(0x2026) : t;
}


} // namespace

// Makes the panel and the connections but not the menu, so a slot that can run before criaMenu()
// must test its actions for null.
MemoriaTraducao::MemoriaTraducao(const Paineis& paineis,
                                 SincroniaPaineis* sincronia, QMainWindow* janela,
                                 QString caminhoMemoria, std::function<IniFile&()> config)
    : QObject(janela), m_paineis(paineis), m_sincronia(sincronia), m_janela(janela),
      m_caminho(std::move(caminhoMemoria)), m_config(std::move(config)) {
    setObjectName(QStringLiteral("memoriaTraducao"));
    m_importacaoTmx = new ImportacaoTmx(m_janela, this);
    criaPainel();

    // The tracked line is the coordinator's: it says when it moved (a key, a click, a command
    // such as going to a line), in whatever order the rooms were connected. An edit may change
    // the English text of the line without moving it. The check reads one line and returns when
    // nothing changed, so it is cheap enough for every one of them.
    auto confere = [this] {
        // Both uses need the line followed: the panel for its lookup, the automatic filling to
        // learn which line was left.
        if (m_dock->isVisible() || (mnuPreencheAuto && mnuPreencheAuto->isChecked()))
            guarded([&] { confereLinha(); });
    };
    connect(m_sincronia, &SincroniaPaineis::linhaRastreada, this, [confere](Idioma i, int) {
        if (i == Portugues)
            confere();
    });
    // A new text in a pane is no line the translator left: its line numbers are another
    // text's.
    auto novoTexto = [this, confere] {
        // With -1 as the former line, confereLinha() records the new position without filling
        // anything for the old one.
        m_linhaAtual = -1;
        confere();
    };
    for (PainelIdioma* p : m_paineis) {
        connect(p, &PainelIdioma::alterado, this, confere);
        connect(p, &PainelIdioma::carregado, this, novoTexto);
        connect(p, &PainelIdioma::fechado, this, novoTexto);
        // A rewrite started by preencheRepeticoes() is left out: it fills lines in place, so the
        // remembered line number still holds.
        connect(p, &PainelIdioma::reescritaTerminada, this, [this, novoTexto] {
            if (!m_preenchendo)
                novoTexto();
        });
    }
    for (Idioma i : Idiomas) {
        // A save refreshes the mark of an English or Spanish file; a Portuguese save goes on to
        // store the pairs in painelSalvo().
        connect(m_paineis[i], &PainelIdioma::salvo, this, [this, i] {
            guarded([&] {
                marcaArquivo(i);
                painelSalvo(i);
            });
        });
        connect(m_paineis[i], &PainelIdioma::carregado, this,
                [this, i] { guarded([&] { marcaArquivo(i); }); });
        // The mark goes with the file, so it cannot vouch for whatever is opened in the pane next.
        connect(m_paineis[i], &PainelIdioma::fechado, this, [this, i] { m_marcas[i] = {}; });
    }
    m_pedido = new QTimer(this);
    // One shot, and start() on a running timer begins the wait again, so a burst of moves ends in
    // a single lookup for the last line.
    m_pedido->setSingleShot(true);
    m_pedido->setInterval(EsperaConsultaMs);
    connect(m_pedido, &QTimer::timeout, this, [this] {
        // Tested again on firing: during the wait the panel may have been hidden or the entry
        // moved to a blank line.
        if (m_dock->isVisible() && !m_inglesPedido.trimmed().isEmpty())
            servico().procura(memoria::Alvo::Portugues, m_inglesPedido, m_limiar, MaximoSugestoes);
    });
}

MemoriaTraducao::~MemoriaTraducao() = default;

QDockWidget* MemoriaTraducao::painel() const {
    return m_dock;
}

// Creates the service and connects its signals on the first call, then returns the same object. A
// session that never looks up, saves pairs or opens the search does not start the memory.
memoria::ServicoMemoria& MemoriaTraducao::servico() {
    if (!m_servico) {
        // The opener captures its own copy of the path instead of this, so it does not depend on
        // the room when the service runs it.
        const QString caminho = m_caminho;
        m_servico = std::make_unique<memoria::ServicoMemoria>(
            [caminho] { return memoria::abreArmazem(caminho); });
        connect(m_servico.get(), &memoria::ServicoMemoria::encontradas, this,
                [this](quint64, const QString& ingles, const QList<Correspondencia>& l) {
                    mostraSugestoes(ingles, l);
                });
        connect(m_servico.get(), &memoria::ServicoMemoria::aviso, this,
                [this](const QString& m) { avisa(m); });
        connect(m_servico.get(), &memoria::ServicoMemoria::estadoMudou, this,
                [this](memoria::Armazem::Estado e) {
                    switch (e) {
                    case memoria::Armazem::Estado::Pronto:
                        // Being ready clears the status line, which removes an earlier notice of a
                        // read-only or unavailable memory.
                        poeEstado(QString());
                        break;
                    case memoria::Armazem::Estado::SomenteLeitura:
                        poeEstado(QStringLiteral("Memória somente para leitura."));
                        break;
                    case memoria::Armazem::Estado::Indisponivel:
                        poeEstado(QStringLiteral("Memória indisponível."));
                        break;
                    }
                });
        connect(m_servico.get(), &memoria::ServicoMemoria::gravado, this,
                [this](const memoria::Gravacao& g) {
                    avisaDesalinhado(g);
                    emit gravado();
                });
        connect(m_servico.get(), &memoria::ServicoMemoria::parAlterado, this, [this](bool ok) {
            // Failure is told here, but the lookup and the signal below follow in both cases, so
            // what is shown is read again from the memory.
            if (!ok)
                poeEstado(QStringLiteral("O par não pôde ser mudado na memória."));
            // The panel asks again for the line it shows.
            if (m_dock->isVisible() && !m_inglesPedido.trimmed().isEmpty())
                m_pedido->start();
            // An existing search dialog listens to this and repeats its search.
            emit parAlterado(ok);
        });
        auto relatorio = [this](const QString& titulo, const QString& caminho,
                                const memoria::RelatorioTmx& r) {
            const QString texto = QStringLiteral("%1\n%2\n\n%3")
                                      .arg(titulo, QDir::toNativeSeparators(caminho), r.texto());
            // A cancelled import has not succeeded, yet it is what the user asked for, so it gets
            // the information icon and not the warning.
            auto* box = new QMessageBox(r.ok || r.cancelado ? QMessageBox::Information
                                                            : QMessageBox::Warning,
                                        kTitulo, texto, QMessageBox::Ok, m_janela);
            box->setObjectName(QStringLiteral("caixaRelatorioTmx"));
            // The text holds a path and the service's own report; as plain text, markup-like
            // characters in them appear as written.
            box->setTextFormat(Qt::PlainText);
            box->setAttribute(Qt::WA_DeleteOnClose);
            // open() returns at once, so the service's signal handler does not wait for the user
            // to answer.
            box->open();
            emit tmxConcluido(texto);
        };
        connect(m_servico.get(), &memoria::ServicoMemoria::importado, this,
                [this, relatorio](const QString& c, const memoria::RelatorioTmx& r) {
                    // terminou() must be called for each report, even one that is not shown: it
                    // ends the running state and enables the command again. When it returns false,
                    // tmxConcluido is not emitted either.
                    if (m_importacaoTmx->terminou())
                        relatorio(QStringLiteral("Importação de TMX"), c, r);
                });
        connect(m_servico.get(), &memoria::ServicoMemoria::exportado, this,
                [relatorio](const QString& c, const memoria::RelatorioTmx& r) {
                    relatorio(QStringLiteral("Exportação de TMX"), c, r);
                });
    }
    return *m_servico;
}

// ---------------------------------------------------------------------------------------------
// Panel, menu and options

void MemoriaTraducao::criaPainel() {
    m_dock = new PainelSugestoes(kTitulo, m_janela);
    m_lista = m_dock->lista();
    // The panel speaks in row numbers, which are positions in m_sugestoes; mostraSugestoes() fills
    // both from the same list to keep them in step.
    connect(m_dock, &PainelSugestoes::ativada, this,
            [this](int k) { guarded([&] { aplicaSugestao(k); }); });
    connect(m_dock, &PainelSugestoes::corrigir, this, [this](int k) {
        // The row is checked against the current list, which may have become shorter or empty
        // since the panel drew it.
        if (k < m_sugestoes.size())
            guarded([&] { corrigePar(m_sugestoes[k].par); });
    });
    connect(m_dock, &PainelSugestoes::apagar, this, [this](int k) {
        if (k < m_sugestoes.size())
            guarded([&] { apagaPar(m_sugestoes[k].par); });
    });
    m_janela->addDockWidget(Qt::BottomDockWidgetArea, m_dock);
    // Stays hidden until leConfiguracao() has read whether the user wants it.
    m_dock->hide();
}

void MemoriaTraducao::criaMenu(MenusDaJanela& menus) {
    criaMenu(menus.menuProprio("mnuMemoria", QStringLiteral("&Memória")));
    // Reading the settings is put off to start-up and registered after the menu is built, because
    // it checks the menu's actions.
    menus.aoIniciar([this] { leConfiguracao(); });
}

QMenu* MemoriaTraducao::criaMenu(QMenu* menu) {
    auto opcao = [&](const char* nome, const QString& texto) {
        QAction* a = menu->addAction(texto);
        a->setObjectName(QLatin1String(nome));
        a->setCheckable(true);
        // triggered comes from the user and not from setChecked(), so leConfiguracao() can set the
        // boxes without writing the settings back.
        connect(a, &QAction::triggered, this, [this] { guarded([&] { opcaoMudou(); }); });
        return a;
    };
    auto comando = [&](const char* nome, const QString& texto, const QKeySequence& tecla,
                       void (MemoriaTraducao::*f)()) {
        auto* a = new QAction(texto, m_janela);
        a->setObjectName(QLatin1String(nome));
        a->setShortcut(tecla);
        a->setShortcutContext(Qt::WindowShortcut);
        // Added to the window as well as to the menu, so the shortcut belongs to the window
        // itself.
        m_janela->addAction(a);
        menu->addAction(a);
        connect(a, &QAction::triggered, this, [this, f] { guarded([&] { (this->*f)(); }); });
        return a;
    };
    mnuMostraMemoria = opcao("mnuMostraMemoria", QStringLiteral("&Mostrar memória de tradução"));
    mnuGuardaMemoria =
        opcao("mnuGuardaMemoria", QStringLiteral("&Guardar traduções na memória ao salvar"));
    mnuPreencheAuto =
        opcao("mnuPreencheRepeticoesAuto", QStringLiteral("Preencher repetições &automaticamente"));
    menu->addSeparator()->setObjectName(QStringLiteral("NMemoria1"));
    actPreencherRepeticoes =
        comando("actPreencherRepeticoes", QStringLiteral("&Preencher repetições"),
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L),
                &MemoriaTraducao::actPreencherRepeticoesExecute);
    actProcurarMemoria = comando("actProcurarMemoria", QStringLiteral("P&rocurar na memória..."),
                                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M),
                                 &MemoriaTraducao::actProcurarMemoriaExecute);
    menu->addSeparator()->setObjectName(QStringLiteral("NMemoria2"));
    actImportarTmx = comando("actImportarTmx", QStringLiteral("&Importar TMX..."), QKeySequence(),
                             &MemoriaTraducao::actImportarTmxExecute);
    // Handed over so that the import can disable the command while it runs.
    m_importacaoTmx->setComando(actImportarTmx);
    actExportarTmx = comando("actExportarTmx", QStringLiteral("&Exportar TMX..."), QKeySequence(),
                             &MemoriaTraducao::actExportarTmxExecute);
    // Ctrl+1 ... Ctrl+5: window commands, so they work from any editor; not in the menu.
    for (int k = 0; k < MaximoSugestoes; ++k) {
        auto* a = new QAction(QStringLiteral("Usar sugestão %1 da memória").arg(k + 1), m_janela);
        a->setObjectName(QStringLiteral("actSugestaoMemoria%1").arg(k + 1));
        // Qt's digit keys follow one another, so k = 0 gives Ctrl+1 and k = 4 gives Ctrl+5.
        a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + k)));
        a->setShortcutContext(Qt::WindowShortcut);
        // Without a suggestion the key has nothing to put in; mostraSugestoes() enables as many as
        // there are rows.
        a->setEnabled(false);
        m_janela->addAction(a);
        connect(a, &QAction::triggered, this, [this, k] { guarded([&] { aplicaSugestao(k); }); });
        actSugestao[size_t(k)] = a;
    }
    return menu;
}

void MemoriaTraducao::leConfiguracao() {
    IniFile& ini = m_config();
    // The threshold is held within 1 to 100 whatever the settings file says: 0 becomes 1 and 150
    // becomes 100.
    m_limiar = std::clamp(
        ini.ReadInteger(chaves::Config, chaves::LimiarMemoria, chaves::LimiarMemoriaPadrao), 1,
        100);
    mnuMostraMemoria->setChecked(
        ini.ReadBool(chaves::Config, chaves::MostraMemoria, chaves::MostraMemoriaPadrao));
    mnuGuardaMemoria->setChecked(
        ini.ReadBool(chaves::Config, chaves::GuardaMemoria, chaves::GuardaMemoriaPadrao));
    mnuPreencheAuto->setChecked(ini.ReadBool(chaves::Config, chaves::PreencheRepeticoesAuto,
                                             chaves::PreencheRepeticoesAutoPadrao));
    // Comes last because mostraPainel() also reads the automatic filling box to decide whether to
    // follow the line.
    mostraPainel(mnuMostraMemoria->isChecked());
}

// Runs for whichever option was toggled and writes all three. mostraPainel() is needed even when
// only the automatic filling changed, as that may start the line following.
void MemoriaTraducao::opcaoMudou() {
    IniFile& ini = m_config();
    ini.WriteBool(chaves::Config, chaves::MostraMemoria, mnuMostraMemoria->isChecked());
    ini.WriteBool(chaves::Config, chaves::GuardaMemoria, mnuGuardaMemoria->isChecked());
    ini.WriteBool(chaves::Config, chaves::PreencheRepeticoesAuto, mnuPreencheAuto->isChecked());
    mostraPainel(mnuMostraMemoria->isChecked());
}

void MemoriaTraducao::mostraPainel(bool visivel) {
    m_dock->setVisible(visivel);
    for (QAction* a : actSugestao)
        a->setEnabled(visivel && m_lista->topLevelItemCount() > 0);
    // Automatic filling keeps the line watched even with the panel hidden.
    const bool vigia = visivel || mnuPreencheAuto->isChecked();
    if (!visivel) {
        // Hiding drops the waiting lookup, the rows and the remembered query. The -1 and the empty
        // text make the next showing look like a new line to confereLinha(), which then asks
        // again.
        m_pedido->stop();
        m_lista->clear();
        m_sugestoes.clear();
        m_consultaMostrada.clear();
        m_linhaPedida = -1;
        m_inglesPedido.clear();
    }
    // The line the translator is on now is the one a later move leaves.
    m_linhaAtual = -1;
    // Run at once so that the current entry gets its suggestions, or becomes the starting line,
    // without waiting for a move.
    if (vigia)
        confereLinha();
}

// ---------------------------------------------------------------------------------------------
// Following the entry

QString MemoriaTraducao::textoIngles(int linha) const {
    Memo* en = m_paineis[Ingles]->mmoArq();
    // The Portuguese text may have more lines than the English one; a line with no English beside
    // it gives an empty text, which leads to no lookup.
    if (linha < 0 || linha >= en->count())
        return QString();
    return en->getFullLine(linha);
}

// Does two separate jobs: it notices which line was left, for the automatic filling, and which
// English text is current, for the panel. Calling it with nothing changed costs a comparison.
void MemoriaTraducao::confereLinha() {
    // Caret moves made by the synchronisation or by the room's own rewrite are not the translator
    // leaving a line.
    if (m_sincronia->FBloqueiaSincronia() || m_preenchendo)
        return;
    const int linha = m_sincronia->FLinhaArq(Portugues);
    if (linha != m_linhaAtual) {
        const int anterior = m_linhaAtual;
        m_linhaAtual = linha;
        // Filled once the event that moved the caret is over: the rewrite must not run
        // inside an editor's own key or mouse handling.
        if (anterior >= 0 && mnuPreencheAuto->isChecked())
            QTimer::singleShot(0, this,
                               [this, anterior] { guarded([&] { saiuDaLinha(anterior); }); });
    }
    // The filling above works without the panel; the lookup below has nowhere to show its result.
    if (!m_dock->isVisible())
        return;
    const QString ingles = textoIngles(linha);
    // Both are compared: an edit to the English changes the text on the same line, and a move may
    // land on another line with the same text.
    if (linha == m_linhaPedida && ingles == m_inglesPedido)
        return;
    m_linhaPedida = linha;
    m_inglesPedido = ingles;
    // A blank line clears the panel without starting the service. If the timer still runs for the
    // former line, it finds this blank text and asks nothing.
    if (ingles.trimmed().isEmpty()) {
        mostraSugestoes(ingles, {});
        return;
    }
    // Asked once the entry rests for a moment: a key held down walks through many lines, and
    // a lookup started for each would only take the processor from the editors.
    m_pedido->start();
}

void MemoriaTraducao::mostraSugestoes(const QString& ingles, const QList<Correspondencia>& l) {
    // An answer for an English text no longer on the current entry (edited meanwhile) waits
    // for the answer already asked for.
    if (ingles != m_inglesPedido || !m_dock->isVisible())
        return;
    m_sugestoes = l;
    // Kept so that aplicaSugestao() can tell whether the rows still belong to the line under the
    // caret.
    m_consultaMostrada = ingles;
    m_dock->mostra(l);
    poeEstado(l.isEmpty() ? QStringLiteral("Nenhuma sugestão para esta linha.") : QString());
    // With two suggestions, Ctrl+1 and Ctrl+2 work and the remaining keys are disabled.
    for (int k = 0; k < MaximoSugestoes; ++k)
        actSugestao[size_t(k)]->setEnabled(k < l.size());
    emit sugestoesMostradas(ingles);
}

// Puts suggestion k (counted from 0) in place of the current Portuguese line. Returns false,
// changing nothing, when the index, the panel or the line does not fit.
bool MemoriaTraducao::aplicaSugestao(int k) {
    if (k < 0 || k >= m_sugestoes.size() || !m_dock->isVisible())
        return false;
    // The suggestions must be for the English line of the entry the translator is on.
    const int linha = m_sincronia->FLinhaArq(Portugues);
    // Between a caret move and the new answer, the panel still shows the former line's rows. A key
    // pressed in that gap would put them on the wrong entry, so the English texts must match.
    if (textoIngles(linha) != m_consultaMostrada)
        return false;
    Memo* pt = m_paineis[Portugues]->mmoArq();
    if (linha >= pt->linhasDoEditor())
        return false;
    // One change, one step of the undo history; the pane, the strip and the marks follow it
    // as they follow typing. A line stays one line, whatever the memory holds.
    pt->putLine(linha, linhaunica::emUmaLinha(m_sugestoes[k].par.traducao));
    return true;
}

// For a pair chosen in the search dialog. Unlike aplicaSugestao() it does not compare the English
// texts, since the user picked the pair for this line by hand.
bool MemoriaTraducao::insereNaLinha(const QString& traducao) {
    const int linha = m_sincronia->FLinhaArq(Portugues);
    Memo* pt = m_paineis[Portugues]->mmoArq();
    if (linha < 0 || linha >= pt->linhasDoEditor())
        return false;
    pt->putLine(linha, linhaunica::emUmaLinha(traducao));
    m_sincronia->AtualizaLinha(Portugues, linha);
    return true;
}

// Returns before the user answers; the deletion happens in the handler, and its result comes back
// through parAlterado.
void MemoriaTraducao::apagaPar(const memoria::Par& par, QWidget* sobre) {
    auto* box = new QMessageBox(
        QMessageBox::Question, kTitulo,
        QStringLiteral("Apagar da memória este par?\n\nInglês: %1\n%2: %3")
            .arg(curto(par.ingles, 200), nomeAlvo(par.alvo), curto(par.traducao, 200)),
        QMessageBox::Yes | QMessageBox::No, sobre ? sobre : m_janela);
    box->setObjectName(QStringLiteral("caixaApagarPar"));
    box->setTextFormat(Qt::PlainText);
    // No is the default, so Enter pressed by habit deletes nothing.
    box->setDefaultButton(QMessageBox::No);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The pair is captured by value: the suggestion it came from may be replaced while the
    // question is up.
    connect(box, &QMessageBox::finished, this, [this, box, par](int) {
        if (box->clickedButton() == box->button(QMessageBox::Yes))
            servico().apaga(par);
    });
    box->open();
}

void MemoriaTraducao::corrigePar(const memoria::Par& par, QWidget* sobre) {
    auto* dlg = new QInputDialog(sobre ? sobre : m_janela);
    dlg->setObjectName(QStringLiteral("dlgCorrigirPar"));
    dlg->setWindowTitle(QStringLiteral("Corrigir tradução na memória"));
    dlg->setLabelText(QStringLiteral("Tradução de \"%1\":").arg(curto(par.ingles)));
    // The field holds a single line, so breaks in the stored translation are turned into one line
    // before it is shown.
    dlg->setTextValue(linhaunica::emUmaLinha(par.traducao));
    dlg->setOkButtonText(QStringLiteral("Corrigir"));
    dlg->setCancelButtonText(QStringLiteral("Cancelar"));
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    // The English text is part of the label; without this, text that looks like markup would be
    // rendered instead of shown.
    if (auto* rotulo = dlg->findChild<QLabel*>())
        rotulo->setTextFormat(Qt::PlainText);
    connect(dlg, &QInputDialog::textValueSelected, this, [this, par](const QString& texto) {
        const QString nova = linhaunica::emUmaLinha(texto);
        // An empty correction or an unchanged text sends nothing to the memory, so neither can
        // blank a pair by accident.
        if (!nova.trimmed().isEmpty() && nova != par.traducao)
            servico().corrige(par, nova);
    });
    dlg->open();
}

// Tells the user when a save stored the pairs only up to some line because the files have
// different numbers of lines. It says nothing when neither language was cut.
void MemoriaTraducao::avisaDesalinhado(const memoria::Gravacao& g) {
    QStringList partes;
    auto parte = [&](int corte, const QString& idioma) {
        // A negative cut means this language has nothing to report.
        if (corte < 0)
            return;
        partes << (corte == 0   ? QStringLiteral("nenhuma linha do %1 foi guardada").arg(idioma)
                   : corte == 1 ? QStringLiteral("só a linha 1 do %1 foi guardada").arg(idioma)
                                : QStringLiteral("só as linhas 1 a %1 do %2 foram guardadas")
                                      .arg(corte)
                                      .arg(idioma));
    };
    parte(g.desalinhadaPortugues, QStringLiteral("português"));
    parte(g.desalinhadaEspanhol, QStringLiteral("espanhol"));
    if (partes.isEmpty())
        return;
    const QString texto = QStringLiteral("Memória: números de linhas diferentes; ") +
                          partes.join(QStringLiteral("; ")) + u'.';
    // The panel may be hidden, so the same text also goes out as a message.
    poeEstado(texto);
    emit mensagem(texto);
}

// ---------------------------------------------------------------------------------------------
// Saving

void MemoriaTraducao::painelSalvo(Idioma i) {
    // The pairs are stored when the Portuguese file is saved; saving another pane reaches this and
    // stops.
    if (i != Portugues || !mnuGuardaMemoria || !mnuGuardaMemoria->isChecked())
        return;
    PainelIdioma* pt = m_paineis[Portugues];
    PainelIdioma* en = m_paineis[Ingles];
    PainelIdioma* es = m_paineis[Espanhol];
    // Without an English file, or with an empty one, there is nothing to pair the lines with.
    if (!en->temCaminho() || en->count() == 0)
        return;
    // The English pane must hold this file's companion when the file's name says which one
    // it is; a name without the marker pairs with whatever English file is open beside it.
    const QString nomePt = pt->caminho();
    if (companheiros::hasMarker(QFileInfo(nomePt).fileName(), Portugues)) {
        const std::optional<QString> par = companheiros::companionToOpen(nomePt, Portugues, Ingles);
        // Compared as absolute paths, so one file named in two ways still matches. When no
        // companion is found the open English file is accepted.
        if (par &&
            QFileInfo(*par).absoluteFilePath() != QFileInfo(en->caminho()).absoluteFilePath())
            return;
    }
    // The save does not wait for the memory, and hands it its texts without copying them
    // where it can: what it has just written is read back from the file on the memory's
    // writing thread, and so is the English (Spanish) text when its pane holds its file as it
    // was loaded or saved, which the file's mark tells. The files are opened here, so later
    // saves replacing them change nothing of what is read. Any other text is copied out of
    // its editor now: typing after the save must not reach the memory as part of it.
    auto texto = [this](Idioma i) -> memoria::TextoSalvo {
        PainelIdioma* p = m_paineis[i];
        // An edited pane, or one without a file, cannot be read from disk and is copied from the
        // editor at the end.
        if (!p->FModArq() && p->temCaminho()) {
            std::optional<memoria::MarcaArquivo> marca;
            // The Portuguese file was written a moment ago, so it needs no mark. For the others, a
            // mark taken for a different path proves nothing, and the editor's text is used.
            if (i != Portugues) {
                if (m_marcas[i].caminho != p->caminho())
                    return p->mmoArq()->utf8Text();
                marca = m_marcas[i].marca;
            }
            // If the file cannot be taken this way, control falls through to the copy from the
            // editor, so the save still has its text.
            if (std::optional<memoria::TextoSalvo> t =
                    memoria::TextoSalvo::abre(p->caminho(), marca, p->formato()))
                return std::move(*t);
        }
        return p->mmoArq()->utf8Text();
    };
    // Spanish is optional: without a file or lines an empty text goes in its place, and the
    // English and Portuguese are stored all the same.
    const memoria::TextoSalvo espanhol =
        es->temCaminho() && es->count() > 0 ? texto(Espanhol) : memoria::TextoSalvo();
    // The pairs are filed under the bare file name, without its folder.
    servico().guardaSalvamento(texto(Ingles), texto(Portugues), espanhol,
                               QFileInfo(nomePt).fileName());
}

void MemoriaTraducao::marcaArquivo(Idioma i) {
    // Only while the pairs are kept at saves: with the option off the room touches no file.
    if (i == Portugues || !mnuGuardaMemoria || !mnuGuardaMemoria->isChecked() ||
        !m_paineis[i]->temCaminho()) {
        // An empty mark never matches a pane's path, so painelSalvo() copies the text instead.
        // That is also the state after the option is switched on with files already open, until
        // the next load or save.
        m_marcas[i] = {};
        return;
    }
    // Path and mark are stored together, because painelSalvo() checks the path before it relies on
    // the mark.
    m_marcas[i] = {m_paineis[i]->caminho(), memoria::MarcaArquivo::de(m_paineis[i]->caminho())};
}

// ---------------------------------------------------------------------------------------------
// Repeated lines

int MemoriaTraducao::preencheRepeticoes(int linha) {
    // Fills the lines that repeat the English of line `linha` and returns how many there were; 0
    // also covers a line missing from either text.
    PainelIdioma* pt = m_paineis[Portugues];
    Memo* mEn = m_paineis[Ingles]->mmoArq();
    Memo* mPt = pt->mmoArq();
    if (linha < 0 || linha >= mPt->count() || linha >= mEn->count())
        return 0;
    const memoria::Repeticoes r = memoria::repeticoesDe(mEn->utf8View(), mPt->utf8View(), linha);
    // Leaving here avoids rewriting the pane, and moving the caret, for nothing.
    if (r.linhas.isEmpty())
        return 0;
    // The caret, the selection-free position and the first line on screen stay where they
    // were: a rewrite puts the caret at the start.
    const int linhaCaret = mPt->lineFromChar(-1);
    // The column is the caret's distance from its line's start: position 120 in a line starting at
    // 100 gives 20. Positions in the whole text shift when earlier lines are filled, but line and
    // column do not.
    const int coluna = mPt->selStart() - mPt->lineIndex(linhaCaret);
    const int primeira = mPt->firstVisibleLine();
    // Set before the rewrite, whose signals would otherwise count as a new text or a line left.
    // The guard clears it on every way out, an exception included.
    m_preenchendo = true;
    const auto fim = qScopeGuard([this] { m_preenchendo = false; });
    pt->ReescreveUtf8(QStringLiteral("Preenchendo repetições..."), [&](QByteArrayView texto) {
        return memoria::preencheRepeticoes(texto, r);
    });
    const int inicio = mPt->lineIndex(linhaCaret);
    // A negative start means the line no longer exists, and the caret is then left where the
    // rewrite put it.
    if (inicio >= 0) {
        // If the caret's own line was refilled with a shorter text, the column is cut to fit: 20
        // in a line of 12 becomes 12.
        mPt->setSelStart(inicio + std::clamp(coluna, 0, int(mPt->getFullLine(linhaCaret).size())));
        mPt->lineScroll(0, primeira - mPt->firstVisibleLine());
    }
    m_sincronia->AtualizaLinha(Portugues, linhaCaret);
    return int(r.linhas.size());
}

void MemoriaTraducao::actPreencherRepeticoesExecute() {
    const int n = preencheRepeticoes(m_sincronia->FLinhaArq(Portugues));
    // Asked for by hand, so finding nothing is reported too, unlike in saiuDaLinha().
    const QString texto = n == 0 ? QStringLiteral("Nenhuma repetição não traduzida desta linha.")
                          : n == 1 ? QStringLiteral("1 linha repetida preenchida.")
                                   : QStringLiteral("%1 linhas repetidas preenchidas.").arg(n);
    poeEstado(texto);
    auto* box =
        new QMessageBox(QMessageBox::Information, kTitulo, texto, QMessageBox::Ok, m_janela);
    box->setObjectName(QStringLiteral("caixaPreencheRepeticoes"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void MemoriaTraducao::saiuDaLinha(int linha) {
    const int n = preencheRepeticoes(linha);
    // This follows ordinary caret moves, so it is silent when nothing was filled and never opens a
    // box that would interrupt the typing.
    if (n > 0) {
        const QString texto = n == 1 ? QStringLiteral("1 linha repetida preenchida.")
                                     : QStringLiteral("%1 linhas repetidas preenchidas.").arg(n);
        poeEstado(texto);
        emit mensagem(texto);
    }
}

// ---------------------------------------------------------------------------------------------
// Search, TMX and warnings

void MemoriaTraducao::actProcurarMemoriaExecute() {
    // Found by the object name the dialog's constructor sets. If the two names differed, each use
    // of the command would create another dialog.
    auto* dlg = m_janela->findChild<DialogoPesquisaMemoria*>(QStringLiteral("dlgProcurarMemoria"));
    if (!dlg) {
        dlg = new DialogoPesquisaMemoria(m_janela);
        connect(dlg, &DialogoPesquisaMemoria::procura, this,
                [this](const QString& t) { guarded([&] { servico().pesquisa(t); }); });
        connect(dlg, &DialogoPesquisaMemoria::inserir, this, [this, dlg](const Par& par) {
            guarded([&] {
                // The dialog confirms only when the text really went in. Lines are counted from 0
                // here and from 1 in the message.
                if (insereNaLinha(par.traducao))
                    dlg->inserida(m_sincronia->FLinhaArq(Portugues) + 1);
            });
        });
        // The dialog is passed as parent so that the question appears over it and not behind.
        connect(dlg, &DialogoPesquisaMemoria::corrigir, this,
                [this, dlg](const Par& par) { guarded([&] { corrigePar(par, dlg); }); });
        connect(dlg, &DialogoPesquisaMemoria::apagar, this,
                [this, dlg](const Par& par) { guarded([&] { apagaPar(par, dlg); }); });
        // After a pair was deleted or corrected, the list shows the memory as it is now.
        connect(this, &MemoriaTraducao::parAlterado, dlg, &DialogoPesquisaMemoria::refaz);
        // The first opening creates the service here. With the dialog as context, the connection
        // ends when it is deleted.
        connect(&servico(), &memoria::ServicoMemoria::pesquisada, dlg,
                [this, dlg](quint64, const QString& t, const QList<Par>& pares) {
                    dlg->mostra(t, pares);
                    emit pesquisaMostrada(t);
                });
    }
    dlg->abre();
}

namespace {

// The program's own file dialog, kept for the window's life, for TMX files.
QString perguntaTmx(QWidget* janela, const char* nome, QFileDialog::AcceptMode modo,
                    const QString& titulo) {
    // Once created, the dialog is reused under its name, so the mode and title count only on the
    // first call.
    auto* d = janela->findChild<QFileDialog*>(QLatin1String(nome));
    if (!d) {
        d = criaDialogoArquivo(janela, nome, modo);
        d->setWindowTitle(titulo);
        d->setNameFilters(
            {QStringLiteral("Memórias TMX (*.tmx)"), QStringLiteral("Todos os arquivos (*)")});
        // A name typed without an extension gets one: "memoria" becomes "memoria.tmx".
        d->setDefaultSuffix(QStringLiteral("tmx"));
        if (modo == QFileDialog::AcceptOpen)
            d->setFileMode(QFileDialog::ExistingFile);
    }
    // An empty result means the user gave up; both callers then do nothing.
    if (executaDialogoArquivo(d) != QDialog::Accepted || d->selectedFiles().isEmpty())
        return QString();
    return d->selectedFiles().first();
}

} // namespace

void MemoriaTraducao::actImportarTmxExecute() {
    // Checked before asking for a file, so that nobody picks one for an import that comeca() would
    // ignore.
    if (m_importacaoTmx->emAndamento())
        return;
    const QString arq = perguntaTmx(m_janela, "dlgImportarTmx", QFileDialog::AcceptOpen,
                                    QStringLiteral("Importar TMX"));
    if (!arq.isEmpty())
        m_importacaoTmx->comeca(servico(), arq);
}

bool MemoriaTraducao::podeFechar() {
    return m_importacaoTmx->podeFechar();
}

void MemoriaTraducao::actExportarTmxExecute() {
    const QString arq = perguntaTmx(m_janela, "dlgExportarTmx", QFileDialog::AcceptSave,
                                    QStringLiteral("Exportar TMX"));
    // The export is only started here; its report arrives later through the service's exportado
    // signal.
    if (!arq.isEmpty())
        servico().exportaTmx(arq);
}

void MemoriaTraducao::poeEstado(const QString& texto) {
    m_dock->poeEstado(texto);
}

void MemoriaTraducao::avisa(const QString& mensagem) {
    // Also put in the panel, where it remains after the box is closed.
    poeEstado(mensagem);
    // Not modal: the window goes on working without the memory while the box is up.
    auto* box = new QMessageBox(QMessageBox::Warning, kTitulo, mensagem, QMessageBox::Ok, m_janela);
    box->setObjectName(QStringLiteral("caixaAvisoMemoria"));
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace vr
