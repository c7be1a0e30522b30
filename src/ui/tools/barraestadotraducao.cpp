// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/barraestadotraducao.h"

#include "ui/platform/aparencia.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include "core/settings/chaves.h"
#include "core/settings/inifile.h"
#include "ui/panes/painelidioma.h"
#include "ui/platform/comandos.h"
#include "ui/platform/errorbox.h"
#include "ui/platform/aparencia.h"
#include "ui/platform/memo.h"
#include "ui/sync/sincroniapaineis.h"
#include "ui/tools/naotraduzidas.h"
#include "ui/tools/verificacoeslinhas.h"

namespace vr {

BarraEstadoTraducao::BarraEstadoTraducao(QMainWindow* janela,
                                         const Paineis& paineis,
                                         NaoTraduzidas* naoTraduzidas)
    : QObject(janela), m_janela(janela), m_paineis(paineis), m_naoTraduzidas(naoTraduzidas) {
    setObjectName(QStringLiteral("barraEstado"));
    m_atraso.setSingleShot(true);
    m_atraso.setInterval(150);
    connect(&m_atraso, &QTimer::timeout, this, &BarraEstadoTraducao::atualiza);
    connect(m_naoTraduzidas, &NaoTraduzidas::contagemMudou, this, &BarraEstadoTraducao::agenda);
    for (PainelIdioma* p : m_paineis) {
        connect(p, &PainelIdioma::alterado, this, &BarraEstadoTraducao::agenda);
        connect(p, &PainelIdioma::fechado, this, &BarraEstadoTraducao::agenda);
        connect(p, &PainelIdioma::reescritaTerminada, this, &BarraEstadoTraducao::agenda);
    }
}

void BarraEstadoTraducao::setVerificacoes(VerificacoesLinhas* verificacoes,
                                          SincroniaPaineis* sincronia) {
    m_verificacoes = verificacoes;
    connect(verificacoes, &VerificacoesLinhas::contagemMudou, this, &BarraEstadoTraducao::agenda);
    // The caret line's warnings follow the tracked Portuguese line, however it moved.
    connect(sincronia, &SincroniaPaineis::linhaRastreada, this, [this](Idioma i, int) {
        if (i == Portugues)
            agenda();
    });
}

QString BarraEstadoTraducao::textoVerificacoes() {
    atualiza();
    return m_avisosVerificacoes && !m_avisosVerificacoes->isHidden()
               ? m_avisosVerificacoes->text()
               : QString();
}

void BarraEstadoTraducao::setARevisar(std::function<int()> contagem) {
    m_aRevisar = std::move(contagem);
    agenda();
}

QString BarraEstadoTraducao::textoARevisar() {
    atualiza();
    return m_rotuloARevisar && !m_rotuloARevisar->isHidden() ? m_rotuloARevisar->text() : QString();
}

void BarraEstadoTraducao::setVisivel(bool visivel) {
    if (visivel == m_visivel)
        return;
    m_visivel = visivel;
    if (!visivel) {
        // Gone entirely, so the window's client area is what it was without the bar.
        m_janela->setStatusBar(nullptr);
        m_progresso = m_linhas = m_aviso = m_avisosVerificacoes = m_rotuloARevisar = nullptr;
        m_atraso.stop();
        return;
    }
    QStatusBar* barra = m_janela->statusBar();
    barra->setObjectName(QStringLiteral("barraEstadoTraducao"));
    barra->setSizeGripEnabled(false);
    m_progresso = new QLabel(barra);
    m_progresso->setObjectName(QStringLiteral("lblProgresso"));
    m_linhas = new QLabel(barra);
    m_linhas->setObjectName(QStringLiteral("lblLinhasPaineis"));
    m_aviso = new QLabel(barra);
    m_aviso->setObjectName(QStringLiteral("lblAvisoLinhas"));
    pintaAviso();
    // Takes the room left and no more: a long warning never widens the window.
    m_aviso->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_aviso->setMinimumWidth(1);
    m_aviso->installEventFilter(this);
    barra->addWidget(m_progresso);
    barra->addWidget(m_linhas);
    barra->addWidget(m_aviso, 1);
    m_avisosVerificacoes = new QLabel(barra);
    m_avisosVerificacoes->setObjectName(QStringLiteral("lblAvisosVerificacoes"));
    m_avisosVerificacoes->setVisible(false);
    barra->addPermanentWidget(m_avisosVerificacoes);
    m_rotuloARevisar = new QLabel(barra);
    m_rotuloARevisar->setObjectName(QStringLiteral("lblARevisar"));
    m_rotuloARevisar->setVisible(false);
    barra->addPermanentWidget(m_rotuloARevisar);
    atualiza();
}

void BarraEstadoTraducao::agenda() {
    if (m_visivel)
        m_atraso.start();
}

void BarraEstadoTraducao::atualiza() {
    m_atraso.stop();
    if (!m_visivel)
        return;
    const int ingles = m_paineis[Ingles]->count();
    const int portugues = m_paineis[Portugues]->count();
    int traduzidas = m_naoTraduzidas->traduzidas();
    const int base = ingles > 0 ? ingles : portugues;
    // Portuguese lines past the English pane's end pair with nothing: they are no progress on
    // the English text, and counting them would take the figure past 100 %.
    if (ingles > 0)
        for (int linha = ingles; linha < portugues; ++linha)
            traduzidas -= !m_naoTraduzidas->naoTraduzida(linha);
    const double porcento = base > 0 ? 100.0 * traduzidas / base : 0.0;
    m_progresso->setText(QStringLiteral("Traduzidas: %1 de %2 (%3%)")
                             .arg(traduzidas)
                             .arg(base)
                             .arg(QString::number(porcento, 'f', 1)));
    m_linhas->setText(QStringLiteral("Linhas: EN %1 · SP %2 · BR %3")
                          .arg(ingles)
                          .arg(m_paineis[Espanhol]->count())
                          .arg(portugues));

    std::array<Memo*, NumIdiomas> comTexto{};
    int primeira = -1;
    bool difere = false;
    int k = 0;
    for (PainelIdioma* p : m_paineis) {
        if (p->count() == 0)
            continue;
        if (primeira < 0)
            primeira = p->count();
        else if (p->count() != primeira)
            difere = true;
        comTexto[size_t(k++)] = p->mmoArq();
    }
    QString aviso;
    if (difere) {
        aviso = QStringLiteral("Atenção: números de linhas diferentes");
        // Only asked for when the counts differ: one pass over the panes' buffers.
        const int linha = primeiraDiferencaVazia(comTexto);
        if (linha >= 0)
            aviso += QStringLiteral(" (linha vazia sem par a partir da linha %1)").arg(linha + 1);
    }
    m_textoAviso = aviso;
    mostraAviso();

    const int aRevisar = m_aRevisar ? m_aRevisar() : 0;
    m_rotuloARevisar->setVisible(aRevisar > 0);
    m_rotuloARevisar->setText(QStringLiteral("A revisar: %1").arg(aRevisar));
    m_rotuloARevisar->setAccessibleName(m_rotuloARevisar->text());

    const bool verifica = m_verificacoes && m_verificacoes->ativo();
    m_avisosVerificacoes->setVisible(verifica);
    if (verifica) {
        const int linha = m_paineis[Portugues]->mmoArq()->lineFromChar(-1);
        const QString daLinha = m_verificacoes->textoAvisos(linha);
        m_avisosVerificacoes->setText(
            QStringLiteral("Linhas com aviso: %1").arg(m_verificacoes->contagem()));
        // The warnings quote markers of the lines ("<br>"): shown as they are, never as markup.
        m_avisosVerificacoes->setToolTip(
            daLinha.isEmpty() ? QString()
                              : VerificacoesLinhas::comoDica(
                                    QStringLiteral("Linha %1:\n%2").arg(linha + 1).arg(daLinha)));
        m_avisosVerificacoes->setAccessibleName(m_avisosVerificacoes->text());
        m_avisosVerificacoes->setAccessibleDescription(daLinha);
    }
}

void BarraEstadoTraducao::mostraAviso() {
    if (!m_aviso)
        return;
    // A narrow window cuts the warning at its end with an ellipsis; the whole of it stays in
    // the tooltip and the accessible name, so nothing of it is lost to a screen reader.
    const int largura = m_aviso->contentsRect().width();
    const QString mostrado =
        largura > 0 ? m_aviso->fontMetrics().elidedText(m_textoAviso, Qt::ElideRight, largura)
                    : m_textoAviso;
    m_aviso->setText(mostrado);
    m_aviso->setToolTip(m_textoAviso);
    m_aviso->setAccessibleName(m_textoAviso.isEmpty() ? QStringLiteral("Aviso de linhas")
                                                      : m_textoAviso);
    // The usual cause is a new version of the English file beside the old translation: a
    // click on the warning offers the update.
    const bool oferece = m_aRevisar && !m_textoAviso.isEmpty();
    m_aviso->setCursor(oferece ? Qt::PointingHandCursor : Qt::ArrowCursor);
    m_aviso->setAccessibleDescription(
        oferece ? QStringLiteral("Clique para atualizar a tradução para a nova versão do inglês "
                                 "(Arquivo › Atualizar para nova versão…)")
                : QString());
}

// The warning's red follows the theme: set again when the palette changes under it (the
// label's own change of colour comes back here as a palette change too, and changes nothing).
void BarraEstadoTraducao::pintaAviso() {
    QPalette p = m_aviso->palette();
    const QColor cor = corAviso(p);
    if (p.color(QPalette::Active, QPalette::WindowText) == cor &&
        p.color(QPalette::Inactive, QPalette::WindowText) == cor)
        return;
    p.setColor(QPalette::WindowText, cor);
    m_aviso->setPalette(p);
}

bool BarraEstadoTraducao::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == m_aviso && evento->type() == QEvent::MouseButtonRelease && m_aRevisar &&
        !m_textoAviso.isEmpty())
        emit atualizacaoPedida();
    else if (objeto == m_aviso && evento->type() == QEvent::Resize)
        mostraAviso();
    else if (objeto == m_aviso && evento->type() == QEvent::PaletteChange)
        pintaAviso();
    return QObject::eventFilter(objeto, evento);
}

QString BarraEstadoTraducao::textoProgresso() {
    atualiza();
    return m_progresso ? m_progresso->text() : QString();
}

QString BarraEstadoTraducao::textoLinhas() {
    atualiza();
    return m_linhas ? m_linhas->text() : QString();
}

QString BarraEstadoTraducao::textoAviso() {
    atualiza();
    return m_aviso ? m_textoAviso : QString();
}

// ---------------------------------------------------------------------------------------------
// Notes and the bar's switch

void BarraEstadoTraducao::mensagem(const QString& texto, int ms) {
    // Only on a bar the window shows: asking the window for its bar would make one.
    if (m_visivel)
        m_janela->statusBar()->showMessage(texto, ms);
}

void BarraEstadoTraducao::avisoSempre(const QString& texto, int ms) {
    if (m_visivel) {
        mensagem(texto, ms);
        return;
    }
    QStatusBar* barra = m_janela->statusBar();
    barra->setObjectName(QStringLiteral("barraAviso"));
    barra->setSizeGripEnabled(false);
    barra->showMessage(texto, ms);
    // Once the note is gone, so is its bar, unless the user has turned the bar on meanwhile.
    connect(barra, &QStatusBar::messageChanged, this, [this, barra](const QString& agora) {
        if (agora.isEmpty() && !m_visivel && m_janela->statusBar() == barra)
            m_janela->setStatusBar(nullptr);
    });
}

void BarraEstadoTraducao::criaMenu(MenusDaJanela& menus) {
    m_config = menus.config;
    mnuMostraBarraEstado = criaOpcao(menus.configuracoes, "mnuMostraBarraEstado",
                                     QStringLiteral("Mostrar barra de es&tado"));
    connect(mnuMostraBarraEstado, &QAction::triggered, this,
            [this] { guarded([&] { opcaoMudou(); }); });
    menus.aoIniciar([this] { leConfiguracao(); });
}

void BarraEstadoTraducao::leConfiguracao() {
    mnuMostraBarraEstado->setChecked(m_config().ReadBool(
        chaves::Config, chaves::MostraBarraEstado, chaves::MostraBarraEstadoPadrao));
}

bool BarraEstadoTraducao::opcaoLigada() const {
    return mnuMostraBarraEstado && mnuMostraBarraEstado->isChecked();
}

void BarraEstadoTraducao::opcaoMudou() {
    emit interruptorMudou();
    m_config().WriteBool(chaves::Config, chaves::MostraBarraEstado,
                         mnuMostraBarraEstado->isChecked());
}

} // namespace vr
