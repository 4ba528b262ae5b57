/*
 * Loads the sprite picture's index and checks it against the picture's size, while the pixels can
 * wait. Load reads only the size and the JSON and remembers the file; Picture decodes it on first
 * use. FromImage hands its pixels over at once. Both build through FromIndex, and both routes end
 * in TakePixels, which adds the white rows.
 */
#include "engine/render/Atlas.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <fstream>

#include "base/Log.h"

namespace md {
namespace {

// Succeeds only for an array of exactly count numbers. On failure out may be partly written, so
// callers use it only after true.
bool ReadVec(const nlohmann::json& json, size_t count, float* out) {
    if (!json.is_array() || json.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!json[i].is_number()) return false;
        out[i] = json[i].get<float>();
    }
    return true;
}

}  // namespace

std::unique_ptr<Atlas> Atlas::Load(const std::filesystem::path& folder, std::string& error) {
    std::optional<glm::ivec2> size = Image::PngSize(folder / "atlas.png");
    if (!size) {
        error = fmt::format("{}: not a PNG picture", (folder / "atlas.png").string());
        return nullptr;
    }
    nlohmann::json index;
    try {
        std::ifstream in(folder / "atlas.json");
        if (!in) throw std::runtime_error("cannot open");
        index = nlohmann::json::parse(in);
    } catch (const std::exception& fault) {
        error = fmt::format("{}: {}", (folder / "atlas.json").string(), fault.what());
        return nullptr;
    }
    auto atlas = FromIndex(*size, index, error);
    if (!atlas) {
        error = fmt::format("{}: {}", (folder / "atlas.json").string(), error);
        return nullptr;
    }
    // Set only here, so that Picture knows where to read from; an atlas made by FromImage has its
    // pixels already.
    atlas->file = folder / "atlas.png";
    return atlas;
}

std::unique_ptr<Atlas> Atlas::FromImage(Image image, const nlohmann::json& index, std::string& error) {
    auto atlas = FromIndex(image.size, index, error);
    if (atlas) atlas->TakePixels(std::move(image));
    return atlas;
}

std::unique_ptr<Atlas> Atlas::FromIndex(glm::ivec2 size, const nlohmann::json& index, std::string& error) {
    auto atlas = std::make_unique<Atlas>();
    atlas->size = size;
    // Faults are gathered and joined at the end, so one run reports several bad entries instead of
    // stopping at the first.
    std::vector<std::string> faults;
    if (!index.is_object() || !index.contains("sprites") || !index["sprites"].is_object())
        faults.push_back("no sprites");
    else
        for (auto& [name, entry] : index["sprites"].items()) {
            AtlasSprite sprite{name};
            float rect[4], pivot[2];
            if (!entry.is_object() || !ReadVec(entry.value("rect", nlohmann::json()), 4, rect)) {
                faults.push_back(fmt::format("sprites.{}.rect: four numbers expected", name));
                continue;
            }
            sprite.rect = {rect[0], rect[1], rect[2], rect[3]};
            // z and w hold width and height. Touching the far edge is allowed: in a picture 64
            // wide, x = 48 with width 16 passes and x = 49 does not.
            if (sprite.rect.x < 0 || sprite.rect.y < 0 || sprite.rect.z <= 0 || sprite.rect.w <= 0 ||
                sprite.rect.x + sprite.rect.z > size.x || sprite.rect.y + sprite.rect.w > size.y) {
                faults.push_back(fmt::format("sprites.{}.rect: outside the picture", name));
                continue;
            }
            // A missing or malformed pivot is not a fault and falls back to the centre: a 16 by 24
            // sprite gets (8, 12).
            sprite.pivot = ReadVec(entry.value("pivot", nlohmann::json()), 2, pivot)
                               ? glm::vec2(pivot[0], pivot[1])
                               : glm::vec2(sprite.rect.z, sprite.rect.w) * 0.5f;
            if (entry.contains("points") && entry["points"].is_object())
                for (auto& [point, value] : entry["points"].items())
                    if (float at[2]; ReadVec(value, 2, at)) sprite.points[point] = {at[0], at[1]};
            sprite.tile = entry.value("tile", false);
            sprite.outlined = entry.value("outlined", false);
            atlas->sprites.emplace(name, std::move(sprite));
        }
    // Animations are optional, and must come after the sprites because their frames are looked up
    // among them. The frames point into the sprites map, whose elements stay in place as others
    // are added; removing a sprite would leave its frames dangling.
    if (index.is_object() && index.contains("animations") && index["animations"].is_object())
        for (auto& [name, entry] : index["animations"].items()) {
            AtlasAnimation animation{name};
            animation.frames.reserve(entry.value("frames", nlohmann::json::array()).size());
            animation.fps = entry.value("fps", 8.0f);
            animation.loop = entry.value("loop", true);
            if (!(animation.fps > 0)) faults.push_back(fmt::format("animations.{}.fps: must be above 0", name));
            for (auto& frame : entry.value("frames", nlohmann::json::array())) {
                const AtlasSprite* sprite = frame.is_string() ? atlas->Sprite(frame.get<std::string>()) : nullptr;
                if (!sprite)
                    faults.push_back(fmt::format("animations.{}: no sprite {}", name, frame.dump()));
                else
                    animation.frames.push_back(sprite);
            }
            if (animation.frames.empty()) faults.push_back(fmt::format("animations.{}: no frames", name));
            atlas->animations.emplace(name, std::move(animation));
        }
    if (!faults.empty()) {
        error = fmt::format("{}", fmt::join(faults, "; "));
        return nullptr;
    }
    // The first row below the baked picture, where TakePixels puts the white: for a 64 by 64
    // picture this is (0, 64), and PictureSize is 64 by 66.
    atlas->white = {0, size.y};
    return atlas;
}

void Atlas::TakePixels(Image picture) const {
    // The index was checked against size, so a picture of another size is replaced by a fully
    // transparent one of the expected size. Sprite rectangles and the white pixel then stay inside
    // it. Empty pixels are not reported here.
    if (picture.size != size) {
        if (!picture.pixels.empty()) Log::Error("{}: the picture changed size since its index was read", file.string());
        picture.size = size;
        picture.pixels.assign(static_cast<size_t>(size.x) * size.y * 4, 0);
    }
    // Rows of white under the picture give shapes a texel that every batch can share.
    picture.pixels.resize(picture.pixels.size() + static_cast<size_t>(size.x) * WhiteRows * 4, 255);
    // Follows the resize above, which appended two rows of four 255 bytes per pixel, 512 bytes for
    // a width of 64. The height has to grow with the data.
    picture.size.y += WhiteRows;
    image = std::move(picture);
    // Also set after a failed read, so the file is not tried again on each call to Picture.
    loaded = true;
}

// Const to callers, yet the first call fills the mutable image and loaded members, so it must not
// overlap with another call on a second thread.
const Image& Atlas::Picture() const {
    if (!loaded) {
        std::string error;
        Image picture = file.empty() ? Image{} : Image::LoadPng(file, error);
        if (!error.empty()) Log::Error("{}: {}", file.string(), error);
        TakePixels(std::move(picture));
    }
    return image;
}

// The result points into the atlas and lives no longer than it does; an unknown name gives null.
const AtlasSprite* Atlas::Sprite(std::string_view name) const {
    auto found = sprites.find(name);
    return found == sprites.end() ? nullptr : &found->second;
}

const AtlasAnimation* Atlas::Animation(std::string_view name) const {
    auto found = animations.find(name);
    return found == animations.end() ? nullptr : &found->second;
}

// Names come out in sorted order, since the map is ordered by key.
std::vector<std::string> Atlas::AnimationNames() const {
    std::vector<std::string> names;
    names.reserve(animations.size());
    for (auto& [name, animation] : animations) names.push_back(name);
    return names;
}

}  // namespace md
