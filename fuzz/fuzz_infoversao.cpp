// SPDX-License-Identifier: GPL-3.0-or-later
// The version parser reads program files from anywhere: whatever the bytes hold, it never
// crashes and never reads outside them (the input sits in a buffer of its exact size, so
// AddressSanitizer sees any read past it). The bytes are tried as a whole file (PE or ELF) and
// as a bare version resource.
#include "fuzz_common.h"

#include "core/services/infoversao.h"

namespace {

void consulta(QByteArrayView recurso) {
    static const QString caminhos[] = {
        QStringLiteral("\\"),
        QStringLiteral("\\VarFileInfo\\Translation"),
        QStringLiteral("\\StringFileInfo\\041604E4\\FileVersion"),
        QStringLiteral("\\StringFileInfo\\040904b0\\ProductName"),
        QStringLiteral("\\StringFileInfo"),
        QStringLiteral("\\StringFileInfo\\\\"),
        QStringLiteral("StringFileInfo\\041604E4\\CompanyName"),
    };
    for (const QString& c : caminhos) {
        (void)vr::infoversao::consultaValor(recurso, c);
        (void)vr::infoversao::valorTexto(recurso, c);
    }
    if (const auto fixa = vr::infoversao::informacaoFixa(recurso))
        (void)vr::DescreveTipoArquivo(*fixa);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    const vr::infoversao::Imagem imagem = vr::infoversao::inspecionaImagem(bytes);
    if (!imagem.recursoVersao.isEmpty()) {
        // Copied into a buffer of its own size, so reads past the resource are caught too.
        const QByteArray copia(imagem.recursoVersao.constData(), imagem.recursoVersao.size());
        consulta(copia);
    }
    const vr::TFileVersionInfo info = vr::infoversao::infoDaImagem(bytes);
    if (!imagem.programa)
        FUZZ_CHECK(info == vr::TFileVersionInfo{});

    consulta(bytes);
    return 0;
}
