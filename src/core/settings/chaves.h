#pragma once

#include <QString>

// Every name and default of the settings file, in one place.
namespace vr::chaves {

inline const QString Config = QStringLiteral("Config");
inline const QString Recentes = QStringLiteral("Recentes");

// Window state at the last closing: 0 normal, anything else maximised; and its size.
inline const QString WindowStatus = QStringLiteral("WindowStatus");
inline const QString WindowWidth = QStringLiteral("WindowWidth");
inline const QString WindowHeight = QStringLiteral("WindowHeight");
inline constexpr int WindowStatusPadrao = 0;
inline constexpr int WindowWidthPadrao = 800;
inline constexpr int WindowHeightPadrao = 606;

inline const QString NumAreasTrabalho = QStringLiteral("NumAreasTrabalho");
inline constexpr int NumAreasTrabalhoPadrao = 3;

// The option switches.
inline const QString BackupPeriodico = QStringLiteral("BackupPeriodico");
inline constexpr bool BackupPeriodicoPadrao = true;
inline const QString OrdenaArqIniciar = QStringLiteral("OrdenaArqIniciar");
inline constexpr bool OrdenaArqIniciarPadrao = false;
inline const QString AutoRolagemHorizontal = QStringLiteral("AutoRolagemHorizontal");
inline constexpr bool AutoRolagemHorizontalPadrao = false;
inline const QString AutoAbrirArquivosTraducao = QStringLiteral("AutoAbrirArquivosTraducao");
inline constexpr bool AutoAbrirArquivosTraducaoPadrao = true;

// Minutes between two periodic backups; read at every tick, never written by the program.
inline const QString TempoBackupPeriodico = QStringLiteral("TempoBackupPeriodico");
inline constexpr int TempoBackupPeriodicoPadrao = 1;

// Aids of the translator, each off unless turned on: marks on the untranslated lines, and the
// status bar with the progress and the line counts.
inline const QString MarcaNaoTraduzidas = QStringLiteral("MarcaNaoTraduzidas");
inline constexpr bool MarcaNaoTraduzidasPadrao = false;
inline const QString MostraBarraEstado = QStringLiteral("MostraBarraEstado");
inline constexpr bool MostraBarraEstadoPadrao = false;

// The Portuguese spelling: misspelled words underlined, with suggestions in the context menu.
inline const QString VerificaOrtografia = QStringLiteral("VerificaOrtografia");
inline constexpr bool VerificaOrtografiaPadrao = false;

// Section "Recentes": how many names the submenu shows, and the names under "1" to "5".
inline const QString NumRecentes = QStringLiteral("NumRecentes");
inline constexpr int NumRecentesPadrao = 1;

} // namespace vr::chaves
