/*
 * Resolves an image name to an atlas entry, keeps the result, and submits it with the object's
 * matrix; an empty or unknown name draws nothing.
 */
#include "engine/render/Sprite.h"

#include "base/Log.h"
#include "engine/scene/Object.h"

namespace md {

void Sprite::Describe(Type<Sprite>& type) {
    type.Extends<Drawable>()
        .Field("image", &Sprite::image)
        .Field("flipX", &Sprite::flipX)
        .Field("flipY", &Sprite::flipY);
}
MD_COMPONENT(Sprite);

const AtlasSprite* Sprite::Picture(const Atlas& atlas) {
    // Comparing the name and the atlas with the last lookup means that assigning image is enough
    // to switch pictures, and an unchanged one costs no search.
    if (resolvedIn != &atlas || resolvedName != image) {
        resolvedIn = &atlas;
        resolvedName = image;
        resolved = image.empty() ? nullptr : atlas.Sprite(image);
        if (!resolved && !image.empty() && !reported) {
            Log::Error("{}: Sprite.image: no sprite \"{}\" in the atlas", GetObject().Name(), image);
            reported = true;
        }
    }
    return resolved;
}

void Sprite::Collect(DrawList& list, Renderer& renderer) {
    if (const AtlasSprite* picture = Picture(renderer.GetAtlas()))
        list.Sprite(*picture, GetObject().WorldMatrix(), Style(), Key(), flipX, flipY);
}

}  // namespace md
