// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QPalette>
#include <QString>

namespace vr {

// Pixel fonts of the window: the named face where installed, else the system's font of the
// same kind at the same height.
QFont fonte(const QString& family, QFontDatabase::SystemFont fallback, int pixels);

// A button picture from the desktop's icon theme, else the program's own (":/icons/<name>.png",
// and a look of its own for the disabled state when given).
QIcon icone(const QString& themeName, const QString& fallback,
            const QString& disabledFallback = {});

// A background the program chooses with the text colour that reads on it. Text over a fixed
// background never takes the palette's text colour, which a dark theme makes light.
struct ParDeCores {
    QColor fundo;
    QColor texto;
};

// The comparison strip: its light green in every theme, with dark text and caret.
ParDeCores coresFaixa();

// The untranslated lines' mark, a line background under the pane's own text (the editor
// colours a marked line's background only): a light amber under dark text, a deep amber under
// the light text of a dark theme.
ParDeCores coresMarcaNaoTraduzida(const QPalette& paleta);

// The mark of a line that fails a check: a rose background, apart from the untranslated amber
// at a glance; a light rose under dark text, a deep wine under the light text of a dark theme.
ParDeCores coresMarcaProblema(const QPalette& paleta);
// Lines to review after a new version: a light sky blue, or a deep blue under light text.
ParDeCores coresMarcaARevisar(const QPalette& paleta);

// The red of a warning written over the window's own background: a dark red on a light theme,
// a light red on a dark one.
QColor corAviso(const QPalette& paleta);

// Whether a text colour reads on a background: enough difference in lightness (WCAG's
// contrast ratio of 4.5 for body text).
double contraste(const QColor& a, const QColor& b);

} // namespace vr
