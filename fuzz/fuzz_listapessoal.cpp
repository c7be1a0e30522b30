// SPDX-License-Identifier: GPL-3.0-or-later
// The translator's word list: whatever a file holds, it is read without failing, and a word
// appended leaves every byte of it in place and reads back with all the words it had. When the
// append is refused (a character the file's 8-bit encoding cannot write, a UTF-16 file cut in
// the middle of a character) the file is left exactly as it was.
//
// Input: one byte choosing the word, then the file's bytes.
#include "fuzz_common.h"

#include "core/error.h"
#include "core/spelling/listapessoal.h"
#include "core/text/codec.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using vr::spelling::ListaPessoal;

const QString& caminho() {
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("DicionarioPessoal.txt"));
    return path;
}

QByteArray le(const QString& p) {
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Entrada in(data, size);
    static const QString palavras[] = {QStringLiteral("palavra"), QString::fromUtf8("ação"),
                                       QString::fromUtf8("Erdős"), QString::fromUtf8("日本")};
    const QString palavra = palavras[in.byte() % 4];
    const QByteArray bytes = in.resto();
    {
        QFile f(caminho());
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(f.write(bytes) == bytes.size());
    }
    ListaPessoal::Codificacao codificacao;
    const QSet<QString> antes = ListaPessoal::palavrasDe(bytes, &codificacao);

    ListaPessoal lista(caminho());
    QSet<QString> lidas;
    lista.le(lidas);
    FUZZ_CHECK(lidas == antes);
    FUZZ_CHECK(lista.codificacao() == codificacao);

    const bool utf16 = codificacao == ListaPessoal::Codificacao::Utf16Le ||
                       codificacao == ListaPessoal::Codificacao::Utf16Be;
    const bool recusa =
        (codificacao == ListaPessoal::Codificacao::Windows1252 &&
         !vr::cp1252::isRepresentable(palavra)) ||
        (utf16 && bytes.size() % 2 != 0);
    try {
        lista.acrescenta(palavra, lidas);
        FUZZ_CHECK(!recusa);
    } catch (const vr::Error&) {
        FUZZ_CHECK(recusa);
        FUZZ_CHECK(le(caminho()) == bytes);
        return 0;
    }
    const QByteArray depois = le(caminho());
    FUZZ_CHECK(depois.startsWith(bytes));
    ListaPessoal::Codificacao novaCodificacao;
    QSet<QString> esperadas = antes;
    esperadas.insert(palavra);
    FUZZ_CHECK(ListaPessoal::palavrasDe(depois, &novaCodificacao) == esperadas);
    // An empty file takes the encoding the list was read with (UTF-8 unless a mark said).
    FUZZ_CHECK(novaCodificacao == codificacao || bytes.isEmpty());
    return 0;
}
