// SPDX-License-Identifier: GPL-3.0-or-later
// The pane sort with a fixed-locale collator: the result is a permutation of the lines (none
// lost, none invented), in the collator's order, and sorting by precomputed keys gives exactly
// the arrangement that sorting by the comparison gives.
#include "fuzz_common.h"

#include "core/panes/ordenacao.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const vr::LineCollator collator(QLocale(QStringLiteral("pt_BR")));
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList linhas = fuzz::linhas(bytes);

    QStringList porChave = linhas;
    vr::sortLines(porChave, collator);
    QStringList a = porChave, b = linhas;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    FUZZ_CHECK(a == b);
    for (qsizetype i = 0; i + 1 < porChave.size(); ++i)
        FUZZ_CHECK(collator.compare(porChave[i], porChave[i + 1]) <= 0);

    // Keys compare as the lines do, both ways round.
    for (qsizetype i = 0; i + 1 < linhas.size(); ++i) {
        const int c = collator.compare(linhas[i], linhas[i + 1]);
        const int k = collator.sortKey(linhas[i]).compare(collator.sortKey(linhas[i + 1]));
        FUZZ_CHECK((c < 0) == (k < 0) && (c > 0) == (k > 0));
        FUZZ_CHECK((collator.compare(linhas[i + 1], linhas[i]) > 0) == (c < 0));
    }

    QStringList porComparacao = linhas;
    vr::sortLines(porComparacao, vr::LineCompare([](const QString& x, const QString& y) {
                      return collator.compare(x, y);
                  }));
    FUZZ_CHECK(porComparacao == porChave);
    return 0;
}
