#include "server/backend/Backend.h"

#include <charconv>
#include <chrono>
#include <ctime>

#include <fmt/format.h>

#include "base/Log.h"
#include "net/BodyReader.h"
#include "server/Accounts.h"

namespace md {

namespace {

constexpr size_t MaxSubscriptionsPerPeer = 64;

std::unique_ptr<SqliteDatabase> OpenDatabase(const std::filesystem::path& file) {
    auto db = std::make_unique<SqliteDatabase>(file.empty() ? std::filesystem::path(":memory:") : file);
    if (!file.empty()) db->Execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL");
    return db;
}

int64_t SystemMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

Backend::Backend(Server& server, const BackendConfig& config)
    : server(server), config(config), db(OpenDatabase(config.database)), tree(*db), documents(*db) {
    server.GetAccounts().UseDatabase(*db);
    On("db.read", &Backend::Read);
    On("db.set", &Backend::Write);
    On("db.merge", &Backend::Write);
    On("db.remove", &Backend::Write);
    On("db.subscribe", &Backend::Subscribe);
    On("db.unsubscribe", &Backend::Unsubscribe);
    On("docs.list", &Backend::ListDocuments);
    On("docs.set", &Backend::WriteDocument);
    On("docs.add", &Backend::WriteDocument);
    On("docs.remove", &Backend::WriteDocument);
    On("docs.listen", &Backend::Listen);
    On("docs.unlisten", &Backend::Unsubscribe);
    On("fn.call", &Backend::CallFunction);
    On("config.fetch", &Backend::FetchConfig);
    server.OnDisconnect([this](PeerId peer) { Forget(peer); });

    Define("GetUserID", [](const Caller& caller, const Json&) -> Json {
        int64_t id = 0;
        auto [end, error] = std::from_chars(caller.userId.data(), caller.userId.data() + caller.userId.size(), id);
        if (error != std::errc() || end != caller.userId.data() + caller.userId.size())
            throw Refusal("this account has no numeric user id");
        return id;
    });
    Define("GetTime", [this](const Caller&, const Json&) -> Json { return TimeText(); });
}

Backend::~Backend() = default;

void Backend::Define(std::string name, Function function) { functions[std::move(name)] = std::move(function); }

std::string Backend::TimeText() const {
    int64_t millis = config.calendarMillis ? config.calendarMillis() : SystemMillis();
    std::time_t seconds = static_cast<std::time_t>(millis / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{}/{}/{}/{}/{}/{}", utc.tm_mday, utc.tm_mon + 1, utc.tm_year + 1900, utc.tm_hour, utc.tm_min,
                       utc.tm_sec);
}

void Backend::On(std::string type, void (Backend::*handler)(const Caller&, const Message&)) {
    server.On(std::move(type), [this, handler](PeerId peer, const Message& message) {
        auto userId = server.GetAccounts().UserOfToken(BodyReader(message).String("token", FieldLimits::Text));
        if (!userId) {
            server.Reply(peer, message, "backend.error", {{"code", "unauthenticated"}, {"message", "unknown token"}});
            return;
        }
        try {
            (this->*handler)(Caller{peer, *userId}, message);
        } catch (const Refusal& refused) {
            server.Reply(peer, message, "backend.error", {{"code", "refused"}, {"message", refused.what()}});
        }
    });
}

bool Backend::Allowed(const Caller& caller, Access access, const TreePath& path) const {
    return !caller.userId.empty();
}

void Backend::Require(const Caller& caller, Access access, const TreePath& path) const {
    if (!Allowed(caller, access, path)) throw Refusal(fmt::format("no access to \"{}\"", JoinPath(path)));
}

void Backend::Read(const Caller& caller, const Message& message) {
    TreePath path = ReadPath(message, "path");
    Require(caller, Access::Read, path);
    server.Reply(caller.peer, message, "db.value", {{"value", tree.Read(path)}});
}

void Backend::Write(const Caller& caller, const Message& message) {
    TreePath path = ReadPath(message, "path");
    Require(caller, Access::Write, path);
    const Json& value = message.body.contains("value") ? message.body["value"] : Json(nullptr);
    if (message.type == "db.set")
        tree.Set(path, value);
    else if (message.type == "db.merge")
        tree.Merge(path, value);
    else
        tree.Remove(path);
    server.Reply(caller.peer, message, "db.done");
    TreeChanged(path);
}

void Backend::Subscribe(const Caller& caller, const Message& message) {
    TreePath path = ReadPath(message, "path");
    Require(caller, Access::Read, path);
    CheckSubscriptionRoom(caller.peer);
    Json value = tree.Read(path);
    subscriptions.push_back({caller.peer, message.id, path, value});
    server.Reply(caller.peer, message, "db.value", {{"value", value}});
}

void Backend::CheckSubscriptionRoom(PeerId peer) const {
    size_t held = 0;
    for (const Subscription& subscription : subscriptions) held += subscription.peer == peer;
    for (const Listener& listener : listeners) held += listener.peer == peer;
    if (held >= MaxSubscriptionsPerPeer) throw Refusal("too many subscriptions");
}

void Backend::Unsubscribe(const Caller& caller, const Message& message) {
    int64_t id = BodyReader(message).Int("subscription", 0, INT64_MAX);
    std::erase_if(subscriptions, [&](auto& entry) { return entry.peer == caller.peer && entry.id == id; });
    std::erase_if(listeners, [&](auto& entry) { return entry.peer == caller.peer && entry.id == id; });
    server.Reply(caller.peer, message, "db.done");
}

void Backend::TreeChanged(const TreePath& written) {
    for (Subscription& subscription : subscriptions) {
        if (!IsWithin(subscription.path, written) && !IsWithin(written, subscription.path)) continue;
        Json value = tree.Read(subscription.path);
        if (value == subscription.last) continue;
        subscription.last = value;
        server.Send(subscription.peer, {"db.changed", 0, {{"subscription", subscription.id}, {"value", value}}});
    }
}

Json Backend::Snapshot(const TreePath& collection) {
    Json snapshot = Json::object();
    for (auto& [id, fields] : documents.List(collection)) snapshot[id] = std::move(fields);
    return snapshot;
}

void Backend::ListDocuments(const Caller& caller, const Message& message) {
    TreePath collection = ReadPath(message, "collection");
    Require(caller, Access::Read, collection);
    server.Reply(caller.peer, message, "docs.snapshot", {{"documents", Snapshot(collection)}});
}

void Backend::WriteDocument(const Caller& caller, const Message& message) {
    BodyReader body(message);
    TreePath collection = ReadPath(message, "collection");
    Require(caller, Access::Write, collection);
    Json answer = Json::object();
    if (message.type == "docs.add") {
        answer["id"] = documents.Add(collection, message.body.value("fields", Json()));
    } else {
        std::string id = body.String("id", TreeLimits::SegmentLength + 1);
        if (message.type == "docs.set")
            documents.Set(collection, id, message.body.value("fields", Json()));
        else
            documents.Remove(collection, id);
    }
    server.Reply(caller.peer, message, "docs.done", answer);
    CollectionChanged(collection);
}

void Backend::Listen(const Caller& caller, const Message& message) {
    TreePath collection = ReadPath(message, "collection");
    Require(caller, Access::Read, collection);
    CheckSubscriptionRoom(caller.peer);
    listeners.push_back({caller.peer, message.id, collection});
    server.Reply(caller.peer, message, "docs.snapshot", {{"documents", Snapshot(collection)}});
}

void Backend::CollectionChanged(const TreePath& collection) {
    Json snapshot;
    for (const Listener& listener : listeners) {
        if (listener.collection != collection) continue;
        if (snapshot.is_null()) snapshot = Snapshot(collection);
        server.Send(listener.peer, {"docs.changed", 0, {{"subscription", listener.id}, {"documents", snapshot}}});
    }
}

void Backend::CallFunction(const Caller& caller, const Message& message) {
    std::string name = BodyReader(message).String("name");
    auto function = functions.find(name);
    if (function == functions.end()) throw Refusal(fmt::format("no function \"{}\"", name));
    Json argument = message.body.value("argument", Json());
    server.Reply(caller.peer, message, "fn.result", {{"value", function->second(caller, argument)}});
}

void Backend::FetchConfig(const Caller& caller, const Message& message) {
    server.Reply(caller.peer, message, "config.values", {{"values", config.remoteConfig}});
}

void Backend::Forget(PeerId peer) {
    std::erase_if(subscriptions, [&](auto& entry) { return entry.peer == peer; });
    std::erase_if(listeners, [&](auto& entry) { return entry.peer == peer; });
}

}  // namespace md
