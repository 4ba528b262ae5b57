// The backend's server side: the realtime database (a JSON tree with read, set, merge, remove
// and subscriptions by path), document collections with listeners, callable functions and
// remote configuration. Its messages travel on the same links as the relay's and go through
// the server's one dispatch. Every request carries a token that Accounts issued, so the
// backend knows who asks; whether that caller may touch a path is decided in Allowed alone.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "base/Sqlite.h"
#include "server/Server.h"
#include "server/backend/BackendConfig.h"
#include "server/backend/Documents.h"
#include "server/backend/JsonTree.h"

namespace md {

class Backend {
public:
    struct Caller {
        PeerId peer;
        std::string userId;
    };
    enum class Access { Read, Write };
    using Function = std::function<Json(const Caller&, const Json& argument)>;

    Backend(Server& server, const BackendConfig& config);
    ~Backend();

    /// Defines a callable function; a function throws Refusal to refuse the call.
    void Define(std::string name, Function function);

    SqliteDatabase& Database() { return *db; }
    JsonTree& Tree() { return tree; }
    Documents& Docs() { return documents; }
    /// The current UTC time as the functions tell it: day/month/year/hour/minute/second.
    std::string TimeText() const;

private:
    struct Subscription {
        PeerId peer;
        int64_t id;  // the subscribing request's id
        TreePath path;
        Json last;
    };
    struct Listener {
        PeerId peer;
        int64_t id;
        TreePath collection;
    };

    /// Registers a handler that runs for a caller with a valid token; a refused path answers
    /// "backend.error" and keeps the peer.
    void On(std::string type, void (Backend::*handler)(const Caller&, const Message&));
    /// The one place where access to a path is decided. For now every signed-in caller may
    /// read and write everything.
    bool Allowed(const Caller& caller, Access access, const TreePath& path) const;
    void Require(const Caller& caller, Access access, const TreePath& path) const;

    void Read(const Caller& caller, const Message& message);
    void Write(const Caller& caller, const Message& message);
    void Subscribe(const Caller& caller, const Message& message);
    void Unsubscribe(const Caller& caller, const Message& message);
    void ListDocuments(const Caller& caller, const Message& message);
    void WriteDocument(const Caller& caller, const Message& message);
    void Listen(const Caller& caller, const Message& message);
    void CallFunction(const Caller& caller, const Message& message);
    void FetchConfig(const Caller& caller, const Message& message);

    void TreeChanged(const TreePath& written);
    void CollectionChanged(const TreePath& collection);
    Json Snapshot(const TreePath& collection);
    void CheckSubscriptionRoom(PeerId peer) const;
    void Forget(PeerId peer);

    Server& server;
    BackendConfig config;
    std::unique_ptr<SqliteDatabase> db;
    JsonTree tree;
    Documents documents;
    std::map<std::string, Function> functions;
    std::vector<Subscription> subscriptions;  // in the order they were made
    std::vector<Listener> listeners;
};

}  // namespace md
