// The hub with its character window, which opens at every entry; a story taps the window's
// controls as a player does and reads what they show.
#pragma once

#include <string>

#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/dungeon/hub/PlayerEnterPrison.h"
#include "game/dungeon/run/DungeonSeams.h"
#include "game/foundation/store/DataManager.h"
#include "support/GameFixture.h"

namespace md {

struct CharacterWindowGame {
    /// Into the hub, past the visit that asks for a review, with the way down held back.
    void Enter() {
        *DungeonSeams::loadThroughLoading = [](const std::string&) {};
        DataManager::Save(PlayerEnterPrison::enterCountKey, 5);
        {
            App::Scope scope(game.GetApp());
            game.GetApp().Get<UiSystem>();
        }
        game.GetApp().LoadScene("Prison");
        game.Run(2s);
    }
    /// The game started again on the same data folder, and into the hub.
    void ComeBack() {
        game.Restart();
        Enter();
    }
    /// A control of the window by its path under the frame.
    Object* At(const std::string& path) {
        Object* root = game.FindByName("character_window");
        Object* object = root ? root->Find("panel/frame/" + path) : nullptr;
        EXPECT_NE(object, nullptr) << path;
        return object;
    }
    void Tap(const std::string& path) {
        Object* control = At(path);
        ASSERT_TRUE(control && control->IsActive()) << path << " is hidden";
        game.Tap(*control);
        game.Frame();
    }
    std::string Text(const std::string& path) {
        Object* object = At(path);
        return object ? object->Get<UiText>()->text : "";
    }
    bool Shown(const std::string& path) {
        Object* object = At(path);
        return object && object->IsActive();
    }

    GameFixture game;
};

}  // namespace md
