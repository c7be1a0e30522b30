// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <array>
#include <functional>
#include <optional>

#include "core/checks/avisosignorados.h"
#include "core/checks/perfil.h"
#include "core/checks/verificacoes.h"
#include "core/linhas/motorlinhas.h"
#include "core/marcas/registrolinhas.h"
#include "ui/platform/marcas.h"
#include "ui/services/chamadaadiada.h"

class QAction;
class QActionGroup;
class QMenu;
class QWidget;

namespace vr {

struct MenusDaJanela;

class EstadoLinhas;
class IniFile;
class Memo;
class NavegacaoLinhas;

// The translator's checks in the window: every Portuguese line checked against the English
// line of the same index (the rules are core/checks/verificacoes.h), the failing lines marked
// in the Portuguese pane, walked with F7 / Shift+F7, counted, explained and silenced one by one.
//
// Off (the default) it draws nothing, keeps nothing and follows no change; every query then
// answers 0, false, empty or -1. Turning it on makes every line due; the first count checks
// them all, reading each line pair once.
//
// While on, the window's line service (ui/services/estadolinhas.h) follows the editors' line
// events and tells which Portuguese lines' text or English partner changed since this room
// last looked (the failing lines' own pending range); those lines are checked again when
// next asked about (a count, a search, a line's warnings). A change inside lines costs the
// check of those lines; a line added or removed in one pane pairs every later line anew, which
// costs nothing on the keystroke: the lines on screen are checked for their marks at once, the
// others when a count or a search next needs them.
//
// A warning the translator silenced ("Ignorar este aviso", in the Edit menu for the caret's
// line and in the Portuguese pane's context menu for the line clicked) is kept in the
// Portuguese file's own store of line marks (core/marcas/registrolinhas.h); a silenced check no
// longer marks its line while both lines stay as they were. Silences an earlier version kept
// in AvisosIgnorados.json beside the settings still hold; nothing new is written there.
class VerificacoesLinhas : public QObject {
    Q_OBJECT
public:
    // The editor's line mark for the failing lines.
    static constexpr MarcaLinha Marcador = MarcaProblema;

    // `arquivoPortugues` names the Portuguese pane's file (empty while it has none), for the
    // silenced warnings; `caminhoIgnorados` is their list's file.
    // `navegacao`: the window's line navigation, which the commands walk through.
    VerificacoesLinhas(Memo* ingles, Memo* portugues, std::function<QString()> arquivoPortugues,
                       const QString& caminhoIgnorados, NavegacaoLinhas* navegacao,
                       QObject* parent = nullptr);
    ~VerificacoesLinhas() override;

    // Turning it on reads the list of silenced warnings; a damaged list is reported by the
    // exception (vr::Error) after the checks are on all the same, with no warning silenced.
    void setAtivo(bool ativo);
    bool ativo() const { return m_ativo; }
    void setOpcoes(const checks::Opcoes& opcoes);
    const checks::Opcoes& opcoes() const { return m_opcoes; }

    // Portuguese lines that fail a check (silenced checks left out).
    int contagem() const;
    bool temProblema(int linha) const;
    // The checks a line fails, silenced ones left out; 0 when it passes.
    checks::Verificacoes falhasDe(int linha) const;
    // The warnings of a line, silenced ones left out; empty when it passes.
    QList<checks::Aviso> avisos(int linha) const;
    // The same as one text, a warning a line; empty when it passes.
    QString textoAvisos(int linha) const;
    // The first failing line strictly after / before the given one; -1 when none.
    int proxima(int deLinha) const;
    int anterior(int deLinha) const;

    // "Ignorar este aviso": silences every warning the line has now, for the Portuguese file
    // (nothing without a file). The silence holds for this run even when the list cannot be
    // written; that failure is thrown (vr::Error) for the window to report. False when there
    // was nothing to silence.
    bool ignora(int linha);
    checks::AvisosIgnorados& ignorados() { return m_ignorados; }
    // The Portuguese file's own store of line marks (tools/linhascorretas.h): its silences
    // count with the old list's, and new silences go to it. Null: the old list alone.
    void usaRegistro(marcas::RegistroLinhas* registro);
    // The store's silences changed (a line marked correct, another file's store read).
    void silenciosMudaram();

    // F7 / Shift+F7: from the Portuguese pane's caret line to the next / previous failing line
    // through the navigation (the other panes and the strip follow); a short message at either
    // end. Returns the line moved to.
    std::optional<int> vaiPara(bool proxima, NavegacaoLinhas& navegacao, QWidget* janela);
    // A warning as a tooltip's text: the lines quote markers ("<br>", "<b>", "&amp;") that a
    // tooltip would take for markup, so it goes as rich text showing every character as it is.
    static QString comoDica(const QString& texto);

    // A tooltip over `widget` (the strip) gives the warnings of the line `linha` names.
    void vigiaDicas(QWidget* widget, std::function<int()> linha);

    // Reads both panes again in full (after a pane was emptied, which raises no change).
    void reavalia();

    // A check another room computes (the glossary's terms), added before criaMenu: its bit,
    // the text of its switch (which joins the others in the menu and the settings), and its
    // two answers over a line pair as the editors hold it (UTF-8, no break): whether the pair
    // fails, and the warnings, worded. It walks, marks, counts and is silenced as the others.
    struct VerificacaoExterna {
        checks::Verificacao bit;
        const char* nomeMenu;
        QString texto;
        std::function<bool(QByteArrayView pt, QByteArrayView en)> falha;
        std::function<QList<checks::Aviso>(QByteArrayView pt, QByteArrayView en)> avisos;
    };
    void acrescentaVerificacao(VerificacaoExterna v);
    // What an external check answers changed (its room's data did): every line is due again.
    void externaMudou();
    // Warnings another room gives a Portuguese line (the checks across a project's files),
    // asked with the line's number and its two texts: marked and told with the checks' own
    // while the checks are on (drawn from the next change, or avisosExternosMudaram). Empty:
    // none.
    using AvisosExternos =
        std::function<QString(int linha, QByteArrayView portugues, QByteArrayView ingles)>;
    void setAvisosExternos(AvisosExternos avisos);
    // What the other room answers has changed: the marks on screen are drawn again.
    void avisosExternosMudaram();
    // The profile the translator chose for a Portuguese file, as the settings keep it; empty
    // when none was (the guess from the English lines then decides).
    static QString perfilLembrado(const IniFile& config, const QString& arquivoPortugues);

    // The room's commands (on the window; their entries at the end of Editar, shown while the
    // checks are on) and its menu of switches at the end of Configurações, kept in the
    // window's settings file and read from it at the window's start.
    void criaMenu(MenusDaJanela& janela);
    // Reads the switches from the settings file and follows them.
    void leConfiguracao();
    // The switch of the checks as a whole (the menu's check mark, even while the checks could
    // not be turned on).
    bool ligadas() const;

    // The check profile (core/checks/perfil.h) in force for the Portuguese file: the one chosen
    // for it ("Perfil das verificações" in the room's menu, kept in the settings by the file's
    // path), else the guess from the English pane's codes. Choosing "" goes back to the guess.
    // A profile that cannot be read is reported (vr::Error) and the general one stays.
    void escolhePerfil(const QString& nome);
    const checks::Perfil& perfilEmVigor() const;
    // Whether the profile in force was chosen for the file (false: guessed).
    bool perfilEscolhido() const { return m_perfilEscolhido; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

signals:
    // The number of failing lines may have changed.
    void contagemMudou();
    // Which lines fail may have changed beyond the lines the editors' changes name: the checks
    // turned on or off, their options, a silence, a file's silences read.
    void regrasMudaram();
    // The switches changed (or were read): the window shows its status bar while the checks
    // are on. Sent before the checks follow them.
    void interruptoresMudaram();
    // A short note for the window's status bar: which profile the checks follow now.
    void mensagem(const QString& texto);

private:
    void opcaoMudou();
    void segueOpcoes();

    QAction *actProximoAviso = nullptr, *actAvisoAnterior = nullptr, *actIgnorarAviso = nullptr;
    QAction* mnuVerificacoesAtivas = nullptr;
    // One entry per check, in the order of checks::Verificacao's bits.
    std::array<QAction*, 5> mnuVerifica{};
    QWidget* m_janela = nullptr;
    NavegacaoLinhas* m_navegacao;
    std::function<IniFile&()> m_config;

    void conclui() const;
    // The checks the pair fails, silenced or not: the core's and the external ones.
    checks::Verificacoes brutas(QByteArrayView pt, QByteArrayView en) const;
    std::vector<VerificacaoExterna> m_externas;
    std::vector<QAction*> mnuExternas;
    checks::Verificacoes bitsExternos() const;
    checks::Verificacoes falhas(int linha) const;
    checks::Verificacoes falhas(QByteArrayView pt, QByteArrayView en) const;
    void avisaDepois();
    void marcaVisiveis();
    void preencheMenu(QMenu* menu, int caractere);

    std::array<Memo*, 2> m_memo;
    std::function<QString()> m_arquivo;
    AvisosExternos m_externos;
    QString externo(int linha) const;
    bool m_ativo = false;
    // Mutable for its profile, which the const queries resolve before they read a line.
    mutable checks::Opcoes m_opcoes;
    mutable checks::AvisosIgnorados m_ignorados;
    marcas::RegistroLinhas* m_registro = nullptr;
    checks::Verificacoes filtraRegistro(checks::Verificacoes f, QByteArrayView pt,
                                        QByteArrayView en) const;
    EstadoLinhas* m_estado;
    // The file name asked once per pass over lines.
    mutable QString m_arquivoAtual;
    ChamadaAdiada m_aviso;
    QWidget* m_widgetDicas = nullptr;
    std::function<int()> m_linhaDicas;

    // The check profile, resolved again when the Portuguese file's name or the English text
    // changes (asked from the const queries too, before they read a line).
    void seguePerfil() const;
    void aplicaPerfil(checks::Perfil perfil, bool escolhido) const;
    QString nomeLembrado(const QString& arquivo) const;
    QString rotuloPerfil() const;
    void preenchePerfis();
    mutable std::optional<checks::Perfil> m_perfil;
    mutable QString m_arquivoDoPerfil;
    mutable bool m_perfilResolvido = false;
    mutable bool m_perfilEscolhido = false;
    QMenu* mnuPerfil = nullptr;
    QActionGroup* m_grupoPerfis = nullptr;
};

} // namespace vr
