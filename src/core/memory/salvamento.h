// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

#include "core/memory/armazem.h"
#include "core/text/codificacao.h"

class QFile;

namespace vr::memoria {

// The pairs a save gives the memory, from the pane texts as the editors hold them (UTF-8,
// every line ending in CR LF but perhaps the last): for every index where the Portuguese line
// is translated (the rule of core/tools/traducao: not blank, not the English line), the
// English line -> Portuguese line pair; the same for the Spanish text when one is given. The
// lines are kept as they are, blanks included, so the exact lookup of the same line finds them.
// Meant for the memory's writing thread (see TextoSalvo).
//
// Files that do not line up give no pairs past the point where they part: when the English
// text and a translation have different numbers of lines (a final line break not counting),
// only the lines above the first line where one of them is empty and the other is not (the
// line the status bar's warning names) are paired, and none when there is no such line.
// `corte`, when given, receives for each language the first line left out that way, -1 where
// the files line up.
struct Corte {
    int portugues = -1;
    int espanhol = -1;
    bool algum() const { return portugues >= 0 || espanhol >= 0; }
};
QList<Par> paresDoSalvamento(const QByteArray& ingles, const QByteArray& portugues,
                             const QByteArray& espanhol, const QString& arquivo,
                             const QDateTime& quando, Corte* corte = nullptr);

// The first line from which a translation no longer pairs with the English text line by line
// (see paresDoSalvamento); -1 when the two line up.
int primeiraLinhaDesalinhada(QByteArrayView ingles, QByteArrayView traducao);

// A file's size and modification time, by which a pane tells whether the file on disk is
// still the one it loaded or saved.
struct MarcaArquivo {
    qint64 tamanho = -1;
    QDateTime modificado;
    bool valida() const { return tamanho >= 0 && modificado.isValid(); }
    friend bool operator==(const MarcaArquivo&, const MarcaArquivo&) = default;
    // The file's mark now; an invalid one when it is not a regular file.
    static MarcaArquivo de(const QString& caminho);
};

// A pane's text as a save hands it to the memory's writing thread, taken on the save's own
// thread without a copy of the text where that can be done: either the editor's bytes, or a
// pane file opened at the moment of the save whose bytes, decoded as a load decodes them, are
// the editor's text. The file is read on the writing thread; being open already, it is read
// as it was at the save even when a later save has replaced it meanwhile.
class TextoSalvo {
public:
    TextoSalvo() = default;
    // The editor's text (UTF-8, CR LF line ends), shared rather than copied.
    TextoSalvo(QByteArray utf8);
    // `caminho` opened now, when it is a regular file that opens and, `esperada` being given,
    // still carries that mark. Nothing on systems where an open file cannot be replaced (a
    // later save of the pane would fail while the memory holds it open): there the text is
    // taken from the editor. The file's bytes are decoded in `formato`, the pane's encoding.
    static std::optional<TextoSalvo> abre(const QString& caminho,
                                          const std::optional<MarcaArquivo>& esperada = {},
                                          const codificacao::Formato& formato = {});

    // On the writing thread: the text (UTF-8, CR LF line ends). Nothing when the file was
    // written over in place after it was opened (then what was saved can no longer be read)
    // or could not be read.
    std::optional<QByteArray> texto() const;

private:
    struct Aberto;
    QByteArray m_utf8;
    codificacao::Formato m_formato;
    std::shared_ptr<Aberto> m_arquivo;
};

} // namespace vr::memoria
