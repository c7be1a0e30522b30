// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The update to a new version done on files, for the command line: the old English file's
// companions found by their markers, the new Spanish and Portuguese files written beside the
// new English file (or into a folder given) under its companions' names, each in the encoding
// and line ends of the old file it comes from, the lines to review kept in the new Portuguese
// file's store of line marks.
namespace vr::versao {

struct ResultadoArquivos {
    bool ok = false;
    // What to print: the counts and the files written, or the reason nothing was done
    // (one line each, Portuguese, ending with a line break).
    QString texto;
};

// Nothing is written over: when any file to be written (a new companion, the report) already
// exists, nothing at all is written. `pasta` empty: beside the new English file; `relatorio`
// empty: no JSON report.
ResultadoArquivos atualizaArquivos(const QString& antigoIngles, const QString& novoIngles,
                                   const QString& pasta, const QString& relatorio);

} // namespace vr::versao
