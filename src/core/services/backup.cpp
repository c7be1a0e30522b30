// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/services/backup.h"

#include "core/error.h"
#include "core/text/arquivopainel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdio>
#include <cstring>
#endif

namespace vr::backup {

qint64 minutosEntre(const QDateTime& ultimo, const QDateTime& agora) {
    // Date and time of day rather than msecsTo: the clock the user reads is the one that
    // counts, so a daylight-saving change moves it like any other setting of the clock.
    const qint64 ms = qint64(ultimo.date().daysTo(agora.date())) * 86'400'000 +
                      ultimo.time().msecsTo(agora.time());
    return (ms < 0 ? -ms : ms) / 60'000;
}

bool ehTickDeBackup(const QDateTime& ultimo, const QDateTime& agora, int intervalo) {
    return minutosEntre(ultimo, agora) >= intervalo;
}

QString nomeArquivo(Idioma idioma, int vaga) {
    const QString base = dadosIdioma(idioma).arquivoBackup;
    if (vaga <= 1)
        return base;
    const qsizetype ponto = base.lastIndexOf(u'.');
    return base.left(ponto) + u'-' + QString::number(vaga) + base.mid(ponto);
}

QString nomeTrava(int vaga) {
    return QStringLiteral("Backup%1.lock").arg(vaga);
}

QString nomePendentes(int vaga) {
    return QStringLiteral("Backup%1.pendentes").arg(vaga);
}

void gravaArquivo(const QString& caminho, QByteArrayView textoEditor,
                  const codificacao::Formato& formato) {
    try {
        arquivopainel::writeFile(caminho, codificacao::doEditor(textoEditor, formato));
    } catch (const arquivopainel::FalhaGravacao& e) {
        // A pane's save says "Stream write error" when the disk fills; a copy written in the
        // background must say which file and why, as its other failures do.
        throw Error(
            QStringLiteral("Cannot create file \"%1\". %2")
                .arg(QDir::toNativeSeparators(QFileInfo(caminho).absoluteFilePath()), e.motivo()));
    }
}

QString carimbo(const QDateTime& quando) {
    return quando.toString(QStringLiteral("yyyy-MM-dd_HHmmss"));
}

namespace {

QString mostrado(const QString& caminho) {
    return QDir::toNativeSeparators(QFileInfo(caminho).absoluteFilePath());
}

// Renames within the folder; the system's reason when it cannot. No copying instead: a copy
// into a folder that refuses the rename fails the same way, and says less about why.
bool renomeia(const QString& de, const QString& para, QString& motivo) {
#ifdef Q_OS_UNIX
    if (std::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData()) == 0)
        return true;
    motivo = QString::fromLocal8Bit(std::strerror(errno));
    return false;
#else
    QFile f(de);
    if (f.rename(para))
        return true;
    motivo = f.errorString();
    return false;
#endif
}

// A set-aside copy's name; the stamp is the first capture.
const QRegularExpression& reGuardado() {
    static const QRegularExpression re = [] {
        QStringList nomes;
        for (Idioma i : Idiomas)
            nomes << QRegularExpression::escape(nomeArquivo(i));
        return QRegularExpression(
            QStringLiteral("^(?:%1)\\.(\\d{4}-\\d{2}-\\d{2}_\\d{6}(?:-\\d+)?)$")
                .arg(nomes.join(u'|')));
    }();
    return re;
}

// A set's place in time: its stamp, then the number added when two runs shared one second.
using Chave = std::pair<QString, int>;

Chave chaveDe(const QString& carimboCompleto) {
    const qsizetype traco = carimboCompleto.indexOf(u'-', 17);
    if (traco < 0)
        return {carimboCompleto, 0};
    return {carimboCompleto.left(traco), carimboCompleto.mid(traco + 1).toInt()};
}

} // namespace

Separacao separaAnteriores(const QString& pasta, int vaga, int guardados) {
    Separacao r;
    const QDir dir(pasta);

    QList<Idioma> deixados;
    QDateTime maisNovo;
    for (Idioma i : Idiomas) {
        const QFileInfo info(dir.filePath(nomeArquivo(i, vaga)));
        if (!info.isFile())
            continue;
        deixados << i;
        const QDateTime escrito = info.lastModified();
        if (!maisNovo.isValid() || escrito > maisNovo)
            maisNovo = escrito;
    }

    if (!deixados.isEmpty()) {
        // A set that already carries this stamp (two runs ending in the same second) is left
        // alone: this one takes the next free number after it.
        const QString base = carimbo(maisNovo);
        QString escolhido = base;
        for (int n = 1;; ++n) {
            bool livre = true;
            for (Idioma i : Idiomas)
                livre =
                    livre && !QFileInfo::exists(dir.filePath(nomeArquivo(i) + u'.' + escolhido));
            if (livre)
                break;
            escolhido = base + u'-' + QString::number(n);
        }
        for (Idioma i : deixados) {
            const QString de = dir.filePath(nomeArquivo(i, vaga));
            const QString para = dir.filePath(nomeArquivo(i) + u'.' + escolhido);
            QString motivo;
            if (renomeia(de, para, motivo))
                r.separados << para;
            else
                r.erros << QStringLiteral("Não foi possível guardar o backup anterior \"%1\" "
                                          "como \"%2\". %3")
                               .arg(mostrado(de), mostrado(para), motivo);
        }
        if (!r.separados.isEmpty())
            r.carimbo = escolhido;
    }

    std::map<Chave, QStringList, std::greater<>> conjuntos; // newest first
    // Sets a run still has on offer are not counted and never deleted.
    std::set<Chave> emOferta;
    const QStringList nomes = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    static const QRegularExpression lista(QStringLiteral("^Backup(\\d+)\\.pendentes$"));
    for (const QString& nome : nomes) {
        const QRegularExpressionMatch m = lista.match(nome);
        if (!m.hasMatch())
            continue;
        for (const QString& copia : lePendentes(pasta, m.captured(1).toInt()))
            emOferta.insert(chaveDe(reGuardado().match(QFileInfo(copia).fileName()).captured(1)));
    }
    for (const QString& nome : nomes) {
        const QRegularExpressionMatch m = reGuardado().match(nome);
        if (m.hasMatch() && !emOferta.count(chaveDe(m.captured(1))))
            conjuntos[chaveDe(m.captured(1))] << nome;
    }

    // The set made now holds what a crash may have left behind: it stays even when a clock set
    // back makes its stamp older than the others.
    int vagas = std::max(guardados, 1);
    if (!r.carimbo.isEmpty()) {
        conjuntos.erase(chaveDe(r.carimbo));
        --vagas;
    }
    for (const auto& [chave, arquivos] : conjuntos) {
        if (vagas > 0) {
            --vagas;
            continue;
        }
        for (const QString& nome : arquivos) {
            QFile f(dir.filePath(nome));
            if (f.remove())
                r.apagados << f.fileName();
            else
                r.erros << QStringLiteral("Não foi possível apagar o backup antigo \"%1\". %2")
                               .arg(mostrado(f.fileName()), f.errorString());
        }
    }
    return r;
}

QStringList lePendentes(const QString& pasta, int vaga) {
    QStringList r;
    const QDir dir(pasta);
    QFile f(dir.filePath(nomePendentes(vaga)));
    if (!f.open(QIODevice::ReadOnly))
        return r;
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (QString nome : linhas) {
        nome = nome.trimmed();
        // Only the name of a set-aside copy in this folder: a line naming anything else, or a
        // path, is no copy of ours.
        if (!reGuardado().match(nome).hasMatch())
            continue;
        const QString caminho = dir.filePath(nome);
        if (QFileInfo(caminho).isFile() && !r.contains(caminho))
            r << caminho;
    }
    return r;
}

void gravaPendentes(const QString& pasta, int vaga, const QStringList& copias) {
    const QString caminho = QDir(pasta).filePath(nomePendentes(vaga));
    if (copias.isEmpty()) {
        QFile f(caminho);
        if (f.exists() && !f.remove())
            throw Error(QStringLiteral("Não foi possível apagar a lista de cópias a oferecer "
                                       "\"%1\". %2")
                            .arg(mostrado(caminho), f.errorString()));
        return;
    }
    QByteArray texto;
    for (const QString& c : copias)
        texto += QFileInfo(c).fileName().toUtf8() + '\n';
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size() || !f.commit())
        throw Error(QStringLiteral("Não foi possível gravar a lista de cópias a oferecer "
                                   "\"%1\". %2")
                        .arg(mostrado(caminho), f.errorString()));
}

namespace {

std::unique_ptr<QLockFile> trava(const QDir& dir, int vaga) {
    auto t = std::make_unique<QLockFile>(dir.filePath(nomeTrava(vaga)));
    // Only a lock whose process is gone is stale: a copy of the program runs for hours.
    t->setStaleLockTime(0);
    return t;
}

// The places something was left in: copies under a place's names, its list of copies on
// offer, or its lock (a crashed copy's stale lock goes once its place has been looked at).
std::set<int> vagasDeixadas(const QDir& dir) {
    static const QRegularExpression re = [] {
        QStringList raizes;
        for (Idioma i : Idiomas) {
            const QString n = nomeArquivo(i);
            raizes << QRegularExpression::escape(n.left(n.lastIndexOf(u'.')));
        }
        const QString ext = nomeArquivo(Ingles).mid(nomeArquivo(Ingles).lastIndexOf(u'.'));
        return QRegularExpression(
            QStringLiteral("^(?:(?:%1)(?:-(\\d+))?%2|Backup(\\d+)\\.(?:pendentes|lock))$")
                .arg(raizes.join(u'|'), QRegularExpression::escape(ext)));
    }();
    std::set<int> r;
    for (const QString& nome : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch m = re.match(nome);
        if (!m.hasMatch())
            continue;
        const QString numero = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
        const int v = numero.isEmpty() ? 1 : numero.toInt();
        if (v >= 1 && v <= kVagas)
            r.insert(v);
    }
    return r;
}

} // namespace

Execucao::Execucao(QString pasta) : m_pasta(std::move(pasta)) {}

Execucao::~Execucao() = default;

bool Execucao::travada() const {
    return m_trava && m_trava->isLocked();
}

QString Execucao::caminhoCopia(Idioma idioma) const {
    return QDir(m_pasta).filePath(nomeArquivo(idioma, std::max(m_vaga, 1)));
}

Execucao::Inicio Execucao::inicia() {
    Inicio r;
    if (m_vaga != 0)
        return r;
    const QDir dir(m_pasta);
    for (int v = 1; v <= kVagas; ++v) {
        auto t = trava(dir, v);
        if (t->tryLock(0)) {
            m_vaga = v;
            m_trava = std::move(t);
            break;
        }
        // A folder where no lock can be made: no place can be told from another, and the
        // program runs as a single copy did, in place 1.
        if (t->error() != QLockFile::LockFailedError)
            break;
    }
    if (m_vaga == 0)
        m_vaga = 1;

    std::set<int> vagas = vagasDeixadas(dir);
    vagas.insert(m_vaga);
    for (int v : vagas) {
        std::unique_ptr<QLockFile> outra;
        if (v != m_vaga) {
            if (!travada())
                continue;
            outra = trava(dir, v);
            // Held by a running copy: its copies are its own.
            if (!outra->tryLock(0))
                continue;
        }
        const Separacao s = separaAnteriores(m_pasta, v);
        r.erros << s.erros;
        QStringList novas = s.separados;
        novas << lePendentes(m_pasta, v);
        for (const QString& c : std::as_const(novas))
            if (!m_pendentes.contains(c))
                m_pendentes << c;
        // Recorded before the next place is set aside, whose pruning must find these on offer;
        // the other place's list goes only once this one holds what it held, and while that
        // place is still locked, so a copy starting in it meanwhile keeps a list of its own.
        try {
            gravaPendentes(m_pasta, m_vaga, m_pendentes);
            if (v != m_vaga)
                gravaPendentes(m_pasta, v, {});
        } catch (const Error& e) {
            r.erros << e.message();
        }
    }
    r.oferta = m_pendentes;
    return r;
}

void Execucao::retira(const QString& copia) {
    if (!m_pendentes.contains(copia))
        return;
    QStringList resto = m_pendentes;
    resto.removeAll(copia);
    gravaPendentes(m_pasta, m_vaga, resto);
    m_pendentes = resto;
}

QStringList Execucao::encerra() {
    QStringList erros;
    if (m_vaga == 0)
        return erros;
    erros = separaAnteriores(m_pasta, m_vaga).erros;
    try {
        gravaPendentes(m_pasta, m_vaga, {});
        m_pendentes.clear();
    } catch (const Error& e) {
        erros << e.message();
    }
    m_trava.reset();
    m_vaga = 0;
    return erros;
}

} // namespace vr::backup
