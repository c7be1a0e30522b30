// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "core/app/layout.h"
#include "core/panes/idioma.h"
#include "core/text/codificacao.h"
#include "core/text/identidadearquivo.h"

class QLabel;
class QToolButton;
class QWidget;

namespace vr {

class Memo;

// One language pane: its editor, its header, marker and line labels and its four buttons; the
// file it holds (the header shows its path) and its modified flag. What the panes show in
// step (tracked lines, the strip and what it leaves out of a long line) is the coordinator's.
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
    // The encoding of the pane's text, shown at the right of the header while the pane holds a
    // file's text (a file, or a recovered copy).
    QLabel* lblCodificacaoArq() const { return m_lblCodificacaoArq; }
    QLabel* lblProtegido() const { return m_lblProtegido; }
    QToolButton* btnCarregaArq() const { return m_btnCarregaArq; }
    QToolButton* btnSalvaArq() const { return m_btnSalvaArq; }
    QToolButton* btnFechaArq() const { return m_btnFechaArq; }
    QToolButton* btnOrdenaArq() const { return m_btnOrdenaArq; }

    // The header's caption: the file's path once a file is loaded or saved, a placeholder
    // otherwise. A placeholder set here leaves the pane without a path.
    QString legenda() const;
    void setLegenda(const QString& legenda);
    // A protected pane takes no edit of the user's (typing, paste, drop, replace); the
    // program's own writes go on. The header says so.
    void setProtegido(bool protegido);
    bool protegido() const;
    // The file the pane's text was last loaded from or saved to; empty when none.
    const QString& caminho() const { return m_caminho; }
    bool temCaminho() const { return !m_caminho.isEmpty(); }

    // Set by every change of the text, cleared by a load, a save and a close, and by an undo
    // or redo that brings back the text as last loaded or saved (also across whole-text
    // rewrites).
    bool FModArq() const { return m_FModArq; }
    // Sets the flag and shows or hides the "Modificado" marker with it.
    void SetModArq(bool value);

    // Lines the pane holds (a final line break adds none).
    int count() const;

    // The encoding and line ends the pane's text is written with: the file's own, found when
    // it was read (or chosen by the user); Windows-1252 for a pane that holds no file. The
    // editor holds any text for a UTF-8 or UTF-16 file, only what Windows-1252 holds otherwise.
    const codificacao::Formato& formato() const { return m_formato; }
    codificacao::Codificacao codificacao() const { return m_formato.codificacao; }
    // The encoding the user chose for the file the pane holds (Reabrir com a codificação),
    // which a reload of that file keeps; nothing when the pane's encoding was found.
    std::optional<codificacao::Codificacao> codificacaoEscolhida() const { return m_escolhida; }

    // Reads the file into the pane, which then carries its name and is unmodified. A file
    // that cannot be read leaves the pane as it was; a text the editor cannot take leaves it
    // as it was or, when the editor had to let the old text go, closed (Fecha with
    // `legendaVazia`), never the new text under the old name. Throws vr::Error.
    // The file's encoding is found from its bytes, or is `escolhida` when given (a wrong guess
    // put right by the user).
    void CarregaArq(const QString& fileName, const QString& legendaVazia,
                    std::optional<codificacao::Codificacao> escolhida = std::nullopt);
    // Writes the text to the pane's own file (it must have one) or to a new name, which the
    // pane then carries; the flag is cleared. A failed write changes nothing. Throws vr::Error.
    // A file that another program changed since the pane read or wrote it is only written over
    // when the question set with setConfirmaSobrescrita says so: false means the user kept the
    // file as it is, and nothing was written.
    bool Salva();
    bool SalvaComo(const QString& fileName);
    // Asked before a save would write over another program's change to the pane's file.
    void setConfirmaSobrescrita(std::function<bool(PainelIdioma&)> pergunta) {
        m_confirmaSobrescrita = std::move(pergunta);
    }
    // The pane's file as the pane last read or wrote it; nothing while it holds no file. Who
    // watches the file records here that the user took a new state of it as seen.
    arquivopainel::Identidade& noDisco() { return m_noDisco; }
    // Empties the pane: the placeholder caption, "Ln: 00000", unmodified.
    void Fecha(const QString& legendaVazia);
    // Opens a text that belongs to no file (UTF-8 bytes with CR LF line ends, as a file's
    // read): the pane is emptied to the placeholder caption, takes the text with an empty undo
    // history and is modified, since nothing on disk holds it (there is no save point: a save
    // asks where). Raises carregado(), so whoever follows the pane starts on the new text. A
    // text the editor cannot take leaves the pane closed. Throws vr::Error.
    // `formato` is what a save writes the text in (a recovered copy keeps its file's).
    void AbreSemNome(const QByteArray& crlfUtf8, const QString& legendaVazia,
                     const codificacao::Formato& formato = {});
    // The same, named after a file the pane has not read (a text made for a file still to be
    // written, such as a translation carried to a new version): the pane carries the name and
    // is modified. Its first save over a file that exists by then asks the question set with
    // setConfirmaSubstituicao first (without one, nothing is written over).
    // `formato` is what the save writes the text in (the file's it was carried from).
    void AbreComNome(const QByteArray& crlfUtf8, const QString& caminho, const QString& legendaVazia,
                     const codificacao::Formato& formato = {});
    void setConfirmaSubstituicao(std::function<bool(PainelIdioma&)> pergunta) {
        m_confirmaSubstituicao = std::move(pergunta);
    }

    // The whole text rewritten in one step through `transforma` (given the text as the editor
    // holds it, with CR LF line ends; it returns the new text). The pane announces the
    // activity meanwhile and its end afterwards (a transform may announce a later stage
    // through avisaAtividade); the line tracking is held back
    // (reescritaIniciada / reescritaTerminada, the latter also after an error). A new text
    // counts as one change even when equal to the old one (the pane is marked modified, as a
    // line-by-line refill would); an empty new text empties the pane the same way, one undo step
    // and a change (a pane that was empty already is left alone). When the transform
    // or the refill fails, the pane keeps its text.
    void Reescreve(const QString& atividade, const std::function<QString(const QString&)>& transforma);
    // The same over the editor's own UTF-8 bytes (CR LF line ends), for a transform that can
    // work on them directly: no conversion of the whole text to UTF-16 and back. The bytes
    // returned must hold only what the file's code page holds.
    void ReescreveUtf8(const QString& atividade,
                       const std::function<QByteArray(QByteArrayView)>& transforma);

    // Sorts the pane's lines in the user's collation: one rewrite (see Reescreve), every line
    // kept whole, however long.
    void Ordena();
    // Announces a new stage of the operation running on the pane.
    void avisaAtividade(const QString& texto) { emit atividade(texto); }

    // The line label: "Linha: n+1" for the line a source pane tracks, "Ln: n+1" while it
    // follows the Portuguese caret, with " Cl: c" for the Portuguese column.
    void MostraLinha(int n);
    void MostraLinhaCurta(int n, std::optional<int> coluna = std::nullopt);

    // Shows or hides the pane's controls; the marker shows only on a modified pane.
    void mostra(bool visivel);
    void posiciona(const layout::PaneRects& r);

signals:
    // The editor's text changed (the pane's flag already follows it).
    void alterado();
    void reescritaIniciada();
    void reescritaTerminada();
    // A long operation on the pane is running (the activity, for the window's caption) or has
    // ended (an empty text), also after an error.
    void atividade(const QString& texto);
    // The pane has been emptied by Fecha.
    void fechado();
    // A file, or a text of no file (AbreSemNome), has been read into the pane (raised also
    // when its text was the same).
    void carregado();
    // The pane's text has been written to its file (Salva or SalvaComo succeeded).
    void salvo();

private:
    // The path, and the header showing it.
    void poeCaminho(const QString& caminho);
    template <class F> void reescreve(const QString& atividade, F&& refaz);
    void poeFormato(const codificacao::Formato& formato, bool mostrado);

    Idioma m_idioma;
    Memo* m_mmoArq = nullptr;
    QLabel* m_lblNomeArq = nullptr;
    QString m_caminho;
    QLabel* m_lblModArq = nullptr;
    QLabel* m_lblLinhaArq = nullptr;
    QLabel* m_lblCodificacaoArq = nullptr;
    int m_larguraCodificacao = 0;
    bool m_codificacaoMostrada = false;
    std::optional<codificacao::Codificacao> m_escolhida;
    codificacao::Formato m_formato;
    QLabel* m_lblProtegido = nullptr;
    QToolButton* m_btnCarregaArq = nullptr;
    QToolButton* m_btnSalvaArq = nullptr;
    QToolButton* m_btnFechaArq = nullptr;
    QToolButton* m_btnOrdenaArq = nullptr;
    bool m_FModArq = false;
    arquivopainel::Identidade m_noDisco;
    std::function<bool(PainelIdioma&)> m_confirmaSobrescrita;
    std::function<bool(PainelIdioma&)> m_confirmaSubstituicao;
    // The name came with AbreComNome: no file of it was read or written here yet.
    bool m_nomeSemArquivo = false;
};

} // namespace vr
