// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAction>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>

#include "core/memory/servico.h"

namespace vr {

// A TMX import while it runs: a progress window that says how much of the file is read and
// offers Cancelar (the import is one transaction: nothing of a cancelled one stays), the import
// command held back until it ends, and the window's closing asking whether to cancel it. The
// import itself runs on the memory service's threads; the window goes on working meanwhile.
class ImportacaoTmx : public QObject {
    Q_OBJECT
public:
    // How long an import runs before its progress window shows: a small file is done before.
    static constexpr int EsperaJanelaMs = 400;

    explicit ImportacaoTmx(QWidget* janela, QObject* parent = nullptr);
    // The import command, disabled while an import runs.
    void setComando(QAction* comando) { m_comando = comando; }

    // Starts importing `caminho` through `servico`.
    void comeca(memoria::ServicoMemoria& servico, const QString& caminho);
    bool emAndamento() const { return m_numero != 0; }
    // The import's report came: the progress window goes. False when the report should not be
    // shown (the window is closing and cancelled it).
    bool terminou();
    // Before the window closes: while an import runs, asks whether to cancel it; false keeps
    // the window open (the import goes on).
    bool podeFechar();
    QProgressDialog* janelaProgresso() const { return m_dialogo; }

private:
    void cancela();

    QWidget* m_janela;
    QPointer<QAction> m_comando;
    QPointer<memoria::ServicoMemoria> m_servico;
    QPointer<QProgressDialog> m_dialogo;
    quint64 m_numero = 0;
    bool m_cancelada = false;
    bool m_fechando = false;
};

} // namespace vr
