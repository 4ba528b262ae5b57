// Small effects on sprites: the bullet shell that arcs away from a gun, a blink between two
// colours, and card backgrounds tinted with the hue of a sprite's average colour.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/time/Tween.h"
#include "game/foundation/core/Singleton.h"

namespace md {

class Sprite;
class Drawable;
class UiImage;

/// On the shell template: the shell sprite (a child) flies a parabola from where it was
/// spawned, spinning, and lands 0.2 to 0.6 units to one side.
class DropBulletAnimation : public Component {
public:
    static void Describe(Type<DropBulletAnimation>& type);

    Ref<Sprite> spriteRenderer;
    glm::vec2 spawnPos{0, 0};
    float a = -5;  // the parabola factor of this shell

    // Shared by all shells and read only while one starts.
    static inline AppLocal<float> fromX{0};
    static inline AppLocal<float> toX{0};
    static inline AppLocal<float> time{0.4f};
    static inline AppLocal<int> rotateNum{3};

    void SetUp(bool dropLeft, int spriteIndex);
    void SetUp(float x, int rotNum, int newA, int spriteIndex);
    void StartAnimation();
    void SetBullet(float v);
};

class ColorAnimation {
public:
    /// Blinks between a and b: b while the whole part of a value running 0 to blinkCount is odd.
    static TweenId Blink2Color(Drawable& sprite, glm::vec4 a, glm::vec4 b, int blinkCount, float time, Ease typeEase);
};

class ColorBackgroundCardGenerate : public Component {
public:
    static void Describe(Type<ColorBackgroundCardGenerate>& type);
    Ref<UiImage> fromColorImg;
    std::vector<Ref<UiImage>> toColorImg;
    /// Gives every target the source sprite's average hue, keeping its saturation and value.
    void Refesh();
    /// The average red, green and blue of a sprite's pixels in whole numbers, alpha 0; false
    /// when the sprite is not in the atlas.
    static bool AverageColorFromTexture(const std::string& sprite, glm::ivec4& average);
};

}  // namespace md
