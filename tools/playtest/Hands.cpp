#include "tools/playtest/Hands.h"

#include <glm/geometric.hpp>

#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/player/PlayerSeams.h"
#include "game/combat/run/PlayerInfo.h"

namespace md::playtest {
namespace {

constexpr int Finger = 9;

}  // namespace

Hands::Hands(Session& session, bool immortal) : session(session), immortal(immortal) {}

void Hands::Step() {
    App& app = session.GetApp();
    session.Platform().Advance(Frame);
    session.Step();
    if (!immortal) return;
    if (*PlayerSeams::run) (*PlayerSeams::run)->SetHeath((*PlayerSeams::run)->MaxHeath());
    // A blow larger than the whole health would still kill between two refills: the hero also
    // takes no damage at all, renewed before each hold runs out.
    // A new avatar (each level has its own) may start without the holds of the last one.
    if (ControllPlayer::s() && (app.Time().Time() >= nextHold || !ControllPlayer::Invulnerable())) {
        ControllPlayer::HoldInvulnerable(HoldSeconds);
        nextHold = app.Time().Time() + HoldSeconds / 2;
    }
}

bool Hands::Tap(Object* object) {
    if (!object || !object->IsActive()) return false;
    auto* rect = object->Get<UiRect>();
    if (!rect) return false;
    glm::vec2 at = session.GetApp().Get<UiSystem>().CanvasToWindow(rect->CanvasBounds().Centre());
    session.Platform().Touch(Finger, TouchPhase::Began, at);
    Step();
    session.Platform().Touch(Finger, TouchPhase::Ended, at);
    Step();
    return true;
}

bool Hands::Tap(std::string_view root, std::string_view path) { return Tap(Find(session.GetApp(), root, path)); }

void Hands::Hold(Key key, bool down) {
    bool& held = keys[key];
    if (held == down) return;
    held = down;
    if (down)
        session.Platform().PressKey(key);
    else
        session.Platform().ReleaseKey(key);
}

void Hands::Walk(glm::vec2 direction) {
    // However short the way, it is walked: a key is held for each axis that carries a fair share
    // of the direction, so a way mostly along one axis holds that key alone.
    float length = glm::length(direction);
    glm::vec2 unit = length > 1e-5f ? direction / length : glm::vec2(0, 0);
    constexpr float Share = 0.38f;
    Hold(Key::D, unit.x > Share);
    Hold(Key::A, unit.x < -Share);
    Hold(Key::W, unit.y > Share);
    Hold(Key::S, unit.y < -Share);
}

void Hands::Press(Key key) {
    session.Platform().PressKey(key);
    Step();
    session.Platform().ReleaseKey(key);
}

void Hands::LetGo() {
    Walk({0, 0});
    Hold(Key::Space, false);
}

Object* Find(App& app, std::string_view root, std::string_view path) {
    for (Object* top : app.Roots())
        if (top->Name() == root) return path.empty() ? top : top->Find(path);
    return nullptr;
}

bool Shown(App& app, std::string_view root, std::string_view path) {
    Object* object = Find(app, root, path);
    return object && object->IsActive();
}

}  // namespace md::playtest
