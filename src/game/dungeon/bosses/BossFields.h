// How content writes a boss's weighted unit tables: a list of [unit id, weight] pairs, or bare
// unit ids of weight 1.
#pragma once

#include <fmt/format.h>

#include "engine/scene/FieldCodec.h"
#include "game/foundation/random/ObjectRate.h"

namespace md {

// Lets a weighted unit table be an ordinary component field. In content the unit comes first and
// the weight second, the reverse of the order in which ObAndRate is filled.
template <>
struct FieldCodec<ObjectRate<int>> {
    static void Read(ObjectRate<int>& value, const nlohmann::json& json, LoadContext& context) {
        ReadByDecode(value, json, context);
    }
    // Bare ids are not written back as such: a unit 12 read from a bare 12 is saved as a pair with
    // weight 1, which Decode reads to the same entry.
    static nlohmann::json Write(const ObjectRate<int>& value) {
        nlohmann::json pairs = nlohmann::json::array();
        for (const ObAndRate<int>& entry : value.ObjectList)
            pairs.push_back(nlohmann::json::array({entry.Object, entry.rate}));
        return pairs;
    }
    // For example [12, [7, 2.5]] gives unit 12 with weight 1 and unit 7 with weight 2.5. An empty
    // list is accepted and gives an empty table, so users must test for that before drawing.
    static ObjectRate<int> Decode(const nlohmann::json& json) {
        if (!json.is_array()) throw FieldError(fmt::format("expects a list of [unit, weight], not {}", json.dump()));
        ObjectRate<int> result;
        for (const nlohmann::json& entry : json) {
            if (entry.is_number_integer()) {
                result.ObjectList.push_back({1.0f, FieldCodec<int>::Decode(entry)});
                continue;
            }
            if (!entry.is_array() || entry.size() != 2)
                throw FieldError(fmt::format("expects [unit, weight], not {}", entry.dump()));
            float weight = FieldCodec<float>::Decode(entry[1]);
            // Written as a negated comparison so that NaN is refused along with zero and negative
            // weights.
            if (!(weight > 0)) throw FieldError(fmt::format("a weight must be above 0, not {}", entry[1].dump()));
            result.ObjectList.push_back({weight, FieldCodec<int>::Decode(entry[0])});
        }
        return result;
    }
    // The table holds plain integers and no object references, so there is nothing to remap.
    static void Remap(ObjectRate<int>&, const RefRemap&) {}
};

}  // namespace md
