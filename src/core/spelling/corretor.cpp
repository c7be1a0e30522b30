// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spelling/corretor.h"

#include "core/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vr::spelling {

namespace {

// Enough for every word of a long session; past it the answers are simply asked again.
constexpr qsizetype MaxCache = 100'000;

// The two-argument arg fills both places in one pass, so a path that itself contains "%2" is left
// alone.
QString erroLeitura(const QString& caminho, const QString& porque) {
    return QStringLiteral("Não foi possível ler o dicionário pessoal \"%1\". %2")
        .arg(caminho, porque);
}

QString erroGravacao(const QString& caminho, const QString& porque) {
    return QStringLiteral("Não foi possível gravar o dicionário pessoal \"%1\". %2")
        .arg(caminho, porque);
}

// The file's bytes; empty for a missing file.
QByteArray leLista(const QString& caminho) {
    QFile f(caminho);
    if (!f.exists())
        return {};
    if (!f.open(QIODevice::ReadOnly))
        throw Error(erroLeitura(caminho, f.errorString()));
    QByteArray bytes = f.readAll();
    // readAll signals a failure only through error(). Unchecked, a partial read would pass for the
    // whole list, and adicionaAoDicionario would write the shortened list back.
    if (f.error() != QFileDevice::NoError)
        throw Error(erroLeitura(caminho, f.errorString()));
    return bytes;
}

// Trimming also takes off the CR of a CR LF line, and blank lines are dropped. Being a set, the
// result holds a repeated word once and loses the file's order, so additions are made to the raw
// bytes instead.
QSet<QString> palavrasDe(const QByteArray& bytes) {
    QSet<QString> out;
    QByteArrayView v(bytes);
    if (v.startsWith("\xEF\xBB\xBF"))
        v = v.sliced(3);
    for (QByteArrayView linha : QByteArray::fromRawData(v.data(), v.size()).split('\n')) {
        const QString p = QString::fromUtf8(linha).trimmed();
        if (!p.isEmpty())
            out.insert(p);
    }
    return out;
}

// Only the first letter changes: "Casa" gives "casa", but "CASA" gives "cASA", so a word in
// capitals is not matched with its lower-case entry here.
QString primeiraMinuscula(const QString& p) {
    if (p.isEmpty() || !p.front().isUpper())
        return p;
    QString s = p;
    s[0] = s[0].toLower();
    return s;
}

} // namespace

Corretor::Corretor(std::unique_ptr<Dicionario> dicionario) : m_dicionario(std::move(dicionario)) {}

QString Corretor::caminhoListaPessoal(const QString& pastaDoUsuario) {
    return QDir(pastaDoUsuario).filePath(QStringLiteral("DicionarioPessoal.txt"));
}

void Corretor::carregaListaPessoal(const QString& caminho) {
    m_caminhoLista = caminho;
    m_respostas.clear();
    // Emptied before the read, which may throw: a failed load then leaves no words from an earlier
    // list. m_cache can stay, as it holds nothing that depends on the list.
    m_pessoais.clear();
    m_pessoais = palavrasDe(leLista(caminho));
}

// The match works one way: an entry "casa" also accepts "Casa", while an entry "Casa" does not
// accept "casa".
bool Corretor::aceita(const QSet<QString>& conjunto, const QString& palavra) const {
    return !conjunto.isEmpty() &&
           (conjunto.contains(palavra) || conjunto.contains(primeiraMinuscula(palavra)));
}

bool Corretor::correta(const QString& palavra) {
    if (aceita(m_pessoais, palavra) || aceita(m_ignoradas, palavra))
        return true;
    const auto it = m_cache.constFind(palavra);
    if (it != m_cache.constEnd())
        return *it;
    const bool certa = m_dicionario->correta(palavra);
    // Emptied whole rather than entry by entry. This must come before the insert, so that the new
    // answer survives.
    if (m_cache.size() >= MaxCache)
        m_cache.clear();
    m_cache.insert(palavra, certa);
    return certa;
}

QList<Palavra> Corretor::erradas(QByteArrayView linha) {
    QList<Palavra> out;
    paraCadaPalavraAVerificar(linha, [&](const Palavra& p) {
        const QByteArrayView b = p.em(linha);
        // Looked up over the line's own bytes; only a word not seen yet is copied.
        const QByteArray chave = QByteArray::fromRawData(b.data(), b.size());
        auto it = m_respostas.constFind(chave);
        if (it == m_respostas.constEnd()) {
            if (m_respostas.size() >= MaxCache)
                m_respostas.clear();
            // The stored key is a deep copy, because chave only borrows the line's bytes and would
            // dangle once the line is gone. Taking the iterator from insert also replaces one that
            // the clear above made invalid.
            it = m_respostas.insert(QByteArray(b.data(), b.size()),
                                    correta(QString::fromUtf8(b.data(), b.size())));
        }
        if (!*it)
            out.append(p);
    });
    return out;
}

QStringList Corretor::sugestoes(const QString& palavra) {
    return m_dicionario->sugestoes(palavra, MaxSugestoes);
}

void Corretor::ignora(const QString& palavra) {
    const QString p = palavra.trimmed();
    if (!p.isEmpty()) {
        m_ignoradas.insert(p);
        // The word may be remembered as wrong, and correta would not be asked about it again
        // without this.
        m_respostas.clear();
    }
}

void Corretor::adicionaAoDicionario(const QString& palavra) {
    const QString p = palavra.trimmed();
    if (p.isEmpty() || p.contains(u'\n') || p.contains(u'\r'))
        return;
    // Added in memory before the file is touched, so the word counts for this run whichever step
    // below throws.
    m_pessoais.insert(p);
    m_respostas.clear();
    if (m_caminhoLista.isEmpty())
        throw Error(
            QStringLiteral("O dicionário pessoal não foi carregado; a palavra \"%1\" vale só "
                           "até o programa fechar.")
                .arg(p));

    // Reread first: the file may have gained words from another running copy or by hand.
    QByteArray bytes = leLista(m_caminhoLista);
    const QSet<QString> noArquivo = palavrasDe(bytes);
    m_pessoais.unite(noArquivo);
    // The comparison is exact: "Casa" is still appended when the file holds only "casa".
    if (noArquivo.contains(p))
        return;
    // A last line typed without a line break would otherwise merge with the new word: "casa" and
    // "bola" would become "casabola".
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        bytes += '\n';
    bytes += p.toUtf8();
    bytes += '\n';

    // QSaveFile does not create folders, so on a first run the list's folder has to exist before
    // the open.
    QDir().mkpath(QFileInfo(m_caminhoLista).absolutePath());
    QSaveFile f(m_caminhoLista);
    // Unbuffered: a failing write is seen at the write, not hidden until commit.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw Error(erroGravacao(m_caminhoLista, f.errorString()));
    if (f.write(bytes) != bytes.size()) {
        const QString porque = f.errorString();
        f.cancelWriting();
        throw Error(erroGravacao(m_caminhoLista, porque));
    }
    // Until commit renames the temporary file over it, the old list is untouched.
    if (!f.commit())
        throw Error(erroGravacao(m_caminhoLista, f.errorString()));
}

} // namespace vr::spelling
