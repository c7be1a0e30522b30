#include "ui/platform/aparencia.h"

#include <QPixmap>

namespace vr {

QFont fonte(const QString& family, QFontDatabase::SystemFont fallback, int pixels) {
    QFont f = QFontDatabase::families().contains(family) ? QFont(family)
                                                         : QFontDatabase::systemFont(fallback);
    f.setPixelSize(pixels);
    return f;
}

QIcon icone(const QString& themeName, const QString& fallback, const QString& disabledFallback) {
    QIcon own(QStringLiteral(":/icons/%1.png").arg(fallback));
    if (!disabledFallback.isEmpty())
        own.addFile(QStringLiteral(":/icons/%1.png").arg(disabledFallback), {}, QIcon::Disabled);
    QIcon themed = QIcon::fromTheme(themeName);
    // A theme may name the icon without having a picture of it at our size.
    if (themed.isNull() || themed.pixmap(QSize(16, 16)).isNull())
        return own;
    if (!disabledFallback.isEmpty()) {
        // Keep a look of our own for the disabled save button when the theme has none.
        for (const QSize& s : themed.availableSizes())
            themed.addPixmap(themed.pixmap(s, QIcon::Disabled), QIcon::Disabled);
    }
    return themed;
}

} // namespace vr
