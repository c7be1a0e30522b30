// SPDX-License-Identifier: GPL-3.0-or-later
// Companion naming works on any file name: the companion it offers carries the other
// language's marker and is never the loaded file itself; the language of a recent file is one
// whose marker the name holds.
#include "fuzz_common.h"

#include "core/panes/companheiros.h"

using vr::Idioma;
namespace companheiros = vr::companheiros;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString nome = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const Idioma idiomas[] = {Idioma::Ingles, Idioma::Espanhol, Idioma::Portugues};

    for (Idioma de : idiomas) {
        for (Idioma para : idiomas) {
            const QString nomeCompanheiro = companheiros::companionName(nome, de, para);
            if (de == para)
                continue;
            const auto c = companheiros::companionToOpen(nome, de, para);
            if (!c)
                continue;
            FUZZ_CHECK(companheiros::hasMarker(nome, de));
            FUZZ_CHECK(*c != nome);
            FUZZ_CHECK(*c == nomeCompanheiro);
            FUZZ_CHECK(companheiros::hasMarker(*c, para));
        }
    }
    if (const auto l = companheiros::languageOfRecent(nome))
        FUZZ_CHECK(companheiros::hasMarker(nome, *l));
    return 0;
}
