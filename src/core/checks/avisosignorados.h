// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/checks/verificacoes.h"
#include "core/text/arquivojson.h"

#include <QByteArrayView>
#include <QHash>
#include <QSet>
#include <QString>

namespace vr::checks {

// The warnings the translator silenced ("Ignorar este aviso"), per Portuguese file, kept in a
// small file beside the settings so they survive closing the program.
//
// A warning is known by its check and by the content of the two lines it compares (a digest of
// the English and the Portuguese line), never by its line number: the silence follows a line
// that moves (sorting, lines inserted above) and lapses as soon as either line is edited, when
// the warning may be another one. Two lines of one file with the same content share it.
//
// The file is JSON, UTF-8, rewritten whole and atomically on every change:
//   {"formato": "velarune-avisos-ignorados", "versao": 1,
//    "arquivos": {"/home/ana/jogo/dialogos_BR.txt": ["numeros:5f1d...", ...], ...}}
// Entries this version does not know (another check's name) are kept as they are.
class AvisosIgnorados {
public:
    // `caminho`: the list's own file (see caminhoAoLadoDe).
    explicit AvisosIgnorados(QString caminho);

    // The list's file beside the settings file `configFile`.
    static QString caminhoAoLadoDe(const QString& configFile);
    // How a text file is named in the list: its canonical path where it exists, else its
    // absolute clean path, so two spellings of one path meet; empty for an empty path.
    static QString chaveArquivo(const QString& arquivo);

    const QString& caminho() const { return m_arquivo.caminho(); }

    // Reads the list. A missing file is an empty list. Throws vr::Error when the file cannot be
    // read, or when it is damaged (not this format); a damaged file is first copied to
    // "<caminho>.danificado", named in the message, so a later save loses nothing. After an
    // error the list is empty.
    void carrega();
    // Writes the list atomically. Throws vr::Error naming the file and the system's reason; the
    // file on disk is then left as it was. A file whose entries carrega could not take is never
    // written over, since that would lose them: one that could not be read, a damaged one that
    // could not be copied aside, one written by a newer version of the program. The message
    // then says why.
    void salva() const;

    bool ignorado(const QString& arquivo, Verificacao v, QByteArrayView portugues,
                  QByteArrayView ingles) const;
    // `falhas` without the checks silenced for these two lines.
    Verificacoes filtra(const QString& arquivo, Verificacoes falhas, QByteArrayView portugues,
                        QByteArrayView ingles) const;

    // Silences the checks of `verificacoes` for these two lines and saves. When the save
    // throws, the silence still holds for this run. A file that could not be read when loaded
    // is read again first (its entries are kept with this run's), and refused again while it
    // still cannot be read. An empty `arquivo` (a pane whose text has
    // no file yet) silences nothing.
    void ignora(const QString& arquivo, Verificacoes verificacoes, QByteArrayView portugues,
                QByteArrayView ingles);
    // Lets them speak again, and saves.
    void restaura(const QString& arquivo, Verificacoes verificacoes, QByteArrayView portugues,
                  QByteArrayView ingles);

    // Whether any warning of the file is silenced (lets a caller skip the look-ups).
    bool temAlgum(const QString& arquivo) const;

private:
    static QString entrada(Verificacao v, QByteArrayView portugues, QByteArrayView ingles);
    // chaveArquivo asks the file system; a file's lines are looked up one after the other, so
    // the last answer is kept.
    const QString& chave(const QString& arquivo) const;
    void releSePreciso();

    text::ArquivoJson m_arquivo;
    QHash<QString, QSet<QString>> m_porArquivo;
    mutable QString m_ultimoArquivo, m_ultimaChave;
};

} // namespace vr::checks
