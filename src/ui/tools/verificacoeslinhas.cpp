// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/verificacoeslinhas.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFileInfo>
#include <QHelpEvent>
#include <QMenu>
#include <QMessageBox>
#include <QToolTip>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "core/checks/perfil.h"
#include "core/error.h"
#include "core/settings/chaves.h"
#include "core/settings/inifile.h"
#include "ui/panes/painelidioma.h"
#include "ui/platform/aparencia.h"
#include "ui/platform/comandos.h"
#include "ui/platform/errorbox.h"
#include "ui/platform/memo.h"
#include "ui/services/estadolinhas.h"
#include "ui/tools/navegacaolinhas.h"

namespace vr {

namespace {

using linhas::Lado;

// How many lines a full pass reads from an editor at a time.
constexpr int LinhasPorBloco = 4096;

// Splits a block of the editor's lines at its line feeds, a CR before one belonging to the
// break. The block runs from a line's start to the next line's start, or to the end of the
// text (`ateOFim`), whose last line has no break. False when the block does not hold exactly
// `linhas` lines: a lone CR, which the editor counts as a break of its own, makes the editor
// count more lines than the line feeds give, so such a block is read line by line instead (the
// editor writes CR LF; a lone CR is rare).
bool separaLinhas(QByteArrayView bloco, bool ateOFim, int linhas,
                  std::vector<QByteArrayView>& out) {
    out.clear();
    const char* const d = bloco.data();
    const char* const fim = d + bloco.size();
    const char* inicio = d;
    for (;;) {
        const auto* lf =
            inicio < fim ? static_cast<const char*>(std::memchr(inicio, '\n', size_t(fim - inicio)))
                         : nullptr;
        if (!lf) {
            // What follows the last line feed: the text's last line, or before the next block a
            // line that ends in a lone CR.
            if (inicio < fim || ateOFim)
                out.emplace_back(inicio, fim - inicio);
            break;
        }
        const char* ate = lf;
        if (ate > inicio && ate[-1] == '\r')
            --ate;
        out.emplace_back(inicio, ate - inicio);
        inicio = lf + 1;
    }
    return int(out.size()) == linhas;
}

} // namespace

VerificacoesLinhas::VerificacoesLinhas(Memo* ingles, Memo* portugues,
                                       std::function<QString()> arquivoPortugues,
                                       const QString& caminhoIgnorados,
                                       NavegacaoLinhas* navegacao, QObject* parent)
    : QObject(parent), m_navegacao(navegacao), m_memo{ingles, portugues},
      m_arquivo(std::move(arquivoPortugues)),
      m_ignorados(caminhoIgnorados), m_estado(EstadoLinhas::de(ingles, portugues)) {
    setObjectName(QStringLiteral("verificacoes"));
    connect(m_estado, &EstadoLinhas::linhasSubstituidas, this, [this] {
        if (m_ativo)
            avisaDepois();
    });
    connect(m_estado, &EstadoLinhas::documentoTrocado, this, [this](linhas::Lado lado) {
        // Another English text may bear another game's codes: guessed again when next needed.
        if (lado == Lado::Ingles && !m_perfilEscolhido)
            m_perfilResolvido = false;
        if (m_ativo)
            avisaDepois();
    });
    for (Memo* m : m_memo) {
        connect(m, &Memo::memoChanged, this, [this] {
            if (m_ativo)
                avisaDepois();
        });
    }
    connect(portugues, &Memo::linhasNaTelaMudaram, this, [this] {
        if (m_ativo)
            marcaVisiveis();
    });
    connect(portugues, &Memo::menuDeContexto, this, &VerificacoesLinhas::preencheMenu);
    const ParDeCores cores = coresMarcaProblema(portugues->palette());
    portugues->defineMarcaDeLinha(Marcador, cores.fundo, cores.texto);
}

VerificacoesLinhas::~VerificacoesLinhas() = default;

void VerificacoesLinhas::setAtivo(bool ativo) {
    if (ativo == m_ativo)
        return;
    m_ativo = ativo;
    m_estado->usa(linhas::Problema, ativo);
    if (!ativo) {
        m_memo[size_t(Lado::Portugues)]->apagaMarcas(Marcador);
        emit contagemMudou();
        emit regrasMudaram();
        return;
    }
    marcaVisiveis();
    emit contagemMudou();
    emit regrasMudaram();
    // Read last: a damaged list is reported, and the checks work on without it.
    m_ignorados.carrega();
}

void VerificacoesLinhas::setOpcoes(const checks::Opcoes& opcoes) {
    m_opcoes = opcoes;
    // Without a profile of their own the options follow the one in force for the file.
    if (!m_opcoes.perfil && m_perfil)
        m_opcoes.perfil = &*m_perfil;
    if (!m_ativo)
        return;
    m_estado->marcaPendentes(linhas::Problema);
    marcaVisiveis();
    emit contagemMudou();
    emit regrasMudaram();
}

void VerificacoesLinhas::reavalia() {
    if (!m_ativo)
        return;
    m_estado->recarrega();
    marcaVisiveis();
    emit contagemMudou();
    emit regrasMudaram();
}

// ---- following the changes -------------------------------------------------------------------

checks::Verificacoes VerificacoesLinhas::falhas(int linha) const {
    return falhas(m_memo[size_t(Lado::Portugues)]->bytesDaLinha(linha),
                  m_memo[size_t(Lado::Ingles)]->bytesDaLinha(linha));
}

void VerificacoesLinhas::acrescentaVerificacao(VerificacaoExterna v) {
    m_externas.push_back(std::move(v));
}

void VerificacoesLinhas::externaMudou() {
    if (!m_ativo || !(m_opcoes.ligadas & bitsExternos()))
        return;
    m_estado->marcaPendentes(linhas::Problema);
    marcaVisiveis();
    emit contagemMudou();
}

checks::Verificacoes VerificacoesLinhas::bitsExternos() const {
    checks::Verificacoes b = 0;
    for (const VerificacaoExterna& v : m_externas)
        b |= v.bit;
    return b;
}

checks::Verificacoes VerificacoesLinhas::brutas(QByteArrayView pt, QByteArrayView en) const {
    checks::Verificacoes f = checks::verifica(pt, en, m_opcoes);
    for (const VerificacaoExterna& v : m_externas)
        if ((m_opcoes.ligadas & v.bit) && v.falha(pt, en))
            f |= v.bit;
    return f;
}

checks::Verificacoes VerificacoesLinhas::falhas(QByteArrayView pt, QByteArrayView en) const {
    checks::Verificacoes f = brutas(pt, en);
    if (f && !m_arquivoAtual.isEmpty() && m_ignorados.temAlgum(m_arquivoAtual))
        f = m_ignorados.filtra(m_arquivoAtual, f, pt, en);
    return filtraRegistro(f, pt, en);
}

checks::Verificacoes VerificacoesLinhas::filtraRegistro(checks::Verificacoes f, QByteArrayView pt,
                                                        QByteArrayView en) const {
    if (!f || !m_registro || m_registro->vazio())
        return f;
    for (const QString& nome : m_registro->silenciados(en, pt))
        f &= ~checks::verificacaoDoNome(nome);
    return f;
}

void VerificacoesLinhas::usaRegistro(marcas::RegistroLinhas* registro) {
    m_registro = registro;
    silenciosMudaram();
}

void VerificacoesLinhas::silenciosMudaram() {
    if (!m_ativo)
        return;
    m_estado->marcaPendentes(linhas::Problema);
    marcaVisiveis();
    emit contagemMudou();
    emit regrasMudaram();
}

checks::Verificacoes VerificacoesLinhas::falhasDe(int linha) const {
    if (!temProblema(linha))
        return 0;
    m_arquivoAtual = m_arquivo ? m_arquivo() : QString();
    return falhas(linha);
}

void VerificacoesLinhas::conclui() const {
    seguePerfil();
    const auto [sujoDe, sujoAte] = m_estado->pendentes(linhas::Problema);
    if (sujoDe >= sujoAte)
        return;
    m_arquivoAtual = m_arquivo ? m_arquivo() : QString();
    // A block of lines at a time through the editors, each block one view of its bytes split
    // here: a whole-text view would first cost a freshly loaded editor a copy of its text (it
    // holds it in a buffer of the exact size), and a view per line costs a few messages to each
    // editor per line, more than the checks themselves. A block that does not split into its
    // lines (a break the editor counts otherwise) is read line by line.
    const int ate = std::min(sujoAte, m_estado->motor().linhas(Lado::Portugues));
    Memo* const pt = m_memo[size_t(Lado::Portugues)];
    Memo* const en = m_memo[size_t(Lado::Ingles)];
    const int linhasIngles = en->linhasDoEditor();
    // As falhas(): the lines' own checks, then the warnings ignored in this file, if any.
    const bool ignorados = !m_arquivoAtual.isEmpty() && m_ignorados.temAlgum(m_arquivoAtual);
    std::vector<QByteArrayView> lp, le;
    for (int de = sujoDe; de < ate; de += LinhasPorBloco) {
        const int fim = std::min(ate, de + LinhasPorBloco);
        const int nIngles = std::clamp(std::min(fim, linhasIngles) - de, 0, fim - de);
        if (separaLinhas(pt->bytesDasLinhas(de, fim), fim == pt->linhasDoEditor(), fim - de, lp) &&
            separaLinhas(en->bytesDasLinhas(de, fim), nIngles > 0 && de + nIngles == linhasIngles,
                         nIngles, le)) {
            le.resize(size_t(fim - de)); // past the English text's end: empty lines
            for (int i = de; i < fim; ++i) {
                const QByteArrayView p = lp[size_t(i - de)], e = le[size_t(i - de)];
                checks::Verificacoes f = brutas(p, e);
                if (f && ignorados)
                    f = m_ignorados.filtra(m_arquivoAtual, f, p, e);
                f = filtraRegistro(f, p, e);
                m_estado->motor().define(i, linhas::Problema, f != 0);
            }
        } else {
            for (int i = de; i < fim; ++i)
                m_estado->motor().define(i, linhas::Problema, falhas(i) != 0);
        }
    }
    m_estado->confirmaPendentes(linhas::Problema);
}

void VerificacoesLinhas::avisaDepois() {
    // Inside an editor's change there is no calling the window back: the marks and the notice
    // go out from the event loop, once for a run of changes.
    m_aviso.agenda(this, [this] {
        if (!m_ativo)
            return;
        marcaVisiveis();
        emit contagemMudou();
    });
}

void VerificacoesLinhas::marcaVisiveis() {
    if (!m_ativo)
        return;
    seguePerfil();
    m_arquivoAtual = m_arquivo ? m_arquivo() : QString();
    // A line still to be checked again is checked here for its mark alone.
    m_estado->marcaTipoNaTela(
        Marcador, linhas::Problema, [&](int i) { return falhas(i) != 0; },
        [&](int i) { return m_externos && !externo(i).isEmpty(); });
}

// ---- queries ---------------------------------------------------------------------------------

int VerificacoesLinhas::contagem() const {
    if (!m_ativo)
        return 0;
    conclui();
    return m_estado->motor().contagem(linhas::Problema);
}

bool VerificacoesLinhas::temProblema(int linha) const {
    if (!m_ativo)
        return false;
    conclui();
    return m_estado->motor().estado(linha) & linhas::Problema;
}

QList<checks::Aviso> VerificacoesLinhas::avisos(int linha) const {
    if (!m_ativo || !temProblema(linha))
        return {};
    const QByteArrayView pt = m_memo[size_t(Lado::Portugues)]->bytesDaLinha(linha);
    const QByteArrayView en = m_memo[size_t(Lado::Ingles)]->bytesDaLinha(linha);
    QList<checks::Aviso> todos = checks::avisos(pt, en, m_opcoes);
    for (const VerificacaoExterna& v : m_externas)
        if (m_opcoes.ligadas & v.bit)
            todos += v.avisos(pt, en);
    const QString arquivo = m_arquivo ? m_arquivo() : QString();
    const QStringList silenciados =
        m_registro ? m_registro->silenciados(en, pt) : QStringList();
    todos.removeIf([&](const checks::Aviso& a) {
        return m_ignorados.ignorado(arquivo, a.verificacao, pt, en) ||
               silenciados.contains(checks::nomeVerificacao(a.verificacao));
    });
    return todos;
}

QString VerificacoesLinhas::externo(int linha) const {
    if (!m_externos || linha < 0 || linha >= m_memo[size_t(Lado::Portugues)]->count())
        return {};
    return m_externos(linha, m_memo[size_t(Lado::Portugues)]->bytesDaLinha(linha),
                      m_memo[size_t(Lado::Ingles)]->bytesDaLinha(linha));
}

void VerificacoesLinhas::setAvisosExternos(AvisosExternos avisos) {
    m_externos = std::move(avisos);
}

void VerificacoesLinhas::avisosExternosMudaram() {
    marcaVisiveis();
}

QString VerificacoesLinhas::textoAvisos(int linha) const {
    QStringList textos;
    for (const checks::Aviso& a : avisos(linha))
        textos << a.texto;
    if (m_ativo) {
        const QString outro = externo(linha);
        if (!outro.isEmpty())
            textos << outro;
    }
    return textos.join(u'\n');
}

int VerificacoesLinhas::proxima(int deLinha) const {
    if (!m_ativo)
        return -1;
    conclui();
    return m_estado->motor().proxima(linhas::Problema, deLinha);
}

int VerificacoesLinhas::anterior(int deLinha) const {
    if (!m_ativo)
        return -1;
    conclui();
    return m_estado->motor().anterior(linhas::Problema, deLinha);
}

// ---- silencing -------------------------------------------------------------------------------

bool VerificacoesLinhas::ignora(int linha) {
    if (!m_ativo)
        return false;
    conclui();
    const QString arquivo = m_arquivo ? m_arquivo() : QString();
    if (arquivo.isEmpty() || !(m_estado->motor().estado(linha) & linhas::Problema))
        return false;
    const QByteArrayView pt = m_memo[size_t(Lado::Portugues)]->bytesDaLinha(linha);
    const QByteArrayView en = m_memo[size_t(Lado::Ingles)]->bytesDaLinha(linha);
    const checks::Verificacoes f = brutas(pt, en);
    // Every line of the same content is silenced with it: all are checked again when asked.
    m_estado->marcaPendentes(linhas::Problema);
    try {
        if (m_registro) {
            QStringList nomes;
            for (std::uint32_t b = 1; b != 0 && b <= f; b <<= 1) {
                if (f & b)
                    nomes << checks::nomeVerificacao(checks::Verificacao(b));
            }
            m_registro->silencia(en, pt, nomes, true);
            m_registro->salva();
        } else {
            m_ignorados.ignora(arquivo, f, pt, en);
        }
    } catch (...) {
        marcaVisiveis();
        emit contagemMudou();
        emit regrasMudaram();
        throw;
    }
    marcaVisiveis();
    emit contagemMudou();
    emit regrasMudaram();
    return true;
}

// The Portuguese pane's context menu on a line with a warning: "Ignorar este aviso" above the
// editing entries, for the line the menu is about (where the click landed), which need not be
// the caret's.
void VerificacoesLinhas::preencheMenu(QMenu* menu, int caractere) {
    if (!m_ativo || caractere < 0)
        return;
    Memo* pt = m_memo[size_t(Lado::Portugues)];
    const int linha = pt->lineFromChar(caractere);
    const QString arquivo = m_arquivo ? m_arquivo() : QString();
    // Without a file there is nowhere to keep the silence.
    if (linha < 0 || arquivo.isEmpty() || avisos(linha).isEmpty())
        return;
    QAction* antes = menu->actions().value(0);
    auto* ignorar = new QAction(QStringLiteral("Ignorar este aviso"), menu);
    ignorar->setObjectName(QStringLiteral("verificacoesIgnorar"));
    ignorar->setToolTip(VerificacoesLinhas::comoDica(textoAvisos(linha)));
    menu->insertAction(antes, ignorar);
    auto* separador = new QAction(menu);
    separador->setSeparator(true);
    separador->setObjectName(QStringLiteral("verificacoesSeparador"));
    menu->insertAction(antes, separador);
    // The menu acts after it closes: the line is known by its text then, not its number
    // alone, so an edit in between does not silence another line.
    const QByteArray texto = pt->bytesDaLinha(linha).toByteArray();
    connect(ignorar, &QAction::triggered, this, [this, pt, linha, texto] {
        if (pt->bytesDaLinha(linha) != texto)
            return;
        try {
            ignora(linha);
        } catch (const Error& e) {
            showErrorBox(e.message(), pt->window());
        }
    });
}

// ---- tooltips --------------------------------------------------------------------------------

QString VerificacoesLinhas::comoDica(const QString& texto) {
    // Preformatted: the lines break where the text does and nowhere else (wrapped, "</b>"
    // would break after its slash).
    return QStringLiteral("<p style='white-space:pre'>") + texto.toHtmlEscaped() +
           QStringLiteral("</p>");
}

void VerificacoesLinhas::vigiaDicas(QWidget* widget, std::function<int()> linha) {
    m_widgetDicas = widget;
    m_linhaDicas = std::move(linha);
    // A memo's tooltip events come up to it from the editor inside.
    widget->installEventFilter(this);
}

bool VerificacoesLinhas::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::ToolTip && m_ativo && m_widgetDicas && m_linhaDicas) {
        const QString texto = textoAvisos(m_linhaDicas());
        auto* ajuda = static_cast<QHelpEvent*>(evento);
        if (texto.isEmpty())
            QToolTip::hideText();
        else
            // Under a game's own profile the warning says whose rules it follows; the general
            // rules need no saying.
            QToolTip::showText(ajuda->globalPos(),
                               comoDica(perfilEmVigor().nome == u"geral"
                                            ? texto
                                            : texto + u'\n' + rotuloPerfil()),
                               m_widgetDicas);
        return true;
    }
    return QObject::eventFilter(objeto, evento);
}

// ---- walking ---------------------------------------------------------------------------------

std::optional<int> VerificacoesLinhas::vaiPara(bool adiante, NavegacaoLinhas& navegacao,
                                               QWidget* janela) {
    if (!m_ativo)
        return std::nullopt;
    const int atual = m_memo[size_t(Lado::Portugues)]->lineFromChar(-1);
    const int linha = adiante ? proxima(atual) : anterior(atual);
    if (linha < 0) {
        QMessageBox::information(janela, QStringLiteral("Velarune"),
                                 adiante ? QStringLiteral("Não há linha com aviso abaixo.")
                                         : QStringLiteral("Não há linha com aviso acima."));
        return std::nullopt;
    }
    navegacao.vaiParaLinha(Portugues, linha);
    return linha;
}

// ---------------------------------------------------------------------------------------------
// Commands and switches

void VerificacoesLinhas::criaMenu(MenusDaJanela& menus) {
    QWidget* janela = menus.janela;
    QMenu* editar = menus.editar;
    QMenu* configuracoes = menus.configuracoes;
    m_janela = janela;
    m_config = menus.config;
    actProximoAviso = criaComando(janela, "actProximoAviso",
                                  QStringLiteral("Próxima linha com a&viso"),
                                  QKeySequence(Qt::Key_F7));
    actAvisoAnterior = criaComando(janela, "actAvisoAnterior",
                                   QStringLiteral("Linha com aviso ant&erior"),
                                   QKeySequence(Qt::SHIFT | Qt::Key_F7));
    actIgnorarAviso =
        criaComando(janela, "actIgnorarAviso", QStringLiteral("I&gnorar este aviso"), {});
    connect(actProximoAviso, &QAction::triggered, this,
            [this] { guarded([&] { vaiPara(true, *m_navegacao, m_janela); }); });
    connect(actAvisoAnterior, &QAction::triggered, this,
            [this] { guarded([&] { vaiPara(false, *m_navegacao, m_janela); }); });
    connect(actIgnorarAviso, &QAction::triggered, this, [this] {
        guarded([&] { ignora(m_memo[size_t(linhas::Lado::Portugues)]->lineFromChar(-1)); });
    });
    // The commands of the switch, idle while it is off.
    for (QAction* a : {actProximoAviso, actAvisoAnterior, actIgnorarAviso})
        a->setEnabled(false);
    editar->addSeparator()->setObjectName(QStringLiteral("N5Verificacoes"));
    entradaDoComando(editar, "mnuProximoAviso", actProximoAviso);
    entradaDoComando(editar, "mnuAvisoAnterior", actAvisoAnterior);
    entradaDoComando(editar, "mnuIgnorarAviso", actIgnorarAviso);

    configuracoes->addSeparator()->setObjectName(QStringLiteral("N6Verificacoes"));
    QMenu* menu = configuracoes->addMenu(QStringLiteral("&Verificações"));
    menu->setObjectName(QStringLiteral("mnuVerificacoes"));
    menu->menuAction()->setObjectName(QStringLiteral("mnuVerificacoesEntrada"));
    mnuVerificacoesAtivas =
        criaOpcao(menu, "mnuVerificacoesAtivas", QStringLiteral("&Verificar as linhas"));
    menu->addSeparator()->setObjectName(QStringLiteral("N7Verificacoes"));
    static const char* const nomes[] = {"mnuVerificaMarcadores", "mnuVerificaNumeros",
                                        "mnuVerificaBrancos", "mnuVerificaPontuacao",
                                        "mnuVerificaComprimento"};
    static const char* const textos[] = {"&Marcadores e etiquetas", "&Números",
                                         "&Espaços nas pontas", "&Pontuação final",
                                         "&Comprimento (razão em Config.ini)"};
    for (size_t k = 0; k < mnuVerifica.size(); ++k) {
        mnuVerifica[k] = criaOpcao(menu, nomes[k], QString::fromUtf8(textos[k]));
        connect(mnuVerifica[k], &QAction::triggered, this,
                [this] { guarded([&] { opcaoMudou(); }); });
    }
    for (const VerificacaoExterna& v : m_externas) {
        QAction* a = criaOpcao(menu, v.nomeMenu, v.texto);
        a->setData(uint(v.bit));
        connect(a, &QAction::triggered, this, [this] { guarded([&] { opcaoMudou(); }); });
        mnuExternas.push_back(a);
    }
    connect(mnuVerificacoesAtivas, &QAction::triggered, this,
            [this] { guarded([&] { opcaoMudou(); }); });

    menu->addSeparator()->setObjectName(QStringLiteral("N8Verificacoes"));
    mnuPerfil = menu->addMenu(QStringLiteral("Perfil das veri&ficações"));
    mnuPerfil->setObjectName(QStringLiteral("mnuPerfilVerificacoes"));
    mnuPerfil->menuAction()->setObjectName(QStringLiteral("mnuPerfilVerificacoesEntrada"));
    m_grupoPerfis = new QActionGroup(mnuPerfil);
    // The user's folder may have gained a profile since: the list is read each time it opens.
    connect(mnuPerfil, &QMenu::aboutToShow, this, [this] { preenchePerfis(); });
    preenchePerfis();
    menus.aoIniciar([this] { leConfiguracao(); });
}

bool VerificacoesLinhas::ligadas() const {
    return mnuVerificacoesAtivas && mnuVerificacoesAtivas->isChecked();
}

void VerificacoesLinhas::leConfiguracao() {
    using namespace chaves;
    IniFile& ini = m_config();
    // The user's own profiles are kept beside the settings file.
    checks::definePastaPerfis(QFileInfo(ini.path()).absoluteDir().filePath(QStringLiteral("perfis")));
    m_perfilResolvido = false;
    mnuVerificacoesAtivas->setChecked(
        ini.ReadBool(chaves::Verificacoes, VerificacoesAtivas, VerificacoesAtivasPadrao));
    const checks::Opcoes lidas = checks::opcoesDoTexto(
        ini.ReadString(chaves::Verificacoes, VerificacoesLigadas, VerificacoesLigadasPadrao),
        ini.ReadString(chaves::Verificacoes, RazaoComprimento, RazaoComprimentoPadrao));
    for (size_t k = 0; k < mnuVerifica.size(); ++k)
        mnuVerifica[k]->setChecked(lidas.ligadas & (1u << k));
    for (QAction* a : mnuExternas)
        a->setChecked(lidas.ligadas & a->data().toUInt());
    segueOpcoes();
}

void VerificacoesLinhas::segueOpcoes() {
    emit interruptoresMudaram();
    const bool ativas = mnuVerificacoesAtivas->isChecked();
    for (QAction* a : {actProximoAviso, actAvisoAnterior, actIgnorarAviso}) {
        a->setEnabled(ativas);
        setComandoVisivel(m_janela, a, ativas);
    }
    for (QAction* a : mnuVerifica)
        a->setEnabled(ativas);
    for (QAction* a : mnuExternas)
        a->setEnabled(ativas);
    checks::Opcoes escolhidas;
    escolhidas.ligadas = 0;
    for (size_t k = 0; k < mnuVerifica.size(); ++k) {
        if (mnuVerifica[k]->isChecked())
            escolhidas.ligadas |= 1u << k;
    }
    for (QAction* a : mnuExternas)
        if (a->isChecked())
            escolhidas.ligadas |= a->data().toUInt();
    escolhidas.razaoMaxima =
        checks::opcoesDoTexto({}, m_config().ReadString(chaves::Verificacoes,
                                                         chaves::RazaoComprimento,
                                                         chaves::RazaoComprimentoPadrao))
            .razaoMaxima;
    setOpcoes(escolhidas);
    // Last: a damaged list of silenced warnings is reported with the checks already on.
    setAtivo(ativas);
}

void VerificacoesLinhas::opcaoMudou() {
    // The checks follow the menu even when the settings file refuses the write.
    segueOpcoes();
    checks::Verificacoes escolhidas = 0;
    for (size_t k = 0; k < mnuVerifica.size(); ++k) {
        if (mnuVerifica[k]->isChecked())
            escolhidas |= 1u << k;
    }
    for (QAction* a : mnuExternas)
        if (a->isChecked())
            escolhidas |= a->data().toUInt();
    IniFile& ini = m_config();
    ini.WriteBool(chaves::Verificacoes, chaves::VerificacoesAtivas,
                  mnuVerificacoesAtivas->isChecked());
    ini.WriteString(chaves::Verificacoes, chaves::VerificacoesLigadas,
                    checks::textoDasLigadas(escolhidas));
}

// ---------------------------------------------------------------------------------------------
// The check profile

namespace {

// Any path as one key of the settings file: no "=", ";", brackets or blanks in it.
QString chaveDoArquivo(const QString& arquivo) {
    return QString::fromLatin1(
        QUrl::toPercentEncoding(QFileInfo(arquivo).absoluteFilePath(), "/._-~()"));
}

// Lines spread over the English text, enough for the guess without reading a huge file whole.
QByteArrayList amostraIngles(Memo* ingles) {
    constexpr int Amostra = 3000;
    const int n = ingles->linhasDoEditor();
    QByteArrayList out;
    const int passo = std::max(1, n / Amostra);
    for (int i = 0; i < n; i += passo)
        out << ingles->bytesDaLinha(i).toByteArray();
    return out;
}

} // namespace

QString VerificacoesLinhas::perfilLembrado(const IniFile& config, const QString& arquivo) {
    if (arquivo.isEmpty())
        return {};
    return config.ReadString(chaves::PerfisVerificacoes, chaveDoArquivo(arquivo), {}).trimmed();
}

QString VerificacoesLinhas::nomeLembrado(const QString& arquivo) const {
    if (arquivo.isEmpty() || !m_config)
        return {};
    return perfilLembrado(m_config(), arquivo);
}

void VerificacoesLinhas::seguePerfil() const {
    const QString arquivo = m_arquivo ? m_arquivo() : QString();
    if (m_perfilResolvido && arquivo == m_arquivoDoPerfil)
        return;
    const bool outroArquivo = arquivo != m_arquivoDoPerfil;
    m_arquivoDoPerfil = arquivo;
    m_perfilResolvido = true;
    // A choice made for a pane without a file lasts until the pane gets one.
    if (!outroArquivo && m_perfilEscolhido && arquivo.isEmpty())
        return;
    std::optional<checks::Perfil> perfil;
    bool escolhido = false;
    QString erro;
    if (const QString nome = nomeLembrado(arquivo); !nome.isEmpty()) {
        try {
            perfil = checks::perfilDoNome(nome);
            escolhido = perfil.has_value();
        } catch (const Error& e) {
            erro = e.message();
        }
    }
    if (!perfil) {
        try {
            perfil = checks::perfilDoNome(
                checks::adivinhaPerfil(amostraIngles(m_memo[size_t(Lado::Ingles)])));
        } catch (const Error& e) {
            erro = e.message();
        }
    }
    aplicaPerfil(perfil ? std::move(*perfil) : checks::perfilPadrao(), escolhido);
    if (!erro.isEmpty()) {
        // Told from the event loop: a query asking for the profile is no place for a box.
        auto* eu = const_cast<VerificacoesLinhas*>(this);
        QMetaObject::invokeMethod(
            eu, [eu, erro] { showErrorBox(erro, eu->m_janela); }, Qt::QueuedConnection);
    }
}

void VerificacoesLinhas::aplicaPerfil(checks::Perfil perfil, bool escolhido) const {
    // Told when it changes; the general rules guessed at first (no file, or no game's codes)
    // are the default and need no saying.
    const bool geralAntes = !m_perfil || (m_perfil->nome == u"geral" && !m_perfilEscolhido);
    const bool outro = (!m_perfil || m_perfil->nome != perfil.nome ||
                        m_perfilEscolhido != escolhido) &&
                       !(geralAntes && perfil.nome == u"geral" && !escolhido);
    m_perfil = std::move(perfil);
    m_perfilEscolhido = escolhido;
    m_opcoes.perfil = &*m_perfil;
    // Even a profile of the same name may have been edited since: every line is due again.
    m_estado->marcaPendentes(linhas::Problema);
    if (!m_ativo)
        return;
    // The queries are const and may be inside an editor's change: the marks, the count and the
    // note go out from the event loop.
    auto* eu = const_cast<VerificacoesLinhas*>(this);
    QMetaObject::invokeMethod(
        eu,
        [eu, outro] {
            if (!eu->m_ativo)
                return;
            eu->marcaVisiveis();
            emit eu->contagemMudou();
            if (outro)
                emit eu->mensagem(eu->rotuloPerfil());
        },
        Qt::QueuedConnection);
}

const checks::Perfil& VerificacoesLinhas::perfilEmVigor() const {
    seguePerfil();
    return m_perfil ? *m_perfil : checks::perfilPadrao();
}

QString VerificacoesLinhas::rotuloPerfil() const {
    const checks::Perfil& p = perfilEmVigor();
    return m_perfilEscolhido
               ? QStringLiteral("Perfil das verificações: %1").arg(p.titulo)
               : QStringLiteral("Perfil das verificações: %1 (pelos códigos do arquivo em inglês)")
                     .arg(p.titulo);
}

void VerificacoesLinhas::escolhePerfil(const QString& nome) {
    std::optional<checks::Perfil> perfil;
    if (!nome.isEmpty()) {
        perfil = checks::perfilDoNome(nome);
        if (!perfil)
            throw Error(QStringLiteral("Não há perfil das verificações chamado \"%1\".").arg(nome));
    }
    const QString arquivo = m_arquivo ? m_arquivo() : QString();
    // The checks follow the choice even when the settings file refuses the write.
    if (perfil) {
        m_arquivoDoPerfil = arquivo;
        m_perfilResolvido = true;
        m_perfilEscolhido = false; // so that the same profile, now chosen, counts as a change
        aplicaPerfil(std::move(*perfil), true);
    } else {
        // Back to the guess, whatever the settings file still says until the write below.
        std::optional<checks::Perfil> adivinhado = checks::perfilDoNome(
            checks::adivinhaPerfil(amostraIngles(m_memo[size_t(Lado::Ingles)])));
        m_arquivoDoPerfil = arquivo;
        m_perfilResolvido = true;
        aplicaPerfil(adivinhado ? std::move(*adivinhado) : checks::perfilPadrao(), false);
    }
    if (!arquivo.isEmpty() && m_config)
        m_config().WriteString(chaves::PerfisVerificacoes, chaveDoArquivo(arquivo), nome);
}

void VerificacoesLinhas::preenchePerfis() {
    if (!mnuPerfil)
        return;
    // The group owns every entry of the submenu (the copy entry and its separator too).
    const QObjectList entradas = m_grupoPerfis->children();
    qDeleteAll(entradas);
    const checks::Perfil& vigor = perfilEmVigor();
    auto entrada = [&](const QString& nome, const QString& texto, const QString& dica,
                       bool marcada) {
        auto* a = new QAction(texto, m_grupoPerfis);
        a->setObjectName(QStringLiteral("mnuPerfil_") + (nome.isEmpty() ? QStringLiteral("auto") : nome));
        a->setCheckable(true);
        a->setChecked(marcada);
        a->setToolTip(dica);
        a->setStatusTip(dica);
        mnuPerfil->addAction(a);
        connect(a, &QAction::triggered, this, [this, nome] { guarded([&] { escolhePerfil(nome); }); });
    };
    entrada({}, QStringLiteral("&Automático (%1)").arg(m_perfilEscolhido ? QStringLiteral("pelo arquivo em inglês") : vigor.titulo),
            QStringLiteral("O perfil que os códigos do arquivo em inglês indicam"),
            !m_perfilEscolhido);
    // By their titles, the general one first, as the translator reads them.
    struct Item {
        QString nome, titulo, dica;
    };
    QList<Item> itens;
    for (const QString& nome : checks::nomesPerfis()) {
        Item i{nome, nome, {}};
        try {
            if (const std::optional<checks::Perfil> p = checks::perfilDoNome(nome)) {
                i.titulo = p->titulo;
                i.dica = p->descricao;
            }
        } catch (const Error& e) {
            i.titulo = QStringLiteral("%1 (com erro)").arg(nome);
            i.dica = e.message();
        }
        itens << i;
    }
    std::stable_sort(itens.begin(), itens.end(), [](const Item& a, const Item& b) {
        const bool ga = a.nome == u"geral", gb = b.nome == u"geral";
        return ga != gb ? ga : a.titulo.compare(b.titulo, Qt::CaseInsensitive) < 0;
    });
    for (const Item& i : itens) {
        // A title is shown as written: an "&" in it marks no key.
        entrada(i.nome, QString(i.titulo).replace(u'&', QStringLiteral("&&")), i.dica,
                m_perfilEscolhido && vigor.nome == i.nome);
    }
    // The profile in force, copied beside the settings to be changed there.
    auto* separador = new QAction(m_grupoPerfis);
    separador->setSeparator(true);
    mnuPerfil->addAction(separador);
    // Out of the group's choice, still its child (removing takes the parent away).
    m_grupoPerfis->removeAction(separador);
    separador->setParent(m_grupoPerfis);
    auto* copiar = new QAction(QStringLiteral("&Copiar o perfil para editar"), m_grupoPerfis);
    m_grupoPerfis->removeAction(copiar);
    copiar->setParent(m_grupoPerfis);
    copiar->setObjectName(QStringLiteral("mnuPerfilCopiar"));
    const QString dica =
        QStringLiteral("Copia o perfil em vigor para a pasta \"perfis\" ao lado do Config.ini, "
                       "onde o arquivo pode ser mudado; a cópia vale no lugar do perfil original");
    copiar->setToolTip(dica);
    copiar->setStatusTip(dica);
    mnuPerfil->addAction(copiar);
    connect(copiar, &QAction::triggered, this, [this] {
        guarded([&] {
            const checks::Perfil& p = perfilEmVigor();
            const QString caminho = checks::copiaPerfilParaUsuario(p.nome);
            emit mensagem(QStringLiteral("O perfil %1 está em %2: mude o arquivo e escolha o "
                                         "perfil de novo.")
                              .arg(p.titulo, QDir::toNativeSeparators(caminho)));
        });
    });
}

} // namespace vr
