// A game with the item catalogue and the bag in its scene, and a record of what was logged.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/Log.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/items/bag/MyBag.h"
#include "game/items/catalogue/ItemManager.h"
#include "support/GameFixture.h"

namespace md {

/// The repository's content in a folder of its own where the named scene is empty: the item
/// rules look at the scene's name, and these tests want no level around their items.
class EmptySceneContent {
protected:
    explicit EmptySceneContent(GameOptions& options) {
        if (options.scene.empty() || !options.contentFolder.empty()) return;
        std::filesystem::copy(GameFixture::RepositoryContent(), folder.Path(),
                              std::filesystem::copy_options::recursive);
        std::ofstream(folder.Path() / "scenes" / (options.scene + ".yaml")) << "marker: {}\n";
        options.contentFolder = folder.Path();
    }
    TempFolder folder;
};

class ItemWorld : private EmptySceneContent {
public:
    explicit ItemWorld(GameOptions options = {}) : EmptySceneContent(options), game(std::move(options)) {
        sink = Log::AddSink([this](const LogLine& line) { lines.push_back(line.text); });
        game.Spawn("item_manager");
        game.Spawn("bag");
    }
    ~ItemWorld() { Log::RemoveSink(sink); }

    MyBag& Bag() { return *MyBag::s(); }
    ItemPref& New(int id) {
        ItemPref* item = ItemManager::GetNewItem(id, false, false);
        EXPECT_NE(item, nullptr) << "no item " << id;
        return *item;
    }
    /// The enchantment pools of item generation hold only this table's entries.
    void Pools(const std::vector<Enchantment>& table) {
        App::Scope scope(game.GetApp());
        ItemManager::RangeEnchant->clear();
        ItemManager::MeleEnchant->clear();
        ItemManager::ArmorEnchant->clear();
        ItemManager::UpdateFromAsset(table);
    }
    int Logged(const std::string& text) const {
        int count = 0;
        for (const std::string& line : lines) count += line == text;
        return count;
    }
    /// Fills the bag with single items up to `count` copies.
    void FillWith(int count, int id = 260) {
        for (int i = 0; i < count; i++) Bag().AddItem(New(id));
    }

    GameFixture game;
    std::vector<std::string> lines;

private:
    int sink = 0;
};

}  // namespace md
