// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Builds, at compile time, a version resource in the binary layout of the Windows
// VS_VERSIONINFO block: the same bytes a resource compiler writes. Our Linux executable carries
// one in a section of its own, so the parser that reads Windows program files reads it too.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace vr::blocoversao {

// The numbers of the fixed file information (VS_FIXEDFILEINFO); the signature and the
// structure version are written by the builder.
struct Fixa {
    std::uint32_t fileVersionMS = 0, fileVersionLS = 0;
    std::uint32_t productVersionMS = 0, productVersionLS = 0;
    std::uint32_t flagsMask = 0, flags = 0;
    std::uint32_t os = 0, type = 0, subtype = 0;
};

// One string value of the string table, e.g. {u"FileVersion", u"1.2.0.581"}.
struct Valor {
    std::u16string_view nome;
    std::u16string_view texto;
};

constexpr std::uint32_t AssinaturaFixa = 0xFEEF04BD;
constexpr std::size_t TamanhoFixa = 52;

template <std::size_t Capacidade> struct Blob {
    std::array<unsigned char, Capacidade> bytes{};
    std::size_t size = 0;

    constexpr void byte(unsigned v) {
        if (size >= Capacidade)
            throw "version resource larger than its buffer";
        bytes[size++] = static_cast<unsigned char>(v & 0xFF);
    }
    constexpr void u16(unsigned v) {
        byte(v);
        byte(v >> 8);
    }
    constexpr void u32(std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    constexpr void texto(std::u16string_view s) {
        for (char16_t c : s)
            u16(c);
        u16(0);
    }
    constexpr void alinha() {
        while (size % 4)
            byte(0);
    }
    // Header of a block; its length is written by fecha() once the children are in.
    constexpr std::size_t abre(std::u16string_view chave, unsigned tamanhoValor, bool ehTexto) {
        alinha();
        const std::size_t inicio = size;
        u16(0);
        u16(tamanhoValor);
        u16(ehTexto ? 1 : 0);
        texto(chave);
        alinha();
        return inicio;
    }
    constexpr void fecha(std::size_t inicio) {
        const std::size_t tamanho = size - inicio;
        if (tamanho > 0xFFFF)
            throw "version block longer than 65535 bytes";
        bytes[inicio] = static_cast<unsigned char>(tamanho & 0xFF);
        bytes[inicio + 1] = static_cast<unsigned char>(tamanho >> 8);
    }
};

// The whole resource: the fixed information, one string table "llllcccc" holding the values
// (empty values are left out, as a resource compiler user would), one translation entry.
template <std::size_t Capacidade = 8192>
constexpr Blob<Capacidade> monta(const Fixa& fixa, std::uint16_t idioma, std::uint16_t codigoPagina,
                                 std::initializer_list<Valor> valores) {
    Blob<Capacidade> b;
    const std::size_t raiz = b.abre(u"VS_VERSION_INFO", TamanhoFixa, false);
    b.u32(AssinaturaFixa);
    b.u32(0x00010000);
    b.u32(fixa.fileVersionMS);
    b.u32(fixa.fileVersionLS);
    b.u32(fixa.productVersionMS);
    b.u32(fixa.productVersionLS);
    b.u32(fixa.flagsMask);
    b.u32(fixa.flags);
    b.u32(fixa.os);
    b.u32(fixa.type);
    b.u32(fixa.subtype);
    b.u32(0);
    b.u32(0);

    const std::size_t sfi = b.abre(u"StringFileInfo", 0, true);
    char16_t chaveTabela[8]{};
    const std::uint32_t lc = (std::uint32_t(idioma) << 16) | codigoPagina;
    for (int i = 0; i < 8; ++i) {
        const unsigned d = (lc >> (28 - 4 * i)) & 0xF;
        chaveTabela[i] = static_cast<char16_t>(d < 10 ? u'0' + d : u'A' + d - 10);
    }
    const std::size_t tabela = b.abre(std::u16string_view(chaveTabela, 8), 0, true);
    for (const Valor& v : valores) {
        if (v.texto.empty())
            continue;
        const std::size_t s = b.abre(v.nome, unsigned(v.texto.size() + 1), true);
        b.texto(v.texto);
        b.fecha(s);
    }
    b.fecha(tabela);
    b.fecha(sfi);

    const std::size_t vfi = b.abre(u"VarFileInfo", 0, true);
    const std::size_t traducao = b.abre(u"Translation", 4, false);
    b.u16(idioma);
    b.u16(codigoPagina);
    b.fecha(traducao);
    b.fecha(vfi);
    b.fecha(raiz);
    return b;
}

// The first `N` bytes of a built resource, as an array sized exactly.
template <std::size_t N, std::size_t Capacidade>
constexpr std::array<unsigned char, N> recorta(const Blob<Capacidade>& b) {
    std::array<unsigned char, N> r{};
    for (std::size_t i = 0; i < N; ++i)
        r[i] = b.bytes[i];
    return r;
}

// "1.2.0.581" as the two 32-bit halves of a fixed-information version (1<<16|2, 0<<16|581);
// missing parts count as 0.
constexpr std::array<std::uint32_t, 2> versaoNumerica(std::string_view texto) {
    std::uint32_t partes[4]{};
    int i = 0;
    for (char c : texto) {
        if (c == '.') {
            if (++i == 4)
                break;
        } else if (c >= '0' && c <= '9') {
            partes[i] = (partes[i] * 10 + std::uint32_t(c - '0')) & 0xFFFF;
        }
    }
    return {(partes[0] << 16) | partes[1], (partes[2] << 16) | partes[3]};
}

} // namespace vr::blocoversao
