/*
 * Stores each document as one row, keyed by its collection's joined path and its id, with the JSON
 * object as text. Set does the checks and the write, and Add goes through it with an id taken from
 * a counter in the same database. Those ids are what tells age: KeepNewest trims by id alone, so
 * it suits collections filled through Add.
 */
#include "server/backend/Documents.h"

#include <fmt/format.h>

namespace md {

Documents::Documents(Database& db) : db(db) {
    const SqlDialect& sql = db.Dialect();
    db.Execute(fmt::format(
        "CREATE TABLE IF NOT EXISTS documents (collection {0} NOT NULL, id {0} NOT NULL, fields TEXT NOT NULL,"
        " PRIMARY KEY (collection, id)){1};"
        "CREATE TABLE IF NOT EXISTS counters (name TEXT PRIMARY KEY, next BIGINT NOT NULL){1}",
        sql.bytesText, sql.keyedTable));
}

std::map<std::string, Json> Documents::List(const TreePath& collection) {
    std::map<std::string, Json> result;
    auto rows = db.Prepare("SELECT id, fields FROM documents WHERE collection = ?");
    // The whole joined path must match, so listing "a" leaves out documents kept under "a/b".
    rows.Bind(1, JoinPath(collection));
    while (rows.Step()) result[rows.Text(0)] = Json::parse(rows.Text(1));
    return result;
}

Json Documents::Get(const TreePath& collection, const std::string& id) {
    auto row = db.Prepare("SELECT fields FROM documents WHERE collection = ? AND id = ?");
    row.Bind(1, JoinPath(collection)).Bind(2, id);
    return row.Step() ? Json::parse(row.Text(0)) : Json(nullptr);
}

void Documents::Set(const TreePath& collection, const std::string& id, const Json& fields) {
    if (collection.empty()) throw Refusal("a document needs a collection");
    if (auto problem = SegmentProblem(id)) throw Refusal("the document id is " + *problem);
    if (!fields.is_object()) throw Refusal("a document is an object");
    db.Prepare(
          "INSERT INTO documents (collection, id, fields) VALUES (?, ?, ?)"
          " ON CONFLICT (collection, id) DO UPDATE SET fields = excluded.fields")
        .Bind(1, JoinPath(collection))
        .Bind(2, id)
        .Bind(3, fields.dump())
        .Run();
}

std::string Documents::Add(const TreePath& collection, const Json& fields) {
    // One statement takes the number, so that processes sharing the database never take the same.
    db.Execute("INSERT INTO counters (name, next) VALUES ('document', 1) ON CONFLICT (name) DO NOTHING");
    // RETURNING sees the row after the update, hence the minus one: the first call raises next
    // from 1 to 2 and takes 1, giving the id "000000000001". All collections share this counter,
    // so the ids within one ascend but may skip numbers.
    int64_t number = std::stoll(
        db.QueryText("UPDATE counters SET next = next + 1 WHERE name = 'document' RETURNING next - 1").value_or("0"));
    // Zero-padded, so that ids sort in the order the documents were added.
    std::string id = fmt::format("{:012}", number);
    Set(collection, id, fields);
    return id;
}

void Documents::Remove(const TreePath& collection, const std::string& id) {
    db.Prepare("DELETE FROM documents WHERE collection = ? AND id = ?").Bind(1, JoinPath(collection)).Bind(2, id).Run();
}

// A count of 0 empties the collection; a count above its size removes nothing.
void Documents::KeepNewest(const TreePath& collection, size_t count) {
    db.Prepare(
          "DELETE FROM documents WHERE collection = ?1 AND id NOT IN"
          " (SELECT id FROM documents WHERE collection = ?1 ORDER BY id DESC LIMIT ?2)")
        .Bind(1, JoinPath(collection))
        .Bind(2, static_cast<int64_t>(count))
        .Run();
}

}  // namespace md
