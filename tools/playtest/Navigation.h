// How the run's player finds its way through a level: a path over a room's tiles, and the door
// on the shortest way to the exit room.
#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

namespace md {
class PlatfomBlueprint;
}

namespace md::playtest {

/// The next point on a tile path from `from` to `to` inside `room`; `to` itself when it is the
/// next cell. The path keeps off the cells beside a pit where it can, since a body that brushes
/// a pit's edge falls in, and off the cells of `obstacles` (things the map does not show, such as
/// a chest). Nothing when no path leads there. A hero further than `lineSlack` off the line
/// through its cell's centre is first led back onto it; a hero that walks further than twice
/// that in a frame wants a wider slack, or it rocks across the line.
std::optional<glm::vec2> NextStep(const PlatfomBlueprint& room, glm::vec2 from, glm::vec2 to,
                                  const std::vector<glm::vec2>& obstacles = {}, float lineSlack = 0.008f);

/// The door of `room` on the shortest way through open doors to the exit room; -1 when none.
int DoorTowardExit(const PlatfomBlueprint& room);

}  // namespace md::playtest
