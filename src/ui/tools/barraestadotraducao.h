// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>
#include <array>

#include "ui/panes/paineis.h"

class QLabel;
class QMainWindow;

namespace vr {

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

    void setVisivel(bool visivel);
    bool visivel() const { return m_visivel; }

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

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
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
    QString m_textoAviso;
    QTimer m_atraso;
};

} // namespace vr
