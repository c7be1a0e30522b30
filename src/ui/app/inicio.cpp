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
#include "ui/tools/auxiliostradutor.h"
#include "ui/tools/barraestadotraducao.h"
#include "ui/tools/naotraduzidas.h"
#include "ui/services/reaberturaarquivos.h"
#include "ui/tools/verificacoeslinhas.h"
#include "core/error.h"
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
    QTimer::singleShot(0, this, [this] {
        if (!m_abriuLinhaComando)
            guarded([&] { m_reabertura->reabre(); });
    });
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
    // The rooms' switches, in the order the rooms were given their menus. The checks' switches
    // come after the marks' and the bar's: the window's aids follow them all once the checks
    // are read.
    for (const std::function<void()>& le : m_leiturasDasSalas)
        le();
    // The first start tells where the aids are switched on together.
    if (m_primeiroInicio)
        m_barraEstado->avisoSempre(AuxiliosTradutor::notaPrimeiroInicio(), 15000);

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
        m_reabertura->guarda();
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

void TfrmPrincipal::AtualizaAuxilios() {
    const bool marca = m_naoTraduzidas->marcasLigadas();
    // The checks count their lines in the status bar, so it shows while they are on.
    const bool barra = m_barraEstado->opcaoLigada() || m_verificacoes->ligadas();
    m_naoTraduzidas->setMarcasVisiveis(marca);
    m_naoTraduzidas->setAtivo(marca || barra);
    m_barraEstado->setVisivel(barra);
    FormResize();
}

void TfrmPrincipal::mnuBackupPeriodicoClick() {
    ArquivoConfig().WriteBool(Config, chaves::BackupPeriodico,
                              mnuBackupPeriodico->isChecked());
}

} // namespace vr
