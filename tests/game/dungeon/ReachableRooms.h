// How much of the layout in MapBluePrint::platNodes can be walked: a layout is playable only
// when every room is reached from the start.
#pragma once

#include <cstddef>
#include <set>
#include <vector>

#include "game/dungeon/layout/MapBluePrint.h"

namespace md {

/// Counts the nodes reached from the start through linked doors.
inline size_t ReachableRooms() {
    std::set<const PlatNode*> seen{MapBluePrint::platNodes->front().get()};
    std::vector<const PlatNode*> open{MapBluePrint::platNodes->front().get()};
    while (!open.empty()) {
        const PlatNode* at = open.back();
        open.pop_back();
        for (PlatNode* next : at->platNodes())
            if (next && seen.insert(next).second) open.push_back(next);
    }
    return seen.size();
}

}  // namespace md
