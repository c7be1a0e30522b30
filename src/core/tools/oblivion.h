// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/error.h"

namespace vr {

// Oblivion's text files are read by eye in an editor with tab stops every 8 columns, so each
// entry line is rewritten as
//     field 1 TAB field 2 [padding] TAB [field 3 [padding] TAB] field 4 TAB remainder
// where the padding tabs make the following column start at the width given for it.
// The two widths come from the substitution bar's boxes: the first box ("original") gives
// the width of field 2's column, the second ("nova palavra") the width of field 3's.

// What an empty box is taken to mean; the window also writes these into the boxes.
inline QString larguraPadraoOriginal() {
    return QStringLiteral("24");
}
inline QString larguraPadraoNovaPalavra() {
    return QStringLiteral("8");
}
// Puts the defaults into whichever of the two texts is empty.
void AplicaLargurasPadrao(QString& original, QString& novaPalavra);

// The widest column the fix pads to. A width beyond it would add thousands or millions of
// tabs to every line (the boxes often still hold a number from a substitution), so the fix
// refuses it, as it refuses a width that is no number: at the first line that needs it.
inline constexpr qint32 kLarguraMaxima = 2048;

// The text followed by as many tabs as bring the next column, after one more separating tab,
// to `largura` (tab stops every 8 columns): ⌊(largura − length − 1) / 8⌋ tabs, none when the
// text is already that wide. Raises an error for a width above kLarguraMaxima.
QString CompletaComTabs(const QString& texto, qint32 largura);

struct ResultadoOblivion {
    // The pane's lines as far as the fix got: on success every line rewritten; after an
    // error the lines before the failing one rewritten and the rest as they were.
    QStringList linhas;
    // Set when a width a line needs is no number ("'abc' is not a valid integer value") or
    // wider than kLarguraMaxima.
    // The window puts `linhas` into the pane all the same and then reports the error.
    std::optional<Error> erro;
};

// Rewrites a pane's lines into the Oblivion layout. `original` and `novaPalavra` are the two
// boxes' texts (empty ones take the defaults). Each non-blank line is read from its first
// capital F; blank lines become empty. A width text that is no number or above kLarguraMaxima
// stops the fix at the first line that needs it (the first width at any non-blank line, the
// second only at a line that has a field 3); see ResultadoOblivion. Blank lines and an empty
// text need neither width.
ResultadoOblivion CorrigeFormatacaoOblivion(const QStringList& linhas, const QString& original,
                                            const QString& novaPalavra);

// The same fix over a pane's whole text as the editor holds it (CR LF line ends), for a rewrite
// that never takes the text apart into a list: the lines as the editor counts them (a final
// CR LF adds no line), each written back followed by CR LF, exactly what joinLines gives for
// the list form's lines, on success and after an error alike.
struct ResultadoTextoOblivion {
    QString texto;
    std::optional<Error> erro;
};
ResultadoTextoOblivion CorrigeTextoOblivion(QStringView texto, const QString& original,
                                            const QString& novaPalavra);

// ... and over the editor's own UTF-8 bytes, so a rewrite need not convert the text to UTF-16
// and back: every byte of a character outside ASCII passes through as it was.
struct ResultadoUtf8Oblivion {
    QByteArray textoUtf8;
    std::optional<Error> erro;
};
ResultadoUtf8Oblivion CorrigeTextoOblivion(QByteArrayView textoUtf8, const QString& original,
                                           const QString& novaPalavra);

} // namespace vr
