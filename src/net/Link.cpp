/*
 * Turns arrived texts into checked messages; the first bad one closes the link, and those before
 * it are still returned.
 */
#include "net/Link.h"

namespace md {

std::vector<Message> Link::Receive() {
    std::vector<Message> messages;
    for (std::string& text : TakeArrived()) {
        try {
            messages.push_back(DecodeMessage(text, limits));
        } catch (const MessageError& error) {
            refusedArrival = true;
            Close(error.what());
            break;
        }
    }
    return messages;
}

}  // namespace md
