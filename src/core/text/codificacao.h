// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <optional>

// The encoding a pane file is written in, told from its bytes at open, and the conversions
// between the file's bytes and the editor's text (UTF-8, every line end CR LF) that keep it.
//
// Windows-1252 files read and write exactly as the pane format always has
// (arquivopainel::toEditorText / fromEditorText: every line end is written CR LF). A UTF-8 or
// UTF-16 file is written back with its byte-order mark and its own line ends: a file that ends
// every line alike keeps that end on every line, new ones included; a file of mixed ends keeps
// each line's own end while it has as many lines as it was read with, and takes its commonest
// end everywhere once lines were added or removed. An unchanged text is written back byte for
// byte.
namespace vr::codificacao {

enum class Codificacao { Windows1252, Utf8, Utf8Bom, Utf16LE, Utf16BE };

enum class FimLinha : char { CrLf = 'c', Lf = 'l', Cr = 'r' };

struct Formato {
    Codificacao codificacao = Codificacao::Windows1252;
    // The file's commonest line end (CR LF when it has none): what added lines get.
    FimLinha fim = FimLinha::CrLf;
    // Only for a file of mixed line ends: each line end as found, in order (FimLinha values).
    QByteArray fins;
    // Ill-formed sequences the read found and showed as U+FFFD; a save writes U+FFFD for them.
    qsizetype invalidos = 0;

    friend bool operator==(const Formato&, const Formato&) = default;
};

// The encoding the bytes are in: a UTF-8 byte-order mark, a UTF-16 one (little or big endian),
// or else UTF-8 when the bytes are valid UTF-8 and hold at least one multi-byte sequence;
// anything else (only ASCII, invalid UTF-8, the empty file) is Windows-1252. Also finds the
// line ends.
Formato detecta(QByteArrayView bytes);
// The bytes read in the encoding the user chose (a wrong guess put right): a byte-order mark of
// that encoding at the start is taken as one (UTF-8 chosen over a file with its mark is
// "UTF-8 com BOM"), and the line ends are found in it.
Formato formatoCom(QByteArrayView bytes, Codificacao codificacao);

// File bytes -> editor text (UTF-8, CR LF line ends, no byte-order mark).
QByteArray paraEditor(QByteArrayView bytes, const Formato& formato);
// Editor text -> file bytes in the format's encoding, mark and line ends. Windows-1252 gets '?'
// for characters it cannot hold, as the pane format always wrote.
QByteArray doEditor(QByteArrayView editorUtf8, const Formato& formato);

// The editor's UTF-8 bytes as text. Unlike QString::fromUtf8, a U+FEFF they start with is kept:
// in a file's text it is a character, its byte-order mark having been taken off already.
QString textoDoEditor(QByteArrayView editorUtf8);

// The encoding's name as the user sees it: "Windows-1252", "UTF-8", "UTF-8 com BOM",
// "UTF-16 LE", "UTF-16 BE".
QString nomeCodificacao(Codificacao codificacao);
// The encoding of that name (as nomeCodificacao gives it); nothing for any other text.
std::optional<Codificacao> codificacaoDoNome(QStringView nome);
// Whether the encoding holds every character (no '?' on save), so an editor needs no filter.
bool guardaTudo(Codificacao codificacao);

} // namespace vr::codificacao
