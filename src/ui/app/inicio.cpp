// Start-up, option switches and shutdown of the main window.
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include "core/settings/chaves.h"
#include "ui/app/frmprincipal.h"
#include "ui/panes/painel.h"
#include "ui/services/backup.h"
#include "ui/services/recuperacao.h"
#include "ui/tools/barraestado.h"
#include "ui/tools/naotraduzidas.h"
#include "ui/tools/ortografia.h"
#include "ui/sync/sincronia.h"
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
    // Centred on the desktop at every start; the position is never stored.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }

    m_sincronia->MostraNomesNaComparacao();
}

void TfrmPrincipal::FormShow() {
    // Copies a crash may have left are set aside before the clock can write new ones.
    m_backup->iniciaRelogio();
    // Offered once the window is up and a file named on the command line has opened, so the
    // copies are compared with what the panes hold.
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
    FAutoAbrirTraducoes = mnuAutoAbrirArqTraducoes->isChecked();
    mnuMarcaNaoTraduzidas->setChecked(
        ini.ReadBool(Config, chaves::MarcaNaoTraduzidas, chaves::MarcaNaoTraduzidasPadrao));
    mnuMostraBarraEstado->setChecked(
        ini.ReadBool(Config, chaves::MostraBarraEstado, chaves::MostraBarraEstadoPadrao));
    AtualizaAuxilios();
    mnuVerificaOrtografia->setChecked(
        ini.ReadBool(Config, chaves::VerificaOrtografia, chaves::VerificaOrtografiaPadrao));
    m_ortografia->setAtivo(mnuVerificaOrtografia->isChecked());

    guarded([&] { MontaMenuRecentes(); });
}

bool TfrmPrincipal::FormCloseQuery() {
    if (std::none_of(Idiomas.begin(), Idiomas.end(),
                     [this](Idioma i) { return m_paineis[i]->FModArq(); }))
        return true;
    const auto resposta = QMessageBox::question(
        this, QStringLiteral("Confirmação"),
        QStringLiteral("Existem arquivos modificados que não foram salvos. Deseja salvá-los "
                       "antes de fechar o programa?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (resposta != QMessageBox::Yes)
        return true;
    // A failed save keeps the window open with every text, so nothing is lost.
    bool fechar = true;
    return guarded([&] {
        for (Idioma i : Idiomas) {
            if (!m_paineis[i]->FModArq())
                continue;
            if (m_paineis[i]->temCaminho()) {
                m_paineis[i]->Salva();
                continue;
            }
            // A pane without a file name gets the save dialog, titled with the pane it is for;
            // cancelling it cancels the closing, so no text goes without a word.
            QString legenda = dadosIdioma(i).legendaPadrao;
            legenda[0] = legenda[0].toLower();
            const QString nome = perguntaNomeSalvar(m_paineis[i]->legenda(),
                                                    QStringLiteral("Salvar ") + legenda);
            if (nome.isEmpty()) {
                fechar = false;
                return;
            }
            m_paineis[i]->SalvaComo(nome);
        }
    }) && fechar;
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
    });
    m_backup->encerra();
    FConfig.reset();
}

// ---------------------------------------------------------------------------------------------
// Option switches: the check mark is inverted by the menu entry itself, then stored at once.

void TfrmPrincipal::mnuOrdenarArquivosIniciarClick() {
    ArquivoConfig().WriteBool(Config, chaves::OrdenaArqIniciar,
                              mnuOrdenarArquivosIniciar->isChecked());
}

void TfrmPrincipal::mnuAutoAbrirArqTraducoesClick() {
    const bool marcado = mnuAutoAbrirArqTraducoes->isChecked();
    // The companion switch follows the mark even when the settings file refuses the write.
    FAutoAbrirTraducoes = marcado;
    ArquivoConfig().WriteBool(Config, chaves::AutoAbrirArquivosTraducao, marcado);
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
    const bool barra = mnuMostraBarraEstado->isChecked();
    m_naoTraduzidas->setMarcasVisiveis(marca);
    m_naoTraduzidas->setAtivo(marca || barra);
    m_barraEstado->setVisivel(barra);
    FormResize();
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
