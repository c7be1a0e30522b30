// SPDX-License-Identifier: GPL-3.0-or-later
// The two formatting fixes run from the game menus of the real window: which panes they take and
// in what order, the column widths of the substitution bar, the error box, the busy captions,
// and what the tracking and the comparison strip do around the rewrite.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <optional>
#include <vector>

#include "core/text/textopainel.h"
#include "janelateste.h"

using namespace vr;
using teste::Janela;
using teste::Respostas;

namespace {

const QString Corrigindo = QStringLiteral("Velarune -> Aguarde enquanto o arquivo é corrigido...");
const QString Ordenando = QStringLiteral("Velarune -> Aguarde enquanto o arquivo é ordenado...");
const QString Titulo = QStringLiteral("Velarune");

QStringList linhas(Janela& j, Idioma i) {
    return textopainel::splitLines(j.mmo(i)->wholeText());
}

// What the user saw in an error box, and the window's state while it was open.
struct CaixaVista {
    bool vista = false;
    QString titulo, texto;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    int botoes = 0;
    Qt::TextFormat formato = Qt::AutoText;
};

Respostas::Resposta registraCaixa(CaixaVista& c) {
    return [&c](QWidget* m) {
        auto* b = qobject_cast<QMessageBox*>(m);
        QVERIFY2(b, "an error box was expected");
        c = {true,      b->windowTitle(),         b->text(),
             b->icon(), int(b->buttons().size()), b->textFormat()};
        b->button(QMessageBox::Ok)->click();
    };
}

} // namespace

class TstCorrecoes : public QObject {
    Q_OBJECT

    std::optional<Janela> m_j;
    Janela& j() { return *m_j; }

    // Every change of a pane's text, in order, with the caption and the tracking hold of that
    // moment; and every caption the window took.
    struct Mudanca {
        Idioma idioma;
        QString titulo;
        bool bloqueada;
    };
    std::vector<Mudanca> m_mudancas;
    QStringList m_titulos;
    void registra() {
        for (Idioma i : Idiomas)
            connect(j().mmo(i), &Memo::memoChanged, &j().w(), [this, i] {
                m_mudancas.push_back(
                    {i, j().w().windowTitle(), j().w().sincronia().FBloqueiaSincronia()});
            });
        connect(&j().w(), &QWidget::windowTitleChanged, &j().w(),
                [this](const QString& t) { m_titulos << t; });
    }
    std::vector<Idioma> mudados() const {
        std::vector<Idioma> r;
        for (const Mudanca& m : m_mudancas)
            r.push_back(m.idioma);
        return r;
    }

    QAction* comando(const char* nome) {
        auto* a = j().w().findChild<QAction*>(QLatin1String(nome));
        if (!a)
            qFatal("no command %s", nome);
        return a;
    }
    void oblivion() { comando("mnuOblivionCorrigirArquivos")->trigger(); }
    void nwn() { comando("mnuNwNCorrigirArquivo")->trigger(); }
    QLineEdit* edtOriginal() { return j().w().barra().edtOriginal(); }
    QLineEdit* edtNovaPalavra() { return j().w().barra().edtNovaPalavra(); }

    void verificaFimDoComando() {
        QCOMPARE(j().w().windowTitle(), Titulo);
        QVERIFY(!j().w().sincronia().FBloqueiaSincronia());
    }

private slots:
    void init() {
        m_j.emplace();
        m_mudancas.clear();
        m_titulos.clear();
    }
    void cleanup() { m_j.reset(); }

    void oblivionTresPaineis();
    void oblivionPainelVazio_data();
    void oblivionPainelVazio();
    void oblivionSemPaineis();
    void oblivionPainelOculto();
    void oblivionPalavraNaCaixa_data();
    void oblivionPalavraNaCaixa();
    void oblivionLarguraEnorme_data();
    void oblivionLarguraEnorme();
    void faixaDepoisDaCorrecao_data();
    void faixaDepoisDaCorrecao();
    void semRastreio_data();
    void semRastreio();
    void nwnExemplo();
};

// Each pane is taken in turn, English first, each under its own busy caption with the tracking
// held; every one ends marked, the one whose lines were already in the layout included.
void TstCorrecoes::oblivionTresPaineis() {
    j().carrega(Ingles, {"  xx FULL\tARMA01   Espada01\t0\tEspada longa  ", "", " \t ",
                         "FULL ARMA\tX7\t3\tArco"});
    const QStringList jaCorrigidas{"FULL\tARMA01\t\t\tEspada01\t0\tEspada longa"};
    j().carrega(Espanhol, jaCorrigidas);
    j().carrega(Portugues, {"DESC\tFULL\tA1\t5\tx"});
    registra();

    oblivion();

    QCOMPARE(linhas(j(), Ingles), (QStringList{"FULL\tARMA01\t\t\tEspada01\t0\tEspada longa", "",
                                               "", "FULL ARMA\tX7\t\t\t3\tArco"}));
    QCOMPARE(linhas(j(), Espanhol), jaCorrigidas);
    QCOMPARE(linhas(j(), Portugues), QStringList{"FULL\tA1\t\t\t5\tx"});
    QCOMPARE(mudados(), (std::vector<Idioma>{Ingles, Espanhol, Portugues}));
    for (const Mudanca& m : m_mudancas) {
        QCOMPARE(m.titulo, Corrigindo);
        QVERIFY(m.bloqueada);
    }
    for (Idioma i : Idiomas)
        QVERIFY(j().marcado(i));
    QCOMPARE(m_titulos, (QStringList{Corrigindo, Titulo, Corrigindo, Titulo, Corrigindo, Titulo}));
    QCOMPARE(edtOriginal()->text(), QStringLiteral("24"));
    QCOMPARE(edtNovaPalavra()->text(), QStringLiteral("8"));
    verificaFimDoComando();
}

// The empty English pane is passed over (text, marker and header as they were); the Spanish one
// is fixed with the widths in the boxes, an empty box taking its default for good.
void TstCorrecoes::oblivionPainelVazio_data() {
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("novaPalavra");
    QTest::addColumn<QString>("depoisOriginal");
    QTest::addColumn<QString>("depoisNovaPalavra");
    QTest::addColumn<QString>("esperada");

    QTest::newRow("both empty: 24 and 8") << ""
                                          << ""
                                          << "24"
                                          << "8"
                                          << "FULL\tA\t\t\tEspada01\t0\tx";
    QTest::newRow("widths given") << "16"
                                  << "24"
                                  << "16"
                                  << "24"
                                  << "FULL\tA\t\tEspada01\t\t0\tx";
    QTest::newRow("second empty takes 8") << "8"
                                          << ""
                                          << "8"
                                          << "8"
                                          << "FULL\tA\tEspada01\t0\tx";
    QTest::newRow("first empty takes 24") << ""
                                          << "0"
                                          << "24"
                                          << "0"
                                          << "FULL\tA\t\t\tEspada01\t0\tx";
    QTest::newRow("zero and negative: no padding") << "0"
                                                   << "-5"
                                                   << "0"
                                                   << "-5"
                                                   << "FULL\tA\tEspada01\t0\tx";
    QTest::newRow("hexadecimal") << "$10"
                                 << "0x18"
                                 << "$10"
                                 << "0x18"
                                 << "FULL\tA\t\tEspada01\t\t0\tx";
}

void TstCorrecoes::oblivionPainelVazio() {
    QFETCH(QString, original);
    QFETCH(QString, novaPalavra);
    QFETCH(QString, depoisOriginal);
    QFETCH(QString, depoisNovaPalavra);
    QFETCH(QString, esperada);
    edtOriginal()->setText(original);
    edtNovaPalavra()->setText(novaPalavra);
    j().carrega(Espanhol, {"FULL\tA  Espada01\t0 x"});
    const QString cabecalhoIngles = j().cabecalho(Ingles);
    registra();

    oblivion();

    QCOMPARE(linhas(j(), Espanhol), QStringList{esperada});
    QVERIFY(j().marcado(Espanhol));
    QCOMPARE(j().mmo(Ingles)->wholeText(), QString());
    QVERIFY(!j().marcado(Ingles));
    QCOMPARE(j().cabecalho(Ingles), cabecalhoIngles);
    QCOMPARE(mudados(), std::vector<Idioma>{Espanhol});
    // One pane processed, one busy caption.
    QCOMPARE(m_titulos, (QStringList{Corrigindo, Titulo}));
    QCOMPARE(edtOriginal()->text(), depoisOriginal);
    QCOMPARE(edtNovaPalavra()->text(), depoisNovaPalavra);
    verificaFimDoComando();
}

// With nothing open the command changes nothing at all, not even the boxes.
void TstCorrecoes::oblivionSemPaineis() {
    registra();
    oblivion();
    QVERIFY(m_mudancas.empty());
    QVERIFY(m_titulos.isEmpty());
    QCOMPARE(edtOriginal()->text(), QString());
    QCOMPARE(edtNovaPalavra()->text(), QString());
    for (Idioma i : Idiomas)
        QVERIFY(!j().w().painel(i).FModArq());
    verificaFimDoComando();
}

// The one-pane layout hides the Portuguese pane; it is fixed all the same and marked (its marker
// shows with the flag, as for any pane marked while hidden).
void TstCorrecoes::oblivionPainelOculto() {
    teste::acaoNomeada(j().w(), "actSeta1AreaTrabalho")->trigger();
    QVERIFY(!j().mmo(Portugues)->isVisible());
    j().carrega(Portugues, {"FULL\tARMA\tE\t0\tx"});
    QVERIFY(!j().w().painel(Portugues).FModArq());

    oblivion();

    QCOMPARE(linhas(j(), Portugues), QStringList{"FULL\tARMA\t\t\t\tE\t0\tx"});
    QVERIFY(j().w().painel(Portugues).FModArq());
    QVERIFY(j().marcado(Portugues));
    verificaFimDoComando();
}

// A box holding a word (the last substitution, say) stops the command at the first line that
// needs that width: the standard error box, that pane keeps what was fixed before the line,
// the later panes are left alone.
void TstCorrecoes::oblivionPalavraNaCaixa_data() {
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("novaPalavra");
    QTest::addColumn<QList<QStringList>>("antes");
    QTest::addColumn<QList<QStringList>>("depois");
    QTest::addColumn<QList<bool>>("marcados");
    QTest::addColumn<QString>("mensagem");

    const QStringList sp{"FULL\tB\t1\tdois"};
    const QStringList pt{"FULL\tC\t2\ttres"};

    QTest::newRow("first box: no non-blank line changes")
        << "abc"
        << "" << QList<QStringList>{{" \t", "  FULL\tARMA01 x", "FULL\tB\t0\ty"}, sp, pt}
        << QList<QStringList>{{"", "  FULL\tARMA01 x", "FULL\tB\t0\ty"}, sp, pt}
        << QList<bool>{true, false, false} << "'abc' is not a valid integer value.";
    QTest::newRow("second box: fixed up to the first line with a third field")
        << "24"
        << "Espada"
        << QList<QStringList>{{"FULL\tA\t0\tx", "FULL\tB\tEspada\t0\ty", "FULL\tC\t1\tz"}, sp, pt}
        << QList<QStringList>{{"FULL\tA\t\t\t0\tx", "FULL\tB\tEspada\t0\ty", "FULL\tC\t1\tz"},
                              sp,
                              pt}
        << QList<bool>{true, false, false} << "'Espada' is not a valid integer value.";
    QTest::newRow("second box, failing in the Spanish pane")
        << ""
        << "q1" << QList<QStringList>{{"FULL\tA\t0\tx"}, {"FULL\tB\t0\ty", "FULL\tB\tCC\t0\ty"}, pt}
        << QList<QStringList>{{"FULL\tA\t\t\t0\tx"}, {"FULL\tB\t\t\t0\ty", "FULL\tB\tCC\t0\ty"}, pt}
        << QList<bool>{true, true, false} << "'q1' is not a valid integer value.";
    QTest::newRow("trailing blank is no number")
        << "24 "
        << "8" << QList<QStringList>{{"FULL\tA\t0\tx"}, sp, pt}
        << QList<QStringList>{{"FULL\tA\t0\tx"}, sp, pt} << QList<bool>{true, false, false}
        << "'24 ' is not a valid integer value.";
    // What the user typed is shown as typed: markup in it is no formatting.
    QTest::newRow("markup in the box")
        << "<b>x</b>"
        << "8" << QList<QStringList>{{"FULL\tA\t0\tx"}, sp, pt}
        << QList<QStringList>{{"FULL\tA\t0\tx"}, sp, pt} << QList<bool>{true, false, false}
        << "'<b>x</b>' is not a valid integer value.";
}

void TstCorrecoes::oblivionPalavraNaCaixa() {
    QFETCH(QString, original);
    QFETCH(QString, novaPalavra);
    QFETCH(QList<QStringList>, antes);
    QFETCH(QList<QStringList>, depois);
    QFETCH(QList<bool>, marcados);
    QFETCH(QString, mensagem);
    edtOriginal()->setText(original);
    edtNovaPalavra()->setText(novaPalavra);
    for (Idioma i : Idiomas)
        j().carrega(i, antes[i]);
    registra();
    CaixaVista caixa;
    Respostas respostas;
    respostas.depois(registraCaixa(caixa));

    oblivion();

    QVERIFY(caixa.vista);
    QCOMPARE(caixa.titulo, Titulo);
    QCOMPARE(caixa.texto, mensagem);
    QCOMPARE(caixa.icone, QMessageBox::Critical);
    QCOMPARE(caixa.botoes, 1);
    QCOMPARE(caixa.formato, Qt::PlainText);
    QVERIFY(respostas.todasUsadas());
    QCOMPARE(respostas.inesperadas(), 0);
    for (Idioma i : Idiomas) {
        QCOMPARE(linhas(j(), i), depois[i]);
        QCOMPARE(j().marcado(i), marcados[i]);
    }
    // The failing pane was still put back in one change; nothing after it was touched.
    std::vector<Idioma> esperados;
    for (Idioma i : Idiomas)
        if (marcados[i])
            esperados.push_back(i);
    QCOMPARE(mudados(), esperados);
    verificaFimDoComando();
}

// A number no column could need (it would add thousands of tabs to every line; a box often
// still holds one from a substitution) is refused only where a line would pad to it: with
// empty panes, or no line with a third field for the second box, the fix runs as usual.
void TstCorrecoes::oblivionLarguraEnorme_data() {
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("novaPalavra");
    QTest::addColumn<QStringList>("texto");
    QTest::addColumn<QStringList>("depois");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("empty panes") << "99999"
                                 << "5000" << QStringList{} << QStringList{} << QString();
    QTest::newRow("second box, no third field")
        << ""
        << "5000" << QStringList{"FULL\tB\t0\ty"} << QStringList{"FULL\tB\t\t\t0\ty"} << QString();
    QTest::newRow("first box, at the first line")
        << "99999"
        << "" << QStringList{"  FULL\tARMA01 Espada01 0 x", "FULL\tB\t0\ty"}
        << QStringList{"  FULL\tARMA01 Espada01 0 x", "FULL\tB\t0\ty"}
        << QStringLiteral("A largura de coluna '99999' é grande demais; o máximo é 2048.");
    QTest::newRow("second box, hexadecimal, at the third field")
        << "24"
        << "$7FFFFFFF" << QStringList{"FULL\tB\t0\ty", "FULL\tA\tBc\t0\tx"}
        << QStringList{"FULL\tB\t\t\t0\ty", "FULL\tA\tBc\t0\tx"}
        << QStringLiteral("A largura de coluna '$7FFFFFFF' é grande demais; o máximo é 2048.");
    QTest::newRow("just past the ceiling")
        << "2049"
        << "8" << QStringList{"FULL\tB\t0\ty"} << QStringList{"FULL\tB\t0\ty"}
        << QStringLiteral("A largura de coluna '2049' é grande demais; o máximo é 2048.");
}

void TstCorrecoes::oblivionLarguraEnorme() {
    QFETCH(QString, original);
    QFETCH(QString, novaPalavra);
    QFETCH(QStringList, texto);
    QFETCH(QStringList, depois);
    QFETCH(QString, mensagem);
    edtOriginal()->setText(original);
    edtNovaPalavra()->setText(novaPalavra);
    if (!texto.isEmpty())
        j().carrega(Portugues, texto);
    registra();
    CaixaVista caixa;
    Respostas respostas;
    if (!mensagem.isEmpty())
        respostas.depois(registraCaixa(caixa));

    oblivion();

    QCOMPARE(caixa.vista, !mensagem.isEmpty());
    QCOMPARE(caixa.texto, mensagem);
    QCOMPARE(respostas.inesperadas(), 0);
    QCOMPARE(linhas(j(), Portugues), depois);
    verificaFimDoComando();
}

// The strip had the focus and showed a line of the English pane when the fix ran. Afterwards it
// shows what now stands at the tracked line (the last line when the text got shorter), and
// what the user types there goes into that very line.
void TstCorrecoes::faixaDepoisDaCorrecao_data() {
    QTest::addColumn<bool>("ehOblivion");
    QTest::addColumn<QStringList>("texto");
    QTest::addColumn<int>("linhaClicada");
    QTest::addColumn<int>("linhaRastreada");
    QTest::addColumn<QStringList>("depois");

    QTest::newRow("Oblivion, same line count")
        << true << QStringList{"FULL\tA1\t0\tum", "FULL\tA2\t0\tdois", "FULL\tA3\t0\ttres"} << 2
        << 2
        << QStringList{"FULL\tA1\t\t\t0\tum", "FULL\tA2\t\t\t0\tdois", "FULL\tA3\t\t\t0\ttres"};
    QTest::newRow("NwN, the text got shorter")
        << false << QStringList{"9: a", "b", "c", "d", "8: e"} << 4 << 1
        << QStringList{"8: e", "9: a{\\n}b{\\n}c{\\n}d"};
    QTest::newRow("NwN, the entry moved") << false << QStringList{"2: dois", "1: um", "3: tres"}
                                          << 0 << 0 << QStringList{"1: um", "2: dois", "3: tres"};
}

void TstCorrecoes::faixaDepoisDaCorrecao() {
    QFETCH(bool, ehOblivion);
    QFETCH(QStringList, texto);
    QFETCH(int, linhaClicada);
    QFETCH(int, linhaRastreada);
    QFETCH(QStringList, depois);
    j().carrega(Ingles, texto);
    j().clica(Ingles, linhaClicada, 0);
    QCOMPARE(j().w().sincronia().FLinhaArq(Ingles), linhaClicada);
    QCOMPARE(j().faixa()->getLine(Ingles), texto[linhaClicada]);
    j().foca(j().faixa(), Ingles, 0);
    QVERIFY(j().w().sincronia().FEditandoComparacao());

    ehOblivion ? oblivion() : nwn();

    QCOMPARE(linhas(j(), Ingles), depois);
    QVERIFY(j().faixa()->hasFocus());
    QCOMPARE(j().w().sincronia().FLinhaArq(Ingles), linhaRastreada);
    QCOMPARE(j().faixa()->getLine(Ingles), depois[linhaRastreada]);

    QTest::keyClick(j().faixa(), Qt::Key_Home);
    QTest::keyClick(j().faixa(), Qt::Key_Z);
    QStringList esperado = depois;
    esperado[linhaRastreada] = "z" + esperado[linhaRastreada];
    QCOMPARE(linhas(j(), Ingles), esperado);
    QCOMPARE(j().faixa()->getLine(Ingles), esperado[linhaRastreada]);
}

void TstCorrecoes::semRastreio_data() {
    QTest::addColumn<bool>("ehOblivion");
    QTest::newRow("Oblivion") << true;
    QTest::newRow("NwN") << false;
}

// The caret of each refilled pane goes back to its start; had the change events tracked it, the
// Portuguese pane would have pulled the other two to its first line. The tracked lines and the
// line labels stay where the last caret move put them.
void TstCorrecoes::semRastreio() {
    QFETCH(bool, ehOblivion);
    QStringList texto;
    for (int k = 1; k <= 6; ++k)
        texto << QStringLiteral("%1: Fala %1").arg(k);
    for (Idioma i : Idiomas)
        j().carrega(i, texto);
    j().clica(Portugues, 3, 2);
    auto estado = [&] {
        QStringList s;
        for (Idioma i : Idiomas)
            s << QString::number(j().w().sincronia().FLinhaArq(i)) << j().rotuloLinha(i);
        return s;
    };
    const QStringList antes = estado();
    for (Idioma i : Idiomas)
        QCOMPARE(j().w().sincronia().FLinhaArq(i), 3);
    QCOMPARE(j().rotuloLinha(Portugues), QStringLiteral("Ln: 4 Cl: 2"));
    registra();

    ehOblivion ? oblivion() : nwn();
    QTest::qWait(50);

    QCOMPARE(mudados(), (std::vector<Idioma>{Ingles, Espanhol, Portugues}));
    for (const Mudanca& m : m_mudancas)
        QVERIFY(m.bloqueada);
    for (Idioma i : Idiomas)
        QCOMPARE(j().mmo(i)->selStart(), 0);
    QCOMPARE(estado(), antes);
    verificaFimDoComando();
}

// The NwN fix on the made-up example: one entry per line, sorted. A pane with no entry start
// ends empty and marked modified (emptying it is a change that undo takes back); an empty pane
// is passed over. Each processed pane shows the fixing
// caption, then the sorting one, then the plain title.
void TstCorrecoes::nwnExemplo() {
    j().carrega(Ingles, {"7: Bom dia,", "   viajante.", "", "5 : Adeus.", "6: Ouro"});
    const QString espanhol = j().carrega(Espanhol, {"Sem chave", "  ", "texto: solto"});
    registra();

    nwn();

    QCOMPARE(j().mmo(Ingles)->wholeText(),
             QStringLiteral("5: Adeus.\r\n6: Ouro\r\n7: Bom dia,{\\n}viajante.\r\n"));
    QVERIFY(j().marcado(Ingles));
    QCOMPARE(j().mmo(Espanhol)->wholeText(), QString());
    QVERIFY(j().marcado(Espanhol));
    QCOMPARE(j().cabecalho(Espanhol), espanhol);
    QCOMPARE(j().mmo(Portugues)->wholeText(), QString());
    QVERIFY(!j().marcado(Portugues));
    QCOMPARE(mudados(), (std::vector<Idioma>{Ingles, Espanhol}));
    QVERIFY(m_mudancas[0].bloqueada);
    QCOMPARE(m_titulos,
             (QStringList{Corrigindo, Ordenando, Titulo, Corrigindo, Ordenando, Titulo}));
    verificaFimDoComando();
}

VELARUNE_TESTE_JANELA_MAIN(TstCorrecoes)
#include "tst_correcoes.moc"
