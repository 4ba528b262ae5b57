// Tiny types and helpers beside the vector and colour ones: direction angles, sibling swaps,
// tagged lists, a read-only dictionary view and the clipboard.
#pragma once

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/Platform.h"
#include "engine/scene/App.h"

namespace md {

class GetAngle {
public:
    /// atan2(y, x) in degrees, in [0, 360).
    static float GetAngleFromvector(glm::vec2 dir) {
        float angle = std::atan2(dir.y, dir.x) * 57.29578f;
        // Straight down, (0, -1), gives -90 and so 270; a zero vector gives 0.
        return angle < 0 ? angle + 360 : angle;
    }
};

class TransfromUtils {
public:
    // Meant for two objects under the same parent, where the indexes refer to one list. Both are
    // read before either object moves, because the first move can shift the other's index.
    static void SwapSibIndex(Object& myTrans, Object& other) {
        int mine = myTrans.SiblingIndex();
        int theirs = other.SiblingIndex();
        other.SetSiblingIndex(mine);
        myTrans.SetSiblingIndex(theirs);
    }
};

// Nothing here keeps tags unique or non-empty; code that searches a vector of these lists decides
// what a duplicate or an empty tag means.
template <class T>
struct TagList {
    std::string tag;
    std::vector<T> list;
};

class ClipboardExtension {
public:
    static void CopyToClipboard(const std::string& str) { App::Current().GetPlatform().Device().SetClipboard(str); }
};

/// A view that reads a dictionary and refuses every change.
template <class TKey, class TValue>
class ReadOnlyDictionary {
public:
    // Keeps a pointer, not a copy: the map must outlive the view, and later changes to the map
    // show through it.
    explicit ReadOnlyDictionary(const std::map<TKey, TValue>& dictionary) : dictionary(&dictionary) {}
    bool ContainsKey(const TKey& key) const { return dictionary->contains(key); }
    // Leaves value untouched when the key is absent.
    bool TryGetValue(const TKey& key, TValue& value) const {
        auto found = dictionary->find(key);
        if (found == dictionary->end()) return false;
        value = found->second;
        return true;
    }
    // Throws std::out_of_range for an absent key, where the map's own operator[] would insert one.
    const TValue& operator[](const TKey& key) const { return dictionary->at(key); }
    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        for (auto& [key, value] : *dictionary) keys.push_back(key);
        return keys;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        for (auto& [key, value] : *dictionary) values.push_back(value);
        return values;
    }
    size_t Count() const { return dictionary->size(); }
    // Both the key and its value have to match.
    bool Contains(const std::pair<const TKey, TValue>& item) const {
        auto found = dictionary->find(item.first);
        return found != dictionary->end() && found->second == item.second;
    }
    // Overwrites from index onwards and grows the array when needed: three entries copied to index
    // 1 of a two-element array keep slot 0 and leave four elements. A start beyond the end fills
    // the gap with default values.
    void CopyTo(std::vector<std::pair<TKey, TValue>>& array, size_t index) const {
        for (auto& entry : *dictionary) {
            if (index >= array.size()) array.resize(index + 1);
            array[index++] = entry;
        }
    }
    auto begin() const { return dictionary->begin(); }
    auto end() const { return dictionary->end(); }
    bool IsReadOnly() const { return true; }

    void Add(const TKey&, const TValue&) { Refuse(); }
    void Remove(const TKey&) { Refuse(); }
    void Set(const TKey&, const TValue&) { Refuse(); }
    void Clear() { Refuse(); }

private:
    // Throwing makes an attempted change fail loudly instead of being silently dropped.
    [[noreturn]] static void Refuse() { throw std::logic_error("This dictionary is read-only"); }
    const std::map<TKey, TValue>* dictionary;
};

}  // namespace md
