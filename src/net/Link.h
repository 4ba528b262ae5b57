// One end of a connection between a peer and the server, carrying message texts in order. A
// link checks everything that arrives (see Message.h); a message that breaks the protocol
// closes the link with the reason, and the other end learns the reason too. The in-process
// link is in LocalLink.h; a socket link is another implementation of the same few calls.
#pragma once

#include <string>
#include <vector>

#include "net/Message.h"

namespace md {

class Link {
public:
    virtual ~Link() = default;

    void Send(const Message& message) { SendText(EncodeMessage(message)); }
    /// Queues raw text for the other end; dropped when the link is closed.
    virtual void SendText(std::string text) = 0;

    /// The checked messages that have arrived, oldest first. At the first one that fails its
    /// checks the link closes with the reason, and what came after it is dropped.
    std::vector<Message> Receive();

    virtual bool IsOpen() const = 0;
    /// Why the link closed: given by the end that closed it, or the cause of a cut.
    virtual std::string CloseReason() const = 0;
    /// Closes both ends; the other end reads the reason once what was sent before has arrived.
    virtual void Close(std::string reason) = 0;
    /// The connection broke (a network failure), rather than being closed by either end.
    virtual bool Broken() const = 0;
    /// This end closed the link because something that arrived failed its checks.
    bool RefusedArrival() const { return refusedArrival; }

    void SetLimits(const MessageLimits& value) { limits = value; }

protected:
    /// The texts that have arrived since the last call.
    virtual std::vector<std::string> TakeArrived() = 0;

private:
    MessageLimits limits;
    bool refusedArrival = false;
};

}  // namespace md
