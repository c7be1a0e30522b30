// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "core/error.h"

namespace vr::glossario {

// One entry of a glossary: an English term of one or more words, its Portuguese translations
// (the first is the preferred one), the translations not to use, a note and a part of speech.
// Every text is one line.
struct Entrada {
    qint64 id = 0; // the store's key; 0 outside a store
    QString ingles;
    QStringList traducoes;
    QStringList proibidas;
    QString nota;
    QString classe; // part of speech, as the file names it ("noun", "verb"...); may be empty

    // The same entry, the store's key aside.
    bool operator==(const Entrada& o) const {
        return ingles == o.ingles && traducoes == o.traducoes && proibidas == o.proibidas &&
               nota == o.nota && classe == o.classe;
    }
};

// A file refused: the line where reading stopped (1-based; 0 when no line is to blame) and
// why, for the user. The message says both.
class ErroFormato : public Error {
public:
    ErroFormato(int linha, const QString& motivo);
    int linha() const { return m_linha; }
    const QString& motivo() const { return m_motivo; }

private:
    int m_linha;
    QString m_motivo;
};

// Trims an outside text and makes it one line (breaks and tabs become blanks, runs of blanks
// one blank).
QString umaLinha(const QString& texto);

} // namespace vr::glossario
