// SPDX-License-Identifier: GPL-3.0-or-later
// The placeholder tokenizer and the checks built on it. On any bytes: the tokens are non-empty,
// disjoint slices of the line, in order, each what marcadorEm finds at its start; no token
// starts anywhere in the text between them (none lost); tokens and the text between them join
// back into the line (none invented). The checks never fail a line against itself (length at
// a ratio of 1 or more), and their wording covers exactly the checks that failed.
//
// Input: options byte, Portuguese line NUL English line.
#include "fuzz_common.h"

#include "core/checks/marcadores.h"
#include "core/checks/verificacoes.h"

using namespace vr::checks;

namespace {

void tokeniza(QByteArrayView linha) {
    QByteArray junto;
    qsizetype pos = 0;
    paraCadaMarcador(linha, [&](const Marcador& m) {
        FUZZ_CHECK(m.tamanho > 0);
        FUZZ_CHECK(m.inicio >= pos && m.fim() <= linha.size());
        for (qsizetype p = pos; p < m.inicio; ++p) {
            Marcador outro;
            FUZZ_CHECK(!marcadorEm(linha, p, outro));
        }
        Marcador mesmo;
        FUZZ_CHECK(marcadorEm(linha, m.inicio, mesmo));
        FUZZ_CHECK(mesmo.tamanho == m.tamanho && mesmo.tipo == m.tipo);
        junto += linha.sliced(pos, m.inicio - pos);
        junto += m.em(linha);
        pos = m.fim();
    });
    for (qsizetype p = pos; p < linha.size(); ++p) {
        Marcador outro;
        FUZZ_CHECK(!marcadorEm(linha, p, outro));
    }
    junto += linha.sliced(pos);
    FUZZ_CHECK(junto == linha);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Entrada in(data, size);
    const uint8_t opcoes = in.byte();
    const QByteArray pt = in.ate('\0');
    const QByteArray en = in.resto();
    tokeniza(pt);
    tokeniza(en);

    const Opcoes o{Verificacoes(opcoes) & TodasVerificacoes, double(opcoes >> 5) * 0.5};
    const Verificacoes falhas = verifica(pt, en, o);
    FUZZ_CHECK((falhas & ~o.ligadas) == 0);
    Verificacoes vistas = 0;
    for (const Aviso& a : avisos(pt, en, o)) {
        FUZZ_CHECK(!a.texto.isEmpty());
        vistas |= a.verificacao;
    }
    FUZZ_CHECK(vistas == falhas);
    const Opcoes consigo{TodasVerificacoes, 1.0 + double(opcoes >> 5)};
    FUZZ_CHECK(verifica(pt, pt, consigo) == 0);
    FUZZ_CHECK(verifica(en, en, consigo) == 0);
    (void)pontuacaoFinal(pt);
    return 0;
}
