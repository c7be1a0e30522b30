#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "core/app/layout.h"
#include "core/panes/idioma.h"

class QLabel;
class QToolButton;
class QWidget;

namespace vr {

class Memo;

// One language pane: its editor, its header, marker and line labels and its four buttons; the
// file it holds (the header shows its path), its modified flag, and the part of a long line
// that the comparison strip does not show.
//
// The pane tells the others what happened through its signals, all raised before the
// operation that caused them returns.
class PainelIdioma : public QObject {
    Q_OBJECT
public:
    PainelIdioma(Idioma idioma, QWidget* client);

    Idioma idioma() const { return m_idioma; }
    Memo* mmoArq() const { return m_mmoArq; }
    QLabel* lblNomeArq() const { return m_lblNomeArq; }
    QLabel* lblModArq() const { return m_lblModArq; }
    QLabel* lblLinhaArq() const { return m_lblLinhaArq; }
    QToolButton* btnCarregaArq() const { return m_btnCarregaArq; }
    QToolButton* btnSalvaArq() const { return m_btnSalvaArq; }
    QToolButton* btnFechaArq() const { return m_btnFechaArq; }
    QToolButton* btnOrdenaArq() const { return m_btnOrdenaArq; }

    // The header's caption: the file's path once a file is loaded or saved, a placeholder
    // otherwise. A caption holding a directory separator is a path.
    QString legenda() const;
    void setLegenda(const QString& legenda);
    bool temCaminho() const;

    bool FModArq() const { return m_FModArq; }
    // Sets the flag and shows or hides the "Modificado" marker with it.
    void SetModArq(bool value);

    // Lines the pane holds (a final line break adds none).
    int count() const;

    // Reads the file into the pane, which then carries its name and is unmodified. A file
    // that cannot be read leaves the pane as it was; a text the editor cannot take leaves it
    // as it was or, when the editor had to let the old text go, closed (Fecha with
    // `legendaVazia`), never the new text under the old name. Throws vr::Error.
    void CarregaArq(const QString& fileName, const QString& legendaVazia);
    // Writes the text to the pane's own file (it must have one) or to a new name, which the
    // pane then carries; the flag is cleared. A failed write changes nothing. Throws vr::Error.
    void Salva();
    void SalvaComo(const QString& fileName);
    // Empties the pane: the placeholder caption, "Ln: 00000", unmodified.
    void Fecha(const QString& legendaVazia);

    // The whole text rewritten in one step through `transforma` (given the text as the editor
    // holds it, with CR LF line ends; it returns the new text). The window shows the busy
    // caption meanwhile and the plain title afterwards; the line tracking is held back
    // (reescritaIniciada / reescritaTerminada, the latter also after an error). A new text
    // counts as one change even when equal to the old one (the pane is marked modified, as a
    // line-by-line refill would); an empty new text only empties the pane. When the transform
    // or the refill fails, the pane keeps its text.
    void Reescreve(const QString& atividade, const std::function<QString(const QString&)>& transforma);
    // The same over the editor's own UTF-8 bytes (CR LF line ends), for a transform that can
    // work on them directly: no conversion of the whole text to UTF-16 and back. The bytes
    // returned must hold only what the file's code page holds.
    void ReescreveUtf8(const QString& atividade,
                       const std::function<QByteArray(QByteArrayView)>& transforma);

    // Pane line n as the comparison strip shows it (at most the read limit of a line). The rest
    // of a longer line is remembered with the line it came from (see caudaDaLinha). With
    // `aparada`, the strip will show the line trimmed (see sincronia::divideLinha).
    QString linhaParaComparacao(int n, bool aparada);
    // What linhaParaComparacao last left out of line n; empty when it last read another line.
    QString caudaDaLinha(int n) const;

    // Shows or hides the pane's controls; the marker shows only on a modified pane.
    void mostra(bool visivel);
    void posiciona(const layout::PaneRects& r);

signals:
    // The editor's text changed (the pane is already marked modified).
    void alterado();
    void reescritaIniciada();
    void reescritaTerminada();
    // The pane has been emptied by Fecha.
    void fechado();

private:
    template <class F> void reescreve(const QString& atividade, F&& refaz);

    Idioma m_idioma;
    Memo* m_mmoArq = nullptr;
    QLabel* m_lblNomeArq = nullptr;
    QLabel* m_lblModArq = nullptr;
    QLabel* m_lblLinhaArq = nullptr;
    QToolButton* m_btnCarregaArq = nullptr;
    QToolButton* m_btnSalvaArq = nullptr;
    QToolButton* m_btnFechaArq = nullptr;
    QToolButton* m_btnOrdenaArq = nullptr;
    bool m_FModArq = false;
    int m_linhaDaCauda = -1;
    QString m_cauda;
};

} // namespace vr
