// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include "core/glossary/entrada.h"

struct sqlite3;

namespace vr::glossario {

// The translator's own glossary, in an SQLite file of its own (`glossario.sqlite`, beside the
// translation memory's file; see caminhoGlossario). A file of its own: the glossary is small,
// read whole at start and written a term at a time, and it is the file a translator copies to
// another machine or hands to a colleague; the memory's file is large, written by its own
// threads in long transactions and open for hours, so sharing it would make each side wait on
// the other's locks. Every change is one transaction; every value goes in as a bound
// parameter. Another program holding the file is waited on for 2 seconds, then reported.
class ArmazemGlossario {
public:
    // Opens the file, making it (and its folder) when missing. Throws vr::Error when it cannot
    // be opened or is no glossary.
    explicit ArmazemGlossario(const QString& caminho);
    ~ArmazemGlossario();
    ArmazemGlossario(const ArmazemGlossario&) = delete;
    ArmazemGlossario& operator=(const ArmazemGlossario&) = delete;

    const QString& caminho() const { return m_caminho; }

    // Every entry, in the order they were added.
    QList<Entrada> entradas() const;
    // Adds an entry, giving back its key; a term already there (the same English and part
    // of speech) gains the translations it lacks instead. One statement, so one transaction.
    // Throws vr::Error.
    qint64 adiciona(const Entrada& e);
    void substitui(qint64 id, const Entrada& e);
    void remove(qint64 id);

    struct Importacao {
        int novas = 0, atualizadas = 0, iguais = 0;
    };
    // Brings entries in, all or none: an entry whose English term and part of speech the
    // glossary holds already replaces that entry's translations, forbidden translations and
    // note (a shared file is the team's word); others are added.
    Importacao importa(const QList<Entrada>& entradas);

private:
    void executa(const char* sql);
    [[noreturn]] void falha(const QString& oQue) const;

    QString m_caminho;
    sqlite3* m_db = nullptr;
};

// Where the glossary lives: `glossario.sqlite` in the folder of the memory's file.
QString caminhoGlossario(const QString& caminhoMemoria);

} // namespace vr::glossario
