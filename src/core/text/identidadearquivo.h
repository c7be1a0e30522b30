// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

// What a pane knows of the file it holds, as it was when the pane read or wrote it: which file
// it is (device and inode), its size and time of last change, and a digest of its bytes. Another
// program's save is told apart from the pane's own by comparing with the file as it is now.
namespace vr::arquivopainel {

struct Identidade {
    bool existe = false;
    quint64 dispositivo = 0;
    quint64 inode = 0;
    qint64 tamanho = 0;
    qint64 modificacaoNs = 0;
    // The status change time, which no program can set: a rewrite that puts the old time of
    // change back still moves it.
    qint64 estadoNs = 0;
    size_t resumo = 0;
};

enum class NoDisco {
    Igual,   // the same bytes (also a file touched or copied over with the same text)
    Mudou,   // other bytes, or a file back where there was none
    Apagado, // no file at that path any more
};

// A digest of the bytes, to tell a rewrite with the same text from a real change.
size_t resumoDe(QByteArrayView bytes);

// The file as it is now at `path` (its bytes read for the digest); `existe` false when there is
// none or it cannot be read.
Identidade identidadeNoDisco(const QString& path);

// The file at `path` against what was recorded. Only the file's status is read while it looks
// as recorded; the bytes are read only when it looks changed but keeps its size. A file found
// to hold the recorded bytes has its new status recorded, so the next look is cheap again.
// Anything that is no regular file (a device, a pipe) counts as unchanged: it holds no text
// that could be lost.
NoDisco comparaComDisco(Identidade& gravada, const QString& path);

} // namespace vr::arquivopainel
