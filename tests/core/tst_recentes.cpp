// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/panes/recentes.h"

#include <QTest>

using vr::recentes::Slots;

namespace {
// Tests the fixed list of five recent names: putting a name in front, counting the filled slots,
// choosing the entries to show and wording a path for a menu. Rows are written as string lists;
// make turns them into Slots for the call, and toList turns a recorded result back so that it can
// be compared. Slots that a short list does not reach stay empty strings. Slot and key numbers in
// the row names count from 1, while the array counts from 0.
Slots make(const QStringList& names) {
    Slots s;
    // Both limits are needed: a short list leaves the remaining slots empty, and a longer one must
    // not write past the array.
    for (int i = 0; i < names.size() && i < vr::recentes::SlotCount; ++i)
        s[size_t(i)] = names[i];
    return s;
}
// Gives the empty slots too, so the expected lists in record_data spell out their trailing ""
// entries.
QStringList toList(const Slots& s) {
    return QStringList(s.begin(), s.end());
}
} // namespace

class TestRecentList : public QObject {
    Q_OBJECT

private slots:
    void record_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("first name into an empty list")
            << QStringList{} << "/a_EN.txt" << QStringList{"/a_EN.txt", "", "", "", ""};
        // The empty slot takes up the push, so nothing is lost: "1" and "2" move to slots 2 and 3.
        QTest::newRow("new name pushes down")
            << QStringList{"1", "2", ""} << "n" << QStringList{"n", "1", "2", "", ""};
        QTest::newRow("sixth name drops slot 5")
            << QStringList{"1", "2", "3", "4", "5"} << "6" << QStringList{"6", "1", "2", "3", "4"};
        // The name leaves its old slot and the ones above it move down by one; "4" and "5" stay
        // where they were and nothing is dropped.
        QTest::newRow("name in slot 3 moves up")
            << QStringList{"1", "2", "3", "4", "5"} << "3" << QStringList{"3", "1", "2", "4", "5"};
        QTest::newRow("name in slot 5 moves up")
            << QStringList{"1", "2", "3", "4", "5"} << "5" << QStringList{"5", "1", "2", "3", "4"};
        QTest::newRow("name in slot 1 stays")
            << QStringList{"1", "2", "3", "4", "5"} << "1" << QStringList{"1", "2", "3", "4", "5"};
        // Names are compared with letter case, even for a path with a drive letter, so both
        // spellings are kept.
        QTest::newRow("other letter case is another name")
            << QStringList{"C:\\a_EN.txt", "x"} << "c:\\A_EN.txt"
            << QStringList{"c:\\A_EN.txt", "C:\\a_EN.txt", "x", "", ""};
        // Without this rule an empty name would push the others down and could drop the last one.
        QTest::newRow("empty name changes nothing")
            << QStringList{"1", "2"} << "" << QStringList{"1", "2", "", "", ""};
        // Only a hand-edited file holds a name twice; the oldest copy is the one found.
        QTest::newRow("duplicate: slot 4 found before slot 2")
            << QStringList{"1", "d", "3", "d", "5"} << "d" << QStringList{"d", "1", "d", "3", "5"};
    }
    void record() {
        QFETCH(QStringList, before);
        QFETCH(QString, name);
        QFETCH(QStringList, after);
        QCOMPARE(toList(vr::recentes::record(make(before), name)), after);
    }

    // Empty slots are skipped and do not end the count: "a", "", "c" gives 2.
    void countNonEmpty() {
        QCOMPARE(vr::recentes::countNonEmpty(make({})), 0);
        QCOMPARE(vr::recentes::countNonEmpty(make({"a", "", "c"})), 2);
        QCOMPARE(vr::recentes::countNonEmpty(make({"1", "2", "3", "4", "5"})), 5);
    }

    // numRecentes limits how many keys are looked at, not how many names are shown. With 3 and the
    // keys "1", "", "3", "4" the answer is "1", "3": key 4 does not make up for the gap.
    void entriesToShow_data() {
        QTest::addColumn<int>("numRecentes");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("shown");
        const QStringList full{"1", "2", "3", "4", "5"};
        QTest::newRow("zero shows none although keys hold names") << 0 << full << QStringList{};
        QTest::newRow("negative shows none") << -3 << full << QStringList{};
        // A count above the number of slots is cut to 5; reading on would go past the array.
        QTest::newRow("nine shows five") << 9 << full << full;
        QTest::newRow("default one shows key 1 only") << 1 << full << QStringList{"1"};
        QTest::newRow("three of five") << 3 << full << QStringList{"1", "2", "3"};
        QTest::newRow("gaps skipped in key order")
            << 5 << QStringList{"", "2", "", "4", "5"} << QStringList{"2", "4", "5"};
        QTest::newRow("keys beyond the count not shown")
            << 3 << QStringList{"1", "", "3", "4", ""} << QStringList{"1", "3"};
    }
    void entriesToShow() {
        QFETCH(int, numRecentes);
        QFETCH(QStringList, values);
        QFETCH(QStringList, shown);
        QCOMPARE(vr::recentes::entriesToShow(numRecentes, make(values)), shown);
    }

    void menuCaption_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("caption");
        QTest::newRow("plain") << "/t/a_EN.txt"
                               << "/t/a_EN.txt";
        // In Qt menu text a single "&" marks the accelerator letter and "&&" shows one "&", so
        // each one in the path is doubled. Two in a row become four.
        QTest::newRow("ampersand shown, not an accelerator") << "/t/a&b_EN.txt"
                                                             << "/t/a&&b_EN.txt";
        QTest::newRow("double ampersand") << "R&&D_BR.txt"
                                          << "R&&&&D_BR.txt";
        // A tab in Qt menu text would split off what follows it into the shortcut column.
        QTest::newRow("tab shown as a blank") << "/t/a\tb_EN.txt"
                                              << "/t/a b_EN.txt";
    }
    void menuCaption() {
        QFETCH(QString, path);
        QFETCH(QString, caption);
        QCOMPARE(vr::recentes::menuCaption(path), caption);
    }
};

QTEST_GUILESS_MAIN(TestRecentList)
#include "tst_recentes.moc"
