// SPDX-License-Identifier: GPL-3.0-or-later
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

// The translation memory, each off unless turned on: the panel of matches for the current
// entry, storing a saved file's pairs, and filling repeated lines when the translator leaves
// one; the lowest score (percent) a fuzzy match needs to be shown.
inline const QString MostraMemoria = QStringLiteral("MostraMemoria");
inline constexpr bool MostraMemoriaPadrao = false;
inline const QString GuardaMemoria = QStringLiteral("GuardaMemoria");
inline constexpr bool GuardaMemoriaPadrao = false;
inline const QString PreencheRepeticoesAuto = QStringLiteral("PreencheRepeticoesAuto");
inline constexpr bool PreencheRepeticoesAutoPadrao = false;
// Pre-translation: exact matches go in as reviewed (no mark to review).
inline const QString AceitaExatas = QStringLiteral("AceitaExatasPreTraducao");
inline constexpr bool AceitaExatasPadrao = false;
inline const QString LimiarMemoria = QStringLiteral("LimiarMemoria");
inline constexpr int LimiarMemoriaPadrao = 70;
// The glossary: its panel, the terms underlined and the insertion of their translations.
inline const QString GlossarioAtivo = QStringLiteral("GlossarioAtivo");
inline constexpr bool GlossarioAtivoPadrao = false;
// The Portuguese spelling: misspelled words underlined, with suggestions in the context menu.
inline const QString VerificaOrtografia = QStringLiteral("VerificaOrtografia");
inline constexpr bool VerificaOrtografiaPadrao = false;
// With the spelling: a word that also stands in the English line is not underlined.
inline const QString OrtografiaAceitaIngles = QStringLiteral("OrtografiaAceitaIngles");
inline constexpr bool OrtografiaAceitaInglesPadrao = true;

// The panes' view, each off unless turned on: a background on the caret's line, the line
// numbers in a margin; and the English and Spanish panes kept from the user's edits.
inline const QString DestacaLinhaCursor = QStringLiteral("DestacaLinhaCursor");
inline constexpr bool DestacaLinhaCursorPadrao = false;
inline const QString NumerosDeLinha = QStringLiteral("NumerosDeLinha");
inline constexpr bool NumerosDeLinhaPadrao = false;
inline const QString ProtegeArquivosOrigem = QStringLiteral("ProtegeArquivosOrigem");
inline constexpr bool ProtegeArquivosOrigemPadrao = false;

// Section "Recentes": how many names the submenu shows, and the names under "1" to "5".
inline const QString NumRecentes = QStringLiteral("NumRecentes");
inline constexpr int NumRecentesPadrao = 1;

// ---- The translator's checks, copying a source line and reopening (each off by default) ----
// Section "Verificacoes": the checks switched on as a whole, which of them (their names,
// separated by commas) and the longest Portuguese line as a multiple of the English one (0:
// the length check off).
inline const QString Verificacoes = QStringLiteral("Verificacoes");
inline const QString VerificacoesAtivas = QStringLiteral("Ativas");
inline constexpr bool VerificacoesAtivasPadrao = false;
inline const QString VerificacoesLigadas = QStringLiteral("Ligadas");
inline const QString VerificacoesLigadasPadrao =
    QStringLiteral("marcadores,numeros,brancos,pontuacao");
inline const QString RazaoComprimento = QStringLiteral("RazaoComprimento");
inline const QString RazaoComprimentoPadrao = QStringLiteral("0");
// Section "PerfisVerificacoes": the check profile chosen for a Portuguese file, the file's path
// (percent-encoded, so any path is one key) giving the profile's name; none or empty: the
// guess from the English file.
inline const QString PerfisVerificacoes = QStringLiteral("PerfisVerificacoes");
// Ctrl+B / Ctrl+Shift+B copy the English / Spanish line into the Portuguese line.
inline const QString CopiaLinhaOrigem = QStringLiteral("CopiaLinhaOrigem");
inline constexpr bool CopiaLinhaOrigemPadrao = false;
// Section "Reabrir": the switch, and per pane (by its language name) the file it held at the
// last closing, the line its caret was on and the encoding the user chose for it (its name,
// empty when the encoding was found from the file).
inline const QString Reabrir = QStringLiteral("Reabrir");
inline const QString ReabrirAoIniciar = QStringLiteral("AoIniciar");
inline constexpr bool ReabrirAoIniciarPadrao = false;
inline const QString ReabrirArquivo = QStringLiteral("Arquivo");
inline const QString ReabrirLinha = QStringLiteral("Linha");
inline const QString ReabrirCodificacao = QStringLiteral("Codificacao");

} // namespace vr::chaves
