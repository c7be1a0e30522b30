// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/projeto/textoprojeto.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

#include "core/error.h"
#include "core/panes/companheiros.h"
#include "core/text/arquivopainel.h"
#include "core/text/codificacao.h"

namespace vr::projeto {

namespace {

// Finds the English texts under a folder and reads a text's files into lines. encontraTextos
// starts percorre, which goes down the folders and asks textoDoArquivo about each file; the result
// is sorted by relative path. Finding works on names alone, and contents are read only when
// carregaTexto calls leLinhas for each file. The set vistas is shared by the whole walk, so a
// folder linked into itself cannot make it endless.
void percorre(const QString& pasta, const QString& raiz, QSet<QString>& vistas,
              QList<TextoProjeto>& textos) {
    const QString canonica = QFileInfo(pasta).canonicalFilePath();
    // The canonical path is empty when the folder does not exist, and the same for each link to
    // one folder.
    if (canonica.isEmpty() || vistas.contains(canonica))
        return;
    vistas.insert(canonica);
    const QDir dir(pasta);
    // Without QDir::Hidden, hidden files and folders are not listed at all.
    const QFileInfoList itens =
        dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& item : itens) {
        if (item.fileName().startsWith(u'.'))
            continue;
        if (item.isDir()) {
            percorre(item.filePath(), raiz, vistas, textos);
            continue;
        }
        std::optional<TextoProjeto> t = textoDoArquivo(item.absoluteFilePath());
        if (!t)
            continue;
        // textoDoArquivo leaves only the bare name here, which two sub-folders may share; the path
        // from the root tells them apart.
        t->relativo = QDir(raiz).relativeFilePath(item.absoluteFilePath());
        textos << *t;
    }
}

} // namespace

std::optional<TextoProjeto> textoDoArquivo(const QString& ingles) {
    const QString nome = QFileInfo(ingles).fileName();
    // Only the file's own name decides whether it is an English text: a folder "MY_ENTRIES"
    // makes nothing English.
    if (!companheiros::companionToOpen(nome, Idioma::Ingles, Idioma::Portugues))
        return std::nullopt;
    const QString caminho = QFileInfo(ingles).absoluteFilePath();
    const QString pasta = QFileInfo(caminho).absolutePath();
    TextoProjeto t;
    t.relativo = nome;
    t.ingles = caminho;
    t.espanhol = pasta + u'/' + companheiros::companionName(nome, Idioma::Ingles, Idioma::Espanhol);
    t.portugues =
        pasta + u'/' + companheiros::companionName(nome, Idioma::Ingles, Idioma::Portugues);
    return t;
}

QList<TextoProjeto> encontraTextos(const QString& pasta) {
    QList<TextoProjeto> textos;
    QSet<QString> vistas;
    const QString raiz = QFileInfo(pasta).absoluteFilePath();
    percorre(raiz, raiz, vistas, textos);
    // The walk mixes files and sub-folders by name, so the whole list needs sorting once more.
    std::sort(textos.begin(), textos.end(),
              [](const TextoProjeto& a, const TextoProjeto& b) { return a.relativo < b.relativo; });
    return textos;
}

QByteArrayList leLinhas(const QString& caminho) {
    // Each file in its own encoding, as a pane would open it.
    const QByteArray bytes = arquivopainel::readFile(caminho);
    const QByteArray texto = codificacao::paraEditor(bytes, codificacao::detecta(bytes));
    QByteArrayList linhas;
    qsizetype inicio = 0;
    // Only CR LF ends a line, and a final one opens no empty line after it: "a\r\nb\r\n" gives two
    // lines, "\r\n" one empty line, and an empty file none.
    while (inicio < texto.size()) {
        qsizetype fim = texto.indexOf("\r\n", inicio);
        if (fim < 0) {
            linhas << texto.mid(inicio);
            break;
        }
        linhas << texto.mid(inicio, fim - inicio);
        inicio = fim + 2;
    }
    return linhas;
}

ArquivoProjeto carregaTexto(const TextoProjeto& texto) {
    ArquivoProjeto a;
    a.texto = texto;
    try {
        // Read without asking whether it exists: a missing English file is a failure, while a
        // missing companion is not. After a failure the remaining files are not read.
        a.ingles = leLinhas(texto.ingles);
        if (QFileInfo::exists(texto.espanhol))
            a.espanhol = leLinhas(texto.espanhol);
        if (QFileInfo::exists(texto.portugues))
            a.portugues = leLinhas(texto.portugues);
    } catch (const Error& e) {
        a.falha = e.message();
    }
    return a;
}

} // namespace vr::projeto
