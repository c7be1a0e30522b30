// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "core/memory/armazem.h"

namespace vr::memoria {

// FNV-1a over the UTF-16 units, with a separator between the parts that no text holds alone
// in that position. Stable across runs and versions: the keys of English lines are stored.
class Fnv {
public:
    void parte(const QString& s) {
        for (const QChar c : s) {
            byte(uchar(c.unicode() & 0xff));
            byte(uchar(c.unicode() >> 8));
        }
        byte(0xff);
        byte(0xff);
        byte(0x00);
    }
    void numero(int n) {
        for (int i = 0; i < 4; ++i)
            byte(uchar(n >> (8 * i)));
    }
    qint64 valor() const { return qint64(m_h); }

private:
    void byte(uchar b) {
        m_h ^= b;
        m_h *= 0x100000001b3ull;
    }
    quint64 m_h = 0xcbf29ce484222325ull;
};

// The key of a pair (its language, English line and translation): 64 bits, so the pairs of a
// file or of a write are told apart by a set of small integers instead of copies of their texts.
inline qint64 chaveDoPar(Alvo alvo, const QString& ingles, const QString& traducao) {
    Fnv h;
    h.numero(int(alvo));
    h.parte(ingles);
    h.parte(traducao);
    return h.valor();
}

} // namespace vr::memoria
