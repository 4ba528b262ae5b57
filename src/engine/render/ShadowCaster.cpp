/*
 * Turns an object's outline into world-space edges for the draw list, falling back to a box made
 * from size and offset when fewer than two points are given.
 */
#include "engine/render/ShadowCaster.h"

#include "engine/render/DrawList.h"
#include "engine/scene/Object.h"

namespace md {

void ShadowCaster::Describe(Type<ShadowCaster>& type) {
    type.Field("size", &ShadowCaster::size)
        .Field("offset", &ShadowCaster::offset)
        .Field("points", &ShadowCaster::points);
}
MD_COMPONENT(ShadowCaster);

void ShadowCaster::Collect(DrawList& list, Renderer&) {
    std::vector<glm::vec2> outline = points;
    if (outline.size() < 2) {
        glm::vec2 half = size * 0.5f;
        outline = {offset - half,
                   {offset.x + half.x, offset.y - half.y},
                   offset + half,
                   {offset.x - half.x, offset.y + half.y}};
    }
    const Object& object = GetObject();
    // The modulo joins the last point to the first, so four corners give edges 0-1, 1-2, 2-3 and
    // 3-0.
    for (size_t i = 0; i < outline.size(); ++i)
        list.ShadowEdge(object.ToWorld(outline[i]), object.ToWorld(outline[(i + 1) % outline.size()]));
}

}  // namespace md
