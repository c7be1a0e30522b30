// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/text/arquivojson.h"

#include <QByteArrayView>
#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace vr::marcas {

// What the translator said about the lines of one Portuguese file: lines marked correct as they
// stand, the warnings silenced on a line, the lines left to review after a new version of the
// English file. Kept in a file of its own in a hidden folder beside the Portuguese file,
// `<folder>/.velarune/<file name>.json`, so a copy of the translation folder carries it along.
//
// An entry is known by the content of its two lines (a digest of the English and the Portuguese
// line as the editor holds them: UTF-8, no line end), never by a line number: it follows a line
// that moves, two lines of the file with the same two texts share it, and it lapses as soon as
// either line is edited (the digest no longer matches; an undo brings it back).
//
// The file is JSON, UTF-8, rewritten whole and atomically:
//   {"formato": "velarune-marcas-linhas", "versao": 1,
//    "linhas": {"<digest>": {"correta": true, "silenciados": ["numeros"],
//                            "aRevisar": "<the old English line>"}, ...}}
// What this version does not know (another field of an entry, another check's name, another
// top-level field) is read and written back as it was.
class RegistroLinhas {
public:
    // The store's file for a Portuguese file; empty for an empty path.
    static QString caminhoPara(const QString& arquivoPortugues);

    // Reads nothing: an empty store until carrega().
    explicit RegistroLinhas(QString arquivoPortugues);

    const QString& arquivoPortugues() const { return m_arquivo; }
    const QString& caminho() const { return m_json.caminho(); }

    // Reads the store. A missing file is an empty store. Throws vr::Error when the file cannot
    // be read, or when it is damaged (not this format); a damaged file is first copied to
    // "<caminho>.danificado", named in the message, so nothing in it is lost when the store is
    // next written. After an error the store is empty.
    void carrega();
    // Writes the store atomically; an empty store removes its file. Throws vr::Error naming the
    // file and the reason, the file on disk then left as it was. A file whose entries carrega
    // could not take is never written over: one that could not be read, a damaged one that
    // could not be copied aside, one written by a newer version of the program.
    void salva() const;

    bool vazio() const { return m_entradas.isEmpty(); }
    // How many entries are marked correct (lets a caller skip the look-ups when none is).
    int corretas() const { return m_corretas; }

    bool correta(QByteArrayView ingles, QByteArrayView portugues) const;
    void defineCorreta(QByteArrayView ingles, QByteArrayView portugues, bool correta);

    // The names of the checks silenced for these two lines (checks::nomeVerificacao's names,
    // and any other name a later version wrote).
    QStringList silenciados(QByteArrayView ingles, QByteArrayView portugues) const;
    void silencia(QByteArrayView ingles, QByteArrayView portugues, const QStringList& nomes,
                  bool silenciar);

    // To review (new-version update): the old English line it was carried from.
    std::optional<QString> aRevisar(QByteArrayView ingles, QByteArrayView portugues) const;
    void defineARevisar(QByteArrayView ingles, QByteArrayView portugues,
                        std::optional<QString> inglesAntigo);

    // Takes every entry of `outro` in: the silences of both, its other fields over this
    // store's (a text of no file saved under a name keeps what was marked on it).
    void acrescenta(const RegistroLinhas& outro);

    // The key of two lines in the file.
    static QString digest(QByteArrayView ingles, QByteArrayView portugues);

private:
    const QJsonObject* entrada(QByteArrayView ingles, QByteArrayView portugues) const;
    // Replaces (or, empty, removes) an entry, keeping the count of correct ones.
    void guarda(const QString& chave, const QJsonObject& entrada);
    void releSePreciso();

    QString m_arquivo;
    text::ArquivoJson m_json;
    QHash<QString, QJsonObject> m_entradas;
    // The file's top-level fields other than the ones this version writes.
    QJsonObject m_outros;
    int m_corretas = 0;
};

} // namespace vr::marcas
