// Scene switching and copying objects.
#include <unordered_map>

#include "base/Log.h"
#include "engine/content/Content.h"
#include "engine/scene/App.h"
#include "engine/scene/SceneState.h"

namespace md {

// The last call in a frame wins. An empty name counts as no request.
void App::LoadScene(std::string name) { scene->requestedScene = std::move(name); }

std::shared_ptr<App::AsyncLoad> App::LoadSceneAsync(std::string name) {
    auto load = std::make_shared<AsyncLoad>();
    load->scene = std::move(name);
    // Replaces a load still waiting; the earlier one is dropped and its done stays false.
    scene->asyncLoad = load;
    return load;
}

void App::SwitchSceneIfAsked() {
    if (!scene->requestedScene.empty()) {
        std::string name = std::move(scene->requestedScene);
        // Cleared before the switch, so a LoadScene called from the new scene's OnCreate stands
        // for the next frame. A plain request also discards a waiting async load.
        scene->requestedScene.clear();
        scene->asyncLoad.reset();
        SwitchScene(name);
        return;
    }
    std::shared_ptr<AsyncLoad> load = scene->asyncLoad;
    if (!load) return;
    // The content is read up front, so the only step left is the switch itself; it waits a
    // frame so that a loading screen can show its progress.
    if (load->progress < AsyncPreparedProgress) {
        // The first call takes progress from 0 to 0.9 and returns; the second, if activation is
        // allowed, switches and sets it to 1.
        load->progress = AsyncPreparedProgress;
        return;
    }
    if (!load->allowActivation) return;
    // Let go before the switch, so that a LoadSceneAsync from the new scene's hooks is not wiped
    // out afterwards.
    scene->asyncLoad.reset();
    SwitchScene(load->scene);
    load->progress = 1;
    load->done = true;
}

void App::SwitchScene(const std::string& name) {
    ForEachService("OnSceneUnload", &Service::OnSceneUnload);
    for (Object* root : std::vector<Object*>(scene->roots))
        if (!root->keptAcrossLoads) Destroy(root);
    // Runs the old objects' OnDisable and OnDestroy now, while SceneName() still gives the old
    // scene.
    FreeMarked();
    sceneName = name;
    // Ends with the function, after BuildScene, and only then do the new objects get their hooks.
    // Kept objects that are already live are passed over by Activate.
    Building building(*this);
    if (!GetContent().BuildScene(name)) Log::Error("scene \"{}\" did not load", name);
}

// Works in two passes, since a field may refer to an object copied later: first the whole tree is
// made and recorded in copies, then the fields are copied with their references remapped.
Object* App::CopySubtree(const Object& source, Object* parent) {
    std::unordered_map<Handled*, Handled*> copies;
    std::vector<std::pair<Component*, const Component*>> components;
    auto copyObject = [&](auto& self, const Object& from, Object* to) -> Object* {
        Object* copy = MakeObject(from.name, to, false);
        copy->tag = from.tag;
        copy->layer = from.layer;
        copy->activeSelf = from.activeSelf;
        copy->local = from.local;
        copies[const_cast<Object*>(&from)] = copy;
        for (auto& component : from.components) {
            if (!component->type->make) {
                Log::Error("{}: component type {} cannot be copied", from.name, component->type->name);
                continue;
            }
            Component* made = copy->Add(*component->type);
            made->enabled = component->enabled;
            copies[component.get()] = made;
            components.emplace_back(made, component.get());
        }
        for (Object* child : from.children)
            if (!child->destroyed) self(self, *child, copy);
        return copy;
    };
    scene->copying++;
    Object* root = copyObject(copyObject, source, parent);
    RefRemap remap = [&copies](Handled* target) -> Handled* {
        auto found = copies.find(target);
        // A reference to a child of the source becomes one to the copied child; a target outside
        // the subtree, or a component that could not be copied, is kept as it is.
        return found == copies.end() ? target : found->second;
    };
    for (auto& [to, from] : components)
        for (const FieldInfo& field : from->type->fields) field.copy(*to, *from, remap);
    scene->copying--;
    return root;
}

Object* App::Instantiate(const Object& source, Object* parent) {
    // Makes this App current, so that hooks and AppLocal values used during the copy belong to it.
    Scope scope(*this);
    if (source.destroyed) return nullptr;
    Object* copy = CopySubtree(source, parent);
    Activate(*copy);
    return copy;
}

Object* App::Instantiate(const Object& source, glm::vec2 position, Object* parent) {
    Scope scope(*this);
    if (source.destroyed) return nullptr;
    Object* copy = CopySubtree(source, parent);
    // Set before Activate, so OnCreate and OnEnable already see the final position.
    copy->SetPosition(position);
    Activate(*copy);
    return copy;
}

Object* App::Instantiate(std::string_view templateName, glm::vec2 position, Object* parent) {
    Scope scope(*this);
    const Object* source = GetContent().Template(templateName);
    if (!source) {
        Log::Error("no template \"{}\"", templateName);
        return nullptr;
    }
    return Instantiate(*source, position, parent);
}

}  // namespace md
