// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include "core/memory/armazem.h"

// TMX 1.4, the exchange format of translation memories, read and written with Qt's XML stream
// classes.
//
// Reading takes, from every translation unit (<tu>), the English variants (<tuv>) paired with
// each Brazilian Portuguese and each Spanish variant. Language codes are read as tools really
// write them: in any letter case, with '-' or '_' ("pt-BR", "pt-br", "pt_BR"), from xml:lang or
// the older lang attribute; "en" with any region is English, "es" with any region Spanish, and
// "pt" alone or "pt-BR" Brazilian Portuguese (a "pt-PT" variant is left out: it is not the
// language the program translates into). The file may be UTF-8 or UTF-16 (either byte order),
// with or without a byte-order mark, or in the encoding its XML declaration names. Inside a
// segment, the markup of the original format (<bpt>, <ept>, <ph>, <it>, <ut>) is dropped with
// its content, and <hi> and <sub> are kept as their text. A file that is not well-formed XML
// is refused whole, with the parser's line and reason, and nothing of it is taken.
//
// Writing gives one unit per pair: the English and the translated variant, the pair's time as
// changedate and its file as a property (x-arquivo), which reading takes back.
namespace vr::memoria {

struct RelatorioTmx {
    bool ok = true;
    QString erro;      // why the file was refused or the memory could not take it (Portuguese)
    int tomadas = 0;   // units that gave at least one pair (import) / units written (export)
    int ignoradas = 0; // units left out
    QMap<QString, int> motivos; // why units were left out -> how many
    QList<Par> pares;           // what the file gave (reading)
    int lidos = 0;              // how many pairs the file gave (import: they went to the memory)
    Gravacao gravacao;          // what the memory did with them (import)

    // The report as the command line prints it, in Portuguese.
    QString texto() const;
};

// Reads TMX from bytes; `origem` is the file name given to pairs that carry none.
RelatorioTmx leTmx(const QByteArray& bytes, const QString& origem);

// Reads the file and stores its pairs in one transaction: all or nothing. The pairs are
// stored while the rest of the file is still being read (on a thread of its own), so they
// are not kept in the report, only counted.
RelatorioTmx importaTmx(Armazem& armazem, const QString& caminho);

// Writes pairs as a TMX 1.4 document (UTF-8). A pair holding a character XML 1.0 does not
// allow (most control characters) cannot be written and is counted as left out.
QByteArray escreveTmx(const QList<Par>& pares, RelatorioTmx* relatorio = nullptr);

// Writes the whole memory to a file, replaced atomically: a failure leaves an older file as
// it was.
RelatorioTmx exportaTmx(Armazem& armazem, const QString& caminho);

} // namespace vr::memoria
