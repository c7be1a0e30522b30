// SPDX-License-Identifier: GPL-3.0-or-later
// Which of the copies set aside at start-up are offered back: those that hold something the
// panes do not already show, one per readable copy, in the order of the languages.
#include "core/services/recuperacao.h"

#include "arquivosteste.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace vr;

namespace {

using Copias = QList<QPair<QString, QByteArray>>;
using Escritas = QList<QPair<int, int>>; // language index, minutes after a start

} // namespace

class tst_Recuperacao : public QObject {
    Q_OBJECT

private slots:
    void levanta_data();
    void levanta();
    void descricao();
    void marcadasDeInicio_data();
    void marcadasDeInicio();
};

void tst_Recuperacao::levanta_data() {
    // Copies by name and content ("<dir>" makes a folder of that name: it cannot be read); the
    // files the panes opened, by language index (empty: no file; "<missing>": a path to
    // nothing); what is offered, as file names; how many errors.
    QTest::addColumn<Copias>("copias");
    QTest::addColumn<QList<QByteArray>>("arquivos");
    QTest::addColumn<QStringList>("oferecidas");
    QTest::addColumn<int>("erros");
    QTest::addColumn<QStringList>("iguais"); // left out as already in the pane's file

    const QString s = u".2026-12-16_103000"_s;
    QTest::newRow("no file open: every copy")
        << Copias{{"Arq3.backup" + s, "pt"}, {"Arq1.backup" + s, "en"}}
        << QList<QByteArray>{{}, {}, {}} << QStringList{"Arq1.backup" + s, "Arq3.backup" + s} << 0
        << QStringList{};
    QTest::newRow("the same bytes as the open file: not offered")
        << Copias{{"Arq1.backup" + s, "a\r\nb"}, {"Arq3.backup" + s, "x\r\ny"}}
        << QList<QByteArray>{"a\r\nb", {}, "x\r\nY"} << QStringList{"Arq3.backup" + s} << 0
        << QStringList{"Arq1.backup" + s};
    QTest::newRow("an open file that is gone does not hide the copy")
        << Copias{{"Arq2.backup" + s, "es"}} << QList<QByteArray>{{}, "<missing>", {}}
        << QStringList{"Arq2.backup" + s} << 0 << QStringList{};
    QTest::newRow("an unreadable copy is told and skipped")
        << Copias{{"Arq1.backup" + s, "<dir>"}, {"Arq2.backup" + s, "es"}}
        << QList<QByteArray>{{}, {}, {}} << QStringList{"Arq2.backup" + s} << 1 << QStringList{};
    QTest::newRow("a name of no pane")
        << Copias{{"Arq4.backup" + s, "??"}, {"Arq1.backupX", "??"}}
        << QList<QByteArray>{{}, {}, {}} << QStringList{} << 0 << QStringList{};
}

void tst_Recuperacao::levanta() {
    QFETCH(Copias, copias);
    QFETCH(QList<QByteArray>, arquivos);
    QFETCH(QStringList, oferecidas);
    QFETCH(int, erros);
    QFETCH(QStringList, iguais);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList separados;
    for (const auto& [nome, bytes] : copias) {
        const QString caminho = dir.filePath(nome);
        if (bytes == "<dir>")
            QVERIFY(QDir().mkdir(caminho));
        else
            teste::gravaArquivo(caminho, bytes);
        separados << caminho;
    }
    QStringList abertos;
    for (int i = 0; i < 3; ++i) {
        QString caminho;
        if (arquivos[i] == "<missing>")
            caminho = dir.filePath(u"sumiu.txt"_s);
        else if (!arquivos[i].isNull()) {
            caminho = dir.filePath(u"aberto%1.txt"_s.arg(i));
            teste::gravaArquivo(caminho, arquivos[i]);
        }
        abertos << caminho;
    }

    const recuperacao::Levantamento l =
        recuperacao::levanta(separados, [&](Idioma i) { return abertos[i]; });
    QStringList nomes;
    for (const recuperacao::Copia& c : l.copias) {
        nomes << QFileInfo(c.caminho).fileName();
        QCOMPARE(recuperacao::idiomaDaCopia(c.caminho), std::optional<Idioma>(c.idioma));
        QCOMPARE(c.tamanho, QFileInfo(c.caminho).size());
    }
    QCOMPARE(nomes, oferecidas);
    QStringList jaNoArquivo;
    for (const QString& c : l.jaNoArquivo)
        jaNoArquivo << QFileInfo(c).fileName();
    QCOMPARE(jaNoArquivo, iguais);
    QCOMPARE(l.erros.size(), erros);
    for (const QString& e : l.erros)
        QVERIFY2(e.startsWith(u"Cannot open file \""_s), qPrintable(e));
}

void tst_Recuperacao::descricao() {
    const recuperacao::Copia c{Portugues, u"/x/Arq3.backup.2026-12-16_103000"_s,
                               QDateTime(QDate(2026, 12, 16), QTime(10, 30, 5)), 1234567};
    QCOMPARE(recuperacao::descricao(c), u"Português — 16/12/2026 10:30:05 — 1.234.567 bytes"_s);
}

void tst_Recuperacao::marcadasDeInicio_data() {
    // Copies by language index and minutes after a start; panes holding text; what is ticked.
    QTest::addColumn<Escritas>("copias");
    QTest::addColumn<QList<bool>>("ocupados");
    QTest::addColumn<QList<bool>>("marcadas");

    QTest::newRow("one per free pane: all")
        << Escritas{{0, 1}, {2, 1}} << QList<bool>{false, false, false} << QList<bool>{true, true};
    // Two copies of the program crashed, each with a Portuguese text.
    QTest::newRow("two for one pane: the newer")
        << Escritas{{2, 5}, {2, 9}, {2, 7}} << QList<bool>{false, false, false}
        << QList<bool>{false, true, false};
    QTest::newRow("a pane holding text: none of its own")
        << Escritas{{0, 1}, {1, 1}, {1, 2}} << QList<bool>{false, true, false}
        << QList<bool>{true, false, false};
}

// A pane takes one text: at most one copy per language starts ticked, the newest, and none for
// a pane that already holds text.
void tst_Recuperacao::marcadasDeInicio() {
    QFETCH(Escritas, copias);
    QFETCH(QList<bool>, ocupados);
    QFETCH(QList<bool>, marcadas);
    const QDateTime inicio(QDate(2026, 12, 16), QTime(10, 0, 0));
    QList<recuperacao::Copia> lista;
    for (const auto& [idioma, minutos] : copias)
        lista.append(recuperacao::Copia{Idioma(idioma), u"/x/c%1"_s.arg(lista.size()),
                                        inicio.addSecs(minutos * 60), 1});
    QCOMPARE(recuperacao::marcadasDeInicio(lista, [&](Idioma i) { return ocupados[i]; }), marcadas);
}

QTEST_GUILESS_MAIN(tst_Recuperacao)
#include "tst_recuperacao.moc"
