/*
 * Moves thrown shells along a parabola, blinks a drawable between two colours and carries a hue
 * from one image over to others. A shell begins with a SetUp call, which fills statics shared
 * between shells and calls StartAnimation; tweens then drive SetBullet until it lands. The blink
 * is likewise one tween on the sprite's object. The hue transfer happens at once, inside Refesh,
 * from atlas pixels.
 */
#include "game/foundation/sprite/SpriteEffects.h"

#include <cmath>

#include "base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiImage.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/random/RandV2.h"
#include "game/foundation/tween/TweenExtention.h"
#include "game/foundation/util/ColorUtils.h"

namespace md {

void DropBulletAnimation::Describe(Type<DropBulletAnimation>& type) {
    type.Field("spriteRenderer", &DropBulletAnimation::spriteRenderer);
}

void DropBulletAnimation::SetUp(bool dropLeft, int spriteIndex) {
    float r = RandV2::EngineRange(-0.3f, -0.1f);
    float x = dropLeft ? r : -r;
    int rotNum = RandV2::EngineRange(1, 3);
    int newA = RandV2::EngineRange(-6, -3);
    SetBullet(-x);
    SetUp(x, rotNum, newA, spriteIndex);
}

// The path runs from -x to x, so x = -0.2 lands the shell 0.4 to the left. The statics must be
// filled before StartAnimation, which reads them.
void DropBulletAnimation::SetUp(float x, int rotNum, int newA, int spriteIndex) {
    *fromX = -x;
    *toX = x;
    *rotateNum = rotNum;
    a = static_cast<float>(newA);
    if (Sprite* shell = spriteRenderer.Get())
        if (EffManager* pool = EffManager::s()) shell->image = pool->GetSprite(spriteIndex);
    StartAnimation();
}

void DropBulletAnimation::StartAnimation() {
    Object& object = GetObject();
    glm::vec2 p = object.Position();
    float from = *fromX, to = *toX;
    spawnPos = p;
    // Shifts the parent so that the child, at local (from, a * from * from), starts at p. With
    // from 0.2, to -0.2 and a -5, the parent moves by (-0.2, 0.2) and the child's offset (0.2,
    // -0.2) cancels that, if the parent is neither rotated nor scaled.
    object.SetPosition({p.x + to, p.y - a * from * from});
    TweenSpec arc;
    arc.duration = *time;
    arc.ease = Ease::Linear;
    // The ends are copied because another shell may overwrite the statics during this flight; the
    // Ref turns the update into nothing once the component is gone.
    arc.update = [self = Ref<DropBulletAnimation>(this), from, to](float v) {
        if (DropBulletAnimation* shell = self.Get()) shell->SetBullet(from + (to - from) * v);
    };
    GetApp().GetTweens().Start(&object, std::move(arc));
    if (Sprite* shell = spriteRenderer.Get()) {
        Object& child = shell->GetObject();
        float turn = static_cast<float>(*rotateNum * RandV2::EngineRange(180, 360));
        TweenSpec spin;
        spin.ease = Ease::Linear;
        TweenExtention::RotateLocalZ(child, child.Local().rotation, child.Local().rotation + turn,
                                     RandV2::Bound25Percent(*time), spin);
    }
}

void DropBulletAnimation::SetBullet(float v) {
    if (Sprite* shell = spriteRenderer.Get()) shell->GetObject().SetLocalPosition({v, v * v * a});
}

TweenId ColorAnimation::Blink2Color(Drawable& sprite, glm::vec4 a, glm::vec4 b, int blinkCount, float time,
                                    Ease typeEase) {
    TweenSpec spec;
    spec.duration = time;
    spec.ease = typeEase;
    spec.update = [target = Ref<Drawable>(&sprite), a, b, blinkCount](float v) {
        if (Drawable* shown = target.Get()) {
            // With blinkCount 3, v = 0.5 gives 1.5, whole part 1, so b shows. At v = 1 an even
            // count ends on a, an odd one on b.
            auto whole = static_cast<int>(v * static_cast<float>(blinkCount));
            shown->colour = whole % 2 != 0 ? b : a;
        }
    };
    return sprite.GetApp().GetTweens().Start(&sprite.GetObject(), std::move(spec));
}

void ColorBackgroundCardGenerate::Describe(Type<ColorBackgroundCardGenerate>& type) {
    type.Field("fromColorImg", &ColorBackgroundCardGenerate::fromColorImg)
        .Field("toColorImg", &ColorBackgroundCardGenerate::toColorImg)
        .Method("Refesh", &ColorBackgroundCardGenerate::Refesh);
}

bool ColorBackgroundCardGenerate::AverageColorFromTexture(const std::string& spriteName, glm::ivec4& average) {
    const Atlas& atlas = App::Current().Get<Renderer>().GetAtlas();
    const AtlasSprite* sprite = atlas.Sprite(spriteName);
    // Refusing an empty rectangle also keeps the division below from dividing by zero. On failure
    // average is left unwritten.
    if (!sprite || sprite->rect.z <= 0 || sprite->rect.w <= 0) return false;
    glm::i64vec3 sum(0);
    for (int y = 0; y < sprite->rect.w; y++)
        for (int x = 0; x < sprite->rect.z; x++) {
            const uint8_t* p = atlas.Picture().At(sprite->rect.x + x, sprite->rect.y + y);
            sum += glm::i64vec3(p[0], p[1], p[2]);
        }
    int64_t count = static_cast<int64_t>(sprite->rect.z) * sprite->rect.w;
    // Whole-number division drops the fraction: 511 over 2 pixels gives 255. Transparent pixels
    // count like opaque ones.
    average = glm::ivec4(glm::ivec3(sum / count), 0);
    return true;
}

void ColorBackgroundCardGenerate::Refesh() {
    UiImage* source = fromColorImg.Get();
    std::string name = source ? source->image : std::string();
    glm::ivec4 average;
    if (!AverageColorFromTexture(name, average)) {
        Log::Info("{} is not readable", name);
        return;
    }
    float hue = ColorUtils::ToHsv(glm::vec3(average) / 255.f).x;
    for (const Ref<UiImage>& target : toColorImg) {
        UiImage* image = target.Get();
        if (!image) continue;
        glm::vec3 hsv = ColorUtils::ToHsv(glm::vec3(image->colour));
        // A grey target has saturation 0 and so stays grey under any hue; its alpha becomes 1
        // whatever it was.
        image->colour = {ColorUtils::FromHsv({hue, hsv.y, hsv.z}), 1};
    }
}

MD_COMPONENT(DropBulletAnimation);
MD_COMPONENT(ColorBackgroundCardGenerate);

}  // namespace md
