// Which of the 32 object layers meet in physics. All layers meet until told otherwise; the game
// sets its own pairs from the settings (`physics.ignore`) or in code.
#pragma once

#include <array>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace md {

class LayerMatrix {
public:
    static constexpr int Count = 32;
    static constexpr uint32_t AllLayers = 0xffffffffu;

    LayerMatrix() { masks.fill(AllLayers); }

    bool Meet(int a, int b) const { return (masks[Index(a)] >> Index(b)) & 1u; }
    void SetMeet(int a, int b, bool meet) {
        SetBit(Index(a), Index(b), meet);
        SetBit(Index(b), Index(a), meet);
    }
    /// The layers that a collider on `layer` meets, as a mask.
    uint32_t MaskOf(int layer) const { return masks[Index(layer)]; }

    /// Reads `{"ignore": [[8, 10], ...]}`: pairs of layers that never meet. Other pairs meet.
    /// Throws std::invalid_argument naming the entry that is not a pair of layers.
    void Read(const nlohmann::json& settings);

private:
    static int Index(int layer) { return layer < 0 || layer >= Count ? 0 : layer; }
    void SetBit(int row, int column, bool on) {
        if (on)
            masks[row] |= 1u << column;
        else
            masks[row] &= ~(1u << column);
    }
    std::array<uint32_t, Count> masks;
};

}  // namespace md
