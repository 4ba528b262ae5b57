/*
 * Parses YAML mappings into ObjectDef trees and lays one tree over another. ParseNode sorts each
 * key into components, children, own properties or the name of a base, and reports what fits none
 * of them through the fault sink while carrying on with the rest. The base is only recorded here,
 * not applied; Overlay does the merging once a caller has both descriptions. Values stay pointers
 * into the YamlDocument, which therefore has to outlive every ObjectDef made from it.
 */
#include "engine/content/ObjectDef.h"

#include <cctype>

#include <fmt/format.h>

namespace md {
namespace {

// A name added here is accepted by the parser but has no effect until
// ContentBuilder::ApplyProperty gets a branch for it.
constexpr std::string_view OwnProperties[] = {"tag", "layer", "active", "position", "rotation", "scale", "turned"};

bool IsOwnProperty(std::string_view key) {
    for (std::string_view property : OwnProperties)
        if (key == property) return true;
    return false;
}

// The cast matters: isupper is undefined for negative values, which a plain char can hold for
// non-ASCII bytes.
bool NamesComponent(std::string_view key) { return !key.empty() && std::isupper(static_cast<unsigned char>(key[0])); }

template <class T>
T* FindByName(std::vector<T>& items, std::string_view name) {
    for (T& item : items)
        if (item.name == name) return &item;
    return nullptr;
}

// Fields keep their inherited position and new ones go last: speed, health under health, tint
// gives speed, health, tint, with health from top. A value is replaced whole, so a list or mapping
// inside a field is not merged.
void OverlayFields(std::vector<FieldDef>& into, const std::vector<FieldDef>& top) {
    for (const FieldDef& field : top) {
        if (FieldDef* existing = FindByName(into, field.name))
            existing->value = field.value;
        else
            into.push_back(field);
    }
}

}  // namespace

// An empty side adds no slash, so a template's root, whose path is "", yields "Sprite" rather than
// "/Sprite".
std::string JoinPath(const std::string& objectPath, std::string_view item) {
    if (objectPath.empty()) return std::string(item);
    if (item.empty()) return objectPath;
    return fmt::format("{}/{}", objectPath, item);
}

namespace {

ObjectDef ParseNode(const YamlDocument& doc, const nlohmann::json& node, std::string name, std::string_view baseKey,
                    const std::string& path, const FaultSink& fault, bool topLevel) {
    ObjectDef def;
    def.name = std::move(name);
    def.at = {&doc, &node};
    // A key with nothing after it is valid and gives an object with a name and no content.
    if (node.is_null()) return def;  // an empty object
    if (!node.is_object()) {
        fault(def.at, path, fmt::format("expects a mapping of components and properties, not {}", node.dump()));
        return def;
    }
    for (auto& [key, valuePointer] : doc.OrderedItems(node)) {
        const nlohmann::json& value = *valuePointer;
        Source at{&doc, &value};
        if (NamesComponent(key)) {
            ComponentDef component{key, at, {}};
            if (value.is_object()) {
                for (auto& [field, fieldValue] : doc.OrderedItems(value))
                    component.fields.push_back({field, {&doc, fieldValue}});
            } else if (!value.is_null()) {
                // The component is still added below, without fields, so one bad value does not
                // also make it vanish from the object.
                fault(at, JoinPath(path, key), fmt::format("expects a mapping of fields, not {}", value.dump()));
            }
            def.components.push_back(std::move(component));
        } else if (key == "children") {
            if (!value.is_object() && !value.is_null()) {
                fault(at, JoinPath(path, key), "expects a mapping of names to objects");
                continue;
            }
            for (auto& [childName, child] : doc.OrderedItems(value))
                def.children.push_back(
                    ParseNode(doc, *child, childName, baseKey, JoinPath(path, childName), fault, false));
        } else if (IsOwnProperty(key)) {
            def.properties.push_back({key, at});
        } else if (!baseKey.empty() && key == baseKey) {
            if (!value.is_string()) {
                fault(at, JoinPath(path, key), fmt::format("expects a template name, not {}", value.dump()));
                continue;
            }
            def.base = value.get<std::string>();
            // Kept apart from def.at so that a fault about the base can point at the line naming
            // it.
            def.baseAt = at;
        } else if (key == "name" && baseKey == "template" && topLevel) {
            // Only the outermost object of a scene entry may rename itself; for children, and in
            // templates, "name" falls through to the unknown property fault.
            if (value.is_string())
                def.name = value.get<std::string>();
            else
                fault(at, JoinPath(path, key), "expects a text");
        } else {
            fault(at, JoinPath(path, key),
                  "unknown property (components start with a capital letter; an object's own are children, tag, "
                  "layer, active, position, rotation, scale and turned)");
        }
    }
    return def;
}

}  // namespace

ObjectDef ParseObject(const YamlDocument& doc, const nlohmann::json& node, std::string name, std::string_view baseKey,
                      const std::string& path, const FaultSink& fault) {
    return ParseNode(doc, node, std::move(name), baseKey, path, fault, true);
}

// Changes into in place and leaves its name, base and baseAt alone. Location follows top, so later
// faults point at the overlaying file. Nothing can be removed this way, only replaced or added.
void Overlay(ObjectDef& into, const ObjectDef& top) {
    into.at = top.at;
    OverlayFields(into.properties, top.properties);
    for (const ComponentDef& component : top.components) {
        auto existing = std::find_if(into.components.begin(), into.components.end(),
                                     [&](const ComponentDef& c) { return c.type == component.type; });
        if (existing == into.components.end()) {
            into.components.push_back(component);
        } else {
            existing->at = component.at;
            OverlayFields(existing->fields, component.fields);
        }
    }
    // If into has hand with a Sprite and top has hand with just a position, the result has both.
    // If top's hand names a base, the inherited Sprite is dropped along with everything else in
    // the old hand.
    for (const ObjectDef& child : top.children) {
        ObjectDef* existing = FindByName(into.children, child.name);
        // A child that names its own template starts again from it.
        if (!existing)
            into.children.push_back(child);
        else if (child.base.empty())
            Overlay(*existing, child);
        else
            *existing = child;
    }
}

}  // namespace md
