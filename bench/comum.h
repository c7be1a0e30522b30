// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the benchmarks share: writing a file, the three-pane settings, the median, the
// generated game text, the pane font and the plain Scintilla editor a baseline is measured on.

#include <Qsci/qsciscintilla.h>

#include <QByteArray>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace bench {

inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Settings of a window with three panes that opens companions with the load command, sorts
// nothing on loading and makes no periodic backup.
inline constexpr char ConfigTresPaineis[] =
    "[Config]\r\nNumAreasTrabalho=3\r\nAutoAbrirArquivosTraducao=1\r\n"
    "OrdenaArqIniciar=0\r\nBackupPeriodico=0\r\n";

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Game-text-like lines in Windows-1252: "MSG_<n>=" and four to eight words of the vocabulary,
// picked by a fixed pseudo-random sequence so every run sees the same bytes.
inline QByteArray gameText(const std::vector<const char*>& words, int lines, unsigned seed) {
    QByteArray out;
    out.reserve(qsizetype(lines) * 52);
    for (int i = 0; i < lines; ++i) {
        out += "MSG_";
        out += QByteArray::number(i);
        out += '=';
        const int n = 4 + int(seed % 5);
        for (int w = 0; w < n; ++w) {
            seed = seed * 1103515245u + 12345u;
            out += ' ';
            out += words[(seed >> 16) % words.size()];
        }
        out += "\r\n";
    }
    return out;
}

// The pane editors' font: Lucida Console or the fixed font, 13 pixels high.
inline QFont paneFont() {
    QFont font = QFontDatabase::families().contains(QStringLiteral("Lucida Console"))
                     ? QFont(QStringLiteral("Lucida Console"))
                     : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(13.0 * 72.0 / QWidget().logicalDpiY());
    return font;
}

// A plain QsciScintilla for a baseline: the pane editor's job (UTF-8, CR LF, the UTF-32 line
// character index, the pane font, the text shown) at QScintilla's least cost. Its costly
// defaults are turned off as the pane editor turns them off:
//   - a document without a style byte per character (SC_DOCUMENTOPTION_STYLES_NONE) and no
//     lexer (SCLEX_NULL: nothing asks for styling, idle styling stays off);
//   - no margins (the line-number and the symbol margins at width 0), no folding, no wrapping,
//     no caret line, no brace matching, no autocompletion, no indentation guides;
//   - the before-change notices only (QScintilla's handler of the after-change notices
//     converts each inserted text to UTF-16 and counts characters from the start);
//   - no undo history (a load keeps none: the pane editor assigns with the collection off).
// Scintilla's buffered drawing is left on, as the pane editors have it.
inline QsciScintilla* plainEditor(const QFont& font, QWidget* parent = nullptr) {
    using Sci = QsciScintillaBase;
    auto* e = new QsciScintilla(parent);
    e->setUtf8(true);
    e->setEolMode(QsciScintilla::EolWindows);
    if (void* doc = reinterpret_cast<void*>(intptr_t(e->SendScintilla(
            Sci::SCI_CREATEDOCUMENT, 0UL, long(Sci::SC_DOCUMENTOPTION_STYLES_NONE))))) {
        e->SendScintilla(Sci::SCI_SETDOCPOINTER, 0UL, doc);
        e->SendScintilla(Sci::SCI_RELEASEDOCUMENT, 0UL, doc);
    }
    e->SendScintilla(Sci::SCI_SETCODEPAGE, long(Sci::SC_CP_UTF8));
    e->SendScintilla(Sci::SCI_SETEOLMODE, Sci::SC_EOL_CRLF);
    e->SendScintilla(Sci::SCI_SETLEXER, Sci::SCLEX_NULL);
    e->SendScintilla(Sci::SCI_SETIDLESTYLING, long(Sci::SC_IDLESTYLING_NONE));
    e->SendScintilla(Sci::SCI_ALLOCATELINECHARACTERINDEX, Sci::SC_LINECHARACTERINDEX_UTF32);
    e->SendScintilla(Sci::SCI_SETMODEVENTMASK,
                     long(Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE));
    e->SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 0L);
    const int margins = int(e->SendScintilla(Sci::SCI_GETMARGINS));
    for (int m = 0; m < margins; ++m)
        e->SendScintilla(Sci::SCI_SETMARGINWIDTHN, m, 0L);
    e->setFolding(QsciScintilla::NoFoldStyle);
    e->setWrapMode(QsciScintilla::WrapNone);
    e->setCaretLineVisible(false);
    e->setBraceMatching(QsciScintilla::NoBraceMatch);
    e->setAutoCompletionSource(QsciScintilla::AcsNone);
    e->SendScintilla(Sci::SCI_SETINDENTATIONGUIDES, Sci::SC_IV_NONE);
    e->setFont(font);
    return e;
}

} // namespace bench
