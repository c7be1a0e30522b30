// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/marcas/registrolinhas.h"

#include "core/error.h"
#include "core/text/arquivojson.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QtEndian>

#include <algorithm>

namespace vr::marcas {

namespace {

// Keeps marks for pairs of English and Portuguese lines as JSON objects in a hash, keyed by a
// digest of both texts, so a mark follows its content and not a line number. carrega fills the
// hash through m_json and salva writes it back; changes in between stay in memory. Each setter
// calls releSePreciso, copies the pair's object, changes one field and passes it to guarda, which
// also maintains the count of correct pairs. Queries look up the same digest and change nothing.
const QString Formato = QStringLiteral("velarune-marcas-linhas");
constexpr int Versao = 1;
const QString CampoCorreta = QStringLiteral("correta");
const QString CampoSilenciados = QStringLiteral("silenciados");
const QString CampoARevisar = QStringLiteral("aRevisar");

bool ehCorreta(const QJsonObject& e) {
    // A missing field or a value that is not a boolean reads as false, so only a stored true
    // counts.
    return e.value(CampoCorreta).toBool();
}

const text::ArquivoJson::Textos& textos() {
    // Built on the first call and kept for the whole run, so every registry shares one set of
    // messages.
    static const text::ArquivoJson::Textos t{
        .naoLe = QStringLiteral("Não foi possível ler as marcas das linhas em \"%1\". %2"),
        .recusaIlegivel = QStringLiteral(
            "As marcas das linhas em \"%1\" não puderam ser lidas (%2); para não apagar o que "
            "está guardado nelas, elas não são gravadas enquanto não puderem ser lidas. O que for "
            "marcado agora vale só até o programa fechar."),
        .danificadoCopiado = QStringLiteral("As marcas das linhas em \"%1\" estão danificadas "
                                            "(%2). Uma cópia foi guardada em \"%3\"; as marcas "
                                            "recomeçam vazias."),
        .danificadoSemCopia = QStringLiteral(
            "As marcas das linhas em \"%1\" estão danificadas (%2) e não puderam ser copiadas "
            "para \"%3\"; elas não serão gravadas, para que nada do que guardam se perca."),
        .naoEhDoFormato = QStringLiteral("não é um arquivo de marcas de linhas"),
        .erroVersaoNova = QStringLiteral("As marcas das linhas em \"%1\" foram gravadas por uma "
                                         "versão mais nova do programa e não serão usadas."),
        .recusaVersaoNova = QStringLiteral("As marcas das linhas em \"%1\" foram gravadas por "
                                           "uma versão mais nova do programa e não serão "
                                           "alteradas."),
        .naoGrava = QStringLiteral("Não foi possível gravar as marcas das linhas em \"%1\". %2"),
    };
    return t;
}

} // namespace

QString RegistroLinhas::caminhoPara(const QString& arquivoPortugues) {
    if (arquivoPortugues.isEmpty())
        return {};
    const QFileInfo info(arquivoPortugues);
    return QDir::cleanPath(info.absoluteDir().filePath(QStringLiteral(".velarune/") +
                                                       info.fileName() + QStringLiteral(".json")));
}

// m_json is built from m_arquivo, so the class must declare m_arquivo first: members are
// initialised in declaration order. The entries stay empty until carrega runs.
RegistroLinhas::RegistroLinhas(QString arquivoPortugues)
    : m_arquivo(std::move(arquivoPortugues)),
      m_json(caminhoPara(m_arquivo), Formato, Versao, textos()) {}

QString RegistroLinhas::digest(QByteArrayView ingles, QByteArrayView portugues) {
    // The English line's length goes first, so no split of the same bytes between the two
    // lines gives the same digest.
    QCryptographicHash h(QCryptographicHash::Sha1);
    // The digest is a key in the saved file, so the length has a fixed byte order and gives the
    // same key on every machine. The lines are hashed as given, untrimmed: one more space makes
    // another pair.
    const quint64 tamanho = qToLittleEndian(quint64(ingles.size()));
    h.addData(QByteArrayView(reinterpret_cast<const char*>(&tamanho), sizeof tamanho));
    h.addData(ingles);
    h.addData(portugues);
    return QString::fromLatin1(h.result().toHex());
}

void RegistroLinhas::carrega() {
    m_entradas.clear();
    m_outros = {};
    m_corretas = 0;
    const std::optional<QJsonObject> raiz = m_json.le();
    if (!raiz)
        return;
    // Clears what was already taken before handing back the error to throw, so a bad entry halfway
    // through leaves neither part of the list nor a count that does not match it.
    const auto estragada = [&](const QString& porque) {
        m_entradas.clear();
        m_outros = {};
        m_corretas = 0;
        return m_json.danificado(porque);
    };
    const QJsonValue linhas = raiz->value(u"linhas");
    if (!linhas.isObject())
        throw estragada(QStringLiteral("falta a lista de linhas"));
    const QJsonObject porChave = linhas.toObject();
    for (auto it = porChave.begin(); it != porChave.end(); ++it) {
        if (!it.value().isObject())
            throw estragada(QStringLiteral("a entrada \"%1\" não é um objeto").arg(it.key()));
        // Going through guarda counts the correct pairs as they load and drops entries that are
        // empty objects.
        guarda(it.key(), it.value().toObject());
    }
    for (auto it = raiz->begin(); it != raiz->end(); ++it) {
        // Top-level fields this code does not know are set aside, and salva writes them back
        // instead of losing them.
        if (it.key() != u"formato" && it.key() != u"versao" && it.key() != u"linhas")
            m_outros.insert(it.key(), it.value());
    }
}

void RegistroLinhas::salva() const {
    if (caminho().isEmpty())
        return; // a pane without a file keeps its marks for this run only
    // Unknown top-level fields alone are enough to keep the file, even with no entry left.
    if (m_entradas.isEmpty() && m_outros.isEmpty()) {
        m_json.remove();
        // The hidden folder goes too when nothing else is in it (rmdir leaves a full one).
        QDir().rmdir(QFileInfo(caminho()).absolutePath());
        return;
    }
    QJsonObject linhas;
    for (auto it = m_entradas.begin(); it != m_entradas.end(); ++it)
        linhas.insert(it.key(), it.value());
    QJsonObject raiz = m_outros;
    raiz.insert(u"linhas", linhas);
    m_json.grava(raiz);
}

// The pointer leads into m_entradas, so it must not be kept across a call that changes the
// entries. With no entries the digest is not even computed.
const QJsonObject* RegistroLinhas::entrada(QByteArrayView ingles, QByteArrayView portugues) const {
    if (m_entradas.isEmpty())
        return nullptr;
    const auto it = m_entradas.constFind(digest(ingles, portugues));
    return it == m_entradas.constEnd() ? nullptr : &*it;
}

// Entries are to be added, replaced or erased through here, or m_corretas drifts from them. The
// old object's mark leaves the count before the new one's joins it: replacing a correct entry with
// another correct one takes 3 to 2 and back to 3. An empty object erases the entry, so a pair
// without marks is not stored.
void RegistroLinhas::guarda(const QString& chave, const QJsonObject& nova) {
    auto it = m_entradas.find(chave);
    if (it != m_entradas.end()) {
        m_corretas -= ehCorreta(*it);
        if (nova.isEmpty()) {
            m_entradas.erase(it);
            return;
        }
        *it = nova;
    } else {
        if (nova.isEmpty())
            return;
        m_entradas.insert(chave, nova);
    }
    m_corretas += ehCorreta(nova);
}

void RegistroLinhas::releSePreciso() {
    if (!m_json.releAntes())
        return;
    // The file could not be read before: read it now (it may have been mended), this run's
    // entries on top of what it holds. Still unreadable, salva refuses as before.
    const QHash<QString, QJsonObject> desteUso = std::move(m_entradas);
    // carrega empties m_entradas first, which is why this run's entries were moved out above. A
    // failure is swallowed so that they are still put back below.
    try {
        carrega();
    } catch (const Error&) {
    }
    for (auto it = desteUso.begin(); it != desteUso.end(); ++it) {
        // The file's object is the base and this run's fields go over it: fields only the file has
        // survive, and those in both take this run's value.
        QJsonObject e = m_entradas.value(it.key());
        for (auto campo = it->begin(); campo != it->end(); ++campo)
            e.insert(campo.key(), campo.value());
        guarda(it.key(), e);
    }
}

void RegistroLinhas::acrescenta(const RegistroLinhas& outro) {
    releSePreciso();
    for (auto it = outro.m_entradas.begin(); it != outro.m_entradas.end(); ++it) {
        QJsonObject e = m_entradas.value(it.key());
        // The silences of both stand; any other field is the newer one's.
        QStringList silenciados;
        // Both lists must be read before the loop below, which overwrites the field in e with the
        // other registry's. With b here and a, b there, the union is a, b.
        for (const QJsonObject* de : {&std::as_const(e), &*it}) {
            for (const QJsonValue& v : de->value(CampoSilenciados).toArray()) {
                if (v.isString() && !silenciados.contains(v.toString()))
                    silenciados << v.toString();
            }
        }
        for (auto campo = it->begin(); campo != it->end(); ++campo)
            e.insert(campo.key(), campo.value());
        if (!silenciados.isEmpty()) {
            std::sort(silenciados.begin(), silenciados.end());
            e.insert(CampoSilenciados, QJsonArray::fromStringList(silenciados));
        }
        guarda(it.key(), e);
    }
}

bool RegistroLinhas::correta(QByteArrayView ingles, QByteArrayView portugues) const {
    // Spares the digest of both lines on each query while no pair is marked correct.
    if (m_corretas == 0)
        return false;
    const QJsonObject* e = entrada(ingles, portugues);
    return e && ehCorreta(*e);
}

void RegistroLinhas::defineCorreta(QByteArrayView ingles, QByteArrayView portugues, bool correta) {
    releSePreciso();
    const QString chave = digest(ingles, portugues);
    QJsonObject e = m_entradas.value(chave);
    if (correta)
        e.insert(CampoCorreta, true);
    else
        e.remove(CampoCorreta);
    guarda(chave, e);
}

QStringList RegistroLinhas::silenciados(QByteArrayView ingles, QByteArrayView portugues) const {
    const QJsonObject* e = entrada(ingles, portugues);
    if (!e)
        return {};
    QStringList nomes;
    // A missing or non-array field reads as an empty array, so it gives no names.
    for (const QJsonValue& v : e->value(CampoSilenciados).toArray()) {
        if (v.isString())
            nomes << v.toString();
    }
    return nomes;
}

void RegistroLinhas::silencia(QByteArrayView ingles, QByteArrayView portugues,
                              const QStringList& nomes, bool silenciar) {
    releSePreciso();
    const QString chave = digest(ingles, portugues);
    QJsonObject e = m_entradas.value(chave);
    // Names kept as they were written, a later version's included, each once and in order.
    QStringList lista;
    for (const QJsonValue& v : e.value(CampoSilenciados).toArray()) {
        if (v.isString() && !lista.contains(v.toString()))
            lista << v.toString();
    }
    // With b stored and a, b given, silencing leaves a, b; lifting the silence leaves nothing, and
    // the field goes.
    for (const QString& nome : nomes) {
        if (silenciar && !lista.contains(nome))
            lista << nome;
        else if (!silenciar)
            lista.removeAll(nome);
    }
    std::sort(lista.begin(), lista.end());
    if (lista.isEmpty())
        e.remove(CampoSilenciados);
    else
        e.insert(CampoSilenciados, QJsonArray::fromStringList(lista));
    guarda(chave, e);
}

std::optional<QString> RegistroLinhas::aRevisar(QByteArrayView ingles,
                                                QByteArrayView portugues) const {
    const QJsonObject* e = entrada(ingles, portugues);
    // An empty string is still a mark, so callers must test the optional and not the text; nullopt
    // means the pair has no such mark.
    if (!e || !e->value(CampoARevisar).isString())
        return std::nullopt;
    return e->value(CampoARevisar).toString();
}

void RegistroLinhas::defineARevisar(QByteArrayView ingles, QByteArrayView portugues,
                                    std::optional<QString> inglesAntigo) {
    releSePreciso();
    // The key comes from the two lines as passed, while inglesAntigo is only the stored value.
    // Once either line changes, the digest differs and the mark is no longer found for it.
    const QString chave = digest(ingles, portugues);
    QJsonObject e = m_entradas.value(chave);
    if (inglesAntigo)
        e.insert(CampoARevisar, *inglesAntigo);
    else
        e.remove(CampoARevisar);
    guarda(chave, e);
}

} // namespace vr::marcas
