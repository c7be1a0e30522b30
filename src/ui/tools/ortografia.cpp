// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/ortografia.h"

#include <QAction>
#include <QColor>
#include <QMenu>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <climits>
#include <system_error>
#include <thread>

#include "core/error.h"
#include "core/settings/chaves.h"
#include "core/settings/inifile.h"
#include "core/spelling/palavras.h"
#include "core/spelling/sugestoes.h"
#include "ui/platform/comandos.h"
#include "ui/platform/errorbox.h"
#include "ui/platform/memo.h"
#include "ui/services/estadolinhas.h"

namespace vr {

using spelling::caracteresAte;
using linhas::Lado;
using spelling::Palavra;

// What the loading thread hands back: written there, read here once the thread is finished.
struct Ortografia::Carga {
    std::atomic<bool> parar{false}; // the room is going: the list need not be read whole
    std::unique_ptr<spelling::Corretor> corretor;
    QString erro;
    QString erroDaLista; // the dictionary is in, the translator's words are not
};

Ortografia::Ortografia(Memo* ingles, Memo* portugues, Memo* faixa, QObject* parent)
    : QObject(parent), m_ingles(ingles), m_portugues(portugues), m_faixa(faixa),
      m_estado(EstadoLinhas::de(ingles, portugues)) {
    m_fabrica = [] { return std::make_unique<spelling::DicionarioHunspell>(); };
    // A red that reads on a white page and on a dark one alike.
    const QColor vermelho(230, 60, 60);
    m_portugues->defineSublinhado(Indicador, vermelho);
    m_faixa->defineSublinhado(Indicador, vermelho);
}

Ortografia::~Ortografia() {
    if (m_thread) {
        // The loading thread writes only into its own Carga; it is waited for so that the
        // dictionary it builds is freed here rather than leaked. A long word list is left
        // unread.
        m_carga->parar = true;
        m_thread->wait();
        delete m_thread;
    }
    // Millions of the translator's words take seconds to free: a window closing does not
    // wait for that.
    if (m_corretor && m_corretor->palavrasPessoais().size() > 200'000) {
        std::unique_ptr<spelling::Corretor> c = std::move(m_corretor);
        try {
            std::thread([c = std::move(c)] {}).detach();
        } catch (const std::system_error&) {
            // No thread to be had: the words are freed here after all.
        }
    }
}

void Ortografia::setAtivo(bool ativo) {
    if (ativo == m_ativo)
        return;
    m_ativo = ativo;
    if (!ativo) {
        liga(false);
        limpa();
        return;
    }
    if (m_corretor) {
        liga(true);
        return;
    }
    if (m_thread)
        return; // still loading: it is taken when it comes
    m_carga = std::make_shared<Carga>();
    // The translator's own words are read there too: a list of millions of words takes
    // seconds to read.
    m_thread = QThread::create([carga = m_carga, fabrica = m_fabrica, lista = m_listaPessoal] {
        try {
            carga->corretor = std::make_unique<spelling::Corretor>(fabrica());
            if (!lista.isEmpty()) {
                try {
                    carga->corretor->carregaListaPessoal(lista, &carga->parar);
                } catch (const Error& e) {
                    carga->erroDaLista = e.message();
                }
            }
        } catch (const Error& e) {
            carga->erro = e.message();
        } catch (const std::exception& e) {
            carga->erro = QStringLiteral("O dicionário de português não pôde ser carregado: %1")
                              .arg(QString::fromLocal8Bit(e.what()));
        }
    });
    connect(m_thread, &QThread::finished, this, &Ortografia::cargaConcluida);
    m_thread->start(QThread::LowPriority);
}

void Ortografia::cargaConcluida() {
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    const std::shared_ptr<Carga> carga = std::move(m_carga);
    if (!carga->corretor) {
        const bool estava = m_ativo;
        m_ativo = false;
        if (estava) {
            emit erro(carga->erro);
            emit desligado();
        }
        return;
    }
    m_corretor = std::move(carga->corretor);
    if (!m_termos.isEmpty())
        m_corretor->defineTermosAceitos(m_termos);
    const QString erroDaLista = carga->erroDaLista;
    if (m_ativo) {
        liga(true);
        emit carregado();
    }
    if (!erroDaLista.isEmpty())
        emit erro(erroDaLista);
}

void Ortografia::liga(bool ligado) {
    if (ligado == m_ligado)
        return;
    m_ligado = ligado;
    for (auto& c : m_conexoes)
        disconnect(c);
    // The service follows the panes' lines (and forgets the kind's bits when it goes off);
    // the strip's one line is this room's own.
    m_estado->usa(linhas::Ortografia, ligado);
    m_faixa->acompanhaLinhas(ligado);
    m_digitando = {};
    m_faixaVerificada = false;
    if (!ligado)
        return;
    int k = 0;
    // Line events only keep the bookkeeping (the service's engine clears the kind's bit on the
    // lines a change touches): they come inside the editor's next change, or when a line is
    // read, never at a moment to draw from. Every change of the text is also told once it is
    // complete (memoChanged: a key, a paste, the strip rewritten), and the lines it touched on
    // screen are checked right then, before the editor paints them, so the first paint of a
    // key already shows its underlines, and without an event posted per key. A document
    // swapped in without a change (an emptying), scrolling and resizing are checked from the
    // event loop.
    m_conexoes[k++] = connect(m_estado, &EstadoLinhas::documentoTrocado, this, &Ortografia::trocado);
    // An edit of the English pane changes which words its Portuguese lines take from it.
    m_conexoes[k++] = connect(m_estado, &EstadoLinhas::linhasSubstituidas, this,
                              [this](linhas::Lado lado) {
                                  if (lado == Lado::Ingles && m_aceitaIngles)
                                      agenda();
                              });
    m_conexoes[k++] = connect(m_portugues, &Memo::linhasNaTelaMudaram, this, &Ortografia::agenda);
    m_conexoes[k++] = connect(
        m_faixa, &Memo::linhasSubstituidas, this, [this](int de, int removidas, int inseridas) {
            // The Spanish line does not count; the English one does when its words are taken.
            const int primeira = m_aceitaIngles ? LinhaInglesDaFaixa : LinhaDaFaixa;
            if (de <= LinhaDaFaixa && (de + removidas > primeira || removidas != inseridas))
                m_faixaVerificada = false;
        });
    m_conexoes[k++] = connect(m_faixa, &Memo::documentoTrocado, this, [this] {
        m_faixaVerificada = false;
        agenda();
    });
    m_conexoes[k++] = connect(m_portugues, &Memo::memoChanged, this, &Ortografia::mudou);
    m_conexoes[k++] = connect(m_faixa, &Memo::memoChanged, this, &Ortografia::faixaMudou);
    // The word being typed is left when the caret leaves it by a key, a click or the focus.
    for (Memo* m : {m_portugues, m_faixa}) {
        m_conexoes[k++] = connect(m, &Memo::keyReleased, this, [this, m] { saiuDaPalavra(m); });
        m_conexoes[k++] = connect(m, &Memo::mousePressed, this, [this] { saiuDaPalavra(nullptr); });
        m_conexoes[k++] = connect(m, &Memo::focusLeft, this, [this] { saiuDaPalavra(nullptr); });
    }
    m_conexoes[k++] = connect(m_portugues, &Memo::menuDeContexto, this,
                              [this](QMenu* m, int c) { preencheMenu(m_portugues, m, c); });
    m_conexoes[k++] = connect(m_faixa, &Memo::menuDeContexto, this,
                              [this](QMenu* m, int c) { preencheMenu(m_faixa, m, c); });
    agenda();
}

void Ortografia::esqueceVerificadas() {
    m_digitando = {};
    m_estado->motor().apaga(linhas::Ortografia);
    m_faixaVerificada = false;
}

void Ortografia::agenda() {
    // Inside a check the lines it reads are checked by it.
    if (m_agendado || m_verificando || !m_ligado)
        return;
    m_agendado = true;
    // A posted call rather than a timer: it runs before the repaint already asked for (posted
    // at a lower priority), where a timer would come after it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_agendado = false;
            verificaPendentes();
        },
        Qt::QueuedConnection);
}

Ortografia::Digitacao Ortografia::digitacaoEm(Memo* memo) const {
    // The strip's Portuguese line stands for the pane's line with the caret: the strip shows
    // that line, and what is typed there is written into it.
    const int linhaDoPainel = m_portugues->lineFromChar(-1);
    const int linha = memo == m_faixa ? LinhaDaFaixa : linhaDoPainel;
    if (memo->selLength() != 0 || memo->lineFromChar(-1) != linha || linhaDoPainel < 0)
        return {};
    const int inicioDaLinha = memo->lineIndex(linha);
    if (inicioDaLinha < 0)
        return {};
    const QByteArrayView bytes = memo->bytesDaLinha(linha);
    const auto p = spelling::palavraNoCursor(
        bytes, spelling::bytesAte(bytes, memo->selStart() - inicioDaLinha));
    if (!p)
        return {};
    return {linhaDoPainel, p->inicio};
}

bool Ortografia::digitou(const Digitacao& d) {
    if (d == m_digitando)
        return false;
    // The word left (if any) is checked again in the pane; the strip shows either word. The
    // lines are the editor's as they are now, so they are taken off once the engine has the
    // change's events (at the next check, which comes right after).
    m_desmarcar = {m_digitando.linha, d.linha};
    m_faixaVerificada = false;
    m_digitando = d;
    return true;
}

void Ortografia::saiuDaPalavra(Memo* memo) {
    if (m_digitando.linha < 0 || m_verificando || !pronto() || !m_ligado)
        return;
    // A key that left the caret in the same word (a letter's release, Shift, an arrow inside
    // the word) keeps it; anything else ends it.
    if (memo && digitacaoEm(memo) == m_digitando)
        return;
    digitou({});
    verificaPendentes();
}

void Ortografia::mudou() {
    if (m_verificando)
        return;
    // Typed in the pane, or in the strip's Portuguese line and written back into the pane; a
    // change made from elsewhere (a command with the keyboard in another pane) types nothing.
    if (pronto() && m_ligado) {
        Memo* const onde = m_faixa->hasFocus()       ? m_faixa
                           : m_portugues->hasFocus() ? m_portugues
                                                     : nullptr;
        digitou(onde ? digitacaoEm(onde) : Digitacao{});
    }
    verificaPendentes();
}

void Ortografia::faixaMudou() {
    // The strip follows each key in the pane: its Portuguese line alone is looked at here,
    // the pane's lines had their check at the pane's own change.
    if (m_verificando || !pronto() || !m_ligado)
        return;
    // Typed in the strip itself: the word there is the one being typed (and the pane's line
    // is checked again when that word changes).
    if (m_faixa->hasFocus() && digitou(digitacaoEm(m_faixa))) {
        verificaPendentes();
        return;
    }
    m_verificando = true;
    m_faixa->concluiLinhas();
    m_verificando = false;
    if (!m_faixaVerificada) {
        verificaLinha(m_faixa, LinhaDaFaixa);
        m_faixaVerificada = true;
    }
}

void Ortografia::trocado() {
    // A new text in a pane: the engine has its lines all due (the Portuguese pane's, or those
    // facing a new English text); the word being typed is gone with the old text.
    m_digitando = {};
    m_faixaVerificada = false;
    agenda();
}

void Ortografia::verificaPendentes() {
    if (!pronto() || !m_ligado)
        return;
    // Pending line events come in first, so the bookkeeping matches the text read below.
    m_verificando = true;
    m_estado->conclui();
    m_faixa->concluiLinhas();
    m_verificando = false;
    linhas::MotorLinhas& motor = m_estado->motor();
    for (int& linha : m_desmarcar) {
        motor.define(linha, linhas::Ortografia, false);
        linha = -1;
    }
    const int n = std::min(motor.linhas(Lado::Portugues), m_portugues->linhasDoEditor());
    const auto [primeira, ultima] = m_portugues->linhasNaTela();
    for (int l = std::max(0, primeira); l <= ultima && l < n; ++l) {
        if (!(motor.bits(l) & linhas::Ortografia)) {
            verificaLinha(m_portugues, l);
            motor.define(l, linhas::Ortografia, true);
        }
    }
    if (!m_faixaVerificada) {
        verificaLinha(m_faixa, LinhaDaFaixa);
        m_faixaVerificada = true;
    }
}

void Ortografia::verificaLinha(Memo* memo, int linha) {
    if (linha >= memo->linhasDoEditor())
        return;
    const int inicio = memo->lineIndex(linha);
    if (inicio < 0)
        return;
    const QByteArrayView bytes = memo->bytesDaLinha(linha);
    // Only the gaps between the misspelled words are cleared and only the words are filled:
    // the editor redraws for an underline that really changes, so a line that reads as it did
    // (the usual keystroke) costs no paint of its own.
    // The word being typed is left as if it were right.
    const bool digitando =
        m_digitando.linha >= 0 && linha == (memo == m_faixa ? LinhaDaFaixa : m_digitando.linha);
    const qsizetype pula = digitando ? m_digitando.inicio : -1;
    qsizetype byteAnterior = 0, caractereAnterior = 0;
    QList<Palavra> erradas = m_corretor->erradas(bytes);
    if (pula >= 0)
        erradas.removeIf([pula](const Palavra& p) { return p.inicio == pula; });
    // The English line is read only for a word it might excuse: most lines have none.
    if (!erradas.isEmpty() && m_aceitaIngles)
        erradas = m_corretor->semAsDoIngles(bytes, std::move(erradas), inglesDe(memo, linha));
    for (const Palavra& p : erradas) {
        // The words come left to right: each one's characters are counted on from the last.
        const qsizetype c0 =
            caractereAnterior + caracteresAte(bytes.sliced(byteAnterior), p.inicio - byteAnterior);
        const qsizetype c1 = c0 + caracteresAte(bytes.sliced(p.inicio), p.tamanho);
        memo->sublinha(Indicador, inicio + int(caractereAnterior), int(c0 - caractereAnterior),
                       false);
        memo->sublinha(Indicador, inicio + int(c0), int(c1 - c0), true);
        byteAnterior = p.fim();
        caractereAnterior = c1;
    }
    const qsizetype total =
        caractereAnterior + caracteresAte(bytes.sliced(byteAnterior), bytes.size() - byteAnterior);
    memo->sublinha(Indicador, inicio + int(caractereAnterior), int(total - caractereAnterior),
                   false);
}

QByteArrayView Ortografia::inglesDe(Memo* memo, int linha) const {
    if (!m_aceitaIngles)
        return {};
    if (memo == m_faixa)
        return m_faixa->bytesDaLinha(LinhaInglesDaFaixa);
    return linha < m_ingles->linhasDoEditor() ? m_ingles->bytesDaLinha(linha) : QByteArrayView();
}

bool Ortografia::usadaNoArquivo(const QString& palavra) const {
    const QByteArrayView texto = m_portugues->utf8View();
    return spelling::contemPalavra(texto, palavra.toUtf8()) ||
           spelling::contemPalavra(texto, spelling::primeiraMinuscula(palavra).toUtf8());
}

void Ortografia::defineTermosAceitos(QSet<QString> palavrasMinusculas) {
    m_termos = std::move(palavrasMinusculas);
    if (m_corretor)
        m_corretor->defineTermosAceitos(m_termos);
    if (m_ligado) {
        esqueceVerificadas();
        agenda();
    }
}

void Ortografia::setAceitaIngles(bool aceita) {
    if (aceita == m_aceitaIngles)
        return;
    m_aceitaIngles = aceita;
    if (m_ligado) {
        esqueceVerificadas();
        agenda();
    }
}

void Ortografia::limpa() {
    m_portugues->sublinha(Indicador, 0, INT_MAX, false);
    m_faixa->sublinha(Indicador, 0, INT_MAX, false);
}

bool Ortografia::palavraErradaEm(Memo* memo, int caractere, int& inicio, int& tamanho,
                                 QString& palavra) {
    if (!pronto() || caractere < 0)
        return false;
    const int linha = memo->lineFromChar(caractere);
    if (linha < 0 || (memo == m_faixa && linha != LinhaDaFaixa))
        return false;
    const int inicioDaLinha = memo->lineIndex(linha);
    if (inicioDaLinha < 0)
        return false;
    const QByteArrayView bytes = memo->bytesDaLinha(linha);
    for (const Palavra& p : m_corretor->erradas(bytes, inglesDe(memo, linha))) {
        const int c0 = inicioDaLinha + int(caracteresAte(bytes, p.inicio));
        const int c1 = inicioDaLinha + int(caracteresAte(bytes, p.fim()));
        if (caractere >= c0 && caractere <= c1) {
            inicio = c0;
            tamanho = c1 - c0;
            palavra = QString::fromUtf8(p.em(bytes));
            return true;
        }
    }
    return false;
}

void Ortografia::preencheMenu(Memo* memo, QMenu* menu, int caractere) {
    int inicio = 0, tamanho = 0;
    QString palavra;
    if (!palavraErradaEm(memo, caractere, inicio, tamanho, palavra))
        return;
    QAction* antes = menu->actions().value(0);
    auto adiciona = [&](const QString& texto, const char* nome) {
        auto* a = new QAction(texto, menu);
        a->setObjectName(QLatin1String(nome));
        menu->insertAction(antes, a);
        return a;
    };
    // Asked only now: a suggestion costs tens of milliseconds.
    const QStringList sugestoes = m_corretor->sugestoes(
        palavra, [this](const QString& p) { return usadaNoArquivo(p); });
    for (int i = 0; i < sugestoes.size(); ++i) {
        const QByteArray nome = "ortografiaSugestao" + QByteArray::number(i);
        QAction* a = adiciona(sugestoes[i], nome.constData());
        connect(a, &QAction::triggered, this, [=, this] {
            // The menu acts later: the word must still be where it was found.
            int i0 = 0, n0 = 0;
            QString agora;
            if (palavraErradaEm(memo, inicio, i0, n0, agora) && i0 == inicio && agora == palavra)
                substitui(memo, inicio, tamanho, sugestoes[i]);
        });
    }
    if (sugestoes.isEmpty())
        adiciona(QStringLiteral("(sem sugestões)"), "ortografiaSemSugestoes")->setEnabled(false);
    connect(adiciona(QStringLiteral("Adicionar ao dicionário"), "ortografiaAdicionar"),
            &QAction::triggered, this, [this, palavra] {
                try {
                    m_corretor->adicionaAoDicionario(palavra);
                } catch (const Error& e) {
                    emit erro(e.message());
                }
                esqueceVerificadas();
                agenda();
            });
    connect(adiciona(QStringLiteral("Ignorar"), "ortografiaIgnorar"), &QAction::triggered, this,
            [this, palavra] {
                m_corretor->ignora(palavra);
                esqueceVerificadas();
                agenda();
            });
    auto* separador = new QAction(menu);
    separador->setSeparator(true);
    separador->setObjectName(QStringLiteral("ortografiaSeparador"));
    menu->insertAction(antes, separador);
}

void Ortografia::substitui(Memo* memo, int inicio, int tamanho, const QString& por) {
    // One replacement of the selection: one change and one undo step.
    memo->setSelStart(inicio);
    memo->setSelLength(tamanho);
    memo->replaceSelectedText(por);
}

// ---------------------------------------------------------------------------------------------
// The switch

void Ortografia::criaMenu(MenusDaJanela& menus) {
    QMenu* configuracoes = menus.configuracoes;
    m_config = menus.config;
    configuracoes->addSeparator()->setObjectName(QStringLiteral("NOrtografia"));
    mnuVerificaOrtografia =
        criaOpcao(configuracoes, "mnuVerificaOrtografia", QStringLiteral("Verificar &ortografia"));
    connect(mnuVerificaOrtografia, &QAction::triggered, this,
            [this] { guarded([&] { opcaoMudou(); }); });
    mnuOrtografiaIngles = criaOpcao(configuracoes, "mnuOrtografiaIngles",
                                    QStringLiteral("Aceitar palavras da linha em &inglês"));
    mnuOrtografiaIngles->setStatusTip(
        QStringLiteral("Não sublinha as palavras que também estão na linha em inglês (nomes, "
                       "teclas, termos do jogo)"));
    connect(mnuOrtografiaIngles, &QAction::triggered, this,
            [this] { guarded([&] { opcaoInglesMudou(); }); });
    // A dictionary that failed to load turns the switch off with the room.
    connect(this, &Ortografia::desligado, mnuVerificaOrtografia, [this] {
        mnuVerificaOrtografia->setChecked(false);
        mnuOrtografiaIngles->setEnabled(false);
    });
    menus.aoIniciar([this] { leConfiguracao(); });
}

void Ortografia::leConfiguracao() {
    mnuVerificaOrtografia->setChecked(m_config().ReadBool(
        chaves::Config, chaves::VerificaOrtografia, chaves::VerificaOrtografiaPadrao));
    mnuOrtografiaIngles->setChecked(m_config().ReadBool(
        chaves::Config, chaves::OrtografiaAceitaIngles, chaves::OrtografiaAceitaInglesPadrao));
    setAceitaIngles(mnuOrtografiaIngles->isChecked());
    mnuOrtografiaIngles->setEnabled(mnuVerificaOrtografia->isChecked());
    setAtivo(mnuVerificaOrtografia->isChecked());
}

void Ortografia::opcaoMudou() {
    // The underlines follow the check mark even when the settings file refuses the write.
    setAtivo(mnuVerificaOrtografia->isChecked());
    mnuOrtografiaIngles->setEnabled(mnuVerificaOrtografia->isChecked());
    m_config().WriteBool(chaves::Config, chaves::VerificaOrtografia,
                         mnuVerificaOrtografia->isChecked());
}

void Ortografia::opcaoInglesMudou() {
    setAceitaIngles(mnuOrtografiaIngles->isChecked());
    m_config().WriteBool(chaves::Config, chaves::OrtografiaAceitaIngles,
                         mnuOrtografiaIngles->isChecked());
}

} // namespace vr
