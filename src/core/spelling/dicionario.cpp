// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spelling/dicionario.h"
#include "core/spelling/palavras.h"

#include "core/error.h"
#include "core/text/codec.h"

#include <QFile>
#include <QFileInfo>

#include <hunspell.hxx>

#include <algorithm>

namespace vr::spelling {

namespace {

// Edits between two words, given up beyond `limite` (only near words are suggested).
int distancia(const QString& a, const QString& b, int limite) {
    // The difference in length alone costs that many edits: "casa" against "casamento" (4 and 9
    // letters) needs at least 5, so with a limit of 2 it is given up before a row is filled.
    if (std::abs(int(a.size() - b.size())) > limite)
        return limite + 1;
    // Two rows of the edit table are enough. Before turn i, antes[j] holds the edits from the
    // first i - 1 characters of `a` to the first j of `b`; the starting row is j insertions into
    // an empty word.
    QList<int> antes(b.size() + 1), agora(b.size() + 1);
    for (qsizetype j = 0; j <= b.size(); ++j)
        antes[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        agora[0] = int(i);
        int menor = agora[0];
        for (qsizetype j = 1; j <= b.size(); ++j) {
            // The cheapest of dropping a[i - 1], inserting b[j - 1], or keeping or replacing the
            // character. Two neighbouring letters swapped have no case of their own, so "caas" for
            // "casa" counts as 2.
            agora[j] = std::min(
                {antes[j] + 1, agora[j - 1] + 1, antes[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            menor = std::min(menor, agora[j]);
        }
        // A later row cannot hold a value below the smallest of this one, so the result is already
        // past the limit.
        if (menor > limite)
            return limite + 1;
        // The finished row moves to `antes`, which is why the result is read from there; with `a`
        // empty, that is still the starting row.
        std::swap(antes, agora);
    }
    return antes[b.size()];
}

// Latin-9 differs from Latin-1 in eight bytes.
constexpr struct {
    unsigned char byte;
    char16_t ch;
} Latin9[] = {{0xA4, 0x20AC}, {0xA6, 0x0160}, {0xA8, 0x0161}, {0xB4, 0x017D},
              {0xB8, 0x017E}, {0xBC, 0x0152}, {0xBD, 0x0153}, {0xBE, 0x0178}};

// The typographic apostrophe is how the text writes it; dictionaries list the plain one.
QString paraODicionario(const QString& palavra) {
    QString p = palavra;
    p.replace(QChar(0x2019), QLatin1Char('\''));
    return p;
}

} // namespace

// ---- the fixed list ---------------------------------------------------------------------------

DicionarioLista::DicionarioLista(const QStringList& palavras)
    : m_ordem(palavras), m_palavras(palavras.begin(), palavras.end()) {}

bool DicionarioLista::correta(const QString& palavra) {
    const QString p = paraODicionario(palavra);
    // Only the first letter is lowered: "Casa" is also looked up as "casa", but "CASA" only as
    // "cASA".
    return m_palavras.contains(p) || m_palavras.contains(primeiraMinuscula(p));
}

QStringList DicionarioLista::sugestoes(const QString& palavra, int maximo) {
    const QString p = paraODicionario(palavra);
    // The edits and the position in m_ordem, so that the words are copied only for the suggestions
    // kept.
    QList<QPair<int, qsizetype>> perto;
    for (qsizetype i = 0; i < m_ordem.size(); ++i) {
        const int d = distancia(p, m_ordem[i], 2);
        // A result above 2 only means too far. The word itself, at distance 0, is no suggestion.
        if (d <= 2 && m_ordem[i] != p)
            perto.append({d, i});
    }
    // The pairs were added in list order, and only a stable sort keeps that order among words at
    // the same distance.
    std::stable_sort(perto.begin(), perto.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList out;
    for (const auto& [d, i] : perto) {
        // Tested before adding, so a `maximo` of zero or less gives an empty list.
        if (out.size() >= maximo)
            break;
        out << m_ordem[i];
    }
    return out;
}

// ---- Hunspell ---------------------------------------------------------------------------------

QString DicionarioHunspell::caminhoPadrao() {
    return QStringLiteral("/usr/share/hunspell/pt_BR");
}

bool DicionarioHunspell::codificacaoConhecida(const QString& nome, Codificacao& c) {
    // Case, hyphens and underscores do not count: "ISO8859-1" and "iso_8859-1" both become
    // "ISO88591". An unknown name leaves `c` as it was.
    QString n = nome.trimmed().toUpper();
    n.remove(u'-');
    n.remove(u'_');
    if (n == u"UTF8")
        c = Codificacao::Utf8;
    else if (n == u"ISO88591" || n == u"LATIN1")
        c = Codificacao::Latin1;
    else if (n == u"ISO885915" || n == u"LATIN9")
        c = Codificacao::Latin9;
    else if (n == u"MICROSOFTCP1252" || n == u"CP1252" || n == u"WINDOWS1252")
        c = Codificacao::Windows1252;
    else
        return false;
    return true;
}

bool DicionarioHunspell::codifica(Codificacao c, const QString& palavra, std::string& out) {
    // After a false return `out` may hold the characters converted before the failing one, so it
    // is to be used only after true.
    out.clear();
    switch (c) {
    case Codificacao::Utf8: {
        const QByteArray u = palavra.toUtf8();
        out.assign(u.constData(), size_t(u.size()));
        return true;
    }
    case Codificacao::Windows1252:
        // Asked before encoding, so that one character outside the code page refuses the whole
        // word.
        if (!cp1252::isRepresentable(palavra))
            return false;
        {
            const QByteArray b = cp1252::encode(palavra);
            out.assign(b.constData(), size_t(b.size()));
        }
        return true;
    case Codificacao::Latin1:
    case Codificacao::Latin9:
        for (QChar ch : palavra) {
            const char16_t u = ch.unicode();
            if (c == Codificacao::Latin9) {
                // The eight exceptions come first: the euro sign, U+20AC, is written as 0xA4,
                // though its code is far above one byte.
                const auto* it = std::find_if(std::begin(Latin9), std::end(Latin9),
                                              [&](const auto& e) { return e.ch == u; });
                if (it != std::end(Latin9)) {
                    out += char(it->byte);
                    continue;
                }
                // The Latin-1 characters Latin-9 gave their bytes away from.
                if (std::any_of(std::begin(Latin9), std::end(Latin9),
                                [&](const auto& e) { return e.byte == u; }))
                    return false;
            }
            // Everywhere else the character's code is the byte itself: U+00E3 is written as 0xE3.
            if (u > 0xFF)
                return false;
            out += char(u);
        }
        return true;
    }
    return false;
}

QString DicionarioHunspell::decodifica(Codificacao c, const std::string& bytes) {
    switch (c) {
    case Codificacao::Utf8:
        return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    case Codificacao::Windows1252:
        return cp1252::decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    case Codificacao::Latin1:
    case Codificacao::Latin9: {
        QString s = QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
        // Latin-1 gives each byte the code of the same number, so only the eight bytes of the
        // table need changing. Their replacements are all above 0xFF and cannot match a second
        // entry.
        if (c == Codificacao::Latin9)
            for (QChar& ch : s)
                for (const auto& e : Latin9)
                    if (ch.unicode() == e.byte)
                        ch = QChar(e.ch);
        return s;
    }
    }
    return {};
}

DicionarioHunspell::DicionarioHunspell(const QString& base) {
    // The files are opened only to find out whether they can be read, so that the error can carry
    // the path and the system's reason; Hunspell gets the names and opens them itself.
    for (const QString& ext : {QStringLiteral(".aff"), QStringLiteral(".dic")}) {
        QFile f(base + ext);
        if (!f.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("O dicionário de português do Brasil não pôde ser aberto "
                                       "(\"%1\": %2). Instale o pacote hunspell-pt-br; até lá o "
                                       "programa segue sem a ortografia.")
                            .arg(base + ext, f.errorString()));
    }
    // The encoded names are temporaries that last until the end of this statement, so the pointers
    // hold while the constructor runs.
    m_hunspell =
        std::make_unique<Hunspell>(QFile::encodeName(base + QStringLiteral(".aff")).constData(),
                                   QFile::encodeName(base + QStringLiteral(".dic")).constData());
    // The encoding must be settled before any lookup, as each one goes through codifica with
    // m_codificacao.
    m_nomeCodificacao = QString::fromStdString(m_hunspell->get_dict_encoding());
    if (!codificacaoConhecida(m_nomeCodificacao, m_codificacao))
        throw Error(
            QStringLiteral("O dicionário \"%1\" usa a codificação %2, que o programa não sabe "
                           "converter; o programa segue sem a ortografia.")
                .arg(base + QStringLiteral(".dic"), m_nomeCodificacao));
}

// Defined here because deleting through the unique_ptr needs the whole Hunspell type, which the
// header only declares.
DicionarioHunspell::~DicionarioHunspell() = default;

QString DicionarioHunspell::codificacao() const {
    return m_nomeCodificacao;
}

bool DicionarioHunspell::correta(const QString& palavra) {
    std::string bytes;
    if (!codifica(m_codificacao, paraODicionario(palavra), bytes))
        return false;
    return m_hunspell->spell(bytes);
}

QStringList DicionarioHunspell::sugestoes(const QString& palavra, int maximo) {
    std::string bytes;
    QStringList out;
    // Hunspell's search for suggestions is costly, so it is not started when nothing could be
    // returned.
    if (maximo <= 0 || !codifica(m_codificacao, paraODicionario(palavra), bytes))
        return out;
    for (const std::string& s : m_hunspell->suggest(bytes)) {
        if (out.size() >= maximo)
            break;
        // Hunspell's order is kept. The plain apostrophe put in by paraODicionario is not turned
        // back into the typographic one.
        out << decodifica(m_codificacao, s);
    }
    return out;
}

QStringList DicionarioHunspell::radicais(const QString& palavra) {
    std::string bytes;
    QStringList out;
    if (!codifica(m_codificacao, paraODicionario(palavra), bytes))
        return out;
    for (const std::string& s : m_hunspell->stem(bytes)) {
        const QString r = decodifica(m_codificacao, s);
        // Different affix analyses can lead to the same stem; the first occurrence keeps its
        // place.
        if (!out.contains(r))
            out << r;
    }
    return out;
}

} // namespace vr::spelling
