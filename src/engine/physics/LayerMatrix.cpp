/*
 * Rebuilds the layer table from settings: all pairs meet again, then each listed pair is cleared
 * in both directions.
 */
#include "engine/physics/LayerMatrix.h"

#include <stdexcept>

#include <fmt/format.h>

namespace md {

void LayerMatrix::Read(const nlohmann::json& settings) {
    // Pairs set earlier in code are lost here, even when no list follows.
    masks.fill(AllLayers);
    if (!settings.is_object() || !settings.contains("ignore")) return;
    const nlohmann::json& ignore = settings["ignore"];
    if (!ignore.is_array()) throw std::invalid_argument("ignore: expects a list of layer pairs");
    for (size_t i = 0; i < ignore.size(); ++i) {
        const nlohmann::json& pair = ignore[i];
        auto isLayer = [](const nlohmann::json& v) {
            return v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() < Count;
        };
        // SetMeet takes an out-of-range layer as 0, so [8, 32] would otherwise part layers 8 and
        // 0.
        if (!pair.is_array() || pair.size() != 2 || !isLayer(pair[0]) || !isLayer(pair[1]))
            throw std::invalid_argument(fmt::format("ignore[{}]: expects two layers from 0 to {}", i, Count - 1));
        SetMeet(pair[0].get<int>(), pair[1].get<int>(), false);
    }
}

}  // namespace md
