// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>
#include <array>
#include <functional>

#include "ui/panes/paineis.h"

class QAction;
class QLabel;
class QMenu;
class QMainWindow;

namespace vr {

struct MenusDaJanela;

class IniFile;
class NaoTraduzidas;
class VerificacoesLinhas;
class SincroniaPaineis;
class PainelIdioma;

// The translation status bar: translated Portuguese lines out of the English pane's lines (a
// number and a percentage), each pane's line count, and a warning when the panes that hold text
// differ in line count (the line-by-line pairing is then off from some line on), with the first
// line where one of them is empty and another is not. Shown only while its option is on: the
// window without it is the window as it always was.
class BarraEstadoTraducao : public QObject {
    Q_OBJECT
public:
    BarraEstadoTraducao(QMainWindow* janela, const Paineis& paineis,
                        NaoTraduzidas* naoTraduzidas);

    // The checks' count joins the bar while they are on (a label of its own, with the caret
    // line's warnings as its tooltip).
    void setVerificacoes(VerificacoesLinhas* verificacoes, SincroniaPaineis* sincronia);
    QString textoVerificacoes();
    // The count of lines to review after a new version joins the bar while there are any
    // (`contagem`); call contagensMudaram() when it may have changed.
    void setARevisar(std::function<int()> contagem);
    void contagensMudaram() { agenda(); }
    QString textoARevisar();

    void setVisivel(bool visivel);
    bool visivel() const { return m_visivel; }
    // A short note for the user on the bar for `ms` milliseconds; nothing while the bar is off
    // (the window without it is the window as it always was).
    void mensagem(const QString& texto, int ms);
    // A note the user must see even while the bar is off (the first start's): with the bar off
    // a bare bar shows it for `ms` milliseconds and goes again.
    void avisoSempre(const QString& texto, int ms);

    // The bar's switch at the end of Configurações, kept in the window's settings file and
    // read from it at the window's start.
    void criaMenu(MenusDaJanela& janela);
    // Reads the switch from the settings file; the window then shows the bar as its aids
    // need.
    void leConfiguracao();
    // The bar's own switch (the menu's check mark; the checks also show the bar).
    bool opcaoLigada() const;

    // The texts shown, for the window's tests; brought up to date first.
    QString textoProgresso();
    QString textoLinhas();
    // The whole warning; the label may show it cut short, with the whole text as tooltip.
    QString textoAviso();
    // The label as shown (possibly elided), for the window's tests.
    QLabel* rotuloAviso() const { return m_aviso; }

    // Brings the texts up to date now (they otherwise follow changes a moment later, so a run
    // of keystrokes costs one update).
    void atualiza();

signals:
    // The bar's switch was turned: the window shows the bar as its aids need.
    void interruptorMudou();
    // The warning of differing line counts was clicked: the update to a new version is offered.
    void atualizacaoPedida();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void opcaoMudou();
    QAction* mnuMostraBarraEstado = nullptr;
    std::function<IniFile&()> m_config;

    void agenda();
    void mostraAviso();

    QMainWindow* m_janela;
    Paineis m_paineis;
    NaoTraduzidas* m_naoTraduzidas;
    void pintaAviso();
    bool m_visivel = false;
    QLabel* m_progresso = nullptr;
    QLabel* m_linhas = nullptr;
    QLabel* m_aviso = nullptr;
    VerificacoesLinhas* m_verificacoes = nullptr;
    QLabel* m_avisosVerificacoes = nullptr;
    std::function<int()> m_aRevisar;
    QLabel* m_rotuloARevisar = nullptr;
    QString m_textoAviso;
    QTimer m_atraso;
};

} // namespace vr
