/*
 * Turns clicks, contacts and hits on the hub's people into speech, opened panels and spent coins.
 * The bubble runs one routine at a time, so the latest speaker replaces a line still being typed.
 * Panels kept elsewhere are reached through the HubSeams hooks, and a click does nothing while a
 * hook is empty. The chicken charges the current PlayerInfo and rebuilds its wares, making its
 * draws under a guard that lends its own generator, if it has one, to the App. The cultist answers
 * the unlock shop's signal and remembers it in a flag that outlives the cultist itself.
 */
#include "game/dungeon/hub/HubPeople.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/render/SpriteAnimator.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Object.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/foundation/random/RandV2.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/items/catalogue/ItemManager.h"
#include "game/items/ui/UnlockShop.h"
#include "game/items/world/ItemMono.h"
#include "game/screens/character/Win1.h"
#include "game/screens/panels/SetDifficultPanel.h"

namespace md {

namespace {
std::string Line(const std::string& record) { return CorvixLocal::GetStringData("Hub", record); }

/// While it lives, every draw of the App's generator comes from `own` instead, and the App's
/// sequence is left where it was; nothing when there is no own generator.
class DrawingFrom {
public:
    // `saved` is initialised from `app`, so `app` must stay declared ahead of it.
    explicit DrawingFrom(std::optional<Random>& own) : own(own), app(App::Current().Rand()), saved(app) {
        if (own) app = *own;
    }
    // Stores the advanced state in `own`, so that the next guard continues the sequence instead of
    // repeating it, then restores the App's state. Guards on one generator must not nest: the
    // inner one would start from the state before the outer one's draws, and the outer one's write
    // would discard the inner one's progress.
    ~DrawingFrom() {
        if (!own) return;
        *own = app;
        app = saved;
    }
    DrawingFrom(const DrawingFrom&) = delete;
    DrawingFrom& operator=(const DrawingFrom&) = delete;

private:
    std::optional<Random>& own;
    Random& app;
    Random saved;
};
}  // namespace

void TalkNPCAnimation::Describe(Type<TalkNPCAnimation>& type) {
    type.Field("textMess", &TalkNPCAnimation::textMess).Field("mess", &TalkNPCAnimation::mess);
}
MD_COMPONENT(TalkNPCAnimation);

void TalkNPCAnimation::OnContactEnter(const Contact& contact) {
    Object* other = contact.other.Get();
    if (other && other->CompareTag("Player")) GenerateText();
}

void TalkNPCAnimation::GenerateText() {
    if (mess.empty()) return;
    // The pick is used as an index, so this relies on the integer range leaving out its upper
    // bound.
    int pick = RandV2::EngineRange(0, static_cast<int>(mess.size()));
    GenerateText(Line(mess[static_cast<size_t>(pick)]));
}

void TalkNPCAnimation::GenerateText(const std::string& text) {
    // Without this stop, two routines would add their characters to the same text.
    if (running) StopRoutine(running);
    running = Start(RunText(text));
}

std::string TalkNPCAnimation::Shown() const {
    const WorldText* bubble = textMess.Get();
    return bubble ? bubble->text : std::string{};
}

// The text is taken by value because the routine outlives the caller's string. The bubble is
// looked up again after each wait, as it may be gone by then.
Routine TalkNPCAnimation::RunText(std::string text) {
    WorldText* bubble = textMess.Get();
    if (!bubble) co_return;
    bubble->text.clear();
    bubble->colour = {1, 1, 1, 1};
    // Whole characters, so that a multi-byte letter never shows half drawn.
    for (size_t i = 0; i < text.size();) {
        // The lead byte gives the length of a UTF-8 character: 0xC3 starts two bytes, 0xE2 three,
        // 0xF0 four, and anything below 0xC0 is taken alone. If the text is cut short, substr
        // returns what is left and the loop ends.
        size_t length = 1;
        auto lead = static_cast<unsigned char>(text[i]);
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        if (WorldText* shown = textMess.Get()) shown->text += text.substr(i, length);
        i += length;
        co_await Seconds(CharSeconds);
    }
    co_await Seconds(StaySeconds);
    // Alpha goes 255, 250 and so on down to 0: 51 waits of 0.05 s, about 2.55 s in all.
    for (int alpha = 255; alpha >= 0; alpha -= FadeStep) {
        if (WorldText* shown = textMess.Get()) shown->colour.a = static_cast<float>(alpha) / 255.0f;
        if (alpha == 0) break;
        co_await Seconds(CharSeconds);
    }
}

void NpcInterative::Describe(Type<NpcInterative>& type) { type.Field("openPanel", &NpcInterative::openPanel); }
MD_COMPONENT(NpcInterative);

void NpcInterative::Click() {
    if (openPanel == OpenPanel::UpdatePlayer) {
        if (UpdatePlayerPanel* window = UpdatePlayerPanel::s()) window->SetPanel(true);
        return;
    }
    if (*HubSeams::openPanel) (*HubSeams::openPanel)(static_cast<int>(openPanel));
}

void NpcInteractive_chicken::Describe(Type<NpcInteractive_chicken>& type) {
    type.Field("talkNPCAnimation", &NpcInteractive_chicken::talkNPCAnimation)
        .Field("podium", &NpcInteractive_chicken::podium)
        .Field("sellItem", &NpcInteractive_chicken::sellItem)
        .Field("RefeshTimeMax", &NpcInteractive_chicken::RefeshTimeMax)
        .Field("cost", &NpcInteractive_chicken::cost);
}
MD_COMPONENT(NpcInteractive_chicken);

// The draw and FirstCost replace whatever values the scene gave these two fields.
void NpcInteractive_chicken::OnCreate() {
    if (!talkNPCAnimation) talkNPCAnimation = Ref<TalkNPCAnimation>(GetObject().GetInChildren<TalkNPCAnimation>());
    DrawingFrom draws(own);
    RefeshTimeMax = RandV2::EngineRange(3, 7);
    cost = FirstCost;
}

void NpcInteractive_chicken::OnFirstFrame() { Refesh(); }

void NpcInteractive_chicken::Refesh() {
    Object* stand = podium.Get();
    if (!stand || sellItem.empty()) return;
    DrawingFrom draws(own);
    for (Object* slot : stand->Children()) {
        for (Object* offer : slot->Children()) App::Current().Destroy(offer);
        Object* made = App::Current().Instantiate(sellItem, slot->Position(), slot);
        // A ware draws its item when it first shows; one of our own generator is drawn now.
        auto* ware = made && own ? made->Get<ItemMonoSell>() : nullptr;
        if (!ware) continue;
        // Coins are a poor offer, so a Money item is drawn again. After ten tries the last item
        // drawn stays, even if it is Money; a null draw uses up a try and changes nothing.
        for (int tries = 0; tries < 10; tries++) {
            auto rare = static_cast<RareType>(RandV2::GetRandIndexBakedRate(ware->rand));
            ItemPref* drawn = ItemManager::GetRandItemForSell(rare);
            if (!drawn) continue;
            ware->spawnSpecificItem = drawn->id;
            if (drawn->type() != ItemType::Money) break;
        }
    }
}

// Buying takes two clicks: the first quotes the cost, the second pays it. The cost changes only
// after a payment, so the price charged is the one quoted. Being short of coins also clears the
// question, and the next click asks again.
void NpcInteractive_chicken::Click() {
    TalkNPCAnimation* bubble = talkNPCAnimation.Get();
    auto say = [bubble](const std::string& text) {
        if (bubble) bubble->GenerateText(text);
    };
    if (RefeshTimeMax <= 0) {
        say("...");
        return;
    }
    if (!showedText) {
        say(fmt::format(fmt::runtime(Line("ChickenAsk")), cost));
        showedText = true;
        return;
    }
    showedText = false;
    PlayerInfo& run = PlayerInfo::s();
    if (run.Money() < cost) {
        say(Line("ChickenSorry"));
        return;
    }
    say("<3");
    run.Money(run.Money() - cost);
    RefeshTimeMax--;
    {
        // This block ends the guard before Refesh opens its own on the same generator.
        DrawingFrom draws(own);
        // The share is taken from the coins left after paying. With 110 coins and a cost of 10,
        // 100 remain; a draw of 0.125 gives floor(12.5) = 12, so the next cost is 10 + 12 + 10 =
        // 32.
        cost += static_cast<int>(std::floor(RandV2::EngineRange(0.0f, CostShare) * static_cast<float>(run.Money()))) +
                CostStep;
    }
    Refesh();
}

void CultistNPC::Describe(Type<CultistNPC>& type) {
    type.Field("animator", &CultistNPC::animator).Method("Refesh", &CultistNPC::Refesh);
}
MD_COMPONENT(CultistNPC);

void CultistNPC::OnCreate() {
    shopClosed = UnlockItemPanel::thanked->Connect([this] { Thanks(); });
}

void CultistNPC::Click() {
    if (*HubSeams::openUnlockShop) (*HubSeams::openUnlockShop)();
}

void CultistNPC::Thanks() {
    *thanks = true;
    if (SpriteAnimator* animation = animator.Get()) animation->Restart("thanks");
    // Holds a Ref rather than `this`, because the hub may be left before the bow ends.
    Delay(BowSeconds, [self = Ref<CultistNPC>(this)] {
        if (CultistNPC* cultist = self.Get())
            if (SpriteAnimator* animation = cultist->animator.Get()) animation->Play("idle");
    });
}

// Repeats the bow if an unlock has already succeeded, for instance before this cultist was
// created.
void CultistNPC::Refesh() {
    if (*thanks) Thanks();
}

void TrainingDummy::Describe(Type<TrainingDummy>& type) {
    type.Field("animator", &TrainingDummy::animator).Field("talk", &TrainingDummy::talk);
}
MD_COMPONENT(TrainingDummy);

// The total keeps the exact damage while the bubble shows it rounded: a critical hit of 12.6 reads
// "13!". Hits of zero or less leave no trace.
void TrainingDummy::Damage(float dame, bool isCritical, int) {
    if (dame <= 0) return;
    dameTotal += dame;
    if (SpriteAnimator* animation = animator.Get()) animation->Restart("hit");
    if (TalkNPCAnimation* bubble = talk.Get())
        bubble->GenerateText(fmt::format("{}{}", static_cast<int>(std::lround(dame)), isCritical ? "!" : ""));
}

MD_COMPONENT(Totem);

void Totem::OnFirstFrame() { GetObject().SetActive(PlayerInfo::CompleteNormal()); }

void Totem::Click() {
    if (SetDifficultPanel* panel = SetDifficultPanel::s->Get()) panel->SetPanel(true);
}

}  // namespace md
