#pragma once

#include <QString>
#include <array>

namespace vr {

// The three languages of a text. The index is also the language's line in the comparison strip,
// and the order in which every command that goes over all panes takes them.
enum Idioma { Ingles = 0, Espanhol = 1, Portugues = 2 };
inline constexpr std::array<Idioma, 3> Idiomas{Ingles, Espanhol, Portugues};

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

} // namespace vr
