// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "core/text/arquivopainel.h"
#include "core/text/procura.h"

using namespace vr;

namespace {

// Line n (from 1) of a game's Portuguese file, as the editor holds it.
QString linhaDoJogo(const char* jogo, int n) {
    // The file is loaded and split again on each call, at CR LF, so the pieces carry no line end.
    const QStringList linhas =
        QString::fromUtf8(
            arquivopainel::loadEditorText(
                QStringLiteral(VELARUNE_TEST_DATA "/jogos/%1_BR.txt").arg(QLatin1String(jogo))))
            .split(QStringLiteral("\r\n"));
    // A line past the end comes back empty instead of failing here, and the tests check for that
    // before they use it. There is no lower check, so n must be at least 1.
    return n - 1 < linhas.size() ? linhas[n - 1] : QString();
}

// Where `trecho` starts in `linha` when it follows `antes` there: the expected place of a
// match, spelled by the words around it rather than by a count of characters.
qsizetype depoisDe(const QString& linha, const QString& antes) {
    // The first occurrence of `antes` counts. When it is absent the result is -2, which fails the
    // `inicio >= 0` check and equals no real position. Passing the whole line as `antes` gives its
    // length, which is how the tables say "from the end".
    const qsizetype i = linha.indexOf(antes);
    return i < 0 ? -2 : i + antes.size();
}

} // namespace

// Qt Test runs each slot once per row of the slot with the same name and `_data`. The column names
// and types there must agree with the QFETCH lines, since they are matched at run time.
class TestProcura : public QObject {
    Q_OBJECT

private slots:
    // Lines of the games' translations: accented words, a dash, markup and quotes.
    void procura_data() {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("maiusculas");
        QTest::addColumn<bool>("inteira");
        QTest::addColumn<bool>("paraBaixo");
        QTest::addColumn<QString>("de");     // search starts after this stretch ("" = start)
        QTest::addColumn<QString>("achado"); // match comes right after this ("-" = none)

        const QString escorpiao = linhaDoJogo("wesnoth", 26);
        const QString faccao = linhaDoJogo("wesnoth", 16);
        const QString republica = linhaDoJogo("freeciv", 36);
        const QString celebracao = linhaDoJogo("freeciv", 37);

        QTest::newRow("case folded: 'um' finds the capital at the start")
            << escorpiao << "um" << false << false << true << ""
            << "";
        // The search starts at 1, past the capital of the first word; the later ones are written
        // small, so with case kept nothing is left to find.
        QTest::newRow("case kept: 'Um' after the start is not 'um'")
            << escorpiao << "Um" << true << false << true << "U"
            << "-";
        // This row and the next search upwards from the end of one line. With whole words the last
        // hit is the one after "da sua "; without them the later "cidades" is reached first.
        QTest::newRow("whole word: 'cidade' and not 'cidades'")
            << republica << "cidade" << false << true << false << republica << "da sua ";
        QTest::newRow("part of a word without whole word")
            << republica << "cidade" << false << false << false << republica << "Sem o êxtase, ";
        QTest::newRow("accented letters fold: 'ÊXTASE' finds 'êxtase'")
            << republica << "ÊXTASE" << false << false << true << ""
            << "em \"";
        QTest::newRow("accented letters kept apart when case matters")
            << republica << "ÊXTASE" << true << false << true << ""
            << "-";
        // The "ç" after "celebra" has to count as a letter. If only unaccented letters did, the
        // match would look like a whole word.
        QTest::newRow("an accented letter ends no word: 'celebra' is inside 'celebração'")
            << celebracao << "celebra" << false << true << true << ""
            << "-";
        QTest::newRow("a word next to markup is whole")
            << faccao << "Facção" << false << true << true << ""
            << "<b>";
        QTest::newRow("a dash between words") << escorpiao << "—" << false << false << true << ""
                                              << "perigoso ";
        QTest::newRow("up from the end finds the last")
            << escorpiao << "um" << false << true << false << escorpiao << "tamanho de ";
        // The start falls between the "u" and the "m" of the second "um". That match begins before
        // the start but ends after it, so it is passed over and the one at 0 is found.
        QTest::newRow("up stops before the start point")
            << escorpiao << "um" << false << true << false << "Um escorpião normal já é u"
            << "";
        // The line does hold "em", but before the start, which is the end of the line.
        QTest::newRow("nothing wraps around going down")
            << celebracao << "em" << false << true << true << celebracao << "-";
        QTest::newRow("empty search text matches nowhere")
            << escorpiao << "" << false << false << true << ""
            << "-";
    }
    void procura() {
        QFETCH(QString, linha);
        QFETCH(QString, texto);
        QFETCH(bool, maiusculas);
        QFETCH(bool, inteira);
        QFETCH(bool, paraBaixo);
        QFETCH(QString, de);
        QFETCH(QString, achado);
        QVERIFY2(!linha.isEmpty(), "game line missing");
        const qsizetype inicio = de.isEmpty() ? 0 : depoisDe(linha, de);
        QVERIFY(inicio >= 0);
        // The test slot has the same name as the namespace. This still compiles because a name
        // before `::` is looked up among namespaces and types, not functions.
        const procura::Trecho t =
            procura::procura(linha, {texto, maiusculas, inteira}, paraBaixo, inicio);
        // "-" is a marker in the table, so no row can use a lone dash as the text before a match.
        // An empty `achado` means position 0.
        if (achado == QLatin1String("-")) {
            QVERIFY(!t.valido());
            return;
        }
        const qsizetype esperado = achado.isEmpty() ? 0 : depoisDe(linha, achado);
        QCOMPARE(t.inicio, esperado);
        // `fim` is one past the last matched character: "um" found at 0 gives 0 and 2. The sum
        // works with case folded too, as the matches in these rows are as long as the text
        // searched.
        QCOMPARE(t.fim, esperado + texto.size());
    }

    void substituiTodas_data() {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("inteira");
        QTest::addColumn<QString>("novo");
        QTest::addColumn<QString>("resultado");
        QTest::addColumn<int>("quantidade");

        const QString escorpiao = linhaDoJogo("wesnoth", 26);
        const QString celebracao = linhaDoJogo("freeciv", 37);
        // The capital at the start becomes a small "o": without the argument that keeps case, the
        // new text goes in as typed.
        QTest::newRow("every whole 'um', case folded, the words holding it kept")
            << escorpiao << "um" << true << "o"
            << QStringLiteral("o escorpião normal já é o tanto quanto perigoso — então a "
                              "periculosidade de o escorpião do tamanho de o homem nem se diz.")
            << 4;
        // One match gives a count of 1. Searching the result again would find the word twice in it
        // and not come to an end.
        QTest::newRow("the new text holding the old is not searched again")
            << celebracao << "celebração" << false << "celebração e celebração"
            << QStringLiteral(" - em celebração e celebração") << 1;
        QTest::newRow("nothing matches: no stretch")
            << celebracao << "festa" << false << "x" << celebracao << 0;
    }
    void substituiTodas() {
        QFETCH(QString, linha);
        QFETCH(QString, texto);
        QFETCH(bool, inteira);
        QFETCH(QString, novo);
        QFETCH(QString, resultado);
        QFETCH(int, quantidade);
        QVERIFY2(!linha.isEmpty(), "game line missing");
        // Case is folded in all these rows, so the table has no column for it.
        const procura::Substituicao s =
            procura::substituiTodas(linha, {texto, false, inteira}, novo);
        QCOMPARE(s.quantidade, quantidade);
        if (quantidade == 0) {
            QVERIFY(!s.trecho.valido());
            return;
        }
        // The editor replaces only the stretch: around it the line is untouched.
        QString aplicado = linha;
        // The stretch runs over several matches, so `novoTexto` must also carry the unchanged
        // words between them. Comparing the whole line shows a word lost there or at either edge.
        aplicado.replace(s.trecho.inicio, s.trecho.fim - s.trecho.inicio, s.novoTexto);
        QCOMPARE(aplicado, resultado);
        // indexOf knows nothing of whole words. The comparison holds because in the matching rows
        // the first occurrence is a whole word too: 0 for "um", 6 for "celebração".
        QCOMPARE(s.trecho.inicio, linha.indexOf(texto, 0, Qt::CaseInsensitive));
    }

    // Replace All keeping each match's letter case.
    void comCaixaDe_data() {
        QTest::addColumn<QString>("achado");
        QTest::addColumn<QString>("novo");
        QTest::addColumn<QString>("resultado");
        QTest::newRow("capital first letter") << "Companhia" << "empresa" << "Empresa";
        QTest::newRow("all capitals") << "COMPANHIA" << "Empresa" << "EMPRESA";
        QTest::newRow("all small letters") << "companhia" << "Empresa" << "empresa";
        QTest::newRow("accented capitals") << "AÇÃO" << "reação" << "REAÇÃO";
        QTest::newRow("accented first letter") << "Área" << "ônibus" << "Ônibus";
        // Only the first letter is raised. Lowering the rest would spoil the capital of "York".
        QTest::newRow("a capital first letter keeps the rest as typed")
            << "Cidade" << "nova York" << "Nova York";
        QTest::newRow("one capital letter is a first letter") << "A" << "o" << "O";
        QTest::newRow("mixed case: as typed") << "McDonald" << "lanchonete" << "lanchonete";
        QTest::newRow("no letters: as typed") << "42" << "Quarenta" << "Quarenta";
        // Digits have no case and are left out of the decision, so "HP2" counts as all capitals.
        // In the next row the mark is skipped and the first letter after it is raised.
        QTest::newRow("digits around capitals still capitals") << "HP2" << "pv2" << "PV2";
        QTest::newRow("new text starting with a mark") << "Cidade" << "«vila»" << "«Vila»";
    }
    void comCaixaDe() {
        QFETCH(QString, achado);
        QFETCH(QString, novo);
        QFETCH(QString, resultado);
        QCOMPARE(procura::comCaixaDe(achado, novo), resultado);
    }

    // On a real line: each match keeps its own case, and the count is of matches.
    void substituiTodasMantendoCaixa() {
        // The added words give one line with all three shapes: first letter capital, all capitals
        // and all small.
        const QString linha = linhaDoJogo("freeciv", 479) + QStringLiteral(" - COMPANHIA, companhia");
        // An emptiness check would not notice a missing game line here, because the added text
        // alone makes the string non-empty.
        QVERIFY2(linha.startsWith(QStringLiteral("Companhia Comercial")), "game line missing");
        const procura::Substituicao s =
            procura::substituiTodas(linha, {QStringLiteral("companhia"), false, true},
                                    QStringLiteral("empresa"), true);
        QCOMPARE(s.quantidade, 3);
        QString aplicado = linha;
        // Each replacement is two letters shorter, so the line goes from 50 characters to 44. The
        // length to cut must come from the old line's stretch, not from the size of the new text.
        aplicado.replace(s.trecho.inicio, s.trecho.fim - s.trecho.inicio, s.novoTexto);
        QCOMPARE(aplicado, QStringLiteral("Empresa Comercial A.Smith - EMPRESA, empresa"));
    }
};

// No application object is created, so code tested here must not depend on one.
QTEST_APPLESS_MAIN(TestProcura)
#include "tst_procura.moc"
