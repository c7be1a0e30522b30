// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <utility>

#include "core/marcas/registrolinhas.h"

class QAction;
class QMenu;
class QWidget;

namespace vr {

struct MenusDaJanela;

class EstadoLinhas;
class Memo;
class NaoTraduzidas;
class PainelIdioma;
class VerificacoesLinhas;

// "Marcar como correta": a Portuguese line that is right as it stands (a unit's name, "OK", a
// number, a line equal to the English one) is no longer untranslated, and the warnings it has
// now are silenced, until either of its two lines changes. The same command on a marked line
// ("Desmarcar como correta") takes the mark and those silences back.
//
// The marks, and every warning silenced on the file's lines, live in the per-file store of the
// Portuguese file (core/marcas/registrolinhas.h), beside it in a hidden folder, read when the
// pane opens a file and written at each change. The line engine (core/linhas/motorlinhas.h)
// is given the pairs of lines marked correct that the file holds, so F6, the amber marks and
// the counts pass them wherever they move; the checks room filters with the store's silences.
//
// The mark is kept for the two lines as the untranslated rule compares them, blanks at their
// ends left out (a blank typed at the end of "OK" leaves it as untranslated as before, and as
// correct); the silences it brings are kept for the lines exactly, as every silence is.
//
// The command is always at hand (Ctrl+Shift+K, Editar, the Portuguese pane's context menu);
// it changes nothing on screen until a line is marked. From the key or the menu it acts on the
// lines the Portuguese pane's selection touches, or on its caret's line.
class LinhasCorretas : public QObject {
    Q_OBJECT
public:
    LinhasCorretas(PainelIdioma* ingles, PainelIdioma* portugues, NaoTraduzidas* naoTraduzidas,
                   VerificacoesLinhas* verificacoes, QObject* parent = nullptr);
    ~LinhasCorretas() override;

    // The store of the Portuguese pane's file (of no file: kept for this run only).
    marcas::RegistroLinhas& registro() { return m_registro; }
    const marcas::RegistroLinhas& registro() const { return m_registro; }

    // Whether Portuguese line `linha`, with the English line of the same index, is marked.
    bool correta(int linha) const;
    // Marks or unmarks the line and writes the store; returns the new state. A store that
    // cannot be written throws vr::Error; the mark holds for this run all the same.
    bool alterna(int linha);
    // The same for lines [de, ate) together: all marked, unless all were (then all unmarked);
    // one write of the store.
    bool alterna(int de, int ate);

    // The command (on the window) and its entry at the end of Editar.
    void criaMenu(MenusDaJanela& janela);

signals:
    // The store of a newly opened file could not be read (damaged, unreadable).
    void erro(const QString& texto);

private:
    // `salvo`: the same text, saved (under its name or another, which takes its marks along).
    void trocaArquivo(bool salvo);
    void reconhecePares();
    void preencheMenu(QMenu* menu, int caractere);
    void atualizaTexto();
    std::pair<int, int> linhasDoComando() const;
    QByteArrayView ingles(int linha) const;
    QByteArrayView portugues(int linha) const;

    PainelIdioma* m_ingles;
    PainelIdioma* m_portugues;
    NaoTraduzidas* m_naoTraduzidas;
    VerificacoesLinhas* m_verificacoes;
    EstadoLinhas* m_estado;
    marcas::RegistroLinhas m_registro{QString()};
    QAction* actMarcarCorreta = nullptr;
};

} // namespace vr
