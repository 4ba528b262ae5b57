// The hub's people: those who open a panel when the player talks to them, the chicken whose
// shop re-rolls its three offers for a rising price in coins, the cultist who keeps the unlock
// shop and bows after a purchase there, the totem that opens the difficulty choice once the
// normal mode is completed, and the speech bubble they all talk with.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/AppLocal.h"
#include "engine/scene/Signal.h"
#include "engine/scene/Type.h"
#include "engine/time/Random.h"
#include "engine/time/Routine.h"
#include "game/combat/damage/Damage.h"
#include "game/foundation/core/Singleton.h"

namespace md {

class WorldText;
class SpriteAnimator;

/// A speech bubble: a random line when the player comes near, or the line it is given; the
/// characters appear one by one, stay two seconds and fade out.
class TalkNPCAnimation : public Component {
public:
    static void Describe(Type<TalkNPCAnimation>& type);

    static constexpr float CharSeconds = 0.05f;
    static constexpr float StaySeconds = 2;
    static constexpr int FadeStep = 5;

    Ref<WorldText> textMess;
    /// Records of the grid "Hub": one is said at random.
    std::vector<std::string> mess;

    void GenerateText();
    void GenerateText(const std::string& text);
    /// What the bubble shows now.
    std::string Shown() const;

    void OnContactEnter(const Contact& contact) override;

private:
    Routine RunText(std::string text);
    RoutineId running{};
};

/// A character that opens one of the hub's panels.
class NpcInterative : public Component, public IEventPlayerClick {
public:
    static void Describe(Type<NpcInterative>& type);
    enum class OpenPanel : int { UpdatePanel = 0, Achivement = 1, UpdatePlayer = 2, Email = 3, SpellPanel = 5 };
    OpenPanel openPanel = OpenPanel::UpdatePlayer;
    void Click() override;
};

/// The chicken: its three offers are re-rolled for coins a limited number of times per visit.
/// In the hub it draws from the App's generator; a dungeon shop gives it a generator of its own.
class NpcInteractive_chicken : public Component, public IEventPlayerClick {
public:
    static void Describe(Type<NpcInteractive_chicken>& type);

    static constexpr int FirstCost = 10;
    static constexpr int CostStep = 10;
    static constexpr float CostShare = 0.2f;

    int RefeshTimeMax = 3;
    int cost = FirstCost;
    Ref<TalkNPCAnimation> talkNPCAnimation;
    Ref<Object> podium;
    /// The template put on each of the podium's three slots.
    std::string sellItem;
    bool showedText = false;

    /// Takes every later draw (the re-roll count, the wares, the cost steps) from a generator
    /// of that seed; set before its OnCreate.
    void DrawFrom(uint64_t seed) { own.emplace(seed); }
    void Refesh();
    void Click() override;
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    std::optional<Random> own;
};

class CultistNPC : public Singleton<CultistNPC>, public IEventPlayerClick {
public:
    static void Describe(Type<CultistNPC>& type);
    static constexpr float BowSeconds = 0.9f;

    /// An unlock in the shop succeeded in this process.
    static inline AppLocal<bool> thanks{false};
    Ref<SpriteAnimator> animator;

    void Click() override;
    void Thanks();
    void Refesh();
    void OnCreate() override;

private:
    Connection shopClosed;
};

/// Shown once the normal mode is completed; opens the difficulty choice.
class Totem : public Component, public IEventPlayerClick {
public:
    static void Describe(Type<Totem>& type) { (void)type; }
    void Click() override;
    void OnFirstFrame() override;
};

/// Takes any hit and shows it, so a player can try a weapon in the hub.
class TrainingDummy : public Component, public Idamageable {
public:
    static void Describe(Type<TrainingDummy>& type);
    Ref<SpriteAnimator> animator;
    Ref<TalkNPCAnimation> talk;
    float dameTotal = 0;

    void Damage(float dame, bool isCritical, int shootFromPlayer) override;
    void ForceDir(glm::vec2, float) override {}
    void ForceAtPoint(glm::vec2, float) override {}
    void DamePercent(float, float) override {}
    void SetPos(glm::vec2) override {}
    Object& getTrans() override { return GetObject(); }
    TypeTarget GetTypeTarget() override { return TypeTarget::NormalObject; }
    float GetHeath() override { return 1; }
};

/// The panels kept by other parts of the game, opened by the hub's people: a panel's
/// `NpcInterative::OpenPanel` value, and the cultist's unlock shop. Nothing opens while none
/// is installed.
struct HubSeams {
    static inline AppLocal<std::function<void(int)>> openPanel{};
    static inline AppLocal<std::function<void()>> openUnlockShop{};
    /// Sets each hook that is not set yet to the real panel: the upgrade recipes beside the bag,
    /// the achievements, the mail, the spell loadout and the unlock shop.
    static void InstallPanels();
};

}  // namespace md
