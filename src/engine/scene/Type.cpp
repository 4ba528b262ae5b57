/*
 * Keeps one process-wide table of component descriptions and answers lookups by name or by C++
 * type. Register enters a description in the owning list, the ordered list and both maps together,
 * so that the lookups agree. Fields and methods are found by scanning the description, and a
 * failed lookup gives null.
 */
#include "engine/scene/Type.h"

#include <typeindex>
#include <unordered_map>

namespace md {
namespace {

// Filled while the program starts, from the registrations of every component file.
struct Registry {
    std::vector<std::unique_ptr<TypeInfo>> owned;
    std::vector<const TypeInfo*> all;
    std::unordered_map<std::string_view, const TypeInfo*> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byType;
};

Registry& TheRegistry() {
    // Built on the first call, so a registration that runs during start-up finds it ready,
    // whatever order the source files initialise in.
    static Registry registry;
    return registry;
}

}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const FieldInfo& field : fields)
        if (field.name == fieldName) return &field;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const MethodInfo& method : methods)
        if (method.name == methodName) return &method;
    return nullptr;
}

const TypeInfo* TypeInfo::Find(std::string_view typeName) {
    auto& byName = TheRegistry().byName;
    auto found = byName.find(typeName);
    return found == byName.end() ? nullptr : found->second;
}

const TypeInfo* TypeInfo::Find(const std::type_info& type) {
    auto& byType = TheRegistry().byType;
    auto found = byType.find(std::type_index(type));
    return found == byType.end() ? nullptr : found->second;
}

const std::vector<const TypeInfo*>& TypeInfo::All() { return TheRegistry().all; }

const TypeInfo& TypeInfo::Register(std::unique_ptr<TypeInfo> type) {
    Registry& registry = TheRegistry();
    // A type registered twice keeps its first description; the new one is dropped.
    if (const TypeInfo* existing = Find(*type->cppType)) return *existing;
    if (Find(type->name)) throw std::logic_error("two component types are named " + type->name);
    const TypeInfo* result = type.get();
    registry.owned.push_back(std::move(type));
    registry.all.push_back(result);
    // The key is a view into the description's own name, so that name must not change once
    // registered.
    registry.byName.emplace(result->name, result);
    registry.byType.emplace(std::type_index(*result->cppType), result);
    return *result;
}

}  // namespace md
