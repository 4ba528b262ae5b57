/*
 * Keeps the list of objects on the players' side and answers questions about it: which avatar has
 * a given id, which entry is nearest, and whether another knight may join. The damage code reaches
 * it through the PlayerSide adapter, which Install puts into CombatSeams, so Install has to run
 * before that route works. Entries are references that turn null when their object goes; lookups
 * either skip those or erase them first. The local avatar comes from ControllPlayer::s() and not
 * from the list.
 */
#include "game/combat/player/PlayerSystem.h"

#include <glm/geometric.hpp>

#include "engine/online/NetworkView.h"
#include "engine/scene/App.h"
#include "game/combat/damage/CombatSeams.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/core/Process.h"
#include "game/items/artifacts/Artifacts.h"

namespace md {

namespace {

/// The damage path's view of the player side.
class PlayerSide final : public IPlayerSide {
public:
    bool isMainPlayer(int playerID) override { return PlayerSystem::isMainPlayer(playerID); }
    bool isAuthMultiplay(int playerID) override { return PlayerSystem::isAuthMultiplay(playerID); }
    void Add(PhysicalBody& body) override { PlayerSystem::Add(body.GetObject()); }
    void Remove(PhysicalBody& body) override { PlayerSystem::Remove(body.GetObject()); }
    void TryLifeSteal(int playerID, float dame) override {
        if (ControllPlayer* avatar = PlayerSystem::GetPlayer(playerID)) avatar->TryLifeSteal(dame);
    }
    void HealMainPlayer(float amount) override {
        // Healing is damage with a negative amount: 10 points become Damage(-10), with the
        // environment as the source.
        if (ControllPlayer* avatar = ControllPlayer::s()) avatar->Damage(-amount, false, OwnerId::Environment);
    }
    // The share is a fraction of maximum health: 0.1 of 200 heals 20.
    void HealPercentMainPlayer(float p) override {
        if (ControllPlayer* avatar = ControllPlayer::s())
            avatar->Damage(-p * avatar->Run().MaxHeath(), false, OwnerId::Environment);
    }
    bool isUsingArcherHatV2() override { return *ArcherHatV2::isUsingArcherHatV2; }
    void LowerDashCooldown(float seconds) override {
        // Only moves the timer, capped at the full cooldown: 2.5 plus 1 with a cooldown of 3 gives
        // 3. The charge itself is granted by the next StepDashRecharge.
        if (ControllPlayer* avatar = ControllPlayer::s())
            avatar->_skillCoolDown = std::min(avatar->_skillCoolDown + seconds, avatar->getMaxSkillCooldownTime());
    }
};

bool Live(const Ref<Object>& entry) { return entry.Get() != nullptr; }

}  // namespace

// The side holds no state of its own, so one serves every App; a value kept in an AppLocal
// would move when the App's slots grow, and the installed pointer with it.
void PlayerSystem::Install() {
    static PlayerSide side;
    *CombatSeams::players = &side;
}

void PlayerSystem::Add(Object& object) {
    for (const Ref<Object>& entry : *player)
        if (entry.Get() == &object) return;
    player->emplace_back(&object);
}

void PlayerSystem::Remove(Object& object) {
    std::erase_if(*player, [&](const Ref<Object>& entry) { return entry.Get() == &object; });
}

ControllPlayer* PlayerSystem::GetPlayer(int playerID) {
    // Alone, any id gives the local avatar, even one that is not its own. In co-op the id must
    // match a listed avatar; entries without a ControllPlayer are passed over.
    if (!*GamePlay::isMultiplay) return ControllPlayer::s();
    for (const Ref<Object>& entry : *player)
        if (Object* object = entry.Get())
            if (auto* avatar = object->Get<ControllPlayer>(); avatar && avatar->viewId() == playerID) return avatar;
    return nullptr;
}

bool PlayerSystem::isMainPlayer(int playerID) {
    ControllPlayer* local = ControllPlayer::s();
    // Compares the id outside co-op too, unlike GetPlayer, so a foreign id is never taken for the
    // local player.
    return local && local->viewId() == playerID;
}

bool PlayerSystem::isAuthMultiplay(int playerID) {
    if (!*GamePlay::isMultiplay) return false;
    ControllPlayer* avatar = GetPlayer(playerID);
    return avatar && avatar->hasAuthority();
}

// Every allied knight lists its body in knightBodys for as long as it fights, so the live and
// active ones are the knights on the field.
int PlayerSystem::knightCount() {
    int count = 0;
    for (const Ref<PhysicalBody>& knight : *knightBodys)
        if (PhysicalBody* body = knight.Get(); body && body->GetObject().IsActive()) count++;
    return count;
}

bool PlayerSystem::allowSpawnKnight() {
    int limit = *maxNumKnight + (*PlayerSeams::characterId == "Knight" ? KnightBonus : 0);
    // The limit itself is not exceeded: with a limit of 3, two knights on the field allow another
    // and three do not.
    return knightCount() < limit;
}

Object* PlayerSystem::getRandPlayer() {
    // Dead entries go first, so that the random index lands on an object that still exists.
    std::erase_if(*player, [](const Ref<Object>& entry) { return !Live(entry); });
    if (player->empty()) return nullptr;
    int index = App::Current().Rand().Range(0, static_cast<int>(player->size()));
    return (*player)[static_cast<size_t>(index)].Get();
}

// Any live entry is a candidate, one at the origin too; with none the answer is none.
Object* PlayerSystem::GetTargetGameOb(glm::vec2 from) {
    // The loop below uses each entry without a null check and relies on this cleanup.
    std::erase_if(*player, [](const Ref<Object>& entry) { return !Live(entry); });
    Object* best = nullptr;
    float bestDistance = 0;
    for (const Ref<Object>& entry : *player) {
        float distance = glm::distance(entry->Position(), from);
        // The first entry is taken whatever its distance; on a tie the earlier one stays.
        if (!best || distance < bestDistance) best = entry.Get(), bestDistance = distance;
    }
    return best;
}

glm::vec2 PlayerSystem::GetTarget(glm::vec2 from) {
    Object* best = GetTargetGameOb(from);
    // The origin stands for nobody here. A caller that must tell the two apart should use
    // GetTargetGameOb.
    return best ? best->Position() : glm::vec2(0, 0);
}

// Picks from a square and not a circle: around (10, 5) with range 2, x lies between 8 and 12 and y
// between 3 and 7.
glm::vec2 PlayerSystem::GetRandomPos(glm::vec2 around, float range) {
    Random& random = App::Current().Rand();
    return {random.Range(around.x - range, around.x + range), random.Range(around.y - range, around.y + range)};
}

void PlayerSystem::CheckOnTheSamePlat() {
    ControllPlayer* local = ControllPlayer::s();
    if (!local) return;
    for (const Ref<Object>& entry : *player)
        if (Object* object = entry.Get())
            if (auto* avatar = object->Get<ControllPlayer>(); avatar && !avatar->hasAuthority())
                object->SetActive(avatar->curentInPlat == local->curentInPlat);
}

Routine PlayerSystem::TpAllPlayerToStartPoint(glm::vec2 pos, float range, bool pullIn) {
    co_await Process::WaitUntil([] { return ControllPlayer::s() != nullptr; }, 50, -1);
    auto place = [&](std::vector<Ref<Object>>& list) {
        // Each object gets a random point of its own, so the group is spread out and not stacked.
        for (const Ref<Object>& entry : list)
            if (Object* object = entry.Get()) object->SetPosition(GetRandomPos(pos, range));
    };
    place(*player);
    // Emitted in co-op only, with one more random point near the same place for the other clients.
    if (*GamePlay::isMultiplay) PlayerSeams::gatherRequested->Emit(GetRandomPos(pos, range), pullIn);
    place(*pet);
}

// Perk values are kept as percentages: 25 becomes 0.25.
float PlayerSystem::PerkPercentSecond(int playerID, int perk) { return PerkValueSecond(playerID, perk) / 100; }
float PlayerSystem::PerkValueSecond(int playerID, int perk) { return CombatSeams::PerkValueAt(playerID, perk, 1); }

}  // namespace md
