// The traffic of a room: remote calls, networked objects and their owners' positions.
#include <cmath>

#include "server/Relay.h"

namespace md {

namespace {

constexpr size_t MaxArguments = 32;

/// A position as [x, y] of finite numbers.
Json ReadPosition(const BodyReader& body) {
    // Array caps the length at two, and the size test catches shorter ones before position[0] and
    // position[1] are touched. [1, 2.5] passes; [1] and [1, "2"] fail.
    const Json& position = body.Array("position", 2);
    if (position.size() != 2 || !position[0].is_number() || !position[1].is_number() ||
        !std::isfinite(position[0].get<double>()) || !std::isfinite(position[1].get<double>()))
        body.Fail("position", "is not two numbers");
    return position;
}

}  // namespace

// Owner 0 means no player, and such a view is the master's to move, so control passes on with the
// master role. Destroy has a rule of its own, under which the master may remove any player's
// object.
bool Relay::MayControl(const Room& room, int32_t actor, int32_t owner) const {
    return owner == actor || (owner == 0 && actor == room.master);
}

void Relay::Call(PeerId peer, const Message& message) {
    BodyReader body(message);
    auto [player, room] = InRoom(peer, message);
    Json call = {{"sender", player.actor},  // stamped here: a sender cannot speak for another
                 {"view", body.Int("view", 1, INT32_MAX)},
                 {"component", body.String("component")},
                 {"method", body.String("method")},
                 {"args", body.Array("args", MaxArguments)}};
    std::string target = body.String("target");
    if (target == "all") {
        // The sender is included and gets its own call back. Calls are not stored, so a later
        // joiner never sees them.
        SendToRoom(room, {"relay.call", 0, call});
    } else if (target == "others") {
        SendToRoom(room, {"relay.call", 0, call}, peer);
    } else if (target == "player") {
        // The actor is read for this target alone. One that is no longer a member is no error: the
        // call is just not delivered.
        auto member = room.members.find(static_cast<int32_t>(body.Int("actor", 1, INT32_MAX)));
        if (member != room.members.end()) server.Send(member->second, {"relay.call", 0, call});
    } else {
        body.Fail("target", "is not all, others or player");
    }
}

void Relay::Instantiate(PeerId peer, const Message& message) {
    BodyReader body(message);
    auto [player, room] = InRoom(peer, message);
    auto view = static_cast<int32_t>(body.Int("view", 1, INT32_MAX));
    // Each actor owns the ids from actor * ViewBlock up to the next multiple, so clients can pick
    // ids without asking and not collide. Actor 2 may use 2 * ViewBlock to 3 * ViewBlock - 1; ids
    // below ViewBlock give 0, which is no actor's.
    if (view / ViewBlock != player.actor) body.Fail("view", "is outside the sender's block");
    if (room.instances.contains(view)) body.Fail("view", "is in use");
    Instance instance{player.actor, body.String("template", FieldLimits::Text), ReadPosition(body)};
    SendToRoom(room,
               {"relay.instantiated",
                0,
                {{"view", view},
                 {"owner", player.actor},
                 {"template", instance.templateName},
                 {"position", instance.position}}},
               peer);
    // Stored after sending, because the move empties the instance that the message is built from.
    room.instances.emplace(view, std::move(instance));
}

void Relay::Destroy(PeerId peer, const Message& message) {
    BodyReader body(message);
    auto [player, room] = InRoom(peer, message);
    auto view = static_cast<int32_t>(body.Int("view", 1, INT32_MAX));
    auto found = room.instances.find(view);
    // Both may have destroyed it at once; the second request finds nothing and changes nothing.
    if (found == room.instances.end()) return;
    if (found->second.owner != player.actor && player.actor != room.master)
        body.Fail("view", "belongs to another player");
    room.instances.erase(found);
    SendToRoom(room, {"relay.destroyed", 0, {{"view", view}}}, peer);
}

void Relay::State(PeerId peer, const Message& message) {
    BodyReader body(message);
    auto [player, room] = InRoom(peer, message);
    auto view = static_cast<int32_t>(body.Int("view", 1, INT32_MAX));
    Json position = ReadPosition(body);
    auto found = room.instances.find(view);
    // A view that was never instantiated here is judged by its number: below ViewBlock it gives 0
    // and falls to the master, otherwise it gives the actor whose block it lies in.
    int32_t owner = found != room.instances.end() ? found->second.owner : view / ViewBlock;
    // A message in flight when ownership ended is stale, not hostile: it is dropped quietly.
    if (!MayControl(room, player.actor, owner)) return;
    // Keeps the latest position, which Enter sends to a late joiner instead of the one the object
    // was made at.
    if (found != room.instances.end()) found->second.position = position;
    SendToRoom(room, {"relay.state", 0, {{"view", view}, {"position", position}}}, peer);
}

}  // namespace md
