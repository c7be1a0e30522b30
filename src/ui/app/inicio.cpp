// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, option switches and shutdown of the main window.
#include <QApplication>
#include <algorithm>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QFileInfo>
#include <QTimer>

#include "core/settings/chaves.h"
#include "ui/app/frmprincipal.h"
#include "ui/app/perguntamodificados.h"
#include "ui/panes/painelidioma.h"
#include "ui/services/servicobackup.h"
#include "ui/services/recuperacaobackup.h"
#include "ui/tools/barraestadotraducao.h"
#include "ui/memory/memoriatraducao.h"
#include "ui/tools/naotraduzidas.h"
#include "ui/tools/navegacaolinhas.h"
#include "ui/tools/verificacoeslinhas.h"
#include "core/checks/verificacoes.h"
#include "core/error.h"
#include "ui/tools/ortografia.h"
#include "ui/sync/sincroniapaineis.h"
#include "ui/platform/errorbox.h"
#include "ui/platform/memo.h"

namespace vr {

namespace {
constexpr int LarguraMinima = 800;
constexpr int AlturaMinima = 606;
using chaves::Config;
} // namespace

void TfrmPrincipal::FormCreate() {
    // Rounding: the layout arithmetic rounds up explicitly where it divides (core/app/layout).
    setMinimumSize(LarguraMinima, AlturaMinima);
    m_telaAjustada = screen();
    IniFile& ini = ArquivoConfig();
    if (ini.ReadInteger(Config, chaves::WindowStatus, chaves::WindowStatusPadrao) != 0) {
        setWindowState(Qt::WindowMaximized);
    } else {
        setWindowState(Qt::WindowNoState);
        const int w =
            std::max(ini.ReadInteger(Config, chaves::WindowWidth, chaves::WindowWidthPadrao),
                     LarguraMinima);
        const int h =
            std::max(ini.ReadInteger(Config, chaves::WindowHeight, chaves::WindowHeightPadrao),
                     AlturaMinima);
        resize(w, h);
    }
    // Within the screen, centred on the desktop at every start; the position is never stored.
    CabeNaTela();
    if (QScreen* tela = screen()) {
        const QRect area = tela->availableGeometry();
        const QSize fora = frameGeometry().size();
        move(area.left() + (area.width() - fora.width()) / 2,
             area.top() + (area.height() - fora.height()) / 2);
    }

    m_sincronia->MostraNomesNaComparacao();
}

void TfrmPrincipal::CabeNaTela(bool trazParaDentro) {
    QScreen* tela = screen();
    if (!tela)
        return;
    // The frame is counted once the window manager has put it around the window; the move
    // that follows fits the window again.
    const QSize moldura = frameGeometry().size() - size();
    m_molduraAjustada = moldura;
    m_telaAjustada = tela;
    const QRect area = tela->availableGeometry();
    const QSize cabe = (area.size() - moldura).expandedTo(QSize(1, 1));
    setMinimumSize(QSize(LarguraMinima, AlturaMinima).boundedTo(cabe));
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        return;
    if (width() > cabe.width() || height() > cabe.height())
        resize(size().boundedTo(cabe));
    // A window that now fits but reaches past the area comes back inside it.
    const QRect fora = frameGeometry();
    if (trazParaDentro && isVisible() && !area.contains(fora)) {
        const int x = std::clamp(fora.left(), area.left(), area.right() + 1 - fora.width());
        const int y = std::clamp(fora.top(), area.top(), area.bottom() + 1 - fora.height());
        move(x, y);
    }
}

void TfrmPrincipal::FormShow() {
    // Copies a crash may have left are set aside before the clock can write new ones.
    m_backup->iniciaRelogio();
    // Offered once the window is up and a file named on the command line has opened, so the
    // copies are compared with what the panes hold.
    // Reopening comes first: files named on the command line have opened by then (they win),
    // and the crash copies are then compared with what the panes hold.
    QTimer::singleShot(0, this, [this] { guarded([&] { ReabreArquivos(); }); });
    QTimer::singleShot(0, this,
                       [this] { guarded([&] { m_recuperacao->oferece(m_backup->separados()); }); });

    // A settings file that cannot be written must not keep the window from opening: the
    // workspace command reports it and start-up goes on.
    guarded([&] {
        switch (ArquivoConfig().ReadInteger(Config, chaves::NumAreasTrabalho,
                                            chaves::NumAreasTrabalhoPadrao)) {
        case 1:
            actSeta1AreaTrabalhoExecute();
            break;
        case 2:
            actSeta2AreaTrabalhoExecute();
            break;
        case 3:
            actSeta3AreaTrabalhoExecute();
            break;
        default:
            FormResize();
            break;
        }
    });

    IniFile& ini = ArquivoConfig();
    mnuBackupPeriodico->setChecked(ini.ReadBool(Config, chaves::BackupPeriodico, chaves::BackupPeriodicoPadrao));
    mnuOrdenarArquivosIniciar->setChecked(
        ini.ReadBool(Config, chaves::OrdenaArqIniciar, chaves::OrdenaArqIniciarPadrao));
    mnuAutoRolarHorizontal->setChecked(
        ini.ReadBool(Config, chaves::AutoRolagemHorizontal, chaves::AutoRolagemHorizontalPadrao));
    mnuAutoAbrirArqTraducoes->setChecked(
        ini.ReadBool(Config, chaves::AutoAbrirArquivosTraducao,
                     chaves::AutoAbrirArquivosTraducaoPadrao));
    mnuMarcaNaoTraduzidas->setChecked(
        ini.ReadBool(Config, chaves::MarcaNaoTraduzidas, chaves::MarcaNaoTraduzidasPadrao));
    mnuMostraBarraEstado->setChecked(
        ini.ReadBool(Config, chaves::MostraBarraEstado, chaves::MostraBarraEstadoPadrao));
    {
        using namespace chaves;
        mnuVerificacoesAtivas->setChecked(
            ini.ReadBool(chaves::Verificacoes, VerificacoesAtivas, VerificacoesAtivasPadrao));
        const checks::Opcoes opcoes = checks::opcoesDoTexto(
            ini.ReadString(chaves::Verificacoes, VerificacoesLigadas, VerificacoesLigadasPadrao),
            ini.ReadString(chaves::Verificacoes, RazaoComprimento, RazaoComprimentoPadrao));
        for (size_t k = 0; k < mnuVerifica.size(); ++k)
            mnuVerifica[k]->setChecked(opcoes.ligadas & (1u << k));
        mnuCopiaLinhaOrigem->setChecked(
            ini.ReadBool(Config, chaves::CopiaLinhaOrigem, CopiaLinhaOrigemPadrao));
        mnuReabrirArquivos->setChecked(ini.ReadBool(Reabrir, ReabrirAoIniciar, ReabrirAoIniciarPadrao));
    }
    AtualizaAuxilios();
    m_memoria->leConfiguracao();
    mnuVerificaOrtografia->setChecked(
        ini.ReadBool(Config, chaves::VerificaOrtografia, chaves::VerificaOrtografiaPadrao));
    m_ortografia->setAtivo(mnuVerificaOrtografia->isChecked());

    guarded([&] { MontaMenuRecentes(); });
}

namespace {
const QString TextoSair = QStringLiteral(
    "Existem arquivos modificados que não foram salvos. Deseja salvá-los antes de fechar o "
    "programa?");
} // namespace

bool TfrmPrincipal::FormCloseQuery() {
    // Answered already by the session's logout, and nothing typed since.
    if (m_descartadoNaSessao)
        return true;
    // Sim saves (a pane without a file name through the save dialog, titled with its pane); a
    // failed or cancelled save keeps the window open with every text, so nothing is lost. Não
    // closes without saving; Cancelar, Escape and the box's close button keep the program
    // running.
    return m_perguntaModificados->confirmaTodos(TextoSair, PerguntaModificados::Botoes::SimNao,
                                                false);
}

bool TfrmPrincipal::SessaoTerminando(bool podePerguntar) {
    if (!podePerguntar)
        return true;
    const bool haviaModificados =
        m_perguntaModificados->algumModificado({Idiomas.begin(), Idiomas.end()});
    if (!FormCloseQuery())
        return false;
    // The window will be closed by the session: a text dropped on purpose is not asked about
    // again.
    m_descartadoNaSessao = haviaModificados;
    return true;
}

void TfrmPrincipal::FormClose() {
    // The window state is written last thing; a settings file that refuses it is reported
    // once and the window closes all the same.
    guarded([&] {
        IniFile& ini = ArquivoConfig();
        const bool normal =
            !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
        ini.WriteInteger(Config, chaves::WindowStatus, normal ? 0 : 1);
        ini.WriteInteger(Config, chaves::WindowWidth, width());
        ini.WriteInteger(Config, chaves::WindowHeight, height());
        // In the same guard: a settings file that refused the window state is not asked again.
        GuardaArquivosAbertos();
    });
    m_backup->encerra();
    m_FConfig.reset();
}

// ---------------------------------------------------------------------------------------------
// Option switches: the check mark is inverted by the menu entry itself, then stored at once.

void TfrmPrincipal::mnuOrdenarArquivosIniciarClick() {
    ArquivoConfig().WriteBool(Config, chaves::OrdenaArqIniciar,
                              mnuOrdenarArquivosIniciar->isChecked());
}

void TfrmPrincipal::mnuAutoAbrirArqTraducoesClick() {
    // The companion switch is the mark: it follows it even when the settings file refuses
    // the write.
    ArquivoConfig().WriteBool(Config, chaves::AutoAbrirArquivosTraducao,
                              mnuAutoAbrirArqTraducoes->isChecked());
}

void TfrmPrincipal::mnuAutoRolarHorizontalClick() {
    ArquivoConfig().WriteBool(Config, chaves::AutoRolagemHorizontal,
                              mnuAutoRolarHorizontal->isChecked());
}

void TfrmPrincipal::mnuMarcaNaoTraduzidasClick() {
    // The marks follow the check mark even when the settings file refuses the write.
    AtualizaAuxilios();
    ArquivoConfig().WriteBool(Config, chaves::MarcaNaoTraduzidas,
                              mnuMarcaNaoTraduzidas->isChecked());
}

void TfrmPrincipal::mnuMostraBarraEstadoClick() {
    AtualizaAuxilios();
    ArquivoConfig().WriteBool(Config, chaves::MostraBarraEstado, mnuMostraBarraEstado->isChecked());
}

void TfrmPrincipal::AtualizaAuxilios() {
    const bool marca = mnuMarcaNaoTraduzidas->isChecked();
    // The checks count their lines in the status bar, so it shows while they are on.
    const bool barra = mnuMostraBarraEstado->isChecked() || mnuVerificacoesAtivas->isChecked();
    m_naoTraduzidas->setMarcasVisiveis(marca);
    m_naoTraduzidas->setAtivo(marca || barra);
    m_barraEstado->setVisivel(barra);
    AtualizaVerificacoes();
    const bool copia = mnuCopiaLinhaOrigem->isChecked();
    actCopiaIngles->setEnabled(copia);
    actCopiaEspanhol->setEnabled(copia);
    setComandoVisivel(actCopiaIngles, copia);
    setComandoVisivel(actCopiaEspanhol, copia);
    FormResize();
}

void TfrmPrincipal::AtualizaVerificacoes() {
    const bool ativas = mnuVerificacoesAtivas->isChecked();
    for (QAction* a : {actProximoAviso, actAvisoAnterior, actIgnorarAviso}) {
        a->setEnabled(ativas);
        setComandoVisivel(a, ativas);
    }
    for (QAction* a : mnuVerifica)
        a->setEnabled(ativas);
    checks::Opcoes opcoes;
    opcoes.ligadas = 0;
    for (size_t k = 0; k < mnuVerifica.size(); ++k) {
        if (mnuVerifica[k]->isChecked())
            opcoes.ligadas |= 1u << k;
    }
    opcoes.razaoMaxima = checks::opcoesDoTexto(
                             {}, ArquivoConfig().ReadString(chaves::Verificacoes,
                                                            chaves::RazaoComprimento,
                                                            chaves::RazaoComprimentoPadrao))
                             .razaoMaxima;
    m_verificacoes->setOpcoes(opcoes);
    // Last: a damaged list of silenced warnings is reported with the checks already on.
    m_verificacoes->setAtivo(ativas);
}

void TfrmPrincipal::mnuVerificacoesClick() {
    // The checks follow the menu even when the settings file refuses the write.
    AtualizaAuxilios();
    checks::Verificacoes ligadas = 0;
    for (size_t k = 0; k < mnuVerifica.size(); ++k) {
        if (mnuVerifica[k]->isChecked())
            ligadas |= 1u << k;
    }
    IniFile& ini = ArquivoConfig();
    ini.WriteBool(chaves::Verificacoes, chaves::VerificacoesAtivas,
                  mnuVerificacoesAtivas->isChecked());
    ini.WriteString(chaves::Verificacoes, chaves::VerificacoesLigadas,
                    checks::textoDasLigadas(ligadas));
}

void TfrmPrincipal::mnuCopiaLinhaOrigemClick() {
    AtualizaAuxilios();
    ArquivoConfig().WriteBool(Config, chaves::CopiaLinhaOrigem, mnuCopiaLinhaOrigem->isChecked());
}

void TfrmPrincipal::mnuReabrirArquivosClick() {
    ArquivoConfig().WriteBool(chaves::Reabrir, chaves::ReabrirAoIniciar,
                              mnuReabrirArquivos->isChecked());
}

// ---------------------------------------------------------------------------------------------
// Reopening

void TfrmPrincipal::GuardaArquivosAbertos() {
    // Only while reopening is on: with it off the settings file stays as it always was.
    // A pane without a file writes an empty name: nothing is reopened that was not open.
    if (!mnuReabrirArquivos->isChecked())
        return;
    IniFile& ini = ArquivoConfig();
    for (Idioma i : Idiomas) {
        const PainelIdioma* p = m_paineis[i];
        const bool temArquivo = p->temCaminho() && p->count() > 0;
        const QString nome = dadosIdioma(i).nome;
        ini.WriteString(chaves::Reabrir, chaves::ReabrirArquivo + nome,
                        temArquivo ? p->legenda() : QString());
        ini.WriteInteger(chaves::Reabrir, chaves::ReabrirLinha + nome,
                         temArquivo ? std::max(p->mmoArq()->lineFromChar(-1), 0) : 0);
    }
}

void TfrmPrincipal::ReabreArquivos() {
    if (!mnuReabrirArquivos->isChecked() || m_abriuLinhaComando)
        return;
    IniFile& ini = ArquivoConfig();
    QStringList falhas;
    // The Portuguese pane last, so its caret line is the one the other panes follow.
    for (Idioma i : {Ingles, Espanhol, Portugues}) {
        const QString nome = dadosIdioma(i).nome;
        const QString arquivo = ini.ReadString(chaves::Reabrir, chaves::ReabrirArquivo + nome, {});
        // A pane already filled (by the crash copies' offer, say) keeps what it holds.
        if (arquivo.isEmpty() || m_paineis[i]->count() > 0 || m_paineis[i]->FModArq())
            continue;
        try {
            CarregaArq(i, arquivo);
        } catch (const Error& e) {
            falhas << QStringLiteral("%1: %2").arg(arquivo, e.message());
            continue;
        }
        const int linha = ini.ReadInteger(chaves::Reabrir, chaves::ReabrirLinha + nome, 0);
        m_navegacao->vaiParaLinha(i, linha);
    }
    if (!falhas.isEmpty()) {
        // File names and reasons shown as they are, never read as markup.
        QMessageBox aviso(QMessageBox::Warning, QStringLiteral("Reabrir arquivos"),
                          QStringLiteral("Não foi possível reabrir:\n%1").arg(falhas.join(u'\n')),
                          QMessageBox::Ok, this);
        aviso.setTextFormat(Qt::PlainText);
        aviso.exec();
    }
}

void TfrmPrincipal::mnuVerificaOrtografiaClick() {
    // The underlines follow the check mark even when the settings file refuses the write.
    m_ortografia->setAtivo(mnuVerificaOrtografia->isChecked());
    ArquivoConfig().WriteBool(Config, chaves::VerificaOrtografia,
                              mnuVerificaOrtografia->isChecked());
}

void TfrmPrincipal::mnuBackupPeriodicoClick() {
    ArquivoConfig().WriteBool(Config, chaves::BackupPeriodico,
                              mnuBackupPeriodico->isChecked());
}

} // namespace vr
