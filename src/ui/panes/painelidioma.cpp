// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/panes/painelidioma.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QScopeGuard>
#include <QToolButton>

#include "core/panes/ordenacao.h"
#include "core/text/arquivopainel.h"
#include "core/text/textopainel.h"
#include "ui/platform/aparencia.h"
#include "ui/platform/memo.h"

namespace vr {

PainelIdioma::PainelIdioma(Idioma idioma, QWidget* client) : QObject(client), m_idioma(idioma) {
    const DadosIdioma& d = dadosIdioma(idioma);
    setObjectName(QStringLiteral("painel") + d.nome);
    const int topo = 8 + 160 * int(idioma);

    m_lblNomeArq = new QLabel(d.legendaPadrao, client);
    m_lblNomeArq->setObjectName("lblNomeArq" + d.nome);
    // The caption is a file path: shown as it is, never as markup or with access keys.
    m_lblNomeArq->setTextFormat(Qt::PlainText);
    m_lblNomeArq->setFont(fonte(QStringLiteral("MS Sans Serif"), QFontDatabase::GeneralFont, 13));
    m_lblNomeArq->setGeometry(8, topo, 585, 16);

    m_lblModArq = new QLabel(QStringLiteral("Modificado"), client);
    m_lblModArq->setObjectName("lblModArq" + d.nome);
    m_lblModArq->setGeometry(600, topo + 2, 52, 13);
    m_lblModArq->setVisible(false);

    m_lblProtegido = new QLabel(QStringLiteral("Somente leitura"), client);
    m_lblProtegido->setObjectName("lblProtegido" + d.nome);
    // Over the end of a long path in the header.
    m_lblProtegido->setAutoFillBackground(true);
    m_lblProtegido->setVisible(false);

    m_lblLinhaArq = new QLabel(QStringLiteral("Linha: 00000"), client);
    m_lblLinhaArq->setObjectName("lblLinhaArq" + d.nome);
    m_lblLinhaArq->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblLinhaArq->setGeometry(672, topo + 2, 78, 13);

    m_lblCodificacaoArq = new QLabel(client);
    m_lblCodificacaoArq->setObjectName("lblCodificacaoArq" + d.nome);
    m_lblCodificacaoArq->setTextFormat(Qt::PlainText);
    m_lblCodificacaoArq->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblCodificacaoArq->setToolTip(QStringLiteral("Codificação do arquivo"));
    m_lblCodificacaoArq->setFont(m_lblNomeArq->font());
    // Wide enough for the longest name, so the header does not move when the encoding changes.
    m_larguraCodificacao = m_lblCodificacaoArq->fontMetrics().horizontalAdvance(
                               codificacao::nomeCodificacao(codificacao::Codificacao::Utf8Bom)) +
                           8;
    m_lblCodificacaoArq->setGeometry(8 + 585 - m_larguraCodificacao, topo, m_larguraCodificacao,
                                     16);
    m_lblNomeArq->resize(585 - m_larguraCodificacao, 16);

    m_mmoArq = new Memo(client);
    m_mmoArq->setObjectName("mmoArq" + d.nome);
    m_mmoArq->setAccessibleName(d.legendaPadrao);
    m_mmoArq->setGeometry(8, topo + 16, 745, 137);
    m_mmoArq->setOemConvert(d.conversaoOem);
    m_mmoArq->setHideSelection(d.ocultaSelecao);

    struct Botao {
        QToolButton* PainelIdioma::*membro;
        const char* prefixo;
        const char* dica;
        QIcon icon;
    };
    const Botao botoes[] = {
        {&PainelIdioma::m_btnCarregaArq, "btnCarregaArq", "Carrega um arquivo",
         icone(QStringLiteral("document-open"), QStringLiteral("carrega"))},
        {&PainelIdioma::m_btnSalvaArq, "btnSalvaArq", "Salva o arquivo",
         icone(QStringLiteral("document-save"), QStringLiteral("salva"),
               QStringLiteral("salva_desabilitado"))},
        {&PainelIdioma::m_btnFechaArq, "btnFechaArq", "Fecha o arquivo",
         icone(QStringLiteral("window-close"), QStringLiteral("fecha"))},
        {&PainelIdioma::m_btnOrdenaArq, "btnOrdenaArq", "Ordena o arquivo",
         icone(QStringLiteral("view-sort-ascending"), QStringLiteral("ordena"))},
    };
    int k = 0;
    for (const Botao& b : botoes) {
        auto* btn = new QToolButton(client);
        btn->setObjectName(QLatin1String(b.prefixo) + d.nome);
        btn->setIcon(b.icon);
        btn->setIconSize(QSize(16, 16));
        btn->setToolTip(QString::fromUtf8(b.dica));
        btn->setAccessibleName(QString::fromUtf8(b.dica));
        btn->setAutoRaise(true);
        btn->setFocusPolicy(Qt::NoFocus); // speed buttons never take the focus
        btn->setGeometry(757, topo + 16 + 24 * k++, 23, 22);
        this->*(b.membro) = btn;
    }

    poeFormato({}, false);

    // Every change marks the pane, also inside a rewrite, unless undo or redo has brought
    // back the text as it was loaded or saved; whoever listens is told afterwards.
    m_mmoArq->marcaPontoSalvo(); // an empty new pane holds nothing to lose
    connect(m_mmoArq, &Memo::memoChanged, this, [this] {
        SetModArq(!m_mmoArq->noPontoSalvo());
        emit alterado();
    });
}

QString PainelIdioma::legenda() const {
    return m_lblNomeArq->text();
}

void PainelIdioma::setLegenda(const QString& legenda) {
    m_caminho.clear();
    m_lblNomeArq->setText(legenda);
}

void PainelIdioma::poeCaminho(const QString& caminho) {
    m_caminho = caminho;
    m_lblNomeArq->setText(caminho);
}

void PainelIdioma::poeFormato(const codificacao::Formato& formato, bool mostrado) {
    m_formato = formato;
    // Shown while the pane holds a file's text: an empty pane has no encoding to tell.
    m_codificacaoMostrada = mostrado;
    m_lblCodificacaoArq->setVisible(mostrado && m_mmoArq->isVisibleTo(m_mmoArq->parentWidget()));
    m_mmoArq->setSoWindows1252(!codificacao::guardaTudo(formato.codificacao));
    const QString nome = codificacao::nomeCodificacao(formato.codificacao);
    m_lblCodificacaoArq->setText(nome);
    m_lblCodificacaoArq->setAccessibleName(QStringLiteral("Codificação: ") + nome);
}

void PainelIdioma::setProtegido(bool protegido) {
    m_mmoArq->setReadOnly(protegido);
    m_mmoArq->setAccessibleDescription(protegido ? QStringLiteral("Somente leitura") : QString());
    m_lblProtegido->setVisible(protegido && m_mmoArq->isVisibleTo(m_mmoArq->parentWidget()));
}

bool PainelIdioma::protegido() const {
    return m_mmoArq->isReadOnly();
}

void PainelIdioma::SetModArq(bool value) {
    m_FModArq = value;
    m_lblModArq->setVisible(value);
}

int PainelIdioma::count() const {
    return m_mmoArq->count();
}

void PainelIdioma::CarregaArq(const QString& fileName, const QString& legendaVazia,
                              std::optional<codificacao::Codificacao> escolhida) {
    // The file is read before the pane is touched: a file that cannot be read leaves the pane
    // with its text, its name and its modified flag.
    arquivopainel::Identidade lida;
    codificacao::Formato formato;
    QByteArray texto = Memo::readFileText(fileName, &lida, &formato, escolhida);
    Memo::ensureFits(texto.size());
    // Emptied first, so the load is a change even when the file holds the text the pane
    // already shows.
    m_mmoArq->clearLines();
    try {
        m_mmoArq->assignUtf8(texto);
    } catch (...) {
        // The editor keeps what it held, which is nothing now: the pane is closed, so no save
        // can write an empty or foreign text under the old name.
        Fecha(legendaVazia);
        throw;
    }
    texto = QByteArray();
    Memo::releaseLoadBuffers();
    poeFormato(formato, true);
    m_escolhida = escolhida;
    poeCaminho(fileName);
    m_noDisco = lida;
    m_nomeSemArquivo = false;
    m_mmoArq->marcaPontoSalvo();
    SetModArq(false);
    emit carregado();
}

bool PainelIdioma::Salva() {
    return SalvaComo(m_caminho);
}

bool PainelIdioma::SalvaComo(const QString& fileName) {
    // Over the pane's own file, which another program may have written meanwhile: its text is
    // not thrown away without a word. Another name was chosen in the save dialog, which asks
    // before replacing a file.
    const bool proprio =
        temCaminho() && QFileInfo(fileName).absoluteFilePath() == QFileInfo(m_caminho).absoluteFilePath();
    if (proprio && m_nomeSemArquivo && QFileInfo::exists(fileName) &&
        !(m_confirmaSubstituicao && m_confirmaSubstituicao(*this)))
        return false;
    if (proprio && !m_nomeSemArquivo && m_confirmaSobrescrita &&
        arquivopainel::comparaComDisco(m_noDisco, fileName) == arquivopainel::NoDisco::Mudou &&
        !m_confirmaSobrescrita(*this))
        return false;
    // A failed write ends here: the header, the flag and what is known of the file stay as they
    // were.
    arquivopainel::Identidade gravada;
    m_mmoArq->saveToFile(fileName, &gravada, &m_formato);
    m_noDisco = gravada;
    m_nomeSemArquivo = false;
    poeCaminho(fileName);
    m_mmoArq->marcaPontoSalvo();
    SetModArq(false);
    emit salvo();
    return true;
}

void PainelIdioma::Fecha(const QString& legendaVazia) {
    m_noDisco = arquivopainel::Identidade{};
    m_nomeSemArquivo = false;
    m_mmoArq->clearLines();
    poeFormato({}, false);
    m_escolhida.reset();
    setLegenda(legendaVazia);
    m_lblLinhaArq->setText(QStringLiteral("Ln: 00000"));
    m_mmoArq->marcaPontoSalvo();
    SetModArq(false);
    emit fechado();
}

void PainelIdioma::AbreSemNome(const QByteArray& crlfUtf8, const QString& legendaVazia,
                               const codificacao::Formato& formato) {
    Memo::ensureFits(crlfUtf8.size());
    Fecha(legendaVazia);
    poeFormato(formato, true);
    // The emptying above drops any text equal to the new one, so the assignment is a change
    // and the flag follows it; it stays set for an empty text too, which no file holds either.
    m_mmoArq->assignUtf8(crlfUtf8);
    SetModArq(true);
    emit carregado();
}

void PainelIdioma::AbreComNome(const QByteArray& crlfUtf8, const QString& caminho,
                              const QString& legendaVazia, const codificacao::Formato& formato) {
    Memo::ensureFits(crlfUtf8.size());
    Fecha(legendaVazia);
    poeFormato(formato, true);
    m_mmoArq->assignUtf8(crlfUtf8);
    poeCaminho(caminho);
    m_nomeSemArquivo = true;
    SetModArq(true);
    emit carregado();
}

template <class F> void PainelIdioma::reescreve(const QString& atividade, F&& refaz) {
    emit this->atividade(atividade);
    emit reescritaIniciada();
    const auto fim = qScopeGuard([this] {
        emit this->atividade(QString());
        emit reescritaTerminada();
    });
    refaz();
}

void PainelIdioma::Reescreve(const QString& atividade,
                             const std::function<QString(const QString&)>& transforma) {
    reescreve(atividade, [&] {
        const QString novo = transforma(m_mmoArq->wholeText());
        // An empty result is a rewrite like any other: one undo step and a change, so the
        // emptied text can be brought back and closing asks before anything is lost. Only a
        // pane that was empty already stays as it was.
        if (!novo.isEmpty() || m_mmoArq->utf8View().size() != 0)
            m_mmoArq->refill(novo);
    });
}

void PainelIdioma::ReescreveUtf8(const QString& atividade,
                                 const std::function<QByteArray(QByteArrayView)>& transforma) {
    reescreve(atividade, [&] {
        const QByteArray novo = transforma(m_mmoArq->utf8View());
        if (!novo.isEmpty() || m_mmoArq->utf8View().size() != 0)
            m_mmoArq->refillUtf8(novo);
    });
}

void PainelIdioma::Ordena() {
    Reescreve(QStringLiteral("Aguarde enquanto o arquivo é ordenado..."), [](const QString& texto) {
        // Built for each sort, so a change of the user's locale is followed.
        return sortedText(textopainel::splitLines(texto), LineCollator::forSystemLocale());
    });
}

void PainelIdioma::MostraLinha(int n) {
    m_lblLinhaArq->setText(QStringLiteral("Linha: ") + QString::number(qint64(n) + 1));
}

void PainelIdioma::MostraLinhaCurta(int n, std::optional<int> coluna) {
    QString texto = QStringLiteral("Ln: ") + QString::number(qint64(n) + 1);
    if (coluna)
        texto += QStringLiteral(" Cl: ") + QString::number(*coluna);
    m_lblLinhaArq->setText(texto);
}

void PainelIdioma::mostra(bool visivel) {
    m_mmoArq->setVisible(visivel);
    m_lblNomeArq->setVisible(visivel);
    m_lblModArq->setVisible(visivel && m_FModArq);
    m_lblLinhaArq->setVisible(visivel);
    m_lblCodificacaoArq->setVisible(visivel && m_codificacaoMostrada);
    m_lblProtegido->setVisible(visivel && protegido());
    for (QToolButton* b : {m_btnCarregaArq, m_btnSalvaArq, m_btnOrdenaArq, m_btnFechaArq})
        b->setVisible(visivel);
}

void PainelIdioma::posiciona(const layout::PaneRects& r) {
    // The encoding takes the right end of the header, the path the rest.
    QRect cabecalho = paraQRect(r.header);
    const int largura = std::min(m_larguraCodificacao, cabecalho.width() / 3);
    m_lblCodificacaoArq->setGeometry(cabecalho.right() - largura + 1, cabecalho.top(), largura,
                                     cabecalho.height());
    cabecalho.setWidth(cabecalho.width() - largura);
    m_lblNomeArq->setGeometry(cabecalho);
    // The marker keeps its place; its width follows the text where the font needs more.
    QRect marcador = paraQRect(r.marker);
    marcador.setWidth(std::max(marcador.width(), m_lblModArq->sizeHint().width()));
    m_lblModArq->setGeometry(marcador);
    // Protected: said over the path's right end, left of the encoding.
    const int larguraProtegido = m_lblProtegido->sizeHint().width();
    m_lblProtegido->setGeometry(cabecalho.right() - larguraProtegido + 1, cabecalho.top(),
                                larguraProtegido, cabecalho.height());
    m_lblLinhaArq->setGeometry(paraQRect(r.lineLabel));
    m_mmoArq->setGeometry(paraQRect(r.editor));
    m_btnCarregaArq->setGeometry(paraQRect(r.buttons[0]));
    m_btnSalvaArq->setGeometry(paraQRect(r.buttons[1]));
    m_btnFechaArq->setGeometry(paraQRect(r.buttons[2]));
    m_btnOrdenaArq->setGeometry(paraQRect(r.buttons[3]));
}

} // namespace vr
