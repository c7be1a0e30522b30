// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/codec.h"

#include <QRandomGenerator>
#include <QTest>

using namespace vr;
using namespace Qt::StringLiterals;

// Checks the conversions between Unicode text and two code pages, Windows-1252 through cp1252 and
// 850 through cp850. The cp1252 slots send the same text along different routes, through QString
// with encode and decode and straight from UTF-8 with fromUtf8 and representableUtf8, and require
// the results to agree. A slot with a _data partner runs once per table row and fetches its
// columns by name, so a QFETCH variable must be spelled like its column. The slots share no state
// and can run in any order.
class tst_Codec : public QObject {
    Q_OBJECT

private slots:
    void everyByteRoundTrips();
    void undefinedBytesAreC1Controls();
    void unmappableCharacters_data();
    void unmappableCharacters();
    void utf8MatchesTheQStringPath();
    void representable_data();
    void representable();
    void representableUtf8IllFormed();
    void fromUtf8_data();
    void fromUtf8();
    void cp850RoundTrip_data();
    void cp850RoundTrip();
    void cp850KeepsLatin1AndCountsCodePoints();
};

static QByteArray allBytes() {
    // The buffer starts with undefined contents, so the loop has to write all 256 positions before
    // anything reads it.
    QByteArray bytes(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        bytes[b] = char(b);
    return bytes;
}

void tst_Codec::everyByteRoundTrips() {
    QSet<char16_t> seen;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop.
    for (int b = 0; b < 256; ++b) {
        const QChar ch = cp1252::toUnicode(static_cast<unsigned char>(b));
        // Two bytes that gave the same character could not both be restored on the way back. A
        // failure prints the byte in hexadecimal.
        QVERIFY2(!seen.contains(ch.unicode()), qPrintable(QString::number(b, 16)));
        seen.insert(ch.unicode());
        QCOMPARE(int(cp1252::fromUnicode(ch.unicode())), b);
    }
    const QByteArray bytes = allBytes();
    const QString text = cp1252::decode(bytes);
    QCOMPARE(text.size(), 256);
    QCOMPARE(cp1252::encode(text), bytes);
    QCOMPARE(cp1252::toUtf8(bytes), text.toUtf8());
    QCOMPARE(cp1252::fromUtf8(text.toUtf8()), bytes);

    // A plain Latin-1 table would pass the round trips above, so fixed values are needed too: 0x80
    // is the euro sign, not U+0080, while 0xE9 keeps its own number.
    QCOMPARE(cp1252::toUnicode(0x80), QChar(0x20AC));
    QCOMPARE(cp1252::toUnicode(0x9F), QChar(0x0178));
    QCOMPARE(cp1252::toUnicode(0xE9), QChar(0x00E9));
}

void tst_Codec::undefinedBytesAreC1Controls() {
    // Windows-1252 assigns these five bytes no character. Mapping them to the control of the same
    // number lets a file that contains them be loaded and saved unchanged.
    for (unsigned char b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        QCOMPARE(cp1252::toUnicode(b).unicode(), char16_t(b));
        QCOMPARE(cp1252::fromUnicode(b), b);
    }
}

void tst_Codec::unmappableCharacters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // Byte 0x80 already belongs to U+20AC, so U+0080 has no byte left and must not slip through as
    // 0x80.
    QTest::newRow("C1 control the code page uses for the euro") << QString(QChar(0x80)) << "?"_ba;
    QTest::newRow("A with macron") << QStringLiteral("\u0100") << "?"_ba;
    QTest::newRow("CJK") << QStringLiteral("a\u4E2Db") << "a?b"_ba;
    QTest::newRow("replacement char") << QStringLiteral("\uFFFD") << "?"_ba;
    // The emoji takes two UTF-16 units but must cost a single '?', so encode has to join surrogate
    // pairs before it replaces.
    QTest::newRow("emoji is one character") << QStringLiteral("x\U0001F600y") << "x?y"_ba;
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << "?"_ba;
    QTest::newRow("mapped neighbours") << QStringLiteral("\u20AC\u2122\u0178") << "\x80\x99\x9F"_ba;
}

void tst_Codec::unmappableCharacters() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(cp1252::encode(text), bytes);
    QCOMPARE(cp1252::fromUtf8(text.toUtf8()), bytes);
    // What an editor keeps at entry is what the save writes.
    QCOMPARE(cp1252::encode(cp1252::representable(text)), bytes);
    QCOMPARE(cp1252::representable(text), cp1252::decode(bytes));
    QCOMPARE(cp1252::representableUtf8(text.toUtf8()), cp1252::decode(bytes).toUtf8());
}

void tst_Codec::representable_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    QTest::newRow("non-breaking hyphen and arrow")
        << u"pre\u2011jogo \u2192 fim"_s << u"pre?jogo ? fim"_s;
    // The arrow follows 26 ASCII characters, three blocks of eight plus two, so it starts in the
    // middle of a block.
    QTest::newRow("arrow after a long ASCII run")
        << u"0123456789abcdef0123456789\u2192"_s << u"0123456789abcdef0123456789?"_s;
    // The explicit length of 8 counts a, NUL, b, CR, LF, c, tab and d; without it the text could
    // end at the NUL.
    QTest::newRow("NUL and line breaks stay")
        << QStringView(u"a\0b\r\nc\td", 8).toString() << QStringView(u"a\0b\r\nc\td", 8).toString();
    QTest::newRow("C1 controls that round-trip stay")
        << u"\u0081\u008D\u008F\u0090\u009D"_s << u"\u0081\u008D\u008F\u0090\u009D"_s;
    // Bytes 0x80, 0x85 and 0x9F stand for the euro sign, the ellipsis and Y with diaeresis, which
    // leaves these three controls without a byte.
    QTest::newRow("other C1 controls do not") << u"\u0080\u0085\u009F"_s << u"???"_s;
    QTest::newRow("Portuguese and 0x80..0x9F punctuation stay")
        << u"Ação “ok” – €…"_s << u"Ação “ok” – €…"_s;
    // A '?' that was typed is not a replacement, so finding one in the result does not prove that
    // something was lost.
    QTest::newRow("question mark itself") << u"?é?"_s << u"?é?"_s;
    QTest::newRow("emoji after accents") << u"ção\U0001F600!"_s << u"ção?!"_s;
}

void tst_Codec::representable() {
    QFETCH(QString, text);
    QFETCH(QString, kept);
    QCOMPARE(cp1252::representable(text), kept);
    QCOMPARE(cp1252::isRepresentable(text), text == kept);
    QCOMPARE(cp1252::representableUtf8(text.toUtf8()), kept.toUtf8());
    // Kept as it is: the same text comes back, not a copy of it.
    if (text == kept) {
        const QByteArray utf8 = text.toUtf8();
        QCOMPARE(cp1252::representableUtf8(utf8).constData(), utf8.constData());
        QString held = text;
        // From here held no longer shares its buffer with text, so equal addresses below mean that
        // representable handed back held's own data.
        held.detach();
        QCOMPARE(cp1252::representable(held).constData(), held.constData());
    }
}

// C3 needs a continuation byte but meets '(', so it alone is replaced and the bracket survives. E2
// 86 is the start of a three-byte character cut short, and counts once.
void tst_Codec::representableUtf8IllFormed() {
    // Bytes that are no character at all become '?' as the save writes them.
    QCOMPARE(cp1252::representableUtf8("a\xC3(b\xE2\x86"_ba), "a?(b?"_ba);
    QCOMPARE(cp1252::representableUtf8("\xFF"_ba), "?"_ba);
}

// The fast paths work on eight bytes at a time; random text with runs of every length catches
// a wrong boundary where a hand-picked string would not.
void tst_Codec::utf8MatchesTheQStringPath() {
    // The fixed seed gives the same sequence in each run, so a failure can be reproduced.
    QRandomGenerator rng(1252);
    QByteArray bytes;
    for (int i = 0; i < 200000; ++i) {
        const quint32 r = rng.bounded(100);
        // About four bytes in five are lower-case letters, which makes ASCII runs of varying
        // length; the rest take any value, including the five undefined bytes.
        bytes.append(r < 80 ? char('a' + r % 26) : char(rng.bounded(256)));
    }
    const QByteArray utf8 = cp1252::toUtf8(bytes);
    QCOMPARE(utf8, cp1252::decode(bytes).toUtf8());
    QCOMPARE(cp1252::fromUtf8(utf8), bytes);

    QString text;
    for (int i = 0; i < 50000; ++i) {
        const quint32 r = rng.bounded(100);
        // Draws from 70 to 94 give U+0080 to U+227F, two or three bytes in UTF-8 and below the
        // surrogates. Higher draws add a four-byte emoji.
        if (r < 70)
            text.append(QChar(char16_t('A' + r % 26)));
        else if (r < 95)
            text.append(QChar(char16_t(0x80 + rng.bounded(0x2200))));
        else
            text.append(QString::fromUcs4(U"\U0001F600"));
    }
    // Much of this text has no byte in the page, so the two routes are compared with each other
    // instead of with the input.
    QCOMPARE(cp1252::fromUtf8(text.toUtf8()), cp1252::encode(text));
}

void tst_Codec::fromUtf8_data() {
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << "plain text"_ba
                           << "plain text"_ba;
    QTest::newRow("NUL kept") << QByteArray("a\0b", 3) << QByteArray("a\0b", 3);
    // The letter a is written as \x61 because a plain a after \xB1 would be read as another
    // hexadecimal digit.
    QTest::newRow("two-byte") << "ma\xC3\xB1\x61na"_ba
                              << "ma\xF1\x61na"_ba;
    QTest::newRow("three-byte euro") << "\xE2\x82\xAC"_ba
                                     << "\x80"_ba;
    QTest::newRow("three-byte not in page") << "\xE4\xB8\xAD"_ba
                                            << "?"_ba;
    QTest::newRow("four-byte is one ?") << "a\xF0\x9F\x98\x80z"_ba
                                        << "a?z"_ba;
    QTest::newRow("after a long ascii run") << "0123456789abc\xC3\xA9"_ba
                                            << "0123456789abc\xE9"_ba;
    QTest::newRow("stray continuation") << "a\x80z"_ba
                                        << "a?z"_ba;
    // A valid start that is cut short gives one '?' for the whole fragment, not one per byte.
    QTest::newRow("cut off at the end") << "a\xE2\x82"_ba
                                        << "a?"_ba;
    QTest::newRow("cut off before ascii") << "\xE2\x82z"_ba
                                          << "?z"_ba;
    // The first C3 is given up when another lead byte follows, and decoding resumes at that byte,
    // so the é after it is kept.
    QTest::newRow("cut off before a valid char") << "\xC3\xC3\xA9"_ba
                                                 << "?\xE9"_ba;
    QTest::newRow("overlong") << "\xC0\x80"_ba
                              << "??"_ba;
    // After ED only 80 to 9F may follow, so A0 breaks the sequence at once and the three bytes are
    // replaced one by one.
    QTest::newRow("encoded surrogate") << "\xED\xA0\x80"_ba
                                       << "???"_ba;
    QTest::newRow("beyond U+10FFFF") << "\xF4\x90\x80\x80"_ba
                                     << "????"_ba;
    QTest::newRow("never-valid bytes") << "\xF5\xFE\xFF"_ba
                                       << "???"_ba;
}

void tst_Codec::fromUtf8() {
    QFETCH(QByteArray, utf8);
    QFETCH(QByteArray, bytes);
    QCOMPARE(cp1252::fromUtf8(utf8), bytes);
}

void tst_Codec::cp850RoundTrip_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::newRow("Spanish letters") << u"áéíóúñÑüÜ¿¡"_s << u"áéíóúñÑüÜ¿¡"_s;
    QTest::newRow("Portuguese letters") << u"ãõçÇâêôàÃÕ"_s << u"ãõçÇâêôàÃÕ"_s;
    QTest::newRow("controls and ascii") << u"\t a~\x7F\x01"_s << u"\t a~\x7F\x01"_s;
    QTest::newRow("f with hook is in 850") << u"ƒ"_s << u"ƒ"_s;
    QTest::newRow("caron letters") << u"ŠšŽž"_s << u"SsZz"_s;
    QTest::newRow("Y diaeresis") << u"Ÿ"_s << u"Y"_s;
    QTest::newRow("ligatures") << u"Œœ"_s << u"Oo"_s;
    // Page 850 lacks these quotes, so they fall back to ASCII, one character for one: the low
    // single quote becomes a comma and the low double quote a straight one.
    QTest::newRow("smart quotes") << u"‘’“”‚„"_s << u"''\"\",\""_s;
    QTest::newRow("dashes") << u"–—"_s << u"--"_s;
    QTest::newRow("guillemets and marks") << u"‹›ˆ˜‰…"_s << u"<>^~%."_s;
    QTest::newRow("bullet") << u"•"_s << u"·"_s;
    QTest::newRow("no stand-in") << u"€†‡™"_s << u"????"_s;
    // cp1252 keeps these five controls, but cp850 has to turn them into '?'.
    QTest::newRow("undefined bytes") << u"\x81\x8D\x8F\x90\x9D"_s << u"?????"_s;
    QTest::newRow("outside Windows-1252") << u"Āω中"_s << u"???"_s;
    QTest::newRow("supplementary plane") << u"a\U0001F600b"_s << u"a?b"_s;
}

void tst_Codec::cp850RoundTrip() {
    QFETCH(QString, typed);
    QFETCH(QString, result);
    QCOMPARE(cp850::roundTrip(typed), result);
    // Rows of one UTF-16 unit, such as the bullet, also go through the char32_t overload, which
    // must agree with the string one.
    if (typed.size() == 1)
        QCOMPARE(cp850::roundTrip(char32_t(typed[0].unicode())), char32_t(result[0].unicode()));
}

void tst_Codec::cp850KeepsLatin1AndCountsCodePoints() {
    for (char32_t c = 0xA0; c <= 0xFF; ++c)
        QCOMPARE(cp850::roundTrip(c), c);
    QCOMPARE(cp850::roundTrip(U'\U0001F600'), U'?');
    // A low surrogate with no partner still counts as one character and gives one '?'.
    QCOMPARE(cp850::roundTrip(QString(QChar(0xDC00))), u"?"_s);
}

QTEST_GUILESS_MAIN(tst_Codec)
#include "tst_codec.moc"
