// Start-up, option switches and shutdown of the main window.
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>

#include "ui/app/frmprincipal.h"
#include "ui/platform/errorbox.h"
#include "ui/platform/memo.h"

namespace vr {

namespace {
const QString Config = QStringLiteral("Config");
constexpr int LarguraMinima = 800;
constexpr int AlturaMinima = 606;
} // namespace

void TfrmPrincipal::FormCreate() {
    // Rounding: the layout arithmetic rounds up explicitly where it divides (core/app/layout).
    FRolagemHorizontal = 0;
    FEditandoComparacao = false;
    FBloqueiaSincronia = false;

    setMinimumSize(LarguraMinima, AlturaMinima);
    IniFile& ini = ArquivoConfig();
    if (ini.ReadInteger(Config, QStringLiteral("WindowStatus"), 0) != 0) {
        setWindowState(Qt::WindowMaximized);
    } else {
        setWindowState(Qt::WindowNoState);
        const int w =
            std::max(ini.ReadInteger(Config, QStringLiteral("WindowWidth"), 800), LarguraMinima);
        const int h =
            std::max(ini.ReadInteger(Config, QStringLiteral("WindowHeight"), 606), AlturaMinima);
        resize(w, h);
    }
    // Centred on the desktop at every start; the position is never stored.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }

    m_mmoComparacao->clearLines();
    m_mmoComparacao->addLine(QStringLiteral("Inglês"));
    m_mmoComparacao->addLine(QStringLiteral("Espanhol"));
    m_mmoComparacao->addLine(QStringLiteral("Português"));
    // Each addition scrolled its line into view; the names are meant to be read from the top.
    m_mmoComparacao->setSelStart(0);
    m_mmoComparacao->lineScroll(0, -m_mmoComparacao->firstVisibleLine());
}

void TfrmPrincipal::FormShow() {
    FUltimoBackup = QDateTime::currentDateTime();

    // A settings file that cannot be written must not keep the window from opening: the
    // workspace command reports it and start-up goes on.
    guarded([&] {
        switch (ArquivoConfig().ReadInteger(Config, QStringLiteral("NumAreasTrabalho"), 3)) {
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
    mnuBackupPeriodico->setChecked(ini.ReadBool(Config, QStringLiteral("BackupPeriodico"), true));
    mnuOrdenarArquivosIniciar->setChecked(
        ini.ReadBool(Config, QStringLiteral("OrdenaArqIniciar"), false));
    mnuAutoRolarHorizontal->setChecked(
        ini.ReadBool(Config, QStringLiteral("AutoRolagemHorizontal"), false));
    mnuAutoAbrirArqTraducoes->setChecked(
        ini.ReadBool(Config, QStringLiteral("AutoAbrirArquivosTraducao"), true));
    FAutoAbrirTraducoes = mnuAutoAbrirArqTraducoes->isChecked();

    guarded([&] { MontaMenuRecentes(); });
}

bool TfrmPrincipal::FormCloseQuery() {
    if (!m_FModArq[Ingles] && !m_FModArq[Espanhol] && !m_FModArq[Portugues])
        return true;
    const auto resposta = QMessageBox::question(
        this, QStringLiteral("Confirmação"),
        QStringLiteral("Existem arquivos modificados que não foram salvos. Deseja salvá-los "
                       "antes de fechar o programa?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (resposta != QMessageBox::Yes)
        return true;
    // A failed save keeps the window open with every text, so nothing is lost.
    return guarded([&] {
        for (Idioma i : Idiomas) {
            if (!m_FModArq[i])
                continue;
            if (temCaminho(i)) {
                salvaPainel(i, m_painel[i].lblNomeArq->text());
            } else {
                // A pane without a file name gets the save dialog, as its save button gives;
                // cancelling it leaves that pane out.
                btnSalvaArqClick(i);
            }
        }
    });
}

void TfrmPrincipal::FormClose() {
    // The window state is written last thing; a settings file that refuses it is reported
    // once and the window closes all the same.
    guarded([&] {
        IniFile& ini = ArquivoConfig();
        const bool normal =
            !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
        ini.WriteInteger(Config, QStringLiteral("WindowStatus"), normal ? 0 : 1);
        ini.WriteInteger(Config, QStringLiteral("WindowWidth"), width());
        ini.WriteInteger(Config, QStringLiteral("WindowHeight"), height());
    });
    FConfig.reset();
}

// ---------------------------------------------------------------------------------------------
// Option switches: the check mark is inverted by the menu entry itself, then stored at once.

void TfrmPrincipal::mnuOrdenarArquivosIniciarClick() {
    ArquivoConfig().WriteBool(Config, QStringLiteral("OrdenaArqIniciar"),
                              mnuOrdenarArquivosIniciar->isChecked());
}

void TfrmPrincipal::mnuAutoAbrirArqTraducoesClick() {
    const bool marcado = mnuAutoAbrirArqTraducoes->isChecked();
    // The companion switch follows the mark even when the settings file refuses the write.
    FAutoAbrirTraducoes = marcado;
    ArquivoConfig().WriteBool(Config, QStringLiteral("AutoAbrirArquivosTraducao"), marcado);
}

void TfrmPrincipal::mnuAutoRolarHorizontalClick() {
    ArquivoConfig().WriteBool(Config, QStringLiteral("AutoRolagemHorizontal"),
                              mnuAutoRolarHorizontal->isChecked());
}

void TfrmPrincipal::mnuBackupPeriodicoClick() {
    ArquivoConfig().WriteBool(Config, QStringLiteral("BackupPeriodico"),
                              mnuBackupPeriodico->isChecked());
}

} // namespace vr
