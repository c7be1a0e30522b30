// SPDX-License-Identifier: GPL-3.0-or-later
// The periodic backup as the real window drives it: the copies go beside the settings file,
// only panes with unsaved text are copied, byte for byte as a save would write them, hidden
// panes included, and the option's check mark switches the writing off.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

#include "core/settings/inifile.h"
#include "janelateste.h"
#include "ui/services/servicobackup.h"

using namespace vr;
using teste::Janela;

namespace {

const QString Ocupado = QStringLiteral("Velarune -> Efetuando backup...");
const QString Titulo = QStringLiteral("Velarune");

} // namespace

class TstBackupJanela : public QObject {
    Q_OBJECT

    std::optional<Janela> m_j;
    Janela& j() { return *m_j; }
    QStringList m_titulos;

    QString copia(Idioma i) {
        static const char* const nomes[] = {"Arq1.backup", "Arq2.backup", "Arq3.backup"};
        return j().caminho(QLatin1String(nomes[i]));
    }
    bool existe(Idioma i) { return QFile::exists(copia(i)); }
    QTimer* relogio() { return j().w().findChild<QTimer*>(QStringLiteral("Relogio")); }
    // Every tick a backup tick, read from the settings file at each tick.
    void intervaloZero() {
        j().w().ArquivoConfig().WriteInteger(QStringLiteral("Config"),
                                             QStringLiteral("TempoBackupPeriodico"), 0);
    }
    // A pane loaded from a file (clean) and then edited in its last line.
    void editado(Idioma i, const QByteArray& arquivo, const QString& ultimaLinha) {
        j().w().CarregaArq(i, j().arquivo(dadosIdioma(i).nome + ".txt", arquivo));
        Memo* m = j().mmo(i);
        m->putLine(m->count() - 1, ultimaLinha);
        QVERIFY(j().w().painel(i).FModArq());
    }

private slots:
    void init() {
        m_j.emplace();
        m_titulos.clear();
        connect(&j().w(), &QWidget::windowTitleChanged, &j().w(),
                [this](const QString& t) { m_titulos << t; });
    }
    void cleanup() { m_j.reset(); }

    void ondeVaoAsCopias();
    void soPaineisModificados();
    void painelOculto();
    void pelasBatidasDoRelogio();
    void recuperaCopiasDeUmaQueda_data();
    void recuperaCopiasDeUmaQueda();
    void segundaQuedaOfereceDeNovo_data();
    void segundaQuedaOfereceDeNovo();
    void umaCopiaPorPainel();
};

// Beside the settings file: the fixture's own folder, never the test program's.
void TstBackupJanela::ondeVaoAsCopias() {
    QCOMPARE(QDir::cleanPath(j().w().backup().PastaPrograma()),
             QDir::cleanPath(QFileInfo(j().caminho("Config.ini")).absolutePath()));
    QVERIFY(j().w().backup().PastaPrograma().endsWith(QDir::separator()));
}

// English: edited, written as the editor holds it (Windows-1252, CR LF, no break after a last
// line that has none). Spanish: loaded and untouched. Portuguese: edited down to nothing. The
// copy changes nothing in the window but the caption, which ends plain.
void TstBackupJanela::soPaineisModificados() {
    relogio()->stop();
    intervaloZero();
    editado(Ingles, "A\xE7\xE3o\r\n\tlinha 2 \r\nfim", QStringLiteral("fim é já"));
    j().w().CarregaArq(Espanhol, j().arquivo("sp.txt", "intocado\r\n"));
    j().w().CarregaArq(Portugues, j().arquivo("pt.txt", "apagado\r\n"));
    j().mmo(Portugues)->assignText(QString());
    QVERIFY(j().w().painel(Portugues).FModArq());
    QCOMPARE(j().w().painel(Portugues).count(), 0);
    const QString cabecalho = j().cabecalho(Ingles);
    m_titulos.clear();

    j().w().backup().RelogioTimer();

    QCOMPARE(Janela::ler(copia(Ingles)), QByteArray("A\xE7\xE3o\r\n\tlinha 2 \r\nfim \xE9 j\xE1"));
    QVERIFY(!existe(Espanhol));
    QVERIFY(!existe(Portugues));
    QCOMPARE(m_titulos, (QStringList{Ocupado, Titulo}));
    QVERIFY(j().marcado(Ingles));
    QCOMPARE(j().cabecalho(Ingles), cabecalho);
    QCOMPARE(j().mmo(Ingles)->wholeText(), QStringLiteral("Ação\r\n\tlinha 2 \r\nfim é já"));

    // The next tick writes the pane as it stands then, over the earlier copy.
    j().mmo(Ingles)->putLine(0, QStringLiteral("Início"));
    j().w().backup().RelogioTimer();
    QCOMPARE(Janela::ler(copia(Ingles)), QByteArray("In\xED"
                                                    "cio\r\n\tlinha 2 \r\nfim \xE9 j\xE1"));
}

// The one-pane layout hides the Spanish and Portuguese panes; their unsaved text is copied all
// the same.
void TstBackupJanela::painelOculto() {
    relogio()->stop();
    intervaloZero();
    teste::acaoNomeada(j().w(), "actSeta1AreaTrabalho")->trigger();
    QVERIFY(!j().mmo(Espanhol)->isVisible());
    QVERIFY(!j().mmo(Portugues)->isVisible());
    editado(Portugues, "um\r\ndois\r\n", QStringLiteral("tr\u00EAs"));

    j().w().backup().RelogioTimer();

    QCOMPARE(Janela::ler(copia(Portugues)), QByteArray("um\r\ntr\xEAs\r\n"));
    QVERIFY(!existe(Ingles));
    QVERIFY(!existe(Espanhol));
    QCOMPARE(j().w().windowTitle(), Titulo);
}

// The window's own one-second clock drives the copies; with the option unticked the ticks go
// on but write nothing and never show the backup caption.
void TstBackupJanela::pelasBatidasDoRelogio() {
    QVERIFY(relogio()->isActive());
    QCOMPARE(relogio()->interval(), 1000);
    intervaloZero();
    editado(Espanhol, "uno\r\n", QStringLiteral("dos"));
    QTRY_COMPARE_WITH_TIMEOUT(Janela::ler(copia(Espanhol)), QByteArray("dos\r\n"), 5000);
    QTRY_COMPARE(j().w().windowTitle(), Titulo);
    QVERIFY(m_titulos.contains(Ocupado));

    teste::acaoNomeada(j().w(), "mnuBackupPeriodico")->trigger();
    QVERIFY(!teste::acaoNomeada(j().w(), "mnuBackupPeriodico")->isChecked());
    QVERIFY(QFile::remove(copia(Espanhol)));
    j().mmo(Espanhol)->putLine(0, QStringLiteral("tres"));
    m_titulos.clear();
    const QDateTime antes = j().w().backup().ultimoBackup();
    // Long enough for two ticks; the clock still advances at each of them.
    QTest::qWait(2300);
    QVERIFY(j().w().backup().ultimoBackup() > antes);
    QVERIFY(!existe(Espanhol));
    QVERIFY(!m_titulos.contains(Ocupado));
    QCOMPARE(j().w().windowTitle(), Titulo);
}

// Copies the previous run left (a crash: nothing saved them) are offered at start-up. A chosen
// copy opens into its pane as an unnamed, modified text; one left unticked, or the whole offer
// declined, opens nothing; a copy equal to the file its pane holds is not offered. Nothing is
// deleted either way.
void TstBackupJanela::recuperaCopiasDeUmaQueda_data() {
    QTest::addColumn<bool>("aceita");
    QTest::newRow("recuperar") << true;
    QTest::newRow("ignorar") << false;
}

void TstBackupJanela::recuperaCopiasDeUmaQueda() {
    QFETCH(bool, aceita);
    m_j.reset();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto escreve = [&](const QString& nome, const QByteArray& bytes) {
        QFile f(dir.filePath(nome));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
    };
    escreve("Arq1.backup", "english\r\n");
    escreve("Arq3.backup", "tradu\xE7\xE3o\r\nn\xE3o salva");

    QStringList oferecidas;
    teste::Respostas r;
    r.depois([&](QWidget* m) {
        QCOMPARE(m->objectName(), QStringLiteral("RecuperacaoBox"));
        QCOMPARE(m->windowTitle(), QStringLiteral("Recuperar cópias de segurança?"));
        auto* lista = m->findChild<QListWidget*>(QStringLiteral("lstCopias"));
        QVERIFY(lista);
        for (int k = 0; k < lista->count(); ++k)
            oferecidas << lista->item(k)->text();
        lista->item(0)->setCheckState(Qt::Unchecked); // the English one stays where it is
        m->findChild<QPushButton*>(aceita ? QStringLiteral("btnRecuperar")
                                          : QStringLiteral("btnIgnorar"))
            ->click();
    });
    TfrmPrincipal w(dir.filePath("Config.ini"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_VERIFY(r.todasUsadas());
    QTRY_COMPARE(oferecidas.size(), 2);
    QVERIFY2(oferecidas[0].startsWith(QStringLiteral("Inglês — ")), qPrintable(oferecidas[0]));
    QVERIFY2(oferecidas[1].startsWith(QStringLiteral("Português — ")) &&
                 oferecidas[1].endsWith(QStringLiteral(" — 19 bytes")),
             qPrintable(oferecidas[1]));
    QCOMPARE(r.inesperadas(), 0);

    PainelIdioma& pt = w.painel(Portugues);
    if (aceita) {
        QTRY_COMPARE(pt.mmoArq()->wholeText(), QStringLiteral("tradução\r\nnão salva"));
        QVERIFY(pt.FModArq());
        QVERIFY(!pt.temCaminho());
    } else {
        QCOMPARE(pt.count(), 0);
        QVERIFY(!pt.FModArq());
    }
    QCOMPARE(w.painel(Ingles).count(), 0);
    // Both copies are still there, under their set-aside names.
    const QStringList guardadas =
        QDir(dir.path()).entryList({QStringLiteral("Arq?.backup.*")}, QDir::Files);
    QCOMPARE(guardadas.size(), 2);
}

// Crash, then a second crash within the first minute, before any periodic copy: the texts
// the first start offered are offered again and come back byte for byte, whether they were
// recovered (written into this run's copies at once) or declined (still on offer). A normal
// close afterwards ends the offer.
void TstBackupJanela::segundaQuedaOfereceDeNovo_data() {
    QTest::addColumn<bool>("aceita");
    QTest::newRow("recuperadas") << true;
    QTest::newRow("recusadas") << false;
}

void TstBackupJanela::segundaQuedaOfereceDeNovo() {
    QFETCH(bool, aceita);
    m_j.reset();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray en = "lost words\r\nline two";
    const QByteArray pt = "palavras perdidas\r\nA\xE7\xE3o\r\n";
    teste::gravaArquivo(dir.filePath("Arq1.backup"), en);
    teste::gravaArquivo(dir.filePath("Arq3.backup"), pt);

    // Answers the offer and records the lines it showed.
    const auto responde = [](teste::Respostas& r, bool recuperar, QStringList& linhas) {
        r.depois([recuperar, &linhas](QWidget* m) {
            QCOMPARE(m->objectName(), QStringLiteral("RecuperacaoBox"));
            auto* lista = m->findChild<QListWidget*>(QStringLiteral("lstCopias"));
            QVERIFY(lista);
            for (int k = 0; k < lista->count(); ++k)
                linhas << lista->item(k)->text();
            m->findChild<QPushButton*>(recuperar ? QStringLiteral("btnRecuperar")
                                                 : QStringLiteral("btnIgnorar"))
                ->click();
        });
    };
    const QString config = dir.filePath("Config.ini");
    for (int vez = 1; vez <= 2; ++vez) {
        QStringList linhas;
        teste::Respostas r;
        responde(r, vez == 2 || aceita, linhas);
        auto w = std::make_unique<TfrmPrincipal>(config);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTRY_VERIFY(r.todasUsadas());
        QCOMPARE(r.inesperadas(), 0);
        QCOMPARE(linhas.size(), 2);
        QVERIFY2(linhas[0].startsWith(QStringLiteral("Inglês — ")), qPrintable(linhas[0]));
        QVERIFY2(linhas[1].startsWith(QStringLiteral("Português — ")), qPrintable(linhas[1]));
        if (vez == 2 || aceita) {
            QTRY_COMPARE(w->painel(Portugues).mmoArq()->utf8Text(),
                         QByteArray("palavras perdidas\r\nA\xC3\xA7\xC3\xA3o\r\n"));
            QCOMPARE(w->painel(Ingles).mmoArq()->utf8Text(), en);
            // Already in this run's copies, long before the first periodic one.
            QCOMPARE(Janela::ler(dir.filePath("Arq1.backup")), en);
            QCOMPARE(Janela::ler(dir.filePath("Arq3.backup")), pt);
        }
        if (vez == 2) {
            // Closed normally, answering that nothing is to be saved: nothing is offered then.
            r.caixa(QMessageBox::No);
            QVERIFY(w->close());
            QVERIFY(r.todasUsadas());
            QCOMPARE(r.inesperadas(), 0);
        }
        // The first time, the process dies here: the window goes without closing.
    }
    teste::Respostas nenhuma;
    TfrmPrincipal w(config);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::qWait(200);
    QCOMPARE(nenhuma.inesperadas(), 0);
    QCOMPARE(w.painel(Portugues).count(), 0);
}

// Two copies of the program crashed, each with a Portuguese text: both are offered, the newer
// one ticked; ticking the other unticks it, since a pane takes one text.
void TstBackupJanela::umaCopiaPorPainel() {
    m_j.reset();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-120);
    teste::gravaArquivo(dir.filePath("Arq3.backup"), "the older one");
    {
        QFile f(dir.filePath("Arq3.backup"));
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(antes, QFileDevice::FileModificationTime));
    }
    teste::gravaArquivo(dir.filePath("Arq3-2.backup"), "the newer one");

    teste::Respostas r;
    QList<Qt::CheckState> inicio, depois;
    r.depois([&](QWidget* m) {
        auto* lista = m->findChild<QListWidget*>(QStringLiteral("lstCopias"));
        QVERIFY(lista);
        QCOMPARE(lista->count(), 2);
        int antiga = lista->item(0)->text().endsWith(QStringLiteral(" 13 bytes")) &&
                             lista->item(0)->toolTip().contains(QStringLiteral("Arq3.backup."))
                         ? 0
                         : 1;
        for (int k = 0; k < 2; ++k)
            inicio << lista->item(k == 0 ? antiga : 1 - antiga)->checkState();
        lista->item(antiga)->setCheckState(Qt::Checked);
        for (int k = 0; k < 2; ++k)
            depois << lista->item(k == 0 ? antiga : 1 - antiga)->checkState();
        m->findChild<QPushButton*>(QStringLiteral("btnRecuperar"))->click();
    });
    TfrmPrincipal w(dir.filePath("Config.ini"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_VERIFY(r.todasUsadas());
    // Older first, then newer.
    QCOMPARE(inicio, (QList<Qt::CheckState>{Qt::Unchecked, Qt::Checked}));
    QCOMPARE(depois, (QList<Qt::CheckState>{Qt::Checked, Qt::Unchecked}));
    QTRY_COMPARE(w.painel(Portugues).mmoArq()->wholeText(), QStringLiteral("the older one"));
}

VELARUNE_TESTE_JANELA_MAIN(TstBackupJanela)
#include "tst_backupjanela.moc"
