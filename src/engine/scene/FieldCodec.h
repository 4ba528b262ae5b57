// How one field type is read from content, written to JSON (for remote calls), decoded from a
// call's arguments and re-pointed when a subtree is copied. Add a specialisation for a new type.
#pragma once

#include <cmath>
#include <functional>
#include <limits>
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

#include "engine/scene/Object.h"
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

/// Names for the values of an enum, so that content can write `Linear` for 1. Specialise it with
/// `static constexpr std::pair<E, std::string_view> names[] = {...};`; without it, content
/// gives the enum as an int.
template <class E>
struct EnumNames {};

/// A named template, checked when content loads.
struct TemplateRef {
    std::string name;
    const Object* target = nullptr;
    explicit operator bool() const { return target != nullptr; }
};

template <class T, class Enable = void>
struct FieldCodec;  // Read(T&, const Json&, LoadContext&), Write(const T&) -> Json,
                    // Decode(const Json&) -> T (throws FieldError), Remap(T&, const RefRemap&)

/// Reads through Decode, reporting a misfit to the loader and leaving the value as it was.
template <class T>
void ReadByDecode(T& value, const nlohmann::json& json, LoadContext& context) {
    try {
        value = FieldCodec<T>::Decode(json);
    } catch (const FieldError& error) {
        context.Error(error.what());
    }
}

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_enum_v<T>>> {
    static void Read(T& value, const nlohmann::json& json, LoadContext& context) { ReadByDecode(value, json, context); }
    static nlohmann::json Write(const T& value) {
        if constexpr (std::is_enum_v<T>)
            return static_cast<std::underlying_type_t<T>>(value);
        else
            return value;
    }
    /// Rejects a wrong type, and a number that is not finite or out of T's range.
    static T Decode(const nlohmann::json& json) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!json.is_boolean()) throw FieldError(fmt::format("expects true or false, not {}", json.dump()));
            return json.get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            using U = std::underlying_type_t<T>;
            if constexpr (requires { EnumNames<T>::names; }) {
                if (json.is_string()) {
                    for (const auto& [enumValue, enumName] : EnumNames<T>::names)
                        if (enumName == json.get_ref<const std::string&>()) return enumValue;
                    throw FieldError(fmt::format("no such value: {}", json.dump()));
                }
            }
            return static_cast<T>(FieldCodec<U>::Decode(json));
        } else {
            if (!json.is_number()) throw FieldError(fmt::format("expects a number, not {}", json.dump()));
            if constexpr (std::is_integral_v<T>) {
                if (json.is_number_float()) {
                    double number = json.get<double>();
                    if (!std::isfinite(number) || number != std::floor(number))
                        throw FieldError(fmt::format("expects a whole number, not {}", json.dump()));
                    return CheckedIntegral(number, json);
                }
                if (json.is_number_unsigned()) return CheckedIntegral(json.get<uint64_t>(), json);
                return CheckedIntegral(json.get<int64_t>(), json);
            } else {
                double number = json.get<double>();
                if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<T>::max())
                    throw FieldError(fmt::format("expects a finite number, not {}", json.dump()));
                return static_cast<T>(number);
            }
        }
    }
    static void Remap(T&, const RefRemap&) {}

private:
    template <class N>
    static T CheckedIntegral(N number, const nlohmann::json& json) {
        if constexpr (std::is_floating_point_v<N>) {
            if (number < static_cast<double>(std::numeric_limits<T>::min()) ||
                number > static_cast<double>(std::numeric_limits<T>::max()))
                throw FieldError(fmt::format("out of range: {}", json.dump()));
        } else if (!std::in_range<T>(number)) {
            throw FieldError(fmt::format("out of range: {}", json.dump()));
        }
        return static_cast<T>(number);
    }
};

template <>
struct FieldCodec<std::string> {
    static void Read(std::string& value, const nlohmann::json& json, LoadContext& context) {
        ReadByDecode(value, json, context);
    }
    static nlohmann::json Write(const std::string& value) { return value; }
    static std::string Decode(const nlohmann::json& json) {
        if (!json.is_string()) throw FieldError(fmt::format("expects a text, not {}", json.dump()));
        return json.get<std::string>();
    }
    static void Remap(std::string&, const RefRemap&) {}
};

/// A vector is `[x, y]` (or three or four numbers).
template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static void Read(V& value, const nlohmann::json& json, LoadContext& context) { ReadByDecode(value, json, context); }
    static nlohmann::json Write(const V& value) {
        nlohmann::json result = nlohmann::json::array();
        for (glm::length_t i = 0; i < N; i++) result.push_back(value[i]);
        return result;
    }
    static V Decode(const nlohmann::json& json) {
        if (!json.is_array() || json.size() != static_cast<size_t>(N))
            throw FieldError(
                fmt::format("expects {} numbers as [x, y{}], not {}", N, N > 2 ? ", ..." : "", json.dump()));
        V result;
        for (glm::length_t i = 0; i < N; i++) result[i] = FieldCodec<float>::Decode(json[static_cast<size_t>(i)]);
        return result;
    }
    static void Remap(V&, const RefRemap&) {}
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static void Read(std::vector<V>& value, const nlohmann::json& json, LoadContext& context) {
        if (!json.is_array()) return context.Error(fmt::format("expects a list, not {}", json.dump()));
        // Sized first: a reference element is assigned later through its address.
        value.assign(json.size(), V{});
        for (size_t i = 0; i < json.size(); i++) FieldCodec<V>::Read(value[i], json[i], context);
    }
    static nlohmann::json Write(const std::vector<V>& value) {
        nlohmann::json result = nlohmann::json::array();
        for (const V& element : value) result.push_back(FieldCodec<V>::Write(element));
        return result;
    }
    static std::vector<V> Decode(const nlohmann::json& json) {
        if (!json.is_array()) throw FieldError(fmt::format("expects a list, not {}", json.dump()));
        std::vector<V> result;
        result.reserve(json.size());
        for (const nlohmann::json& element : json) result.push_back(FieldCodec<V>::Decode(element));
        return result;
    }
    static void Remap(std::vector<V>& value, const RefRemap& remap) {
        for (V& element : value) FieldCodec<V>::Remap(element, remap);
    }
};

/// A reference is a path in content, resolved once every object of the scene or template
/// exists; it names an object, or an object whose component of type U is meant.
template <class U>
struct FieldCodec<Ref<U>> {
    static void Read(Ref<U>& value, const nlohmann::json& json, LoadContext& context) {
        if (json.is_null()) return value.Reset();
        if (!json.is_string()) return context.Error(fmt::format("expects a path, not {}", json.dump()));
        std::string path = json.get<std::string>();
        context.ResolveObject(path, [&value, &context, path](Object* object) {
            if constexpr (std::is_same_v<U, Object>) {
                (void)context;
                value = Ref<Object>(object);
            } else {
                U* component = object ? object->Get<U>() : nullptr;
                if (object && !component) context.Error(fmt::format("\"{}\" has no such component", path));
                value = Ref<U>(component);
            }
        });
    }
    static nlohmann::json Write(const Ref<U>&) { return nullptr; }  // not sent over the network
    static Ref<U> Decode(const nlohmann::json& json) {
        throw FieldError("a reference cannot be passed as an argument");
    }
    static void Remap(Ref<U>& value, const RefRemap& remap) {
        if (U* target = value.Get()) value = Ref<U>(static_cast<U*>(remap(target)));
    }
};

template <>
struct FieldCodec<TemplateRef> {
    static void Read(TemplateRef& value, const nlohmann::json& json, LoadContext& context);
    static nlohmann::json Write(const TemplateRef& value) { return value.name; }
    /// Looks the name up in the current App's content.
    static TemplateRef Decode(const nlohmann::json& json);
    static void Remap(TemplateRef&, const RefRemap&) {}
};

}  // namespace md
