// The avatar's pet: the one chosen on the pets screen, made from its template once and kept
// beside the avatar.
#include "engine/scene/App.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/dungeon/monsters/Allies.h"
#include "game/foundation/core/Process.h"
#include "game/foundation/effects/EffManager.h"
#include "game/foundation/effects/UnitID.h"
#include "game/foundation/startup/GameData.h"
#include "game/foundation/store/DataManager.h"

namespace md {

Routine ControllPlayer::RefeshPet() {
    co_await Process::WaitUntil([] { return ControllPlayer::s() != nullptr; }, 25, -1);
    ControllPlayer* avatar = ControllPlayer::s();
    // The wait may end with no avatar there, so the pointer is checked again before use.
    if (!avatar) co_return;
    int chosen = DataManager::Load(petChosenKey, -1);
    const GameData* data = GameData::s();
    int known = data ? static_cast<int>(data->pets.size()) : 0;
    // Without game data the number of known pets is 0, so every saved choice switches the pet off.
    // Past this check data cannot be null.
    if (chosen < 0 || chosen >= known) {
        avatar->SetPet(false);
        co_return;
    }
    // The unit follows from the position in the list: choice 2 is FirstPetUnit + 2.
    avatar->SetPet(true, FirstPetUnit + chosen);
    if (Object* made = avatar->pet.Get())
        if (auto* ai = made->Get<PetAI>()) ai->fox = data->pets[static_cast<size_t>(chosen)].value("name", "") == "Fox";
}

// Keeps at most one pet object. The same unit is only switched on or off.
void ControllPlayer::SetPet(bool isOn, int unit) {
    Object* made = pet.Get();
    if (isOn && made)
        if (auto* id = made->Get<UnitID>(); id && id->UnitId != unit) {
            GetApp().Destroy(made);
            // Set to null so that the block below spawns the new unit.
            made = nullptr;
        }
    if (isOn && !made)
        if (EffManager* effects = EffManager::s()) {
            made = effects->Spawn(GetObject().Position(), unit);
            if (made) pet = Ref<Object>(made);
        }
    if (made) made->SetActive(isOn);
}

}  // namespace md
