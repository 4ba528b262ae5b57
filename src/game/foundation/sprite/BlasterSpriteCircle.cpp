/*
 * Breaks a sprite into coloured groups of pixels that drift apart and follow a gradient. Blast
 * cuts a window from a blast map in the atlas and makes one shard for each distinct visible colour
 * in it. A tween then calls MyUpdate, which sets the batch's tint and the shards' offsets, and
 * Collect draws the sprite pixel by pixel from them. Several batches can run at once; each stays
 * in `batches` until its tween marks it done and the next Collect removes it.
 */
#include "game/foundation/sprite/BlasterSpriteCircle.h"

#include <algorithm>

#include "base/Log.h"
#include "game/foundation/random/RandV2.h"

namespace md {

void BlasterSpriteCircle::Describe(Type<BlasterSpriteCircle>& type) {
    type.Extends<Drawable>()
        .Field("blastMap", &BlasterSpriteCircle::m_blastMap)
        .Field("gradient", &BlasterSpriteCircle::m_gradient)
        .Field("NumberShard", &BlasterSpriteCircle::NumberShard)
        .Field("CirRange", &BlasterSpriteCircle::CirRange)
        .Field("blastDuration", &BlasterSpriteCircle::m_blastDuration);
}

// Both names must be in the atlas; if either is missing, an error is logged and nothing is
// changed.
void BlasterSpriteCircle::Blast(const std::string& spriteName, const glm::mat3& matrix) {
    const Atlas& atlas = GetApp().Get<Renderer>().GetAtlas();
    const AtlasSprite* sprite = atlas.Sprite(spriteName);
    const AtlasSprite* map = atlas.Sprite(m_blastMap);
    if (!sprite || !map) {
        Log::Error("BlasterSpriteCircle: no sprite \"{}\" or blast map \"{}\"", spriteName, m_blastMap);
        return;
    }
    auto batch = std::make_unique<ShardBatch>();
    batch->sprite = sprite;
    int w = sprite->rect.z, h = sprite->rect.w;
    int x0 = 0, y0 = 0;
    // A map smaller than the sprite in either direction is used whole. Otherwise a window of the
    // sprite's size is placed at random inside it: for a sprite 32 wide and a map 128 wide, x0 is
    // at most 96, so the window ends by column 128.
    if (map->rect.z < w || map->rect.w < h) {
        w = map->rect.z, h = map->rect.w;
    } else {
        x0 = map->rect.z > w ? RandV2::EngineRange(0, map->rect.z - w) : 0;
        y0 = map->rect.w > h ? RandV2::EngineRange(0, map->rect.w - h) : 0;
    }
    batch->windowSize = {w, h};
    const Image& picture = atlas.Picture();
    std::vector<glm::u8vec4> colours;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const uint8_t* p = picture.At(map->rect.x + x0 + x, map->rect.y + y0 + y);
            glm::u8vec4 pixel(p[0], p[1], p[2], p[3]);
            batch->window.push_back(pixel);
            // Fully transparent map pixels stay in the window but make no shard, so the sprite
            // pixels under them are not drawn.
            if (pixel.a > 0 && std::find(colours.begin(), colours.end(), pixel) == colours.end())
                colours.push_back(pixel);
        }
    m_xCurves.clear();
    m_yCurves.clear();
    // NumberShard is the number of paths to choose from, not of shards; the shard count comes from
    // the colours found in the window.
    for (int i = 0; i < NumberShard; i++) {
        Curve path{{{0, 0}, {m_blastDuration, RandV2::EngineRange(-CirRange, CirRange)}}};
        m_xCurves.push_back(path);
        m_yCurves.push_back(path);
    }
    int curves = static_cast<int>(m_xCurves.size());
    for (glm::u8vec4 colour : colours) {
        Shard shard;
        // x and y are picked separately, so a few paths give many directions. With no paths the
        // index is -1, which MyUpdate reads as no offset.
        shard.xCurveIndex = curves > 0 ? RandV2::EngineRange(0, curves) : -1;
        shard.yCurveIndex = curves > 0 ? RandV2::EngineRange(0, curves) : -1;
        shard.colorMask = colour;
        shard.matrix = matrix;
        batch->shards.push_back(shard);
    }
    // The batch is owned through a unique_ptr, so this address stays good when the vector grows or
    // other batches are erased.
    ShardBatch* held = batch.get();
    batches.push_back(std::move(batch));
    // Sets the tint and offsets for time 0 now, so the batch can be drawn before the tween's first
    // update.
    MyUpdate(*held, 0);
    TweenSpec spec;
    spec.duration = m_blastDuration;
    spec.ease = Ease::OutCubic;
    Ref<BlasterSpriteCircle> self(this);
    float duration = m_blastDuration;
    // The tween is started without an owning object, so it can outlast this component. `self` is
    // tested before `held` is touched, because the batch is destroyed along with the component.
    spec.update = [self, held, duration](float v) {
        if (BlasterSpriteCircle* blaster = self.Get()) blaster->MyUpdate(*held, v * duration);
    };
    spec.complete = [self, held] {
        if (self.Get()) held->done = true;
    };
    GetApp().GetTweens().Start(nullptr, std::move(spec));
}

void BlasterSpriteCircle::MyUpdate(ShardBatch& batch, float time) {
    batch.timer = time;
    // Progress runs from 0 to 1: 0.25 s of a 0.5 s blast gives 0.5. A duration of zero counts as
    // finished, which also avoids the division.
    float p = m_blastDuration > 0 ? time / m_blastDuration : 1;
    batch.colour = m_gradient.Evaluate(p);
    auto at = [](const std::vector<Curve>& curves, int index, float t) {
        return index >= 0 && index < static_cast<int>(curves.size()) ? curves[static_cast<size_t>(index)].Evaluate(t)
                                                                     : 0.f;
    };
    for (Shard& shard : batch.shards)
        shard.offset = {at(m_xCurves, shard.xCurveIndex, p), at(m_yCurves, shard.yCurveIndex, p)};
}

void BlasterSpriteCircle::Collect(DrawList& list, Renderer&) {
    // Finished batches are freed here and not in the tween's callback, which only sets the flag;
    // until then the pointer held by the tween stays valid.
    std::erase_if(batches, [](const std::unique_ptr<ShardBatch>& batch) { return batch->done; });
    for (const auto& batch : batches) {
        const AtlasSprite& sprite = *batch->sprite;
        WorldStyle style = Style();
        style.colour *= batch->colour;
        // Each shard draws the sprite's pixels whose blast-map pixel has its colour, moved by its
        // offset; a map smaller than the sprite is stretched over it.
        for (const Shard& shard : batch->shards) {
            for (int y = 0; y < sprite.rect.w; y++)
                for (int x = 0; x < sprite.rect.z; x++) {
                    // Scales a sprite pixel to the window: for a sprite 32 wide over a window 16
                    // wide, x = 31 gives 31 * 16 / 32 = 15, the last column. Multiplying before
                    // the integer division keeps the fraction from being lost early.
                    int mx = x * batch->windowSize.x / sprite.rect.z, my = y * batch->windowSize.y / sprite.rect.w;
                    size_t at =
                        static_cast<size_t>(my) * static_cast<size_t>(batch->windowSize.x) + static_cast<size_t>(mx);
                    if (batch->window[at] != shard.colorMask) continue;
                    // One pixel is 0.01 units. Picture rows run downwards and local y upwards, so
                    // the extra -1 gives the pixel's lower edge: with the pivot at (8, 8), pixel
                    // (0, 0) covers x from -0.08 to -0.07 and y from 0.07 to 0.08.
                    glm::vec2 local = glm::vec2(x - sprite.pivot.x, sprite.pivot.y - y - 1) * 0.01f + shard.offset;
                    glm::vec2 corners[4];
                    const glm::vec2 steps[4] = {{0, 0}, {0.01f, 0}, {0.01f, 0.01f}, {0, 0.01f}};
                    for (int c = 0; c < 4; c++) corners[c] = glm::vec2(shard.matrix * glm::vec3(local + steps[c], 1));
                    glm::vec4 rect(sprite.rect.x + x, sprite.rect.y + y, 1, 1);
                    SortKey key = Key();
                    // Sorts by the y of the blast's origin, the matrix's translation, so all
                    // pixels of a blast keep one depth however far they drift.
                    key.y = glm::vec2(shard.matrix[2]).y;
                    list.Quad(corners, rect, style, key);
                }
        }
    }
}

MD_COMPONENT(BlasterSpriteCircle);

}  // namespace md
