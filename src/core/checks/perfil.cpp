// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/checks/perfil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <map>

#include "core/error.h"

// The shipped profiles are resources of this library: naming their initialiser here keeps the
// linker from leaving them out of a program that only reaches them through these functions.
static void iniciaRecursosPerfis() {
    // The macro declares the initialiser as an external function, which is why this wrapper stands
    // outside every namespace: inside vr::checks the declared name would not link.
    Q_INIT_RESOURCE(perfis);
}

namespace vr::checks {

namespace {

const QString Recursos = QStringLiteral(":/perfis");
const QString Extensao = QStringLiteral(".ini");

// A function-local static is built at its first use, so the order in which globals are initialised
// does not matter here. It guards pastaUsuario().
QMutex& travaPasta() {
    static QMutex m;
    return m;
}
// Hands out a reference to the shared path, so a caller must hold travaPasta() for as long as it
// uses it; definePastaPerfis() and pastaPerfis() do.
QString& pastaUsuario() {
    static QString p;
    return p;
}

// The static's initialiser runs once, even with several threads arriving together, so each
// function that reads ":/perfis" can call this first at next to no cost.
void garanteRecursos() {
    static const bool feito = [] {
        iniciaRecursosPerfis();
        return true;
    }();
    (void)feito;
}

// The keys are in lower case because lePerfil() lowers a name before it looks it up; a key with a
// capital here would never be found.
const std::map<QString, Forma>& tabelaFormas() {
    static const std::map<QString, Forma> t{
        {QStringLiteral("printf"), FormaPrintf},     {QStringLiteral("strftime"), FormaStrftime},
        {QStringLiteral("chaves"), FormaChave},      {QStringLiteral("codigos"), FormaCodigo},
        {QStringLiteral("tags"), FormaTag},          {QStringLiteral("barras"), FormaBarra},
        {QStringLiteral("cores-nwn"), FormaCorNwn},  {QStringLiteral("colchetes"), FormaColchete},
        {QStringLiteral("comandos"), FormaComando},  {QStringLiteral("escapes"), FormaEscape},
        {QStringLiteral("dolares"), FormaDolar},     {QStringLiteral("variaveis"), FormaVariavel},
        {QStringLiteral("cores"), FormaCor},         {QStringLiteral("python"), FormaPython},
    };
    return t;
}

// Runs of blanks and commas count as one separator: "printf, tags  chaves" gives three items. An
// empty value gives an empty list, so "Formas=" alone leaves a profile with no kinds at all.
QStringList separa(const QString& valor) {
    static const QRegularExpression sep(QStringLiteral("[\\s,]+"));
    return valor.split(sep, Qt::SkipEmptyParts);
}

[[noreturn]] void erro(const QString& nome, int linha, const QString& porque) {
    throw Error(QStringLiteral("O perfil \"%1\" tem um erro na linha %2: %3.")
                    .arg(nome)
                    .arg(linha)
                    .arg(porque));
}

// With `inteiro` the pattern has to cover the whole token, otherwise it may match anywhere in the
// text. The Unicode option makes \w and \d know accented letters and other scripts' digits. A bad
// pattern throws through erro() before optimize() is reached.
QRegularExpression padrao(const QString& nome, int linha, const QString& texto, bool inteiro) {
    QRegularExpression re(inteiro ? QRegularExpression::anchoredPattern(texto) : texto,
                          QRegularExpression::UseUnicodePropertiesOption);
    if (!re.isValid())
        erro(nome, linha,
             QStringLiteral("\"%1\" não é uma expressão regular (%2)").arg(texto, re.errorString()));
    re.optimize();
    return re;
}

// Takes a comma or a point as the decimal mark: "1,5" gives 1.5, while "1.000,5" becomes "1.000.5"
// and is refused. Negative, infinite and non-numeric values are errors; zero passes, and switches
// the limit off.
double numero(const QString& nome, int linha, QString texto) {
    texto.replace(u',', u'.');
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    if (!ok || !qIsFinite(v) || v < 0.0)
        erro(nome, linha, QStringLiteral("\"%1\" não é um número").arg(texto));
    return v;
}

// Keeps two cases apart: a missing file is nullopt, which lets perfilDoNome() turn to the shipped
// profile, while a file that exists but cannot be opened throws.
std::optional<QByteArray> leArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.exists())
        return std::nullopt;
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível ler o perfil \"%1\". %2")
                        .arg(QDir::toNativeSeparators(caminho), f.errorString()));
    return f.readAll();
}

} // namespace

// Derives both tables from `formas` and `opcionais`, so it must run again after either changes. A
// Perfil fresh from its constructor has them all false, and opcional() would then refuse every
// token.
void Perfil::preparaAbertura() {
    abre.fill(false);
    if (formas & (FormaPrintf | FormaStrftime | FormaPython))
        abre['%'] = true;
    if (formas & (FormaChave | FormaCodigo))
        abre['{'] = true;
    if (formas & (FormaTag | FormaBarra | FormaCorNwn))
        abre['<'] = true;
    if (formas & (FormaColchete | FormaComando))
        abre['['] = true;
    if (formas & FormaEscape)
        abre['\\'] = true;
    if (formas & (FormaDolar | FormaVariavel))
        abre['$'] = true;
    // 0xC2 is the first UTF-8 byte of both "§" (C2 A7) and "£" (C2 A3); the table is indexed by
    // byte, not by character.
    if (formas & FormaCor)
        abre[0xC2] = true;
    // The first character a pattern asks for, when it starts with one ("<", "\\{"); any other
    // start may match any token.
    abreOpcional.fill(false);
    for (const QRegularExpression& re : opcionais) {
        QString t = re.pattern();
        // anchoredPattern() wraps the text in "\\A(?:" ... ")\\z".
        if (t.startsWith(QLatin1String("\\A(?:")))
            t = t.mid(5);
        // A null character stands in for a missing one, so an empty pattern names no first
        // character and ends in the fill below.
        const QChar c0 = t.size() > 0 ? t[0] : QChar(), c1 = t.size() > 1 ? t[1] : QChar();
        char primeiro = 0;
        // An escaped punctuation mark stands for itself: "\{G .*\}" marks "{". In "\d+" the second
        // character is a letter, and the backslash is in the list of special characters below, so
        // no single byte can be named and all are marked. A plain "<.*>" marks "<".
        if (c0 == u'\\' && c1.unicode() < 128 && c1.isPunct())
            primeiro = char(c1.unicode());
        else if (c0.unicode() < 128 && c0.unicode() > 32 &&
                 !QStringLiteral(".[(^$|?*+\\{").contains(c0))
            primeiro = char(c0.unicode());
        if (primeiro)
            abreOpcional[static_cast<unsigned char>(primeiro)] = true;
        else
            abreOpcional.fill(true);
    }
}

// Compares the fields that change what the checks find; name, title, description, hints and
// priority do not count. A new rule field must be added here too, or verifica() would take its
// general path and pass over the rule.
bool Perfil::geral() const {
    return formas == FormasGerais && ordem == OrdemMarcadores::Printf && opcionais.isEmpty() &&
           variantes.isEmpty() && pares.isEmpty() && !todosPares && escapes.isEmpty() &&
           prefixoIngles.pattern().isEmpty() && razaoMaxima <= 0.0 && maximoCaracteres <= 0;
}

bool Perfil::opcional(QByteArrayView token) const {
    // The order of the tests matters: the token must be known to hold a byte before its first one
    // is looked up. The table then spares most decoding and matching.
    if (opcionais.isEmpty() || token.isEmpty() ||
        !abreOpcional[static_cast<unsigned char>(token[0])])
        return false;
    const QString t = QString::fromUtf8(token.data(), token.size());
    for (const QRegularExpression& re : opcionais)
        if (re.match(t).hasMatch())
            return true;
    return false;
}

// The patterns run in turn, each on what the one before it left, so their order in the profile can
// change the result. With no variants the bytes are copied without a trip through QString.
QByteArray Perfil::normalizado(QByteArrayView token) const {
    if (variantes.isEmpty())
        return token.toByteArray();
    QString t = QString::fromUtf8(token.data(), token.size());
    for (const QRegularExpression& re : variantes)
        t.remove(re);
    return t.toUtf8();
}

// Keys are matched with their exact capitals. A repeated single-valued key replaces the earlier
// value, while patterns, pairs and escapes pile up.
Perfil lePerfil(const QString& nome, QByteArrayView texto) {
    Perfil p;
    p.nome = nome;
    p.titulo = nome;
    bool naSecao = false;
    bool formasLidas = false;
    const QStringList linhas = QString::fromUtf8(texto.data(), texto.size()).split(u'\n');
    for (int n = 0; n < linhas.size(); ++n) {
        QString l = linhas[n];
        if (l.endsWith(u'\r'))
            l.chop(1);
        // A byte order mark left in the text would keep the first line from starting with "[", and
        // a "[Perfil]" there would go unseen with all its keys.
        if (n == 0 && l.startsWith(QChar(0xFEFF)))
            l.remove(0, 1);
        const QString t = l.trimmed();
        if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#'))
            continue;
        if (t.startsWith(u'[')) {
            // Any other section header switches reading off until "[Perfil]" comes again.
            naSecao = t.compare(QStringLiteral("[Perfil]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        // This stands before the search for "=", so a stray line in another section is no error.
        if (!naSecao)
            continue;
        // The first "=" alone divides the line: "Opcional=<color=.*>" gives the key "Opcional" and
        // the pattern "<color=.*>".
        const qsizetype igual = l.indexOf(u'=');
        if (igual < 0)
            erro(nome, n + 1, QStringLiteral("falta o sinal de igual"));
        const QString chave = l.left(igual).trimmed();
        // A pattern keeps its blanks, save those before the first character.
        const QString valor = l.mid(igual + 1).trimmed();
        const int linha = n + 1;
        if (chave == u"Titulo") {
            p.titulo = valor;
        } else if (chave == u"Descricao") {
            p.descricao = valor;
        } else if (chave == u"Formas") {
            // The first "Formas" line replaces the general kinds and later ones add to it. Without
            // the flag, "Formas=printf" would leave tags, brackets and escapes switched on.
            Formas f = formasLidas ? p.formas : 0;
            for (const QString& nomeForma : separa(valor)) {
                const auto it = tabelaFormas().find(nomeForma.toLower());
                if (it == tabelaFormas().end())
                    erro(nome, linha, QStringLiteral("\"%1\" não é uma forma de código conhecida")
                                          .arg(nomeForma));
                f |= it->second;
            }
            p.formas = f;
            formasLidas = true;
        } else if (chave == u"Ordem") {
            const QString o = valor.toLower();
            if (o == u"printf")
                p.ordem = OrdemMarcadores::Printf;
            else if (o == u"todos")
                p.ordem = OrdemMarcadores::Todos;
            else if (o == u"nenhuma")
                p.ordem = OrdemMarcadores::Nenhuma;
            else
                erro(nome, linha,
                     QStringLiteral("a ordem \"%1\" não é printf, todos nem nenhuma").arg(valor));
        } else if (chave == u"Opcional") {
            p.opcionais << padrao(nome, linha, valor, true);
        } else if (chave == u"Variante") {
            p.variantes << padrao(nome, linha, valor, false);
        } else if (chave == u"Pares") {
            for (const QString& par : separa(valor)) {
                if (par == u"*") {
                    p.todosPares = true;
                    continue;
                }
                // A name without a colon closes under itself: "b" gives b and b. "a:b:c" splits at
                // the first colon into "a" and "b:c", and "b:" is an error for want of a closing
                // name.
                const qsizetype dois = par.indexOf(u':');
                const QString abre = dois < 0 ? par : par.left(dois);
                const QString fecha = dois < 0 ? par : par.mid(dois + 1);
                if (abre.isEmpty() || fecha.isEmpty())
                    erro(nome, linha, QStringLiteral("o par \"%1\" não tem nome").arg(par));
                p.pares.append({abre.toUtf8(), fecha.toUtf8()});
            }
        } else if (chave == u"Escapes") {
            for (const QString& e : separa(valor)) {
                if (e.size() != 2 || e[0] != u'\\')
                    erro(nome, linha,
                         QStringLiteral("\"%1\" não é um escape (uma barra e uma letra)").arg(e));
                p.escapes << e.toUtf8();
            }
        } else if (chave == u"PrefixoIngles") {
            // An empty value leaves the pattern as it was; an empty pattern is what semPrefixo()
            // and geral() read as no prefix.
            if (!valor.isEmpty()) {
                p.prefixoIngles = padrao(nome, linha, valor, false);
            }
        } else if (chave == u"Razao") {
            p.razaoMaxima = numero(nome, linha, valor);
        } else if (chave == u"Maximo") {
            // A fraction is cut off, not rounded: "80,9" gives 80.
            p.maximoCaracteres = int(numero(nome, linha, valor));
        } else if (chave == u"Prioridade") {
            bool ok = false;
            // Negative numbers are allowed and rank a profile below those that give no priority.
            p.prioridade = valor.toInt(&ok);
            if (!ok)
                erro(nome, linha, QStringLiteral("\"%1\" não é um número inteiro").arg(valor));
        } else if (chave == u"Indicio") {
            p.indicios << padrao(nome, linha, valor, false);
        }
    }
    // Last, since the tables depend on kinds and patterns that any line above may have changed.
    p.preparaAbertura();
    return p;
}

// Built once, so the reference stays good for the rest of the program. Should lePerfil() throw,
// the static remains unbuilt and the next call tries again.
const Perfil& perfilPadrao() {
    static const Perfil p = [] {
        // The shipped file words the title; the rules are the general ones whatever it says.
        garanteRecursos();
        Perfil g;
        g.nome = QStringLiteral("geral");
        g.titulo = QStringLiteral("Geral");
        QFile f(Recursos + QStringLiteral("/geral.ini"));
        if (f.open(QIODevice::ReadOnly)) {
            const Perfil lido = lePerfil(g.nome, f.readAll());
            g.titulo = lido.titulo;
            g.descricao = lido.descricao;
        }
        g.preparaAbertura();
        return g;
    }();
    return p;
}

void definePastaPerfis(const QString& pasta) {
    QMutexLocker trava(&travaPasta());
    pastaUsuario() = pasta;
}

// Returns a copy taken under the lock, so callers go on to read the disk without holding it.
QString pastaPerfis() {
    QMutexLocker trava(&travaPasta());
    return pastaUsuario();
}

QStringList nomesPerfis() {
    garanteRecursos();
    QSet<QString> nomes;
    // completeBaseName() drops the last suffix alone: "jogo.v2.ini" is listed as "jogo.v2", to
    // which perfilDoNome() adds ".ini" again. The set lists a name once when both folders have it.
    for (const QString& f : QDir(Recursos).entryList({QStringLiteral("*.ini")}, QDir::Files))
        nomes.insert(QFileInfo(f).completeBaseName());
    const QString pasta = pastaPerfis();
    if (!pasta.isEmpty())
        for (const QString& f : QDir(pasta).entryList({QStringLiteral("*.ini")}, QDir::Files))
            nomes.insert(QFileInfo(f).completeBaseName());
    QStringList lista(nomes.begin(), nomes.end());
    std::sort(lista.begin(), lista.end(), [](const QString& a, const QString& b) {
        const bool ga = a == u"geral", gb = b == u"geral";
        // When exactly one of the two is "geral" it comes first; otherwise plain order decides,
        // which also keeps equal names from counting as less than each other, as std::sort
        // demands.
        return ga != gb ? ga : a < b;
    });
    return lista;
}

std::optional<Perfil> perfilDoNome(const QString& nome) {
    garanteRecursos();
    // A name is one file's name, never a path into another folder.
    if (nome.isEmpty() || nome.contains(u'/') || nome.contains(u'\\') || nome.startsWith(u'.'))
        return std::nullopt;
    const QString pasta = pastaPerfis();
    std::optional<QByteArray> texto;
    if (!pasta.isEmpty())
        texto = leArquivo(QDir(pasta).filePath(nome + Extensao));
    // Reached when there is no folder or no such file in it. "geral" then comes ready made, while
    // a user's own "geral.ini" is parsed in full and its rules count.
    if (!texto) {
        if (nome == u"geral")
            return perfilPadrao();
        QFile f(Recursos + u'/' + nome + Extensao);
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        texto = f.readAll();
    }
    return lePerfil(nome, *texto);
}

QString copiaPerfilParaUsuario(const QString& nome) {
    garanteRecursos();
    QFile original(Recursos + u'/' + nome + Extensao);
    // The separators are tested before open(), so a name that is a path is refused without opening
    // anything.
    if (nome.contains(u'/') || nome.contains(u'\\') || !original.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("O perfil \"%1\" não vem com o programa.").arg(nome));
    const QString pasta = pastaPerfis();
    if (pasta.isEmpty())
        throw Error(QStringLiteral("Não há pasta de configurações para o perfil."));
    const QString destino = QDir(pasta).filePath(nome + Extensao);
    if (QFileInfo::exists(destino))
        return destino;
    if (!QDir().mkpath(pasta))
        throw Error(QStringLiteral("Não foi possível criar a pasta \"%1\".")
                        .arg(QDir::toNativeSeparators(pasta)));
    // QSaveFile writes to a temporary file and puts it in place at commit(), so a failed write
    // leaves no half profile that later calls would take for the user's own.
    QSaveFile f(destino);
    if (!f.open(QIODevice::WriteOnly) || f.write(original.readAll()) < 0 || !f.commit())
        throw Error(QStringLiteral("Não foi possível gravar o perfil em \"%1\". %2")
                        .arg(QDir::toNativeSeparators(destino), f.errorString()));
    return destino;
}

QString adivinhaPerfil(const QByteArrayList& linhasIngles) {
    QList<Perfil> perfis;
    for (const QString& nome : nomesPerfis()) {
        try {
            if (std::optional<Perfil> p = perfilDoNome(nome); p && !p->indicios.isEmpty())
                perfis << *p;
        } catch (const Error&) {
            // A damaged profile of the user's is reported where it is chosen, not here.
        }
    }
    // Runs parallel to `perfis`: the same index is the same profile.
    QList<int> pontos(perfis.size(), 0);
    int naoVazias = 0;
    for (const QByteArray& l : linhasIngles) {
        if (l.trimmed().isEmpty())
            continue;
        ++naoVazias;
        const QString t = QString::fromUtf8(l);
        for (qsizetype k = 0; k < perfis.size(); ++k) {
            for (const QRegularExpression& re : perfis[k].indicios) {
                if (re.match(t).hasMatch()) {
                    ++pontos[k];
                    // One matching hint is enough: a line scores one point for a profile however
                    // many of its hints match.
                    break;
                }
            }
        }
    }
    // One per cent rounded up, with a floor of two: 250 non-empty lines ask for (250 + 99) / 100 =
    // 3, while 100 lines give 1 and so ask for 2. With no lines at all nobody reaches it and
    // "geral" stands.
    const int minimo = std::max(2, (naoVazias + 99) / 100);
    QString melhor = QStringLiteral("geral");
    int melhores = 0, prioridade = 0;
    for (qsizetype k = 0; k < perfis.size(); ++k) {
        if (pontos[k] < minimo)
            continue;
        // `melhores == 0` means nothing is chosen yet; without it a lone profile of priority -1
        // would lose to the starting 0. A full tie keeps the earlier name in the order of
        // nomesPerfis().
        if (melhores == 0 || perfis[k].prioridade > prioridade ||
            (perfis[k].prioridade == prioridade && pontos[k] > melhores)) {
            melhores = pontos[k];
            prioridade = perfis[k].prioridade;
            melhor = perfis[k].nome;
        }
    }
    return melhor;
}

} // namespace vr::checks
