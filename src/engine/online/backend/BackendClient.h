// The engine's client of the backend: the JSON tree, the document store, the callable
// functions and remote configuration. Each operation returns a BackendTask at once; answers
// are read at the start of a frame and their continuations run there. Nothing waits: a backend
// that cannot be reached or never answers makes each request fail at its time-out while the
// frames go on. The client signs in with the installation's id and sends the token it was
// given with every request.
//
//     auto& backend = app.Get<BackendClient>();
//     backend.Call("GetTime").Then([](const BackendResult& result) { ... });
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/online/backend/BackendPath.h"
#include "engine/online/backend/BackendTask.h"
#include "engine/scene/App.h"
#include "net/Link.h"

namespace md {

class BackendClient : public Service {
public:
    using Dialer = std::function<std::shared_ptr<Link>()>;
    using Listener = std::function<void(const Json&)>;
    using SubscriptionId = int64_t;

    explicit BackendClient(App& app);
    ~BackendClient() override;

    /// How to reach the server; by default the game's own (EmbeddedServer).
    void SetDialer(Dialer value) { dialer = std::move(value); }
    /// Seconds a request may take, from when it is made, before it fails.
    void SetTimeout(double seconds) { timeout = seconds; }
    double Timeout() const { return timeout; }
    /// The user id the server gave this installation; empty until signed in.
    const std::string& UserId() const { return userId; }
    bool SignedIn() const { return !token.empty(); }

    // The JSON tree.
    BackendTask Read(const BackendPath& path);
    BackendTask Set(const BackendPath& path, Json value);
    /// Sets each member of an object under path, keeping the other children.
    BackendTask Merge(const BackendPath& path, Json children);
    BackendTask Remove(const BackendPath& path);
    /// Calls listener with the node's value now and whenever it changes.
    SubscriptionId Subscribe(const BackendPath& path, Listener listener);

    // Documents.
    BackendTask ListDocuments(const BackendPath& collection);
    BackendTask SetDocument(const BackendPath& collection, const std::string& id, Json fields);
    /// Answers the new document's id.
    BackendTask AddDocument(const BackendPath& collection, Json fields);
    BackendTask RemoveDocument(const BackendPath& collection, const std::string& id);
    /// Calls listener with every document of the collection by id, now and after each change.
    SubscriptionId Listen(const BackendPath& collection, Listener listener);

    void Unsubscribe(SubscriptionId id);

    // Functions and configuration.
    BackendTask Call(const std::string& function, Json argument = nullptr);
    /// A request of the account service ("account.signIn" and the others of docs/protocol.md);
    /// the task's value is the whole answer.
    BackendTask Account(const std::string& type, Json body = Json::object());
    /// The session token of a signed-in account, restored first on every new link so that the
    /// sign-in outlives the link; empty for none. `restored` hears how each restore ended.
    void SetSession(std::string value, std::function<void(const BackendResult&)> restored = {});
    /// Answers the remote configuration as an object of key to value.
    BackendTask FetchConfig();

    void OnFrameStart() override;

private:
    struct Request {
        std::string type;
        Json body;
        BackendTask task;
        double deadline;
        std::string answerKey;  // the member of the answer's body that is the task's value
        SubscriptionId subscription = 0;
    };
    struct Subscription {
        std::string type;  // db.subscribe or docs.listen
        Json body;
        Listener listener;
        int64_t serverId = 0;  // the request id the server knows it by; 0 while not placed
    };

    BackendTask Start(std::string type, Json body, std::string answerKey, const BackendPath* path = nullptr,
                      SubscriptionId subscription = 0);
    void Connect();
    void SendReady();
    void SendRestore();
    void Send(int64_t id, Request& request);
    void Receive();
    void Answer(const Message& message);
    void Lost(const std::string& reason);
    void Fail(Request& request, const std::string& error, const std::string& code = BackendResult::Unreachable);
    void ExpireRequests();
    double Now() const;

    App& app;
    Dialer dialer;
    std::shared_ptr<Link> link;
    std::shared_ptr<BackendDeliveries> deliveries;
    double timeout = 10;
    double nextDial = 0;
    std::string token, userId;
    std::string session;
    std::function<void(const BackendResult&)> sessionRestored;
    int64_t nextId = 1;
    int64_t authId = 0;
    std::deque<Request> waiting;      // made before the client signed in, in order
    std::map<int64_t, Request> sent;  // by request id
    std::map<SubscriptionId, Subscription> subscriptions;
    SubscriptionId nextSubscription = 1;
};

}  // namespace md
