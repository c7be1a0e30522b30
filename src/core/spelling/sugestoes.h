// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>

// The order of the spelling's suggestions, and the candidates the dictionary's own guesses
// miss. A translator's commonest slip is an accent or a cedilla left out or put on the wrong
// letter ("voce", "Vocé", "acao"), and the dictionary ranks its repair behind words one
// letter away ("Vocé": Océ, Locé, Você); a word the file already uses is likelier than one it
// does not.
namespace vr::spelling {

// The word with its accents and cedillas taken off and in small letters: "Ação" -> "acao".
QString semAcentos(const QString& palavra);
// The same with the letters' case kept: "Ação" -> "Acao".
QString semAcentosNaCaixa(const QString& palavra);

// The spellings of `palavra` that differ from it in the accents of one or two letters (a
// vowel given, changed or losing its accent; c and ç), the letters' case kept, in a fixed
// order: one letter changed before two, left to right. For the dictionary to say which are
// words; a long word gets the one-letter changes only.
QStringList variantesDeAcento(const QString& palavra);

// The suggestions for `palavra` out of `candidatos` (the dictionary's order, best first, each
// once in the result, never the word itself): first those that differ from the word only by
// accents, then those that differ by accents and the case of the first letter (in each of the
// two, the ones the file uses first; "PLR" is no repair of "plr"), then the others the file
// uses (`usadaNoArquivo`), then the rest, and last the word cut in two ("Rg istro" for
// "Rgistro", seldom what was meant); each group in the candidates' order. At most `maximo`.
QStringList ordenaSugestoes(const QString& palavra, const QStringList& candidatos,
                            const std::function<bool(const QString&)>& usadaNoArquivo,
                            int maximo);

// Whether `texto` (UTF-8) holds `palavra` as a whole word: not inside a longer run of letters
// or digits.
bool contemPalavra(QByteArrayView texto, QByteArrayView palavra);

} // namespace vr::spelling
