// SPDX-License-Identifier: GPL-3.0-or-later
// The spelling's word splitter. On any bytes: the words are non-empty, disjoint slices of the
// line, in order, none overlapping a placeholder token; each starts and ends with a letter,
// digit or "_" (a joiner never ends a word, a mark never starts one); every letter or digit
// outside the tokens lies inside a word (none lost); words and the text between them join back
// into the line (none invented); a word's kind agrees with its characters.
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
