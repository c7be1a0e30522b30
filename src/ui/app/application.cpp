// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/application.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>
#include <utility>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "core/app/linhacomando.h"
#include "core/memory/abertura.h"
#include "core/memory/local.h"
#include "core/memory/tmx.h"
#include "core/settings/caminhoconfig.h"
#include "ui/app/frmprincipal.h"
#include "ui/glossary/trocaglossario.h"
#include "ui/platform/errorbox.h"
#include "ui/platform/traducaoeditor.h"
#include "ui/projeto/linhacomandoprojeto.h"
#include "ui/services/servicobackup.h"
#include "ui/services/sinaistermino.h"
#include "ui/versao/linhacomandoversao.h"

// Set by the build (cmake/install.cmake).
#ifndef VELARUNE_APP_ID
#define VELARUNE_APP_ID "velarune"
#endif

namespace vr {

namespace {

void escreve(std::FILE* saida, const QString& texto) {
    std::fputs(texto.toLocal8Bit().constData(), saida);
    std::fflush(saida);
}

// --importar-tmx / --exportar-tmx: the memory the window would use, without a window (and
// without a display). The report goes to the standard output, a failure to the error output.
int trocaTmx(int argc, char* argv[], const linhacomando::Pedido& pedido) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Velarune"));
    const QString exe = QCoreApplication::applicationDirPath();
    const std::unique_ptr<memoria::Armazem> aberto =
        memoria::abreArmazem(memoria::localDaMemoria(exe, configFilePath(exe, userConfigDir())));
    memoria::Armazem& armazem = *aberto;
    const bool importar = pedido.acao == linhacomando::Pedido::Acao::ImportarTmx;
    const QString aviso = armazem.avisoPendente();
    if (armazem.estado() == memoria::Armazem::Estado::Indisponivel ||
        (importar && armazem.estado() != memoria::Armazem::Estado::Pronto)) {
        escreve(stderr, QStringLiteral("velarune: %1\n")
                            .arg(aviso.isEmpty() ? QStringLiteral("a memória de tradução não "
                                                                  "pode ser aberta.")
                                                 : aviso));
        return linhacomando::SaidaFalha;
    }
    const QString arquivo = QFileInfo(pedido.arquivoTmx).absoluteFilePath();
    const memoria::RelatorioTmx r =
        importar ? memoria::importaTmx(armazem, arquivo) : memoria::exportaTmx(armazem, arquivo);
    QString texto = r.texto();
    if (!texto.endsWith(u'\n'))
        texto += u'\n';
    if (!r.ok) {
        escreve(stderr, QStringLiteral("velarune: %1: ").arg(QDir::toNativeSeparators(arquivo)) +
                            texto);
        return linhacomando::SaidaFalha;
    }
    escreve(stdout, texto);
    return linhacomando::SaidaOk;
}

} // namespace

int instalaTraducoes() {
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    int carregadas = 0;
    // qtbase: the standard buttons and dialogs; qscintilla: the editors' context menu (its
    // file is named in lower case).
    for (const QString& nome :
         {QStringLiteral("qtbase_pt_BR"), QStringLiteral("qscintilla_pt_br")}) {
        auto* tradutor = new QTranslator(qApp);
        if (tradutor->load(nome, pasta) && QCoreApplication::installTranslator(tradutor))
            ++carregadas;
        else
            delete tradutor;
    }
    instalaTraducaoMenuEditor(qApp);
    return carregadas;
}

int runVelarune(int argc, char* argv[]) {
    // Before the application object: QApplication needs a display, and the answers to --help
    // and --version must not.
    QStringList argumentos;
    for (int k = 0; k < argc; ++k)
        argumentos << QString::fromLocal8Bit(argv[k]);
    const linhacomando::Pedido pedido = linhacomando::analisa(argumentos);
    switch (pedido.acao) {
    case linhacomando::Pedido::Acao::Ajuda:
        escreve(stdout, linhacomando::textoAjuda());
        return linhacomando::SaidaOk;
    case linhacomando::Pedido::Acao::Versao:
        escreve(stdout, linhacomando::textoVersao());
        return linhacomando::SaidaOk;
    case linhacomando::Pedido::Acao::Erro:
        escreve(stderr,
                QStringLiteral("velarune: %1\n").arg(pedido.erro) + linhacomando::textoUso());
        return linhacomando::SaidaUsoErrado;
    case linhacomando::Pedido::Acao::ImportarTmx:
    case linhacomando::Pedido::Acao::ExportarTmx:
        return trocaTmx(argc, argv, pedido);
    case linhacomando::Pedido::Acao::ImportarGlossario:
    case linhacomando::Pedido::Acao::ExportarGlossario:
        return trocaGlossario(argc, argv, pedido);
    case linhacomando::Pedido::Acao::AtualizarVersao:
        return atualizaVersaoSemJanela(pedido);
    case linhacomando::Pedido::Acao::Verificar:
    case linhacomando::Pedido::Acao::Estatisticas:
        return executaProjetoNaLinhaDeComando(argc, argv, pedido);
    case linhacomando::Pedido::Acao::Abrir:
        break;
    }

#ifdef Q_OS_WIN
    // Held for the life of the process and never examined: a second copy runs like the first.
    CreateMutexW(nullptr, TRUE, L"Velarune");
#endif
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velarune"));
    QApplication::setApplicationVersion(linhacomando::textoVersao().section(u' ', 1).trimmed());
    // The name the menu entry and the metainfo are installed under.
    QGuiApplication::setDesktopFileName(QStringLiteral(VELARUNE_APP_ID));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("velarune"),
                                                 QIcon(QStringLiteral(":/icons/velarune.png"))));
    instalaTraducoes();

    TfrmPrincipal frmPrincipal;
    // Ended from outside (a kill, a logout, the terminal closing): the unsaved texts are
    // copied for the next start to offer, and the program ends without the quit question.
    SinaisTermino sinais;
    QObject::connect(&sinais, &SinaisTermino::pedido, &frmPrincipal, [&frmPrincipal](int sinal) {
        for (const QString& falha : frmPrincipal.backup().guardaParaProximoInicio())
            escreve(stderr, QStringLiteral("velarune: %1\n").arg(falha));
        QCoreApplication::exit(128 + sinal);
    });
    frmPrincipal.show();
    // Files named on the command line (a desktop entry's "Open with" passes every file chosen)
    // open as the open command opens them, each into the pane of its language.
    if (!pedido.arquivos.isEmpty())
        guarded([&] { frmPrincipal.AbreArquivosDaLinhaDeComando(pedido.arquivos); });
    return app.exec();
}

} // namespace vr
