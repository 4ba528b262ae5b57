// Small world objects that skills and artifacts leave behind: a delayed summoner, the flying
// supply box of the turret artifact, a pair of linked portals, and the room-cleared banner.
#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "engine/scene/AppLocal.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Signal.h"
#include "engine/scene/Type.h"
#include "game/combat/damage/Damage.h"

namespace md {

class Sprite;
class SpriteAnimator;

/// After a pause spawns a unit and an effect from the pool, handing on the damage and owner it
/// was given, or one template object.
class SummonerObject : public Component, public ISetDame {
public:
    static void Describe(Type<SummonerObject>& type);
    float SummonAffterTime = 0;
    bool NotUseID = false;
    TemplateRef SpawnOb;
    int EffID = -1;
    int mobID = -1;
    float Dame = 0;
    int player = -1;
    void SetDame(float dame, int owner) override {
        Dame = dame;
        player = owner;
    }
    void OnEnable() override;

private:
    void Summon();
};

/// The supply box: flies from the player to the aimed spot while turning, opens, flashes a light
/// beam and leaves the unit it carries there. In co-op it is the payload of the hub's
/// spawn-by-id call: [target point, unit id].
class BoxSpawner : public Component {
public:
    static void Describe(Type<BoxSpawner>& type);
    static constexpr int LightBeam = 120;
    Ref<SpriteAnimator> animator;
    float timeAnimation = 0.6f;
    int unitID = -1;
    void OnEnable() override;
    void SetUp(glm::vec2 pos, int unit);
    /// The payload of a spawn on every client; anything but [point, whole number] is refused.
    void SendData(const std::string& method, const nlohmann::json& input);
    bool Flying() const { return flying; }

private:
    bool flying = false;
};

/// One of a pair of linked portals, green or magenta: bodies and projectiles that enter one come
/// out of the other.
class PortalBulletGun : public Component {
public:
    static void Describe(Type<PortalBulletGun>& type);
    static constexpr int PoolId = 104, ExitEffect = 103;
    /// Shared by all portals: the colour the next one takes.
    static inline AppLocal<bool> switchPortal{false};
    bool secPortal = false;
    Ref<Sprite> spriteRenderer;
    void OnEnable() override;
    void OnContactEnter(const Contact& contact) override;

private:
    void Settle();
    static std::vector<PortalBulletGun*> Active();
};

/// The banner shown when a room is cleared.
class PaperClear : public Component {
public:
    static void Describe(Type<PaperClear>& type);
    static inline AppLocal<Ref<PaperClear>> s{};
    Ref<Object> panel;
    /// Listens for the room's cleared call (`Dung::roomCleared`) and shows itself then.
    void OnCreate() override;
    void Show();

private:
    Connection cleared;
};

}  // namespace md
