// A pair of linked ends inside one process, for the embedded server and for tests. Texts take
// a settable delay to cross, measured on a clock the caller supplies and advances (no thread
// and no system clock), and keep their order even when the delay changes. Cut() breaks the
// connection at once, as a lost network would: what is in flight is lost.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "net/Link.h"

namespace md {

using LinkClock = std::function<double()>;  // seconds; never goes back

class LocalLink final : public Link {
public:
    /// Two connected ends on one clock.
    static std::pair<std::shared_ptr<LocalLink>, std::shared_ptr<LocalLink>> MakePair(LinkClock clock);

    void SendText(std::string text) override;
    bool IsOpen() const override;
    std::string CloseReason() const override;
    void Close(std::string reason) override;
    bool Broken() const override;

    /// Seconds that a text sent from this end from now on takes to arrive at the other.
    void SetDelay(double seconds) { delay = seconds; }
    /// Breaks both ends at once with the reason; nothing more arrives.
    void Cut(std::string reason);

protected:
    std::vector<std::string> TakeArrived() override;

private:
    struct Packet {
        double arrivesAt;
        std::string text;
        bool close = false;  // the other end closed: the text is the reason
    };
    struct Channel;

    LocalLink(std::shared_ptr<Channel> channel, int side) : channel(std::move(channel)), side(side) {}
    std::deque<Packet>& Inbox() const;
    std::deque<Packet>& Outbox() const;
    void Push(Packet packet);
    /// The other end's close notice, once it has arrived.
    const Packet* ArrivedClose() const;

    std::shared_ptr<Channel> channel;
    int side;
    double delay = 0;
};

}  // namespace md
