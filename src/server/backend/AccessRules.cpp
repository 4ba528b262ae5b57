/*
 * Decides from a path, a caller and, for writes, the value whether an access is allowed, and
 * answers with the reason for a refusal or with nothing. Each method tests the paths it knows and
 * ends in a refusal, so a new kind of node stays closed until a rule is added. Writes below
 * "player" go on to PlayerWriteProblem, which for friends and messages also looks at what the tree
 * already holds.
 */
#include "server/backend/AccessRules.h"

#include <array>

namespace md {

namespace {

bool IsScalar(const Json& value) { return value.is_string() || value.is_number(); }

bool IsScore(const Json& value) {
    // Exactly three fields, all looked up by name below, so an extra field is refused as well as a
    // missing one.
    if (!value.is_object() || value.size() != 3) return false;
    auto score = value.find("score"), name = value.find("name"), skin = value.find("skinKey");
    return score != value.end() && score->is_number_integer() && score->get<int64_t>() >= 0 && name != value.end() &&
           name->is_string() && name->get_ref<const std::string&>().size() <= 64 && skin != value.end() &&
           skin->is_string() && skin->get_ref<const std::string&>().size() <= 128;
}

const std::optional<std::string> Allowed = std::nullopt;

std::optional<std::string> Refused(const char* why) { return std::string(why); }

}  // namespace

bool AccessRules::IsMode(const std::string& mode) {
    // Compared exactly, case included: "easy" is not a mode.
    static const std::array<std::string, 5> modes{"Easy", "Normal", "Hard", "Extream", "Master"};
    return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

std::optional<std::string> AccessRules::ReadProblem(const Identity& caller, const TreePath& path) const {
    if (!path.empty() && path[0] == "leaderboard") return Allowed;
    if (path.size() >= 2 && path[0] == "player") {
        // The profile is open from publishInfo downwards only. Reading player/7/social as a whole
        // stays with the owner, as it also contains the friends and requests.
        if (path.size() >= 4 && path[2] == "social" && path[3] == "publishInfo") return Allowed;
        if (caller.Is(path[1])) return Allowed;
        return Refused("only its owner reads this");
    }
    return Refused("nobody reads this");
}

std::optional<std::string> AccessRules::WriteProblem(const Identity& caller, const TreePath& path,
                                                     const Json& value) const {
    if (path.size() >= 2 && path[0] == "player") return PlayerWriteProblem(caller, path, value);
    // Exactly four segments, so an entry is written whole: a write to its score field alone is
    // refused and cannot get round IsScore.
    if (path.size() == 4 && path[0] == "leaderboard" && path[2] == "players") {
        if (!IsMode(path[1])) return Refused("no such board");
        // Compares with the user id alone and not through Is, so an account's player key does not
        // name a score entry.
        if (path[3] != caller.userId) return Refused("a score is written only by its own installation");
        if (!IsScore(value)) return Refused("a score is {name, score, skinKey}");
        return Allowed;
    }
    if (!path.empty() && path[0] == "leaderboard") return Refused("only the server writes this");
    return Refused("nobody writes this");
}

std::optional<std::string> AccessRules::PlayerWriteProblem(const Identity& caller, const TreePath& path,
                                                           const Json& value) const {
    const std::string& owner = path[1];
    // An empty object counts as a removal too, and so falls under the rules for removing.
    bool removing = value.is_null() || (value.is_object() && value.empty());
    // Empty for the player's node itself, which ends in the last refusal: not even the owner may
    // replace the whole node at once.
    const std::string section = path.size() >= 3 ? path[2] : "";
    if (section == "playerData" || (path.size() >= 4 && section == "social" && path[3] == "publishInfo"))
        return caller.Is(owner) ? Allowed : Refused("only its owner writes this");

    if (section == "social" && path.size() == 5 && path[3] == "friendRequest") {
        const std::string& sender = path[4];
        // Either side may remove a request: the sender to withdraw it, the owner to turn it down.
        if (removing) return caller.Is(owner) || caller.Is(sender) ? Allowed : Refused("not your request");
        if (!caller.Is(sender)) return Refused("a friend request is sent only in the sender's own name");
        if (sender == owner) return Refused("a request to oneself");
        return IsScalar(value) ? Allowed : Refused("a friend request holds a text");
    }
    // If A asks B, the request lies at player/B/social/friendRequest/A. It lets B write both
    // player/B/social/friend/A, as the owner, and player/A/social/friend/B, as the peer. Both
    // writes look for that one request, so it must not be removed until both are done.
    if (section == "social" && path.size() == 5 && path[3] == "friend") {
        const std::string& peer = path[4];
        if (removing) return caller.Is(owner) || caller.Is(peer) ? Allowed : Refused("not your friendship");
        if (!IsScalar(value) || peer == owner) return Refused("a friend entry holds a number");
        // A friendship is made only in answer to a request: the owner takes in one who asked,
        // and one who was asked adds itself to the asker's list.
        if (caller.Is(owner) && Holds({"player", owner, "social", "friendRequest", peer})) return Allowed;
        if (caller.Is(peer) && Holds({"player", peer, "social", "friendRequest", owner})) return Allowed;
        return Refused("a friend is added only in answer to a request");
    }
    if (section == "message") {
        // A path of three segments is the whole inbox, which has no kind to check; its owner may
        // clear it, one kind or one message.
        bool kindKnown = path.size() < 4 || path[3] == "NotiSlide" || path[3] == "ModalWindow";
        if (!kindKnown) return Refused("no such kind of message");
        if (removing) return caller.Is(owner) ? Allowed : Refused("only its owner clears an inbox");
        if (path.size() != 5) return Refused("a message is added under its kind and id");
        if (!value.is_object() || value.dump().size() > MaxMessageBytes) return Refused("a message is a small object");
        // An id is free again once the owner has removed its message.
        if (Holds(path)) return Refused("a message is added, never replaced");
        return Allowed;
    }
    return Refused("nobody writes this");
}

std::optional<std::string> AccessRules::ListenProblem(const Identity&, const TreePath& collection) const {
    if (collection.size() == 3 && collection[0] == "GlobalChat" && collection[2] == "players") return Allowed;
    return Refused("nobody reads this");
}

std::optional<std::string> AccessRules::DocumentWriteProblem(const Identity&, const TreePath&) const {
    return Refused("only the server writes documents");
}

}  // namespace md
