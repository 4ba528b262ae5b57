// Builds objects from their descriptions in two passes: first every object and component (so
// that templates and paths can be found), then every field, then the references by path.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/scene/Type.h"

namespace md {

class ContentBuilder : public LoadContext {
public:
    ContentBuilder(App& app, Content::Library& library) : app(app), library(library) {}

    /// Makes def's objects and components under parent (or as a root: outside the scene when
    /// outsideScene); fields wait for Finish.
    Object* Build(const ObjectDef& def, Object* parent, bool outsideScene, const std::string& path);
    /// The named template, built here (fields in the same Finish) when it was not yet.
    Object* Template(std::string_view name);
    /// Reads every field, then resolves the references.
    void Finish();
    const std::vector<Object*>& Roots() const { return roots; }

    void Error(const std::string& message) override;
    void ResolveObject(const std::string& path, std::function<void(Object*)> assign) override;
    const Object* FindTemplate(const std::string& name) override;

private:
    struct FieldJob {
        Component* component;
        Object* object;
        const FieldInfo* field;
        Source value;
        std::string path;
    };
    struct ReferenceJob {
        Object* base;
        std::string target;
        std::function<void(Object*)> assign;
        Source at;
        std::string path;
    };

    void ApplyProperty(Object& object, const FieldDef& property, const std::string& path);
    Object* FindObject(Object& base, const std::string& target) const;

    App& app;
    Content::Library& library;
    std::vector<FieldJob> fields;
    std::vector<ReferenceJob> references;
    std::vector<Object*> roots;  // what Build made at the top, templates built on the way aside
    // Where the value being read is, for faults the codecs report.
    Source current;
    std::string currentPath;
    Object* currentObject = nullptr;
};

}  // namespace md
