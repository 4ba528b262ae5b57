/*
 * Fills the points a room is built with from the run's current theme tables. A decoration point
 * picks its template or sprite at once when it is enabled, and a flag keeps that to a single time.
 * A prize point starts a routine instead, which waits, lays out one template as its child and then
 * keeps passing its quality on to its children.
 */
#include "game/dungeon/rooms/RoomDressing.h"

#include "base/Log.h"
#include "engine/content/Content.h"
#include "engine/render/Sprite.h"
#include "engine/scene/App.h"
#include "game/dungeon/run/PlatManager.h"
#include "game/dungeon/run/Portal.h"
#include "game/foundation/random/RandV2.h"

namespace md {

void SpawnObForDung::Describe(Type<SpawnObForDung>& type) {
    type.Field("spawnUnit", &SpawnObForDung::spawnUnit)
        .Field("SpawnDeco", &SpawnObForDung::SpawnDeco)
        .Field("DecoTag", &SpawnObForDung::DecoTag)
        .Field("ChangeSprite", &SpawnObForDung::ChangeSprite)
        .Field("SpriteTag", &SpawnObForDung::SpriteTag)
        .Field("RandomRotate", &SpawnObForDung::RandomRotate)
        .Field("SpawnPortal", &SpawnObForDung::SpawnPortal);
}
MD_COMPONENT(SpawnObForDung);

void SpawnObForDung::OnEnable() {
    if (dressed) return;
    // Set before Dress runs and whatever comes of it: a point first enabled outside a run or on a
    // boss level stays bare when it is shown again.
    dressed = true;
    Dress();
}

void SpawnObForDung::Dress() {
    PlatManager* run = PlatManager::s();
    if (!run || PlatManager::IsBossLevel(PlatManager::Level())) return;
    MapGenerate::Platform& theme = run->CurrPlat();
    App& app = GetApp();
    if (SpawnDeco) {
        ObjectRate<std::string>* table = theme.Templates(DecoTag);
        std::string name;
        // The name stays empty when the theme has no table for the tag or the table is empty; the
        // template lookup is then skipped and the warning is logged.
        if (table && !table->ObjectList.empty()) name = spawnUnit ? table->RandObUnit() : table->RandOb();
        if (const Object* deco = name.empty() ? nullptr : app.GetContent().Template(name)) {
            Object* made = app.Instantiate(*deco, &GetObject());
            made->SetLocalPosition({0, 0});
            made->SetLocalRotation(0);
        } else {
            Log::Warn("{} may not exit", DecoTag);
        }
    }
    if (ChangeSprite) {
        ObjectRateWithID<std::string>* table = theme.Sprites(SpriteTag);
        Sprite* sprite = Get<Sprite>();
        if (table && !table->ObjectList.empty() && sprite) sprite->image = table->RandOb();
    }
    if (RandomRotate) GetObject().SetLocalRotation(90.0f * static_cast<float>(RandV2::Rand(0, 5)));
    if (SpawnPortal)
        if (Object* portal = run->SpawnPortal(GetObject().Position()))
            if (auto* door = portal->Get<Portal>()) door->InPortal = true;
}

namespace MapGenerate {

void SpawnPrizePoint::Describe(Type<SpawnPrizePoint>& type) {
    type.Field("ItemQuality", &SpawnPrizePoint::ItemQuality);
}
MD_COMPONENT(SpawnPrizePoint);

void SpawnPrizePoint::OnEnable() {
    // The routine ends when the room is left; a room left within the second lays out its prize
    // the next time it shows.
    Start(LayOut());
}

// OnEnable starts this afresh each time the point shows, so a point that has laid out its prize
// skips the wait and goes straight to the quality loop.
Routine SpawnPrizePoint::LayOut() {
    if (!laidOut) {
        co_await Seconds(SpawnDelay);
        laidOut = true;
        PlatManager* run = PlatManager::s();
        ObjectRate<std::string>* table = run ? run->CurrPlat().Templates("Prize") : nullptr;
        std::string name = table && !table->ObjectList.empty() ? table->RandOb() : std::string();
        if (const Object* prize = name.empty() ? nullptr : GetApp().GetContent().Template(name))
            GetApp().Instantiate(*prize, &GetObject())->SetLocalPosition({0, 0});
        else
            Log::Warn("the theme has no \"Prize\" to lay out");
    }
    // The quality is handed out again every period rather than once, so a child added later learns
    // it too. Only direct children are looked at, not objects deeper down.
    while (true) {
        for (Object* child : GetObject().Children())
            for (auto& component : child->Components())
                if (auto* prize = dynamic_cast<Prize*>(component.get())) prize->SetQuality(ItemQuality);
        co_await Seconds(QualityPeriod);
    }
}

}  // namespace MapGenerate

}  // namespace md
