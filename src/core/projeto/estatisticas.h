// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <array>

#include "core/checks/avisosignorados.h"
#include "core/checks/verificacoes.h"
#include "core/projeto/textoprojeto.h"

// The figures of a text: how far its translation is, how much is left, and the warnings of
// its lines.
namespace vr::marcas {
class RegistroLinhas;
}

namespace vr::projeto {

// How much text a line holds, as translators quote it.
//
// A word is a run of letters and digits (combining marks included), where an apostrophe or a
// hyphen between two letters or digits stays inside the word: "don't", "well-known" and
// "3-4" are one word each, "Hello, world!" two, "R2D2" one. Placeholders, tags and escapes
// ("%s", "{0}", "<br>", "[PLAYER]", "\n") are what the game fills in, not words: they count
// for nothing. Characters are the characters of the line with its blanks at both ends left
// out, blanks inside and placeholders included.
struct Volume {
    qint64 palavras = 0;
    qint64 caracteres = 0;
    Volume& operator+=(const Volume& o) {
        palavras += o.palavras;
        caracteres += o.caracteres;
        return *this;
    }
    friend bool operator==(const Volume&, const Volume&) = default;
};
Volume contaVolume(QByteArrayView linhaUtf8);

// Where an untranslated entry stands against the memory, as translators quote prices: a
// repetition of an earlier untranslated entry of the project, an exact match, a fuzzy match
// in a band, or nothing.
enum class Faixa { Repeticao, Exata, F95a99, F85a94, F75a84, F70a74, SemCorrespondencia };
constexpr int NumeroFaixas = 7;
// The band of a best match's score (0 when there is none); `exata` for an English line equal
// character for character.
Faixa faixaDoEscore(int pontos, bool exata);
// The band's name as the statistics write it ("repeticoes", "exatas", "95-99", ...).
QString nomeFaixa(Faixa f);

struct Analise {
    std::array<qint64, NumeroFaixas> entradas{};
    std::array<qint64, NumeroFaixas> palavras{};
    void soma(Faixa f, qint64 nPalavras) {
        entradas[size_t(f)] += 1;
        palavras[size_t(f)] += nPalavras;
    }
    Analise& operator+=(const Analise& o) {
        for (size_t k = 0; k < size_t(NumeroFaixas); ++k) {
            entradas[k] += o.entradas[k];
            palavras[k] += o.palavras[k];
        }
        return *this;
    }
};

// An entry is a line whose English text is not blank; its translation is the Portuguese line
// of the same index, untranslated by the rule of the untranslated marks (empty, or the English
// line itself).
struct Contagem {
    qint64 entradas = 0;
    qint64 traduzidas = 0;
    qint64 naoTraduzidas = 0;
    qint64 aRevisar = 0;
    qint64 comAviso = 0;       // translated entries failing a check
    Volume volume;             // English text of every entry
    Volume volumeNaoTraduzido; // English text of the untranslated entries
    Analise analise;           // filled by the memory analysis, when it runs
    Contagem& operator+=(const Contagem& o);
};

struct AvisoLinha {
    int linha = 0;       // from 0
    QString verificacao; // the check's name ("marcadores", "consistencia", ...)
    QString texto;       // what is wrong, for the user
};

struct ExameArquivo {
    QString perfil; // the check profile the text was checked with
    Contagem contagem;
    QList<AvisoLinha> avisos;  // in line order
    QList<int> linhasComAviso; // the lines failing a check, in order (worded or not)
};

// The figures and the warnings of one text's lines. `comTextos` words each warning (checks::
// avisos); without it only the count of lines with warnings is made. `registro`, the
// Portuguese file's store of line marks, when given: a line marked correct is translated as it
// stands, the checks silenced on a line warn no more, and a line left to review counts as one.
// `ignorados`, the list of warnings silenced beside the settings, when given: its silences for
// the Portuguese file count too (it is used from one thread at a time: give each task a copy).
ExameArquivo examina(const ArquivoProjeto& arquivo, const checks::Opcoes& opcoes, bool comTextos,
                     const marcas::RegistroLinhas* registro = nullptr,
                     const checks::AvisosIgnorados* ignorados = nullptr);

} // namespace vr::projeto
