/*
 * Carries requests for data, functions, configuration and accounts over a single link to a
 * backend, and keeps subscriptions alive from one link to the next. A request from Start sits in
 * waiting until the sign-in is answered, then moves to sent under its message id, and its task is
 * finished with a value or an error. OnFrameStart drives the rest: it reads answers, notices a
 * lost link, redials, expires late requests and runs the deliveries last. A subscription has a
 * lasting id for the caller and a server id that is 0 whenever the current link does not have it.
 */
#include "engine/online/backend/BackendClient.h"

#include <fmt/format.h>

#include "base/Log.h"
#include "engine/online/EmbeddedServer.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Guard.h"
#include "net/BodyReader.h"

namespace md {

namespace {

constexpr double RedialSeconds = 3;  // a server that could not be reached is not asked again sooner

}  // namespace

BackendClient::BackendClient(App& app) : app(app), deliveries(std::make_shared<BackendDeliveries>()) {
    app.Get<EmbeddedServer>();  // made first, so that the server reads its links before this client does
}

BackendClient::~BackendClient() = default;

// Deadlines and the redial time are all measured on this clock.
double BackendClient::Now() const { return app.GetPlatform().RealSeconds(); }

BackendTask BackendClient::Start(std::string type, Json body, std::string answerKey, const BackendPath* path,
                                 SubscriptionId subscription) {
    BackendTask task = BackendTask::Make(deliveries);
    // Calls without a path pass null and skip the check. A refused path finishes the task at once,
    // and nothing is sent.
    if (const std::optional<std::string>* problem = path ? &path->Problem() : nullptr;
        problem && problem->has_value()) {
        std::string error = fmt::format("path \"{}\" is refused: {}", path->Text(), problem->value());
        Log::Warn("backend: {}: {}", type, error);
        task.Finish({false, nullptr, error, "refused"});
        return task;
    }
    // The deadline counts from here, so time spent waiting for the sign-in uses up the same
    // timeout.
    Request request{std::move(type), std::move(body), task, Now() + timeout, std::move(answerKey), subscription};
    if (SignedIn() && link && link->IsOpen()) {
        Send(nextId++, request);
    } else {
        // Queued before connecting, because Connect fails everything in the queue when there is no
        // link to be had.
        waiting.push_back(std::move(request));
        Connect();
    }
    return task;
}

void BackendClient::Connect() {
    if (link && link->IsOpen()) return;  // signing in
    link.reset();
    if (Now() >= nextDial) {
        // Set before the attempt, so a failed dial counts too. After a dial at 10.0 the next is
        // allowed at 13.0; a request at 11.5 with no link fails at once without dialing.
        nextDial = Now() + RedialSeconds;
        link = dialer ? dialer() : app.Get<EmbeddedServer>().Dial();
    }
    if (!link) {
        // Only requests are failed here. Subscriptions stay in their table, and OnFrameStart dials
        // again for them.
        while (!waiting.empty()) {
            Request request = std::move(waiting.front());
            waiting.pop_front();
            Fail(request, "the backend cannot be reached");
        }
        return;
    }
    // Remembered so that Answer can tell the reply to the sign-in from replies to requests.
    authId = nextId++;
    link->Send({"auth.installation", authId, {{"installation", app.GetPlatform().DeviceId()}}});
}

void BackendClient::Send(int64_t id, Request& request) {
    // Added on sending, not in Start, since a request that waited was made before this token
    // existed.
    request.body["token"] = token;
    link->Send({request.type, id, request.body});
    // The request is moved away, so the caller's object must not be used after this call.
    sent.emplace(id, std::move(request));
}

void BackendClient::SendReady() {
    while (!waiting.empty()) {
        Request request = std::move(waiting.front());
        waiting.pop_front();
        Send(nextId++, request);
    }
    for (auto& [id, subscription] : subscriptions) {
        // Those already sent on this link are skipped, so this can be called after each new
        // subscription without repeating the older ones.
        if (subscription.serverId != 0) continue;
        // One number serves as the message id of the request and as the id the server later puts
        // in its change messages.
        subscription.serverId = nextId++;
        Request request{subscription.type,
                        subscription.body,
                        BackendTask::Make(deliveries),
                        Now() + timeout,
                        subscription.type == "db.subscribe" ? "value" : "documents",
                        id};
        // The request carries the lasting id, so the first answer reaches the listener with the
        // current value, and a failure can reset the subscription.
        Send(subscription.serverId, request);
    }
}

void BackendClient::OnFrameStart() {
    if (link) {
        // Read before the closed test, so answers that came in ahead of the close still reach
        // their requests.
        Receive();
        if (link && !link->IsOpen()) Lost(link->CloseReason());
    }
    // Only subscriptions make the client redial by itself; without them the next request or
    // session does it.
    if (!link && !subscriptions.empty() && Now() >= nextDial) Connect();
    ExpireRequests();
    // Last, after the steps above that can finish tasks.
    deliveries->Run();
}

void BackendClient::Receive() {
    for (const Message& message : link->Receive()) {
        try {
            Answer(message);
        } catch (const MessageError& error) {
            Log::Warn("backend: {}", error.what());
            // Only closes the link. OnFrameStart then sees it closed and lets Lost clean up with
            // this reason.
            link->Close(error.what());
            return;
        }
        // Answer drops the link when the sign-in is refused. The rest of the batch belonged to
        // that link, and the handler above would use a null pointer.
        if (!link) return;
    }
}

void BackendClient::Answer(const Message& message) {
    BodyReader body(message);
    // Zero means that no sign-in is pending, so a message with id 0 must not match it.
    if (message.id != 0 && message.id == authId) {
        authId = 0;
        // Lost fails what was sent but leaves the waiting queue, whose requests stay until another
        // link signs in or their deadline passes.
        if (message.type != "auth.token") return Lost("the sign-in was refused");
        token = body.String("token", FieldLimits::Text);
        userId = body.String("userId");
        // Handled before what waits, since the server answers a link's requests in order.
        if (!session.empty()) SendRestore();
        SendReady();
        return;
    }
    if (message.type == "db.changed" || message.type == "docs.changed") {
        int64_t serverId = body.Int("subscription", 1, INT64_MAX);
        // No match means the change crossed an Unsubscribe or belongs to an earlier link; it is
        // ignored.
        for (auto& [id, subscription] : subscriptions)
            if (subscription.serverId == serverId) {
                Json value = message.body.value(message.type == "db.changed" ? "value" : "documents", Json());
                Listener& listener = subscription.listener;
                if (listener) Guarded([] { return std::string("backend listener"); }, [&] { listener(value); });
                break;
            }
        return;
    }
    auto found = sent.find(message.id);
    if (found == sent.end()) return;  // an answer after its request timed out
    Request request = std::move(found->second);
    sent.erase(found);
    if (message.type == "backend.error")
        return Fail(request, body.String("message", FieldLimits::Text, "refused"),
                    body.String("code", FieldLimits::Name, "refused"));
    // An empty key gives null, "*" the whole body, and any other key that field, or null if it is
    // absent. Read, for instance, uses "value".
    Json value = request.answerKey.empty()  ? Json()
                 : request.answerKey == "*" ? message.body
                                            : message.body.value(request.answerKey, Json());
    if (request.subscription != 0) {
        // Looked up again because the caller may have unsubscribed while the answer was under way.
        auto subscription = subscriptions.find(request.subscription);
        if (subscription != subscriptions.end())
            Guarded([] { return std::string("backend listener"); }, [&] { subscription->second.listener(value); });
    }
    request.task.Finish({true, std::move(value), "", ""});
}

void BackendClient::Fail(Request& request, const std::string& error, const std::string& code) {
    Log::Warn("backend: {} failed: {}", request.type, error);
    if (request.subscription != 0) {
        auto subscription = subscriptions.find(request.subscription);
        // Marks it as not subscribed, so the next SendReady tries again.
        if (subscription != subscriptions.end()) subscription->second.serverId = 0;
    }
    request.task.Finish({false, nullptr, error, code});
}

void BackendClient::Lost(const std::string& reason) {
    Log::Info("backend: the link closed: {}", reason);
    link.reset();
    // The token came from this link's sign-in; the next link gets its own.
    token.clear();
    authId = 0;
    std::map<int64_t, Request> lost;
    // The table is emptied before the first failure is reported. These requests are not sent
    // again, since the client cannot tell whether the server already carried them out.
    lost.swap(sent);
    for (auto& [id, request] : lost) Fail(request, "the link closed: " + reason);
    // Fail resets only subscriptions whose request was still open; this covers those already
    // answered.
    for (auto& [id, subscription] : subscriptions) subscription.serverId = 0;
}

void BackendClient::ExpireRequests() {
    double now = Now();
    std::string error = fmt::format("no answer within {} s", timeout);
    bool signInLate = false;
    for (auto entry = waiting.begin(); entry != waiting.end();) {
        if (entry->deadline > now) {
            ++entry;
            continue;
        }
        Request request = std::move(*entry);
        entry = waiting.erase(entry);
        // A request still waiting at its deadline means the sign-in did not finish in time.
        signInLate = true;
        Fail(request, error);
    }
    // A server that never answers the sign-in is given up on, so that a later request dials again.
    if (signInLate && authId != 0 && link) {
        link->Close("no answer to the sign-in");
        link.reset();
        authId = 0;
    }
    for (auto entry = sent.begin(); entry != sent.end();) {
        if (entry->second.deadline > now) {
            ++entry;
            continue;
        }
        Request request = std::move(entry->second);
        // Once removed here, a late answer finds no entry in Answer and is dropped.
        entry = sent.erase(entry);
        Fail(request, error);
    }
}

BackendTask BackendClient::Read(const BackendPath& path) {
    return Start("db.read", {{"path", path.ToJson()}}, "value", &path);
}

BackendTask BackendClient::Set(const BackendPath& path, Json value) {
    return Start("db.set", {{"path", path.ToJson()}, {"value", std::move(value)}}, "", &path);
}

BackendTask BackendClient::Merge(const BackendPath& path, Json children) {
    return Start("db.merge", {{"path", path.ToJson()}, {"value", std::move(children)}}, "", &path);
}

BackendTask BackendClient::Remove(const BackendPath& path) {
    return Start("db.remove", {{"path", path.ToJson()}}, "", &path);
}

BackendTask BackendClient::ListDocuments(const BackendPath& collection) {
    return Start("docs.list", {{"collection", collection.ToJson()}}, "documents", &collection);
}

BackendTask BackendClient::SetDocument(const BackendPath& collection, const std::string& id, Json fields) {
    BackendPath document = collection.Child(id);
    // The id is checked as part of a path. If that path has a problem, Start is called only to
    // make the refusal, so the empty body is never sent.
    if (document.Problem()) return Start("docs.set", {}, "", &document);
    return Start("docs.set", {{"collection", collection.ToJson()}, {"id", id}, {"fields", std::move(fields)}}, "",
                 &collection);
}

BackendTask BackendClient::AddDocument(const BackendPath& collection, Json fields) {
    // The caller learns the new document's id from the answer, as it does not choose one.
    return Start("docs.add", {{"collection", collection.ToJson()}, {"fields", std::move(fields)}}, "id", &collection);
}

BackendTask BackendClient::RemoveDocument(const BackendPath& collection, const std::string& id) {
    BackendPath document = collection.Child(id);
    if (document.Problem()) return Start("docs.remove", {}, "", &document);
    return Start("docs.remove", {{"collection", collection.ToJson()}, {"id", id}}, "", &collection);
}

BackendTask BackendClient::Call(const std::string& function, Json argument) {
    return Start("fn.call", {{"name", function}, {"argument", std::move(argument)}}, "value");
}

BackendTask BackendClient::FetchConfig() { return Start("config.fetch", Json::object(), "values"); }

// Takes the whole answer body as the result, where the calls above pick one field or none.
BackendTask BackendClient::Account(const std::string& type, Json body) { return Start(type, std::move(body), "*"); }

void BackendClient::SetSession(std::string value, std::function<void(const BackendResult&)> restored) {
    // Kept after use, because Answer restores it on each new sign-in. The callback can therefore
    // run more than once.
    session = std::move(value);
    sessionRestored = std::move(restored);
    // An empty value only forgets the session; the server is not told.
    if (session.empty()) return;
    if (SignedIn() && link && link->IsOpen())
        SendRestore();
    else
        Connect();
}

// Sent directly and not through Start, so it cannot end up in the queue behind other requests.
// Callers must already be signed in on an open link.
void BackendClient::SendRestore() {
    Request restore{"account.restore", {{"session", session}}, BackendTask::Make(deliveries), Now() + timeout, "*"};
    if (sessionRestored) restore.task.Then(sessionRestored);
    Send(nextId++, restore);
}

BackendClient::SubscriptionId BackendClient::Subscribe(const BackendPath& path, Listener listener) {
    if (const auto& problem = path.Problem()) {
        Log::Warn("backend: no subscription to \"{}\": {}", path.Text(), problem.value());
        return 0;
    }
    SubscriptionId id = nextSubscription++;
    // The server id of 0 marks it as still to be sent, and SendReady picks it up now or after the
    // sign-in. The 0 returned above for a refused path is also what a request without a
    // subscription carries.
    subscriptions[id] = {"db.subscribe", {{"path", path.ToJson()}}, std::move(listener), 0};
    if (SignedIn() && link && link->IsOpen())
        SendReady();
    else
        Connect();
    return id;
}

// Works as Subscribe does, but for a collection: the message type stored here later selects the
// answer field and the matching cancel message.
BackendClient::SubscriptionId BackendClient::Listen(const BackendPath& collection, Listener listener) {
    if (const auto& problem = collection.Problem()) {
        Log::Warn("backend: no listener on \"{}\": {}", collection.Text(), problem.value());
        return 0;
    }
    SubscriptionId id = nextSubscription++;
    subscriptions[id] = {"docs.listen", {{"collection", collection.ToJson()}}, std::move(listener), 0};
    if (SignedIn() && link && link->IsOpen())
        SendReady();
    else
        Connect();
    return id;
}

void BackendClient::Unsubscribe(SubscriptionId id) {
    auto found = subscriptions.find(id);
    if (found == subscriptions.end()) return;
    // The server is told only if it has the subscription on this link. The message is not entered
    // in sent, so an answer to it is ignored.
    if (found->second.serverId != 0 && SignedIn() && link && link->IsOpen())
        link->Send({found->second.type == "db.subscribe" ? "db.unsubscribe" : "docs.unlisten",
                    nextId++,
                    {{"token", token}, {"subscription", found->second.serverId}}});
    subscriptions.erase(found);
}

}  // namespace md
