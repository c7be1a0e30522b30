// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/services/backup.h"

#include "core/error.h"
#include "core/text/arquivopainel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <utility>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdio>
#include <cstring>
#endif

namespace vr::backup {

qint64 minutosEntre(const QDateTime& ultimo, const QDateTime& agora) {
    // Date and time of day rather than msecsTo: the clock the user reads is the one that
    // counts, so a daylight-saving change moves it like any other setting of the clock.
    const qint64 ms = qint64(ultimo.date().daysTo(agora.date())) * 86'400'000 +
                      ultimo.time().msecsTo(agora.time());
    return (ms < 0 ? -ms : ms) / 60'000;
}

bool ehTickDeBackup(const QDateTime& ultimo, const QDateTime& agora, int intervalo) {
    return minutosEntre(ultimo, agora) >= intervalo;
}

QString nomeArquivo(Idioma idioma) {
    return dadosIdioma(idioma).arquivoBackup;
}

void gravaArquivo(const QString& caminho, QByteArrayView textoEditor) {
    try {
        arquivopainel::saveEditorText(caminho, textoEditor);
    } catch (const arquivopainel::FalhaGravacao& e) {
        // A pane's save says "Stream write error" when the disk fills; a copy written in the
        // background must say which file and why, as its other failures do.
        throw Error(
            QStringLiteral("Cannot create file \"%1\". %2")
                .arg(QDir::toNativeSeparators(QFileInfo(caminho).absoluteFilePath()), e.motivo()));
    }
}

QString carimbo(const QDateTime& quando) {
    return quando.toString(QStringLiteral("yyyy-MM-dd_HHmmss"));
}

namespace {

QString mostrado(const QString& caminho) {
    return QDir::toNativeSeparators(QFileInfo(caminho).absoluteFilePath());
}

// Renames within the folder; the system's reason when it cannot. No copying instead: a copy
// into a folder that refuses the rename fails the same way, and says less about why.
bool renomeia(const QString& de, const QString& para, QString& motivo) {
#ifdef Q_OS_UNIX
    if (std::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData()) == 0)
        return true;
    motivo = QString::fromLocal8Bit(std::strerror(errno));
    return false;
#else
    QFile f(de);
    if (f.rename(para))
        return true;
    motivo = f.errorString();
    return false;
#endif
}

// A set's place in time: its stamp, then the number added when two runs shared one second.
using Chave = std::pair<QString, int>;

Chave chaveDe(const QString& carimboCompleto) {
    const qsizetype traco = carimboCompleto.indexOf(u'-', 17);
    if (traco < 0)
        return {carimboCompleto, 0};
    return {carimboCompleto.left(traco), carimboCompleto.mid(traco + 1).toInt()};
}

} // namespace

Separacao separaAnteriores(const QString& pasta, int guardados) {
    Separacao r;
    const QDir dir(pasta);

    QList<Idioma> deixados;
    QDateTime maisNovo;
    for (Idioma i : Idiomas) {
        const QFileInfo info(dir.filePath(nomeArquivo(i)));
        if (!info.isFile())
            continue;
        deixados << i;
        const QDateTime escrito = info.lastModified();
        if (!maisNovo.isValid() || escrito > maisNovo)
            maisNovo = escrito;
    }

    if (!deixados.isEmpty()) {
        // A set that already carries this stamp (two runs ending in the same second) is left
        // alone: this one takes the next free number after it.
        const QString base = carimbo(maisNovo);
        QString escolhido = base;
        for (int n = 1;; ++n) {
            bool livre = true;
            for (Idioma i : Idiomas)
                livre =
                    livre && !QFileInfo::exists(dir.filePath(nomeArquivo(i) + u'.' + escolhido));
            if (livre)
                break;
            escolhido = base + u'-' + QString::number(n);
        }
        for (Idioma i : deixados) {
            const QString de = dir.filePath(nomeArquivo(i));
            const QString para = dir.filePath(nomeArquivo(i) + u'.' + escolhido);
            QString motivo;
            if (renomeia(de, para, motivo))
                r.separados << para;
            else
                r.erros << QStringLiteral("Não foi possível guardar o backup anterior \"%1\" "
                                          "como \"%2\". %3")
                               .arg(mostrado(de), mostrado(para), motivo);
        }
        if (!r.separados.isEmpty())
            r.carimbo = escolhido;
    }

    static const QRegularExpression guardado = [] {
        QStringList nomes;
        for (Idioma i : Idiomas)
            nomes << QRegularExpression::escape(nomeArquivo(i));
        return QRegularExpression(
            QStringLiteral("^(?:%1)\\.(\\d{4}-\\d{2}-\\d{2}_\\d{6}(?:-\\d+)?)$")
                .arg(nomes.join(u'|')));
    }();
    std::map<Chave, QStringList, std::greater<>> conjuntos; // newest first
    const QStringList nomes = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& nome : nomes) {
        const QRegularExpressionMatch m = guardado.match(nome);
        if (m.hasMatch())
            conjuntos[chaveDe(m.captured(1))] << nome;
    }

    // The set made now holds what a crash may have left behind: it stays even when a clock set
    // back makes its stamp older than the others.
    int vagas = std::max(guardados, 1);
    if (!r.carimbo.isEmpty()) {
        conjuntos.erase(chaveDe(r.carimbo));
        --vagas;
    }
    for (const auto& [chave, arquivos] : conjuntos) {
        if (vagas > 0) {
            --vagas;
            continue;
        }
        for (const QString& nome : arquivos) {
            QFile f(dir.filePath(nome));
            if (f.remove())
                r.apagados << f.fileName();
            else
                r.erros << QStringLiteral("Não foi possível apagar o backup antigo \"%1\". %2")
                               .arg(mostrado(f.fileName()), f.errorString());
        }
    }
    return r;
}

} // namespace vr::backup
