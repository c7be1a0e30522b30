// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include "core/memory/armazemsqlite.h"
#include "core/memory/tmx.h"

using namespace vr::memoria;

namespace {

// The macro must be a string literal, since it is joined to "/tmx/" at compile time. An empty name
// gives the folder itself, which a row of recusa_data uses.
QString dados(const QString& nome) {
    return QStringLiteral(VELARUNE_TEST_DATA "/tmx/") + nome;
}

// A file that cannot be opened gives the same empty bytes as an empty file.
QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Flattens pairs into strings so that tables stay readable and a failure prints plainly. The
// leading digit is the enum's value, 1 for Portuguese and 2 for Spanish in these tables, so
// renumbering Alvo breaks them. File and time are left out and checked elsewhere.
QStringList comoTexto(const QList<Par>& pares) {
    QStringList out;
    for (const Par& p : pares)
        out << QString::number(int(p.alvo)) + '|' + p.ingles + '|' + p.traducao;
    return out;
}

using Motivos = QMap<QString, int>;
// The reasons are keys of the map that leitura() compares, so these strings must match the
// reader's wording to the letter.
const QString SemIngles = QStringLiteral("sem texto em inglês");
const QString SemTraducao = QStringLiteral("sem texto em português do Brasil nem em espanhol");
const QString Portugal = QStringLiteral("só português de Portugal, não do Brasil");

// Shared by the rows that hold the same content in different encodings. The third pair has blanks
// at both ends, which the reader must not trim.
const QStringList Basico{"1|Open the door.|Abra a porta.", "2|Close the gate!|¡Cierra la puerta!",
                         "1|  Blanks kept  |  Brancos mantidos  "};

} // namespace

// Takes TMX through its whole path: bytes into pairs, a file into the store, the store back out to
// a file. Reading is checked against fixtures, refusals against a store that already holds one
// pair, and the writer by reading its output again. The temporary folder lasts for the whole run
// and is shared by the tests and their rows, so each needs a database name of its own unless
// leftovers do no harm.
class TestMemoriaTmx : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // One fixture per way tools write TMX.
    void leitura_data() {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QStringList>("pares");
        // Counts translation units and not pairs, since one unit can yield several pairs.
        QTest::addColumn<int>("tomadas");
        // The alias is needed further down: QFETCH is a macro, and the comma in QMap<QString, int>
        // would split its argument in two.
        QTest::addColumn<Motivos>("motivos");

        QTest::newRow("UTF-8, notes and properties") << "basico.tmx" << Basico << 3 << Motivos{};
        QTest::newRow("UTF-16 LE with BOM") << "utf16le_bom.tmx" << Basico << 3 << Motivos{};
        QTest::newRow("UTF-16 BE with BOM") << "utf16be_bom.tmx" << Basico << 3 << Motivos{};
        QTest::newRow("UTF-16 LE without BOM") << "utf16le_sem_bom.tmx" << Basico << 3 << Motivos{};
        QTest::newRow("UTF-16 BE without BOM") << "utf16be_sem_bom.tmx" << Basico << 3 << Motivos{};
        QTest::newRow("UTF-8 BOM, single quotes, spaced attributes")
            << "aspas_e_bom.tmx" << QStringList{"1|Single quotes|Aspas simples"} << 1 << Motivos{};
        QTest::newRow("declared Latin-1")
            << "latin1.tmx" << QStringList{"1|Heart|Coração"} << 1 << Motivos{};
        // Nine units: five are taken and four skipped, one for Portugal alone, two without a
        // usable translation and one without English.
        QTest::newRow("language codes as written")
            << "codigos.tmx"
            << QStringList{"1|Lower case|Minúsculas", "1|Underscore|Sublinhado",
                           "1|Bare code|Código sem região", "1|Old attribute|Atributo antigo",
                           "2|Mexico|México"}
            << 5 << Motivos{{Portugal, 1}, {SemTraducao, 2}, {SemIngles, 1}};
        QTest::newRow("inline markup and entities")
            << "marcacao.tmx"
            << QStringList{"1|Press Enter now.|Tecle Enter agora.",
                           "1|A bold word and more|Uma palavra forte e mais",
                           "1|Link here and sub kept|Link aqui e sub mantido",
                           "1|Fish & chips <3 \"café\" 'x' \U0001F5E1|Peixe & fritas <3 \"café\" "
                           "'x' \U0001F5E1"}
            << 4 << Motivos{};
        // Each English variant is paired with each translation. The first unit gives one by three,
        // the second two by one: five pairs from two units.
        QTest::newRow("several variants per language")
            << "variantes.tmx"
            << QStringList{"1|Farewell|Adeus", "1|Farewell|Até logo", "2|Farewell|Adiós",
                           "1|Color|Cor", "1|Colour|Cor"}
            << 2 << Motivos{};
        QTest::newRow("beyond Windows-1252 kept")
            << "fora_1252.tmx" << QStringList{"1|Check ✓ – Tokyo|Marca ✓ – 東京 ĉ"} << 1
            << Motivos{};
    }
    void leitura() {
        QFETCH(QString, arquivo);
        QFETCH(Motivos, motivos);
        const RelatorioTmx r = leTmx(le(dados(arquivo)), arquivo);
        QVERIFY2(r.ok, qPrintable(r.erro));
        QTEST(comoTexto(r.pares), "pares");
        QTEST(r.tomadas, "tomadas");
        QCOMPARE(r.motivos, motivos);
        int ignoradas = 0;
        for (int n : motivos)
            ignoradas += n;
        // The reasons must add up to the number skipped, so a unit is counted under one reason and
        // none goes without.
        QCOMPARE(r.ignoradas, ignoradas);
        for (const Par& p : r.pares)
            QCOMPARE(p.arquivo, arquivo);
    }

    void datasDasUnidades() {
        const RelatorioTmx r = leTmx(le(dados("basico.tmx")), "b");
        // The reader keeps the time given in the file as UTC, so the result does not depend on the
        // zone of the machine.
        QCOMPARE(r.pares[0].quando, QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC));
        QVERIFY(!r.pares[1].quando.isValid()); // none given: the import time is used
    }

    // Broken files are refused whole, with the parser's line, and the memory is untouched.
    void recusa_data() {
        QTest::addColumn<QString>("arquivo");
        // A part of the error message that must appear, either the line number or the words that
        // tell this refusal from the others.
        QTest::addColumn<QString>("trecho");
        QTest::newRow("mismatched tag") << "quebrado_tag.tmx"
                                        << "linha 4";
        QTest::newRow("undeclared entity") << "quebrado_entidade.tmx"
                                           << "linha 4";
        QTest::newRow("cut short") << "quebrado_truncado.tmx"
                                   << "linha 5";
        QTest::newRow("not TMX") << "nao_tmx.xml"
                                 << "<html>";
        QTest::newRow("missing file") << "nao_existe.tmx"
                                      << "Não foi possível abrir";
        QTest::newRow("a folder") << ""
                                  << "não é um arquivo";
    }
    void recusa() {
        QFETCH(QString, arquivo);
        QFETCH(QString, trecho);
        ArmazemSqlite a(m_dir.filePath("recusa.sqlite"));
        // Rows share this database, so the pair is saved again for each of them. The total of 1 at
        // the end also relies on a repeated pair not being added twice.
        QVERIFY(a.grava({{Alvo::Portugues, "Kept", "Mantido", "x", QDateTime()}}).ok);
        const RelatorioTmx r = importaTmx(a, dados(arquivo));
        QVERIFY(!r.ok);
        QVERIFY2(r.erro.contains(trecho), qPrintable(r.erro));
        QCOMPARE(r.tomadas, 0);
        QCOMPARE(a.total(), 1);
    }

    // A file of many parts is stored while the rest is still read: all of it goes in, or
    // none of it does: broken near its end (refused with its line), or with a pair the memory
    // refuses early on (the reading, then far ahead of the writing, stops too). Either way the
    // memory is as it was.
    void arquivoGrande_data() {
        QTest::addColumn<QString>("falha"); // "", "xml" or "memoria"
        QTest::newRow("whole") << "";
        QTest::newRow("broken near the end") << "xml";
        QTest::newRow("refused by the memory early on") << "memoria";
    }
    void arquivoGrande() {
        QFETCH(QString, falha);
        // Enough parts that the reading, left alone once the writing has stopped, would fill
        // the queue between them and wait.
        const int n = 40000;
        const QDateTime t = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
        QList<Par> pares;
        // Each pair gets its own second, which later lets a sort by time restore this order.
        // Languages and file names alternate so that a mix-up between neighbours would show.
        for (int i = 0; i < n; ++i)
            pares.append({i % 4 == 3 ? Alvo::Espanhol : Alvo::Portugues,
                          QStringLiteral("Line %1 of the big file").arg(i),
                          QStringLiteral("Linha %1 do arquivo grande").arg(i),
                          QStringLiteral("parte%1_BR.txt").arg(i % 7), t.addSecs(i)});
        if (falha == "memoria")
            pares[100].ingles = "boom";
        QByteArray bytes = escreveTmx(pares);
        int linhaQuebrada = 0;
        if (falha == "xml") {
            const qsizetype fim = bytes.lastIndexOf("</body>");
            linhaQuebrada = int(bytes.left(fim).count('\n')) + 1;
            // The seg is never closed, so the parser stops at the closing tuv on the same line.
            bytes.insert(fim, "<tu><tuv xml:lang=\"en\"><seg>Bad</tuv></tu>\n");
        }
        // A folder per row keeps the total exact, since no row sees the database of another.
        const QString pasta = m_dir.filePath("grande_" + falha);
        QVERIFY(QDir().mkpath(pasta));
        const QString arquivo = pasta + "/grande.tmx";
        {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // A short write would leave a cut file and a refusal for the wrong reason.
            QCOMPARE(f.write(bytes), bytes.size());
        }
        const QString memoria = pasta + "/memoria.sqlite";
        { ArmazemSqlite(memoria).grava({{Alvo::Portugues, "Kept", "Mantido", "x", QDateTime()}}); }
        // The trigger can be added now because the store opened just before has created the table.
        // It makes SQLite itself reject the one pair whose English is "boom", so the failure
        // arises inside the real write.
        if (falha == "memoria") {
            sqlite3* db = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(memoria).constData(), &db), SQLITE_OK);
            QCOMPARE(sqlite3_exec(db,
                                  "CREATE TRIGGER falha BEFORE INSERT ON pares WHEN new.origem = "
                                  "'boom' BEGIN SELECT RAISE(ABORT, 'boom'); END;",
                                  nullptr, nullptr, nullptr),
                     SQLITE_OK);
            // Closed before the store opens the file, so this connection cannot hold it up.
            sqlite3_close(db);
        }
        ArmazemSqlite a(memoria);
        const RelatorioTmx r = importaTmx(a, arquivo);
        if (!falha.isEmpty()) {
            QVERIFY(!r.ok);
            // The comma after the number matters: without it "linha 12" would also be found in
            // "linha 123".
            QVERIFY2(r.erro.contains(falha == "xml"
                                         ? QStringLiteral("linha %1,").arg(linhaQuebrada)
                                         : QStringLiteral("Nada de \"grande.tmx\" foi importado")),
                     qPrintable(r.erro));
            QCOMPARE(r.tomadas, 0);
            // Just the pair saved beforehand is left, so whatever had been written before the
            // failure was taken back.
            QCOMPARE(a.total(), 1);
            return;
        }
        QVERIFY2(r.ok, qPrintable(r.erro));
        // Units and pairs agree here because each unit carries a single pair.
        QCOMPARE(r.tomadas, n);
        QCOMPARE(r.lidos, n);
        QCOMPARE(r.gravacao.novos, n);
        // The extra one is the pair saved before the import.
        QCOMPARE(a.total(), n + 1);
        QList<Par> lidos;
        a.percorre([&](const Par& p) {
            // Leaves out the earlier pair, which has no counterpart in the list compared below.
            if (p.ingles != "Kept")
                lidos.append(p);
            return true;
        });
        const auto ordem = [](const Par& x, const Par& y) { return x.quando < y.quando; };
        // Makes the comparison independent of the order in which percorre hands out pairs. The
        // times are all different, so the result is unambiguous.
        std::sort(lidos.begin(), lidos.end(), ordem);
        QCOMPARE(lidos, pares);
    }

    // Import, export, import again: the same pairs, files and times.
    void idaEVolta_data() {
        QTest::addColumn<QString>("arquivo");
        for (const char* f :
             {"basico.tmx", "utf16be_bom.tmx", "utf16le_bom.tmx", "utf16le_sem_bom.tmx",
              "utf16be_sem_bom.tmx", "aspas_e_bom.tmx", "codigos.tmx", "marcacao.tmx",
              "variantes.tmx", "latin1.tmx", "fora_1252.tmx"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }
    void idaEVolta() {
        QFETCH(QString, arquivo);
        // Named after the fixture. Nothing here creates the folder, so the test relies on the
        // store to do it.
        const QString pasta = m_dir.filePath(arquivo);
        ArmazemSqlite a(pasta + "/a.sqlite");
        const RelatorioTmx entrada = importaTmx(a, dados(arquivo));
        QVERIFY2(entrada.ok, qPrintable(entrada.erro));
        QCOMPARE(entrada.lidos, leTmx(le(dados(arquivo)), arquivo).pares.size());
        // Holds as long as no fixture contains the same pair twice, since a repeat would be read
        // but not be new.
        QCOMPARE(entrada.gravacao.novos, entrada.lidos);
        const RelatorioTmx saida = exportaTmx(a, pasta + "/saida.tmx");
        QVERIFY2(saida.ok, qPrintable(saida.erro));
        // The export writes a unit per pair and does not rebuild the original grouping:
        // variantes.tmx comes in as two units with five pairs and goes out as five units.
        QCOMPARE(saida.tomadas, entrada.lidos);

        ArmazemSqlite b(pasta + "/b.sqlite");
        const RelatorioTmx volta = importaTmx(b, pasta + "/saida.tmx");
        QVERIFY2(volta.ok, qPrintable(volta.erro));
        QList<Par> pa, pb;
        // The comma operator appends and then yields true, which tells percorre to go on.
        a.percorre([&](const Par& p) { return pa.append(p), true; });
        b.percorre([&](const Par& p) { return pb.append(p), true; });
        // Times go through TMX to the second.
        for (Par& p : pa)
            p.quando = QDateTime::fromSecsSinceEpoch(p.quando.toSecsSinceEpoch(), Qt::UTC);
        // Compared without sorting, so the order in which the pairs come out must survive the
        // round trip too.
        QCOMPARE(pb, pa);
    }

    // What XML cannot hold is left out of an export and said; what it can is kept exactly,
    // line breaks and blanks at the ends included.
    void exportacaoDeTextosDificeis() {
        const QDateTime t = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
        // The four pairs that XML can carry come first, because the last check takes them by
        // position. A parser turns a raw CR or CRLF into a single LF, so the second pair comes
        // back whole only if the writer escapes CR. In the fourth, "]]>" may not stand unescaped
        // in text, and the file name needs escaping as well.
        const QList<Par> pares{
            {Alvo::Portugues, "Tab\there", "Tab\taqui", "f", t},
            {Alvo::Portugues, "CR\rLF\nCRLF\r\n", "cr\rlf\n", "f", t},
            {Alvo::Portugues, " ends ", " pontas ", "f", t},
            {Alvo::Portugues, "]]> & < > \" '", "]]>", "a&b<c>.txt", t},
            {Alvo::Espanhol, "Bell\x07", "Campana", "f", t},
            {Alvo::Portugues, "Lone " + QString(QChar(0xD800)), "Só", "f", t},
            {Alvo::Portugues, "Escape", "Esc\x1b", "f", t},
        };
        RelatorioTmx escrito;
        const QByteArray bytes = escreveTmx(pares, &escrito);
        QCOMPARE(escrito.tomadas, 4);
        // Bell in the English, Escape in the translation and a surrogate without its partner: one
        // bad character on either side drops the whole pair.
        QCOMPARE(escrito.ignoradas, 3);
        QCOMPARE(escrito.motivos.value("caractere de controle que o XML não admite"), 3);
        // The name passed in must not show up in the result: the pairs come back with "f" and
        // "a&b<c>.txt", so a file recorded in the TMX wins over the name given here.
        const RelatorioTmx lido = leTmx(bytes, "x");
        QVERIFY2(lido.ok, qPrintable(lido.erro));
        QCOMPARE(lido.pares, pares.mid(0, 4));
    }
};

QTEST_GUILESS_MAIN(TestMemoriaTmx)
#include "tst_memoria_tmx.moc"
