// Numbers that the relay and its clients must agree on.
#pragma once

#include <cstdint>

namespace md {

/// View ids are unique in a room: each player numbers its networked objects in a block of its
/// own (actor × ViewBlock + n), and the block of actor 0 holds the views placed in scenes, which
/// belong to the room and are driven by its master client.
constexpr int32_t ViewBlock = 100000;

/// The highest actor number a room hands out, so that every view id fits an int32.
constexpr int32_t MaxActor = INT32_MAX / ViewBlock - 1;

}  // namespace md
