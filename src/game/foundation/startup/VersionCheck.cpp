/*
 * Decides what happens to the update prompt by splitting two dotted version texts into numbers and
 * comparing them place by place. CheckUpdate relies on CompareVersions, which parses both texts; a
 * failed parse travels up as an empty optional and ends as Show.
 */
#include "game/foundation/startup/VersionCheck.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace md {

std::optional<std::vector<int>> ParseVersion(std::string_view text) {
    std::vector<int> numbers;
    size_t start = 0;
    while (true) {
        size_t dot = text.find('.', start);
        std::string_view piece = text.substr(start, dot == std::string_view::npos ? dot : dot - start);
        // Rejects an empty text, "1..2" and "1.", where the last dot leaves an empty piece.
        if (piece.empty()) return std::nullopt;
        int32_t value = 0;
        // from_chars accepts a leading minus, so "1.-2" has to be stopped here.
        for (char c : piece)
            if (c < '0' || c > '9') return std::nullopt;
        auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        if (error != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
        numbers.push_back(value);
        if (dot == std::string_view::npos) return numbers;
        start = dot + 1;
    }
}

std::optional<int> CompareVersions(std::string_view a, std::string_view b) {
    std::optional<std::vector<int>> left = ParseVersion(a);
    std::optional<std::vector<int>> right = ParseVersion(b);
    if (!left || !right) return std::nullopt;
    // "1.10" against "1.9" compares 10 with 9 and gives 1, though plain text order would put
    // "1.10" first.
    size_t count = std::max(left->size(), right->size());
    for (size_t i = 0; i < count; i++) {
        int x = i < left->size() ? (*left)[i] : 0;
        int y = i < right->size() ? (*right)[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

UpdatePrompt CheckUpdate(bool checkUpdate, std::string_view remote, std::string_view application) {
    if (!checkUpdate) return UpdatePrompt::Keep;
    // Tested before parsing, so identical texts hide the prompt even when they are not valid
    // versions.
    if (remote == application) return UpdatePrompt::Hide;
    std::optional<int> order = CompareVersions(remote, application);
    if (!order) return UpdatePrompt::Show;
    return *order >= 0 ? UpdatePrompt::Show : UpdatePrompt::Hide;
}

}  // namespace md
