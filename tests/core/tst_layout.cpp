// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "core/app/layout.h"

using namespace vr::layout;

// Checks the pixel arithmetic of a window layout by calling compute and divCeil directly, without
// building a window. A slot ending in _data fills a table, and Qt Test runs the slot of the same
// name once per row, where QFETCH reads the columns by name. The resulting Geometry holds three
// panes that may be empty, plus the strip and the bar, and its fields are compared with literal
// pixels.
class TstLayout : public QObject {
    Q_OBJECT
private slots:
    void editorTops_data();
    void editorTops();
    void oddHeights_data();
    void oddHeights();
    void buttonOrder_data();
    void buttonOrder();
    void horizontal();
    void bar_data();
    void bar();
    void roundsUpOnly_data();
    void roundsUpOnly();
};

// Editor tops and bottoms per pane for the design client size 792 x 552.
void TstLayout::editorTops_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("bar");
    QTest::addColumn<int>("h");
    QTest::addColumn<QList<int>>("tops"); // English, Spanish, Portuguese; -1 = not placed
    QTest::addColumn<QList<int>>("headerTops");
    QTest::addColumn<int>("stripTop");

    QTest::newRow("1 hidden") << 1 << false << 457 << QList<int>{24, -1, -1}
                              << QList<int>{8, -1, -1} << 485;
    // Two panes use indexes 0 and 2, and index 1 stays empty. The next editor starts 23 pixels
    // below the end of the one before: 24 + 217 + 23 = 264.
    QTest::newRow("2 hidden") << 2 << false << 217 << QList<int>{24, -1, 264}
                              << QList<int>{8, -1, 248} << 485;
    QTest::newRow("3 hidden") << 3 << false << 136 << QList<int>{24, 183, 342}
                              << QList<int>{8, 167, 326} << 485;
    // With the bar shown, one editor loses 22 pixels (457 to 435), two lose 11 each (217 to 206)
    // and three lose 7 each (136 to 129).
    QTest::newRow("1 shown") << 1 << true << 435 << QList<int>{24, -1, -1} << QList<int>{8, -1, -1}
                             << 460;
    QTest::newRow("2 shown") << 2 << true << 206 << QList<int>{24, -1, 253}
                             << QList<int>{8, -1, 237} << 460;
    QTest::newRow("3 shown") << 3 << true << 129 << QList<int>{24, 176, 328}
                             << QList<int>{8, 160, 312} << 460;
}

void TstLayout::editorTops() {
    QFETCH(int, count);
    QFETCH(bool, bar);
    QFETCH(int, h);
    QFETCH(QList<int>, tops);
    QFETCH(QList<int>, headerTops);
    QFETCH(int, stripTop);

    const Geometry g = compute(792, 552, 800, count, bar);
    QCOMPARE(g.editorHeight, h);
    for (int i = 0; i < 3; ++i) {
        if (tops[i] < 0) {
            QVERIFY2(!g.panes[i], "a hidden pane must keep its place");
            continue;
        }
        // QVERIFY leaves the function on failure, so the dereferences below are not reached with
        // an empty pane.
        QVERIFY(g.panes[i]);
        QCOMPARE(g.panes[i]->editor.top, tops[i]);
        QCOMPARE(g.panes[i]->editor.height, h);
        QCOMPARE(g.panes[i]->header.top, headerTops[i]);
        QCOMPARE(g.panes[i]->marker.top, headerTops[i] + 2);
        QCOMPARE(g.panes[i]->lineLabel.top, headerTops[i] + 2);
    }
    QCOMPARE(g.strip.top, stripTop);
    QCOMPARE(g.strip.height, 62);
    // The bar's field has its place even in the rows where the bar is hidden.
    QCOMPARE(g.edtOriginal.top, 524);
}

void TstLayout::oddHeights_data() {
    QTest::addColumn<int>("ch");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("h");
    // An odd height shows the rounding: 553 / 2 goes up to 277, and 277 - 59 = 218. Rounding down
    // would give 217, the same as for 552.
    QTest::newRow("553 two") << 553 << 2 << 218;
    QTest::newRow("553 three") << 553 << 3 << 137;
    QTest::newRow("554 three") << 554 << 3 << 137;
    QTest::newRow("555 three") << 555 << 3 << 137;
    // Three panes grow once in three pixels: 553 to 555 share the ceiling 185 and the height 137,
    // and 556 reaches 186 and 138.
    QTest::newRow("556 three") << 556 << 3 << 138;
    QTest::newRow("553 one") << 553 << 1 << 458;
}

void TstLayout::oddHeights() {
    QFETCH(int, ch);
    QFETCH(int, count);
    QFETCH(int, h);
    QCOMPARE(compute(792, ch, 800, count, false).editorHeight, h);
}

void TstLayout::buttonOrder_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("portugueseButtonTops"); // load, save, close, sort
    // The list follows the button index, not the screen: sort (index 3) at 312 sits above close
    // (index 2) at 336.
    QTest::newRow("two panes: sort before close") << 2 << QList<int>{264, 288, 336, 312};
    QTest::newRow("three panes: close before sort") << 3 << QList<int>{342, 366, 390, 414};
}

void TstLayout::buttonOrder() {
    QFETCH(int, count);
    QFETCH(QList<int>, portugueseButtonTops);
    const Geometry g = compute(792, 552, 800, count, false);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(g.panes[2]->buttons[i].top, portugueseButtonTops[i]);
        QCOMPARE(g.panes[2]->buttons[i].left, 757);
        QCOMPARE(g.panes[0]->buttons[i].top, 24 + 24 * i);
    }
}

void TstLayout::horizontal() {
    const Geometry g = compute(792, 552, 800, 3, false);
    QCOMPARE(g.panes[0]->editor.left, 8);
    QCOMPARE(g.panes[0]->editor.width, 745);
    QCOMPARE(g.panes[2]->editor.width, 745);
    QCOMPARE(g.panes[1]->marker.left, 600);
    QCOMPARE(g.panes[1]->lineLabel.left, 672);
    QCOMPARE(g.panes[0]->buttons[0].left, 757);
    QCOMPARE(g.strip.left, 8);
    QCOMPARE(g.strip.width, 745);

    // A second width tells distances kept from the right edge from fixed positions: 792 - 47 = 745
    // above, 1016 - 47 = 969 here.
    const Geometry wide = compute(1016, 700, 1024, 1, false);
    QCOMPARE(wide.panes[0]->editor.width, 1016 - 47);
    QCOMPARE(wide.panes[0]->buttons[0].left, 1016 - 35);
    QCOMPARE(wide.panes[0]->marker.left, 1016 - 192);
}

void TstLayout::bar_data() {
    QTest::addColumn<int>("outer");
    QTest::addColumn<QList<int>>("expected"); // original left,width; button left; new left,width
    QTest::newRow("800") << 800 << QList<int>{8, 327, 343, 426, 327};
    QTest::newRow("1024") << 1024 << QList<int>{8, 439, 455, 538, 439};
    // Half of 801 is cut to 400, so the widths equal those of 800: 400 - 73 = 327.
    QTest::newRow("odd 801: fraction dropped") << 801 << QList<int>{8, 327, 343, 426, 327};
}

void TstLayout::bar() {
    QFETCH(int, outer);
    QFETCH(QList<int>, expected);
    const Geometry g = compute(outer - 8, 552, outer, 3, true);
    QCOMPARE(g.edtOriginal.left, expected[0]);
    QCOMPARE(g.edtOriginal.width, expected[1]);
    QCOMPARE(g.btnSubstituir.left, expected[2]);
    QCOMPARE(g.btnSubstituir.width, 75);
    QCOMPARE(g.edtNovaPalavra.left, expected[3]);
    QCOMPARE(g.edtNovaPalavra.width, expected[4]);
    // The bar ends where the editors and the strip end.
    const int fimBarra = g.edtNovaPalavra.left + g.edtNovaPalavra.width;
    // For 800 both ends are 753: 426 + 327 and 8 + 745. For 801 the strip is one pixel wider but
    // the bar is not, and outer % 2 accounts for that pixel.
    QCOMPARE(fimBarra, g.strip.left + g.strip.width - (outer % 2));
    QCOMPARE(fimBarra, g.panes[0]->editor.left + g.panes[0]->editor.width - (outer % 2));
}

void TstLayout::roundsUpOnly_data() {
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("q");
    QTest::newRow("exact") << 552 << 3 << 184;
    QTest::newRow("fraction up") << 553 << 2 << 277;
    // -4.5 goes up to -4. C++ already truncates -9 / 2 to -4, so adding one for every remainder
    // would give -3.
    QTest::newRow("negative toward +inf") << -9 << 2 << -4;
    QTest::newRow("zero") << 0 << 3 << 0;
}

void TstLayout::roundsUpOnly() {
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, q);
    QCOMPARE(divCeil(a, b), q);
}

QTEST_GUILESS_MAIN(TstLayout)
#include "tst_layout.moc"
