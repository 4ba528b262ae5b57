/*
 * Answers clients' messages about the tree, the document collections, named functions and the
 * remote config. Serve turns a message's token into a Caller and a thrown Refusal into an error
 * reply, so a handler simply throws to refuse. Handlers that read or write the tree or the
 * documents ask the access rules first. After a write they reply, tell the subscribers on this
 * server and notify the other servers through the database. Tick takes in the notices of those
 * servers and passes them to the subscribers here.
 */
#include "server/backend/Backend.h"

#include <charconv>
#include <chrono>
#include <ctime>

#include <fmt/format.h>

#include "base/Log.h"
#include "net/BodyReader.h"
#include "server/Accounts.h"
#include "server/accounts/AccountService.h"
#include "server/backend/GameFunctions.h"

namespace md {

namespace {

// Tree subscriptions and collection listeners of a link count together.
constexpr size_t MaxSubscriptionsPerPeer = 64;

// What a server tells the others on a shared database: the path of a node or a collection.
constexpr const char* TreeChannel = "md_tree";
constexpr const char* DocumentChannel = "md_documents";

std::unique_ptr<Database> OpenDatabase(const BackendConfig& config) {
    if (config.postgres.empty()) return OpenSqlite(config.database);
    auto db = OpenPostgres(config.postgres);
    // Only the PostgreSQL database is told to listen, as it is the one that several servers may
    // share.
    db->Listen(TreeChannel);
    db->Listen(DocumentChannel);
    return db;
}

int64_t SystemMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

Backend::Backend(Server& server, const BackendConfig& config)
    : server(server), config(config), db(OpenDatabase(config)), tree(*db), documents(*db), rules(tree) {
    server.GetAccounts().UseDatabase(*db);
    // AccountService keeps a reference to its config, so it is given the member and not the
    // constructor's parameter of the same name.
    accounts = std::make_unique<AccountService>(server, *this, this->config);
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
        // The whole text must be a number: from_chars stops at the "a" of "12a" without an error,
        // so the end is checked as well.
        if (error != std::errc() || end != caller.userId.data() + caller.userId.size())
            throw Refusal("this account has no numeric user id");
        return id;
    });
    Define("GetTime", [this](const Caller&, const Json&) -> Json { return TimeText(); });
    games = std::make_unique<GameFunctions>(*this);
}

Backend::~Backend() = default;

void Backend::Define(std::string name, Function function) { functions[std::move(name)] = std::move(function); }

// A calendarMillis set in the config replaces the system clock for everything that takes its time
// from here.
int64_t Backend::NowMillis() const { return config.calendarMillis ? config.calendarMillis() : SystemMillis(); }

std::string Backend::TimeText() const { return TimeText(NowMillis()); }

// Day, month, year, hour, minute and second in UTC, without leading zeros: 61'000 gives
// "1/1/1970/0/1/1". The month in tm counts from 0 and the year from 1900, hence the additions.
std::string Backend::TimeText(int64_t millis) {
    std::time_t seconds = static_cast<std::time_t>(millis / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{}/{}/{}/{}/{}/{}", utc.tm_mday, utc.tm_mon + 1, utc.tm_year + 1900, utc.tm_hour, utc.tm_min,
                       utc.tm_sec);
}

// The token is looked up and the link's account asked for on each message, so a sign-in or
// sign-out counts from the next message on. Only a Refusal becomes a reply here; other exceptions
// pass through.
void Backend::Serve(std::string type, Handler handler) {
    server.On(std::move(type), [this, handler = std::move(handler)](PeerId peer, const Message& message) {
        auto userId = server.GetAccounts().UserOfToken(BodyReader(message).String("token", FieldLimits::Text));
        if (!userId) {
            server.Reply(peer, message, "backend.error", {{"code", "unauthenticated"}, {"message", "unknown token"}});
            return;
        }
        try {
            handler(Caller{peer, *userId, accounts->KeyOfPeer(peer)}, message);
        } catch (const Refusal& refused) {
            server.Reply(peer, message, "backend.error", {{"code", refused.Code()}, {"message", refused.what()}});
        }
    });
}

void Backend::On(std::string type, void (Backend::*handler)(const Caller&, const Message&)) {
    Serve(std::move(type),
          [this, handler](const Caller& caller, const Message& message) { (this->*handler)(caller, message); });
}

void Backend::Require(const std::optional<std::string>& problem, const TreePath& path) {
    if (problem) throw Refusal(fmt::format("no access to \"{}\": {}", JoinPath(path), *problem));
}

void Backend::Read(const Caller& caller, const Message& message) {
    TreePath path = ReadPath(message, "path");
    Require(rules.ReadProblem(caller.Who(), path), path);
    server.Reply(caller.peer, message, "db.value", {{"value", tree.Read(path)}});
}

// Whether a write to a board must be skipped because the stored score is at least as good. With
// 500 stored, 400 and 500 are skipped and 501 is written; an equal score therefore does not update
// the name or skin either. Call it after the rules have passed the value, since it relies on a
// score entry being an object.
bool Backend::KeepsStoredScore(const TreePath& path, const Json& value) {
    if (path.size() != 4 || path[0] != "leaderboard" || path[2] != "players") return false;
    Json stored = tree.Read(path);
    auto score = stored.is_object() ? stored.find("score") : stored.end();
    return score != stored.end() && score->is_number_integer() &&
           score->get<int64_t>() >= value.value("score", int64_t{0});
}

void Backend::Write(const Caller& caller, const Message& message) {
    TreePath path = ReadPath(message, "path");
    // A set without a value reads as null and so removes the node, under the same rules as
    // db.remove.
    Json value = message.type == "db.remove" ? Json(nullptr) : message.body.value("value", Json(nullptr));
    Identity who = caller.Who();
    if (message.type == "db.merge") {
        if (!value.is_object()) throw Refusal("a merge takes an object");
        Json kept = Json::object();
        for (auto& [key, child] : value.items()) {
            if (auto problem = SegmentProblem(key)) throw Refusal("a key of the value is " + *problem);
            TreePath childPath = path;
            childPath.push_back(key);
            // Throws before anything is merged, so one refused child leaves the whole merge
            // undone.
            Require(rules.WriteProblem(who, childPath, child), childPath);
            // A board keeps each device's best score, whatever a device that forgot it sends.
            if (!KeepsStoredScore(childPath, child)) kept[key] = child;
        }
        if (!kept.empty()) tree.Merge(path, kept);
    } else {
        Require(rules.WriteProblem(who, path, value), path);
        if (!KeepsStoredScore(path, value)) tree.Set(path, value);
    }
    // Sent before the subscribers are told, so a writer that also subscribes to the node gets
    // db.done first and db.changed after it. A skipped score is answered with db.done too.
    server.Reply(caller.peer, message, "db.done");
    TreeChanged(path);
}

// Drops the subscriptions that a link may no longer read under its present account. Needed because
// the rules are asked only when subscribing, and TellTree sends without asking again. Listeners
// are left alone, as ListenProblem does not depend on the caller.
void Backend::AccessChanged(PeerId peer) {
    std::string account = accounts->KeyOfPeer(peer);
    auto lost = [&](PeerId owner, const std::string& userId, const TreePath& path) {
        // The user id comes from the subscription and not from the link, because each message
        // brings its own token.
        return owner == peer && rules.ReadProblem({userId, account}, path).has_value();
    };
    for (auto entry = subscriptions.begin(); entry != subscriptions.end();)
        entry = lost(entry->peer, entry->userId, entry->path) ? subscriptions.erase(entry) : entry + 1;
}

void Backend::Tick() {
    HearOthers();
    games->Tick();
}

// Uses the Tell methods and not the Changed ones: those notify the database again, and servers
// would pass one change back and forth without end.
void Backend::HearOthers() {
    for (const md::Database::Notification& heard : db->Notifications()) {
        TreePath path = SplitPath(heard.payload);
        if (heard.channel == TreeChannel)
            TellTree(path);
        else if (heard.channel == DocumentChannel)
            TellCollection(path);
    }
}

void Backend::Subscribe(const Caller& caller, const Message& message) {
    TreePath path = ReadPath(message, "path");
    Require(rules.ReadProblem(caller.Who(), path), path);
    CheckSubscriptionRoom(caller.peer);
    Json value = tree.Read(path);
    // The id of the subscribing message becomes the subscription's id, which db.changed carries
    // and db.unsubscribe names. The value is kept so that TellTree can see whether it has changed
    // since.
    subscriptions.push_back({caller.peer, message.id, path, value, caller.userId});
    server.Reply(caller.peer, message, "db.value", {{"value", value}});
}

// Must run before the entry is added: with 64 held, the next is refused.
void Backend::CheckSubscriptionRoom(PeerId peer) const {
    size_t held = 0;
    for (const Subscription& subscription : subscriptions) held += subscription.peer == peer;
    for (const Listener& listener : listeners) held += listener.peer == peer;
    if (held >= MaxSubscriptionsPerPeer) throw Refusal("too many subscriptions");
}

// Serves both db.unsubscribe and docs.unlisten, so it searches both lists. Ids are chosen by
// clients and may repeat between links, hence the test of the peer. An id that matches nothing is
// still answered with db.done.
void Backend::Unsubscribe(const Caller& caller, const Message& message) {
    int64_t id = BodyReader(message).Int("subscription", 0, INT64_MAX);
    std::erase_if(subscriptions, [&](auto& entry) { return entry.peer == caller.peer && entry.id == id; });
    std::erase_if(listeners, [&](auto& entry) { return entry.peer == caller.peer && entry.id == id; });
    server.Reply(caller.peer, message, "db.done");
}

void Backend::TreeChanged(const TreePath& written) {
    TellTree(written);
    db->Notify(TreeChannel, JoinPath(written));
}

void Backend::TellTree(const TreePath& written) {
    for (Subscription& subscription : subscriptions) {
        // A write touches a subscription in either direction: setting player/7 changes what
        // player/7/playerData holds, and setting player/7/playerData changes player/7.
        if (!IsWithin(subscription.path, written) && !IsWithin(written, subscription.path)) continue;
        Json value = tree.Read(subscription.path);
        // Nothing is sent when the value is as last sent, for instance after a skipped score or a
        // notice of a change already told.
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
    Require(rules.ListenProblem(caller.Who(), collection), collection);
    server.Reply(caller.peer, message, "docs.snapshot", {{"documents", Snapshot(collection)}});
}

void Backend::WriteDocument(const Caller& caller, const Message& message) {
    BodyReader body(message);
    TreePath collection = ReadPath(message, "collection");
    Require(rules.DocumentWriteProblem(caller.Who(), collection), collection);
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
    Require(rules.ListenProblem(caller.Who(), collection), collection);
    CheckSubscriptionRoom(caller.peer);
    listeners.push_back({caller.peer, message.id, collection});
    server.Reply(caller.peer, message, "docs.snapshot", {{"documents", Snapshot(collection)}});
}

void Backend::CollectionChanged(const TreePath& collection) {
    TellCollection(collection);
    db->Notify(DocumentChannel, JoinPath(collection));
}

void Backend::TellCollection(const TreePath& collection) {
    // Null means not read yet. Snapshot gives an object even for an empty collection, so the
    // documents are read at most once, and not at all when nobody listens.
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
    // A call without an argument passes null to the function. A Refusal thrown by the function
    // reaches the client through Serve.
    Json argument = message.body.value("argument", Json());
    server.Reply(caller.peer, message, "fn.result", {{"value", function->second(caller, argument)}});
}

void Backend::FetchConfig(const Caller& caller, const Message& message) {
    server.Reply(caller.peer, message, "config.values", {{"values", config.remoteConfig}});
}

// Runs when a link closes; without it later changes would still be sent to that peer, and its
// entries would stay in the lists.
void Backend::Forget(PeerId peer) {
    std::erase_if(subscriptions, [&](auto& entry) { return entry.peer == peer; });
    std::erase_if(listeners, [&](auto& entry) { return entry.peer == peer; });
}

}  // namespace md
