// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/glossary/lematizador.h"

#include "core/error.h"
#include "core/spelling/dicionario.h"

namespace vr::glossario {

// Finds the base forms of a word through a Hunspell dictionary opened when the object is built.
// lemas answers from its memo if it can; otherwise it starts from the word itself, adds the
// dictionary's stems, then the singulars its suffix rules suggest and the dictionary accepts.
// Additions pass one filter, which drops repeats and forms with another first letter.
QString LematizadorHunspell::caminhoPadrao(Lingua l) {
    return l == Lingua::Ingles ? QStringLiteral("/usr/share/hunspell/en_US")
                               : spelling::DicionarioHunspell::caminhoPadrao();
}

LematizadorHunspell::LematizadorHunspell(Lingua lingua, const QString& base) : m_lingua(lingua) {
    const QString caminho = base.isEmpty() ? caminhoPadrao(lingua) : base;
    try {
        m_dic = std::make_unique<spelling::DicionarioHunspell>(caminho);
    } catch (const Error&) {
        // The failure is reworded to name the package to install; as the constructor throws, no
        // object is left to use.
        throw Error(QStringLiteral("O dicionário \"%1\" não pôde ser aberto. Instale o pacote %2; "
                                   "até lá os termos do glossário só são achados como estão "
                                   "escritos.")
                        .arg(caminho, lingua == Lingua::Ingles ? QStringLiteral("hunspell-en-us")
                                                               : QStringLiteral("hunspell-pt-br")));
    }
}

// Defined here, where DicionarioHunspell is a complete type, as the unique_ptr needs to delete it.
LematizadorHunspell::~LematizadorHunspell() = default;

QStringList LematizadorHunspell::lemas(const QString& minuscula) {
    if (const auto it = m_memo.constFind(minuscula); it != m_memo.constEnd())
        return *it;
    QStringList out{minuscula};
    auto junta = [&](const QString& r) {
        const QString m = r.toLower();
        // Reading minuscula[0] needs a word that isn't empty, which the check around the calls
        // below ensures.
        if (!m.isEmpty() && m[0] == minuscula[0] && !out.contains(m))
            out << m;
    };
    if (!minuscula.isEmpty()) {
        for (const QString& r : m_dic->radicais(minuscula))
            junta(r);
        if (m_lingua == Lingua::Ingles) {
            QStringList tentativas;
            if (minuscula.endsWith(QLatin1String("'s")))
                tentativas << minuscula.chopped(2);
            // “cities” offers “city”; the length test keeps “ties” from becoming “ty”.
            if (minuscula.endsWith(QLatin1String("ies")) && minuscula.size() > 4)
                tentativas << minuscula.chopped(3) + u'y';
            if (minuscula.endsWith(QLatin1String("es")) && minuscula.size() > 3)
                tentativas << minuscula.chopped(2);
            // “glass” and three-letter words such as “gas” keep their s.
            if (minuscula.endsWith(u's') && !minuscula.endsWith(QLatin1String("ss")) &&
                minuscula.size() > 3)
                tentativas << minuscula.chopped(1);
            for (const QString& t : tentativas)
                if (m_dic->correta(t))
                    junta(t);
        } else {
            // Plurals the dictionary lists as words of their own ("jogos"), whose singular
            // stems elsewhere ("jogo" → "jogar").
            QStringList tentativas;
            auto troca = [&](QLatin1String fim, QLatin1String por) {
                // At least two letters must be left: “jogos” gives “jogo”, but “os” is not cut.
                if (minuscula.endsWith(fim) && minuscula.size() > fim.size() + 1)
                    tentativas << minuscula.chopped(fim.size()) + por;
            };
            troca(QLatin1String("ões"), QLatin1String("ão"));
            troca(QLatin1String("ães"), QLatin1String("ão"));
            troca(QLatin1String("ãos"), QLatin1String("ão"));
            troca(QLatin1String("ns"), QLatin1String("m"));
            troca(QLatin1String("es"), QLatin1String(""));
            troca(QLatin1String("s"), QLatin1String(""));
            // Several endings can match: “cores” offers both “cor” and “core”, and the dictionary
            // decides which are added.
            for (const QString& t : tentativas)
                if (m_dic->correta(t))
                    junta(t);
        }
    }
    m_memo.insert(minuscula, out);
    return out;
}

} // namespace vr::glossario
