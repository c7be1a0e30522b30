// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/memory/tmx.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QTimeZone>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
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

// The encodings a file's first bytes tell apart, as XML describes it: a byte-order mark, or,
// without one, the pattern of zero bytes around the first '<' and the blanks before it (a
// UTF-16 or UTF-32 file without a mark starts "<" or blanks then "<" in its code units).
struct Largura {
    QStringDecoder::Encoding codificacao;
    int unidade; // bytes per code unit
    bool grande; // big-endian
};
constexpr Largura Larguras[] = {
    {QStringDecoder::Utf32BE, 4, true},
    {QStringDecoder::Utf32LE, 4, false},
    {QStringDecoder::Utf16BE, 2, true},
    {QStringDecoder::Utf16LE, 2, false},
};

// Whether `inicio` reads, in this width, as blanks (at most as many as it holds) then '<'.
bool comecaComMenor(QByteArrayView inicio, const Largura& l) {
    for (qsizetype i = 0; i + l.unidade <= inicio.size(); i += l.unidade) {
        quint32 c = 0;
        for (int k = 0; k < l.unidade; ++k) {
            const quint32 b = uchar(inicio[i + (l.grande ? k : l.unidade - 1 - k)]);
            c = (c << 8) | b;
        }
        if (c == '<')
            return true;
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    }
    return false;
}

// The file as text for the reader: a file in UTF-16 or UTF-32 (see Largura) is decoded here,
// whole; anything else is read by the reader itself, a piece at a time, following the XML
// declaration's encoding (UTF-8 when none).
void alimenta(QXmlStreamReader& xml, QIODevice& dispositivo, QString* guarda) {
    // Enough for the blanks a tool may put before the first tag.
    const QByteArray inicio = dispositivo.peek(4096);
    auto decodifica = [&](QStringDecoder::Encoding e, int pular) {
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
    const QByteArrayView v(inicio);
    const auto marca = [&](QByteArrayView m) { return v.startsWith(m); };
    // UTF-32's little-endian mark begins like UTF-16's: it is looked for first.
    if (marca(QByteArrayView("\x00\x00\xFE\xFF", 4)))
        return decodifica(QStringDecoder::Utf32BE, 4);
    if (marca(QByteArrayView("\xFF\xFE\x00\x00", 4)))
        return decodifica(QStringDecoder::Utf32LE, 4);
    if (marca("\xFE\xFF"))
        return decodifica(QStringDecoder::Utf16BE, 2);
    if (marca("\xFF\xFE"))
        return decodifica(QStringDecoder::Utf16LE, 2);
    for (const Largura& l : Larguras)
        if (comecaComMenor(v, l))
            return decodifica(l.codificacao, 0);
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
    // A segment of blanks only, or of inline markup only (its text dropped, the blanks around
    // it left), is no text to translate or to offer.
    auto comTexto = [](QList<QString>& l) {
        l.removeIf([](const QString& s) { return s.trimmed().isEmpty(); });
    };
    comTexto(u.ingles);
    comTexto(u.portugues);
    comTexto(u.espanhol);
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
    // Every English variant with every translation, up to the limit: a unit of thousands of
    // variants in each language would otherwise give their product.
    const qint64 possiveis =
        qint64(u.ingles.size()) * (qint64(u.portugues.size()) + qint64(u.espanhol.size()));
    if (possiveis > MaximoParesPorUnidade) {
        r.excedentes += possiveis - MaximoParesPorUnidade;
        ++r.unidadesNoLimite;
    }
    int n = 0;
    for (const QString& en : std::as_const(u.ingles)) {
        for (const QString& pt : std::as_const(u.portugues)) {
            if (n++ == MaximoParesPorUnidade)
                return;
            r.pares.append({Alvo::Portugues, en, pt, arquivo, u.quando});
        }
        for (const QString& es : std::as_const(u.espanhol)) {
            if (n++ == MaximoParesPorUnidade)
                return;
            r.pares.append({Alvo::Espanhol, en, es, arquivo, u.quando});
        }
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
    if (excedentes > 0)
        s += QStringLiteral("\n%1 pares deixados de fora: %2 unidades dariam mais de %3 pares "
                            "cada (uma variante em inglês com cada tradução), e só os %3 "
                            "primeiros de cada uma foram tomados.")
                 .arg(excedentes)
                 .arg(unidadesNoLimite)
                 .arg(MaximoParesPorUnidade);
    return s;
}

namespace {

RelatorioTmx cancelada(const QString& origem) {
    RelatorioTmx r;
    r.ok = false;
    r.cancelado = true;
    r.erro = QStringLiteral("A importação de \"%1\" foi cancelada: nada dela ficou na memória.")
                 .arg(origem);
    return r;
}

// How often, in units, the reading says how far it is and asks whether to go on.
constexpr int UnidadesPorPasso = 32;

// Reads TMX from `dispositivo`. With `tamanhoParte` above zero the pairs are handed to
// `entrega` every `tamanhoParte` of them and at the end (it takes them from the list; when it
// answers false the reading stops, and the report is a failure with no reason); with zero
// they are all left in the report. `passo`, when given, is told every few units how far the
// reading is (0-1000) and answers false to cancel it.
RelatorioTmx le(QIODevice& dispositivo, const QString& origem, qsizetype tamanhoParte,
                const std::function<bool(QList<Par>&)>& entrega,
                const std::function<bool(int)>& passo = {}) {
    RelatorioTmx r;
    QXmlStreamReader xml;
    QString guarda;
    alimenta(xml, dispositivo, &guarda);
    const qint64 tamanho = guarda.isEmpty() ? dispositivo.size() : guarda.size();
    const auto permil = [&]() -> int {
        const qint64 feito = guarda.isEmpty() ? dispositivo.pos() : xml.characterOffset();
        return tamanho > 0 ? int(std::clamp<qint64>(feito * 1000 / tamanho, 0, 1000)) : 0;
    };
    int unidades = 0;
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
        if (tipo == QXmlStreamReader::DTD) {
            // An entity whose text lives in another file or at an address is never read (it
            // could be any file of the computer), and the reader then leaves its references
            // out without a word: the text of the units using it would be cut short.
            for (const QXmlStreamEntityDeclaration& e : xml.entityDeclarations()) {
                if (e.notationName().isEmpty() &&
                    (!e.systemId().isEmpty() || !e.publicId().isEmpty())) {
                    r = RelatorioTmx();
                    r.ok = false;
                    r.erro =
                        QStringLiteral("O arquivo \"%1\" declara a entidade externa \"%2\" "
                                       "(%3), que o programa não lê: o texto que a usa "
                                       "ficaria incompleto. Nada foi importado.")
                            .arg(origem, e.name().toString(),
                                 (e.systemId().isEmpty() ? e.publicId() : e.systemId()).toString());
                    return r;
                }
            }
        } else if (tipo == QXmlStreamReader::StartElement) {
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
                if (passo && ++unidades % UnidadesPorPasso == 0 && !passo(permil()))
                    return cancelada(origem);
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
    if (passo && !passo(1000))
        return cancelada(origem);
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

RelatorioTmx importaTmx(Armazem& armazem, const QString& caminho,
                        const AcompanhaImportacao& acompanha) {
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
    const auto cancelado = [&] { return acompanha.cancelada && acompanha.cancelada(); };
    int ultimo = -1;
    const auto passo = [&](int permil) {
        if (acompanha.progresso && permil != ultimo)
            acompanha.progresso(ultimo = permil);
        return !cancelado();
    };
    // The file is read on a thread of its own while this one stores what it has read: the
    // parsing and the writing, each most of an import's time, go side by side. The write is
    // still one transaction, given up whole when the file turns out to be broken or the
    // import is cancelled.
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    Esteira esteira;
    RelatorioTmx r;
    int lidos = 0;
    const auto semMemoria = [&] {
        r = RelatorioTmx();
        r.ok = false;
        r.erro = QStringLiteral("O arquivo \"%1\" é grande demais para a memória disponível. "
                                "Nada foi importado.")
                     .arg(nome);
    };
    std::thread leitor;
    try {
        leitor = std::thread([&] {
            // Nothing may leave this thread: an exception here would end the program.
            try {
                r = le(
                    f, nome, TamanhoParte,
                    [&](QList<Par>& parte) {
                        for (Par& p : parte)
                            if (!p.quando.isValid())
                                p.quando = agora;
                        lidos += int(parte.size());
                        return esteira.poe(parte);
                    },
                    passo);
            } catch (const std::bad_alloc&) {
                semMemoria();
            } catch (const std::exception& e) {
                r = RelatorioTmx();
                r.ok = false;
                r.erro = QStringLiteral("O arquivo \"%1\" não pôde ser lido (%2). Nada foi "
                                        "importado.")
                             .arg(nome, QString::fromLocal8Bit(e.what()));
            } catch (...) {
                r = RelatorioTmx();
                r.ok = false;
                r.erro = QStringLiteral("O arquivo \"%1\" não pôde ser lido. Nada foi importado.")
                             .arg(nome);
            }
            esteira.fecha(r.ok);
        });
    } catch (const std::system_error&) {
        RelatorioTmx falha;
        falha.ok = false;
        falha.erro = QStringLiteral("Não foi possível começar a importação de \"%1\": o sistema "
                                    "não deu mais uma tarefa ao programa. Nada foi importado.")
                         .arg(nome);
        return falha;
    }
    Gravacao g;
    {
        // Whatever the write does, the reading is stopped and waited for before its state goes.
        const auto fim = qScopeGuard([&] {
            esteira.para();
            leitor.join();
        });
        g = armazem.gravaEmPartes(
            [&](QList<Par>& parte) {
                return cancelado() ? Armazem::Parte::Desiste : esteira.tira(parte);
            },
            [&] { return !cancelado(); });
    }
    if (!r.ok && !r.erro.isEmpty())
        return r; // the file was refused or the import cancelled, and the write given up with it
    if (!g.ok && cancelado())
        return cancelada(nome);
    r.lidos = lidos;
    r.gravacao = g;
    if (!g.ok) {
        r = RelatorioTmx();
        r.ok = false;
        r.gravacao = g;
        const QString falha = armazem.ultimaFalha();
        armazem.avisoPendente(); // said in the report: no box of its own
        r.erro =
            QStringLiteral("Nada de \"%1\" foi importado: %2")
                .arg(nome, falha.isEmpty()
                               ? QStringLiteral("a memória de tradução não aceitou a gravação.")
                               : falha);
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
        const QString falha = armazem.ultimaFalha();
        armazem.avisoPendente(); // said in the report: no box of its own
        r.erro =
            falha.isEmpty() ? QStringLiteral("A memória de tradução não pôde ser lida.") : falha;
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
