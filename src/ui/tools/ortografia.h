// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSet>
#include <QString>

#include <array>

#include <functional>
#include <memory>

#include "core/spelling/corretor.h"
#include "ui/platform/marcas.h"

class QAction;
class QMenu;
class QThread;

namespace vr {

struct MenusDaJanela;

class EstadoLinhas;
class IniFile;
class Memo;

// The Portuguese spelling in the window: misspelled words of the Portuguese pane and of the
// strip's Portuguese line are underlined, and the context menu of an underlined word offers
// the dictionary's suggestions, "Adicionar ao dicionário" and "Ignorar".
//
// Off (the default) it draws nothing, follows no change and holds no dictionary. Turning it
// on loads the dictionary and the translator's own words on a thread of its own (about a
// second for Hunspell's pt_BR, seconds more for a list of millions of words), so the window
// keeps answering meanwhile; "Adicionar ao dicionário" appends the word to the list's file; once it is in, the spelling runs on the editors' thread
// only. A dictionary that cannot be loaded is reported once through erro() and the room turns
// itself off (desligado()); the program goes on without spelling.
//
// Only the lines on screen are checked: a line is checked when it comes into view or is
// changed while in view, as soon as the change is complete and before it is drawn (a key
// costs the check of its line, and of the strip's line when the strip follows). Which lines
// are checked is kept by the window's line-state service (the kind linhas::Ortografia, which
// lapses on the lines an edit of either pane touches): a checked line stays checked while it
// scrolls off and back or moves with lines added above it, as the underlines move with the
// text; the Corretor remembers every word's answer, so a screen seen again costs the splitting
// only.
//
// Game text keeps names, keys and jargon in English: with "Aceitar palavras da linha em
// inglês" (on with the spelling) a word that also stands in the English line of the same entry
// is not underlined. The glossary's terms are never underlined (defineTermosAceitos). The
// suggestions put the word's accent repairs first, then the words the Portuguese file uses.
//
// The word being typed is not underlined until it is left, as word processors do: a change
// that leaves the caret inside a word or right after it (in the pane, or in the strip's
// Portuguese line) keeps that word out of the underlines of its line in both editors, until a
// change or a key moves the caret out of it, a click, or the focus going elsewhere. A word
// half typed is no misspelling, and a key then never draws or wipes an underline.
class Ortografia : public QObject {
    Q_OBJECT
public:
    // The editors' underline this room uses.
    static constexpr Sublinhado Indicador = SublinhadoOrtografia;
    // The strip's Portuguese line, and its English one.
    static constexpr int LinhaDaFaixa = 2;
    static constexpr int LinhaInglesDaFaixa = 0;

    using Fabrica = std::function<std::unique_ptr<spelling::Dicionario>()>;

    Ortografia(Memo* ingles, Memo* portugues, Memo* faixa, QObject* parent = nullptr);
    ~Ortografia() override;

    // Where the dictionary comes from (Hunspell's pt_BR unless set; a test gives a word list).
    // Called on the loading thread.
    void setFabrica(Fabrica f) { m_fabrica = std::move(f); }
    // The file of the translator's own words ("" for none: "Adicionar ao dicionário" then
    // reports that it cannot keep the word).
    void setListaPessoal(const QString& caminho) { m_listaPessoal = caminho; }
    // The room's switches at the end of Configurações, kept in the window's settings file and
    // read from it at the window's start.
    void criaMenu(MenusDaJanela& janela);
    // Reads the switches from the settings file and follows them.
    void leConfiguracao();

    void setAtivo(bool ativo);
    bool ativo() const { return m_ativo; }
    // On and with the dictionary in: the underlines are being drawn.
    bool pronto() const { return m_ativo && m_corretor; }

    // The misspelled word at the character index of the editor (one of the two this room
    // follows, on the Portuguese line for the strip): its start and character count; false
    // when there is none. A word ending right at the index counts (the caret after it).
    bool palavraErradaEm(Memo* memo, int caractere, int& inicio, int& tamanho, QString& palavra);

    // Checks the lines now due at once instead of at the next turn of the event loop.
    void verificaPendentes();

    // Words never underlined, in small letters (the glossary's terms); replaces the last set
    // and checks the screen again. Kept across the dictionary's load and the switch.
    const QSet<QString>& termosAceitos() const { return m_termos; }
    void defineTermosAceitos(QSet<QString> palavrasMinusculas);
    // "Aceitar palavras da linha em inglês".
    void setAceitaIngles(bool aceita);
    bool aceitaIngles() const { return m_aceitaIngles; }

    spelling::Corretor* corretor() const { return m_corretor.get(); }

signals:
    // A failure to report to the user (the dictionary missing, the word list unwritable).
    void erro(const QString& mensagem);
    // The room turned itself off (no dictionary).
    void desligado();
    // The dictionary is in and the first screen is being checked.
    void carregado();

private:
    void opcaoMudou();
    void opcaoInglesMudou();
    QAction* mnuVerificaOrtografia = nullptr;
    QAction* mnuOrtografiaIngles = nullptr;
    std::function<IniFile&()> m_config;
    struct Carga;
    void cargaConcluida();
    void liga(bool ligado);
    void agenda();
    void mudou();
    void faixaMudou();
    void trocado();
    // The English line facing `linha` of `memo` (empty when the English words are not taken).
    QByteArrayView inglesDe(Memo* memo, int linha) const;
    bool usadaNoArquivo(const QString& palavra) const;
    // The word being typed: the Portuguese pane's line and the byte its word starts at in
    // that line (and in the strip's Portuguese line, which shows the same text); none when
    // linha < 0.
    struct Digitacao {
        int linha = -1;
        qsizetype inicio = -1;
        bool operator==(const Digitacao&) const = default;
    };
    Digitacao digitacaoEm(Memo* memo) const;
    bool digitou(const Digitacao& d);
    void saiuDaPalavra(Memo* memo);
    void verificaLinha(Memo* memo, int linha);
    void limpa();
    void esqueceVerificadas();
    void preencheMenu(Memo* memo, QMenu* menu, int caractere);
    void substitui(Memo* memo, int inicio, int tamanho, const QString& por);

    Memo* m_ingles;
    Memo* m_portugues;
    Memo* m_faixa;
    EstadoLinhas* m_estado;
    Fabrica m_fabrica;
    QString m_listaPessoal;
    bool m_ativo = false;
    bool m_aceitaIngles = true;
    QSet<QString> m_termos;
    bool m_ligado = false; // following the editors' line events
    std::unique_ptr<spelling::Corretor> m_corretor;
    QThread* m_thread = nullptr;
    std::shared_ptr<Carga> m_carga;
    bool m_faixaVerificada = false;
    bool m_agendado = false;
    bool m_verificando = false;
    Digitacao m_digitando;
    // Pane lines to check again once the engine has the last change (-1: none).
    std::array<int, 2> m_desmarcar{-1, -1};
    QMetaObject::Connection m_conexoes[15];
};

} // namespace vr
