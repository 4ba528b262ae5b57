/*
 * Turns the backend's records into JSON and back, and derives the keys that players and devices
 * are filed under. Each FromJson gives nothing when the node isn't an object or a required member
 * is absent or of the wrong type, so a caller gets a whole record or none. Optional text members
 * fall back to an empty string instead. The member names written by ToJson must stay the same as
 * those FromJson looks up.
 */
#include "game/online/backend/BackendLayout.h"

#include <algorithm>
#include <charconv>

#include "game/online/backend/BackendUtility.h"

namespace md {

namespace {

/// The text member, or nothing when absent or of another type.
std::optional<std::string> Text(const Json& node, const char* key) {
    auto found = node.find(key);
    if (found == node.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

}  // namespace

Json PlayerPublishInfo::ToJson() const {
    return {{"PlayerName", PlayerName}, {"skinPath", skinPath}, {"effPath", effPath}, {"avatarPath", avatarPath}};
}

std::optional<PlayerPublishInfo> PlayerPublishInfo::FromJson(const Json& node) {
    if (!node.is_object()) return std::nullopt;
    auto name = Text(node, "PlayerName");
    // Only the name is required; a record without its paths is still read, with those left empty.
    if (!name) return std::nullopt;
    PlayerPublishInfo info;
    info.PlayerName = *name;
    info.skinPath = Text(node, "skinPath").value_or("");
    info.effPath = Text(node, "effPath").value_or("");
    info.avatarPath = Text(node, "avatarPath").value_or("");
    return info;
}

Json NotiSlideRecord::ToJson() const { return {{"tit", tit}, {"des", des}}; }

std::optional<NotiSlideRecord> NotiSlideRecord::FromJson(const Json& node) {
    if (!node.is_object()) return std::nullopt;
    auto tit = Text(node, "tit"), des = Text(node, "des");
    if (!tit || !des) return std::nullopt;
    return NotiSlideRecord{*tit, *des};
}

Json ModalWindowRecord::ToJson() const { return {{"type", type}, {"nameHost", nameHost}, {"nameRoom", nameRoom}}; }

std::optional<ModalWindowRecord> ModalWindowRecord::FromJson(const Json& node) {
    if (!node.is_object()) return std::nullopt;
    auto type = Text(node, "type"), host = Text(node, "nameHost"), room = Text(node, "nameRoom");
    if (!type || !host || !room) return std::nullopt;
    return ModalWindowRecord{*type, *host, *room};
}

Json ScoreRecord::ToJson() const { return {{"name", name}, {"score", score}, {"skinKey", skinKey}}; }

std::optional<ScoreRecord> ScoreRecord::FromJson(const Json& node) {
    if (!node.is_object()) return std::nullopt;
    auto name = Text(node, "name");
    auto score = node.find("score");
    if (!name || score == node.end()) return std::nullopt;
    ScoreRecord record{*name, 0, Text(node, "skinKey").value_or("")};
    // The score may come as an integer or as text. A number with a fraction part, such as 12.0, is
    // neither and rejects the record.
    if (score->is_number_integer()) {
        record.score = score->get<int64_t>();
    } else if (score->is_string()) {
        const std::string& digits = score->get_ref<const std::string&>();
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), record.score);
        // The whole string must be digits, with an optional leading minus: "120" gives 120, while
        // "12a" stops before its end and is refused, as are an empty string and a number too large
        // for the field.
        if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    } else {
        return std::nullopt;
    }
    return record;
}

Json GlobalChatRecord::ToJson() const {
    Json node = {{"name", name}, {"skinPath", skinPath}, {"postTime", postTime}, {"message", message}};
    // Left out when empty, which FromJson reads back as an empty room name, so the round trip
    // loses nothing.
    if (!roomName.empty()) node["roomName"] = roomName;
    return node;
}

std::optional<GlobalChatRecord> GlobalChatRecord::FromJson(const Json& node) {
    if (!node.is_object()) return std::nullopt;
    auto name = Text(node, "name"), skin = Text(node, "skinPath"), time = Text(node, "postTime"),
         message = Text(node, "message");
    if (!name || !skin || !time || !message) return std::nullopt;
    return GlobalChatRecord{*name, *skin, *time, *message, Text(node, "roomName").value_or("")};
}

std::string BackendLayout::PlayerKey(const std::string& email) {
    std::string key = email;
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return BackendUtility::ReplaceDot(key, '_');
}

std::string BackendLayout::RealtimeUserId(const std::string& playerKey, int userId) {
    // The number stands in only when there is no player key: an empty key with id 42 gives "42".
    return playerKey.empty() ? std::to_string(userId) : playerKey;
}

std::string BackendLayout::DeviceKey(bool userIdInited, int userId, const std::string& deviceId) {
    // Until the user id has been set its value is ignored and the device id is the key, so the key
    // changes once the flag turns true.
    return userIdInited ? std::to_string(userId) : deviceId;
}

}  // namespace md
