// Remote calls as the co-op game receives them. Two games share a room with a co-op hub and a
// hero each; the fuzzer is a third player in the room, speaking raw messages to the real relay,
// with a hero of its own. Each input is one call: its first byte picks the view and the method
// (of every component on the hub's view and the heroes' that describes methods), the rest is
// the argument list, as JSON. Both games decode and run it; a bad call must be refused or
// ignored, never logged as an exception.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/online/NetworkView.h"
#include "engine/online/Realtime.h"
#include "fuzz/FuzzSupport.h"
#include "game/coop/MultiplayerSession.h"
#include "net/Protocol.h"
#include "server/RelayPeer.h"
#include "support/CoopFixture.h"

namespace {

constexpr size_t MaxCallArguments = 32;
constexpr size_t MaxCallBytes = 16 * 1024;

struct Target {
    int32_t view;
    std::string component, method;
};

struct World {
    md::CoopFixture coop{Options()};
    std::unique_ptr<md::RelayPeer> stranger;
    std::vector<Target> targets;

    static md::CoopOptions Options() {
        md::CoopOptions options;
        options.players = 2;
        options.hub = true;
        options.heroes = true;
        return options;
    }

    World() {
        using namespace md;
        stranger = std::make_unique<RelayPeer>(coop.server, coop.now);
        stranger->Send("auth.installation", {{"installation", "stranger"}});
        Settle();
        Json token = stranger->Last("auth.token");
        stranger->Send("relay.connect",
                       {{"token", token["token"]}, {"name", "stranger"}, {"properties", Json::object()}});
        Settle();
        stranger->Send("relay.joinRoom", {{"name", "Den"}});
        Settle();
        Json joined = stranger->Last("relay.joinedRoom");
        fuzz::Require(joined.is_object(), "the stranger could not join the room");
        int32_t ownHero = joined["actor"].get<int32_t>() * ViewBlock + 1;
        stranger->Send("relay.instantiate", {{"view", ownHero}, {"template", "player"}, {"position", {1.0, 0.0}}});
        Settle();

        int32_t hub =
            coop.In(0, [](Realtime&) { return MultiplayerSession::Hub()->GetObject().Get<NetworkView>()->ViewId(); });
        for (int32_t view : {hub, coop.HeroView(0), coop.HeroView(1), ownHero}) {
            NetworkView* copy = coop.View(0, view);
            fuzz::Require(copy != nullptr, "a view of the room is missing");
            for (const auto& component : copy->GetObject().Components())
                for (const MethodInfo& method : component->GetType().methods)
                    targets.push_back({view, component->GetType().name, method.name});
        }
        fuzz::Require(!targets.empty(), "no method to call");
    }

    void Settle() {
        coop.Run(0.1);
        stranger->Pump();
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    md::fuzz::SetUpEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace md;
    static World* world = new World();  // one room for the whole run, as a long session is
    if (size < 1) return 0;
    const Target& target = world->targets[data[0] % world->targets.size()];
    std::string text(fuzz::Text(data + 1, size - 1));
    Json arguments = Json::parse(text, nullptr, false);
    if (arguments.is_discarded()) arguments = Json::array({text});
    if (!arguments.is_array()) arguments = Json::array({arguments});
    // What the relay itself refuses (and drops the sender for) never reaches a game.
    if (arguments.size() > MaxCallArguments || text.size() > MaxCallBytes) return 0;

    fuzz::NoExceptions noExceptions;
    world->stranger->Send("relay.call", {{"view", target.view},
                                         {"component", target.component},
                                         {"method", target.method},
                                         {"args", arguments},
                                         {"target", "others"}});
    world->coop.Run(3 * Clock::FrameSeconds);
    world->stranger->Pump();
    fuzz::Require(world->stranger->IsOpen(), "the relay dropped the stranger");
    return 0;
}
