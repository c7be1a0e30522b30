// SPDX-License-Identifier: GPL-3.0-or-later
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <Qsci/qsciscintilla.h>

#include <functional>
#include <memory>

#include "ui/platform/memo.h"
#include "ui/platform/memobruto.h"

using vr::Memo;

// The editor inside a memo: what it draws, its save point, changes past the memo's operations.
static QsciScintilla& sci(Memo* m) {
    return vr::editorBruto(*m);
}

Q_DECLARE_METATYPE(std::function<void(Memo*)>)

// The editor's operations for the rooms that mark lines, on an editor shown in a window.
class TestMemoMarcas : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> m_janela;
    Memo* m_memo = nullptr;
    // The editor's lines as the line events tell them, from its lines when following began.
    QByteArrayList m_modelo;
    int m_trocas = 0;

    QByteArrayList linhasDoEditor() const {
        QByteArrayList r;
        for (int i = 0; i < m_memo->linhasDoEditor(); ++i)
            r << m_memo->bytesDaLinha(i).toByteArray();
        return r;
    }
    void segue() {
        m_modelo = linhasDoEditor();
        m_memo->acompanhaLinhas(true);
        connect(m_memo, &Memo::linhasSubstituidas, this, [this](int de, int rem, int ins) {
            QVERIFY(de >= 0 && rem >= 1 && ins >= 1 && de + rem <= m_modelo.size());
            m_modelo.remove(de, rem);
            for (int k = 0; k < ins; ++k)
                m_modelo.insert(de + k, m_memo->bytesDaLinha(de + k).toByteArray());
        });
        connect(m_memo, &Memo::documentoTrocado, this, [this] {
            ++m_trocas;
            m_modelo = linhasDoEditor();
        });
    }

private slots:
    void init() {
        m_janela = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(m_janela.get());
        m_memo = new Memo(m_janela.get());
        layout->addWidget(m_memo);
        m_janela->resize(400, 300);
        m_janela->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_janela.get()));
        m_trocas = 0;
    }
    void cleanup() { m_janela.reset(); }

    void bytesDaLinha() {
        m_memo->assignText(QStringLiteral("a\u00e7\u00e3o\r\n\r\nfim"));
        QCOMPARE(m_memo->linhasDoEditor(), 3);
        QCOMPARE(m_memo->bytesDaLinha(0), QByteArrayView("a\xc3\xa7\xc3\xa3o"));
        QCOMPARE(m_memo->bytesDaLinha(1), QByteArrayView(""));
        QCOMPARE(m_memo->bytesDaLinha(2), QByteArrayView("fim"));
        QVERIFY(m_memo->bytesDaLinha(3).isEmpty());
        QVERIFY(m_memo->bytesDaLinha(-1).isEmpty());
        m_memo->assignText(QStringLiteral("x\r\n"));
        QCOMPARE(m_memo->linhasDoEditor(), 2);
        QCOMPARE(m_memo->count(), 1);
    }

    // Each operation's line events, applied to the lines held before it, give the editor's
    // lines after it.
    void eventosDeLinhas_data() {
        QTest::addColumn<std::function<void(Memo*)>>("edicao");
        QTest::newRow("typing in a line") << std::function<void(Memo*)>([](Memo* m) {
            m->setFocus();
            sci(m).setCursorPosition(1, 1);
            QTest::keyClicks(m, "xy");
        });
        QTest::newRow("Enter and Backspace") << std::function<void(Memo*)>([](Memo* m) {
            m->setFocus();
            sci(m).setCursorPosition(2, 0);
            QTest::keyClick(m, Qt::Key_Return);
            QTest::keyClick(m, Qt::Key_Return);
            QTest::keyClick(m, Qt::Key_Backspace);
        });
        QTest::newRow("lines replaced by a selection") << std::function<void(Memo*)>([](Memo* m) {
            m->setSelStart(m->lineIndex(1) + 1);
            m->setSelLength(9);
            m->replaceSelectedText(QStringLiteral("A\r\nB\r\nC\r\nD"));
        });
        QTest::newRow("lines removed up to the end") << std::function<void(Memo*)>([](Memo* m) {
            m->setSelStart(m->lineIndex(2));
            m->setSelLength(1000);
            m->removeSelectedText();
        });
        QTest::newRow("undo of several steps") << std::function<void(Memo*)>([](Memo* m) {
            m->putLine(0, QStringLiteral("novo"));
            m->addLine(QStringLiteral("mais\r\numa"));
            m->undo();
            m->undo();
        });
        QTest::newRow("a lone CR sent past the editor's operations")
            << std::function<void(Memo*)>([](Memo* m) {
                   sci(m).SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 3UL, "\r");
                   sci(m).SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 4UL, "\n");
                   sci(m).SendScintilla(QsciScintillaBase::SCI_DELETERANGE, 1UL, 3L);
               });
    }
    void eventosDeLinhas() {
        QFETCH(std::function<void(Memo*)>, edicao);
        m_memo->assignText(QStringLiteral("um\r\ndois\r\ntr\u00eas\r\nquatro\r\ncinco\r\n"));
        segue();
        edicao(m_memo);
        m_memo->concluiLinhas();
        QCOMPARE(m_modelo, linhasDoEditor());
        QCOMPARE(m_trocas, 0);
    }

    void eventosAleatorios() {
        m_memo->assignText(QStringLiteral("a\r\nb\r\nc\r\nd\r\n"));
        segue();
        QRandomGenerator rng(99);
        const char* const pedacos[] = {"x", "\r\n", "\r", "\n", "y\r\nz", ""};
        for (int passo = 0; passo < 300; ++passo) {
            const long tam = sci(m_memo).SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
            const long pos = long(rng.bounded(int(tam + 1)));
            if (rng.bounded(2) == 0)
                sci(m_memo).SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, (unsigned long)pos,
                                          pedacos[rng.bounded(6)]);
            else
                sci(m_memo).SendScintilla(QsciScintillaBase::SCI_DELETERANGE, (unsigned long)pos,
                                          long(rng.bounded(int(tam - pos + 1))));
            if (rng.bounded(3) == 0) {
                m_memo->concluiLinhas();
                QCOMPARE(m_modelo, linhasDoEditor());
            }
        }
        m_memo->concluiLinhas();
        QCOMPARE(m_modelo, linhasDoEditor());
    }

    // A new document is told as such: by an assignment at once, by an emptying (which raises
    // no change) on the next paint.
    void documentoTrocado() {
        m_memo->assignText(QStringLiteral("a\r\nb"));
        segue();
        m_memo->assignText(QStringLiteral("c\r\nd\r\ne"));
        m_memo->concluiLinhas();
        QCOMPARE(m_trocas, 1);
        QCOMPARE(m_modelo, linhasDoEditor());
        m_memo->clearLines();
        QTRY_COMPARE(m_trocas, 2);
        QCOMPARE(m_modelo, QByteArrayList{""});
        // Two followers: on while either wants it.
        m_memo->acompanhaLinhas(true);
        m_memo->acompanhaLinhas(false);
        m_memo->insert(QStringLiteral("\r\n"));
        m_memo->concluiLinhas();
        QCOMPARE(m_modelo, linhasDoEditor());
        // Off, nothing is told.
        m_memo->acompanhaLinhas(false);
        QSignalSpy linhas(m_memo, &Memo::linhasSubstituidas);
        m_memo->assignText(QStringLiteral("f"));
        m_memo->insert(QStringLiteral("\r\n"));
        m_memo->concluiLinhas();
        QCOMPARE(linhas.count(), 0);
        QCOMPARE(m_trocas, 2);
    }

    void linhasNaTela() {
        QString t;
        for (int i = 0; i < 500; ++i)
            t += QStringLiteral("linha %1\r\n").arg(i);
        m_memo->assignText(t);
        m_memo->acompanhaLinhas(true);
        QSignalSpy tela(m_memo, &Memo::linhasNaTelaMudaram);
        const auto [primeira, ultima] = m_memo->linhasNaTela();
        QCOMPARE(primeira, 0);
        QVERIFY(ultima > 3 && ultima < 100);
        m_memo->lineScroll(0, 200);
        QTRY_VERIFY(tela.count() >= 1);
        QCOMPARE(m_memo->linhasNaTela().first, 200);
        QCOMPARE(m_memo->linhasNaTela().second - 200, ultima);
        // At the end the last line is the editor's last.
        m_memo->lineScroll(0, 1000);
        QCOMPARE(m_memo->linhasNaTela().second, 500);
    }

    // On a dark editor the marked lines' text takes the colour given for the mark; on a light
    // one it keeps its own. Marks are no change.
    void marcaComCorDoTexto() {
        m_memo->assignText(QStringLiteral("WWWWWWWW\r\nWWWWWWWW\r\nWWWWWWWW"));
        sci(m_memo).setColor(Qt::white);
        sci(m_memo).setPaper(Qt::black);
        m_memo->defineMarcaDeLinha(vr::MarcaNaoTraduzida, QColor(255, 236, 196), Qt::black);
        QSignalSpy mudancas(m_memo, &Memo::memoChanged);
        m_memo->marcaLinha(1, vr::MarcaNaoTraduzida, true);
        QVERIFY(m_memo->linhaMarcada(1, vr::MarcaNaoTraduzida));
        QVERIFY(!m_memo->linhaMarcada(0, vr::MarcaNaoTraduzida));
        auto escuros = [this](int linha) {
            const QImage img = sci(m_memo).viewport()->grab().toImage();
            const int altura =
                int(sci(m_memo).SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0UL));
            int n = 0;
            for (int y = linha * altura; y < (linha + 1) * altura; ++y) {
                for (int x = 0; x < img.width() / 2; ++x)
                    n += qGray(img.pixel(x, y)) < 60;
            }
            return n;
        };
        // Beside it a mark that keeps the editor's white text.
        m_memo->defineMarcaDeLinha(vr::MarcaProblema, QColor(255, 236, 196), Qt::white);
        m_memo->marcaLinha(2, vr::MarcaProblema, true);
        // Black text drawn on the mark gives its line many dark pixels; white text on the
        // same background only a few edges of anti-aliasing.
        QVERIFY2(escuros(1) > 4 * escuros(2) + 20,
                 qPrintable(QStringLiteral("%1 %2").arg(escuros(1)).arg(escuros(2))));
        QVERIFY(escuros(1) < escuros(0) / 2);
        m_memo->apagaMarcas(vr::MarcaProblema);
        // A marked line split in two: the half that is not marked gets the editor's white text
        // back when told so, though its marker state did not change.
        auto claros = [this](int linha) {
            const QImage img = sci(m_memo).viewport()->grab().toImage();
            const int altura =
                int(sci(m_memo).SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0UL));
            int n = 0;
            for (int y = linha * altura; y < (linha + 1) * altura; ++y) {
                for (int x = 0; x < img.width() / 2; ++x)
                    n += qGray(img.pixel(x, y)) > 200;
            }
            return n;
        };
        m_memo->insertAt(QStringLiteral("\r\n"), 1, 4);
        QVERIFY(m_memo->linhaMarcada(1, vr::MarcaNaoTraduzida) &&
                !m_memo->linhaMarcada(2, vr::MarcaNaoTraduzida));
        m_memo->marcaLinha(2, vr::MarcaNaoTraduzida, false);
        QVERIFY2(claros(2) > claros(0) / 4,
                 qPrintable(QStringLiteral("%1 %2").arg(claros(2)).arg(claros(0))));
        mudancas.clear();
        sci(m_memo).setModified(false);
        m_memo->marcaLinha(1, vr::MarcaNaoTraduzida, false);
        QVERIFY(!m_memo->linhaMarcada(1, vr::MarcaNaoTraduzida));
        m_memo->marcaLinha(2, vr::MarcaNaoTraduzida, true);
        m_memo->apagaMarcas(vr::MarcaNaoTraduzida);
        QVERIFY(!m_memo->linhaMarcada(2, vr::MarcaNaoTraduzida));
        QCOMPARE(mudancas.count(), 0);
        QVERIFY(!sci(m_memo).isModified());
    }

    // Underlines take character indices: accented letters are one character, two bytes.
    void sublinhado() {
        m_memo->assignText(QStringLiteral("a\u00e7\u00e3o certa\r\nl\u00e1"));
        m_memo->defineSublinhado(vr::SublinhadoOrtografia, Qt::red);
        m_memo->sublinha(vr::SublinhadoOrtografia, 0, 4);
        m_memo->sublinha(vr::SublinhadoOrtografia, 12, 2);
        for (int c : {0, 3, 12, 13})
            QVERIFY2(m_memo->sublinhado(vr::SublinhadoOrtografia, c),
                     qPrintable(QString::number(c)));
        for (int c : {4, 5, 11})
            QVERIFY2(!m_memo->sublinhado(vr::SublinhadoOrtografia, c),
                     qPrintable(QString::number(c)));
        QVERIFY(!m_memo->sublinhado(vr::Sublinhado(vr::SublinhadoOrtografia + 1), 0));
        m_memo->sublinha(vr::SublinhadoOrtografia, 2, 1, false);
        QVERIFY(!m_memo->sublinhado(vr::SublinhadoOrtografia, 2));
        QVERIFY(m_memo->sublinhado(vr::SublinhadoOrtografia, 1));
        // Ranges past the end are cut; nothing breaks.
        m_memo->sublinha(vr::SublinhadoOrtografia, 13, 100);
        QVERIFY(!m_memo->sublinhado(vr::SublinhadoOrtografia, 200));
        QVERIFY(!sci(m_memo).isModified());
    }
};

QTEST_MAIN(TestMemoMarcas)
#include "tst_memo_marcas.moc"
