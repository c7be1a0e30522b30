// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/arquivojson.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

namespace vr::text {

ArquivoJson::ArquivoJson(QString caminho, QString formato, int versao, Textos textos)
    : m_caminho(std::move(caminho)), m_formato(std::move(formato)), m_versao(versao),
      m_textos(std::move(textos)) {}

std::optional<QJsonObject> ArquivoJson::le() {
    m_recusa.clear();
    m_releAntes = false;
    if (m_caminho.isEmpty())
        return std::nullopt;
    QFile f(m_caminho);
    if (!f.exists())
        return std::nullopt;
    const auto ilegivel = [&](const QString& porque) {
        // What the file holds is unknown: writing it now would replace it with this run's
        // entries alone.
        m_releAntes = true;
        m_recusa = m_textos.recusaIlegivel.arg(m_caminho, porque);
        return Error(m_textos.naoLe.arg(m_caminho, porque));
    };
    if (!f.open(QIODevice::ReadOnly))
        throw ilegivel(f.errorString());
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw ilegivel(f.errorString());
    f.close();

    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &erro);
    if (erro.error != QJsonParseError::NoError)
        throw danificado(QStringLiteral("%1, no byte %2").arg(erro.errorString()).arg(erro.offset));
    QJsonObject raiz = doc.object();
    if (!doc.isObject() || raiz.value(u"formato").toString() != m_formato)
        throw danificado(m_textos.naoEhDoFormato);
    if (raiz.value(u"versao").toInt() > m_versao) {
        // Written by a newer program: what it means by its fields may not be what this one
        // does, and writing it would drop what this one does not understand.
        m_recusa = m_textos.recusaVersaoNova.arg(m_caminho);
        throw Error(m_textos.erroVersaoNova.arg(m_caminho));
    }
    return raiz;
}

Error ArquivoJson::danificado(const QString& porque) {
    const QString copia = m_caminho + QStringLiteral(".danificado");
    QFile::remove(copia);
    if (QFile::copy(m_caminho, copia))
        return Error(m_textos.danificadoCopiado.arg(m_caminho, porque, copia));
    // Without the copy, writing the store would lose the file.
    m_recusa = m_textos.danificadoSemCopia.arg(m_caminho, porque, copia);
    return Error(m_recusa);
}

void ArquivoJson::exigeGravavel() const {
    if (!m_recusa.isEmpty())
        throw Error(m_recusa);
}

void ArquivoJson::grava(QJsonObject raiz) const {
    exigeGravavel();
    raiz.insert(u"formato", m_formato);
    raiz.insert(u"versao", m_versao);
    // QJsonObject keeps its keys sorted: the same store writes the same bytes.
    const QByteArray bytes = QJsonDocument(raiz).toJson(QJsonDocument::Indented);

    const QString pasta = QFileInfo(m_caminho).absolutePath();
    if (!QDir().mkpath(pasta))
        throw Error(m_textos.naoGrava.arg(
            m_caminho, QStringLiteral("A pasta \"%1\" não pôde ser criada.").arg(pasta)));
    QSaveFile f(m_caminho);
    // Unbuffered: a failing write is seen at the write, not hidden until commit.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw Error(m_textos.naoGrava.arg(m_caminho, f.errorString()));
    if (f.write(bytes) != bytes.size()) {
        const QString porque = f.errorString();
        f.cancelWriting();
        throw Error(m_textos.naoGrava.arg(m_caminho, porque));
    }
    if (!f.commit())
        throw Error(m_textos.naoGrava.arg(m_caminho, f.errorString()));
}

void ArquivoJson::remove() const {
    exigeGravavel();
    QFile f(m_caminho);
    if (f.exists() && !f.remove())
        throw Error(m_textos.naoGrava.arg(m_caminho, f.errorString()));
}

} // namespace vr::text
