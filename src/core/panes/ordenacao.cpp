// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/panes/ordenacao.h"

#include "core/text/textopainel.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

namespace vr {

void sortLines(QStringList& lines, const LineCompare& compare) {
    const qsizetype count = lines.size();
    if (count < 2)
        return;
    QString* items = lines.data(); // detaches once, before the sort
    quickArrange(
        count, [&](qsizetype i, qsizetype j) { return compare(items[i], items[j]); },
        [&](qsizetype i, qsizetype j) { items[i].swap(items[j]); });
}

namespace {

QLocale collationLocale(const QLocale& locale) {
    // Qt's collator falls back to plain code-unit order for the "C" locale, which would make
    // the sort case-sensitive and put "é" after "z"; English uses the root collation instead.
    if (locale.language() == QLocale::C)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

int compareBytes(const QByteArray& a, const QByteArray& b) {
    const qsizetype common = std::min(a.size(), b.size());
    if (common > 0) {
        if (const int c = std::memcmp(a.constData(), b.constData(), size_t(common)); c != 0)
            return c;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

void appendBigEndian(QByteArray& out, quint32 value, int bytes) {
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
        out.append(char((value >> shift) & 0xFF));
}

} // namespace

bool LineCollator::isLightMark(QChar c) {
    switch (c.unicode()) {
    case u'-':
    case u'\'':
    case 0x2010: // hyphen
    case 0x2011: // non-breaking hyphen
    case 0x2019: // typographic apostrophe, common in game dialogue
        return true;
    default:
        return false;
    }
}

LineCollator::LineCollator(const QLocale& locale) : m_collator(collationLocale(locale)) {
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    m_collator.setNumericMode(false);
    m_collator.setIgnorePunctuation(false);
}

LineCollator LineCollator::forSystemLocale() {
    return LineCollator(QLocale::system());
}

int LineCollator::Key::compare(const Key& other) const {
    if (const int c = m_main.compare(other.m_main); c != 0)
        return c;
    if (m_light.isEmpty() && other.m_light.isEmpty())
        return 0;
    // Otherwise equal lines: the one without hyphens and apostrophes first, then by where the
    // first of them stands and which one it is.
    return compareBytes(m_light, other.m_light);
}

LineCollator::Key LineCollator::sortKey(const QString& line) const {
    qsizetype firstLight = -1;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (isLightMark(line.at(i))) {
            firstLight = i;
            break;
        }
    }
    if (firstLight < 0)
        return Key(m_collator.sortKey(line), QByteArray());

    QString main(line.size(), Qt::Uninitialized);
    QChar* out = main.data();
    QByteArray light;
    const QChar* in = line.constData();
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (isLightMark(in[i])) {
            appendBigEndian(light, quint32(i), 4);
            appendBigEndian(light, in[i].unicode(), 2);
        } else {
            *out++ = in[i];
        }
    }
    main.truncate(out - main.constData());
    return Key(m_collator.sortKey(main), std::move(light));
}

int LineCollator::compare(const QString& a, const QString& b) const {
    return sortKey(a).compare(sortKey(b));
}

namespace {

// Building the keys is most of the work of a large sort, and each key depends on its line
// alone, so large lists share it among a few threads. Each thread has its own collator: a
// QCollator may not be used from two threads at once.
std::vector<LineCollator::Key> sortKeys(const QStringList& lines, const LineCollator& collator) {
    constexpr qsizetype MinLinesPerThread = 20000;
    const qsizetype count = lines.size();
    const qsizetype threads = std::clamp<qsizetype>(
        std::min<qsizetype>(qsizetype(std::thread::hardware_concurrency()), 4), 1,
        std::max<qsizetype>(count / MinLinesPerThread, 1));

    std::vector<std::optional<LineCollator::Key>> keys(static_cast<size_t>(count));
    auto build = [&](const LineCollator& c, qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i)
            keys[size_t(i)].emplace(c.sortKey(lines.at(i)));
    };
    const qsizetype chunk = (count + threads - 1) / threads;
    std::vector<std::thread> helpers;
    std::exception_ptr failure;
    std::mutex failureLock;
    for (qsizetype t = 1; t < threads; ++t) {
        const qsizetype from = t * chunk, to = std::min(count, from + chunk);
        helpers.emplace_back([&, from, to] {
            try {
                build(LineCollator(collator.locale()), from, to);
            } catch (...) {
                std::lock_guard lock(failureLock);
                failure = std::current_exception();
            }
        });
    }
    try {
        build(collator, 0, std::min(count, chunk));
    } catch (...) {
        std::lock_guard lock(failureLock);
        failure = std::current_exception();
    }
    for (std::thread& h : helpers)
        h.join();
    if (failure)
        std::rethrow_exception(failure);

    std::vector<LineCollator::Key> result;
    result.reserve(size_t(count));
    for (auto& key : keys)
        result.push_back(std::move(*key));
    return result;
}

} // namespace

void sortLines(QStringList& lines, const LineCollator& collator) {
    const qsizetype count = lines.size();
    if (count < 2)
        return;
    const std::vector<LineCollator::Key> keys = sortKeys(lines, collator);

    // Sort positions rather than keys: exchanging two integers is cheaper than exchanging two
    // keys, and the lines are moved once at the end.
    std::vector<qsizetype> order(static_cast<size_t>(count));
    for (qsizetype i = 0; i < count; ++i)
        order[size_t(i)] = i;
    quickArrange(
        count,
        [&](qsizetype i, qsizetype j) {
            return keys[size_t(order[size_t(i)])].compare(keys[size_t(order[size_t(j)])]);
        },
        [&](qsizetype i, qsizetype j) { std::swap(order[size_t(i)], order[size_t(j)]); });

    QStringList sorted;
    sorted.reserve(count);
    for (qsizetype index : order)
        sorted.append(std::move(lines[index]));
    lines = std::move(sorted);
}

QString sortedText(QStringList lines, const LineCollator& collator) {
    if (lines.isEmpty())
        return QString();
    sortLines(lines, collator);
    return textopainel::joinLines(lines);
}

} // namespace vr
