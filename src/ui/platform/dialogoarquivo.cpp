// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/dialogoarquivo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileIconProvider>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>

namespace vr {

namespace {

// Icons and type names from the name alone. The stock provider reads the start of every file
// it lists to guess its type, and a read of a special file (in /proc, a pipe) never returns:
// the dialog would hang the program.
class IconesPeloNome : public QFileIconProvider {
public:
    QIcon icon(const QFileInfo& info) const override {
        return QFileIconProvider::icon(info.isDir() ? Folder : File);
    }
    using QFileIconProvider::icon;
    QString type(const QFileInfo& info) const override {
        if (info.isDir())
            return QStringLiteral("Pasta");
        return m_mime.mimeTypeForFile(info, QMimeDatabase::MatchExtension).comment();
    }

private:
    QMimeDatabase m_mime;
};

QLineEdit* caixaDoNome(QFileDialog* d) {
    return d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

} // namespace

QFileDialog* criaDialogoArquivo(QWidget* parent, const char* name, QFileDialog::AcceptMode mode) {
    static IconesPeloNome icones;
    auto* d = new QFileDialog(parent);
    d->setObjectName(QLatin1String(name));
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setIconProvider(&icones);
    d->setAcceptMode(mode);
    d->setFileMode(QFileDialog::AnyFile);
    d->setDefaultSuffix(QStringLiteral("txt"));
    d->setSizeGripEnabled(true);
    return d;
}

int executaDialogoArquivo(QFileDialog* d) {
    QPointer<QWidget> dono = d->parentWidget() ? d->parentWidget()->window() : nullptr;
    // Once the dialog has put its focus where it wants it, the name is selected.
    QTimer::singleShot(0, d, [d] {
        if (QLineEdit* nome = caixaDoNome(d))
            nome->selectAll();
    });
    const auto depois = qScopeGuard([d, dono] {
        // The completer's popup is a window of its own: left open, it sits over the main
        // window and takes the next click, and the main window is not made active again.
        if (QLineEdit* nome = caixaDoNome(d)) {
            if (QCompleter* c = nome->completer(); c && c->popup())
                c->popup()->hide();
        }
        if (dono && dono->isVisible()) {
            dono->activateWindow();
            dono->raise();
        }
    });
    return d->exec();
}

} // namespace vr
