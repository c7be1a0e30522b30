#pragma once

#include <QString>

namespace vr {

// Who made the program and where translators find help: build settings (cmake/version.cmake).
struct Creditos {
    QString desenvolvedor;
    QString email;
    QString pagina;
};
Creditos creditosDaCompilacao();

// The About box's text: title, "Versão " and the version, the credits line and the help page
// line, with empty lines between, joined by CR LF and without a break after the last line.
QString TextoSobre(const QString& versao, const Creditos& creditos = creditosDaCompilacao());

} // namespace vr
