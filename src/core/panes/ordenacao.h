// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace vr {

// Three-way comparison of two whole lines: negative, zero or positive.
using LineCompare = std::function<int(const QString&, const QString&)>;

// The quicksort that gives sorted files their exact order, ties included. Files sorted by
// earlier versions of the program line up across languages only if equal lines land where
// that quicksort puts them, so this is not interchangeable with std::sort or a stable sort.
//
// `compareAt(i, j)` compares the items standing at positions i and j *now*; `swapAt(i, j)`
// exchanges them. The pivot is a position that follows its item through the exchanges, not a
// copy. The recursion on the left part runs from an explicit stack: the parts are disjoint, so
// the order in which they are sorted does not change the result, and a hostile input cannot
// overflow the call stack.
template <class CompareAt, class SwapAt>
void quickArrange(qsizetype count, CompareAt&& compareAt, SwapAt&& swapAt) {
    if (count < 2)
        return;
    std::vector<std::pair<qsizetype, qsizetype>> pending;
    pending.emplace_back(0, count - 1);
    while (!pending.empty()) {
        auto [l, r] = pending.back();
        pending.pop_back();
        qsizetype i = 0;
        do {
            i = l;
            qsizetype j = r;
            qsizetype p = l + (r - l) / 2;
            do {
                // The bounds never bind for a consistent comparison (the pivot stops both
                // scans); they only keep an inconsistent one inside the list.
                while (i < r && compareAt(i, p) < 0)
                    ++i;
                while (j > l && compareAt(j, p) > 0)
                    --j;
                if (i <= j) {
                    swapAt(i, j);
                    if (p == i)
                        p = j;
                    else if (p == j)
                        p = i;
                    ++i;
                    --j;
                }
            } while (i <= j);
            if (l < j)
                pending.emplace_back(l, j);
            l = i;
        } while (i < r);
    }
}

// Sorts the lines in place with the given comparison, in the quicksort's exact arrangement.
void sortLines(QStringList& lines, const LineCompare& compare);

// The order of lines in the user's language, ignoring letter case, as a word sort: the hyphen
// and the apostrophe count only when two lines are otherwise equal (so "coop" and "co-op"
// stay together), other punctuation and symbols come before digits, digits before letters;
// digits are compared one by one ("10" before "9"); accented letters sort with their base
// letter, after it when all else is equal. Lines are compared whole, blanks included.
class LineCollator {
public:
    // A precomputed comparison key for one line: comparing two keys gives the same result as
    // comparing the two lines, at the cost of a byte comparison.
    class Key {
    public:
        int compare(const Key& other) const;

    private:
        friend class LineCollator;
        Key(QCollatorSortKey main, QByteArray light)
            : m_main(std::move(main)), m_light(std::move(light)) {}
        QCollatorSortKey m_main; // the line without hyphens and apostrophes
        QByteArray m_light;      // where the hyphens and apostrophes stood, for ties only
    };

    explicit LineCollator(const QLocale& locale);
    // The user's locale; the "C" locale has no language, so it gets the root collation.
    static LineCollator forSystemLocale();

    QLocale locale() const { return m_collator.locale(); }
    int compare(const QString& a, const QString& b) const;
    Key sortKey(const QString& line) const;

    // True for the characters that the word sort weighs less than all others.
    static bool isLightMark(QChar c);

private:
    QCollator m_collator;
};

// Sorts the lines in place by the collator, in the quicksort's exact arrangement. Each line's
// key is computed once, so this is much faster than sorting with `collator.compare`, with the
// same result.
void sortLines(QStringList& lines, const LineCollator& collator);

// The text a sort of these lines leaves in a pane: the lines in the collator's order, each
// followed by CR LF (as a line-by-line refill leaves them); the empty text for no lines.
QString sortedText(QStringList lines, const LineCollator& collator);

} // namespace vr
