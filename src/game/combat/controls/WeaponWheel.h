// The weapon wheel: a radial menu opened by holding a touch on the world for a moment. Its six
// sectors show the bag's weapons and potions; sweeping over a weapon equips it at once, and
// lifting the finger on a potion drinks it.
#pragma once

#include <array>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Ref.h"
#include "game/foundation/core/Singleton.h"

namespace md {

class ItemPref;
class UiImage;

class WeaponWheel : public Singleton<WeaponWheel> {
public:
    static void Describe(Type<WeaponWheel>& type);
    static constexpr int Sectors = 6;
    static constexpr int SoftClickSound = 91;

    Ref<Object> panel;
    Ref<Object> dir;
    Ref<UiImage> lilCircle;
    std::vector<Ref<UiImage>> bars;
    glm::vec4 defaultColor{0.16f, 0.15f, 0.24f, 0.8f};
    glm::vec4 selectColor{0.95f, 0.62f, 0.25f, 0.9f};
    int _choseIndex = -1;
    std::vector<Ref<ItemPref>> itemPrefs;

    bool IsOpen() const { return panel && panel->IsActiveSelf(); }
    void SetPanel(bool isOn);
    void Init();
    void ChoseIndex(int index);
    virtual void ChoseWeapon(int index);
    void SetLilCircle(float p);
    void SetDir(float angle);

    /// The sector of an angle in degrees, counter-clockwise from the right, in [0, 360).
    static int SectorOf(float angle);

private:
    ItemPref* ItemAt(int index) const;
};

/// The touch area that opens the wheel: a touch the UI did not take, held for `timeToOpen`.
class WeaponWheelInputCheck : public Component {
public:
    static void Describe(Type<WeaponWheelInputCheck>& type);

    float timeToOpen = 0.2f;
    float angle = 0;
    Ref<Object> pointer;

    /// One update of a touch: its age, where it began and where it is, in window pixels (y
    /// down), and whether it was lifted.
    void FingerTouch(double age, glm::vec2 start, glm::vec2 position, bool ended);

    void OnFrame() override;

private:
    int finger = -1;
};

}  // namespace md
