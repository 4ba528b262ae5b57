// The one description of a component type: its name, how to make it, its fields and its
// callable methods. Loading, copying (with references inside a copied subtree re-pointed),
// button bindings, remote calls and content validation all work from it.
//
//     static void Describe(Type<Spikes>& type) {
//         type.Field("period", &Spikes::period).Field("blades", &Spikes::blades);
//     }
//     MD_COMPONENT(Spikes);   // in the .cpp
//
// Hook overrides are found at registration, so they must be public.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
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
    HookContactStay = 1 << 5,  // also OnContactStay, which physics can then skip for the rest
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
    /// Decodes arguments from a JSON array into a call ready to run; throws FieldError on a
    /// wrong count or type or a number that is not finite, so that bad input from content or a
    /// peer is reported, never half applied. The call itself may throw what the method throws.
    std::function<std::function<void()>(Component&, const Json& arguments)> bind;
    /// Decodes and calls in one.
    void Call(Component& target, const Json& arguments) const { bind(target, arguments)(); }
};

class TypeInfo {
public:
    std::string name;
    const std::type_info* cppType = nullptr;
    std::function<std::unique_ptr<Component>()> make;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    uint32_t hooks = 0;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;

    /// Every registered type has a unique name; registering a second type of a name throws.
    static const TypeInfo* Find(std::string_view typeName);
    static const TypeInfo* Find(const std::type_info& type);
    /// In the order of registration.
    static const std::vector<const TypeInfo*>& All();
    static const TypeInfo& Register(std::unique_ptr<TypeInfo> type);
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
        return AddMethod<Args...>(std::move(name), method);
    }
    template <class... Args>
    Type& Method(std::string name, void (T::*method)(Args...) const) {
        return AddMethod<Args...>(std::move(name), method);
    }

    /// Also describes the fields and methods of a base component type, read and written
    /// through the base part of a T.
    template <class Base>
    Type& Extends() {
        static_assert(std::is_base_of_v<Component, Base> && std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>,
                      "Extends names a component type that T derives from");
        Type<Base> base(info);
        Base::Describe(base);
        return *this;
    }

private:
    template <class... Args, class M>
    Type& AddMethod(std::string name, M method) {
        info.methods.push_back(MethodInfo{
            std::move(name),
            sizeof...(Args),
            [method](Component& c, const Json& arguments) -> std::function<void()> {
                auto decoded = Decode<Args...>(arguments, std::index_sequence_for<Args...>{});
                return [&c, method, decoded = std::move(decoded)]() mutable {
                    std::apply([&](auto&... values) { (static_cast<T&>(c).*method)(values...); }, decoded);
                };
            },
        });
        return *this;
    }

    template <class... Args, size_t... I>
    static std::tuple<std::decay_t<Args>...> Decode(const Json& arguments, std::index_sequence<I...>) {
        if (!arguments.is_array() || arguments.size() != sizeof...(Args))
            throw FieldError(fmt::format("expects {} argument{}", sizeof...(Args), sizeof...(Args) == 1 ? "" : "s"));
        // Braces decode from left to right.
        return std::tuple<std::decay_t<Args>...>{FieldCodec<std::decay_t<Args>>::Decode(arguments[I])...};
    }

    TypeInfo& info;
};

template <class T>
const TypeInfo& RegisterType(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "a component type derives from Component");
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->cppType = &typeid(T);
    if constexpr (std::is_default_constructible_v<T>) info->make = [] { return std::make_unique<T>(); };
    Type<T> type(*info);
    if constexpr (requires { T::Describe(type); }) T::Describe(type);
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
    if constexpr (!std::is_same_v<decltype(&T::OnContactStay), ContactHook>) info->hooks |= HookContactStay;
    return TypeInfo::Register(std::move(info));
}

/// The description of T; throws when T was not registered with MD_COMPONENT.
template <class T>
const TypeInfo& TypeOf() {
    if (const TypeInfo* info = TypeInfo::Find(typeid(T))) return *info;
    throw std::logic_error(std::string("component type not registered: ") + typeid(T).name());
}

}  // namespace md

#define MD_CONCAT_INNER(a, b) a##b
#define MD_CONCAT(a, b) MD_CONCAT_INNER(a, b)

/// Registers a component type under its own name, when the program starts. Put it in the
/// type's .cpp, in any namespace. Content may be the only thing that names the type, so the
/// program must keep every object file of its modules (mold does; another linker needs
/// --whole-archive).
#define MD_COMPONENT(T)                                                                                   \
    namespace {                                                                                           \
    [[maybe_unused]] const ::md::TypeInfo& MD_CONCAT(mdRegistered, __LINE__) = ::md::RegisterType<T>(#T); \
    }                                                                                                     \
    static_assert(true, "")
