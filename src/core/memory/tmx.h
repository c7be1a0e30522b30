// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>

#include "core/memory/armazem.h"

// TMX 1.4, the exchange format of translation memories, read and written with Qt's XML stream
// classes.
//
// Reading takes, from every translation unit (<tu>), the English variants (<tuv>) paired with
// each Brazilian Portuguese and each Spanish variant. Language codes are read as tools really
// write them: in any letter case, with '-' or '_' ("pt-BR", "pt-br", "pt_BR"), from xml:lang or
// the older lang attribute; "en" with any region is English, "es" with any region Spanish, and
// "pt" alone or "pt-BR" Brazilian Portuguese (a "pt-PT" variant is left out: it is not the
// language the program translates into). The file may be UTF-8, UTF-16 or UTF-32 (either byte
// order), with or without a byte-order mark (without one, told by the first characters, blanks
// before the first '<' included), or in the encoding its XML declaration names. Inside a
// segment, the markup of the original format (<bpt>, <ept>, <ph>, <it>, <ut>) is dropped with
// its content, and <hi> and <sub> are kept as their text; a segment left with blanks only is
// no text. A unit gives each of its English variants with each translation, at most
// MaximoParesPorUnidade pairs (the rest is counted in the report). A file that is not
// well-formed XML, or that declares an external entity (never read), is refused whole, with
// the reason, and nothing of it is taken.
//
// Writing gives one unit per pair: the English and the translated variant, the pair's time as
// changedate and its file as a property (x-arquivo), which reading takes back.
namespace vr::memoria {

// At most this many pairs from one unit.
constexpr int MaximoParesPorUnidade = 100;

struct RelatorioTmx {
    bool ok = true;
    bool cancelado = false; // the import was cancelled (nothing of it was kept)
    QString erro;           // why the file was refused or the memory could not take it (Portuguese)
    int tomadas = 0;        // units that gave at least one pair (import) / units written (export)
    int ignoradas = 0;      // units left out
    QMap<QString, int> motivos; // why units were left out -> how many
    QList<Par> pares;           // what the file gave (reading)
    int lidos = 0;              // how many pairs the file gave (import: they went to the memory)
    Gravacao gravacao;          // what the memory did with them (import)
    qint64 excedentes = 0;      // pairs beyond the limit of their unit, left out
    int unidadesNoLimite = 0;   // units that had pairs left out for it

    // The report as the command line prints it, in Portuguese.
    QString texto() const;
};

// Reads TMX from bytes; `origem` is the file name given to pairs that carry none.
RelatorioTmx leTmx(const QByteArray& bytes, const QString& origem);

// What an import tells while it runs and asks whether to go on. Both are called from the
// import's own threads (`cancelada` from two of them), never from the caller's.
struct AcompanhaImportacao {
    std::function<void(int permil)> progresso; // how much of the file is read, 0-1000
    std::function<bool()> cancelada;           // true gives the import up, nothing of it kept
};

// Reads the file and stores its pairs in one transaction: all or nothing. The pairs are
// stored while the rest of the file is still being read (on a thread of its own), so they
// are not kept in the report, only counted. A cancelled import is a failure with
// `cancelado` set.
RelatorioTmx importaTmx(Armazem& armazem, const QString& caminho,
                        const AcompanhaImportacao& acompanha = {});

// Writes pairs as a TMX 1.4 document (UTF-8). A pair holding a character XML 1.0 does not
// allow (most control characters) cannot be written and is counted as left out.
QByteArray escreveTmx(const QList<Par>& pares, RelatorioTmx* relatorio = nullptr);

// Writes the whole memory to a file, replaced atomically: a failure leaves an older file as
// it was.
RelatorioTmx exportaTmx(Armazem& armazem, const QString& caminho);

} // namespace vr::memoria
