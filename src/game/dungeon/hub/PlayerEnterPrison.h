// The hub's entry: whenever the hub scene loads it readies a fresh run (a new run state, level
// 1, cleared statistics, the default bag), restores the hub's screens, music and light, counts
// the player's visits and once asks for a store review. Beside it, the yard the hub stands in,
// built from a character map as the dungeon's rooms are.
#pragma once

#include <string>

#include "engine/scene/AppLocal.h"
#include "engine/scene/Type.h"
#include "engine/time/Routine.h"
#include "game/foundation/core/Singleton.h"

namespace md {

class PlayerEnterPrison : public Singleton<PlayerEnterPrison> {
public:
    static void Describe(Type<PlayerEnterPrison>& type);

    static constexpr const char* firstTimePlay = "ftplay";
    static constexpr const char* enterCountKey = "playerEnterNum";
    static constexpr int HubMusic = 41;
    static constexpr int ReviewVisit = 2;

    /// The leaderboard reward check was asked for in this process.
    static inline AppLocal<bool> checkReward{false};

    void SetToZoomCamNormal();
    void LateStart();

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    Routine Entry();
    void CountVisit();
    static void ResetRun();
    /// The review prompt belongs to the hub: left unanswered, it goes when the hub does.
    bool reviewOpen = false;
};

/// The hub's yard: its floor, palisade and lights from a character map.
class HubYard : public Component {
public:
    static void Describe(Type<HubYard>& type);
    std::string map;
    void OnCreate() override;
};

}  // namespace md
