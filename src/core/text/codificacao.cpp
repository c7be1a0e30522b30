// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/codificacao.h"

#include "core/text/arquivopainel.h"
#include "core/text/codec_p.h"

#include <QString>
#include <QStringDecoder>

#include <array>

namespace vr::codificacao {

namespace {

using cp1252::detail::skipPrintableAscii;

constexpr QByteArrayView kBomUtf8("\xEF\xBB\xBF", 3);
constexpr QByteArrayView kBomUtf16LE("\xFF\xFE", 2);
constexpr QByteArrayView kBomUtf16BE("\xFE\xFF", 2);
constexpr char kSubstituto[] = "\xEF\xBF\xBD"; // U+FFFD in UTF-8

QByteArrayView marcaDe(Codificacao c) {
    switch (c) {
    case Codificacao::Utf8Bom:
        return kBomUtf8;
    case Codificacao::Utf16LE:
        return kBomUtf16LE;
    case Codificacao::Utf16BE:
        return kBomUtf16BE;
    case Codificacao::Windows1252:
    case Codificacao::Utf8:
        break;
    }
    return {};
}

// The bytes after the format's byte-order mark, when the file has one.
QByteArrayView semMarca(QByteArrayView bytes, Codificacao c) {
    const QByteArrayView marca = marcaDe(c);
    return !marca.isEmpty() && bytes.startsWith(marca) ? bytes.sliced(marca.size()) : bytes;
}

bool utf16(Codificacao c) {
    return c == Codificacao::Utf16LE || c == Codificacao::Utf16BE;
}

// The length of the well-formed UTF-8 sequence at p (p < end), 0 when it is ill-formed.
int tamanhoSequencia(const unsigned char* p, const unsigned char* end) {
    const unsigned char b0 = *p;
    if (b0 < 0x80)
        return 1;
    int need;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        if (b0 == 0xE0)
            lo = 0xA0; // overlong
        else if (b0 == 0xED)
            hi = 0x9F; // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        if (b0 == 0xF0)
            lo = 0x90; // overlong
        else if (b0 == 0xF4)
            hi = 0x8F; // above U+10FFFF
    } else {
        return 0;
    }
    if (end - p <= need)
        return 0;
    for (int i = 1; i <= need; ++i) {
        if (p[i] < lo || p[i] > hi)
            return 0;
        lo = 0x80;
        hi = 0xBF;
    }
    return need + 1;
}

// The UTF-8 bytes, each ill-formed byte made U+FFFD and every line end (CR LF, a lone CR, a
// lone LF) made `fim`, or the next of `fins` while those last. Counts the ill-formed bytes.
template <class PoeFim>
QByteArray reescreveUtf8(QByteArrayView bytes, PoeFim&& poeFim, qsizetype* invalidos = nullptr) {
    QByteArray out;
    out.reserve(bytes.size() + bytes.size() / 16 + 16);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    qsizetype ruins = 0;
    // Everything between two line ends (or broken bytes) goes out in one copy.
    const auto* trecho = p;
    const auto copiaTrecho = [&] { out.append(reinterpret_cast<const char*>(trecho), p - trecho); };
    while (p < end) {
        p = skipPrintableAscii(p, end);
        if (p == end)
            break;
        const unsigned char b = *p;
        if (b == '\r' || b == '\n') {
            copiaTrecho();
            p += b == '\r' && p + 1 < end && p[1] == '\n' ? 2 : 1;
            poeFim(out);
            trecho = p;
            continue;
        }
        const int n = tamanhoSequencia(p, end);
        if (n == 0) {
            copiaTrecho();
            out.append(kSubstituto, 3);
            ++ruins;
            trecho = ++p;
        } else {
            p += n;
        }
    }
    copiaTrecho();
    if (invalidos)
        *invalidos = ruins;
    return out;
}

void poeFimDe(QByteArray& out, FimLinha f) {
    switch (f) {
    case FimLinha::CrLf:
        out.append("\r\n", 2);
        break;
    case FimLinha::Lf:
        out.append('\n');
        break;
    case FimLinha::Cr:
        out.append('\r');
        break;
    }
}

// The UTF-16 file's code units as text: a lone surrogate and an odd final byte become U+FFFD.
QString decodificaUtf16(QByteArrayView bytes, bool bigEndian, qsizetype* invalidos) {
    const qsizetype unidades = bytes.size() / 2;
    QString texto(unidades + (bytes.size() % 2), Qt::Uninitialized);
    QChar* o = texto.data();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    auto unidade = [&](qsizetype i) {
        const unsigned a = p[2 * i], b = p[2 * i + 1];
        return char16_t(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    qsizetype ruins = 0;
    for (qsizetype i = 0; i < unidades; ++i) {
        const char16_t u = unidade(i);
        if (QChar::isHighSurrogate(u) && i + 1 < unidades &&
            QChar::isLowSurrogate(unidade(i + 1))) {
            *o++ = QChar(u);
            *o++ = QChar(unidade(++i));
        } else if (QChar::isSurrogate(u)) {
            *o++ = QChar(QChar::ReplacementCharacter);
            ++ruins;
        } else {
            *o++ = QChar(u);
        }
    }
    if (bytes.size() % 2) {
        *o++ = QChar(QChar::ReplacementCharacter);
        ++ruins;
    }
    texto.truncate(o - texto.constData());
    if (invalidos)
        *invalidos = ruins;
    return texto;
}

// Finds the line ends of a text of code units (bytes or UTF-16 units): the commonest one, and
// each in order when they are not all alike.
// The next line end at or after p (or end): bytes skip their printable runs at once.
const unsigned char* proximoFim(const unsigned char* p, const unsigned char* end) {
    while (p < end) {
        p = skipPrintableAscii(p, end);
        if (p == end || *p == '\r' || *p == '\n')
            return p;
        ++p;
    }
    return p;
}
const char16_t* proximoFim(const char16_t* p, const char16_t* end) {
    while (p < end && *p != u'\r' && *p != u'\n')
        ++p;
    return p;
}

template <class C> void achaFins(const C* p, const C* end, Formato& f) {
    std::array<qsizetype, 3> conta{};
    QByteArray fins;
    for (; (p = proximoFim(p, end)) < end; ++p) {
        FimLinha fim;
        if (*p == C('\r')) {
            if (p + 1 < end && p[1] == C('\n')) {
                ++p;
                fim = FimLinha::CrLf;
            } else {
                fim = FimLinha::Cr;
            }
        } else if (*p == C('\n')) {
            fim = FimLinha::Lf;
        } else {
            continue;
        }
        fins.append(char(fim));
        ++conta[fim == FimLinha::CrLf ? 0 : fim == FimLinha::Lf ? 1 : 2];
    }
    // Ties go to CR LF, then LF.
    f.fim = conta[0] >= conta[1] && conta[0] >= conta[2] ? FimLinha::CrLf
            : conta[1] >= conta[2]                       ? FimLinha::Lf
                                                         : FimLinha::Cr;
    const qsizetype iguais = conta[f.fim == FimLinha::CrLf ? 0 : f.fim == FimLinha::Lf ? 1 : 2];
    if (iguais == fins.size())
        fins.clear();
    f.fins = fins;
}

// Whether the bytes hold a multi-byte sequence and no ill-formed one.
bool utf8ComAcentos(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    bool multiplo = false;
    while (p < end) {
        p = skipPrintableAscii(p, end);
        if (p == end)
            break;
        const int n = tamanhoSequencia(p, end);
        if (n == 0)
            return false;
        multiplo = multiplo || n > 1;
        p += n;
    }
    return multiplo;
}

// Rewrites the editor text's line ends as the format wants them.
QByteArray comFinsDoArquivo(QByteArrayView editorUtf8, const Formato& f) {
    if (!f.fins.isEmpty()) {
        // Each line keeps its own end only while the lines are the ones the file was read with.
        qsizetype fins = 0;
        const char* p = editorUtf8.data();
        const char* end = p + editorUtf8.size();
        for (; p < end; ++p) {
            if (*p == '\r') {
                if (p + 1 < end && p[1] == '\n')
                    ++p;
                ++fins;
            } else if (*p == '\n') {
                ++fins;
            }
        }
        if (fins == f.fins.size()) {
            qsizetype i = 0;
            return reescreveUtf8(editorUtf8,
                                 [&](QByteArray& out) { poeFimDe(out, FimLinha(f.fins.at(i++))); });
        }
    }
    return reescreveUtf8(editorUtf8, [&](QByteArray& out) { poeFimDe(out, f.fim); });
}

} // namespace

Formato formatoCom(QByteArrayView bytes, Codificacao codificacao) {
    Formato f;
    if (codificacao == Codificacao::Utf8 && bytes.startsWith(kBomUtf8))
        codificacao = Codificacao::Utf8Bom;
    f.codificacao = codificacao;
    const QByteArrayView corpo = semMarca(bytes, codificacao);
    switch (codificacao) {
    case Codificacao::Windows1252:
        break;
    case Codificacao::Utf8:
    case Codificacao::Utf8Bom: {
        const auto* p = reinterpret_cast<const unsigned char*>(corpo.data());
        achaFins(p, p + corpo.size(), f);
        // Counted only where the file may hold them: a valid file is the common case.
        if (!utf8ComAcentos(corpo))
            reescreveUtf8(
                corpo, [](QByteArray&) {}, &f.invalidos);
        break;
    }
    case Codificacao::Utf16LE:
    case Codificacao::Utf16BE: {
        const QString texto =
            decodificaUtf16(corpo, codificacao == Codificacao::Utf16BE, &f.invalidos);
        const auto* u = reinterpret_cast<const char16_t*>(texto.constData());
        achaFins(u, u + texto.size(), f);
        break;
    }
    }
    return f;
}

Formato detecta(QByteArrayView bytes) {
    if (bytes.startsWith(kBomUtf8))
        return formatoCom(bytes, Codificacao::Utf8Bom);
    if (bytes.startsWith(kBomUtf16LE))
        return formatoCom(bytes, Codificacao::Utf16LE);
    if (bytes.startsWith(kBomUtf16BE))
        return formatoCom(bytes, Codificacao::Utf16BE);
    if (utf8ComAcentos(bytes))
        return formatoCom(bytes, Codificacao::Utf8);
    return Formato{};
}

QByteArray paraEditor(QByteArrayView bytes, const Formato& formato) {
    const Codificacao c = formato.codificacao;
    if (c == Codificacao::Windows1252)
        return arquivopainel::toEditorText(bytes);
    const QByteArrayView corpo = semMarca(bytes, c);
    const auto crlf = [](QByteArray& out) { out.append("\r\n", 2); };
    if (utf16(c)) {
        const QString texto = decodificaUtf16(corpo, c == Codificacao::Utf16BE, nullptr);
        return reescreveUtf8(texto.toUtf8(), crlf);
    }
    return reescreveUtf8(corpo, crlf);
}

QByteArray doEditor(QByteArrayView editorUtf8, const Formato& formato) {
    const Codificacao c = formato.codificacao;
    if (c == Codificacao::Windows1252)
        return arquivopainel::fromEditorText(editorUtf8);
    QByteArray utf8 = comFinsDoArquivo(editorUtf8, formato);
    const QByteArrayView marca = marcaDe(c);
    if (!utf16(c)) {
        utf8.prepend(marca.data(), marca.size());
        return utf8;
    }
    // A U+FEFF the text starts with is text here, not a mark to drop.
    QStringDecoder decodifica(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QString texto = decodifica(utf8);
    utf8 = QByteArray();
    QByteArray out(marca.size() + texto.size() * 2, Qt::Uninitialized);
    std::memcpy(out.data(), marca.data(), size_t(marca.size()));
    char* o = out.data() + marca.size();
    const bool be = c == Codificacao::Utf16BE;
    for (const QChar ch : texto) {
        const char16_t u = ch.unicode();
        *o++ = char(be ? u >> 8 : u & 0xFF);
        *o++ = char(be ? u & 0xFF : u >> 8);
    }
    return out;
}

QString textoDoEditor(QByteArrayView editorUtf8) {
    if (!editorUtf8.startsWith(kBomUtf8))
        return QString::fromUtf8(editorUtf8);
    QStringDecoder decodifica(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decodifica(editorUtf8);
}

QString nomeCodificacao(Codificacao codificacao) {
    switch (codificacao) {
    case Codificacao::Windows1252:
        return QStringLiteral("Windows-1252");
    case Codificacao::Utf8:
        return QStringLiteral("UTF-8");
    case Codificacao::Utf8Bom:
        return QStringLiteral("UTF-8 com BOM");
    case Codificacao::Utf16LE:
        return QStringLiteral("UTF-16 LE");
    case Codificacao::Utf16BE:
        return QStringLiteral("UTF-16 BE");
    }
    return {};
}

std::optional<Codificacao> codificacaoDoNome(QStringView nome) {
    for (Codificacao c : {Codificacao::Windows1252, Codificacao::Utf8, Codificacao::Utf8Bom,
                          Codificacao::Utf16LE, Codificacao::Utf16BE})
        if (nome == nomeCodificacao(c))
            return c;
    return std::nullopt;
}

bool guardaTudo(Codificacao codificacao) {
    return codificacao != Codificacao::Windows1252;
}

} // namespace vr::codificacao
