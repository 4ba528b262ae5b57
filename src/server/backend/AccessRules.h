// Who may read and write which node of the tree and which collection of documents. A caller is
// known by the numeric user id of its installation and, once signed in, by its account's player
// key; either is a name it may act in. What is not allowed here is refused: the inbox and the
// saved game only for their owner, the public profile for everyone to read, friend requests
// and friendships only in the caller's own name, scores only by their own installation, and
// rewards, top lists, the reset time and the chat only by the server itself.
#pragma once

#include <optional>
#include <string>

#include "server/backend/JsonTree.h"
#include "server/backend/TreePath.h"

namespace md {

struct Identity {
    std::string userId;   // the installation's numeric id, in decimal
    std::string account;  // the signed-in account's player key, or empty

    /// Whether a key is one of the caller's names.
    bool Is(const std::string& key) const { return !key.empty() && (key == userId || key == account); }
};

class AccessRules {
public:
    static constexpr size_t MaxMessageBytes = 1024;  // one inbox message, as JSON

    explicit AccessRules(JsonTree& tree) : tree(tree) {}

    /// Why the caller may not read the node (or subscribe to it); nothing when it may.
    std::optional<std::string> ReadProblem(const Identity& caller, const TreePath& path) const;
    /// Why the caller may not set the node to value (null: remove it); nothing when it may.
    /// A merge is checked child by child, as the sets it is made of.
    std::optional<std::string> WriteProblem(const Identity& caller, const TreePath& path, const Json& value) const;
    /// Why the caller may not list or listen to a collection.
    std::optional<std::string> ListenProblem(const Identity& caller, const TreePath& collection) const;
    /// Documents are written only by the server's functions.
    std::optional<std::string> DocumentWriteProblem(const Identity& caller, const TreePath& collection) const;

    static bool IsMode(const std::string& mode);

private:
    std::optional<std::string> PlayerWriteProblem(const Identity& caller, const TreePath& path,
                                                  const Json& value) const;
    bool Holds(const TreePath& path) const { return !tree.Read(path).is_null(); }

    JsonTree& tree;
};

}  // namespace md
