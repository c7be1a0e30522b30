// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/glossary/trocaglossario.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

#include "core/glossary/arquivos.h"
#include "core/memory/local.h"
#include "core/settings/caminhoconfig.h"

namespace vr {

// Imports and exports the glossary and words the report for the user. importaGlossario and
// exportaGlossario work on a store the caller holds open; trocaGlossario serves the command line,
// finding the store's path, opening it, calling one of the two and turning the outcome into
// printed text and an exit status. The first two catch nothing, so an error raised while reading,
// storing or writing passes to the caller and no report is made.
QString importaGlossario(glossario::ArmazemGlossario& armazem, const QString& arquivo) {
    const glossario::Leitura lida = glossario::leArquivo(arquivo);
    const glossario::ArmazemGlossario::Importacao i = armazem.importa(lida.entradas);
    QString texto = QStringLiteral("%1 termos lidos: %2 novos, %3 atualizados, %4 já iguais.")
                        .arg(lida.entradas.size())
                        .arg(i.novas)
                        .arg(i.atualizadas)
                        .arg(i.iguais);
    if (lida.ignoradas > 0)
        texto += QStringLiteral(" %1 entradas sem termo em inglês ou sem tradução deixadas de fora.")
                     .arg(lida.ignoradas);
    return texto;
}

QString exportaGlossario(glossario::ArmazemGlossario& armazem, const QString& arquivo) {
    const QList<glossario::Entrada> entradas = armazem.entradas();
    glossario::escreveArquivo(arquivo, entradas);
    QString texto = QStringLiteral("%1 termos exportados.").arg(entradas.size());
    // Formats other than TBX are treated as unable to hold forbidden translations, so what is lost
    // is counted. Two entries with 2 and 1 of them report 3.
    if (glossario::formatoDoNome(arquivo) != glossario::Formato::Tbx) {
        int proibidas = 0;
        for (const glossario::Entrada& e : entradas)
            proibidas += int(e.proibidas.size());
        if (proibidas > 0)
            texto += QStringLiteral(" %1 traduções proibidas não cabem neste formato e ficaram "
                                    "de fora (exporte em TBX para guardá-las).")
                         .arg(proibidas);
    }
    return texto;
}

int trocaGlossario(int argc, char* argv[], const linhacomando::Pedido& pedido) {
    // Must exist before applicationDirPath() is asked, since Qt works that path out from the
    // application object.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Velarune"));
    auto escreve = [](std::FILE* saida, const QString& texto) {
        std::fputs(texto.toLocal8Bit().constData(), saida);
        std::fflush(saida);
    };
    const QString exe = QCoreApplication::applicationDirPath();
    const QString caminho = glossario::caminhoGlossario(
        memoria::localDaMemoria(exe, configFilePath(exe, userConfigDir())));
    // A relative name is resolved against the working directory, so an error message shows the
    // full path.
    const QString arquivo = QFileInfo(pedido.arquivoGlossario).absoluteFilePath();
    try {
        // Opened inside the try, so a vr::Error from the opening also ends as a message and a
        // failure status.
        glossario::ArmazemGlossario armazem(caminho);
        const QString texto = pedido.acao == linhacomando::Pedido::Acao::ImportarGlossario
                                  ? importaGlossario(armazem, arquivo)
                                  : exportaGlossario(armazem, arquivo);
        escreve(stdout, texto + u'\n');
        return linhacomando::SaidaOk;
    } catch (const Error& e) {
        escreve(stderr, QStringLiteral("velarune: %1: %2\n")
                            .arg(QDir::toNativeSeparators(arquivo), e.message()));
        return linhacomando::SaidaFalha;
    }
}

} // namespace vr
