// What keeps the game's service objects alive from scene to scene: the keep-alive root (the
// first one registers and survives scene loads, later ones are destroyed), the core-data object
// with the sound service, and the loader placed in scenes that makes both, the co-op hub and the
// local player's avatar.
#pragma once

#include "engine/scene/AppLocal.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Type.h"
#include "game/foundation/core/SceneIndex.h"
#include "game/foundation/core/Singleton.h"

namespace md {

/// The root of the objects kept across scene loads.
class DontDestroyOnLoadThis : public Component {
public:
    static void Describe(Type<DontDestroyOnLoadThis>&) {}

    /// The one registered root; empty before the first and after DestroyAll.
    static DontDestroyOnLoadThis* s() { return held->Get(); }

    void OnCreate() override;

    static void SetActive(bool isOn);
    /// Destroys the root with everything under it, so that the next AssetLoader::Init makes a
    /// new one.
    static void DestroyAll();

private:
    static inline AppLocal<Ref<DontDestroyOnLoadThis>> held{};
};

/// Marks the core-data object, which carries the sound service; it has no state of its own.
class CoreData : public Component {
public:
    static void Describe(Type<CoreData>&) {}
};

class AssetLoader : public Singleton<AssetLoader> {
public:
    static void Describe(Type<AssetLoader>& type);

    bool autoInit = true;
    TemplateRef dontDestroyonLoad;
    TemplateRef player;
    TemplateRef multiplaySession;
    TemplateRef coreData;

    /// The core-data object was made in this run of the game.
    static inline AppLocal<bool> coreDataInited{false};

    void OnCreate() override;

    /// Makes the keep-alive root when none exists, or shows the registered one again.
    void Init();
    /// Makes the core-data object, kept across loads: once, and again whenever the one made
    /// is gone (the game-over screen destroys every kept object), so a sound service exists
    /// in every scene that holds a loader.
    void InitCoreData();
    void InitMultiplaySession();
    /// Spawns the local avatar unless one exists.
    void InitPlayer();
    /// Makes the core-data object when no sound service exists.
    void InitSound();

    /// The avatar this client controls, while it lives.
    static Object* LocalAvatar() { return avatar->Get(); }

private:
    static bool CoopHubExists();
    static inline AppLocal<Ref<Object>> coreDataObject{};
    static inline AppLocal<Ref<Object>> coopHub{};
    static inline AppLocal<Ref<Object>> avatar{};
};

/// The game's static state about the scene being played and the run's revive.
struct GameManager {
    static inline AppLocal<sceneIndex> curScence{sceneIndex::Dung1};
    static inline AppLocal<bool> revive{false};
    /// The name of the scene being played.
    static const std::string& curActiveScene() { return App::Current().SceneName(); }
};

}  // namespace md
