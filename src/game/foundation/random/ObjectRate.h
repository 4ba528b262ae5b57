// The weighted tables that content fills: entries with a weight, drawn plainly (each draw
// independent) or from a bag (every entry once per cycle, heavy entries tending to come first).
#pragma once

#include <string>
#include <vector>

#include "game/foundation/random/RandV2.h"

namespace md {

template <class T>
struct ObAndRate {
    float rate = 0;
    T Object{};
    bool operator==(const ObAndRate&) const = default;
};

/// Draws a weighted index over the entries' rates without touching the entries.
template <class Entries>
int DrawWeighted(const Entries& entries) {
    std::vector<float> weights;
    weights.reserve(entries.size());
    for (const auto& entry : entries) weights.push_back(entry.rate);
    return RandV2::getRandomIndexWithRate(weights);
}

template <class T>
class ObjectRate {
public:
    std::vector<ObAndRate<T>> ObjectList;

    int RandIndex() {
        GenerateRand();
        return RandV2::getRandomIndexWithRate(rand);
    }
    T RandOb() { return ObjectList.at(static_cast<size_t>(RandIndex())).Object; }

    void GenerateRand() {
        rand.clear();
        for (const auto& entry : ObjectList) rand.push_back(entry.rate);
    }

    /// The bag draw: a new cycle starts when the bag is empty.
    ObAndRate<T> RandObUnitObAndRate() {
        if (UnitList.empty()) ResetUnitList();
        randObUnitRate.clear();
        for (const auto& entry : UnitList) randObUnitRate.push_back(entry.rate);
        int index = RandV2::getRandomIndexWithRate(randObUnitRate);
        if (index < 0) index = 0;
        ObAndRate<T> taken = UnitList[static_cast<size_t>(index)];
        UnitList.erase(UnitList.begin() + index);
        return taken;
    }
    T RandObUnit() { return RandObUnitObAndRate().Object; }
    void ResetUnitList() { UnitList = ObjectList; }

    std::vector<float> rand;             // the weights of the last plain draw, baked
    std::vector<ObAndRate<T>> UnitList;  // the bag: entries not yet drawn in this cycle
    std::vector<float> randObUnitRate;   // the bag's weights of the last bag draw, baked
};

template <class T>
class ObjectRateWithID {
public:
    struct Entry {
        std::string Tag;
        int ID = 0;
        float rate = 0;
        T Object{};
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> ObjectList;
    std::vector<Entry> UnitList;

    int RandIndex() { return DrawWeighted(ObjectList); }
    T RandOb() { return ObjectList.at(static_cast<size_t>(RandIndex())).Object; }
    T RandObUnit() {
        if (UnitList.empty()) UnitList = ObjectList;
        int index = DrawWeighted(UnitList);
        if (index < 0) index = 0;
        T taken = UnitList[static_cast<size_t>(index)].Object;
        UnitList.erase(UnitList.begin() + index);
        return taken;
    }
    /// The first entry with that id; the default value when none has it.
    T getOb(int id) const {
        for (const auto& entry : ObjectList)
            if (entry.ID == id) return entry.Object;
        return T{};
    }
    /// One of the entries with that tag, uniformly (weights ignored); the default value when
    /// none has it.
    T getOb(const std::string& tag) const {
        std::vector<const Entry*> tagged;
        for (const auto& entry : ObjectList)
            if (entry.Tag == tag) tagged.push_back(&entry);
        if (tagged.empty()) return T{};
        return tagged[static_cast<size_t>(RandV2::EngineRange(0, static_cast<int>(tagged.size())))]->Object;
    }
};

template <class T>
class ObjectTag {
public:
    struct Entry {
        std::string Tag;
        T Object{};
    };
    std::vector<Entry> ObjectList;

    T getOb(const std::string& tag) const {
        for (const auto& entry : ObjectList)
            if (entry.Tag == tag) return entry.Object;
        return T{};
    }
};

template <class T>
class ObjectTagRate {
public:
    struct Entry {
        std::string Tag;
        float rate = 0;
        T Object{};
    };
    std::vector<Entry> ObjectList;

    int RandIndex() { return DrawWeighted(ObjectList); }
    T getOb(const std::string& tag) const {
        for (const auto& entry : ObjectList)
            if (entry.Tag == tag) return entry.Object;
        return T{};
    }
    /// A weighted draw among the entries with that tag; the default value when none has it.
    T getListOb(const std::string& tag) const {
        std::vector<const Entry*> tagged;
        for (const auto& entry : ObjectList)
            if (entry.Tag == tag) tagged.push_back(&entry);
        if (tagged.empty()) return T{};
        std::vector<float> weights;
        for (const Entry* entry : tagged) weights.push_back(entry->rate);
        int index = RandV2::getRandomIndexWithRate(weights);
        return tagged[static_cast<size_t>(index < 0 ? 0 : index)]->Object;
    }
};

template <class T>
class ObjectRateWithCustomValInt {
public:
    struct Entry {
        float rate = 0;
        T Object{};
        int val = 0;
    };
    std::vector<Entry> ObjectList;

    T RandOb() {
        int index = DrawWeighted(ObjectList);
        return ObjectList.at(static_cast<size_t>(index < 0 ? 0 : index)).Object;
    }
};

}  // namespace md
