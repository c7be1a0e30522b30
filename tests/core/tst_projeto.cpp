// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QTemporaryDir>
#include <QTest>

#include "arquivosteste.h"
#include "core/marcas/registrolinhas.h"
#include "core/memory/abertura.h"
#include "core/projeto/buscaprojeto.h"
#include "core/projeto/consistencia.h"
#include "core/projeto/exameprojeto.h"
#include "core/projeto/relatorioprojeto.h"

using namespace vr::projeto;
namespace memoria = vr::memoria;

// Lets the enum travel through a test table as a QVariant. It has to stand outside any namespace
// and before the first column of this type.
Q_DECLARE_METATYPE(vr::projeto::Faixa)

namespace {

// A text of the project held in memory, its lines given as they would be in the editor.
ArquivoProjeto texto(const QString& nome, const QByteArrayList& en, const QByteArrayList& pt,
                     const QByteArrayList& sp = {}) {
    // Only the relative name is set, so the paths stay empty and these texts suit functions that
    // work on lines already read. The lists may differ in length; a missing Portuguese line is one
    // of the cases tested.
    ArquivoProjeto a;
    a.texto.relativo = nome;
    a.ingles = en;
    a.portugues = pt;
    a.espanhol = sp;
    return a;
}

QByteArray crlf(const QByteArrayList& linhas) {
    // The last line gets its line end too, which join alone would leave out.
    return linhas.join("\r\n") + "\r\n";
}

// The checks as they come, with no setting changed.
const vr::checks::Opcoes kOpcoes{};

} // namespace

// Some tests call one function on texts built in memory; others write files to a temporary folder
// and take the whole path, from encontraTextos through examinaProjeto to the reports. Lines and
// files are counted from 0 in the results. A temporary folder is removed when its test ends, so no
// state passes between tests.
class TestProjeto : public QObject {
    Q_OBJECT

private slots:
    void volume_data() {
        QTest::addColumn<QByteArray>("linha");
        QTest::addColumn<qint64>("palavras");
        QTest::addColumn<qint64>("caracteres");
        QTest::newRow("empty") << QByteArray() << qint64(0) << qint64(0);
        QTest::newRow("two words") << QByteArray("Hello, world!") << qint64(2) << qint64(13);
        QTest::newRow("blanks at the ends are not characters")
            << QByteArray("  Hello \t") << qint64(1) << qint64(5);
        // 5 + 1 + 10 + 1 + 3 = 20: the spaces between words count as characters. A joiner with a
        // letter or digit on both sides does not split, so "3-4" is one word.
        QTest::newRow("apostrophe and hyphen inside a word")
            << QByteArray("Don't well-known 3-4") << qint64(3) << qint64(20);
        // Characters are code points, not bytes: the apostrophe takes three bytes in UTF-8, so the
        // line has 7 bytes and 5 characters.
        QTest::newRow("typographic apostrophe") << QByteArray("don’t") << qint64(1) << qint64(5);
        // The words are "tis" and "so". A joiner without a letter on both sides belongs to no word
        // but still counts as a character.
        QTest::newRow("joiners at the edges split")
            << QByteArray("'tis -- so-") << qint64(2) << qint64(11);
        // Only "has" and "gold" are words. The `\\n` is a backslash and an "n", two characters in
        // the game text, and that "n" must not be joined to "gold".
        QTest::newRow("placeholders are no words but are characters")
            << QByteArray("%s has {0} <br>[PLAYER] gold\\n") << qint64(2) << qint64(30);
        QTest::newRow("a placeholder ends a word")
            << QByteArray("abc%sdef") << qint64(2) << qint64(8);
        QTest::newRow("letters and digits")
            << QByteArray("R2D2 Ação 100%") << qint64(3) << qint64(14);
        // The combining accent counts as a character of its own but does not end the word: 5 for
        // the first word, 1 for the space and 5 for the second make 11.
        QTest::newRow("accented and combining letters")
            << QByteArray("cafe\xcc\x81 na\xc3\xafve") << qint64(2) << qint64(11);
        QTest::newRow("marks only") << QByteArray("... !? --") << qint64(0) << qint64(9);
        // The last byte opens a two-byte sequence that is cut off. It adds one character and no
        // word, and "ab" before it is still counted.
        QTest::newRow("broken UTF-8 counts a character")
            << QByteArray("ab\xc3") << qint64(1) << qint64(3);
    }
    void volume() {
        QFETCH(QByteArray, linha);
        QFETCH(qint64, palavras);
        QFETCH(qint64, caracteres);
        const Volume v = contaVolume(linha);
        QCOMPARE(v.palavras, palavras);
        QCOMPARE(v.caracteres, caracteres);
    }

    // The rows stand on both sides of each limit (95, 85, 75 and 70), so a limit moved by one
    // point fails a row.
    void faixa_data() {
        QTest::addColumn<int>("pontos");
        QTest::addColumn<bool>("exata");
        QTest::addColumn<Faixa>("faixa");
        QTest::newRow("exact") << 100 << true << Faixa::Exata;
        QTest::newRow("99") << 99 << false << Faixa::F95a99;
        QTest::newRow("95") << 95 << false << Faixa::F95a99;
        QTest::newRow("94") << 94 << false << Faixa::F85a94;
        QTest::newRow("85") << 85 << false << Faixa::F85a94;
        QTest::newRow("84") << 84 << false << Faixa::F75a84;
        QTest::newRow("75") << 75 << false << Faixa::F75a84;
        QTest::newRow("74") << 74 << false << Faixa::F70a74;
        QTest::newRow("70") << 70 << false << Faixa::F70a74;
        QTest::newRow("69") << 69 << false << Faixa::SemCorrespondencia;
        QTest::newRow("none") << 0 << false << Faixa::SemCorrespondencia;
    }
    void faixa() {
        QFETCH(int, pontos);
        QFETCH(bool, exata);
        QFETCH(Faixa, faixa);
        QCOMPARE(faixaDoEscore(pontos, exata), faixa);
    }

    // Every English file with its companions, sub-folders included; hidden folders (the
    // per-file store's ".velarune") and names without the marker form left out.
    void encontraTextosNaPasta() {
        QTemporaryDir dir;
        const QString r = dir.path();
        for (const char* nome :
             {"b_EN.txt", "b_BR.txt", "a_EN.txt", "sub/c_EN.txt", "sub/c_SP.txt", "sub/c_BR.txt",
              ".velarune/x_EN.txt", "sub/.git/y_EN.txt", ".oculto_EN.txt", "d_EN.dat", "e_BR.txt",
              "notas.txt", "MY_ENTRIES/f_EN.txt"})
            teste::gravaArquivo(r + u'/' + QLatin1String(nome), "x\r\n");
        // The texts come sorted, not in the order they were written above. Capitals sort before
        // small letters, which puts "MY_ENTRIES" first.
        const QList<TextoProjeto> textos = encontraTextos(r);
        QStringList relativos;
        for (const TextoProjeto& t : textos)
            relativos << t.relativo;
        // This must come before the lines that use fixed positions. A failed QCOMPARE leaves the
        // test, so `textos[3]` is not reached when the list is shorter.
        QCOMPARE(relativos,
                 (QStringList{"MY_ENTRIES/f_EN.txt", "a_EN.txt", "b_EN.txt", "sub/c_EN.txt"}));
        QCOMPARE(textos[3].espanhol, r + "/sub/c_SP.txt");
        QCOMPARE(textos[3].portugues, r + "/sub/c_BR.txt");
        // The companions are named from the file's own name, never from its folder's.
        QCOMPARE(textos[0].portugues, r + "/MY_ENTRIES/f_BR.txt");
    }

    // The figures of one text: entries are lines with English text; untranslated by the rule
    // of the marks; the warnings only on translated lines.
    void examinaArquivo() {
        const ArquivoProjeto a =
            texto("t", {"Hello.", "", "Open the door", "Gold: %d", "Yes", "Extra line here"},
                  {"Olá.", "sobra", "Open the door ", "Ouro: %s", "  "});
        const ExameArquivo e = examina(a, kOpcoes, true);
        QCOMPARE(e.contagem.entradas, 5);
        QCOMPARE(e.contagem.traduzidas, 2);
        QCOMPARE(e.contagem.naoTraduzidas, 3);
        QCOMPARE(e.contagem.comAviso, 1);
        // Words per entry in order. "Gold: %d" adds 1, since the placeholder is no word.
        QCOMPARE(e.contagem.volume.palavras, 1 + 3 + 1 + 1 + 3);
        QCOMPARE(e.contagem.volumeNaoTraduzido.palavras, 3 + 1 + 3);
        QCOMPARE(e.avisos.size(), 2); // %d missing, %s extra
        QCOMPARE(e.avisos.first().linha, 3);
        QCOMPARE(e.avisos.first().verificacao, QStringLiteral("marcadores"));
    }

    // The translator's marks in the Portuguese file's store: a line marked correct as it
    // stands is translated, a silenced check warns no more, a line left to review counts.
    void marcasDoArquivo() {
        QTemporaryDir dir;
        const QString pt = dir.path() + "/a_BR.txt";
        // One line for each mark: "OK" would be untranslated because both sides are equal, the
        // gold line would warn about its number, "Level %d" is left unmarked, and "Hi" goes to
        // review.
        teste::gravaArquivo(dir.path() + "/a_EN.txt", crlf({"OK", "Gold: 5", "Level %d", "Hi"}));
        teste::gravaArquivo(pt, crlf({"OK", "Ouro: 6", "Nível %s", "Oi"}));
        vr::marcas::RegistroLinhas r(pt);
        r.defineCorreta("OK", "OK", true);
        r.silencia("Gold: 5", "Ouro: 6", {"numeros"}, true);
        r.defineARevisar("Hi", "Oi", QStringLiteral("Hello"));
        // examinaProjeto is given the folder and not this object, so the marks must be on disk
        // before it runs.
        r.salva();
        const Projeto p = examinaProjeto(dir.path(), encontraTextos(dir.path()), OpcoesExame{});
        const Contagem& c = p.exames[0].contagem;
        QCOMPARE(c.naoTraduzidas, 0);
        // The line left to review is still a translated one, so all four are counted here.
        QCOMPARE(c.traduzidas, 4);
        QCOMPARE(c.comAviso, 1);
        QCOMPARE(c.aRevisar, 1);
        // Both come from the unmarked line, where %d is missing and %s is extra.
        QCOMPARE(p.exames[0].avisos.size(), 2);
        QCOMPARE(p.exames[0].avisos[0].linha, 2);
    }

    // The warnings silenced in the list beside the settings count as well.
    void avisosIgnorados() {
        QTemporaryDir dir;
        const QString pt = dir.path() + "/a_BR.txt";
        teste::gravaArquivo(dir.path() + "/a_EN.txt", crlf({"Gold: 5", "Level %d"}));
        teste::gravaArquivo(pt, crlf({"Ouro: 6", "Nível %s"}));
        auto lista =
            std::make_shared<vr::checks::AvisosIgnorados>(dir.path() + "/AvisosIgnorados.json");
        // The order of the texts here is Portuguese first and then English, the reverse of
        // `silencia` in the line store.
        lista->ignora(pt, vr::checks::Numeros, "Ouro: 6", "Gold: 5");
        OpcoesExame opcoes;
        // The examination shares this same object, so the entry just added counts without the list
        // being saved first.
        opcoes.ignorados = lista;
        const Projeto p = examinaProjeto(dir.path(), encontraTextos(dir.path()), opcoes);
        QCOMPARE(p.exames[0].contagem.comAviso, 1);
        QCOMPARE(p.exames[0].avisos.first().linha, 1);
        // The same files without the list warn on both lines, which shows that the silence came
        // from the list and not from something kept beside the text.
        const Projeto semLista =
            examinaProjeto(dir.path(), encontraTextos(dir.path()), OpcoesExame{});
        QCOMPARE(semLista.exames[0].contagem.comAviso, 2);
    }

    void consistencia_data() {
        QTest::addColumn<QList<QByteArrayList>>("arquivos"); // en, pt, en, pt ...
        QTest::addColumn<QStringList>("esperado");           // kind:common:variants with places
        // With one use each, the variants keep the order they are found in; sorted by letter,
        // "Encerrar" would be first. "Open" occurs once and gives nothing.
        QTest::newRow("same English, two translations across files")
            << QList<QByteArrayList>{{"Close", "Open"},
                                     {"Fechar", "Abrir"},
                                     {"Close"},
                                     {"Encerrar"}}
            << QStringList{"T:Close:Fechar@0.0|Encerrar@1.0"};
        QTest::newRow("blanks at the ends are not a variant")
            << QList<QByteArrayList>{{"Close", "Close "}, {"Fechar", " Fechar"}} << QStringList{};
        QTest::newRow("two English lines, one translation")
            << QList<QByteArrayList>{{"Attack", "Defend"}, {"Atacar", "Atacar"}}
            << QStringList{"M:Atacar:Attack@0.0|Defend@0.1"};
        QTest::newRow("case and closing mark make no other English line")
            << QList<QByteArrayList>{{"Close", "close.", "CLOSE!"}, {"Fechar", "Fechar", "Fechar"}}
            << QStringList{};
        QTest::newRow("one-character translations are keys, not slips")
            << QList<QByteArrayList>{{"?Content workers:C", "?Science:S"}, {"C", "C"}}
            << QStringList{};
        // The second line repeats the English and the third is empty, so "Fechar" is the only
        // translation left for "Close".
        QTest::newRow("untranslated lines take no part")
            << QList<QByteArrayList>{{"Close", "Close", "Go"}, {"Fechar", "Close", ""}}
            << QStringList{};
        // "Sim" is used twice and "Não" once, so "Sim" leads although "Não" is met first.
        QTest::newRow("the most used variant first")
            << QList<QByteArrayList>{{"Yes", "Yes", "Yes"}, {"Não", "Sim", "Sim"}}
            << QStringList{"T:Yes:Sim@0.1,0.2|Não@0.0"};
    }
    void consistencia() {
        QFETCH(QList<QByteArrayList>, arquivos);
        QFETCH(QStringList, esperado);
        QList<ArquivoProjeto> textos;
        // Two lists make one text, so `k` moves by two and a list without its pair would be
        // dropped. Places use the position in `textos`, not the name: the text named "2" is file
        // 1.
        for (qsizetype k = 0; k + 1 < arquivos.size(); k += 2)
            textos << texto(QString::number(k), arquivos[k], arquivos[k + 1]);
        QStringList achado;
        for (const Inconsistencia& i : inconsistencias(textos)) {
            QStringList variantes;
            for (const Variante& v : i.variantes) {
                QStringList lugares;
                for (const Lugar& l : v.lugares)
                    lugares << QStringLiteral("%1.%2").arg(l.arquivo).arg(l.linha);
                variantes << QString::fromUtf8(v.texto) + u'@' + lugares.join(u',');
            }
            achado << QStringLiteral("%1:%2:%3")
                          .arg(i.tipo == Inconsistencia::Tipo::TraducoesDiferentes ? "T" : "M",
                               QString::fromUtf8(i.comum), variantes.join(u'|'));
        }
        // The order is compared too, both of the inconsistencies and of their variants and places.
        QCOMPARE(achado, esperado);
    }

    // The cross-file warnings reach the lines they concern, and count among the file's lines
    // with warnings without counting a line twice.
    void avisosDeConsistenciaNasLinhas() {
        QTemporaryDir dir;
        teste::gravaArquivo(dir.path() + "/a_EN.txt", crlf({"Close", "Gold: %d"}));
        teste::gravaArquivo(dir.path() + "/a_BR.txt", crlf({"Fechar", "Ouro: %s"}));
        teste::gravaArquivo(dir.path() + "/b_EN.txt", crlf({"Close", "Gold: %d"}));
        // The added "!" makes this a second translation of the same English line, on a line that
        // already warns about its placeholder.
        teste::gravaArquivo(dir.path() + "/b_BR.txt", crlf({"Encerrar", "Ouro: %s!"}));
        const Projeto p = examinaProjeto(dir.path(), encontraTextos(dir.path()), OpcoesExame{});
        QCOMPARE(p.exames.size(), 2);
        QCOMPARE(p.exames[0].contagem.comAviso, 2);
        // The 1 is the place of b in the project, after a. The result maps a line to its message,
        // and a line without one would give an empty string.
        const QHash<int, QString> b = avisosDoArquivo(p.inconsistencias, 1);
        QVERIFY(b.value(0).contains(QStringLiteral("\"Encerrar\"")));
        QVERIFY(b.value(1).contains(QStringLiteral("Ouro: %s")));
        QCOMPARE(p.exames[1].avisos.first().verificacao, nomeConsistencia());
    }

    // The bands of the memory analysis through a real store, scored as the memory panel
    // scores: each row a memory of one pair and a project of one untranslated line (and its
    // repetition).
    void analise_data() {
        QTest::addColumn<QString>("memoria");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<Faixa>("faixa");
        QTest::newRow("exact") << "Open the door."
                               << "Open the door." << Faixa::Exata;
        QTest::newRow("other spacing 99") << "Open the  door."
                                          << "Open the door." << Faixa::F95a99;
        // Nineteen of twenty words agree, 95 percent, which is the lowest score of this band.
        QTest::newRow("one word of twenty")
            << "one two three four five six seven eight nine ten eleven twelve thirteen "
               "fourteen fifteen sixteen seventeen eighteen nineteen twenty"
            << "one two three four five six seven eight nine ten eleven twelve thirteen "
               "fourteen fifteen sixteen seventeen eighteen nineteen plenty"
            << Faixa::F95a99;
        QTest::newRow("closing mark 91") << "Hello."
                                         << "Hello!" << Faixa::F85a94;
        // Four of five words agree, giving 80. In the next row five of seven give 71, just above
        // the lower limit of 70.
        QTest::newRow("one word of five 80") << "the old king is dead"
                                             << "the old queen is dead" << Faixa::F75a84;
        QTest::newRow("two words of seven 71")
            << "we march north at dawn with banners"
            << "we march south at dusk with banners" << Faixa::F70a74;
        // Two of three words agree, about 67 percent. That is under 70, so the stored pair counts
        // as no match.
        QTest::newRow("below the threshold") << "Open the door"
                                             << "Open the gate" << Faixa::SemCorrespondencia;
    }
    void analise() {
        QFETCH(QString, memoria);
        QFETCH(QString, linha);
        QFETCH(Faixa, faixa);
        QTemporaryDir dir;
        const QString caminho = dir.path() + "/memoria.sqlite";
        {
            // The fetched column `memoria` hides the namespace alias of the same name, yet
            // `memoria::` still works because variables are ignored before `::`. The inner block
            // lets go of this store before the analysis opens the same file.
            const auto armazem = memoria::abreArmazem(caminho);
            QVERIFY(
                armazem
                    ->grava({memoria::Par{
                        memoria::Alvo::Portugues, memoria, QStringLiteral("tradução"), "x", {}}})
                    .ok);
        }
        // The line twice in the first text and once in the second: one lookup, two
        // repetitions; a translated line takes no part.
        QList<ArquivoProjeto> arquivos{
            texto("a", {linha.toUtf8(), "Done", linha.toUtf8()}, {"", "Feito", ""}),
            texto("b", {linha.toUtf8() + "  "}, {})};
        // One result per text must exist before the call, because the analysis writes into the
        // list at the position of each text. These texts were not examined, so only the analysis
        // figures are of use here.
        QList<ExameArquivo> exames(2);
        QVERIFY(analisaMemoria(
            arquivos, exames, [&] { return memoria::abreArmazem(caminho); }, 3));
        const qint64 palavras = contaVolume(linha.toUtf8()).palavras;
        QCOMPARE(exames[0].contagem.analise.entradas[size_t(faixa)], 1);
        // The words of the first occurrence alone; those of the repetitions are not added to this
        // band.
        QCOMPARE(exames[0].contagem.analise.palavras[size_t(faixa)], palavras);
        QCOMPARE(exames[0].contagem.analise.entradas[size_t(Faixa::Repeticao)], 1);
        QCOMPARE(exames[1].contagem.analise.entradas[size_t(Faixa::Repeticao)], 1);
        // Adding up every band shows that no line is counted in two: of the three lines of the
        // first text one is translated, which leaves 2.
        qint64 todas = 0;
        for (int f = 0; f < NumeroFaixas; ++f)
            todas += exames[0].contagem.analise.entradas[size_t(f)];
        QCOMPARE(todas, 2);
    }

    // A memory that cannot be used gives no analysis rather than a project of "no match".
    void analiseSemMemoria() {
        QList<ArquivoProjeto> arquivos{texto("a", {"Hello"}, {})};
        QList<ExameArquivo> exames(1);
        // The opening function gives no store. The call must report this by returning false, and
        // the count below shows that "Hello" was not put down as having no match.
        QVERIFY(!analisaMemoria(
            arquivos, exames, [] { return nullptr; }, 2));
        QCOMPARE(exames[0].contagem.analise.entradas[size_t(Faixa::SemCorrespondencia)], 0);
    }

    void busca_data() {
        QTest::addColumn<QString>("termo");
        // The languages are flags passed as a plain int, hence the casts in the rows.
        QTest::addColumn<int>("linguas");
        QTest::addColumn<bool>("caso");
        QTest::addColumn<QStringList>("esperado"); // file.line
        QTest::newRow("English, any case")
            << "SWORD" << int(NoIngles) << false << QStringList{"0.0", "1.1"};
        QTest::newRow("English, case counts")
            << "Sword" << int(NoIngles) << true << QStringList{"0.0"};
        QTest::newRow("Portuguese accents, any case")
            << "ESPADA LONGA" << int(NoPortugues) << false << QStringList{"0.0"};
        QTest::newRow("Portuguese with accents")
            << "ção" << int(NoPortugues) << false << QStringList{"1.0"};
        // "Espada" stands in the Portuguese of the same lines, so this row fixes the places but
        // does not tell the two languages apart.
        QTest::newRow("Spanish only")
            << "espada" << int(NoEspanhol) << false << QStringList{"0.0", "1.1"};
        // The tag is in all three languages of that line and still gives one result: results are
        // per line, not per language.
        QTest::newRow("a tag as text") << "<br>" << int(EmTodas) << false << QStringList{"1.0"};
        QTest::newRow("nothing") << "dragão" << int(EmTodas) << false << QStringList{};
    }
    void busca() {
        QFETCH(QString, termo);
        QFETCH(int, linguas);
        QFETCH(bool, caso);
        QFETCH(QStringList, esperado);
        const QList<ArquivoProjeto> arquivos{
            texto("a", {"Long Sword", "Shield"}, {"Espada longa", "Escudo"},
                  {"Espada larga", "Escudo"}),
            texto("b", {"Action<br>", "old sword"}, {"Ação<br>", "espada velha"},
                  {"Acción<br>", "espada vieja"})};
        QStringList achado;
        for (const Achado& a : procuraNoProjeto(arquivos, termo, linguas, caso))
            achado << QStringLiteral("%1.%2").arg(a.arquivo).arg(a.linha);
        QCOMPARE(achado, esperado);
    }

    void campoCsv_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QByteArray>("csv");
        QTest::newRow("plain") << "Hello" << QByteArray("Hello");
        QTest::newRow("comma") << "a, b" << QByteArray("\"a, b\"");
        // Each inner quote is doubled and the whole is wrapped in quotes. A comma or a line break
        // calls for the wrapping alone, and a plain field goes out bare.
        QTest::newRow("quote doubled") << "say \"hi\"" << QByteArray("\"say \"\"hi\"\"\"");
        QTest::newRow("line break") << "a\nb" << QByteArray("\"a\nb\"");
        QTest::newRow("carriage return") << "a\rb" << QByteArray("\"a\rb\"");
        QTest::newRow("UTF-8") << "ação" << QByteArray("a\xc3\xa7\xc3\xa3o");
    }
    void campoCsv() {
        QFETCH(QString, campo);
        QFETCH(QByteArray, csv);
        // The full name is needed: inside the class, `campoCsv` alone would mean this test slot,
        // which hides the function.
        QCOMPARE(vr::projeto::campoCsv(campo), csv);
    }

    // Game lines are full of markup: the page shows it as text and the tables keep it whole.
    void relatorioEscapa() {
        QTemporaryDir dir;
        // The %s has no partner in the Portuguese, which gives the warning that brings this line
        // into the page and the table.
        teste::gravaArquivo(dir.path() + "/<b>&_EN.txt", crlf({"Hi <br>, \"%s\"", "Plain"}));
        teste::gravaArquivo(dir.path() + "/<b>&_BR.txt", crlf({"Oi <br>, \"\"", "Simples"}));
        const Projeto p = examinaProjeto(dir.path(), encontraTextos(dir.path()), OpcoesExame{});
        const QString html = relatorioHtml(p);
        QVERIFY(html.contains(QStringLiteral("<h2>&lt;b&gt;&amp;_EN.txt</h2>")));
        QVERIFY(html.contains(QStringLiteral("Hi &lt;br&gt;, &quot;%s&quot;")));
        // No raw tag may be left anywhere in the page, so the report cannot use a `<br>` of its
        // own without failing here.
        QVERIFY(!html.contains(QStringLiteral("<br>")));
        const QByteArray csv = avisosCsv(p);
        QVERIFY(csv.startsWith("arquivo,linha,verificacao,mensagem,ingles,portugues\r\n"));
        QVERIFY(csv.contains("<b>&_EN.txt,1,marcadores,"));
        // The Portuguese field ends in five quotes: its two own quotes doubled make four, and the
        // fifth closes the field.
        QVERIFY(csv.contains(",\"Hi <br>, \"\"%s\"\"\",\"Oi <br>, \"\"\"\"\"\r\n"));
    }

    // The real game text: both fixtures found in a folder, figures that add up, the warnings
    // of every line the checks fail, each text checked with the profile its codes suggest,
    // and the JSON the command line gives.
    void textosDeJogos() {
        QTemporaryDir dir;
        const QString pasta = dir.path();
        const QString jogos = QStringLiteral(VELARUNE_TEST_DATA "/jogos/");
        for (const char* jogo : {"freeciv", "wesnoth"})
            for (const char* l : {"_EN.txt", "_SP.txt", "_BR.txt"})
                QVERIFY(QFile::copy(jogos + jogo + l, pasta + u'/' + jogo + l));
        const QList<TextoProjeto> textos = encontraTextos(pasta);
        QCOMPARE(textos.size(), 2);
        const Projeto p = examinaProjeto(pasta, textos, OpcoesExame{});
        // Checked before the figures, since a text that could not be read would make them
        // meaningless.
        QVERIFY(p.falhas().isEmpty());
        for (qsizetype k = 0; k < textos.size(); ++k) {
            const Contagem& c = p.exames[k].contagem;
            QVERIFY(c.entradas > 1000);
            QCOMPARE(c.traduzidas + c.naoTraduzidas, c.entradas);
            QVERIFY(c.volume.palavras > c.entradas);
            QVERIFY(c.comAviso > 0);
            // Several warnings can share a line, so the distinct lines are what has to equal
            // `comAviso`. This covers the consistency warnings too.
            QSet<int> linhas;
            for (const AvisoLinha& a : p.exames[k].avisos)
                linhas.insert(a.linha);
            QCOMPARE(linhas.size(), c.comAviso);
        }
        QVERIFY(!p.inconsistencias.isEmpty());
        // Results keep the sorted order of the texts, so freeciv is 0 and wesnoth is 1.
        QCOMPARE(p.exames[0].perfil, QStringLiteral("freeciv"));
        QCOMPARE(p.exames[1].perfil, QStringLiteral("wesnoth"));
        const QJsonObject raiz = QJsonDocument::fromJson(estatisticasJson(p)).object();
        const QJsonArray arquivos = raiz.value("arquivos").toArray();
        QCOMPARE(arquivos.size(), 2);
        QCOMPARE(arquivos[0].toObject().value("arquivo").toString(),
                 QStringLiteral("freeciv_EN.txt"));
        const QJsonObject total = raiz.value("total").toObject();
        QCOMPARE(total.value("entradas").toInteger(), p.total().entradas);
        // The values are not compared here, only that each key exists; a renamed key would break
        // whoever reads this JSON.
        for (const char* chave : {"traduzidas", "nao_traduzidas", "a_revisar", "com_aviso",
                                  "palavras", "palavras_nao_traduzidas", "analise"})
            QVERIFY2(total.contains(QLatin1String(chave)), chave);
    }

    // A Portuguese file in UTF-8 with LF line ends (as many games write them) is read in its
    // own encoding: the same figures, warnings and search results as its Windows-1252 twin.
    void arquivoUtf8() {
        QTemporaryDir dir;
        const QString jogos = QStringLiteral(VELARUNE_TEST_DATA "/jogos/");
        // The two folders share the English file and the file names, so any difference in the
        // results comes from the Portuguese file.
        for (const char* sub : {"cp1252", "utf8"}) {
            QVERIFY(QDir().mkpath(dir.filePath(sub)));
            QVERIFY(QFile::copy(jogos + "wesnoth_EN.txt", dir.filePath(sub) + "/w_EN.txt"));
        }
        QVERIFY(QFile::copy(jogos + "wesnoth_BR.txt", dir.filePath("cp1252/w_BR.txt")));
        QVERIFY(QFile::copy(jogos + "wesnoth_utf8_BR.txt", dir.filePath("utf8/w_BR.txt")));
        const Projeto a = examinaProjeto(dir.filePath("cp1252"),
                                         encontraTextos(dir.filePath("cp1252")), OpcoesExame{});
        const Projeto b = examinaProjeto(dir.filePath("utf8"), encontraTextos(dir.filePath("utf8")),
                                         OpcoesExame{});
        // The lines are equal byte for byte, so both encodings and both kinds of line end are
        // brought to one form when read. Searches and checks need not know how the file was
        // written.
        QCOMPARE(b.arquivos[0].portugues, a.arquivos[0].portugues);
        QCOMPARE(b.total().comAviso, a.total().comAviso);
        QCOMPARE(b.total().traduzidas, a.total().traduzidas);
        const QList<Achado> achados = procuraNoProjeto(b.arquivos, "ção", NoPortugues, false);
        // Without this, two searches that both found nothing would agree below and the test would
        // pass.
        QVERIFY(achados.size() > 10);
        QCOMPARE(achados.size(), procuraNoProjeto(a.arquivos, "ção", NoPortugues, false).size());
    }

    // Progress comes once per text, up to the total; a cancelled examination gives nothing.
    void progressoECancelamento() {
        QTemporaryDir dir;
        for (int k = 0; k < 12; ++k)
            teste::gravaArquivo(dir.path() + QStringLiteral("/t%1_EN.txt").arg(k), crlf({"Hi"}));
        const QList<TextoProjeto> textos = encontraTextos(dir.path());
        OpcoesExame opcoes;
        QMutex trava;
        QList<int> feitos, totais;
        opcoes.progresso = [&](int n, int total) {
            // The examination may call this from several threads at once, and adding to a list is
            // not atomic. The lock keeps the two lists whole and in step.
            QMutexLocker t(&trava);
            feitos << n;
            totais << total;
        };
        const Projeto p = examinaProjeto(dir.path(), textos, opcoes);
        QVERIFY(!p.cancelado);
        // Texts may finish in any order, so the numbers are sorted before they are compared. No
        // lock is needed once examinaProjeto has returned.
        std::sort(feitos.begin(), feitos.end());
        QCOMPARE(feitos, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
        // Twelve entries, each of them 12: the total is known from the first call.
        QCOMPARE(totais, QList<int>(12, 12));
        // The callback is emptied so that the second run adds nothing to the lists; an empty one
        // has to be accepted.
        opcoes.progresso = {};
        opcoes.cancelado = [] { return true; };
        const Projeto c = examinaProjeto(dir.path(), textos, opcoes);
        QVERIFY(c.cancelado);
        QVERIFY(c.arquivos.isEmpty());
    }

    // A file that cannot be read is kept as a failure, and the others are still examined.
    void arquivoIlegivel() {
        QTemporaryDir dir;
        teste::gravaArquivo(dir.path() + "/a_EN.txt", crlf({"Hello"}));
        QDir().mkpath(dir.path() + "/b_EN.txt/"); // a folder by that name is no file
        teste::gravaArquivo(dir.path() + "/c_EN.txt", crlf({"Bye"}));
        // The Portuguese of c exists by name but is a folder, so it cannot be read as a file.
        QDir().mkpath(dir.path() + "/c_BR.txt");
        const Projeto p = examinaProjeto(dir.path(), encontraTextos(dir.path()), OpcoesExame{});
        // Only a and c are texts. c stays in the list at place 1, so that places in `arquivos` and
        // `exames` still agree.
        QCOMPARE(p.arquivos.size(), 2);
        QCOMPARE(p.falhas(), QList<int>{1});
        // Having no Portuguese file is no failure: a has none, and its line counts as
        // untranslated.
        QCOMPARE(p.exames[0].contagem.naoTraduzidas, 1);
    }
};

// Creates a QCoreApplication without a window system, so these tests can run where there is no
// display.
QTEST_GUILESS_MAIN(TestProjeto)
#include "tst_projeto.moc"
