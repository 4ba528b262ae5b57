// playtest coop: several players, each a game of its own driven by the Bot, from the title
// through the lobby (the first makes a room, the others join it from the room list, the host
// starts), the hub's ready check and the dungeon's levels to the game-over screen. They reach
// one server: in this process over in-process links with a delay (--latency, each way), or a
// real server process over WebSocket (--server). Once a second it compares what the players see:
// level, layout, the fight room and its living monsters, the boss's health. A difference that
// outlasts the time messages take to settle is a disagreement, written to standard error with
// what differed. --levels N ends the game once everyone has reached level N + 1; --levels 0 once
// everyone has stood in the first level for a while (result "ok"), to try the way there. The last
// line is one JSON object.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "base/Log.h"
#include "engine/online/NetworkView.h"
#include "engine/online/Realtime.h"
#include "engine/scene/Object.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/dungeon/bosses/BossAI.h"
#include "game/dungeon/monsters/MonsterSystem.h"
#include "game/dungeon/rooms/MapBuilder.h"
#include "game/dungeon/rooms/PlatfomBlueprint.h"
#include "game/dungeon/run/Dung.h"
#include "game/dungeon/run/PlatManager.h"
#include "game/foundation/balance/GamePlay.h"
#include "net/LocalLink.h"
#include "server/Server.h"
#include "tools/playtest/Bot.h"
#include "tools/playtest/Command.h"
#include "tools/playtest/Session.h"

namespace md::playtest {
namespace {

constexpr double CheckEvery = 1;
constexpr float BossTolerance = 0.1f;  // of the boss's whole health
constexpr int MaxPlayers = 3;
constexpr double ArrivedSeconds = 15;  // in the first level, for --levels 0

/// What one player sees at a checkpoint.
struct View {
    std::string scene;
    int level = 0;
    std::string layout;
    int room = -1;              // the room of the dungeon this player stands in, or -1
    int fightRoom = -1;         // the room whose fight runs here, or -1
    int monsters = 0;           // networked monsters alive
    std::vector<float> bosses;  // each boss's share of its health
    bool master = false;
};

View Look(App& app) {
    View view;
    view.scene = app.SceneName();
    view.level = PlatManager::Level();
    view.master = app.Get<Realtime>().IsMasterClient();
    if (view.scene != "Dung1") return view;
    if (MapBuilder* builder = MapBuilder::s())
        for (const auto& room : builder->allPlats)
            view.layout += fmt::format("{}:{}@{};", room->tagNode, room->templ ? room->templ->name : "", room->platID);
    if (Dung* room = PlatManager::currentDung(); room && room->platfomBlueprint)
        view.room = room->platfomBlueprint->platID;
    else if (PlatfomBlueprint* active = ActiveRoom())
        view.room = active->platID;
    if (Dung* room = PlatManager::currentDung(); room && room->StartSpawn && !room->lvFinish && room->platfomBlueprint)
        view.fightRoom = room->platfomBlueprint->platID;
    for (const Ref<Object>& entry : *MonsterSystem::monster)
        if (Object* monster = entry.Get(); monster && monster->IsActive())
            if (auto* networked = monster->Get<NetworkView>(); networked && networked->ViewId() != 0) view.monsters++;
    for (BossAI* boss : app.FindAll<BossAI>())
        if (boss->MaxHeath > 0) view.bosses.push_back(std::max(0.0f, boss->heath) / boss->MaxHeath);
    std::sort(view.bosses.begin(), view.bosses.end());
    return view;
}

struct Player {
    int index = 0;
    std::unique_ptr<Session> session;
    std::unique_ptr<Bot> bot;
    std::string lastPlace;
    int digestedLevel = -1;  // the level whose layout the digest holds last
    bool host = false;
};

/// Follows each kind of difference: since when it has lasted, and whether it was counted.
class Referee {
public:
    explicit Referee(double settleSeconds) : settle(settleSeconds) {}

    /// Compares the players' views; returns the disagreements found now.
    int Check(double now, const std::vector<std::pair<int, View>>& views) {
        std::vector<std::pair<std::string, std::string>> differences;
        auto differ = [&](const std::string& kind, auto value) {
            std::string seen;
            bool same = true;
            for (const auto& [index, view] : views) {
                if (&view != &views.front().second && value(view) != value(views.front().second)) same = false;
                seen += fmt::format(" player{}={}", index, value(view));
            }
            if (!same) differences.emplace_back(kind, seen);
        };
        differ("scene", [](const View& v) { return v.scene; });
        bool together = std::all_of(views.begin(), views.end(), [&](const auto& entry) {
            return entry.second.scene == "Dung1" && entry.second.level == views.front().second.level;
        });
        differ("level", [](const View& v) { return std::to_string(v.level); });
        if (together) {
            differ("layout", [](const View& v) { return fmt::format("{:016x}", std::hash<std::string>{}(v.layout)); });
            // A fight pulls every player into its room; outside one each walks where it likes.
            const View* master = nullptr;
            for (const auto& [index, view] : views)
                if (view.master) master = &view;
            if (master && master->fightRoom >= 0) {
                differ("room", [](const View& v) { return std::to_string(v.room); });
                differ("monsters", [](const View& v) { return std::to_string(v.monsters); });
            }
            differ("bosses", [](const View& v) { return std::to_string(v.bosses.size()); });
            bool bossesApart = false;
            for (const auto& [index, view] : views)
                for (size_t i = 0; i < view.bosses.size() && i < views.front().second.bosses.size(); i++)
                    if (std::abs(view.bosses[i] - views.front().second.bosses[i]) > BossTolerance) bossesApart = true;
            if (bossesApart) {
                std::string seen;
                for (const auto& [index, view] : views)
                    for (float share : view.bosses) seen += fmt::format(" player{}={:.2f}", index, share);
                differences.emplace_back("boss health", seen);
            }
        }
        int found = 0;
        std::map<std::string, Since> still;
        for (auto& [kind, seen] : differences) {
            Since since = lasting.contains(kind) ? lasting[kind] : Since{now, false};
            if (!since.counted && now - since.from > settle) {
                since.counted = true;
                found++;
                std::fprintf(stderr, "disagreement at %.1f s, %s for %.1f s:%s\n", now, kind.c_str(), now - since.from,
                             seen.c_str());
            }
            still[kind] = since;
        }
        lasting = std::move(still);
        return found;
    }

private:
    struct Since {
        double from;
        bool counted;
    };
    double settle;
    std::map<std::string, Since> lasting;
};

/// The co-op steps of the title and the hub, through the lobby's buttons; false where the
/// Bot's own play goes on.
bool DecideCoop(Player& player, int present) {
    App& app = player.session->GetApp();
    Bot& bot = *player.bot;
    Realtime& realtime = app.Get<Realtime>();
    const std::string& scene = app.SceneName();
    if (scene != "Prison") return false;
    bot.Walk({0, 0});
    // What the hub opens on arrival: a question (cancelled) and the character window (closed).
    if (Object* modal = app.FindByName("modal"))
        if (bot.Tap(modal->Find("panel/cancel"))) return true;
    if (Object* window = app.FindByName("character_window"))
        if (bot.Tap(window->Find("panel/frame/close"))) return true;
    Object* lobby = app.FindByName("coop_lobby");
    if (realtime.InRoom() && *GamePlay::isMultiplay && !lobby) {
        // Back in the hub with the room: declare ready.
        if (Object* hud = app.FindByName("coop_hud")) bot.Tap(hud->Find("panel/countDown/ready"));
        return true;
    }
    if (!lobby) {
        Object* open = app.FindByName("coop_open");
        bot.Tap(open ? open->Find("button") : nullptr);
        return true;
    }
    if (realtime.InRoom()) {
        const JoinedRoom* room = realtime.CurrentRoom();
        if (player.host && room && static_cast<int>(room->players.size()) >= present)
            bot.Tap(lobby->Find("room/frame/start"));
        return true;
    }
    if (player.host) {
        if (!bot.Tap(lobby->Find("settings/frame/next"))) bot.Tap(lobby->Find("lobby/create"));
        return true;
    }
    if (Object* list = lobby->Find("lobby/list"))
        for (Object* row : list->Children())
            if (row->IsActive() && bot.Tap(row->Find("join"))) break;
    return true;
}

}  // namespace
}  // namespace md::playtest

PLAYTEST_COMMAND(coop,
                 "--players P [--seed N] [--latency MS] [--leave master|guest] [--immortal] [--server URL] "
                 "[--levels N] [--speed X] [--verbose]   lobby to game over",
                 "immortal", "verbose") {
    using namespace md;
    using namespace md::playtest;
    Log::SetEcho(arguments.Has("verbose"));
    auto cpuStart = std::chrono::steady_clock::now();
    int count = std::stoi(arguments.Get("players", "3"));
    double delay = std::stod(arguments.Get("latency", "0")) / 1000;
    std::string leave = arguments.Get("leave", "");
    std::string address = arguments.Get("server", "");
    int levels = std::stoi(arguments.Get("levels", "12"));
    // Against a real server, messages take real time: game time runs at most this much faster.
    double speed = std::stod(arguments.Get("speed", address.empty() ? "0" : "1"));
    if (count < 1 || count > MaxPlayers || delay < 0 || delay > 2 || levels < 0 || levels > 12 ||
        (!leave.empty() && leave != "master" && leave != "guest") || (!leave.empty() && count < 2)) {
        std::fputs(
            "playtest coop: --players 1 to 3, --latency 0 to 2000, --levels 0 to 12, --leave master or guest "
            "with two players or more\n",
            stderr);
        return 2;
    }

    double now = 0;  // the in-process links' clock
    std::unique_ptr<Server> server;
    if (address.empty()) server = std::make_unique<Server>();
    std::vector<Player> players(static_cast<size_t>(count));
    int exceptionsAtStart = Log::ExceptionCount();
    for (int i = 0; i < count; i++) {
        Player& player = players[static_cast<size_t>(i)];
        player.index = i;
        player.host = i == 0;
        SessionOptions options{.name = fmt::format("player{}", i),
                               .deviceId = fmt::format("playtest-coop-{}", i),
                               .settings = address.empty() ? "" : fmt::format("server: \"{}\"\n", address),
                               .current = false,
                               .window = false};
        player.session = std::make_unique<Session>(arguments, options);
        App& app = player.session->GetApp();
        App::Scope scope(app);
        player.bot = std::make_unique<Bot>(*player.session, BotOptions{.immortal = arguments.Has("immortal"),
                                                                       .hard = false,
                                                                       .verbose = arguments.Has("verbose"),
                                                                       .label = fmt::format("player{}", i)});
        if (server)
            app.Get<Realtime>().SetDialer([&now, &server, delay] {
                auto [client, serverEnd] = LocalLink::MakePair([&now] { return now; });
                client->SetDelay(delay);
                serverEnd->SetDelay(delay);
                server->Accept(serverEnd);
                return std::shared_ptr<Link>(client);
            });
        PlayerInfo::PlayerName(fmt::format("player{}", i));
        player.session->SetCalendarFromSeed();
        app.LoadScene("StartScreen");
    }

    Digest digest;
    Referee referee(3 + 12 * delay);
    int disagreements = 0;
    std::string result = "stuck", left;
    double lastProgress = 0, nextCheck = CheckEvery, arrivedAt = 0;
    auto wallStart = std::chrono::steady_clock::now();
    for (int frame = 1;; frame++) {
        double gameSeconds = frame * Frame;
        now = gameSeconds;
        if (server) server->Poll();
        int present = static_cast<int>(players.size());
        for (Player& player : players) {
            App::Scope scope(player.session->GetApp());
            player.bot->Advance();
            if (player.bot->FrameCount() % Bot::DecideEvery == 0 && !DecideCoop(player, present)) player.bot->Decide();
            std::string place = player.bot->Place();
            if (place != player.lastPlace) {
                digest.Add(fmt::format("{}:{}", player.index, place));
                // The rooms' numbers repeat from level to level: the layout tells runs apart.
                if (int level = PlatManager::Level(); level != player.digestedLevel &&
                                                      player.session->GetApp().SceneName() == "Dung1" &&
                                                      MapBuilder::s() && !MapBuilder::s()->allPlats.empty()) {
                    digest.Add(Look(player.session->GetApp()).layout);
                    player.digestedLevel = level;
                }
                if (arguments.Has("verbose"))
                    std::fprintf(stderr, "%.1f player%d %s\n", gameSeconds, player.index, place.c_str());
                player.lastPlace = place;
                lastProgress = gameSeconds;
            }
        }
        if (frame % 6 != 0) continue;
        std::vector<std::pair<int, View>> views;
        for (Player& player : players) {
            App::Scope scope(player.session->GetApp());
            views.emplace_back(player.index, Look(player.session->GetApp()));
        }
        if (gameSeconds >= nextCheck) {
            nextCheck += CheckEvery;
            disagreements += referee.Check(gameSeconds, views);
        }
        // One player leaves the game in the middle of the first fight.
        if (!leave.empty() && left.empty()) {
            for (size_t i = 0; i < players.size(); i++) {
                const View& view = views[i].second;
                if (view.master && view.fightRoom >= 0) {
                    size_t going = leave == "master" ? i : (i + 1) % players.size();
                    std::fprintf(stderr, "%.1f player%d (%s) leaves\n", gameSeconds, players[going].index,
                                 leave.c_str());
                    left = fmt::format("player{}", players[going].index);
                    {
                        App::Scope scope(players[going].session->GetApp());
                        players[going].bot.reset();
                    }
                    players[going].session.reset();
                    players.erase(players.begin() + static_cast<std::ptrdiff_t>(going));
                    views.erase(views.begin() + static_cast<std::ptrdiff_t>(going));
                    break;
                }
            }
        }
        bool over = std::all_of(views.begin(), views.end(), [](const auto& v) { return v.second.scene == "GameOver"; });
        int lowest = 99;
        for (const auto& [index, view] : views) lowest = std::min(lowest, view.level);
        if (over) {
            result = lowest >= 13 ? "completed" : "died";
            break;
        }
        bool allDown = std::all_of(views.begin(), views.end(),
                                   [&](const auto& v) { return v.second.scene == "Dung1" && v.second.level > levels; });
        if (levels > 0 && levels < 12 && allDown) {
            result = "completed";
            break;
        }
        bool arrived = std::all_of(views.begin(), views.end(),
                                   [](const auto& v) { return v.second.scene == "Dung1" && v.second.room >= 0; });
        if (levels == 0 && !arrived) arrivedAt = 0;
        if (levels == 0 && arrived && !arrivedAt) arrivedAt = gameSeconds;
        if (levels == 0 && arrivedAt && gameSeconds - arrivedAt > ArrivedSeconds) {
            result = "ok";
            break;
        }
        if (gameSeconds - lastProgress > StuckSeconds) {
            // What each player's room holds, to tell a fight that never began from a bot that
            // cannot find its way.
            for (Player& player : players) {
                App::Scope scope(player.session->GetApp());
                Dung* room = PlatManager::currentDung();
                glm::vec2 at = ControllPlayer::s() ? ControllPlayer::s()->GetObject().Position() : glm::vec2(0);
                std::fprintf(
                    stderr,
                    "stuck: player%d %s master %d room %d entered %d started %d cleared %d wave %d monsters %d "
                    "at %.2f %.2f\n",
                    player.index, player.bot->Place().c_str(),
                    player.session->GetApp().Get<Realtime>().IsMasterClient(),
                    room && room->platfomBlueprint ? room->platfomBlueprint->platID : -1, room && room->entered,
                    room && room->StartSpawn, room && room->lvFinish, room ? room->Wave : -1, MonsterSystem::MonCount(),
                    at.x, at.y);
            }
            break;
        }
        if (speed > 0) {
            // Checked every sixth frame, as the views are.
            auto due = wallStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                       std::chrono::duration<double>(gameSeconds / speed));
            std::this_thread::sleep_until(due);
        }
    }
    double cpu = std::chrono::duration<double>(std::chrono::steady_clock::now() - cpuStart).count();
    int exceptions = Log::ExceptionCount() - exceptionsAtStart;
    int level = 0;
    for (Player& player : players) {
        App::Scope scope(player.session->GetApp());
        level = std::max(level, PlatManager::Level());
    }
    double gameSeconds = players.empty() ? 0 : players.front().bot->GameSeconds();
    std::printf(
        "{\"result\":\"%s\",\"level\":%d,\"players\":%d,\"left\":\"%s\",\"gameSeconds\":%.1f,\"cpuSeconds\":%.1f,"
        "\"exceptions\":%d,\"disagreements\":%d,\"digest\":\"%016llx\"}\n",
        result.c_str(), level, count, left.c_str(), gameSeconds, cpu, exceptions, disagreements,
        static_cast<unsigned long long>(digest.value));
    for (auto player = players.rbegin(); player != players.rend(); ++player) {
        App::Scope scope(player->session->GetApp());
        player->bot.reset();
        player->session.reset();
    }
    return result == "stuck" || exceptions > 0 || disagreements > 0 ? 1 : 0;
}
