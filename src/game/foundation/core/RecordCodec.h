// Content fields for small plain records (a motion step, a gradient key, a spawn entry): a
// record lists its members once in RecordFields and is then read from a mapping, written,
// decoded and re-pointed like any field. An unknown key is reported where it stands.
//
//     template <> struct RecordFields<Trees> {
//         static constexpr auto fields = std::make_tuple(Member("ob", &Trees::ob), Member("min", &Trees::min));
//     };
#pragma once

#include <string_view>
#include <tuple>
#include <utility>

#include "engine/scene/FieldCodec.h"

namespace md {

template <class R>
struct RecordFields {};

template <class R, class V>
struct RecordMember {
    std::string_view name;
    V R::* member;
};

template <class R, class V>
constexpr RecordMember<R, V> Member(std::string_view name, V R::* member) {
    return {name, member};
}

template <class R>
concept Record = requires { RecordFields<R>::fields; };

template <Record R>
struct FieldCodec<R> {
    static void Read(R& value, const nlohmann::json& json, LoadContext& context) {
        if (!json.is_object()) return context.Error(fmt::format("expects a mapping, not {}", json.dump()));
        for (auto& [key, element] : json.items()) {
            bool known = false;
            std::apply(
                [&](const auto&... field) {
                    ((field.name == key ? (known = true, ReadOne(value.*(field.member), element, context)) : void()),
                     ...);
                },
                RecordFields<R>::fields);
            if (!known) context.Error(fmt::format("no field \"{}\"", key));
        }
    }
    static nlohmann::json Write(const R& value) {
        nlohmann::json result = nlohmann::json::object();
        std::apply(
            [&](const auto&... field) {
                ((result[std::string(field.name)] =
                      FieldCodec<std::decay_t<decltype(value.*(field.member))>>::Write(value.*(field.member))),
                 ...);
            },
            RecordFields<R>::fields);
        return result;
    }
    static R Decode(const nlohmann::json& json) {
        if (!json.is_object()) throw FieldError(fmt::format("expects a mapping, not {}", json.dump()));
        R value{};
        std::apply(
            [&](const auto&... field) {
                ((json.contains(field.name)
                      ? (void)(value.*(field.member) =
                                   FieldCodec<std::decay_t<decltype(value.*(field.member))>>::Decode(
                                       json.at(std::string(field.name))))
                      : void()),
                 ...);
            },
            RecordFields<R>::fields);
        return value;
    }
    static void Remap(R& value, const RefRemap& remap) {
        std::apply(
            [&](const auto&... field) {
                (FieldCodec<std::decay_t<decltype(value.*(field.member))>>::Remap(value.*(field.member), remap), ...);
            },
            RecordFields<R>::fields);
    }

private:
    template <class V>
    static void ReadOne(V& member, const nlohmann::json& json, LoadContext& context) {
        FieldCodec<V>::Read(member, json, context);
    }
};

}  // namespace md
