// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/projeto/relatorioprojeto.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace vr::projeto {

namespace {

// Writes an examined project out as an HTML page, CSV tables, JSON and plain text, each built in
// memory and returned. The writers walk arquivos by index and take the exame at the same index, so
// the two lists must keep the same length and order. Counts reach the CSV and the HTML through
// valores and the JSON through jsonDe, and the project's total takes the same path as a text's own
// figures. Band figures appear only when comAnalise is set. Outside text passes through esc on its
// way into the page and through campoCsv on its way into a table.
QString esc(const QString& s) {
    return s.toHtmlEscaped();
}

QString nomeDoTexto(const Projeto& p, int k) {
    return p.arquivos.at(k).texto.relativo;
}

// One decimal with a decimal comma: 2 of 3 gives "66,7%", and 0 of 10 gives "0,0%".
QString porcento(qint64 parte, qint64 todo) {
    // A project or text without entries would divide by zero; it shows a plain "0%".
    if (todo == 0)
        return QStringLiteral("0%");
    // QString::number writes a point whatever the locale, and without group separators, so the
    // replacement touches only the decimal mark.
    return QString::number(double(parte) * 100.0 / double(todo), 'f', 1).replace(u'.', u',') + u'%';
}

// Ends every record with CR LF, the last one too, so records can simply be appended one after
// another.
QByteArray linhaCsv(const QStringList& campos) {
    QByteArray r;
    // An empty field still gets its comma, which keeps the columns aligned: "a", "" and "b" become
    // a,,b.
    for (qsizetype k = 0; k < campos.size(); ++k) {
        if (k)
            r += ',';
        r += campoCsv(campos.at(k));
    }
    return r + "\r\n";
}

// The names after "arquivo" stand in the order of valores; a column added or moved here must be
// added or moved there as well.
const QStringList& cabecalhoEstatisticas() {
    static const QStringList c = {
        QStringLiteral("arquivo"),    QStringLiteral("entradas"),
        QStringLiteral("traduzidas"), QStringLiteral("nao_traduzidas"),
        QStringLiteral("a_revisar"),  QStringLiteral("com_aviso"),
        QStringLiteral("palavras"),   QStringLiteral("palavras_nao_traduzidas"),
        QStringLiteral("caracteres"), QStringLiteral("caracteres_nao_traduzidos")};
    return c;
}

// The nine figures without the text's name, which the CSV puts in front itself. The heading row in
// tabelaContagem follows this order too, so a change here touches both headings.
QStringList valores(const Contagem& c) {
    return {QString::number(c.entradas),
            QString::number(c.traduzidas),
            QString::number(c.naoTraduzidas),
            QString::number(c.aRevisar),
            QString::number(c.comAviso),
            QString::number(c.volume.palavras),
            QString::number(c.volumeNaoTraduzido.palavras),
            QString::number(c.volume.caracteres),
            QString::number(c.volumeNaoTraduzido.caracteres)};
}

// The keys match the CSV column names, but the figures stay numbers instead of becoming strings.
QJsonObject jsonDe(const QString& nome, const Contagem& c, bool comAnalise) {
    QJsonObject o;
    o[QStringLiteral("arquivo")] = nome;
    o[QStringLiteral("entradas")] = c.entradas;
    o[QStringLiteral("traduzidas")] = c.traduzidas;
    o[QStringLiteral("nao_traduzidas")] = c.naoTraduzidas;
    o[QStringLiteral("a_revisar")] = c.aRevisar;
    o[QStringLiteral("com_aviso")] = c.comAviso;
    o[QStringLiteral("palavras")] = c.volume.palavras;
    o[QStringLiteral("palavras_nao_traduzidas")] = c.volumeNaoTraduzido.palavras;
    o[QStringLiteral("caracteres")] = c.volume.caracteres;
    o[QStringLiteral("caracteres_nao_traduzidos")] = c.volumeNaoTraduzido.caracteres;
    if (comAnalise) {
        QJsonObject a, pal;
        // A band's number is also its index in both count arrays, so one loop fills the entries
        // and the words under the same key.
        for (int f = 0; f < NumeroFaixas; ++f) {
            a[nomeFaixa(Faixa(f))] = c.analise.entradas[size_t(f)];
            pal[nomeFaixa(Faixa(f))] = c.analise.palavras[size_t(f)];
        }
        o[QStringLiteral("analise")] = a;
        o[QStringLiteral("analise_palavras")] = pal;
    } else {
        // Null tells a reader that no analysis was made, as opposed to an analysis that found
        // zero; analise_palavras is then left out altogether.
        o[QStringLiteral("analise")] = QJsonValue::Null;
    }
    return o;
}

// Class n right-aligns figures. Class t holds the lines of the texts, where pre-wrap keeps runs of
// spaces that HTML would otherwise collapse into one.
const char* const kEstilo =
    "body{font-family:sans-serif;margin:1.5em;color:#111;background:#fff}"
    "table{border-collapse:collapse;margin:.5em 0 1.5em}"
    "th,td{border:1px solid #999;padding:.2em .5em;text-align:left;vertical-align:top}"
    "td.n{text-align:right}th{background:#e8e8e8}"
    "td.t{white-space:pre-wrap;font-family:monospace}";

// Appends to the page a one-row table of counts and, after an analysis, a second table with one
// row per band. It serves both the project's total and each text.
void tabelaContagem(QString& h, const Contagem& c, bool comAnalise) {
    h += QStringLiteral("<table><tr><th>Entradas</th><th>Traduzidas</th><th>Não traduzidas</th>"
                        "<th>A revisar</th><th>Com aviso</th><th>Palavras</th>"
                        "<th>Palavras não traduzidas</th><th>Caracteres</th>"
                        "<th>Caracteres não traduzidos</th></tr><tr>");
    // These values are numbers already turned into digits, so they need no escaping.
    for (const QString& v : valores(c))
        h += QStringLiteral("<td class=\"n\">%1</td>").arg(v);
    h += QStringLiteral("</tr></table>\n");
    if (!comAnalise)
        return;
    h += QStringLiteral("<table><tr><th>Análise das não traduzidas</th><th>Entradas</th>"
                        "<th>Palavras</th></tr>");
    // Labels for the reader, indexed by band number, while the CSV and JSON use nomeFaixa. Their
    // order must follow Faixa: a new band needs its label at the same position, or the rows after
    // it carry the wrong names.
    static const char* const nomes[NumeroFaixas] = {
        "Repetições no projeto", "Exatas na memória", "95–99%", "85–94%", "75–84%", "70–74%",
        "Sem correspondência"};
    for (int f = 0; f < NumeroFaixas; ++f)
        h += QStringLiteral("<tr><td>%1</td><td class=\"n\">%2</td><td class=\"n\">%3</td></tr>")
                 .arg(QString::fromUtf8(nomes[f]))
                 .arg(c.analise.entradas[size_t(f)])
                 .arg(c.analise.palavras[size_t(f)]);
    h += QStringLiteral("</table>\n");
}

} // namespace

QByteArray campoCsv(const QString& campo) {
    QByteArray b = campo.toUtf8();
    // The test can run on the UTF-8 bytes because the bytes of a multi-byte character are all
    // above the ASCII range and cannot be mistaken for a comma, a quote or a line break.
    if (!b.contains(',') && !b.contains('"') && !b.contains('\n') && !b.contains('\r'))
        return b;
    // Inner quotes are doubled before the outer ones are added, or those would be doubled too: a"b
    // becomes "a""b".
    b.replace("\"", "\"\"");
    return '"' + b + '"';
}

// Counts warnings, not lines: a line with two warnings adds two here but only one to comAviso.
qint64 totalAvisos(const Projeto& p) {
    qint64 n = 0;
    for (const ExameArquivo& e : p.exames)
        n += e.avisos.size();
    return n;
}

QString relatorioHtml(const Projeto& p) {
    const Contagem total = p.total();
    // Both strings go into a single arg call, so a "%2" inside the folder's name is kept as text
    // and not taken for the place of the style.
    QString h = QStringLiteral("<!DOCTYPE html>\n<html lang=\"pt-BR\"><head><meta "
                               "charset=\"utf-8\"><title>Relatório do projeto: %1</title>"
                               "<style>%2</style></head><body>\n")
                    .arg(esc(QDir::toNativeSeparators(p.raiz)), QLatin1String(kEstilo));
    h += QStringLiteral("<h1>Relatório do projeto</h1>\n<p>%1</p>\n")
             .arg(esc(QDir::toNativeSeparators(p.raiz)));
    // The share is counted in entries, not words: 3 of 4 entries translated shows "75,0%", however
    // long the fourth is.
    h += QStringLiteral("<h2>Total: %1 arquivos, %2 traduzido</h2>\n")
             .arg(p.arquivos.size())
             .arg(porcento(total.traduzidas, total.entradas));
    tabelaContagem(h, total, p.comAnalise);
    for (int k = 0; k < int(p.arquivos.size()); ++k) {
        const ArquivoProjeto& a = p.arquivos.at(k);
        const ExameArquivo& e = p.exames.at(k);
        h += QStringLiteral("<section><h2>%1</h2>\n").arg(esc(nomeDoTexto(p, k)));
        // An unread text gets its reason instead of figures and warnings. The section is closed
        // here because the continue skips the closing tag below.
        if (!a.falha.isEmpty()) {
            h += QStringLiteral("<p><strong>Não foi possível ler o arquivo:</strong> %1</p>"
                                "</section>\n")
                     .arg(esc(a.falha));
            continue;
        }
        tabelaContagem(h, e.contagem, p.comAnalise);
        if (e.avisos.isEmpty()) {
            h += QStringLiteral("<p>Nenhum aviso.</p></section>\n");
            continue;
        }
        h += QStringLiteral("<table><tr><th>Linha</th><th>Verificação</th><th>Aviso</th>"
                            "<th>Inglês</th><th>Português</th></tr>\n");
        // av.linha counts from 0 and is shown from 1. A line beyond the end of a file comes back
        // empty, so a Portuguese file that is missing or shorter gives an empty cell. The four
        // texts share one arg call, so a "%" marker within a line stays as written.
        for (const AvisoLinha& av : e.avisos)
            h += QStringLiteral("<tr><td class=\"n\">%1</td><td>%2</td><td>%3</td>"
                                "<td class=\"t\">%4</td><td class=\"t\">%5</td></tr>\n")
                     .arg(av.linha + 1)
                     .arg(esc(av.verificacao), esc(av.texto),
                          esc(QString::fromUtf8(ArquivoProjeto::linha(a.ingles, av.linha))),
                          esc(QString::fromUtf8(ArquivoProjeto::linha(a.portugues, av.linha))));
        h += QStringLiteral("</table></section>\n");
    }
    h += QStringLiteral("</body></html>\n");
    return h;
}

QByteArray avisosCsv(const Projeto& p) {
    QByteArray r = linhaCsv({QStringLiteral("arquivo"), QStringLiteral("linha"),
                             QStringLiteral("verificacao"), QStringLiteral("mensagem"),
                             QStringLiteral("ingles"), QStringLiteral("portugues")});
    for (int k = 0; k < int(p.arquivos.size()); ++k) {
        const ArquivoProjeto& a = p.arquivos.at(k);
        // A failure takes one record in the same six columns, with "leitura" as its check and no
        // line number, so it can be filtered like a warning. A text that was read and has no
        // warnings leaves no record.
        if (!a.falha.isEmpty()) {
            r += linhaCsv({nomeDoTexto(p, k), QString(), QStringLiteral("leitura"), a.falha,
                           QString(), QString()});
            continue;
        }
        for (const AvisoLinha& av : p.exames.at(k).avisos)
            r += linhaCsv({nomeDoTexto(p, k), QString::number(av.linha + 1), av.verificacao,
                           av.texto, QString::fromUtf8(ArquivoProjeto::linha(a.ingles, av.linha)),
                           QString::fromUtf8(ArquivoProjeto::linha(a.portugues, av.linha))});
    }
    return r;
}

// The header and the records add the band columns under the same condition and in the same order,
// which keeps them equally wide. Only the entries of each band are written, not its words.
QByteArray estatisticasCsv(const Projeto& p) {
    QStringList cab = cabecalhoEstatisticas();
    if (p.comAnalise)
        for (int f = 0; f < NumeroFaixas; ++f)
            cab << nomeFaixa(Faixa(f));
    QByteArray r = linhaCsv(cab);
    auto registro = [&](const QString& nome, const Contagem& c) {
        QStringList campos = QStringList{nome} + valores(c);
        if (p.comAnalise)
            for (int f = 0; f < NumeroFaixas; ++f)
                campos << QString::number(c.analise.entradas[size_t(f)]);
        r += linhaCsv(campos);
    };
    // Unread texts keep their record too, so there is one for each text besides the total.
    for (int k = 0; k < int(p.arquivos.size()); ++k)
        registro(nomeDoTexto(p, k), p.exames.at(k).contagem);
    registro(QStringLiteral("total"), p.total());
    return r;
}

// The root holds "arquivos", a list with one object per text, and "total", an object of the same
// shape whose "arquivo" is "total".
QByteArray estatisticasJson(const Projeto& p) {
    QJsonArray arquivos;
    for (int k = 0; k < int(p.arquivos.size()); ++k)
        arquivos.append(jsonDe(nomeDoTexto(p, k), p.exames.at(k).contagem, p.comAnalise));
    QJsonObject raiz;
    raiz[QStringLiteral("arquivos")] = arquivos;
    raiz[QStringLiteral("total")] = jsonDe(QStringLiteral("total"), p.total(), p.comAnalise);
    return QJsonDocument(raiz).toJson(QJsonDocument::Indented);
}

QString estatisticasTexto(const Projeto& p) {
    QString s;
    auto bloco = [&](const QString& nome, const Contagem& c) {
        // Each arg fills the lowest-numbered marker still left, so the calls must follow the order
        // %1 to %11; two digits are read as one marker.
        s += QStringLiteral("%1\n  entradas: %2, traduzidas: %3 (%4), não traduzidas: %5, "
                            "a revisar: %6, com aviso: %7\n  palavras: %8 (não traduzidas: %9), "
                            "caracteres: %10 (não traduzidos: %11)\n")
                 .arg(nome)
                 .arg(c.entradas)
                 .arg(c.traduzidas)
                 .arg(porcento(c.traduzidas, c.entradas))
                 .arg(c.naoTraduzidas)
                 .arg(c.aRevisar)
                 .arg(c.comAviso)
                 .arg(c.volume.palavras)
                 .arg(c.volumeNaoTraduzido.palavras)
                 .arg(c.volume.caracteres)
                 .arg(c.volumeNaoTraduzido.caracteres);
        if (p.comAnalise) {
            QStringList faixas;
            for (int f = 0; f < NumeroFaixas; ++f)
                faixas << QStringLiteral("%1: %2 (%3 palavras)")
                              .arg(nomeFaixa(Faixa(f)))
                              .arg(c.analise.entradas[size_t(f)])
                              .arg(c.analise.palavras[size_t(f)]);
            s += QStringLiteral("  análise: ") + faixas.join(QStringLiteral(", ")) + u'\n';
        }
    };
    for (int k = 0; k < int(p.arquivos.size()); ++k)
        bloco(nomeDoTexto(p, k), p.exames.at(k).contagem);
    bloco(QStringLiteral("total"), p.total());
    return s;
}

// Warnings and failures go into separate lists, so unlike in the CSV a failure is not mixed in as
// a warning.
QByteArray avisosJson(const Projeto& p) {
    QJsonArray avisos;
    for (int k = 0; k < int(p.arquivos.size()); ++k)
        for (const AvisoLinha& av : p.exames.at(k).avisos) {
            QJsonObject o;
            o[QStringLiteral("arquivo")] = nomeDoTexto(p, k);
            o[QStringLiteral("linha")] = av.linha + 1;
            o[QStringLiteral("verificacao")] = av.verificacao;
            o[QStringLiteral("mensagem")] = av.texto;
            avisos.append(o);
        }
    QJsonArray falhas;
    // falhas gives positions in arquivos, not the texts themselves.
    for (int k : p.falhas()) {
        QJsonObject o;
        o[QStringLiteral("arquivo")] = nomeDoTexto(p, k);
        o[QStringLiteral("mensagem")] = p.arquivos.at(k).falha;
        falhas.append(o);
    }
    QJsonObject raiz;
    raiz[QStringLiteral("avisos")] = avisos;
    raiz[QStringLiteral("falhas")] = falhas;
    // A number here, whereas "arquivos" in estatisticasJson is a list; a reader of both must tell
    // them apart.
    raiz[QStringLiteral("arquivos")] = int(p.arquivos.size());
    raiz[QStringLiteral("total_avisos")] = totalAvisos(p);
    return QJsonDocument(raiz).toJson(QJsonDocument::Indented);
}

QString avisosTexto(const Projeto& p) {
    QString s;
    for (int k = 0; k < int(p.arquivos.size()); ++k) {
        if (!p.arquivos.at(k).falha.isEmpty())
            s += QStringLiteral("%1: não foi possível ler: %2\n")
                     .arg(nomeDoTexto(p, k), p.arquivos.at(k).falha);
        for (const AvisoLinha& av : p.exames.at(k).avisos)
            s += QStringLiteral("%1:%2: %3: %4\n")
                     .arg(nomeDoTexto(p, k))
                     .arg(av.linha + 1)
                     .arg(av.verificacao, av.texto);
    }
    // Written even when there is nothing to report, so the output is never empty.
    s += QStringLiteral("%1 arquivo(s), %2 aviso(s), %3 não lido(s)\n")
             .arg(p.arquivos.size())
             .arg(totalAvisos(p))
             .arg(p.falhas().size());
    return s;
}

} // namespace vr::projeto
