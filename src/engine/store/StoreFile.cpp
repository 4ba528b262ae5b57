/*
 * Keeps a key-value table in memory and mirrors it to an SQLite file. Open loads the rows into
 * values, and from then on reads are answered from memory. Set and Delete change values at once
 * and note the change in pending, which Commit writes in one transaction. A damaged file is
 * renamed out of the way and a fresh one started; during a run, WriteAll then refills it from
 * memory. When no file can be opened, db stays null and the store works from memory alone.
 */
#include "engine/store/StoreFile.h"

#include <sqlite3.h>

#include "base/Log.h"
#include "base/Sqlite.h"

namespace md {
namespace {

constexpr std::string_view Schema =
    "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
    " WITHOUT ROWID";
constexpr std::string_view Upsert =
    "INSERT INTO entries (key, kind, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr int BusyTimeoutMillis = 2000;

// The kind column holds the variant's index, which ReadValue casts back to StoreKind. The order of
// the alternatives must therefore match the enum, and changing it would misread files already
// written.
void BindValue(SqliteStatement& statement, const StoreValue& value) {
    statement.Bind(2, static_cast<int64_t>(value.index()));
    std::visit(
        [&](const auto& held) {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, bool>)
                statement.Bind(3, static_cast<int64_t>(held));
            else if constexpr (std::is_same_v<T, nlohmann::json>)
                statement.Bind(3, std::string_view(held.dump()));
            else
                statement.Bind(3, held);
        },
        value);
}

// A row as it was written; nothing for a row that this program did not write.
std::optional<StoreValue> ReadValue(const SqliteStatement& row) {
    // A kind outside the enum matches no case and falls through to the empty result.
    switch (static_cast<StoreKind>(row.Int(1))) {
    case StoreKind::Int: return StoreValue(row.Int(2));
    case StoreKind::Float: return StoreValue(row.Float(2));
    case StoreKind::Bool: return StoreValue(row.Int(2) != 0);
    case StoreKind::String: return StoreValue(row.Text(2));
    case StoreKind::Record: {
        nlohmann::json record = nlohmann::json::parse(row.Text(2), nullptr, false);
        if (record.is_discarded()) return std::nullopt;
        return StoreValue(std::move(record));
    }
    }
    return std::nullopt;
}

}  // namespace

// Accepts 1 to 120 letters, digits, '_', '-' and '.', with no leading dot. "save-1.bak" passes,
// while "..", ".hidden" and "a/b" are refused, so a name cannot lead out of its folder.
bool IsPlainFileName(std::string_view name) {
    constexpr size_t MaxLength = 120;
    if (name.empty() || name.size() > MaxLength || name[0] == '.') return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') return false;
    return true;
}

StoreFile::StoreFile(std::filesystem::path path, std::string displayName)
    : path(std::move(path)), displayName(std::move(displayName)) {
    OpenOrSetAside();
}

StoreFile::~StoreFile() { Commit(); }

void StoreFile::OpenOrSetAside() {
    try {
        Open();
        return;
    } catch (const SqliteError& error) {
        // Closes the connection before the file is renamed, and drops rows that Open may have
        // loaded before it failed.
        db.reset();
        values.clear();
        if (!error.IsDamage()) {
            // Without a file the game still runs; the writes stay in memory and are reported.
            Log::Error("{}: cannot be opened ({}); saving is off", displayName, error.what());
            return;
        }
        SetAside();
    }
    try {
        Open();
    } catch (const SqliteError& error) {
        db.reset();
        Log::Error("{}: cannot start a fresh file ({}); saving is off", displayName, error.what());
    }
}

void StoreFile::Open() {
    std::filesystem::create_directories(path.parent_path());
    db = std::make_unique<SqliteDatabase>(path);
    // Set before the first statement, so that a lock held by another connection is waited for
    // instead of failing at once.
    sqlite3_busy_timeout(db->Handle(), BusyTimeoutMillis);
    if (db->QueryText("PRAGMA journal_mode = WAL") != "wal")
        throw SqliteError(SQLITE_CANTOPEN, "the file cannot be put in WAL mode");
    // A process that is killed loses nothing committed in WAL mode with normal syncing; only a
    // power cut can drop the last commits, and even then the file stays whole.
    db->Execute("PRAGMA synchronous = NORMAL");
    // A sound file answers "ok". Any other answer, or none, is raised as damage, which makes
    // OpenOrSetAside replace the file.
    std::optional<std::string> check = db->QueryText("PRAGMA quick_check");
    if (check != "ok") throw SqliteError(SQLITE_CORRUPT, fmt::format("damaged: {}", check.value_or("?")));
    db->Execute(Schema);
    SqliteStatement rows = db->Prepare("SELECT key, kind, value FROM entries");
    while (rows.Step()) {
        // One unreadable row does not stop the load. It stays in the table, and a later Set of its
        // key overwrites it.
        std::optional<StoreValue> value = ReadValue(rows);
        if (value)
            values.insert_or_assign(rows.Text(0), std::move(*value));
        else
            Log::Error("{}: the value of \"{}\" cannot be read; it is left out", displayName, rows.Text(0));
    }
}

void StoreFile::SetAside() {
    std::filesystem::path aside;
    // Takes the first free number, so earlier damaged copies are kept: with .damaged-1 present,
    // this one becomes .damaged-2.
    for (int n = 1;; n++) {
        aside = path;
        aside += fmt::format(".damaged-{}", n);
        if (!std::filesystem::exists(aside)) break;
    }
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    // The -wal file can hold commits that are not yet in the main file, so it moves along under
    // the matching name. The -shm file is only an index that SQLite rebuilds from it, so it can
    // go.
    std::filesystem::path wal = path, walAside = aside, shm = path;
    wal += "-wal";
    walAside += "-wal";
    shm += "-shm";
    if (std::filesystem::exists(wal)) std::filesystem::rename(wal, walAside, error);
    std::filesystem::remove(shm, error);
    Log::Error("{}: the file is damaged; it was set aside as {} and a fresh one started", displayName,
               aside.filename().string());
}

const StoreValue* StoreFile::Find(std::string_view key) const {
    auto found = values.find(key);
    return found == values.end() ? nullptr : &found->second;
}

void StoreFile::Set(std::string key, StoreValue value) {
    // The copies go to pending first because the next line moves from both arguments. Setting a
    // key to 5 and then 7 before a commit leaves one entry, 7.
    pending.insert_or_assign(key, value);
    values.insert_or_assign(std::move(key), std::move(value));
}

void StoreFile::Delete(std::string_view key) {
    auto found = values.find(key);
    // values mirrors the table, so a key missing here needs no DELETE.
    if (found == values.end()) return;
    values.erase(found);
    // An empty value tells Commit to erase the row. It also replaces a Set still waiting for the
    // same key.
    pending.insert_or_assign(std::string(key), std::nullopt);
}

std::vector<std::string> StoreFile::Keys() const {
    // Returns copies, so the caller may set or delete entries while going through them.
    std::vector<std::string> keys;
    keys.reserve(values.size());
    for (auto& [key, value] : values) keys.push_back(key);
    return keys;
}

bool StoreFile::Commit() {
    if (pending.empty()) return true;
    if (!db) {
        // failing limits the log to the first of a run of failures; otherwise a commit on every
        // frame would repeat it.
        if (!failing) Log::Error("{}: not saved, the file could not be opened", displayName);
        failing = true;
        return false;
    }
    try {
        // IMMEDIATE takes the write lock now, so a wait for another writer happens before any row
        // is changed. If this fails there is no transaction to undo, so it stands outside the
        // inner try.
        db->Execute("BEGIN IMMEDIATE");
        try {
            SqliteStatement upsert = db->Prepare(Upsert);
            SqliteStatement erase = db->Prepare("DELETE FROM entries WHERE key = ?1");
            for (auto& [key, value] : pending) {
                if (value) {
                    upsert.Bind(1, std::string_view(key));
                    BindValue(upsert, *value);
                    upsert.Run();
                } else {
                    erase.Bind(1, std::string_view(key)).Run();
                }
            }
            db->Execute("COMMIT");
        } catch (const SqliteError&) {
            // A failed commit may have rolled back already; then there is nothing to undo.
            if (!sqlite3_get_autocommit(db->Handle())) db->Execute("ROLLBACK");
            throw;
        }
    } catch (const SqliteError& error) {
        if (error.IsDamage()) {
            SetAside();
            WriteAll();
            // WriteAll returns nothing; failing tells whether the fresh file took the values.
            return !failing;
        }
        if (!failing) Log::Error("{}: not saved ({}); kept for the next try", displayName, error.what());
        failing = true;
        return false;
    }
    // Reached only after COMMIT. The failure paths above leave pending filled, so the next call
    // tries the same changes again.
    pending.clear();
    if (failing) Log::Info("{}: saved again", displayName);
    failing = false;
    return true;
}

// After a damaged file was set aside during the run: the memory holds every value, so the
// fresh file gets them all.
void StoreFile::WriteAll() {
    db.reset();
    try {
        Open();
    } catch (const SqliteError& error) {
        db.reset();
        failing = true;
        Log::Error("{}: cannot start a fresh file ({})", displayName, error.what());
        return;
    }
    // pending held only the latest changes. Erasures can be dropped, since a fresh file has no
    // rows to erase.
    pending.clear();
    for (auto& [key, value] : values) pending.insert_or_assign(key, value);
    // Cleared before the call so that a failure in Commit is logged and sets it again for the
    // outer Commit to read.
    failing = false;
    Commit();
}

}  // namespace md
