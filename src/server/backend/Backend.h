// The backend's server side: the realtime database (a JSON tree with read, set, merge, remove
// and subscriptions by path), document collections with listeners, callable functions and
// remote configuration. Its messages travel on the same links as the relay's and go through
// the server's one dispatch. Every request carries a token that Accounts issued, so the
// backend knows who asks, and the account signed in on the link says who else the caller is;
// whether that caller may touch a path is decided by AccessRules alone.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "server/Server.h"
#include "server/backend/AccessRules.h"
#include "server/backend/BackendConfig.h"
#include "server/backend/Documents.h"
#include "server/backend/JsonTree.h"
#include "server/storage/Database.h"

namespace md {

class AccountService;
class GameFunctions;

class Backend {
public:
    struct Caller {
        PeerId peer;
        std::string userId;
        std::string account;  // the player key of the account signed in on this link, or empty
        Identity Who() const { return {userId, account}; }
    };
    using Function = std::function<Json(const Caller&, const Json& argument)>;
    using Handler = std::function<void(const Caller&, const Message&)>;

    Backend(Server& server, const BackendConfig& config);
    ~Backend();

    /// Defines a callable function; a function throws Refusal to refuse the call.
    void Define(std::string name, Function function);
    /// Registers a request that only a caller with a valid token may make; a Refusal that it
    /// throws answers "backend.error" with its code and keeps the peer.
    void Serve(std::string type, Handler handler);

    md::Database& Database() { return *db; }
    JsonTree& Tree() { return tree; }
    Documents& Docs() { return documents; }
    AccountService& Accounts() { return *accounts; }
    const BackendConfig& Config() const { return config; }
    /// The current UTC time as the functions tell it: day/month/year/hour/minute/second.
    std::string TimeText() const;
    static std::string TimeText(int64_t millis);
    int64_t NowMillis() const;

    /// Tells the subscribers of a node that the server itself wrote it.
    void NodeChanged(const TreePath& written) { TreeChanged(written); }
    /// Tells the listeners of a collection that the server itself wrote it.
    void DocumentsChanged(const TreePath& collection) { CollectionChanged(collection); }
    /// The peer's account changed: its subscriptions that it may no longer read end.
    void AccessChanged(PeerId peer);
    /// Runs the work that falls due by the clock (the leaderboard's reset) and passes on what
    /// other servers on the same database wrote; cheap when there is none.
    void Tick();

private:
    struct Subscription {
        PeerId peer;
        int64_t id;  // the subscribing request's id
        TreePath path;
        Json last;
        std::string userId;  // the subscriber's, for checking its access again
    };
    struct Listener {
        PeerId peer;
        int64_t id;
        TreePath collection;
    };

    void On(std::string type, void (Backend::*handler)(const Caller&, const Message&));
    static void Require(const std::optional<std::string>& problem, const TreePath& path);
    /// Whether a score write is dropped because the board holds a higher score for that device.
    bool KeepsStoredScore(const TreePath& path, const Json& value);

    void Read(const Caller& caller, const Message& message);
    void Write(const Caller& caller, const Message& message);
    void Subscribe(const Caller& caller, const Message& message);
    void Unsubscribe(const Caller& caller, const Message& message);
    void ListDocuments(const Caller& caller, const Message& message);
    void WriteDocument(const Caller& caller, const Message& message);
    void Listen(const Caller& caller, const Message& message);
    void CallFunction(const Caller& caller, const Message& message);
    void FetchConfig(const Caller& caller, const Message& message);

    /// Tells this server's subscribers, and the other servers on the database.
    void TreeChanged(const TreePath& written);
    void CollectionChanged(const TreePath& collection);
    void TellTree(const TreePath& written);
    void TellCollection(const TreePath& collection);
    void HearOthers();
    Json Snapshot(const TreePath& collection);
    void CheckSubscriptionRoom(PeerId peer) const;
    void Forget(PeerId peer);

    Server& server;
    BackendConfig config;
    std::unique_ptr<md::Database> db;
    JsonTree tree;
    Documents documents;
    AccessRules rules;
    std::unique_ptr<AccountService> accounts;
    std::unique_ptr<GameFunctions> games;
    std::map<std::string, Function> functions;
    std::vector<Subscription> subscriptions;  // in the order they were made
    std::vector<Listener> listeners;
};

}  // namespace md
