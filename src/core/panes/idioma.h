// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>

namespace vr {

// The three languages of a text. The index is also the language's line in the comparison strip,
// and the order in which every command that goes over all panes takes them.
enum Idioma { Ingles = 0, Espanhol = 1, Portugues = 2 };
inline constexpr int NumIdiomas = 3;
inline constexpr std::array<Idioma, NumIdiomas> Idiomas{Ingles, Espanhol, Portugues};

// Everything that differs between the languages, in one table.
struct DadosIdioma {
    // Suffix of the controls' names ("mmoArqIngles", "btnSalvaArqEspanhol").
    QString nome;
    // The pane's header caption while it holds no file.
    QString legendaPadrao;
    // Marker of the language in a file name ("_EN") and its full form ("_EN.txt").
    QString marcador;
    QString formaMarcador;
    // Title of the open dialog when this language's file is opened from the menu.
    QString tituloAbrir;
    // The strip line's text before anything has been tracked.
    QString nomeNaFaixa;
    // File of the periodic backup copy, beside the executable.
    QString arquivoBackup;
    // Typed characters go through the console code page and back (the Spanish pane).
    bool conversaoOem = false;
    // The selection is hidden while the pane has no focus (the pane being written): the
    // source panes keep showing the line the synchronisation selected.
    bool ocultaSelecao = false;
};

const DadosIdioma& dadosIdioma(Idioma i);

// Why an empty pane gets its caption: a change of the layout (to `areas` panes) or a close.
enum class MotivoLegenda { Arranjo, Fechamento };
// The header caption of an empty pane: the language's own, but for the English pane of the
// one-pane layout, which names no language ("Arquivo" for the layout, "Nome do Arquivo" after
// a close). A close never leaves a former path behind, even on a hidden pane.
QString legendaVazia(Idioma i, int areas, MotivoLegenda motivo);

} // namespace vr
