// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/inifile.h"

#include "core/error.h"
#include "core/text/codec.h"
#include "core/text/arquivopainel.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringView>

#include <cstdint>
#include <limits>

namespace vr {

namespace {

// What the profile functions' read buffer holds, less the terminating NUL.
constexpr qsizetype kMaxValueLength = 2047;

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

struct Line {
    QString text;   // without its line break
    QByteArray eol; // "\r\n", "\n", or empty for a last line without one
};

struct Document {
    QList<Line> lines;
    bool bom = false;
    QByteArray eol = "\r\n"; // for lines we add
};

bool isBlank(QChar c) {
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\r' || u == u'\n' || u == u'\v' || u == u'\f';
}

QStringView trimmed(QStringView s) {
    qsizetype begin = 0, end = s.size();
    while (begin < end && isBlank(s[begin]))
        ++begin;
    while (end > begin && isBlank(s[end - 1]))
        --end;
    return s.sliced(begin, end - begin);
}

// A profile line ends at a line break or a NUL; anything after them cannot be stored in one.
QStringView firstLine(QStringView s) {
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t u = s[i].unicode();
        if (u == u'\r' || u == u'\n' || u == u'\0')
            return s.first(i);
    }
    return s;
}

QString decodeLine(QByteArrayView bytes) {
    // Files the program wrote are UTF-8; files edited by hand on Windows are usually
    // Windows-1252. Deciding line by line keeps a single hand-edited line from turning every
    // UTF-8 path in the file into mojibake (which the next write would then make permanent).
    if (bytes.isValidUtf8())
        return QString::fromUtf8(bytes);
    return cp1252::decode(bytes);
}

Document parse(QByteArrayView bytes) {
    Document doc;
    if (bytes.startsWith(kUtf8Bom)) {
        doc.bom = true;
        bytes = bytes.sliced(kUtf8Bom.size());
    }
    bool styleKnown = false;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype nl = bytes.indexOf('\n', start);
        if (nl < 0) {
            doc.lines.append({decodeLine(bytes.sliced(start)), QByteArray()});
            break;
        }
        const bool crlf = nl > start && bytes[nl - 1] == '\r';
        const qsizetype textEnd = crlf ? nl - 1 : nl;
        const QByteArray eol = crlf ? "\r\n" : "\n";
        doc.lines.append({decodeLine(bytes.sliced(start, textEnd - start)), eol});
        if (!styleKnown) {
            doc.eol = eol;
            styleKnown = true;
        }
        start = nl + 1;
    }
    return doc;
}

QByteArray serialize(const Document& doc) {
    QByteArray out;
    if (doc.bom)
        out += kUtf8Bom;
    for (const Line& line : doc.lines) {
        out += line.text.toUtf8();
        out += line.eol;
    }
    return out;
}

// The section a line opens, if it is a section header.
std::optional<QStringView> sectionOf(QStringView line) {
    const QStringView t = trimmed(line);
    if (!t.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = t.lastIndexOf(u']');
    if (close < 1)
        return std::nullopt;
    return trimmed(t.sliced(1, close - 1));
}

bool isQuote(QChar c) {
    return c == u'"' || c == u'\'';
}

bool enclosedInQuotes(QStringView v) {
    return v.size() >= 2 && isQuote(v.front()) && v.back() == v.front();
}

// The value as the profile functions hand it back: one pair of enclosing quotes dropped.
QStringView unquoted(QStringView v) {
    return enclosedInQuotes(v) ? v.sliced(1, v.size() - 2) : v;
}

// The form a value is stored in so that reading it gives it back: the reader trims blanks
// and drops enclosing quotes, so such a value is put inside a pair of quotes of its own.
QString storedForm(QStringView v) {
    if (!v.isEmpty() && (isBlank(v.front()) || isBlank(v.back()) || enclosedInQuotes(v)))
        return QLatin1Char('"') + v.toString() + QLatin1Char('"');
    return v.toString();
}

struct KeyLine {
    QStringView name;
    qsizetype valueStart = 0; // index in the line where the stored value begins
    QStringView value;
};

std::optional<KeyLine> keyOf(QStringView line) {
    const QStringView t = trimmed(line);
    if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#') || t.startsWith(u'['))
        return std::nullopt;
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return std::nullopt;
    qsizetype valueStart = eq + 1;
    while (valueStart < line.size() && isBlank(line[valueStart]))
        ++valueStart;
    return KeyLine{trimmed(line.first(eq)), valueStart, trimmed(line.sliced(valueStart))};
}

bool sameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

struct Location {
    qsizetype keyLine = -1;     // line of the key, when present
    qsizetype sectionLast = -1; // last key line (or the header) of the first matching section
};

Location locate(const Document& doc, QStringView section, QStringView key) {
    Location loc;
    bool inSection = false;
    bool inFirstSection = false;
    for (qsizetype i = 0; i < doc.lines.size(); ++i) {
        const QString& text = doc.lines[i].text;
        if (const auto name = sectionOf(text)) {
            inSection = sameName(*name, section);
            inFirstSection = inSection && loc.sectionLast < 0;
            if (inFirstSection)
                loc.sectionLast = i;
            continue;
        }
        if (!inSection)
            continue;
        const auto kv = keyOf(text);
        if (!kv)
            continue;
        if (inFirstSection)
            loc.sectionLast = i;
        if (sameName(kv->name, key)) {
            loc.keyLine = i;
            return loc;
        }
    }
    return loc;
}

QString cutToLimit(QString s) {
    if (s.size() > kMaxValueLength) {
        s.truncate(kMaxValueLength);
        if (s.back().isHighSurrogate())
            s.chop(1);
    }
    return s;
}

// The system's reason follows the path, so a full disk is told apart from a locked folder.
[[noreturn]] void refuse(const QString& path, const QString& reason) {
    QString message = QStringLiteral("Unable to write to ") + path;
    if (!reason.isEmpty())
        message += QStringLiteral(". ") + reason;
    throw Error(message);
}

} // namespace

QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
    QFile file(m_path);
    if (file.open(QIODevice::ReadOnly)) {
        const Document doc = parse(file.readAll());
        const Location loc = locate(doc, trimmed(firstLine(section)), trimmed(firstLine(key)));
        if (loc.keyLine >= 0)
            return cutToLimit(unquoted(keyOf(doc.lines[loc.keyLine].text)->value).toString());
    }
    // The profile functions hand the default back through the same buffer, after cutting
    // its trailing blanks.
    QStringView d(def);
    while (!d.isEmpty() && isBlank(d.back()))
        d.chop(1);
    return cutToLimit(d.toString());
}

int IniFile::ReadInteger(const QString& section, const QString& key, int def) const {
    return parseInteger(ReadString(section, key, QString())).value_or(def);
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    Document doc;
    QFile existing(m_path);
    if (existing.exists()) {
        // Rewriting a file we could not read would wipe every other setting in it.
        if (!existing.open(QIODevice::ReadOnly))
            refuse(m_path, existing.errorString());
        doc = parse(existing.readAll());
        if (existing.error() != QFileDevice::NoError)
            refuse(m_path, existing.errorString());
        existing.close();
    }

    const QStringView sec = trimmed(firstLine(section));
    const QStringView k = trimmed(firstLine(key));
    const QString v = storedForm(firstLine(value));

    const Location loc = locate(doc, sec, k);
    if (loc.keyLine >= 0) {
        QString& text = doc.lines[loc.keyLine].text;
        text.truncate(keyOf(text)->valueStart);
        text += v;
    } else {
        QString entry = k.toString() + QLatin1Char('=') + v;
        if (loc.sectionLast >= 0) {
            Line& after = doc.lines[loc.sectionLast];
            if (after.eol.isEmpty())
                after.eol = doc.eol;
            doc.lines.insert(loc.sectionLast + 1, {std::move(entry), doc.eol});
        } else {
            if (!doc.lines.isEmpty()) {
                Line& last = doc.lines.back();
                if (last.eol.isEmpty())
                    last.eol = doc.eol;
                if (!trimmed(last.text).isEmpty())
                    doc.lines.append({QString(), doc.eol});
            }
            doc.lines.append({QLatin1Char('[') + sec.toString() + QLatin1Char(']'), doc.eol});
            doc.lines.append({std::move(entry), doc.eol});
        }
    }

    // Through the pane files' writer: a new file renamed over the old one, written unbuffered
    // so a full disk fails the write itself rather than a flush at commit that nobody checks
    // (which left an empty Config.ini); and for a writable file in a folder that refuses new
    // files, written in place with the old bytes put back should that fail.
    try {
        arquivopainel::writeFile(m_path, serialize(doc));
    } catch (const arquivopainel::FalhaGravacao& e) {
        refuse(m_path, e.motivo());
    }
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

std::optional<int> IniFile::parseInteger(const QString& input) {
    QStringView text(input);
    QString rewritten;
    if (text.size() > 2 && (text.startsWith(u"0x") || text.startsWith(u"0X"))) {
        rewritten = QLatin1Char('$') + text.sliced(2).toString();
        text = rewritten;
    }

    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    bool hex = false;
    if (i < text.size() && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        hex = true;
        ++i;
    }
    if (i == text.size())
        return std::nullopt;

    // Accumulate in 64 bits and stop as soon as the value leaves the range that can still be
    // valid, so any number of digits is safe.
    const std::uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 2147483648ull : 2147483647ull);
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        unsigned digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return std::nullopt;
        value = value * (hex ? 16 : 10) + digit;
        if (value > limit)
            return std::nullopt;
    }

    if (hex) {
        // A 32-bit pattern; the sign negates it modulo 2^32.
        std::uint32_t bits = static_cast<std::uint32_t>(value);
        if (negative)
            bits = 0u - bits;
        return static_cast<std::int32_t>(bits);
    }
    const std::int64_t signedValue =
        negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
    return static_cast<int>(signedValue);
}

} // namespace vr
