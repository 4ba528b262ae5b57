// An object as content describes it, before it is built: its own properties, its components
// with their fields and its children, each value pointing at the YAML node it came from (so a
// fault names file and line, and nothing is copied). `extends` and `template` overlay one
// description on another: fields, properties and children (by name) of the top one win.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Yaml.h"

namespace md {

/// A node and the document it is in.
struct Source {
    const YamlDocument* doc = nullptr;
    const nlohmann::json* node = nullptr;
    int Line() const { return doc && node ? doc->LineOf(*node) : 0; }
};

struct FieldDef {
    std::string name;
    Source value;
};

struct ComponentDef {
    std::string type;
    Source at;
    std::vector<FieldDef> fields;
};

struct ObjectDef {
    std::string name;
    Source at;
    std::vector<FieldDef> properties;  // tag, layer, active, position, rotation, scale, turned
    std::vector<ComponentDef> components;
    std::vector<ObjectDef> children;
    /// `extends` (in a template) or `template` (in a scene): the description this one overlays.
    std::string base;
    Source baseAt;
};

/// Reports a fault at a node: the object path inside its template or scene, and a message.
using FaultSink = std::function<void(const Source& at, const std::string& path, const std::string& message)>;

/// Reads an object's mapping. `baseKey` is "extends" for templates and "template" for scenes,
/// at any depth; `path` names the object in messages ("" for a template's root).
ObjectDef ParseObject(const YamlDocument& doc, const nlohmann::json& node, std::string name, std::string_view baseKey,
                      const std::string& path, const FaultSink& fault);

/// Lays `top` over `into`: properties and fields by name, components by type, children by name
/// (new ones are added after the inherited ones).
void Overlay(ObjectDef& into, const ObjectDef& top);

/// "hand/Sprite.image": the object path, then what is at fault.
std::string JoinPath(const std::string& objectPath, std::string_view item);

}  // namespace md
