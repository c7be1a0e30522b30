// Opening files into the panes, with their companion files.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QScopeGuard>

#include "core/panes/companion.h"
#include "core/text/panefile.h"
#include "ui/app/frmprincipal.h"
#include "ui/platform/memo.h"

namespace vr {

void TfrmPrincipal::CarregaArq(Idioma i, const QString& fileName) {
    if (fileName.isEmpty())
        return;
    const Painel& p = m_painel[i];
    // The file is read before the pane is touched: a file that cannot be read leaves the pane
    // with its text, its name and its modified flag.
    const QByteArray texto = panefile::loadEditorText(fileName);
    Memo::ensureFits(texto.size());
    p.mmoArq->clearLines();
    p.mmoArq->assignUtf8(texto);
    p.lblNomeArq->setText(fileName);
    SetModArq(i, false);
    AtualizaLinha(i, 0);
    // Sorted as the pane's sort button sorts, the tracking held back meanwhile.
    if (mnuOrdenarArquivosIniciar->isChecked())
        btnOrdenaArqClick(i);
}

void TfrmPrincipal::btnCarregaArqClick(Idioma i, const std::optional<QString>& nomeDoMenu) {
    QString nome;
    if (nomeDoMenu) {
        nome = *nomeDoMenu;
    } else if (openDialog()->exec() == QDialog::Accepted &&
               !openDialog()->selectedFiles().isEmpty()) {
        nome = QDir::toNativeSeparators(openDialog()->selectedFiles().first());
        AdicionaRecente(nome);
    }
    if (nome.isEmpty())
        return;
    CarregaArq(i, nome);

    if (!FAutoAbrirTraducoes || !companion::hasMarker(nome, i))
        return;
    for (Idioma outro : Idiomas) {
        if (outro == i || !m_painel[outro].mmoArq->isVisibleTo(this))
            continue;
        const std::optional<QString> companheiro = companion::companionToOpen(nome, i, outro);
        if (companheiro && QFileInfo(*companheiro).isFile() && m_painel[outro].mmoArq->count() == 0)
            CarregaArq(outro, *companheiro);
    }
}

void TfrmPrincipal::actAbreArqExecute(Idioma i) {
    static const QString titulos[] = {QStringLiteral("Abrir arquivo em Inglês (_EN)"),
                                      QStringLiteral("Abrir arquivo em Espanhol (_SP)"),
                                      QStringLiteral("Abrir arquivo em Português (_BR)")};
    const int areas = numAreasTrabalho();
    openDialog()->setWindowTitle(i == Ingles && areas == 1 ? QStringLiteral("Abrir arquivo")
                                                           : titulos[i]);
    FAutoAbrirTraducoes = true;
    // Also after a cancelled dialog or a failed load.
    const auto restaura = qScopeGuard([this] {
        FAutoAbrirTraducoes = mnuAutoAbrirArqTraducoes->isChecked();
        openDialog()->setWindowTitle(QStringLiteral("Abrir arquivo"));
    });
    if (i == Espanhol && areas != 3)
        actSeta3AreaTrabalhoExecute();
    else if (i == Portugues && areas == 1)
        actSeta2AreaTrabalhoExecute();
    btnCarregaArqClick(i);
}

} // namespace vr
