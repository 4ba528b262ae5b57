// The screens in a test: the game's own content with two small scenes of the test's own, a
// dungeon level and a hub, each holding the HUD and the death panel and, in the dungeon, the
// player's avatar. Stories press the screens' buttons as a player would.
#pragma once

#include <filesystem>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/UiText.h"
#include "support/GameFixture.h"

namespace md {

/// A dungeon level of a test's own: the camera, the loader with the player's avatar, the run's
/// start and the touch controls, followed by the objects given.
inline std::string DungeonScene(const std::string& more) {
    return R"(
camera:
  Camera: {size: 0.85}
loader:
  AssetLoader: {dontDestroyonLoad: keep_alive_root, coreData: core_data, player: player}
run_start:
  StartGame: {}
hud_controls:
  template: hud_controls
)" + more;
}

inline const std::string TestDungeon = DungeonScene(R"(
hud:
  template: hud
continue_panel:
  template: continue_panel
)");

inline constexpr const char* TestHub = R"(
camera:
  Camera: {size: 0.85}
loader:
  AssetLoader: {dontDestroyonLoad: keep_alive_root, coreData: core_data}
hud:
  template: hud
)";

/// The repository's content with the two test scenes.
class ScreensContent : public ContentOverlay {
public:
    ScreensContent() : ContentOverlay({{"scenes/Dung1.yaml", TestDungeon}, {"scenes/Prison.yaml", TestHub}}) {}
};

struct ScreensGame {
    ScreensContent content;
    GameFixture game;

    explicit ScreensGame(const std::string& scene = "", GameOptions options = {})
        : game(options.WithContent(content.Path()).WithScene(scene)) {}

    App& GetApp() { return game.GetApp(); }
    std::string Scene() { return game.GetApp().SceneName(); }
    void Load(const std::string& scene) {
        game.GetApp().LoadScene(scene);
        game.Frames(2);
    }
    /// A root of the scene by name, shown or not, or an object under it.
    Object* Path(const std::string& root, const std::string& path = "") {
        Object* object = nullptr;
        for (Object* candidate : game.GetApp().Roots())
            if (candidate->Name() == root) object = candidate;
        if (object && !path.empty()) object = object->Find(path);
        EXPECT_NE(object, nullptr) << root << "/" << path;
        return object;
    }
    void Press(const std::string& root, const std::string& path) {
        Object* object = Path(root, path);
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(object->IsActive()) << root << "/" << path << " is hidden";
        object->Get<Button>()->Click();
        game.Frame();
    }
    std::string Text(const std::string& root, const std::string& path) {
        Object* object = Path(root, path);
        return object ? object->Get<UiText>()->text : "";
    }
};

}  // namespace md
