// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "core/error.h"
#include "core/text/identidadearquivo.h"

// The pane text-file format: 8-bit Windows-1252 text; CR LF, a lone CR and a lone LF each end
// a line; the editor holds every line end as CR LF; writing keeps the text's final line end
// (or its absence) exactly.
namespace vr::arquivopainel {

// File bytes (Windows-1252, any line ends) -> editor text (UTF-8, CR LF line ends).
QByteArray toEditorText(QByteArrayView fileBytes);
// Editor text (UTF-8) -> file bytes (Windows-1252, CR LF line ends).
QByteArray fromEditorText(QByteArrayView editorUtf8);

// Reads the whole file. Throws vr::Error("Cannot open file \"<path>\". <reason>"); anything
// but a regular file (a pipe, a device, a socket, a folder) is refused without blocking.
// `identidade`, when given, receives the file as read (its status as the read found it).
QByteArray readFile(const QString& path, Identidade* identidade = nullptr);
// Replaces the file atomically (QSaveFile): a failure leaves the old file intact. A writable file
// in a folder where no temporary file can be made is written over in place instead, its old
// bytes put back should that write fail. A device or a pipe cannot be replaced, so its bytes are
// written straight to it.
// The file keeps its mode and, where the system lets the saver give them, its owner and group.
// A file with other hard links is written over in place once a complete copy of the new text
// sits beside it (removed afterwards), so every link shows the new text.
// `identidade`, when given, receives the file as written.
// Throws FalhaGravacao("Cannot create file \"<path>\". <reason>") when the file cannot be
// created or replaced, FalhaGravacao("Stream write error") when writing the bytes fails.
void writeFile(const QString& path, QByteArrayView bytes, Identidade* identidade = nullptr);

// A failed write: the message as the pane's save shows it, and the system's reason on its own
// ("No space left on device"), which "Stream write error" does not name.
class FalhaGravacao : public Error {
public:
    FalhaGravacao(QString mensagem, QString motivo)
        : Error(std::move(mensagem)), m_motivo(std::move(motivo)) {}
    const QString& motivo() const noexcept { return m_motivo; }

private:
    QString m_motivo;
};

// Convenience: read + toEditorText, fromEditorText + write.
QByteArray loadEditorText(const QString& path);
void saveEditorText(const QString& path, QByteArrayView editorUtf8);

} // namespace vr::arquivopainel
