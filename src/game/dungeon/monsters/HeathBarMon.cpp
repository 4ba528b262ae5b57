/*
 * Shows a monster's health as three stacked images, redrawn on each hit that arrives through the
 * monsterHeathChanged signal. Setvalue cancels the tweens of the previous hit, assigns colours and
 * starting fills to the layers by the stacks left, and starts new tweens whose ids are kept in
 * fills. Colours come from a table parsed out of the master data at first use. The panel must be
 * active for a hit to be drawn, and Setpanel refuses to activate it in the hub scene.
 */
#include "game/dungeon/monsters/HeathBarMon.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "engine/scene/App.h"
#include "engine/ui/UiRect.h"
#include "game/combat/damage/CombatSeams.h"
#include "game/foundation/random/RandV2.h"
#include "game/foundation/startup/GameData.h"

namespace md {

namespace {

constexpr glm::vec4 White{1, 1, 1, 1};

}  // namespace

// Missing or wrongly typed fields keep their defaults, so a partial table still loads.
HeathColorStackManager HeathColorStackManager::FromJson(const nlohmann::json& json) {
    HeathColorStackManager table;
    if (!json.is_object()) return table;
    if (json.contains("size") && json["size"].is_number_integer()) table.size = json["size"].get<int>();
    if (json.contains("confirmColor") && json["confirmColor"].is_number_integer())
        table.confirmColor = json["confirmColor"].get<int>();
    if (json.contains("colors") && json["colors"].is_array())
        for (const nlohmann::json& colour : json["colors"]) {
            // An entry with fewer than three channels is left out, which moves the later colours
            // one stack down.
            if (!colour.is_array() || colour.size() < 3) continue;
            glm::vec4 value{1, 1, 1, 1};
            // Alpha is optional: [1, 0.5, 0] becomes opaque, and channels past the fourth are
            // ignored.
            for (size_t i = 0; i < 4 && i < colour.size(); i++)
                if (colour[i].is_number()) value[static_cast<int>(i)] = colour[i].get<float>();
            table.colors.push_back(value);
        }
    return table;
}

glm::vec4 HeathColorStackManager::GetColor(int index) const {
    if (colors.empty()) return White;
    // A body with more stacks than the table has colours keeps the last colour for the rest.
    size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(colors.size()) - 1));
    return colors[at];
}

void HeathColorStackManager::ChangeColor() {
    if (confirmColor < 2) {
        confirmColor++;
        Log::Info("click again to confirm");
        return;
    }
    // The whole table is replaced. A negative size is raised to 0, as it would otherwise turn into
    // a huge unsigned count.
    colors.assign(static_cast<size_t>(std::max(size, 0)), White);
    for (size_t i = 0; i < colors.size(); i++) {
        if (i == 0)
            colors[i] = {1, 65 / 255.0f, 44 / 255.0f, 1};
        else if (i == 1)
            colors[i] = {1, 0.7f, 0, 1};
        else
            colors[i] = {RandV2::EngineRange(0.0f, 0.8f), RandV2::EngineRange(0.0f, 0.8f),
                         RandV2::EngineRange(0.0f, 0.8f), 1};
    }
}

void HeathBarMon::Describe(Type<HeathBarMon>& type) {
    type.Field("Front", &HeathBarMon::Front)
        .Field("Mid", &HeathBarMon::Mid)
        .Field("Behide", &HeathBarMon::Behide)
        .Field("TextUI", &HeathBarMon::TextUI)
        .Field("Avatar", &HeathBarMon::Avatar)
        .Field("Panel", &HeathBarMon::Panel);
}

void HeathBarMon::OnEnable() {
    SetS(this);
    hits = CombatSeams::monsterHeathChanged->Connect(
        [this](std::string sprite, float from, float to, int stack) { Setvalue(sprite, from, to, stack); });
}

// The handler captures this, so its connection is dropped while the bar is disabled.
void HeathBarMon::OnDisable() { hits = Connection(); }

const HeathColorStackManager& HeathBarMon::Colors() {
    // The table is parsed once and then kept, so later changes to the master data do not reach
    // this bar.
    if (!colorsRead) {
        if (const GameData* data = GameData::s())
            colors = HeathColorStackManager::FromJson(data->HeathColorStackManager);
        colorsRead = true;
    }
    return colors;
}

void HeathBarMon::Setpanel(bool isActive) {
    if (!Panel) return;
    Panel->SetActive(isActive && GetApp().SceneName() != HubScene);
}

void HeathBarMon::Animate(UiImage& image, float from, float to, float delay, Ease ease) {
    Ref<UiImage> target(&image);
    // The fill is set at once because a delayed tween has yet to write it. The tween holds a Ref,
    // so an image that is gone by then is skipped.
    image.fillAmount = from;
    fills.push_back(GetApp().GetTweens().Start(&GetObject(), TweenSpec{.duration = FillSeconds,
                                                                       .delay = delay,
                                                                       .ease = ease,
                                                                       .update =
                                                                           [target, from, to](float t) {
                                                                               if (UiImage* shown = target.Get())
                                                                                   shown->fillAmount =
                                                                                       from + (to - from) * t;
                                                                           },
                                                                       .complete = {}}));
}

void HeathBarMon::Setvalue(const std::string& sprite, float from, float to, int Stack) {
    if (!Panel || !Front || !Mid || !Behide) return;
    if (!Panel->IsActiveSelf()) Setpanel(true);
    if (!Panel->IsActiveSelf()) return;  // the hub shows no bar
    // Tweens of the previous hit would go on writing the same fills, so they are stopped before
    // new ones start.
    for (TweenId fill : fills) GetApp().GetTweens().Cancel(fill);
    fills.clear();
    if (Avatar) {
        Avatar->image = sprite;
        if (auto* rect = Avatar->Get<UiRect>()) {
            // The template size is remembered at the first hit, because the line that fits the
            // picture overwrites rect->size; zero means not yet remembered.
            if (avatarSlot == glm::vec2(0, 0)) avatarSlot = rect->size;
            // At its own size, but a large picture (a boss) shrinks into the slot beside the
            // bar instead of spilling over it.
            glm::vec2 native = Avatar->NativeSize();
            // In a 40 by 40 slot an 80 by 50 picture gets min(1, 0.5, 0.8) = 0.5 and shows at 40
            // by 25, while a 20 by 20 one keeps its size.
            float fit = native.x > 0 && native.y > 0
                            ? std::min({1.0f, avatarSlot.x / native.x, avatarSlot.y / native.y})
                            : 1.0f;
            rect->size = native * fit;
        }
    }
    const HeathColorStackManager& table = Colors();
    // With stacks in reserve, Front is the current stack, Mid its white trail and Behide the full
    // next stack. At 3 stacks Front takes colour 2 and Behide colour 1.
    if (Stack >= 2) {
        Front->fillAmount = from;
        Mid->fillAmount = from;
        Behide->fillAmount = 1;
        Front->colour = table.GetColor(Stack - 1);
        Mid->colour = White;
        Behide->colour = table.GetColor(Stack - 2);
        Animate(*Front, from, to, 0, Ease::OutCubic);
        // The trail waits FillSeconds, so it starts as the front layer finishes and the whole drop
        // takes 0.4 s.
        Animate(*Mid, from, to, FillSeconds, Ease::InOutCubic);
    } else {
        if (to <= 0) {
            Setpanel(false);
            return;
        }
        // On the last stack there is no next colour to show, so the roles move one layer back:
        // Front is empty, Mid is the health and Behide the white trail.
        Front->fillAmount = 0;
        Mid->fillAmount = from;
        Behide->fillAmount = from;
        Mid->colour = table.GetColor(0);
        Behide->colour = White;
        Animate(*Mid, from, to, 0, Ease::OutCubic);
        Animate(*Behide, from, to, FillSeconds, Ease::InOutCubic);
    }
    if (TextUI) TextUI->text = std::to_string(Stack) + "X";
}

// Layers are numbered from back to front. Another index gives null, which makes Fill and SetColor
// do nothing.
UiImage* HeathBarMon::Layer(int index) const {
    switch (index) {
    case 0: return Behide.Get();
    case 1: return Mid.Get();
    case 2: return Front.Get();
    default: return nullptr;
    }
}

// Mid keeps its colour. The next hit that is drawn assigns Behide's colour anew, so one set here
// lasts until then.
void HeathBarMon::SetUpColor(glm::vec4 front, glm::vec4 behide) {
    if (Front) Front->colour = front;
    if (Behide) Behide->colour = behide;
}

void HeathBarMon::Fill(int index, float a) {
    if (UiImage* layer = Layer(index)) layer->fillAmount = a;
}

void HeathBarMon::SetColor(int index, glm::vec4 color) {
    if (UiImage* layer = Layer(index)) layer->colour = color;
}

MD_COMPONENT(HeathBarMon);

}  // namespace md
