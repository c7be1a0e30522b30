// SPDX-License-Identifier: GPL-3.0-or-later
// The TMX reader on any bytes: a clean refusal (a reason, no pairs) or pairs with text, at most
// the limit of each unit, never a crash or a hang. What it reads, written back as TMX, reads
// back to the same pairs.
#include "fuzz_common.h"

#include "core/memory/tmx.h"

using namespace vr::memoria;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const RelatorioTmx r = leTmx(bytes, QStringLiteral("fuzz.tmx"));
    if (!r.ok) {
        FUZZ_CHECK(!r.erro.isEmpty());
        FUZZ_CHECK(r.pares.isEmpty());
        return 0;
    }
    int ignoradas = 0;
    for (int n : r.motivos)
        ignoradas += n;
    FUZZ_CHECK(ignoradas == r.ignoradas);
    FUZZ_CHECK(!r.cancelado);
    FUZZ_CHECK(r.pares.size() >= r.tomadas);
    // What a unit gives is bounded, however many variants it has.
    FUZZ_CHECK(r.pares.size() <= qint64(r.tomadas) * MaximoParesPorUnidade);
    FUZZ_CHECK(r.unidadesNoLimite <= r.tomadas);
    FUZZ_CHECK((r.excedentes > 0) == (r.unidadesNoLimite > 0));
    for (const Par& p : r.pares)
        FUZZ_CHECK(!p.ingles.trimmed().isEmpty() && !p.traducao.trimmed().isEmpty());

    RelatorioTmx escrito;
    const QByteArray tmx = escreveTmx(r.pares, &escrito);
    FUZZ_CHECK(escrito.tomadas + escrito.ignoradas == r.pares.size());
    const RelatorioTmx relido = leTmx(tmx, QStringLiteral("fuzz.tmx"));
    FUZZ_CHECK(relido.ok);
    FUZZ_CHECK(relido.ignoradas == 0);
    if (escrito.ignoradas == 0) {
        FUZZ_CHECK(relido.pares.size() == r.pares.size());
        for (qsizetype i = 0; i < r.pares.size(); ++i) {
            FUZZ_CHECK(relido.pares[i].alvo == r.pares[i].alvo);
            FUZZ_CHECK(relido.pares[i].ingles == r.pares[i].ingles);
            FUZZ_CHECK(relido.pares[i].traducao == r.pares[i].traducao);
        }
    }
    return 0;
}
