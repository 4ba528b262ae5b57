/*
 * Runs a hold-and-sweep menu from a single touch. On each frame WeaponWheelInputCheck picks the
 * finger it follows and hands it to FingerTouch, which fills the small circle until the hold is
 * long enough, then opens the wheel and turns the drag into an angle, a sector and a call to
 * ChoseIndex. Lifting the finger closes the panel, and SetPanel then passes the last sector to
 * ChoseWeapon. The sector number is the shared key: it indexes both bars and itemPrefs.
 */
#include "game/combat/controls/WeaponWheel.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/App.h"
#include "engine/ui/UiImage.h"
#include "game/combat/weapons/WeaponPref.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/items/bag/MyBag.h"
#include "game/items/model/ItemPref.h"

namespace md {

void WeaponWheel::Describe(Type<WeaponWheel>& type) {
    type.Field("panel", &WeaponWheel::panel)
        .Field("dir", &WeaponWheel::dir)
        .Field("lilCircle", &WeaponWheel::lilCircle)
        .Field("bars", &WeaponWheel::bars)
        .Field("defaultColor", &WeaponWheel::defaultColor)
        .Field("selectColor", &WeaponWheel::selectColor);
}

void WeaponWheel::SetPanel(bool isOn) {
    // FingerTouch calls this on every update of a held touch, so without the early return the
    // choice would be reset and the list rebuilt each time. It also stops a short tap, which never
    // opened the wheel, from using the potion chosen last time, as _choseIndex is not cleared on
    // closing.
    if (IsOpen() == isOn) return;
    if (panel) panel->SetActive(isOn);
    if (dir) dir->SetActive(isOn);
    if (isOn) {
        // No sector is chosen yet, so the first ChoseIndex takes effect even in the sector where
        // the last sweep ended.
        _choseIndex = -1;
        Init();
        SetLilCircle(1);
        return;
    }
    if (_choseIndex >= 0) ChoseWeapon(_choseIndex);
}

void WeaponWheel::Init() {
    itemPrefs.clear();
    for (ItemPref* item : MyBag::Items()) {
        if (!item || !item->isUseable()) continue;
        if (item->type() != ItemType::Weapon && item->type() != ItemType::Potion) continue;
        bool seen = false;
        // Items with the same id share one sector: two potions of id 7 and a weapon of id 3 fill
        // two bars.
        for (const Ref<ItemPref>& kept : itemPrefs) seen = seen || (kept && kept->id == item->id);
        if (!seen) itemPrefs.emplace_back(item);
    }
    for (int i = 0; i < static_cast<int>(bars.size()); i++) {
        UiImage* bar = bars[static_cast<size_t>(i)].Get();
        if (!bar) continue;
        bar->colour = defaultColor;
        ItemPref* item = ItemAt(i);
        for (Object* child : bar->GetObject().Children()) {
            // A sector without an item keeps its bar and hides only the bar's children.
            child->SetActive(item != nullptr);
            if (auto* icon = child->Get<UiImage>(); icon && item) icon->image = item->sprite();
        }
    }
}

ItemPref* WeaponWheel::ItemAt(int index) const {
    if (index < 0 || index >= static_cast<int>(itemPrefs.size())) return nullptr;
    return itemPrefs[static_cast<size_t>(index)].Get();
}

void WeaponWheel::ChoseIndex(int index) {
    // A finger resting in one sector calls this repeatedly; the sound, the tweens and the
    // equipping belong to a change of sector only.
    if (index == _choseIndex) return;
    _choseIndex = index;
    Tweens& tweens = GetApp().GetTweens();
    for (int i = 0; i < static_cast<int>(bars.size()); i++) {
        UiImage* bar = bars[static_cast<size_t>(i)].Get();
        if (!bar) continue;
        Object* object = &bar->GetObject();
        // Starting from the present scale avoids a jump: a bar left at 1.1 while still growing
        // shrinks from 1.1, not from 1.2.
        float from = object->Local().scale.x;
        float to = i == index ? 1.2f : 1.0f;
        bar->colour = i == index ? selectColor : defaultColor;
        tweens.Start(object, TweenSpec{.duration = 0.2f,
                                       .ease = Ease::OutCubic,
                                       .update =
                                           [object, from, to](float t) {
                                               float value = from + (to - from) * t;
                                               object->SetLocalScale({value, value});
                                           },
                                       .complete = {}});
    }
    if (SoundManager* sound = SoundManager::s()) sound->Play(SoftClickSound);
    // A weapon is taken in hand; using it would fire it.
    if (ItemPref* item = ItemAt(index); item && item->weapon()) item->weapon()->PlayerUseThisItem();
}

void WeaponWheel::ChoseWeapon(int index) {
    if (ItemPref* item = ItemAt(index); item && item->type() == ItemType::Potion) item->Use();
}

void WeaponWheel::SetLilCircle(float p) {
    if (lilCircle) lilCircle->fillAmount = std::clamp(p, 0.0f, 1.0f);
}

void WeaponWheel::SetDir(float angle) {
    if (dir) dir->SetLocalRotation(angle);
}

// Sectors run clockwise from the one just above the right-hand direction; a bound belongs to
// the sector tested first.
int WeaponWheel::SectorOf(float angle) {
    // Turns counter-clockwise slices into clockwise bar numbers: 30° lies in slice 0 and gives 0,
    // 90° in slice 1 gives 5, 350° in slice 5 gives 1.
    static constexpr std::array<int, Sectors> order{0, 5, 4, 3, 2, 1};
    for (int i = 0; i < Sectors; i++)
        if (angle >= 60.0f * static_cast<float>(i) && angle <= 60.0f * static_cast<float>(i + 1))
            return order[static_cast<size_t>(i)];
    // Reached only by an angle outside 0 to 360.
    return 0;
}

void WeaponWheelInputCheck::Describe(Type<WeaponWheelInputCheck>& type) {
    type.Field("timeToOpen", &WeaponWheelInputCheck::timeToOpen).Field("pointer", &WeaponWheelInputCheck::pointer);
}

void WeaponWheelInputCheck::OnFrame() {
    for (const Finger& touch : GetApp().Get<Input>().Fingers()) {
        if (touch.claimed || (finger >= 0 && touch.id != finger)) continue;
        // A new finger is taken up only in the frame it touches down, so one already resting on
        // the screen cannot take over when the followed one lifts.
        if (finger < 0 && !touch.began) continue;
        // Lifting frees the slot for the next touch, but this last update still goes through so
        // that the wheel closes.
        finger = touch.ended ? -1 : touch.id;
        FingerTouch(touch.age, touch.start, touch.position, touch.ended);
        return;
    }
}

void WeaponWheelInputCheck::FingerTouch(double age, glm::vec2 start, glm::vec2 position, bool ended) {
    WeaponWheel* wheel = WeaponWheel::s();
    if (!wheel) return;
    if (ended) {
        wheel->SetPanel(false);
        if (pointer) pointer->SetActive(false);
        wheel->SetLilCircle(0);
        return;
    }
    // With a timeToOpen of 0.2, an age of 0.05 fills a quarter of the circle. A timeToOpen of 0
    // skips this branch, and so the division.
    if (age < timeToOpen) {
        wheel->SetLilCircle(static_cast<float>(age / timeToOpen));
        return;
    }
    wheel->SetPanel(true);
    glm::vec2 drag = position - start;
    angle = glm::degrees(std::atan2(-drag.y, drag.x));  // the window's y points down
    if (pointer) {
        pointer->SetActive(true);
        pointer->SetLocalRotation(angle);
    }
    // atan2 gives -180 to 180 while SectorOf needs 0 to 360. A drag of (50, 50), down and right,
    // gives -45, then 315, which is sector 1. A finger that has not moved gives 0 and so sector 0.
    if (angle < 0) angle += 360;
    wheel->SetDir(angle);
    wheel->ChoseIndex(WeaponWheel::SectorOf(angle));
}

MD_COMPONENT(WeaponWheel);
MD_COMPONENT(WeaponWheelInputCheck);

}  // namespace md
