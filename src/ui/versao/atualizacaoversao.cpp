// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/versao/atualizacaoversao.h"

#include "core/text/codificacao.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

#include "core/error.h"
#include "core/marcas/registrolinhas.h"
#include "core/panes/companheiros.h"
#include "core/settings/chaves.h"
#include "core/settings/inifile.h"
#include "core/text/arquivopainel.h"
#include "core/versao/atualizacao.h"
#include "core/versao/diferencapalavras.h"
#include "ui/memory/memoriatraducao.h"
#include "ui/panes/painelidioma.h"
#include "ui/platform/aparencia.h"
#include "ui/platform/comandos.h"
#include "ui/platform/dialogoarquivo.h"
#include "ui/platform/errorbox.h"
#include "ui/platform/memo.h"
#include "ui/services/estadolinhas.h"
#include "ui/sync/sincroniapaineis.h"
#include "ui/tools/navegacaolinhas.h"

namespace vr {

using linhas::Lado;

namespace {

// Line mark that segue, marcaVisiveis and marcaRevisada share for the lines to review in the
// Portuguese memo. They must use the same one, or a mark set by one would stay when another clears
// it.
constexpr MarcaLinha Marcador = MarcaARevisar;

QString nativo(const QString& caminho) {
    return QDir::toNativeSeparators(caminho);
}

} // namespace

// Lines to review live in a store keyed by text: a pair of English and Portuguese lines leads to
// the English that the translation was made from. The line state m_estado holds a quick flag per
// line number, worked out from that store on demand. The constructor picks the store, then ties
// loading, saving, closing and edits of the Portuguese pane to the methods that keep store, flags
// and screen marks in step.
AtualizacaoVersao::AtualizacaoVersao(Ligacoes ligacoes, QObject* parent)
    : QObject(parent), m_lig(std::move(ligacoes)) {
    Memo* en = m_lig.paineis[Ingles]->mmoArq();
    Memo* pt = m_lig.paineis[Portugues]->mmoArq();
    m_estado = EstadoLinhas::de(en, pt);
    m_registro = m_lig.registro;
    // Without a shared store this object owns one. m_registro then points into m_proprio, which is
    // why later code assigns a new value to *m_proprio instead of replacing the pointer: the
    // address must stay the same. A non-null m_proprio also serves as the test for "the store is
    // ours to load and rename".
    if (!m_registro) {
        m_proprio = std::make_unique<marcas::RegistroLinhas>(QString());
        m_registro = m_proprio.get();
    }
    const ParDeCores cores = coresMarcaARevisar(pt->palette());
    pt->defineMarcaDeLinha(Marcador, cores.fundo, cores.texto);

    PainelIdioma* portugues = m_lig.paineis[Portugues];
    connect(portugues, &PainelIdioma::carregado, this, [this] { guarded([&] { portuguesCarregado(); }); });
    // portuguesSalvo catches Error itself and reports it as a message, so it is not wrapped in
    // guarded as the load is.
    connect(portugues, &PainelIdioma::salvo, this, [this] { portuguesSalvo(); });
    connect(portugues, &PainelIdioma::fechado, this, [this] {
        if (m_proprio)
            *m_proprio = marcas::RegistroLinhas(QString());
        segue(false);
    });
    connect(m_estado, &EstadoLinhas::linhasSubstituidas, this, [this] { avisaDepois(); });
    connect(m_estado, &EstadoLinhas::documentoTrocado, this, [this] { avisaDepois(); });
    connect(pt, &Memo::linhasNaTelaMudaram, this, [this] { marcaVisiveis(); });
    if (m_lig.sincronia)
        m_lig.sincronia->mmoComparacao()->installEventFilter(this);

    // A carried-over text names a file that may exist by the time it is saved: asked first.
    for (Idioma i : {Espanhol, Portugues}) {
        m_lig.paineis[i]->setConfirmaSubstituicao([this](PainelIdioma& p) {
            QMessageBox caixa(QMessageBox::Warning, QStringLiteral("Velarune"),
                              QStringLiteral("O arquivo %1 já existe.\nSubstituir grava o texto "
                                             "atualizado sobre ele; Cancelar não grava nada.")
                                  .arg(nativo(p.caminho())),
                              QMessageBox::NoButton, m_lig.janela);
            caixa.setObjectName(QStringLiteral("SubstituirExistente"));
            // Plain text, so that a path with characters that look like markup is shown as it is.
            caixa.setTextFormat(Qt::PlainText);
            QPushButton* substituir =
                caixa.addButton(QStringLiteral("Substituir"), QMessageBox::DestructiveRole);
            QPushButton* cancelar =
                caixa.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
            // Both Enter and Esc end in Cancelar. Overwriting needs a deliberate click on
            // Substituir, and the function returns true in that case alone.
            caixa.setDefaultButton(cancelar);
            caixa.setEscapeButton(cancelar);
            caixa.exec();
            return caixa.clickedButton() == substituir;
        });
    }
}

AtualizacaoVersao::~AtualizacaoVersao() = default;

// Bytes of line n, counted from 0, or an empty view when the pane has no such line. Callers rely
// on this, since the two panes may have different numbers of lines. A view owns no bytes, so use
// it before the pane's text changes.
QByteArrayView AtualizacaoVersao::linha(Idioma i, int n) const {
    Memo* m = m_lig.paineis[i]->mmoArq();
    if (n < 0 || n >= m->linhasDoEditor())
        return {};
    return m->bytesDaLinha(n);
}

// ---- the store of the Portuguese file --------------------------------------------------------

void AtualizacaoVersao::portuguesCarregado() {
    PainelIdioma* p = m_lig.paineis[Portugues];
    if (!p->temCaminho()) {
        if (m_proprio)
            *m_proprio = marcas::RegistroLinhas(QString());
        segue(false);
        return;
    }
    // A shared store was read for the new file by the room that keeps it.
    if (m_proprio) {
        *m_proprio = marcas::RegistroLinhas(p->caminho());
        try {
            m_proprio->carrega();
        } catch (const Error& e) {
            // An unreadable store does not stop the file from opening. The pane goes on without
            // review marks, and the reason is sent as a message.
            segue(false);
            emit mensagem(e.message());
            return;
        }
    }
    // An empty store turns following off, and the queries then answer at once without looking at
    // lines.
    segue(!m_registro->vazio());
}

void AtualizacaoVersao::portuguesSalvo() {
    PainelIdioma* p = m_lig.paineis[Portugues];
    if (!p->temCaminho())
        return;
    try {
        // Absolute paths are compared, so two spellings of the same file do not count as a new
        // name.
        if (m_proprio && QFileInfo(m_proprio->arquivoPortugues()).absoluteFilePath() !=
                             QFileInfo(p->caminho()).absoluteFilePath()) {
            // Saved under another name: the lines to review go with it to that file's store.
            marcas::RegistroLinhas novo(p->caminho());
            // The target's own entries are read first and the current ones added to them. All this
            // happens in a local store: if reading fails, m_proprio still holds the old entries.
            novo.carrega();
            if (m_seguindo) {
                conclui();
                for (int i = proxima(-1); i >= 0; i = proxima(i))
                    if (const auto antigo = m_proprio->aRevisar(linha(Ingles, i), linha(Portugues, i)))
                        novo.defineARevisar(linha(Ingles, i), linha(Portugues, i), antigo);
            }
            *m_proprio = std::move(novo);
        }
        // A shared store follows the pane's name by itself, marks and all.
        m_registro->salva();
    } catch (const Error& e) {
        emit mensagem(e.message());
    }
}

// Turns the following of lines to review on or off. Calling it with true while it is already on is
// useful: the store may hold other entries now, so the flags are made pending, the screen is
// marked again and listeners are told. Calling it with false while off does nothing.
void AtualizacaoVersao::segue(bool ligado) {
    if (ligado == m_seguindo) {
        if (ligado) {
            m_estado->marcaPendentes(linhas::ARevisar);
            marcaVisiveis();
            emit contagemMudou();
        }
        return;
    }
    // Set before the steps below, because marcaVisiveis returns at once while this is false.
    m_seguindo = ligado;
    m_estado->usa(linhas::ARevisar, ligado);
    if (!ligado) {
        // The marks have to be wiped here, since marcaVisiveis no longer touches them once
        // following is off.
        m_lig.paineis[Portugues]->mmoArq()->apagaMarcas(Marcador);
    } else {
        m_estado->marcaPendentes(linhas::ARevisar);
        marcaVisiveis();
    }
    emit contagemMudou();
}

// Brings the pending flags up to date by looking each pending line pair up in the store. Edits
// merely leave lines pending, and the queries call this before they read flags, so the lookups are
// put off until an answer is needed. It can be const because it changes the state behind m_estado,
// not this object's own members.
void AtualizacaoVersao::conclui() const {
    if (!m_seguindo || !m_registro)
        return;
    const auto [de, ate] = m_estado->pendentes(linhas::ARevisar);
    if (de >= ate)
        return;
    const int fim = std::min(ate, m_estado->motor().linhas(Lado::Portugues));
    for (int i = de; i < fim; ++i)
        m_estado->motor().define(
            i, linhas::ARevisar,
            m_registro->aRevisar(linha(Ingles, i), linha(Portugues, i)).has_value());
    // Confirmed after the loop, so the next query finds nothing pending and does not repeat the
    // lookups.
    m_estado->confirmaPendentes(linhas::ARevisar);
}

// Marks the lines on screen by asking the store directly rather than through conclui. Scrolling
// therefore does not have to wait for pending lines elsewhere in a long file.
void AtualizacaoVersao::marcaVisiveis() {
    if (!m_seguindo)
        return;
    m_estado->marcaTipoNaTela(Marcador, linhas::ARevisar, [&](int i) {
        return m_registro &&
               m_registro->aRevisar(linha(Ingles, i), linha(Portugues, i)).has_value();
    });
}

void AtualizacaoVersao::avisaDepois() {
    if (!m_seguindo)
        return;
    // Repainting and the count signal are scheduled instead of done inside the change notice.
    // Following may have stopped by the time this runs, hence the second test of m_seguindo.
    m_aviso.agenda(this, [this] {
        if (!m_seguindo)
            return;
        marcaVisiveis();
        emit contagemMudou();
    });
}

// ---- queries ---------------------------------------------------------------------------------

int AtualizacaoVersao::contagem() const {
    if (!m_seguindo)
        return 0;
    // The count covers the whole text, so pending lines must be settled first or it would rest on
    // old flags.
    conclui();
    return m_estado->motor().contagem(linhas::ARevisar);
}

bool AtualizacaoVersao::aRevisar(int linha) const {
    if (!m_seguindo)
        return false;
    conclui();
    // The state of a line is a set of bits, so the review bit is masked out rather than compared
    // with the whole value.
    return (m_estado->motor().estado(linha) & linhas::ARevisar) != 0;
}

// The flag tells whether line n is to be reviewed; the earlier English itself is kept in the store
// alone and is fetched by the line's present texts.
std::optional<QString> AtualizacaoVersao::inglesAntigo(int n) const {
    if (!aRevisar(n))
        return std::nullopt;
    return m_registro->aRevisar(linha(Ingles, n), linha(Portugues, n));
}

QString AtualizacaoVersao::dica(int n) const {
    const std::optional<QString> antigo = inglesAntigo(n);
    if (!antigo)
        return {};
    const QString novo = QString::fromUtf8(linha(Ingles, n));
    const versao::DiferencaPalavras d = versao::diferencaPalavras(*antigo, novo);
    // Both texts go into one arg call, so a "%2" that happens to be in the old English is not
    // taken for a placeholder.
    return QStringLiteral("<p><b>A revisar:</b> o inglês mudou na nova versão.</p>"
                          "<p>Antes: %1<br>Agora: %2</p>")
        .arg(versao::marcaTrechos(*antigo, d.antigo), versao::marcaTrechos(novo, d.novo));
}

// Next line to review after deLinha, or a negative number when there is none or following is off.
// Pass -1 to begin at the top of the text.
int AtualizacaoVersao::proxima(int deLinha) const {
    if (!m_seguindo)
        return -1;
    conclui();
    return m_estado->motor().proxima(linhas::ARevisar, deLinha);
}

int AtualizacaoVersao::anterior(int deLinha) const {
    if (!m_seguindo)
        return -1;
    conclui();
    return m_estado->motor().anterior(linhas::ARevisar, deLinha);
}

std::optional<int> AtualizacaoVersao::vaiPara(bool adiante) {
    // lineFromChar(-1) gives the line of the caret, so the search starts from where the user is in
    // the Portuguese pane.
    const int atual = m_lig.paineis[Portugues]->mmoArq()->lineFromChar(-1);
    const int n = adiante ? proxima(atual) : anterior(atual);
    if (n < 0)
        return std::nullopt;
    m_lig.navegacao->vaiParaLinha(Portugues, n);
    return n;
}

// Takes line n off the review list in three places: the store, the line flag and the mark on
// screen. Returns false, changing nothing, when the line was not to be reviewed.
bool AtualizacaoVersao::marcaRevisada(int n) {
    if (!aRevisar(n))
        return false;
    // Passing nullopt in place of an old English text removes the entry of this pair.
    m_registro->defineARevisar(linha(Ingles, n), linha(Portugues, n), std::nullopt);
    m_estado->define(n, linhas::ARevisar, false);
    m_lig.paineis[Portugues]->mmoArq()->marcaLinha(n, Marcador, false);
    PainelIdioma* p = m_lig.paineis[Portugues];
    // A file as it stands on disk keeps its store in step at once; a text not yet saved writes
    // it with its save.
    if (!p->FModArq() && QFileInfo::exists(p->caminho())) {
        try {
            m_registro->salva();
        } catch (const Error& e) {
            // A failed write is reported, yet the method still returns true: the line is already
            // reviewed in memory, and the next save of the Portuguese file writes the store again.
            emit mensagem(e.message());
        }
    }
    emit contagemMudou();
    return true;
}

// Shows the old and new English as a tooltip over the comparison memo. The event is consumed when
// there is a tip to show; otherwise it goes on to the base class, so other tooltips keep working.
bool AtualizacaoVersao::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::ToolTip && m_seguindo && m_lig.sincronia &&
        objeto == m_lig.sincronia->mmoComparacao()) {
        // The tip belongs to the Portuguese file line that the comparison memo is showing, not to
        // the mouse position within it.
        const QString texto = dica(m_lig.sincronia->FLinhaArq(Portugues));
        if (!texto.isEmpty()) {
            QToolTip::showText(static_cast<QHelpEvent*>(evento)->globalPos(), texto,
                               m_lig.sincronia->mmoComparacao());
            return true;
        }
    }
    return QObject::eventFilter(objeto, evento);
}

// ---- the update ------------------------------------------------------------------------------

void AtualizacaoVersao::atualizaPara(const QString& novoIngles) {
    PainelIdioma* en = m_lig.paineis[Ingles];
    PainelIdioma* sp = m_lig.paineis[Espanhol];
    PainelIdioma* pt = m_lig.paineis[Portugues];
    if (en->count() == 0 || pt->count() == 0)
        throw Error(QStringLiteral("Para atualizar para uma nova versão, abra primeiro o arquivo "
                                   "inglês antigo e a tradução em português dele"));
    const QString novo = QFileInfo(novoIngles).absoluteFilePath();
    if (en->temCaminho() && QFileInfo(en->caminho()).absoluteFilePath() == novo)
        throw Error(QStringLiteral("O arquivo escolhido é o inglês que já está aberto; escolha o "
                                   "arquivo inglês da nova versão"));
    const std::optional<QString> nomePt = companheiros::companionToOpen(novo, Ingles, Portugues);
    const std::optional<QString> nomeSp = companheiros::companionToOpen(novo, Ingles, Espanhol);
    // Both names are required even if the Spanish pane turns out to be empty and its text is not
    // opened.
    if (!nomePt || !nomeSp)
        throw Error(QStringLiteral("O nome do novo arquivo inglês não tem a marca _EN; sem ela os "
                                   "arquivos de tradução atualizados não têm nome"));
    // Read before any pane is touched: a file that cannot be read leaves everything as it was.
    const QByteArray textoNovo = Memo::readFileText(novo);
    // The three old texts are taken now because the panes are overwritten further down, while the
    // review entries and the report still need the old lines.
    const QByteArray textoEn = en->mmoArq()->utf8Text();
    const QByteArray textoSp = sp->mmoArq()->utf8Text();
    const QByteArray textoPt = pt->mmoArq()->utf8Text();

    // The old pairs first, so a new line that repeats a removed or reworded one finds them.
    const auto* guarda = m_lig.janela ? m_lig.janela->findChild<QAction*>(QStringLiteral("mnuGuardaMemoria"))
                                      : nullptr;
    if (m_lig.memoria && guarda && guarda->isChecked())
        m_lig.memoria->servico().guardaSalvamento(textoEn, textoPt, textoSp,
                                                   pt->temCaminho() ? pt->caminho() : QString());

    const QByteArrayList antigoEn = versao::linhasDoTexto(textoEn);
    const QByteArrayList antigoPt = versao::linhasDoTexto(textoPt);
    const QByteArrayList novoEn = versao::linhasDoTexto(textoNovo);
    const versao::Atualizacao a =
        versao::atualiza(antigoEn, novoEn, versao::linhasDoTexto(textoSp), antigoPt);

    // The new texts are written as the old files were: their encoding, mark and commonest line
    // end (not each line's own: the lines are others now).
    auto formatoDe = [](const PainelIdioma* p) {
        codificacao::Formato f = p->formato();
        f.fins.clear();
        f.invalidos = 0;
        return f;
    };
    const codificacao::Formato formatoSp = formatoDe(sp), formatoPt = formatoDe(pt);
    // English goes in before Portuguese: the review lookups pair lines by number across the two
    // panes, and loading the Portuguese pane can start them.
    en->CarregaArq(novo, m_lig.legendaVazia(Ingles));
    // A Spanish pane with neither lines nor a path was not in use, so no Spanish text is made for
    // it.
    if (sp->count() > 0 || sp->temCaminho())
        sp->AbreComNome(versao::textoDasLinhas(a.espanhol), *nomeSp, m_lig.legendaVazia(Espanhol),
                        formatoSp);
    pt->AbreComNome(versao::textoDasLinhas(a.portugues), *nomePt, m_lig.legendaVazia(Portugues),
                    formatoPt);
    // The Portuguese pane's load read the store of its new name (usually none yet); the lines
    // to review join it, to be written with the Portuguese file.
    int alteradas = 0;
    for (qsizetype i = 0; i < novoEn.size(); ++i) {
        const versao::LinhaNova& l = a.comparacao.linhas[size_t(i)];
        if (l.estado != versao::Estado::Alterada)
            continue;
        m_registro->defineARevisar(novoEn[i], a.portugues[i], QString::fromUtf8(antigoEn[l.antiga]));
        ++alteradas;
    }
    // Needed after the loop, because the load above judged the store before these entries were in
    // it. If following was already on, this makes the flags pending again.
    segue(!m_registro->vazio());

    m_relatorio = versao::relatorioTexto(a.comparacao, antigoEn, antigoPt);
    m_relatorioJson = versao::relatorioJson(a.comparacao);
    emit mensagem(QStringLiteral("Atualizado para a nova versão: ") +
                  versao::resumo(versao::conta(a.comparacao)));
    mostraRelatorio();
}

// The dialog is built at the first call and reused. Its text is set on each call, so it shows the
// latest report.
void AtualizacaoVersao::mostraRelatorio() {
    if (!m_dialogo) {
        m_dialogo = new QDialog(m_lig.janela);
        m_dialogo->setObjectName(QStringLiteral("dlgRelatorioVersao"));
        m_dialogo->setWindowTitle(QStringLiteral("Relatório da atualização"));
        auto* layout = new QVBoxLayout(m_dialogo);
        auto* rotulo = new QLabel(QStringLiteral("&Relatório:"), m_dialogo);
        auto* texto = new QPlainTextEdit(m_dialogo);
        texto->setObjectName(QStringLiteral("txtRelatorioVersao"));
        texto->setReadOnly(true);
        texto->setAccessibleName(QStringLiteral("Relatório da atualização"));
        rotulo->setBuddy(texto);
        auto* botoes = new QDialogButtonBox(m_dialogo);
        // ActionRole does not close the dialog, so the report stays in view after it is saved.
        QPushButton* salvar =
            botoes->addButton(QStringLiteral("&Salvar relatório…"), QDialogButtonBox::ActionRole);
        salvar->setObjectName(QStringLiteral("btnSalvarRelatorio"));
        salvar->setAccessibleName(QStringLiteral("Salvar relatório"));
        QPushButton* fechar = botoes->addButton(QStringLiteral("&Fechar"), QDialogButtonBox::RejectRole);
        fechar->setObjectName(QStringLiteral("btnFecharRelatorio"));
        fechar->setAccessibleName(QStringLiteral("Fechar"));
        connect(salvar, &QPushButton::clicked, this, [this] { guarded([&] { salvaRelatorio(); }); });
        connect(botoes, &QDialogButtonBox::rejected, m_dialogo, &QDialog::reject);
        layout->addWidget(rotulo);
        layout->addWidget(texto);
        layout->addWidget(botoes);
        m_dialogo->resize(560, 420);
    }
    m_dialogo->findChild<QPlainTextEdit*>()->setPlainText(m_relatorio);
    // open returns at once, so atualizaPara ends while the report is still on screen.
    m_dialogo->open();
}

void AtualizacaoVersao::salvaRelatorio() {
    const QString proposto =
        QFileInfo(m_lig.paineis[Portugues]->caminho()).absolutePath() + QStringLiteral("/relatorio.txt");
    const QString nome = QFileDialog::getSaveFileName(
        m_dialogo, QStringLiteral("Salvar relatório"), proposto,
        QStringLiteral("Texto (*.txt);;JSON (*.json)"), nullptr, QFileDialog::DontUseNativeDialog);
    // An empty name means that the user cancelled.
    if (nome.isEmpty())
        return;
    salvaRelatorioEm(nome);
}

// The extension of the name decides the content, not the filter picked in the dialog: "r.JSON"
// receives the JSON report, while "r.txt" or a name without an extension receives the plain text
// in UTF-8.
void AtualizacaoVersao::salvaRelatorioEm(const QString& nome) {
    // The file dialog asked before replacing a file.
    arquivopainel::writeFile(nome, nome.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive)
                                       ? m_relatorioJson
                                       : m_relatorio.toUtf8());
    emit mensagem(QStringLiteral("Relatório salvo em %1").arg(nativo(nome)));
}

// ---- commands --------------------------------------------------------------------------------

void AtualizacaoVersao::criaMenu(MenusDaJanela& menus) {
    QWidget* janela = m_lig.janela;
    QMenu* editar = menus.editar;
    m_config = menus.config;
    actAtualizarVersao = criaComando(janela, "actAtualizarVersao",
                                     QStringLiteral("Atualizar para nova &versão…"), {});
    connect(actAtualizarVersao, &QAction::triggered, this, [this] {
        guarded([&] {
            // Without a chooser, or when it returns an empty name, the command does nothing.
            const QString novo = m_lig.escolheNovoIngles ? m_lig.escolheNovoIngles() : QString();
            if (!novo.isEmpty())
                atualizaPara(novo);
        });
    });
    entradaDoComando(menus.arquivo, "mnuAtualizarVersao", actAtualizarVersao,
                     menus.arquivoAntesDeSair);

    actProximaARevisar = criaComando(janela, "actProximaARevisar",
                                     QStringLiteral("Próxima linha a re&visar"),
                                     QKeySequence(Qt::Key_F8));
    actARevisarAnterior = criaComando(janela, "actARevisarAnterior",
                                      QStringLiteral("Linha a revisar anterio&r"),
                                      QKeySequence(Qt::SHIFT | Qt::Key_F8));
    actMarcarRevisada =
        criaComando(janela, "actMarcarRevisada", QStringLiteral("Marcar como revisa&da"), {});
    for (bool adiante : {true, false}) {
        connect(adiante ? actProximaARevisar : actARevisarAnterior, &QAction::triggered, this,
                [this, adiante] {
                    guarded([&] {
                        if (!vaiPara(adiante))
                            QMessageBox::information(
                                m_lig.janela, QStringLiteral("Velarune"),
                                adiante ? QStringLiteral("Não há linha a revisar abaixo.")
                                        : QStringLiteral("Não há linha a revisar acima."));
                    });
                });
    }
    connect(actMarcarRevisada, &QAction::triggered, this, [this] {
        guarded([&] {
            const int n = m_lig.paineis[Portugues]->mmoArq()->lineFromChar(-1);
            if (!marcaRevisada(n))
                emit mensagem(QStringLiteral("A linha %1 não está a revisar.").arg(n + 1));
        });
    });
    actPreTraduzir = criaComando(janela, "actPreTraduzir",
                                 QStringLiteral("&Pré-traduzir linhas vazias"), {});
    connect(actPreTraduzir, &QAction::triggered, this, [this] {
        guarded([&] {
            // preTraduz also returns false while a run is going on. The second test keeps the "no
            // empty line" message from appearing in that case.
            if (!preTraduz() && !preTraduzindo())
                emit mensagem(QStringLiteral("Não há linha vazia a pré-traduzir."));
        });
    });
    editar->addSeparator()->setObjectName(QStringLiteral("N8ARevisar"));
    entradaDoComando(editar, "mnuProximaARevisar", actProximaARevisar);
    entradaDoComando(editar, "mnuARevisarAnterior", actARevisarAnterior);
    entradaDoComando(editar, "mnuMarcarRevisada", actMarcarRevisada);
    entradaDoComando(editar, "mnuPreTraduzir", actPreTraduzir);

    mnuAceitaExatas = criaOpcao(menus.configuracoes, "mnuAceitaExatas",
                                QStringLiteral("Pré-tradução: aceitar correspondências &exatas"));
    // triggered fires on the user's click but not on setChecked, so leConfiguracao can set the
    // option without writing it back to the settings.
    connect(mnuAceitaExatas, &QAction::triggered, this, [this] {
        guarded([&] {
            m_config().WriteBool(chaves::Config, chaves::AceitaExatas, mnuAceitaExatas->isChecked());
        });
    });
    // The stored option is read at start-up through this callback, not while the menu is being
    // built.
    menus.aoIniciar([this] { leConfiguracao(); });
}

void AtualizacaoVersao::leConfiguracao() {
    if (mnuAceitaExatas && m_config)
        mnuAceitaExatas->setChecked(
            m_config().ReadBool(chaves::Config, chaves::AceitaExatas, chaves::AceitaExatasPadrao));
}

// ---- pre-translation -------------------------------------------------------------------------

bool AtualizacaoVersao::preTraduz() {
    if (preTraduzindo() || !m_lig.memoria)
        return false;
    Memo* en = m_lig.paineis[Ingles]->mmoArq();
    Memo* pt = m_lig.paineis[Portugues]->mmoArq();
    const QByteArrayList linhasEn = versao::linhasDoTexto(en->utf8View());
    const QByteArrayList linhasPt = versao::linhasDoTexto(pt->utf8View());
    QList<QPair<int, QString>> vazias;
    // Only line numbers that both texts have are compared: with 100 English and 98 Portuguese
    // lines, 0 to 97 are looked at. A line of blanks counts as empty, and its English line must
    // hold some text to search for.
    for (qsizetype i = 0; i < std::min(linhasEn.size(), linhasPt.size()); ++i)
        if (QByteArrayView(linhasPt[i]).trimmed().isEmpty() && !QByteArrayView(linhasEn[i]).trimmed().isEmpty())
            vazias.append({int(i), QString::fromUtf8(linhasEn[i])});
    if (vazias.isEmpty())
        return false;
    memoria::ServicoMemoria& servico = m_lig.memoria->servico();
    // Connected once, at the first run. Connecting on each run would deliver every answer several
    // times.
    if (!m_ligadoAoServico) {
        m_ligadoAoServico = true;
        connect(&servico, &memoria::ServicoMemoria::preTraduzido, this,
                &AtualizacaoVersao::preTraduzido);
        connect(&servico, &memoria::ServicoMemoria::progressoPreTraducao, this,
                [this](quint64 n, int feitas, int total) {
                    // The service numbers its runs, and progress of a run other than the current
                    // one is ignored.
                    if (n != m_preTraducao || !m_progresso)
                        return;
                    m_progresso->setValue(feitas);
                    m_progresso->setLabelText(
                        QStringLiteral("Procurando na memória: %1 de %2 linhas vazias…")
                            .arg(feitas)
                            .arg(total));
                });
    }
    m_preCancelada = false;
    m_preTraducao = servico.preTraduz(vazias, m_lig.memoria->limiar());
    const quint64 numero = m_preTraducao;
    if (!m_progresso) {
        m_progresso = new QProgressDialog(m_lig.janela);
        m_progresso->setObjectName(QStringLiteral("dlgPreTraducao"));
        m_progresso->setWindowTitle(QStringLiteral("Pré-tradução"));
        m_progresso->setCancelButtonText(QStringLiteral("Cancelar"));
        // Without these two settings the dialog would reset and hide itself on reaching the
        // maximum, before the answer has been put into the text.
        m_progresso->setAutoClose(false);
        m_progresso->setAutoReset(false);
        m_progresso->setMinimumDuration(0);
        // The user can go on editing during the search, which is why preTraduzido checks the lines
        // again before filling them.
        m_progresso->setWindowModality(Qt::NonModal);
        m_progresso->setAccessibleName(QStringLiteral("Pré-tradução"));
        // Cancelar stops the readers; the window stays, saying so, until their answer is in, so
        // no late answer can come after it closed.
        disconnect(m_progresso, &QProgressDialog::canceled, m_progresso, &QProgressDialog::cancel);
        connect(m_progresso, &QProgressDialog::canceled, this, [this] { cancelaPreTraducao(); });
    }
    // The dialog is kept between runs, so range, value and label are set anew for each one.
    m_progresso->setRange(0, int(vazias.size()));
    m_progresso->setValue(0);
    m_progresso->setLabelText(QStringLiteral("Procurando %1 linhas vazias na memória…").arg(vazias.size()));
    m_progresso->show();
    Q_UNUSED(numero);
    return true;
}

// Asks the service to stop but leaves m_preTraducao set, so the run still counts as current until
// preTraduzido receives its final answer. A run number of 0 means that there is nothing to cancel.
void AtualizacaoVersao::cancelaPreTraducao() {
    if (!m_preTraducao || !m_lig.memoria)
        return;
    // Answers already on their way are dropped too.
    m_preCancelada = true;
    if (m_progresso)
        m_progresso->setLabelText(QStringLiteral("Cancelando…"));
    m_lig.memoria->servico().cancelaPreTraducao(m_preTraducao);
}

void AtualizacaoVersao::preTraduzido(quint64 numero, const QList<memoria::PreTraducao>& achadas,
                                     bool cancelada) {
    if (numero != m_preTraducao)
        return;
    // Cleared before the signals below, so a listener that asks finds this run finished.
    m_preTraducao = 0;
    if (m_progresso)
        m_progresso->hide();
    if (cancelada || m_preCancelada) {
        emit mensagem(QStringLiteral("Pré-tradução cancelada: nada mudou."));
        // Listeners get -1 for a cancelled run, which sets it apart from 0, a finished run that
        // filled nothing.
        emit preTraducaoConcluida(-1);
        return;
    }
    PainelIdioma* p = m_lig.paineis[Portugues];
    Memo* pt = p->mmoArq();
    // The lines may have changed while the lookups ran: a line filled only when it is still
    // empty and its English line still the one looked up.
    QList<memoria::PreTraducao> usadas;
    for (const memoria::PreTraducao& a : achadas)
        if (linha(Portugues, a.linha).trimmed().isEmpty() && !linha(Ingles, a.linha).trimmed().isEmpty())
            usadas.append(a);
    if (!usadas.isEmpty()) {
        // The whole text is rewritten below, so the caret line and the first visible line are
        // remembered to restore the view afterwards.
        const int linhaCaret = pt->lineFromChar(-1);
        const int primeira = pt->firstVisibleLine();
        // All answers go in through a single rewrite of the text rather than one edit per line.
        p->ReescreveUtf8(QStringLiteral("Pré-traduzindo..."), [&](QByteArrayView texto) {
            QByteArrayList l = versao::linhasDoTexto(texto);
            for (const memoria::PreTraducao& a : usadas) {
                if (a.linha < l.size()) {
                    // One line each, as every insertion from the memory.
                    QString t = a.traducao;
                    t.replace(u'\r', u' ').replace(u'\n', u' ');
                    l[a.linha] = t.toUtf8();
                }
            }
            QByteArray novo = versao::textoDasLinhas(l);
            // The rebuilt text ends with a two-byte line end. If the text did not end in a line
            // break before, those two bytes are cut, so that filling lines does not add a break at
            // the end.
            if (!texto.endsWith('\n') && !texto.endsWith('\r') && !novo.isEmpty())
                novo.chop(2);
            return novo;
        });
        if (linhaCaret >= 0 && linhaCaret < pt->count()) {
            pt->setSelStart(pt->lineIndex(linhaCaret));
            pt->lineScroll(0, primeira - pt->firstVisibleLine());
        }
        const bool aceitaExatas = mnuAceitaExatas && mnuAceitaExatas->isChecked();
        if (m_registro) {
            // This has to come after the rewrite, because the entry is keyed by the Portuguese
            // line as filled. Inexact matches are marked for review whatever the option says;
            // exact ones are marked unless the option to accept them is checked. The English found
            // in the memory is stored as the old text, so the tooltip can show how it differs from
            // the present line.
            for (const memoria::PreTraducao& a : usadas)
                if (!a.exata || !aceitaExatas)
                    m_registro->defineARevisar(linha(Ingles, a.linha), linha(Portugues, a.linha),
                                               a.ingles);
            segue(!m_registro->vazio());
        }
    }
    const int n = int(usadas.size());
    const QString texto = n == 0   ? QStringLiteral("Nenhuma linha vazia achou tradução na memória.")
                          : n == 1 ? QStringLiteral("1 linha pré-traduzida.")
                                   : QStringLiteral("%1 linhas pré-traduzidas.").arg(n);
    emit mensagem(texto);
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Pré-tradução"), texto,
                                QMessageBox::Ok, m_lig.janela);
    box->setObjectName(QStringLiteral("caixaPreTraducao"));
    // open does not wait for the answer, so the box lives on the heap and deletes itself when
    // closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    emit preTraducaoConcluida(n);
}

} // namespace vr
