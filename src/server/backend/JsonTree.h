// The backend's realtime database: one JSON tree addressed by paths, kept in the database as one row
// per leaf, so that writing a deep node touches only its own rows. Empty objects and nulls are
// not stored: writing one removes the node, and a path that holds nothing reads as null.
#pragma once

#include "server/backend/TreePath.h"
#include "server/storage/Database.h"

namespace md {

class JsonTree {
public:
    explicit JsonTree(Database& db);

    /// The node at path, or null.
    Json Read(const TreePath& path);
    /// Replaces the node at path (and its subtree) with value; null removes it. An object key
    /// that would be a refused segment throws Refusal and nothing is written.
    void Set(const TreePath& path, const Json& value);
    /// Sets each member of an object under path, one child at a time, keeping the others.
    void Merge(const TreePath& path, const Json& children);
    void Remove(const TreePath& path) { Set(path, nullptr); }

private:
    void Flatten(const TreePath& path, const Json& value, std::vector<std::pair<std::string, std::string>>& rows);
    void Erase(const TreePath& path);
    void Insert(const std::vector<std::pair<std::string, std::string>>& rows);

    Database& db;
};

}  // namespace md
