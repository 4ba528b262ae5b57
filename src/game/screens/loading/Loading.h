// The scene loader of the whole game. A caller names the target in `SceneLoad` and switches to
// the scene "Loading"; its `Loading` component keeps itself across the next load, shows an
// overlay with the mascot, loads the target underneath, then slides the overlay away and runs
// the one-shot actions registered on `Action` once. `Loaded` tells the dungeon's per-frame code
// whether the target has finished loading.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/App.h"
#include "engine/scene/AppLocal.h"
#include "engine/scene/Type.h"
#include "engine/time/Routine.h"
#include "game/foundation/core/SceneIndex.h"

namespace md {

class UiImage;
class UiRect;

class Loading : public Component {
public:
    static void Describe(Type<Loading>& type);

    static constexpr float LoadDelay = 0.2f;
    static constexpr float OverlayHold = 2;
    static constexpr float SlideSeconds = 1;
    static constexpr float SlideTo = 1000;
    static constexpr float DestroyAfterSlide = 1.5f;

    /// The scene that the next pass through the loading scene loads.
    static inline AppLocal<sceneIndex> SceneLoad{sceneIndex::Dung1};
    /// False from LoadSceneLoading until the target has loaded.
    static inline AppLocal<bool> Loaded{false};

    /// The one-shot work of the next completed load, run in the order added, then forgotten.
    /// AddAction returns a handle for RemoveAction.
    static int AddAction(std::function<void()> action);
    static void RemoveAction(int handle);
    static bool HasAction();
    static void ClearAction();
    /// Runs every registered action once and forgets them (LoadComplete does this).
    static void InvokeAction();

    /// Installs the loader as the co-op hub's way between scenes; once is enough, again is
    /// harmless.
    static void Install();

    /// The name of the active scene.
    static const std::string& curScene() { return App::Current().SceneName(); }

    /// Clears `Loaded`, destroys every live projectile and loads the scene "Loading".
    static void LoadSceneLoading();
    static void LoadSceneLoading(sceneIndex scene);
    /// Starts the asynchronous load of a scene; the title screen first ends the co-op hub.
    static std::shared_ptr<App::AsyncLoad> LoadScence(sceneIndex scene);

    /// The mascot on the overlay; the overlay panel is the object's first child.
    Ref<UiImage> Monster;

    void OnCreate() override;
    void OnFirstFrame() override;
    void LoadComplete();
    void setColorMonster(float t);

private:
    struct Entry {
        int handle;
        std::function<void()> action;
    };
    static inline AppLocal<std::vector<Entry>> actions{};
    static inline AppLocal<int> nextHandle{1};

    void MoveMascot();
    Routine LoadNextSceen();
    Routine WaitNextLevelComplete();
};

}  // namespace md
