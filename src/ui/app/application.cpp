#include "ui/app/application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QTranslator>

#include "ui/platform/errorbox.h"

namespace vr {

int runVelarune(int argc, char* argv[]) {
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velarune"));

    // Standard buttons (Yes, No, Cancel ...) in the user's language.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTranslator);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Velarune"));
    window.resize(800, 606);
    window.show();
    return app.exec();
}

} // namespace vr
