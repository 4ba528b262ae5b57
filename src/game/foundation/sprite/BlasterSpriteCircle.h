// Shatters a sprite into shards that fly apart: a window of a blast map (flat colour regions)
// as large as the sprite cuts it into one shard per colour, each following a random straight
// path while the whole blast is tinted along a gradient. The locked chest's lock breaks so.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/render/Renderer.h"
#include "game/foundation/light/Gradient.h"

namespace md {

class BlasterSpriteCircle : public Drawable {
public:
    static void Describe(Type<BlasterSpriteCircle>& type);

    std::string m_blastMap = "effect_blast_map";  // an atlas sprite of flat colour regions
    std::vector<Curve> m_xCurves, m_yCurves;
    Gradient m_gradient;
    int NumberShard = 8;
    float CirRange = 0.3f;
    float m_blastDuration = 1;

    struct Shard {
        int xCurveIndex = -1;
        int yCurveIndex = -1;
        glm::u8vec4 colorMask{0};
        glm::mat3 matrix{1};
        glm::vec2 offset{0, 0};
    };
    struct ShardBatch {
        float timer = 0;
        const AtlasSprite* sprite = nullptr;
        glm::ivec2 windowSize{0};
        std::vector<glm::u8vec4> window;  // the blast map's pixels under the sprite, top row first
        std::vector<Shard> shards;
        glm::vec4 colour{1, 1, 1, 1};
        bool done = false;
    };

    static inline AppLocal<Ref<BlasterSpriteCircle>> s{};

    void OnCreate() override { *s = Ref<BlasterSpriteCircle>(this); }
    /// Shatters the sprite drawn with `matrix` (its local-to-world placement).
    void Blast(const std::string& sprite, const glm::mat3& matrix);
    void MyUpdate(ShardBatch& batch, float time);
    static float ease(float x) { return 1 - (1 - x) * (1 - x) * (1 - x); }
    /// Blasts still flying.
    size_t LiveBatches() const {
        return static_cast<size_t>(
            std::count_if(batches.begin(), batches.end(), [](const auto& b) { return !b->done; }));
    }
    const ShardBatch& Batch(size_t index) const { return *batches.at(index); }

    void Collect(DrawList& list, Renderer& renderer) override;

private:
    std::vector<std::unique_ptr<ShardBatch>> batches;
};

}  // namespace md
