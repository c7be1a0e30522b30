// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spelling/listapessoal.h"

#include "core/error.h"
#include "core/text/codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

namespace vr::spelling {

namespace {

using Codificacao = ListaPessoal::Codificacao;

QString erroLeitura(const QString& caminho, const QString& porque) {
    return QStringLiteral("Não foi possível ler o dicionário pessoal \"%1\". %2")
        .arg(caminho, porque);
}

QString erroGravacao(const QString& caminho, const QString& porque) {
    return QStringLiteral("Não foi possível gravar o dicionário pessoal \"%1\". %2")
        .arg(caminho, porque);
}

bool utf16(Codificacao c) {
    return c == Codificacao::Utf16Le || c == Codificacao::Utf16Be;
}

QStringConverter::Encoding conversor16(Codificacao c) {
    return c == Codificacao::Utf16Le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
}

// The byte-order mark at the start of the bytes, and its size (0: none).
qsizetype marca(QByteArrayView b, Codificacao& c) {
    if (b.startsWith("\xEF\xBB\xBF")) {
        c = Codificacao::Utf8ComBom;
        return 3;
    }
    if (b.startsWith("\xFF\xFE")) {
        c = Codificacao::Utf16Le;
        return 2;
    }
    if (b.startsWith("\xFE\xFF")) {
        c = Codificacao::Utf16Be;
        return 2;
    }
    return 0;
}

qsizetype tamanhoMarca(Codificacao c) {
    switch (c) {
    case Codificacao::Utf8ComBom:
        return 3;
    case Codificacao::Utf16Le:
    case Codificacao::Utf16Be:
        return 2;
    default:
        return 0;
    }
}

QByteArray bytesMarca(Codificacao c) {
    switch (c) {
    case Codificacao::Utf8ComBom:
        return QByteArray("\xEF\xBB\xBF");
    case Codificacao::Utf16Le:
        return QByteArray("\xFF\xFE");
    case Codificacao::Utf16Be:
        return QByteArray("\xFE\xFF");
    default:
        return {};
    }
}

void insere(QSet<QString>& palavras, QString linha) {
    linha = linha.trimmed();
    if (!linha.isEmpty())
        palavras.insert(std::move(linha));
}

// The words of text bytes (no mark) in a known encoding. For UTF-8, false when the bytes are
// not all UTF-8 (the words are then in doubt).
bool palavrasEm(QByteArrayView texto, Codificacao c, QSet<QString>& palavras,
                const std::atomic<bool>* parar = nullptr) {
    if (utf16(c)) {
        QStringDecoder dec(conversor16(c), QStringConverter::Flag::Stateless);
        const QString s = dec.decode(texto);
        for (QStringView linha : QStringView(s).tokenize(u'\n'))
            insere(palavras, linha.toString());
        return true;
    }
    QStringDecoder dec(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const bool utf8 = c != Codificacao::Windows1252;
    int ateOlhar = 0;
    for (qsizetype de = 0; de < texto.size();) {
        if (parar && ++ateOlhar == 65536) {
            ateOlhar = 0;
            if (parar->load(std::memory_order_relaxed))
                return true;
        }
        qsizetype ate = texto.indexOf('\n', de);
        if (ate < 0)
            ate = texto.size();
        const QByteArrayView linha = texto.sliced(de, ate - de);
        insere(palavras, utf8 ? QString(dec.decode(linha)) : cp1252::decode(linha));
        de = ate + 1;
    }
    return !dec.hasError();
}

// The line break of the first line that has one ("\n" when none has).
QByteArray primeiraQuebra(QByteArrayView texto, Codificacao c) {
    if (utf16(c)) {
        const QString s = QStringDecoder(conversor16(c)).decode(texto.first(
            std::min<qsizetype>(texto.size() & ~qsizetype(1), 64 * 1024)));
        const qsizetype i = s.indexOf(u'\n');
        return i > 0 && s[i - 1] == u'\r' ? QByteArray("\r\n") : QByteArray("\n");
    }
    const qsizetype i = texto.indexOf('\n');
    return i > 0 && texto[i - 1] == '\r' ? QByteArray("\r\n") : QByteArray("\n");
}

QByteArray codifica(const QString& texto, Codificacao c) {
    switch (c) {
    case Codificacao::Utf8:
    case Codificacao::Utf8ComBom:
        return texto.toUtf8();
    case Codificacao::Utf16Le:
    case Codificacao::Utf16Be: {
        QStringEncoder enc(conversor16(c), QStringConverter::Flag::Stateless);
        return enc.encode(texto);
    }
    case Codificacao::Windows1252:
        return cp1252::encode(texto);
    }
    return {};
}

} // namespace

QSet<QString> ListaPessoal::palavrasDe(const QByteArray& bytes, Codificacao* codificacao,
                                       QByteArray* quebra, const std::atomic<bool>* parar) {
    Codificacao c = Codificacao::Utf8;
    const qsizetype inicio = marca(bytes, c);
    const QByteArrayView texto = QByteArrayView(bytes).sliced(inicio);
    QSet<QString> palavras;
    if (!palavrasEm(texto, c, palavras, parar) && c == Codificacao::Utf8) {
        // Not UTF-8 and no mark: a file an editor saved in the system's 8-bit encoding.
        c = Codificacao::Windows1252;
        palavras.clear();
        palavrasEm(texto, c, palavras, parar);
    }
    if (codificacao)
        *codificacao = c;
    if (quebra)
        *quebra = primeiraQuebra(texto, c);
    return palavras;
}

void ListaPessoal::le(QSet<QString>& palavras, const std::atomic<bool>* parar) {
    m_lida = false;
    QFile f(m_caminho);
    if (!f.exists()) {
        palavras.clear();
        m_codificacao = Codificacao::Utf8;
        m_quebra = "\n";
        m_tamanho = 0;
        m_lida = true;
        return;
    }
    if (!f.open(QIODevice::ReadOnly))
        throw Error(erroLeitura(m_caminho, f.errorString()));
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw Error(erroLeitura(m_caminho, f.errorString()));
    palavras = palavrasDe(bytes, &m_codificacao, &m_quebra, parar);
    if (parar && parar->load())
        return; // not read whole: lida() stays false
    // Room for the words of a long session: adding one never has the whole set laid out
    // again on the window's thread.
    palavras.reserve(palavras.size() + 4096);
    m_tamanho = bytes.size();
    m_lida = true;
}

bool ListaPessoal::acrescenta(const QString& palavra, QSet<QString>& palavras) {
    QDir().mkpath(QFileInfo(m_caminho).absolutePath());
    QFile f(m_caminho);
    // Unbuffered: a failing write is seen at the write. Append: two copies adding at once
    // each write at the end as it then is.
    if (!f.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered))
        throw Error(erroGravacao(m_caminho, f.errorString()));
    const qint64 tamanho = f.size();
    const auto le = [&](qint64 de, qint64 n) {
        return f.seek(de) ? f.read(n) : QByteArray();
    };

    if (tamanho != m_tamanho && tamanho > 0) {
        // Changed since it was read: its mark is looked at again (a file replaced by another
        // one); without a mark, the encoding found in the whole of it holds.
        Codificacao c = m_codificacao;
        if (marca(le(0, 3), c) > 0)
            m_codificacao = c;
        else if (tamanhoMarca(m_codificacao) > 0)
            m_codificacao = Codificacao::Utf8;
    }
    const qint64 inicioTexto = tamanhoMarca(m_codificacao);
    const qint64 unidade = utf16(m_codificacao) ? 2 : 1;
    // Half a character at the end: a word written after it would read as other characters.
    if (unidade == 2 && tamanho % 2 != 0)
        throw Error(erroGravacao(m_caminho, QStringLiteral("O arquivo, em UTF-16, termina no "
                                                           "meio de um caractere.")));

    // Words appended since (another running copy): read from where the file ended; when that
    // was inside a line, from the next line on.
    const QByteArray lf = codifica(QStringLiteral("\n"), m_codificacao);
    if (tamanho > m_tamanho) {
        const qint64 de = std::max(m_tamanho, inicioTexto);
        QByteArray novo = le(de, tamanho - de);
        if (de > inicioTexto && le(de - unidade, unidade) != lf) {
            qsizetype i = novo.indexOf(lf);
            while (i >= 0 && i % unidade != 0)
                i = novo.indexOf(lf, i + 1);
            novo = i >= 0 ? novo.sliced(i + unidade) : QByteArray();
        }
        if (!novo.isEmpty()) {
            QSet<QString> novas;
            palavrasEm(novo, m_codificacao, novas);
            palavras.unite(novas);
            if (novas.contains(palavra)) {
                m_tamanho = tamanho;
                return false;
            }
        }
    }

    // The line break the file ends with, or else the one its lines have.
    QByteArray quebra = m_quebra;
    bool precisaQuebra = false;
    if (tamanho > inicioTexto) {
        const qint64 n = std::min<qint64>(2 * unidade, tamanho - inicioTexto);
        const QByteArray fim = le(tamanho - n, n);
        const QByteArray crlf = codifica(QStringLiteral("\r\n"), m_codificacao);
        if (fim.endsWith(crlf))
            quebra = "\r\n";
        else if (fim.endsWith(lf))
            quebra = "\n";
        else
            precisaQuebra = true;
    }
    const QString texto = (precisaQuebra ? QString::fromLatin1(quebra) : QString()) + palavra +
                          QString::fromLatin1(quebra);
    if (m_codificacao == Codificacao::Windows1252 && !cp1252::isRepresentable(texto))
        throw Error(QStringLiteral("A palavra \"%1\" tem caracteres que o dicionário pessoal "
                                   "\"%2\", gravado em Windows-1252, não pode guardar.")
                        .arg(palavra, m_caminho));
    QByteArray bytes = codifica(texto, m_codificacao);
    if (tamanho == 0)
        bytes.prepend(bytesMarca(m_codificacao));

    if (f.write(bytes) != bytes.size()) {
        const QString porque = f.errorString();
        // Nothing of the word stays: a later append starts on a clean line.
        f.resize(tamanho);
        throw Error(erroGravacao(m_caminho, porque));
    }
    m_tamanho = tamanho + bytes.size();
    m_quebra = quebra;
    return true;
}

} // namespace vr::spelling
