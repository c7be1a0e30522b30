// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/panes/idioma.h"

namespace vr::linhacomando {

// What the command line asks for. Read before any window exists, so that --help and
// --version answer on a terminal with no display.
struct Pedido {
    enum class Acao {
        Abrir,
        Ajuda,
        Versao,
        ImportarTmx,
        ExportarTmx,
        ImportarGlossario,
        ExportarGlossario,
        AtualizarVersao,
        Verificar,
        Estatisticas,
        Erro
    };
    enum class Formato { Texto, Csv, Json };
    Acao acao = Acao::Abrir;
    // For ImportarTmx / ExportarTmx: the TMX file.
    QString arquivoTmx;
    // For ImportarGlossario / ExportarGlossario: the glossary file (TBX by its .tbx name,
    // otherwise tab-separated or CSV).
    QString arquivoGlossario;
    // For AtualizarVersao (the old and the new English file are `arquivos`): the folder the
    // new files go to (empty: beside the new English file) and the JSON report (empty: none).
    QString pastaSaida;
    QString arquivoRelatorio;
    // For Verificar / Estatisticas: an English file (with its companions) or a folder, the
    // form of the answer, and (Verificar) the check profile named, empty for the settings'.
    QString caminho;
    Formato formato = Formato::Texto;
    QString perfil;
    // The file arguments, in the order given.
    QStringList arquivos;
    // For Erro: one line saying what was wrong, without the usage.
    QString erro;
};

// `argumentos` as main() receives them, the program's name first.
Pedido analisa(const QStringList& argumentos);

// The full help text (usage, description, options, arguments), ending with a line break.
QString textoAjuda();
// "velarune <version>\n".
QString textoVersao();
// The one-line usage, ending with a line break.
QString textoUso();

// Exit statuses: a request answered on the terminal, and a command line we cannot follow.
constexpr int SaidaOk = 0;
constexpr int SaidaUsoErrado = 2;
// A request that was understood but failed (a TMX file refused, a memory that cannot be
// opened or written).
constexpr int SaidaFalha = 1;
// The checker's answers: no warning, warnings found, a file that could not be read.
constexpr int SaidaSemAvisos = 0;
constexpr int SaidaComAvisos = 1;
constexpr int SaidaIlegivel = 3;

// Which pane each file argument opens into. A file whose name carries a language marker goes
// to that language's pane; a file without one, to the first pane no argument has taken yet.
// There are three panes: what finds none left (a marker whose pane an earlier argument took,
// or a fourth file) is listed in `semPainel`, never opened over a file already given.
struct Abertura {
    Idioma idioma;
    QString arquivo;
};
struct Plano {
    std::vector<Abertura> abrir;
    QStringList semPainel;
};
Plano planeja(const QStringList& arquivos);

} // namespace vr::linhacomando
