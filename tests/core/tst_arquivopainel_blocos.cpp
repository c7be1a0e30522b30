// SPDX-License-Identifier: GPL-3.0-or-later
// The pane file conversions run over plain text sixteen bytes at a time and take the accented
// letters straight across. Each sequence that leaves the plain run is tried at every position
// of a block and across a block's end, where such fast paths go wrong.
#include "core/text/arquivopainel.h"

#include <QTest>

using namespace vr;
using namespace Qt::StringLiterals;

class tst_PaneFileBlocks : public QObject {
    Q_OBJECT

private slots:
    void savedAtEveryPosition_data();
    void savedAtEveryPosition();
    void loadedAtEveryPosition_data();
    void loadedAtEveryPosition();
};

namespace {

// Printable ASCII of a given length, varied so a misplaced copy shows.
QByteArray plain(int n) {
    QByteArray s;
    for (int i = 0; i < n; ++i)
        s.append(char('a' + i % 26));
    return s;
}

constexpr int Span = 40;

} // namespace

void tst_PaneFileBlocks::savedAtEveryPosition_data() {
    QTest::addColumn<QByteArray>("editor");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("accented letter") << "\xC3\xA7"_ba << "\xE7"_ba;
    QTest::newRow("capital accented letter") << "\xC3\x81"_ba << "\xC1"_ba;
    QTest::newRow("last Latin-1 letter") << "\xC3\xBF"_ba << "\xFF"_ba;
    QTest::newRow("inverted question mark") << "\xC2\xBF"_ba << "\xBF"_ba;
    QTest::newRow("C1 control kept") << "\xC2\x81"_ba << "\x81"_ba;
    QTest::newRow("C1 control not in the code page") << "\xC2\x80"_ba << "?"_ba;
    QTest::newRow("euro") << "\xE2\x82\xAC"_ba << "\x80"_ba;
    QTest::newRow("lead byte before ASCII") << "\xC3" "A"_ba << "?A"_ba;
    QTest::newRow("lead byte before a line end") << "\xC3\r\n"_ba << "?\r\n"_ba;
    QTest::newRow("CR LF") << "\r\n"_ba << "\r\n"_ba;
    QTest::newRow("lone CR") << "\r"_ba << "\r\n"_ba;
    QTest::newRow("lone LF") << "\n"_ba << "\r\n"_ba;
    QTest::newRow("tab") << "\t"_ba << "\t"_ba;
    QTest::newRow("NUL") << QByteArray(1, '\0') << QByteArray(1, '\0');
    QTest::newRow("DEL") << "\x7F"_ba << "\x7F"_ba;
    QTest::newRow("outside the code page") << "\xE4\xB8\xAD"_ba << "?"_ba;
    QTest::newRow("four-byte character") << "\xF0\x9F\x98\x80"_ba << "?"_ba;
}

void tst_PaneFileBlocks::savedAtEveryPosition() {
    QFETCH(QByteArray, editor);
    QFETCH(QByteArray, written);
    for (int at = 0; at <= Span; ++at) {
        for (int after : {0, 1, 15, 16, 17, Span}) {
            const QByteArray in = plain(at) + editor + plain(after);
            const QByteArray want = plain(at) + written + plain(after);
            QCOMPARE(arquivopainel::fromEditorText(in), want);
        }
    }
    // A character cut off at the very end of the text.
    if (static_cast<unsigned char>(editor[0]) >= 0xC2 && editor.size() > 1)
        for (int at = 0; at <= Span; ++at)
            QCOMPARE(arquivopainel::fromEditorText(plain(at) + editor.left(1)), plain(at) + "?");
}

void tst_PaneFileBlocks::loadedAtEveryPosition_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("editor");
    QTest::newRow("accented letter") << "\xE7"_ba << "\xC3\xA7"_ba;
    QTest::newRow("inverted question mark") << "\xBF"_ba << "\xC2\xBF"_ba;
    QTest::newRow("euro") << "\x80"_ba << "\xE2\x82\xAC"_ba;
    QTest::newRow("undefined byte") << "\x81"_ba << "\xC2\x81"_ba;
    QTest::newRow("CR LF") << "\r\n"_ba << "\r\n"_ba;
    QTest::newRow("lone CR") << "\r"_ba << "\r\n"_ba;
    QTest::newRow("lone LF") << "\n"_ba << "\r\n"_ba;
    QTest::newRow("LF CR is two line ends") << "\n\r"_ba << "\r\n\r\n"_ba;
    QTest::newRow("NUL") << QByteArray(1, '\0') << QByteArray(1, '\0');
    QTest::newRow("every high byte") << [] {
        QByteArray s;
        for (int b = 0x80; b < 0x100; ++b)
            s.append(char(b));
        return s;
    }() << [] {
        QByteArray s;
        for (int b = 0x80; b < 0x100; ++b)
            s.append(arquivopainel::toEditorText(QByteArray(1, char(b))));
        return s;
    }();
}

void tst_PaneFileBlocks::loadedAtEveryPosition() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, editor);
    for (int at = 0; at <= Span; ++at) {
        for (int after : {0, 1, 15, 16, 17, Span}) {
            const QByteArray loaded = arquivopainel::toEditorText(plain(at) + file + plain(after));
            QCOMPARE(loaded, plain(at) + editor + plain(after));
            // And back: the file as the pane writes it.
            QCOMPARE(arquivopainel::toEditorText(arquivopainel::fromEditorText(loaded)), loaded);
        }
    }
}

QTEST_APPLESS_MAIN(tst_PaneFileBlocks)
#include "tst_arquivopainel_blocos.moc"
