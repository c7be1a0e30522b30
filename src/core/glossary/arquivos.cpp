// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/glossary/arquivos.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <optional>

namespace vr::glossario {

namespace {

// Converts glossaries between lists of Entrada and the bytes of TBX, CSV and tab-separated files.
// Reading picks a parser by file name. The TBX path streams XML, gathers the raw terms of one
// entry and turns them into entries when its element closes; the table path first splits the text
// into numbered rows, then checks and merges them in one place for both separators. Parse problems
// are thrown as ErroFormato, so a half-filled Leitura never reaches the caller. Writing builds the
// whole output in memory before the target is opened, and its marks are chosen so that the readers
// here understand them.
enum class Lingua { Outra, Ingles, Portugues };

// Matches the bare code or the code followed by '-' or '_', ignoring case: "EN", "en-US" and
// "en_gb" are English, while "eng" is Outra because no separator follows "en".
Lingua linguaDe(QStringView codigo) {
    const QString c = codigo.toString().toLower();
    auto base = [&](QLatin1String l) { return c == l || c.startsWith(l + u'-') || c.startsWith(l + u'_'); };
    if (base(QLatin1String("en")))
        return Lingua::Ingles;
    if (base(QLatin1String("pt")))
        return Lingua::Portugues;
    return Lingua::Outra;
}

// Looks for the words anywhere in the value, so both a plain "forbidden" and a longer form such as
// "deprecatedTerm-admn-sts" match. An empty status, meaning the file gave none, counts as allowed.
bool proibido(QStringView status) {
    const QString s = status.toString().toLower();
    return s.contains(QLatin1String("forbidden")) || s.contains(QLatin1String("deprecated")) ||
           s.contains(QLatin1String("superseded"));
}

// One term of a language section while it is read.
struct TermoLido {
    // These hold the text as it stood in the file; fecha passes it through umaLinha and decides
    // what the status means.
    QString texto, status, classe, nota;
};

// What one entry has gathered so far. Terms in other languages never get here, and notas holds the
// notes found outside a term, already passed through acrescenta.
struct EntradaLida {
    QList<TermoLido> ingles, portugues;
    QStringList notas;
};

// Adds a note after umaLinha, dropping empty ones and repeats, so a note given both on the entry
// and on a term shows once in the joined text.
void acrescenta(QStringList& notas, const QString& nota) {
    const QString n = umaLinha(nota);
    if (!n.isEmpty() && !notas.contains(n))
        notas << n;
}

// Turns one finished entry into one Entrada per usable English term, all sharing the same
// Portuguese lists. English "bank" and "shore" with Portuguese "banco" and a deprecated "margem"
// give two entries, each with traducoes {banco} and proibidas {margem}. It must run after the
// whole entry is read, because the Portuguese section may come before or after the English one.
void fecha(const EntradaLida& e, Leitura& out) {
    QStringList traducoes, proibidas;
    QStringList notasPt;
    for (const TermoLido& t : e.portugues) {
        const QString texto = umaLinha(t.texto);
        if (texto.isEmpty())
            continue;
        // The duplicate check below works within the chosen list, and file order is kept;
        // escreveTbx later marks the first translation as the preferred one.
        QStringList& lista = proibido(t.status) ? proibidas : traducoes;
        if (!lista.contains(texto))
            lista << texto;
        acrescenta(notasPt, t.nota);
    }
    bool algum = false;
    for (const TermoLido& t : e.ingles) {
        const QString texto = umaLinha(t.texto);
        // An entry with nothing but forbidden Portuguese terms is still kept, since a forbidden
        // translation is useful by itself. A forbidden English term produces no entry.
        if (texto.isEmpty() || proibido(t.status) || (traducoes.isEmpty() && proibidas.isEmpty()))
            continue;
        Entrada n;
        n.ingles = texto;
        n.traducoes = traducoes;
        n.proibidas = proibidas;
        // A fresh copy for each English term, so that one term's note does not leak into the next.
        // The order is entry notes, the English term's note, then the Portuguese ones.
        QStringList notas = e.notas;
        acrescenta(notas, t.nota);
        for (const QString& p : notasPt)
            acrescenta(notas, p);
        n.nota = notas.join(QStringLiteral("; "));
        n.classe = umaLinha(t.classe);
        out.entradas.append(n);
        algum = true;
    }
    // Counts source entries, not terms: an entry adds at most 1 here, however many of its English
    // terms were skipped.
    if (!algum)
        ++out.ignoradas;
}

} // namespace

// Walks the XML once, keeping three pieces of state: the open entry, the language of the open
// section and the open term. Start elements open or fill them; end elements hand the term to the
// entry and the entry to fecha. Namespace processing makes name() give the local name, so prefixed
// elements are recognised too.
Leitura leTbx(const QByteArray& bytes) {
    Leitura out;
    QXmlStreamReader xml(bytes);
    xml.setNamespaceProcessing(true);
    bool raiz = false;
    std::optional<EntradaLida> entrada;
    Lingua lingua = Lingua::Outra;
    std::optional<TermoLido> termo;
    // The note elements of the entry's own level, and of the term's.
    auto erro = [&](const QString& motivo) { return ErroFormato(int(xml.lineNumber()), motivo); };
    while (!xml.atEnd()) {
        const auto tipo = xml.readNext();
        // A plain DOCTYPE, common in older TBX files, passes; one that declares entities is
        // refused before any content that could use them is read.
        if (tipo == QXmlStreamReader::DTD) {
            if (!xml.entityDeclarations().isEmpty())
                throw erro(QStringLiteral("o arquivo declara entidades, que o programa não lê "
                                          "(um arquivo TBX não precisa delas)"));
            continue;
        }
        if (tipo == QXmlStreamReader::EntityReference)
            throw erro(QStringLiteral("entidade desconhecida &%1;").arg(xml.name()));
        if (tipo == QXmlStreamReader::StartElement) {
            const QStringView nome = xml.name();
            // The first element decides whether this is TBX at all, so another kind of XML is
            // refused instead of yielding an empty glossary.
            if (!raiz) {
                if (nome != u"martif" && nome != u"tbx")
                    throw erro(QStringLiteral("não é um arquivo TBX (o elemento raiz é <%1>, e "
                                              "não <martif> nem <tbx>)")
                                   .arg(nome));
                raiz = true;
                continue;
            }
            if (nome == u"termEntry" || nome == u"conceptEntry") {
                if (entrada)
                    throw erro(QStringLiteral("<%1> dentro de outra entrada").arg(nome));
                entrada.emplace();
            } else if (!entrada) {
                // Outside an entry nothing is collected, which is how the header and the wrapping
                // elements are passed over.
                continue;
            } else if (nome == u"langSet" || nome == u"langSec") {
                // With namespace processing on, xml:lang has to be asked for by the XML namespace
                // and its local name; the plain lang attribute is the fallback.
                QStringView l = xml.attributes().value(QStringLiteral("http://www.w3.org/XML/1998/namespace"),
                                                       QStringLiteral("lang"));
                if (l.isEmpty())
                    l = xml.attributes().value(QStringLiteral("lang"));
                if (l.isEmpty())
                    throw erro(QStringLiteral("<%1> sem xml:lang").arg(nome));
                lingua = linguaDe(l);
            } else if (nome == u"tig" || nome == u"ntig" || nome == u"termSec") {
                termo.emplace();
            } else if (nome == u"term") {
                // Reads up to and including the closing tag, so the loop never sees an end element
                // for it. Text inside child markup is kept as part of the term.
                const QString texto =
                    xml.readElementText(QXmlStreamReader::IncludeChildElements);
                // Leaves the loop before a partly read text is stored; the error itself is
                // reported after the loop.
                if (xml.hasError())
                    break;
                if (!termo)
                    termo.emplace();
                termo->texto = texto;
            } else if (nome == u"termNote" || nome == u"administrativeStatus" ||
                       nome == u"partOfSpeech") {
                // Brings both notations to one name: the type attribute of a termNote, or the
                // element's own name. The tests below then serve both.
                const QString tipoNota = nome == u"termNote"
                                             ? xml.attributes().value(QStringLiteral("type")).toString()
                                             : nome.toString();
                const QString valor = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                if (xml.hasError())
                    break;
                // Without an open term there is nothing the value could describe, so it is read
                // and dropped.
                if (termo) {
                    if (tipoNota == u"administrativeStatus")
                        termo->status = valor;
                    else if (tipoNota == u"partOfSpeech")
                        termo->classe = valor;
                }
            } else if (nome == u"note" || (nome == u"descrip" &&
                                           xml.attributes().value(QStringLiteral("type")) ==
                                               u"definition")) {
                const QString valor = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                if (xml.hasError())
                    break;
                // Inside a term the note belongs to that term, and several are joined with a
                // space. Elsewhere in the entry it goes to the entry's notes, whatever the
                // section's language.
                if (termo)
                    termo->nota = termo->nota.isEmpty() ? valor : termo->nota + u' ' + valor;
                else
                    acrescenta(entrada->notas, valor);
            }
        } else if (tipo == QXmlStreamReader::EndElement) {
            const QStringView nome = xml.name();
            if (!entrada)
                continue;
            if (nome == u"tig" || nome == u"ntig" || nome == u"termSec") {
                // The term is filed under the section's language. One in a third language is
                // dropped here, along with its note.
                if (termo) {
                    if (lingua == Lingua::Ingles)
                        entrada->ingles.append(*termo);
                    else if (lingua == Lingua::Portugues)
                        entrada->portugues.append(*termo);
                }
                termo.reset();
            } else if (nome == u"langSet" || nome == u"langSec") {
                // A term straight inside the section, without tig (seen in hand-made files).
                if (termo) {
                    if (lingua == Lingua::Ingles)
                        entrada->ingles.append(*termo);
                    else if (lingua == Lingua::Portugues)
                        entrada->portugues.append(*termo);
                    termo.reset();
                }
                // Forgets the language at the end of the section, so that a term outside any
                // section is not filed under the previous one.
                lingua = Lingua::Outra;
            } else if (nome == u"termEntry" || nome == u"conceptEntry") {
                fecha(*entrada, out);
                entrada.reset();
            }
        }
    }
    // Reached both when the loop ends on bad XML and through the breaks above. Throwing here
    // discards the entries already gathered in out.
    if (xml.hasError()) {
        if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
            throw erro(QStringLiteral("o arquivo termina no meio de um elemento"));
        throw erro(QStringLiteral("XML malformado (%1)").arg(xml.errorString()));
    }
    if (!raiz)
        throw ErroFormato(0, QStringLiteral("o arquivo está vazio ou não é XML"));
    return out;
}

// Emits the older element names (termEntry, langSet, tig), which leTbx also reads. An entry with
// translations a and b and forbidden c gets a as preferred, b as admitted and c as deprecated; on
// reading back, proibido matches only the last, so the lists come out the same.
QByteArray escreveTbx(const QList<Entrada>& entradas) {
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("martif"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("TBX-Basic"));
    xml.writeAttribute(QStringLiteral("xml:lang"), QStringLiteral("en"));
    xml.writeStartElement(QStringLiteral("martifHeader"));
    xml.writeStartElement(QStringLiteral("fileDesc"));
    xml.writeStartElement(QStringLiteral("sourceDesc"));
    xml.writeTextElement(QStringLiteral("p"), QStringLiteral("Velarune"));
    // The p element is already closed by writeTextElement; these three close sourceDesc, fileDesc
    // and martifHeader.
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("text"));
    xml.writeStartElement(QStringLiteral("body"));
    int n = 0;
    // Writes one tig. An empty status or class leaves its termNote out, which is how the English
    // term goes without a status and the Portuguese ones without a part of speech.
    auto termo = [&](const QString& texto, const QString& status, const QString& classe) {
        xml.writeStartElement(QStringLiteral("tig"));
        xml.writeTextElement(QStringLiteral("term"), texto);
        auto nota = [&](const QString& tipo, const QString& valor) {
            xml.writeStartElement(QStringLiteral("termNote"));
            xml.writeAttribute(QStringLiteral("type"), tipo);
            xml.writeCharacters(valor);
            xml.writeEndElement();
        };
        if (!classe.isEmpty())
            nota(QStringLiteral("partOfSpeech"), classe);
        if (!status.isEmpty())
            nota(QStringLiteral("administrativeStatus"), status);
        xml.writeEndElement();
    };
    for (const Entrada& e : entradas) {
        xml.writeStartElement(QStringLiteral("termEntry"));
        // Ids are t1, t2 and so on by position in this list. They are unique within the file but
        // are not the keys of the glossary store.
        xml.writeAttribute(QStringLiteral("id"), QStringLiteral("t%1").arg(++n));
        // The note sits on the entry, before the sections, so leTbx gathers it as an entry note
        // and not as a term's.
        if (!e.nota.isEmpty())
            xml.writeTextElement(QStringLiteral("note"), e.nota);
        xml.writeStartElement(QStringLiteral("langSet"));
        xml.writeAttribute(QStringLiteral("xml:lang"), QStringLiteral("en"));
        termo(e.ingles, {}, e.classe);
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("langSet"));
        xml.writeAttribute(QStringLiteral("xml:lang"), QStringLiteral("pt-BR"));
        for (qsizetype k = 0; k < e.traducoes.size(); ++k)
            termo(e.traducoes[k],
                  k == 0 ? QStringLiteral("preferredTerm-admn-sts")
                         : QStringLiteral("admittedTerm-admn-sts"),
                  {});
        for (const QString& p : e.proibidas)
            termo(p, QStringLiteral("deprecatedTerm-admn-sts"), {});
        xml.writeEndElement();
        xml.writeEndElement();
    }
    // Also closes body, text and martif, which are still open at this point.
    xml.writeEndDocument();
    return out;
}

// ---- tab-separated and CSV ---------------------------------------------------------------------

namespace {

// Both columns must look like titles, so a real first row such as "source" and "fonte" stays data:
// the first word is in the list, the second is not.
bool cabecalho(const QStringList& campos) {
    static const QStringList ingles = {"en", "en-us", "english", "inglês", "ingles", "source",
                                       "term", "termo", "origem", "src", "source term"};
    static const QStringList portugues = {"pt", "pt-br", "portuguese", "português", "portugues",
                                          "target", "translation", "tradução", "traducao",
                                          "destino", "target term"};
    return campos.size() >= 2 && ingles.contains(campos[0].trimmed().toLower()) &&
           portugues.contains(campos[1].trimmed().toLower());
}

// The rows of the text with the line each starts on.
struct Linha {
    int numero;
    QStringList campos;
};

// Quotes have no special meaning here and empty fields are kept, so "a", tab, tab, "b" gives three
// fields. Skipped lines still advance the number, so messages point at the line seen in an editor.
QList<Linha> linhasTabuladas(const QString& texto) {
    QList<Linha> out;
    int numero = 0;
    for (QStringView l : QStringView(texto).split(u'\n')) {
        ++numero;
        // Done before splitting, so that a Windows line end does not stick to the last field.
        if (l.endsWith(u'\r'))
            l.chop(1);
        // The '#' must be the very first character; with a space before it the line is data.
        if (l.trimmed().isEmpty() || l.startsWith(u'#'))
            continue;
        QStringList campos;
        for (QStringView c : l.split(u'\t'))
            campos << c.toString();
        out.append({numero, campos});
    }
    return out;
}

// Scans by hand because a quoted field may hold commas and line breaks, which rules out splitting
// by line. i is the cursor and numero the line it is on. The cursor may end one past n when the
// last line has no line break, so every read of texto[i] comes after a check that i < n.
QList<Linha> linhasCsv(const QString& texto) {
    QList<Linha> out;
    int numero = 1;
    qsizetype i = 0;
    const qsizetype n = texto.size();
    while (i < n) {
        // Kept apart from numero, which moves on inside a row whose quoted field spans lines.
        const int inicio = numero;
        // A comment or blank line.
        if (texto[i] == u'#' || texto[i] == u'\n' || texto[i] == u'\r') {
            while (i < n && texto[i] != u'\n')
                ++i;
            ++i;
            ++numero;
            continue;
        }
        QStringList campos;
        QString campo;
        bool fim = false;
        while (!fim) {
            // A quote opens a quoted field only as its first character. The field "a ""b""" is
            // read as a "b": each doubled quote gives one, and a single quote ends the field.
            if (i < n && texto[i] == u'"') {
                ++i;
                for (;;) {
                    // Reports the row's first line, since by now the scan has run to the end of
                    // the text, far from the quote that was left open.
                    if (i >= n)
                        throw ErroFormato(inicio, QStringLiteral("aspas abertas e não fechadas"));
                    if (texto[i] == u'"') {
                        if (i + 1 < n && texto[i + 1] == u'"') {
                            campo += u'"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    // Line breaks inside quotes are part of the field but still count as lines, or
                    // later messages would point too high.
                    if (texto[i] == u'\n')
                        ++numero;
                    campo += texto[i++];
                }
                if (i < n && texto[i] != u',' && texto[i] != u'\n' && texto[i] != u'\r')
                    throw ErroFormato(numero, QStringLiteral("texto depois das aspas que fecham "
                                                             "um campo"));
            }
            // Reads an unquoted field. After a quoted one it has at most a carriage return to
            // consume, because the check above refused other text there.
            while (i < n && texto[i] != u',' && texto[i] != u'\n') {
                if (texto[i] == u'"')
                    throw ErroFormato(numero, QStringLiteral("aspas no meio de um campo sem "
                                                             "aspas"));
                if (texto[i] != u'\r')
                    campo += texto[i];
                ++i;
            }
            campos << campo;
            campo.clear();
            // A comma promises another field even at the end of the text, so "a,b," gives three
            // fields with the last one empty.
            if (i < n && texto[i] == u',') {
                ++i;
            } else {
                fim = true;
                ++i;
                ++numero;
            }
        }
        out.append({inicio, campos});
    }
    return out;
}

} // namespace

// Decodes, splits into rows, then applies the same checks to both kinds of file. The first bad row
// throws, so out is returned only when all rows pass.
Leitura leTabela(const QByteArray& bytes, Separador separador) {
    // Stateless makes each call stand alone: a character cut off at the end of the input is an
    // error, and not the start of something to be continued.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QByteArrayView corpo = bytes;
    if (corpo.startsWith("\xEF\xBB\xBF"))
        corpo = corpo.sliced(3);
    // The decoder works when its result is converted to QString, so this has to come before
    // hasError is asked.
    const QString texto = utf8(corpo);
    if (utf8.hasError()) {
        // The line of the first byte that is not UTF-8.
        int linha = 1;
        QStringDecoder d(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // Cutting the bytes at line feeds cannot split a character, since in UTF-8 that byte
        // occurs only as itself. Each line is decoded until one fails: with a bad byte on the
        // third line, linha goes 1, 2, 3 and stops.
        for (const QByteArray& l : corpo.toByteArray().split('\n')) {
            // The variable's value is not needed, but creating it is what runs the decoding that
            // the check below looks at.
            const QString parte = d(l);
            (void)parte;
            if (d.hasError())
                break;
            ++linha;
        }
        throw ErroFormato(linha, QStringLiteral("o texto não é UTF-8 (grave o arquivo em UTF-8)"));
    }
    const QList<Linha> linhas =
        separador == Separador::Tabulacao ? linhasTabuladas(texto) : linhasCsv(texto);
    Leitura out;
    const QString nomeSep = separador == Separador::Tabulacao ? QStringLiteral("tabulação")
                                                              : QStringLiteral("vírgula");
    for (qsizetype k = 0; k < linhas.size(); ++k) {
        const Linha& l = linhas[k];
        // linhas holds no comments or blank lines, so a header is recognised even when comments
        // stand above it.
        if (k == 0 && cabecalho(l.campos))
            continue;
        if (l.campos.size() < 2)
            throw ErroFormato(l.numero,
                              QStringLiteral("falta a tradução (esperados inglês, português e "
                                             "nota separados por %1)")
                                  .arg(nomeSep));
        // In a CSV file extra fields usually mean an unquoted comma, and guessing would cut a
        // translation short. In a tab-separated file they are accepted and joined into the note
        // below.
        if (l.campos.size() > 3 && separador == Separador::Virgula)
            throw ErroFormato(l.numero, QStringLiteral("%1 campos, e não 2 ou 3 (uma vírgula "
                                                       "dentro de um campo pede aspas)")
                                            .arg(l.campos.size()));
        const QString ingles = umaLinha(l.campos[0]);
        const QString portugues = umaLinha(l.campos[1]);
        // Everything from the third field on becomes the note: columns "c" and "d" after the
        // translation give "c d".
        const QString nota = l.campos.size() > 2 ? umaLinha(l.campos.mid(2).join(u' ')) : QString();
        if (ingles.isEmpty())
            throw ErroFormato(l.numero, QStringLiteral("o termo em inglês está vazio"));
        if (portugues.isEmpty())
            throw ErroFormato(l.numero, QStringLiteral("a tradução está vazia"));
        // Looks only at the entry just before, with an exact, case-sensitive comparison. Rows
        // bank/banco and bank/margem in sequence give one entry with two translations; with
        // another term between them they give two entries.
        if (!out.entradas.isEmpty() && out.entradas.last().ingles == ingles) {
            Entrada& e = out.entradas.last();
            if (!e.traducoes.contains(portugues))
                e.traducoes << portugues;
            // The first non-empty note of a group wins, which suits escreveTabela repeating the
            // same note on each row.
            if (e.nota.isEmpty())
                e.nota = nota;
            continue;
        }
        Entrada e;
        e.ingles = ingles;
        e.traducoes = {portugues};
        e.nota = nota;
        out.entradas.append(e);
    }
    return out;
}

// An entry with three translations becomes three rows in sequence, which leTabela joins again. The
// part of speech has no column, and an entry without allowed translations writes no row.
QByteArray escreveTabela(const QList<Entrada>& entradas, Separador separador) {
    QString out;
    auto campo = [&](const QString& s) {
        if (separador == Separador::Tabulacao)
            return umaLinha(s);
        QString c = umaLinha(s);
        // A leading '#' needs quotes because linhasCsv would take the row for a comment. The text
        // x, "y" is written as "x, ""y""".
        if (c.contains(u',') || c.contains(u'"') || c.startsWith(u'#')) {
            // Inner quotes are doubled before the outer pair is added; the other way round, the
            // outer pair would be doubled too.
            c.replace(QStringLiteral("\""), QStringLiteral("\"\""));
            c = u'"' + c + u'"';
        }
        return c;
    };
    const QChar sep = separador == Separador::Tabulacao ? u'\t' : u',';
    for (const Entrada& e : entradas) {
        for (const QString& t : e.traducoes) {
            out += campo(e.ingles) + sep + campo(t);
            if (!e.nota.isEmpty())
                out += sep + campo(e.nota);
            out += u'\n';
        }
    }
    return out.toUtf8();
}

// Looks at what follows the last dot, ignoring case: "lista.CSV" is Csv, while "lista.tbx.txt" is
// Tsv.
Formato formatoDoNome(const QString& caminho) {
    const QString s = QFileInfo(caminho).suffix().toLower();
    if (s == u"tbx")
        return Formato::Tbx;
    if (s == u"csv")
        return Formato::Csv;
    return Formato::Tsv;
}

Leitura leArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("O glossário \"%1\" não pôde ser lido: %2")
                        .arg(caminho, f.errorString()));
    const QByteArray bytes = f.readAll();
    switch (formatoDoNome(caminho)) {
    case Formato::Tbx:
        return leTbx(bytes);
    case Formato::Csv:
        return leTabela(bytes, Separador::Virgula);
    // Tab-separated is also the fallback kind, so it leaves the switch for the final return.
    case Formato::Tsv:
        break;
    }
    return leTabela(bytes, Separador::Tabulacao);
}

// The bytes are complete before the file is touched, so an exception while building them leaves
// the target alone.
void escreveArquivo(const QString& caminho, const QList<Entrada>& entradas) {
    QByteArray bytes;
    switch (formatoDoNome(caminho)) {
    case Formato::Tbx:
        bytes = escreveTbx(entradas);
        break;
    case Formato::Csv:
        bytes = escreveTabela(entradas, Separador::Virgula);
        break;
    case Formato::Tsv:
        bytes = escreveTabela(entradas, Separador::Tabulacao);
        break;
    }
    // QSaveFile writes to a temporary file and puts it in place of the target on commit. If
    // opening fails or the write comes up short, commit is not called and the old file stays.
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw Error(QStringLiteral("O glossário \"%1\" não pôde ser gravado: %2")
                        .arg(caminho, f.errorString()));
}

} // namespace vr::glossario
