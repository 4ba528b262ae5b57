// The lifecycle: which hook runs when an object is made, activated, deactivated or destroyed.
#include <algorithm>
#include <typeinfo>

#include "engine/scene/App.h"
#include "engine/scene/Guard.h"
#include "engine/scene/SceneState.h"
#include "engine/time/RoutineScheduler.h"

namespace md {
namespace {

// A component type that was never registered: nothing is known of its overrides, so it is on
// every hook list; it cannot be made by name or copied.
const TypeInfo& UnregisteredType(const std::type_info& type) {
    // Components keep a plain pointer to their TypeInfo, so each one is held by unique_ptr: the
    // vector may grow without moving an entry already handed out.
    static std::vector<std::unique_ptr<TypeInfo>> made;
    for (auto& info : made)
        if (*info->cppType == type) return *info;
    auto info = std::make_unique<TypeInfo>();
    info->name = type.name();
    info->cppType = &type;
    info->hooks = HookFirstFrame | HookPhysicsStep | HookFrame | HookLateFrame | HookContact | HookContactStay;
    made.push_back(std::move(info));
    return *made.back();
}

// The state a component should be in, as against component.live, the state it is in. Callers ask
// again after every hook, because a hook can disable, deactivate or destroy what comes next.
bool ShouldBeLive(const Component& component) {
    return component.IsEnabled() && component.GetObject().IsActive() && !component.GetObject().IsDestroyed();
}

// Depth first, an object's own components before those of its children; this gives the
// parents-first order of the hooks.
void CollectComponents(Object& object, std::vector<Component*>& into) {
    for (auto& component : object.Components()) into.push_back(component.get());
    for (Object* child : object.Children()) CollectComponents(*child, into);
}

/// Lends the scene's reusable lists for one level of activation or deactivation.
template <class SceneState>
class Scratch {
public:
    // A hook may activate or deactivate other objects while an outer loop still walks its list, so
    // each nesting level has lists of its own. For example, an OnEnable run from level 0 that
    // activates another object makes that call use the lists at index 1.
    explicit Scratch(SceneState& scene) : scene(scene) {
        if (scene.componentScratch.size() <= scene.scratchDepth) {
            scene.componentScratch.resize(scene.scratchDepth + 1);
            scene.objectScratch.resize(scene.scratchDepth + 1);
        }
        components = &scene.componentScratch[scene.scratchDepth];
        objects = &scene.objectScratch[scene.scratchDepth];
        // Clearing keeps the capacity, so later activations at this level seldom allocate.
        components->clear();
        objects->clear();
        scene.scratchDepth++;
    }
    ~Scratch() { scene.scratchDepth--; }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    std::vector<Component*>* components;
    std::vector<Object*>* objects;

private:
    SceneState& scene;
};

std::string Where(const Component& component, const char* hook) {
    return fmt::format("{}.{} on {}", component.GetType().name, hook, component.GetObject().Name());
}

}  // namespace

Object* App::MakeObject(std::string name, Object* parent, bool outsideScene) {
    auto object = std::unique_ptr<Object>(new Object(*this, std::move(name)));
    Object* result = object.get();
    result->parent = parent;
    // Only a root carries the flag; with a parent it stays false whatever the caller passed.
    result->outsideScene = outsideScene && !parent;
    result->Siblings().push_back(result);
    // scene->objects owns the object; the sibling list, like every other list of objects, holds
    // plain pointers.
    scene->objects.push_back(std::move(object));
    return result;
}

void App::OnComponentAttached(Component& component) {
    const TypeInfo* type = TypeInfo::Find(typeid(component));
    component.type = type ? type : &UnregisteredType(typeid(component));
    // Type, sequence and handle are set before the early return below, so a component attached
    // during building or copying can already be referred to. Its hooks come later, from the
    // Activate that follows.
    component.sequence = scene->nextSequence++;
    handles.Add(component);
    if (scene->building > 0 || scene->copying > 0 || !ShouldBeLive(component)) return;
    if (!component.created) CallCreate(component);
    // OnCreate may have disabled or destroyed the component, or already enabled it through a
    // nested call, so both conditions are read again.
    if (!component.live && ShouldBeLive(component)) CallEnable(component);
}

void App::Activate(Object& root) {
    if (scene->building > 0 || scene->copying > 0 || !root.IsActive()) return;
    Scratch scratch(*scene);
    std::vector<Component*>& waiting = *scratch.components;
    CollectComponents(root, waiting);
    // Leaves only components that need a hook, so activating a tree that is partly live does not
    // enable anything twice.
    std::erase_if(waiting, [](Component* c) { return c->live || c->destroying || !ShouldBeLive(*c); });
    // Every OnCreate before any OnEnable, so that an OnEnable finds its siblings made.
    for (Component* component : waiting)
        if (!component->created && ShouldBeLive(*component)) CallCreate(*component);
    // Checked again for each one: if the OnCreate of A disables B, B gets no OnEnable here and
    // waits until it is enabled again.
    for (Component* component : waiting)
        if (!component->live && !component->destroying && ShouldBeLive(*component)) CallEnable(*component);
}

// Takes the list before calling any hook, then walks the objects a second time to stop the
// routines of those that are inactive. Routines belong to objects, so an object without components
// needs that second walk too.
void App::Deactivate(Object& root) {
    Scratch scratch(*scene);
    std::vector<Component*>& live = *scratch.components;
    CollectComponents(root, live);
    for (Component* component : live)
        if (component->live && !ShouldBeLive(*component)) CallDisable(*component);
    std::vector<Object*>& stack = *scratch.objects;
    stack.push_back(&root);
    while (!stack.empty()) {
        Object* object = stack.back();
        stack.pop_back();
        if (!object->IsActive()) routines->StopOwner(*object);
        for (Object* child : object->children) stack.push_back(child);
    }
}

// With the object still active, disabling only runs OnDisable; routines the component started go
// on. While building or copying, enabling only sets the flag, and the later Activate reads it.
void App::SetComponentEnabled(Component& component, bool enabled) {
    if (component.enabled == enabled || component.destroying) return;
    component.enabled = enabled;
    if (!enabled && component.live) CallDisable(component);
    if (enabled && scene->building == 0 && scene->copying == 0 && ShouldBeLive(component)) {
        if (!component.created) CallCreate(component);
        if (!component.live && ShouldBeLive(component)) CallEnable(component);
    }
}

void App::CallCreate(Component& component) {
    // Set before the hook, so that an OnCreate which toggles its own component cannot run OnCreate
    // again.
    component.created = true;
    uint32_t hooks = component.type->hooks;
    // A component joins its lists once, here, and stays on them while disabled; RunHooks passes it
    // by until it is live. Contact hooks have no list, since DeliverContact goes through the
    // object's components.
    if (hooks & HookPhysicsStep) scene->physicsStep.push_back(&component);
    if (hooks & HookFrame) scene->frame.push_back(&component);
    if (hooks & HookLateFrame) scene->lateFrame.push_back(&component);
    Guarded([&] { return Where(component, "OnCreate"); }, [&] { component.OnCreate(); });
}

void App::CallEnable(Component& component) {
    // Set before the hook: an OnEnable that disables its own component then finds it live, and
    // OnDisable runs to match.
    component.live = true;
    // A component disabled and enabled again before its first frame is listed twice;
    // firstFrameDone lets only the first entry run.
    if ((component.type->hooks & HookFirstFrame) && !component.firstFrameDone)
        scene->pendingFirstFrame.emplace_back(&component);
    Guarded([&] { return Where(component, "OnEnable"); }, [&] { component.OnEnable(); });
}

void App::CallDisable(Component& component) {
    // Cleared first, so a nested deactivation from inside OnDisable does not call it a second
    // time.
    component.live = false;
    Guarded([&] { return Where(component, "OnDisable"); }, [&] { component.OnDisable(); });
}

// Marks the whole subtree at once but frees nothing, so pointers held by callbacks now running
// stay valid until FreeMarked. A second call on the same object does nothing.
void App::Destroy(Object* object) {
    if (!object || object->destroyed) return;
    std::vector<Object*> stack{object};
    while (!stack.empty()) {
        Object* at = stack.back();
        stack.pop_back();
        at->destroyed = true;
        routines->StopOwner(*at);
        // From now on every Ref to it reads empty, and every hook passes it by.
        handles.Remove(*at);
        for (auto& component : at->components) {
            component->destroying = true;
            routines->StopStarter(*component);
            handles.Remove(*component);
        }
        for (Object* child : at->children) stack.push_back(child);
    }
    // Only the top of the subtree is listed; FreeMarked finds the rest through the children.
    scene->markedObjects.push_back(object);
}

void App::Destroy(Component* component) {
    if (!component || component->destroying) return;
    component->destroying = true;
    routines->StopStarter(*component);
    handles.Remove(*component);
    scene->markedComponents.push_back(component);
}

void App::FreeMarked() {
    // OnDisable and OnDestroy may destroy more; go on until nothing is left.
    while (!scene->markedObjects.empty() || !scene->markedComponents.empty()) {
        std::vector<Component*> components = std::move(scene->markedComponents);
        std::vector<Object*> objects = std::move(scene->markedObjects);
        scene->markedComponents.clear();
        scene->markedObjects.clear();
        std::vector<Component*> ending = components;
        // A child destroyed before its parent in the same frame is collected twice. The live and
        // created flags, cleared at the first call, keep its hooks to one call each.
        for (Object* object : objects) CollectComponents(*object, ending);
        for (Component* component : ending)
            if (component->live) CallDisable(*component);
        // Runs after every OnDisable of this round. A component whose OnCreate never ran, such as
        // one on an object that was never active, gets no OnDestroy.
        for (Component* component : ending)
            if (component->created) {
                component->created = false;
                Guarded([&] { return Where(*component, "OnDestroy"); }, [&] { component->OnDestroy(); });
            }
        auto isEnding = [](Component* c) { return c->destroying; };
        // The hook lists hold plain pointers, so ending components must leave them before their
        // memory is released below.
        std::erase_if(scene->physicsStep, isEnding);
        std::erase_if(scene->frame, isEnding);
        std::erase_if(scene->lateFrame, isEnding);
        for (Component* component : components) {
            Object& owner = *component->object;
            if (owner.destroyed) continue;  // goes with its object
            std::erase_if(owner.components, [&](auto& held) { return held.get() == component; });
        }
        for (Object* object : objects) FreeObject(*object);
        // One pass over every object keeps creation order without an index per object.
        if (!objects.empty())
            std::erase_if(scene->objects, [](const std::unique_ptr<Object>& held) { return held->destroyed; });
    }
}

// Unlinks the object from its siblings and empties the child lists of its subtree; the memory
// itself goes when scene->objects lets go of it. The subtree is gathered in full first, because
// clearing a child list earlier would lose the way down.
void App::FreeObject(Object& object) {
    std::erase(object.Siblings(), &object);
    std::vector<Object*> subtree{&object};
    for (size_t i = 0; i < subtree.size(); i++)
        for (Object* child : subtree[i]->children) subtree.push_back(child);
    for (Object* at : subtree) at->children.clear();
}

void App::RunHooks(std::vector<Component*>& list, const char* hook, void (Component::*method)()) {
    // By index: components made meanwhile join the end of the list and start next frame.
    size_t count = list.size();
    for (size_t i = 0; i < count; i++) {
        // Read from the list each time, since a hook that makes a component can reallocate it.
        // Destroy only marks, so entries keep their index during the pass.
        Component* component = list[i];
        if (!component->live || component->destroying) continue;
        Guarded([&] { return Where(*component, hook); }, [&] { (component->*method)(); });
    }
}

void App::RunFirstFrames() {
    // Taken out of the scene first: a component enabled by an OnFirstFrame goes on the fresh list
    // and waits for the next run.
    std::vector<Ref<Component>> pending = std::move(scene->pendingFirstFrame);
    scene->pendingFirstFrame.clear();
    for (Ref<Component>& ref : pending) {
        Component* component = ref.Get();
        // One that was disabled meanwhile goes back on the list when it is enabled again.
        if (!component || !component->live || component->destroying || component->firstFrameDone) continue;
        // Set before the call, so a hook that throws is not tried again.
        component->firstFrameDone = true;
        Guarded([&] { return Where(*component, "OnFirstFrame"); }, [&] { component->OnFirstFrame(); });
    }
}

void App::DeliverContact(Object& object, ContactPhase phase, const Contact& contact) {
    // Indexed by ContactPhase, so the order must follow the enum: Enter is 0, Stay 1, Exit 2.
    static constexpr const char* names[] = {"OnContactEnter", "OnContactStay", "OnContactExit"};
    // The size is read on every pass and the component fetched by index, because a contact hook
    // may add components to this same object.
    for (size_t i = 0; i < object.components.size(); i++) {
        Component* component = object.components[i].get();
        if (!(component->type->hooks & HookContact) || !component->live || component->destroying) continue;
        Guarded([&] { return Where(*component, names[static_cast<int>(phase)]); },
                [&] {
                    switch (phase) {
                    case ContactPhase::Enter: component->OnContactEnter(contact); break;
                    case ContactPhase::Stay: component->OnContactStay(contact); break;
                    case ContactPhase::Exit: component->OnContactExit(contact); break;
                    }
                });
    }
}

bool App::CallMethod(Component& target, std::string_view method, const Json& arguments) {
    const MethodInfo* info = target.GetType().FindMethod(method);
    if (!info) {
        Log::Error("{} has no method {}", target.GetType().name, method);
        return false;
    }
    std::function<void()> call;
    try {
        // Binding converts and checks the arguments without running the method, so a FieldError
        // here means nothing has run. What the method itself throws is left to Guarded.
        call = info->bind(target, arguments);
    } catch (const FieldError& error) {
        Log::Error("{}.{}: {}", target.GetType().name, method, error.what());
        return false;
    }
    return Guarded([&] { return Where(target, info->name.c_str()); }, call);
}

App::Building::Building(App& app) : app(app) { app.scene->building++; }

App::Building::~Building() {
    // Scopes nest by count: with two open, ending the inner one takes 2 to 1 and activates
    // nothing.
    if (--app.scene->building > 0) return;
    // A copy, because the hooks run by Activate may add roots. A root destroyed by an earlier hook
    // is still allocated and is skipped by its flag.
    std::vector<Object*> roots = app.scene->roots;
    for (Object* root : roots)
        if (!root->destroyed) app.Activate(*root);
}

}  // namespace md
