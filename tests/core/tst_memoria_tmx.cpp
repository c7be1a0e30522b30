// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <sqlite3.h>
#include <thread>

#include "core/memory/armazemsqlite.h"
#include "core/memory/tmx.h"

using namespace vr::memoria;

namespace {

// Reads, imports, exports and re-imports TMX translation files, then checks the pairs, the counts
// in the report and what the store holds afterwards. leTmx and escreveTmx are tried on bytes
// alone, while importaTmx and exportaTmx also go through an ArmazemSqlite kept in a temporary
// folder. Tests of a refused or cancelled import first store one pair, "Kept", so that a total of
// 1 shows both that nothing of the import stayed and that earlier content was not lost with it.
// The larger tests also exercise the reading and the writing running side by side.
QString dados(const QString& nome) {
    return QStringLiteral(VELARUNE_TEST_DATA "/tmx/") + nome;
}

// A file that cannot be opened gives the same empty array as an empty file, so a misnamed fixture
// shows up only in the caller's checks on the report.
QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Flattens a pair to "number|English|translation", where the number is the value of its target:
// the tables expect 1 for Portuguese and 2 for Spanish. The file name and the time are left out,
// so tests that care about them compare those fields on their own.
QStringList comoTexto(const QList<Par>& pares) {
    QStringList out;
    for (const Par& p : pares)
        out << QString::number(int(p.alvo)) + '|' + p.ingles + '|' + p.traducao;
    return out;
}

using Motivos = QMap<QString, int>;
// These three texts are keys of the report's map of reasons and are compared whole, so they must
// match the reader's wording to the letter.
const QString SemIngles = QStringLiteral("sem texto em inglês");
const QString SemTraducao = QStringLiteral("sem texto em português do Brasil nem em espanhol");
const QString Portugal = QStringLiteral("só português de Portugal, não do Brasil");

// Shared by the fixtures that carry the same three units in different encodings. The third entry
// has two blanks at both ends of both texts, so a reader that trimmed segments would fail on it.
const QStringList Basico{"1|Open the door.|Abra a porta.", "2|Close the gate!|¡Cierra la puerta!",
                         "1|  Blanks kept  |  Brancos mantidos  "};

} // namespace

// The temporary folder lives as long as the test object, so what one row writes is still there
// when the next row runs. Tests that need a fresh store for each row put the row's value in the
// path.
class TestMemoriaTmx : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // One fixture per way tools write TMX.
    void leitura_data() {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QStringList>("pares");
        QTest::addColumn<int>("tomadas");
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
        // Nine units are accounted for here: five taken, and four ignored for the reasons 1 + 2 +
        // 1. The map counts units by reason, and leitura checks that its sum equals the report's
        // own count of ignored ones.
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
        // Two units give five pairs, because variants are combined within a unit: one English text
        // by three translations makes three, and two English texts by one translation make two.
        // This is why the taken count and the number of pairs differ.
        QTest::newRow("several variants per language")
            << "variantes.tmx"
            << QStringList{"1|Farewell|Adeus", "1|Farewell|Até logo", "2|Farewell|Adiós",
                           "1|Color|Cor", "1|Colour|Cor"}
            << 2 << Motivos{};
        // A segment holding nothing but blanks or markup counts as missing text, so four units are
        // ignored. Blanks around real text are content and stay, as in " Italic ".
        QTest::newRow("segments of blanks or inline markup only")
            << "segmentos_vazios.tmx" << QStringList{"1| Italic | Itálico "} << 1
            << Motivos{{SemIngles, 2}, {SemTraducao, 2}};
        QTest::newRow("beyond Windows-1252 kept")
            << "fora_1252.tmx" << QStringList{"1|Check ✓ – Tokyo|Marca ✓ – 東京 ĉ"} << 1
            << Motivos{};
    }
    void leitura() {
        QFETCH(QString, arquivo);
        QFETCH(Motivos, motivos);
        // The name given as second argument is not opened; it is only the label that must come
        // back in the arquivo field of the pairs, checked at the end of this test.
        const RelatorioTmx r = leTmx(le(dados(arquivo)), arquivo);
        QVERIFY2(r.ok, qPrintable(r.erro));
        QTEST(comoTexto(r.pares), "pares");
        QTEST(r.tomadas, "tomadas");
        // The whole map is compared, so a reason that the row does not list fails the test even
        // when the total happens to agree.
        QCOMPARE(r.motivos, motivos);
        int ignoradas = 0;
        for (int n : motivos)
            ignoradas += n;
        QCOMPARE(r.ignoradas, ignoradas);
        for (const Par& p : r.pares)
            QCOMPARE(p.arquivo, arquivo);
    }

    void datasDasUnidades() {
        // Only the first two units matter here: the first carries a date, which must come back as
        // that exact moment in UTC, and the second has none.
        const RelatorioTmx r = leTmx(le(dados("basico.tmx")), "b");
        QCOMPARE(r.pares[0].quando, QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC));
        QVERIFY(!r.pares[1].quando.isValid()); // none given: the import time is used
    }

    // Broken files are refused whole, with the parser's line, and the memory is untouched.
    void recusa_data() {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("trecho");
        QTest::newRow("mismatched tag") << "quebrado_tag.tmx"
                                        << "linha 4";
        QTest::newRow("undeclared entity") << "quebrado_entidade.tmx"
                                           << "linha 4";
        QTest::newRow("cut short") << "quebrado_truncado.tmx"
                                   << "linha 5";
        QTest::newRow("external entity") << "entidade_externa.tmx"
                                         << "entidade externa \"xxe\" (file:///etc/passwd)";
        QTest::newRow("not TMX") << "nao_tmx.xml"
                                 << "<html>";
        QTest::newRow("missing file") << "nao_existe.tmx"
                                      << "Não foi possível abrir";
        // The empty name makes dados return the fixture folder itself, so the import is handed a
        // path that exists but is not a file.
        QTest::newRow("a folder") << ""
                                  << "não é um arquivo";
    }
    void recusa() {
        QFETCH(QString, arquivo);
        QFETCH(QString, trecho);
        // The rows all open this same store and write the same pair again. The total of 1 at the
        // end therefore relies on an identical pair not adding a second row, as well as on the
        // refused import leaving nothing.
        ArmazemSqlite a(m_dir.filePath("recusa.sqlite"));
        QVERIFY(a.grava({{Alvo::Portugues, "Kept", "Mantido", "x", QDateTime()}}).ok);
        const RelatorioTmx r = importaTmx(a, dados(arquivo));
        QVERIFY(!r.ok);
        QVERIFY2(r.erro.contains(trecho), qPrintable(r.erro));
        QCOMPARE(r.tomadas, 0);
        QCOMPARE(a.total(), 1);
    }

    // Without a byte-order mark, UTF-16 and UTF-32 are told by their first characters, blanks
    // before the first tag included; with one, by the mark.
    void codificacaoPeloInicio_data() {
        QTest::addColumn<QByteArray>("codificacao");
        QTest::addColumn<QString>("inicio");
        QTest::newRow("UTF-16 LE, blanks") << QByteArray("UTF-16LE") << "\r\n \t";
        QTest::newRow("UTF-16 BE, blanks") << QByteArray("UTF-16BE") << " \n";
        QTest::newRow("UTF-32 LE") << QByteArray("UTF-32LE") << "";
        QTest::newRow("UTF-32 BE, blanks") << QByteArray("UTF-32BE") << "\n\n";
        QTest::newRow("UTF-32 LE with BOM, blanks") << QByteArray("UTF-32LE") << "\uFEFF \n";
        QTest::newRow("UTF-32 BE with BOM") << QByteArray("UTF-32BE") << "\uFEFF";
        QTest::newRow("UTF-8, blanks") << QByteArray("UTF-8") << "\n  ";
    }
    void codificacaoPeloInicio() {
        QFETCH(QByteArray, codificacao);
        QFETCH(QString, inicio);
        // The fixture without its declaration: blanks may not come before one.
        QString texto = QString::fromUtf8(le(dados("basico.tmx")));
        // Drops everything up to and including the first line break, which is where the
        // declaration ends. Were there no break, indexOf would give -1 and the removal of zero
        // characters would leave the text whole.
        texto.remove(0, texto.indexOf(u'\n') + 1);
        // The encoder is made by name and writes no byte-order mark unless asked to, so a mark is
        // present only in the rows whose opening text starts with U+FEFF. A name Qt does not know
        // gives an invalid encoder, hence the check that follows.
        QStringEncoder e(codificacao.constData());
        QVERIFY(e.isValid());
        const QByteArray bytes = e.encode(inicio + texto);
        const RelatorioTmx r = leTmx(bytes, "x.tmx");
        QVERIFY2(r.ok, qPrintable(r.erro));
        QCOMPARE(comoTexto(r.pares), Basico);
    }

    // A unit of thousands of variants in each language (made up, as such files are) gives at
    // most the limit of pairs, English variant by translation, and the rest is said; a unit
    // within the limit gives every pair.
    void variantesDemais_data() {
        QTest::addColumn<int>("ingles");
        QTest::addColumn<int>("portugues");
        QTest::addColumn<int>("espanhol");
        QTest::newRow("300 x 300") << 300 << 300 << 0;
        QTest::newRow("10 x (10 + 1)") << 10 << 10 << 1;
        QTest::newRow("10 x 10, the limit") << 10 << 10 << 0;
        QTest::newRow("1 x 3") << 1 << 2 << 1;
    }
    void variantesDemais() {
        QFETCH(int, ingles);
        QFETCH(int, portugues);
        QFETCH(int, espanhol);
        // A plain unit comes first, so pares[0] is always "Alone" and the large unit starts at
        // pares[1]. It also shows that the limit applies to a unit and not to the file: the
        // expected size is 1 + tomados.
        QByteArray tmx = "<?xml version=\"1.0\"?><tmx version=\"1.4\"><header/><body>"
                         "<tu><tuv xml:lang=\"en\"><seg>Alone</seg></tuv>"
                         "<tuv xml:lang=\"pt-BR\"><seg>Sozinho</seg></tuv></tu><tu>";
        // Appends n numbered variants of one language to the open unit, counting from 0. With n at
        // 0 it adds nothing, which is how a row leaves Spanish out.
        const auto variantes = [&](const char* lingua, const char* texto, int n) {
            for (int i = 0; i < n; ++i)
                tmx += QByteArray("<tuv xml:lang=\"") + lingua + "\"><seg>" + texto +
                       QByteArray::number(i) + "</seg></tuv>";
        };
        variantes("en", "Sword ", ingles);
        variantes("pt-BR", "Espada ", portugues);
        variantes("es", "Espada es ", espanhol);
        tmx += "</tu></body></tmx>";
        const RelatorioTmx r = leTmx(tmx, "variantes.tmx");
        QVERIFY2(r.ok, qPrintable(r.erro));
        const qint64 todos = qint64(ingles) * (portugues + espanhol);
        // With a limit of 100, as the row of 10 x 10 has it, 10 x 11 makes 110 possible pairs: 100
        // are taken, 10 are left over and one unit is reported at the limit. Exactly 100 leaves
        // nothing over, so that unit is not reported.
        const qint64 tomados = std::min<qint64>(todos, MaximoParesPorUnidade);
        // A unit cut at the limit still counts as taken, not as ignored.
        QCOMPARE(r.tomadas, 2);
        QCOMPARE(r.pares.size(), 1 + tomados);
        QCOMPARE(r.excedentes, todos - tomados);
        QCOMPARE(r.unidadesNoLimite, todos > tomados ? 1 : 0);
        // English variant by translation, in the file's order.
        QCOMPARE(r.pares[1].ingles, QString("Sword 0"));
        QCOMPARE(r.pares[1].traducao, QString("Espada 0"));
        // The translations run fastest, so the last pair's English variant is the index of that
        // pair divided by the translations per variant. For 100 pairs of 10 x 11 this is 99 / 11 =
        // 9, "Sword 9"; for 300 x 300 it is 99 / 300 = 0, so the pairs taken all belong to "Sword
        // 0".
        QCOMPARE(r.pares.last().ingles,
                 QStringLiteral("Sword %1").arg((tomados - 1) / (portugues + espanhol)));
        QCOMPARE(
            r.texto().contains(QStringLiteral("%1 pares deixados de fora").arg(todos - tomados)),
            todos > tomados);
    }

    // An import says how far it is, and can be cancelled while the file is read or after it
    // was read whole (the pairs then still on their way to the memory): nothing of it stays.
    void acompanhamentoECancelamento_data() {
        QTest::addColumn<QString>("quando"); // "", "lendo" or "lido"
        QTest::newRow("not cancelled") << "";
        QTest::newRow("cancelled while reading") << "lendo";
        QTest::newRow("cancelled once read") << "lido";
    }
    void acompanhamentoECancelamento() {
        QFETCH(QString, quando);
        const int n = 40000;
        QList<Par> pares;
        for (int i = 0; i < n; ++i)
            pares.append({Alvo::Portugues, QStringLiteral("Line %1 of the big file").arg(i),
                          QStringLiteral("Linha %1 do arquivo grande").arg(i), "f", QDateTime()});
        const QString pasta = m_dir.filePath("acompanha_" + quando);
        QVERIFY(QDir().mkpath(pasta));
        {
            // The inner block closes the file, and so flushes it, before the import opens it by
            // name.
            QFile f(pasta + "/grande.tmx");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(escreveTmx(pares));
        }
        ArmazemSqlite a(pasta + "/m.sqlite");
        QVERIFY(a.grava({{Alvo::Portugues, "Kept", "Mantido", "x", QDateTime()}}).ok);
        QList<int> passos;
        // The two callbacks can run on different threads, so the flags they share are atomic. The
        // list of steps needs no such care: only the progress callback fills it, and the test
        // reads it once importaTmx has returned.
        std::atomic<bool> cancela{false};
        std::atomic<bool> lido{false};
        // A plain value, kept in order by lido: it is written before lido becomes true, and the
        // cancel callback looks at it only after seeing lido true.
        std::thread::id leitor;
        AcompanhaImportacao acompanha;
        acompanha.progresso = [&](int permil) {
            leitor = std::this_thread::get_id();
            passos << permil;
            // Waits for a step above 0, so the cancellation comes when part of the file has
            // already been read and may be on its way to the store.
            if (quando == "lendo" && permil > 0)
                cancela = true;
            if (permil == 1000)
                lido = true;
        };
        // "lido": asked by the writing side only once the reading is over, so the reading
        // itself ends whole.
        acompanha.cancelada = [&] {
            return cancela || (quando == "lido" && lido && std::this_thread::get_id() != leitor);
        };
        const RelatorioTmx r = importaTmx(a, pasta + "/grande.tmx", acompanha);
        QVERIFY(!passos.isEmpty());
        // Steps must rise strictly, so a repeated value is as wrong as one that goes back.
        for (qsizetype i = 1; i < passos.size(); ++i)
            QVERIFY(passos[i] > passos[i - 1]);
        if (quando.isEmpty()) {
            QVERIFY2(r.ok, qPrintable(r.erro));
            QCOMPARE(passos.last(), 1000);
            QCOMPARE(a.total(), n + 1);
            return;
        }
        QVERIFY(!r.ok);
        QVERIFY(r.cancelado);
        QVERIFY2(r.erro.contains("cancelada"), qPrintable(r.erro));
        // Tells the two cancellations apart: the one asked for while reading must stop before
        // 1000, and the later one must come after the reading reported its end.
        QCOMPARE(passos.last() == 1000, quando == "lido");
        QCOMPARE(a.total(), 1);
        QVERIFY(a.avisoPendente().isEmpty());
        // The memory takes the next write as ever.
        QVERIFY(a.grava({{Alvo::Portugues, "After", "Depois", "x", QDateTime()}}).ok);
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
        // Every fourth pair is Spanish, the file names cycle through seven, and each pair gets its
        // own second. The distinct times are what lets the end of the test put the pairs back in
        // this order.
        for (int i = 0; i < n; ++i)
            pares.append({i % 4 == 3 ? Alvo::Espanhol : Alvo::Portugues,
                          QStringLiteral("Line %1 of the big file").arg(i),
                          QStringLiteral("Linha %1 do arquivo grande").arg(i),
                          QStringLiteral("parte%1_BR.txt").arg(i % 7), t.addSecs(i)});
        // The text matches the condition of the trigger created further down; at index 100 of
        // 40000 the refusal comes while nearly the whole file is still ahead.
        if (falha == "memoria")
            pares[100].ingles = "boom";
        QByteArray bytes = escreveTmx(pares);
        int linhaQuebrada = 0;
        if (falha == "xml") {
            const qsizetype fim = bytes.lastIndexOf("</body>");
            // The line number counted from 1: the breaks before the insertion point plus one. The
            // bad unit is written on a single line and closes tuv while seg is still open, so the
            // parser has to stop on that very line.
            linhaQuebrada = int(bytes.left(fim).count('\n')) + 1;
            bytes.insert(fim, "<tu><tuv xml:lang=\"en\"><seg>Bad</tuv></tu>\n");
        }
        const QString pasta = m_dir.filePath("grande_" + falha);
        QVERIFY(QDir().mkpath(pasta));
        const QString arquivo = pasta + "/grande.tmx";
        {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(bytes), bytes.size());
        }
        // Opening the store and writing one pair makes the database and its tables. The temporary
        // object is gone by the end of the block, before the trigger is added through SQLite
        // directly.
        const QString memoria = pasta + "/memoria.sqlite";
        { ArmazemSqlite(memoria).grava({{Alvo::Portugues, "Kept", "Mantido", "x", QDateTime()}}); }
        if (falha == "memoria") {
            sqlite3* db = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(memoria).constData(), &db), SQLITE_OK);
            // Makes the database itself refuse one row: the insert of the pair whose origem is
            // "boom" is aborted. It ties the test to the names of the pares table and its origem
            // column, so a change of schema must be followed here.
            QCOMPARE(sqlite3_exec(db,
                                  "CREATE TRIGGER falha BEFORE INSERT ON pares WHEN new.origem = "
                                  "'boom' BEGIN SELECT RAISE(ABORT, 'boom'); END;",
                                  nullptr, nullptr, nullptr),
                     SQLITE_OK);
            sqlite3_close(db);
        }
        ArmazemSqlite a(memoria);
        const RelatorioTmx r = importaTmx(a, arquivo);
        if (!falha.isEmpty()) {
            QVERIFY(!r.ok);
            QVERIFY2(r.erro.contains(falha == "xml"
                                         ? QStringLiteral("linha %1,").arg(linhaQuebrada)
                                         : QStringLiteral("Nada de \"grande.tmx\" foi importado")),
                     qPrintable(r.erro));
            QCOMPARE(r.tomadas, 0);
            QCOMPARE(a.total(), 1);
            return;
        }
        QVERIFY2(r.ok, qPrintable(r.erro));
        QCOMPARE(r.tomadas, n);
        QCOMPARE(r.lidos, n);
        QCOMPARE(r.gravacao.novos, n);
        QCOMPARE(a.total(), n + 1);
        QList<Par> lidos;
        // "Kept" is skipped because it was never in the list being compared. The callback returns
        // true for every pair so that the walk covers the whole store.
        a.percorre([&](const Par& p) {
            if (p.ingles != "Kept")
                lidos.append(p);
            return true;
        });
        const auto ordem = [](const Par& x, const Par& y) { return x.quando < y.quando; };
        // The order in which the store hands out its pairs is not relied upon. No two times are
        // equal, so the sort has a single possible result.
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
        // The folder is named after the fixture and is not made here: the test counts on the store
        // making it when it opens a.sqlite, before the export writes beside it.
        const QString pasta = m_dir.filePath(arquivo);
        ArmazemSqlite a(pasta + "/a.sqlite");
        const RelatorioTmx entrada = importaTmx(a, dados(arquivo));
        QVERIFY2(entrada.ok, qPrintable(entrada.erro));
        // A direct read of the same bytes gives the expected number. Requiring every pair to be
        // new as well means that a fixture in this table must not contain the same pair twice.
        QCOMPARE(entrada.lidos, leTmx(le(dados(arquivo)), arquivo).pares.size());
        QCOMPARE(entrada.gravacao.novos, entrada.lidos);
        const RelatorioTmx saida = exportaTmx(a, pasta + "/saida.tmx");
        QVERIFY2(saida.ok, qPrintable(saida.erro));
        QCOMPARE(saida.tomadas, entrada.lidos);

        ArmazemSqlite b(pasta + "/b.sqlite");
        const RelatorioTmx volta = importaTmx(b, pasta + "/saida.tmx");
        QVERIFY2(volta.ok, qPrintable(volta.erro));
        QList<Par> pa, pb;
        a.percorre([&](const Par& p) { return pa.append(p), true; });
        b.percorre([&](const Par& p) { return pb.append(p), true; });
        // Times go through TMX to the second.
        for (Par& p : pa)
            p.quando = QDateTime::fromSecsSinceEpoch(p.quando.toSecsSinceEpoch(), Qt::UTC);
        // Only the first store's times are cut to whole seconds, since the second store's already
        // went through a file: 1700000000123 ms becomes 1700000000 s. The comparison also covers
        // the order, the file names and the import times given to undated units.
        QCOMPARE(pb, pa);
    }

    // What XML cannot hold is left out of an export and said; what it can is kept exactly,
    // line breaks and blanks at the ends included.
    void exportacaoDeTextosDificeis() {
        const QDateTime t = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
        // The first four pairs must survive and the last three must not, each of these holding one
        // character XML forbids: 0x07, half a surrogate pair and 0x1b. An XML parser turns a
        // literal CR into LF, so the second pair comes back intact only if the writer escapes its
        // CRs, in the file name as well as in the text.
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
        QCOMPARE(escrito.ignoradas, 3);
        // The lone surrogate is counted under the same reason as the two control characters, which
        // makes three.
        QCOMPARE(escrito.motivos.value("caractere de controle que o XML não admite"), 3);
        const RelatorioTmx lido = leTmx(bytes, "x");
        QVERIFY2(lido.ok, qPrintable(lido.erro));
        QCOMPARE(lido.pares, pares.mid(0, 4));
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc file is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestMemoriaTmx)
#include "tst_memoria_tmx.moc"
