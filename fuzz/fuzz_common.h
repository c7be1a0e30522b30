// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the fuzz targets: a broken property aborts, so libFuzzer keeps the input as a crash.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(cond)                                                                           \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #cond);       \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

namespace fuzz {

// Takes bytes off the front of the input to steer a target; empty input gives zeros.
class Entrada {
public:
    Entrada(const uint8_t* data, size_t size) : m_p(data), m_n(size) {}
    uint8_t byte() {
        if (m_n == 0)
            return 0;
        --m_n;
        return *m_p++;
    }
    // Up to the next `sep` byte (consumed) or the end.
    QByteArray ate(char sep) {
        size_t i = 0;
        while (i < m_n && char(m_p[i]) != sep)
            ++i;
        QByteArray out(reinterpret_cast<const char*>(m_p), qsizetype(i));
        const size_t skip = i < m_n ? i + 1 : i;
        m_p += skip;
        m_n -= skip;
        return out;
    }
    QByteArray resto() {
        QByteArray out(reinterpret_cast<const char*>(m_p), qsizetype(m_n));
        m_p += m_n;
        m_n = 0;
        return out;
    }

private:
    const uint8_t* m_p;
    size_t m_n;
};

// Lines as the editors hand them to core: the text (UTF-8, invalid bytes replaced) split
// where the editor splits it, at CR LF, a lone CR or a lone LF.
inline QStringList linhas(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return {};
    QString s = QString::fromUtf8(bytes);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(u'\r', u'\n');
    return s.split(u'\n');
}

} // namespace fuzz
