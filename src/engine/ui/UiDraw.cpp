/*
 * Collects a frame's UI draws in paint order and stamps each with the clip on top of the stack at
 * that moment. A clip therefore has to be pushed before the draws it limits and popped after them.
 */
#include "engine/ui/UiDraw.h"

#include <algorithm>

namespace md {

void UiDrawList::Quad(UiTexture texture, const std::array<glm::vec2, 4>& corners, glm::vec4 uvRect, glm::vec4 colour,
                      glm::vec4 outline) {
    if (colour.a <= 0) return;
    // Corners go bottom-left, bottom-right, top-right, top-left on screen; uv y runs down.
    glm::vec2 uv0{uvRect.x, uvRect.y + uvRect.w}, uv1{uvRect.x + uvRect.z, uvRect.y + uvRect.w};
    glm::vec2 uv2{uvRect.x + uvRect.z, uvRect.y}, uv3{uvRect.x, uvRect.y};
    UiDraw draw{texture,
                {{corners[0], uv0},
                 {corners[1], uv1},
                 {corners[2], uv2},
                 {corners[0], uv0},
                 {corners[2], uv2},
                 {corners[3], uv3}},
                colour,
                outline,
                CurrentClip()};
    // Consecutive draws of the same kind merge, so a panel of text is one batch.
    if (!draws.empty()) {
        // Only the last draw may take more triangles: joining an earlier one would move these
        // beneath whatever was painted in between.
        UiDraw& last = draws.back();
        if (last.texture == draw.texture && last.colour == draw.colour && last.outline == draw.outline &&
            last.clip == draw.clip) {
            last.triangles.insert(last.triangles.end(), draw.triangles.begin(), draw.triangles.end());
            return;
        }
    }
    draws.push_back(std::move(draw));
}

void UiDrawList::Triangles(std::vector<UiVertex> triangles, UiTexture texture, glm::vec4 colour) {
    if (colour.a <= 0 || triangles.empty()) return;
    draws.push_back(UiDraw{texture, std::move(triangles), colour, {}, CurrentClip()});
}

void UiDrawList::Panel(const Camera& camera, glm::vec4 rect) {
    UiDraw draw;
    draw.texture = UiTexture::Panel;
    // Kept as a pointer, so the camera must outlive the use of this list.
    draw.camera = &camera;
    draw.rect = rect;
    draw.clip = CurrentClip();
    draws.push_back(std::move(draw));
}

void UiDrawList::PushClip(glm::vec4 rect) {
    if (!clips.empty()) {
        // A clip inside a clip shows only what both show.
        glm::vec4 outer = clips.back();
        // Clip (0, 0, 100, 100) with (60, 20, 80, 30) inside it gives (60, 20, 40, 30).
        float x0 = std::max(rect.x, outer.x), y0 = std::max(rect.y, outer.y);
        float x1 = std::min(rect.x + rect.z, outer.x + outer.z), y1 = std::min(rect.y + rect.w, outer.y + outer.w);
        rect = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips.push_back(rect);
}

void UiDrawList::PopClip() {
    if (!clips.empty()) clips.pop_back();
}

// Dropping the clips too keeps an unmatched push from reaching the next frame.
void UiDrawList::Clear() {
    draws.clear();
    clips.clear();
}

}  // namespace md
