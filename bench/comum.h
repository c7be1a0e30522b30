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

// A plain QsciScintilla configured like a pane editor in what costs time on an assignment
// (UTF-8, CR LF, line character index, font), nothing else.
inline QsciScintilla* plainEditor(const QFont& font, QWidget* parent = nullptr) {
    using Sci = QsciScintillaBase;
    auto* e = new QsciScintilla(parent);
    e->setUtf8(true);
    e->setEolMode(QsciScintilla::EolWindows);
    e->SendScintilla(Sci::SCI_ALLOCATELINECHARACTERINDEX, Sci::SC_LINECHARACTERINDEX_UTF32);
    e->setFont(font);
    return e;
}

} // namespace bench
