// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

namespace vr::spelling {
class DicionarioHunspell;
}

namespace vr::glossario {

// The base forms a word may stand for, so a term is found whatever its inflection: the word
// in lower case, and the dictionary forms it is an inflection of ("stations" → "station",
// "estações" → "estação", "guerreira" → "guerreiro"). Words come in lower case.
class Lematizador {
public:
    virtual ~Lematizador() = default;
    // Never empty: the word itself comes first.
    virtual QStringList lemas(const QString& minuscula) = 0;
};

// Only the word itself: for a machine without the dictionary, and for tests.
class LematizadorLiteral : public Lematizador {
public:
    QStringList lemas(const QString& minuscula) override { return {minuscula}; }
};

// Hunspell's stems of the word through a dictionary (Debian's hunspell-en-us for English,
// hunspell-pt-br for Portuguese). Hunspell also strips prefixes ("units" → "it", "unhappy"
// → "happy"), which would find a term inside another word; a stem is kept only when it
// starts with the word's first letter. English plurals Hunspell misses that way ("units")
// are tried as the word without its "s", "es" or "ies" → "y", kept when the dictionary knows
// it; Portuguese plurals the dictionary lists as words of their own ("jogos", whose singular
// "jogo" stems to "jogar") are tried as their singular the same way. Answers are remembered
// per word.
class LematizadorHunspell : public Lematizador {
public:
    enum class Lingua { Ingles, Portugues };
    static QString caminhoPadrao(Lingua l); // "/usr/share/hunspell/en_US" ...
    // Throws vr::Error naming the Debian package when the dictionary cannot be read.
    explicit LematizadorHunspell(Lingua lingua, const QString& base = QString());
    ~LematizadorHunspell() override;
    QStringList lemas(const QString& minuscula) override;

private:
    Lingua m_lingua;
    std::unique_ptr<spelling::DicionarioHunspell> m_dic;
    QHash<QString, QStringList> m_memo;
};

} // namespace vr::glossario
