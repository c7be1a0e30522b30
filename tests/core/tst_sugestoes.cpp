// SPDX-License-Identifier: GPL-3.0-or-later
#include <QSet>
#include <QTest>

#include <memory>

#include "core/spelling/corretor.h"
#include "core/spelling/sugestoes.h"

using namespace vr::spelling;

namespace {

QStringList lista(const char* s) {
    return s[0] ? QString::fromUtf8(s).split(u'|') : QStringList();
}

} // namespace

class TestSugestoes : public QObject {
    Q_OBJECT

    std::unique_ptr<DicionarioHunspell> m_portugues; // loaded once: it takes about a second

private slots:
    // Accent repairs first (accents only before accents and case), then the file's words,
    // then the dictionary's order; the file's words first inside each accent group.
    void ordem_data() {
        QTest::addColumn<QString>("palavra");
        QTest::addColumn<QStringList>("candidatos"); // in the dictionary's order
        QTest::addColumn<QStringList>("noArquivo");
        QTest::addColumn<int>("maximo");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("the dictionary's order kept")
            << "espadaa" << lista("espada|espadas|espadim") << QStringList() << 5
            << lista("espada|espadas|espadim");
        // Hunspell's answer for "Vocé": the accent repair was third.
        QTest::newRow("accent repair first")
            << QString::fromUtf8("Vocé") << lista("Océ|Locé|Você|Voce") << QStringList() << 5
            << lista("Você|Voce|Océ|Locé");
        // Capitals past the first letter make another word (an acronym), not a repair.
        QTest::newRow("accents only before accents and case")
            << "nao" << lista("NAO|Não|nado|não") << QStringList() << 5
            << lista("não|Não|NAO|nado");
        QTest::newRow("the word cut in two last")
            << "Rgistro" << lista("Rg istro|Registro|Registo") << lista("Registo") << 5
            << lista("Registo|Registro|Rg istro");
        QTest::newRow("the file's words next")
            << "cavalo" << lista("cavado|cavala|cavalos|cabalo") << lista("cavalos|cabalo") << 5
            << lista("cavalos|cabalo|cavado|cavala");
        QTest::newRow("the file's accent repair before the other")
            << "ate" << lista("até|ate|atê|arte") << lista("atê") << 5 << lista("atê|até|arte");
        QTest::newRow("repeats and the word itself dropped")
            << "espadaa" << lista("espada|espadaa|espada||espadas") << QStringList() << 5
            << lista("espada|espadas");
        QTest::newRow("cut to the maximum after ordering")
            << "acao" << lista("aço|cação|acaso|ação") << QStringList() << 2
            << lista("ação|aço");
        QTest::newRow("none") << "xyzzy" << QStringList() << QStringList() << 5 << QStringList();
    }
    void ordem() {
        QFETCH(QString, palavra);
        QFETCH(QStringList, candidatos);
        QFETCH(QStringList, noArquivo);
        QFETCH(int, maximo);
        const QSet<QString> arquivo(noArquivo.begin(), noArquivo.end());
        QTEST(ordenaSugestoes(palavra, candidatos,
                              [&](const QString& p) { return arquivo.contains(p); }, maximo),
              "esperado");
    }

    void variantes() {
        const QStringList v = variantesDeAcento(QString::fromUtf8("Acao"));
        // One letter and two letters changed, the capital kept.
        QVERIFY(v.contains(QString::fromUtf8("Acão")));
        QVERIFY(v.contains(QString::fromUtf8("Ação")));
        QVERIFY(v.contains(QString::fromUtf8("Ácao")));
        QVERIFY(!v.contains(QString::fromUtf8("ação")));
        QVERIFY(!v.contains(QString::fromUtf8("Acao")));
        QVERIFY(v.indexOf(QString::fromUtf8("Acão")) < v.indexOf(QString::fromUtf8("Ação")));
        // An accent on the wrong letter, or the wrong accent, is repaired too.
        QVERIFY(variantesDeAcento(QString::fromUtf8("Vocé")).contains(QString::fromUtf8("Você")));
        QVERIFY(variantesDeAcento(QString::fromUtf8("pôr")).contains(QStringLiteral("por")));
        QVERIFY(variantesDeAcento(QStringLiteral("xyz")).isEmpty());
        // A long word gets single changes only, so the dictionary is asked a bounded number of
        // times.
        const QString longa = QStringLiteral("inconstitucionalissimamente");
        QVERIFY(variantesDeAcento(longa).size() < 60);
    }

    void palavraNoTexto_data() {
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<QByteArray>("palavra");
        QTest::addColumn<bool>("contem");
        QTest::newRow("whole word") << QByteArray("a espada brilha") << QByteArray("espada")
                                    << true;
        QTest::newRow("at the start and end") << QByteArray("espada") << QByteArray("espada")
                                              << true;
        QTest::newRow("inside a longer word") << QByteArray("espadas e espadim")
                                              << QByteArray("espada") << false;
        QTest::newRow("after an accented letter")
            << QByteArray("\xc3\xa3o") << QByteArray("o") << false;
        QTest::newRow("before an accented letter")
            << QByteArray("a\xc3\xa7\xc3\xa3o") << QByteArray("a") << false;
        QTest::newRow("found on a later try") << QByteArray("espadas, espada.")
                                              << QByteArray("espada") << true;
        QTest::newRow("next to a token") << QByteArray("{0}espada\r\nx") << QByteArray("espada")
                                         << true;
        QTest::newRow("case counts") << QByteArray("Espada") << QByteArray("espada") << false;
    }
    void palavraNoTexto() {
        QFETCH(QByteArray, texto);
        QFETCH(QByteArray, palavra);
        QTEST(contemPalavra(texto, palavra), "contem");
    }

    // With Debian's pt_BR dictionary, as the translator meets it: the words from the
    // dictionary's own guesses and from the accent variants it holds.
    void hunspell_data() {
        QTest::addColumn<QString>("palavra");
        QTest::addColumn<QString>("primeira");
        QTest::newRow("wrong accent") << QString::fromUtf8("Vocé") << QString::fromUtf8("Você");
        QTest::newRow("accent left out") << QStringLiteral("Voce") << QString::fromUtf8("Você");
        QTest::newRow("cedilla and tilde left out")
            << QStringLiteral("informacoes") << QString::fromUtf8("informações");
        QTest::newRow("capital kept") << QStringLiteral("Nao") << QString::fromUtf8("Não");
    }
    void hunspell() {
        QFETCH(QString, palavra);
        if (!m_portugues)
            m_portugues = std::make_unique<DicionarioHunspell>();
        // Lent to a Corretor that does not own it.
        struct Emprestado : Dicionario {
            Dicionario& d;
            explicit Emprestado(Dicionario& x) : d(x) {}
            bool correta(const QString& p) override { return d.correta(p); }
            QStringList sugestoes(const QString& p, int m) override { return d.sugestoes(p, m); }
        };
        Corretor c(std::make_unique<Emprestado>(*m_portugues));
        const QStringList s = c.sugestoes(palavra);
        QVERIFY2(!s.isEmpty(), qPrintable(palavra));
        QTEST(s.first(), "primeira");
        QVERIFY(s.size() <= Corretor::MaxSugestoes);
    }
};

QTEST_GUILESS_MAIN(TestSugestoes)
#include "tst_sugestoes.moc"
