// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/memory/armazemsqlite.h"

#include "core/memory/candidatos.h"
#include "core/memory/fnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTimeZone>
#include <QUrl>

#include <algorithm>
#include <mutex>
#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace vr::memoria {

namespace {

QString texto(sqlite3_stmt* st, int coluna) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, coluna));
    return QString::fromUtf8(p, sqlite3_column_bytes(st, coluna));
}

void liga(sqlite3_stmt* st, int i, const QString& s) {
    const QByteArray b = s.toUtf8();
    sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

QDateTime instante(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

qint64 ms(const QDateTime& t) {
    return t.isValid() ? t.toMSecsSinceEpoch() : QDateTime::currentMSecsSinceEpoch();
}

// contem(texto, termo): whether `texto` holds `termo` in any letter case, for the search.
void contem(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto* termo = static_cast<QString*>(sqlite3_get_auxdata(ctx, 1));
    if (!termo) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
        termo = new QString(QString::fromUtf8(p, sqlite3_value_bytes(argv[1])));
        sqlite3_set_auxdata(ctx, 1, termo, [](void* t) { delete static_cast<QString*>(t); });
        termo = static_cast<QString*>(sqlite3_get_auxdata(ctx, 1));
        if (!termo) {
            sqlite3_result_error_nomem(ctx);
            return;
        }
    }
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QString t = QString::fromUtf8(p, sqlite3_value_bytes(argv[0]));
    sqlite3_result_int(ctx, t.contains(*termo, Qt::CaseInsensitive) ? 1 : 0);
}

// A statement reset on every way out, so a failed step never leaves a read open.
class Uso {
public:
    explicit Uso(sqlite3_stmt* st) : m_st(st) {}
    ~Uso() {
        if (m_st) {
            sqlite3_reset(m_st);
            sqlite3_clear_bindings(m_st);
        }
    }
    Uso(const Uso&) = delete;
    Uso& operator=(const Uso&) = delete;

private:
    sqlite3_stmt* m_st;
};

// The trigger that indexes each new row, as the layout makes it; a bulk write into an empty
// memory drops it for the write and makes it again from this same text.
#define VR_GATILHO_INSERCAO                                                                        \
    "CREATE TRIGGER pares_ai AFTER INSERT ON pares BEGIN\n"                                        \
    "  INSERT INTO pares_fts(rowid, origem) VALUES (new.id, new.origem);\n"                        \
    "  INSERT INTO pares_seq(rowid, sequencias) VALUES (new.id, vr_sequencias(new.origem));\n"     \
    "END;\n"
const char* const GatilhoInsercao = VR_GATILHO_INSERCAO;

// The sequence index and the triggers that keep both indexes, as version 3 has them; a file of
// version 2 gains them, its sequence index filled from its rows, in one transaction. The
// sequences come folded already (candidatos.h), so the plain ASCII tokenizer, the quickest,
// only splits them at the blanks (other letters are kept inside its tokens); no per-row
// sizes are kept, as no ranking reads them.
#define VR_INDICE_SEQUENCIAS                                                                       \
    "CREATE VIRTUAL TABLE pares_seq USING fts5(sequencias, content='', detail=none,\n"             \
    "  columnsize=0, tokenize=\"ascii tokenchars '_'\");\n" VR_GATILHO_INSERCAO                    \
    "CREATE TRIGGER pares_ad AFTER DELETE ON pares BEGIN\n"                                        \
    "  INSERT INTO pares_fts(pares_fts, rowid, origem) VALUES ('delete', old.id, old.origem);\n"   \
    "  INSERT INTO pares_seq(pares_seq, rowid, sequencias)\n"                                      \
    "    VALUES ('delete', old.id, vr_sequencias(old.origem));\n"                                  \
    "END;\n"                                                                                       \
    "CREATE TRIGGER pares_au AFTER UPDATE OF origem ON pares BEGIN\n"                              \
    "  INSERT INTO pares_fts(pares_fts, rowid, origem) VALUES ('delete', old.id, old.origem);\n"   \
    "  INSERT INTO pares_fts(rowid, origem) VALUES (new.id, new.origem);\n"                        \
    "  INSERT INTO pares_seq(pares_seq, rowid, sequencias)\n"                                      \
    "    VALUES ('delete', old.id, vr_sequencias(old.origem));\n"                                  \
    "  INSERT INTO pares_seq(rowid, sequencias) VALUES (new.id, vr_sequencias(new.origem));\n"     \
    "END;\n"

// The sequence index filled from the rows, in one pass (a bulk write, the migration).
const char* const PreencheSequencias =
    "INSERT INTO pares_seq(rowid, sequencias) SELECT id, vr_sequencias(origem) FROM pares";

const char* const MigracaoDe2 = "DROP TRIGGER pares_ai;\n"
                                "DROP TRIGGER pares_ad;\n"
                                "DROP TRIGGER pares_au;\n" VR_INDICE_SEQUENCIAS;

// vr_sequencias(linha): the sequences of adjacent words the sequence index holds for a line.
void sequencias(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QByteArray s = textoDasSequencias(QByteArrayView(p, sqlite3_value_bytes(argv[0])));
    sqlite3_result_text(ctx, s.constData(), int(s.size()), SQLITE_TRANSIENT);
}

const char* const Esquema = R"(
CREATE TABLE pares(
  id INTEGER PRIMARY KEY,
  lingua INTEGER NOT NULL,
  origem TEXT NOT NULL,
  destino TEXT NOT NULL,
  arquivo TEXT NOT NULL DEFAULT '',
  quando INTEGER NOT NULL,
  chave_origem INTEGER NOT NULL);
CREATE INDEX pares_chave_origem ON pares(chave_origem);
CREATE VIRTUAL TABLE pares_fts USING fts5(origem, content='pares', content_rowid='id',
  tokenize='unicode61 remove_diacritics 2', detail=none);
)" VR_INDICE_SEQUENCIAS R"(
PRAGMA user_version = 3;
)";

// The program's stores open one at a time (see abre), and a store that finds its file gone or
// replaced closes and opens under the same lock.
std::recursive_mutex& aberturas() {
    static std::recursive_mutex m;
    return m;
}

} // namespace

qint64 ArmazemSqlite::chaveOrigem(const QString& ingles) {
    Fnv h;
    h.parte(ingles);
    return h.valor();
}

qint64 ArmazemSqlite::chavePar(Alvo alvo, const QString& ingles, const QString& traducao) {
    return chaveDoPar(alvo, ingles, traducao);
}

bool ArmazemSqlite::registraFuncoes(sqlite3* db) {
    return sqlite3_create_function_v2(db, "vr_sequencias", 1,
                                      SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                      nullptr, sequencias, nullptr, nullptr, nullptr) == SQLITE_OK;
}

ArmazemSqlite::ArmazemSqlite(const QString& caminho, int esperaMs)
    : m_caminho(QFileInfo(caminho).absoluteFilePath()), m_esperaMs(esperaMs) {
    m_abrindo = true;
    abre();
    m_abrindo = false;
}

int ArmazemSqlite::ocupado(void* armazem, int vezes) {
    auto* a = static_cast<ArmazemSqlite*>(armazem);
    // The opening does not wait: the first operation reads what it could not.
    if (a->m_abrindo || a->m_esperado >= a->m_esperaMs)
        return 0;
    static constexpr int Passos[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    const int passo = Passos[std::min<size_t>(size_t(vezes), std::size(Passos) - 1)];
    const int ms = std::min(passo, a->m_esperaMs - a->m_esperado);
    sqlite3_sleep(ms);
    a->m_esperado += ms;
    return 1;
}

int ArmazemSqlite::interrompe(void* armazem) {
    auto* a = static_cast<ArmazemSqlite*>(armazem);
    if (!a->m_desistiu && a->m_segue && !(*a->m_segue)())
        a->m_desistiu = true;
    return a->m_desistiu ? 1 : 0;
}

bool ArmazemSqlite::inicia() {
    m_esperado = 0;
    m_ultimaFalha.clear();
    m_achouOcupado = false;
    if (m_esquemaPendente && m_db) {
        m_esquemaPendente = false;
        const std::lock_guard vez(aberturas());
        if (!preparaEsquema()) {
            m_esquemaPendente = m_achouOcupado;
            return false;
        }
        esquemaPronto();
    }
    if (m_estado == Estado::Indisponivel) {
        m_ultimaFalha = m_motivoEstado;
        return false;
    }
    return true;
}

void ArmazemSqlite::termina() {
    if (!m_ultimaFalha.isEmpty())
        return;
    m_avisados.remove(int(Falha::Ocupado));
    m_avisados.remove(int(Falha::Outra));
}

ArmazemSqlite::Identidade ArmazemSqlite::identidadeDe(const QString& caminho) {
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(caminho).constData(), &st) != 0)
        return {};
    return {true, quint64(st.st_dev), quint64(st.st_ino)};
#else
    return {QFileInfo::exists(caminho), 0, 0};
#endif
}

namespace {
// The identity each memory file had when a store of this program last opened it, so that of
// two stores finding the same file replaced only the first touches the old file's log.
QHash<QString, QPair<quint64, quint64>>& identidadesAbertas() {
    static QHash<QString, QPair<quint64, quint64>> h;
    return h;
}
} // namespace

void ArmazemSqlite::confereArquivo() {
    const std::lock_guard vez(aberturas());
    const Identidade agora = identidadeDe(m_caminho);
    if (agora == m_identidade)
        return;
    const bool sumiu = !agora.existe;
    if (m_db) {
        const QPair<quint64, quint64> minha{m_identidade.dispositivo, m_identidade.inode};
        if (identidadesAbertas().value(m_caminho) == minha) {
            // The first store to see it: the write-ahead log at the path is still the old
            // file's. Its pages go into the old file and the log is emptied, so the file now
            // at the path never takes them for its own.
            sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        }
        // Closing must then leave the log and the shared-memory file alone: by now they may
        // be the new file's, in use by a connection opened on it.
        int nada = 0;
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, &nada);
        int persiste = 1;
        sqlite3_file_control(m_db, "main", SQLITE_FCNTL_PERSIST_WAL, &persiste);
        for (sqlite3_stmt* st : std::as_const(m_comandos))
            sqlite3_finalize(st);
        m_comandos.clear();
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    ++m_geracao;
    m_comuns.clear();
    m_avisados.clear();
    m_aviso.clear();
    m_abrindo = true;
    abre();
    m_abrindo = false;
    const QString depois = m_aviso;
    m_aviso = QStringLiteral("A memória de tradução \"%1\" foi %2 por outro programa enquanto o "
                             "Velarune a usava. A memória foi aberta de novo nesse lugar%3; o que "
                             "foi guardado nela antes disso não está no arquivo atual.")
                  .arg(QDir::toNativeSeparators(m_caminho),
                       sumiu ? QStringLiteral("apagada") : QStringLiteral("substituída"),
                       sumiu ? QStringLiteral(", num arquivo novo") : QString());
    if (!depois.isEmpty())
        m_aviso += QStringLiteral("\n\n") + depois;
    m_avisados.insert(int(Falha::Trocado));
}

ArmazemSqlite::~ArmazemSqlite() {
    for (sqlite3_stmt* st : std::as_const(m_comandos))
        sqlite3_finalize(st);
    if (m_db)
        sqlite3_close_v2(m_db);
}

void ArmazemSqlite::abre() {
    // The program's stores (the lookups' and the writes' threads) open one at a time. Two
    // connections laying out or switching the same new file at once can meet in SQLite's
    // deadlock guard, which answers "busy" at once instead of waiting; between two processes
    // that takes two copies opening a memory that does not exist yet at the same instant.
    const std::lock_guard vez(aberturas());
    QDir().mkpath(QFileInfo(m_caminho).absolutePath());
    // Noted before the open too, so a file that cannot be opened is not taken for a replaced
    // one at every use.
    m_identidade = identidadeDe(m_caminho);
    const QByteArray nome = QFile::encodeName(m_caminho);
    // Not a URI, whatever the path holds: the path is absolute, so it never starts "file:".
    int rc =
        sqlite3_open_v2(nome.constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        if (QFileInfo::exists(m_caminho))
            rc = sqlite3_open_v2(nome.constData(), &m_db,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            const int codigo = m_db ? sqlite3_extended_errcode(m_db) : rc;
            sqlite3_close_v2(m_db);
            m_db = nullptr;
            m_estado = Estado::Indisponivel;
            avisa(Falha::Outra,
                  QStringLiteral("A memória de tradução \"%1\" não pôde ser aberta (código "
                                 "SQLite %2). O programa segue sem ela.")
                      .arg(QDir::toNativeSeparators(m_caminho))
                      .arg(codigo));
            return;
        }
    }
    const bool leitura = sqlite3_db_readonly(m_db, "main") == 1;
    // What is open now, noted before anything can replace it.
    m_identidade = identidadeDe(m_caminho);
    identidadesAbertas().insert(m_caminho, {m_identidade.dispositivo, m_identidade.inode});
    if (leitura && !legivel()) {
        // A file in WAL mode that we may only read, in a folder where its shared-memory file
        // cannot be made: SQLite can read it only as an unchanging file. Another copy of the
        // program writing to it meanwhile is not seen until the memory is opened again.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        const QByteArray uri =
            QUrl::fromLocalFile(m_caminho).toEncoded() + QByteArrayLiteral("?immutable=1");
        if (sqlite3_open_v2(uri.constData(), &m_db,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            sqlite3_close_v2(m_db);
            m_db = nullptr;
            m_estado = Estado::Indisponivel;
            avisa(Falha::Outra, QStringLiteral("A memória de tradução \"%1\" não pôde ser aberta. "
                                               "O programa segue sem ela.")
                                    .arg(QDir::toNativeSeparators(m_caminho)));
            return;
        }
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_handler(m_db, &ArmazemSqlite::ocupado, this);
    // A save's pairs go to indexes of hash keys, that is to pages all over the file: a larger
    // page cache keeps a write of 200,000 pairs from reading and spilling the same pages again.
    sqlite3_exec(m_db, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(m_db, "vr_contem", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               contem, nullptr, nullptr, nullptr);
    registraFuncoes(m_db);
    m_estado = leitura ? Estado::SomenteLeitura : Estado::Pronto;
    if (preparaEsquema())
        esquemaPronto();
}

void ArmazemSqlite::esquemaPronto() {
    if (m_estado == Estado::SomenteLeitura)
        avisa(Falha::SomenteLeitura,
              QStringLiteral("A memória de tradução \"%1\" só pode ser lida: as sugestões "
                             "continuam, mas nada novo será guardado nela.")
                  .arg(QDir::toNativeSeparators(m_caminho)));
}

bool ArmazemSqlite::legivel() {
    // Reading a WAL file needs its shared-memory file; where that cannot be made or opened
    // SQLite answers "cannot open" or "read-only" to the first read.
    const auto falta = [](int rc) {
        rc &= 0xff;
        return rc == SQLITE_CANTOPEN || rc == SQLITE_READONLY;
    };
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "SELECT count(*) FROM sqlite_schema", -1, &st, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(st);
    else
        rc = sqlite3_extended_errcode(m_db);
    sqlite3_finalize(st);
    return !falta(rc);
}

bool ArmazemSqlite::executa(const char* sql) {
    char* erro = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &erro);
    sqlite3_free(erro);
    if (rc != SQLITE_OK) {
        falhou(rc, QString());
        return false;
    }
    return true;
}

sqlite3_stmt* ArmazemSqlite::comando(const char* sql) {
    const QString chave = QString::fromLatin1(sql);
    if (sqlite3_stmt* st = m_comandos.value(chave))
        return st;
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        falhou(rc, QString());
        return nullptr;
    }
    m_comandos.insert(chave, st);
    return st;
}

bool ArmazemSqlite::preparaEsquema() {
    int versao = -1;
    int tabelas = 0;
    {
        // Both in one statement, so from one snapshot: another connection laying out a new
        // file commits its tables and its version together, and read apart they could show
        // tables without a version (a file this program does not know).
        sqlite3_stmt* st = comando("SELECT (SELECT user_version FROM pragma_user_version), "
                                   "(SELECT count(*) FROM sqlite_schema)");
        if (!st)
            return false;
        Uso u(st);
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_ROW) {
            falhou(rc, QString());
            return false;
        }
        versao = sqlite3_column_int(st, 0);
        tabelas = sqlite3_column_int(st, 1);
    }
    const bool escreve = m_estado == Estado::Pronto;
    // WAL only once the file is known to be a memory: a file this program does not know is
    // left byte for byte as it was.
    const auto wal = [&] { return !escreve || executa("PRAGMA journal_mode=WAL"); };

    m_semSequencias = false;
    if (versao == VersaoEsquema)
        return wal();
    if (versao == 2 && !escreve) {
        // A file of the previous layout that cannot be brought up to date here: its lookups
        // go on through the word index alone.
        m_semSequencias = true;
        return true;
    }
    if (versao > VersaoEsquema) {
        m_estado = Estado::Indisponivel;
        avisa(Falha::Versao,
              QStringLiteral("A memória de tradução \"%1\" foi gravada por uma versão mais nova "
                             "do Velarune. O programa segue sem ela, e o arquivo fica intacto.")
                  .arg(QDir::toNativeSeparators(m_caminho)));
        return false;
    }
    if ((versao == 0 && tabelas == 0) || versao == 1 || versao == 2) {
        if (!escreve) {
            // Nothing to read yet, or a layout this program would have to rewrite first.
            m_estado = Estado::Indisponivel;
            avisa(Falha::SomenteLeitura,
                  QStringLiteral("A memória de tradução \"%1\" só pode ser lida e ainda não está "
                                 "pronta para esta versão do Velarune. O programa segue sem ela.")
                      .arg(QDir::toNativeSeparators(m_caminho)));
            return false;
        }
        if (!wal() || !executa("BEGIN IMMEDIATE"))
            return false;
        // Another copy of the program may have laid the file out while this one waited for
        // the lock: read the version again under it.
        {
            sqlite3_stmt* st = comando("PRAGMA user_version");
            Uso u(st);
            if (!st || sqlite3_step(st) != SQLITE_ROW) {
                sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
                m_estado = Estado::Indisponivel;
                return false;
            }
            versao = sqlite3_column_int(st, 0);
        }
        if (versao == VersaoEsquema)
            return executa("COMMIT");
        // From version 2 only the sequence index is new: built here from the rows, in this
        // transaction (a minute for five million pairs), so another copy of the program never
        // sees a file with half of it.
        const bool ok = versao == 1   ? migraDe1()
                        : versao == 2 ? executa(MigracaoDe2) && executa(PreencheSequencias) &&
                                            executa("PRAGMA user_version = 3")
                                      : executa(Esquema);
        if (!ok || !executa("COMMIT")) {
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            if (m_estado == Estado::Pronto)
                m_estado = Estado::Indisponivel;
            return false;
        }
        return true;
    }
    m_estado = Estado::Indisponivel;
    avisa(Falha::Corrompido,
          QStringLiteral("O arquivo \"%1\" não é uma memória de tradução do Velarune. O programa "
                         "segue sem a memória, e o arquivo fica intacto.")
              .arg(QDir::toNativeSeparators(m_caminho)));
    return false;
}

bool ArmazemSqlite::migraDe1() {
    // Version 1 kept English -> Portuguese pairs only, the time as ISO 8601 text.
    if (!executa(Esquema))
        return false;
    sqlite3_stmt* le =
        comando("SELECT ingles, portugues, arquivo, quando FROM memoria ORDER BY id");
    sqlite3_stmt* poe = comando("INSERT INTO pares(lingua, origem, destino, arquivo, quando, "
                                "chave_origem) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    if (!le || !poe)
        return false;
    Uso ul(le);
    int rc;
    while ((rc = sqlite3_step(le)) == SQLITE_ROW) {
        const QString ingles = texto(le, 0);
        const QString portugues = texto(le, 1);
        if (ingles.isEmpty() || portugues.isEmpty())
            continue;
        QDateTime t = QDateTime::fromString(texto(le, 3), Qt::ISODate);
        Uso up(poe);
        sqlite3_bind_int(poe, 1, int(Alvo::Portugues));
        liga(poe, 2, ingles);
        liga(poe, 3, portugues);
        liga(poe, 4, texto(le, 2));
        sqlite3_bind_int64(poe, 5, t.isValid() ? t.toMSecsSinceEpoch() : 0);
        sqlite3_bind_int64(poe, 6, chaveOrigem(ingles));
        const int r = sqlite3_step(poe);
        if (r != SQLITE_DONE) {
            falhou(r, QString());
            return false;
        }
    }
    if (rc != SQLITE_DONE) {
        falhou(rc, QString());
        return false;
    }
    return executa("DROP TABLE memoria");
}

void ArmazemSqlite::avisa(Falha tipo, const QString& mensagem) {
    m_ultimaFalha = mensagem;
    if (m_estado != Estado::Pronto)
        m_motivoEstado = mensagem;
    if (m_avisados.contains(int(tipo)))
        return;
    m_avisados.insert(int(tipo));
    m_aviso = mensagem;
}

QString ArmazemSqlite::avisoPendente() {
    return std::exchange(m_aviso, QString());
}

void ArmazemSqlite::falhou(int codigo, const QString&) {
    const QString arq = QDir::toNativeSeparators(m_caminho);
    if ((codigo & 0xff) == SQLITE_BUSY || (codigo & 0xff) == SQLITE_LOCKED) {
        m_achouOcupado = true;
        if (m_abrindo) {
            // Read again by the first operation, which waits as operations do.
            m_esquemaPendente = true;
            return;
        }
    }
    if ((codigo & 0xff) == SQLITE_INTERRUPT && m_desistiu)
        return; // given up on purpose: nothing went wrong
    switch (codigo & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        m_estado = Estado::Indisponivel;
        avisa(Falha::Corrompido,
              QStringLiteral("A memória de tradução \"%1\" está danificada ou não é uma memória "
                             "do Velarune. O programa segue sem ela, e o arquivo fica intacto.")
                  .arg(arq));
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        avisa(Falha::Ocupado,
              QStringLiteral("A memória de tradução \"%1\" está ocupada por outro programa há "
                             "mais de %2; esta operação ficou sem ela.")
                  .arg(arq,
                       m_esperaMs >= 2000   ? QStringLiteral("%1 segundos").arg(m_esperaMs / 1000)
                       : m_esperaMs >= 1000 ? QStringLiteral("1 segundo")
                                            : QStringLiteral("%1 milissegundos").arg(m_esperaMs)));
        break;
    case SQLITE_READONLY:
        if (m_estado == Estado::Pronto)
            m_estado = Estado::SomenteLeitura;
        avisa(Falha::SomenteLeitura,
              QStringLiteral("A memória de tradução \"%1\" só pode ser lida: as sugestões "
                             "continuam, mas nada novo será guardado nela.")
                  .arg(arq));
        break;
    case SQLITE_FULL:
        avisa(Falha::DiscoCheio,
              QStringLiteral("Disco cheio: a memória de tradução \"%1\" ficou como estava antes "
                             "desta gravação.")
                  .arg(arq));
        break;
    default:
        avisa(Falha::Outra, QStringLiteral("Falha ao usar a memória de tradução \"%1\" (código "
                                           "SQLite %2); ela ficou como estava.")
                                .arg(arq)
                                .arg(codigo));
        break;
    }
}

Gravacao ArmazemSqlite::grava(const QList<Par>& pares) {
    bool dada = false;
    return gravaEmPartes([&](QList<Par>& parte) {
        if (std::exchange(dada, true))
            return Parte::Fim;
        parte = pares; // shared, not copied
        return Parte::Uma;
    });
}

Gravacao ArmazemSqlite::gravaEmPartes(const Partes& proxima, const std::function<bool()>& segue) {
    Gravacao g;
    confereArquivo();
    const bool pronta = inicia();
    const auto fim = qScopeGuard([this] { termina(); });
    if (!pronta || m_estado != Estado::Pronto) {
        if (m_ultimaFalha.isEmpty())
            m_ultimaFalha = m_motivoEstado;
        g.ok = false;
        return g;
    }
    // The long steps of a large write (its parts, the word index built after them) ask now and
    // then whether to go on; given up, they stop with SQLITE_INTERRUPT.
    m_desistiu = false;
    m_segue = segue ? &segue : nullptr;
    if (m_segue)
        sqlite3_progress_handler(m_db, 20000, &ArmazemSqlite::interrompe, this);
    const auto semInterrupcao = [this] {
        if (m_segue)
            sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
        m_segue = nullptr;
    };
    const auto fimInterrupcao = qScopeGuard(semInterrupcao);
    sqlite3_stmt* busca =
        comando("SELECT id, origem, destino FROM pares WHERE chave_origem = ?1 AND lingua = ?2");
    sqlite3_stmt* atualiza = comando("UPDATE pares SET arquivo = ?1, quando = ?2 WHERE id = ?3");
    sqlite3_stmt* insere = comando("INSERT INTO pares(lingua, origem, destino, arquivo, quando, "
                                   "chave_origem) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    sqlite3_stmt* alguma = comando("SELECT EXISTS(SELECT 1 FROM pares)");
    if (!busca || !atualiza || !insere || !alguma || !executa("BEGIN IMMEDIATE")) {
        g.ok = false;
        return g;
    }
    // Whatever leaves this function (an exception of the source of the parts, a lack of
    // memory) leaves no transaction open: the file would stay locked for every other writer.
    const auto semTransacao = qScopeGuard([&] {
        if (!sqlite3_get_autocommit(m_db)) {
            semInterrupcao();
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    });
    auto falha = [&](int rc) {
        falhou(rc, QString());
        // Undoes the rows and, in a bulk write, the dropped trigger with them; never
        // interrupted itself.
        semInterrupcao();
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        Gravacao nada;
        nada.ok = false;
        return nada;
    };
    // Read under the write lock, so no other copy of the program can add a row meanwhile.
    bool vazia = false;
    {
        Uso u(alguma);
        const int rc = sqlite3_step(alguma);
        if (rc != SQLITE_ROW)
            return falha(rc);
        vazia = sqlite3_column_int(alguma, 0) == 0;
    }
    qint64 ultimaAntes = 0;
    bool semGatilho = false;
    if (!vazia) {
        sqlite3_stmt* ultima = comando("SELECT max(id) FROM pares");
        if (!ultima)
            return falha(sqlite3_extended_errcode(m_db));
        Uso u(ultima);
        const int rc = sqlite3_step(ultima);
        if (rc != SQLITE_ROW)
            return falha(rc);
        ultimaAntes = sqlite3_column_int64(ultima, 0);
    }
    struct Item {
        qint64 origem;
        qint64 chave;
        const Par* par;
    };
    std::vector<Item> ordem;
    QSet<qint64> vistos;
    bool emMassa = false;
    QList<Par> parte;
    for (bool primeira = true;; primeira = false) {
        parte.clear();
        const Parte resposta = m_segue && !(*m_segue)() ? Parte::Desiste : proxima(parte);
        if (resposta == Parte::Desiste) {
            semInterrupcao();
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            Gravacao nada;
            nada.ok = false;
            return nada;
        }
        if (resposta == Parte::Fim) {
            // The last chance to give up before the long steps below (which ask again) make
            // the write final.
            if (m_segue && !(*m_segue)()) {
                semInterrupcao();
                sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
                Gravacao nada;
                nada.ok = false;
                return nada;
            }
            break;
        }
        // Into an empty memory nothing can be stored already (pairs repeated inside this write
        // are caught by `vistos`), so the look-up is skipped. Every write indexes its new rows
        // after them, in one pass, rather than row by row through the trigger (see the insert
        // below); a large write into an empty memory rebuilds the word index from the table.
        // Whether the write is large is known from its first part: a write given in parts
        // gives large ones.
        if (primeira)
            emMassa = vazia && parte.size() >= LoteEmMassa;
        // In the order of the English lines' keys, so the key index is read and written page
        // after page rather than all over the file.
        ordem.clear();
        ordem.reserve(size_t(parte.size()));
        for (const Par& p : std::as_const(parte))
            if (!p.ingles.isEmpty() && !p.traducao.isEmpty())
                ordem.push_back(
                    {chaveOrigem(p.ingles), chavePar(p.alvo, p.ingles, p.traducao), &p});
        std::stable_sort(ordem.begin(), ordem.end(),
                         [](const Item& x, const Item& y) { return x.origem < y.origem; });
        if (primeira) {
            // Later parts grow it as sets grow: reserving each part's room exactly would
            // copy the whole set at every part.
            vistos.reserve(qsizetype(ordem.size()));
        }
        // The pairs of a part mostly share their file: its bytes are made again only when it
        // changes.
        const QString* arquivoAnterior = nullptr;
        QByteArray arquivo;
        for (const auto& [origem, chave, ponteiro] : ordem) {
            const Par& p = *ponteiro;
            if (!arquivoAnterior || *arquivoAnterior != p.arquivo) {
                arquivoAnterior = &p.arquivo;
                arquivo = p.arquivo.toUtf8();
            }
            if (vistos.contains(chave)) {
                ++g.inalterados;
                continue;
            }
            vistos.insert(chave);
            const QByteArray ingles = p.ingles.toUtf8();
            const QByteArray traducao = p.traducao.toUtf8();
            qint64 existente = 0;
            if (!vazia) {
                Uso u(busca);
                sqlite3_bind_int64(busca, 1, origem);
                sqlite3_bind_int(busca, 2, int(p.alvo));
                int rc;
                while ((rc = sqlite3_step(busca)) == SQLITE_ROW) {
                    const QByteArrayView o(
                        reinterpret_cast<const char*>(sqlite3_column_text(busca, 1)),
                        sqlite3_column_bytes(busca, 1));
                    const QByteArrayView d(
                        reinterpret_cast<const char*>(sqlite3_column_text(busca, 2)),
                        sqlite3_column_bytes(busca, 2));
                    if (o == ingles && d == traducao) {
                        existente = sqlite3_column_int64(busca, 0);
                        break;
                    }
                }
                if (rc != SQLITE_ROW && rc != SQLITE_DONE)
                    return falha(rc);
            }
            int rc;
            if (existente) {
                Uso u(atualiza);
                sqlite3_bind_text(atualiza, 1, arquivo.constData(), int(arquivo.size()),
                                  SQLITE_STATIC);
                sqlite3_bind_int64(atualiza, 2, ms(p.quando));
                sqlite3_bind_int64(atualiza, 3, existente);
                rc = sqlite3_step(atualiza);
                ++g.atualizados;
            } else {
                // The indexes take the new rows in one statement after them, not one by one
                // through the trigger: each statement that writes a full-text index flushes
                // what it holds to the file as a segment of its own, which made a row's
                // indexing cost more than the row (20,000 new pairs into a memory of a million:
                // 1.8 s through the trigger, 0.4 s after the rows, both indexes). The trigger is
                // dropped and made again inside this transaction: a failure or a crash rolls
                // both back with the rows, and other connections never see the table without
                // it.
                if (!semGatilho) {
                    if (!executa("DROP TRIGGER pares_ai"))
                        return falha(sqlite3_extended_errcode(m_db));
                    semGatilho = true;
                }
                Uso u(insere);
                sqlite3_bind_int(insere, 1, int(p.alvo));
                sqlite3_bind_text(insere, 2, ingles.constData(), int(ingles.size()), SQLITE_STATIC);
                sqlite3_bind_text(insere, 3, traducao.constData(), int(traducao.size()),
                                  SQLITE_STATIC);
                sqlite3_bind_text(insere, 4, arquivo.constData(), int(arquivo.size()),
                                  SQLITE_STATIC);
                sqlite3_bind_int64(insere, 5, ms(p.quando));
                sqlite3_bind_int64(insere, 6, origem);
                rc = sqlite3_step(insere);
                ++g.novos;
            }
            if (rc != SQLITE_DONE)
                return falha(rc);
        }
    }
    if (emMassa && semGatilho) {
        if (sqlite3_exec(m_db, "INSERT INTO pares_fts(pares_fts) VALUES('rebuild')", nullptr,
                         nullptr, nullptr) != SQLITE_OK ||
            sqlite3_exec(m_db, PreencheSequencias, nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_exec(m_db, GatilhoInsercao, nullptr, nullptr, nullptr) != SQLITE_OK)
            return falha(sqlite3_extended_errcode(m_db));
    } else if (semGatilho) {
        // The new rows are those past the last one before the write (rows are numbered up).
        for (const char* sql : {"INSERT INTO pares_fts(rowid, origem) SELECT id, origem FROM "
                                "pares WHERE id > ?1",
                                "INSERT INTO pares_seq(rowid, sequencias) SELECT id, "
                                "vr_sequencias(origem) FROM pares WHERE id > ?1"}) {
            sqlite3_stmt* st = comando(sql);
            if (!st)
                return falha(sqlite3_extended_errcode(m_db));
            Uso u(st);
            sqlite3_bind_int64(st, 1, ultimaAntes);
            const int rc = sqlite3_step(st);
            if (rc != SQLITE_DONE)
                return falha(rc);
        }
        if (sqlite3_exec(m_db, GatilhoInsercao, nullptr, nullptr, nullptr) != SQLITE_OK)
            return falha(sqlite3_extended_errcode(m_db));
    }
    const int rc = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return falha(rc);
    // A write went through: a full disk later is news again (and so are the failures any
    // operation clears, when it ends).
    m_avisados.remove(int(Falha::DiscoCheio));
    return g;
}

QList<Correspondencia> ArmazemSqlite::exatas(Alvo alvo, const QString& ingles, int maximo) {
    QList<Correspondencia> out;
    sqlite3_stmt* st = comando("SELECT origem, destino, arquivo, quando FROM pares WHERE "
                               "chave_origem = ?1 AND lingua = ?2 ORDER BY quando DESC, id DESC");
    if (!st)
        return out;
    Uso u(st);
    sqlite3_bind_int64(st, 1, chaveOrigem(ingles));
    sqlite3_bind_int(st, 2, int(alvo));
    int rc;
    while (out.size() < maximo && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        Correspondencia c;
        c.par.alvo = alvo;
        c.par.ingles = texto(st, 0);
        if (c.par.ingles != ingles)
            continue; // another line with the same key
        c.par.traducao = texto(st, 1);
        c.par.arquivo = texto(st, 2);
        c.par.quando = instante(sqlite3_column_int64(st, 3));
        c.pontos = 100;
        c.exata = true;
        out.append(c);
    }
    if (out.size() < maximo && rc != SQLITE_DONE)
        falhou(rc, QString());
    return out;
}

QList<Correspondencia> ArmazemSqlite::procura(Alvo alvo, const QString& ingles, int limiar,
                                              int maximo) {
    confereArquivo();
    const bool pronta = inicia();
    const auto fim = qScopeGuard([this] { termina(); });
    if (!pronta || maximo <= 0 || ingles.trimmed().isEmpty())
        return {};
    // One read transaction for the lookup's few hundred statements: one snapshot, and the file's
    // locks taken once instead of at every statement.
    const bool leitura = sqlite3_get_autocommit(m_db) &&
                         sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    const auto fimLeitura = qScopeGuard([&] {
        if (leitura && !sqlite3_get_autocommit(m_db))
            sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    });
    QList<Correspondencia> out = exatas(alvo, ingles, maximo);
    if (out.size() >= maximo || m_estado == Estado::Indisponivel)
        return out;

    // The candidate queries of this file, for the selection in core.
    class Fonte final : public FonteDeCandidatos {
    public:
        explicit Fonte(ArmazemSqlite& a) : m_a(a) {}
        bool ultimaLinha(qint64& linha) override {
            sqlite3_stmt* st = m_a.comando("SELECT max(id) FROM pares");
            if (!st)
                return false;
            Uso u(st);
            const int rc = sqlite3_step(st);
            if (rc != SQLITE_ROW) {
                m_a.falhou(rc, QString());
                return false;
            }
            linha = sqlite3_column_int64(st, 0);
            return true;
        }
        bool linhasCom(const QString& chave, bool sequencia, int limite,
                       std::vector<qint64>& linhas) override {
            sqlite3_stmt* st =
                sequencia
                    ? m_a.comando("SELECT rowid FROM pares_seq WHERE pares_seq MATCH ?1 LIMIT ?2")
                    : m_a.comando("SELECT rowid FROM pares_fts WHERE pares_fts MATCH ?1 LIMIT ?2");
            if (!st)
                return false;
            Uso u(st);
            liga(st, 1, termo(chave));
            sqlite3_bind_int(st, 2, limite + 1);
            return leLinhas(st, linhas);
        }
        bool linhasComTodas(const QStringList& palavras, int maximo,
                            std::vector<qint64>& linhas) override {
            // The index finds them without reading whole lists when such lines are many.
            QString todas;
            for (const QString& p : palavras) {
                if (!todas.isEmpty())
                    todas += QStringLiteral(" AND ");
                todas += termo(p);
            }
            sqlite3_stmt* st = m_a.comando("SELECT rowid FROM pares_fts WHERE pares_fts MATCH ?1 "
                                           "ORDER BY rowid DESC LIMIT ?2");
            if (!st)
                return false;
            Uso u(st);
            liga(st, 1, todas);
            sqlite3_bind_int(st, 2, maximo);
            return leLinhas(st, linhas);
        }
        bool par(qint64 linha, Alvo alvo, Par& par, bool& achado) override {
            sqlite3_stmt* st = m_a.comando(
                "SELECT origem, destino, arquivo, quando FROM pares WHERE id = ?1 AND lingua = ?2");
            if (!st)
                return false;
            Uso u(st);
            sqlite3_bind_int64(st, 1, linha);
            sqlite3_bind_int(st, 2, int(alvo));
            const int rc = sqlite3_step(st);
            achado = rc == SQLITE_ROW;
            if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
                m_a.falhou(rc, QString());
                return false;
            }
            if (achado)
                par = {alvo, texto(st, 0), texto(st, 1), texto(st, 2),
                       instante(sqlite3_column_int64(st, 3))};
            return true;
        }

    private:
        // Quoted, inner quotes doubled: a line's text never reads as query syntax.
        static QString termo(const QString& chave) {
            return u'"' + QString(chave).replace(u'"', QStringLiteral("\"\"")) + u'"';
        }
        bool leLinhas(sqlite3_stmt* st, std::vector<qint64>& linhas) {
            linhas.clear();
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW)
                linhas.push_back(sqlite3_column_int64(st, 0));
            if (rc != SQLITE_DONE) {
                m_a.falhou(rc, QString());
                return false;
            }
            return true;
        }
        ArmazemSqlite& m_a;
    } fonte(*this);
    LimitesDaBusca limites;
    limites.comum = LimiteComum;
    limites.orcamento = OrcamentoCandidatos;
    limites.candidatos = MaximoCandidatos;
    limites.sequencias = !m_semSequencias;
    QList<Correspondencia> achadas;
    if (!aproximadas(fonte, alvo, ingles, limiar, limites, m_comuns, achadas))
        return out;
    return ordena(std::move(out), std::move(achadas), maximo);
}

QList<Par> ArmazemSqlite::pesquisa(const QString& termo, int maximo) {
    QList<Par> out;
    confereArquivo();
    const bool pronta = inicia();
    const auto fim = qScopeGuard([this] { termina(); });
    if (!pronta || termo.trimmed().isEmpty())
        return out;
    sqlite3_stmt* st = comando("SELECT lingua, origem, destino, arquivo, quando FROM pares WHERE "
                               "vr_contem(origem, ?1) OR vr_contem(destino, ?1) ORDER BY quando "
                               "DESC, id DESC LIMIT ?2");
    if (!st)
        return out;
    Uso u(st);
    liga(st, 1, termo);
    sqlite3_bind_int(st, 2, maximo);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        out.append({Alvo(sqlite3_column_int(st, 0)), texto(st, 1), texto(st, 2), texto(st, 3),
                    instante(sqlite3_column_int64(st, 4))});
    if (rc != SQLITE_DONE)
        falhou(rc, QString());
    return out;
}

qint64 ArmazemSqlite::idDoPar(const Par& par, const QString& traducao) {
    sqlite3_stmt* st = comando("SELECT id, origem, destino FROM pares WHERE chave_origem = ?1 AND "
                               "lingua = ?2");
    if (!st)
        return -1;
    Uso u(st);
    sqlite3_bind_int64(st, 1, chaveOrigem(par.ingles));
    sqlite3_bind_int(st, 2, int(par.alvo));
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (texto(st, 1) == par.ingles && texto(st, 2) == traducao)
            return sqlite3_column_int64(st, 0);
    }
    if (rc != SQLITE_DONE) {
        falhou(rc, QString());
        return -1;
    }
    return 0;
}

bool ArmazemSqlite::apaga(const Par& par) {
    confereArquivo();
    const bool pronta = inicia();
    const auto fim = qScopeGuard([this] { termina(); });
    if (!pronta || m_estado != Estado::Pronto)
        return false;
    // One statement, so one transaction of its own.
    sqlite3_stmt* st = comando("DELETE FROM pares WHERE chave_origem = ?1 AND lingua = ?2 AND "
                               "origem = ?3 AND destino = ?4");
    if (!st)
        return false;
    Uso u(st);
    sqlite3_bind_int64(st, 1, chaveOrigem(par.ingles));
    sqlite3_bind_int(st, 2, int(par.alvo));
    liga(st, 3, par.ingles);
    liga(st, 4, par.traducao);
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE) {
        falhou(rc, QString());
        return false;
    }
    return true;
}

bool ArmazemSqlite::corrige(const Par& par, const QString& traducao) {
    confereArquivo();
    const bool pronta = inicia();
    const auto fim = qScopeGuard([this] { termina(); });
    if (!pronta || m_estado != Estado::Pronto || traducao.isEmpty())
        return false;
    if (traducao == par.traducao)
        return idDoPar(par, traducao) > 0;
    if (!executa("BEGIN IMMEDIATE"))
        return false;
    auto desfaz = [&](int rc) {
        if (rc != SQLITE_OK && rc != SQLITE_DONE)
            falhou(rc, QString());
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    // Both looked up under the write lock: no other copy of the program changes them meanwhile.
    const qint64 antigo = idDoPar(par, par.traducao);
    if (antigo <= 0)
        return desfaz(SQLITE_OK);
    const qint64 igual = idDoPar(par, traducao);
    if (igual < 0)
        return desfaz(SQLITE_OK);
    const qint64 agora = QDateTime::currentMSecsSinceEpoch();
    if (igual > 0) {
        // The line has that translation already: the corrected pair is folded into it.
        sqlite3_stmt* apaga = comando("DELETE FROM pares WHERE id = ?1");
        sqlite3_stmt* data = comando("UPDATE pares SET quando = ?1 WHERE id = ?2");
        if (!apaga || !data)
            return desfaz(SQLITE_OK);
        {
            Uso u(apaga);
            sqlite3_bind_int64(apaga, 1, antigo);
            if (const int rc = sqlite3_step(apaga); rc != SQLITE_DONE)
                return desfaz(rc);
        }
        Uso u(data);
        sqlite3_bind_int64(data, 1, agora);
        sqlite3_bind_int64(data, 2, igual);
        if (const int rc = sqlite3_step(data); rc != SQLITE_DONE)
            return desfaz(rc);
    } else {
        sqlite3_stmt* muda = comando("UPDATE pares SET destino = ?1, quando = ?2 WHERE id = ?3");
        if (!muda)
            return desfaz(SQLITE_OK);
        Uso u(muda);
        liga(muda, 1, traducao);
        sqlite3_bind_int64(muda, 2, agora);
        sqlite3_bind_int64(muda, 3, antigo);
        if (const int rc = sqlite3_step(muda); rc != SQLITE_DONE)
            return desfaz(rc);
    }
    if (const int rc = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr); rc != SQLITE_OK)
        return desfaz(rc);
    return true;
}

bool ArmazemSqlite::percorre(const std::function<bool(const Par&)>& cada) {
    confereArquivo();
    const bool pronta = inicia();
    const auto fim = qScopeGuard([this] { termina(); });
    if (!pronta)
        return false;
    sqlite3_stmt* st =
        comando("SELECT lingua, origem, destino, arquivo, quando FROM pares ORDER BY id");
    if (!st)
        return false;
    Uso u(st);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (!cada({Alvo(sqlite3_column_int(st, 0)), texto(st, 1), texto(st, 2), texto(st, 3),
                   instante(sqlite3_column_int64(st, 4))}))
            return true;
    }
    if (rc != SQLITE_DONE) {
        falhou(rc, QString());
        return false;
    }
    return true;
}

qint64 ArmazemSqlite::total() {
    confereArquivo();
    const bool pronta = inicia();
    const auto fim = qScopeGuard([this] { termina(); });
    if (!pronta)
        return 0;
    sqlite3_stmt* st = comando("SELECT count(*) FROM pares");
    if (!st)
        return 0;
    Uso u(st);
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_ROW) {
        falhou(rc, QString());
        return 0;
    }
    return sqlite3_column_int64(st, 0);
}

} // namespace vr::memoria
