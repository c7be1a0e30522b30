// SPDX-License-Identifier: GPL-3.0-or-later
// The pane file format: file bytes -> editor text -> file bytes. A file whose every line ends
// in CR LF (or that has none) comes back byte for byte; any other file comes back with each
// lone CR and lone LF made CR LF. Editor text of any bytes converts without a crash.
#include "fuzz_common.h"

#include "core/text/codec.h"
#include "core/text/arquivopainel.h"

namespace {

QByteArray finsCrLf(const QByteArray& b) {
    QByteArray out;
    out.reserve(b.size() * 2);
    for (qsizetype i = 0; i < b.size(); ++i) {
        const char c = b[i];
        if (c == '\r' && i + 1 < b.size() && b[i + 1] == '\n') {
            out += "\r\n";
            ++i;
        } else if (c == '\r' || c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    const QByteArray editor = vr::arquivopainel::toEditorText(bytes);
    FUZZ_CHECK(QString::fromUtf8(editor).toUtf8() == editor); // valid UTF-8
    FUZZ_CHECK(vr::arquivopainel::fromEditorText(editor) == finsCrLf(bytes));

    // The codec itself is a bijection on bytes, through QString and straight through UTF-8.
    const QString texto = vr::cp1252::decode(bytes);
    FUZZ_CHECK(texto.size() == bytes.size());
    FUZZ_CHECK(vr::cp1252::encode(texto) == bytes);
    const QByteArray utf8 = vr::cp1252::toUtf8(bytes);
    FUZZ_CHECK(utf8 == texto.toUtf8());
    FUZZ_CHECK(vr::cp1252::fromUtf8(utf8) == bytes);

    // The same bytes as editor text: whatever they hold, saving them gives 1252 bytes that
    // read back as the representable form of the text.
    const QByteArray arquivo = vr::arquivopainel::fromEditorText(bytes);
    const QByteArray relido = vr::arquivopainel::toEditorText(arquivo);
    FUZZ_CHECK(vr::arquivopainel::fromEditorText(relido) == arquivo);
    const QString decodificado = QString::fromUtf8(bytes);
    FUZZ_CHECK(vr::cp1252::isRepresentable(vr::cp1252::representable(decodificado)));
    (void)vr::cp1252::representableUtf8(bytes);
    (void)vr::cp850::roundTrip(decodificado);
    return 0;
}
