// The App's scene bookkeeping, shared by the files that implement App and Object.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/App.h"
#include "engine/scene/Object.h"

namespace md {

struct App::SceneState {
    std::vector<std::unique_ptr<Object>> objects;  // every object, templates too, in creation order
    std::vector<Object*> roots;                    // the scene's roots, in sibling order
    std::vector<Object*> templates;                // roots outside the scene

    // Hook lists: components whose type overrides the hook, in the order of their OnCreate.
    std::vector<Component*> physicsStep, frame, lateFrame;
    std::vector<Ref<Component>> pendingFirstFrame;

    std::vector<Object*> markedObjects;  // roots of destroyed subtrees, to free at the frame's end
    std::vector<Component*> markedComponents;
    bool freedAny = false;

    // Lists that activation and deactivation reuse, one per level of nesting (an OnEnable may
    // activate another object), so that a pooled object is switched without allocating.
    // A deque, so that a nested activation that adds a level leaves the outer levels' lists
    // where they are.
    std::deque<std::vector<Component*>> componentScratch;
    std::deque<std::vector<Object*>> objectScratch;
    size_t scratchDepth = 0;

    uint64_t nextSequence = 1;
    int building = 0;  // Building scopes alive
    int copying = 0;   // copies being made, whose lifecycle waits until they are whole

    std::string requestedScene;
    std::shared_ptr<AsyncLoad> asyncLoad;
};

}  // namespace md
