// SPDX-License-Identifier: GPL-3.0-or-later
// The spelling's word splitter. On any bytes: the words are non-empty, disjoint slices of the
// line, in order, none overlapping a placeholder token; each starts and ends with a letter,
// digit or "_" (a joiner never ends a word, a mark never starts one); every letter or digit
// outside the tokens lies inside a word (none lost); words and the text between them join back
// into the line (none invented); a word's kind agrees with its characters. The word at a caret
// is the one the caret stands inside or right after, at every position; characters counted to
// a word's start lead back to it.
//
// Input: the line.
#include "fuzz_common.h"

#include "core/checks/marcadores.h"
#include "core/spelling/palavras.h"

#include <QList>

using namespace vr::spelling;
using vr::checks::Marcador;

namespace {

bool letraOuDigito(char32_t c) {
    return QChar::isLetter(c) || QChar::isDigit(c) || c == '_';
}

// The characters of a stretch Qt's decoder reads (invalid bytes become U+FFFD, no letter).
QList<char32_t> caracteres(QByteArrayView b) {
    const QList<uint> u = QString::fromUtf8(b.data(), b.size()).toUcs4();
    return QList<char32_t>(u.begin(), u.end());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray linha(reinterpret_cast<const char*>(data), qsizetype(size));
    QList<Marcador> marcas;
    vr::checks::paraCadaMarcador(linha, [&](const Marcador& m) { marcas << m; });
    auto dentroDeMarca = [&](qsizetype ini, qsizetype fim) {
        for (const Marcador& m : marcas)
            if (ini < m.fim() && m.inicio < fim)
                return true;
        return false;
    };

    QByteArray junto;
    QList<Palavra> todas;
    qsizetype pos = 0;
    Palavras ps(linha);
    Palavra p;
    while (ps.proxima(p)) {
        FUZZ_CHECK(p.tamanho > 0 && p.inicio >= pos && p.fim() <= linha.size());
        FUZZ_CHECK(!dentroDeMarca(p.inicio, p.fim()));
        const QList<char32_t> w = caracteres(p.em(linha));
        FUZZ_CHECK(!w.isEmpty() && letraOuDigito(w.front()) &&
                   (letraOuDigito(w.back()) || QChar::isMark(w.back())));
        bool digito = false, minuscula = false, maiuscula = false;
        for (char32_t c : w) {
            FUZZ_CHECK(c != 0xFFFD);
            digito |= QChar::isDigit(c) || c == '_';
            minuscula |= QChar::isLower(c);
            maiuscula |= QChar::isUpper(c) || QChar::isTitleCase(c);
        }
        const TipoPalavra esperado = digito                    ? TipoPalavra::ComDigitos
                                     : maiuscula && !minuscula ? TipoPalavra::Maiusculas
                                                               : TipoPalavra::Verificar;
        FUZZ_CHECK(p.tipo == esperado);
        // The text skipped before this word holds no letter or digit outside tokens.
        const QByteArrayView antes = QByteArrayView(linha).sliced(pos, p.inicio - pos);
        qsizetype k = pos;
        for (const Marcador& m : marcas) {
            if (m.fim() <= pos || m.inicio >= p.inicio)
                continue;
            for (char32_t c : caracteres(linha.sliced(k, m.inicio - k)))
                FUZZ_CHECK(!letraOuDigito(c));
            k = m.fim();
        }
        for (char32_t c : caracteres(linha.sliced(k, p.inicio - k)))
            FUZZ_CHECK(!letraOuDigito(c));
        junto += antes;
        junto += p.em(linha);
        pos = p.fim();
        FUZZ_CHECK(caracteresAte(linha, p.inicio) <= caracteresAte(linha, p.fim()));
        FUZZ_CHECK(bytesAte(linha, caracteresAte(linha, p.inicio)) == p.inicio);
        todas << p;
    }
    // Every caret position of a line of a reasonable length (each lookup walks the line).
    if (linha.size() <= 2048) {
        qsizetype w = 0;
        for (qsizetype c = 0; c <= linha.size(); ++c) {
            while (w < todas.size() && todas[w].fim() < c)
                ++w;
            const bool dentro = w < todas.size() && todas[w].inicio < c && c <= todas[w].fim();
            const std::optional<Palavra> achada = palavraNoCursor(linha, c);
            FUZZ_CHECK(achada.has_value() == dentro);
            if (dentro)
                FUZZ_CHECK(achada->inicio == todas[w].inicio && achada->tamanho == todas[w].tamanho);
        }
    }
    qsizetype k = pos;
    for (const Marcador& m : marcas) {
        if (m.fim() <= pos)
            continue;
        for (char32_t c : caracteres(linha.sliced(k, m.inicio - k)))
            FUZZ_CHECK(!letraOuDigito(c));
        k = m.fim();
    }
    for (char32_t c : caracteres(linha.sliced(k)))
        FUZZ_CHECK(!letraOuDigito(c));
    junto += linha.sliced(pos);
    FUZZ_CHECK(junto == linha);
    return 0;
}
