// The players that fill the tour's online screens: before the game first dials its own server,
// they sign up on the server's database as players would, over in-process links, and leave
// behind what the screens show: friends and a request, chat posts and an invitation, scores on
// both boards and a mail in the tour player's inbox.
#include "tools/playtest/TourPlayers.h"

#include <cctype>

#include <fmt/format.h>

#include "base/Log.h"
#include "net/LocalLink.h"
#include "server/Server.h"
#include "server/backend/Backend.h"

namespace md::playtest {

namespace {

/// One player on the server, speaking raw requests as the game's client would.
class Player {
public:
    // The token is still empty during this first request, so it goes out without one; every later
    // Ask carries the token stored here. The link's clock stands at 0.
    Player(Server& server, const std::string& installation) : server(server) {
        auto [mine, theirs] = LocalLink::MakePair([] { return 0.0; });
        link = mine;
        server.Accept(theirs);
        Json answer = Ask("auth.installation", {{"installation", installation}});
        token = answer.value("token", "");
        userId = answer.value("userId", "");
    }

    // Sends, polls the server once and reads the link in the same call, so the reply has to be
    // there after that one poll. Messages with another id are dropped. A refusal is logged and its
    // body returned like any other answer; with no reply the result is a null Json.
    Json Ask(const std::string& type, Json body = Json::object()) {
        if (!token.empty()) body["token"] = token;
        int64_t id = nextId++;
        link->Send({type, id, std::move(body)});
        server.Poll();
        Json answer;
        for (Message& message : link->Receive()) {
            if (message.id != id) continue;
            if (message.type == "backend.error") Log::Warn("tour: {} was refused: {}", type, message.body.dump());
            answer = message.body;
        }
        return answer;
    }

    // Comes before Score and Post, which send the name and skin stored here.
    void SignUp(const std::string& email, const std::string& password, const std::string& name,
                const std::string& skin) {
        Ask("account.signUp", {{"email", email}, {"password", password}});
        // Set before the profile is written, because the key is part of its path.
        key = BackendKey(email);
        this->name = name;
        this->skin = skin;
        Set({"player", key, "social", "publishInfo"},
            {{"PlayerName", name}, {"skinPath", skin}, {"effPath", ""}, {"avatarPath", ""}});
    }

    // Scores are filed under the userId from the constructor, while the social entries use the key
    // made from the email.
    void Score(int64_t points) {
        for (const char* mode : {"Normal", "Hard"})
            Set({"leaderboard", mode, "players", userId}, {{"name", name}, {"skinKey", skin}, {"score", points}});
    }

    // The answer is dropped, so a refused write shows only as Ask's warning in the log.
    void Set(const std::vector<std::string>& path, Json value) {
        Ask("db.set", {{"path", path}, {"value", std::move(value)}});
    }

    // An empty room leaves roomName out of the post altogether; only an invitation carries it.
    void Post(const std::string& language, const std::string& message, const std::string& room = "") {
        Json info = {{"name", name}, {"skinPath", skin}, {"message", message}};
        if (!room.empty()) info["roomName"] = room;
        Ask("fn.call", {{"name", "SendMessageToGlobal"}, {"argument", {{"langCode", language}, {"userInfo", info}}}});
    }

    static std::string BackendKey(std::string email) {
        for (char& c : email) c = c == '.' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return email;
    }

    Server& server;
    std::shared_ptr<LocalLink> link;
    std::string token, userId, key, name, skin;
    int64_t nextId = 1;
};

}  // namespace

// The server lives only for this call; what stays for the game is the database file. The server is
// declared before the players, so it outlives the references they hold to it.
void SeedTourPlayers(const std::filesystem::path& databaseFile, const TourPlayer& you, int64_t calendarMillis) {
    BackendConfig config;
    config.database = databaseFile;
    config.calendarMillis = [calendarMillis] { return calendarMillis; };
    config.passwordCost = PasswordCost::Minimal;
    Server server({}, config);

    Player me(server, "tour-you");
    me.SignUp(you.email, you.password, you.name, "Knight;Knight");
    struct Other {
        const char* name;
        const char* skin;
    };
    // The order matters: the code below picks players by index, the first two as friends, the
    // third for the open request and the fourth for the invitation.
    const Other others[] = {{"Mira", "Archer;Forest Archer"},
                            {"Tomas", "Wizard;Fire Wizard"},
                            {"Juno", "Knight;Golden Knight"},
                            {"Kaito", "Fireman;Fireman"}};
    std::vector<std::unique_ptr<Player>> players;
    // Each player gets two thirds of the score before, in whole numbers: 4200, 2800, 1866, 1244.
    // The 3100 that the tour command later writes for its own player falls between the first two.
    int64_t score = 4200;
    for (const Other& other : others) {
        auto player = std::make_unique<Player>(server, fmt::format("tour-{}", other.name));
        player->SignUp(fmt::format("{}@morrowdeep.test", other.name), "tour-pass", other.name, other.skin);
        player->Score(score);
        score = score * 2 / 3;
        players.push_back(std::move(player));
    }
    // Mira and Tomas are friends: each answered a request of the tour player's.
    for (size_t i = 0; i < 2; i++) {
        // The tour player files the request under the other's key; the other then writes both
        // sides of the friendship, one entry under each key, and last overwrites the request with
        // null so that it no longer stands as open.
        Player& other = *players[i];
        me.Set({"player", other.key, "social", "friendRequest", me.key}, me.name);
        other.Set({"player", other.key, "social", "friend", me.key}, 0);
        other.Set({"player", me.key, "social", "friend", other.key}, 0);
        other.Set({"player", other.key, "social", "friendRequest", me.key}, nullptr);
    }
    // Juno asked, and waits for an answer.
    players[2]->Set({"player", me.key, "social", "friendRequest", players[2]->key}, players[2]->name);

    const std::string& board = you.language;
    players[0]->Post(board, "Anyone found the second boss's weak spot?");
    players[1]->Post(board, "Stay out of the fire rings, then hit it from behind.");
    players[2]->Post(board, "Thanks! Going down again.");
    players[3]->Post(board, "Join my room: Night Watch", "Night Watch");
    // The extra one is the tour player, who is not in the list.
    Log::Info("tour: {} players are on the server", players.size() + 1);
}

}  // namespace md::playtest
