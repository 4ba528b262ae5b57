/*
 * Keeps the lobby's region rows in step with the measured pings and remembers which region the
 * player wants. On each physics step the shared ping list is copied into the rows first, and the
 * text of the chosen region is then taken from those rows, so that order matters. A tap on a row
 * passes its code to the list, which saves it, closes the panel and redraws. The code saved
 * through DataManager is the one record of the choice, read back whenever it is needed.
 */
#include "game/coop/lobby/UpdateServerList.h"

#include "engine/scene/Object.h"
#include "engine/ui/UiText.h"
#include "game/coop/MultiplayerSession.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/util/ColorUtils.h"

namespace md {

MD_COMPONENT(RegionItem);
MD_COMPONENT(UpdateServerList);

void RegionItem::Describe(Type<RegionItem>& type) {
    type.Field("regionCode", &RegionItem::regionCode)
        .Field("ping", &RegionItem::ping)
        .Field("textUI", &RegionItem::textUI)
        .Method("OnSelectRegion", &RegionItem::OnSelectRegion);
}

void RegionItem::Setup(const std::string& code, int value) {
    regionCode = code;
    ping = value;
    if (textUI) textUI->text = getText();
}

std::string RegionItem::getText() const { return regionCode + " " + PingHightight(ping); }

std::string RegionItem::PingHightight(int ping) {
    if (ping == 0) return "";
    std::string_view colour = ping < 100 ? "green" : ping < 170 ? "yellow" : "red";
    return ColorUtils::SetColor(std::to_string(ping) + "ms", colour);
}

void RegionItem::OnSelectRegion() {
    if (UpdateServerList* list = UpdateServerList::s()) list->ChoseRegion(regionCode);
}

void UpdateServerList::Describe(Type<UpdateServerList>& type) {
    type.Field("updateRate", &UpdateServerList::updateRate)
        .Field("panel", &UpdateServerList::panel)
        .Field("regionItems", &UpdateServerList::regionItems)
        .Field("chosenRegionText", &UpdateServerList::chosenRegionText)
        .Method("SetPanel", &UpdateServerList::SetPanel);
}

std::string UpdateServerList::selectRegion() { return DataManager::Load(SelectRegionKey, std::string()); }
void UpdateServerList::selectRegion(const std::string& code) { DataManager::Save(SelectRegionKey, code); }

void UpdateServerList::OnCreate() {
    MultiplayerSession::Connect();
    MultiplayerSession::InitAuth();
    RefeshUI();
}

void UpdateServerList::OnPhysicsStep() {
    // curTime starts at 1, so with the default rate of 2 the first new measurement is asked for
    // after about one second of steps and later ones about two seconds apart.
    curTime += StepSeconds;
    RefeshDropDown();
    RefeshUI();
    if (curTime > updateRate) {
        curTime = 0;
        if (MultiplayerSession* hub = MultiplayerSession::Hub()) hub->RefeshPing(nullptr);
    }
}

void UpdateServerList::RefeshDropDown() {
    const auto& regions = *MultiplayerSession::allRegionPing;
    // Until something has been measured, the rows keep what they show.
    if (regions.empty()) return;
    for (size_t i = 0; i < regionItems.size(); i++) {
        RegionItem* row = regionItems[i].Get();
        if (!row) continue;
        bool used = i < regions.size();
        // The state is compared first, so a row is switched only when it changes and not on each
        // step.
        if (row->GetObject().IsActiveSelf() != used) row->GetObject().SetActive(used);
        if (used) row->Setup(regions[i].code, regions[i].ping);
    }
}

void UpdateServerList::RefeshUI() {
    // With nothing saved, the first row that has a code becomes the saved choice. Before the first
    // measurement there may be no such row, and the next step tries again.
    if (selectRegion().empty()) {
        for (const Ref<RegionItem>& row : regionItems)
            if (row && !row->regionCode.empty()) {
                selectRegion(row->regionCode);
                break;
            }
    }
    std::string chosen = selectRegion();
    for (const Ref<RegionItem>& row : regionItems)
        if (row && row->regionCode == chosen && chosenRegionText) chosenRegionText->text = row->getText();
}

void UpdateServerList::ChoseRegion(const std::string& code) {
    // Saved first, because RefeshUI reads the code back from the store.
    selectRegion(code);
    SetPanel(false);
    RefeshUI();
}

void UpdateServerList::SetPanel(bool isOn) {
    if (Object* target = panel.Get()) target->SetActive(isOn);
}

}  // namespace md
