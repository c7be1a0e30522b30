// SPDX-License-Identifier: GPL-3.0-or-later
// The three panes and the line coordinator on a plain widget, with no window: what keeps the
// strip and the line labels right must live in them, whoever loads, closes or edits a pane.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <array>
#include <memory>

#include "arquivosteste.h"
#include "ui/panes/paineis.h"
#include "ui/panes/painelidioma.h"
#include "ui/platform/memo.h"
#include "ui/sync/sincroniapaineis.h"

using namespace vr;

class TstPaineis : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<QWidget> m_cliente;
    Paineis m_paineis{};
    SincroniaPaineis* m_sincronia = nullptr;

    QString arquivo(const QString& nome, const QByteArray& bytes) {
        const QString path = m_dir.filePath(nome);
        teste::gravaArquivo(path, bytes);
        return path;
    }
    Memo* faixa() { return m_sincronia->mmoComparacao(); }
    QString rotulo(Idioma i) { return m_paineis[i]->lblLinhaArq()->text(); }

private slots:
    void init() {
        m_cliente = std::make_unique<QWidget>();
        m_cliente->resize(800, 600);
        for (Idioma i : Idiomas)
            m_paineis[i] = new PainelIdioma(i, m_cliente.get());
        m_sincronia = new SincroniaPaineis(m_paineis, m_cliente.get(), [] { return false; });
        m_sincronia->MostraNomesNaComparacao();
        m_cliente->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_cliente.get()));
        m_cliente->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_cliente.get()));
    }
    void cleanup() {
        for (PainelIdioma* p : m_paineis)
            p->SetModArq(false);
        m_cliente.reset();
    }

    // A file loaded into a pane that was tracking line 4 of another text is tracked from its
    // first line: the strip line and the label follow even when the file is empty (its load
    // changes no text, so only the pane's load event can tell the coordinator).
    void cargaRecomecaORastreio_data() {
        QTest::addColumn<int>("idioma");
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("linhaNaFaixa");
        QTest::addColumn<QString>("rotuloEsperado");
        QTest::newRow("English, empty file") << int(Ingles) << QByteArray() << ""
                                             << "Linha: 1";
        QTest::newRow("Spanish, empty file") << int(Espanhol) << QByteArray() << ""
                                             << "Linha: 1";
        QTest::newRow("Portuguese, empty file") << int(Portugues) << QByteArray() << ""
                                                << "Ln: 1 Cl: 0";
        QTest::newRow("English, another text") << int(Ingles) << QByteArray("novo\r\n") << "novo"
                                               << "Linha: 1";
    }
    void cargaRecomecaORastreio() {
        QFETCH(int, idioma);
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, linhaNaFaixa);
        QFETCH(QString, rotuloEsperado);
        const Idioma i = static_cast<Idioma>(idioma);
        m_paineis[i]->CarregaArq(arquivo("velho.txt", "l1\r\nl2\r\nl3\r\nl4\r\nl5\r\n"), "");
        m_sincronia->AtualizaLinha(i, 3);
        QCOMPARE(faixa()->getLine(i), QStringLiteral("l4"));
        QVERIFY(rotulo(i).contains("4"));

        m_paineis[i]->CarregaArq(arquivo("novo.txt", conteudo), "");
        QCOMPARE(m_sincronia->FLinhaArq(i), 0);
        QCOMPARE(faixa()->getLine(i), linhaNaFaixa);
        QCOMPARE(rotulo(i), rotuloEsperado);
    }

    // A text of no file (a recovered copy) opens the way a file loads: the coordinator tracks
    // it from its first line by itself, and what the strip kept of the old text's long line is
    // forgotten. The pane carries no name and is modified, with nothing to undo, until saved.
    void textoSemNomeRecomecaORastreio_data() {
        QTest::addColumn<int>("idioma");
        QTest::addColumn<QString>("rotuloEsperado");
        QTest::newRow("English") << int(Ingles) << "Linha: 1";
        QTest::newRow("Portuguese") << int(Portugues) << "Ln: 1 Cl: 0";
    }
    void textoSemNomeRecomecaORastreio() {
        QFETCH(int, idioma);
        QFETCH(QString, rotuloEsperado);
        const Idioma i = static_cast<Idioma>(idioma);
        const QByteArray longa = QByteArray(Memo::MaxLineRead, 'a') + QByteArray(100, 'b');
        const QString caminho = arquivo("velho.txt", "l1\r\nl2\r\nl3\r\n" + longa + "\r\n");
        m_paineis[i]->CarregaArq(caminho, "");
        m_sincronia->AtualizaLinha(i, 3);
        QCOMPARE(faixa()->getFullLine(i), QString(Memo::MaxLineRead, 'a'));
        int carregados = 0;
        connect(m_paineis[i], &PainelIdioma::carregado, this, [&] { ++carregados; });

        m_paineis[i]->AbreSemNome("tradu\xC3\xA7\xC3\xA3o recuperada\r\nsegunda",
                                  QStringLiteral("Arquivo sem nome"));
        QCOMPARE(carregados, 1);
        QCOMPARE(m_sincronia->FLinhaArq(i), 0);
        QCOMPARE(faixa()->getFullLine(i), QStringLiteral("tradução recuperada"));
        QCOMPARE(rotulo(i), rotuloEsperado);
        QCOMPARE(m_paineis[i]->legenda(), QStringLiteral("Arquivo sem nome"));
        QVERIFY(!m_paineis[i]->temCaminho());
        QVERIFY(m_paineis[i]->FModArq());
        QVERIFY(!m_paineis[i]->mmoArq()->noPontoSalvo());
        QVERIFY(!m_paineis[i]->mmoArq()->podeDesfazer());
        QVERIFY(!m_paineis[i]->noDisco().existe);
    }

    // A closed pane's strip line is emptied and its label reset.
    void fechamentoLimpaAFaixa() {
        m_paineis[Espanhol]->CarregaArq(arquivo("es.txt", "uno\r\ndos\r\n"), "");
        m_sincronia->AtualizaLinha(Espanhol, 1);
        QCOMPARE(faixa()->getLine(Espanhol), QStringLiteral("dos"));
        m_paineis[Espanhol]->Fecha(QStringLiteral("Arquivo em Espanhol"));
        QCOMPARE(faixa()->getLine(Espanhol), QString());
        QCOMPARE(rotulo(Espanhol), QStringLiteral("Ln: 00000"));
    }

    // The strip shows the head of a line longer than an editor line read; an edit typed in
    // the strip goes back with the rest of that very line, which the coordinator kept. After
    // the pane's text is rewritten the kept rest belongs to no line any more.
    void caudaDeLinhaLongaVolta_data() {
        QTest::addColumn<bool>("reescreve");
        QTest::newRow("edit written back with the tail") << false;
        QTest::newRow("after a rewrite, with the new text's line") << true;
    }
    void caudaDeLinhaLongaVolta() {
        QFETCH(bool, reescreve);
        const QByteArray longa = QByteArray(Memo::MaxLineRead, 'a') + QByteArray(100, 'b');
        m_paineis[Portugues]->CarregaArq(arquivo("pt.txt", longa + "\r\ncurta\r\n"), "");
        if (reescreve)
            m_paineis[Portugues]->Reescreve("", [&](const QString&) {
                return QString::fromLatin1(QByteArray(Memo::MaxLineRead, 'c') + "dd\r\n");
            });
        m_sincronia->AtualizaLinha(Portugues, 0);
        const QString esperadaNaFaixa(Memo::MaxLineRead, reescreve ? 'c' : 'a');
        QCOMPARE(faixa()->getFullLine(Portugues), esperadaNaFaixa);

        faixa()->setFocus();
        QTRY_VERIFY(m_sincronia->FEditandoComparacao());
        faixa()->setSelStart(faixa()->lineIndex(Portugues));
        QTest::keyClick(faixa(), Qt::Key_X);
        const QString cauda = reescreve ? QStringLiteral("dd") : QString(100, 'b');
        QCOMPARE(m_paineis[Portugues]->mmoArq()->getFullLine(0), "x" + esperadaNaFaixa + cauda);
        QVERIFY(m_paineis[Portugues]->FModArq());
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TstPaineis teste;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&teste, argc, argv);
}
#include "tst_paineis.moc"
