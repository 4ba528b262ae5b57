// Players on the game's own server for the tour's online screens.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace md::playtest {

struct TourPlayer {
    std::string email, password, name;
    std::string language;  // whose chat board the others post on
};

/// Signs the tour player and four others up on the server whose database is the file, with
/// friends, a request, chat posts and scores, at the calendar time that the game will have.
void SeedTourPlayers(const std::filesystem::path& databaseFile, const TourPlayer& you, int64_t calendarMillis);

}  // namespace md::playtest
