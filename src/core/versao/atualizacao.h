// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>
#include <QString>

#include <vector>

// Carrying a translation over to a new version of a game's English file.
//
// Game files have no keys: line N of each language is entry N. When the game adds, removes,
// moves or rewords entries, the old English file and the new one are compared line by line,
// and the Spanish and Portuguese texts are rebuilt parallel to the new English file. Lines are
// the editor's lines (UTF-8, no line break).
namespace vr::versao {

enum class Estado {
    Inalterada, // the same English text (in place or moved): the old translations, as they were
    Alterada,   // paired with an old line whose text differs: the old translations as candidates
    Nova,       // nothing to carry: left empty
};

struct LinhaNova {
    Estado estado = Estado::Nova;
    int antiga = -1;     // the old English line it was carried from (-1 for a new line)
    bool movida = false; // an unchanged line that the comparison found away from its place
};

struct Comparacao {
    // One per line of the new English file.
    std::vector<LinhaNova> linhas;
    // The old lines nothing was carried from, in order.
    std::vector<int> removidas;
};

struct Contagem {
    int inalteradas = 0;
    int alteradas = 0;
    int novas = 0;
    int removidas = 0;
    int movidas = 0; // among the unchanged ones
};

// Compares the old English lines with the new ones:
// - a diff over the lines (patience: lines found once in each file are the anchors, the
//   longest run of them in the same order is kept, and the lines around each anchor are
//   paired while equal, so lines found more than once, such as "OK" or "Voltar", are paired by
//   their neighbours, never by their first occurrence; short stretches without anchors take a
//   full longest-common-subsequence);
// - then the lines the diff left over on both sides that are the same text are moves: a moved
//   block is found from its lines found once and grown to its equal neighbours; what repeats
//   goes to the old line nearest to where its neighbours put it;
// - then, between two lines the diff paired, the old and new lines still unpaired are paired
//   as changed lines when they are alike, keeping their order (the most alike pairing wins;
//   a lone line replacing a lone line needs less likeness, its place says the rest).
Comparacao compara(const QByteArrayList& antigo, const QByteArrayList& novo);

Contagem conta(const Comparacao& c);

// How alike two lines are, 0 (nothing in common) to 1 (the same), from the pairs of adjacent
// characters they share (letter case ignored).
double semelhanca(QByteArrayView a, QByteArrayView b);

// The numbers of a reworded line carried into its translation, as Qt's lupdate does: when the
// old and the new English lines differ only in their numbers, each number of the translation
// that is one of the old English numbers becomes the new number in its place ("Level 3" ->
// "Nível 3" gives "Nível 4" for "Level 4"). Any other translation is returned as it is.
QByteArray levaNumeros(QByteArrayView inglesAntigo, QByteArrayView inglesNovo,
                       QByteArrayView traducao);

struct Atualizacao {
    Comparacao comparacao;
    // Parallel to the new English file: the carried translations (empty for new lines).
    QByteArrayList espanhol;
    QByteArrayList portugues;
};

// The whole update: the comparison, and the old translations carried to their new lines
// (changed ones with their numbers carried). A translation file shorter than its English file
// gives empty lines for what it lacks.
Atualizacao atualiza(const QByteArrayList& antigoIngles, const QByteArrayList& novoIngles,
                     const QByteArrayList& antigoEspanhol, const QByteArrayList& antigoPortugues);

// The report as JSON: {"linhas": [{"linha": i, "estado": "inalterada" | "alterada" | "nova",
// "antiga": j | null}, ...], "removidas": [j, ...]}, 0-based lines of the new and the old
// English file.
QByteArray relatorioJson(const Comparacao& c);

// The report for the translator, in Portuguese: the counts, then each removed line with its
// number (1-based, as the panes number lines), its English text and its translation.
QString relatorioTexto(const Comparacao& c, const QByteArrayList& antigoIngles,
                       const QByteArrayList& antigoPortugues);

// The counts in one line ("1.234 inalteradas, 5 alteradas, ..."), for the status bar and the
// command line.
QString resumo(const Contagem& n);

// The lines of an editor text (line breaks CR LF, a lone CR or LF): a final break adds no line.
QByteArrayList linhasDoTexto(QByteArrayView texto);
// The editor text of those lines, each followed by CR LF.
QByteArray textoDasLinhas(const QByteArrayList& linhas);

} // namespace vr::versao
