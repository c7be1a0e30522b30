// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

#include "core/panes/idioma.h"
#include "core/text/codificacao.h"

class QWidget;

namespace vr {

// Offers back, at start-up, the backup copies the previous run left: after a crash they hold
// the work that was never saved. The translator ticks the copies to open; each opens into its
// pane as a modified text without a name, to be saved wherever the translator wants; a pane
// takes one copy, so ticking a copy unticks the others of its language. Nothing is deleted,
// whatever the answer. It knows the window only through the functions it is given.
class RecuperacaoBackup : public QObject {
    Q_OBJECT
public:
    struct Ligacoes {
        // The file the pane holds (its path), empty when it holds none.
        std::function<QString(Idioma)> arquivoDoPainel;
        // Whether the pane holds text, modified or not: a copy would replace it.
        std::function<bool(Idioma)> painelOcupado;
        // Puts a copy's text (editor form: UTF-8, CR LF) into the pane, unnamed and modified,
        // with the encoding and line ends the copy was written in (its pane's file's).
        std::function<void(Idioma, const QByteArray&, const codificacao::Formato&)> abreNoPainel;
        // A copy was opened into its pane (its set-aside path).
        std::function<void(Idioma, const QString&)> aberta;
        // A copy was left out because the file its pane opened holds the same text.
        std::function<void(const QString&)> jaNoArquivo;
        // Shows a failure in the application's error box.
        std::function<void(const QString&)> relataErro;
        // Parent of the question.
        QWidget* janela = nullptr;
    };

    explicit RecuperacaoBackup(Ligacoes ligacoes, QObject* parent = nullptr);

    // Offers the copies among `separados` (those set aside at this start) that differ from what
    // their panes opened. Returns the panes a copy was opened into.
    QList<Idioma> oferece(const QStringList& separados);

private:
    Ligacoes m_lig;
};

} // namespace vr
