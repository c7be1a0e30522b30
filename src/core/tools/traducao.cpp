// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tools/traducao.h"

#include <cstring>

namespace vr::traducao {

namespace {

// Bytes rather than chars: a char is signed here, and the bytes of accented letters would
// otherwise compare below 32.
inline bool branco(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

} // namespace

QByteArrayView aparada(QByteArrayView linha) {
    const char* inicio = linha.data();
    const char* fim = inicio + linha.size();
    while (inicio != fim && branco(*inicio))
        ++inicio;
    while (fim != inicio && branco(fim[-1]))
        --fim;
    return QByteArrayView(inicio, fim - inicio);
}

bool vazia(QByteArrayView linha) {
    return aparada(linha).isEmpty();
}

bool naoTraduzida(QByteArrayView portugues, QByteArrayView ingles) {
    const QByteArrayView pt = aparada(portugues);
    if (pt.isEmpty())
        return true;
    // Sizes first: most translated lines differ in length, and then no byte is read.
    const QByteArrayView en = aparada(ingles);
    return pt.size() == en.size() && std::memcmp(pt.data(), en.data(), size_t(pt.size())) == 0;
}

} // namespace vr::traducao
