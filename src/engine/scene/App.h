// One App holds everything a running game has: the scene, clocks, random generator, services
// and every value the game calls static. A thread-local pointer to the current App is the only
// mutable global, so a test restarts the game by making a new App, and three players and a
// server can run in one process.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/AppLocal.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Type.h"
#include "engine/time/Clock.h"
#include "engine/time/Delay.h"
#include "engine/time/Random.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/Tween.h"

namespace md {

class Platform;
class Content;
struct MethodInfo;

/// A long-lived part of the App (physics, drawing, sound, stores...), made on first use by
/// App::Get<T>() from a constructor taking App&. Services hook into the frame by overriding.
/// At the App's end every object ends first (with its OnDisable and OnDestroy, so services are
/// still there), then the services in the reverse order of their making: a service's
/// destructor must not touch objects.
class Service {
public:
    virtual ~Service() = default;
    /// After the components' OnPhysicsStep, once per physics step: solve and queue contacts.
    virtual void OnPhysicsSolve() {}
    /// After the step's solve: deliver the queued contacts.
    virtual void OnPhysicsContacts() {}
    /// At the start of a frame, before any component: deliver input, messages, finished requests.
    virtual void OnFrameStart() {}
    /// After destruction and scene switching: commit the frame's writes.
    virtual void OnFrameCommit() {}
    /// Draw (only when the App draws).
    virtual void OnDraw() {}
    /// The scene is about to switch: drop what belongs to it.
    virtual void OnSceneUnload() {}
};

struct AppConfig {
    std::shared_ptr<Platform> platform;   // time, input, window, sound, links, device services
    std::filesystem::path contentFolder;  // content/ sources (scenes, templates, tables, text)
    std::filesystem::path bakedFolder;    // the bake's output (atlas, sounds)
    std::filesystem::path dataFolder;     // saves and settings of this player
    uint64_t seed = 1;
    bool draw = true;  // false: run without drawing (tests, playtest)
};

class App {
public:
    /// Becomes current on this thread when no App is.
    explicit App(AppConfig config);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// The App current on this thread; throws when there is none.
    static App& Current();
    static App* TryCurrent();
    /// Makes an App current for a block: `App::Scope scope(app);`.
    class Scope {
    public:
        explicit Scope(App& app);
        ~Scope();

    private:
        App* previous;
    };

    const AppConfig& Config() const { return config; }
    Platform& GetPlatform() const { return *config.platform; }
    Clock& Time() { return clock; }
    Random& Rand() { return random; }
    Tweens& GetTweens() { return tweens; }
    Delays& GetDelays() { return delays; }
    Content& GetContent();
    HandleTable& Handles() { return handles; }
    AppLocalStore& Locals() { return locals; }

    template <class T>
    T& Get();
    template <class T>
    T* Find() const;

    // Objects.
    /// A new active object with no components, at the scene root or under parent.
    Object* CreateObject(std::string name, Object* parent = nullptr);
    /// A root outside the scene, for a template: it and its subtree never become active and
    /// are never searched; Instantiate copies it into the scene. Its own activity is kept as
    /// the copy's. Destroy it like any object.
    Object* CreateTemplate(std::string name);
    /// While one lives, objects made or activated wait for their OnCreate and OnEnable until
    /// the last one ends, so that references between them can be set first. Scene loading
    /// holds one while it builds.
    class Building {
    public:
        explicit Building(App& app);
        ~Building();
        Building(const Building&) = delete;
        Building& operator=(const Building&) = delete;

    private:
        App& app;
    };
    /// Copies a template or a live object with its subtree; references inside the copy point
    /// into the copy. An active copy has had OnCreate and OnEnable when this returns. Null for
    /// a destroyed source.
    Object* Instantiate(const Object& source, Object* parent = nullptr);
    Object* Instantiate(const Object& source, glm::vec2 position, Object* parent = nullptr);
    /// A template by name from the content; logs and returns null when there is none.
    Object* Instantiate(std::string_view templateName, glm::vec2 position, Object* parent = nullptr);
    /// Marks for destruction at the end of the frame (children too). Safe during callbacks.
    void Destroy(Object* object);
    void Destroy(Component* component);
    /// Keeps a root object (and its subtree) when the scene changes.
    void KeepAcrossLoads(Object* object);

    // Calls into components for services, each guarded: an exception is logged and the
    // frame goes on.
    enum class ContactPhase { Enter, Stay, Exit };
    /// Calls the contact hook on every live component of object that has contact hooks.
    void DeliverContact(Object& object, ContactPhase phase, const Contact& contact);
    /// Calls a described method by name with JSON arguments. Bad arguments (a wrong count or
    /// type, a number that is not finite) are logged as an error and nothing runs; returns
    /// whether the method ran without throwing.
    bool CallMethod(Component& target, std::string_view method, const Json& arguments);

    // Search. Only active objects unless asked; the order is the scene's hierarchy order.
    template <class T>
    T* FindAny(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const;
    std::vector<Object*> FindWithTag(std::string_view tag) const;
    Object* FindByName(std::string_view name) const;
    std::vector<Object*> Roots() const;

    // Scenes.
    /// Switches to the named scene at the end of this frame.
    void LoadScene(std::string name);
    /// Loads in steps over the next frames; the switch happens when it is complete and, if
    /// allowActivation was cleared, once it is set again.
    struct AsyncLoad {
        std::string scene;
        float progress = 0;
        bool done = false;
        bool allowActivation = true;
    };
    std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string name);
    static constexpr float AsyncPreparedProgress = 0.9f;  // all but the switch is done
    const std::string& SceneName() const { return sceneName; }

    // Routines and delayed calls, owned by an object or (null) the App itself.
    RoutineId Start(Routine routine, Object* owner = nullptr);
    void StopRoutine(RoutineId id);
    void StopRoutines(const Object& owner);
    bool RoutineRunning(RoutineId id) const;
    RoutineScheduler& Routines() { return *routines; }
    DelayedCall Delay(float seconds, std::function<void()> action, Object* owner = nullptr);
    /// The same on unscaled time, so that it runs while the game is paused.
    DelayedCall DelayUnscaled(float seconds, std::function<void()> action, Object* owner = nullptr);

    // Frames.
    /// Advances by real time: as many fixed frames as are due, at most MaxCatchUpFrames to
    /// catch up (the rest is dropped), then draws once if the App draws. Returns the number of
    /// frames run.
    int Advance(double realSeconds);
    static constexpr int MaxCatchUpFrames = 4;
    /// Physics steps in one frame at most, for a high time scale; the rest is dropped.
    static constexpr int MaxPhysicsStepsPerFrame = 8;
    /// Exactly one fixed frame, without drawing.
    void Step();
    void Draw();
    /// Asks the platform to end the program after this frame.
    void Quit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

private:
    friend class Object;
    friend class Component;
    struct SceneState;
    Service& FindOrMake(std::type_index type, std::unique_ptr<Service> (*make)(App&));

    // Lifecycle (AppLifecycle.cpp).
    Object* MakeObject(std::string name, Object* parent, bool outsideScene);
    void OnComponentAttached(Component& component);
    /// OnCreate, then OnEnable, for every component under root that should be live and is not.
    void Activate(Object& root);
    /// OnDisable, parents first, for every live component under root that should not be.
    void Deactivate(Object& root);
    void SetComponentEnabled(Component& component, bool enabled);
    void CallCreate(Component& component);
    void CallEnable(Component& component);
    void CallDisable(Component& component);
    void FreeMarked();
    void FreeObject(Object& object);
    template <class F>
    void ForEachLive(std::vector<Component*>& list, const char* hook, F&& call);
    void RunHooks(std::vector<Component*>& list, const char* hook, void (Component::*method)());
    void RunFirstFrames();
    void ForEachService(const char* hook, void (Service::*method)());

    // Scenes (AppScene.cpp).
    void SwitchSceneIfAsked();
    void SwitchScene(const std::string& name);
    Object* CopySubtree(const Object& source, Object* parent);

    AppConfig config;
    Clock clock;
    Random random;
    Tweens tweens;
    Delays delays;
    HandleTable handles;
    AppLocalStore locals;
    std::unique_ptr<SceneState> scene;
    std::unique_ptr<RoutineScheduler> routines;
    std::vector<std::pair<std::type_index, std::unique_ptr<Service>>> services;  // in creation order
    std::string sceneName;
    bool quitRequested = false;
    double frameDebt = 0;  // real seconds not yet run as frames
};

template <class T>
T& App::Get() {
    static_assert(std::is_base_of_v<Service, T>, "App::Get is for services");
    return static_cast<T&>(
        FindOrMake(typeid(T), [](App& app) -> std::unique_ptr<Service> { return std::make_unique<T>(app); }));
}

template <class T>
T* App::Find() const {
    for (auto& [type, service] : services)
        if (type == typeid(T)) return static_cast<T*>(service.get());
    return nullptr;
}

template <class T>
T* App::FindAny(bool includeInactive) const {
    for (Object* root : Roots())
        if (T* match = root->GetInChildren<T>(includeInactive)) return match;
    return nullptr;
}

template <class T>
std::vector<T*> App::FindAll(bool includeInactive) const {
    std::vector<T*> result;
    for (Object* root : Roots())
        if (includeInactive || root->IsActive()) root->CollectBelow(result, includeInactive);
    return result;
}

}  // namespace md
