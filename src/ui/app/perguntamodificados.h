// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>
#include <initializer_list>
#include <vector>

#include "core/panes/idioma.h"
#include "ui/panes/paineis.h"

class QWidget;

namespace vr {

// The one question asked before a command lets go of the text of modified panes (quitting,
// closing all, opening a recent file, loading over a pane, whatever else replaces a pane's
// text): save them first, drop them, or stop the command. A command asks here for the panes
// it is about to replace and goes on only when the answer lets it.
class PerguntaModificados {
public:
    // Salvar / Descartar / Cancelar; the quit keeps its historic Sim / Não, plus Cancelar.
    enum class Botoes { SalvarDescartar, SimNao };

    struct Ligacoes {
        Paineis paineis{};
        QWidget* janela = nullptr;
        // The save dialog for a pane without a file name: the name chosen, empty when the
        // dialog was cancelled.
        std::function<QString(Idioma)> nomeParaSalvar;
    };

    explicit PerguntaModificados(Ligacoes ligacoes);

    // For the panes given (a command's whole scope, modified or not): true when the command
    // may go on. Nothing is asked when none of them is modified. Otherwise the box shows
    // `texto` (plain text, never markup) and, unless `listaPaineis` is false, the modified
    // panes' files below it.
    // Salvar (Sim) saves the modified ones in the order English, Spanish, Portuguese, a pane
    // without a name through the save dialog; a cancelled dialog or a failed save (its error
    // shown) stops there: false, the later panes untried, every text kept.
    // Descartar (Não): true, nothing saved; the texts are the command's to drop.
    // Cancelar, Escape or the box's close button: false, nothing touched.
    bool confirma(const std::vector<Idioma>& paineis, const QString& texto,
                  Botoes botoes = Botoes::SalvarDescartar, bool listaPaineis = true) const;
    bool confirma(std::initializer_list<Idioma> paineis, const QString& texto,
                  Botoes botoes = Botoes::SalvarDescartar, bool listaPaineis = true) const {
        return confirma(std::vector<Idioma>(paineis), texto, botoes, listaPaineis);
    }
    // Every pane.
    bool confirmaTodos(const QString& texto, Botoes botoes = Botoes::SalvarDescartar,
                       bool listaPaineis = true) const;

    // Whether any of the panes holds unsaved changes.
    bool algumModificado(const std::vector<Idioma>& paineis) const;

private:
    bool salva(const std::vector<Idioma>& modificados) const;

    Ligacoes m_ligacoes;
};

} // namespace vr
