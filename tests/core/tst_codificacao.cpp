// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/arquivopainel.h"
#include "core/text/codificacao.h"

#include <QStringConverter>
#include <QTest>

#include "arquivosteste.h"

using namespace vr;
using namespace vr::codificacao;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(vr::codificacao::Codificacao)
Q_DECLARE_METATYPE(vr::codificacao::FimLinha)

namespace {

// Byte strings with NULs in them, sized by the literal rather than by strlen.
template <size_t N> QByteArray raw(const char (&s)[N]) {
    return QByteArray(s, N - 1);
}

// The text in UTF-16, with or without its byte-order mark.
QByteArray utf16(const QString& texto, bool bigEndian, bool marca = true) {
    QStringEncoder enc(bigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE,
                       marca ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    return enc.encode(texto);
}

} // namespace

class tst_Codificacao : public QObject {
    Q_OBJECT

private slots:
    void detecta_data();
    void detecta();
    void voltaIgual_data();
    void voltaIgual();
    void edicao_data();
    void edicao();
    void malFormados_data();
    void malFormados();
    void escolhida_data();
    void escolhida();
    void textoComecaPorFeff();
    void nomes();
    void textoDeJogo_data();
    void textoDeJogo();
};

void tst_Codificacao::detecta_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Codificacao>("codificacao");
    QTest::addColumn<FimLinha>("fim");
    QTest::addColumn<bool>("misturados");
    const auto W = Codificacao::Windows1252;
    QTest::newRow("empty") << ""_ba << W << FimLinha::CrLf << false;
    QTest::newRow("only ASCII, LF") << "Novo jogo\nSair\n"_ba << W << FimLinha::CrLf << false;
    QTest::newRow("Windows-1252 accents") << "A\xE7o\r\nEsp\xE1"
                                             "da\r\n"_ba
                                          << W << FimLinha::CrLf << false;
    QTest::newRow("invalid UTF-8") << "A\xC3\xA7o \xC3("_ba << W << FimLinha::CrLf << false;
    QTest::newRow("UTF-8 cut off at the end")
        << "A\xC3\xA7o \xE2\x82"_ba << W << FimLinha::CrLf << false;
    QTest::newRow("overlong UTF-8") << "A\xC3\xA7o \xC0\xAF"_ba << W << FimLinha::CrLf << false;
    QTest::newRow("encoded surrogate")
        << "A\xC3\xA7o \xED\xA0\x80"_ba << W << FimLinha::CrLf << false;
    QTest::newRow("UTF-8, LF") << "A\xC3\xA7o\nFim\n"_ba << Codificacao::Utf8 << FimLinha::Lf
                               << false;
    QTest::newRow("UTF-8, CR") << "A\xC3\xA7o\rFim\r"_ba << Codificacao::Utf8 << FimLinha::Cr
                               << false;
    QTest::newRow("UTF-8, four-byte character")
        << "\xF0\x9F\x98\x80"_ba << Codificacao::Utf8 << FimLinha::CrLf << false;
    QTest::newRow("UTF-8 mark, only ASCII") << "\xEF\xBB\xBF"
                                               "abc\r\n"_ba
                                            << Codificacao::Utf8Bom << FimLinha::CrLf << false;
    QTest::newRow("UTF-8 mark alone")
        << "\xEF\xBB\xBF"_ba << Codificacao::Utf8Bom << FimLinha::CrLf << false;
    QTest::newRow("UTF-16 LE mark")
        << utf16(u"Aço\n"_s, false) << Codificacao::Utf16LE << FimLinha::Lf << false;
    QTest::newRow("UTF-16 BE mark")
        << utf16(u"Aço\r\n"_s, true) << Codificacao::Utf16BE << FimLinha::CrLf << false;
    QTest::newRow("UTF-8, mixed ends, LF commonest")
        << "\xC3\xA1\na\r\nb\nc\n"_ba << Codificacao::Utf8 << FimLinha::Lf << true;
    QTest::newRow("UTF-16, mixed ends")
        << utf16(u"á\r\nb\rc\r"_s, false) << Codificacao::Utf16LE << FimLinha::Cr << true;
}

void tst_Codificacao::detecta() {
    QFETCH(QByteArray, bytes);
    QFETCH(Codificacao, codificacao);
    QFETCH(FimLinha, fim);
    QFETCH(bool, misturados);
    const Formato f = codificacao::detecta(bytes);
    QCOMPARE(f.codificacao, codificacao);
    if (codificacao != Codificacao::Windows1252) {
        QCOMPARE(f.fim, fim);
        QCOMPARE(!f.fins.isEmpty(), misturados);
    }
    QCOMPARE(f.invalidos, 0);
}

// Read and written back untouched: the very same bytes, and the editor text as expected.
void tst_Codificacao::voltaIgual_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("editor");
    QTest::newRow("empty") << ""_ba
                           << ""_ba;
    QTest::newRow("ASCII, CR LF") << "Novo jogo\r\nSair"_ba
                                  << "Novo jogo\r\nSair"_ba;
    QTest::newRow("Windows-1252, CR LF") << "A\xE7o\r\n"_ba
                                         << "A\xC3\xA7o\r\n"_ba;
    QTest::newRow("UTF-8, LF, final end") << "A\xC3\xA7o\nFim\n"_ba
                                          << "A\xC3\xA7o\r\nFim\r\n"_ba;
    QTest::newRow("UTF-8, LF, no final end") << "A\xC3\xA7o\nFim"_ba
                                             << "A\xC3\xA7o\r\nFim"_ba;
    QTest::newRow("UTF-8, CR LF") << "A\xC3\xA7o\r\nFim\r\n"_ba
                                  << "A\xC3\xA7o\r\nFim\r\n"_ba;
    QTest::newRow("UTF-8, CR") << "A\xC3\xA7o\rFim\r"_ba
                               << "A\xC3\xA7o\r\nFim\r\n"_ba;
    QTest::newRow("UTF-8, blank lines") << "\xC3\xA1\n\n\n"_ba
                                        << "\xC3\xA1\r\n\r\n\r\n"_ba;
    QTest::newRow("UTF-8, LF CR is two ends") << "\xC3\xA1\n\rb"_ba
                                              << "\xC3\xA1\r\n\r\nb"_ba;
    QTest::newRow("UTF-8, mixed ends") << "\xC3\xA1\na\r\nb\rc\nd"_ba
                                       << "\xC3\xA1\r\na\r\nb\r\nc\r\nd"_ba;
    QTest::newRow("UTF-8, NUL and tab") << raw("\xC3\xA1\0\tb\n") << raw("\xC3\xA1\0\tb\r\n");
    QTest::newRow("UTF-8, beyond Windows-1252")
        << "\xE4\xB8\xAD \xF0\x9F\x98\x80 \xE2\x82\xAC\n"_ba
        << "\xE4\xB8\xAD \xF0\x9F\x98\x80 \xE2\x82\xAC\r\n"_ba;
    QTest::newRow("UTF-8 mark, LF") << "\xEF\xBB\xBF"
                                       "A\xC3\xA7o\nFim\n"_ba
                                    << "A\xC3\xA7o\r\nFim\r\n"_ba;
    QTest::newRow("UTF-8 mark, CR LF, no final end") << "\xEF\xBB\xBF"
                                                        "abc\r\ndef"_ba
                                                     << "abc\r\ndef"_ba;
    QTest::newRow("UTF-8 mark alone") << "\xEF\xBB\xBF"_ba
                                      << ""_ba;
    QTest::newRow("UTF-8 mark twice") << "\xEF\xBB\xBF\xEF\xBB\xBF"
                                         "a"_ba
                                      << "\xEF\xBB\xBF"
                                         "a"_ba;
    QTest::newRow("UTF-16 LE, CR LF")
        << utf16(u"Aço\r\nFim\r\n"_s, false) << "A\xC3\xA7o\r\nFim\r\n"_ba;
    QTest::newRow("UTF-16 BE, LF, no final end")
        << utf16(u"Aço\nFim"_s, true) << "A\xC3\xA7o\r\nFim"_ba;
    QTest::newRow("UTF-16 LE, surrogate pair")
        << utf16(u"😀\n"_s, false) << "\xF0\x9F\x98\x80\r\n"_ba;
    QTest::newRow("UTF-16 LE, mark alone") << "\xFF\xFE"_ba
                                           << ""_ba;
    QTest::newRow("UTF-16 LE, text starting with U+FEFF") << "\xFF\xFE\xFF\xFE"
                                                             "a\x00\n\x00"_ba
                                                          << "\xEF\xBB\xBF"
                                                             "a\r\n"_ba;
    QTest::newRow("UTF-16 BE, mixed ends")
        << utf16(u"a\nb\r\nc\rd\n"_s, true) << "a\r\nb\r\nc\r\nd\r\n"_ba;
}

void tst_Codificacao::voltaIgual() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, editor);
    const Formato f = codificacao::detecta(bytes);
    QCOMPARE(paraEditor(bytes, f), editor);
    QCOMPARE(doEditor(editor, f), bytes);
}

// What a save writes after the text changed: the lines that did not change stay as they were,
// with their ends; new lines take the file's own end, never the editor's CR LF.
void tst_Codificacao::edicao_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("editor");
    QTest::addColumn<QByteArray>("gravado");
    QTest::newRow("UTF-8, LF, a line changed") << "Espada\nA\xC3\xA7o\nFim\n"_ba
                                               << "Espada\r\nA\xC3\xA7o temperado\r\nFim\r\n"_ba
                                               << "Espada\nA\xC3\xA7o temperado\nFim\n"_ba;
    QTest::newRow("UTF-8, LF, a line added") << "A\xC3\xA7o\nFim\n"_ba
                                             << "A\xC3\xA7o\r\nnova\r\nFim\r\n"_ba
                                             << "A\xC3\xA7o\nnova\nFim\n"_ba;
    QTest::newRow("UTF-8, LF, final end taken away") << "A\xC3\xA7o\nFim\n"_ba
                                                     << "A\xC3\xA7o\r\nFim"_ba
                                                     << "A\xC3\xA7o\nFim"_ba;
    QTest::newRow("UTF-8, LF, pasted lone ends") << "A\xC3\xA7o\n"_ba
                                                 << "a\rb\nc\r\n"_ba
                                                 << "a\nb\nc\n"_ba;
    QTest::newRow("UTF-8 mark, CR LF, characters beyond Windows-1252")
        << "\xEF\xBB\xBF"
           "A\xC3\xA7o\r\n"_ba
        << "\xE2\x80\x9C\xE4\xB8\xAD\xE2\x80\x9D\r\n"_ba
        << "\xEF\xBB\xBF\xE2\x80\x9C\xE4\xB8\xAD\xE2\x80\x9D\r\n"_ba;
    QTest::newRow("UTF-8, mixed ends, same lines edited") << "\xC3\xA1\na\r\nb\rc"_ba
                                                          << "\xC3\xA9\r\nA\r\nB\r\nc"_ba
                                                          << "\xC3\xA9\nA\r\nB\rc"_ba;
    QTest::newRow("UTF-8, mixed ends, a line added: the commonest end")
        << "\xC3\xA1\na\nb\r\nc"_ba
        << "\xC3\xA1\r\na\r\nnova\r\nb\r\nc"_ba
        << "\xC3\xA1\na\nnova\nb\nc"_ba;
    QTest::newRow("UTF-16 LE, LF, edited")
        << utf16(u"Aço\nFim\n"_s, false) << "A\xC3\xA7o \xE4\xB8\xAD \xF0\x9F\x98\x80\r\nFim\r\n"_ba
        << utf16(u"Aço 中 😀\nFim\n"_s, false);
    QTest::newRow("UTF-16 BE, CR LF, a line added")
        << utf16(u"Aço\r\n"_s, true) << "A\xC3\xA7o\r\nnova\r\n"_ba
        << utf16(u"Aço\r\nnova\r\n"_s, true);
    QTest::newRow("emptied UTF-8 mark file keeps its mark") << "\xEF\xBB\xBF"
                                                               "a\n"_ba
                                                            << ""_ba
                                                            << "\xEF\xBB\xBF"_ba;
    // Windows-1252 writes as it always has: CR LF everywhere, '?' for what it cannot hold.
    QTest::newRow("Windows-1252, LF file, edited") << "A\xE7o\nFim\n"_ba
                                                   << "A\xC3\xA7o \xE4\xB8\xAD\r\nFim\r\n"_ba
                                                   << "A\xE7o ?\r\nFim\r\n"_ba;
}

void tst_Codificacao::edicao() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, editor);
    QFETCH(QByteArray, gravado);
    QCOMPARE(doEditor(editor, codificacao::detecta(bytes)), gravado);
}

// A file that has the mark of an encoding but breaks it: it opens in that encoding, each broken
// sequence shown as U+FFFD and counted, so the pane can say so.
void tst_Codificacao::malFormados_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("editor");
    QTest::addColumn<qsizetype>("invalidos");
    QTest::newRow("UTF-8 mark, a Windows-1252 byte") << "\xEF\xBB\xBF"
                                                        "A\xE7o\n"_ba
                                                     << "A\xEF\xBF\xBDo\r\n"_ba << qsizetype(1);
    QTest::newRow("UTF-8 mark, cut-off sequence then a line end")
        << "\xEF\xBB\xBF"
           "a\xE2\x82\r\n"_ba
        << "a\xEF\xBF\xBD\xEF\xBF\xBD\r\n"_ba << qsizetype(2);
    QTest::newRow("UTF-16 LE, odd final byte") << utf16(u"a\n"_s, false) + "x"_ba
                                               << "a\r\n\xEF\xBF\xBD"_ba << qsizetype(1);
    QTest::newRow("UTF-16 LE, lone surrogate") << "\xFF\xFE"
                                                  "a\x00\x00\xD8"
                                                  "b\x00"_ba
                                               << "a\xEF\xBF\xBD"
                                                  "b"_ba
                                               << qsizetype(1);
    QTest::newRow("UTF-16 BE, low surrogate first")
        << "\xFE\xFF\xDC\x00\xD8\x3D"_ba
        << "\xEF\xBF\xBD\xEF\xBF\xBD"_ba << qsizetype(2);
}

void tst_Codificacao::malFormados() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, editor);
    QFETCH(qsizetype, invalidos);
    const Formato f = codificacao::detecta(bytes);
    QCOMPARE(f.invalidos, invalidos);
    const QByteArray texto = paraEditor(bytes, f);
    QCOMPARE(texto, editor);
    // What a save writes reads back the same, with nothing broken left.
    const QByteArray gravado = doEditor(texto, f);
    const Formato relido = codificacao::detecta(gravado);
    QCOMPARE(relido.codificacao, f.codificacao);
    QCOMPARE(relido.invalidos, 0);
    QCOMPARE(paraEditor(gravado, relido), texto);
}

// The encoding the user chose over the guess.
void tst_Codificacao::escolhida_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Codificacao>("escolhida");
    QTest::addColumn<Codificacao>("codificacao");
    QTest::addColumn<QByteArray>("editor");
    QTest::addColumn<QByteArray>("gravado");
    QTest::newRow("UTF-8 read as Windows-1252")
        << "A\xC3\xA7o\n"_ba << Codificacao::Windows1252 << Codificacao::Windows1252
        << "A\xC3\x83\xC2\xA7o\r\n"_ba
        << "A\xC3\xA7o\r\n"_ba;
    QTest::newRow("UTF-8 that happens to be valid, read as Windows-1252")
        << "\xC3\xA9"_ba << Codificacao::Windows1252 << Codificacao::Windows1252
        << "\xC3\x83\xC2\xA9"_ba
        << "\xC3\xA9"_ba;
    QTest::newRow("ASCII file read as UTF-8 keeps its LF")
        << "abc\ndef\n"_ba << Codificacao::Utf8 << Codificacao::Utf8 << "abc\r\ndef\r\n"_ba
        << "abc\ndef\n"_ba;
    QTest::newRow("UTF-8 over a file with the mark is UTF-8 with it")
        << "\xEF\xBB\xBF"
           "a\n"_ba
        << Codificacao::Utf8 << Codificacao::Utf8Bom << "a\r\n"_ba
        << "\xEF\xBB\xBF"
           "a\n"_ba;
    QTest::newRow("UTF-8 with mark chosen for a file without: a save adds it")
        << "\xC3\xA1\n"_ba << Codificacao::Utf8Bom << Codificacao::Utf8Bom << "\xC3\xA1\r\n"_ba
        << "\xEF\xBB\xBF\xC3\xA1\n"_ba;
    QTest::newRow("UTF-16 LE without its mark")
        << utf16(u"Aço\n"_s, false, false) << Codificacao::Utf16LE << Codificacao::Utf16LE
        << "A\xC3\xA7o\r\n"_ba << utf16(u"Aço\n"_s, false);
    QTest::newRow("UTF-16 BE chosen over LE bytes")
        << "\xFF\xFE"
           "a\x00"_ba
        << Codificacao::Utf16BE << Codificacao::Utf16BE << "\xEF\xBF\xBE\xE6\x84\x80"_ba
        << "\xFE\xFF\xFF\xFE"
           "a\x00"_ba;
}

void tst_Codificacao::escolhida() {
    QFETCH(QByteArray, bytes);
    QFETCH(Codificacao, escolhida);
    QFETCH(Codificacao, codificacao);
    QFETCH(QByteArray, editor);
    QFETCH(QByteArray, gravado);
    const Formato f = formatoCom(bytes, escolhida);
    QCOMPARE(f.codificacao, codificacao);
    QCOMPARE(paraEditor(bytes, f), editor);
    QCOMPARE(doEditor(editor, f), gravado);
}

// A U+FEFF at the start of the text (a file with its mark twice, as some tools write them) is a
// character of the text, kept when the editor's bytes become text and back.
void tst_Codificacao::textoComecaPorFeff() {
    const QByteArray bytes = "\xEF\xBB\xBF\xEF\xBB\xBF"
                             "a\n"_ba;
    const Formato f = codificacao::detecta(bytes);
    const QByteArray editor = paraEditor(bytes, f);
    const QString texto = textoDoEditor(editor);
    QCOMPARE(texto, u"\uFEFFa\r\n"_s);
    QCOMPARE(doEditor(texto.toUtf8(), f), bytes);
    QCOMPARE(textoDoEditor("b\xEF\xBB\xBF"_ba), u"b\uFEFF"_s);
    QCOMPARE(textoDoEditor("\xEF\xBB\xBF\xEF\xBB\xBF"
                           "c"_ba),
             u"\uFEFF\uFEFFc"_s);
}

// Each encoding is found again by the name the user sees (a setting keeps that name).
void tst_Codificacao::nomes() {
    for (const Codificacao c : {Codificacao::Windows1252, Codificacao::Utf8, Codificacao::Utf8Bom,
                                Codificacao::Utf16LE, Codificacao::Utf16BE})
        QCOMPARE(codificacaoDoNome(nomeCodificacao(c)), std::optional(c));
    QCOMPARE(codificacaoDoNome(u""), std::nullopt);
    QCOMPARE(codificacaoDoNome(u"utf-8"), std::nullopt);
}

// A real game's Brazilian Portuguese file in each of the encodings games write: it opens as the
// text the Windows-1252 file of the same lines shows, and a save of it gives back its bytes.
void tst_Codificacao::textoDeJogo_data() {
    QTest::addColumn<Codificacao>("codificacao");
    QTest::addColumn<bool>("crlf");
    QTest::newRow("UTF-8, LF") << Codificacao::Utf8 << false;
    QTest::newRow("UTF-8, CR LF") << Codificacao::Utf8 << true;
    QTest::newRow("UTF-8 mark, LF") << Codificacao::Utf8Bom << false;
    QTest::newRow("UTF-16 LE, CR LF") << Codificacao::Utf16LE << true;
    QTest::newRow("UTF-16 BE, LF") << Codificacao::Utf16BE << false;
}

void tst_Codificacao::textoDeJogo() {
    QFETCH(Codificacao, codificacao);
    QFETCH(bool, crlf);
    const QByteArray original =
        teste::lerArquivo(QStringLiteral(VELARUNE_TEST_DATA "/jogos/wesnoth_utf8_BR.txt"));
    const QByteArray esperado = arquivopainel::toEditorText(
        teste::lerArquivo(QStringLiteral(VELARUNE_TEST_DATA "/jogos/wesnoth_BR.txt")));
    QVERIFY(original.count('\n') > 2000);

    QString texto = QString::fromUtf8(original);
    if (crlf)
        texto.replace(u'\n', u"\r\n"_s);
    QByteArray bytes;
    switch (codificacao) {
    case Codificacao::Utf8:
        bytes = texto.toUtf8();
        break;
    case Codificacao::Utf8Bom:
        bytes = "\xEF\xBB\xBF"_ba + texto.toUtf8();
        break;
    default:
        bytes = utf16(texto, codificacao == Codificacao::Utf16BE);
    }

    const Formato f = codificacao::detecta(bytes);
    QCOMPARE(f.codificacao, codificacao);
    QCOMPARE(f.fim, crlf ? FimLinha::CrLf : FimLinha::Lf);
    const QByteArray editor = paraEditor(bytes, f);
    QCOMPARE(editor, esperado);
    QCOMPARE(doEditor(editor, f), bytes);
}

QTEST_APPLESS_MAIN(tst_Codificacao)
#include "tst_codificacao.moc"
