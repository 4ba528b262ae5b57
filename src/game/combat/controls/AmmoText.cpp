/*
 * Moves a label after the hero in short eased steps and shows ratios as the width of a sprite.
 * Callers push the values in through the setters; nothing here asks the weapon for them. Moving,
 * fading and reloading each run a tween through a Process of their own, so they can overlap. Both
 * bars end in SetImageFill, which turns a value and its maximum into width and colour.
 */
#include "game/combat/controls/AmmoText.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/render/WorldText.h"
#include "engine/scene/App.h"
#include "game/combat/player/ControllPlayer.h"

namespace md {

void ChargeUI::Describe(Type<ChargeUI>& type) {
    type.Field("notFull", &ChargeUI::notFull).Field("full", &ChargeUI::full).Field("width", &ChargeUI::width);
}

// The bar is a sprite in the world: its width shows the fill.
void ChargeUI::SetImageFill(float cur, float Max) {
    // A maximum of 0 or less counts as empty, which also avoids dividing by zero. For example, 3
    // of 4 gives 0.75, and with a width of 2 the sprite is scaled to 1.5.
    float fill = Max > 0 ? std::clamp(cur / Max, 0.0f, 1.0f) : 0.0f;
    GetObject().SetLocalScale({fill * width, GetObject().Local().scale.y});
    // The full colour appears only when the clamped ratio reaches 1; a bar at 0.99 still has the
    // other one.
    if (Sprite* sprite = Get<Sprite>()) sprite->colour = fill < 1 ? notFull : full;
}

void AmmoText::Describe(Type<AmmoText>& type) {
    type.Field("Text", &AmmoText::Text).Field("charge", &AmmoText::charge).Field("reload", &AmmoText::reload);
}

void AmmoText::OnPhysicsStep() {
    double now = GetApp().Time().Time();
    // A new move starts at most once per MoveGap, though each lasts 0.5 seconds. The label is
    // therefore aimed afresh at the hero long before it arrives, and trails softly behind.
    if (now < nextMove) return;
    nextMove = now + MoveGap;
    ControllPlayer* avatar = ControllPlayer::s();
    if (!avatar) return;
    Object& self = GetObject();
    // Starting from where the label is now lets a new move take over from an unfinished one
    // without a jump.
    glm::vec2 from = self.Position();
    glm::vec2 to = avatar->thisPos() + glm::vec2(0, Raise);
    moveProcess.Run(GetApp().GetTweens().Start(
        &self, TweenSpec{.duration = 0.5f,
                         .ease = Ease::OutCubic,
                         .update = [&self, from, to](float t) { self.SetPosition(from + (to - from) * t); },
                         .complete = {}}));
}

void AmmoText::SetGameOb(bool isOn) {
    // alpha remembers how far the last fade got. Switching on at 0.4 fades from 0.4 to 1 and not
    // from 0.
    float from = alpha;
    float to = isOn ? 1.0f : 0.0f;
    Ref<WorldText> label = Text;
    fadeProcess.Run(GetApp().GetTweens().Start(&GetObject(), TweenSpec{.duration = 0.5f,
                                                                       .ease = Ease::OutQuad,
                                                                       .update =
                                                                           [this, label, from, to](float t) {
                                                                               alpha = from + (to - from) * t;
                                                                               // The text may go away during the fade; alpha still
                                                                               // advances, so the next fade starts from the right
                                                                               // value.
                                                                               if (WorldText* text = label.Get())
                                                                                   text->colour.a = alpha;
                                                                           },
                                                                       .complete = {}}));
}

void AmmoText::SetBullet(const std::string& bullet, const std::string& maxBullet) {
    if (Text) Text->text = bullet + "/" + maxBullet;
}

void AmmoText::SetCharge(float hodeTime, float rate) {
    if (charge) charge->SetImageFill(hodeTime, rate);
}

void AmmoText::SetReload(float reloadTime) {
    ChargeUI* bar = reload.Get();
    if (!bar) return;
    Object* object = &bar->GetObject();
    object->SetActive(true);
    // The bar is emptied at once, so it does not show the fill left from the previous reload.
    bar->SetImageFill(0, 1);
    Ref<ChargeUI> held = reload;
    // With a maximum of 1 the tween's t is itself the fill. On completion the bar hides itself
    // until the next reload.
    reloadProcess.Run(GetApp().GetTweens().Start(object, TweenSpec{.duration = reloadTime,
                                                                   .ease = Ease::Linear,
                                                                   .update =
                                                                       [held](float t) {
                                                                           if (ChargeUI* b = held.Get())
                                                                               b->SetImageFill(t, 1);
                                                                       },
                                                                   .complete =
                                                                       [held] {
                                                                           if (ChargeUI* b = held.Get())
                                                                               b->GetObject().SetActive(false);
                                                                       }}));
}

MD_COMPONENT(ChargeUI);
MD_COMPONENT(AmmoText);

}  // namespace md
