// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/spelling/dicionario.h"
#include "core/spelling/listapessoal.h"
#include "core/spelling/palavras.h"

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace vr::spelling {

// The spelling of the Portuguese text: a dictionary, the translator's own words and the words
// ignored for this run, over lines as the editors hold them. Used on the editor's thread, for
// the lines on screen as they are drawn or changed; a word's answer is remembered, so a screen
// drawn again costs the splitting only.
//
// The translator's own words are a plain file (caminhoListaPessoal, see ListaPessoal), one
// word per line, which the translator may also edit by hand: it is read once, and a word added
// is appended to it, so every other line stays as it was. The list may be loaded on another
// thread than the one using the Corretor afterwards (the spelling loads it with the
// dictionary).
class Corretor {
public:
    static constexpr int MaxSugestoes = 5;

    explicit Corretor(std::unique_ptr<Dicionario> dicionario);

    // "DicionarioPessoal.txt" in the folder `pastaDoUsuario` (the user's settings folder,
    // vr::userConfigDir()).
    static QString caminhoListaPessoal(const QString& pastaDoUsuario);

    // Reads the translator's own words from `caminho`, which later additions write to. A
    // missing file is an empty list. Throws vr::Error when the file cannot be read; the path is
    // kept all the same, and nothing is written to the file until it can be read. `parar`:
    // see ListaPessoal::le.
    void carregaListaPessoal(const QString& caminho, const std::atomic<bool>* parar = nullptr);

    // The words of the line the spelling would underline, in order (byte ranges). A word
    // followed by a period is also right with it ("Máx.", "Pág.": the dictionary holds
    // abbreviations so). A word that also stands in `ingles`, the English line of the same
    // entry (letter case aside), is not underlined: names, keys and jargon a translation keeps
    // as they are ("Steam", "Alt", "mod"); an empty view accepts nothing. Unless an accent
    // makes it a Portuguese word: "Area" beside "Area" is "Área" with its accent left out.
    QList<Palavra> erradas(QByteArrayView linhaUtf8, QByteArrayView ingles = {});
    // The words of `erradas` (misspelled words of `linhaUtf8`) that the English line does not
    // excuse, as erradas() with `ingles` says: for a caller that reads the English line only
    // when there is a misspelled word to excuse.
    QList<Palavra> semAsDoIngles(QByteArrayView linhaUtf8, QList<Palavra> erradas,
                                 QByteArrayView ingles);
    // Whether one word (as the splitter cut it) passes: the dictionary, the translator's
    // words and the ignored words all count.
    bool correta(const QString& palavra);
    // Up to MaxSugestoes replacements, best first: the words that differ from it only by
    // accents and letter case (found by the dictionary among the word's accent variants too),
    // then the words `usadaNoArquivo` says the Portuguese file already uses, then the
    // dictionary's order (see ordenaSugestoes).
    QStringList sugestoes(const QString& palavra,
                          const std::function<bool(const QString&)>& usadaNoArquivo = {});

    // Words never underlined, in small letters (the glossary's terms): replaces the last set.
    void defineTermosAceitos(QSet<QString> palavrasMinusculas);

    // "Adicionar ao dicionário": the word is right from now on, and appended to the list's
    // file unless it is there already. Throws vr::Error when the file cannot be written or
    // could not be read (the word stays right for this run; the message says so), or when no
    // list was loaded.
    void adicionaAoDicionario(const QString& palavra);
    // "Ignorar": the word is right until the program closes.
    void ignora(const QString& palavra);

    const QSet<QString>& palavrasPessoais() const { return m_pessoais; }

private:
    // Whether the dictionary holds the word with its accents changed (cached per word).
    bool temReparoDeAcento(QByteArrayView palavra);
    bool aceita(const QSet<QString>& conjunto, const QString& palavra) const;

    std::unique_ptr<Dicionario> m_dicionario;
    ListaPessoal m_lista;
    QSet<QString> m_pessoais;
    // Added in this run and not (yet) in the file: a failed write is tried again.
    QSet<QString> m_naoGravadas;
    QSet<QString> m_ignoradas;
    QSet<QString> m_termos; // in small letters
    QHash<QString, bool> m_cache; // the dictionary's answers only
    // The whole answer (dictionary, own words, ignored words) per word as the line holds it
    // (UTF-8): a line spelled again looks its words up in place, with no conversion. Emptied
    // when a word is added or ignored.
    QHash<QByteArray, bool> m_respostas;
    QHash<QByteArray, bool> m_reparos; // temReparoDeAcento's answers
};

} // namespace vr::spelling
