// The update check at start-up: the version that remote configuration names against the
// application's own. Versions are compared number by number ("1.1" is newer than "1.0.9"), so
// a version with more digits in one place is not mistaken for a newer one.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace md {

/// What the check does to the update prompt.
enum class UpdatePrompt { Keep, Show, Hide };

/// The numbers of a version text ("1.0.10" -> 1, 0, 10); nothing when a piece is empty, not a
/// plain decimal number or beyond a 32-bit int.
std::optional<std::vector<int>> ParseVersion(std::string_view text);

/// Below zero when a is older than b, zero when the same, above zero when newer; a missing
/// trailing number counts as 0 ("1.1" equals "1.1.0"). Nothing when either cannot be parsed.
std::optional<int> CompareVersions(std::string_view a, std::string_view b);

/// Off: the prompt keeps its state. Equal texts hide it. Otherwise it shows unless the remote
/// version is older, and it shows when either text cannot be parsed.
UpdatePrompt CheckUpdate(bool checkUpdate, std::string_view remote, std::string_view application);

}  // namespace md
