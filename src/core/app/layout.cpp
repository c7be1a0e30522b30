// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/layout.h"

namespace vr::layout {

namespace {

// Turns the client size, pane count and bar state into control rectangles, with no window touched.
// compute places the English pane from the client's top and right edges, then placeBelow hangs the
// other panes under the editor above, copying English's columns and editor size. The strip and the
// bar are measured from the client's bottom instead, so editorHeight must leave room for them.
constexpr int EditorLeft = 8;
constexpr int EditorRightMargin = 39;
constexpr int MarkerRight = 192;    // marker's left edge from the client's right edge
constexpr int LineLabelRight = 120; // line label's left edge from the client's right edge

// Pane below the editor `above`; `sortBeforeClose` gives the two-pane button order.
PaneRects placeBelow(const Rect& above, const PaneRects& english, bool sortBeforeClose) {
    PaneRects p;
    p.header = {EditorLeft, above.bottom() + 7, HeaderWidth, HeaderHeight};
    p.marker = {english.marker.left, p.header.top + 2, MarkerWidth, SmallLabelHeight};
    p.lineLabel = {english.lineLabel.left, p.header.top + 2, LineLabelWidth, SmallLabelHeight};
    p.editor = {EditorLeft, p.header.top + 16, english.editor.width, english.editor.height};
    const int left = english.buttons[0].left;
    const int top = p.editor.top;
    // The array order stays load, save, close, sort; the two-pane layout swaps just the vertical
    // slots of the last two.
    const int closeTop = sortBeforeClose ? top + 72 : top + 48;
    const int sortTop = sortBeforeClose ? top + 48 : top + 72;
    p.buttons = {Rect{left, top, ButtonWidth, ButtonHeight},
                 Rect{left, top + 24, ButtonWidth, ButtonHeight},
                 Rect{left, closeTop, ButtonWidth, ButtonHeight},
                 Rect{left, sortTop, ButtonWidth, ButtonHeight}};
    return p;
}

} // namespace

int editorHeight(int clientHeight, int paneCount, bool barShown) {
    switch (paneCount) {
    case 1:
        return clientHeight - 120 + (barShown ? 3 : 25);
    case 2:
        // With a client height of 601 and no bar, the half rounds up to 301 and the editor gets
        // 301 - 120 + 61 = 242.
        return divCeil(clientHeight, 2) - 120 + (barShown ? 50 : 61);
    default:
        return divCeil(clientHeight, 3) - 120 + (barShown ? 65 : 72);
    }
}

Geometry compute(int clientWidth, int clientHeight, int outerWidth, int paneCount, bool barShown) {
    Geometry g;
    g.editorHeight = editorHeight(clientHeight, paneCount, barShown);

    PaneRects en;
    en.header = {EditorLeft, 8, HeaderWidth, HeaderHeight};
    en.marker = {clientWidth - MarkerRight, 10, MarkerWidth, SmallLabelHeight};
    en.lineLabel = {clientWidth - LineLabelRight, 10, LineLabelWidth, SmallLabelHeight};
    en.editor = {EditorLeft, 24, clientWidth - EditorLeft - EditorRightMargin, g.editorHeight};
    const int buttonLeft = en.editor.left + en.editor.width + 4;
    for (int i = 0; i < 4; ++i)
        en.buttons[i] = {buttonLeft, 24 + 24 * i, ButtonWidth, ButtonHeight};
    g.panes[0] = en;

    // With two panes index 1 stays empty, because the second pane shown is the Portuguese one.
    if (paneCount == 2) {
        g.panes[2] = placeBelow(en.editor, en, true);
    } else if (paneCount >= 3) {
        g.panes[1] = placeBelow(en.editor, en, false);
        g.panes[2] = placeBelow(g.panes[1]->editor, en, false);
    }

    const int stripBottomGap = barShown ? 30 : 5;
    g.strip = {EditorLeft, clientHeight - stripBottomGap - StripHeight,
               clientWidth - EditorLeft - EditorRightMargin, StripHeight};

    const int barTop = clientHeight - 28;
    // For a client width of 800 and an outer width of 808 this gives 400 - 69 = 331: the second
    // field starts at 430 and ends at 761, the editors' right edge.
    const int fieldWidth = (outerWidth - 8) / 2 - 69;
    g.edtOriginal = {8, barTop, fieldWidth, BarHeight};
    g.btnSubstituir = {g.edtOriginal.left + g.edtOriginal.width + 8, barTop, 75, BarHeight};
    g.edtNovaPalavra = {g.btnSubstituir.left + 83, barTop, fieldWidth, BarHeight};
    return g;
}

} // namespace vr::layout
