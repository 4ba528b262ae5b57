/*
 * Runs the game in frames and owns its services, scene and timers. Advance turns real time into a
 * number of Step calls, and each Step moves the clock, then runs physics, frame hooks, routines,
 * delays, tweens and late hooks before freeing objects and switching scenes. Scope makes an App
 * the thread's current one for the length of a call, which CurrentHandles relies on. Services are
 * made on demand and destroyed newest first.
 */
#include "engine/scene/App.h"

#include <cxxabi.h>

#include <algorithm>
#include <stdexcept>

#include "base/Log.h"
#include "engine/content/Content.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Guard.h"
#include "engine/scene/SceneState.h"
#include "engine/time/RoutineScheduler.h"

namespace md {
namespace {

thread_local App* current = nullptr;

std::string ReadableName(const std::type_index& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free. If it fails, the raw type
    // name is returned.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : type.name();
}

// Floating sums of sixtieths must not lose a frame to rounding.
constexpr double TimeEpsilon = 1e-9;

}  // namespace

App::App(AppConfig configuration)
    : config(std::move(configuration)),
      random(config.seed),
      tweens(clock),
      delays(clock),
      scene(std::make_unique<SceneState>()),
      routines(std::make_unique<RoutineScheduler>(clock)) {
    // The first App on a thread becomes current by itself; a later one becomes current through a
    // Scope.
    if (!current) current = this;
}

App::~App() {
    App* previous = current;
    // End hooks run below and may ask for the current App, so it has to be this one.
    current = this;
    routines->Clear();
    delays.Clear();
    tweens.Clear();
    // Every object ends with its hooks while the services still exist.
    for (Object* root : std::vector<Object*>(scene->roots)) Destroy(root);
    // The loop walks a copy, so changes to the list during destruction do not upset it.
    for (Object* root : std::vector<Object*>(scene->templates)) Destroy(root);
    FreeMarked();
    // End hooks may have started routines since the first clear.
    routines->Clear();
    scene->objects.clear();
    while (!services.empty()) services.pop_back();
    current = previous == this ? nullptr : previous;
}

App& App::Current() {
    if (!current) throw std::logic_error("no App is current on this thread");
    return *current;
}

App* App::TryCurrent() { return current; }

// Scopes nest: each remembers the App it replaced and puts it back at its end.
App::Scope::Scope(App& app) : previous(current) { current = &app; }
App::Scope::~Scope() { current = previous; }

HandleTable& CurrentHandles() { return App::Current().Handles(); }

Content& App::GetContent() { return Get<Content>(); }

Service& App::FindOrMake(std::type_index type, std::unique_ptr<Service> (*make)(App&)) {
    for (auto& [madeType, service] : services)
        if (madeType == type) return *service;
    Scope scope(*this);
    std::unique_ptr<Service> made = make(*this);
    Service& result = *made;
    // Added after its constructor has run, so a service first made by that constructor sits
    // earlier in the list and is destroyed later.
    services.emplace_back(type, std::move(made));
    return result;
}

void App::ForEachService(const char* hook, void (Service::*method)()) {
    // By index: a service may make another on first use.
    for (size_t i = 0; i < services.size(); i++) {
        // The pointer stays good even if the hook makes a service and the vector moves its
        // entries.
        Service* service = services[i].second.get();
        Guarded([&] { return fmt::format("{}.{}", ReadableName(services[i].first), hook); },
                [&] { (service->*method)(); });
    }
}

Object* App::CreateObject(std::string name, Object* parent) { return MakeObject(std::move(name), parent, false); }

Object* App::CreateTemplate(std::string name) { return MakeObject(std::move(name), nullptr, true); }

void App::KeepAcrossLoads(Object* object) {
    if (!object) return;
    if (object->parent) Log::Warn("{}: only a root is kept across loads; keeping its root", object->name);
    object->Root()->keptAcrossLoads = true;
}

std::vector<Object*> App::FindWithTag(std::string_view tag) const {
    std::vector<Object*> result;
    // Pushed in reverse so that the stack pops them in order: parents before children, siblings
    // first to last.
    std::vector<Object*> stack(scene->roots.rbegin(), scene->roots.rend());
    while (!stack.empty()) {
        Object* object = stack.back();
        stack.pop_back();
        // Skipping here leaves out the object's whole subtree as well.
        if (!object->IsActive()) continue;
        if (object->tag == tag) result.push_back(object);
        for (auto child = object->children.rbegin(); child != object->children.rend(); ++child) stack.push_back(*child);
    }
    return result;
}

Object* App::FindByName(std::string_view name) const {
    std::vector<Object*> stack(scene->roots.rbegin(), scene->roots.rend());
    while (!stack.empty()) {
        Object* object = stack.back();
        stack.pop_back();
        if (!object->IsActive()) continue;
        if (object->name == name) return object;
        for (auto child = object->children.rbegin(); child != object->children.rend(); ++child) stack.push_back(*child);
    }
    return nullptr;
}

std::vector<Object*> App::Roots() const {
    std::vector<Object*> result;
    // A destroyed root can still be in the list until it is freed.
    for (Object* root : scene->roots)
        if (!root->destroyed) result.push_back(root);
    return result;
}

RoutineId App::Start(Routine routine, Object* owner) {
    Scope scope(*this);
    return routines->Start(std::move(routine), owner, nullptr);
}

void App::StopRoutine(RoutineId id) { routines->Stop(id); }
void App::StopRoutines(const Object& owner) { routines->StopOwner(owner); }
bool App::RoutineRunning(RoutineId id) const { return routines->IsRunning(id); }

DelayedCall App::Delay(float seconds, std::function<void()> action, Object* owner) {
    return delays.Add(owner, seconds, std::move(action));
}

DelayedCall App::DelayUnscaled(float seconds, std::function<void()> action, Object* owner) {
    return delays.Add(owner, seconds, std::move(action), true);
}

void App::Step() {
    Scope scope(*this);
    Platform* platform = config.platform.get();
    // Without a platform each step lasts exactly one frame, independent of the wall clock.
    double realSeconds = platform ? platform->RealSeconds() : clock.UnscaledTime() + Clock::FrameSeconds;
    int64_t calendar = platform ? platform->CalendarMillis() : clock.CalendarMillis();
    clock.AdvanceFrame(realSeconds, calendar);

    if (platform) Guarded([] { return std::string("Platform.DeliverFinished"); }, [&] { platform->DeliverFinished(); });
    ForEachService("OnFrameStart", &Service::OnFrameStart);
    RunFirstFrames();

    // Physics catches up with game time in fixed steps, so a frame may run none, one or several.
    for (int steps = 0; clock.physicsTime + Clock::PhysicsStepSeconds <= clock.Time() + TimeEpsilon; steps++) {
        if (steps == MaxPhysicsStepsPerFrame) {
            // At the cap the remaining backlog is dropped, or it would carry over and slow later
            // frames too.
            clock.physicsTime = clock.Time();
            break;
        }
        RunHooks(scene->physicsStep, "OnPhysicsStep", &Component::OnPhysicsStep);
        ForEachService("OnPhysicsSolve", &Service::OnPhysicsSolve);
        ForEachService("OnPhysicsContacts", &Service::OnPhysicsContacts);
        clock.physicsTime += Clock::PhysicsStepSeconds;
    }

    RunHooks(scene->frame, "OnFrame", &Component::OnFrame);
    routines->Advance();
    delays.Advance();
    tweens.Advance();
    RunHooks(scene->lateFrame, "OnLateFrame", &Component::OnLateFrame);

    // Freeing waits until the component hooks are done and comes before a scene switch.
    FreeMarked();
    SwitchSceneIfAsked();
    ForEachService("OnFrameCommit", &Service::OnFrameCommit);
}

int App::Advance(double realSeconds) {
    // Time left over is carried to the next call: 1.5 frames' worth runs one frame and keeps half.
    frameDebt += std::max(0.0, realSeconds);
    int frames = 0;
    while (frameDebt + TimeEpsilon >= Clock::FrameSeconds && frames < MaxCatchUpFrames && !quitRequested) {
        Step();
        // The epsilon can admit a frame slightly early, which would leave a small negative debt.
        frameDebt = std::max(0.0, frameDebt - Clock::FrameSeconds);
        frames++;
    }
    // Too far behind (a stall, a breakpoint): drop the rest rather than run fast for a while.
    if (frameDebt >= Clock::FrameSeconds) frameDebt = 0;
    // Drawn once per call, however many frames ran, even if none did.
    if (config.draw) Draw();
    return frames;
}

void App::Draw() {
    Scope scope(*this);
    ForEachService("OnDraw", &Service::OnDraw);
}

}  // namespace md
