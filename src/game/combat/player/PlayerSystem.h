// The player side of a fight: every avatar and allied unit, the pets and the allied knights
// that share the avatar's damage. It answers the owner-id questions of the damage path, gives
// monsters a player to aim at, limits the allied knights, and gathers the player side at the
// start point of a level.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/AppLocal.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace md {

class Object;
class PhysicalBody;
class ControllPlayer;

class PlayerSystem {
public:
    static constexpr int KnightBonus = 3;  // more allied knights for the knight character

    static inline AppLocal<std::vector<Ref<Object>>> player{};
    static inline AppLocal<std::vector<Ref<Object>>> pet{};
    static inline AppLocal<int> maxNumKnight{3};
    static inline AppLocal<std::vector<Ref<PhysicalBody>>> knightBodys{};

    /// Answers the damage path's questions about players from now on.
    static void Install();

    static void Add(Object& object);
    static void Remove(Object& object);
    static ControllPlayer* GetPlayer(int playerID);
    static bool isMainPlayer(int playerID);
    static bool isAuthMultiplay(int playerID);
    static int knightCount();
    static bool allowSpawnKnight();
    static Object* getRandPlayer();
    /// The nearest live entry to a point; null when there is none.
    static Object* GetTargetGameOb(glm::vec2 from);
    /// The nearest entry's position; (0, 0) when there is none.
    static glm::vec2 GetTarget(glm::vec2 from);
    static glm::vec2 GetRandomPos(glm::vec2 around, float range = 4);
    static void CheckOnTheSamePlat();
    /// Waits for the local avatar, then moves every entry and pet near pos; with pullIn the
    /// local player's point is the one every client follows.
    static Routine TpAllPlayerToStartPoint(glm::vec2 pos, float range, bool pullIn = false);

    // What the avatar reads of the parts that come later; each answers for nobody until set.
    /// The selected character's index (5 is the plague doctor).
    static inline AppLocal<int> characterIndex{0};
    static int selectedCharacterIndex() { return *characterIndex; }
    /// The dodge rate of the armour in use.
    static inline AppLocal<float> armourDodge{0};
    static float armourMissRate() { return *armourDodge; }
    /// The knight hat of a kind (2 or 3) in use.
    static inline AppLocal<int> knightHatInUse{0};
    static bool isUsingKnightHat(int kind) { return *knightHatInUse == kind; }
    /// The second number of a perk's level (as a fraction, or as stored); 0 when not owned.
    static float PerkPercentSecond(int playerID, int perk);
    static float PerkValueSecond(int playerID, int perk);
};

}  // namespace md
