// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include "core/projeto/exameprojeto.h"

// A project's figures and warnings written out: the report page, its tables for a spreadsheet,
// and the command line's forms.
namespace vr::projeto {

// The report as one HTML page: the totals, then one section per text with its figures and
// each warning (line, check, English, Portuguese), every outside text escaped.
QString relatorioHtml(const Projeto& p);

// Tables in CSV (RFC 4180: fields quoted where they hold a comma, a quote or a line break,
// quotes doubled, CR LF between records), UTF-8.
// The warnings: arquivo, linha (from 1), verificacao, mensagem, ingles, portugues.
QByteArray avisosCsv(const Projeto& p);
// The figures: one record per text and a last one, "total".
QByteArray estatisticasCsv(const Projeto& p);

// One CSV field as RFC 4180 writes it.
QByteArray campoCsv(const QString& campo);

// The command line's forms.
QByteArray estatisticasJson(const Projeto& p);
QString estatisticasTexto(const Projeto& p);
QByteArray avisosJson(const Projeto& p);
QString avisosTexto(const Projeto& p);

// How many warnings the project has, over all texts.
qint64 totalAvisos(const Projeto& p);

} // namespace vr::projeto
