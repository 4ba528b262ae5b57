// The panels that the hub's people open. Each is found in the scene (the upgrade recipes live in
// the kept bag screen) or, when the scene has none, made from its template, so that a person
// never stands in the yard with nothing to show.
#include "engine/scene/App.h"
#include "game/dungeon/hub/HubPeople.h"
#include "game/items/recipes/Recipes.h"
#include "game/items/ui/BagScreen.h"
#include "game/items/ui/EnchantPanel.h"
#include "game/items/ui/UnlockShop.h"
#include "game/online/mail/EmailPanel.h"
#include "game/screens/achievements/AchievementPanel.h"

namespace md {

namespace {

/// The scene's panel of a kind, or a new one from its template.
template <typename Panel>
Panel* FindOrMake(const char* templateName) {
    if (Panel* found = Panel::s()) return found;
    Object* made = App::Current().Instantiate(templateName, {0, 0});
    Panel* panel = made ? made->GetInChildren<Panel>() : nullptr;
    if (panel) Panel::SetS(panel);
    return panel;
}

/// The recipes sit beside the bag's grid, so the bag opens with them.
void OpenRecipes() {
    BagScreen* screen = BagScreen::s();
    if (!screen) return;
    if (!screen->isOn) screen->SetActiveBag(true);
    if (UpdatePanel* recipes = UpdatePanel::s->Get()) recipes->SetPanel(true);
}

void OpenPanel(int which) {
    switch (static_cast<NpcInterative::OpenPanel>(which)) {
    case NpcInterative::OpenPanel::UpdatePanel: OpenRecipes(); break;
    case NpcInterative::OpenPanel::Achivement:
        if (auto* panel = FindOrMake<AchievementPanel>("achievement_panel")) panel->SetPanel(true);
        break;
    case NpcInterative::OpenPanel::Email:
        if (auto* panel = FindOrMake<EmailSys::EmailPanel>("mail_panel")) panel->SetPanel(true);
        break;
    case NpcInterative::OpenPanel::SpellPanel:
        if (auto* panel = FindOrMake<EnchantPanel>("spell_panel")) panel->SetPanel(true);
        break;
    case NpcInterative::OpenPanel::UpdatePlayer: break;  // the person opens the character window itself
    }
}

}  // namespace

void HubSeams::InstallPanels() {
    if (!*openPanel) *openPanel = OpenPanel;
    if (!*openUnlockShop)
        *openUnlockShop = [] {
            if (auto* shop = FindOrMake<UnlockItemPanel>("unlock_shop")) shop->SetPanel(true);
        };
}

}  // namespace md
