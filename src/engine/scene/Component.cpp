/*
 * Passes a component's requests on to the App of its object, which keeps the lifecycle, routines
 * and delayed calls; all but the destructor need the component to be attached.
 */
#include "engine/scene/Component.h"

#include "engine/scene/App.h"
#include "engine/time/RoutineScheduler.h"

namespace md {

Component::~Component() {
    // A component never attached has no object, and so no App to leave.
    if (object) object->GetApp().Handles().Remove(*this);
}

App& Component::GetApp() const { return object->GetApp(); }

void Component::SetEnabled(bool value) { object->GetApp().SetComponentEnabled(*this, value); }

bool Component::IsActiveAndEnabled() const { return enabled && !destroying && object->IsActive(); }

RoutineId Component::Start(Routine routine) {
    if (!IsActiveAndEnabled()) return 0;  // it would end at once with its inactive owner
    // Passes both owner and starter: deactivating the object stops the routine, and so does
    // StopAllRoutines on this component.
    return GetApp().Routines().Start(std::move(routine), object, this);
}

void Component::StopRoutine(RoutineId id) { GetApp().Routines().Stop(id); }

void Component::StopAllRoutines() { GetApp().Routines().StopStarter(*this); }

DelayedCall Component::Delay(float seconds, std::function<void()> action) {
    return GetApp().GetDelays().Add(object, seconds, std::move(action));
}

}  // namespace md
