// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/projeto/linhacomandoprojeto.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <cstdio>

#include "core/checks/perfil.h"
#include "core/error.h"
#include "core/memory/abertura.h"
#include "core/memory/local.h"
#include "core/projeto/exameprojeto.h"
#include "core/projeto/relatorioprojeto.h"
#include "core/settings/caminhoconfig.h"
#include "core/settings/chaves.h"
#include "core/settings/inifile.h"
#include "ui/tools/verificacoeslinhas.h"

namespace vr {

namespace {

// Runs one examination from the command line and turns it into bytes on the standard output and an
// exit code. The path is resolved to a list of texts first, then the settings, the check profile,
// the silenced warnings and, for statistics, the memory are gathered into one OpcoesExame that
// examinaProjeto works from. Errors go to the error output, so a redirected report holds nothing
// but the report. A wrong path or profile returns before any text is examined, while a text that
// fails during the examination still lets the report be written.
void escreveBytes(std::FILE* saida, const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), saida);
    std::fflush(saida);
}

// Returns the exit code as well as writing the message, so a caller can end with `return
// falhaDeUso(...)`.
int falhaDeUso(const QString& texto) {
    escreveBytes(stderr, QStringLiteral("velarune: %1\n").arg(texto).toLocal8Bit());
    return linhacomando::SaidaUsoErrado;
}

} // namespace

// The application object has to come first: applicationDirPath(), used below to find the settings
// and the memory, needs it. It is a QCoreApplication, which opens no connection to a display.
int executaProjetoNaLinhaDeComando(int argc, char* argv[], const linhacomando::Pedido& pedido) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Velarune"));
    using linhacomando::Pedido;
    const bool verificar = pedido.acao == Pedido::Acao::Verificar;

    const QFileInfo info(pedido.caminho);
    QList<projeto::TextoProjeto> textos;
    if (info.isDir()) {
        textos = projeto::encontraTextos(info.absoluteFilePath());
    } else if (info.exists()) {
        // A single file must be the English one; its companions come with the TextoProjeto. No
        // value here means the name did not qualify, which is a usage error and not an unreadable
        // file.
        const std::optional<projeto::TextoProjeto> t =
            projeto::textoDoArquivo(info.absoluteFilePath());
        if (!t)
            return falhaDeUso(QStringLiteral("%1 não é um arquivo em inglês (o nome não tem _EN)")
                                  .arg(QDir::toNativeSeparators(pedido.caminho)));
        textos << *t;
    } else {
        escreveBytes(stderr, QStringLiteral("velarune: %1: arquivo ou pasta não encontrado\n")
                                 .arg(QDir::toNativeSeparators(pedido.caminho))
                                 .toLocal8Bit());
        return linhacomando::SaidaIlegivel;
    }

    const QString exe = QCoreApplication::applicationDirPath();
    const QString arquivoConfig = configFilePath(exe, userConfigDir());
    const IniFile ini(arquivoConfig);
    projeto::OpcoesExame opcoes;
    opcoes.opcoes =
        checks::opcoesDoTexto(ini.ReadString(chaves::Verificacoes, chaves::VerificacoesLigadas,
                                             chaves::VerificacoesLigadasPadrao),
                              ini.ReadString(chaves::Verificacoes, chaves::RazaoComprimento,
                                             chaves::RazaoComprimentoPadrao));
    // The profiles the window offers: the shipped ones and the user's, beside the settings.
    checks::definePastaPerfis(
        QFileInfo(arquivoConfig).absoluteDir().filePath(QStringLiteral("perfis")));
    if (!pedido.perfil.isEmpty()) {
        // An unknown name and a profile that throws while being looked up both end as usage
        // errors, before the examination starts.
        try {
            if (!checks::perfilDoNome(pedido.perfil))
                return falhaDeUso(
                    QStringLiteral("perfil de verificação desconhecido: %1 (há: %2)")
                        .arg(pedido.perfil, checks::nomesPerfis().join(QStringLiteral(", "))));
        } catch (const Error& e) {
            return falhaDeUso(e.message());
        }
        opcoes.perfil = pedido.perfil;
    } else {
        // With no profile asked for, each text gets the one remembered for its Portuguese file.
        // The settings are captured by copy, so the function does not depend on this scope.
        opcoes.perfilLembrado = [ini](const projeto::TextoProjeto& t) {
            return VerificacoesLinhas::perfilLembrado(ini, t.portugues);
        };
    }
    // The warnings silenced in the window (a list that cannot be read silences nothing).
    auto ignorados = std::make_shared<checks::AvisosIgnorados>(
        checks::AvisosIgnorados::caminhoAoLadoDe(arquivoConfig));
    // A failure here is reported but does not stop the run: `ignorados` stays unset in the options
    // and the exit code is not affected.
    try {
        ignorados->carrega();
        opcoes.ignorados = ignorados;
    } catch (const Error& e) {
        escreveBytes(stderr, QStringLiteral("velarune: %1\n").arg(e.message()).toLocal8Bit());
    }
    opcoes.comTextos = verificar;
    // The statistics take the memory the window uses, when there is one; the checker never
    // needs it. A memory that is not there is not created for a count.
    const QString memoria = memoria::localDaMemoria(exe, arquivoConfig);
    if (!verificar && QFileInfo::exists(memoria)) {
        // The local `memoria` hides nothing in `memoria::`, because a name before :: is looked up
        // only among namespaces and types. A null store tells the examination that the memory
        // cannot be used.
        opcoes.abreArmazem = [memoria]() -> std::unique_ptr<memoria::Armazem> {
            auto a = memoria::abreArmazem(memoria);
            if (a->estado() == memoria::Armazem::Estado::Indisponivel)
                return nullptr;
            return a;
        };
        opcoes.trabalhadoresMemoria = std::max(1, QThread::idealThreadCount());
    }

    const projeto::Projeto p = projeto::examinaProjeto(info.absoluteFilePath(), textos, opcoes);
    for (int k : p.falhas())
        escreveBytes(stderr,
                     QStringLiteral("velarune: %1\n").arg(p.arquivos.at(k).falha).toLocal8Bit());
    QByteArray saida;
    switch (pedido.formato) {
    case Pedido::Formato::Texto:
        saida = (verificar ? projeto::avisosTexto(p) : projeto::estatisticasTexto(p)).toLocal8Bit();
        break;
    case Pedido::Formato::Csv:
        saida = verificar ? projeto::avisosCsv(p) : projeto::estatisticasCsv(p);
        break;
    case Pedido::Formato::Json:
        saida = verificar ? projeto::avisosJson(p) : projeto::estatisticasJson(p);
        break;
    }
    escreveBytes(stdout, saida);
    // An unreadable text outranks the warnings: a folder with one such text and three warnings
    // ends with SaidaIlegivel, after the report of the others has been written.
    if (!p.falhas().isEmpty())
        return linhacomando::SaidaIlegivel;
    if (verificar)
        return projeto::totalAvisos(p) > 0 ? linhacomando::SaidaComAvisos
                                           : linhacomando::SaidaSemAvisos;
    return linhacomando::SaidaOk;
}

} // namespace vr
