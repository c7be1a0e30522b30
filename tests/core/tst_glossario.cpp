// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sqlite3.h>

#include "arquivosteste.h"
#include "core/glossary/armazemglossario.h"
#include "core/glossary/arquivos.h"
#include "core/glossary/conferencia.h"
#include "core/glossary/lematizador.h"
#include "core/glossary/termos.h"

using namespace vr::glossario;

namespace {

// Tests the glossary from end to end: finding terms in English lines, checking that the Portuguese
// uses the right translation, reading and writing glossary files, and storing entries in SQLite.
// The helpers here build entries from a compact text notation and flatten results back into
// strings, so that rows can state whole glossaries and expected results in one line. A typical
// check fills a Termos through define(), then asks procura() for the terms in a line or confere()
// for the failures in a pair of lines. The stemmers are shared by the whole run, while files and
// databases go into one temporary directory.
QString dados(const QString& nome) {
    return QStringLiteral(VELARUNE_TEST_DATA "/glossario/") + nome;
}

// The dictionaries are part of the program's setup (hunspell-en-us, hunspell-pt-br): a machine
// without them is not one these tests can speak for.
Lematizador& ingles() {
    // Built on the first call and kept until the program ends, so the dictionary is loaded once
    // and the pointer handed to each Termos outlives it.
    static LematizadorHunspell l(LematizadorHunspell::Lingua::Ingles);
    return l;
}
Lematizador& portugues() {
    static LematizadorHunspell l(LematizadorHunspell::Lingua::Portugues);
    return l;
}

// Leaves the id, note and word class at their defaults; tests that need a note or class set it on
// the result.
Entrada entrada(const QString& en, const QStringList& pt, const QStringList& proibidas = {}) {
    Entrada e;
    e.ingles = en;
    e.traducoes = pt;
    e.proibidas = proibidas;
    return e;
}

// "term=tradução|outra!proibida" ; entries separated by ';'.
QList<Entrada> glossario(const QString& texto) {
    QList<Entrada> out;
    for (const QString& parte : texto.split(u';', Qt::SkipEmptyParts)) {
        const QString en = parte.section(u'=', 0, 0);
        QString resto = parte.section(u'=', 1);
        QStringList proibidas;
        // The forbidden part must be taken out before resto is cut at the mark. For
        // "unit=unidade!tropa", resto starts as "unidade!tropa", gives "tropa" to proibidas and is
        // then reduced to "unidade". Nothing is trimmed, so blanks around the separators would
        // become part of the entry.
        if (resto.contains(u'!')) {
            proibidas = resto.section(u'!', 1).split(u'|');
            resto = resto.section(u'!', 0, 0);
        }
        out << entrada(en, resto.split(u'|', Qt::SkipEmptyParts), proibidas);
    }
    return out;
}

// Gives back the matched pieces as they are written in the line, so capitals and inflection show
// in the result. The end position is exclusive, hence the length is fim - inicio.
QStringList achados(Termos& t, const QString& linha) {
    QStringList out;
    for (const Ocorrencia& o : t.procura(linha))
        out << linha.mid(o.trecho.inicio, o.trecho.fim - o.trecho.inicio);
    return out;
}

// Writes each entry as english=translations!forbidden#note@class. All the marks appear even when
// their part is empty, so a plain entry reads "city=cidade!#@". The id is left out, which lets
// entries from a file be compared with entries from the store.
QStringList textos(const QList<Entrada>& l) {
    QStringList out;
    for (const Entrada& e : l)
        out << e.ingles + u'=' + e.traducoes.join(u'|') + u'!' + e.proibidas.join(u'|') + u'#' +
                   e.nota + u'@' + e.classe;
    return out;
}

// The line break at the end of the file yields one empty last item, which is dropped. Blank lines
// elsewhere must stay, because the English and Portuguese files are paired by line index.
QStringList linhas(const QString& nome) {
    const QString t = QString::fromUtf8(teste::lerArquivo(dados(nome)));
    QStringList l = t.split(u'\n');
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

} // namespace

// m_dir is shared by the tests that write files, and its content is deleted along with this
// object. Each of those tests uses file names of its own, so none finds what another left behind.
class TestGlossario : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void procura_data() {
        QTest::addColumn<QString>("termos");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QStringList>("esperados");
        // The terms overlap on purpose: "city" begins "city walls", "great wall" and "wall street"
        // share a word, and "ore" is found inside many ordinary words.
        const QString base = QStringLiteral(
            "station=estação;oil rig=plataforma de petróleo;city=cidade;city walls=muralhas;"
            "ore=minério;unit=unidade;great wall=grande muralha;wall street=rua do muro");
        QTest::newRow("plural and capital") << base << "Two Stations and a station."
                                            << QStringList{"Stations", "station"};
        QTest::newRow("all capitals") << base << "BUILD A STATION" << QStringList{"STATION"};
        QTest::newRow("irregular plural through the stems") << base << "Cities grow."
                                                            << QStringList{"Cities"};
        QTest::newRow("plural Hunspell gives a prefix stem for") << base << "Your units wait."
                                                                 << QStringList{"units"};
        QTest::newRow("multi-word, inflected last word") << base << "Build oil rigs at sea."
                                                          << QStringList{"oil rigs"};
        // Only "city walls" is reported. Its first word is not reported again as the term "city".
        QTest::newRow("longest wins") << base << "The city walls hold." << QStringList{"city walls"};
        // "great wall" and "wall street" both want the word "wall". The one starting further left
        // gets it, although the other has one letter more, and the word is not used twice.
        QTest::newRow("longest wins over a left overlap")
            << base << "the great wall street" << QStringList{"great wall"};
        // "ore" occurs within More, scores, before and shore, so a plain substring search would
        // report four matches here.
        QTest::newRow("no term inside a word") << base << "More scores before the shore."
                                               << QStringList{};
        QTest::newRow("a word of a term alone is not the term") << base << "An oil lamp."
                                                               << QStringList{};
        QTest::newRow("possessive") << base << "The city's ore." << QStringList{"city's", "ore"};
        // The term is written with a space, yet the hyphen between its words does not stop the
        // match, and the reported piece keeps the hyphen. The tags and the %s stay outside it.
        QTest::newRow("split by markup and hyphen") << base << "<b>Oil-rig</b> %s"
                                                   << QStringList{"Oil-rig"};
        QTest::newRow("no prefix stripped: unhappy is not happy")
            << QString("happy=feliz") << "Unhappy citizens." << QStringList{};
    }
    void procura() {
        QFETCH(QString, termos);
        QFETCH(QString, linha);
        QFETCH(QStringList, esperados);
        Termos t(&ingles(), &portugues());
        t.define(glossario(termos));
        QCOMPARE(achados(t, linha), esperados);
    }

    // "mine" and "Mine" differ only in case, so one place in the line answers for both entries.
    // entradas holds their positions in the list given to define(), here 0 and 1, and not store
    // ids.
    void procuraReuneEntradasDoMesmoTermo() {
        Termos t(&ingles(), &portugues());
        t.define(glossario("mine=mina;Mine=minar;shore=costa"));
        const QList<Ocorrencia> o = t.procura(QStringLiteral("Build a mine"));
        QCOMPARE(o.size(), 1);
        QCOMPARE(o[0].entradas, (QList<int>{0, 1}));
    }

    void flexao_data() {
        QTest::addColumn<QString>("traducao");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<bool>("usa");
        QTest::newRow("plural -ão/-ões") << "estação" << "Duas estações." << true;
        QTest::newRow("feminine") << "guerreiro" << "A guerreira venceu." << true;
        QTest::newRow("feminine plural") << "guerreiro" << "As guerreiras." << true;
        QTest::newRow("plural -l/-is") << "quartel" << "Três quartéis." << true;
        QTest::newRow("capital letter") << "cidade" << "Cidades crescem." << true;
        QTest::newRow("multi-word inflected")
            << "plataforma de petróleo" << "Construa plataformas de petróleo." << true;
        // Both main words are in the line, but "tem" stands where the term has "de", so they do
        // not count as the term.
        QTest::newRow("multi-word needs its words in a row")
            << "plataforma de petróleo" << "A plataforma tem petróleo." << false;
        QTest::newRow("another word") << "cidade" << "A vila cresce." << false;
        QTest::newRow("not inside a word") << "rio" << "O diretório está vazio." << false;
    }
    // usa() takes the line first and the translation second. It works without define(), since the
    // translation to look for comes in as an argument.
    void flexao() {
        QFETCH(QString, traducao);
        QFETCH(QString, linha);
        QFETCH(bool, usa);
        Termos t(&ingles(), &portugues());
        QCOMPARE(t.usa(linha, traducao), usa);
    }

    void conferencia_data() {
        QTest::addColumn<QString>("ingles");
        QTest::addColumn<QString>("portugues");
        QTest::addColumn<QStringList>("avisos");
        QTest::newRow("translated") << "Two stations." << "Duas estações." << QStringList{};
        // The warning quotes the term as the line has it, "stations", and offers all the accepted
        // translations, not just the first.
        QTest::newRow("missing") << "Two stations." << "Dois postos."
                                 << QStringList{"Termo do glossário “stations”: falta a tradução "
                                                "“estação” ou “base”"};
        QTest::newRow("second translation counts") << "A station." << "Uma base." << QStringList{};
        QTest::newRow("forbidden, alone")
            << "A unit." << "Uma tropa."
            << QStringList{"Termo do glossário “unit”: “tropa” é uma tradução proibida; use "
                           "“unidade”"};
        // A correct translation in the same line does not excuse a forbidden one: the warning is
        // the same as when the forbidden word stands alone.
        QTest::newRow("forbidden beside the right one")
            << "A unit." << "Uma unidade e uma tropa."
            << QStringList{"Termo do glossário “unit”: “tropa” é uma tradução proibida; use "
                           "“unidade”"};
        // A Portuguese side made only of blanks counts as not translated yet, so no missing term
        // is reported for it.
        QTest::newRow("untranslated line") << "A unit." << "   " << QStringList{};
        QTest::newRow("no term") << "More scores." << "Mais pontos." << QStringList{};
        QTest::newRow("two terms, one missing")
            << "Units at the station." << "Unidades no posto."
            << QStringList{"Termo do glossário “station”: falta a tradução “estação” ou “base”"};
        // "City Walls" takes up the word "City", so "cidade" is not demanded as well.
        QTest::newRow("the longer term's translation is enough")
            << "City Walls" << "Muralhas" << QStringList{};
    }
    void conferencia() {
        QFETCH(QString, ingles);
        QFETCH(QString, portugues);
        QFETCH(QStringList, avisos);
        // The fetched variables ingles and portugues hide the functions of the same names, so the
        // leading :: is needed to reach the stemmers.
        Termos t(&::ingles(), &::portugues());
        t.define(glossario("station=estação|base;unit=unidade!tropa;city=cidade;city walls=muralhas"));
        QStringList out;
        for (const Falha& f : confere(t, ingles, portugues))
            out << textoFalha(t, f, ingles);
        QCOMPARE(out, avisos);
        // falha() gives just a yes or no over UTF-8 bytes; it must agree with whether confere()
        // found anything.
        QCOMPARE(falha(t, ingles.toUtf8(), portugues.toUtf8()), !avisos.isEmpty());
    }

    // The measure on real game text: Freeciv's lines and a glossary of its terms.
    void conferenciaNoTextoDoJogo() {
        Termos t(&ingles(), &portugues());
        t.define(leArquivo(dados("freeciv_glossario.tbx")).entradas);
        QVERIFY(t.entradas().size() > 40);
        const QStringList en = linhas("corretas_EN.txt"), pt = linhas("corretas_BR.txt");
        // The lines are paired by index from here on, so a difference in length would compare
        // unrelated sentences or read past the end.
        QCOMPARE(en.size(), pt.size());
        int comTermo = 0, falsos = 0;
        QStringList exemplos;
        for (qsizetype i = 0; i < en.size(); ++i) {
            // Lines without a glossary term cannot be flagged for one. Counting them would make
            // the rate of false alarms look lower than it is.
            if (t.procura(en[i]).isEmpty())
                continue;
            ++comTermo;
            const QList<Falha> f = confere(t, en[i], pt[i]);
            if (!f.isEmpty()) {
                ++falsos;
                // Keeps the first failure of up to five lines, enough to explain a failed limit
                // without flooding the log.
                if (exemplos.size() < 5)
                    exemplos << textoFalha(t, f[0], en[i]) + " | " + pt[i];
            }
        }
        const QStringList een = linhas("erradas_EN.txt"), ept = linhas("erradas_BR.txt");
        QCOMPARE(een.size(), ept.size());
        int achadas = 0;
        // Wrong lines are all counted, including those that hold no term, so a line the glossary
        // cannot judge lowers the rate found.
        for (qsizetype i = 0; i < een.size(); ++i)
            if (!confere(t, een[i], ept[i]).isEmpty())
                ++achadas;
        // The pass over a whole file answers over the editors' bytes: the same as the check.
        for (qsizetype i = 0; i < en.size(); ++i)
            QCOMPARE(falha(t, en[i].toUtf8(), pt[i].toUtf8()), !confere(t, en[i], pt[i]).isEmpty());
        for (qsizetype i = 0; i < een.size(); ++i)
            QCOMPARE(falha(t, een[i].toUtf8(), ept[i].toUtf8()),
                     !confere(t, een[i], ept[i]).isEmpty());
        // The two rates have different bases: false alarms are measured against correct lines
        // holding a term, finds against all the wrong lines. With 1001 correct lines holding a
        // term, 50 flagged is just under 5 % and passes, while 51 is about 5.09 % and fails.
        const double taxaFalsos = double(falsos) / comTermo;
        const double taxaAchadas = double(achadas) / een.size();
        qInfo("correct lines holding a term: %d, flagged %d (%.2f %%); wrong lines: %lld, found "
              "%d (%.2f %%)",
              comTermo, falsos, 100 * taxaFalsos, een.size(), achadas, 100 * taxaAchadas);
        for (const QString& e : exemplos)
            qInfo("flagged: %s", qPrintable(e));
        // Comes before the rate checks so that a good rate over a handful of lines cannot pass.
        QVERIFY(comTermo > 1000);
        QVERIFY2(taxaFalsos <= 0.05, qPrintable(exemplos.join(u'\n')));
        QVERIFY(taxaAchadas >= 0.90);
    }

    // ---- files -----------------------------------------------------------------------------

    // The pass over a file keys each word by its bytes: whole up to eight bytes, hashed past
    // that. Words at those lengths, alike in their first bytes or only in letter case, must
    // find exactly what the words themselves find, seen for the first time and again, after
    // the other words of the table went through the same cache.
    void palavrasPorBytes_data() {
        QTest::addColumn<QString>("ingles");
        QTest::addColumn<QString>("portugues");
        QTest::addColumn<bool>("falha");
        QTest::newRow("eight bytes") << "Warriors ahead." << "Guerreiros." << false;
        // The first eight bytes equal "Warriors", which is a term, but the ninth makes it another
        // word. Expecting no failure proves that the two are kept apart.
        QTest::newRow("nine bytes, eight alike") << "Warriorsx ahead." << "Nada." << false;
        QTest::newRow("eight bytes, untranslated") << "Warriors ahead." << "Nada." << true;
        QTest::newRow("capitals") << "WARRIORS!" << "Nada." << true;
        QTest::newRow("sixteen bytes") << "Ministerofwarfare" << "Nada." << false;
        QTest::newRow("long term, one letter more") << "administratorship" << "Nada." << false;
        QTest::newRow("long term, capitals") << "ADMINISTRATOR here" << "Nada." << true;
        QTest::newRow("long term, translated") << "An Administrator" << "Um administrador" << false;
        QTest::newRow("long term, alike in its first bytes") << "administratorz" << "Nada." << false;
        // The apostrophe belongs to the word, so "warrior's" is not the term "warrior". The rows
        // below match because "worker's" is itself an entry, whatever its letter case or kind of
        // apostrophe.
        QTest::newRow("apostrophe inside, a word of its own") << "The warrior's axe" << "Nada." << false;
        QTest::newRow("apostrophe inside, capitals") << "The WORKER'S hut" << "Nada." << true;
        QTest::newRow("typographic apostrophe") << "The worker’s hut" << "Nada." << true;
        QTest::newRow("accented word, capitals")
            << "Café warriors" << "Guerreiros no CAFÉ" << false;
        QTest::newRow("digits and underscore") << "warrior_2 warrior" << "Nada." << true;
        QTest::newRow("at the end, no space") << "x warrior" << "Guerreiro" << false;
    }
    void palavrasPorBytes() {
        QFETCH(QString, ingles);
        QFETCH(QString, portugues);
        QFETCH(bool, falha);
        // One object for the whole table: each row meets the cache the rows before it filled.
        static LematizadorLiteral li, lp;
        // Declared after the stemmers it points to: statics are destroyed in reverse order, so t
        // goes first. These stemmers replace the Hunspell ones here, and the glossary lists
        // singular and plural as separate entries.
        static Termos t(&li, &lp);
        // Whichever row runs first fills the glossary, so a single row can also be run on its own.
        if (t.vazio())
            t.define(glossario("warrior=guerreiro;warriors=guerreiros;administrator=administrador;"
                               "worker's=trabalhador"));
        for (int vez = 0; vez < 2; ++vez) {
            // The column variable falha hides the function, so the call needs its full name.
            QCOMPARE(::vr::glossario::falha(t, ingles.toUtf8(), portugues.toUtf8()), falha);
            QCOMPARE(!confere(t, ingles, portugues).isEmpty(), falha);
        }
    }

    // The window gives the glossary again at every open: the same entries keep what is known,
    // any change in them is taken.
    void defineDeNovo() {
        Termos t(&ingles(), &portugues());
        const QList<Entrada> a = glossario("station=estação");
        t.define(a);
        QVERIFY(falha(t, QByteArray("Two stations."), QByteArray("Duas bases.")));
        // The same entries again must not change the answer. The line after next then uses the
        // right translation, showing that the earlier failure does not stick to the English line.
        t.define(a);
        QVERIFY(falha(t, QByteArray("Two stations."), QByteArray("Duas bases.")));
        QVERIFY(!falha(t, QByteArray("Two stations."), QByteArray("Duas estações.")));
        // The English term stays and only its translation changes, so "bases" has to go from wrong
        // to right even though that word was already looked up.
        t.define(glossario("station=base"));
        QVERIFY(!falha(t, QByteArray("Two stations."), QByteArray("Duas bases.")));
        // Here only the forbidden list differs in what it adds: "estações" must be flagged because
        // of it.
        t.define(glossario("station=base!estação"));
        QVERIFY(falha(t, QByteArray("Two stations."), QByteArray("Duas estações.")));
        // "stations" was a known term until now. It must stop being one, for the byte check as
        // well as for procura().
        t.define(glossario("base=base"));
        QVERIFY(!falha(t, QByteArray("Two stations."), QByteArray("Nada.")));
        QCOMPARE(t.procura(u"Two stations.").size(), 0);
    }

    void tbx_data() {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QStringList>("entradas");
        // The preferred term moves ahead of "base", and the deprecated one goes to the forbidden
        // list although it comes first in the file. The definition becomes the note, the part of
        // speech becomes the class, and the German section is ignored.
        QTest::newRow("TBX-Basic, tig, forbidden and preferred")
            << QByteArray(
                   "<?xml version='1.0'?><martif type='TBX-Basic' xml:lang='en'><text><body>"
                   "<termEntry id='1'><descrip type='definition'>Where trains stop</descrip>"
                   "<langSet xml:lang='en-US'><tig><term>station</term>"
                   "<termNote type='partOfSpeech'>noun</termNote></tig></langSet>"
                   "<langSet xml:lang='pt-BR'>"
                   "<tig><term>posto</term><termNote type='administrativeStatus'>"
                   "deprecatedTerm-admn-sts</termNote></tig>"
                   "<tig><term>estação</term><termNote type='administrativeStatus'>"
                   "preferredTerm-admn-sts</termNote></tig>"
                   "<tig><term>base</term></tig></langSet>"
                   "<langSet xml:lang='de'><tig><term>Bahnhof</term></tig></langSet>"
                   "</termEntry></body></text></martif>")
            << QStringList{"station=estação|base!posto#Where trains stop@noun"};
        // Superseded and forbidden terms both land in the forbidden list, in file order. A plain
        // "pt" is accepted as Portuguese just like "pt-BR".
        QTest::newRow("TBX 2, ntig, superseded and forbidden")
            << QByteArray("<martif type='TBX'><text><body><termEntry>"
                          "<langSet xml:lang='en'><ntig><termGrp><term>oil rig</term></termGrp>"
                          "</ntig></langSet><langSet xml:lang='pt'>"
                          "<ntig><termGrp><term>plataforma de petróleo</term></termGrp></ntig>"
                          "<ntig><termGrp><term>sonda</term><termNote "
                          "type='administrativeStatus'>supersededTerm-admn-sts</termNote>"
                          "</termGrp></ntig><ntig><termGrp><term>torre</term><termNote "
                          "type='administrativeStatus'>forbiddenTerm-admn-sts</termNote>"
                          "</termGrp></ntig></langSet></termEntry></body></text></martif>")
            << QStringList{"oil rig=plataforma de petróleo!sonda|torre#@"};
        // A concept with two English terms gives two entries with the same Portuguese side. The
        // class stays with "harbor", the term that declares it.
        QTest::newRow("TBX v3 with DCT elements, two English synonyms")
            << QByteArray("<?xml version='1.0'?><tbx type='TBX-Basic' style='dct' xml:lang='en' "
                          "xmlns='urn:iso:std:iso:30042:ed-2' "
                          "xmlns:basic='http://www.tbxinfo.net/ns/basic'><text><body>"
                          "<conceptEntry id='c1'><langSec xml:lang='en'>"
                          "<termSec><term>harbor</term><basic:partOfSpeech>noun"
                          "</basic:partOfSpeech></termSec>"
                          "<termSec><term>harbour</term></termSec></langSec>"
                          "<langSec xml:lang='pt-BR'><termSec><term>porto</term>"
                          "<basic:administrativeStatus>preferredTerm-admn-sts"
                          "</basic:administrativeStatus></termSec><termSec><term>cais</term>"
                          "<basic:administrativeStatus>deprecatedTerm-admn-sts"
                          "</basic:administrativeStatus></termSec></langSec>"
                          "</conceptEntry></body></text></tbx>")
            << QStringList{"harbor=porto!cais#@noun", "harbour=porto!cais#@"};
        // An entry with nothing to translate into is skipped without an error, unlike a table row
        // lacking its translation, which is refused.
        QTest::newRow("entry without Portuguese left out")
            << QByteArray("<martif><text><body><termEntry><langSet xml:lang='en'><tig><term>x"
                          "</term></tig></langSet></termEntry></body></text></martif>")
            << QStringList{};
    }
    void tbx() {
        QFETCH(QByteArray, xml);
        QFETCH(QStringList, entradas);
        QCOMPARE(textos(leTbx(xml).entradas), entradas);
    }

    void tabela_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("csv");
        QTest::addColumn<QStringList>("entradas");
        // The two rows for "station" merge into one entry with the translations in file order,
        // keeping the note of the first. The comment line and the blank line yield nothing.
        QTest::newRow("OmegaT tab file, no header, comment, CR LF")
            << QByteArray("# glossary\r\nstation\testação\ttrains stop here\r\n"
                          "station\tbase\r\n\r\noil rig\tplataforma de petróleo\r\n")
            << false
            << QStringList{"station=estação|base!#trains stop here@",
                           "oil rig=plataforma de petróleo!#@"};
        // The byte order mark has to be removed before the header is recognised, or the first
        // column name would not match. The data row also shows that the note may be absent.
        QTest::newRow("header and BOM")
            << QByteArray("\xEF\xBB\xBFSource\tTarget\tComment\ncity\tcidade\n") << false
            << QStringList{"city=cidade!#@"};
        // Quotes let the comma stay inside the field, and a doubled quote inside them reads as
        // one.
        QTest::newRow("CSV with quotes")
            << QByteArray("English,Portuguese,Note\n\"city, walled\",\"cidade \"\"murada\"\"\",n\n"
                          "unit,unidade\n")
            << true << QStringList{"city, walled=cidade \"murada\"!#n@", "unit=unidade!#@"};
    }
    void tabela() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, csv);
        QFETCH(QStringList, entradas);
        QCOMPARE(textos(leTabela(bytes, csv ? Separador::Virgula : Separador::Tabulacao).entradas),
                 entradas);
    }

    void recusa_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("linha");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("TBX cut short")
            << "a.tbx" << QByteArray("<martif>\n<text><body>\n<termEntry>\n") << 4
            << "termina no meio";
        QTest::newRow("TBX mismatched tag")
            << "a.tbx" << QByteArray("<martif>\n<text>\n</body>\n</martif>") << 3 << "XML malformado";
        QTest::newRow("TBX declaring an entity")
            << "a.tbx"
            << QByteArray("<?xml version='1.0'?>\n<!DOCTYPE martif [\n<!ENTITY x SYSTEM "
                          "'file:///etc/passwd'>\n]>\n<martif><text><body>&x;</body></text>"
                          "</martif>")
            << 4 << "declara entidades";
        QTest::newRow("not TBX") << "a.tbx" << QByteArray("<html>\n</html>") << 1
                                 << "não é um arquivo TBX";
        QTest::newRow("TSV row without a translation")
            << "a.tsv" << QByteArray("city\tcidade\nunit\ncountry\tpaís\n") << 2
            << "falta a tradução";
        QTest::newRow("TSV empty English") << "a.txt" << QByteArray("city\tcidade\n\tvazio\n")
                                           << 2 << "inglês está vazio";
        // The bytes E7 and E3 are "ç" and "ã" in Latin-1 but do not form valid UTF-8 here. The
        // reported line is the one holding them.
        QTest::newRow("TSV not UTF-8") << "a.tsv" << QByteArray("city\tcidade\nnation\tna\xE7\xE3o\n")
                                       << 2 << "não é UTF-8";
        QTest::newRow("CSV open quote") << "a.csv"
                                        << QByteArray("city,cidade\nunit,\"unidade\nmap,mapa\n")
                                        << 2 << "aspas";
        QTest::newRow("CSV too many fields") << "a.csv" << QByteArray("a,b\nc,d,e,f\n") << 2
                                             << "4 campos";
    }
    void recusa() {
        QFETCH(QString, nome);
        QFETCH(QByteArray, bytes);
        QFETCH(int, linha);
        QFETCH(QString, motivo);
        const QString caminho = m_dir.filePath(nome);
        // Rows share names such as a.tbx, so each one writes its own bytes before reading.
        teste::gravaArquivo(caminho, bytes);
        try {
            leArquivo(caminho);
            // Reached only if the file was read without an error; QFAIL records the failure and
            // leaves the function.
            QFAIL("accepted");
        } catch (const ErroFormato& e) {
            // The line number and the reason are checked apart, then the full message for its
            // "Linha N: " prefix. The reason is matched by a fragment, so the rest of its wording
            // is free to change.
            QCOMPARE(e.linha(), linha);
            QVERIFY2(e.motivo().contains(motivo), qPrintable(e.motivo()));
            QVERIFY(e.message().startsWith(QStringLiteral("Linha %1: ").arg(linha)));
        }
    }

    void idaEVoltaTbx() {
        const QList<Entrada> lidas = leArquivo(dados("freeciv_glossario.tbx")).entradas;
        QList<Entrada> todas = lidas;
        // The text holds markup characters and a literal "&amp;", which must come back as those
        // five characters and not as a single "&". That fails if the writer leaves existing
        // entities unescaped.
        todas << entrada("a <b>&amp; \"x\"", {"um & outro", "ção"}, {"não"});
        todas.last().nota = "nota <i>";
        todas.last().classe = "verb";
        const QString caminho = m_dir.filePath("ida.tbx");
        escreveArquivo(caminho, todas);
        QCOMPARE(textos(leArquivo(caminho).entradas), textos(todas));
        // A tab file keeps what it can hold: the English, the translations and the note.
        const QString tsv = m_dir.filePath("ida.tsv");
        // Starts from lidas, so the entry full of markup characters is left out. Forbidden
        // translations and classes are cleared because textos() prints them and the comparison
        // would otherwise fail.
        QList<Entrada> semProibidas = lidas;
        for (Entrada& e : semProibidas) {
            e.proibidas.clear();
            e.classe.clear();
        }
        escreveArquivo(tsv, semProibidas);
        QCOMPARE(textos(leArquivo(tsv).entradas), textos(semProibidas));
    }

    // ---- the store ---------------------------------------------------------------------------

    void armazem() {
        // The folder g does not exist yet, so opening the store has to create it.
        const QString caminho = m_dir.filePath("g/glossario.sqlite");
        {
            ArmazemGlossario a(caminho);
            const qint64 id = a.adiciona(entrada("station", {"estação"}));
            QVERIFY(id > 0);
            Entrada e = entrada("unit", {"unidade"}, {"tropa"});
            e.nota = "nota";
            // "unit" is new and "station" gains "base", which makes one of each. The third entry
            // has only blanks as its English and is counted in neither.
            const ArmazemGlossario::Importacao i =
                a.importa({e, entrada("station", {"estação", "base"}), entrada("  ", {"x"})});
            QCOMPARE(i.novas, 1);
            QCOMPARE(i.atualizadas, 1);
            // Adding a term there already adds its translation to it.
            QCOMPARE(a.adiciona(entrada("station", {"posto", "base"})), id);
            QCOMPARE(a.entradas().first().traducoes, (QStringList{"estação", "base", "posto"}));
            // Unlike adding, this replaces the whole entry: "base" and "posto" are gone
            // afterwards, and the id stays valid.
            a.substitui(id, entrada("Station", {"Estação"}));
        }
        // The first store went out of scope with the block above, so what is read here comes from
        // the file and not from memory.
        ArmazemGlossario a(caminho);
        QCOMPARE(textos(a.entradas()),
                 (QStringList{"Station=Estação!#@", "unit=unidade!tropa#nota@"}));
        a.remove(a.entradas().first().id);
        QCOMPARE(a.entradas().size(), 1);
    }

    // Another program holding the file: the import gives up and leaves nothing of itself.
    void armazemOcupadoNaoGuardaNada() {
        const QString caminho = m_dir.filePath("ocupado.sqlite");
        ArmazemGlossario a(caminho);
        ArmazemGlossario outro(caminho);
        outro.adiciona(entrada("city", {"cidade"}));
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(caminho).constData(), &db), SQLITE_OK);
        // Uses SQLite directly to play the other program. The exclusive transaction holds the
        // write lock until the ROLLBACK below, so the import cannot write in the meantime.
        QCOMPARE(sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        try {
            a.importa({entrada("unit", {"unidade"})});
            QFAIL("imported");
        } catch (const vr::Error& e) {
            QVERIFY2(e.message().contains("ocupado por outro programa"), qPrintable(e.message()));
        }
        // The lock must be released before the entries are read back. The remaining "city" was
        // added through the other store object, so the list also shows that both work on the same
        // file.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        QCOMPARE(textos(a.entradas()), QStringList{"city=cidade!#@"});
    }
};

// Runs the tests with a QCoreApplication and no graphical part.
QTEST_GUILESS_MAIN(TestGlossario)
#include "tst_glossario.moc"
