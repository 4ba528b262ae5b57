/*
 * Runs a chest slot from grant to opening. AddNewRewardChest saves a level, a start time and an
 * unlock span under keys ending in the slot index, and the chest object standing for that index
 * reads them back. OnPhysicsStep counts down on the device clock; at zero it asks the backend for
 * the time, and ConfirmWithServer calls ChestReady. UnlockChestPanel reaches the same ChestReady
 * by setting the span to zero. From then on Damage, which a click also calls, frees the slot and
 * starts Opening. RewardChestPiece feeds the start of the path by turning collected pieces into a
 * grant.
 */
#include "game/items/rewards/RewardChest.h"

#include <algorithm>
#include <chrono>

#include "base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldText.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiText.h"
#include "game/combat/controls/CameraFollowPlayer.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/random/RandV2.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/foundation/ui/AnnounceManager.h"
#include "game/online/ads/AdsLoader.h"
#include "game/online/backend/BackendManager.h"
#include "game/online/notices/MobileNotificationManager.h"

namespace md {

namespace {

constexpr int Gems = 800;

int64_t NowMillis() { return App::Current().GetPlatform().CalendarMillis(); }

// Index 1 gives "RewardChest.1.chestLv", next to the start time kept under "RewardChest.1".
std::string LevelKey(int index) { return RewardChest::AddIndex("RewardChest.", index) + ".chestLv"; }

/// Hours, minutes and seconds parts of a span, each negative when the span is.
std::array<int, 3> Parts(int64_t seconds) {
    // 7265 seconds gives 2, 1, 5; -65 gives 0, -1, -5, because C++ division and remainder truncate
    // toward zero.
    return {static_cast<int>(seconds / 3600), static_cast<int>(seconds % 3600 / 60), static_cast<int>(seconds % 60)};
}

// An overdue span has only zero or negative parts, so it comes out as 0, 0, 0. Callers rely on
// that as the sign that the wait is over.
std::array<int, 3> Clamped(std::array<int, 3> parts) {
    return {std::clamp(parts[0], 0, 24), std::clamp(parts[1], 0, 60), std::clamp(parts[2], 0, 60)};
}

// Parts never saved count as 0, so a slot without a stored span is due at once. The sum is made in
// 64 bits.
int64_t UnlockSeconds(int index) {
    return int64_t{DataManager::Load(RewardChest::AddIndex(RewardChest::UnlockTimeKeyHour, index), 0)} * 3600 +
           int64_t{DataManager::Load(RewardChest::AddIndex(RewardChest::UnlockTimeKeyMin, index), 0)} * 60 +
           DataManager::Load(RewardChest::AddIndex(RewardChest::UnlockTimeKeySec, index), 0);
}

}  // namespace

void RewardChest::Describe(Type<RewardChest>& type) {
    type.Extends<Chest>()
        .Field("openChest", &RewardChest::openChest)
        .Field("shineEff", &RewardChest::shineEff)
        .Field("index", &RewardChest::index)
        .Field("richLabel", &RewardChest::richLabel)
        .Method("Click", &RewardChest::Click);
}

std::string RewardChest::getNotificationID() const {
    return DataManager::Load(AddIndex(UnlockTimeKeyNotification), "");
}

// A slot is taken as long as its start time is stored, whatever its level or unlock span say.
bool RewardChest::HaveAvalibleSlot() {
    for (int i = 0; i < Slots; i++)
        if (!DateTimeSave(AddIndex("RewardChest.", i)).IsExit()) return true;
    return false;
}

void RewardChest::AddNewRewardChest(int chestLevel) {
    for (int i = 0; i < Slots; i++) {
        DateTimeSave start(AddIndex("RewardChest.", i));
        // The first slot without a start time wins, so chests fill from index 0 upward.
        if (start.IsExit()) continue;
        DataManager::Save(LevelKey(i), chestLevel);
        start.StartNow();
        // Level 2 waits three hours, level 1 two.
        if (chestLevel == 2)
            SetUnlockTime(i, 3, 0, 0);
        else if (chestLevel == 1)
            SetUnlockTime(i, 2, 0, 0);
        return;
    }
    Log::Warn("error all slot is full");
}

// The span is measured from the stored start time by the countdown, but from now by the notice.
// Both agree for a new chest because its clock has just been started.
void RewardChest::SetUnlockTime(int index, int hour, int min, int sec) {
    DataManager::Save(AddIndex(UnlockTimeKeyHour, index), hour);
    DataManager::Save(AddIndex(UnlockTimeKeyMin, index), min);
    DataManager::Save(AddIndex(UnlockTimeKeySec, index), sec);
    // A notice scheduled for the earlier unlock time would still come when skipped.
    std::string noticeKey = AddIndex(UnlockTimeKeyNotification, index);
    if (std::string earlier = DataManager::Load(noticeKey, ""); !earlier.empty())
        MobileNotificationManager::RemoveSchedule(earlier);
    // Two hours is 7200 seconds, so the notice falls 7,200,000 ms from now.
    int64_t at = NowMillis() + ((int64_t{hour} * 60 + min) * 60 + sec) * 1000;
    // The new id replaces the removed one, so each slot remembers a single notice for Damage or
    // the next call to cancel.
    DataManager::Save(noticeKey, ShowNotification(at));
}

std::string RewardChest::ShowNotification(int64_t calendarMillis) {
    using namespace std::chrono;
    // The scheduler takes whole seconds, so the milliseconds are cut off.
    DateTime when = time_point_cast<seconds>(sys_time<milliseconds>(milliseconds(calendarMillis)));
    return MobileNotificationManager::StartSchedule(ReadyNotice, ReadyNotice, when);
}

std::array<int, 3> RewardChest::Remaining(int index, int64_t nowMillis) {
    // For a two-hour chest started 90 seconds ago, 7200 - 90 = 7110 seconds are left, shown as
    // 1:58:30.
    int64_t elapsed = (nowMillis - DateTimeSave(AddIndex("RewardChest.", index)).DateTime()) / 1000;
    return Clamped(Parts(UnlockSeconds(index) - elapsed));
}

int RewardChest::chestLevel() const { return DataManager::Load(LevelKey(index), 1); }

void RewardChest::chestLevel(int value) {
    // The store keeps the value as given, while the level used for loot and picture is held to
    // 0..Levels - 1.
    DataManager::Save(LevelKey(index), value);
    level = std::clamp(value, 0, Levels - 1);
    GenerateSprite();
}

// Only sets state and looks, so it may run twice: once when the wait is skipped and again when the
// server confirms.
void RewardChest::ChestReady() {
    chestReady = true;
    // LateStart may have hidden the object while its slot was empty.
    GetObject().SetActive(true);
    // All shines go off first, so one left from another level can't stay lit. A level past the end
    // of the list lights none.
    for (Ref<Object>& shine : shineEff)
        if (Object* object = shine.Get()) object->SetActive(false);
    size_t shown = static_cast<size_t>(std::max(0, chestLevel()));
    if (shown < shineEff.size())
        if (Object* object = shineEff[shown].Get()) object->SetActive(true);
}

void RewardChest::OnFirstFrame() {
    // The loot and the picture follow the level saved for the slot.
    level = std::clamp(chestLevel(), 0, Levels - 1);
    Chest::OnFirstFrame();
}

void RewardChest::LateStart() {
    Log::Info("start time chest inited");
    if (!exit()) GetObject().SetActive(false);
}

void RewardChest::OnPhysicsStep() {
    // curFrame starts at the limit, so the first step does the work at once. After that eight
    // steps are only counted and the ninth works, which spares the store a read on every step.
    if (curFrame < frameLimit) {
        curFrame++;
        return;
    }
    curFrame = 0;
    if (!exit() || breaked) return;
    auto [h, m, s] = Remaining(index, NowMillis());
    if (WorldText* label = richLabel.Get()) label->text = fmt::format("{}:{}:{}", h, m, s);
    if (h == 0 && m == 0 && s == 0 && !initReady) {
        // The answer may come after the chest is gone, so the callback holds a Ref and not a bare
        // pointer.
        Ref<RewardChest> self(this);
        BackendManager::GetTimeServer1m([self] {
            if (RewardChest* chest = self.Get()) chest->ConfirmWithServer();
        });
    }
}

void RewardChest::ConfirmWithServer() {
    // Checked again because the slot may have been emptied, or an earlier answer accepted, while
    // this request was under way.
    if (!exit() || initReady) return;
    int64_t server =
        std::chrono::duration_cast<std::chrono::milliseconds>(BackendManager::timeServer->time_since_epoch()).count();
    int64_t elapsed = (server - startTime().DateTime()) / 1000;
    // The device clock plays no part here beyond the start time it saved.
    auto [h, m, s] = Clamped(Parts(UnlockSeconds(index) - elapsed));
    // Within ten minutes of the end the device and the server are taken to agree.
    if (h == 0 && m <= 10) m = s = 0;
    if (h != 0 || m != 0 || s != 0) {
        Log::Info("not pass time server: {}:{}:{}", h, m, s);
        return;
    }
    Log::Info("passed time server");
    ChestReady();
    // Stops further requests from OnPhysicsStep. A refused answer leaves it false, so the chest
    // asks again.
    initReady = true;
}

// The amount of damage doesn't matter: a touch either offers the skip or opens the chest.
void RewardChest::Damage(float, bool, int) {
    if (!chestReady) {
        if (UnlockChestPanel* panel = UnlockChestPanel::s()) panel->SetPanel(*this);
        return;
    }
    if (breaked) return;
    if (!exit()) {
        Log::Error("the chest is not exits");
        return;
    }
    // From here the slot counts as free, before the opening has played. With breaked set, the
    // countdown no longer writes the label, so Opening can clear it for good.
    startTime().DeleteTime();
    MobileNotificationManager::RemoveSchedule(getNotificationID());
    breaked = true;
    Start(Opening());
}

// Break comes 1.25 seconds after the start (0.7 + 0.15 + 0.4), once the camera is back on the
// player.
Routine RewardChest::Opening() {
    if (ControllPlayer* player = ControllPlayer::s()) player->FreezzEff(0, 2);
    CameraFollowPlayer* follow = CameraFollowPlayer::s();
    if (follow) follow->SetCustomTarget(GetObject());
    if (CamControl* cam = CamControl::s()) cam->Zoom(0.3f, 0.6f);
    co_await Seconds(0.7);
    size_t shown = static_cast<size_t>(std::clamp(chestLevel(), 0, Levels - 1));
    if (shown < openChest.size())
        if (auto* sprite = Get<Sprite>()) sprite->image = openChest[shown];
    if (SoundManager* sound = SoundManager::s()) {
        sound->Play(OpenSound);
        sound->Play(OpenSound2);
    }
    co_await Seconds(0.15);
    if (shown < shineEff.size())
        if (Object* shine = shineEff[shown].Get()) shine->SetActive(false);
    if (WorldText* label = richLabel.Get()) label->text.clear();
    co_await Seconds(0.4);
    if (CamControl* cam = CamControl::s()) cam->SetToNormalZoom(0.35f);
    // Fetched anew, since the camera object may have gone during the waits.
    if ((follow = CameraFollowPlayer::s())) follow->FollowMainPlayer();
    Break();
}

void RewardChestPiece::Init() {
    if (*inited) return;
    *chestTypes = {{1, 3}, {2, 5}};
    *inited = true;
}

int RewardChestPiece::CurChestID() {
    // The bound 2 is the number of rows Init puts in the table; a new row needs it raised too.
    int id = DataManager::Load(keyCurChestID, 0);
    // A stored index outside the table reads as the first type.
    return id >= 0 && id < 2 ? id : 0;
}

RewardChestPiece::ChestType RewardChestPiece::curChestType() {
    Init();
    return (*chestTypes)[static_cast<size_t>(CurChestID())];
}

// With 2 pieces held and 3 needed, adding 4 makes 6: the count returns to 0 and one chest is
// granted, not two.
bool RewardChestPiece::AddPiece(int amount) {
    ChestCollect(ChestCollect() + amount);
    if (ChestCollect() < curChestType().pieceNeed) return false;
    ChestCollect(0);
    UnlockChest();
    return true;
}

void RewardChestPiece::UnlockChest() { RewardChest::AddNewRewardChest(RandV2::Rand01(0.3f) ? 2 : 1); }

void UnlockChestPanel::Describe(Type<UnlockChestPanel>& type) {
    type.Field("panel", &UnlockChestPanel::panel)
        .Field("text", &UnlockChestPanel::text)
        .Method("MoneyButton", &UnlockChestPanel::MoneyButton)
        .Method("WathAd", &UnlockChestPanel::WathAd)
        .Method("Close", &UnlockChestPanel::Close);
}

void UnlockChestPanel::SetPanel(RewardChest& chest) {
    // Kept as a Ref, since the payment or the ad may finish long after the touch.
    temp = Ref<RewardChest>(&chest);
    if (Object* shown = panel.Get()) shown->SetActive(true);
    price = chest.chestLevel() == 1 ? PriceLevel1 : PriceOther;
    if (UiText* label = text.Get()) label->text = std::to_string(price);
}

void UnlockChestPanel::Close() {
    if (Object* shown = panel.Get()) shown->SetActive(false);
}

bool UnlockChestPanel::Offline() {
    // The server has never answered this session: there is no connection to pay through.
    if (*BackendManager::timeServer != BackendManager::MinDate()) return false;
    if (AnnounceManager* announce = AnnounceManager::s())
        announce->NotiSlide(CorvixLocal::GetStringData("Rewards", "Error"),
                            CorvixLocal::GetStringData("Rewards", "Offline"));
    return true;
}

void UnlockChestPanel::Unlock() {
    // If the chest is gone by now, nothing is changed and the panel stays up.
    RewardChest* chest = temp.Get();
    if (!chest) return;
    // The zero span also lets the later server check pass, so initReady gets set and the requests
    // end. ChestReady makes the chest openable without waiting for that answer.
    chest->SetUnlockTime(0, 0, 0);
    chest->ChestReady();
    Close();
}

void UnlockChestPanel::MoneyButton() {
    if (Offline()) return;
    Ref<UnlockChestPanel> self(this);
    // The first callback handles a failed purchase, the second a paid one; only the second
    // unlocks.
    PlayerInfo::s().BuyProcess(
        Gems, price,
        [] {
            if (AnnounceManager* announce = AnnounceManager::s()) announce->PurchasedFail();
        },
        [self] {
            if (UnlockChestPanel* panel = self.Get()) panel->Unlock();
        });
}

void UnlockChestPanel::WathAd() {
    if (Offline()) return;
    Ref<UnlockChestPanel> self(this);
    AdsLoader::ShowVideoAd([self] {
        if (UnlockChestPanel* panel = self.Get()) panel->Unlock();
    });
}

MD_COMPONENT(RewardChest);
MD_COMPONENT(UnlockChestPanel);

}  // namespace md
