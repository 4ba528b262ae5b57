// A thing in a scene: a name, a place in the hierarchy, a transform, a tag, a layer and
// components. Objects are made and destroyed only through the App.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace md {

class App;
class TypeInfo;

class Object final : public Handled {
public:
    ~Object() override;

    App& GetApp() const { return *app; }
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag == value; }
    int Layer() const { return layer; }
    void SetLayer(int value) { layer = value; }

    // Activity. An object is active in the hierarchy when it and all its parents are active.
    bool IsActiveSelf() const { return activeSelf; }
    bool IsActive() const;
    void SetActive(bool value);
    /// Marked for destruction at the end of the frame.
    bool IsDestroyed() const { return destroyed; }

    // Hierarchy. Children keep their sibling order, which is also their drawing order in the UI.
    Object* Parent() const { return parent; }
    void SetParent(Object* newParent, bool keepWorldPlacement = true);
    std::span<Object* const> Children() const { return children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    /// A child by path: "a/b", "./a", "../a"; null when absent.
    Object* Find(std::string_view path) const;
    Object* Root();
    bool IsDescendantOf(const Object& ancestor) const;

    // Placement. Local values are relative to the parent; world values to the scene.
    const Transform& Local() const { return local; }
    void SetLocal(const Transform& value);
    glm::vec2 LocalPosition() const { return local.position; }
    void SetLocalPosition(glm::vec2 value);
    void SetLocalRotation(float degrees);
    void SetLocalScale(glm::vec2 value);
    void SetTurned(bool value);
    glm::vec2 Position() const;
    void SetPosition(glm::vec2 world);
    float Rotation() const;  // world degrees
    void SetRotation(float worldDegrees);
    glm::vec2 LossyScale() const;
    const glm::mat3& WorldMatrix() const;
    glm::vec2 ToWorld(glm::vec2 localPoint) const;
    glm::vec2 ToLocal(glm::vec2 worldPoint) const;
    /// Direction of local +x (and +y) in the world.
    glm::vec2 Right() const;
    glm::vec2 Up() const;

    // Components.
    template <class T, class... Args>
    T* Add(Args&&... args);
    Component* Add(const TypeInfo& type);
    template <class T>
    T* Get() const;
    template <class T>
    std::vector<T*> GetAll() const;
    /// This object and its descendants, depth first in sibling order.
    template <class T>
    T* GetInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetAllInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetInParent() const;
    std::span<const std::unique_ptr<Component>> Components() const { return components; }
    Component* Get(const TypeInfo& type) const;

private:
    friend class App;
    friend class Component;
    explicit Object(App& app, std::string name);
    void AttachComponent(std::unique_ptr<Component> component);
    void MarkDirty();
    std::vector<Object*>& Siblings();
    /// GetInChildren and GetAllInChildren below an object that is active, or with inactive ones.
    template <class T>
    T* FindBelow(bool includeInactive) const;
    template <class T>
    void CollectBelow(std::vector<T*>& into, bool includeInactive) const;
    bool ActiveBelowActiveParent() const { return activeSelf && !destroyed; }

    App* app;
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool destroyed = false;
    bool keptAcrossLoads = false;
    bool outsideScene = false;  // a template root: never active, never searched
    Object* parent = nullptr;
    std::vector<Object*> children;
    std::vector<std::unique_ptr<Component>> components;
    Transform local;
    mutable glm::mat3 world{1};
    mutable bool worldDirty = true;
};

template <class T, class... Args>
T* Object::Add(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* result = component.get();
    AttachComponent(std::move(component));
    return result;
}

template <class T>
T* Object::Get() const {
    for (auto& component : components)
        if (auto* match = dynamic_cast<T*>(component.get())) return match;
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetAll() const {
    std::vector<T*> result;
    for (auto& component : components)
        if (auto* match = dynamic_cast<T*>(component.get())) result.push_back(match);
    return result;
}

template <class T>
T* Object::GetInChildren(bool includeInactive) const {
    return includeInactive || IsActive() ? FindBelow<T>(includeInactive) : nullptr;
}

template <class T>
std::vector<T*> Object::GetAllInChildren(bool includeInactive) const {
    std::vector<T*> result;
    if (includeInactive || IsActive()) CollectBelow(result, includeInactive);
    return result;
}

// Below an active object, a child is active when it is active itself and not destroyed: the walk
// asks each object that, not the whole way up to the root again.
template <class T>
T* Object::FindBelow(bool includeInactive) const {
    if (T* match = Get<T>()) return match;
    for (Object* child : children)
        if (includeInactive || child->ActiveBelowActiveParent())
            if (T* match = child->FindBelow<T>(includeInactive)) return match;
    return nullptr;
}

template <class T>
void Object::CollectBelow(std::vector<T*>& into, bool includeInactive) const {
    for (auto& component : components)
        if (auto* match = dynamic_cast<T*>(component.get())) into.push_back(match);
    for (Object* child : children)
        if (includeInactive || child->ActiveBelowActiveParent()) child->CollectBelow(into, includeInactive);
}

template <class T>
T* Object::GetInParent() const {
    for (const Object* at = this; at; at = at->parent)
        if (T* match = at->Get<T>()) return match;
    return nullptr;
}

template <class T>
T* Component::Get() const {
    return object->Get<T>();
}
template <class T>
T* Component::GetInChildren(bool includeInactive) const {
    return object->GetInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetInParent() const {
    return object->GetInParent<T>();
}

}  // namespace md
