// How the hub's calls carry the argument kinds that the engine's codecs do not know: a
// dictionary from int to int is a list of [key, value] pairs, and a payload is a short array of
// plain values (numbers, truth values, texts, and pairs of numbers for 2D vectors). Both are
// checked where they enter, so a peer's odd payload is refused before a handler sees it.
#pragma once

#include <cmath>
#include <map>

#include <fmt/format.h>

#include "base/Log.h"
#include "engine/online/NetworkView.h"
#include "engine/online/Realtime.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Object.h"
#include "game/coop/MultiplayerSession.h"
#include "net/Message.h"

namespace md {

namespace coopwire {

constexpr size_t MaxPairs = 512;
constexpr size_t MaxPayload = 16;
constexpr size_t MaxPayloadText = 256;

inline bool PlainValue(const Json& value, bool allowPair) {
    if (value.is_boolean()) return true;
    if (value.is_number()) return !value.is_number_float() || std::isfinite(value.get<double>());
    if (value.is_string()) return value.get_ref<const std::string&>().size() <= MaxPayloadText;
    if (allowPair && value.is_array() && value.size() == 2)
        return PlainValue(value[0], false) && PlainValue(value[1], false) && value[0].is_number() &&
               value[1].is_number();
    return false;
}

}  // namespace coopwire

template <>
struct FieldCodec<std::map<int, int>> {
    using Map = std::map<int, int>;
    static void Read(Map& value, const Json& json, LoadContext& context) { ReadByDecode(value, json, context); }
    static Json Write(const Map& value) {
        Json pairs = Json::array();
        for (auto [key, count] : value) pairs.push_back(Json::array({key, count}));
        return pairs;
    }
    static Map Decode(const Json& json) {
        if (!json.is_array() || json.size() > coopwire::MaxPairs)
            throw FieldError(fmt::format("expects at most {} [key, value] pairs", coopwire::MaxPairs));
        Map result;
        for (const Json& pair : json) {
            if (!pair.is_array() || pair.size() != 2) throw FieldError("expects [key, value] pairs");
            result[FieldCodec<int>::Decode(pair[0])] = FieldCodec<int>::Decode(pair[1]);
        }
        return result;
    }
    static void Remap(Map&, const RefRemap&) {}
};

template <>
struct FieldCodec<Json> {
    static void Read(Json& value, const Json& json, LoadContext& context) { ReadByDecode(value, json, context); }
    static Json Write(const Json& value) { return value.is_null() ? Json::array() : value; }
    static Json Decode(const Json& json) {
        if (!json.is_array() || json.size() > coopwire::MaxPayload)
            throw FieldError(fmt::format("expects an array of at most {} plain values", coopwire::MaxPayload));
        for (const Json& value : json)
            if (!coopwire::PlainValue(value, true))
                throw FieldError(fmt::format("not a plain value: {}", value.dump()));
        return json;
    }
    static void Remap(Json&, const RefRemap&) {}
};

template <class... Args>
bool MultiplayerSession::Send(RpcTarget target, std::string_view method, const Args&... args) {
    MultiplayerSession* hub = Hub();
    NetworkView* view = hub ? hub->GetObject().Get<NetworkView>() : nullptr;
    if (!view) {
        Log::Info("no co-op hub to send {}", method);
        return false;
    }
    Client()->Call<MultiplayerSession>(*view, target, method, args...);
    return true;
}

}  // namespace md
