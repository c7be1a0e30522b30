// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class Hunspell;

namespace vr::spelling {

// What the spelling asks of a dictionary: whether a word is spelled right, and how it might
// be. Words come as the splitter cut them (letters, apostrophes, hyphens).
class Dicionario {
public:
    virtual ~Dicionario() = default;
    virtual bool correta(const QString& palavra) = 0;
    // The dictionary's best guesses, best first, at most `maximo`.
    virtual QStringList sugestoes(const QString& palavra, int maximo) = 0;
};

// A fixed word list, for tests and for a machine without a dictionary. A word is right when
// the list holds it, or holds it with a lower-case first letter (a word starting a sentence).
// The suggestions are the list's words at the fewest edits (at most two), then in list order.
class DicionarioLista : public Dicionario {
public:
    explicit DicionarioLista(const QStringList& palavras);
    bool correta(const QString& palavra) override;
    QStringList sugestoes(const QString& palavra, int maximo) override;

private:
    QStringList m_ordem;
    QSet<QString> m_palavras;
};

// Hunspell with a dictionary's .aff and .dic files. The dictionary's own encoding (its SET
// line) is read from Hunspell and every word is converted to it and back at this boundary; a
// word holding a character that encoding cannot write cannot be in the dictionary, so it is
// wrong and has no suggestions, rather than being looked up with the character replaced.
class DicionarioHunspell : public Dicionario {
public:
    // The Brazilian Portuguese dictionary of Debian's hunspell-pt-br package, without the
    // extension: "/usr/share/hunspell/pt_BR".
    static QString caminhoPadrao();

    // `base`: the dictionary's path without ".aff"/".dic". Throws vr::Error when either file
    // is missing or unreadable (the message names hunspell-pt-br, the package that installs
    // the default one) or when its encoding is one this program cannot convert.
    explicit DicionarioHunspell(const QString& base = caminhoPadrao());
    ~DicionarioHunspell() override;

    bool correta(const QString& palavra) override;
    QStringList sugestoes(const QString& palavra, int maximo) override;
    // The word's stems as the dictionary's affix rules give them ("estações" → "estação",
    // "cities" → "city"); empty for a word the dictionary does not know.
    QStringList radicais(const QString& palavra);

    // The encoding the dictionary declares ("UTF-8", "ISO8859-1", ...).
    QString codificacao() const;

    // The conversions at the boundary, exposed for their tests. `codifica` gives false when a
    // character has no byte in the encoding.
    enum class Codificacao { Utf8, Latin1, Latin9, Windows1252 };
    static bool codificacaoConhecida(const QString& nome, Codificacao& c);
    static bool codifica(Codificacao c, const QString& palavra, std::string& out);
    static QString decodifica(Codificacao c, const std::string& bytes);

private:
    std::unique_ptr<Hunspell> m_hunspell;
    Codificacao m_codificacao = Codificacao::Utf8;
    QString m_nomeCodificacao;
};

} // namespace vr::spelling
