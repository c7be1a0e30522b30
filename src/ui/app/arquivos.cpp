// SPDX-License-Identifier: GPL-3.0-or-later
// The file commands of the window: opening with companions, saving, closing, sorting and the
// recent-files list. Each works through the pane objects.
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScopedValueRollback>

#include "core/app/linhacomando.h"
#include "core/panes/companheiros.h"
#include "core/panes/recentes.h"
#include "core/projeto/textoprojeto.h"
#include "ui/app/frmprincipal.h"
#include "ui/app/perguntamodificados.h"
#include "ui/panes/painelidioma.h"
#include "ui/platform/dialogoarquivo.h"
#include "ui/platform/errorbox.h"
#include "ui/platform/memo.h"
#include "ui/sync/sincroniapaineis.h"

namespace vr {

// ---------------------------------------------------------------------------------------------
// Opening

void TfrmPrincipal::CarregaArq(Idioma i, const QString& fileName,
                               std::optional<codificacao::Codificacao> escolhida) {
    if (fileName.isEmpty())
        return;
    // The coordinator answers the pane's load itself.
    m_paineis[i]->CarregaArq(fileName, legendaVazia(i), escolhida);
    ++m_cargas[i];
    // Sorted as the pane's sort button sorts, the tracking held back meanwhile.
    if (mnuOrdenarArquivosIniciar->isChecked())
        btnOrdenaArqClick(i);
}

void TfrmPrincipal::btnCarregaArqClick(Idioma i, const std::optional<QString>& nomeDoMenu) {
    // Loading replaces the pane's text: a modified one is asked about first (before the open
    // dialog, so a cancelled question shows no dialog).
    if (!m_perguntaModificados->confirma(
            {i}, QStringLiteral("O texto deste painel foi modificado e não foi salvo. Deseja "
                                "salvá-lo antes de abrir outro arquivo no painel?")))
        return;
    QString nome;
    if (nomeDoMenu) {
        nome = *nomeDoMenu;
    } else if (executaDialogoArquivo(openDialog()) == QDialog::Accepted &&
               !openDialog()->selectedFiles().isEmpty()) {
        nome = QDir::toNativeSeparators(openDialog()->selectedFiles().first());
        // A settings file that cannot be written is reported, and the file still opens.
        guarded([&] { AdicionaRecente(nome); });
    }
    if (nome.isEmpty())
        return;
    CarregaArq(i, nome);

    if (!autoAbrirTraducoes() || !companheiros::hasMarker(nome, i))
        return;
    for (Idioma outro : Idiomas) {
        if (outro == i || m_reservados[outro] || !m_paineis[outro]->mmoArq()->isVisibleTo(this))
            continue;
        const std::optional<QString> companheiro = companheiros::companionToOpen(nome, i, outro);
        if (!companheiro || !QFileInfo(*companheiro).isFile())
            continue;
        // A new English file decides which text the others translate: a pane holding another
        // text's file is offered the new file's companion in its place.
        if (m_paineis[outro]->count() == 0 ||
            (i == Ingles && perguntaTrocaPorCompanheiro(outro, *companheiro)))
            CarregaArq(outro, *companheiro);
    }
}

bool TfrmPrincipal::perguntaTrocaPorCompanheiro(Idioma i, const QString& companheiro) {
    PainelIdioma& p = *m_paineis[i];
    // The pane already holds that very file: nothing to ask.
    if (p.temCaminho() && QFileInfo(p.caminho()) == QFileInfo(companheiro))
        return false;
    QString atual = p.temCaminho() ? p.caminho() : QStringLiteral("(texto sem nome)");
    // "Arquivo em Português" -> "O painel em Português".
    const QString painel =
        QStringLiteral("O painel em ") + dadosIdioma(i).legendaPadrao.section(u' ', 2);
    // A modified text is asked about first, with the one question that saves or drops it.
    if (p.FModArq())
        return m_perguntaModificados->confirma(
            {i}, QStringLiteral("%1 tem outro texto, modificado e não salvo:\n%2\n\nDeseja "
                                "salvá-lo antes de abrir no lugar dele o arquivo que acompanha o "
                                "novo?\n%3")
                     .arg(painel, atual, companheiro));
    QMessageBox pergunta(QMessageBox::Question, QStringLiteral("Velarune"),
                         QStringLiteral("%1 tem outro arquivo:\n%2\n\nAbrir no lugar dele o arquivo "
                                        "que acompanha o novo?\n%3")
                             .arg(painel, atual, companheiro),
                         QMessageBox::Yes | QMessageBox::No, this);
    pergunta.setObjectName(QStringLiteral("perguntaCompanheiro"));
    pergunta.setDefaultButton(QMessageBox::Yes);
    // File names are shown as they are, never as markup.
    pergunta.setTextFormat(Qt::PlainText);
    return pergunta.exec() == QMessageBox::Yes;
}

void TfrmPrincipal::AbreCompanheiroAoMostrar(Idioma i) {
    // An open command about to fill the pane, or the option off: nothing to do.
    if (m_comandoAbrindo || !mnuAutoAbrirArqTraducoes->isChecked() || m_paineis[i]->count() > 0)
        return;
    for (Idioma origem : Idiomas) {
        const PainelIdioma& p = *m_paineis[origem];
        if (origem == i || !p.temCaminho() || !p.mmoArq()->isVisibleTo(this) ||
            !companheiros::hasMarker(p.caminho(), origem))
            continue;
        const std::optional<QString> companheiro =
            companheiros::companionToOpen(p.caminho(), origem, i);
        if (companheiro && QFileInfo(*companheiro).isFile()) {
            CarregaArq(i, *companheiro);
            return;
        }
    }
}

bool TfrmPrincipal::autoAbrirTraducoes() const {
    return m_comandoAbrindo || mnuAutoAbrirArqTraducoes->isChecked();
}

void TfrmPrincipal::actAbreArqExecute(Idioma i, const std::optional<QString>& nome) {
    const int areas = numAreasTrabalho();
    if (!nome)
        openDialog()->setWindowTitle(i == Ingles && areas == 1 ? QStringLiteral("Abrir arquivo")
                                                               : dadosIdioma(i).tituloAbrir);
    const QScopedValueRollback<bool> comando(m_comandoAbrindo, true);
    // Also after a cancelled dialog or a failed load.
    const auto restaura = qScopeGuard([this, &nome] {
        if (!nome)
            openDialog()->setWindowTitle(QStringLiteral("Abrir arquivo"));
    });
    if (i == Espanhol && areas != 3)
        actSeta3AreaTrabalhoExecute();
    else if (i == Portugues && areas == 1)
        actSeta2AreaTrabalhoExecute();
    // A given name enters the recent files once it has opened, also when a companion then
    // fails: a folder, a missing or unreadable file is reported and never pushes a real file
    // out of the list.
    const quint64 cargas = m_cargas[i];
    const auto registra = qScopeGuard([&] {
        if (nome && m_cargas[i] != cargas && m_paineis[i]->caminho() == *nome)
            guarded([&] { AdicionaRecente(*nome); });
    });
    btnCarregaArqClick(i, nome);
}

void TfrmPrincipal::AbreArquivosDaLinhaDeComando(const QStringList& nomes) {
    QStringList caminhos;
    for (const QString& nome : nomes) {
        if (!nome.isEmpty())
            caminhos << QDir::toNativeSeparators(QFileInfo(nome).absoluteFilePath());
    }
    const linhacomando::Plano plano = linhacomando::planeja(caminhos);
    m_abriuLinhaComando = m_abriuLinhaComando || !plano.abrir.empty();
    for (const linhacomando::Abertura& a : plano.abrir)
        m_reservados[a.idioma] = true;
    const auto libera = qScopeGuard([this] { m_reservados = {}; });
    for (const linhacomando::Abertura& a : plano.abrir)
        guarded([&] { actAbreArqExecute(a.idioma, a.arquivo); });
    if (!plano.semPainel.isEmpty())
        showErrorBox(QStringLiteral("Há só três painéis; estes arquivos não foram abertos:\n") +
                         plano.semPainel.join(u'\n'),
                     this);
}

bool TfrmPrincipal::AbreTextoDoProjeto(const projeto::TextoProjeto& t) {
    auto mesmo = [](const QString& a, const QString& b) {
        return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
    };
    const bool temPortugues = QFileInfo(t.portugues).isFile();
    if (m_paineis[Ingles]->temCaminho() && mesmo(m_paineis[Ingles]->caminho(), t.ingles) &&
        (!temPortugues ||
         (m_paineis[Portugues]->temCaminho() && mesmo(m_paineis[Portugues]->caminho(), t.portugues))))
        return true;
    if (!m_perguntaModificados->confirmaTodos(
            QStringLiteral("Existem arquivos modificados que não foram salvos. Deseja salvá-los "
                           "antes de abrir %1?")
                .arg(t.relativo)))
        return false;
    FechaTodos();
    const bool temEspanhol = QFileInfo(t.espanhol).isFile();
    if (temEspanhol && numAreasTrabalho() != 3)
        actSeta3AreaTrabalhoExecute();
    else if (numAreasTrabalho() == 1)
        actSeta2AreaTrabalhoExecute();
    const QString ingles = QDir::toNativeSeparators(t.ingles);
    CarregaArq(Ingles, ingles);
    if (temEspanhol)
        CarregaArq(Espanhol, QDir::toNativeSeparators(t.espanhol));
    if (temPortugues)
        CarregaArq(Portugues, QDir::toNativeSeparators(t.portugues));
    guarded([&] { AdicionaRecente(ingles); });
    return true;
}

// ---------------------------------------------------------------------------------------------
// Saving and closing

QString TfrmPrincipal::perguntaNomeSalvar(const QString& proposto, const QString& titulo) {
    // The dialog itself asks before replacing a file; before creating one we ask here, and a
    // No goes back to the dialog with the name the user typed.
    const QString tituloPadrao = saveDialog()->windowTitle();
    if (!titulo.isEmpty())
        saveDialog()->setWindowTitle(titulo);
    const auto restaura =
        qScopeGuard([this, tituloPadrao] { saveDialog()->setWindowTitle(tituloPadrao); });
    QString nome = proposto;
    for (;;) {
        saveDialog()->selectFile(nome);
        if (executaDialogoArquivo(saveDialog()) != QDialog::Accepted)
            return {};
        const QStringList escolhidos = saveDialog()->selectedFiles();
        if (escolhidos.isEmpty())
            return {};
        nome = QDir::toNativeSeparators(escolhidos.first());
        if (QFileInfo::exists(nome))
            return nome;
        QMessageBox pergunta(QMessageBox::Question, saveDialog()->windowTitle(),
                             nome + QStringLiteral("\nEste arquivo não existe.\nDeseja criá-lo?"),
                             QMessageBox::Yes | QMessageBox::No, this);
        pergunta.setDefaultButton(QMessageBox::Yes);
        // A file name is shown as it is, never as markup.
        pergunta.setTextFormat(Qt::PlainText);
        if (pergunta.exec() == QMessageBox::Yes)
            return nome;
    }
}

void TfrmPrincipal::btnSalvaArqClick(Idioma i) {
    PainelIdioma& p = *m_paineis[i];
    if (!p.FModArq())
        return;
    // Whatever the header holds is the name proposed, a placeholder caption too.
    const QString nome = perguntaNomeSalvar(p.legenda());
    if (nome.isEmpty())
        return;
    p.SalvaComo(nome);
}

void TfrmPrincipal::actSalvarArquivoExecute() {
    const std::optional<Idioma> escolhido = m_sincronia->painelComTeclado();
    if (!escolhido)
        return;
    // A text without a file name (typed into an empty pane, recovered from a backup) asks for
    // one, as the pane's save button does.
    if (!m_paineis[*escolhido]->temCaminho()) {
        btnSalvaArqClick(*escolhido);
        return;
    }
    m_paineis[*escolhido]->Salva();
}

void TfrmPrincipal::actSalvarTodosExecute() {
    for (PainelIdioma* p : m_paineis) {
        if (p->FModArq() && p->temCaminho())
            p->Salva();
    }
}

QString TfrmPrincipal::legendaVazia(Idioma i) const {
    // A closed pane never keeps its former path: in the one-pane layout the hidden Portuguese
    // pane takes its placeholder too, so a later save cannot write the emptied pane over it.
    return vr::legendaVazia(i, numAreasTrabalho(), MotivoLegenda::Fechamento);
}

void TfrmPrincipal::btnFechaArqClick(Idioma i) {
    m_paineis[i]->Fecha(legendaVazia(i));
}

void TfrmPrincipal::FechaArqPerguntando(Idioma i) {
    if (!m_perguntaModificados->confirma(
            {i}, QStringLiteral("O texto deste painel foi modificado e não foi salvo. Deseja "
                                "salvá-lo antes de fechar o painel?")))
        return;
    btnFechaArqClick(i);
}

void TfrmPrincipal::FechaTodos() {
    for (Idioma i : Idiomas)
        btnFechaArqClick(i);
}

void TfrmPrincipal::actFecharTodosExecute() {
    // Hidden panes too: they close with the others.
    if (!m_perguntaModificados->confirmaTodos(
            QStringLiteral("Existem arquivos modificados que não foram salvos. Deseja salvá-los "
                           "antes de fechar todos?")))
        return;
    FechaTodos();
}

// ---------------------------------------------------------------------------------------------
// Sorting

void TfrmPrincipal::btnOrdenaArqClick(Idioma i) {
    m_paineis[i]->Ordena();
}

// ---------------------------------------------------------------------------------------------
// Recent files

void TfrmPrincipal::AdicionaRecente(const QString& fileName) {
    if (fileName.isEmpty())
        return;
    IniFile& ini = ArquivoConfig();
    recentes::write(ini, recentes::record(recentes::read(ini), fileName));
    MontaMenuRecentes();
}

void TfrmPrincipal::MontaMenuRecentes() {
    IniFile& ini = ArquivoConfig();
    const int n = recentes::readCount(ini);
    const recentes::Slots valores = recentes::read(ini);

    // The submenu may be rebuilt from the click of one of its own entries: the old entries
    // leave the menu now and are destroyed once that click has been handled.
    const auto antigas = mnuRecentes->actions();
    for (QAction* a : antigas) {
        mnuRecentes->removeAction(a);
        a->deleteLater();
    }
    for (const QString& nome : recentes::entriesToShow(n, valores)) {
        // The entry keeps the exact name; the caption only shows it ("&" doubled).
        QAction* entrada = mnuRecentes->addAction(recentes::menuCaption(nome));
        entrada->setData(nome);
        connect(entrada, &QAction::triggered, this,
                [this, nome] { guarded([&] { RecenteClick(nome); }); });
    }
}

void TfrmPrincipal::RecenteClick(const QString& nome) {
    // Every pane is closed for the recent file: Cancelar closes nothing and opens nothing.
    if (!m_perguntaModificados->confirmaTodos(
            QStringLiteral("Existem arquivos modificados que não foram salvos. Deseja salvá-los "
                           "antes de abrir %1?")
                .arg(nome)))
        return;
    FechaTodos();
    if (const std::optional<Idioma> idioma = companheiros::languageOfRecent(nome))
        btnCarregaArqClick(*idioma, nome);
    AdicionaRecente(nome);
}

} // namespace vr
