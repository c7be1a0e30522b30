// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/checks/avisosignorados.h"

#include "core/error.h"
#include "core/text/arquivojson.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QtEndian>

#include <algorithm>

namespace vr::checks {

namespace {

// Keeps, per text file, the set of silenced warnings in a hash that mirrors a JSON file. carrega
// fills the hash, ignora and restaura change it and then have salva write the whole of it, and
// ignorado, filtra and temAlgum only look things up. A path is turned into its key by chave and a
// warning into its string by entrada, so storing and looking up meet only while both go through
// these two. chave remembers the last path, so even the const look-ups write to the object.
const text::ArquivoJson::Textos& textos() {
    static const text::ArquivoJson::Textos t{
        .naoLe = QStringLiteral("Não foi possível ler a lista de avisos ignorados \"%1\". %2"),
        .recusaIlegivel =
            QStringLiteral("A lista de avisos ignorados \"%1\" não pôde ser lida (%2); "
                           "para não apagar os avisos guardados nela, ela não é gravada "
                           "enquanto não puder ser lida. O aviso fica ignorado só até o "
                           "programa fechar."),
        .danificadoCopiado =
            QStringLiteral("A lista de avisos ignorados \"%1\" está danificada (%2). "
                           "Uma cópia dela foi guardada em \"%3\"; ela recomeça "
                           "vazia."),
        .danificadoSemCopia =
            QStringLiteral("A lista de avisos ignorados \"%1\" está danificada (%2) "
                           "e não pôde ser copiada para \"%3\"; ela não será "
                           "gravada, para que nada do que guarda se perca."),
        .naoEhDoFormato = QStringLiteral("não é uma lista de avisos ignorados"),
        .erroVersaoNova = QStringLiteral("A lista de avisos ignorados \"%1\" foi gravada por uma "
                                         "versão mais nova do programa e não será usada."),
        .recusaVersaoNova = QStringLiteral("A lista de avisos ignorados \"%1\" foi gravada por uma "
                                           "versão mais nova do programa e não será alterada."),
        .naoGrava =
            QStringLiteral("Não foi possível gravar a lista de avisos ignorados \"%1\". %2"),
    };
    return t;
}

} // namespace

// The name and the 1 are what the header's example shows as "formato" and "versao".
AvisosIgnorados::AvisosIgnorados(QString caminho)
    : m_arquivo(std::move(caminho), QStringLiteral("velarune-avisos-ignorados"), 1, textos()) {}

QString AvisosIgnorados::caminhoAoLadoDe(const QString& configFile) {
    return QFileInfo(configFile).dir().filePath(QStringLiteral("AvisosIgnorados.json"));
}

QString AvisosIgnorados::chaveArquivo(const QString& arquivo) {
    if (arquivo.isEmpty())
        return {};
    // canonicalFilePath is empty for a file that does not exist. cleanPath then tidies the
    // absolute path as text, without following symbolic links.
    const QFileInfo info(arquivo);
    const QString canonico = info.canonicalFilePath();
    return canonico.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonico;
}

// Gives the check's name, a colon and 40 hex digits. Stored lists hold these strings, so a change
// to the name, the digest or the order of its parts leaves older entries unmatched.
QString AvisosIgnorados::entrada(Verificacao v, QByteArrayView pt, QByteArrayView en) {
    // The English line's length goes first, so no split of the same bytes between the two
    // lines gives the same digest.
    QCryptographicHash h(QCryptographicHash::Sha1);
    // The byte order is fixed so that a list gives the same digests on another machine. English
    // "ab" with Portuguese "c" and English "a" with Portuguese "bc" both feed "abc", but their
    // lengths, 2 and 1, differ.
    const quint64 tamanho = qToLittleEndian(quint64(en.size()));
    h.addData(QByteArrayView(reinterpret_cast<const char*>(&tamanho), sizeof tamanho));
    h.addData(en);
    h.addData(pt);
    return nomeVerificacao(v) + u':' + QString::fromLatin1(h.result().toHex());
}

// The reference returned is to the cached key, which changes when another path is asked for.
const QString& AvisosIgnorados::chave(const QString& arquivo) const {
    if (m_ultimaChave.isEmpty() || arquivo != m_ultimoArquivo) {
        m_ultimoArquivo = arquivo;
        m_ultimaChave = chaveArquivo(arquivo);
    }
    return m_ultimaChave;
}

void AvisosIgnorados::carrega() {
    m_porArquivo.clear();
    // The hash is already clear here, so a missing file or a throw from le leaves an empty list.
    const std::optional<QJsonObject> raiz = m_arquivo.le();
    if (!raiz)
        return;
    // Drops the entries taken so far and hands back the exception for the caller to throw, so a
    // half-read list is not kept.
    const auto estragada = [&](const QString& porque) {
        m_porArquivo.clear();
        return m_arquivo.danificado(porque);
    };
    const QJsonValue arquivos = raiz->value(u"arquivos");
    if (!arquivos.isObject())
        throw estragada(QStringLiteral("falta a lista de arquivos"));
    const QJsonObject porArquivo = arquivos.toObject();
    for (auto it = porArquivo.begin(); it != porArquivo.end(); ++it) {
        if (!it.value().isArray()) {
            throw estragada(QStringLiteral("a entrada de \"%1\" não é uma lista").arg(it.key()));
        }
        QSet<QString>& conjunto = m_porArquivo[it.key()];
        for (const QJsonValue& v : it.value().toArray())
            if (v.isString())
                conjunto.insert(v.toString());
        // A path without entries must not stay as a key, because temAlgum looks only at the keys.
        if (conjunto.isEmpty())
            m_porArquivo.remove(it.key());
    }
}

void AvisosIgnorados::salva() const {
    QJsonObject arquivos;
    for (auto it = m_porArquivo.begin(); it != m_porArquivo.end(); ++it) {
        if (it.value().isEmpty())
            continue;
        QStringList entradas(it.value().begin(), it.value().end());
        std::sort(entradas.begin(), entradas.end()); // the same list writes the same bytes
        arquivos.insert(it.key(), QJsonArray::fromStringList(entradas));
    }
    QJsonObject raiz;
    raiz.insert(u"arquivos", arquivos);
    m_arquivo.grava(raiz);
}

bool AvisosIgnorados::ignorado(const QString& arquivo, Verificacao v, QByteArrayView pt,
                               QByteArrayView en) const {
    const auto it = m_porArquivo.constFind(chave(arquivo));
    return it != m_porArquivo.constEnd() && it->contains(entrada(v, pt, en));
}

Verificacoes AvisosIgnorados::filtra(const QString& arquivo, Verificacoes falhas, QByteArrayView pt,
                                     QByteArrayView en) const {
    if (falhas == 0)
        return 0;
    // With nothing silenced for the file, the answer comes before a digest is computed.
    const auto it = m_porArquivo.constFind(chave(arquivo));
    if (it == m_porArquivo.constEnd())
        return falhas;
    // ignora and restaura walk this same list of checks; a new check has to be added to the three
    // of them. If Numeros and Pontuacao failed and Numeros is silenced, Pontuacao alone is
    // returned.
    for (Verificacao v : {Marcadores, Numeros, Brancos, Pontuacao, Comprimento, TermosGlossario})
        if ((falhas & v) && it->contains(entrada(v, pt, en)))
            falhas &= ~Verificacoes(v);
    return falhas;
}

void AvisosIgnorados::releSePreciso() {
    if (!m_arquivo.releAntes())
        return;
    // The file could not be read before: read it now (it may have been mended), keeping this
    // run's entries on top of it. Still unreadable, the save refuses as before.
    QHash<QString, QSet<QString>> desteUso = std::move(m_porArquivo);
    try {
        carrega();
    } catch (const Error&) {
    }
    // If carrega threw, the hash is empty and this puts back just this run's entries; otherwise
    // both sets are joined.
    for (auto it = desteUso.begin(); it != desteUso.end(); ++it)
        m_porArquivo[it.key()].unite(it.value());
}

void AvisosIgnorados::ignora(const QString& arquivo, Verificacoes verificacoes, QByteArrayView pt,
                             QByteArrayView en) {
    if (arquivo.isEmpty())
        return; // a pane without a file has nothing to key a lasting silence by
    // Has to come before the set is fetched, since it may replace the whole hash and leave the
    // reference dangling.
    releSePreciso();
    QSet<QString>& conjunto = m_porArquivo[chave(arquivo)];
    for (Verificacao v : {Marcadores, Numeros, Brancos, Pontuacao, Comprimento, TermosGlossario})
        if (verificacoes & v)
            conjunto.insert(entrada(v, pt, en));
    salva();
}

void AvisosIgnorados::restaura(const QString& arquivo, Verificacoes verificacoes, QByteArrayView pt,
                               QByteArrayView en) {
    // Rereading first also lets an entry that was only on disk be found and removed; the iterator
    // must be taken afterwards.
    releSePreciso();
    auto it = m_porArquivo.find(chave(arquivo));
    if (it == m_porArquivo.end())
        return;
    for (Verificacao v : {Marcadores, Numeros, Brancos, Pontuacao, Comprimento, TermosGlossario})
        if (verificacoes & v)
            it->remove(entrada(v, pt, en));
    // Dropping the emptied set makes temAlgum answer false again.
    if (it->isEmpty())
        m_porArquivo.erase(it);
    salva();
}

bool AvisosIgnorados::temAlgum(const QString& arquivo) const {
    return m_porArquivo.contains(chave(arquivo));
}

} // namespace vr::checks
