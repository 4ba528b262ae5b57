// A dungeon level in a test: the scene loaded at a chosen level and difficulty, with a stand-in
// monster in every wave recipe (a body that only registers itself as a live monster), and the
// scene loads, chests and cleared banners of the run caught instead of performed.
#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/combat/bodies/PhysicalBody.h"
#include "game/combat/perks/LevelBuffPanel.h"
#include "game/combat/perks/SkillSystem.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/dungeon/monsters/MonsterSystem.h"
#include "game/dungeon/rooms/MapBuilder.h"
#include "game/dungeon/run/Dung.h"
#include "game/dungeon/run/DungeonSeams.h"
#include "game/dungeon/run/PlatManager.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/effects/UnitID.h"
#include "support/GameFixture.h"

namespace md {

/// Registers its object as a live monster while it is active.
class WaveDummy : public Component {
public:
    static void Describe(Type<WaveDummy>&) {}
    void OnEnable() override { MonsterSystem::monster->emplace_back(&GetObject()); }
    void OnDisable() override {
        *MonsterSystem::lastPointMonDie = GetObject().Position();
        std::erase_if(*MonsterSystem::monster,
                      [this](const Ref<Object>& entry) { return entry.Get() == &GetObject(); });
    }
};

struct Chest {
    glm::vec2 at;
    int quality;
};

class RunLevel {
public:
    static constexpr int DummyUnit = 190;
    static constexpr int DummyBoss = 191;

    struct Options {
        int level = 1;
        PlatManager::HardMode mode = PlatManager::HardMode::Normal;
        uint64_t seed = 1;
        /// Draw into an offscreen window, for pictures.
        bool window = false;
        /// Stand-ins in place of the themes' monsters and bosses.
        bool standIns = true;
        /// The player took every perk offered so far, so that no offer pauses the level.
        bool perksTaken = true;
    };

    explicit RunLevel(int level = 1, PlatManager::HardMode mode = PlatManager::HardMode::Normal, uint64_t seed = 1)
        : RunLevel(Options{.level = level, .mode = mode, .seed = seed}) {}

    explicit RunLevel(const Options& options)
        : game(options.window ? GameOptions().WithSeed(options.seed).WithWindow()
                              : GameOptions().WithSeed(options.seed)),
          errorsAtStart(Log::ErrorCount()) {
        PlatManager::SetLevel(options.level);
        PlatManager::SetMode(options.mode);
        if (options.perksTaken)
            for (int offer = 0; offer < static_cast<int>(std::count_if(
                                            LevelBuffPanel::level.begin(), LevelBuffPanel::level.end(),
                                            [&](int at) { return at <= options.level; }));
                 offer++)
                SkillSystem::AddSkill(offer);
        *DungeonSeams::loadScene = [this](const std::string& name) { scenes.push_back(name); };
        *DungeonSeams::loadThroughLoading = [this](const std::string& name) { scenes.push_back(name); };
        cleared = Dung::roomCleared->Connect([this] { clearedCount++; });
        // The kept services first, so that the stand-ins join the effect catalogue.
        game.Spawn("keep_alive_root");
        game.Frame();
        if (options.standIns) {
            *DungeonSeams::spawnChest = [this](glm::vec2 at, int quality) { chests.push_back({at, quality}); };
            MakeDummy("wave_dummy", DummyUnit);
            MakeDummy("boss_dummy", DummyBoss);
            for (const std::string& name : MapGenerate::Platform::Themes)
                if (MapGenerate::Platform* theme = PlatManager::Theme(name)) {
                    for (WaveMonsterDesign& recipe : theme->waveMonsterDesign)
                        recipe.monster.ObjectList = {{1, DummyUnit}};
                    for (auto& boss : theme->Boss) boss.unit = DummyBoss;
                }
        }
        Load();
    }

    ~RunLevel() { EXPECT_EQ(Log::ErrorCount(), errorsAtStart) << "errors were logged"; }
    RunLevel(const RunLevel&) = delete;
    RunLevel& operator=(const RunLevel&) = delete;

    /// The dungeon scene again, as the loading screen would load it.
    void Load() {
        game.GetApp().LoadScene("Dung1");
        game.Frames(5);
    }

    PlatManager& Run() { return *PlatManager::s(); }
    MapBuilder& Builder() { return *MapBuilder::s(); }
    ControllPlayer& Avatar() { return *ControllPlayer::s(); }

    std::vector<Dung*> Rooms(const std::string& kind) {
        std::vector<Dung*> found;
        for (const auto& room : Builder().allPlats)
            if (room->tagNode == kind) found.push_back(room->GetObject().Get<Dung>());
        return found;
    }

    /// Puts the avatar in the middle of a room, as if it had walked in through a door.
    void Enter(Dung& room) {
        if (PlatfomBlueprint* active = Builder().curPlatActive(); active && active != room.platfomBlueprint.Get())
            active->GetObject().SetActive(false);
        room.GetObject().SetActive(true);
        Avatar().GetObject().SetPosition(room.platfomBlueprint->entry->Position());
    }

    /// The avatar in the level's first fight room.
    Dung& EnterFirstFight() {
        Dung& room = *Rooms("Fight").front();
        Enter(room);
        return room;
    }

    std::vector<Object*> LiveMonsters() {
        std::vector<Object*> live;
        for (const Ref<Object>& entry : *MonsterSystem::monster)
            if (Object* monster = entry.Get(); monster && monster->IsActive()) live.push_back(monster);
        return live;
    }
    /// Every live monster dies: a real one as a player's blow would kill it.
    int KillAll() {
        std::vector<Object*> live = LiveMonsters();
        for (Object* monster : live)
            if (auto* body = monster->Get<PhysicalBody>())
                body->Damage(body->MaxHeath * 100, false, 0);
            else
                monster->SetActive(false);
        return static_cast<int>(live.size());
    }
    /// Plays until the room is cleared, killing each monster as it appears; the kills.
    int FightUntilCleared(Dung& room, std::chrono::duration<double> limit = 120s) {
        int kills = 0;
        for (int frame = 0; frame < static_cast<int>(limit.count() * 60) && !room.lvFinish; frame++) {
            game.Frame();
            kills += KillAll();
        }
        return kills;
    }

    GameFixture game;
    std::vector<std::string> scenes;
    std::vector<Chest> chests;
    int clearedCount = 0;

private:
    void MakeDummy(const std::string& name, int id) {
        Object* made = game.GetApp().CreateTemplate(name);
        auto* unit = made->Add<UnitID>();
        unit->UnitId = id;
        unit->UnitString = name;
        made->Add<WaveDummy>();
        EffManager::AddNewUnidsId(*unit);
    }

    int errorsAtStart = 0;
    Connection cleared;
};

}  // namespace md
