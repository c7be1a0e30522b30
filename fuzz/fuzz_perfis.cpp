// SPDX-License-Identifier: GPL-3.0-or-later
// The checks through each shipped profile. On any bytes: the profile's tokens are non-empty,
// disjoint slices of the line, in order, each what marcadorEm finds at its start, none lost
// between them; the checks answer only for the checks switched on, and their wording covers
// exactly the checks that failed; a line never fails against itself (profiles that strip a
// context from the English line aside, since the context may hold a token).
//
// Input: profile byte, options byte, Portuguese line NUL English line.
#include "fuzz_common.h"

#include "core/checks/marcadores.h"
#include "core/checks/perfil.h"
#include "core/checks/verificacoes.h"

using namespace vr::checks;

namespace {

const QList<Perfil>& perfis() {
    static const QList<Perfil> todos = [] {
        QList<Perfil> l;
        for (const QString& nome : nomesPerfis())
            l << *perfilDoNome(nome);
        return l;
    }();
    return todos;
}

void tokeniza(const Perfil& p, QByteArrayView linha) {
    qsizetype pos = 0;
    paraCadaMarcador(p, linha, [&](const Marcador& m) {
        FUZZ_CHECK(m.tamanho > 0);
        FUZZ_CHECK(m.inicio >= pos && m.fim() <= linha.size());
        for (qsizetype k = pos; k < m.inicio; ++k) {
            Marcador outro;
            FUZZ_CHECK(!marcadorEm(p, linha, k, outro));
        }
        Marcador mesmo;
        FUZZ_CHECK(marcadorEm(p, linha, m.inicio, mesmo));
        FUZZ_CHECK(mesmo.tamanho == m.tamanho && mesmo.tipo == m.tipo);
        pos = m.fim();
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Entrada in(data, size);
    const Perfil& p = perfis()[in.byte() % perfis().size()];
    const uint8_t opcoes = in.byte();
    const QByteArray pt = in.ate('\0');
    const QByteArray en = in.resto();
    tokeniza(p, pt);
    tokeniza(p, en);

    const Opcoes o{Verificacoes(opcoes) & TodasVerificacoes, double(opcoes >> 5) * 0.5, &p};
    const Verificacoes falhas = verifica(pt, en, o);
    FUZZ_CHECK((falhas & ~o.ligadas) == 0);
    Verificacoes vistas = 0;
    for (const Aviso& a : avisos(pt, en, o)) {
        FUZZ_CHECK(!a.texto.isEmpty());
        vistas |= a.verificacao;
    }
    FUZZ_CHECK(vistas == falhas);
    if (p.prefixoIngles.pattern().isEmpty()) {
        const Opcoes consigo{TodasVerificacoes, 1.0 + double(opcoes >> 5), &p};
        FUZZ_CHECK(verifica(pt, pt, consigo) == 0);
        FUZZ_CHECK(verifica(en, en, consigo) == 0);
    }
    return 0;
}
