/*
 * Turns ObjectDef trees into live objects in stages. Build creates objects and components, applies
 * own properties at once and queues a job for each known field. Finish then reads those fields,
 * and the readers call back through LoadContext to report an error, fetch a template or ask for an
 * object by path. Such paths are queued in turn and looked up once no field is left, so a field
 * can point at an object described after it.
 */
#include "engine/content/ContentBuilder.h"

#include <fmt/format.h>

#include "engine/scene/App.h"
#include "engine/scene/Object.h"

namespace md {
namespace {

// Depth first, starting with root itself, so with duplicate names the first in child order wins,
// even when a later one lies nearer the root.
Object* FindByNameBelow(Object& root, std::string_view name) {
    if (root.Name() == name) return &root;
    for (Object* child : root.Children())
        if (Object* found = FindByNameBelow(*child, name)) return found;
    return nullptr;
}

}  // namespace

// Recurses parent first, so a child always has a live parent to attach to. A fault drops only the
// component or field concerned; the object, its other parts and its children are still built.
Object* ContentBuilder::Build(const ObjectDef& def, Object* parent, bool outsideScene, const std::string& path) {
    Object* object = !parent && outsideScene ? app.CreateTemplate(def.name) : app.CreateObject(def.name, parent);
    if (!parent) roots.push_back(object);
    for (const FieldDef& property : def.properties) ApplyProperty(*object, property, path);
    for (const ComponentDef& component : def.components) {
        std::string componentPath = JoinPath(path, component.type);
        const TypeInfo* type = TypeInfo::Find(component.type);
        if (!type) {
            library.Fault(component.at, componentPath, fmt::format("no component \"{}\"", component.type));
            continue;
        }
        // A component that Add refuses by throwing is reported and its fields are never queued, so
        // no FieldJob holds a null component.
        Component* made = nullptr;
        try {
            made = object->Add(*type);
        } catch (const std::exception& error) {
            library.Fault(component.at, componentPath, error.what());
            continue;
        }
        for (const FieldDef& field : component.fields) {
            std::string fieldPath = fmt::format("{}.{}", componentPath, field.name);
            const FieldInfo* info = type->FindField(field.name);
            if (!info)
                library.Fault(field.value, fieldPath, fmt::format("no field \"{}\"", field.name));
            else
                fields.push_back({made, object, info, field.value, std::move(fieldPath)});
        }
    }
    for (const ObjectDef& child : def.children) Build(child, object, outsideScene, JoinPath(path, child.name));
    return object;
}

// Runs during Build, not Finish, since these values are plain data and need no lookup of other
// objects. A value that fails to decode is reported and leaves that property as it was.
void ContentBuilder::ApplyProperty(Object& object, const FieldDef& property, const std::string& path) {
    const nlohmann::json& value = *property.value.node;
    const std::string& name = property.name;
    try {
        if (name == "tag") {
            object.SetTag(FieldCodec<std::string>::Decode(value));
        } else if (name == "layer") {
            object.SetLayer(FieldCodec<int>::Decode(value));
        } else if (name == "active") {
            object.SetActive(FieldCodec<bool>::Decode(value));
        } else if (name == "position") {
            object.SetLocalPosition(FieldCodec<glm::vec2>::Decode(value));
        } else if (name == "rotation") {
            object.SetLocalRotation(FieldCodec<float>::Decode(value));
        } else if (name == "scale") {
            // A single number scales both axes: 2 becomes (2, 2), while other values are decoded
            // as a vec2.
            object.SetLocalScale(value.is_number() ? glm::vec2(FieldCodec<float>::Decode(value))
                                                   : FieldCodec<glm::vec2>::Decode(value));
        } else if (name == "turned") {
            object.SetTurned(FieldCodec<bool>::Decode(value));
        }
    } catch (const FieldError& error) {
        library.Fault(property.value, JoinPath(path, name), error.what());
    }
}

// Caches by name, so later requests share one object. The template is cached before its fields are
// read, which lets templates whose fields name each other find the existing object instead of
// building without end.
Object* ContentBuilder::Template(std::string_view name) {
    if (auto found = library.templates.find(name); found != library.templates.end()) return found->second;
    const ObjectDef* def = library.Resolve(name);
    if (!def) return nullptr;
    size_t rootCount = roots.size();
    Object* made = Build(*def, nullptr, true, "");
    // Build added the template to roots; cutting back to the old size keeps path lookups in
    // FindObject from landing inside it.
    roots.resize(rootCount);
    library.templates.emplace(std::string(name), made);
    return made;
}

void ContentBuilder::Finish() {
    // Reading a field may build a template it names, which adds fields to read.
    for (size_t i = 0; i < fields.size(); i++) {
        // Moved out because read can reach Build through FindTemplate, and a push_back there may
        // reallocate fields and leave a reference into it dangling.
        FieldJob job = std::move(fields[i]);
        current = job.value;
        currentPath = job.path;
        currentObject = job.object;
        try {
            job.field->read(*job.component, *job.value.node, *this);
        } catch (const std::exception& error) {
            Error(error.what());
        }
    }
    fields.clear();
    // Assigning can report too (a path to an object without the component asked for).
    for (ReferenceJob& job : references) {
        current = job.at;
        currentPath = job.path;
        currentObject = job.base;
        Object* target = FindObject(*job.base, job.target);
        // When nothing is found, assign is not called at all, so it never receives null from here.
        if (!target) {
            Error(fmt::format("no object \"{}\"", job.target));
            continue;
        }
        try {
            job.assign(target);
        } catch (const std::exception& error) {
            Error(error.what());
        }
    }
    references.clear();
}

void ContentBuilder::Error(const std::string& message) { library.Fault(current, currentPath, message); }

// Copies the location and owner of the field being read, because by the time the path is looked up
// those members describe some other field.
void ContentBuilder::ResolveObject(const std::string& path, std::function<void(Object*)> assign) {
    references.push_back({currentObject, path, std::move(assign), current, currentPath});
}

const Object* ContentBuilder::FindTemplate(const std::string& name) {
    if (Object* found = Template(name)) return found;
    Error(fmt::format("no template \"{}\"", name));
    return nullptr;
}

// "./a" and "../a" from the object that holds the field; "/Root/a" from a root built here or
// in the scene; a bare name as a child path first, then anywhere in what was built, then in
// the scene.
Object* ContentBuilder::FindObject(Object& base, const std::string& target) const {
    if (target.empty()) return nullptr;
    if (target[0] == '.') return base.Find(target);
    if (target[0] == '/') {
        // For "/Cave/Door/Lock" rootName is "Cave" and below is "Door/Lock"; for "/Cave" below is
        // empty and the root itself is the answer. The first root with a matching name decides,
        // even if nothing lies at the rest of the path.
        std::string_view rest = std::string_view(target).substr(1);
        size_t slash = rest.find('/');
        std::string_view rootName = rest.substr(0, slash);
        std::string_view below = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        for (Object* root : roots)
            if (root->Name() == rootName) return below.empty() ? root : root->Find(below);
        return base.Find(target);
    }
    if (Object* child = base.Find(target)) return child;
    // A path with a slash is meant relative to base, so it ends here; the wider searches compare
    // single names.
    if (target.find('/') != std::string::npos) return nullptr;
    for (Object* root : roots)
        if (Object* found = FindByNameBelow(*root, target)) return found;
    return app.FindByName(target);
}

}  // namespace md
