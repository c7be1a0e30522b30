// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/linhascorretas.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

#include "core/checks/verificacoes.h"
#include "core/error.h"
#include "core/linhas/divisor.h"
#include "core/tools/traducao.h"
#include "ui/panes/painelidioma.h"
#include "ui/platform/comandos.h"
#include "ui/platform/errorbox.h"
#include "ui/platform/memo.h"
#include "ui/services/estadolinhas.h"
#include "ui/tools/naotraduzidas.h"
#include "ui/tools/verificacoeslinhas.h"

namespace vr {

namespace {

// Their keys are free in the Editar menu and in the Portuguese pane's context menu alike.
const QString TextoMarcar = QStringLiteral("&Marcar como correta");
const QString TextoDesmarcar = QStringLiteral("Des&marcar como correta");

// The names of the checks a pair of lines fails under these options.
QStringList nomesDasFalhas(QByteArrayView pt, QByteArrayView en, const checks::Opcoes& opcoes) {
    QStringList nomes;
    const checks::Verificacoes f = checks::verifica(pt, en, opcoes);
    for (std::uint32_t b = 1; b != 0 && b <= f; b <<= 1) {
        if (f & b)
            nomes << checks::nomeVerificacao(checks::Verificacao(b));
    }
    return nomes;
}

} // namespace

LinhasCorretas::LinhasCorretas(PainelIdioma* ingles, PainelIdioma* portugues,
                               NaoTraduzidas* naoTraduzidas, VerificacoesLinhas* verificacoes,
                               QObject* parent)
    : QObject(parent), m_ingles(ingles), m_portugues(portugues), m_naoTraduzidas(naoTraduzidas),
      m_verificacoes(verificacoes),
      m_estado(EstadoLinhas::de(ingles->mmoArq(), portugues->mmoArq())) {
    setObjectName(QStringLiteral("linhasCorretas"));
    // Another file in the Portuguese pane (opened, closed, saved under another name) has a
    // store of its own; a new text in either pane holds other pairs.
    for (auto sinal : {&PainelIdioma::carregado, &PainelIdioma::fechado})
        connect(portugues, sinal, this, [this] { trocaArquivo(false); });
    connect(portugues, &PainelIdioma::salvo, this, [this] { trocaArquivo(true); });
    for (auto sinal : {&PainelIdioma::carregado, &PainelIdioma::fechado})
        connect(ingles, sinal, this, [this] { reconhecePares(); });
    connect(m_estado, &EstadoLinhas::documentoTrocado, this, [this] { reconhecePares(); });
    connect(portugues->mmoArq(), &Memo::menuDeContexto, this, &LinhasCorretas::preencheMenu);
    m_naoTraduzidas->setCorreta([this](int linha) { return correta(linha); });
    m_verificacoes->usaRegistro(&m_registro);
}

// The window's rooms go together with it: nothing to hand back at the end.
LinhasCorretas::~LinhasCorretas() = default;

QByteArrayView LinhasCorretas::ingles(int linha) const {
    // Past the English pane's end the English line is empty, as the rule counts it.
    return m_ingles->mmoArq()->bytesDaLinha(linha);
}

QByteArrayView LinhasCorretas::portugues(int linha) const {
    return m_portugues->mmoArq()->bytesDaLinha(linha);
}

void LinhasCorretas::trocaArquivo(bool salvo) {
    const QString arquivo = m_portugues->temCaminho() ? m_portugues->caminho() : QString();
    const bool mesmo = arquivo == m_registro.arquivoPortugues();
    // Saved under its own name, the text keeps the store it has: marks other rooms made since
    // the last write (lines to review) are theirs to write, never read over from the disk.
    if (salvo && mesmo) {
        // nothing to read again
    } else if (!mesmo || !arquivo.isEmpty()) {
        // The same file read again is read with its store again: another copy of the program
        // may have changed it. A text of no file keeps this run's marks. A text saved under
        // another name (or its first) takes what was marked on it along.
        const bool leva = salvo && !mesmo && !m_registro.vazio();
        const marcas::RegistroLinhas anterior = leva ? m_registro : marcas::RegistroLinhas({});
        m_registro = marcas::RegistroLinhas(arquivo);
        try {
            m_registro.carrega();
        } catch (const Error& e) {
            emit erro(e.message());
        }
        if (leva) {
            m_registro.acrescenta(anterior);
            try {
                m_registro.salva();
            } catch (const Error& e) {
                emit erro(e.message());
            }
        }
    }
    m_verificacoes->silenciosMudaram();
    reconhecePares();
}

void LinhasCorretas::reconhecePares() {
    linhas::MotorLinhas& motor = m_estado->motor();
    motor.esqueceParesCorretos();
    if (m_registro.corretas() > 0) {
        // Only a line the untranslated rule takes needs its pair known: one pass over both
        // texts, a digest for each such line alone.
        Memo* en = m_ingles->mmoArq();
        Memo* pt = m_portugues->mmoArq();
        linhas::DivisorLinhas le(en->utf8View()), lp(pt->utf8View());
        while (lp.temMais()) {
            const QByteArrayView p = lp.proxima();
            const QByteArrayView e = le.temMais() ? le.proxima() : QByteArrayView();
            if (traducao::naoTraduzida(p, e) &&
                m_registro.correta(traducao::aparada(e), traducao::aparada(p)))
                motor.defineParCorreto(e, p, true);
        }
    }
    m_naoTraduzidas->paresMudaram();
}

bool LinhasCorretas::correta(int linha) const {
    if (linha < 0 || linha >= m_portugues->mmoArq()->linhasDoEditor() || m_registro.corretas() == 0)
        return false;
    return m_registro.correta(traducao::aparada(ingles(linha)),
                              traducao::aparada(portugues(linha)));
}

bool LinhasCorretas::alterna(int linha) {
    return alterna(linha, linha + 1);
}

bool LinhasCorretas::alterna(int de, int ate) {
    Memo* pt = m_portugues->mmoArq();
    de = std::max(de, 0);
    ate = std::min(ate, pt->linhasDoEditor());
    if (de >= ate)
        return false;
    m_estado->conclui();
    bool todas = true;
    for (int i = de; i < ate && todas; ++i)
        todas = correta(i);
    const bool agora = !todas;
    for (int i = de; i < ate; ++i) {
        if (correta(i) == agora)
            continue;
        const QByteArray en = ingles(i).toByteArray();
        const QByteArray p = portugues(i).toByteArray();
        // The warnings it has now go silent with the mark and speak again without it.
        const QStringList nomes = nomesDasFalhas(p, en, m_verificacoes->opcoes());
        m_registro.defineCorreta(traducao::aparada(en), traducao::aparada(p), agora);
        if (!nomes.isEmpty())
            m_registro.silencia(en, p, nomes, agora);
        m_estado->motor().defineParCorreto(en, p, agora);
    }
    m_naoTraduzidas->paresMudaram();
    m_verificacoes->silenciosMudaram();
    // No note in the status bar: it would hide the counts that show the change for its time.
    atualizaTexto();
    // Last: a store that cannot be written is reported with the marks in place for this run.
    m_registro.salva();
    return agora;
}

std::pair<int, int> LinhasCorretas::linhasDoComando() const {
    // The lines the selection of the Portuguese pane touches (a selection that ends at the
    // start of a line leaves that line out), or the caret's line.
    const Memo* pt = m_portugues->mmoArq();
    const int inicio = pt->selStart(), tamanho = pt->selLength();
    const int primeira = pt->lineFromChar(inicio);
    if (tamanho <= 0)
        return {primeira, primeira + 1};
    int ultima = pt->lineFromChar(inicio + tamanho);
    if (ultima > primeira && pt->lineIndex(ultima) == inicio + tamanho)
        --ultima;
    return {primeira, ultima + 1};
}

void LinhasCorretas::atualizaTexto() {
    if (!actMarcarCorreta)
        return;
    const auto [de, ate] = linhasDoComando();
    bool todas = de < ate;
    for (int i = de; i < ate && todas; ++i)
        todas = correta(i);
    actMarcarCorreta->setText(todas ? TextoDesmarcar : TextoMarcar);
}

// The Portuguese pane's context menu: the entry for the line the menu is about (where the
// click landed), above the editing entries.
void LinhasCorretas::preencheMenu(QMenu* menu, int caractere) {
    Memo* pt = m_portugues->mmoArq();
    if (caractere < 0)
        return;
    const int linha = pt->lineFromChar(caractere);
    if (linha < 0)
        return;
    // Below the checks' "Ignorar este aviso", which heads the menu where it is offered.
    const QList<QAction*> acoes = menu->actions();
    qsizetype onde = 0;
    for (qsizetype k = 0; k < acoes.size(); ++k) {
        if (acoes[k]->objectName() == QLatin1String("verificacoesSeparador"))
            onde = k + 1;
    }
    QAction* antes = acoes.value(onde);
    auto* marcar = new QAction(correta(linha) ? TextoDesmarcar : TextoMarcar, menu);
    marcar->setObjectName(QStringLiteral("linhasCorretasMarcar"));
    menu->insertAction(antes, marcar);
    auto* separador = new QAction(menu);
    separador->setSeparator(true);
    separador->setObjectName(QStringLiteral("linhasCorretasSeparador"));
    menu->insertAction(antes, separador);
    // The menu acts after it closes: the line is known by its text then, so an edit in
    // between does not mark another line.
    const QByteArray texto = pt->bytesDaLinha(linha).toByteArray();
    connect(marcar, &QAction::triggered, this, [this, pt, linha, texto] {
        if (pt->bytesDaLinha(linha) != texto)
            return;
        try {
            alterna(linha);
        } catch (const Error& e) {
            showErrorBox(e.message(), pt->window());
        }
    });
}

void LinhasCorretas::criaMenu(MenusDaJanela& menus) {
    QWidget* janela = menus.janela;
    QMenu* editar = menus.editar;
    actMarcarCorreta = criaComando(janela, "actMarcarCorreta", TextoMarcar,
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
    connect(actMarcarCorreta, &QAction::triggered, this, [this] {
        guarded([&] { alterna(linhasDoComando().first, linhasDoComando().second); });
    });
    editar->addSeparator()->setObjectName(QStringLiteral("N8LinhasCorretas"));
    entradaDoComando(editar, "mnuMarcarCorreta", actMarcarCorreta);
    // The entry says what it will do for the caret's line when the menu opens.
    connect(editar, &QMenu::aboutToShow, this, [this] { atualizaTexto(); });
}

} // namespace vr
