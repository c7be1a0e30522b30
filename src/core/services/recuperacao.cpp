// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/services/recuperacao.h"

#include <QFileInfo>
#include <QLocale>

#include "core/error.h"
#include "core/services/backup.h"
#include "core/text/arquivopainel.h"

namespace vr::recuperacao {

// Only the file name is compared, so folders in the path don't matter. The dot added after the
// pane's name demands a stamp: "Arq2.backup.2026-12-16_103000" matches, while a bare "Arq2.backup"
// belongs to no pane.
std::optional<Idioma> idiomaDaCopia(const QString& caminho) {
    const QString nome = QFileInfo(caminho).fileName();
    for (Idioma i : Idiomas)
        if (nome.startsWith(backup::nomeArquivo(i) + u'.'))
            return i;
    return std::nullopt;
}

Levantamento levanta(const QStringList& separados,
                     const std::function<QString(Idioma)>& arquivoDoPainel) {
    Levantamento r;
    // Going through the languages outside and the paths inside groups the result by language and
    // keeps the order of `separados` within each; a name of no pane matches no round and drops out
    // silently.
    for (Idioma i : Idiomas) {
        for (const QString& caminho : separados) {
            if (idiomaDaCopia(caminho) != i)
                continue;
            QByteArray bytes;
            try {
                bytes = arquivopainel::readFile(caminho);
            } catch (const Error& e) {
                r.erros << e.message();
                continue;
            }
            const QString arquivo = arquivoDoPainel ? arquivoDoPainel(i) : QString();
            if (!arquivo.isEmpty()) {
                // A file that cannot be read now is no reason to hide the copy.
                try {
                    // Raw bytes are compared, so the same text in another encoding or with other
                    // line ends still counts as different and is offered.
                    if (arquivopainel::readFile(arquivo) == bytes) {
                        r.jaNoArquivo << caminho;
                        continue;
                    }
                } catch (const Error&) {
                }
            }
            const QFileInfo info(caminho);
            r.copias.append({i, caminho, info.lastModified(), qint64(bytes.size())});
        }
    }
    return r;
}

QList<bool> marcadasDeInicio(const QList<Copia>& copias,
                             const std::function<bool(Idioma)>& ocupado) {
    QList<bool> r(copias.size(), false);
    for (Idioma i : Idiomas) {
        // Without an `ocupado` function every pane counts as free.
        if (ocupado && ocupado(i))
            continue;
        qsizetype melhor = -1;
        // The strict comparison keeps the earlier entry on a tie: times 10:30, 10:45, 10:45 tick
        // index 1.
        for (qsizetype k = 0; k < copias.size(); ++k)
            if (copias[k].idioma == i && (melhor < 0 || copias[k].quando > copias[melhor].quando))
                melhor = k;
        if (melhor >= 0)
            r[melhor] = true;
    }
    return r;
}

QString descricao(const Copia& copia) {
    // The fixed locale groups the size as 1.234 whatever the system's language.
    const QLocale pt(QLocale::Portuguese, QLocale::Brazil);
    return QStringLiteral("%1 — %2 — %3 bytes")
        .arg(dadosIdioma(copia.idioma).nomeNaFaixa,
             copia.quando.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
             pt.toString(copia.tamanho));
}

} // namespace vr::recuperacao
