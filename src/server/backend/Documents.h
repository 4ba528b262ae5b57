// The backend's document store: collections of documents, each a JSON object under an id, kept
// in the database. A collection is named by a path ("GlobalChat/enUS/players").
#pragma once

#include <map>

#include "server/backend/TreePath.h"
#include "server/storage/Database.h"

namespace md {

class Documents {
public:
    explicit Documents(Database& db);

    /// Every document of the collection by id, in id order.
    std::map<std::string, Json> List(const TreePath& collection);
    Json Get(const TreePath& collection, const std::string& id);
    /// Writes the document whole; fields must be an object.
    void Set(const TreePath& collection, const std::string& id, const Json& fields);
    /// Adds a document under a new id, which ascends with each addition, and returns the id.
    std::string Add(const TreePath& collection, const Json& fields);
    void Remove(const TreePath& collection, const std::string& id);
    /// Removes all but the newest `count` documents of the collection.
    void KeepNewest(const TreePath& collection, size_t count);

private:
    Database& db;
};

}  // namespace md
