// The one description of a component type: its name, how to make it, its fields and its
// callable methods. Loading, copying (with references inside a copied subtree re-pointed),
// button bindings, remote calls and content validation all work from it.
//
//     static void Describe(Type<Spikes>& type) {
//         type.Field("period", &Spikes::period).Field("blades", &Spikes::blades);
//     }
//     MD_COMPONENT(Spikes);   // in the .cpp
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"

namespace md {

using Json = nlohmann::json;

/// Which hooks a type overrides, so the App keeps only those on each hook's list.
enum Hook : uint32_t {
    HookFirstFrame = 1 << 0,
    HookPhysicsStep = 1 << 1,
    HookFrame = 1 << 2,
    HookLateFrame = 1 << 3,
    HookContact = 1 << 4,
};

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const Json&, LoadContext&)> read;
    std::function<Json(const Component&)> write;
    /// Copies the value from a component of the same type, re-pointing references.
    std::function<void(Component& to, const Component& from, const RefRemap&)> copy;
};

struct MethodInfo {
    std::string name;
    size_t arity = 0;
    /// Calls the method with arguments decoded from a JSON array; throws FieldError on a wrong
    /// count or type, so that bad input from content or a peer is reported, never half applied.
    std::function<void(Component&, const Json& arguments)> call;
};

class TypeInfo {
public:
    std::string name;
    std::function<std::unique_ptr<Component>()> make;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    uint32_t hooks = 0;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;

    static const TypeInfo* Find(std::string_view typeName);
    static const std::vector<const TypeInfo*>& All();
    static void Register(std::unique_ptr<TypeInfo> type);
};

template <class T>
class Type {
public:
    explicit Type(TypeInfo& info) : info(info) {}

    template <class V>
    Type& Field(std::string name, V T::* member) {
        info.fields.push_back(FieldInfo{
            std::move(name),
            [member](Component& c, const Json& json, LoadContext& context) {
                FieldCodec<V>::Read(static_cast<T&>(c).*member, json, context);
            },
            [member](const Component& c) { return FieldCodec<V>::Write(static_cast<const T&>(c).*member); },
            [member](Component& to, const Component& from, const RefRemap& remap) {
                V& value = static_cast<T&>(to).*member;
                value = static_cast<const T&>(from).*member;
                FieldCodec<V>::Remap(value, remap);
            },
        });
        return *this;
    }

    /// A method that content binds to a button or event, or that a peer calls remotely.
    template <class... Args>
    Type& Method(std::string name, void (T::*method)(Args...)) {
        info.methods.push_back(MethodInfo{
            std::move(name),
            sizeof...(Args),
            [method](Component& c, const Json& arguments) {
                CallWithJson(static_cast<T&>(c), method, arguments, std::index_sequence_for<Args...>{});
            },
        });
        return *this;
    }

    /// Also describes the fields and methods of a base component type.
    template <class Base>
    Type& Extends() {
        Type<Base> base(info);
        Base::Describe(reinterpret_cast<Type<Base>&>(base));
        return *this;
    }

private:
    template <class... Args, size_t... I>
    static void CallWithJson(T& target, void (T::*method)(Args...), const Json& arguments, std::index_sequence<I...>) {
        if (!arguments.is_array() || arguments.size() != sizeof...(Args))
            throw FieldError(fmt::format("expects {} arguments", sizeof...(Args)));
        (target.*method)(FieldCodec<std::decay_t<Args>>::Decode(arguments[I])...);
    }

    TypeInfo& info;
};

template <class T>
const TypeInfo& RegisterType(std::string name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    if constexpr (std::is_default_constructible_v<T>) info->make = [] { return std::make_unique<T>(); };
    Type<T> type(*info);
    T::Describe(type);
    // A type overrides a hook when the member pointer no longer names Component's version.
    if constexpr (!std::is_same_v<decltype(&T::OnFirstFrame), void (Component::*)()>) info->hooks |= HookFirstFrame;
    if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>) info->hooks |= HookPhysicsStep;
    if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>) info->hooks |= HookFrame;
    if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>) info->hooks |= HookLateFrame;
    using ContactHook = void (Component::*)(const Contact&);
    if constexpr (!std::is_same_v<decltype(&T::OnContactEnter), ContactHook> ||
                  !std::is_same_v<decltype(&T::OnContactStay), ContactHook> ||
                  !std::is_same_v<decltype(&T::OnContactExit), ContactHook>)
        info->hooks |= HookContact;
    const TypeInfo& result = *info;
    TypeInfo::Register(std::move(info));
    return result;
}

/// The description of T; T must have been registered with MD_COMPONENT.
template <class T>
const TypeInfo& TypeOf();

}  // namespace md

/// Registers a component type under its own name. Put it in the type's .cpp, inside namespace md.
#define MD_COMPONENT(T)                                    \
    template <>                                            \
    const TypeInfo& TypeOf<T>() {                          \
        static const TypeInfo& info = RegisterType<T>(#T); \
        return info;                                       \
    }                                                      \
    [[maybe_unused]] static const TypeInfo& md_registered_##T = TypeOf<T>()
