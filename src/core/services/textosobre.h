// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace vr {

// Who made the program and where translators find help. The credits are build settings
// (cmake/version.cmake); the help page is wherever this copy of the program finds it.
struct Creditos {
    // Follows "Desenvolvido " on the credits line: "pela equipe do Velarune".
    QString autoria;
    // Shown in angle brackets after the authors; no brackets at all while it is empty.
    QString email;
    // The help page's address.
    QString pagina;
};
// The build's credits, with the help page of the program in `exeDir` (see paginaAjuda).
Creditos creditosDaCompilacao(const QString& exeDir = {});

// Where the help page for translators is, as a file: URL. An installed program has it among
// its documentation (<prefix>/share/doc/velarune/ajuda.html); a program run from its build
// tree or a folder of its own, the copy in the sources it was built from.
QString paginaAjuda(const QString& exeDir);

// The About box's text: title, "Versão " and the version, the credits line and the help page
// line, with empty lines between, joined by CR LF and without a break after the last line.
QString TextoSobre(const QString& versao, const Creditos& creditos = creditosDaCompilacao());

} // namespace vr
