// The scene's catalogue of world objects by unit id, spawned from the effect pool: the chest
// (73), the supply box and the turret of the turret artifact, and the rest. SpawnChest is the
// one way the game makes a chest of a given level. It also keeps the player bullet templates
// with their default skins.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/FieldCodec.h"
#include "game/foundation/core/Singleton.h"

namespace md {

class ObjectManager : public Singleton<ObjectManager> {
public:
    static void Describe(Type<ObjectManager>& type);

    static constexpr int ChestId = 73;

    /// The world-object catalogue: templates carrying a UnitID.
    std::vector<TemplateRef> _Object;
    /// The player bullet templates, and beside each its default skin.
    std::vector<TemplateRef> PlayerBullet;
    std::vector<std::string> PlayerBulletSkin;

    void OnCreate() override { Init(); }
    void Init();
    /// The catalogue entry with that id from the effect pool (the pool's own catalogue when this
    /// scene has no entry, or no ObjectManager); null when nothing has it.
    static Object* Spawn(glm::vec2 pos, int id);
    /// A chest of that level (0 to 3) at pos.
    static Object* SpawnChest(glm::vec2 pos, int quality);
    using Component::GetObject;
    /// The catalogue template with that id, not spawned; null when none.
    const Object* GetObject(int id) const;
    /// Puts skin (the entry's default when empty) on the first sprite of bullet template index
    /// and returns the template; this changes the shared template.
    const Object* GetBullet(int index, const std::string& skin);
};

}  // namespace md
