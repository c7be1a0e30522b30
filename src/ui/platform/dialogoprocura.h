// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QString;
class QWidget;

namespace vr::dialogoprocura {

// The pieces every search dialog of the program is made of, so that they read and work alike.
// Made in the order they are reached with Tab.

// "Palavra ou frase:" and its field (taking the row's spare width), added to `linha`.
QLineEdit* campoTermo(QWidget* dono, QHBoxLayout* linha, const QString& nome,
                      const QString& nomeAcessivel);
// "Procurar", the dialog's default button, added to `linha`.
QPushButton* botaoProcurar(QWidget* dono, QHBoxLayout* linha, const QString& nome);
// The line that tells what a search found. The searched text is the user's: shown as it is,
// and never widening the dialog. An empty `nomeAcessivel` leaves the label named by its text.
QLabel* rotuloResultado(QWidget* dono, const QString& nome, const QString& nomeAcessivel);

} // namespace vr::dialogoprocura
