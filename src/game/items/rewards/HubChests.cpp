/*
 * Runs two chests of the hub: one that pays gems once per interval of server time, and one that
 * drops a random item and is then refilled for gems. DailyChest tests the stored opening time
 * against the last server answer, and asks the server again when it starts or when a press finds
 * nothing due. RandomWeaponChest moves between closed, open and open with its price showing, one
 * press at a time. Server answers, purchases and tweens finish later, so their callbacks hold
 * references and check them before use.
 */
#include "game/items/rewards/HubChests.h"

#include <algorithm>
#include <chrono>

#include "base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldText.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "engine/time/Tween.h"
#include "game/combat/controls/CameraFollowPlayer.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/random/RandV2.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/util/VectorMaster.h"
#include "game/items/catalogue/ItemManager.h"
#include "game/items/model/ItemPref.h"
#include "game/online/backend/BackendManager.h"

namespace md {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RandomWeaponChest::ChestLevel, chestOpen, chestClose, rareType)
template <>
struct FieldCodec<RandomWeaponChest::ChestLevel> : RecordFieldCodec<RandomWeaponChest::ChestLevel> {};

namespace {

constexpr int Gems = 800;

// Milliseconds since the epoch of the last server answer, not of a clock running on this device.
int64_t ServerMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(BackendManager::timeServer->time_since_epoch())
        .count();
}

// An empty name leaves the present picture in place.
void SetImage(Component& component, const std::string& image) {
    if (image.empty()) return;
    if (auto* sprite = component.Get<Sprite>()) sprite->image = image;
}

}  // namespace

void DailyChest::Describe(Type<DailyChest>& type) {
    type.Field("chestOpen", &DailyChest::chestOpen)
        .Field("chestClose", &DailyChest::chestClose)
        .Field("text", &DailyChest::text)
        .Field("gem", &DailyChest::gem)
        .Method("Click", &DailyChest::Click);
}

bool DailyChest::canGetReward() {
    // Before the server has answered, timeServer is the earliest date and nothing is due.
    if (*BackendManager::timeServer == BackendManager::MinDate()) return false;
    // The interval counts from the last opening, not from midnight: a chest opened at 18:00 is not
    // due again just because the date has changed.
    return ServerMillis() - DateTimeSave(OpenTimeKey).DateTime() >= DayMillis;
}

int DailyChest::RollGems() {
    int gems = RandV2::EngineRange(70, 101);
    if (RandV2::Rand01(0.4f)) gems += RandV2::EngineRange(50, 101);
    return gems;
}

void DailyChest::OnFirstFrame() {
    Delay(1, [this] { Init(); });
}

void DailyChest::Init() {
    // Shown at once from the time already known, then again when the server answers. Closed means
    // a reward is waiting.
    Show(canGetReward());
    // The server's clock decides; ask it now so the look is right without a restart.
    Ref<DailyChest> self(this);
    BackendManager::GetTimeServer1m([self] {
        if (DailyChest* chest = self.Get()) chest->Show(canGetReward());
    });
}

void DailyChest::Show(bool closed) { SetImage(*this, closed ? chestClose : chestOpen); }

void DailyChest::Click() {
    if (canGetReward()) {
        Open();
        return;
    }
    // The last server time may be old: ask again, and the press pays if the answer says so.
    Ref<DailyChest> self(this);
    // The test is repeated inside the callback. If two presses each sent a request, the first
    // answer opens the chest and stores the time, so the second finds nothing due and pays
    // nothing.
    BackendManager::GetTimeServer1m([self] {
        if (DailyChest* chest = self.Get(); chest && canGetReward()) chest->Open();
    });
}

// The time is stored before the gems are given, so from here on canGetReward says no and a further
// press cannot pay again.
void DailyChest::Open() {
    // The server's time, not the device's: a clock set back must not make the next day come early.
    DateTimeSave(OpenTimeKey).DateTime(ServerMillis());
    Show(false);
    GetReward();
}

void DailyChest::GetReward() {
    int gems = RollGems();
    // The gems are credited at once; the flying pictures are only for show, and losing one costs
    // the player nothing.
    PlayerInfo::s().Add(Gems, gems);
    if (WorldText* label = text.Get()) {
        label->text = "+" + std::to_string(gems);
        label->GetObject().SetActive(true);
    }
    // The number of pictures grows slowly with the sum: 70 gems show 13 and 100 show 17, by
    // integer division.
    Visual(gems / 7 + 3);
}

// Each picture flies in two stages: 0.4 s out to a random spot near the chest, then 0.25 s to the
// player, where it sounds and is destroyed. The second tween is started by the first one's
// completion.
void DailyChest::Visual(int num) {
    if (!gem) return;
    glm::vec2 from = GetObject().Position();
    for (int i = 0; i < num; i++) {
        Object* picture = GetApp().Instantiate(*gem.target, from);
        if (!picture) continue;
        Ref<Object> held(picture);
        glm::vec2 to = VectorMaster::RandPos(from, 0.3f);
        TweenSpec fly;
        fly.duration = 0.4f;
        fly.ease = Ease::OutCubic;
        fly.update = [held, from, to](float v) {
            if (Object* moving = held.Get()) moving->SetPosition(from + (to - from) * v);
        };
        fly.complete = [held, to] {
            Object* moving = held.Get();
            if (!moving) return;
            TweenSpec follow;
            follow.duration = 0.25f;
            follow.ease = Ease::Linear;
            follow.update = [held, to](float v) {
                Object* gemNow = held.Get();
                if (!gemNow) return;
                // Read at every update, so the picture homes in on a player who is walking.
                // Without a player the target is the spot itself, and the picture waits there
                // until it is destroyed.
                glm::vec2 target = ControllPlayer::s() ? ControllPlayer::getPos() : to;
                gemNow->SetPosition(to + (target - to) * v);
            };
            follow.complete = [held] {
                Object* gemNow = held.Get();
                if (!gemNow) return;
                if (SoundManager* sound = SoundManager::s()) sound->Play(GemSound);
                App::Current().Destroy(gemNow);
            };
            // These callbacks do not capture the chest, so they go through App::Current() and
            // still work if it has been destroyed.
            App::Current().GetTweens().Start(moving, std::move(follow));
        };
        GetApp().GetTweens().Start(picture, std::move(fly));
    }
}

void RandomWeaponChest::Describe(Type<RandomWeaponChest>& type) {
    type.Field("priceToOpen", &RandomWeaponChest::priceToOpen)
        .Field("priceTag", &RandomWeaponChest::priceTag)
        .Field("isOpen", &RandomWeaponChest::isOpen)
        .Field("chestLevel", &RandomWeaponChest::chestLevel)
        .Field("fromPos", &RandomWeaponChest::fromPos)
        .Field("toPos", &RandomWeaponChest::toPos)
        .Method("Click", &RandomWeaponChest::Click);
}

int RandomWeaponChest::curChestlevel() const {
    int level = PlayerInfo::CompleteNormal() ? 1 : 0;
    // With a single level configured, index 0 is used even after the normal mode is completed. An
    // empty list gives -1, which is why the callers test for empty before they use the level.
    return std::min(level, static_cast<int>(chestLevel.size()) - 1);
}

void RandomWeaponChest::OnFirstFrame() {
    if (Object* tag = priceTag.Get())
        for (Object* child : tag->Children())
            if (auto* label = child->Get<WorldText>()) label->text = std::to_string(priceToOpen);
    if (!chestLevel.empty()) ShowSprite(isOpen ? curChestOpen() : curChestClose());
}

void RandomWeaponChest::ShowSprite(const std::string& image) { SetImage(*this, image); }

// Handles a press by state. A closed chest opens without payment; an open one first shows its
// price, and the next press buys the refill.
void RandomWeaponChest::Open() {
    if (chestLevel.empty()) return;
    if (!isOpen) {
        Start(Opening());
        return;
    }
    Object* tag = priceTag.Get();
    if (tag && !tag->IsActive()) {
        // The first press after an opening only shows the price.
        tag->SetActive(true);
        return;
    }
    Ref<RandomWeaponChest> self(this);
    PlayerInfo::s().BuyProcess(Gems, priceToOpen, {}, [self] {
        RandomWeaponChest* chest = self.Get();
        if (!chest) return;
        if (SoundManager* sound = SoundManager::s()) sound->Play(RefillSound);
        if (Object* shown = chest->priceTag.Get()) shown->SetActive(false);
        // Paying only closes the chest again; the item comes with the next press, through Opening.
        chest->isOpen = false;
        chest->ShowSprite(chest->curChestClose());
    });
}

void RandomWeaponChest::PlayOpenAnimation() {
    Ref<Object> held(&GetObject());
    glm::vec2 at = GetObject().Position();
    TweenSpec shake;
    shake.duration = 0.5f;
    shake.ease = Ease::Linear;
    // At v = 0.05 the sine is 1 and the angle 38; the factor (1 - v) brings it back to 0 at the
    // end, so the chest finishes upright.
    shake.update = [held](float v) {
        // A punch: ten swings that die away.
        if (Object* chest = held.Get()) chest->SetLocalRotation(40 * (1 - v) * std::sin(v * 10 * 3.14159265f));
    };
    GetApp().GetTweens().Start(&GetObject(), std::move(shake));
    TweenSpec hop;
    hop.duration = 1.0f;
    hop.ease = Ease::Linear;
    hop.update = [held, at](float v) {
        // The absolute value turns the swings into ten hops, all upward, the first about 0.057
        // high. Heights are added to the position taken before the start, so the chest lands where
        // it stood.
        if (Object* chest = held.Get())
            chest->SetPosition(at + glm::vec2(0, 0.1f * (1 - v) * std::abs(std::sin(v * 10 * 3.14159265f)) * 0.6f));
    };
    GetApp().GetTweens().Start(&GetObject(), std::move(hop));
}

Routine RandomWeaponChest::Opening() {
    if (Object* tag = priceTag.Get()) tag->SetActive(false);
    PlayOpenAnimation();
    if (CameraFollowPlayer* follow = CameraFollowPlayer::s()) follow->SetCustomTarget(GetObject());
    if (CamControl* cam = CamControl::s()) cam->Zoom(0.4f, 0.35f);
    // Set before the wait, so a press during the animation does not start a second Opening. The
    // wait of 1 s lasts as long as the hop, and the item appears when the chest has settled.
    isOpen = true;
    co_await Seconds(1.0);
    if (SoundManager* sound = SoundManager::s()) sound->Play(OpenSound);
    ShowSprite(curChestOpen());
    // A copy: the stored weights stay as they were set.
    std::vector<float> weights = curRare();
    int rarity = RandV2::GetRandIndexRate(weights);
    // A negative index from the roll is raised to 0, the first rarity, so the cast never gets a
    // negative value.
    if (Object* item = ItemManager::SpawnNewItem(GetObject().Position(), static_cast<RareType>(std::max(rarity, 0))))
        MoveItemAnimation(*item);
    // Undoes the zoom and the custom target set above; without these two calls the camera would
    // stay on the chest.
    if (CamControl* cam = CamControl::s()) cam->SetToNormalZoom(0.35f);
    if (CameraFollowPlayer* follow = CameraFollowPlayer::s()) follow->FollowMainPlayer();
}

void RandomWeaponChest::MoveItemAnimation(Object& item) {
    glm::vec2 a = fromPos ? fromPos->Position() : GetObject().Position() - glm::vec2(0.2f, 0.25f);
    glm::vec2 b = toPos ? toPos->Position() : GetObject().Position() + glm::vec2(0.2f, -0.15f);
    // The two points are opposite corners of a landing area and may be given in either order, as
    // min and max sort them. Without them, a chest at the origin drops its item at x from -0.2 to
    // 0.2 and y from -0.25 to -0.15, just below it.
    glm::vec2 to{RandV2::EngineRange(std::min(a.x, b.x), std::max(a.x, b.x)),
                 RandV2::EngineRange(std::min(a.y, b.y), std::max(a.y, b.y))};
    glm::vec2 from = item.Position();
    Ref<Object> held(&item);
    // Growing takes 0.35 s and moving 0.25 s, both at once, so the item lands shortly before it
    // reaches full size.
    TweenSpec grow;
    grow.duration = 0.35f;
    grow.ease = Ease::Linear;
    grow.update = [held](float v) {
        if (Object* moving = held.Get()) moving->SetLocalScale(glm::vec2(v));
    };
    GetApp().GetTweens().Start(&item, std::move(grow));
    TweenSpec move;
    move.duration = 0.25f;
    move.ease = Ease::OutCubic;
    move.update = [held, from, to](float v) {
        if (Object* moving = held.Get()) moving->SetPosition(from + (to - from) * v);
    };
    GetApp().GetTweens().Start(&item, std::move(move));
}

MD_COMPONENT(DailyChest);
MD_COMPONENT(RandomWeaponChest);

}  // namespace md
