// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayList>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// A translation folder as a project: each English file it holds with its Spanish and
// Portuguese companions, found by the language markers of their names as the open command
// finds them ("cap1_EN.txt", "cap1_SP.txt", "cap1_BR.txt"), also inside sub-folders.
namespace vr::projeto {

struct TextoProjeto {
    QString relativo; // the English file's path from the folder, '/' between its parts
    QString ingles;   // absolute paths; the companions may not exist yet
    QString espanhol;
    QString portugues;
    friend bool operator==(const TextoProjeto&, const TextoProjeto&) = default;
};

// Every English file under `pasta` with its companions, in the order of their relative paths.
// Hidden folders (".velarune", ".git") and hidden files are passed over, as are folders reached
// again through a link. A file whose name has the English marker without its marker form
// ("a_EN.dat") brings no companion and is left out.
QList<TextoProjeto> encontraTextos(const QString& pasta);

// One English file with its companions, as a project of one text; nullopt when its name has no
// English marker form.
std::optional<TextoProjeto> textoDoArquivo(const QString& ingles);

// The three files of a text read into editor lines (UTF-8, no line ends).
struct ArquivoProjeto {
    TextoProjeto texto;
    QByteArrayList ingles, espanhol, portugues;
    // Why a file could not be read (its message), empty when all three were read. A companion
    // that does not exist is read as no lines: nothing of it is translated yet.
    QString falha;

    static QByteArrayView linha(const QByteArrayList& linhas, qsizetype k) {
        return k < linhas.size() ? QByteArrayView(linhas.at(k)) : QByteArrayView();
    }
};

// The lines of a pane file as the editor would hold them, the file read in its own encoding
// (Windows-1252, UTF-8 or UTF-16, as a pane tells it). Throws vr::Error when it cannot be read.
QByteArrayList leLinhas(const QString& caminho);

// Reads the text's files (never throws: a failure is kept in `falha`).
ArquivoProjeto carregaTexto(const TextoProjeto& texto);

} // namespace vr::projeto
