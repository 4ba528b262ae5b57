// The one picture that every sprite and tile of the game is cut from, with the index that the
// bake writes beside it (atlas.json): each sprite's rectangle, pivot and named points, and
// the animations as lists of frames.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "engine/render/Image.h"

namespace md {

struct AtlasSprite {
    std::string name;
    glm::ivec4 rect{0};                                      // x, y, width, height in atlas pixels, y down
    glm::vec2 pivot{0, 0};                                   // pixels from the sprite's top-left
    std::map<std::string, glm::vec2, std::less<>> points{};  // pixels from the sprite's top-left
    bool tile = false;
    bool outlined = false;
};

struct AtlasAnimation {
    std::string name;
    float fps = 8;
    bool loop = true;
    std::vector<const AtlasSprite*> frames{};
};

class Atlas {
public:
    /// Reads <folder>/atlas.png and atlas.json; null with every fault in `error`.
    static std::unique_ptr<Atlas> Load(const std::filesystem::path& folder, std::string& error);
    /// From a picture and its index in memory (tests build small ones).
    static std::unique_ptr<Atlas> FromImage(Image image, const nlohmann::json& index, std::string& error);

    /// The picture with white rows under it; read from the file on first use, so that a game
    /// that does not draw never decodes it.
    const Image& Picture() const;
    glm::ivec2 PictureSize() const { return {size.x, size.y + WhiteRows}; }
    const AtlasSprite* Sprite(std::string_view name) const;
    /// No sprites: the bake has not run, so names cannot be checked.
    bool Empty() const { return sprites.empty(); }
    const AtlasAnimation* Animation(std::string_view name) const;
    std::vector<std::string> AnimationNames() const;
    /// A white pixel kept in the picture, for shapes and solid quads.
    glm::ivec2 WhitePixel() const { return white; }

private:
    static constexpr int WhiteRows = 2;  // added below the baked picture
    static std::unique_ptr<Atlas> FromIndex(glm::ivec2 size, const nlohmann::json& index, std::string& error);
    void TakePixels(Image picture) const;

    glm::ivec2 size{0, 0};       // of the baked picture
    std::filesystem::path file;  // where the picture is still to be read from; empty once read
    mutable Image image;
    mutable bool loaded = false;
    std::map<std::string, AtlasSprite, std::less<>> sprites;
    std::map<std::string, AtlasAnimation, std::less<>> animations;
    glm::ivec2 white{0, 0};
};

}  // namespace md
