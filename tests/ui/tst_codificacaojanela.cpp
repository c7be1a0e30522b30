// SPDX-License-Identifier: GPL-3.0-or-later
// A pane keeps its file's own encoding: UTF-8 and UTF-16 files of real game text open showing
// their accents, take any character, and save back byte for byte outside the lines edited,
// while a Windows-1252 companion beside them keeps to its code page. The strip, the copies
// of the periodic backup and their recovery, and "Reabrir com a codificação…" follow the
// pane's encoding.
#include <QAccessible>
#include <QClipboard>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QStringConverter>
#include <QTest>

#include <QSignalSpy>
#include <QStatusBar>

#include "core/memory/armazemsqlite.h"
#include "core/text/arquivopainel.h"
#include "core/text/codificacao.h"
#include "janelateste.h"
#include "ui/memory/memoriatraducao.h"
#include "ui/services/servicobackup.h"

using namespace vr;
using namespace vr::codificacao;
using namespace Qt::StringLiterals;
using teste::Janela;

Q_DECLARE_METATYPE(vr::codificacao::Codificacao)

namespace {

const QString Wesnoth = QStringLiteral(VELARUNE_TEST_DATA "/jogos/wesnoth_BR.txt");
const QString WesnothUtf8 = QStringLiteral(VELARUNE_TEST_DATA "/jogos/wesnoth_utf8_BR.txt");
const QString WesnothIngles = QStringLiteral(VELARUNE_TEST_DATA "/jogos/wesnoth_EN.txt");

// The real game lines (UTF-8, LF) in the encoding and line ends asked for.
QByteArray emCodificacao(const QString& texto, Codificacao c) {
    switch (c) {
    case Codificacao::Utf8:
        return texto.toUtf8();
    case Codificacao::Utf8Bom:
        return "\xEF\xBB\xBF"_ba + texto.toUtf8();
    case Codificacao::Utf16LE:
    case Codificacao::Utf16BE: {
        QStringEncoder e(c == Codificacao::Utf16BE ? QStringConverter::Utf16BE
                                                   : QStringConverter::Utf16LE,
                         QStringConverter::Flag::WriteBom);
        return e.encode(texto);
    }
    case Codificacao::Windows1252:
        break;
    }
    return {};
}

// Types the text as keys would, at the caret.
void digita(QWidget* m, const QString& texto) {
    // One key per character: a surrogate pair is one character.
    for (const char32_t ch : texto.toUcs4()) {
        QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUcs4(&ch, 1));
        QApplication::sendEvent(m, &tecla);
    }
}

// The first line holding an accented letter: where a wrong decoding shows.
int linhaComAcento(const Memo* m) {
    for (int n = 0; n < m->count(); ++n)
        if (m->getLine(n).contains(u'ç'))
            return n;
    return -1;
}

} // namespace

class TstCodificacaoJanela : public QObject {
    Q_OBJECT

    std::optional<Janela> m_j;
    Janela& j() { return *m_j; }

private slots:
    void init() { m_j.emplace(); }
    void cleanup() { m_j.reset(); }

    void abreEditaSalva_data();
    void abreEditaSalva();
    void faixaSegueCadaPainel();
    void reabreComOutraCodificacao();
    void copiaDeSegurancaNaCodificacao();
    void recuperaCopiaNaCodificacao();
    void memoriaGuardaOTextoDoArquivo();
    void substituicaoAceitaQualquerTexto();
    void reescritaGuardaFeffInicial();
    void avisaSequenciasInvalidas();
    void reaberturaAoIniciarGuardaAEscolha();
    void copiaLinhaNaCodificacaoDoPortugues_data();
    void copiaLinhaNaCodificacaoDoPortugues();
};

void TstCodificacaoJanela::abreEditaSalva_data() {
    QTest::addColumn<Codificacao>("codificacao");
    QTest::addColumn<bool>("crlf");
    QTest::addColumn<QString>("nome");
    QTest::newRow("UTF-8, LF") << Codificacao::Utf8 << false << u"UTF-8"_s;
    QTest::newRow("UTF-8 with its mark, LF") << Codificacao::Utf8Bom << false << u"UTF-8 com BOM"_s;
    QTest::newRow("UTF-8 with its mark, CR LF")
        << Codificacao::Utf8Bom << true << u"UTF-8 com BOM"_s;
    QTest::newRow("UTF-16 LE, CR LF") << Codificacao::Utf16LE << true << u"UTF-16 LE"_s;
    QTest::newRow("UTF-16 BE, LF") << Codificacao::Utf16BE << false << u"UTF-16 BE"_s;
}

void TstCodificacaoJanela::abreEditaSalva() {
    QFETCH(Codificacao, codificacao);
    QFETCH(bool, crlf);
    QFETCH(QString, nome);
    QString texto = QString::fromUtf8(teste::lerArquivo(WesnothUtf8));
    if (crlf)
        texto.replace(u"\n"_s, u"\r\n"_s);
    const QByteArray original = emCodificacao(texto, codificacao);
    const QString pt = j().arquivo(u"wesnoth_BR.txt"_s, original);
    const QString en = j().arquivo(u"wesnoth_EN.txt"_s, teste::lerArquivo(WesnothIngles));
    j().w().CarregaArq(Portugues, pt);
    j().w().CarregaArq(Ingles, en);

    // Shown as the Windows-1252 file of the same lines shows, the encoding in the header.
    Memo* m = j().mmo(Portugues);
    QCOMPARE(m->utf8Text(), arquivopainel::toEditorText(teste::lerArquivo(Wesnoth)));
    const PainelIdioma& p = j().w().painel(Portugues);
    QCOMPARE(p.lblCodificacaoArq()->text(), nome);
    QVERIFY(p.lblCodificacaoArq()->isVisibleTo(&j().w()));
    QAccessibleInterface* rotulo = QAccessible::queryAccessibleInterface(p.lblCodificacaoArq());
    QVERIFY(rotulo);
    QCOMPARE(rotulo->text(QAccessible::Name), u"Codificação: "_s + nome);
    QCOMPARE(j().w().painel(Ingles).lblCodificacaoArq()->text(), u"Windows-1252"_s);
    // An empty pane has no encoding to show.
    QVERIFY(!j().w().painel(Espanhol).lblCodificacaoArq()->isVisibleTo(&j().w()));

    // Characters beyond Windows-1252 typed into a line of each pane: the Portuguese file takes
    // them, the English companion gets the '?' its file holds.
    const int n = linhaComAcento(m);
    QVERIFY(n > 0);
    j().foca(m, n, 0);
    digita(m, u"“中”— "_s);
    // Characters beyond the Basic Multilingual Plane come from the input method.
    QInputMethodEvent composto;
    composto.setCommitString(u"😀"_s);
    QApplication::sendEvent(m, &composto);
    QVERIFY2(m->getLine(n).startsWith(u"“中”— 😀"_s), qPrintable(m->getLine(n)));
    Memo* ingles = j().mmo(Ingles);
    j().foca(ingles, 0, 0);
    digita(ingles, u"中€"_s);
    QVERIFY(ingles->getLine(0).startsWith(u"?€"_s));

    QVERIFY(j().w().painel(Portugues).Salva());
    const QByteArray gravado = teste::lerArquivo(pt);
    QStringList linhas = texto.split(crlf ? u"\r\n"_s : u"\n"_s);
    linhas[n].prepend(u"“中”— 😀"_s);
    QCOMPARE(gravado, emCodificacao(linhas.join(crlf ? u"\r\n"_s : u"\n"_s), codificacao));
    // The English file, not saved, is untouched; saved, it is Windows-1252 as ever.
    QVERIFY(j().w().painel(Ingles).Salva());
    QVERIFY(teste::lerArquivo(en).startsWith("?\x80"));
}

// Each line of the strip holds what its own pane's file can.
void TstCodificacaoJanela::faixaSegueCadaPainel() {
    const QString pt = j().arquivo(u"pt.txt"_s, "A\xC3\xA7o\nFim\n"_ba);
    j().w().CarregaArq(Portugues, pt);
    j().carrega(Ingles, {u"Steel"_s, u"End"_s});
    Memo* faixa = j().faixa();
    QCOMPARE(faixa->getLine(Portugues), u"Aço"_s);

    j().foca(faixa, Portugues, 3);
    digita(faixa, u" 中"_s);
    QTRY_COMPARE(j().mmo(Portugues)->getLine(0), u"Aço 中"_s);
    j().foca(faixa, Ingles, 5);
    digita(faixa, u" 中"_s);
    QTRY_COMPARE(j().mmo(Ingles)->getLine(0), u"Steel ?"_s);
    QCOMPARE(faixa->getLine(Ingles), u"Steel ?"_s);
    // Pasted text too, line by line.
    QApplication::clipboard()->setText(u"中"_s);
    j().foca(faixa, Portugues, 0);
    faixa->paste();
    QTRY_COMPARE(j().mmo(Portugues)->getLine(0), u"中Aço 中"_s);
    j().foca(faixa, Ingles, 0);
    faixa->paste();
    QTRY_COMPARE(j().mmo(Ingles)->getLine(0), u"?Steel ?"_s);

    QVERIFY(j().w().painel(Portugues).Salva());
    QCOMPARE(teste::lerArquivo(pt), "\xE4\xB8\xAD"
                                    "A\xC3\xA7o \xE4\xB8\xAD\nFim\n"_ba);
}

// A Windows-1252 file the guess took for UTF-8 (its bytes happen to be valid UTF-8), read again
// as Windows-1252 from the Painel menu; the modified pane is asked about first.
void TstCodificacaoJanela::reabreComOutraCodificacao() {
    const QByteArray bytes = "Pr\xC3\xA9via\r\nFim\r\n"_ba;
    const QString pt = j().arquivo(u"pt.txt"_s, bytes);
    j().w().CarregaArq(Portugues, pt);
    PainelIdioma& p = j().w().painel(Portugues);
    QCOMPARE(p.lblCodificacaoArq()->text(), u"UTF-8"_s);
    Memo* m = j().mmo(Portugues);
    j().foca(m, 1, 3);
    digita(m, u"!"_s);
    QVERIFY(p.FModArq());

    QAction* reabre = teste::acaoNomeada(j().w(), u"actReabreCodificacao"_s);
    QVERIFY(teste::menuNomeado(j().w(), u"mnuPainel"_s)
                ->findChild<QAction*>(u"mnuReabreCodificacao"_s));
    QStringList oferecidas;
    const auto escolhe = [&](const QString& nome) {
        return [&oferecidas, nome](QWidget* w) {
            auto* d = qobject_cast<QInputDialog*>(w);
            QVERIFY(d);
            oferecidas = d->comboBoxItems();
            d->setTextValue(nome);
            d->accept();
        };
    };
    {
        // Cancelled at the question: nothing read, the edit kept.
        teste::Respostas r;
        r.caixa(QMessageBox::Cancel);
        reabre->trigger();
        QTRY_VERIFY(r.todasUsadas());
        QCOMPARE(m->getLine(1), u"Fim!"_s);
        QCOMPARE(p.lblCodificacaoArq()->text(), u"UTF-8"_s);
    }
    QVERIFY(oferecidas.isEmpty()); // no choice offered once the question was cancelled
    {
        teste::Respostas r;
        r.caixa(QMessageBox::Discard).depois(escolhe(u"Windows-1252"_s));
        reabre->trigger();
        QTRY_VERIFY(r.todasUsadas());
    }
    QCOMPARE(oferecidas, (QStringList{u"Windows-1252"_s, u"UTF-8"_s, u"UTF-8 com BOM"_s,
                                      u"UTF-16 LE"_s, u"UTF-16 BE"_s}));
    QCOMPARE(m->getLine(0), u"PrÃ©via"_s);
    QCOMPARE(p.lblCodificacaoArq()->text(), u"Windows-1252"_s);
    QVERIFY(!p.FModArq());
    QCOMPARE(m->lineFromChar(-1), 1); // still on the line the translator was on
    // Saved as Windows-1252: the very bytes it was read from.
    m->putLine(1, u"Fim"_s);
    QVERIFY(p.Salva());
    QCOMPARE(teste::lerArquivo(pt), bytes);
    // Another program changes the file: it is read again in the encoding chosen.
    teste::gravaArquivo(pt, bytes + "Mais\r\n"_ba);
    QTRY_COMPARE(m->count(), 3);
    QCOMPARE(m->getLine(0), u"PrÃ©via"_s);
    QCOMPARE(p.lblCodificacaoArq()->text(), u"Windows-1252"_s);
    // Opened anew, the file's encoding is found again.
    j().w().CarregaArq(Portugues, pt);
    QCOMPARE(m->getLine(0), u"Prévia"_s);
}

// The periodic copy of a UTF-8 pane is written as its file is: LF ends, the characters beyond
// Windows-1252 kept.
void TstCodificacaoJanela::copiaDeSegurancaNaCodificacao() {
    j().w().ArquivoConfig().WriteInteger(u"Config"_s, u"TempoBackupPeriodico"_s, 0);
    const QString pt = j().arquivo(u"pt.txt"_s, "A\xC3\xA7o\nFim\n"_ba);
    j().w().CarregaArq(Portugues, pt);
    j().mmo(Portugues)->putLine(1, u"Fim 中"_s);
    j().w().backup().RelogioTimer();
    QCOMPARE(teste::lerArquivo(j().caminho(u"Arq3.backup"_s)), "A\xC3\xA7o\nFim \xE4\xB8\xAD\n"_ba);
}

// A copy a crash left behind in UTF-16 opens as the text it holds, and a save writes it in that
// encoding again.
void TstCodificacaoJanela::recuperaCopiaNaCodificacao() {
    m_j.reset();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray copia = emCodificacao(u"Aço 中\nFim\n"_s, Codificacao::Utf16LE);
    teste::gravaArquivo(dir.filePath(u"Arq3.backup"_s), copia);
    teste::Respostas r;
    r.depois([](QWidget* m) {
        QCOMPARE(m->objectName(), u"RecuperacaoBox"_s);
        m->findChild<QPushButton*>(u"btnRecuperar"_s)->click();
    });
    TfrmPrincipal w(dir.filePath(u"Config.ini"_s));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_VERIFY(r.todasUsadas());
    PainelIdioma& p = w.painel(Portugues);
    QTRY_COMPARE(p.mmoArq()->getLine(0), u"Aço 中"_s);
    QCOMPARE(p.lblCodificacaoArq()->text(), u"UTF-16 LE"_s);
    QVERIFY(p.SalvaComo(dir.filePath(u"pt.txt"_s)));
    QCOMPARE(teste::lerArquivo(dir.filePath(u"pt.txt"_s)), copia);
}

// The memory stores, after a save, the lines the file was written with, read back in its own
// encoding.
void TstCodificacaoJanela::memoriaGuardaOTextoDoArquivo() {
    teste::acaoNomeada(j().w(), u"mnuGuardaMemoria"_s)->trigger();
    j().carrega(Ingles, {u"Steel"_s, u"End"_s}, u"cap_EN.txt"_s);
    j().w().CarregaArq(Portugues, j().arquivo(u"cap_BR.txt"_s, "\xEF\xBB\xBF"
                                                               "A\xC3\xA7o\nFim\n"_ba));
    j().mmo(Portugues)->putLine(1, u"Fim — 中"_s);
    j().foca(j().mmo(Portugues), 1, 0);
    QSignalSpy gravado(&j().w().memoria(), &MemoriaTraducao::gravado);
    teste::acaoNomeada(j().w(), u"actSalvarArquivo"_s)->trigger();
    QVERIFY(!j().w().painel(Portugues).FModArq());
    QVERIFY(gravado.size() > 0 || gravado.wait(10000));
    memoria::ArmazemSqlite a(j().w().memoria().caminho());
    QStringList pares;
    a.percorre([&](const memoria::Par& p) {
        pares << p.ingles + u'|' + p.traducao;
        return true;
    });
    pares.sort();
    QCOMPARE(pares, (QStringList{u"End|Fim — 中"_s, u"Steel|Aço"_s}));
}

// The substitution bar's boxes hold what the Portuguese file can: any text for a UTF-8 file,
// Windows-1252 for the others.
void TstCodificacaoJanela::substituicaoAceitaQualquerTexto() {
    teste::acaoNomeada(j().w(), u"actSubstituicao"_s)->trigger();
    auto* original = j().w().findChild<QLineEdit*>(u"edtOriginal"_s);
    auto* nova = j().w().findChild<QLineEdit*>(u"edtNovaPalavra"_s);
    QVERIFY(original && nova);
    j().carrega(Portugues, {u"Aco"_s});
    nova->setFocus();
    digita(nova, u"中"_s);
    QCOMPARE(nova->text(), u"?"_s);
    nova->clear();

    j().w().CarregaArq(Portugues, j().arquivo(u"pt.txt"_s, "A\xC3\xA7o \xC3\xA7\n"_ba));
    original->setText(u"ç"_s);
    digita(nova, u"中"_s);
    QCOMPARE(nova->text(), u"中"_s);
    teste::Respostas r;
    r.caixa();
    j().w().findChild<QPushButton*>(u"btnSubstituir"_s)->click();
    QTRY_VERIFY(r.todasUsadas());
    QCOMPARE(j().mmo(Portugues)->getLine(0), u"A中o 中"_s);
}

// A whole-text rewrite (the substitution bar, the sort) keeps a U+FEFF the text starts with: a
// file with its mark twice saves as it was, but for the words replaced.
void TstCodificacaoJanela::reescritaGuardaFeffInicial() {
    const QByteArray bytes = "\xEF\xBB\xBF\xEF\xBB\xBF"
                             "Espada\nA\xC3\xA7o\n"_ba;
    const QString pt = j().arquivo(u"pt.txt"_s, bytes);
    j().w().CarregaArq(Portugues, pt);
    QCOMPARE(j().mmo(Portugues)->getLine(0), u"\uFEFFEspada"_s);
    teste::acaoNomeada(j().w(), u"actSubstituicao"_s)->trigger();
    j().w().findChild<QLineEdit*>(u"edtOriginal"_s)->setText(u"Aço"_s);
    j().w().findChild<QLineEdit*>(u"edtNovaPalavra"_s)->setText(u"Ferro"_s);
    teste::Respostas r;
    r.caixa();
    j().w().findChild<QPushButton*>(u"btnSubstituir"_s)->click();
    QTRY_VERIFY(r.todasUsadas());
    QVERIFY(j().w().painel(Portugues).Salva());
    QCOMPARE(teste::lerArquivo(pt), "\xEF\xBB\xBF\xEF\xBB\xBF"
                                    "Espada\nFerro\n"_ba);
}

// A source line copied into the Portuguese pane (Ctrl+B) keeps what the Portuguese file holds.
void TstCodificacaoJanela::copiaLinhaNaCodificacaoDoPortugues_data() {
    QTest::addColumn<QByteArray>("portugues");
    QTest::addColumn<QString>("copiada");
    QTest::newRow("into a UTF-8 file") << "A\xC3\xA7o\n"_ba << u"Steel 中"_s;
    QTest::newRow("into a Windows-1252 file") << "A\xE7o\r\n"_ba << u"Steel ?"_s;
}

void TstCodificacaoJanela::copiaLinhaNaCodificacaoDoPortugues() {
    QFETCH(QByteArray, portugues);
    QFETCH(QString, copiada);
    teste::acaoNomeada(j().w(), u"mnuCopiaLinhaOrigem"_s)->trigger();
    j().w().CarregaArq(Ingles, j().arquivo(u"en.txt"_s, "Steel \xE4\xB8\xAD\n"_ba));
    j().w().CarregaArq(Portugues, j().arquivo(u"pt.txt"_s, portugues));
    QCOMPARE(j().mmo(Ingles)->getLine(0), u"Steel 中"_s);
    j().foca(j().mmo(Portugues), 0, 0);
    teste::acaoNomeada(j().w(), u"actCopiaIngles"_s)->trigger();
    QCOMPARE(j().mmo(Portugues)->getLine(0), copiada);
}

// A file with the UTF-8 mark that breaks UTF-8 opens as UTF-8, and the status bar says how many
// sequences were shown as U+FFFD and where to read it otherwise.
void TstCodificacaoJanela::avisaSequenciasInvalidas() {
    teste::acaoNomeada(j().w(), u"mnuMostraBarraEstado"_s)->trigger();
    j().w().CarregaArq(Portugues, j().arquivo(u"pt.txt"_s, "\xEF\xBB\xBF"
                                                           "A\xE7o\nAl\xE9m\n"_ba));
    QCOMPARE(j().mmo(Portugues)->getLine(0), u"A\uFFFDo"_s);
    auto* barra = j().w().findChild<QStatusBar*>();
    QVERIFY(barra);
    QCOMPARE(barra->currentMessage(),
             u"O arquivo do painel português tem 2 trechos inválidos em UTF-8 com BOM: eles "
             u"aparecem como \uFFFD e serão salvos assim. Se os acentos estiverem errados, use "
             u"Painel > Reabrir com a codificação."_s);
}

// With reopening at start on, the next start reads the file in the encoding the translator
// chose for it; a file whose encoding was found is found again.
void TstCodificacaoJanela::reaberturaAoIniciarGuardaAEscolha() {
    m_j.reset();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString config = dir.filePath(u"Config.ini"_s);
    const QString pt = dir.filePath(u"Jogo_BR.txt"_s);
    const QString en = dir.filePath(u"Jogo_EN.txt"_s);
    teste::gravaArquivo(pt, "Pr\xC3\xA9via\r\n"_ba);
    teste::gravaArquivo(en, "Pr\xC3\xA9via\r\n"_ba);
    {
        auto w = teste::abreJanela(config);
        QVERIFY(w);
        teste::acaoNomeada(*w, u"mnuReabrirArquivos"_s)->trigger();
        w->CarregaArq(Ingles, en);
        w->CarregaArq(Portugues, pt, Codificacao::Windows1252);
        w->close();
    }
    auto w = teste::abreJanela(config);
    QVERIFY(w);
    QTRY_COMPARE(w->painel(Portugues).mmoArq()->getLine(0), u"PrÃ©via"_s);
    QCOMPARE(w->painel(Portugues).lblCodificacaoArq()->text(), u"Windows-1252"_s);
    QCOMPARE(w->painel(Ingles).mmoArq()->getLine(0), u"Prévia"_s);
    QCOMPARE(w->painel(Ingles).lblCodificacaoArq()->text(), u"UTF-8"_s);
}

QTEST_MAIN(TstCodificacaoJanela)
#include "tst_codificacaojanela.moc"
