/*
 * Manages cosmetic effects for the character: loads their table, lets the player browse, try, buy
 * and toggle them, and paints them onto sprite materials. All painting goes through SetMat, which
 * writes one effect's material slot; RefeshMat and SetMaterial first clear all effects and then
 * apply the wanted ones. Bought and in-use flags live in DataManager under the effect's BoughtKey,
 * while isPreview lives in the loaded table. Several effects may be in use at once, and their
 * names joined by ';' form the text that co-op hands over for a copy to wear.
 */
#include "game/screens/character/Win3.h"

#include <fmt/format.h>

#include "base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/player/PlayerSeams.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/coop/MultiplayerSession.h"
#include "game/foundation/startup/GameData.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/foundation/ui/AnnounceManager.h"
#include "game/items/catalogue/ItemManager.h"
#include "game/screens/character/Win1.h"

namespace md {

namespace {

std::string HubText(const char* record) { return CorvixLocal::GetStringData("Hub", record); }

}  // namespace

void Win3::Describe(Type<Win3>& type) {
    type.Field("icon", &Win3::icon)
        .Field("review", &Win3::review)
        .Field("effName", &Win3::effName)
        .Field("buyText", &Win3::buyText)
        .Field("priceIcon", &Win3::priceIcon)
        .Field("previewButton", &Win3::previewButton)
        .Field("inUseText", &Win3::inUseText)
        .Method("Next", &Win3::Next)
        .Method("BuyButton", &Win3::BuyButton)
        .Method("ReviewButton", &Win3::ReviewButton)
        .Method("SuportButton", &Win3::SuportButton);
}
MD_COMPONENT(Win3);

// Loaded on first use and shared by effs() and colors(). FindEff and curEff return pointers into
// this list, so it must not be resized while one is held.
Win3::Table& Win3::table() {
    std::shared_ptr<Table>& held = *loaded;
    if (held) return *held;
    held = std::make_shared<Table>();
    const GameData* data = GameData::s();
    if (!data) return *held;
    for (const nlohmann::json& row : data->colors)
        if (row.is_array() && row.size() >= 3)
            held->colours.emplace_back(row[0].get<float>(), row[1].get<float>(), row[2].get<float>(),
                                       row.size() > 3 ? row[3].get<float>() : 1.0f);
    for (const nlohmann::json& row : data->effs) {
        // The try block is per row, so one effect that cannot be read is logged and left out while
        // the rest still load. Only name is required, but a wrong type in another field also drops
        // the row.
        try {
            eff e;
            e.name = row.at("name").get<std::string>();
            e.key = row.value("key", std::string{});
            e.type = static_cast<matEdit>(row.value("type", 2));
            e.texIndex = row.value("texIndex", 0);
            e.colorIndex = row.value("colorIndex", 0);
            e.val = row.value("val", 0.0f);
            e.MoneyId = row.value("MoneyId", 800);
            e.AmountMoney = row.value("AmountMoney", 0);
            held->list.push_back(std::move(e));
        } catch (const nlohmann::json::exception& error) {
            Log::Error("{}", std::string("a character effect that cannot be read: ") + error.what());
        }
    }
    return *held;
}

std::vector<Win3::eff>& Win3::effs() { return table().list; }
const std::vector<glm::vec4>& Win3::colors() { return table().colours; }

bool Win3::GetEffIsBought(const eff& e) { return DataManager::Load(e.BoughtKey(), false); }
bool Win3::GetEffInUse(const eff& e) { return DataManager::GetIsUse(e.BoughtKey()); }
void Win3::SetEffInUse(const eff& e, bool on) {
    Log::Info("{}", e.name);
    DataManager::SetIsUse(e.BoughtKey(), on);
}

// Lists names in table order, each followed by ';', for example "A;B;", the form SetMaterial
// reads.
std::string Win3::fullPathEffInUse() {
    std::string text;
    for (const eff& e : effs())
        if (GetEffInUse(e)) text += e.name + ";";
    return text;
}

// Switching off writes a neutral value whatever was there before. Effects of type UseColor share
// one tint and those of type UseTex one ramp, so the last write wins.
void Win3::SetMat(const eff& e, Material& material, bool on) {
    switch (e.type) {
    case matEdit::UseColor: {
        const auto& table = colors();
        bool known = e.colorIndex >= 0 && e.colorIndex < static_cast<int>(table.size());
        material.tint = on && known ? table[static_cast<size_t>(e.colorIndex)] : glm::vec4{1, 1, 1, 0};
        break;
    }
    case matEdit::UseTex: material.ramp = on ? e.texIndex : 0; break;
    case matEdit::UseFloat: material.Set(e.key, on ? e.val : 0.0f); break;
    }
}

void Win3::DisableAllEff(Material& material) {
    for (const eff& e : effs()) SetMat(e, material, false);
}

void Win3::RefeshMat(Material& material) {
    // Clearing must come first, in its own pass. If effect 1 is in use, effect 2 is not, and both
    // set the tint, a single pass would paint 1 and then wipe it while switching off 2.
    DisableAllEff(material);
    for (const eff& e : effs())
        if (GetEffInUse(e)) SetMat(e, material, true);
}

void Win3::SetMaterial(const std::string& fullKey, Material& material) {
    if (fullKey.empty()) return;
    DisableAllEff(material);
    size_t start = 0;
    // For "A;B;" the parts are "A", "B" and an empty one after the last ';', for which FindEff
    // returns null. Unknown names are skipped the same way.
    while (start <= fullKey.size()) {
        size_t end = fullKey.find(';', start);
        std::string part = fullKey.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (const eff* e = FindEff(part)) SetMat(*e, material, true);
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

Win3::eff* Win3::FindEff(const std::string& name) {
    if (name.empty()) return nullptr;
    for (eff& e : effs())
        if (e.name == name) return &e;
    return nullptr;
}

void Win3::InstallSeams() {
    *CoopSeams::effPath = [] { return fullPathEffInUse(); };
    // A copy wears what its owner has in use now: none when the owner took every effect off.
    *PlayerSeams::wearEffects = [](const std::string& effPath, Material& material) {
        // SetMaterial returns at once on empty text, so the clearing has to be done here for an
        // owner with nothing in use.
        DisableAllEff(material);
        SetMaterial(effPath, material);
    };
}

void Win3::ApplyToAvatar() {
    ControllPlayer* avatar = ControllPlayer::s();
    if (!avatar) return;
    if (Sprite* sprite = avatar->GetObject().GetInChildren<Sprite>()) RefeshMat(sprite->material);
}

void Win3::OnEnable() { RefeshAll(); }

int Win3::BoughtCount() {
    int count = 0;
    for (const eff& e : effs()) count += GetEffIsBought(e) ? 1 : 0;
    return count;
}

Win3::eff* Win3::curEff() {
    auto& list = effs();
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}

void Win3::RefeshAll() {
    if (const PlayerSkin* skin = Win1::selecSkin())
        for (Sprite* sprite : {icon.Get(), review.Get()})
            if (sprite) sprite->image = skin->skin;
    // Previews do not survive a full refresh: the flags are dropped here and RefeshMat repaints
    // the review sprite with the effects in use.
    for (eff& e : effs()) e.isPreview = false;
    Refesh();
    if (Sprite* preview = review.Get()) RefeshMat(preview->material);
}

void Win3::Refesh() {
    eff* e = curEff();
    if (!e) return;
    bool bought = GetEffIsBought(*e);
    if (Sprite* alone = icon.Get()) {
        // The icon sprite shows the browsed effect by itself, whether bought or not.
        DisableAllEff(alone->material);
        SetMat(*e, alone->material, true);
    }
    if (effName) effName->text = e->name;
    if (previewButton) previewButton->SetActive(!bought);
    if (buyText) buyText->text = bought ? HubText(GetEffInUse(*e) ? "Used" : "NotUse") : std::to_string(e->AmountMoney);
    if (UiImage* currency = priceIcon.Get()) {
        currency->GetObject().SetActive(!bought);
        if (!bought) currency->image = ItemManager::GetSprite(e->MoneyId);
    }
    if (inUseText) {
        std::string names;
        for (const eff& each : effs())
            if (GetEffInUse(each)) names += (names.empty() ? "" : ", ") + each.name;
        // The pattern comes from the text table at run time, so fmt cannot check it at compile
        // time; a malformed one throws fmt::format_error.
        inUseText->text =
            fmt::format(fmt::runtime(HubText("EffectsInUse")), names.empty() ? HubText("NoEffect") : names);
    }
}

void Win3::Next(bool isNext) {
    int count = static_cast<int>(effs().size());
    if (count == 0) return;
    // The count is added before the second remainder because -1 % 5 is -1 in C++: from index 0 of
    // 5, a step back gives 4.
    index = ((index + (isNext ? 1 : -1)) % count + count) % count;
    // What was only tried on goes back to the effects in use.
    if (Sprite* preview = review.Get()) {
        for (eff& e : effs()) e.isPreview = false;
        RefeshMat(preview->material);
    }
    Refesh();
}

void Win3::BuyButton() {
    eff* e = curEff();
    if (!e) return;
    if (GetEffIsBought(*e)) {
        // An owned effect is toggled without changing the flags of the others. The new flag is
        // stored before RefeshMat, which reads it back to repaint.
        e->isPreview = false;
        SetEffInUse(*e, !GetEffInUse(*e));
        if (Sprite* preview = review.Get()) RefeshMat(preview->material);
        MultiplayerSession::EffectsInUseChanged();
    } else {
        // The success callback holds a copy of the key, not the pointer e. It marks the effect
        // bought but does not put it in use; that takes another press.
        std::string key = e->BoughtKey();
        PlayerInfo::s().BuyProcess(
            e->MoneyId, e->AmountMoney,
            [] {
                if (AnnounceManager* announce = AnnounceManager::s())
                    announce->NotiSlide(HubText("PurchaseFails"), HubText("CantBuyItem"));
            },
            [key] { DataManager::Save(key, true); });
    }
    Refesh();
}

// Trying on changes the review sprite and the flag in the table. Nothing is stored, and Next or
// RefeshAll undoes it.
void Win3::ReviewButton() {
    eff* e = curEff();
    if (!e) return;
    e->isPreview = !e->isPreview;
    if (Sprite* preview = review.Get()) SetMat(*e, preview->material, e->isPreview);
}

void Win3::SuportButton() {
    if (AnnounceManager* announce = AnnounceManager::s())
        announce->ModalWindow(HubText("Tip"), HubText("TipCombine"), {}, {}, HubText("GotIt"), HubText("Cancel"));
}

}  // namespace md
