/*
 * Simulates and draws two effects: loose bits thrown out from a point, and a ribbon laid behind a
 * moving object. The frame callbacks age, trim and extend each effect's own list, and Collect only
 * reads that list to build world geometry. Positions are kept in world space, so bits and ribbon
 * points do not follow the object afterwards.
 */
#include "engine/render/Particles.h"

#include <cmath>

#include "engine/scene/App.h"
#include "engine/scene/Object.h"

namespace md {
namespace {
constexpr float DegreesToRadians = 3.14159265f / 180.0f;
}

void Particles::Describe(Type<Particles>& type) {
    type.Extends<Drawable>()
        .Field("rate", &Particles::rate)
        .Field("burst", &Particles::burst)
        .Field("lifetime", &Particles::lifetime)
        .Field("speed", &Particles::speed)
        .Field("angle", &Particles::angle)
        .Field("spread", &Particles::spread)
        .Field("gravity", &Particles::gravity)
        .Field("colourEnd", &Particles::colourEnd)
        .Field("sizeStart", &Particles::sizeStart)
        .Field("sizeEnd", &Particles::sizeEnd)
        .Field("image", &Particles::image)
        .Field("maxParticles", &Particles::maxParticles)
        .Method("Emit", &Particles::Emit);
}
MD_COMPONENT(Particles);

void Particles::OnEnable() {
    Drawable::OnEnable();
    owed = 0;
    if (burst > 0) Emit(burst);
}

// Bits beyond maxParticles are dropped, not queued, and a count of zero or less sends none.
void Particles::Emit(int count) {
    Random& random = GetApp().Get<Renderer>().EffectsRandom();
    glm::vec2 origin = GetObject().Position();
    for (int i = 0; i < count && static_cast<int>(bits.size()) < maxParticles; ++i) {
        // The spread is centred on the angle: 90 with a spread of 30 gives 75 to 105 degrees.
        float direction = (angle + random.Range(-0.5f, 0.5f) * spread) * DegreesToRadians;
        // If speed.y is below speed.x, the range shrinks to speed.x alone.
        float pace = random.Range(speed.x, std::max(speed.x, speed.y));
        // Lives differ by up to a fifth, so a burst does not vanish in one frame.
        bits.push_back({origin, glm::vec2(std::cos(direction), std::sin(direction)) * pace, 0,
                        lifetime * random.Range(0.8f, 1.0f)});
    }
}

void Particles::OnFrame() {
    float dt = GetApp().Time().DeltaTime();
    for (Bit& bit : bits) {
        bit.age += dt;
        bit.velocity += gravity * dt;
        bit.position += bit.velocity * dt;
    }
    // Expired bits go first, which frees their places under maxParticles for the new ones.
    std::erase_if(bits, [](const Bit& bit) { return bit.age >= bit.life; });
    // At rate 10 and frames of 0.06 s, owed reaches 0.6, then 1.2, which sends one bit and keeps
    // 0.2.
    owed += rate * dt;
    auto due = static_cast<int>(owed);
    owed -= static_cast<float>(due);
    if (due > 0) Emit(due);
}

void Particles::Collect(DrawList& list, Renderer& renderer) {
    const Atlas& atlas = renderer.GetAtlas();
    // An empty or unknown name leaves this null, and the bit is drawn from the atlas's white
    // pixel.
    const AtlasSprite* picture = image.empty() ? nullptr : atlas.Sprite(image);
    glm::vec2 white(atlas.WhitePixel());
    WorldStyle style = Style();
    SortKey key = Key();
    for (const Bit& bit : bits) {
        float t = bit.life > 0 ? bit.age / bit.life : 1;
        style.colour = glm::mix(colour, colourEnd, t);
        float half = glm::mix(sizeStart, sizeEnd, t) * 0.5f;
        if (half <= 0) continue;
        glm::vec2 p = bit.position;
        glm::vec2 corners[4] = {p + glm::vec2(-half, -half), p + glm::vec2(half, -half), p + glm::vec2(half, half),
                                p + glm::vec2(-half, half)};
        glm::vec4 rect = picture ? glm::vec4(picture->rect) : glm::vec4(white.x, white.y, 1, 1);
        list.Quad(corners, rect, style, key);
    }
}

void Trail::Describe(Type<Trail>& type) {
    type.Extends<Drawable>()
        .Field("lifetime", &Trail::lifetime)
        .Field("widthStart", &Trail::widthStart)
        .Field("widthEnd", &Trail::widthEnd)
        .Field("colourEnd", &Trail::colourEnd)
        .Field("minDistance", &Trail::minDistance);
}
MD_COMPONENT(Trail);

void Trail::OnEnable() {
    Drawable::OnEnable();
    points.clear();  // a pooled bullet must not draw a streak from where it last was
}

void Trail::OnLateFrame() {
    double now = GetApp().Time().Time();
    std::erase_if(points, [&](const Point& p) { return now - p.time > lifetime; });
    glm::vec2 at = GetObject().Position();
    // A still object adds no points, so its ribbon runs out as the old ones expire; an empty list
    // then takes one new point to start from.
    if (points.empty() || glm::distance(points.back().position, at) >= minDistance) points.push_back({at, now});
}

void Trail::Collect(DrawList& list, Renderer& renderer) {
    if (points.size() < 2) return;
    double now = GetApp().Time().Time();
    WorldStyle style = Style();
    SortKey key = Key();
    // Offset from a point to the ribbon's edge: half the width for the point's age, at right
    // angles to the segment. A segment along (2, 0) with width 0.02 gives (0, 0.01); one without
    // length gives zero instead of dividing by zero.
    auto sideAt = [&](size_t i, glm::vec2 along) {
        float t = lifetime > 0 ? static_cast<float>((now - points[i].time) / lifetime) : 1;
        float width = glm::mix(widthStart, widthEnd, std::clamp(t, 0.0f, 1.0f));
        float length = glm::length(along);
        return length > 0 ? glm::vec2(-along.y, along.x) / length * (width * 0.5f) : glm::vec2(0);
    };
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        glm::vec2 a = points[i].position, b = points[i + 1].position;
        glm::vec2 sa = sideAt(i, b - a), sb = sideAt(i + 1, b - a);
        float t = lifetime > 0 ? static_cast<float>((now - points[i].time) / lifetime) : 1;
        // The whole segment takes its colour from the age of its older end.
        style.colour = glm::mix(colourEnd, colour, 1 - std::clamp(t, 0.0f, 1.0f));
        glm::vec2 quad[] = {a - sa, b - sb, b + sb, a - sa, b + sb, a + sa};
        list.Triangles(quad, style, key);
    }
}

}  // namespace md
