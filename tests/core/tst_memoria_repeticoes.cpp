// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QTest>

#include "core/linhas/divisor.h"
#include "core/memory/repeticoes.h"

using vr::memoria::preencheRepeticoes;
using vr::memoria::repeticoesDe;

namespace {

// Line `n` of a game file of the test data, as the pane holds it (UTF-8).
QByteArray linhaDoJogo(const char* arquivo, int n) {
    QFile f(QStringLiteral(VELARUNE_TEST_DATA "/jogos/") + QLatin1String(arquivo));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("no test data: %s", arquivo);
    const QList<QByteArray> linhas = f.readAll().split('\n');
    return QString::fromLatin1(linhas.value(n).chopped(1)).toUtf8(); // without its CR
}

QList<QByteArray> linhasDe(QByteArrayView texto) {
    QList<QByteArray> l;
    vr::linhas::DivisorLinhas d(texto);
    while (d.temMais())
        l << d.proxima().toByteArray();
    return l;
}

// The lines joined with the breaks given in turn (the last break ends the text).
QByteArray junta(const QList<QByteArray>& linhas, const QList<QByteArray>& quebras) {
    QByteArray t;
    for (qsizetype k = 0; k < linhas.size(); ++k)
        t += linhas[k] + quebras[k % quebras.size()];
    return t;
}

} // namespace

class TestMemoriaRepeticoes : public QObject {
    Q_OBJECT

private slots:
    void preenche_data() {
        QTest::addColumn<QList<QByteArray>>("quebras");
        QTest::addColumn<int>("linha");
        QTest::addColumn<QList<int>>("preenchidas");
        const QList<QByteArray> crlf{"\r\n"};
        // Lines 0 and 1 translated; 2, 4 and 5 repeat line 0's English (4 with blanks around
        // it, 5 "translated" with the English text itself), 6 repeats line 1; line 3 is a real
        // line the Portuguese file leaves as the English.
        QTest::newRow("the untranslated repeats of a line") << crlf << 0 << QList<int>{2, 4, 5};
        QTest::newRow("another line, its own repeats") << crlf << 1 << QList<int>{6};
        QTest::newRow("a line left as the English fills nothing") << crlf << 3 << QList<int>{};
        QTest::newRow("an empty line fills nothing") << crlf << 2 << QList<int>{};
        QTest::newRow("a line past the end") << crlf << 40 << QList<int>{};
        QTest::newRow("a negative line") << crlf << -1 << QList<int>{};
        // Lines counted as the editor counts them, whatever the breaks, and the breaks kept.
        QTest::newRow("LF breaks") << QList<QByteArray>{"\n"} << 0 << QList<int>{2, 4, 5};
        QTest::newRow("mixed breaks")
            << QList<QByteArray>{"\r\n", "\n", "\r"} << 0 << QList<int>{2, 4, 5};
    }
    void preenche() {
        QFETCH(QList<QByteArray>, quebras);
        QFETCH(int, linha);
        QFETCH(QList<int>, preenchidas);
        const QByteArray desativar = linhaDoJogo("wesnoth_EN.txt", 4);
        const QByteArray invalido = linhaDoJogo("wesnoth_EN.txt", 10);
        const QByteArray era = linhaDoJogo("wesnoth_EN.txt", 3);
        QCOMPARE(linhaDoJogo("wesnoth_BR.txt", 3), era);
        const QByteArray traducao = linhaDoJogo("wesnoth_BR.txt", 4);
        QVERIFY(traducao.contains("modificações"));
        const QList<QByteArray> en{desativar, invalido,          desativar, era,
                                   " " + desativar + "\t", desativar, invalido};
        const QList<QByteArray> pt{traducao, linhaDoJogo("wesnoth_BR.txt", 10), "", era, "",
                                   desativar, ""};
        const QByteArray textoPt = junta(pt, quebras);
        const auto r = repeticoesDe(junta(en, quebras), textoPt, linha);
        QCOMPARE(r.linhas, preenchidas);
        if (preenchidas.isEmpty())
            return;
        QCOMPARE(r.traducao, pt[linha]);
        QList<QByteArray> esperado = pt;
        for (int k : preenchidas)
            esperado[k] = pt[linha];
        const QByteArray novo = preencheRepeticoes(textoPt, r);
        // Every line in its place, the breaks as they were, nothing else touched.
        QCOMPARE(novo, junta(esperado, quebras));
        QCOMPARE(linhasDe(novo).size(), linhasDe(textoPt).size());
    }

    // A Portuguese text shorter than the English one: its last line (empty after the final
    // break, as the editor shows it) is filled, the English lines past its end are not.
    void textoMaisCurto() {
        const QByteArray en = "Cancel\r\nOK\r\nCancel\r\nCancel";
        const QByteArray pt = "Cancelar\r\nOK\r\n";
        const auto r = repeticoesDe(en, pt, 0);
        QCOMPARE(r.linhas, QList<int>{2});
        QCOMPARE(preencheRepeticoes(pt, r), QByteArray("Cancelar\r\nOK\r\nCancelar"));
        QVERIFY(repeticoesDe(en, pt, 1).linhas.isEmpty()); // "OK" is left as the English
    }
};

QTEST_GUILESS_MAIN(TestMemoriaRepeticoes)
#include "tst_memoria_repeticoes.moc"
