// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/panes/companheiros.h"

#include <QTest>

using namespace vr::companheiros;

namespace {
// Checks how the markers _EN, _SP and _BR in a file name tell its language and lead to the names
// of the matching files for other panes. The tables hold languages as the plain numbers declared
// here, and idioma turns them into vr::Idioma when a row runs. The tests work on names alone and
// create none of the files.
constexpr int En = 0, Sp = 1, Br = 2;
// The cast checks nothing, so badLanguageIndexThrows can use it to pass on 3 and -1.
vr::Idioma idioma(int i) {
    return static_cast<vr::Idioma>(i);
}
}

class TestCompanion : public QObject {
    Q_OBJECT

private slots:
    // What a file loaded into one pane brings into another; an empty expectation means none.
    void companions_data() {
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("expected");
        QTest::newRow("english to spanish")
            << "C:\\Jogo\\dialogos_EN.txt" << En << Sp << "C:\\Jogo\\dialogos_SP.txt";
        QTest::newRow("english to portuguese")
            << "C:\\Jogo\\dialogos_EN.txt" << En << Br << "C:\\Jogo\\dialogos_BR.txt";
        QTest::newRow("portuguese to english")
            << "/jogo/falas_BR.txt" << Br << En << "/jogo/falas_EN.txt";
        // The extension is replaced together with the marker, so _EN.TXT becomes _SP.txt and the
        // upper case is lost.
        QTest::newRow("upper-case extension written back as .txt")
            << "C:\\Jogo\\dialogos_EN.TXT" << En << Sp << "C:\\Jogo\\dialogos_SP.txt";
        // The exact _EN in the folder name lets the search go ahead; after that, _En.tXt is
        // replaced too, whatever its case.
        QTest::newRow("mixed-case marker form matches")
            << "/t/a_EN.Txt/b_En.tXt" << En << Br << "/t/a_BR.txt/b_BR.txt";
        QTest::newRow("every occurrence, folder included")
            << "/jogos/mod_EN.txt/textos/a_EN.txt" << En << Sp
            << "/jogos/mod_SP.txt/textos/a_SP.txt";
        QTest::newRow("lower-case marker has no companions")
            << "/t/dialogos_en.txt" << En << Sp << QString();
        QTest::newRow("marker of another language only") << "/t/a_SP.txt" << En << Br << QString();
        // The marker is there but .txt does not follow it, so the replacement changes nothing and
        // no companion is offered.
        QTest::newRow("marker without its form names the loaded file")
            << "C:\\T\\a_EN.dat" << En << Sp << QString();
        QTest::newRow("marker inside a folder name")
            << "C:\\MY_ENTRIES\\a.txt" << En << Br << QString();
    }
    void companions() {
        QFETCH(QString, loaded);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, expected);
        const std::optional<QString> name = companionToOpen(loaded, idioma(from), idioma(to));
        QCOMPARE(name.value_or(QString()), expected);
    }

    // The bare replacement, which the caller compares with the loaded name.
    void companionNameOfMarkerWithoutForm() {
        QCOMPARE(companionName("C:\\T\\a_EN.dat", vr::Ingles, vr::Espanhol), QString("C:\\T\\a_EN.dat"));
    }

    void languageOfRecent_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("expected"); // -1: no pane
        QTest::newRow("english") << "/t/a_EN.txt" << En;
        QTest::newRow("spanish") << "/t/a_SP.txt" << Sp;
        QTest::newRow("portuguese") << "/t/a_BR.txt" << Br;
        // The order of the languages decides, not the place in the path: _BR and _SP both come
        // before _EN here, and English still wins. The .dat ending does not matter for this
        // lookup.
        QTest::newRow("english wins over the others") << "/t_BR/a_SP_EN.dat" << En;
        QTest::newRow("spanish wins over portuguese") << "/t_BR/a_SP.txt" << Sp;
        QTest::newRow("case matters") << "/t/a_br.txt" << -1;
        QTest::newRow("none") << "/t/notas.txt" << -1;
    }
    void languageOfRecent() {
        QFETCH(QString, name);
        QFETCH(int, expected);
        const auto lang = vr::companheiros::languageOfRecent(name);
        QCOMPARE(lang ? int(*lang) : -1, expected);
    }

    void badLanguageIndexThrows() {
        // One index lies just past the last language and the other just before the first, so both
        // ends of the range are covered.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, hasMarker("a_EN.txt", idioma(3)));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, companionName("a_EN.txt", vr::Ingles, idioma(-1)));
    }
};

QTEST_GUILESS_MAIN(TestCompanion)
#include "tst_companheiros.moc"
