// SPDX-License-Identifier: GPL-3.0-or-later
// Another program's changes to the files the panes hold, as the window meets them: a clean pane
// reads its file again, a pane with changes asks (Recarregar / Manter o meu), a deleted file is
// reported with the text kept, a save over a change asks first, and the window's own saves or
// open dialogs never bring a question.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <optional>

#include "core/text/arquivopainel.h"
#include "janelateste.h"
#include "ui/services/vigiaarquivos.h"

using namespace vr;
using teste::Janela;
using teste::Respostas;

namespace {

// Lines of a real game's menu in Portuguese, in the file's own code page.
QByteArray textoDoJogo() {
    return teste::lerArquivo(QStringLiteral(VELARUNE_TEST_DATA "/amostra_ptbr.txt"));
}

// What the pane shows, as the file's bytes a save would write.
QByteArray noPainel(Memo* m) {
    return arquivopainel::fromEditorText(m->utf8Text());
}

} // namespace

class TstVigiaArquivos : public QObject {
    Q_OBJECT

    std::optional<Janela> m_j;
    Janela& j() { return *m_j; }
    QString m_en, m_br;
    QByteArray m_original;

    Memo* pt() { return j().mmo(Portugues); }
    QTimer* espera() {
        return j().w().vigiaArquivos().findChild<QTimer*>(QStringLiteral("esperaVigiaArquivos"));
    }
    // Another program's save: written into the file, or a new file renamed over it as most
    // editors save.
    static void outroPrograma(const QString& path, const QByteArray& bytes, bool renomeando) {
        if (!renomeando) {
            teste::gravaArquivo(path, bytes);
            return;
        }
        const QString novo = path + QStringLiteral(".outro");
        teste::gravaArquivo(novo, bytes);
        QVERIFY(std::rename(QFile::encodeName(novo).constData(), QFile::encodeName(path).constData()) == 0);
    }
    void digita(const QString& texto) {
        j().foca(pt(), 0, 0);
        QTest::keyClicks(pt(), texto);
        QVERIFY(j().w().painel(Portugues).FModArq());
    }
    // Presses the button with this caption on the box that is up; its name is recorded.
    static Respostas::Resposta botao(const QString& legenda, QString* caixa = nullptr) {
        return [legenda, caixa](QWidget* m) {
            auto* b = qobject_cast<QMessageBox*>(m);
            QVERIFY2(b, "a message box was expected");
            if (caixa)
                *caixa = b->objectName();
            for (QAbstractButton* botao : b->buttons()) {
                if (botao->text() == legenda) {
                    botao->click();
                    return;
                }
            }
            b->reject();
            QFAIL(qPrintable("no button " + legenda));
        };
    }

private slots:
    void init() {
        m_j.emplace();
        m_original = textoDoJogo();
        QVERIFY(m_original.size() > 1000);
        m_en = j().arquivo("t_EN.txt", "New game\r\nContinue\r\n");
        m_br = j().arquivo("t_BR.txt", m_original);
        j().w().CarregaArq(Ingles, m_en);
        j().w().CarregaArq(Portugues, m_br);
    }
    void cleanup() { m_j.reset(); }

    // A clean pane follows its file, however the other program writes it, again and again
    // (a file replaced by a rename is a new file to watch); the note reaches the status bar
    // when it shows, and makes none when it is off.
    void panoLimpoRecarrega_data() {
        QTest::addColumn<bool>("renomeando");
        QTest::addColumn<bool>("barra");
        QTest::newRow("written into the file") << false << true;
        QTest::newRow("a new file renamed over it") << true << true;
        QTest::newRow("status bar off") << true << false;
    }
    void panoLimpoRecarrega() {
        QFETCH(bool, renomeando);
        QFETCH(bool, barra);
        Respostas nenhuma;
        if (barra)
            teste::acaoNomeada(j().w(), "mnuMostraBarraEstado")->trigger();
        QSignalSpy avisos(&j().w().vigiaArquivos(), &VigiaArquivos::aviso);
        QByteArray texto = m_original;
        for (int vez = 1; vez <= 2; ++vez) {
            texto.replace("Novo jogo", "Novo jogo " + QByteArray::number(vez));
            outroPrograma(m_br, texto, renomeando);
            QTRY_COMPARE(noPainel(pt()), texto);
            QVERIFY(!j().w().painel(Portugues).FModArq());
            QTRY_COMPARE(avisos.size(), vez);
        }
        QCOMPARE(avisos.last().first().toString(),
                 QStringLiteral("O arquivo %1 foi alterado por outro programa e foi recarregado.")
                     .arg(QDir::toNativeSeparators(m_br)));
        auto* barraDeEstado = j().w().findChild<QStatusBar*>();
        if (barra)
            QCOMPARE(barraDeEstado->currentMessage(), avisos.last().first().toString());
        else
            QVERIFY(!barraDeEstado);
        QCOMPARE(nenhuma.inesperadas(), 0);
    }

    // A pane with changes asks once per change; either answer is kept to.
    void panoModificadoPergunta_data() {
        QTest::addColumn<QString>("resposta");
        QTest::newRow("Recarregar") << QStringLiteral("Recarregar");
        QTest::newRow("Manter o meu") << QStringLiteral("Manter o meu");
    }
    void panoModificadoPergunta() {
        QFETCH(QString, resposta);
        digita("x");
        const QByteArray meu = noPainel(pt());
        QByteArray deles = m_original;
        deles.replace("Continuar", "Prosseguir");
        Respostas respostas;
        QString caixa;
        respostas.depois(botao(resposta, &caixa));
        outroPrograma(m_br, deles, true);
        QTRY_VERIFY(respostas.todasUsadas());
        QCOMPARE(caixa, QStringLiteral("ArquivoAlterado"));
        if (resposta == QStringLiteral("Recarregar")) {
            QTRY_COMPARE(noPainel(pt()), deles);
            QVERIFY(!j().w().painel(Portugues).FModArq());
            return;
        }
        QCOMPARE(noPainel(pt()), meu);
        QVERIFY(j().w().painel(Portugues).FModArq());
        // The change was seen: the save writes the translator's text without asking again, and
        // the save's own events bring nothing to ask.
        QSignalSpy olhou(espera(), &QTimer::timeout);
        QVERIFY(j().w().painel(Portugues).Salva());
        QCOMPARE(Janela::ler(m_br), meu);
        QTRY_VERIFY(olhou.size() >= 1 && !espera()->isActive());
        QCOMPARE(respostas.inesperadas(), 0);
    }

    // A save over a file changed since it was read asks before writing over it. Cancelar
    // leaves the other program's text, and the watcher then asks about that change once.
    void salvarSobreMudancaPergunta_data() {
        QTest::addColumn<QString>("resposta");
        QTest::newRow("Substituir") << QStringLiteral("Substituir");
        QTest::newRow("Cancelar") << QStringLiteral("Cancelar");
    }
    void salvarSobreMudancaPergunta() {
        QFETCH(QString, resposta);
        digita("x");
        const QByteArray meu = noPainel(pt());
        QByteArray deles = m_original;
        deles.replace("Sair", "Encerrar");
        Respostas respostas;
        QString caixa;
        respostas.depois(botao(resposta, &caixa));
        if (resposta == QStringLiteral("Cancelar"))
            respostas.depois(botao(QStringLiteral("Manter o meu")));
        // Saved before the window has heard of the change.
        QSignalSpy olhou(espera(), &QTimer::timeout);
        outroPrograma(m_br, deles, false);
        teste::acaoNomeada(j().w(), "actSalvarArquivo")->trigger();
        QCOMPARE(caixa, QStringLiteral("SubstituirAlterado"));
        if (resposta == QStringLiteral("Substituir")) {
            QCOMPARE(Janela::ler(m_br), meu);
            QVERIFY(!j().w().painel(Portugues).FModArq());
        } else {
            QCOMPARE(Janela::ler(m_br), deles);
            QVERIFY(j().w().painel(Portugues).FModArq());
            QTRY_VERIFY(respostas.todasUsadas());
            QCOMPARE(noPainel(pt()), meu);
        }
        QTRY_VERIFY(olhou.size() >= 1 && !espera()->isActive());
        QCOMPARE(respostas.inesperadas(), 0);
    }

    // A deleted file is reported once; the pane keeps its text, marked modified, and a save
    // writes it back without asking.
    void arquivoApagado() {
        Respostas respostas;
        QString caixa;
        respostas.depois([&](QWidget* m) {
            caixa = m->objectName();
            static_cast<QMessageBox*>(m)->accept();
        });
        QVERIFY(QFile::remove(m_br));
        QTRY_VERIFY(respostas.todasUsadas());
        QCOMPARE(caixa, QStringLiteral("ArquivoApagado"));
        QCOMPARE(noPainel(pt()), m_original);
        QVERIFY(j().w().painel(Portugues).FModArq());
        QVERIFY(j().marcado(Portugues));
        QSignalSpy olhou(espera(), &QTimer::timeout);
        QVERIFY(j().w().painel(Portugues).Salva());
        QCOMPARE(Janela::ler(m_br), m_original);
        QVERIFY(!j().w().painel(Portugues).FModArq());
        QTRY_VERIFY(olhou.size() >= 1 && !espera()->isActive());
        QCOMPARE(respostas.inesperadas(), 0);
    }

    // The window's own save is no change: the pane keeps its undo history, nothing is asked.
    void propriaGravacaoNaoConta() {
        Respostas nenhuma;
        QSignalSpy avisos(&j().w().vigiaArquivos(), &VigiaArquivos::aviso);
        digita("x");
        QSignalSpy olhou(espera(), &QTimer::timeout);
        QTest::keyClick(pt(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!j().w().painel(Portugues).FModArq());
        QTRY_VERIFY(olhou.size() >= 1 && !espera()->isActive());
        QCOMPARE(avisos.size(), 0);
        QVERIFY(pt()->podeDesfazer());
        QCOMPARE(nenhuma.inesperadas(), 0);
    }

    // While a dialog is up the question waits for it to close, then comes once.
    void esperaDialogoFechar() {
        digita("x");
        Respostas respostas;
        QString caixa;
        QSignalSpy olhou(espera(), &QTimer::timeout);
        respostas
            .depois([&](QWidget* m) {
                auto* dialogo = qobject_cast<QInputDialog*>(m);
                QVERIFY2(dialogo, "the go-to-line dialog was expected");
                outroPrograma(m_br, "Outro texto\r\n", false);
                // Looked at while the dialog is up: the dialog is still the modal window.
                QTRY_VERIFY(olhou.size() >= 1);
                QCOMPARE(QApplication::activeModalWidget(), dialogo);
                dialogo->reject();
            })
            .depois(botao(QStringLiteral("Manter o meu"), &caixa));
        teste::acaoNomeada(j().w(), "actIrParaLinha")->trigger();
        QTRY_VERIFY(respostas.todasUsadas());
        QCOMPARE(caixa, QStringLiteral("ArquivoAlterado"));
        QCOMPARE(respostas.inesperadas(), 0);
    }
};

VELARUNE_TESTE_JANELA_MAIN(TstVigiaArquivos)
#include "tst_vigiaarquivos.moc"
