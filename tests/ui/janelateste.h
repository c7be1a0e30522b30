// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real main window in a test: a private settings file, panes filled from files on disk,
// clicks at a line and column of an editor, and an answerer for the modal boxes and dialogs
// that commands open.

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <Qsci/qsciscintilla.h>

#include <deque>
#include <functional>
#include <memory>

#include "ui/app/frmprincipal.h"
#include "ui/panes/painelidioma.h"
#include "ui/sync/sincroniapaineis.h"
#include "ui/tools/barrasubstituicao.h"
#include "ui/platform/memo.h"
#include "arquivosteste.h"
#include "ui/platform/memobruto.h"

namespace teste {

// A dark desktop theme, as the dark-theme checks set it for the whole application.
inline QPalette paletaEscura() {
    QPalette p;
    const QColor fundo(45, 45, 48), base(30, 30, 30), texto(230, 230, 230);
    for (auto grupo : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(grupo, QPalette::Window, fundo);
        p.setColor(grupo, QPalette::WindowText, texto);
        p.setColor(grupo, QPalette::Base, base);
        p.setColor(grupo, QPalette::AlternateBase, fundo);
        p.setColor(grupo, QPalette::Text, texto);
        p.setColor(grupo, QPalette::Button, fundo);
        p.setColor(grupo, QPalette::ButtonText, texto);
        p.setColor(grupo, QPalette::Highlight, QColor(38, 79, 120));
        p.setColor(grupo, QPalette::HighlightedText, Qt::white);
    }
    return p;
}

using vr::Idioma;
using vr::Memo;

// The settings file as after the first start: there, even if empty (a window made with no
// settings file says where the translator's aids are, on a bar of its own for a while).
inline const QString& jaIniciado(const QString& config) {
    if (!QFileInfo::exists(config)) {
        QFile f(config);
        if (f.open(QIODevice::WriteOnly))
            f.close();
    }
    return config;
}

// A window over the given settings file, shown; null when it never shows. Tests that need a
// window of their own (one closed and opened again over the same settings) take it from here.
inline std::unique_ptr<vr::TfrmPrincipal> abreJanela(const QString& config) {
    auto w = std::make_unique<vr::TfrmPrincipal>(jaIniciado(config));
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        return nullptr;
    return w;
}

// A command or menu entry of the window, found by its name as the user's tools find it; a
// missing one ends the test at once.
inline QAction* acaoNomeada(QObject& janela, const QString& nome) {
    auto* a = janela.findChild<QAction*>(nome);
    if (!a)
        qFatal("no command named %s", qPrintable(nome));
    return a;
}
inline QMenu* menuNomeado(QObject& janela, const QString& nome) {
    auto* m = janela.findChild<QMenu*>(nome);
    if (!m)
        qFatal("no menu named %s", qPrintable(nome));
    return m;
}

class Janela {
public:
    Janela()
        : m_w(std::make_unique<vr::TfrmPrincipal>(jaIniciado(m_dir.filePath("Config.ini")))) {
        m_w->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_w.get()));
        m_w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_w.get()));
    }

    vr::TfrmPrincipal& w() { return *m_w; }
    Memo* mmo(Idioma i) { return m_w->painel(i).mmoArq(); }
    Memo* faixa() { return m_w->sincronia().mmoComparacao(); }
    QString rotuloLinha(Idioma i) { return m_w->painel(i).lblLinhaArq()->text(); }
    QString cabecalho(Idioma i) { return m_w->painel(i).lblNomeArq()->text(); }
    bool marcado(Idioma i) { return m_w->painel(i).lblModArq()->isVisibleTo(m_w.get()); }
    QString caminho(const QString& nome) const { return m_dir.filePath(nome); }

    // Writes the bytes to a file of the temporary folder and returns its path.
    QString arquivo(const QString& nome, const QByteArray& bytes) {
        const QString path = caminho(nome);
        gravaArquivo(path, bytes);
        return path;
    }
    static QByteArray ler(const QString& path) { return lerArquivo(path); }
    // Loads the lines into the pane as a file of its own: named and clean afterwards.
    QString carrega(Idioma i, const QStringList& linhas, const QString& nome = {}) {
        const QString n = nome.isEmpty() ? vr::dadosIdioma(i).nome + ".txt" : nome;
        const QString path = arquivo(n, linhas.join("\r\n").toLatin1() + "\r\n");
        m_w->CarregaArq(i, path);
        return path;
    }

    // Where column `coluna` of line `linha` is drawn in the editor's viewport.
    static QPoint ponto(Memo* m, int linha, int coluna) {
        using S = QsciScintillaBase;
        const QsciScintilla& e = vr::editorBruto(*m);
        const long pos = e.SendScintilla(S::SCI_FINDCOLUMN, linha, long(coluna));
        const int x = int(e.SendScintilla(S::SCI_POINTXFROMPOSITION, 0UL, pos));
        const int y = int(e.SendScintilla(S::SCI_POINTYFROMPOSITION, 0UL, pos));
        const int altura = int(e.SendScintilla(S::SCI_TEXTHEIGHT, linha));
        return {x + 1, y + altura / 2};
    }
    void clica(Idioma i, int linha, int coluna, Qt::MouseButton botao = Qt::LeftButton) {
        clica(mmo(i), linha, coluna, botao);
    }
    static void clica(Memo* m, int linha, int coluna, Qt::MouseButton botao = Qt::LeftButton) {
        QTest::mouseClick(vr::editorBruto(*m).viewport(), botao, {}, ponto(m, linha, coluna));
    }
    // Focus the way a user gives it: a click into the editor.
    void foca(Memo* m, int linha, int coluna) {
        clica(m, linha, coluna);
        QTRY_VERIFY(m->hasFocus());
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<vr::TfrmPrincipal> m_w;
};

// Answers the modal windows a command opens, in order: each answer receives the window that
// became modal (a QMessageBox or the QFileDialog) and must close it. Boxes' texts are kept.
class Respostas : public QObject {
public:
    using Resposta = std::function<void(QWidget*)>;

    Respostas() {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] { responde(); });
        m_timer.start();
    }
    Respostas& depois(Resposta r) {
        m_fila.push_back(std::move(r));
        return *this;
    }
    // The save dialog gets this name and is accepted.
    Respostas& salvarComo(const QString& path) {
        return depois([path](QWidget* m) {
            auto* d = qobject_cast<QFileDialog*>(m);
            QVERIFY2(d && d->objectName() == "SaveDialog", "the save dialog was expected");
            escolhe(d, path);
            static_cast<QDialog*>(d)->accept(); // QFileDialog::accept, with its checks
        });
    }
    // A message box: its text is recorded and the button is pressed.
    Respostas& caixa(QMessageBox::StandardButton botao = QMessageBox::Ok) {
        return depois([this, botao](QWidget* m) {
            auto* b = qobject_cast<QMessageBox*>(m);
            QVERIFY2(b, "a message box was expected");
            m_textos << b->text();
            b->button(botao) ? b->button(botao)->click() : b->done(botao);
        });
    }
    // The folder and the name, as a user picks them in the open dialog (selectFile alone
    // leaves the name box alone while it has the focus).
    static void escolhe(QFileDialog* d, const QString& path) {
        d->selectFile(path);
        if (auto* nome = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            nome->setText(QFileInfo(path).fileName());
    }
    // The name in the dialog's name box.
    static QString nomeDigitado(QFileDialog* d) {
        auto* nome = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        return nome ? nome->text() : QString();
    }
    const QStringList& textos() const { return m_textos; }
    bool todasUsadas() const { return m_fila.empty(); }
    // Modal windows that came when no answer was left (they were rejected).
    int inesperadas() const { return m_inesperadas; }

private:
    void responde() {
        if (m_ultima && !m_ultima->isVisible())
            m_ultima = nullptr;
        QWidget* m = QApplication::activeModalWidget();
        if (!m || m == m_ultima)
            return;
        m_ultima = m;
        if (m_fila.empty()) {
            ++m_inesperadas;
            if (auto* d = qobject_cast<QDialog*>(m))
                d->reject();
            return;
        }
        // Answered from a queued call, not from this timer: an answer may open the next modal
        // window (the dialog's overwrite question) and this timer must be free to see it.
        QMetaObject::invokeMethod(
            this,
            [this, m = QPointer<QWidget>(m), r = std::move(m_fila.front())] {
                if (m)
                    r(m);
                // The same dialog may be shown again by the next command.
                m_ultima = nullptr;
            },
            Qt::QueuedConnection);
        m_fila.pop_front();
    }

    QTimer m_timer;
    std::deque<Resposta> m_fila;
    QStringList m_textos;
    QPointer<QWidget> m_ultima;
    int m_inesperadas = 0;
};

} // namespace teste

// QTEST_MAIN with a settings folder of its own: the file dialogs store their last folder in
// the user's settings, and a test must neither read nor leave one there. Offscreen, the screen
// is a desktop's (1920 × 1200), so the window keeps the size it is given: the window fits
// itself into smaller screens.
#define VELARUNE_TESTE_JANELA_MAIN(Classe)                                                         \
    int main(int argc, char** argv) {                                                              \
        QTemporaryDir configuracoes;                                                               \
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuracoes.path()));                       \
        const QString tela = configuracoes.filePath("tela.json");                                  \
        if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {                                           \
            teste::gravaArquivo(                                                                   \
                tela, "{\"screens\": [{\"name\": \"tela\", \"width\": 1920, \"height\": 1200}]}"); \
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(tela));         \
        }                                                                                          \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        Classe teste;                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&teste, argc, argv);                                                   \
    }
