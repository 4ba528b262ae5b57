// Three small records of the start-up: a pool entry, a view of the text service and an empty
// placeholder that older scenes carry.
#pragma once

#include <algorithm>
#include <string>
#include <utility>

#include "engine/scene/FieldCodec.h"

namespace md {

/// A template with how many copies to keep ready; at least two are.
struct ObjectPoolItem {
    TemplateRef objectToPool;
    int amountToPool = 2;
    bool shouldExpand = true;
    ObjectPoolItem(TemplateRef objectToPool, int amountToPool, bool shouldExpand = true)
        : objectToPool(std::move(objectToPool)), amountToPool(std::max(amountToPool, 2)), shouldExpand(shouldExpand) {}
};

namespace Corvix::Internal {
/// The name and id of one view of the text service.
struct ViewID {
    std::string viewName;
    std::string viewID;
    ViewID(std::string viewName, std::string viewID) : viewName(std::move(viewName)), viewID(std::move(viewID)) {}
};
}  // namespace Corvix::Internal

struct PosMananger {};

}  // namespace md
