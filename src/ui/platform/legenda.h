#pragma once

#include <QString>
#include <QWidget>

namespace vr {

inline const QString TituloAplicacao = QStringLiteral("Velarune");

// The busy caption of a long operation: "Velarune -> " and the activity, on the window that
// holds `w`.
inline void mostraOcupado(QWidget* w, const QString& atividade) {
    w->window()->setWindowTitle(TituloAplicacao + QStringLiteral(" -> ") + atividade);
}

// When an operation ends, also after an error, the caption is the plain title again (not
// whatever it was before).
inline void restauraTitulo(QWidget* w) {
    w->window()->setWindowTitle(TituloAplicacao);
}

} // namespace vr
