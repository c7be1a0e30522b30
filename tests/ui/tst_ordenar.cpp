// SPDX-License-Identifier: GPL-3.0-or-later
// Sorting panes through the real window: the sort buttons, and the sort that follows a load
// while "Ordenar arquivos ao carregar" is on.
#include <QAction>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <optional>

#include "core/panes/ordenacao.h"
#include "core/text/textopainel.h"
#include "janelateste.h"

using namespace vr;
using teste::Janela;

namespace {

const QString Ocupado = QStringLiteral("Velarune -> Aguarde enquanto o arquivo é ordenado...");

// A line longer than the 4096 characters a line read returns, with its end recognisable.
QString linhaLonga() {
    return QStringLiteral("z") + QString(5000, QLatin1Char('x')) + QStringLiteral("fim");
}

} // namespace

class TstOrdenar : public QObject {
    Q_OBJECT

    std::optional<Janela> m_j;
    Janela& j() { return *m_j; }

    // What a pane's change notices saw: the window title and whether tracking was held.
    struct Mudanca {
        QString titulo;
        bool bloqueada;
    };
    std::vector<Mudanca> m_mudancas[3];
    void registraMudancas() {
        for (Idioma i : Idiomas)
            connect(j().mmo(i), &Memo::memoChanged, &j().w(), [this, i] {
                m_mudancas[i].push_back({j().w().windowTitle(), j().w().sincronia().FBloqueiaSincronia()});
            });
    }

private slots:
    void initTestCase() {
        // The window sorts in the system locale's collation (English's for the "C" locale); the
        // orders below are the same in every Latin-script language.
        qInfo("system locale %s, collation %s", qPrintable(QLocale::system().name()),
              qPrintable(LineCollator::forSystemLocale().locale().name()));
    }
    void init() {
        m_j.emplace();
        for (auto& m : m_mudancas)
            m.clear();
    }
    void cleanup() { m_j.reset(); }

    void botaoOrdena_data();
    void botaoOrdena();
    void naoMexeNoRastreio_data();
    void naoMexeNoRastreio();
    void ordenaAoCarregar();
    void faixaDepoisDeOrdenar();
};

// The pane is loaded from a file (Windows-1252 bytes), then each click of its sort button
// must leave the next expected text. Each click of a pane with lines is one change, seen
// under the busy title, and marks the pane even when no line moved.
void TstOrdenar::botaoOrdena_data() {
    QTest::addColumn<int>("painel");
    QTest::addColumn<QByteArray>("arquivo");
    QTest::addColumn<QStringList>("depoisDeCadaClique");

    QTest::newRow("case-equal lines: b A a")
        << int(Ingles) << QByteArray("b\r\nA\r\na") << QStringList{"a\r\nA\r\nb\r\n"};
    QTest::newRow("a A swaps on every sort")
        << int(Espanhol) << QByteArray("a\r\nA") << QStringList{"A\r\na\r\n", "a\r\nA\r\n"};
    QTest::newRow("digits one by one: 10 before 9")
        << int(Portugues) << QByteArray("9\r\n10") << QStringList{"10\r\n9\r\n"};
    QTest::newRow("empty lines first, duplicates kept")
        << int(Ingles) << QByteArray("b\r\n\r\na\r\nb\r\n\r\n")
        << QStringList{"\r\n\r\na\r\nb\r\nb\r\n"};
    QTest::newRow("accented letter beside its base letter")
        << int(Portugues) << QByteArray("f\r\n\xE9\r\ne\r\nd\r\n")
        << QStringList{QStringLiteral("d\r\ne\r\né\r\nf\r\n")};
    QTest::newRow("one line gains its line end")
        << int(Espanhol) << QByteArray("\xFAnica") << QStringList{QStringLiteral("única\r\n")};
    QTest::newRow("nothing moves, still a change")
        << int(Ingles) << QByteArray("a\r\nb\r\n") << QStringList{"a\r\nb\r\n", "a\r\nb\r\n"};
    QTest::newRow("line past the read limit comes back whole")
        << int(Portugues) << (linhaLonga().toLatin1() + "\r\ny")
        << QStringList{"y\r\n" + linhaLonga() + "\r\n"};
    QTest::newRow("empty pane") << int(Espanhol) << QByteArray() << QStringList{QString()};
}

void TstOrdenar::botaoOrdena() {
    QFETCH(int, painel);
    QFETCH(QByteArray, arquivo);
    QFETCH(QStringList, depoisDeCadaClique);
    const auto i = Idioma(painel);
    j().w().CarregaArq(i, j().arquivo("pane.txt", arquivo));
    QVERIFY(!j().marcado(i));
    registraMudancas();

    const bool temLinhas = !arquivo.isEmpty();
    for (const QString& esperado : depoisDeCadaClique) {
        m_mudancas[i].clear();
        j().w().painel(i).btnOrdenaArq()->click();
        QCOMPARE(j().mmo(i)->wholeText(), esperado);
        QCOMPARE(j().marcado(i), temLinhas);
        QCOMPARE(m_mudancas[i].size(), size_t(temLinhas ? 1 : 0));
        if (temLinhas)
            QCOMPARE(m_mudancas[i][0].titulo, Ocupado);
        QCOMPARE(j().w().windowTitle(), QStringLiteral("Velarune"));
        QVERIFY(!j().w().sincronia().FBloqueiaSincronia());
    }
    QCOMPARE(j().w().painel(i).lblModArq()->text(), QStringLiteral("Modificado"));
    for (Idioma outro : Idiomas)
        QVERIFY(outro == i || m_mudancas[outro].empty());
}

void TstOrdenar::naoMexeNoRastreio_data() {
    QTest::addColumn<int>("painel");
    QTest::newRow("English") << int(Ingles);
    QTest::newRow("Spanish") << int(Espanhol);
    QTest::newRow("Portuguese") << int(Portugues);
}

// The sort leaves the tracking where the last caret move put it: the tracked lines and the line
// labels stay. The strip line of the sorted pane shows what now stands at the tracked line (the
// line its write-back would change); the other strip lines stay. Events the refill leaves
// queued run before the check.
void TstOrdenar::naoMexeNoRastreio() {
    QFETCH(int, painel);
    const auto i = Idioma(painel);
    for (Idioma p : Idiomas) {
        const QString id = vr::dadosIdioma(p).nome;
        j().carrega(p, {"c " + id, "b " + id, "a " + id});
    }
    j().clica(i, 2, 1);
    QCOMPARE(j().w().sincronia().FLinhaArq(i), 2);

    auto estado = [&] {
        QStringList s{j().faixa()->wholeText()};
        for (Idioma p : Idiomas)
            s << QString::number(j().w().sincronia().FLinhaArq(p)) << j().rotuloLinha(p);
        return s;
    };
    const QStringList antes = estado();
    QVERIFY(antes[0].contains("a " + vr::dadosIdioma(i).nome));

    j().w().painel(i).btnOrdenaArq()->click();
    QTest::qWait(50);
    const QString id = vr::dadosIdioma(i).nome;
    QCOMPARE(j().mmo(i)->wholeText(), QString("a %1\r\nb %1\r\nc %1\r\n").arg(id));
    QStringList esperado = antes;
    QStringList faixa = antes[0].split("\r\n");
    faixa[i] = "c " + id;
    esperado[0] = faixa.join("\r\n");
    QCOMPARE(estado(), esperado);
}

// Editing the strip after a sort changes the entry the strip shows, wherever the sort moved the
// one it showed before: no entry is overwritten, none is lost. The sort button takes no focus,
// so the strip keeps it throughout.
void TstOrdenar::faixaDepoisDeOrdenar() {
    QStringList linhas;
    for (int k : {13, 5, 9, 1, 17, 8, 3, 11})
        linhas << QStringLiteral("EN linha %1").arg(k, 2, 10, QChar(u'0'));
    j().carrega(Ingles, linhas);
    j().carrega(Portugues, linhas);
    j().clica(Ingles, 1, 0);
    QCOMPARE(j().faixa()->getLine(Ingles), QStringLiteral("EN linha 05"));
    j().foca(j().faixa(), Ingles, 0);
    QVERIFY(j().w().sincronia().FEditandoComparacao());

    j().w().painel(Ingles).btnOrdenaArq()->click();
    QVERIFY(j().faixa()->hasFocus());
    // Line 1 of the sorted text.
    QCOMPARE(j().faixa()->getLine(Ingles), QStringLiteral("EN linha 03"));

    QTest::keyClick(j().faixa(), Qt::Key_Home);
    QTest::keyClick(j().faixa(), Qt::Key_Z);
    QStringList esperado = linhas;
    std::sort(esperado.begin(), esperado.end());
    esperado[1] = "zEN linha 03";
    QCOMPARE(vr::textopainel::splitLines(j().mmo(Ingles)->wholeText()), esperado);
}

// Loading with companions while the option is on sorts every pane that received lines, each
// under the busy title with the tracking held, and the empty companion stays clean.
void TstOrdenar::ordenaAoCarregar() {
    teste::acaoNomeada(j().w(), "mnuOrdenarArquivosIniciar")->trigger();
    QVERIFY(teste::acaoNomeada(j().w(), "mnuOrdenarArquivosIniciar")->isChecked());
    const QString ingles = j().arquivo("s_EN.txt", "b\r\nA\r\na");
    j().arquivo("s_SP.txt", "");
    j().arquivo("s_BR.txt", linhaLonga().toLatin1() + "\r\nc");
    registraMudancas();

    j().w().btnCarregaArqClick(Ingles, ingles);

    QCOMPARE(j().mmo(Ingles)->wholeText(), QStringLiteral("a\r\nA\r\nb\r\n"));
    QCOMPARE(j().mmo(Espanhol)->wholeText(), QString());
    QCOMPARE(j().mmo(Portugues)->wholeText(), "c\r\n" + linhaLonga() + "\r\n");
    for (Idioma i : {Ingles, Portugues}) {
        QVERIFY(j().marcado(i));
        QCOMPARE(j().cabecalho(i), j().caminho(i == Ingles ? "s_EN.txt" : "s_BR.txt"));
        QVERIFY(!m_mudancas[i].empty());
        QCOMPARE(m_mudancas[i].back().titulo, Ocupado);
        QVERIFY(m_mudancas[i].back().bloqueada);
    }
    QVERIFY(!j().marcado(Espanhol));
    QVERIFY(m_mudancas[Espanhol].empty());
    QCOMPARE(j().cabecalho(Espanhol), j().caminho("s_SP.txt"));
    QCOMPARE(j().w().windowTitle(), QStringLiteral("Velarune"));
    QVERIFY(!j().w().sincronia().FBloqueiaSincronia());
    // The strip shows the tracked line of the sorted text.
    QCOMPARE(j().faixa()->getLine(Ingles), QStringLiteral("a"));
}

VELARUNE_TESTE_JANELA_MAIN(TstOrdenar)
#include "tst_ordenar.moc"
