// The names of art and sound: over the game's own content and sources nothing is missing; a small
// broken overlay and a source file of its own show each kind of fault, with its file and line.
#include <gtest/gtest.h>

#include <fstream>
#include "game/devtools/AssetCheck.h"

#include "support/GameFixture.h"
#include "support/TempFolder.h"

namespace md {
namespace {

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

TEST(AssetCheck, EverySpriteStateAndSoundTheGameNamesIsBaked) {
    GameFixture game;
    std::vector<std::string> faults = AssetCheck::CheckContent();
    EXPECT_TRUE(faults.empty()) << Joined(faults);
}

TEST(AssetCheck, FindsAMissingSpriteAnimationStateOrSound) {
    ContentOverlay content({
        {"templates/probe.yaml",
         "probe_knight:\n"
         "  SpriteAnimator: {controller: knight, state: moonwalk}\n"
         "probe_boss:\n"  // the ghost king's schedule on a slime's frames
         "  extends: ghost_king\n"
         "  children:\n"
         "    sprite:\n"
         "      SpriteAnimator: {controller: slime}\n"
         "probe_crate:\n"
         "  extends: breakable_prison_crate\n"
         "  Object_Behavior: {breakSound: 999}\n"},
        {"data/probe.yaml", "probes:\n  - {name: a, icon: no_such_icon, controller: no_such_hero}\n"},
        {"scenes/Probe.yaml", "player:\n  SoundAuto: {sound: 998}\n"},
    });
    TempFolder sources;
    std::filesystem::create_directories(sources.Path() / "src/game/probe");
    std::ofstream(sources.Path() / "src/game/probe/Probe.cpp")
        << "void Probe() {\n"
           "    animator->Restart(\"levitate\");\n"
           "    enemyAI->PlayAnimationATK(\"ATK\");\n"  // a monster's attack: the atlas has it
           "    if (SoundManager* sound = SoundManager::s()) sound->Play(997);\n"
           "}\n"
           "static constexpr int SplashSound = 996, Other = 5000;\n"
           "void GhostKingAIATK::Probe() {\n"  // the ghost king's schedule
           "    bossAI->ATK(\"Cartwheel\", 0.5f);\n"
           "    bossAI->ATK(\"Soul\", 1);\n"  // the ghost king has it, a slime has not
           "}\n";
    GameFixture game(GameOptions().WithContent(content.Path()));
    std::vector<std::string> faults = AssetCheck::CheckContent(sources.Path() / "src");
    std::vector<std::string> expected = {
        "content/data/probe.yaml:2: no animation \"no_such_hero_idle\" in the atlas",
        "content/data/probe.yaml:2: no sprite \"no_such_icon\" in the atlas",
        "content/scenes/Probe.yaml:2: sound 998 is not in the bank",
        "content/templates/probe.yaml:10: sound 999 is not in the bank",
        "src/game/probe/Probe.cpp:2: animation state \"levitate\" is in no controller of the atlas",
        "src/game/probe/Probe.cpp:4: sound 997 is not in the bank",
        "src/game/probe/Probe.cpp:6: sound 996 is not in the bank",
        "src/game/probe/Probe.cpp:8: animation state \"cartwheel\" is in no controller of the atlas",
        "template ghost_king: GhostKingAIATK plays \"cartwheel\" (src/game/probe/Probe.cpp:8), which ghost_king "
        "has not",
        "template probe_boss: GhostKingAIATK plays \"cartwheel\" (src/game/probe/Probe.cpp:8), which slime has not",
        "template probe_boss: GhostKingAIATK plays \"soul\" (src/game/probe/Probe.cpp:9), which slime has not",
        "template probe_knight: probe_knight: no animation \"knight_moonwalk\" in the atlas",
    };
    EXPECT_EQ(faults, expected) << Joined(faults);
}

}  // namespace
}  // namespace md
