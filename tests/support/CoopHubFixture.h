// Three players in a room with the co-op hub and a hero each, and the item catalogue and the
// effect pool in every game. The hub scene is a bare marker, so that the yard with its people
// is not built three times for a test that only needs the room.
#pragma once

#include <filesystem>

#include "support/CoopFixture.h"

namespace md {

struct MarkerHubContent {
    ContentOverlay content{{"scenes/Prison.yaml", "marker: {}\n"}};
};

class CoopHubFixture : private MarkerHubContent, public CoopFixture {
public:
    CoopHubFixture() : CoopFixture(Options(content.Path())) {
        InEach([this](int index) {
            Game(index).Spawn("item_manager");
            Game(index).Spawn("effect_manager");
        });
    }

    static CoopOptions Options(std::filesystem::path folder) {
        CoopOptions options;
        options.content = std::move(folder);
        options.hub = true;
        options.heroes = true;
        return options;
    }
};

}  // namespace md
