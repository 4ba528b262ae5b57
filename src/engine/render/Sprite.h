// A picture from the atlas on an object, placed by the object's transform with the sprite's
// pivot at the object's position.
#pragma once

#include <string>

#include "engine/render/Renderer.h"

namespace md {

class Sprite final : public Drawable {
public:
    static void Describe(Type<Sprite>& type);
    void Collect(DrawList& list, Renderer& renderer) override;

    /// The atlas entry currently shown, or null when the image is unknown.
    const AtlasSprite* Picture(const Atlas& atlas);

    SpriteName image;
    bool flipX = false;
    bool flipY = false;

private:
    std::string resolvedName;
    const AtlasSprite* resolved = nullptr;
    const Atlas* resolvedIn = nullptr;
    bool reported = false;
};

}  // namespace md
