// An emitter of short-lived bits (sparks, dust, embers): a steady rate and bursts, each bit
// flying with a speed and direction drawn at random, pulled by gravity, its colour and size
// changing over its life. Drawn additively and unlit unless told otherwise. Its chances come
// from the renderer's effects generator, so the game's own sequence is untouched.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace md {

class Particles final : public Drawable {
public:
    Particles() {
        light = LightMode::Unlit;
        additive = true;
    }
    static void Describe(Type<Particles>& type);
    void OnEnable() override;
    void OnFrame() override;
    void Collect(DrawList& list, Renderer& renderer) override;

    /// Sends out `count` at once.
    void Emit(int count);
    size_t Alive() const { return bits.size(); }

    float rate = 0;               // per second while enabled
    int burst = 0;                // sent when enabled
    float lifetime = 0.5f;        // seconds
    glm::vec2 speed{0.2f, 0.4f};  // least and most, units per second
    float angle = 90;             // degrees, the middle of the directions
    float spread = 360;           // degrees across all the directions
    glm::vec2 gravity{0, 0};
    glm::vec4 colourEnd{1, 1, 1, 0};
    float sizeStart = 0.02f, sizeEnd = 0;
    SpriteName image;  // a picture from the atlas; a square when empty
    int maxParticles = 256;

private:
    struct Bit {
        glm::vec2 position, velocity;
        float age, life;
    };
    std::vector<Bit> bits;
    float owed = 0;  // fractional bits carried to the next frame
};

/// A ribbon that follows its object, narrowing and fading as its points age.
class Trail final : public Drawable {
public:
    Trail() { light = LightMode::Unlit; }
    static void Describe(Type<Trail>& type);
    void OnEnable() override;
    void OnLateFrame() override;
    void Collect(DrawList& list, Renderer& renderer) override;
    void Clear() { points.clear(); }

    float lifetime = 0.25f;
    float widthStart = 0.02f, widthEnd = 0;
    glm::vec4 colourEnd{1, 1, 1, 0};
    float minDistance = 0.005f;  // a new point only after moving this far

private:
    struct Point {
        glm::vec2 position;
        double time;
    };
    std::vector<Point> points;
};

}  // namespace md
