#pragma once

#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QString>

namespace vr {

// Pixel fonts of the window: the named face where installed, else the system's font of the
// same kind at the same height.
QFont fonte(const QString& family, QFontDatabase::SystemFont fallback, int pixels);

// A button picture from the desktop's icon theme, else the program's own (":/icons/<name>.png",
// and a look of its own for the disabled state when given).
QIcon icone(const QString& themeName, const QString& fallback,
            const QString& disabledFallback = {});

} // namespace vr
