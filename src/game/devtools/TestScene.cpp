/*
 * Builds two rooms in code, the second on top of the first. BuildTestScene switches on lighting
 * and bloom, then places the floor, torches, posed actors, shots, a number, a cooldown wedge and
 * the camera through the small helpers. BuildTrainingRoom calls it, removes the posed objects by
 * name, and brings in the services, the player, dummies and weapons. The names given to
 * CreateObject therefore tie the two together: a posed object under a new name stays in the
 * training room until that name joins the removal list.
 */
#include "game/devtools/TestScene.h"

#include <array>
#include <iterator>
#include <vector>

#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Lights.h"
#include "engine/render/Particles.h"
#include "engine/render/Shapes.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAnimator.h"
#include "engine/render/TileLayer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "game/combat/bodies/PhysicalBody.h"
#include "game/combat/damage/CombatSeams.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/items/bag/MyBag.h"
#include "game/items/catalogue/ItemManager.h"

namespace md {
namespace {

// The room is centred on the origin, so it spans -1.45 to 1.45 across and -0.8 to 0.8 upwards.
constexpr glm::vec2 RoomHalfSize{1.45f, 0.8f};
constexpr float Tile = TileLayer::DefaultTileSize;
constexpr glm::vec4 FloorColour{0.42f, 0.42f, 0.5f, 1};
constexpr glm::vec4 WallColour{0.3f, 0.3f, 0.4f, 1};

// Colour channels are given from 0 to 255, but alpha is already 0 to 1: Rgb(255, 80, 20, 0)
// becomes about (1, 0.31, 0.08, 0).
glm::vec4 Rgb(int r, int g, int b, float a = 1) { return {r / 255.f, g / 255.f, b / 255.f, a}; }

void Floor(App& app) {
    const Atlas& atlas = app.Get<Renderer>().GetAtlas();
    Object* floor = app.CreateObject("floor");
    if (atlas.Sprite("crypt_floor1")) {
        // The cast drops the fraction and the added one covers it, so the tiles reach at least to
        // the far edges and may run past them. With a tile of 0.16, 2.9 / 0.16 is 18.1 and gives
        // 19 columns.
        auto columns = static_cast<int>(RoomHalfSize.x * 2 / Tile) + 1;
        auto rows = static_cast<int>(RoomHalfSize.y * 2 / Tile) + 1;
        floor->SetPosition({-RoomHalfSize.x, RoomHalfSize.y});
        auto* tiles = floor->Add<TileLayer>();
        tiles->Resize(columns, rows);
        // The plain tile is listed twice, which gives it half of the picks.
        const std::array<const char*, 4> kinds{"crypt_floor1", "crypt_floor1", "crypt_floor2", "crypt_floor3"};
        // The pick is computed, not random, so the floor looks the same at each start. Row 0 takes
        // the indices 0, 3, 2, 1 and repeats from there.
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                const char* kind = kinds[static_cast<size_t>(row * 7 + column * 3) % kinds.size()];
                tiles->SetTile(column, row, atlas.Sprite(kind) ? kind : "crypt_floor1");
            }
        return;
    }
    // Without the room's tiles, plain slabs in the floor's colours.
    auto* slab = floor->Add<Lines>();
    // One horizontal line as thick as the room is high fills the whole rectangle.
    slab->points = {{-RoomHalfSize.x, 0}, {RoomHalfSize.x, 0}};
    slab->width = RoomHalfSize.y * 2;
    slab->colour = FloorColour;
    slab->light = LightMode::Lit;
    slab->order.value = DrawOrder::Floor;
    Object* wall = app.CreateObject("wall");
    // 0.13 is half of the wall's thickness of 0.26, so its upper side lies exactly on the room's
    // upper edge at 0.8.
    wall->SetPosition({0, RoomHalfSize.y - 0.13f});
    auto* face = wall->Add<Lines>();
    face->points = {{-RoomHalfSize.x, 0}, {RoomHalfSize.x, 0}};
    face->width = 0.26f;
    face->colour = WallColour;
    face->light = LightMode::Lit;
    // The wall overlaps the floor slab and needs the higher order to show over it.
    face->order.value = DrawOrder::Floor + 1;
}

void Torch(App& app, glm::vec2 at) {
    Object* torch = app.CreateObject("torch");
    torch->SetPosition(at);
    torch->Add<Light>()->flicker = 0.15f;
    auto* stand = torch->Add<Disc>();
    stand->radius = 0.03f;
    stand->colour = Rgb(90, 90, 110);
    stand->light = LightMode::Lit;
    Object* flame = app.CreateObject("flame", torch);
    // The stand's radius is also 0.03, so the flame starts at the top of the disc.
    flame->SetLocalPosition({0, 0.03f});
    auto* fire = flame->Add<Particles>();
    fire->rate = 40;
    fire->lifetime = 0.4f;
    fire->speed = {0.05f, 0.12f};
    fire->spread = 40;
    fire->colour = Rgb(255, 220, 120);
    // The end colour has alpha 0, so particles fade out instead of vanishing at full strength.
    fire->colourEnd = Rgb(255, 80, 20, 0);
    fire->sizeStart = 0.03f;
    fire->material.glow = 1;
    fire->order.value = 1;
}

Object* Actor(App& app, const std::string& controller, glm::vec2 at, bool facingLeft = false) {
    Object* actor = app.CreateObject(controller);
    actor->SetPosition(at);
    actor->SetTurned(facingLeft);
    auto* sprite = actor->Add<Sprite>();
    sprite->light = LightMode::Actor;
    auto* animator = actor->Add<SpriteAnimator>();
    animator->controller = controller;
    // The sprite is given no image of its own, so the clip starts before the picture is asked for
    // below.
    animator->Restart("idle");
    const AtlasSprite* picture = sprite->Picture(app.Get<Renderer>().GetAtlas());
    // The shadow belongs at the lower edge of the picture, which is its height less the pivot's
    // distance from the top, at 0.01 units a pixel. A picture 28 high with its pivot at 12 gives
    // -0.16; with no picture the offset is -0.08.
    float feet = picture ? -(static_cast<float>(picture->rect.w) - picture->pivot.y) * 0.01f : -0.08f;
    actor->Add<Shadow>()->offset = {0, feet};
    return actor;
}

// Uses the atlas image if there is one and otherwise a glowing disc, larger for hostile shots.
// Both kinds share the same draw order, and the object's name tells them apart.
void Shot(App& app, glm::vec2 at, bool hostile) {
    Object* shot = app.CreateObject(hostile ? "hostile shot" : "shot");
    shot->SetPosition(at);
    const char* image = hostile ? "shot_enemy_orb" : "shot_player_bolt";
    if (app.Get<Renderer>().GetAtlas().Sprite(image)) {
        auto* sprite = shot->Add<Sprite>();
        sprite->image = image;
        sprite->light = LightMode::Unlit;
        sprite->material.glow = 1;
        sprite->order.value = DrawOrder::Shots;
        return;
    }
    auto* disc = shot->Add<Disc>();
    disc->radius = hostile ? 0.035f : 0.015f;
    disc->colour = hostile ? Rgb(255, 70, 160) : Rgb(90, 230, 255);
    disc->material.glow = 1;
    disc->order.value = DrawOrder::Shots;
}

}  // namespace

void BuildTestScene(App& app) {
    Renderer& renderer = app.Get<Renderer>();
    renderer.SetLighting(true);
    renderer.SetBloom(true);
    Floor(app);
    for (glm::vec2 at :
         {glm::vec2(-1.05f, 0.1f), glm::vec2(0.75f, -0.55f), glm::vec2(-0.55f, 0.62f), glm::vec2(0.45f, 0.62f)})
        Torch(app, at);

    Object* hero = Actor(app, "knight", {-0.5f, -0.1f});
    auto* ring = hero->Add<Arc>();
    ring->radius = 0.09f;
    ring->inner = 0.08f;
    ring->colour = Rgb(80, 220, 255, 0.8f);
    ring->order.value = DrawOrder::Shadow + 1;
    Actor(app, "skeleton", {0.05f, 0.05f}, true);
    Actor(app, "goblin_shaman", {-0.3f, 0.35f});
    Actor(app, "hex_slime", {-0.1f, -0.4f}, true);
    Actor(app, "frost_mushroom", {0.25f, -0.6f}, true);
    Actor(app, "ghost_king", {0.85f, 0.2f}, true);

    // Eight steps of 0.785 radians, about 45 degrees, close the circle. The factor 0.8 flattens it
    // to a ring 0.36 wide and 0.288 high on each side of its centre.
    for (int i = 0; i < 8; ++i) {
        float angle = static_cast<float>(i) * 0.785f;
        Shot(app, glm::vec2(0.85f, 0.1f) + 0.36f * glm::vec2(std::cos(angle), std::sin(angle) * 0.8f), true);
    }
    // The three bolts lie at x -0.32, -0.20 and -0.08, on the way from the knight to the skeleton.
    for (int i = 0; i < 3; ++i) Shot(app, {-0.32f + 0.12f * static_cast<float>(i), -0.08f}, false);

    Object* number = app.CreateObject("damage");
    number->SetPosition({0.05f, 0.2f});
    number->Add<WorldText>()->text = "24";

    Object* cooldown = app.CreateObject("cooldown");
    cooldown->SetPosition({1.25f, -0.65f});
    auto* back = cooldown->Add<Disc>();
    back->radius = 0.12f;
    back->colour = Rgb(40, 40, 70);
    auto* wedge = app.CreateObject("wedge", cooldown)->Add<Arc>();
    wedge->radius = 0.12f;
    wedge->fill = 0.35f;
    wedge->colour = Rgb(10, 10, 20, 0.7f);
    wedge->order.value = 1;

    app.CreateObject("camera")->Add<Camera>();
}

namespace {

/// The dummies, as the monster registry would give them to the automatic aim.
class TrainingTargets final : public IMonsterSide {
public:
    // An entry can outlive its dummy, so Get() has to be tested for null before use.
    std::vector<Ref<Object>> dummies;
    void AddMonster(PhysicalBody&) override {}
    bool EnemyDead(PhysicalBody&) override { return true; }
    void DropRandItem(glm::vec2) override {}
    int MonCount() override { return static_cast<int>(dummies.size()); }
    Object* GetRandEnemy() override { return dummies.empty() ? nullptr : dummies.front().Get(); }
    // Gives the nearest active dummy, or null if there is none; at equal distance the earlier
    // entry wins. From the hero's start at (-0.6, -0.1) the dummies are about 1.13 and 1.42 away,
    // so the first is chosen.
    Object* GetAvalibleTargetTrans(glm::vec2 from) override {
        Object* best = nullptr;
        for (const Ref<Object>& entry : dummies)
            if (Object* dummy = entry.Get(); dummy && dummy->IsActive())
                if (!best || glm::distance(dummy->Position(), from) < glm::distance(best->Position(), from))
                    best = dummy;
        return best;
    }
};

}  // namespace

void BuildTrainingRoom(App& app) {
    BuildTestScene(app);
    // The picture's stand-ins give way to things that play.
    for (const char* name : {"knight", "skeleton", "goblin_shaman", "hex_slime", "frost_mushroom", "ghost_king",
                             "hostile shot", "shot", "damage", "cooldown"})
        while (Object* standIn = app.FindByName(name)) {
            // Destroy leaves the object in place until the end of the frame. Without the new name
            // FindByName would return the same object again and the loop would never end.
            standIn->SetName("gone");
            app.Destroy(standIn);
        }
    for (const char* service : {"keep_alive_root", "core_data", "hud_controls", "weapon_wheel"})
        app.Instantiate(service, {0, 0});
    PlayerInfo::NewPlayerInFo();
    app.Instantiate("player", {-0.6f, -0.1f});
    // The combat seam keeps a plain pointer to this object after the function returns, so it can't
    // be an ordinary local.
    static AppLocal<TrainingTargets> targets{};
    // Drops the entries of an earlier build of the room.
    targets->dummies.clear();
    for (glm::vec2 at : {glm::vec2(0.5f, 0.15f), glm::vec2(0.8f, -0.35f)})
        if (Object* dummy = app.Instantiate("training_dummy", at)) targets->dummies.emplace_back(dummy);
    // A monster registry that is already in place stays; the dummies only fill an empty seam.
    if (!*CombatSeams::monsters) *CombatSeams::monsters = &*targets;
    // A sword in hand and four more weapons in the bag for the weapon wheel; more on the floor.
    if (MyBag* bag = MyBag::s()) {
        // Emptied first, so that the bag holds just the weapons added here.
        bag->ClearAllItem();
        for (int id : {134, 203, 221, 211, 225}) bag->AddItem(id);
    }
    const int weapons[] = {213, 217, 223, 212, 209, 236, 240, 245};
    // The weapons lie in a row 0.22 apart, from x -1.1 to 0.44.
    for (size_t i = 0; i < std::size(weapons); i++)
        ItemManager::SpawnNewItem({-1.1f + 0.22f * static_cast<float>(i), -0.5f}, weapons[i]);
}

}  // namespace md
