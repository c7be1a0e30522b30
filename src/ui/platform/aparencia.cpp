// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/aparencia.h"

#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace vr {

// Picks fonts, icons and colours that suit the desktop's theme. Fonts and icons try the named or
// themed one first, then fall back to the system's font or the program's own picture. The
// coresMarca functions choose a background to suit the palette's text colour, while corAviso
// chooses a text colour to suit the window's background, using contraste. Nothing is kept between
// calls, so a caller must ask again after the palette changes.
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

ParDeCores coresFaixa() {
    return {QColor(192, 220, 192), QColor(0, 0, 0)};
}

ParDeCores coresMarcaNaoTraduzida(const QPalette& paleta) {
    const QColor texto = paleta.color(QPalette::Active, QPalette::Text);
    // Black text has lightness 0 and gets the light amber; white text has 1 and gets the deep one.
    const bool textoClaro = texto.lightnessF() > 0.5;
    return {textoClaro ? QColor(92, 68, 16) : QColor(255, 236, 196), texto};
}

ParDeCores coresMarcaProblema(const QPalette& paleta) {
    const QColor texto = paleta.color(QPalette::Active, QPalette::Text);
    const bool textoClaro = texto.lightnessF() > 0.5;
    return {textoClaro ? QColor(110, 24, 48) : QColor(255, 210, 220), texto};
}

ParDeCores coresMarcaARevisar(const QPalette& paleta) {
    const QColor texto = paleta.color(QPalette::Active, QPalette::Text);
    const bool textoClaro = texto.lightnessF() > 0.5;
    return {textoClaro ? QColor(20, 52, 100) : QColor(204, 228, 255), texto};
}

QColor corAviso(const QPalette& paleta) {
    const QColor escuro(160, 0, 0), claro(255, 138, 128);
    const QColor fundo = paleta.color(QPalette::Active, QPalette::Window);
    // On a white window the dark red reaches about 8.4 and the light one about 2.3, so the dark
    // one is taken; a tie also goes to it.
    return contraste(escuro, fundo) >= contraste(claro, fundo) ? escuro : claro;
}

double contraste(const QColor& a, const QColor& b) {
    auto luminancia = [](const QColor& c) {
        auto canal = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
    };
    const double la = luminancia(a), lb = luminancia(b);
    // Putting the lighter colour on top makes the order of the arguments irrelevant. Equal colours
    // give 1, black and white give 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace vr
