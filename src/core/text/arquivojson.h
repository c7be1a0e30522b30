// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/error.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace vr::text {

// The file of one of the program's small JSON stores (the silenced warnings, the marks of a
// file's lines), read and written so that nothing in it is ever lost:
//   - a file that cannot be read is never written over, since what it holds is unknown;
//   - a damaged file is copied aside to "<caminho>.danificado" before the store starts empty,
//     and when that copy fails the file is never written over either;
//   - a file written by a newer version of the program is left alone;
//   - a write replaces the file atomically or leaves it as it was.
// The file is an object with "formato" (the store's name) and "versao" beside the store's own
// fields; the store reads and writes those fields, this class the rest.
class ArquivoJson {
public:
    // What the store says to the translator. "%1" is the file's path; "%2" the reason, where
    // there is one; "%3" the damaged file's copy.
    struct Textos {
        QString naoLe;              // "%1", "%2": reading failed
        QString recusaIlegivel;     // "%1", "%2": why a file that could not be read is not written
        QString danificadoCopiado;  // "%1", "%2", "%3"
        QString danificadoSemCopia; // "%1", "%2", "%3": also why it is not written
        QString naoEhDoFormato;     // the reason for a file of another format
        QString erroVersaoNova;     // "%1": reading a newer version's file
        QString recusaVersaoNova;   // "%1": why a newer version's file is not written
        QString naoGrava;           // "%1", "%2": writing failed
    };

    ArquivoJson(QString caminho, QString formato, int versao, Textos textos);

    const QString& caminho() const { return m_caminho; }

    // Reads the file's top-level object, checked to be of this format and of no newer version.
    // A missing file (or an empty path) gives nothing. Throws vr::Error, after which the store
    // starts empty: when the file cannot be read, when it is of a newer version, and when it is
    // damaged (see danificado).
    std::optional<QJsonObject> le();
    // For the store, finding what it reads damaged: copies the file aside and gives the error
    // to throw, naming the copy (or, when it could not be made, why the file is not written).
    [[nodiscard]] Error danificado(const QString& porque);

    // le could not read the file at all: the store reads it again before a change is written,
    // keeping this run's entries on top of what it holds.
    bool releAntes() const { return m_releAntes; }

    // Writes `raiz`, with the format and version, atomically. Throws vr::Error naming the file
    // and the reason, the file then left as it was, or refusing a file le could not take.
    void grava(QJsonObject raiz) const;
    // Removes the file (a store with nothing in it); the same errors as grava.
    void remove() const;

private:
    void exigeGravavel() const;

    QString m_caminho;
    QString m_formato;
    int m_versao;
    Textos m_textos;
    // Why the file must not be written (empty: it may).
    QString m_recusa;
    bool m_releAntes = false;
};

} // namespace vr::text
