// SPDX-License-Identifier: GPL-3.0-or-later
// Find and replace. Replacing every case-sensitive match (not whole words) and applying the
// returned stretch to the text gives exactly what QString::replace gives; every match found
// going down or up is a real match on the right side of the starting point, and going down from
// the start finds what QString::indexOf finds.
//
// Input: flags byte, start byte, search text NUL replacement NUL text.
#include "fuzz_common.h"

#include "core/text/procura.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Entrada in(data, size);
    const uint8_t flags = in.byte();
    const uint8_t inicio = in.byte();
    vr::procura::Criterio c;
    c.texto = QString::fromUtf8(in.ate('\0'));
    const QString novo = QString::fromUtf8(in.ate('\0'));
    const QString texto = QString::fromUtf8(in.resto());
    c.diferenciaMaiusculas = flags & 1;
    c.palavraInteira = flags & 2;

    const vr::procura::Substituicao s = vr::procura::substituiTodas(texto, c, novo);
    if (s.trecho.valido()) {
        FUZZ_CHECK(s.quantidade > 0);
        FUZZ_CHECK(0 <= s.trecho.inicio && s.trecho.inicio <= s.trecho.fim &&
                   s.trecho.fim <= texto.size());
        FUZZ_CHECK(vr::procura::casaEm(texto, s.trecho.inicio, c));
    } else {
        FUZZ_CHECK(s.quantidade == 0);
    }
    if (c.diferenciaMaiusculas && !c.palavraInteira && !c.texto.isEmpty()) {
        QString esperado = texto;
        esperado.replace(c.texto, novo, Qt::CaseSensitive);
        QString aplicado = texto;
        if (s.trecho.valido())
            aplicado.replace(s.trecho.inicio, s.trecho.fim - s.trecho.inicio, s.novoTexto);
        FUZZ_CHECK(aplicado == esperado);
        // count() also counts overlapping occurrences, which a replacement skips.
        FUZZ_CHECK(s.quantidade <= texto.count(c.texto, Qt::CaseSensitive));
        const vr::procura::Trecho primeiro = vr::procura::procura(texto, c, true, 0);
        const qsizetype at = texto.indexOf(c.texto, 0, Qt::CaseSensitive);
        FUZZ_CHECK(primeiro.inicio == at);
        if (at >= 0)
            FUZZ_CHECK(primeiro.fim == at + c.texto.size());
    }

    const qsizetype de = texto.isEmpty() ? 0 : qsizetype(inicio) % (texto.size() + 1);
    for (bool paraBaixo : {true, false}) {
        const vr::procura::Trecho t = vr::procura::procura(texto, c, paraBaixo, de);
        if (!t.valido())
            continue;
        FUZZ_CHECK(t.inicio <= t.fim && t.fim <= texto.size());
        FUZZ_CHECK(paraBaixo ? t.inicio >= de : t.fim <= de);
        FUZZ_CHECK(vr::procura::casaEm(texto, t.inicio, c));
        if (c.diferenciaMaiusculas)
            FUZZ_CHECK(QStringView(texto).sliced(t.inicio, t.fim - t.inicio) == c.texto);
    }
    return 0;
}
