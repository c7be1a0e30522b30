#include "ui/app/application.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "ui/app/frmprincipal.h"
#include "ui/platform/errorbox.h"

namespace vr {

int runVelarune(int argc, char* argv[]) {
#ifdef Q_OS_WIN
    // Held for the life of the process and never examined: a second copy runs like the first.
    CreateMutexW(nullptr, TRUE, L"Velarune");
#endif
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velarune"));
    QGuiApplication::setDesktopFileName(QStringLiteral("velarune"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("velarune"),
                                                 QIcon(QStringLiteral(":/icons/velarune.png"))));

    // Standard buttons (Yes, No, Cancel ...) in the user's language.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTranslator);

    TfrmPrincipal frmPrincipal;
    frmPrincipal.show();
    // A file named on the command line (a desktop entry's "Open with") opens as the open
    // command opens it; further arguments are ignored.
    const QStringList argumentos = QCoreApplication::arguments();
    if (argumentos.size() > 1)
        guarded([&] { frmPrincipal.AbreArquivoDaLinhaDeComando(argumentos.at(1)); });
    return app.exec();
}

} // namespace vr
