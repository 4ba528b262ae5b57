// The base of everything attached to an object. A component overrides the hooks it needs; only
// components that override a hook are on that hook's list. Fields and callable methods are
// described once in a static Describe (see Type.h), which serves loading, copying, bindings,
// remote calls and validation.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Contact.h"
#include "engine/scene/Ref.h"
#include "engine/time/Delay.h"
#include "engine/time/Routine.h"

namespace md {

class App;
class Object;
class TypeInfo;
class DelayedCall;

class Component : public Handled {
public:
    ~Component() override;

    Object& GetObject() const { return *object; }
    App& GetApp() const;
    const TypeInfo& GetType() const { return *type; }

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    /// Shorthands for the same calls on the object.
    template <class T>
    T* Get() const;
    template <class T>
    T* GetInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetInParent() const;

    // Lifecycle, in the order the App calls them. OnCreate runs once, before the first OnEnable;
    // OnFirstFrame once, at the start of the frame after the component was first enabled.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnFirstFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnContactEnter(const Contact& contact) {}
    virtual void OnContactStay(const Contact& contact) {}
    virtual void OnContactExit(const Contact& contact) {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    /// Runs a routine owned by this component's object: it runs at once to its first wait, and
    /// ends when the object is deactivated or destroyed, or this component is destroyed.
    /// Returns an id for StopRoutine; 0, running nothing, when this is not active and enabled.
    RoutineId Start(Routine routine);
    void StopRoutine(RoutineId id);
    /// Stops the routines this component started.
    void StopAllRoutines();
    /// Calls action after `seconds` of game time (zero: next frame), unless the object is gone.
    DelayedCall Delay(float seconds, std::function<void()> action);

private:
    friend class Object;
    friend class App;
    friend class TypeInfo;
    Object* object = nullptr;
    const TypeInfo* type = nullptr;
    bool enabled = true;
    bool created = false;  // OnCreate has run
    bool live = false;     // OnEnable ran and OnDisable has not
    bool firstFrameDone = false;
    bool destroying = false;
    uint64_t sequence = 0;  // creation order: hook lists run in it, never by address
};

}  // namespace md
