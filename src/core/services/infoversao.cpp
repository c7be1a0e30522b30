// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/services/infoversao.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

#include <array>
#include <utility>

namespace vr {

namespace {

using infoversao::Imagem;

// Random access to a file's bytes, either in memory or read from disk piece by piece (a
// program file can be large; only its headers and one resource are needed). Every read is
// checked against the end, so damaged offsets and lengths can only make a read fail.
class Fonte {
public:
    virtual ~Fonte() = default;
    virtual quint64 tamanho() const = 0;
    // The n bytes at pos, or an empty array when they are not all inside the file.
    virtual QByteArray le(quint64 pos, quint64 n) = 0;

    // The size test comes first so that the subtraction cannot wrap, and pos + n is never formed
    // because it could overflow. With 10 bytes, 4 bytes at 6 fit and 4 bytes at 7 do not.
    bool cabe(quint64 pos, quint64 n) const { return n <= tamanho() && pos <= tamanho() - n; }

    // An empty result means the bytes lie outside the file, so a caller must test it before use
    // unless it has already checked the size of the table it reads from.
    std::optional<quint16> u16(quint64 pos, bool bigEndian = false) {
        const QByteArray b = le(pos, 2);
        if (b.size() != 2)
            return std::nullopt;
        const auto* p = reinterpret_cast<const uchar*>(b.constData());
        return bigEndian ? quint16(p[0] << 8 | p[1]) : quint16(p[1] << 8 | p[0]);
    }
    std::optional<quint32> u32(quint64 pos, bool bigEndian = false) {
        // Wider numbers are put together from two halves, and the byte order decides which half is
        // the high one. The bytes 12 34 56 78 give 0x78563412 by default and 0x12345678 as
        // big-endian.
        const auto a = u16(pos, bigEndian), b = u16(pos + 2, bigEndian);
        if (!a || !b)
            return std::nullopt;
        return bigEndian ? (quint32(*a) << 16 | *b) : (quint32(*b) << 16 | *a);
    }
    std::optional<quint64> u64(quint64 pos, bool bigEndian = false) {
        const auto a = u32(pos, bigEndian), b = u32(pos + 4, bigEndian);
        if (!a || !b)
            return std::nullopt;
        return bigEndian ? (quint64(*a) << 32 | *b) : (quint64(*b) << 32 | *a);
    }
};

// Holds a view, not a copy, so the bytes must outlive the object. It also serves to decode tables
// that were first read from another source in one piece.
class FonteMemoria : public Fonte {
public:
    explicit FonteMemoria(QByteArrayView bytes) : m_bytes(bytes) {}
    quint64 tamanho() const override { return quint64(m_bytes.size()); }
    QByteArray le(quint64 pos, quint64 n) override {
        if (!cabe(pos, n))
            return {};
        return m_bytes.sliced(qsizetype(pos), qsizetype(n)).toByteArray();
    }

private:
    QByteArrayView m_bytes;
};

class FonteArquivo : public Fonte {
public:
    // The size is taken once, so the bounds check stays the same for the whole inspection even if
    // the file changes, and a negative size counts as an empty file.
    explicit FonteArquivo(QFile& f) : m_f(f), m_tamanho(quint64(std::max<qint64>(0, f.size()))) {}
    quint64 tamanho() const override { return m_tamanho; }
    QByteArray le(quint64 pos, quint64 n) override {
        // The bounds check must precede the seek: it keeps pos and n within a size that came from
        // a qint64, so the casts below cannot turn negative.
        if (!cabe(pos, n) || !m_f.seek(qint64(pos)))
            return {};
        QByteArray b = m_f.read(qint64(n));
        // A file that shrank while we read gives a short read: treat it as missing.
        return b.size() == qsizetype(n) ? b : QByteArray();
    }

private:
    QFile& m_f;
    quint64 m_tamanho;
};

// A version resource's root length is a 16-bit count, so more than this is never needed.
constexpr quint64 MaximoRecurso = 0xFFFF;
// Section and resource tables larger than this are not what a real program holds.
constexpr quint64 MaximoTabela = 16 * 1024 * 1024;

// --- PE ---------------------------------------------------------------------------------

constexpr quint16 ImageFileDll = 0x2000;
constexpr quint32 RtVersion = 16;
constexpr quint32 VsVersionInfo = 1;

// The order of the fields matters, because inspecionaPe fills them by position.
struct SecaoPe {
    quint32 va = 0, tamanhoVirtual = 0, tamanhoBruto = 0, posBruta = 0;
};

// File offset of the n bytes at a relative virtual address, when they lie in one section's
// data in the file.
std::optional<quint64> rvaParaArquivo(const QList<SecaoPe>& secoes, quint32 rva, quint64 n) {
    for (const SecaoPe& s : secoes) {
        // Skipping sections that start after the address also keeps the unsigned subtraction below
        // from wrapping.
        if (rva < s.va)
            continue;
        const quint64 dentro = quint64(rva) - s.va;
        // Either size may be the larger, since raw data is padded in the file and virtual data can
        // extend past it. The larger one decides whether the address belongs to this section.
        const quint64 extensao = std::max(s.tamanhoVirtual, s.tamanhoBruto);
        if (dentro >= extensao)
            continue;
        // The address is in this section, but some of the bytes exist only in memory, so they have
        // no place in the file and no other section is tried.
        if (dentro + n > s.tamanhoBruto)
            return std::nullopt;
        // For a section at address 0x1000 whose data starts at file offset 0x400, address 0x1010
        // gives 0x410.
        return quint64(s.posBruta) + dentro;
    }
    return std::nullopt;
}

// One level of the resource directory: the entry with the given id (or the first entry when
// id is nullopt). Returns the entry's OffsetToData word.
std::optional<quint32> entradaDiretorio(Fonte& f, quint64 base, quint32 deslocamento,
                                        std::optional<quint32> id) {
    const quint64 dir = base + deslocamento;
    // A directory is a 16-byte header, ending in the counts of named and numbered entries,
    // followed by 8-byte entries. Two 16-bit counts limit the table read below to about 1 MB.
    const auto nomeados = f.u16(dir + 12), numerados = f.u16(dir + 14);
    if (!nomeados || !numerados)
        return std::nullopt;
    const quint64 total = quint64(*nomeados) + *numerados;
    const QByteArray entradas = f.le(dir + 16, total * 8);
    if (quint64(entradas.size()) != total * 8)
        return std::nullopt;
    FonteMemoria e(entradas);
    for (quint64 i = 0; i < total; ++i) {
        // Reading without a test is allowed here because the table was checked to hold exactly
        // total * 8 bytes.
        const quint32 nome = *e.u32(i * 8), dado = *e.u32(i * 8 + 4);
        // Named entries come first and never match a numeric id.
        if (!id || (!(nome & 0x80000000u) && nome == *id))
            return dado;
    }
    return std::nullopt;
}

Imagem inspecionaPe(Fonte& f) {
    // Each early return hands back what is known so far, so a program without a usable version
    // resource is still reported as a program.
    Imagem r;
    const auto lfanew = f.u32(0x3C);
    // An empty optional compares unequal to the number, so a failed read leaves here as well.
    if (!lfanew || f.u32(*lfanew) != quint32(0x00004550)) // "PE\0\0"
        return r;
    const quint64 coff = quint64(*lfanew) + 4;
    // The COFF header is 20 bytes long: section count at 2, size of the optional header at 16,
    // characteristics at 18. The optional header follows directly.
    const auto nSecoes = f.u16(coff + 2), tamOpcional = f.u16(coff + 16),
               caracteristicas = f.u16(coff + 18);
    const quint64 opcional = coff + 20;
    const auto magico = f.u16(opcional);
    if (!nSecoes || !tamOpcional || !caracteristicas || !magico)
        return r;
    // These are the PE32 and PE32+ forms. The offsets below are known for these two alone.
    if (*magico != 0x10B && *magico != 0x20B)
        return r;
    r.programa = !(*caracteristicas & ImageFileDll);

    const bool pe32mais = *magico == 0x20B;
    // PE32+ has wider address and size fields, so the directory count and the directories after it
    // stand 16 bytes further on than in PE32.
    const quint64 contagem = opcional + (pe32mais ? 108 : 92);
    const quint64 diretorios = opcional + (pe32mais ? 112 : 96);
    const auto nDiretorios = f.u32(contagem);
    // The resource entry (index 2) must be inside the optional header the file declares.
    if (!nDiretorios || *nDiretorios < 3 || diretorios + 3 * 8 > opcional + *tamOpcional)
        return r;
    // Directory entries are 8 bytes, so entry 2 starts at 16. An address of 0 means the program
    // has no resources.
    const auto rvaRecursos = f.u32(diretorios + 16);
    if (!rvaRecursos || *rvaRecursos == 0)
        return r;

    // The section table starts where the optional header ends by its declared size, not by the
    // size its form suggests. Each entry takes 40 bytes.
    const QByteArray tabela = f.le(opcional + *tamOpcional, quint64(*nSecoes) * 40);
    if (quint64(tabela.size()) != quint64(*nSecoes) * 40)
        return r;
    FonteMemoria t(tabela);
    QList<SecaoPe> secoes;
    for (quint64 i = 0; i < *nSecoes; ++i) {
        const quint64 s = i * 40;
        // The virtual address is at 12, before it at 8 the virtual size, then the raw size at 16
        // and the raw position at 20. The table's size was checked, so these reads cannot fail.
        secoes.append({*t.u32(s + 12), *t.u32(s + 8), *t.u32(s + 16), *t.u32(s + 20)});
    }

    // Asks for the 16 bytes of the root directory's header. The result is the file offset from
    // which the directory offsets below are counted.
    const auto base = rvaParaArquivo(secoes, *rvaRecursos, 16);
    if (!base)
        return r;
    // Type RT_VERSION, name VS_VERSION_INFO (1), then the first language: each a subdirectory
    // but the last, which is a data entry.
    const auto tipo = entradaDiretorio(f, *base, 0, RtVersion);
    if (!tipo || !(*tipo & 0x80000000u))
        return r;
    // The high bit marks a subdirectory and is no part of the offset, so it is masked off before
    // the next level is read.
    const auto nome = entradaDiretorio(f, *base, *tipo & 0x7FFFFFFFu, VsVersionInfo);
    if (!nome || !(*nome & 0x80000000u))
        return r;
    const auto idioma = entradaDiretorio(f, *base, *nome & 0x7FFFFFFFu, std::nullopt);
    if (!idioma || (*idioma & 0x80000000u))
        return r;
    // Unlike the directory offsets, the data entry gives its data as a relative virtual address,
    // so it has to go through the section table again.
    const auto rvaDados = f.u32(*base + *idioma), tamDados = f.u32(*base + *idioma + 4);
    if (!rvaDados || !tamDados)
        return r;
    const quint64 n = std::min<quint64>(*tamDados, MaximoRecurso);
    if (const auto pos = rvaParaArquivo(secoes, *rvaDados, n))
        r.recursoVersao = f.le(*pos, n);
    return r;
}

// --- ELF --------------------------------------------------------------------------------

constexpr quint16 EtExec = 2, EtDyn = 3;
constexpr quint32 PtInterp = 3, ShtNobits = 8;

// An ELF file is a program when it is a fixed-address executable, or a position-independent
// one: a shared object that names a program interpreter. Plain shared libraries name none.
Imagem inspecionaElf(Fonte& f) {
    Imagem r;
    const QByteArray ident = f.le(0, 16);
    if (ident.size() != 16)
        return r;
    // Byte 4 tells 32-bit (1) from 64-bit (2) files, and byte 5 little-endian (1) from big-endian
    // (2). Every later offset and read depends on both, so other values end the inspection.
    const int classe = ident[4], dados = ident[5];
    if ((classe != 1 && classe != 2) || (dados != 1 && dados != 2))
        return r;
    const bool e64 = classe == 2, be = dados == 2;
    // Reads an address-sized field, 4 or 8 bytes by the file's class, widened to 64 bits so that
    // the code below is the same for both.
    auto palavra = [&](quint64 pos) -> std::optional<quint64> {
        if (e64)
            return f.u64(pos, be);
        const auto v = f.u32(pos, be);
        return v ? std::optional<quint64>(*v) : std::nullopt;
    };

    const auto tipo = f.u16(16, be);
    const auto phoff = palavra(e64 ? 32 : 28), shoff = palavra(e64 ? 40 : 32);
    // From here five 16-bit fields follow one another in both classes; only their starting point
    // differs.
    const quint64 h = e64 ? 54 : 42;
    const auto phentsize = f.u16(h, be), phnum = f.u16(h + 2, be), shentsize = f.u16(h + 4, be),
               shnum = f.u16(h + 6, be), shstrndx = f.u16(h + 8, be);
    if (!tipo || !phoff || !shoff || !phentsize || !phnum || !shentsize || !shnum || !shstrndx)
        return r;

    bool interpretador = false;
    // The type is the first 4 bytes of a program header, so smaller entries cannot hold one. A
    // header that cannot be read compares unequal and is passed over.
    if (*phoff != 0 && *phentsize >= 4) {
        for (quint32 i = 0; i < *phnum && !interpretador; ++i)
            interpretador = f.u32(*phoff + quint64(i) * *phentsize, be) == PtInterp;
    }
    r.programa = *tipo == EtExec || (*tipo == EtDyn && interpretador);
    // What follows looks only for the version section; without a section table the file still
    // counts as a program.
    if (!r.programa || *shoff == 0)
        return r;

    const quint64 minimoEntrada = e64 ? 64 : 40;
    // The unchecked reads further down use fixed offsets within an entry, so an entry shorter than
    // the standard one must be refused here.
    if (*shentsize < minimoEntrada)
        return r;
    // Section 0 holds the real count and string-table index when they do not fit the header.
    const quint64 tamOff = e64 ? 32 : 20, linkOff = e64 ? 40 : 24, offOff = e64 ? 24 : 16;
    quint64 n = *shnum;
    quint64 indiceNomes = *shstrndx;
    if (n == 0) {
        const auto real = palavra(*shoff + tamOff);
        if (!real)
            return r;
        n = *real;
    }
    if (indiceNomes == 0xFFFF) {
        const auto real = f.u32(*shoff + linkOff, be);
        if (!real)
            return r;
        indiceNomes = *real;
    }
    // Dividing the limit avoids an overflow in n * *shentsize, and the size test above rules out a
    // zero divisor. With 64-byte entries the limit is 262144 sections.
    if (n == 0 || n > MaximoTabela / *shentsize || indiceNomes >= n)
        return r;
    const QByteArray tabela = f.le(*shoff, n * *shentsize);
    if (quint64(tabela.size()) != n * *shentsize)
        return r;
    FonteMemoria t(tabela);
    // Needs a section below n and an offset inside the minimum entry size; given those, the size
    // check on the table guarantees that the read succeeds.
    auto campo = [&](quint64 secao, quint64 off) {
        const quint64 pos = secao * *shentsize + off;
        return e64 ? *t.u64(pos, be) : quint64(*t.u32(pos, be));
    };

    const quint64 nomesPos = campo(indiceNomes, offOff), nomesTam = campo(indiceNomes, tamOff);
    // The terminating zero is part of the comparison, so a section whose name merely begins with
    // the wanted one does not match.
    const QByteArray procurado = QByteArray(infoversao::SecaoElf) + '\0';
    for (quint64 i = 0; i < n; ++i) {
        const quint64 nome = *t.u32(i * *shentsize, be);
        // The first test keeps the subtraction from wrapping, and the second makes sure the name
        // and its terminator end inside the string table.
        if (nome > nomesTam || quint64(procurado.size()) > nomesTam - nome)
            continue;
        if (f.le(nomesPos + nome, quint64(procurado.size())) != procurado)
            continue;
        // Such a section occupies no bytes in the file, so its offset would point at unrelated
        // data.
        if (*t.u32(i * *shentsize + 4, be) == ShtNobits)
            return r;
        const quint64 tam = std::min<quint64>(campo(i, tamOff), MaximoRecurso);
        r.recursoVersao = f.le(campo(i, offOff), tam);
        return r;
    }
    return r;
}

// The first bytes choose the format, not the file's extension. Input shorter than 4 bytes reads as
// empty and matches neither.
Imagem inspeciona(Fonte& f) {
    const QByteArray assinatura = f.le(0, 4);
    if (assinatura.startsWith("MZ"))
        return inspecionaPe(f);
    // The literal is split because E is a hexadecimal digit: in one piece, the escape would take
    // it in as part of the number.
    if (assinatura == "\x7F"
                      "ELF")
        return inspecionaElf(f);
    return {};
}

// --- the version resource's block tree ---------------------------------------------------

// A block: WORD wLength, WORD wValueLength, WORD wType, the NUL-terminated UTF-16 key, padding
// to 32 bits, the value (wValueLength bytes, or characters when wType is 1), padding, and the
// children up to wLength. Offsets are counted from the resource's start, which is aligned.
struct Bloco {
    // All positions are byte offsets from the start of the resource. The key is a view into the
    // Arvore that made the block, so a Bloco must not outlive it.
    qsizetype fim = 0;
    QStringView chave;
    qsizetype valor = 0, fimValor = 0;
    qsizetype filhos = 0;
};

// Rounds up to a multiple of 4: 38 becomes 40, and 40 stays 40.
constexpr qsizetype alinha4(qsizetype x) {
    return (x + 3) & ~qsizetype(3);
}

class Arvore {
public:
    // Character i of the copy is bytes 2i and 2i + 1 of the resource, so a byte position turns
    // into a key index by halving. An odd last byte is left out. The resource itself is only
    // viewed and must outlive the tree.
    explicit Arvore(QByteArrayView r) : m_r(r) {
        // The keys are read as UTF-16 straight from a copy that is suitably aligned.
        m_utf16.resize(r.size() / 2);
        for (qsizetype i = 0; i < m_utf16.size(); ++i)
            m_utf16[i] = char16_t(quint8(r[2 * i]) | quint8(r[2 * i + 1]) << 8);
    }

    // Decodes the block at pos, which must end by limite, the parent's end, so a child can never
    // reach past its parent. Odd positions are refused because they would not correspond to an
    // index in the UTF-16 copy.
    std::optional<Bloco> bloco(qsizetype pos, qsizetype limite) const {
        if (pos < 0 || pos % 2 || limite > m_r.size() || pos + 6 > limite)
            return std::nullopt;
        const qsizetype tamanho = palavra(pos);
        if (tamanho < 6 || tamanho > limite - pos)
            return std::nullopt;
        Bloco b;
        b.fim = pos + tamanho;
        const qsizetype inicioChave = (pos + 6) / 2, fimChave = b.fim / 2;
        qsizetype nul = inicioChave;
        while (nul < fimChave && m_utf16[nul] != 0)
            ++nul;
        if (nul >= fimChave)
            return std::nullopt; // the key runs out of its block
        b.chave = QStringView(m_utf16.constData() + inicioChave, nul - inicioChave);
        const qsizetype tamValor = palavra(pos + 2);
        const bool ehTexto = palavra(pos + 4) == 1;
        // A text value is counted in characters, a binary one in bytes.
        const qsizetype bytesValor = ehTexto ? 2 * tamValor : tamValor;
        // For the root, the 6-byte header and the 15-character key with its terminator end at 38,
        // so the value starts at 40. A value of 52 bytes then ends at 92, where the children
        // begin. Each position is cut to the block's end, so a value length that is too large
        // shortens the value instead of reaching beyond.
        b.valor = std::min(alinha4((nul + 1) * 2), b.fim);
        b.fimValor = std::min(b.valor + bytesValor, b.fim);
        b.filhos = std::min(alinha4(b.valor + bytesValor), b.fim);
        return b;
    }

    std::optional<Bloco> raiz() const {
        const auto b = bloco(0, m_r.size());
        if (!b || b->chave != u"VS_VERSION_INFO")
            return std::nullopt;
        return b;
    }

    // Walks the siblings from the first child on. A damaged one ends the search, because without
    // its length the start of the next is unknown. Keys match regardless of letter case.
    std::optional<Bloco> filho(const Bloco& pai, QStringView chave) const {
        qsizetype pos = pai.filhos;
        while (pos < pai.fim) {
            const auto b = bloco(pos, pai.fim);
            if (!b)
                return std::nullopt;
            if (b->chave.compare(chave, Qt::CaseInsensitive) == 0)
                return b;
            pos = alinha4(b->fim); // always forward: a block is at least 6 bytes
        }
        return std::nullopt;
    }

    QByteArray valor(const Bloco& b) const {
        return m_r.sliced(b.valor, b.fimValor - b.valor).toByteArray();
    }

private:
    // Does no checking of its own: bloco first makes sure that the 6 header bytes lie inside the
    // resource.
    qsizetype palavra(qsizetype pos) const { return quint8(m_r[pos]) | quint8(m_r[pos + 1]) << 8; }

    QByteArrayView m_r;
    QList<char16_t> m_utf16;
};

std::optional<quint32> primeiraTraducao(QByteArrayView recurso) {
    const auto v = infoversao::consultaValor(recurso, u"\\VarFileInfo\\Translation");
    if (!v || v->size() < 4)
        return std::nullopt;
    // Read as one little-endian number, the first pair has the language in the low 16 bits and the
    // code page in the high ones. Further pairs are not looked at.
    return FonteMemoria(*v).u32(0);
}

void preencheVersao(const QByteArray& recurso, TFileVersionInfo& info) {
    if (recurso.isEmpty())
        return;
    // Without a translation the table of strings cannot be named, so the texts are left alone, but
    // the fixed information below is still read.
    if (const auto traducao = primeiraTraducao(recurso)) {
        // Language 0x0409 with code page 0x04B0 names the table 040904B0. The upper-casing also
        // changes "StringFileInfo", which does no harm because filho ignores letter case.
        const QString base = QStringLiteral("\\StringFileInfo\\%1%2\\")
                                 .arg(*traducao & 0xFFFF, 4, 16, QLatin1Char('0'))
                                 .arg(*traducao >> 16, 4, 16, QLatin1Char('0'))
                                 .toUpper();
        // Pairs each key with the field it fills, so a further text needs one more line here and a
        // larger array size.
        const std::array<std::pair<const char16_t*, QString TFileVersionInfo::*>, 12> valores{{
            {u"CompanyName", &TFileVersionInfo::CompanyName},
            {u"FileDescription", &TFileVersionInfo::FileDescription},
            {u"FileVersion", &TFileVersionInfo::FileVersion},
            {u"InternalName", &TFileVersionInfo::InternalName},
            {u"LegalCopyRight", &TFileVersionInfo::LegalCopyRight},
            {u"LegalTradeMarks", &TFileVersionInfo::LegalTradeMarks},
            {u"OriginalFileName", &TFileVersionInfo::OriginalFileName},
            {u"ProductName", &TFileVersionInfo::ProductName},
            {u"ProductVersion", &TFileVersionInfo::ProductVersion},
            {u"Comments", &TFileVersionInfo::Comments},
            {u"SpecialBuild", &TFileVersionInfo::SpecialBuild},
            {u"PrivateBuild", &TFileVersionInfo::PrivateBuild},
        }};
        for (const auto& [nome, campo] : valores)
            info.*campo = infoversao::valorTexto(recurso, base + QString::fromUtf16(nome))
                              .value_or(QString());
    }
    const auto fixa = infoversao::informacaoFixa(recurso);
    if (!fixa)
        return;
    const auto bandeira = [&](quint32 bit) {
        // A flag counts only if the mask declares it valid too. With mask 0x01 and flags 0x03, the
        // debug flag is set and the pre-release flag is not.
        return (bit & fixa->dwFileFlagsMask & fixa->dwFileFlags) == bit;
    };
    info.IsDebug = bandeira(0x01);
    info.IsPreRelease = bandeira(0x02);
    info.IsPrivateBuild = bandeira(0x08);
    info.IsSpecialBuild = bandeira(0x20);
    info.IsPatched = bandeira(0x04);
    info.IsInfoInferred = bandeira(0x10);
    info.FixedFileType = DescreveTipoArquivo(*fixa);
}

void preencheDaFonte(Fonte& f, TFileVersionInfo& info) {
    const Imagem imagem = inspeciona(f);
    // For anything but a program, info stays exactly as the caller passed it in.
    if (imagem.programa)
        preencheVersao(imagem.recursoVersao, info);
}

} // namespace

namespace infoversao {

Imagem inspecionaImagem(QByteArrayView arquivo) {
    FonteMemoria f(arquivo);
    return inspeciona(f);
}

TFileVersionInfo infoDaImagem(QByteArrayView arquivo) {
    TFileVersionInfo info;
    FonteMemoria f(arquivo);
    preencheDaFonte(f, info);
    return info;
}

std::optional<QByteArray> consultaValor(QByteArrayView recurso, QStringView caminho) {
    const Arvore arvore(recurso);
    auto atual = arvore.raiz();
    if (!atual)
        return std::nullopt;
    // Each part of the path goes one level down. A lone "\\" has no parts, so the loop does
    // nothing and the value is the root's own, the fixed file information.
    for (QStringView parte : caminho.split(u'\\', Qt::SkipEmptyParts)) {
        atual = arvore.filho(*atual, parte);
        if (!atual)
            return std::nullopt;
    }
    return arvore.valor(*atual);
}

std::optional<TVSFixedFileInfo> informacaoFixa(QByteArrayView recurso) {
    const auto v = consultaValor(recurso, u"\\");
    // The structure is 13 fields of 4 bytes, so after this check the reads in the loop cannot
    // fail.
    if (!v || v->size() < 52)
        return std::nullopt;
    FonteMemoria m(*v);
    std::array<quint32, 13> c{};
    for (size_t i = 0; i < c.size(); ++i)
        c[i] = *m.u32(i * 4);
    if (c[0] != 0xFEEF04BD)
        return std::nullopt;
    return TVSFixedFileInfo{c[0], c[1], c[2], c[3],  c[4],  c[5], c[6],
                            c[7], c[8], c[9], c[10], c[11], c[12]};
}

std::optional<QString> valorTexto(QByteArrayView recurso, QStringView caminho) {
    const auto v = consultaValor(recurso, caminho);
    if (!v)
        return std::nullopt;
    QString texto;
    // The text ends at the first NUL or at the end of the value, whichever comes first, and an odd
    // last byte is ignored.
    for (qsizetype i = 0; i + 1 < v->size(); i += 2) {
        const char16_t c = char16_t(quint8(v->at(i)) | quint8(v->at(i + 1)) << 8);
        if (c == 0)
            break;
        texto.append(QChar(c));
    }
    return texto;
}

} // namespace infoversao

void LeInfoVersao(const QString& FileName, TFileVersionInfo& Info) {
    // Cleared before anything can return, so a reused record never keeps values from an earlier
    // file.
    Info = TFileVersionInfo();
    const QFileInfo fi(FileName);
    if (!fi.exists())
        return;
    QString tipo = QMimeDatabase().mimeTypeForFile(fi).comment();
    if (const qsizetype nul = tipo.indexOf(QChar(0)); nul >= 0)
        tipo.truncate(nul);
    // At most 80 UTF-16 units are kept. If the 80th is the first half of a surrogate pair, the cut
    // comes one earlier so that the pair is not split.
    if (tipo.size() > 80)
        tipo.truncate(tipo.at(79).isHighSurrogate() ? 79 : 80);
    // Stored before the file is opened, so a file that cannot be read, or is no program, still
    // gets its type.
    Info.ShellFileType = tipo;

    // Only a regular file is opened: a pipe or a device would block or never end.
    if (!fi.isFile())
        return;
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        return;
    // The source refers to f and moves its read position, so f has to stay open until the
    // inspection is done.
    FonteArquivo fonte(f);
    preencheDaFonte(fonte, Info);
}

QString VersaoArquivo(const QString& FileName) {
    // Goes through the full inspection, so the result is empty for a missing file, for one that is
    // not a program and for a program without this text.
    TFileVersionInfo info;
    LeInfoVersao(FileName, info);
    return info.FileVersion;
}

QString DescreveTipoArquivo(const TVSFixedFileInfo& Info) {
    static const char* const drivers[] = {
        "Unknown Driver",    "Printer Driver", "Keyboard Driver",      "Language Driver",
        "Display Driver",    "Mouse Driver",   "Network Driver",       "System Driver",
        "InstallableDriver", "Sound Driver",   "Communications Driver"};
    static const char* const fontes[] = {"Unknown Font", "Raster Font", "Vector Font",
                                         "Truetype Font"};
    const quint32 sub = Info.dwFileSubtype;
    switch (Info.dwFileType) {
    case 0:
        return QStringLiteral("Unknown");
    case 1:
        return QStringLiteral("Application");
    case 2:
        return QStringLiteral("DLL");
    case 3:
        // A subtype beyond the table gives an empty text, as does a file type without a case
        // below.
        return sub < std::size(drivers) ? QString::fromLatin1(drivers[sub]) : QString();
    case 4:
        return sub < std::size(fontes) ? QString::fromLatin1(fontes[sub]) : QString();
    case 5:
        // The subtype is shown here as a number of at least eight hexadecimal digits: 0x1A becomes
        // 0000001A.
        return QStringLiteral("Virtual Defice Identifier = %1")
            .arg(QString::number(sub, 16).toUpper().rightJustified(8, u'0'));
    case 7:
        return QStringLiteral("Static-link Library");
    default:
        return QString();
    }
}

} // namespace vr
