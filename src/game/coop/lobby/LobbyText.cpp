/*
 * Fetches a record of the "coop" grid and fills its {slots} one after another, in the order given.
 */
#include "game/coop/lobby/LobbyText.h"

#include "game/foundation/text/CorvixLocal.h"

namespace md {

std::string LobbyText::Get(std::string_view key,
                           std::initializer_list<std::pair<std::string_view, std::string_view>> slots) {
    std::string text = CorvixLocal::GetStringData(Grid, key);
    for (auto [slot, value] : slots) {
        std::string marker = "{" + std::string(slot) + "}";
        // The search resumes after the inserted value, so a value containing its own marker cannot
        // loop forever.
        for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size()))
            text.replace(at, marker.size(), value);
    }
    return text;
}

}  // namespace md
