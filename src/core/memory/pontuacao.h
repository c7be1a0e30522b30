// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// How alike two English lines are, as the translation memory ranks its matches.
//
// The score is a word-level edit distance, in the manner of OmegaT's, normalised to 0-100:
//   - a line is split into tokens: words (runs of letters, digits and combining marks, with an
//     apostrophe between letters kept inside the word: "don't" is one word) and punctuation
//     (every other visible character, one token each); blanks only separate tokens;
//   - the distance is the cheapest sequence of insertions, deletions and substitutions of
//     tokens turning one line into the other, where a word costs 1 to insert, delete or
//     replace, a punctuation mark costs 0.1, and replacing a word by the same word in other
//     letter case costs 0.1 (a translator reuses "Open the door." for "open the door!" as is);
//   - the length of a line is the cost of inserting all its tokens (words 1, marks 0.1), and
//     the score is 100 x (1 - distance / the longer length), rounded to the nearest integer;
//   - 100 is kept for lines that are equal character for character: lines that differ only
//     in blanks between tokens score 99;
//   - two empty lines score 100, an empty line against any other 0.
// So "Hello." against "Hello!" scores 91, "Open the door" against "Open the gate" 67, and a
// word more in a ten-word line 91.
namespace vr::memoria {

// A stretch of a line, in UTF-16 units of its QString.
struct Trecho {
    int inicio = 0;
    int tamanho = 0;
    friend bool operator==(const Trecho&, const Trecho&) = default;
};

struct Comparacao {
    int pontos = 0;
    // The tokens that are not the same in both lines (replaced, inserted, deleted, or in other
    // letter case), so a panel can mark them: in the remembered line and in the current one.
    QList<Trecho> naMemoria;
    QList<Trecho> naConsulta;
};

// Scores `memoria` (a remembered English line) against `consulta` (the current English line),
// with the words that differ.
Comparacao compara(const QString& consulta, const QString& memoria);

// The score alone.
int pontos(const QString& consulta, const QString& memoria);

// The length of a line as the score counts it (the cost of inserting all its tokens), in
// tenths of a word; linear in the line, with no table.
int comprimento(const QString& linha);

// The highest score two lines of these lengths (from comprimento) can reach: pontos() of any
// two lines of these lengths is at most this. A lookup skips, without filling a table, a line
// whose ceiling is under its threshold: lines thousands of characters long cost a table of
// their token counts multiplied.
int tetoDePontos(int comprimentoConsulta, int comprimentoMemoria);

// The words of a line, as the candidate index is queried with them: lower case, punctuation
// and apostrophes dropped ("Don't" gives "don" and "t"), in order, repeats kept.
QStringList palavrasDoIndice(const QString& linha);

} // namespace vr::memoria
