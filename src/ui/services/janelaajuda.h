// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QTextBrowser;

namespace vr {

// The translator's manual, in a window of the program: the help page built into the program
// (a resource, so nothing is fetched and it reads offline), its links within the page and to
// its other sections followed in place, outside links handed to the desktop's browser. One
// window, shown again and raised by the command; it does not keep the main window waiting.
class JanelaAjuda : public QDialog {
    Q_OBJECT
public:
    explicit JanelaAjuda(QWidget* janela);

    // Shows the manual from its start (the first time) or as it was left, in front.
    void mostra();
    QTextBrowser* texto() const { return m_texto; }

    // Where the page lives among the program's resources.
    static QString endereco();

private:
    QTextBrowser* m_texto;
};

} // namespace vr
