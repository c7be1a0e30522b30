// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>

#include "ui/panes/paineis.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace vr {

class SincroniaPaineis;

// The find, find-next and replace commands of the window's text editors (the language panes,
// the comparison strip and the fields of the substitution bar), with their two modeless
// dialogs. Works on any vr::Memo and on any QLineEdit, through their public operations. The window decides which editor a command acts on (the one with the focus) and
// passes it in; the dialogs then stay bound to that editor until the command is given again.
class BuscaTexto : public QObject {
    Q_OBJECT
public:
    // The dialogs are children of window, so they stay on top of it and die with it.
    explicit BuscaTexto(QWidget* window);
    ~BuscaTexto() override;

    // A match found in one of the panes moves that pane's tracked line there, as a caret move
    // does, so the other panes and the strip follow it.
    void acompanha(const Paineis& paineis, SincroniaPaineis* sincronia);

    // The editor a focus widget stands for: the widget itself for a QLineEdit, the memo for
    // the memo itself, the editor inside it or that editor's viewport; null for anything
    // else.
    static QWidget* textEditorOf(QWidget* w);
    static bool isTextEditor(const QWidget* w);

    // A text editor holding some text has the focus. The dialogs' own fields do not count.
    bool canFind(const QWidget* focus) const;
    // canFind, and a search has been made, so there is a text to repeat.
    bool canFindNext(const QWidget* focus) const;

    // Ctrl+F: shows the find dialog bound to target.
    void find(QWidget* target);
    // F3: repeats the last search on target, same text, options and direction, no dialog.
    // Opens the find dialog instead while nothing has been searched yet.
    void findNext(QWidget* target);
    // Ctrl+R: shows the replace dialog bound to target.
    void replace(QWidget* target);

    // The text of the last search made from either dialog.
    QString searchText() const { return m_texto; }

    QDialog* findDialog() const { return m_dlgProcura; }
    QDialog* replaceDialog() const { return m_dlgSubstitui; }

signals:
    // A search was made with a new text (canFindNext may have changed).
    void searchTextChanged(const QString& text);

private:
    struct Opcoes {
        bool palavraInteira = false;
        bool diferenciaMaiusculas = false;
        bool paraBaixo = true;
    };

    void montaDlgProcura();
    void montaDlgSubstitui();
    QWidget* alvoValido(QWidget* target) const;
    QString textoInicial(QWidget* editor) const;
    void guardaBusca(const QString& texto, bool palavraInteira, bool diferenciaMaiusculas);
    bool procuraProxima(QWidget* editor, bool paraBaixo, QWidget* donoMensagem);
    void naoEncontrado(QWidget* donoMensagem);
    void informa(QWidget* donoMensagem, const QString& texto);
    // The tracked line follows a match found in a pane.
    void rastreia(QWidget* editor);
    void mostra(QDialog* dlg, QLineEdit* campo);

    void localizarClicado();
    void substituirLocalizarClicado();
    void substituirClicado();
    // The bound editor, once the replace dialog's search text has been taken as the search;
    // nullptr when there is no editor or no text.
    QWidget* alvoDaSubstituicao();
    void substituirTodasClicado();

    QPointer<QWidget> m_janela;
    QString m_texto;
    Opcoes m_opcoes;

    QPointer<QDialog> m_dlgProcura;
    QPointer<QWidget> m_alvoProcura;
    QLineEdit* m_edtProcura = nullptr;
    QCheckBox* m_chkPalavraProcura = nullptr;
    QCheckBox* m_chkMaiusculasProcura = nullptr;
    QRadioButton* m_rbtParaCima = nullptr;
    QRadioButton* m_rbtParaBaixo = nullptr;

    QPointer<QDialog> m_dlgSubstitui;
    QPointer<QWidget> m_alvoSubstitui;
    QLineEdit* m_edtSubstituiProcura = nullptr;
    QLineEdit* m_edtSubstituirPor = nullptr;
    QCheckBox* m_chkPalavraSubstitui = nullptr;
    QCheckBox* m_chkMaiusculasSubstitui = nullptr;
    QCheckBox* m_chkManterCaixa = nullptr;

    Paineis m_paineis{};
    SincroniaPaineis* m_sincronia = nullptr;
};

} // namespace vr
