// SPDX-License-Identifier: GPL-3.0-or-later
// File encodings: whatever the bytes, the guess and every encoding a user may choose give valid
// UTF-8 editor text; a file the guess reads as UTF-8 or UTF-16 with nothing broken in it comes
// back byte for byte; what a save writes reads back as the same editor text. Editor text of any
// bytes saves without a crash.
#include "fuzz_common.h"

#include "core/text/codificacao.h"

#include <QStringDecoder>

using namespace vr::codificacao;

namespace {

bool utf8Valido(const QByteArray& b) {
    QStringDecoder d(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QString texto = d(b);
    return !d.hasError() && texto.toUtf8() == b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    const Formato f = detecta(bytes);
    const QByteArray editor = paraEditor(bytes, f);
    FUZZ_CHECK(utf8Valido(editor));
    FUZZ_CHECK(editor.count('\r') == editor.count("\r\n") &&
               editor.count('\n') == editor.count("\r\n"));
    // As text and back, a U+FEFF at the start included.
    FUZZ_CHECK(textoDoEditor(editor).toUtf8() == editor);
    if (f.codificacao != Codificacao::Windows1252 && f.invalidos == 0)
        FUZZ_CHECK(doEditor(editor, f) == bytes);

    for (const Codificacao c : {Codificacao::Windows1252, Codificacao::Utf8, Codificacao::Utf8Bom,
                                Codificacao::Utf16LE, Codificacao::Utf16BE}) {
        const Formato escolhido = formatoCom(bytes, c);
        const QByteArray texto = paraEditor(bytes, escolhido);
        FUZZ_CHECK(utf8Valido(texto));
        const QByteArray gravado = doEditor(texto, escolhido);
        const Formato relido = formatoCom(gravado, escolhido.codificacao);
        FUZZ_CHECK(relido.codificacao == escolhido.codificacao);
        FUZZ_CHECK(relido.invalidos == 0);
        FUZZ_CHECK(paraEditor(gravado, relido) == texto);
        // The same bytes taken as editor text, as a paste of anything would leave it.
        (void)doEditor(bytes, escolhido);
    }
    return 0;
}
