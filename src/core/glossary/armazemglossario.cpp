// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/glossary/armazemglossario.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <sqlite3.h>

namespace vr::glossario {

namespace {

// Lists go into one column each, one item a line (the items are one line each).
QString junta(const QStringList& l) {
    return l.join(u'\n');
}


// The empty test matters because splitting an empty string gives a list with one empty item. With
// it, an entry without forbidden words reads back as an empty list and compares equal to one in
// `importa`.
QStringList separa(const QString& s) {
    return s.isEmpty() ? QStringList() : s.split(u'\n');
}

// The text is asked for before its byte count: the first call puts the value in UTF-8, and the
// count is then the length of that form. The pointer belongs to the statement and dies at its next
// step, reset or finalize, so the text is copied out here.
QString texto(sqlite3_stmt* st, int coluna) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, coluna));
    return QString::fromUtf8(p, sqlite3_column_bytes(st, coluna));
}

// Parameters count from 1. SQLITE_TRANSIENT makes SQLite take its own copy, needed because `b` is
// gone when this returns, before the statement is stepped.
void liga(sqlite3_stmt* st, int i, const QString& s) {
    const QByteArray b = s.toUtf8();
    sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

// The entry's five columns, as both the insertion and the replacement write them (?1 to ?5).
void ligaEntrada(sqlite3_stmt* st, const Entrada& e) {
    liga(st, 1, e.ingles);
    liga(st, 2, junta(e.traducoes));
    liga(st, 3, junta(e.proibidas));
    liga(st, 4, e.nota);
    liga(st, 5, e.classe);
}

// Puts an entry in the form the table keeps, with the id carried over. Blank and repeated items
// are dropped after `umaLinha`, the first occurrence keeping its place: "casa", "", "casa", "lar"
// becomes "casa", "lar". The lookups by English text and class compare exactly, so writers clean
// first.
Entrada limpa(const Entrada& e) {
    Entrada n = e;
    n.ingles = umaLinha(e.ingles);
    n.traducoes.clear();
    for (const QString& t : e.traducoes)
        if (const QString u = umaLinha(t); !u.isEmpty() && !n.traducoes.contains(u))
            n.traducoes << u;
    n.proibidas.clear();
    for (const QString& t : e.proibidas)
        if (const QString u = umaLinha(t); !u.isEmpty() && !n.proibidas.contains(u))
            n.proibidas << u;
    n.nota = umaLinha(e.nota);
    n.classe = umaLinha(e.classe);
    return n;
}

} // namespace

// The glossary sits beside the memory file, so memories in one folder share it: "/d/a.sqlite"
// gives "/d/glossario.sqlite".
QString caminhoGlossario(const QString& caminhoMemoria) {
    return QFileInfo(caminhoMemoria).absoluteDir().filePath(QStringLiteral("glossario.sqlite"));
}

ArmazemGlossario::ArmazemGlossario(const QString& caminho) : m_caminho(caminho) {
    // SQLite creates the file but not its folders. If this fails, the open below reports it.
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    if (sqlite3_open_v2(QFile::encodeName(caminho).constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open usually still hands back a handle, which holds the message and must be
        // closed. The message is read first because closing frees it; the handle is null only when
        // SQLite had no memory for one.
        const QString m = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
        sqlite3_close(m_db);
        m_db = nullptr;
        throw Error(QStringLiteral("O glossário \"%1\" não pôde ser aberto: %2").arg(caminho, m));
    }
    // A lock held by another connection is waited on for up to two seconds before a call fails as
    // busy.
    sqlite3_busy_timeout(m_db, 2000);
    try {
        executa("CREATE TABLE IF NOT EXISTS entrada ("
                " id INTEGER PRIMARY KEY,"
                " ingles TEXT NOT NULL,"
                " traducoes TEXT NOT NULL,"
                " proibidas TEXT NOT NULL DEFAULT '',"
                " nota TEXT NOT NULL DEFAULT '',"
                " classe TEXT NOT NULL DEFAULT '')");
        // Serves the lookup in `importa`. It is not a unique index: `adiciona` and `importa` keep
        // one row per pair by searching before they insert.
        executa("CREATE INDEX IF NOT EXISTS entrada_ingles ON entrada(ingles, classe)");
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the connection is
        // closed here.
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
}

ArmazemGlossario::~ArmazemGlossario() {
    sqlite3_close(m_db);
}

// Never returns, and callers rely on that to stop. Call it right after the failing SQLite call,
// since another call on the connection can replace the code and message. `oQue` completes the
// sentence, as in "não pôde ser lido".
void ArmazemGlossario::falha(const QString& oQue) const {
    const int codigo = sqlite3_errcode(m_db);
    const QString motivo = codigo == SQLITE_BUSY || codigo == SQLITE_LOCKED
                               ? QStringLiteral("ocupado por outro programa")
                               : QString::fromUtf8(sqlite3_errmsg(m_db));
    throw Error(QStringLiteral("O glossário \"%1\" não pôde %2: %3").arg(m_caminho, oQue, motivo));
}

void ArmazemGlossario::executa(const char* sql) {
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        falha(QStringLiteral("ser usado"));
}

QList<Entrada> ArmazemGlossario::entradas() const {
    QList<Entrada> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db,
                           "SELECT id, ingles, traducoes, proibidas, nota, classe FROM entrada "
                           "ORDER BY id",
                           -1, &st, nullptr) != SQLITE_OK)
        falha(QStringLiteral("ser lido"));
    // The guard comes after the prepare check because a failed prepare leaves `st` null, with
    // nothing to release.
    const auto fim = qScopeGuard([&] { sqlite3_finalize(st); });
    int r;
    while ((r = sqlite3_step(st)) == SQLITE_ROW) {
        Entrada e;
        e.id = sqlite3_column_int64(st, 0);
        e.ingles = texto(st, 1);
        e.traducoes = separa(texto(st, 2));
        e.proibidas = separa(texto(st, 3));
        e.nota = texto(st, 4);
        e.classe = texto(st, 5);
        out.append(e);
    }
    // The loop also ends on an error, so anything but SQLITE_DONE throws instead of returning a
    // partial list.
    if (r != SQLITE_DONE)
        falha(QStringLiteral("ser lido"));
    return out;
}

// Returns the id of the row that holds the term, whether new or already there. An entry with only
// forbidden translations is accepted.
qint64 ArmazemGlossario::adiciona(const Entrada& entrada) {
    const Entrada e = limpa(entrada);
    if (e.ingles.isEmpty() || (e.traducoes.isEmpty() && e.proibidas.isEmpty()))
        throw Error(QStringLiteral("Um termo do glossário precisa do texto em inglês e de uma "
                                   "tradução."));
    // The term there already (same English, same part of speech) gains the translations it
    // lacks; the note stays unless it had none.
    for (const Entrada& atual : entradas()) {
        if (atual.ingles != e.ingles || atual.classe != e.classe)
            continue;
        // Starts from the stored row, so its order is kept and new items go to the end: stored
        // "casa" plus added "lar", "casa" gives "casa", "lar".
        Entrada unida = atual;
        for (const QString& t : e.traducoes)
            if (!unida.traducoes.contains(t))
                unida.traducoes << t;
        for (const QString& t : e.proibidas)
            if (!unida.proibidas.contains(t))
                unida.proibidas << t;
        if (unida.nota.isEmpty())
            unida.nota = e.nota;
        substitui(atual.id, unida);
        return atual.id;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db,
                           "INSERT INTO entrada (ingles, traducoes, proibidas, nota, classe) "
                           "VALUES (?1, ?2, ?3, ?4, ?5)",
                           -1, &st, nullptr) != SQLITE_OK)
        falha(QStringLiteral("ser gravado"));
    const auto fim = qScopeGuard([&] { sqlite3_finalize(st); });
    ligaEntrada(st, e);
    if (sqlite3_step(st) != SQLITE_DONE)
        falha(QStringLiteral("ser gravado"));
    // `id` is the INTEGER PRIMARY KEY, hence the rowid itself.
    return sqlite3_last_insert_rowid(m_db);
}

// Overwrites all five columns of row `id`; the id inside `entrada` is not used. An unknown id
// changes no row and raises no error.
void ArmazemGlossario::substitui(qint64 id, const Entrada& entrada) {
    const Entrada e = limpa(entrada);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db,
                           "UPDATE entrada SET ingles = ?1, traducoes = ?2, proibidas = ?3, "
                           "nota = ?4, classe = ?5 WHERE id = ?6",
                           -1, &st, nullptr) != SQLITE_OK)
        falha(QStringLiteral("ser gravado"));
    const auto fim = qScopeGuard([&] { sqlite3_finalize(st); });
    ligaEntrada(st, e);
    sqlite3_bind_int64(st, 6, id);
    if (sqlite3_step(st) != SQLITE_DONE)
        falha(QStringLiteral("ser gravado"));
}

// Removing an id that is not there succeeds silently.
void ArmazemGlossario::remove(qint64 id) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, "DELETE FROM entrada WHERE id = ?1", -1, &st, nullptr) !=
        SQLITE_OK)
        falha(QStringLiteral("ser gravado"));
    const auto fim = qScopeGuard([&] { sqlite3_finalize(st); });
    sqlite3_bind_int64(st, 1, id);
    if (sqlite3_step(st) != SQLITE_DONE)
        falha(QStringLiteral("ser gravado"));
}

// All or nothing: any failure undoes the whole import. Unlike `adiciona`, a term already stored is
// overwritten, not merged: stored "casa", "lar" with imported "casa" leaves only "casa".
ArmazemGlossario::Importacao ArmazemGlossario::importa(const QList<Entrada>& entradas) {
    Importacao out;
    // Takes the write lock at once, so a busy database shows up here and not halfway through the
    // list.
    executa("BEGIN IMMEDIATE");
    bool ok = false;
    // Declared before the statements' guard, so it runs after it: the statements are finalized
    // before the rollback.
    const auto desfaz = qScopeGuard([&] {
        if (!ok)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    });
    // Null from the start, because finalizing null does nothing and the guard may run after only
    // some were prepared.
    sqlite3_stmt *busca = nullptr, *insere = nullptr, *atualiza = nullptr;
    const auto fim = qScopeGuard([&] {
        sqlite3_finalize(busca);
        sqlite3_finalize(insere);
        sqlite3_finalize(atualiza);
    });
    if (sqlite3_prepare_v2(m_db,
                           "SELECT id, traducoes, proibidas, nota FROM entrada "
                           "WHERE ingles = ?1 AND classe = ?2",
                           -1, &busca, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(m_db,
                           "INSERT INTO entrada (ingles, traducoes, proibidas, nota, classe) "
                           "VALUES (?1, ?2, ?3, ?4, ?5)",
                           -1, &insere, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(m_db,
                           "UPDATE entrada SET traducoes = ?2, proibidas = ?3, nota = ?4 "
                           "WHERE id = ?1",
                           -1, &atualiza, nullptr) != SQLITE_OK)
        falha(QStringLiteral("ser gravado"));
    for (const Entrada& bruta : entradas) {
        const Entrada e = limpa(bruta);
        // Unusable entries are skipped and enter none of the counts, where `adiciona` would throw.
        if (e.ingles.isEmpty() || (e.traducoes.isEmpty() && e.proibidas.isEmpty()))
            continue;
        // A statement that has been stepped must be reset before it accepts new values. The search
        // sees rows written earlier in this transaction, so a term repeated in the list meets its
        // own first copy.
        sqlite3_reset(busca);
        liga(busca, 1, e.ingles);
        liga(busca, 2, e.classe);
        const int r = sqlite3_step(busca);
        if (r == SQLITE_ROW) {
            const qint64 id = sqlite3_column_int64(busca, 0);
            // List order counts: "casa", "lar" against "lar", "casa" is an update.
            if (separa(texto(busca, 1)) == e.traducoes && separa(texto(busca, 2)) == e.proibidas &&
                texto(busca, 3) == e.nota) {
                ++out.iguais;
                continue;
            }
            sqlite3_reset(atualiza);
            sqlite3_bind_int64(atualiza, 1, id);
            liga(atualiza, 2, junta(e.traducoes));
            liga(atualiza, 3, junta(e.proibidas));
            liga(atualiza, 4, e.nota);
            if (sqlite3_step(atualiza) != SQLITE_DONE)
                falha(QStringLiteral("ser gravado"));
            ++out.atualizadas;
        } else if (r == SQLITE_DONE) {
            sqlite3_reset(insere);
            liga(insere, 1, e.ingles);
            liga(insere, 2, junta(e.traducoes));
            liga(insere, 3, junta(e.proibidas));
            liga(insere, 4, e.nota);
            liga(insere, 5, e.classe);
            if (sqlite3_step(insere) != SQLITE_DONE)
                falha(QStringLiteral("ser gravado"));
            ++out.novas;
        } else {
            falha(QStringLiteral("ser lido"));
        }
    }
    if (sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        falha(QStringLiteral("ser gravado"));
    // Set only once COMMIT has succeeded, so a failed commit is rolled back too.
    ok = true;
    return out;
}

} // namespace vr::glossario
