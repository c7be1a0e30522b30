// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "core/memory/servico.h"
#include "core/panes/idioma.h"
#include "ui/panes/paineis.h"
#include "ui/services/chamadaadiada.h"

class QAction;
class QDialog;
class QProgressDialog;
class QMenu;
class QWidget;

namespace vr {

struct MenusDaJanela;

class EstadoLinhas;
class IniFile;
class MemoriaTraducao;
class NavegacaoLinhas;
class SincroniaPaineis;
namespace marcas {
class RegistroLinhas;
}

// A new version of the game: "Arquivo › Atualizar para nova versão…" compares the old English
// file the panes hold with the new one chosen (core/versao), and the panes then hold the new
// English file and the Spanish and Portuguese texts carried over to it, as modified texts
// named after the new English file's companions: nothing is written until the translator
// saves, and a save that would replace a file that exists asks first.
//
// The lines whose English text changed keep their old translation as a candidate, to review:
// a mark of their own in the Portuguese pane, F8 / Shift+F8 to walk them, their count for the
// status bar, the old and the new English line with the changed words marked in the strip's
// tooltip, and "Marcar como revisada" to clear one. They are kept in the Portuguese file's
// store of line marks (core/marcas/registrolinhas.h), written when the Portuguese pane is
// saved, so they come back when the file is opened again. An entry lapses as soon as its
// English or Portuguese line is edited.
//
// With no line to review (every file without such entries) the room follows no line and
// draws nothing.
class AtualizacaoVersao : public QObject {
    Q_OBJECT
public:
    struct Ligacoes {
        Paineis paineis{};
        SincroniaPaineis* sincronia = nullptr;
        NavegacaoLinhas* navegacao = nullptr;
        MemoriaTraducao* memoria = nullptr;
        QWidget* janela = nullptr;
        // A pane's caption while it holds no file.
        std::function<QString(Idioma)> legendaVazia;
        // The file dialog for choosing the new English file (empty: cancelled).
        std::function<QString()> escolheNovoIngles;
        // The store of the Portuguese pane's file the window's rooms share (the correct-lines
        // room keeps it following the pane's file); none: this room keeps one of its own.
        marcas::RegistroLinhas* registro = nullptr;
    };
    explicit AtualizacaoVersao(Ligacoes ligacoes, QObject* parent = nullptr);
    ~AtualizacaoVersao() override;

    // The update command at the end of Arquivo's file commands (before Sair), the review and
    // pre-translation commands at the end of Editar, the pre-translation's option at the end
    // of Configurações, read from the window's settings file at its start.
    void criaMenu(MenusDaJanela& janela);
    void leConfiguracao();

    // "Pré-traduzir linhas vazias": every untranslated Portuguese line (empty, its English line
    // not) looked up in the memory on the memory's reading thread; the best match at or above
    // the memory's threshold fills it, all in one undo step, when the lookups are done. Fuzzy
    // matches are marked to review, exact ones too unless "aceitar correspondências exatas" is
    // on. A progress window with Cancelar shows meanwhile; cancelled, nothing changes. The
    // count comes at the end (preTraducaoConcluida, and a box). False when there is nothing
    // to look up or no memory.
    bool preTraduz();
    bool preTraduzindo() const { return m_preTraducao != 0; }
    QProgressDialog* progressoPreTraducao() const { return m_progresso; }
    void cancelaPreTraducao();

    // The update to `novoIngles` (the old English and Portuguese panes must hold text). Throws
    // vr::Error with the reason when it cannot be done; the panes are then as they were.
    void atualizaPara(const QString& novoIngles);
    // The report of the last update, for the translator (empty before any).
    const QString& relatorio() const { return m_relatorio; }
    QDialog* dialogoRelatorio() const { return m_dialogo; }
    // Writes the report: JSON for a name ending in ".json", the translator's text otherwise.
    // Throws vr::Error.
    void salvaRelatorioEm(const QString& nome);

    // Lines to review in the Portuguese pane.
    int contagem() const;
    bool aRevisar(int linha) const;
    // The old English line the Portuguese line was carried from, while it is to review.
    std::optional<QString> inglesAntigo(int linha) const;
    // The strip's tooltip for a line to review (rich text: the old and the new English line,
    // the changed words marked); empty for any other line.
    QString dica(int linha) const;
    int proxima(int deLinha) const;
    int anterior(int deLinha) const;
    // F8 / Shift+F8 from the Portuguese caret line; the other panes and the strip follow.
    std::optional<int> vaiPara(bool adiante);
    // "Marcar como revisada": the caret line's mark cleared. False when it had none.
    bool marcaRevisada(int linha);

signals:
    void contagemMudou();
    // A pre-translation ended: how many lines it filled (-1: cancelled).
    void preTraducaoConcluida(int preenchidas);
    // A short note for the status bar.
    void mensagem(const QString& texto);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void portuguesCarregado();
    void portuguesSalvo();
    void segue(bool ligado);
    void conclui() const;
    void marcaVisiveis();
    void avisaDepois();
    void mostraRelatorio();
    void salvaRelatorio();
    QByteArrayView linha(Idioma i, int n) const;

    Ligacoes m_lig;
    EstadoLinhas* m_estado = nullptr;
    // The store in use: the shared one, or m_proprio.
    marcas::RegistroLinhas* m_registro = nullptr;
    std::unique_ptr<marcas::RegistroLinhas> m_proprio;
    bool m_seguindo = false;
    ChamadaAdiada m_aviso;
    QString m_relatorio;
    QByteArray m_relatorioJson;
    QDialog* m_dialogo = nullptr;
    void preTraduzido(quint64 numero, const QList<memoria::PreTraducao>& achadas, bool cancelada);
    std::function<IniFile&()> m_config;
    QAction* mnuAceitaExatas = nullptr;
    QAction* actPreTraduzir = nullptr;
    quint64 m_preTraducao = 0;
    bool m_ligadoAoServico = false;
    bool m_preCancelada = false;
    QProgressDialog* m_progresso = nullptr;
    QAction *actAtualizarVersao = nullptr, *actProximaARevisar = nullptr,
            *actARevisarAnterior = nullptr, *actMarcarRevisada = nullptr;
};

} // namespace vr
