// How one field type is read from content, written to JSON (for remote calls), decoded from a
// call's arguments and re-pointed when a subtree is copied. Add a specialisation for a new type.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <fmt/format.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "engine/scene/Ref.h"

namespace md {

class Object;

/// A value in content or in a call's arguments that does not fit its field.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What a field needs while content is read: errors are reported with file, line and path by
/// the loader; references by path are resolved once every object of the scene exists.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    /// Reports a fault at the node being read; loading goes on to find more.
    virtual void Error(const std::string& message) = 0;
    /// Calls assign with the object at `path` ("./child", "../sibling", "/Root/child", or a
    /// name searched in the scene), or reports it missing, after all objects exist.
    virtual void ResolveObject(const std::string& path, std::function<void(Object*)> assign) = 0;
    /// A template by name, or null after reporting `no template "name"`.
    virtual const Object* FindTemplate(const std::string& name) = 0;
};

/// Maps handles inside a copied subtree to their copies; others stay as they are.
using RefRemap = std::function<Handled*(Handled*)>;

/// A named template, checked when content loads.
struct TemplateRef {
    std::string name;
    const Object* target = nullptr;
    explicit operator bool() const { return target != nullptr; }
};

template <class T, class Enable = void>
struct FieldCodec;  // Read(T&, const Json&, LoadContext&), Write(const T&) -> Json,
                    // Decode(const Json&) -> T (throws FieldError), Remap(T&, const RefRemap&)

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_enum_v<T>>> {
    static void Read(T& value, const nlohmann::json& json, class LoadContext& context);
    static nlohmann::json Write(const T& value);
    /// Rejects a wrong type, and a number that is not finite or out of T's range.
    static T Decode(const nlohmann::json& json);
    static void Remap(T&, const RefRemap&) {}
};

template <>
struct FieldCodec<std::string> {
    static void Read(std::string& value, const nlohmann::json& json, LoadContext& context);
    static nlohmann::json Write(const std::string& value) { return value; }
    static std::string Decode(const nlohmann::json& json);
    static void Remap(std::string&, const RefRemap&) {}
};

template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static void Read(V& value, const nlohmann::json& json, LoadContext& context);
    static nlohmann::json Write(const V& value);
    static V Decode(const nlohmann::json& json);
    static void Remap(V&, const RefRemap&) {}
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static void Read(std::vector<V>& value, const nlohmann::json& json, LoadContext& context);
    static nlohmann::json Write(const std::vector<V>& value);
    static std::vector<V> Decode(const nlohmann::json& json);
    static void Remap(std::vector<V>& value, const RefRemap& remap) {
        for (V& element : value) FieldCodec<V>::Remap(element, remap);
    }
};

template <class U>
struct FieldCodec<Ref<U>> {
    static void Read(Ref<U>& value, const nlohmann::json& json, LoadContext& context);
    static nlohmann::json Write(const Ref<U>& value);  // not sent over the network: null
    static Ref<U> Decode(const nlohmann::json& json);  // always a FieldError
    static void Remap(Ref<U>& value, const RefRemap& remap) {
        if (U* target = value.Get()) value = Ref<U>(static_cast<U*>(remap(target)));
    }
};

template <>
struct FieldCodec<TemplateRef> {
    static void Read(TemplateRef& value, const nlohmann::json& json, LoadContext& context);
    static nlohmann::json Write(const TemplateRef& value) { return value.name; }
    static TemplateRef Decode(const nlohmann::json& json);
    static void Remap(TemplateRef&, const RefRemap&) {}
};

}  // namespace md
