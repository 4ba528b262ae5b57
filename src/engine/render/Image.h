// An RGBA picture in memory, read from and written to PNG files. Rows run top to bottom.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace md {

struct Image {
    glm::ivec2 size{0, 0};
    std::vector<uint8_t> pixels;  // RGBA, top row first

    uint8_t* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * size.x + x) * 4]; }
    const uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * size.x + x) * 4]; }

    /// Empty with the reason in `error` when the file is missing or not a picture.
    static Image LoadPng(const std::filesystem::path& path, std::string& error);
    /// The size of a PNG from its header, without decoding it; nothing when it is not one.
    static std::optional<glm::ivec2> PngSize(const std::filesystem::path& path);
    bool SavePng(const std::filesystem::path& path) const;
};

}  // namespace md
