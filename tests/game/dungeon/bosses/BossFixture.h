// A boss in a test: the boss level of the run (its boss room, the roaming spawn point, the hero)
// with the boss of a chosen unit in place of the one the theme drew, and the log lines the boss
// writes, with their times. The hero is kept alive unless a story says otherwise.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/dungeon/RunSupport.h"
#include "game/dungeon/bosses/BossAI.h"
#include "game/dungeon/bosses/BossAIAtk.h"
#include "game/dungeon/monsters/EnemyAI.h"
#include "game/items/potions/Potions.h"

namespace md {

class BossRoom {
public:
    static constexpr int SkeletonMinion = 290;

    explicit BossRoom(int unit, int atLevel = 4, PlatManager::HardMode mode = PlatManager::HardMode::Normal)
        : level(atLevel, mode) {
        sink = Log::AddSink([this](const LogLine& line) {
            if (line.level == LogLevel::Info) lines.emplace_back(Now(), line.text);
        });
        App::Scope scope(GetApp());
        room = Ref<Dung>(level.Run().bossDung());
        // The level's own boss (the run's stand-in) makes way for the boss of the story.
        for (UnitID* drawn : level.game.FindAll<UnitID>())
            if (drawn->UnitId == RunLevel::DummyBoss || drawn->Get<BossAI>()) GetApp().Destroy(&drawn->GetObject());
        // The level regenerates the hero's energy; the stories measure what each hit takes.
        PotionEffAction::Destroy();
        level.game.Frames(1);
        if (unit >= 0) boss = Spawn(unit, Centre() + glm::vec2(0.6f, 0.2f));
    }
    ~BossRoom() { Log::RemoveSink(sink); }
    BossRoom(const BossRoom&) = delete;
    BossRoom& operator=(const BossRoom&) = delete;

    App& GetApp() { return level.game.GetApp(); }
    double Now() { return GetApp().Time().Time(); }
    Dung& Room() { return *room; }
    glm::vec2 Centre() { return room->GetObject().Position(); }
    ControllPlayer& Hero() { return level.Avatar(); }

    /// A boss of a unit, spawned as the room spawns its boss, past its first frames.
    BossAI* Spawn(int unit, glm::vec2 at) {
        App::Scope scope(GetApp());
        Object* made = EffManager::s()->Spawn(at, unit);
        EXPECT_NE(made, nullptr) << unit;
        level.game.Frames(2);
        return made ? made->Get<BossAI>() : nullptr;
    }
    template <class Attack>
    Attack& Atk() {
        auto* attack = dynamic_cast<Attack*>(boss->Attack());
        EXPECT_NE(attack, nullptr);
        return *attack;
    }

    /// Plays on, the hero's health topped up every frame.
    void Play(std::chrono::duration<double> time) {
        App::Scope scope(GetApp());
        int frames = static_cast<int>(std::lround(time.count() * 60));
        for (int i = 0; i < frames; i++) {
            if (healHero) PlayerInfo::s().HealFull();
            level.game.Frame();
        }
    }
    /// Plays until a moment measured from `from`.
    void PlayUntil(double from, double at) {
        double left = from + at - Now();
        if (left > 0) Play(std::chrono::duration<double>(left));
    }

    /// The times of the log lines that start with a text.
    std::vector<double> Logged(const std::string& start) const {
        std::vector<double> times;
        for (const auto& [time, text] : lines)
            if (text.rfind(start, 0) == 0) times.push_back(time);
        return times;
    }
    std::vector<std::string> LoggedTexts(const std::string& start) const {
        std::vector<std::string> texts;
        for (const auto& [time, text] : lines)
            if (text.rfind(start, 0) == 0) texts.push_back(text);
        return texts;
    }

    /// The live monsters that are not bosses.
    int Minions() {
        int count = 0;
        for (Object* monster : level.LiveMonsters())
            if (!monster->Get<BossAI>()) count++;
        return count;
    }
    /// Live, active objects of a unit id.
    int Live(int unit) {
        int count = 0;
        for (UnitID* id : level.game.FindAll<UnitID>())
            if (id->UnitId == unit && id->GetObject().IsActive()) count++;
        return count;
    }

    RunLevel level;
    Ref<Dung> room;
    BossAI* boss = nullptr;
    bool healHero = true;
    std::vector<std::pair<double, std::string>> lines;

private:
    int sink = 0;
};

}  // namespace md
