/*
 * Carries the game from one scene to another behind an overlay. LoadSceneLoading switches to the
 * loading scene, whose component then waits briefly, loads the scene named in SceneLoad, marks
 * Loaded and hands over to a closing routine. That routine holds the overlay, slides it off,
 * queues its destruction and runs the registered actions. The target, the flag and the actions are
 * static, so callers set them before the component exists. The mascot's fade and travel run beside
 * the load and do not affect its timing.
 */
#include "game/screens/loading/Loading.h"

#include <algorithm>
#include <utility>

#include "engine/scene/Object.h"
#include "engine/time/Tween.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/combat/projectiles/BulletSystem.h"
#include "game/coop/MultiplayerSession.h"

namespace md {

namespace {
constexpr float FadeDelay = 1;
constexpr float FadeSeconds = 0.5f;
constexpr float MascotTravelX = 155;
constexpr float MascotTravelSeconds = 5;
}  // namespace

void Loading::Describe(Type<Loading>& type) { type.Field("Monster", &Loading::Monster); }
MD_COMPONENT(Loading);

// Handles only count up and ClearAction does not reset the counter, so an old handle cannot remove
// a newer entry.
int Loading::AddAction(std::function<void()> action) {
    int handle = (*nextHandle)++;
    actions->push_back({handle, std::move(action)});
    return handle;
}

// An unknown or already used handle matches nothing and is ignored. Once InvokeAction has taken
// the list, removal no longer stops an action of that batch.
void Loading::RemoveAction(int handle) {
    std::erase_if(*actions, [handle](const Entry& entry) { return entry.handle == handle; });
}

bool Loading::HasAction() { return !actions->empty(); }

void Loading::ClearAction() { actions->clear(); }

void Loading::InvokeAction() {
    // An action may register work for the load after this one: that waits for its own load.
    std::vector<Entry> running = std::move(*actions);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before actions
    // add to it.
    actions->clear();
    for (Entry& entry : running)
        if (entry.action) entry.action();
}

// A name found among the indexed scenes, up to and including testArea, goes through the loading
// scene; the first match wins.
void Loading::Install() {
    *CoopSeams::loadSceneLoading = [](const std::string& name) {
        for (int i = 0; i <= static_cast<int>(sceneIndex::testArea); i++)
            if (SceneName(static_cast<sceneIndex>(i)) == name) {
                LoadSceneLoading(static_cast<sceneIndex>(i));
                return;
            }
        // A scene outside the index is loaded as it is.
        App::Current().LoadScene(name);
    };
    *CoopSeams::sceneLoadTarget = [] { return std::string(SceneName(*SceneLoad)); };
}

// SceneLoad must already hold the target; the overload below sets it first.
void Loading::LoadSceneLoading() {
    *Loaded = false;
    BulletSystem::DestroyAllBullet();
    App::Current().LoadScene(std::string(SceneName(sceneIndex::Loading)));
}

void Loading::LoadSceneLoading(sceneIndex scene) {
    *SceneLoad = scene;
    LoadSceneLoading();
}

std::shared_ptr<App::AsyncLoad> Loading::LoadScence(sceneIndex scene) {
    App& app = App::Current();
    if (scene == sceneIndex::StartScreen)
        if (MultiplayerSession* hub = MultiplayerSession::Hub()) app.Destroy(&hub->GetObject());
    return app.LoadSceneAsync(std::string(SceneName(scene)));
}

void Loading::OnCreate() {
    // The overlay stays on screen while the target scene replaces the loading scene.
    Object& root = *GetObject().Root();
    // The root is kept, not just this object, so the whole overlay hierarchy survives;
    // WaitNextLevelComplete has to destroy it by hand.
    GetApp().KeepAcrossLoads(&root);
}

void Loading::OnFirstFrame() {
    if (Monster.Get()) {
        setColorMonster(0);
        Ref<Loading> self(this);
        // The mascot stays invisible for 1 second, fades in over 0.5, and only then starts to
        // travel.
        GetApp().GetTweens().Start(&GetObject(), TweenSpec{.duration = FadeSeconds,
                                                           .delay = FadeDelay,
                                                           .ease = Ease::Linear,
                                                           .update =
                                                               [self](float t) {
                                                                   if (Loading* loading = self.Get())
                                                                       loading->setColorMonster(t * 255);
                                                               },
                                                           .complete =
                                                               [self] {
                                                                   if (Loading* loading = self.Get())
                                                                       loading->MoveMascot();
                                                               }});
    }
    // Started whether or not there is a mascot, so a missing picture never blocks the load.
    Start(LoadNextSceen());
}

void Loading::MoveMascot() {
    UiImage* mascot = Monster.Get();
    UiRect* rect = mascot ? mascot->Get<UiRect>() : nullptr;
    if (!rect) return;
    float from = rect->position.x;
    Ref<UiRect> moving(rect);
    GetApp().GetTweens().Start(&mascot->GetObject(), TweenSpec{.duration = MascotTravelSeconds,
                                                               .ease = Ease::Linear,
                                                               .update =
                                                                   [moving, from](float t) {
                                                                       if (UiRect* r = moving.Get())
                                                                           r->position.x =
                                                                               from + (MascotTravelX - from) * t;
                                                                   },
                                                               .complete = {}});
}

// Takes the alpha on a 0 to 255 scale and drops the fraction: 127.5 becomes 127, an alpha of about
// 0.498.
void Loading::setColorMonster(float t) {
    if (UiImage* mascot = Monster.Get()) mascot->colour = {1, 1, 1, static_cast<float>(static_cast<int>(t)) / 255.0f};
}

Routine Loading::LoadNextSceen() {
    // This wait follows the game clock, so a time scale of zero would hold the loader here.
    co_await Seconds(LoadDelay);
    // The target is read after the wait, so a change of SceneLoad made during it still counts.
    std::shared_ptr<App::AsyncLoad> load = LoadScence(*SceneLoad);
    co_await Until([load] { return load->done; });
    LoadComplete();
}

// Loaded turns true before the overlay goes, so code that waits on it already runs during the 2
// seconds of hold.
void Loading::LoadComplete() {
    *Loaded = true;
    Start(WaitNextLevelComplete());
}

// On real time: a scene that pauses the game as it opens (the perk offer) must not hold the
// overlay over itself, where it would take the taps that would resume the game.
Routine Loading::WaitNextLevelComplete() {
    co_await RealSeconds(OverlayHold);
    // With no child there is nothing to slide, but the root is still destroyed and the actions
    // still run.
    if (!GetObject().Children().empty()) {
        Object* overlay = GetObject().Children().front();
        if (UiRect* rect = overlay->Get<UiRect>()) {
            float from = rect->position.y;
            Ref<UiRect> moving(rect);
            GetApp().GetTweens().Start(overlay, TweenSpec{.duration = SlideSeconds,
                                                          .ease = Ease::InOutQuad,
                                                          .unscaled = true,
                                                          .update =
                                                              [moving, from](float t) {
                                                                  if (UiRect* r = moving.Get())
                                                                      r->position.y = from + (SlideTo - from) * t;
                                                              },
                                                          .complete = {}});
        }
    }
    Object* root = GetObject().Root();
    // The 1.5 seconds start together with the 1-second slide, which leaves half a second to spare
    // before the overlay is destroyed.
    GetApp().GetDelays().Add(
        nullptr, DestroyAfterSlide,
        [rootRef = Ref<Object>(root)] {
            if (Object* held = rootRef.Get()) App::Current().Destroy(held);
        },
        true);
    // Runs as the slide begins, not when it ends, so the actions take effect while the overlay is
    // still leaving.
    InvokeAction();
}

}  // namespace md
