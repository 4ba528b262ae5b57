// What a tutorial guide waits for: the thing it teaches, done once by the player. While its
// guide shows, the goal watches the game; once the goal is met the guide stays a moment, so the
// player sees it was right, and the tutorial shows the next one. A goal reads the state of the
// game rather than counting events, so a player who did it before the guide showed moves on.
#pragma once

#include <string_view>
#include <utility>

#include <glm/vec2.hpp>

#include "engine/scene/FieldCodec.h"
#include "engine/scene/Type.h"

namespace md {

class TutorialGoal : public Component {
public:
    static void Describe(Type<TutorialGoal>& type);

    enum class Goal : int {
        None,        // only the guide's own button moves on
        Move,        // the hero walked a little way
        Dash,        // the hero dashed
        Attack,      // the attack was pressed
        EnterFight,  // the hero stands in a room whose fight began
        ClearRoom,   // that room's fight is over
        OpenChest,   // the tutorial's chest was opened: its potions are out
        PickUp,      // the chest's potion is in the bag
        OpenBag,     // the bag is open
    };
    static constexpr float MoveDistance = 0.4f;

    Goal goal = Goal::None;
    /// Seconds the guide stays once its goal is met.
    float holdAfter = 0.8f;

    bool met = false;

    void OnEnable() override;
    void OnFrame() override;

private:
    bool Reached();
    bool started = false;
    glm::vec2 from{0, 0};
    int dashes = 0;
    double metAt = 0;
};

template <>
struct EnumNames<TutorialGoal::Goal> {
    using Goal = TutorialGoal::Goal;
    static constexpr std::pair<Goal, std::string_view> names[] = {{Goal::None, "None"},
                                                                  {Goal::Move, "Move"},
                                                                  {Goal::Dash, "Dash"},
                                                                  {Goal::Attack, "Attack"},
                                                                  {Goal::EnterFight, "EnterFight"},
                                                                  {Goal::ClearRoom, "ClearRoom"},
                                                                  {Goal::OpenChest, "OpenChest"},
                                                                  {Goal::PickUp, "PickUp"},
                                                                  {Goal::OpenBag, "OpenBag"}};
};

}  // namespace md
