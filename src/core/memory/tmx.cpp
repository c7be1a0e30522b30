// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/memory/tmx.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTimeZone>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace vr::memoria {

namespace {

enum class Lingua { Ingles, Portugues, PortuguesOutro, Espanhol, Outra };

// Read in place, without building strings: every variant of every unit goes through here.
Lingua lingua(QStringView codigo) {
    const QStringView c = codigo.trimmed();
    qsizetype fim = 0;
    while (fim < c.size() && c[fim] != u'-' && c[fim] != u'_')
        ++fim;
    const QStringView primeira = c.first(fim);
    QStringView regiao;
    if (fim < c.size()) {
        regiao = c.sliced(fim + 1);
        qsizetype fimRegiao = 0;
        while (fimRegiao < regiao.size() && regiao[fimRegiao] != u'-' && regiao[fimRegiao] != u'_')
            ++fimRegiao;
        regiao = regiao.first(fimRegiao);
    }
    const auto e = [](QStringView a, QLatin1StringView b) {
        return a.compare(b, Qt::CaseInsensitive) == 0;
    };
    if (e(primeira, QLatin1StringView("en")))
        return Lingua::Ingles;
    if (e(primeira, QLatin1StringView("es")))
        return Lingua::Espanhol;
    if (e(primeira, QLatin1StringView("pt")))
        return regiao.isEmpty() || e(regiao, QLatin1StringView("br")) ? Lingua::Portugues
                                                                      : Lingua::PortuguesOutro;
    return Lingua::Outra;
}

// Pairs handed from the reading thread to the writing one at a time during an import: large
// enough for the store to see a large write from the first part.
constexpr qsizetype TamanhoParte = 5000;

const QString MotivoSemIngles = QStringLiteral("sem texto em inglês");
const QString MotivoSemTraducao =
    QStringLiteral("sem texto em português do Brasil nem em espanhol");
const QString MotivoPortugal = QStringLiteral("só português de Portugal, não do Brasil");
const QString MotivoXml = QStringLiteral("caractere de controle que o XML não admite");

// The file as text for the reader: a byte-order mark, or UTF-16 recognised by the zero bytes
// around the opening '<', is decoded here, whole; anything else is read by the reader itself,
// a piece at a time, following the XML declaration's encoding (UTF-8 when none).
void alimenta(QXmlStreamReader& xml, QIODevice& dispositivo, QString* guarda) {
    const QByteArray inicio = dispositivo.peek(2);
    auto utf16 = [&](QStringDecoder::Encoding e, int pular) {
        QStringDecoder d(e);
        *guarda = d.decode(QByteArrayView(dispositivo.readAll()).sliced(pular));
        // The declaration still names UTF-16, but the text is no longer bytes: say so.
        if (guarda->startsWith(u"<?xml")) {
            const qsizetype fim = guarda->indexOf(u"?>");
            if (fim > 0)
                guarda->replace(0, fim + 2, QStringLiteral("<?xml version=\"1.0\"?>"));
        }
        xml.addData(*guarda);
    };
    const auto b = [&](int i) { return i < inicio.size() ? uchar(inicio[i]) : 0x100; };
    if (b(0) == 0xFF && b(1) == 0xFE)
        utf16(QStringDecoder::Utf16LE, 2);
    else if (b(0) == 0xFE && b(1) == 0xFF)
        utf16(QStringDecoder::Utf16BE, 2);
    else if (b(0) == '<' && b(1) == 0)
        utf16(QStringDecoder::Utf16LE, 0);
    else if (b(0) == 0 && b(1) == '<')
        utf16(QStringDecoder::Utf16BE, 0);
    else
        xml.setDevice(&dispositivo);
}

// The text of a <seg>, the reader on its start tag; returns on its end tag.
QString segmento(QXmlStreamReader& xml) {
    QString out;
    int fundo = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            out += xml.text();
            break;
        case QXmlStreamReader::StartElement: {
            const QStringView n = xml.name();
            if (n == u"bpt" || n == u"ept" || n == u"ph" || n == u"it" || n == u"ut")
                xml.skipCurrentElement();
            else
                ++fundo; // hi, sub and anything unknown: their text stays
            break;
        }
        case QXmlStreamReader::EndElement:
            if (fundo == 0)
                return out;
            --fundo;
            break;
        default:
            break;
        }
    }
    return out;
}

QDateTime data(QStringView s) {
    // TMX dates: YYYYMMDDThhmmssZ, always UTC. Read by hand: QDateTime's format parser goes
    // through the local time zone, which costs more than the rest of a unit.
    if (s.size() != 16 || s[8] != u'T' || s[15] != u'Z')
        return {};
    auto num = [&](int i, int n) {
        bool ok = false;
        const int v = s.mid(i, n).toInt(&ok);
        return ok ? v : -1;
    };
    const QDate d(num(0, 4), num(4, 2), num(6, 2));
    const QTime t(num(9, 2), num(11, 2), num(13, 2));
    if (!d.isValid() || !t.isValid())
        return {};
    return QDateTime(d, t, Qt::UTC);
}

QString textoData(const QDateTime& quando) {
    const QDateTime u = quando.timeSpec() == Qt::UTC ? quando : quando.toUTC();
    const QDate d = u.date();
    const QTime t = u.time();
    return QString::asprintf("%04d%02d%02dT%02d%02d%02dZ", d.year(), d.month(), d.day(), t.hour(),
                             t.minute(), t.second());
}

struct Unidade {
    QList<QString> ingles, portugues, espanhol;
    bool portugal = false;
    QString arquivo;
    QDateTime quando;
};

void tomaUnidade(RelatorioTmx& r, Unidade& u, const QString& origem) {
    auto naoVazios = [](QList<QString>& l) {
        l.removeIf([](const QString& s) { return s.isEmpty(); });
    };
    naoVazios(u.ingles);
    naoVazios(u.portugues);
    naoVazios(u.espanhol);
    QString motivo;
    if (u.ingles.isEmpty())
        motivo = MotivoSemIngles;
    else if (u.portugues.isEmpty() && u.espanhol.isEmpty())
        motivo = u.portugal ? MotivoPortugal : MotivoSemTraducao;
    if (!motivo.isEmpty()) {
        ++r.ignoradas;
        ++r.motivos[motivo];
        return;
    }
    ++r.tomadas;
    const QString arquivo = u.arquivo.isEmpty() ? origem : u.arquivo;
    for (const QString& en : std::as_const(u.ingles)) {
        for (const QString& pt : std::as_const(u.portugues))
            r.pares.append({Alvo::Portugues, en, pt, arquivo, u.quando});
        for (const QString& es : std::as_const(u.espanhol))
            r.pares.append({Alvo::Espanhol, en, es, arquivo, u.quando});
    }
}

bool cabeEmXml(const QString& s) {
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s.at(i).unicode();
        if (c < 0x20 && c != 0x9 && c != 0xA && c != 0xD)
            return false;
        if (c == 0xFFFE || c == 0xFFFF)
            return false;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= s.size() || !s.at(i + 1).isLowSurrogate())
                return false;
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}

// Text with its carriage returns as character references: a reader turns a literal CR (and
// CR LF) into LF, which would not give the same line back.
void escreveTexto(QXmlStreamWriter& w, const QString& s) {
    qsizetype inicio = 0;
    for (qsizetype i = s.indexOf(u'\r'); i >= 0; i = s.indexOf(u'\r', inicio)) {
        w.writeCharacters(s.mid(inicio, i - inicio));
        w.writeEntityReference(QStringLiteral("#13"));
        inicio = i + 1;
    }
    w.writeCharacters(s.mid(inicio));
}

QString codigo(Alvo alvo) {
    return alvo == Alvo::Espanhol ? QStringLiteral("es") : QStringLiteral("pt-BR");
}

} // namespace

QString RelatorioTmx::texto() const {
    if (!ok)
        return erro;
    QString s = QStringLiteral("%1 unidades tomadas, %2 ignoradas.").arg(tomadas).arg(ignoradas);
    for (auto it = motivos.cbegin(); it != motivos.cend(); ++it)
        s += QStringLiteral("\n  %1: %2").arg(it.key()).arg(it.value());
    return s;
}

namespace {

// Reads TMX from `dispositivo`. With `tamanhoParte` above zero the pairs are handed to
// `entrega` every `tamanhoParte` of them and at the end (it takes them from the list; when it
// answers false the reading stops, and the report is a failure with no reason); with zero
// they are all left in the report.
RelatorioTmx le(QIODevice& dispositivo, const QString& origem, qsizetype tamanhoParte,
                const std::function<bool(QList<Par>&)>& entrega) {
    RelatorioTmx r;
    QXmlStreamReader xml;
    QString guarda;
    alimenta(xml, dispositivo, &guarda);
    const auto interrompida = [&] {
        r = RelatorioTmx();
        r.ok = false;
        return r;
    };

    bool raiz = false;
    bool corpo = false;
    Unidade u;
    bool emUnidade = false;
    Lingua tuvLingua = Lingua::Outra;
    bool emTuv = false;
    while (!xml.atEnd()) {
        const auto tipo = xml.readNext();
        if (tipo == QXmlStreamReader::StartElement) {
            const QStringView n = xml.name();
            if (!raiz) {
                if (n != u"tmx") {
                    r.ok = false;
                    r.erro = QStringLiteral("O arquivo \"%1\" não é TMX: o elemento principal é "
                                            "<%2>, não <tmx>.")
                                 .arg(origem, n.toString());
                    r.pares.clear();
                    return r;
                }
                raiz = true;
            } else if (n == u"body") {
                corpo = true;
            } else if (corpo && n == u"tu") {
                // Emptied rather than made anew: the lists keep their room from unit to unit.
                u.ingles.clear();
                u.portugues.clear();
                u.espanhol.clear();
                u.portugal = false;
                u.arquivo.clear();
                const auto a = xml.attributes();
                u.quando = data(a.value(QLatin1StringView("changedate")));
                if (!u.quando.isValid())
                    u.quando = data(a.value(QLatin1StringView("creationdate")));
                emUnidade = true;
            } else if (emUnidade && n == u"tuv") {
                const auto a = xml.attributes();
                QStringView c = a.value(QLatin1StringView("xml:lang"));
                if (c.isEmpty())
                    c = a.value(QLatin1StringView("lang"));
                tuvLingua = lingua(c);
                emTuv = true;
            } else if (emUnidade && n == u"prop" && !emTuv) {
                if (xml.attributes().value(QLatin1StringView("type")) == u"x-arquivo")
                    u.arquivo = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                else
                    xml.skipCurrentElement();
            } else if (emTuv && n == u"seg") {
                const QString s = segmento(xml);
                switch (tuvLingua) {
                case Lingua::Ingles:
                    u.ingles.append(s);
                    break;
                case Lingua::Portugues:
                    u.portugues.append(s);
                    break;
                case Lingua::Espanhol:
                    u.espanhol.append(s);
                    break;
                case Lingua::PortuguesOutro:
                    u.portugal = true;
                    break;
                case Lingua::Outra:
                    break;
                }
            } else if (n == u"note" || (n == u"prop")) {
                xml.skipCurrentElement();
            }
        } else if (tipo == QXmlStreamReader::EndElement) {
            const QStringView n = xml.name();
            if (n == u"tuv") {
                emTuv = false;
            } else if (n == u"tu" && emUnidade) {
                emUnidade = false;
                tomaUnidade(r, u, origem);
                if (tamanhoParte > 0 && r.pares.size() >= tamanhoParte && !entrega(r.pares))
                    return interrompida();
            } else if (n == u"body") {
                corpo = false;
            }
        }
    }
    if (xml.hasError()) {
        r = RelatorioTmx();
        r.ok = false;
        r.erro = QStringLiteral("O arquivo \"%1\" não é um TMX bem formado: linha %2, coluna %3: "
                                "%4. Nada foi importado.")
                     .arg(origem)
                     .arg(xml.lineNumber())
                     .arg(xml.columnNumber())
                     .arg(xml.errorString());
        return r;
    }
    if (!raiz) {
        r.ok = false;
        r.erro =
            QStringLiteral("O arquivo \"%1\" não é TMX: não tem o elemento <tmx>.").arg(origem);
        r.pares.clear();
        return r;
    }
    if (tamanhoParte > 0 && !r.pares.isEmpty() && !entrega(r.pares))
        return interrompida();
    return r;
}

// Parts of pairs on their way from the thread that reads a file to the one that stores them.
// At most a few wait: the reading never runs far ahead of the storing, so however large the
// file, only a few parts of it are held at a time.
class Esteira {
public:
    static constexpr size_t Limite = 4;

    // The reader's side: false once the writer has stopped taking parts.
    bool poe(QList<Par>& parte) {
        std::unique_lock l(m_mutex);
        m_cond.wait(l, [&] { return m_parada || m_partes.size() < Limite; });
        if (m_parada)
            return false;
        m_partes.push_back(std::exchange(parte, {}));
        m_cond.notify_all();
        return true;
    }
    // No more parts: the file was read whole, or it failed (the write is then given up).
    void fecha(bool inteira) {
        std::lock_guard l(m_mutex);
        m_fechada = true;
        m_inteira = inteira;
        m_cond.notify_all();
    }
    // The writer's side.
    Armazem::Parte tira(QList<Par>& parte) {
        std::unique_lock l(m_mutex);
        m_cond.wait(l, [&] { return m_fechada || !m_partes.empty(); });
        if (m_fechada && !m_inteira)
            return Armazem::Parte::Desiste;
        if (m_partes.empty())
            return Armazem::Parte::Fim;
        parte = std::move(m_partes.front());
        m_partes.pop_front();
        m_cond.notify_all();
        return Armazem::Parte::Uma;
    }
    // The writer takes nothing more (its write is over, done or failed).
    void para() {
        std::lock_guard l(m_mutex);
        m_parada = true;
        m_partes.clear();
        m_cond.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cond;
    std::deque<QList<Par>> m_partes;
    bool m_fechada = false;
    bool m_inteira = false;
    bool m_parada = false;
};

} // namespace

RelatorioTmx leTmx(const QByteArray& bytes, const QString& origem) {
    QBuffer b;
    b.setData(bytes);
    b.open(QIODevice::ReadOnly);
    return le(b, origem, 0, {});
}

RelatorioTmx importaTmx(Armazem& armazem, const QString& caminho) {
    const QString nome = QFileInfo(caminho).fileName();
    QFile f(caminho);
    if (!QFileInfo(caminho).isFile() || !f.open(QIODevice::ReadOnly)) {
        RelatorioTmx r;
        r.ok = false;
        r.erro = QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2.")
                     .arg(QDir::toNativeSeparators(caminho),
                          QFileInfo(caminho).isFile() ? f.errorString()
                                                      : QStringLiteral("não é um arquivo"));
        return r;
    }
    // The file is read on a thread of its own while this one stores what it has read: the
    // parsing and the writing, each most of an import's time, go side by side. The write is
    // still one transaction, given up whole when the file turns out to be broken.
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    Esteira esteira;
    RelatorioTmx r;
    int lidos = 0;
    std::thread leitor([&] {
        try {
            r = le(f, nome, TamanhoParte, [&](QList<Par>& parte) {
                for (Par& p : parte)
                    if (!p.quando.isValid())
                        p.quando = agora;
                lidos += int(parte.size());
                return esteira.poe(parte);
            });
        } catch (const std::bad_alloc&) {
            r = RelatorioTmx();
            r.ok = false;
            r.erro = QStringLiteral("O arquivo \"%1\" é grande demais para a memória disponível. "
                                    "Nada foi importado.")
                         .arg(nome);
        }
        esteira.fecha(r.ok);
    });
    const Gravacao g =
        armazem.gravaEmPartes([&](QList<Par>& parte) { return esteira.tira(parte); });
    esteira.para();
    leitor.join();
    if (!r.ok && !r.erro.isEmpty())
        return r; // the file was refused, and the write given up with it
    r.lidos = lidos;
    r.gravacao = g;
    if (!g.ok) {
        r = RelatorioTmx();
        r.ok = false;
        r.gravacao = g;
        const QString aviso = armazem.avisoPendente();
        r.erro =
            QStringLiteral("Nada de \"%1\" foi importado: %2")
                .arg(nome, aviso.isEmpty()
                               ? QStringLiteral("a memória de tradução não aceitou a gravação.")
                               : aviso);
    }
    return r;
}

QByteArray escreveTmx(const QList<Par>& pares, RelatorioTmx* relatorio) {
    RelatorioTmx r;
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument(QStringLiteral("1.0"));
    w.writeDTD(QStringLiteral("<!DOCTYPE tmx SYSTEM \"tmx14.dtd\">"));
    w.writeStartElement(QStringLiteral("tmx"));
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("1.4"));
    w.writeStartElement(QStringLiteral("header"));
    w.writeAttribute(QStringLiteral("creationtool"), QStringLiteral("Velarune"));
    w.writeAttribute(QStringLiteral("creationtoolversion"), QStringLiteral("1"));
    w.writeAttribute(QStringLiteral("datatype"), QStringLiteral("plaintext"));
    w.writeAttribute(QStringLiteral("segtype"), QStringLiteral("sentence"));
    w.writeAttribute(QStringLiteral("adminlang"), QStringLiteral("pt-BR"));
    w.writeAttribute(QStringLiteral("srclang"), QStringLiteral("en"));
    w.writeAttribute(QStringLiteral("o-tmf"), QStringLiteral("Velarune"));
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("body"));
    for (const Par& p : pares) {
        if (!cabeEmXml(p.ingles) || !cabeEmXml(p.traducao) || !cabeEmXml(p.arquivo)) {
            ++r.ignoradas;
            ++r.motivos[MotivoXml];
            continue;
        }
        w.writeStartElement(QStringLiteral("tu"));
        if (p.quando.isValid())
            w.writeAttribute(QStringLiteral("changedate"), textoData(p.quando));
        if (!p.arquivo.isEmpty()) {
            w.writeStartElement(QStringLiteral("prop"));
            w.writeAttribute(QStringLiteral("type"), QStringLiteral("x-arquivo"));
            escreveTexto(w, p.arquivo);
            w.writeEndElement();
        }
        const std::pair<QString, const QString*> variantes[] = {{QStringLiteral("en"), &p.ingles},
                                                                {codigo(p.alvo), &p.traducao}};
        for (const auto& [cod, texto] : variantes) {
            w.writeStartElement(QStringLiteral("tuv"));
            w.writeAttribute(QStringLiteral("xml:lang"), cod);
            w.writeStartElement(QStringLiteral("seg"));
            escreveTexto(w, *texto);
            w.writeEndElement();
            w.writeEndElement();
        }
        w.writeEndElement();
        ++r.tomadas;
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    if (relatorio)
        *relatorio = r;
    return out;
}

RelatorioTmx exportaTmx(Armazem& armazem, const QString& caminho) {
    RelatorioTmx r;
    QList<Par> pares;
    if (!armazem.percorre([&](const Par& p) {
            pares.append(p);
            return true;
        })) {
        r.ok = false;
        const QString aviso = armazem.avisoPendente();
        r.erro =
            aviso.isEmpty() ? QStringLiteral("A memória de tradução não pôde ser lida.") : aviso;
        return r;
    }
    const QByteArray bytes = escreveTmx(pares, &r);
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        r = RelatorioTmx();
        r.ok = false;
        r.erro = QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.")
                     .arg(QDir::toNativeSeparators(caminho), f.errorString());
    }
    return r;
}

} // namespace vr::memoria
