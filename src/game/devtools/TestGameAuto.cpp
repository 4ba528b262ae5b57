#include "game/devtools/TestGameAuto.h"

#include "base/Log.h"
#include "engine/content/Content.h"
#include "game/devtools/DevConsole.h"
#include "game/devtools/TextCheck.h"
#include "game/items/catalogue/ItemManager.h"

namespace md {

void TestGameAuto::Describe(Type<TestGameAuto>& type) {
    type.Method("CheckNullItem", &TestGameAuto::CheckNullItem)
        .Method("CheckTexts", &TestGameAuto::CheckTexts)
        .Method("Leave", &TestGameAuto::Leave);
}
MD_COMPONENT(TestGameAuto);

bool TestGameAuto::InEditor() { return App::Current().GetContent().Setting<bool>("editor", false); }

bool TestGameAuto::Open() {
    if (!InEditor()) {
        Log::Warn("{}", "the test area is for the editor only");
        return false;
    }
    App::Current().LoadScene(SceneName);
    return true;
}

void TestGameAuto::OnFirstFrame() {
    DevConsoleControl::SetEnable(true);
    Log::Info("{}", "test area");
}

void TestGameAuto::CheckNullItem() {
    Log::Info("{}", "checking null item");
    ItemManager* items = ItemManager::s();
    if (!items) {
        Log::Error("{}", "CheckNullItem: no item catalogue here");
        return;
    }
    bool found = false;
    for (size_t i = 0; i < items->itemPrefs.size(); i++)
        if (!items->itemPrefs[i]) {
            Log::Info("found null item: {}", i);
            found = true;
        }
    if (!found) Log::Info("{}", "check done");
}

void TestGameAuto::CheckTexts() {
    for (const std::string& fault : TextCheck::CheckContent()) Log::Warn("{}", fault);
    Log::Info("{}", "checked texts");
}

void TestGameAuto::Leave() { App::Current().LoadScene("StartScreen"); }

}  // namespace md
