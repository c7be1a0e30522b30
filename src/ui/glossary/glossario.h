// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include "ui/platform/comandos.h"
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

#include "core/glossary/entrada.h"
#include "core/glossary/termos.h"
#include "ui/panes/paineis.h"

class QAction;
class QDockWidget;
class QMainWindow;
class QMenu;
class QThread;
class QTreeWidget;

namespace vr {

class IniFile;
class Memo;
class SincroniaPaineis;
class VerificacoesLinhas;
namespace glossario {
class ArmazemGlossario;
class Lematizador;
} // namespace glossario

// The glossary in the window: the translator's own terms (an SQLite file beside the
// translation memory's) and the team's terms kept with the translation (`glossario.tbx` or
// `glossario.tsv` in the folder of the open English file, read when the English file opens and
// written back when a term is added there).
//
// Off until "Glossário › Usar o glossário" (GlossarioAtivo in Config.ini): off, it opens no
// file, loads no dictionary and follows no line. On, a panel lists the terms of the current
// English line with their translations, notes and forbidden translations; Ctrl+Shift+G puts
// the chosen translation at the Portuguese caret (one undo step); the terms are underlined in
// the English pane's lines on screen and in the strip's English line. The check "Termos do
// glossário" joins the checks room (VerificacoesLinhas) through its extension point.
class Glossario : public QObject {
    Q_OBJECT
public:
    // `caminhoArmazem`: the translator's glossary file.
    Glossario(const Paineis& paineis, SincroniaPaineis* sincronia, QMainWindow* janela,
              QString caminhoArmazem, std::function<IniFile&()> config);
    ~Glossario() override;

    // The check, added to the checks room (before that room builds its menu).
    void ligaVerificacoes(VerificacoesLinhas* verificacoes);
    QMenu* criaMenu(QMenu* menu);
    // The room's own menu ("Glossário", before Ajuda) and its settings read at start-up: all
    // the window does for it.
    void criaMenu(MenusDaJanela& janela);
    void leConfiguracao();

    bool ativo() const { return m_ativo; }
    // Switching on opens the glossary at once; the dictionaries the terms are found with
    // (Hunspell's English and Portuguese, a few hundred milliseconds) load on a thread of
    // their own, and the panel, the marks and the check start once they are in (pronto()).
    void setAtivo(bool ativo);
    bool pronto() const { return m_ativo && m_lemIngles && m_lemPortugues; }

    // Every entry in use: the translator's, then the folder file's.
    QList<glossario::Entrada> entradas() const;
    // The shared folder file in use (empty: none).
    const QString& arquivoDaPasta() const { return m_arquivoPasta; }

    // The terms of the current English line as the panel shows them.
    const QList<glossario::Ocorrencia>& ocorrencias() const { return m_ocorrencias; }
    QDockWidget* painel() const { return m_dock; }
    QTreeWidget* lista() const { return m_lista; }
    // Puts the translation of the panel's current row (the first row when none is chosen) at
    // the Portuguese caret, one undo step. False when there is none.
    bool insereEscolhida();

    // Adds an entry to the translator's glossary, or to the folder file (`naPasta`), which is
    // written back at once. Throws vr::Error.
    void adiciona(const glossario::Entrada& e, bool naPasta);
    // Entries whose English term or one of whose translations holds `texto` (any letter case).
    QList<glossario::Entrada> procura(const QString& texto) const;
    // The window's import and export; the report as a message. Throws vr::Error.
    QString importa(const QString& arquivo);
    QString exporta(const QString& arquivo);

    // The lower-case words of every translation, for the spelling to accept.
    QSet<QString> palavrasPortuguesas() const;

    // The check over a line pair as the editors hold it.
    bool falha(QByteArrayView pt, QByteArrayView en);
    QList<QString> avisos(QByteArrayView pt, QByteArrayView en);

    void actAdicionarExecute();
    void actProcurarExecute();

signals:
    void mensagem(const QString& texto);
    // The panel shows the terms of English line `linha`.
    void termosMostrados(int linha);
    void palavrasPortuguesasMudaram();
    // The dictionaries are in: the terms are found from now on.
    void dicionariosProntos();

private:
    void criaPainel();
    void carregaDicionarios();
    void dicionariosCarregados();
    void opcaoMudou();
    // The entries changed: the index, the panel, the marks and the check follow.
    void recarrega();
    void leArquivoDaPasta();
    void confereLinha();
    void marcaIngles();
    void marcaFaixa();
    glossario::Termos& termos();

    Paineis m_paineis;
    SincroniaPaineis* m_sincronia;
    QMainWindow* m_janela;
    QString m_caminhoArmazem;
    std::function<IniFile&()> m_config;
    VerificacoesLinhas* m_verificacoes = nullptr;

    bool m_ativo = false;
    std::unique_ptr<glossario::ArmazemGlossario> m_armazem;
    std::unique_ptr<glossario::Lematizador> m_lemIngles, m_lemPortugues;
    // The dictionaries' loading, while it runs.
    struct Carga {
        std::unique_ptr<glossario::Lematizador> ingles, portugues;
        QStringList problemas;
    };
    QThread* m_thread = nullptr;
    std::shared_ptr<Carga> m_carga;
    std::unique_ptr<glossario::Termos> m_termos;
    QList<glossario::Entrada> m_proprias, m_daPasta;
    QString m_arquivoPasta;
    QList<glossario::Ocorrencia> m_ocorrencias;
    QString m_inglesMostrado;
    int m_linhaMostrada = -1;
    bool m_marcaAgendada = false;

    QDockWidget* m_dock = nullptr;
    QTreeWidget* m_lista = nullptr;
    QAction *mnuUsar = nullptr, *actInserir = nullptr, *actAdicionar = nullptr,
            *actProcurar = nullptr, *actImportar = nullptr, *actExportar = nullptr;
};

} // namespace vr
