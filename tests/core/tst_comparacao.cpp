// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "core/sync/comparacao.h"

using namespace vr;

// Pins down the arithmetic behind a side-by-side line view: how many characters fit a width, how
// far to scroll for a column, and where a long line is cut. QTest runs each test slot once per row
// of the slot with the same name plus _data, and QFETCH picks the row's values by column name, so
// those names and types must agree in both. The functions under test are called directly with
// plain values, and no row depends on another.
class TestComparacao : public QObject {
    Q_OBJECT

private slots:
    // Characters across: a partly shown character counts, nothing shows with no width.
    void caracteresVisiveis_data() {
        QTest::addColumn<double>("largura");
        QTest::addColumn<double>("caractere");
        QTest::addColumn<int>("visiveis");
        QTest::newRow("whole characters") << 800.0 << 8.0 << 100;
        QTest::newRow("a partly shown one counts") << 801.0 << 8.0 << 101;
        // 700 / 7.2 is about 97.2, so the count rounds up to 98. The rows with a zero or negative
        // size expect 0, which also keeps a zero character width from being divided by.
        QTest::newRow("fractional character width") << 700.0 << 7.2 << 98;
        QTest::newRow("narrower than one character") << 3.0 << 8.0 << 1;
        QTest::newRow("no width") << 0.0 << 8.0 << 0;
        QTest::newRow("no character width") << 800.0 << 0.0 << 0;
        QTest::newRow("negative width") << -5.0 << 8.0 << 0;
    }
    void caracteresVisiveis() {
        QFETCH(double, largura);
        QFETCH(double, caractere);
        QFETCH(int, visiveis);
        QCOMPARE(sincronia::caracteresVisiveis(largura, caractere), visiveis);
    }

    // Whole screens less the overlap of 15 columns, with 100 characters across.
    void deslocamentoHorizontal_data() {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<int>("visiveis");
        QTest::addColumn<int>("deslocamento");
        QTest::newRow("first screen") << 0 << 100 << 0;
        QTest::newRow("last column of the first screen") << 99 << 100 << 0;
        QTest::newRow("exactly one screen") << 100 << 100 << 85;
        QTest::newRow("past two screens") << 203 << 100 << 170;
        QTest::newRow("negative column: a step left, truncated towards zero") << -150 << 100 << -85;
        // 2,000,000,000 / 40 gives 50,000,000 screens, and each moves 40 - 15 = 25 columns:
        // 1,250,000,000, which fits an int. Multiplying by 25 before dividing would pass the int
        // range.
        QTest::newRow("a long line's far end does not overflow")
            << 2'000'000'000 << 40 << 1'250'000'000;
    }
    void deslocamentoHorizontal() {
        QFETCH(int, coluna);
        QFETCH(int, visiveis);
        QFETCH(int, deslocamento);
        QCOMPARE(sincronia::deslocamentoHorizontal(coluna, visiveis), deslocamento);
    }

    // The head the strip shows and the tail its write-back puts back.
    void divideLinha_data() {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<bool>("aparada");
        QTest::addColumn<int>("limite");
        QTest::addColumn<QString>("cabeca");
        QTest::addColumn<QString>("cauda");
        const QString clan = QStringLiteral("Um equívoco comum sobre a hierarquia dos clãs");
        QTest::newRow("short line: all head") << clan << false << 4096 << clan << "";
        QTest::newRow("exactly the limit: all head")
            << clan << false << int(clan.size()) << clan << "";
        QTest::newRow("cut inside a word") << clan << false << 6 << "Um equ"
                                           << "ívoco comum sobre a hierarquia dos clãs";
        QTest::newRow("untrimmed: blanks at the cut stay in the head")
            << QStringLiteral("Ouro  \tprata") << false << 6 << "Ouro  "
            << "\tprata";
        // With aparada set, the two blanks before the cut are in both parts: the head still shows
        // them, and the tail carries them too, so text whose end was trimmed gets them back when
        // the tail is appended.
        QTest::newRow("trimmed: blanks at the cut go to the tail")
            << QStringLiteral("Ouro  \tprata") << true << 6 << "Ouro  "
            << "  \tprata";
        QTest::newRow("trimmed, all blanks before the cut")
            << QStringLiteral("   x") << true << 3 << "   "
            << "   x";
        // The limit counts UTF-16 units. Here 3 falls between the two halves of the emoji, so the
        // head grows to 4 units rather than splitting it.
        QTest::newRow("never half a surrogate pair")
            << (QStringLiteral("ab") + QString::fromUcs4(U"\U0001F409") + "c") << false << 3
            << (QStringLiteral("ab") + QString::fromUcs4(U"\U0001F409")) << "c";
    }
    void divideLinha() {
        QFETCH(QString, linha);
        QFETCH(bool, aparada);
        QFETCH(int, limite);
        QFETCH(QString, cabeca);
        QFETCH(QString, cauda);
        const sincronia::PartesLinha p = sincronia::divideLinha(linha, aparada, limite);
        QCOMPARE(p.cabeca, cabeca);
        QCOMPARE(p.cauda, cauda);
    }
};

QTEST_APPLESS_MAIN(TestComparacao)
#include "tst_comparacao.moc"
