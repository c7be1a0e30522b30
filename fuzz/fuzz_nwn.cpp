// SPDX-License-Identifier: GPL-3.0-or-later
// The NwN fix: never crashes; every line it gives is one "key: value" entry (a key of 1 to 6
// characters ending in a digit, then ": "), with no line break left inside; the sorted result
// holds exactly the collected entries, in the pane sort's order.
#include "fuzz_common.h"

#include "core/panes/ordenacao.h"
#include "core/tools/nwn.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const vr::LineCollator collator(QLocale(QStringLiteral("pt_BR")));
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList linhas = fuzz::linhas(bytes);

    const QStringList entradas = vr::ColetaEntradasNwN(linhas);
    FUZZ_CHECK(entradas.size() <= linhas.size());
    for (const QString& e : entradas) {
        const qsizetype dois = e.indexOf(u':');
        FUZZ_CHECK(dois >= 1 && dois <= 6);
        FUZZ_CHECK(e[dois - 1].unicode() >= u'0' && e[dois - 1].unicode() <= u'9');
        FUZZ_CHECK(dois + 1 < e.size() && e[dois + 1] == u' ');
        FUZZ_CHECK(e[0].unicode() > 32);
        FUZZ_CHECK(!e.contains(u'\n'));
    }

    const QStringList corrigidas = vr::CorrigeFormatacaoNwN(linhas, collator);
    QStringList a = corrigidas, b = entradas;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    FUZZ_CHECK(a == b);
    for (qsizetype i = 0; i + 1 < corrigidas.size(); ++i)
        FUZZ_CHECK(collator.compare(corrigidas[i], corrigidas[i + 1]) <= 0);
    return 0;
}
