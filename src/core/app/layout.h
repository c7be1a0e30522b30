// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

#include <array>
#include <optional>

#include "core/panes/idioma.h"

namespace vr::layout {

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    int bottom() const { return top + height; }
    bool operator==(const Rect&) const = default;
};

inline QRect paraQRect(const Rect& r) {
    return QRect(r.left, r.top, r.width, r.height);
}

// Where one language pane's controls go. Buttons in the order load, save, close, sort.
struct PaneRects {
    Rect header, marker, lineLabel, editor;
    std::array<Rect, 4> buttons;
};

// Everything the resize handling places. A pane that the layout does not place (the hidden
// ones) is empty and keeps wherever it was.
struct Geometry {
    int editorHeight = 0;
    std::array<std::optional<PaneRects>, NumIdiomas> panes; // English, Spanish, Portuguese
    Rect strip;
    Rect edtOriginal, btnSubstituir, edtNovaPalavra;
};

// Design sizes of the controls.
inline constexpr int HeaderWidth = 585, HeaderHeight = 16;
inline constexpr int MarkerWidth = 52, LineLabelWidth = 78, SmallLabelHeight = 13;
inline constexpr int ButtonWidth = 23, ButtonHeight = 22;
inline constexpr int StripHeight = 62, BarHeight = 21;

// The layout's outer width is the client width plus the window frame of the desktop the sizes
// were drawn on: the bar's fields are sized from it so that the bar ends where the editors do.
inline constexpr int OuterFrameWidth = 8;

// Integer division rounded towards positive infinity, the only rounding the layout does.
constexpr int divCeil(int a, int b) {
    const int q = a / b;
    return (a % b != 0 && ((a < 0) == (b < 0))) ? q + 1 : q;
}

// Height of each pane editor for a client height, a pane count (1..3) and the bar.
int editorHeight(int clientHeight, int paneCount, bool barShown);

// The whole layout for the client area (clientWidth x clientHeight), the window's outer width
// (the bar's fields are sized from it), the pane count and whether the substitution bar shows.
Geometry compute(int clientWidth, int clientHeight, int outerWidth, int paneCount, bool barShown);

} // namespace vr::layout
