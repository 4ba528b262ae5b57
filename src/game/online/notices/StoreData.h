// A record of secret and claimed codes, kept in a record file of its own. Nothing fills it yet.
#pragma once

#include <set>
#include <string>

#include "engine/scene/AppLocal.h"

namespace md {

struct StoreData {
    static constexpr const char* FileName = "StoreData";

    std::set<std::string> secretCodes;
    std::set<std::string> clamedCodes;

    /// The record in use (a type cannot hold an AppLocal of itself, so it lives beside it).
    static StoreData& s();
    /// Sets s and saves it.
    static void SetS(StoreData value);
    void Save() const;
    /// The saved record, or an empty one when there is none or it is damaged.
    static StoreData Load();
};

}  // namespace md
