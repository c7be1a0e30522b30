// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "core/glossary/entrada.h"

// The glossary's files. Every reader takes a whole file or refuses it (ErroFormato, with the
// line and the reason): nothing of a refused file is kept.
namespace vr::glossario {

struct Leitura {
    QList<Entrada> entradas;
    // Entries of the file left out: no English term, or no Portuguese translation.
    int ignoradas = 0;
};

// TBX: TBX-Basic and TBX 2 (`martif`, `termEntry` / `langSet` / `tig` or `ntig`) and TBX v3
// (`tbx`, `conceptEntry` / `langSec` / `termSec`), as a `termNote` with a `type` attribute or
// as a DCT element of that name. Each English term of an entry becomes an entry with the
// entry's Portuguese terms as translations, in file order; a Portuguese term whose
// administrativeStatus is forbidden, deprecated or superseded is a forbidden translation. Any
// regional English or Portuguese ("en-US", "pt-BR", "pt-PT") counts. The file declares no
// entities: a DTD with entity declarations is refused, nothing being expanded.
Leitura leTbx(const QByteArray& bytes);
// TBX-Basic (`martif`), UTF-8: the preferred translation first, the others admitted, the
// forbidden ones deprecated; the note and the part of speech with the English term.
QByteArray escreveTbx(const QList<Entrada>& entradas);

// Tab-separated or comma-separated (CSV, with quotes as RFC 4180) rows of English,
// Portuguese and an optional note, UTF-8 (a byte-order mark allowed), with or without a
// header row; lines starting with '#' are comments, as OmegaT writes them. Rows of the same
// English term that follow each other are one entry with several translations.
enum class Separador { Tabulacao, Virgula };
Leitura leTabela(const QByteArray& bytes, Separador separador);
// One row per translation (forbidden ones cannot be written in these files and are left out).
QByteArray escreveTabela(const QList<Entrada>& entradas, Separador separador);

// The kind of a file by its name: ".tbx" is TBX, ".csv" CSV, any other a tab-separated file.
enum class Formato { Tbx, Tsv, Csv };
Formato formatoDoNome(const QString& caminho);
// Reads / writes a file of that kind. I/O failures throw vr::Error; writing replaces the file
// whole or leaves it as it was.
Leitura leArquivo(const QString& caminho);
void escreveArquivo(const QString& caminho, const QList<Entrada>& entradas);

} // namespace vr::glossario
