/*
 * Keeps a JSON tree as rows of joined path and leaf value. Set and Merge flatten their input into
 * rows, erase what stood in the way and insert the rows; Read puts the rows below a path together
 * again. The rule that holds this together is that no row's path lies below another row's path.
 * Erase keeps it by also deleting ancestor rows, and Read relies on it.
 */
#include "server/backend/JsonTree.h"

#include <fmt/format.h>

namespace md {

namespace {

/// The range of keys strictly below a joined path, as SQL and its bounds: keys compare as bytes,
/// and '0' follows '/'. Below the root is every key.
struct Range {
    const char* where;
    std::string from, to;
};
Range Below(const std::string& joined) {
    // This matches every key, yet takes two bounds like the other case, so callers bind both
    // alike.
    if (joined.empty()) return {"path >= ? OR path < ?", "", ""};
    // For "a/b" the range runs from "a/b/" up to "a/b0": it holds "a/b/c" but not "a/bc".
    return {"path >= ? AND path < ?", joined + "/", joined + "0"};
}

}  // namespace

JsonTree::JsonTree(Database& db) : db(db) {
    const SqlDialect& sql = db.Dialect();
    db.Execute(fmt::format("CREATE TABLE IF NOT EXISTS tree (path {} PRIMARY KEY, value TEXT NOT NULL){}",
                           sql.bytesText, sql.keyedTable));
}

Json JsonTree::Read(const TreePath& path) {
    std::string joined = JoinPath(path);
    // The root never has a row of its own, since Flatten refuses a bare value there. Elsewhere an
    // exact row is a leaf and thus the whole node.
    if (!path.empty()) {
        auto exact = db.Prepare("SELECT value FROM tree WHERE path = ?");
        exact.Bind(1, joined);
        if (exact.Step()) return Json::parse(exact.Text(0));
    }
    Range below = Below(joined);
    auto rows = db.Prepare(std::string("SELECT path, value FROM tree WHERE ") + below.where + " ORDER BY path");
    rows.Bind(1, below.from).Bind(2, below.to);
    Json node = nullptr;
    while (rows.Step()) {
        std::string key = rows.Text(0);
        TreePath relative = SplitPath(path.empty() ? key : key.substr(joined.size() + 1));
        Json* at = &node;
        // Indexing a null turns it into an object and adds the member, so parents appear as
        // needed.
        for (const std::string& segment : relative) at = &(*at)[segment];
        *at = Json::parse(rows.Text(1));
    }
    return node;
}

// Arrays are leaves, stored whole: {"x": 1, "y": {"z": [1, 2]}} at "a" gives the rows "a/x" and
// "a/y/z". Nulls and empty objects give none.
void JsonTree::Flatten(const TreePath& path, const Json& value,
                       std::vector<std::pair<std::string, std::string>>& rows) {
    if (value.is_null()) return;
    if (!value.is_object()) {
        if (path.empty()) throw Refusal("the root holds only objects");
        rows.emplace_back(JoinPath(path), value.dump());
        return;
    }
    for (auto& [key, child] : value.items()) {
        if (auto problem = SegmentProblem(key)) throw Refusal("a key of the value is " + *problem);
        TreePath childPath = path;
        childPath.push_back(key);
        // Depth counts from the root, not from the node being written.
        if (childPath.size() > TreeLimits::Segments) throw Refusal("the value is nested too deep");
        Flatten(childPath, child, rows);
    }
}

void JsonTree::Erase(const TreePath& path) {
    std::string joined = JoinPath(path);
    Range below = Below(joined);
    db.Prepare(std::string("DELETE FROM tree WHERE ") + below.where).Bind(1, below.from).Bind(2, below.to).Run();
    // The node itself and every ancestor that was a leaf: a value below replaces them.
    auto exact = db.Prepare("DELETE FROM tree WHERE path = ?");
    for (size_t length = 1; length <= path.size(); length++) {
        exact.Bind(1, JoinPath(TreePath(path.begin(), path.begin() + static_cast<ptrdiff_t>(length))));
        exact.Run();
    }
}

void JsonTree::Insert(const std::vector<std::pair<std::string, std::string>>& rows) {
    auto insert = db.Prepare(
        "INSERT INTO tree (path, value) VALUES (?, ?) ON CONFLICT (path) DO UPDATE SET value = excluded.value");
    for (auto& [key, value] : rows) {
        insert.Bind(1, key).Bind(2, value);
        insert.Run();
    }
}

void JsonTree::Set(const TreePath& path, const Json& value) {
    std::vector<std::pair<std::string, std::string>> rows;
    // Flattening comes before the transaction, so a refused value has erased nothing.
    Flatten(path, value, rows);
    Transaction transaction(db);
    Erase(path);
    Insert(rows);
    transaction.Commit();
}

void JsonTree::Merge(const TreePath& path, const Json& children) {
    if (!children.is_object()) throw Refusal("a merge takes an object");
    std::vector<std::pair<TreePath, std::vector<std::pair<std::string, std::string>>>> writes;
    for (auto& [key, child] : children.items()) {
        if (auto problem = SegmentProblem(key)) throw Refusal("a key of the value is " + *problem);
        TreePath childPath = path;
        childPath.push_back(key);
        writes.emplace_back(childPath, std::vector<std::pair<std::string, std::string>>{});
        // All children are checked before the first is written. A null child yields no rows and is
        // only erased: merging {"b": 1, "c": null} sets b, removes c and leaves d.
        Flatten(childPath, child, writes.back().second);
    }
    Transaction transaction(db);
    for (auto& [childPath, rows] : writes) {
        Erase(childPath);
        Insert(rows);
    }
    transaction.Commit();
}

}  // namespace md
