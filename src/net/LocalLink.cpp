/*
 * Joins two ends through one shared Channel: each end pushes into the other's inbox and reads its
 * own, picked by side. A close travels as a packet behind the texts sent before it, so IsOpen and
 * CloseReason look for an arrived one even before TakeArrived consumes it. Nothing here locks, so
 * calls on the two ends must not overlap between threads.
 */
#include "net/LocalLink.h"

#include <algorithm>

namespace md {

struct LocalLink::Channel {
    LinkClock clock;
    std::deque<Packet> inbox[2];  // inbox[side]: what travels to that side
    double lastArrival[2] = {0, 0};
    bool closed[2] = {false, false};
    bool cut = false;
    std::string reason[2];
};

std::pair<std::shared_ptr<LocalLink>, std::shared_ptr<LocalLink>> LocalLink::MakePair(LinkClock clock) {
    auto channel = std::make_shared<Channel>();
    channel->clock = std::move(clock);
    return {std::shared_ptr<LocalLink>(new LocalLink(channel, 0)),
            std::shared_ptr<LocalLink>(new LocalLink(channel, 1))};
}

std::deque<LocalLink::Packet>& LocalLink::Inbox() const { return channel->inbox[side]; }
std::deque<LocalLink::Packet>& LocalLink::Outbox() const { return channel->inbox[1 - side]; }

// A text sent at 5 with delay 2 arrives at 7; one sent at 6 with delay 0 is held until 7 too.
void LocalLink::Push(Packet packet) {
    int other = 1 - side;
    // Order is kept as a stream would keep it: nothing overtakes what was sent before.
    packet.arrivesAt = std::max(channel->clock() + delay, channel->lastArrival[other]);
    channel->lastArrival[other] = packet.arrivesAt;
    Outbox().push_back(std::move(packet));
}

void LocalLink::SendText(std::string text) {
    if (!IsOpen()) return;
    Push({0, std::move(text)});
}

const LocalLink::Packet* LocalLink::ArrivedClose() const {
    double now = channel->clock();
    // Arrival times never decrease along the inbox, so the first packet still in flight ends the
    // search.
    for (const Packet& packet : Inbox()) {
        if (packet.arrivesAt > now) break;
        if (packet.close) return &packet;
    }
    return nullptr;
}

bool LocalLink::IsOpen() const { return !channel->closed[side] && !ArrivedClose(); }

std::string LocalLink::CloseReason() const {
    if (channel->closed[side]) return channel->reason[side];
    const Packet* close = ArrivedClose();
    return close ? close->text : std::string();
}

void LocalLink::Close(std::string reason) {
    if (!IsOpen()) return;
    Push({0, reason, true});
    channel->closed[side] = true;
    channel->reason[side] = std::move(reason);
    // Arrived texts not yet taken are dropped, while what this end sent stays in the other's
    // inbox.
    Inbox().clear();
}

bool LocalLink::Broken() const { return channel->cut; }

void LocalLink::Cut(std::string reason) {
    channel->cut = true;
    for (int end = 0; end < 2; end++) {
        if (!channel->closed[end]) {
            channel->closed[end] = true;
            channel->reason[end] = reason;
        }
        channel->inbox[end].clear();
    }
}

std::vector<std::string> LocalLink::TakeArrived() {
    std::vector<std::string> arrived;
    double now = channel->clock();
    auto& inbox = Inbox();
    while (!inbox.empty() && inbox.front().arrivesAt <= now) {
        Packet packet = std::move(inbox.front());
        inbox.pop_front();
        if (packet.close) {
            // The notice leaves the inbox here, so the closed state and reason must be kept in the
            // channel.
            channel->closed[side] = true;
            channel->reason[side] = std::move(packet.text);
            inbox.clear();
            break;
        }
        arrived.push_back(std::move(packet.text));
    }
    return arrived;
}

}  // namespace md
