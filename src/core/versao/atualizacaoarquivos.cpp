// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/versao/atualizacaoarquivos.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

#include "core/error.h"
#include "core/marcas/registrolinhas.h"
#include "core/panes/companheiros.h"
#include "core/text/arquivopainel.h"
#include "core/text/codificacao.h"
#include "core/versao/atualizacao.h"

namespace vr::versao {

namespace {

// Carries the translations of an old English file over to a new one, working on paths and files.
// atualizaArquivos settles every path and refuses early, then reads the files with le, hands their
// lines to atualiza and writes the results through texto. Nothing is written until the path
// checks, the reads and the comparison are done. Refusals, and an Error thrown while reading or
// writing, come back as a result built by falha. The arrays indexed by Idioma share one rule: a
// language with no old file keeps an empty slot, which the later loops skip.
struct Lido {
    QByteArrayList linhas;
    codificacao::Formato formato;
    bool quebraFinal = true;
};

Lido le(const QString& caminho) {
    const QByteArray bytes = arquivopainel::readFile(caminho);
    Lido l;
    l.formato = codificacao::detecta(bytes);
    const QByteArray texto = codificacao::paraEditor(bytes, l.formato);
    l.linhas = linhasDoTexto(texto);
    // Noted apart because the list of lines cannot tell "a" from "a" with a final break: both are
    // one line. An empty text counts as ending with a break.
    l.quebraFinal = texto.isEmpty() || texto.endsWith('\n') || texto.endsWith('\r');
    return l;
}

QByteArray texto(const QByteArrayList& linhas, bool quebraFinal) {
    QByteArray t = textoDasLinhas(linhas);
    // Each line ends with CR LF, so the two characters cut are the last line's break: "a" and "b"
    // become "a", CR LF, "b". No lines give an empty text, with nothing to cut.
    if (!quebraFinal && !t.isEmpty())
        t.chop(2);
    return t;
}

ResultadoArquivos falha(const QString& motivo) {
    return {false, motivo + u'\n'};
}

QString nativo(const QString& caminho) {
    return QDir::toNativeSeparators(caminho);
}

} // namespace

ResultadoArquivos atualizaArquivos(const QString& antigoIngles, const QString& novoIngles,
                                   const QString& pasta, const QString& relatorio) {
    // Made absolute so that a bare file name and the full path of the same file compare equal.
    const QString antigoEn = QFileInfo(antigoIngles).absoluteFilePath();
    const QString novoEn = QFileInfo(novoIngles).absoluteFilePath();
    if (antigoEn == novoEn)
        return falha(QStringLiteral("o arquivo antigo e o novo são o mesmo: %1").arg(nativo(novoEn)));
    // The old translations, by the old English file's markers.
    std::optional<QString> antigos[NumIdiomas];
    for (Idioma i : {Espanhol, Portugues}) {
        antigos[i] = companheiros::companionToOpen(antigoEn, Ingles, i);
        // A companion name can be formed for a file that is not there, so from here on a value
        // means a file found on disk.
        if (antigos[i] && !QFileInfo(*antigos[i]).isFile())
            antigos[i].reset();
    }
    // Tested before the missing translation below: without the marker that file cannot be found
    // either, and this message gives the real reason.
    if (!companheiros::hasMarker(QFileInfo(antigoEn).fileName(), Ingles) &&
        !companheiros::companionToOpen(antigoEn, Ingles, Portugues))
        return falha(QStringLiteral("o nome do arquivo antigo não tem a marca _EN, e sem ela não "
                                    "se acham as traduções: %1")
                         .arg(nativo(antigoEn)));
    // Portuguese is required, since the line marks are stored under its new file; a missing
    // Spanish file only leaves Spanish out.
    if (!antigos[Portugues])
        return falha(QStringLiteral("não há tradução em português ao lado do arquivo antigo: %1")
                         .arg(nativo(companheiros::companionName(antigoEn, Ingles, Portugues))));
    // The new files, named as the new English file's companions.
    const QString destino =
        pasta.isEmpty() ? QFileInfo(novoEn).absolutePath() : QFileInfo(pasta).absoluteFilePath();
    if (!QFileInfo(destino).isDir())
        return falha(QStringLiteral("a pasta de saída não existe: %1").arg(nativo(destino)));
    QString novos[NumIdiomas];
    for (Idioma i : {Espanhol, Portugues}) {
        if (!antigos[i])
            continue;
        const std::optional<QString> nome = companheiros::companionToOpen(novoEn, Ingles, i);
        if (!nome)
            return falha(QStringLiteral("o nome do novo arquivo inglês não tem a marca _EN, e sem "
                                        "ela os novos arquivos não têm nome: %1")
                             .arg(nativo(novoEn)));
        // Only the companion's file name is kept, so that a given output folder replaces the new
        // English file's own.
        novos[i] = QDir(destino).filePath(QFileInfo(*nome).fileName());
    }
    QStringList aGravar;
    for (Idioma i : {Espanhol, Portugues})
        if (!novos[i].isEmpty())
            aGravar << novos[i];
    if (!relatorio.isEmpty())
        aGravar << QFileInfo(relatorio).absoluteFilePath();
    // Every target is checked before the first write. QFileInfo::exists follows links and says no
    // for one whose target is gone, so links are tested on their own.
    for (const QString& c : aGravar)
        if (QFileInfo::exists(c) || QFileInfo(c).isSymLink())
            return falha(QStringLiteral("já existe, e nada foi gravado: %1").arg(nativo(c)));

    try {
        const Lido en = le(antigoEn);
        const Lido novo = le(novoEn);
        // A language without an old file stays a default Lido with no lines, which atualiza takes
        // as a translation that lacks everything.
        Lido traducoes[NumIdiomas];
        for (Idioma i : {Espanhol, Portugues})
            if (antigos[i])
                traducoes[i] = le(*antigos[i]);
        const Atualizacao a = atualiza(en.linhas, novo.linhas, traducoes[Espanhol].linhas,
                                       traducoes[Portugues].linhas);
        // The store first: when it cannot be written, no new file stands without its marks.
        marcas::RegistroLinhas registro(novos[Portugues]);
        registro.carrega();
        int aRevisar = 0;
        for (qsizetype k = 0; k < novo.linhas.size(); ++k) {
            // The comparison and the carried translations run parallel to the new English lines,
            // so one index serves all three.
            const LinhaNova& l = a.comparacao.linhas[size_t(k)];
            if (l.estado != Estado::Alterada)
                continue;
            // The mark takes the Portuguese text as it will be written, numbers already carried
            // ("Nível 4", not the old "Nível 3"). A changed line has an old line it was paired
            // with, so antiga is not -1 here.
            registro.defineARevisar(novo.linhas[k], a.portugues[k],
                                    QString::fromUtf8(en.linhas[l.antiga]));
            ++aRevisar;
        }
        QString saida = resumo(conta(a.comparacao)) + u'\n';
        // With no changed line the store is not saved, and its path is left out of the output
        // below.
        if (aRevisar > 0)
            registro.salva();
        for (Idioma i : {Espanhol, Portugues}) {
            if (novos[i].isEmpty())
                continue;
            const QByteArrayList& linhas = i == Espanhol ? a.espanhol : a.portugues;
            // The final break, like the format, follows the old translation and not the new
            // English file.
            arquivopainel::writeFile(
                novos[i], codificacao::doEditor(texto(linhas, traducoes[i].quebraFinal),
                                                traducoes[i].formato));
            saida += QStringLiteral("gravado: %1 (%2)\n")
                         .arg(nativo(novos[i]),
                              codificacao::nomeCodificacao(traducoes[i].formato.codificacao));
        }
        if (aRevisar > 0)
            saida += QStringLiteral("linhas a revisar: %1\n").arg(nativo(registro.caminho()));
        if (!relatorio.isEmpty()) {
            // The same absolute path that was checked among the files to write.
            arquivopainel::writeFile(QFileInfo(relatorio).absoluteFilePath(),
                                     relatorioJson(a.comparacao));
            saida += QStringLiteral("relatório: %1\n").arg(nativo(relatorio));
        }
        return {true, saida};
    } catch (const Error& e) {
        return falha(e.message());
    }
}

} // namespace vr::versao
