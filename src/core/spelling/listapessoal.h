// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

#include <atomic>

namespace vr::spelling {

// The file of the translator's own words: one word per line, which the translator may also
// edit by hand, so it is read in whatever encoding it is in and written back in that one.
//
// The encoding is told by a byte-order mark (UTF-8, UTF-16 little- or big-endian) and, without
// one, by the bytes: UTF-8 when all of them are, Windows-1252 otherwise (an editor's "ANSI").
// Lines end in LF or CR LF; blanks around a word do not count, nor do empty lines.
//
// A new word is appended at the file's end, never by writing the file again: a list of
// millions of words costs its read once, off the window's thread, and each word added costs a
// few bytes. The append starts a line of its own (a line break first when the file ends
// without one), ends with a line break like the file's last one, and is taken back whole when
// it fails (a full disk leaves no half word).
class ListaPessoal {
public:
    enum class Codificacao { Utf8, Utf8ComBom, Utf16Le, Utf16Be, Windows1252 };

    ListaPessoal() = default;
    explicit ListaPessoal(QString caminho) : m_caminho(std::move(caminho)) {}

    const QString& caminho() const { return m_caminho; }

    // Reads the file's words into `palavras` (replacing what it held). A missing file is an
    // empty list. Throws vr::Error naming the file when it cannot be read; lida() is then
    // false until a later le succeeds. `parar`, when given and set meanwhile (from another
    // thread), ends the read early: the words are then incomplete and lida() false.
    void le(QSet<QString>& palavras, const std::atomic<bool>* parar = nullptr);
    bool lida() const { return m_lida; }

    // Appends `palavra` on a line of its own. Words another program appended since the last
    // read or append (another running copy) join `palavras` first; when `palavra` is among
    // them nothing is written and false is returned. Throws vr::Error naming the file when it
    // cannot be written, or when the file's encoding cannot write the word; the file is then
    // as it was.
    bool acrescenta(const QString& palavra, QSet<QString>& palavras);

    Codificacao codificacao() const { return m_codificacao; }

    // The words of a whole file's bytes, and the encoding and line break found (exposed for
    // their tests).
    static QSet<QString> palavrasDe(const QByteArray& bytes, Codificacao* codificacao = nullptr,
                                    QByteArray* quebra = nullptr,
                                    const std::atomic<bool>* parar = nullptr);

private:
    QString m_caminho;
    Codificacao m_codificacao = Codificacao::Utf8;
    QByteArray m_quebra = "\n"; // as the file's text has it (before encoding)
    qint64 m_tamanho = 0;       // the file's size when last read or appended to
    bool m_lida = false;
};

} // namespace vr::spelling
