// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds in the window: each pane and the comparison strip once, as one
// editable text under the pane's name, with its text, caret and selection in characters of the
// text (accented Windows-1252 letters are one character each, two bytes in the editor), right
// deep in a large file as on its first line.
#include <QAccessible>
#include <QTest>

#include "janelateste.h"

using teste::Janela;
using vr::Idioma;
using vr::Memo;
using S = QsciScintillaBase;

namespace {

// Every accessible object of the window, depth first.
QList<QAccessibleInterface*> arvore(QWidget* janela) {
    QList<QAccessibleInterface*> todos;
    QList<QAccessibleInterface*> pilha{QAccessible::queryAccessibleInterface(janela)};
    while (!pilha.isEmpty()) {
        QAccessibleInterface* a = pilha.takeLast();
        todos << a;
        for (int k = a->childCount() - 1; k >= 0; --k)
            if (QAccessibleInterface* f = a->child(k))
                pilha << f;
    }
    return todos;
}

// Real game text: the Brazilian Portuguese sample, as the pane holds it.
QStringList amostra() {
    QFile f(QStringLiteral(VELARUNE_TEST_DATA "/amostra_ptbr.txt"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("no sample text");
    QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    if (linhas.size() < 300 || linhas.join(QString()).toLatin1() == linhas.join(QString()).toUtf8())
        qFatal("the sample text lost its accented letters");
    while (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

} // namespace

class TstAcessibilidade : public QObject {
    Q_OBJECT

private slots:
    // Walking the whole tree from the window, as a screen reader's review does: one object
    // per pane bears its name, the editable text with the pane's text, inside the pane's memo.
    void umTextoPorPainel() {
        Janela j;
        const QStringList pt = amostra();
        j.carrega(vr::Portugues, pt);
        j.carrega(vr::Ingles, QStringList(pt.size(), QStringLiteral("Line")));
        j.carrega(vr::Espanhol, QStringList(pt.size(), QStringLiteral("Línea")));
        const QList<QAccessibleInterface*> todos = arvore(&j.w());
        QList<Memo*> memos{j.faixa()};
        for (Idioma i : vr::Idiomas)
            memos << j.mmo(i);
        for (Memo* m : memos) {
            const QString nome = m->accessibleName();
            QVERIFY(!nome.isEmpty());
            QList<QAccessibleInterface*> chamados;
            for (QAccessibleInterface* a : todos)
                if (a->text(QAccessible::Name) == nome && a->role() != QAccessible::StaticText)
                    chamados << a;
            QCOMPARE(chamados.size(), 1);
            QAccessibleInterface* e = chamados.first();
            QCOMPARE(e->role(), QAccessible::EditableText);
            QVERIFY(e->textInterface());
            QCOMPARE(e->textInterface()->text(0, e->textInterface()->characterCount()),
                     m->wholeText());
            QCOMPARE(e->parent(), QAccessible::queryAccessibleInterface(m));
            // The memo around it holds no second copy of the text.
            QVERIFY(!QAccessible::queryAccessibleInterface(m)->textInterface());
        }
    }

    // Caret, selection and the text around them as a screen reader asks for them, in
    // characters, with the editor's caret put there by its own byte position.
    void caretESelecaoEmCaracteres_data() {
        QTest::addColumn<int>("linha");
        QTest::addColumn<int>("coluna");
        QTest::addColumn<int>("selecionados"); // characters selected after the caret
        QTest::newRow("line 10") << 10 << 3 << 0;
        QTest::newRow("deep in the file") << 150'007 << 12 << 0;
        QTest::newRow("selection across lines, deep") << 199'000 << 2 << 40;
        QTest::newRow("last line") << -1 << 0 << 0;
    }
    void caretESelecaoEmCaracteres() {
        QFETCH(int, linha);
        QFETCH(int, coluna);
        QFETCH(int, selecionados);
        Janela j;
        // 200,000 lines of game text, with accented letters all through it.
        const QStringList base = amostra();
        QStringList linhas;
        while (linhas.size() < 200'000)
            linhas << base;
        const QString texto = linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        Memo* m = j.mmo(vr::Portugues);
        m->assignText(texto);
        if (linha < 0)
            linha = int(linhas.size()); // the empty line after the final break
        // Where the line starts, in characters and in the editor's bytes, counted here from
        // the text itself.
        qint64 caractere = 0, bytes = 0;
        for (int k = 0; k < linha; ++k) {
            caractere += linhas[k].size() + 2;
            bytes += linhas[k].toUtf8().size() + 2;
        }
        const QString daLinha = linha < linhas.size() ? linhas[linha] : QString();
        coluna = std::min<int>(coluna, int(daLinha.size()));
        caractere += coluna;
        bytes += daLinha.left(coluna).toUtf8().size();
        const qint64 ancora = caractere + selecionados;
        const qint64 bytesAncora = bytes + texto.mid(caractere, selecionados).toUtf8().size();
        QsciScintilla& e = vr::editorBruto(*m);
        e.SendScintilla(S::SCI_SETSEL, (unsigned long)bytesAncora, long(bytes));

        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(m)->child(0);
        QAccessibleTextInterface* t = a->textInterface();
        QCOMPARE(t->characterCount(), int(texto.size()));
        QCOMPARE(t->cursorPosition(), int(caractere));
        QCOMPARE(t->text(int(caractere), int(caractere) + 30), texto.mid(caractere, 30));
        int ini = -1, fim = -1;
        QCOMPARE(t->textAtOffset(int(caractere), QAccessible::LineBoundary, &ini, &fim),
                 linha < linhas.size() ? daLinha + QStringLiteral("\r\n") : QString());
        if (linha < linhas.size()) {
            QCOMPARE(ini, int(caractere) - coluna);
            QCOMPARE(t->textBeforeOffset(int(caractere), QAccessible::LineBoundary, &ini, &fim),
                     linhas[linha - 1] + QStringLiteral("\r\n"));
            QCOMPARE(fim, int(caractere) - coluna);
            // The word the caret is in, read from its line only.
            const QString palavra =
                t->textAtOffset(int(caractere), QAccessible::WordBoundary, &ini, &fim);
            QVERIFY(ini <= caractere && caractere < fim);
            QCOMPARE(palavra, texto.mid(ini, fim - ini));
        }
        QCOMPARE(t->selectionCount(), selecionados > 0 ? 1 : 0);
        if (selecionados > 0) {
            t->selection(0, &ini, &fim);
            QCOMPARE(std::make_pair(ini, fim), std::make_pair(int(caractere), int(ancora)));
            QCOMPARE(t->text(ini, fim), texto.mid(caractere, selecionados));
        }
        // Put back through the interface: the editor's own caret lands on the same byte.
        t->setCursorPosition(int(caractere) + 1);
        QCOMPARE(e.SendScintilla(S::SCI_GETCURRENTPOS),
                 long(bytes + texto.mid(caractere, 1).toUtf8().size()));
        // The character is drawn where the editor draws it.
        if (linha < linhas.size()) {
            e.SendScintilla(S::SCI_SCROLLCARET);
            const QRect r = t->characterRect(int(caractere) + 1);
            QCOMPARE(t->offsetAtPoint(r.center()), int(caractere) + 1);
        }
        for (Idioma i : vr::Idiomas)
            j.w().painel(i).SetModArq(false);
    }
};

VELARUNE_TESTE_JANELA_MAIN(TstAcessibilidade)
#include "tst_acessibilidade.moc"
