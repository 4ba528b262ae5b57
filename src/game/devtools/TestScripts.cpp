/*
 * Runs the developers' small tools, each a component of its own that is registered through
 * Describe and MD_COMPONENT and works from its fields. Testscript talks to an emulator through a
 * private backend client, which StartLink makes and OnFrame must keep driving, and also reads or
 * edits the item catalogue. The two calculators turn their input fields into result fields and log
 * some of them. The language switcher changes the shared project's target language and then
 * refreshes the font and the scene's translators.
 */
#include "game/devtools/TestScripts.h"

#include <cmath>

#include "base/Log.h"
#include "engine/online/backend/BackendClient.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiText.h"
#include "game/combat/weapons/WeaponPref.h"
#include "game/devtools/DevConsole.h"
#include "game/dungeon/objects/ObjectManager.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/random/RandV2.h"
#include "game/foundation/startup/GameData.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/items/catalogue/ItemManager.h"
#include "game/items/model/ItemPref.h"
#include "net/Socket.h"

namespace md {

// The emulator call and the catalogue tools.

void Testscript::Describe(Type<Testscript>& type) {
    // The strings keep the members' odd spelling. Whatever refers to a member by name depends on
    // them, so a renamed member needs its string kept or its users changed.
    type.Field("armor", &Testscript::armor)
        .Field("artifact", &Testscript::artifact)
        .Field("material", &Testscript::material)
        .Field("money", &Testscript::money)
        .Field("potion", &Testscript::potion)
        .Field("sword", &Testscript::sword)
        .Field("shootImediate", &Testscript::shootImediate)
        .Field("shootCharge", &Testscript::shootCharge)
        .Field("code", &Testscript::code)
        .Field("itemsPoint", &Testscript::itemsPoint)
        .Method("StartLink", &Testscript::StartLink)
        .Method("CheckItemDataBase", &Testscript::CheckItemDataBase)
        .Method("RemoveLevelBuff", &Testscript::RemoveLevelBuff)
        .Method("AutoGenerateSlotCappacity", &Testscript::AutoGenerateSlotCappacity)
        .Method("test2", &Testscript::test2)
        .Method("test", &Testscript::test)
        .Method("Rename", &Testscript::Rename)
        .Method("GenerateItem", &Testscript::GenerateItem);
}
MD_COMPONENT(Testscript);

// Defined here because the header only declares SocketContext and BackendClient, and a unique_ptr
// needs the full type to delete its object. Members are destroyed in reverse order, so the client
// goes before the sockets that its dialer points to.
Testscript::Testscript() = default;
Testscript::~Testscript() = default;

void Testscript::StartLink() {
    std::string address = DevConsole::EmulatorAddress();
    if (address.empty()) {
        Log::Error("{}", "StartLink: no emulator address in the setting devtools.emulatorAddress");
        return;
    }
    // Only an address the game could dial as its own server: a secure one, or plain on loopback.
    if (std::string refused = CheckServerUrl(address); !refused.empty()) {
        Log::Error("StartLink: emulator \"{}\": {}", address, refused);
        return;
    }
    // Made at the first accepted call and reused by later ones.
    if (!emulator) {
        // A client of its own, so that the game's backend keeps its server and its sign-in. The
        // sockets run on their own thread, as the game's link to a remote server does; the client
        // still hands the answer over at the start of a frame.
        sockets = std::make_unique<SocketContext>(SocketContext::Mode::OwnThread);
        emulator = std::make_unique<BackendClient>(GetApp());
        SocketContext* context = sockets.get();
        // The dialer holds a plain pointer to the socket context and its own copy of the address,
        // so the context has to live as long as the client.
        emulator->SetDialer([context, address] { return DialSocket(*context, {address, "", {}}); });
    }
    // The answer comes in a later frame. The callback captures nothing, so it doesn't rely on this
    // component still being there.
    emulator->Call("TestCode", code).Then([](const BackendResult& result) {
        if (!result.ok) {
            Log::Info("{}", "error");
            return;
        }
        Log::Info("{}", "done");
        // A call can succeed and still carry no data; a null value gets the fixed text, anything
        // else is written out as JSON.
        Log::Info("{}", result.value.is_null() ? std::string("cant get server respone") : result.value.dump());
    });
}

void Testscript::OnFrame() {
    // Hands over replies that have arrived. Without this call the callback set in StartLink would
    // not run; before the first StartLink there is no client to drive.
    if (emulator) emulator->OnFrameStart();
}

void Testscript::CheckItemDataBase() {
    ItemManager* items = ItemManager::s();
    if (!items) {
        Log::Error("{}", "CheckItemDataBase: no item catalogue here");
        return;
    }
    int counts[4] = {0, 0, 0, 0};
    // Entries without a target, without an ItemPref or not spawnable are passed over, and so is a
    // rarity outside 0 to 3, which would index past the array. The total is thus the sum of the
    // four counts, not the size of the catalogue.
    for (const TemplateRef& entry : items->itemPrefs)
        if (const ItemPref* item = entry.target ? entry.target->Get<ItemPref>() : nullptr; item && item->GetSpawnable())
            if (int rarity = static_cast<int>(item->rareType); rarity >= 0 && rarity < 4) counts[rarity]++;
    int total = 0;
    for (int i = 0; i < 4; i++) {
        Log::Info("i:{} typeRare: {}", i, counts[i]);
        total += counts[i];
    }
    Log::Info("total: {}", total);
}

void Testscript::RemoveLevelBuff() {
    ItemManager* items = ItemManager::s();
    if (!items) return;
    // Edits the templates themselves, not copies in the scene. Entries without an item or without
    // a weapon part are skipped.
    for (const TemplateRef& entry : items->itemPrefs)
        if (ItemPref* item = entry.target ? entry.target->Get<ItemPref>() : nullptr)
            if (WeaponPref* weapon = item->weapon()) weapon->enchantments.clear();
}

void Testscript::AutoGenerateSlotCappacity() {
    if (Object* point = itemsPoint.Get()) (void)point->GetAllInChildren<ItemPref>(true);
}

// Both moves are relative to where the object is at that moment. From x 2 it goes to 2.5 and back
// to 2; if something else moves it to 4 during the wait, it ends at 3.5.
Routine Testscript::Nudge(float wait) {
    Object& self = GetObject();
    self.SetPosition(self.Position() + glm::vec2(0.5f, 0));
    Log::Info("{}", "hello 1");
    // With a wait of 0 the routine never suspends, so both moves happen in one go and no frame
    // shows the object displaced.
    if (wait > 0) co_await Seconds(wait);
    self.SetPosition(self.Position() - glm::vec2(0.5f, 0));
    Log::Info("{}", "hello2");
}

void Testscript::test2() { Start(Nudge(0)); }

void Testscript::test() { Start(Nudge(3)); }

void Testscript::Rename() {
    // front() below needs at least one child.
    if (GetObject().Children().empty()) return;
    for (Object* child : GetObject().Children().front()->Children())
        if (ItemPref* item = child->Get<ItemPref>()) {
            // The item takes the plain name before the object gets its prefix. An object "Katana"
            // whose item has id 134 leaves the item named "Katana" and becomes "134_Katana".
            item->nameItem = child->Name();
            child->SetName(std::to_string(item->id) + "_" + item->nameItem);
        }
}

// Runs over several frames, since the old children are still listed until the frame ends.
Routine Testscript::ReplaceChildren() {
    for (Object* child : GetObject().Children()) GetApp().Destroy(child);
    // Destroyed objects go at the end of the frame.
    while (!GetObject().Children().empty()) co_await NextFrame();
    // Created only after the list is empty; made any earlier, it would count as a child and keep
    // the loop above waiting for ever.
    GetApp().CreateObject("items", &GetObject());
}

void Testscript::GenerateItem() {
    // Checked before anything is cleared, so without the game data the catalogue and the children
    // stay untouched.
    if (!GameData::s()) {
        Log::Info("{}", "cant find list");
        return;
    }
    if (ObjectManager* objects = ObjectManager::s()) objects->Init();
    // The catalogue is emptied at once, while the children are replaced by the routine over the
    // next frames.
    if (ItemManager* items = ItemManager::s()) items->itemPrefs.clear();
    Start(ReplaceChildren());
}

// The balance calculator.

void GamePlayTest::Describe(Type<GamePlayTest>& type) {
    type.Field("RoomTotal", &GamePlayTest::RoomTotal)
        .Field("MonsterPerRoom", &GamePlayTest::MonsterPerRoom)
        .Field("TimeTakenTotal", &GamePlayTest::TimeTakenTotal)
        .Field("StoneDropRate", &GamePlayTest::StoneDropRate)
        .Field("Dame", &GamePlayTest::Dame)
        .Field("AtkRate", &GamePlayTest::AtkRate)
        .Field("Lv", &GamePlayTest::Lv)
        .Field("MaxLv", &GamePlayTest::MaxLv)
        .Field("p", &GamePlayTest::p)
        .Method("UpdateValue", &GamePlayTest::UpdateValue);
}
MD_COMPONENT(GamePlayTest);

void GamePlayTest::OnCreate() { *s = Ref<GamePlayTest>(this); }

void GamePlayTest::UpdateValue() {
    // The order matters from here on, as later results build on earlier ones: damage gives dps,
    // time per room gives time per monster, and both give the health.
    Truedame = GamePlay::CountDame(Dame, Lv);
    Montotal = RoomTotal * MonsterPerRoom;
    // Whole-number division, which drops the remainder and must not see a zero. The defaults give
    // 10 * 10 = 100 monsters and 10 kills per level.
    KillMonNumToUpdate = MaxLv != 0 ? Montotal / MaxLv : 0;
    dps = Truedame / AtkRate;  // an interval of 0 gives an endless rate
    // The casts keep the fractions. With the defaults 100 minutes over 10 rooms is 10 a room, and
    // 10 monsters in each leave 1 minute per monster.
    EstimateMinPerRoom = static_cast<float>(TimeTakenTotal) / static_cast<float>(RoomTotal);
    EstimateMonTakenTime = EstimateMinPerRoom / static_cast<float>(MonsterPerRoom);
    // The 60 turns minutes into seconds to match dps: 1 minute at 20 damage a second means a
    // health of 1200.
    HeathMonEstimate = EstimateMonTakenTime * 60 * dps;
    // Grows by a quarter per step, plus 0.25 for every three full steps, as i / 3 is a
    // whole-number division. Entry 0 is 1, and entry 4 is 2.441 + 0.25, about 2.69.
    for (size_t i = 0; i < p.size(); i++)
        p[i] = std::pow(1.25f, static_cast<float>(i)) + 0.25f * static_cast<float>(i / 3);
    Log::Info("dps: {} monster health: {} kills per level: {}", dps, HeathMonEstimate, KillMonNumToUpdate);
}

// The betting calculator.

void AutoBet::Describe(Type<AutoBet>& type) {
    type.Field("takenRate", &AutoBet::takenRate)
        .Field("revernueRatePerSection", &AutoBet::revernueRatePerSection)
        .Field("lostRateMax", &AutoBet::lostRateMax)
        .Field("bet", &AutoBet::bet)
        .Field("curLost", &AutoBet::curLost)
        .Method("CreateNextBet", &AutoBet::CreateNextBet)
        .Method("StartCalculate", &AutoBet::StartCalculate);
}
MD_COMPONENT(AutoBet);

void AutoBet::CreateNextBet() {
    // The pick takes no account of the stakes or losses worked out below.
    nextBet = RandV2::Rand01(0.5f) ? "tai" : "xiu";
    Log::Info("next bet: {}", nextBet);
}

void AutoBet::StartCalculate() {
    // A negative count means no steps; cast directly, it would become a huge size.
    size_t steps = curLost > 0 ? static_cast<size_t>(curLost) : 0;
    // The zeros matter: the loop below sums the whole list at each step, including the entries it
    // hasn't reached yet.
    lostHistory.assign(steps, 0);
    betHistory.assign(steps, 0);
    lostTotalHistory.assign(steps, 0);
    float expect = bet * revernueRatePerSection;
    Log::Info("bet: {}", bet);
    Log::Info("expect: {}", expect);
    for (size_t i = 0; i < steps; i++) {
        float total = 0;
        for (float lost : lostHistory) total += lost;
        // The stake whose gain covers all earlier losses plus the expected profit. With a bet of
        // 100 and the default rates the profit is 1; the stakes are 100, 300 and 900, and the
        // losses 2, 6 and 18.
        betHistory[i] = (total + expect) / revernueRatePerSection;
        lostHistory[i] = betHistory[i] * lostRateMax;
    }
    lostTotal = 0;
    // The running sum of the losses; for the same numbers 2, 8 and 26.
    for (size_t i = 0; i < steps; i++) {
        lostTotal += lostHistory[i];
        lostTotalHistory[i] = lostTotal;
    }
}

// The language switcher.

void CorvixPluginExample::Describe(Type<CorvixPluginExample>& type) {
    type.Field("codeText", &CorvixPluginExample::codeText)
        .Field("index", &CorvixPluginExample::index)
        .Method("Refesh", &CorvixPluginExample::Refesh)
        .Method("NextLanguage", &CorvixPluginExample::NextLanguage)
        .Method("PreviousLanguage", &CorvixPluginExample::PreviousLanguage);
}
MD_COMPONENT(CorvixPluginExample);

void CorvixPluginExample::OnEnable() {
    // Only the first enabling refreshes; switching the object off and on again changes nothing.
    if (refreshed) return;
    refreshed = true;
    Refesh();
}

void CorvixPluginExample::Refesh() {
    Corvix::Project& project = Corvix::Project::singleton();
    const Corvix::LangSupport* target = project.targetLanguage();
    // The label is left as it is when none is set or no target language is chosen.
    if (UiText* shown = codeText.Get(); shown && target) shown->text = std::string(NameOf(target->languagesSuport));
    Corvix::ApplyLanguageFont(target);
    for (Corvix::Translator* translator : GetApp().FindAll<Corvix::Translator>()) translator->Refesh();
}

void CorvixPluginExample::Select() {
    Corvix::Project& project = Corvix::Project::singleton();
    // The index isn't checked here. Both callers return early on an empty list, so there is at
    // least one language by now.
    project.targetLanguage(project.langSupports[static_cast<size_t>(index)]);
    Refesh();
}

void CorvixPluginExample::NextLanguage() {
    size_t count = Corvix::Project::singleton().langSupports.size();
    if (count == 0) return;
    // Wraps past the last language: with three, 0, 1, 2 and then 0 again. A sum still below zero
    // turns into a huge number in the cast and also ends at 0.
    index = static_cast<size_t>(index + 1) >= count ? 0 : index + 1;
    Select();
}

void CorvixPluginExample::PreviousLanguage() {
    size_t count = Corvix::Project::singleton().langSupports.size();
    if (count == 0) return;
    // Wraps the other way: with three languages, 0 goes to 2.
    index = index <= 0 ? static_cast<int>(count) - 1 : index - 1;
    Select();
}

// The placeholders that do something.

void TestScript123::Describe(Type<TestScript123>& type) { type.Method("OnPointerDown", &TestScript123::OnPointerDown); }
MD_COMPONENT(TestScript123);

void TestScript123::OnEnable() { Log::Info("{}", "enable"); }

void AdsAppTxtMergeCheck::Describe(Type<AdsAppTxtMergeCheck>& type) {
    type.Field("cur", &AdsAppTxtMergeCheck::cur)
        .Field("newText", &AdsAppTxtMergeCheck::newText)
        .Method("StartCheck", &AdsAppTxtMergeCheck::StartCheck);
}
MD_COMPONENT(AdsAppTxtMergeCheck);

}  // namespace md
