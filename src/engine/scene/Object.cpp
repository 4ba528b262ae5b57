/*
 * Keeps a tree of objects whose world matrices are cached and whose activity follows from the
 * chain of parents. A new local transform or parent marks the subtree dirty, and WorldMatrix
 * recomputes on demand, parents first. SetActive and SetParent compare the activity before and
 * after and tell the App only when it flipped. An object without a parent belongs to one of two
 * lists in the App's scene, which Siblings picks.
 */
#include "engine/scene/Object.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#include "base/Log.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneState.h"
#include "engine/scene/Type.h"

namespace md {

Object::Object(App& app, std::string name) : app(&app), name(std::move(name)) { app.Handles().Add(*this); }

Object::~Object() {
    // Components first: their destructors still see the object.
    components.clear();
    // Until this call a Ref to the object can still resolve; after it the slot has a new
    // generation and old handles read as empty.
    app->Handles().Remove(*this);
}

bool Object::IsActive() const {
    for (const Object* at = this; at; at = at->parent) {
        if (!at->activeSelf) return false;
        // At the root of the chain: a template root makes its whole subtree inactive, whatever the
        // activeSelf flags say.
        if (!at->parent && at->outsideScene) return false;
    }
    return !destroyed;
}

void Object::SetActive(bool value) {
    if (activeSelf == value) return;
    // Under an inactive parent both checks give false, so the flag changes and the App is not
    // told.
    bool wasActive = IsActive();
    activeSelf = value;
    if (wasActive && !IsActive()) app->Deactivate(*this);
    if (!wasActive && IsActive()) app->Activate(*this);
}

std::vector<Object*>& Object::Siblings() {
    if (parent) return parent->children;
    return outsideScene ? app->scene->templates : app->scene->roots;
}

void Object::SetParent(Object* newParent, bool keepWorldPlacement) {
    if (newParent == parent) return;
    if (newParent && (newParent == this || newParent->IsDescendantOf(*this))) {
        Log::Error("{}: cannot become a child of its own subtree", name);
        return;
    }
    if (newParent && &newParent->GetApp() != app) {
        Log::Error("{}: cannot move to another App", name);
        return;
    }
    bool wasActive = IsActive();
    glm::mat3 world = WorldMatrix();
    // Siblings() depends on parent and outsideScene, so the object must leave its old list before
    // either changes and join the new one afterwards.
    std::erase(Siblings(), this);
    // newParent is not null here, as an unchanged parent returned early. The flag only counts on a
    // root, and the new root now decides.
    if (!parent && outsideScene) outsideScene = false;
    parent = newParent;
    Siblings().push_back(this);
    if (keepWorldPlacement) {
        glm::mat3 toParent = parent ? glm::inverse(parent->WorldMatrix()) : glm::mat3(1);
        glm::mat3 matrix = toParent * world;
        // Keep `turned` as it is and let the scale's sign carry any other mirroring.
        glm::vec2 x(matrix[0]), y(matrix[1]);
        // Takes the turn out before the angle is read. A turned, unrotated object has x axis (-1,
        // 0), which would read as 180 degrees; negated it gives 0 and a positive determinant.
        if (local.turned) x.x = -x.x, y.x = -y.x;
        float determinant = x.x * y.y - x.y * y.x;
        local.position = glm::vec2(matrix[2]);
        local.rotation = glm::degrees(std::atan2(x.y, x.x));
        // Lengths have no sign, so y carries the mirroring: axes (2, 0) and (0, -3) have
        // determinant -6 and give scale (2, -3). A skew, as from a rotated child under an unevenly
        // scaled parent, cannot be held and is lost.
        local.scale = {glm::length(x), determinant < 0 ? -glm::length(y) : glm::length(y)};
    }
    // Needed even when the local values stay the same, because the cached matrices below were
    // built through the old parent.
    MarkDirty();
    bool isActive = IsActive();
    if (wasActive && !isActive) app->Deactivate(*this);
    if (!wasActive && isActive) app->Activate(*this);
}

int Object::SiblingIndex() const {
    auto& siblings = const_cast<Object*>(this)->Siblings();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Object::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    std::erase(siblings, this);
    // Clamped after the removal, when the list is one shorter: among four siblings index 9 becomes
    // 3, the last place. SetAsLastSibling relies on this when it passes the full size.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Object::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size())); }

// Without a leading slash the walk starts at this object, so an empty path returns it. "/A/B"
// takes the first live root named A, then its first live child B.
Object* Object::Find(std::string_view path) const {
    const Object* at = this;
    if (path.starts_with('/')) {
        path.remove_prefix(1);
        size_t slash = path.find('/');
        std::string_view rootName = path.substr(0, slash);
        at = nullptr;
        for (Object* root : app->scene->roots)
            if (root->name == rootName && !root->destroyed) {
                at = root;
                break;
            }
        if (!at) return nullptr;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    while (at && !path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // Above a root this is null, which ends the loop and makes the result null.
            at = at->parent;
            continue;
        }
        const Object* next = nullptr;
        for (Object* child : at->children)
            if (child->name == part && !child->destroyed) {
                next = child;
                break;
            }
        at = next;
    }
    return const_cast<Object*>(at);
}

Object* Object::Root() {
    Object* at = this;
    while (at->parent) at = at->parent;
    return at;
}

bool Object::IsDescendantOf(const Object& ancestor) const {
    // Starts at the parent, so an object is not its own descendant; SetParent tests that case
    // separately.
    for (const Object* at = parent; at; at = at->parent)
        if (at == &ancestor) return true;
    return false;
}

void Object::SetLocal(const Transform& value) {
    local = value;
    MarkDirty();
}
void Object::SetLocalPosition(glm::vec2 value) {
    local.position = value;
    MarkDirty();
}
void Object::SetLocalRotation(float degrees) {
    local.rotation = degrees;
    MarkDirty();
}
void Object::SetLocalScale(glm::vec2 value) {
    local.scale = value;
    MarkDirty();
}
void Object::SetTurned(bool value) {
    local.turned = value;
    MarkDirty();
}

void Object::MarkDirty() {
    // The descendants of a dirty object are dirty already, since WorldMatrix cannot refresh a
    // child without refreshing its parents first.
    if (worldDirty) return;
    worldDirty = true;
    for (Object* child : children) child->MarkDirty();
}

const glm::mat3& Object::WorldMatrix() const {
    if (worldDirty) {
        world = parent ? parent->WorldMatrix() * local.Matrix() : local.Matrix();
        worldDirty = false;
    }
    return world;
}

glm::vec2 Object::Position() const { return glm::vec2(WorldMatrix()[2]); }

namespace {

/// A parent scaled to nothing (a body shrinking away as it dies) maps every local placement onto
/// one point: no world placement under it can be told back, and its inverse is not a number.
bool Flattened(const Object* parent) { return parent && glm::determinant(glm::mat2(parent->WorldMatrix())) == 0; }

}  // namespace

void Object::SetPosition(glm::vec2 worldPosition) {
    if (Flattened(parent)) return;  // the child keeps its own placement
    // For a parent merely moved to (10, 0), world (12, 3) becomes local (2, 3).
    SetLocalPosition(parent ? parent->ToLocal(worldPosition) : worldPosition);
}

float Object::Rotation() const {
    glm::vec2 right = Right();
    return glm::degrees(std::atan2(right.y, right.x));
}

void Object::SetRotation(float worldDegrees) {
    float radians = glm::radians(worldDegrees);
    glm::vec2 direction(std::cos(radians), std::sin(radians));
    if (Flattened(parent)) return;
    // Converts a direction rather than subtracting angles, so a mirrored or unevenly scaled parent
    // is accounted for.
    if (parent) direction = glm::inverse(glm::mat2(parent->WorldMatrix())) * direction;
    // A turn mirrors x, so the wanted direction is mirrored first: world 0 on a turned root gives
    // (-1, 0), a local rotation of 180.
    if (local.turned) direction.x = -direction.x;
    SetLocalRotation(glm::degrees(std::atan2(direction.y, direction.x)));
}

glm::vec2 Object::LossyScale() const {
    const glm::mat3& m = WorldMatrix();
    // Axis lengths are not negative, so mirroring does not show here.
    return {glm::length(glm::vec2(m[0])), glm::length(glm::vec2(m[1]))};
}

glm::vec2 Object::ToWorld(glm::vec2 localPoint) const { return glm::vec2(WorldMatrix() * glm::vec3(localPoint, 1)); }

glm::vec2 Object::ToLocal(glm::vec2 worldPoint) const {
    return glm::vec2(glm::inverse(WorldMatrix()) * glm::vec3(worldPoint, 1));
}

glm::vec2 Object::Right() const {
    glm::vec2 axis(WorldMatrix()[0]);
    float length = glm::length(axis);
    // An axis scaled to zero has no direction; the fallback avoids dividing by zero.
    return length > 0 ? axis / length : glm::vec2(1, 0);
}

glm::vec2 Object::Up() const {
    glm::vec2 axis(WorldMatrix()[1]);
    float length = glm::length(axis);
    return length > 0 ? axis / length : glm::vec2(0, 1);
}

Component* Object::Add(const TypeInfo& type) {
    if (!type.make) {
        Log::Error("{}: component type {} cannot be made by name", name, type.name);
        return nullptr;
    }
    std::unique_ptr<Component> component = type.make();
    Component* result = component.get();
    AttachComponent(std::move(component));
    return result;
}

Component* Object::Get(const TypeInfo& type) const {
    // Compares TypeInfo addresses, while the template Get uses dynamic_cast and so also matches
    // base types.
    for (auto& component : components)
        if (component->type == &type) return component.get();
    return nullptr;
}

void Object::AttachComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    // The owner is set and the component stored before the App hears of it, so Get can already
    // find it. The reference survives the move, which passes on only the pointer.
    added.object = this;
    components.push_back(std::move(component));
    app->OnComponentAttached(added);
}

}  // namespace md
