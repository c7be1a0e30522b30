// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/checks/marcadores.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>

// The words of a line for the spelling, as the editors hold it (UTF-8 bytes, no line break);
// positions are byte offsets into the line, as an editor's indicator wants them.
//
// A word is a run of letters (any script, accented or not, with their combining marks), digits
// and "_", joined across an apostrophe (' or ’) or a hyphen that has a letter or digit on both
// sides: "d'água", "guarda-chuva", "dá-lo" are one word each; quotes around a word are not part
// of it. Placeholders, tags and escapes (checks::proximoMarcador) are never part of a word and
// end one: nothing inside "{playerName}" or "<color=red>" is a word. Bytes that are not valid
// UTF-8 are no letters.
//
// Every run is reported, with what the spelling does with it: words in capitals (no lower-case
// letter: "HP", "OK", "ESC") and runs holding a digit or "_" ("MP3", "2x", "MSG_12", "42") are
// skipped; the rest are checked.
namespace vr::spelling {

enum class TipoPalavra : std::uint8_t {
    Verificar,  // an ordinary word: spelled
    Maiusculas, // no lower-case letter: an acronym or a shout, left alone
    ComDigitos, // holds a digit or "_": a number, a code, an identifier, left alone
};

struct Palavra {
    qsizetype inicio = 0;
    qsizetype tamanho = 0;
    TipoPalavra tipo = TipoPalavra::Verificar;

    qsizetype fim() const { return inicio + tamanho; }
    QByteArrayView em(QByteArrayView linha) const { return linha.sliced(inicio, tamanho); }
};

// Walks a line's words left to right; no allocation.
//   Palavras p(linha); Palavra w; while (p.proxima(w)) ...
class Palavras {
public:
    explicit Palavras(QByteArrayView linha);
    bool proxima(Palavra& p);

private:
    QByteArrayView m_linha;
    qsizetype m_pos = 0;
    checks::Marcador m_marca; // the next token at or after m_pos, if m_temMarca
    bool m_temMarca = false;
};

// Calls f(const Palavra&) for every word the spelling checks (TipoPalavra::Verificar).
template <class F> void paraCadaPalavraAVerificar(QByteArrayView linha, F&& f) {
    Palavras ps(linha);
    Palavra p;
    while (ps.proxima(p))
        if (p.tipo == TipoPalavra::Verificar)
            f(static_cast<const Palavra&>(p));
}

// The character count of the first `bytes` bytes of a UTF-8 line (for a caller that places
// things by characters rather than bytes).
qsizetype caracteresAte(QByteArrayView linha, qsizetype bytes);
// The other way: the byte offset where character `caracteres` of the line starts (the line's
// size past its end).
qsizetype bytesAte(QByteArrayView linha, qsizetype caracteres);

// The word a caret at byte `cursor` is typing: the one it stands inside or right after the
// last letter of (inicio < cursor <= fim). A caret before a word's first letter is not in it.
std::optional<Palavra> palavraNoCursor(QByteArrayView linha, qsizetype cursor);

// The word with its first letter made small ("Espada" -> "espada"): a word that starts a
// sentence is also right when its small form is.
QString primeiraMinuscula(const QString& p);

} // namespace vr::spelling
