// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/projeto/buscaprojeto.h"

#include <QByteArrayMatcher>
#include <QtConcurrent/QtConcurrent>

namespace vr::projeto {

namespace {

// Whether a line holds the term. A term of plain ASCII with letter case counting is found in
// the UTF-8 bytes as they are; otherwise the line is decoded.
struct Procura {
    QString termo;
    Qt::CaseSensitivity caso;
    // Must stay declared before `exato`, which is built from it: members are initialised in
    // declaration order.
    QByteArray bytes;
    QByteArrayMatcher exato;
    bool soBytes = false;

    Procura(const QString& t, bool diferenca)
        : termo(t), caso(diferenca ? Qt::CaseSensitive : Qt::CaseInsensitive), bytes(t.toUtf8()),
          exato(bytes) {
        // Follows the case choice alone, accents or not: in valid UTF-8 the bytes of one character
        // never match from the middle of another.
        soBytes = diferenca;
    }
    bool em(QByteArrayView linha) const {
        // Cheap refusal before searching. Without case, two spellings of a letter may differ in
        // byte length, so only a line under a third of the term is refused: for a 9-byte term, 2
        // bytes are too few, 3 are not.
        if (linha.size() < bytes.size() && (soBytes || linha.size() * 3 < bytes.size()))
            return false;
        if (soBytes)
            return exato.indexIn(linha) >= 0;
        return QString::fromUtf8(linha).contains(termo, caso);
    }
};

} // namespace

QList<Achado> procuraNoProjeto(const QList<ArquivoProjeto>& arquivos, const QString& termo,
                               int linguas, bool diferencaMaiusculas, int maximo) {
    if (termo.isEmpty() || linguas == 0)
        return {};
    const Procura procura(termo, diferencaMaiusculas);
    QList<int> indices;
    for (int k = 0; k < int(arquivos.size()); ++k)
        indices << k;
    // blockingMapped returns the results in the order of `indices`, which keeps the hits in file
    // order whichever task ends first.
    const QList<QList<Achado>> porArquivo =
        QtConcurrent::blockingMapped<QList<QList<Achado>>>(indices, [&](int f) {
            QList<Achado> r;
            const ArquivoProjeto& a = arquivos.at(f);
            const qsizetype n = std::max({a.ingles.size(), a.espanhol.size(), a.portugues.size()});
            for (qsizetype k = 0; k < n && r.size() < maximo; ++k) {
                const QByteArrayView en = ArquivoProjeto::linha(a.ingles, k);
                const QByteArrayView sp = ArquivoProjeto::linha(a.espanhol, k);
                const QByteArrayView pt = ArquivoProjeto::linha(a.portugues, k);
                // `linguas` is a bit mask: 5 tests English and Portuguese. A line gives one hit
                // however many languages match, and carries all three texts.
                if (((linguas & NoIngles) && procura.em(en)) ||
                    ((linguas & NoEspanhol) && procura.em(sp)) ||
                    ((linguas & NoPortugues) && procura.em(pt))) {
                    r << Achado{f, int(k), QString::fromUtf8(en), QString::fromUtf8(sp),
                                QString::fromUtf8(pt)};
                }
            }
            return r;
        });
    QList<Achado> todos;
    for (const QList<Achado>& r : porArquivo) {
        for (const Achado& a : r) {
            // Each file stopped at `maximo` by itself, so the sum may exceed it: with a limit of
            // 10 and 8 hits in each of three files, 8 come from the first and 2 from the second.
            if (todos.size() >= maximo)
                return todos;
            todos << a;
        }
    }
    return todos;
}

} // namespace vr::projeto
